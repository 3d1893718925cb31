// The bank registry against the real server: a bank's defaults and its
// default account, the field positions of its boleto, copying them to another
// bank, and the cheque layout typed through its dialogs.

#include "payables/TCF_BancoDetalheChequeValores.h"
#include "payables/TF_Banco.h"
#include "payables/TF_BancoConfigBoleto.h"
#include "payables/TF_BancoCopiaConfigBoleto.h"
#include "payables/TF_BancoDetalhe.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace platform;

namespace {

class BancoTest : public testsupport::DatabaseUiTest {
public:
    void SetUp() override {
        DatabaseUiTest::SetUp();
        Application->CreateForm(Application, &F_PesquisaGlobal5);
    }
    void TearDown() override {
        DatabaseUiTest::TearDown();
        F_PesquisaGlobal5 = nullptr;
    }

    // "tipo:ordem:campo" of a bank's positions.
    std::string Posicoes(int banco) {
        return testDb.Scalar("SELECT coalesce(string_agg(tipo || ':' || ordem || ':' || nome_campo, ',' ORDER BY tipo, "
                             "ordem), '') FROM talpo_fin.config_boleto WHERE codigo_banco = " + std::to_string(banco));
    }

    // The copy window from bank 237, acting as `script` says.
    void Copia(const std::function<void(ScriptedDriver::Script&)>& script) {
        std::unique_ptr<TF_BancoCopiaConfigBoleto, void (*)(TComponent*)> copia(
            NewForm<TF_BancoCopiaConfigBoleto>(Application), [](TComponent* c) { Free(c); });
        copia->Origem("237", "BANCO BRADESCO S.A.");
        auto& s = ui.When("TF_BancoCopiaConfigBoleto");
        script(s);
        s.Click("B_Cancela");
        copia->ShowModal();
    }
};

TEST_F(BancoTest, ANewBankGetsTheChequeDefaultsAndOnlyAnAccountOfItsOwnBranches) {
    testDb.Exec("INSERT INTO talpo_fin.agencia VALUES (2, 999, '0001', 'Agência Nova')");
    testDb.Exec("INSERT INTO talpo_fin.conta_corrente VALUES (2, 2, '11111-1', 'Conta Nova')");
    ui.When("TF_Banco").Click("B_Novo").Click("B_Sair");
    // Another bank's account is refused as it is left, its name not shown.
    ui.When("TF_BancoDetalhe")
        .Type("DBEdit1", "999")
        .Type("DBEdit2", "banco novo")
        .Type("edtConta", "56789-0")
        .Leave("edtConta")
        .Do([](TCustomForm& f) {
            auto& d = static_cast<TF_BancoDetalhe&>(f);
            EXPECT_EQ(d.ActiveControl(), static_cast<TWinControl*>(d.edtConta));
            EXPECT_EQ(d.MainTable->FieldByName("NOME_CONTA_CORRENTE")->AsString(), "");
        })
        .Type("edtConta", "11111-1")
        .Leave("edtConta")
        .Do([](TCustomForm& f) {
            EXPECT_EQ(static_cast<TF_BancoDetalhe&>(f).MainTable->FieldByName("NOME_CONTA_CORRENTE")->AsString(),
                      "Conta Nova");
        })
        .Click("B_Grava");
    ui.Answer(mrOk, MensagemContaDeOutroBanco);
    AbreCadastroBancos();
    EXPECT_EQ(testDb.Scalar("SELECT nome || '|' || quantidade_cheques || '|' || linha_valor || '|' || coluna_ano_cheque3 "
                            "|| '|' || sequencial_conta_corrente FROM talpo_fin.banco WHERE codigo_banco = 999"),
              "BANCO NOVO|1|0|0|2")
        << ui.TranscriptText();

    // The list is in code order: the new bank's row is the count of codes up to it.
    const int linha = std::stoi(testDb.Scalar("SELECT count(*) FROM talpo_fin.banco WHERE codigo_banco <= 999"));

    // Saved with another bank's account: refused, the stored link kept.
    ui.When("TF_Banco").Row("DBGrid1", linha).Click("B_Altera").Click("B_Sair");
    ui.When("TF_BancoDetalhe")
        .Focus("DBEdit2")
        .Do([](TCustomForm& f) {
            static_cast<TF_BancoDetalhe&>(f).MainTable->FieldByName("NUMERO_CONTA")->SetAsString("56789-0");
        })
        .Click("B_Grava")
        .Close();
    ui.Answer(mrOk, MensagemContaDeOutroBanco);
    ui.Answer(mrNo, "Dados alterados");
    AbreCadastroBancos();
    EXPECT_EQ(testDb.Scalar("SELECT sequencial_conta_corrente FROM talpo_fin.banco WHERE codigo_banco = 999"), "2")
        << ui.TranscriptText();
}

TEST_F(BancoTest, TheFirstPositionEverIsOrderOneAndTheFieldMustBeATitleColumnInAnyCase) {
    testDb.Exec("DELETE FROM talpo_fin.config_boleto");
    ui.When("TF_Banco").Row("DBGrid1", 1).Click("B_Altera").Click("B_Sair");
    ui.When("TF_BancoDetalhe").Click("SpeedButton2").Click("SpeedButton2").Click("B_Grava");
    ui.When("TF_BancoConfigBoleto")
        .Type("edtCampo", "nao_existe")
        .Leave("edtCampo")
        .Type("edtCampo", "numero_titulo")
        .Leave("edtCampo")
        .Type("DBEdit3", "Número")
        .Type("DBEdit4", "1")
        .Type("DBEdit5", "10")
        .Click("B_Grava");
    ui.Answer(mrOk, "Nome de Campo Inválido!");
    ui.When("TF_BancoConfigBoleto").Type("edtCampo", "VALOR").Leave("edtCampo").Click("B_Grava");
    AbreCadastroBancos();
    EXPECT_EQ(Posicoes(1), "0:1:numero_titulo,0:2:VALOR") << ui.TranscriptText();
    EXPECT_TRUE(ColunaTituloPagar("Numero_Titulo"));
    EXPECT_FALSE(ColunaTituloPagar("numero_titulo; drop table x"));
}

TEST_F(BancoTest, CopyReplacesOnlyTheTickedTypesOfTheDestination) {
    testDb.Exec("INSERT INTO talpo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo) "
                "VALUES (50, 1, 'NOSSO_NUMERO', 1, 5, 'x', 0), (51, 1, 'CARTEIRA', 1, 2, 'y', 1)");

    // Typed line only: the destination's bar code stays.
    ui.Answer(mrYes, "O Banco Destino já possui configurações! Deseja regravá-las?");
    ui.Answer(mrOk, "Copia Efetuada!");
    Copia([](auto& s) { s.Do([](TCustomForm& f) { static_cast<TF_BancoCopiaConfigBoleto&>(f).CheckBox1->SetChecked(false); })
                            .Type("edtBancoDestino", "1")
                            .Leave("edtBancoDestino")
                            .Click("B_Ok"); });
    EXPECT_EQ(Posicoes(1), "0:50:NOSSO_NUMERO,1:7:CODIGO_BANCO,1:8:MOEDA,1:9:FATOR_VENCIMENTO,1:10:VALOR_DOCUMENTO")
        << ui.TranscriptText();

    // An origin without typed line, answered Yes: only the bar code is copied.
    testDb.Exec("DELETE FROM talpo_fin.config_boleto WHERE codigo_banco = 237 AND tipo = 1");
    ui.Answer(mrYes, "O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo assim?");
    ui.Answer(mrYes, "Deseja regravá-las?");
    ui.Answer(mrOk, "Copia Efetuada!");
    Copia([](auto& s) { s.Type("edtBancoDestino", "1").Click("B_Ok"); });
    EXPECT_EQ(Posicoes(1), Posicoes(237) + ",1:7:CODIGO_BANCO,1:8:MOEDA,1:9:FATOR_VENCIMENTO,1:10:VALOR_DOCUMENTO");
}

TEST_F(BancoTest, CopyRefusesAMissingDestinationCopiesNothingWithoutTypesAndIsAllOrNothing) {
    const std::string antes = "0:50:NOSSO_NUMERO";
    testDb.Exec("INSERT INTO talpo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo) "
                "VALUES (50, 1, 'NOSSO_NUMERO', 1, 5, 'x', 0)");
    for (const char* destino : {"", "0", "4321", "abc"}) {
        ui.Answer(mrOk, "Banco Destino não Localizado! Por favor, verifique!");
        Copia([&](auto& s) { s.Type("edtBancoDestino", destino).Click("B_Ok"); });
    }
    // The same bank however written: bank 237's positions are not touched.
    const std::string posicoes237 = Posicoes(237);
    for (const char* mesmo : {"237", "0237", " 237"}) {
        ui.Answer(mrOk, "Não é permitido fazer a copia para o mesmo banco!");
        Copia([&](auto& s) { s.Type("edtBancoDestino", mesmo).Click("B_Ok"); });
    }
    EXPECT_EQ(Posicoes(237), posicoes237);

    // Both types dropped on the questions: nothing deleted, and said so.
    testDb.Exec("DELETE FROM talpo_fin.config_boleto WHERE codigo_banco = 237");
    ui.Answer(mrYes, "para Código de Barras!");
    ui.Answer(mrYes, "para Linha Digitável!");
    ui.Answer(mrOk, "Nenhuma configuração foi copiada!");
    Copia([](auto& s) { s.Type("edtBancoDestino", "1").Click("B_Ok"); });
    EXPECT_EQ(Posicoes(1), antes);

    // A failing insert takes back the delete.
    testDb.Exec("INSERT INTO talpo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo) "
                "VALUES (1, 237, 'CAMPO_LIVRE', 20, 25, 'Campo Livre', 0)");
    testDb.Exec("ALTER TABLE talpo_fin.config_boleto ADD CONSTRAINT curto CHECK (codigo_banco <> 1 OR tamanho < 20)");
    ui.Answer(mrYes, "Deseja regravá-las?");
    ui.Answer(mrOk, "curto");
    Copia([](auto& s) { s.Do([](TCustomForm& f) { static_cast<TF_BancoCopiaConfigBoleto&>(f).CheckBox2->SetChecked(false); })
                            .Type("edtBancoDestino", "1")
                            .Click("B_Ok"); });
    EXPECT_EQ(Posicoes(1), antes) << ui.TranscriptText();
}

TEST_F(BancoTest, ChequePositionsAndTheBoletoProcedureGoIntoTheRowAndAreSavedWithTheBank) {
    ui.When("TF_Banco").Row("DBGrid1", 1).Click("B_Altera").Click("B_Sair");
    ui.When("TF_BancoDetalhe").Tab("TabSheet2").Click("B_Cheque").Click("B_Boleto").Click("B_Grava");
    ui.When("TF_BancoDetalheCheque")
        .Type("DBEdit1", "30")
        .Click("B_Valor")
        .Click("B_Ano")
        .Type("DBEdit2", "90")
        .Click("B_Sair");
    ui.When("TF_BancoDetalheChequeValores").Type("SpinLinha", "3").Type("SpinColuna", "60").Click("B_Ok");
    // Cancelled, the typed value stays in the row.
    ui.When("TF_BancoDetalheChequeAno").Type("SpinLinha", "7").Click("B_Cancel");
    ui.When("TF_BancoNomeProcedureBoleto").Type("DBEdit1", "talpo_fin.imprime_boleto_bb").Click("B_Ok");
    AbreCadastroBancos();
    EXPECT_EQ(testDb.Scalar("SELECT quantidade_linhas || '|' || largura || '|' || linha_valor || '|' || coluna_valor || "
                            "'|' || linha_ano || '|' || procedure_imprime_boleto FROM talpo_fin.banco WHERE codigo_banco = 1"),
              "30|90|3|60|7|talpo_fin.imprime_boleto_bb")
        << ui.TranscriptText();
}

} // namespace

// The order detail's payee accounts against the real server: accounts typed
// or chosen in the dialog, linked to the register (found or recorded) and
// written as the owner's supplier bank data; the refusals; removing a link.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "purchaseorders/ContaFavorecido.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraContaFavorecido.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Order 11 (company 1, which settles into accounts chosen per order) belongs
// to owner 201, whose supplier row holds bank 1, agency 2741-5, account 18233-0.
class ContasFavorecidoTest : public OrdemDetalheComPesquisaTeste {
protected:
    // Opens order 11 on its accounts tab, runs `during` and leaves.
    void NoDetalhe(const std::function<void(ScriptedDriver::Script&)>& during) {
        NaAbaDaOrdem(11, "tabContaBancaria", during);
    }
    // The dialog fills the row as typed (empty values stay as the defaults) and saves.
    static void Digita(ScriptedDriver& ui, const char* banco, const char* agencia, const char* conta,
                       const char* tipoConta = "1", bool sai = false, bool semNome = false) {
        auto& s = ui.When("TF_OrdemCompraContaFavorecido").Do([=](TCustomForm&) {
            TQuery& c = *F_OrdemCompraDetalhe->Q_AcertoContasBancarias;
            if (semNome) c.FieldByName("FAVORECIDO")->Clear();
            if (*banco) c.FieldByName("CODIGO_BANCO")->SetAsString(banco);
            c.FieldByName("AGENCIA")->SetAsString(agencia);
            c.FieldByName("DIGITO_AGENCIA")->SetAsString("1");
            c.FieldByName("CONTA")->SetAsString(conta);
            c.FieldByName("DIGITO_CONTA")->SetAsString("7");
            c.FieldByName("TIPO_CONTA")->SetAsString(tipoConta);
        });
        s.Click("B_Grava");
        if (sai) s.Click("B_Sair");
    }
    std::string Registro() {
        return testDb.Scalar("select coalesce(string_agg(id_entidade || ':' || codigo_banco || ':' || agencia || ':' || "
                             "conta || ':' || coalesce(nome, '-') || ':' || coalesce(ativa::text, '-') || ':' || "
                             "coalesce(tipo_conta, '-') || ':' || coalesce(tipo_pessoa_favorecido, '-'), ' ' "
                             "order by id_conta_corrente_entidade), '') from talpo_fin.conta_corrente_entidade");
    }
    std::string Links() {
        return testDb.Scalar("select coalesce(string_agg(c.conta, ' ' order by a.id_acerto_conta_bancaria), '') "
                             "from talpo_pec.acerto_conta_bancaria a join talpo_fin.conta_corrente_entidade c "
                             "using (id_conta_corrente_entidade) where a.id_ordem_compra_gado = 11");
    }
    std::string Fornecedor() {
        return testDb.Scalar("select codigo_banco || ':' || codigo_agencia || '-' || digito_agencia || ':' || "
                             "conta_corrente_fornecedor || '-' || digito_conta_corrente || ':' || tipo_conta "
                             "from talpo_mat.fornecedor where id_entidade = 201");
    }
};

// A new account: recorded active in the owner's register under the payee's
// name with the chosen type, linked to the order, written as the supplier's
// bank data, and shown in the grid by its type.
TEST_F(ContasFavorecidoTest, ANewAccountIsRecordedLinkedAndWrittenToTheSupplier) {
    testDb.Exec("insert into talpo_fin.conta_corrente_entidade (id_entidade, codigo_banco, agencia, conta, nome, ativa, "
                "tipo_conta, tipo_pessoa_favorecido) values (201, 1, '9', '9', 'OUTRA', 1, '2', 'F')");
    std::string tipoNaGrade;
    Digita(ui, "341", "0999", "55123");
    NoDetalhe([&](ScriptedDriver::Script& s) {
        s.Click("btn_NovoContaBancaria").Do([&](TCustomForm& f) {
            TQuery& c = *static_cast<TF_OrdemCompraDetalhe&>(f).Q_AcertoContasBancarias;
            c.Last();
            tipoNaGrade = c.FieldByName("tipo_conta")->AsString();
        });
    });
    // The person type chosen reaches all of the owner's register accounts.
    EXPECT_EQ(Registro(), "201:1:9:9:OUTRA:1:2:J 201:341:0999:55123:João Batista Rezende:1:1:J") << ui.TranscriptText();
    EXPECT_EQ(Links(), "55123");
    EXPECT_EQ(Fornecedor(), "341:0999-1:55123-7:1");
    EXPECT_EQ(tipoNaGrade, "Corrente");
}

// An account the owner already has is linked, not copied; its document is
// refreshed. A savings account keeps its type.
TEST_F(ContasFavorecidoTest, AnAccountAlreadyInTheRegisterIsLinkedNotCopied) {
    testDb.Exec("insert into talpo_fin.conta_corrente_entidade (id_entidade, codigo_banco, agencia, conta, nome, ativa, "
                "tipo_conta, tipo_pessoa_favorecido, cnpj_cpf_favorecido) values (201, 341, '0999', '55123', 'JB', null, "
                "'2', 'J', 'velho')");
    Digita(ui, "341", "0999", "55123", "2");
    NoDetalhe([&](ScriptedDriver::Script& s) { s.Click("btn_NovoContaBancaria"); });
    EXPECT_EQ(Registro(), "201:341:0999:55123:JB:-:2:J") << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("select cnpj_cpf_favorecido from talpo_fin.conta_corrente_entidade"), "31415926590");
    EXPECT_EQ(Links(), "55123");
    EXPECT_EQ(Fornecedor(), "341:0999-1:55123-7:2");
}

// Each refusal keeps the dialog open with the row unsaved; leaving drops it.
TEST_F(ContasFavorecidoTest, RefusedAccountsAreNotStored) {
    struct Caso {
        const char* nome;
        const char* banco;
        const char* agencia;
        const char* conta;
        bool semNome;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no bank", "", "1", "1", false, "ATENÇÃO: Banco Inexistente ou não informado! "},
        {"an unknown bank", "999", "1", "1", false, "ATENÇÃO: Banco Inexistente ou não informado! "},
        {"no payee", "341", "1", "1", true, "ATENÇÃO: Nome do Favorecido não informado! "},
        {"no agency", "341", "", "1", false, "ATENÇÃO: Agência do Favorecido não informada! "},
        {"no account", "341", "1", "", false, "ATENÇÃO: Conta Corrente do Favorecido não informada! "},
        {"an inactive account", "341", "0999", "55123", false,
         "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser utilizada, por "
         "favor verifique."},
    };
    testDb.Exec("insert into talpo_fin.conta_corrente_entidade (id_entidade, codigo_banco, agencia, conta, nome, ativa) "
                "values (201, 341, '0999', '55123', 'JB', 0)");
    const std::string registro = Registro();
    const std::string fornecedor = Fornecedor();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ui.ClearTranscript();
        ui.Answer(mrOk, caso.mensagem);
        Digita(ui, caso.banco, caso.agencia, caso.conta, "1", true, caso.semNome);
        NoDetalhe([&](ScriptedDriver::Script& s) { s.Click("btn_NovoContaBancaria"); });
        EXPECT_EQ(Links(), "") << ui.TranscriptText();
        EXPECT_EQ(Registro(), registro);
        EXPECT_EQ(Fornecedor(), fornecedor);
    }
}

// The account search offers the owner's active register accounts and the
// supplier's bank data not yet registered (under the key of an account at the
// same bank); the chosen row fills the dialog.
TEST_F(ContasFavorecidoTest, TheAccountSearchFillsTheDialogFromTheChosenRow) {
    testDb.Exec("insert into talpo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, "
                "agencia, conta, nome, ativa, tipo_conta, tipo_pessoa_favorecido, cnpj_cpf_favorecido) values "
                "(900, 201, 1, '77', '88', 'CONTA BB', 1, '2', 'F', '111'), "
                "(901, 201, 237, '10', '20', 'INATIVA', 0, '1', 'J', '222'), "
                "(902, 202, 1, '30', '40', 'OUTRO DONO', 1, '1', 'J', '333')");
    std::vector<std::string> oferecidas;
    ui.When("TF_OrdemCompraContaFavorecido").Click("SpeedButton3").Click("B_Grava");
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) {
            TQuery* q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next())
                oferecidas.push_back(q->FieldByName("Conta")->AsString() + ":" +
                                     q->FieldByName("ID Conta Corrente")->AsString() + ":" +
                                     q->FieldByName("CNPJ/CPF")->AsString());
            ASSERT_TRUE(q->Locate("Conta", Variant(std::string("18233"))));
        })
        .Click("B_OK");
    NoDetalhe([&](ScriptedDriver::Script& s) { s.Click("btn_NovoContaBancaria"); });
    EXPECT_EQ(oferecidas, (std::vector<std::string>{"88:900:111", "18233:900:31415926590"}));
    // The supplier's data became a register account of its own.
    EXPECT_EQ(Registro(), "201:1:2741:18233:João Batista Rezende:1:1:J 201:1:77:88:CONTA BB:1:2:J "
                          "201:237:10:20:INATIVA:0:1:J 202:1:30:40:OUTRO DONO:1:1:J")
        << ui.TranscriptText();
    EXPECT_EQ(Links(), "18233");
    EXPECT_TRUE(ordemcompra::ValidaContaFavorecido(201, 1, "77", "88"));
    EXPECT_FALSE(ordemcompra::ValidaContaFavorecido(201, 237, "10", "20"));
    EXPECT_TRUE(ordemcompra::ValidaContaFavorecido(202, 237, "10", "20"));
}

// Removing asks first and takes away only the link.
TEST_F(ContasFavorecidoTest, RemovingAnAccountKeepsItInTheRegister) {
    testDb.Exec("insert into talpo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, "
                "agencia, conta, nome, ativa) values (900, 201, 1, '77', '88', 'CONTA BB', 1)");
    testDb.Exec("insert into talpo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado, "
                "id_conta_corrente_entidade) values (500, 11, 900)");
    const char* pergunta = "Deseja reamlmente excluir a conta bancária do favorecido selecionada?";
    ui.Answer(mrNo, pergunta).Answer(mrYes, pergunta);
    NoDetalhe([&](ScriptedDriver::Script& s) {
        s.Click("btn_ExcluiContaBancaria").Do([this](TCustomForm&) { EXPECT_EQ(Links(), "88"); });
        s.Click("btn_ExcluiContaBancaria");
    });
    EXPECT_EQ(Links(), "");
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_fin.conta_corrente_entidade"), "1");
}

} // namespace

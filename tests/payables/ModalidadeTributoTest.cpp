// The tax and vehicle-tax pages of the instruction window against the real
// server: the fields each bank's pages carry with their captions, the
// contributor and instalment choices, the fields following their panels when
// the kind of payment changes, and a tax instruction typed and saved.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/payables/InstrucoesTituloTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The tests check the instruction window's pages in two ways. Some walk the window's components
// for data-aware controls bound to DS_Modalidade and compare columns, captions and choices with
// the tables below. Others insert an instruction row with a bank and a kind of payment, run
// MostraTabBanco, and look at which fields are left showing. A page's expected fields are the
// common table plus the extras switched on by its row in the test's own page table. The last test
// plays a whole entry by script and reads the saved row back with SQL.
struct CampoTributo {
    const char* coluna;
    const char* legenda;
};

// The fields of every tax page.
const std::vector<CampoTributo> CamposTributo = {
    {"TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte"},
    {"CODIGO_RECEITA_TRIBUTO", "Código Receita (Tributo)"},
    {"NUMERO_REFERENCIA_TRIBUTO", "Nº Referência (Tributo)"},
    {"ID_CONTRIBUINTE", "Identificação Contribuinte"},
    {"NOME_CONTRIBUINTE", "Nome Contribuinte"},
    {"EXERCICIO", "Exercício"},
    {"VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades"},
    {"ID_FGTS", "Identificação do FGTS"},
    {"NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social"},
    {"DIGITO_LACRE_CONECT_SOCIAL", "-"},
    {"FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento"},
};
// Only on the pages of the six banks with a fixed list of kinds.
const std::vector<CampoTributo> CamposSeisBancos = {
    {"VALOR_RECEITA_BRUTA_ACUMULADA", "Valor Receita Bruta Acumulada"},
    {"INSCRICAO_ESTADUAL", "Inscrição Estadual / Cód. Município / N° Declaração"},
    {"CODIGO_DIVIDA_ATIVA", "Código Dívida Ativa / N° Etiqueta"},
    {"NUMERO_PARCELA_NOTIFICACAO", "Número da Parcela / Notificação"},
};
// Expected on the Itaú and Bradesco tax pages, the two rows of the page table with `honorario`
// set.
const CampoTributo Honorario = {"VALOR_HONORARIO", "Valor Honorário"};
// Expected on five tax pages: Itaú, Bradesco, Sicoob, Sofisa and Banrisul. Its caption is also
// what the duplicate count looks for, so changing the text here moves both checks.
const CampoTributo CodigoPagamento = {"CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento"};
// Added for TabTributoUnb alone, chosen by the page's name and not by a flag in the table.
const CampoTributo TipoDocumento = {"TIPO_DOCUMENTO", "Tipo Documento"};

// The fields of every vehicle-tax page.
const std::vector<CampoTributo> CamposIpva = {
    {"TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte"},
    {"CODIGO_RECEITA_TRIBUTO", "Código Receita (Tributo)"},
    {"ID_CONTRIBUINTE", "Identificação Contribuinte"},
    {"NOME_CONTRIBUINTE", "Nome Contribuinte"},
    {"EXERCICIO", "Exercício/Ano Base (AAAA)"},
    {"RENAVAM", "Renavam"},
    {"UNIDADE_FEDERATIVA", "Unidade Federativa"},
    {"CODIGO_MUNICIPIO", "Código Município"},
    {"PLACA", "Placa"},
};
// Checked both ways: the Santander vehicle page must carry it and the other three must not.
const CampoTributo NovoRenavam = {"NOVO_RENAVAM", "Novo Renavam"};
// Same column and caption as the last entry of CamposSeisBancos, but on the vehicle pages the test
// also requires the control to be a radio group.
const CampoTributo ParcelaIpva = {"NUMERO_PARCELA_NOTIFICACAO", "Número da Parcela / Notificação"};

// The order matters: the list is compared item by item, and each caption pairs by position with a
// stored value. After the first two come 3, 4, 6, 7, 8 and 9, with 5 left out, so "NB", the fifth
// caption, stores "6".
const std::vector<std::string> LegendasContribuinte = {"CNPJ", "CPF", "NIT / PIS / PASEP", "CEI",
                                                       "NB", "Nº do Título", "DEBCAD", "REFERÊNCIA"};

// Keeps a title open for each test and offers lookups over the window's components. Tests that
// inspect the window themselves call LigaJanela before using these lookups; the saving test
// instead lets the detail window open it.
class ModalidadeTributoTest : public InstrucoesTituloTeste {
public:
    ModalidadeTributoTest() : InstrucoesTituloTeste("1", false) {}

    // The setting is written after the base set-up and before the title is opened, so whatever is
    // read while opening already sees 0.
    void SetUp() override {
        InstrucoesTituloTeste::SetUp();
        testDb.Exec("UPDATE talpo.config_talpo SET validar_cnpj_cpf = 0");
        AbreTitulo();
    }
    // Configura leaves its row inserted and unposted, so a test can end in the middle of an edit.
    // That edit is cancelled before the base takes the rest down.
    void TearDown() override {
        CancelaEdicao();
        InstrucoesTituloTeste::TearDown();
    }

    // Climbs the Parent chain starting with the control itself, so a page counts as inside itself
    // and a field nested in several panels is still found. Running out of parents gives false.
    static bool Dentro(const TControl* controle, const TControl* aba) {
        for (const TControl* c = controle; c; c = c->Parent())
            if (c == aba) return true;
        return false;
    }

    // The window's data-aware controls on the instruction inside `aba` bound to `coluna`.
    std::vector<TControl*> Campos(const char* aba, const std::string& coluna) {
        const TControl* pagina = Janela().Controle(aba);
        std::vector<TControl*> campos;
        // The window owns controls from every page in one list, so the page has to be told by the
        // Parent chain and not by the owner.
        for (TComponent* c : Janela().OwnedComponents()) {
            // The column binding is read through TFieldControl and the place on the screen through
            // TControl, so a component must pass both casts to count.
            auto* campo = dynamic_cast<TFieldControl*>(c);
            auto* controle = dynamic_cast<TControl*>(c);
            // Controls on the same column but another data source are left out. The control's
            // field name is put in upper case and `coluna` is not, so callers must pass the column
            // in upper case.
            if (campo && controle && Dentro(controle, pagina) && campo->DataSource() == Janela().DS_Modalidade &&
                UpperCase(campo->DataField()) == coluna)
                campos.push_back(controle);
        }
        return campos;
    }

    // Whether one of the page's controls on the column reads `legenda`: a
    // choice by its own caption, an edit by a label beside it.
    bool TemLegenda(const char* aba, const CampoTributo& campo) {
        // A column may have several controls on a page; one with the right caption is enough.
        for (TControl* controle : Campos(aba, campo.coluna)) {
            if (auto* grupo = dynamic_cast<TDBRadioGroup*>(controle); grupo && grupo->Caption() == campo.legenda)
                return true;
            // "Beside" means having the same direct parent. Position is not compared, so a label
            // with the text anywhere in the same panel counts, while one in an outer panel does
            // not.
            for (TComponent* c : Janela().OwnedComponents()) {
                auto* rotulo = dynamic_cast<TLabel*>(c);
                if (rotulo && rotulo->Parent() == controle->Parent() && rotulo->Caption() == campo.legenda) return true;
            }
        }
        return false;
    }

    // The page's choice on `coluna`.
    TDBRadioGroup* Escolha(const char* aba, const char* coluna) {
        // Takes the first radio group found and skips edits on the same column, which can share
        // it.
        for (TControl* controle : Campos(aba, coluna))
            if (auto* grupo = dynamic_cast<TDBRadioGroup*>(controle)) return grupo;
        // Null is a valid result: the vehicle test relies on it for the page without an instalment
        // choice.
        return nullptr;
    }

    // Copies the strings to a vector so that one EXPECT_EQ compares length, order and text, and
    // prints both lists when they differ.
    static std::vector<std::string> Lista(const TStringList& lista) {
        std::vector<std::string> itens;
        for (int i = 0; i < lista.Count(); ++i) itens.push_back(lista[i]);
        return itens;
    }

    // Whether the control and every panel it lies in up to its page are shown.
    bool NaPagina(const char* nome) {
        // The climb stops at the tab sheet without asking whether that sheet is visible. The
        // answer is therefore about the field and its panels, and does not depend on which page is
        // in front.
        for (const TControl* c = Janela().Controle(nome); c && !dynamic_cast<const TTabSheet*>(c); c = c->Parent())
            if (!c->Visible()) return false;
        return true;
    }

    // A new instruction of `banco` and `modalidade` with the screen set up for it.
    void Configura(int banco, const char* modalidade, const char* fgts = "0") {
        // Drops the row of an earlier call first, so a test can go through several banks and kinds
        // with one window.
        CancelaEdicao();
        Modalidades().Insert();
        Modalidades().FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(banco);
        Modalidades().FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(modalidade);
        Modalidades().FieldByName("PAGAMENTO_FGTS")->SetAsString(fgts);
        Janela().leiaute_pagfor = "";
        // Comes last because the bank, the kind and the FGTS mark must already be in the row when
        // the panels are arranged.
        Janela().MostraTabBanco();
    }
};

// ---- The fields of the pages -------------------------------------------------------------------

TEST_F(ModalidadeTributoTest, EveryTaxPageCarriesTheTaxFieldsWithTheirCaptionsAndItsBanksContributorKinds) {
    LigaJanela();
    // What one page is expected to have beyond the common fields; each flag adds one of the tables
    // or constants above.
    struct Pagina {
        const char* aba;
        bool seisBancos;
        bool honorario;
        bool codigoPagamento;
        const char* cnpj; // the stored value of "CNPJ"
    };
    // TabTributoItau, with all three flags set, is checked for 11 common fields, 4 of the six
    // banks, the fee and the payment code, 17 in all. TbSTributoSicoob is checked for 11 and the
    // payment code, 12 in all.
    const Pagina paginas[] = {
        {"TabTributoBB", true, false, false, "1"},        {"TabTributoReal", true, false, false, "1"},
        {"TabTributoUnb", true, false, false, "2"},       {"TabTributoItau", true, true, true, "2"},
        {"TabTributoSantander", true, false, false, "2"}, {"TabTributoBradesco", true, true, true, "1"},
        {"TbSTributoSicoob", false, false, true, "2"},    {"tabSofisaTributo", false, false, true, "2"},
        {"tabBanrisulTributo", false, false, true, "2"},
    };
    for (const Pagina& p : paginas) {
        // A fresh copy for each page, so the extras of one page do not carry over to the next.
        std::vector<CampoTributo> campos = CamposTributo;
        if (p.seisBancos) campos.insert(campos.end(), CamposSeisBancos.begin(), CamposSeisBancos.end());
        if (p.honorario) campos.push_back(Honorario);
        if (p.codigoPagamento) campos.push_back(CodigoPagamento);
        // The name is turned into a std::string because comparing two `const char*` would compare
        // addresses.
        if (std::string(p.aba) == "TabTributoUnb") campos.push_back(TipoDocumento);
        for (const CampoTributo& campo : campos) EXPECT_TRUE(TemLegenda(p.aba, campo)) << p.aba << " " << campo.coluna;
        // A page without them has none: the six banks' fields are not spread further.
        if (!p.seisBancos) {
            for (const CampoTributo& campo : CamposSeisBancos) EXPECT_TRUE(Campos(p.aba, campo.coluna).empty()) << p.aba;
        }
        if (p.codigoPagamento) {
            // One caption and one description: a second pair would stay shown
            // when the kinds of payment hide the page's own.
            EXPECT_EQ(Campos(p.aba, "DESCRICAO_PARAMETRO_PAG_INSS").size(), 1u) << p.aba << ": the code's description";
            // Counted by hand, since TemLegenda stops at the first match and could not tell one
            // caption from two.
            int legendas = 0;
            for (TComponent* c : Janela().OwnedComponents())
                if (auto* rotulo = dynamic_cast<TLabel*>(c);
                    rotulo && rotulo->Caption() == CodigoPagamento.legenda && Dentro(rotulo, Janela().Controle(p.aba)))
                    ++legendas;
            EXPECT_EQ(legendas, 1) << p.aba << ": the code's caption";
        }

        // The group is dereferenced just below, so a page without it ends the test here.
        const TDBRadioGroup* contribuinte = Escolha(p.aba, "TIPO_CONTRIBUINTE");
        ASSERT_NE(contribuinte, nullptr) << p.aba;
        EXPECT_EQ(Lista(contribuinte->Items), LegendasContribuinte) << p.aba;
        // "CNPJ" and "CPF" share the values 1 and 2, and which is which depends on the bank.
        // TabTributoBB stores 1 for CNPJ and so 2 for CPF; TabTributoItau stores 2 and 1.
        const std::string cpf = std::string(p.cnpj) == "1" ? "2" : "1";
        EXPECT_EQ(Lista(contribuinte->Values),
                  (std::vector<std::string>{p.cnpj, cpf, "3", "4", "6", "7", "8", "9"})) << p.aba;
    }
}

TEST_F(ModalidadeTributoTest, EveryVehicleTaxPageCarriesTheVehicleFieldsAndItsInstalmentChoices) {
    LigaJanela();
    struct Pagina {
        const char* aba;
        bool novoRenavam;
        bool parcela;
        bool dpvat; // "0" paying the vehicle insurance comes first
    };
    // Santander is the odd row: it has the new Renavam and no instalment, the reverse of the other
    // three.
    const Pagina paginas[] = {
        {"TabIpvaReal", false, true, false},
        {"TabIpvaItau", false, true, true},
        {"TabIpvaSantander", true, false, false},
        {"TabIpvaBradeco", false, true, true},
    };
    for (const Pagina& p : paginas) {
        std::vector<CampoTributo> campos = CamposIpva;
        if (p.novoRenavam) campos.push_back(NovoRenavam);
        if (p.parcela) campos.push_back(ParcelaIpva);
        for (const CampoTributo& campo : campos) EXPECT_TRUE(TemLegenda(p.aba, campo)) << p.aba << " " << campo.coluna;
        // One comparison covers both directions: the column must be there where the flag is set
        // and missing where it is not.
        EXPECT_EQ(Campos(p.aba, "NOVO_RENAVAM").empty(), !p.novoRenavam) << p.aba;
        // These four come from the common tax table and must not appear on a vehicle page.
        for (const char* fora : {"NUMERO_REFERENCIA_TRIBUTO", "VALOR_OUTRAS_ENTIDADES", "ID_FGTS", "FINALIDADE_DOC"})
            EXPECT_TRUE(Campos(p.aba, fora).empty()) << p.aba << " " << fora;

        const TDBRadioGroup* contribuinte = Escolha(p.aba, "TIPO_CONTRIBUINTE");
        ASSERT_NE(contribuinte, nullptr) << p.aba;
        // Here the first two values are 1 and 2 on all four pages. Itaú shows the difference: its
        // tax page stores 2 for the first choice, its vehicle page 1.
        EXPECT_EQ(Lista(contribuinte->Values), (std::vector<std::string>{"1", "2", "3", "4", "6", "7", "8", "9"})) << p.aba;

        const TDBRadioGroup* parcela = Escolha(p.aba, "NUMERO_PARCELA_NOTIFICACAO");
        // Once this holds, a null group below means the page is meant to have none.
        ASSERT_EQ(parcela != nullptr, p.parcela) << p.aba;
        if (!parcela) continue;
        // The two single-payment choices take 1 and 2, so a numbered instalment is stored as its
        // number plus two: "Parcela Nº 1" as "3" and "Parcela Nº 6" as "8".
        std::vector<std::string> valores = {"1", "2", "3", "4", "5", "6", "7", "8"};
        std::vector<std::string> legendas = {"Parcela Única com Desconto", "Parcela Única sem Desconto",
                                             "Parcela Nº 1", "Parcela Nº 2", "Parcela Nº 3", "Parcela Nº 4",
                                             "Parcela Nº 5", "Parcela Nº 6"};
        // Put at the front of both lists so that values and captions stay paired; the choice then
        // has nine entries instead of eight.
        if (p.dpvat) {
            valores.insert(valores.begin(), "0");
            legendas.insert(legendas.begin(), "Pagamento de DPVAT");
        }
        EXPECT_EQ(Lista(parcela->Values), valores) << p.aba;
        EXPECT_EQ(Lista(parcela->Items), legendas) << p.aba;
    }
}

TEST_F(ModalidadeTributoTest, TheServiceKindOfABankWithDatabaseListsIsOneOfThatBanksPurposes) {
    LigaJanela();
    Configura(41, "16");
    auto* lista = Janela().Controle<TDBLookupComboBox>("cmbBanrisulTributoTipoServico");
    // Asserted first so that the selection of index 0 below has a row to land on.
    ASSERT_EQ(lista->ListSource()->DataSet()->RecordCount(), 2);
    EXPECT_TRUE(lista->SelectItemByUser(0));
    // The column receives the key of the chosen row while the box goes on showing its description.
    EXPECT_EQ(Modalidades().FieldByName("FINALIDADE_DOC")->AsString(), "10");
    EXPECT_EQ(lista->Text(), "Pagamento de Dividendos");
}

// ---- The screen set-up -------------------------------------------------------------------------

TEST_F(ModalidadeTributoTest, TheFieldsComeAndGoWithThePanelsOfTheKindOfTax) {
    LigaJanela();
    // Itaú GPS: other entities only; the page's own fields always.
    Configura(341, "17");
    for (const char* campo : {"dbeOutrasEntidadesItau", "dbeExercicioItau", "cxDBRadioGroup11", "dbeIdContribuinteItau",
                              "rgTipoContribuinteItau", "dbeCodReceitaItau"})
        EXPECT_TRUE(NaPagina(campo)) << campo;
    // The same window and page as above, but these fields lie in panels this kind of tax leaves
    // hidden.
    for (const char* campo : {"dbeReferenciaTributoItau", "dbtCodigoPagamentoItau", "dbeHonorarioItau",
                              "dbeParcelaTributoItau", "dbeIeTributoItau", "dbeDividaAtivaItau", "dbeReceitaBrutaItau"})
        EXPECT_FALSE(NaPagina(campo)) << campo;
    // DARF Normal adds the reference and the GPS code; DARF Simples the gross revenue.
    Configura(341, "16");
    EXPECT_TRUE(NaPagina("dbeReferenciaTributoItau"));
    EXPECT_TRUE(NaPagina("dbtCodigoPagamentoItau"));
    EXPECT_FALSE(NaPagina("dbeReceitaBrutaItau"));
    Configura(341, "18");
    EXPECT_TRUE(NaPagina("dbeReceitaBrutaItau"));
    // The reference was showing for the kind set just before, so this proves that panels are also
    // taken away when the kind changes.
    EXPECT_FALSE(NaPagina("dbeReferenciaTributoItau"));
    // GARE ICMS: instalment, registration, enrolled debt and fees, no other entities.
    Configura(341, "22");
    for (const char* campo : {"dbeParcelaTributoItau", "dbeIeTributoItau", "dbeDividaAtivaItau", "dbeHonorarioItau"})
        EXPECT_TRUE(NaPagina(campo)) << campo;
    // Showing for "17" at the start of the test and hidden now.
    EXPECT_FALSE(NaPagina("dbeOutrasEntidadesItau"));

    // Banco Real's FGTS fields follow the FGTS box of a bills-and-taxes payment.
    Configura(356, "11", "1");
    EXPECT_TRUE(NaPagina("dbeIdFgtsReal"));
    EXPECT_TRUE(NaPagina("dbeLacreFgtsReal"));
    // Bank and kind stay the same and just the FGTS mark differs, so the change must come from it.
    Configura(356, "11", "0");
    EXPECT_FALSE(NaPagina("dbeIdFgtsReal"));
}

// ---- Typing and saving -------------------------------------------------------------------------

TEST_F(ModalidadeTributoTest, ATaxInstructionTypedOnItausPageIsSavedWithItsTaxFields) {
    // These steps are queued, not run: they are played when the window opens, and so must be set
    // up before the call that opens it.
    ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
        .Type("DBEdit2", "341")
        .Key("Tab")
        .Item("dbFormaLancamentoItau", 8) // DARF NORMAL
        .Item("rgTipoContribuinteItau", 0)
        .Type("dbeIdContribuinteItau", "27182818000105")
        .Type("dbeNomeContribuinteItau", "Frigorífico Modelo")
        .Type("dbeCodReceitaItau", "0220")
        .Type("dbeReferenciaTributoItau", "REF-77")
        .Type("dbeExercicioItau", "31012027")
        .Type("dbeOutrasEntidadesItau", "12,34")
        .Item("cxDBRadioGroup11", 2)
        .Key("Tab")
        .Click("B_Grava");
    // Opens the window, which plays the queued steps up to the save.
    Detalhe().AdicionaModalidade();

    // One string holds the whole row, and a NULL in one column would make it all NULL, so an
    // unsaved field fails the test. The ninth launch form (index 8) is stored as 16, the first
    // contributor choice as 2 on Itaú's page, "12,34" as 12.34, and index 2 of the service kind as
    // 98.
    EXPECT_EQ(testDb.Scalar("SELECT modalidade_pagamento || '|' || tipo_contribuinte || '|' || id_contribuinte || '|' || "
                            "nome_contribuinte || '|' || codigo_receita_tributo || '|' || numero_referencia_tributo || "
                            "'|' || exercicio || '|' || valor_outras_entidades || '|' || finalidade_doc "
                            "FROM talpo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 60"),
              "16|2|27182818000105|Frigorífico Modelo|0220|REF-77|31012027|12.34|98");
}

} // namespace

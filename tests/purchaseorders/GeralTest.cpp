// The order header's look-ups in the order detail, against the real server:
// the order list is shown on a clone of the demo database and its New and
// Change open the detail, where the user types codes and leaves the fields.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/data/Query.h"
#include "platform/data/Database.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/cxControls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include "platform/core/PrivateFiles.h"
#include "platform/core/Workstation.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace platform;

namespace {

// Drives the order detail as a user would and checks what leaving each header field does to the
// row, the messages, the focus and the database. A test first queues a script of steps for the
// detail form with ui.When; nothing in it runs until a click on B_Novo or B_Altera opens that
// form, and the click returns once the script has left it. Data set by SQL, the answers to
// expected messages and the script itself must therefore be ready before that click. What a script
// stores in captured locals is checked after it.
class GeralTest : public OrdemDetalheComPesquisaTeste {
protected:
    // The base fixture comes first, then the order list is created and shown, because its B_Novo
    // and B_Altera buttons are the way into the detail for the tests.
    void SetUp() override {
        OrdemDetalheComPesquisaTeste::SetUp();
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
    }

    // Opens a pending order (or a new one) in the detail, runs the user's
    // steps and leaves without saving.
    // The order's property is emptied first, so that tabbing through its
    // field after another rancher is typed finds nothing to refuse.
    ScriptedDriver::Script& Altera() {
        // Places the list on a pending order, the row B_Altera will open later. This method only
        // queues steps, so the list must not be moved between this call and Sai.
        EXPECT_TRUE(F_OrdemCompra->MainTable->Locate("SITUACAO", Variant("PE")));
        return ui.When("TF_OrdemCompraDetalhe").Do([](TCustomForm& f) {
            D(f).MainTable->FieldByName("ID_PROPRIEDADE_RURAL")->Clear();
        });
    }
    // Has to be the last call on a script: it adds the leaving steps and then clicks B_Altera,
    // which runs everything queued so far. A ui.Answer given after it would come too late for the
    // messages of the script.
    void Sai(ScriptedDriver::Script& script) {
        script.Do([](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            // Drops the unsaved changes of the header row before B_Sair is clicked. Rows written
            // straight to the database during the script are not undone by this.
            d.MainTable->Cancel();
        });
        script.Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
    }
    // The cast is unchecked, so this may be used only in steps queued for TF_OrdemCompraDetalhe,
    // not in those of the search form.
    static TF_OrdemCompraDetalhe& D(TCustomForm& f) { return static_cast<TF_OrdemCompraDetalhe&>(f); }
    // Reads the field as text, so a null field and an empty one both compare equal to "". A test
    // that must tell them apart asks the field for IsNull instead.
    static std::string Campo(TCustomForm& f, const char* nome) {
        return D(f).MainTable->FieldByName(nome)->AsString();
    }
    // Messages shown from here on, one a line.
    std::string Mensagens() {
        std::string text;
        for (const TranscriptEntry& e : ui.Messages()) text += e.text + "\n";
        // Emptying the transcript makes the next call return only newer messages, which lets one
        // script check message after message. It drops the other kinds of entry too, so a test
        // that counts opened documents at its end must not call this after the first opening.
        ui.ClearTranscript();
        return text;
    }
};

// The codes of the demo data that make an order: agent 1001, rancher 2001,
// property 301, destination MI.
TEST_F(GeralTest, TypingTheDemoCodesFillsTheHeaderAndTheOrderIsSaved) {
    // The rancher is typed before the property because the property is checked against the rancher
    // in the row. No answers are queued, as no message is expected on the way.
    ui.When("TF_OrdemCompraDetalhe")
        .Type("DBEdit1", "1001")
        .Leave("DBEdit1")
        .Type("DBEdit2", "2001")
        .Leave("DBEdit2")
        .Type("DBEdit3", "301")
        .Leave("DBEdit3")
        .Type("DBEdt_Procedencia", "MI")
        .Leave("DBEdt_Procedencia")
        .Do([](TCustomForm& f) {
            // The user types codes but the row keeps internal ids: code 1001 becomes entity 101
            // and code 2001 becomes entity 201.
            EXPECT_EQ(Campo(f, "ID_ENTIDADE_ACESSOR"), "101");
            EXPECT_EQ(Campo(f, "Assessor Pecuário"), "Antônio Carlos Bezerra");
            EXPECT_EQ(Campo(f, "ID_ENTIDADE_PROPRIETARIO"), "201");
            EXPECT_EQ(Campo(f, "ID_PECUARISTA"), "201");
            EXPECT_EQ(Campo(f, "Pecuarista"), "João Batista Rezende");
            EXPECT_EQ(Campo(f, "PREVIDENCIA"), "Contribuinte Individual");
            EXPECT_EQ(Campo(f, "Funrural"), "0") << "a natural person pays Funrural";
            EXPECT_EQ(Campo(f, "Propriedade Rural"), "Fazenda Santa Rita");
            EXPECT_EQ(Campo(f, "cidade"), "Aquidauana");
            EXPECT_EQ(Campo(f, "UF"), "MS");
            EXPECT_EQ(Campo(f, "NUMERO_CAR"), "MS-5001102-A1B2C3D4E5F6");
            // The total is the sum of the two stretches: 95 of asphalt and 38 of dirt road give
            // 133.
            EXPECT_EQ(D(f).MainTable->FieldByName("Distância Asfalto")->AsFloat(), 95);
            EXPECT_EQ(D(f).MainTable->FieldByName("Distância Terra")->AsFloat(), 38);
            EXPECT_EQ(D(f).MainTable->FieldByName("Distância Total")->AsFloat(), 133);
            EXPECT_EQ(Campo(f, "ID_DESTINO_ABATE"), "1");
            EXPECT_EQ(Campo(f, "Descricao_Destino_Abate"), "Mercado Interno");
            EXPECT_FALSE(D(f).pnlCartaoAssinatura->Visible()) << "MI needs no signature check";
        })
        .Click("B_Grava");
    // Returns only after the script has filled, saved and closed the detail, so the two checks
    // below see the finished order.
    Application->Click(F_OrdemCompra->B_Novo);
    EXPECT_TRUE(ui.Messages().empty()) << ui.TranscriptText();
    // Counts by the ids the look-ups found, not by the typed codes, and from today's date on. The
    // expected "1" shows both that the order was stored and that it was stored once.
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.ordem_compra_gado where id_entidade_acessor = 101 and "
                            "id_entidade_proprietario = 201 and id_propriedade_rural = 301 and id_destino_abate = 1 "
                            "and funrural_livre = 0 and data_compra >= current_date"),
              "1")
        << ui.TranscriptText();
}

// What leaving the agent and rancher fields does with each kind of code.
TEST_F(GeralTest, AgentAndRancherCodesAreCheckedWhenTheFieldIsLeft) {
    // One row for each code left in a field. The rows share one open order and run in sequence, so
    // a name of nullptr means whatever an earlier row left there. The two fields differ on a code
    // of the wrong kind: the agent field is emptied after 2001, while the rancher field keeps 1001
    // and loses only the name.
    struct Case {
        const char* campo;
        const char* codigo;
        const char* mensagem; // empty: none
        const char* nomeCampo;
        const char* nome;     // the name left in the row (nullptr: left as it was)
        const char* codigoFica; // the code left in the row
    } cases[] = {
        {"DBEdit1", "1003", "Assessor Pecuário encontra-se inativado", "Assessor Pecuário", nullptr, "1003"},
        {"DBEdit1", "2001", "não é um assessor valido", "Assessor Pecuário", "", ""},
        {"DBEdit1", "", "", "Assessor Pecuário", "", ""},
        {"DBEdit1", "1002", "", "Assessor Pecuário", "Marcos D'Ávila Assessoria Pecuária", "1002"},
        {"DBEdit2", "2005", "Pecuarista encontra-se inativado", "Pecuarista", nullptr, "2005"},
        {"DBEdit2", "1001", "não é um pecuarista válido", "Pecuarista", "", "1001"},
        {"DBEdit2", "", "", "Pecuarista", "", ""},
        {"DBEdit2", "2003", "", "Pecuarista", "Maria Aparecida O'Connor", "2003"},
    };
    auto& script = Altera();
    for (const Case& c : cases) {
        const std::string campo = c.campo;
        if (*c.codigo) {
            // Only queued here; the steps run in Sai, after this loop has ended. That is why the
            // lambdas below take their Case by copy.
            script.Type(campo, c.codigo);
        } else {
            // Emptying the edit.
            script.Focus(campo).Do([c](TCustomForm& f) {
                // An empty code is set by clearing the row's field while the edit has the focus,
                // so the Leave that follows sees an emptied field.
                const char* nome = std::string(c.campo) == "DBEdit1" ? "Código Assessor" : "Código Pecuarista";
                D(f).MainTable->FieldByName(nome)->Clear();
            });
        }
        script.Leave(campo).Do([this, c](TCustomForm& f) {
            SCOPED_TRACE(std::string(c.campo) + " " + c.codigo);
            // Taken once into a local because the call empties the transcript; a second call in
            // this step would return nothing, and the next case must start without these messages.
            const std::string mensagens = Mensagens();
            if (*c.mensagem) EXPECT_NE(mensagens.find(c.mensagem), std::string::npos) << mensagens;
            else EXPECT_EQ(mensagens, "");
            const char* codigoCampo = std::string(c.campo) == "DBEdit1" ? "Código Assessor" : "Código Pecuarista";
            if (c.nome) {
                EXPECT_EQ(Campo(f, c.nomeCampo), c.nome);
            }
            EXPECT_EQ(Campo(f, codigoCampo), c.codigoFica);
            // Neither a refused code nor an accepted one may end the edit of the order, since the
            // following cases go on in the same row.
            EXPECT_EQ(D(f).MainTable->State(), TDataSetState::dsEdit);
            // An inactive entity keeps the focus in the field.
            if (std::string(c.mensagem).find("inativado") != std::string::npos) {
                EXPECT_EQ(f.ActiveControl(), f.FindComponent(c.campo));
            }
        });
        // The expected text also selects the message to answer. Four of the eight cases show one,
        // so four answers are queued, in the order of the table.
        if (*c.mensagem) ui.Answer(mrOk, c.mensagem);
    }
    Sai(script);
}

// A legal entity that highlights Funrural makes a new order Funrural-free; a
// natural person sets it back; re-leaving an unchanged rancher keeps it.
TEST_F(GeralTest, TheRanchersKindDecidesTheFunruralFlag) {
    // Starts from a new order, where the rancher's kind may set the flag: 2002 gives 1, 2001
    // brings it back to 0, and 2003 keeps 0 and also hides the check box.
    ui.When("TF_OrdemCompraDetalhe")
        .Type("DBEdit2", "2002")
        .Leave("DBEdit2")
        .Do([](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "Funrural"), "1");
            EXPECT_TRUE(D(f).DBCheckBox4->Visible());
        })
        .Type("DBEdit2", "2001")
        .Leave("DBEdit2")
        .Do([](TCustomForm& f) { EXPECT_EQ(Campo(f, "Funrural"), "0"); })
        .Type("DBEdit2", "2003")
        .Leave("DBEdit2")
        .Do([](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "Funrural"), "0");
            EXPECT_FALSE(D(f).DBCheckBox4->Visible()) << "2003 does not highlight Funrural";
            D(f).MainTable->Cancel();
        })
        .Click("B_Sair");
    // This script carries its own Cancel and B_Sair steps, because Sai would open an existing
    // order through B_Altera instead of a new one.
    Application->Click(F_OrdemCompra->B_Novo);

    // An existing order of a legal entity marked not free: leaving the same rancher keeps it.
    testDb.Exec("update talpo_pec.ordem_compra_gado set id_entidade_proprietario = 202, funrural_livre = 0, "
                "id_propriedade_rural = 303 where situacao = 'PE'");
    // The update went past the list's dataset, so the list is read again; otherwise the detail
    // would be opened from the old row.
    F_OrdemCompra->MainTable->Close();
    F_OrdemCompra->MainTable->Open();
    // Typing 2002 repeats the rancher the order already has, entity 202. The same code set the
    // flag to 1 on the new order above, so the 0 here shows that an unchanged rancher does not
    // touch it.
    auto& script = Altera().Type("DBEdit2", "2002").Leave("DBEdit2").Do([](TCustomForm& f) {
        EXPECT_EQ(Campo(f, "Funrural"), "0");
    });
    Sai(script);
}

TEST_F(GeralTest, TheProperyMustBeTheRanchersAndNotBlocked) {
    // Two refusals in one visit: 303 belongs to another rancher and 306 is blocked. The owner in
    // the row is switched to entity 205 between them, so that 306 passes the ownership check and
    // reaches the check for the block.
    auto& script = Altera()
                       .Type("DBEdit2", "2001")
                       .Leave("DBEdit2")
                       .Type("DBEdit3", "303")
                       .Leave("DBEdit3")
                       .Do([this](TCustomForm& f) {
                           EXPECT_NE(Mensagens().find("não pertence a este produtor"), std::string::npos);
                           EXPECT_EQ(Campo(f, "ID_PROPRIEDADE_RURAL"), "303") << "the typed id stays";
                           EXPECT_EQ(f.ActiveControl(), D(f).DBEdit3);
                           // The blocked property, as if the rancher's own.
                           D(f).MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->SetAsFloat(205);
                       })
                       .Type("DBEdit3", "306")
                       .Leave("DBEdit3")
                       .Do([this](TCustomForm& f) {
                           // Copied rather than read through Mensagens because the caption and the
                           // kind are checked as well. The ASSERT on the size guards the index
                           // below; on failure it leaves this step only, not the whole test.
                           const auto mensagens = ui.Messages();
                           ASSERT_EQ(mensagens.size(), 1u);
                           EXPECT_EQ(mensagens[0].text, "Atenção! Propriedade Rural Bloqueada!\rMotivo: Sobreposição "
                                                        "com área de preservação permanente");
                           EXPECT_EQ(mensagens[0].caption, "Atenção");
                           EXPECT_EQ(mensagens[0].messageKind, mtWarning);
                           ui.ClearTranscript();
                           // The refused property must not bring its name into the row.
                           EXPECT_NE(Campo(f, "Propriedade Rural"), "Fazenda Rio Claro");
                       });
    // Queued in the order the messages appear: first the wrong owner, then the block.
    ui.Answer(mrOk, "não pertence").Answer(mrOk, "Bloqueada");
    Sai(script);
}

// Changing the property rewrites the items' schedule prices for the new
// state at once; leaving the field with the same text does not.
TEST_F(GeralTest, ANewPropertyStateRefreshesTheItemsSchedulePrices) {
    // The new property gives a postal code but no state, so the GO expected later has to come from
    // that code. Its distances of 5 and 7 add up to the 12 checked below.
    testDb.Exec("insert into talpo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, "
                "distancia_terra, distancia_asfalto) values (390, 201, 'Retiro Goiano', '75900-000', 5, 7)");
    // Ties the order to rancher 201, who also owns 390, and to property 301. Altera is not used in
    // this test because it would clear the property, and the first step needs a field left with
    // its text unchanged.
    testDb.Exec("update talpo_pec.ordem_compra_gado set id_entidade_proprietario = 201, id_propriedade_rural = 301 "
                "where situacao = 'PE'");
    F_OrdemCompra->MainTable->Close();
    F_OrdemCompra->MainTable->Open();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("SITUACAO", Variant("PE")));
    const std::string id = F_OrdemCompra->MainTable->FieldByName("Número Ordem Compra")->AsString();
    // A price of 1 on each item marks it as untouched; a rewrite then shows as a different value.
    testDb.Exec("update talpo_pec.item_ordem_compra_gado set valor_pauta = 1 where id_ordem_compra_gado = " + id);
    const std::string pautas = "select string_agg(i.valor_pauta::text, ',' order by i.id_item_ordem_compra_gado) "
                               "from talpo_pec.item_ordem_compra_gado i where i.id_ordem_compra_gado = " + id;
    // Builds the expected text from the GO price of each item's species, in the same item order as
    // the query above so that the two strings can be compared. An item whose species has no GO
    // price would be missing from this list and make the comparison fail.
    const std::string esperado =
        testDb.Scalar("select string_agg(p.valor::text, ',' order by i.id_item_ordem_compra_gado) "
                      "from talpo_pec.item_ordem_compra_gado i join talpo_pec.pauta_compra_gado p "
                      "on p.uf = 'GO' and p.id_especie_gado = i.id_especie_gado where i.id_ordem_compra_gado = " + id);
    // Without items or GO prices there would be nothing to compare, and the test would prove
    // nothing.
    ASSERT_FALSE(esperado.empty());
    std::string antes;
    // Leaves the field first with 301 untouched and keeps the prices found then, next types 390.
    // The locals are captured by reference, which holds because Sai runs the script before they go
    // out of scope.
    auto& script = ui.When("TF_OrdemCompraDetalhe")
                       .Focus("DBEdit3")
                       .Leave("DBEdit3")
                       .Do([&](TCustomForm&) { antes = testDb.Scalar(pautas); })
                       .Type("DBEdit3", "390")
                       .Leave("DBEdit3")
                       .Do([&](TCustomForm& f) {
                           EXPECT_EQ(Campo(f, "UF"), "GO");
                           EXPECT_EQ(Campo(f, "Propriedade Rural"), "Retiro Goiano");
                           EXPECT_EQ(D(f).MainTable->FieldByName("Distância Total")->AsFloat(), 12);
                           // Read from the database while the order is still unsaved: the items
                           // are rewritten when the field is left, not when the order is stored.
                           EXPECT_EQ(testDb.Scalar(pautas), esperado);
                       });
    Sai(script);
    // Prices of 1, with or without decimals, as in 1.00,1.00, consist of these characters alone.
    EXPECT_EQ(antes.find_first_not_of("1.0,"), std::string::npos) << "leaving the same property writes nothing";
}

TEST_F(GeralTest, TheDestinationIsLookedUpAsTypedAndDrivesTheSignatureCard) {
    // The rancher comes first because the signature card shown for the destination is the
    // rancher's.
    auto& script = Altera()
                       .Type("DBEdit2", "2001")
                       .Leave("DBEdit2")
                       .Type("DBEdt_Procedencia", "ue")
                       .Leave("DBEdt_Procedencia")
                       .Do([this](TCustomForm& f) {
                           // The letter case counts: ue is refused although UE exists. A refusal
                           // empties the typed text and sets the signature flag to 0, so nothing
                           // of an earlier destination stays behind.
                           EXPECT_NE(Mensagens().find("Sigla não cadastrada ou inativa!!"), std::string::npos);
                           EXPECT_EQ(Campo(f, "SIGLA"), "");
                           EXPECT_EQ(Campo(f, "EXIGE_CONFERENCIA_ASSINATURA"), "0");
                       })
                       .Type("DBEdt_Procedencia", "HL")
                       .Leave("DBEdt_Procedencia")
                       .Do([this](TCustomForm&) {
                           EXPECT_NE(Mensagens().find("inativa"), std::string::npos) << "an inactive destination";
                       })
                       .Type("DBEdt_Procedencia", "UE")
                       .Leave("DBEdt_Procedencia")
                       .Do([this](TCustomForm& f) {
                           auto& d = D(f);
                           EXPECT_EQ(Mensagens(), "");
                           EXPECT_EQ(Campo(f, "RASTREADO"), "1");
                           EXPECT_EQ(Campo(f, "ID_DESTINO_ABATE"), "2");
                           // This flag, taken from the destination, is what makes the card panel
                           // appear; MI leaves the panel hidden.
                           EXPECT_EQ(Campo(f, "EXIGE_CONFERENCIA_ASSINATURA"), "1");
                           EXPECT_TRUE(d.pnlCartaoAssinatura->Visible());
                           EXPECT_EQ(d.pnlCartaoAssinatura->Color(), clRed);
                           EXPECT_EQ(d.lblCartaoAssinatura->Caption(),
                                     "Cartão de Assinatura não Anexado no Cadastro de Pecuarista");
                           // The card rows are keyed by id_pecuarista 1, while the order's
                           // ID_PECUARISTA holds the entity id 201; both stand for the rancher
                           // typed above. This row is dated a day back so that the next one is
                           // clearly newer.
                           testDb.Exec("insert into talpo_pec.pecuarista_assinatura (id_pecuarista, data_vigencia, "
                                       "data_inclusao, cartao_assinatura_nome) values (1, date '2030-01-31', "
                                       "localtimestamp - interval '1 day', 'antigo.pdf')");
                           // The card table is changed by SQL behind the form's back, so the panel
                           // has to be refreshed by hand after each insert.
                           d.AtualizaCartaoAssinatura();
                           EXPECT_EQ(d.lblCartaoAssinatura->Caption(), "Cartão de Assinatura Expirado em 31/01/2030")
                               << "any validity date counts as expired";
                           // Has the later inclusion time and no validity date. The caption must
                           // follow this row and no longer report the older, expired one.
                           testDb.Exec("insert into talpo_pec.pecuarista_assinatura (id_pecuarista, data_inclusao, "
                                       "cartao_assinatura_nome, cartao_assinatura_arquivo) values (1, localtimestamp, "
                                       "'cartao.pdf', 'PDF')");
                           d.AtualizaCartaoAssinatura();
                           EXPECT_EQ(d.lblCartaoAssinatura->Caption(), "Cartão de Assinatura Anexado");
                           EXPECT_EQ(d.pnlCartaoAssinatura->Color(), RGB(0, 185, 0));
                           EXPECT_TRUE(d.bVisualizarCartaoAssinatura->Visible());
                           // The view button, once shown, must stand last in the toolbar.
                           EXPECT_EQ(d.ToolBar1->Controls(d.ToolBar1->ControlCount() - 1),
                                     d.bVisualizarCartaoAssinatura);
                       })
                       .Focus("DBEdt_Procedencia")
                       .Do([](TCustomForm& f) { D(f).MainTable->FieldByName("SIGLA")->Clear(); })
                       .Leave("DBEdt_Procedencia")
                       .Do([](TCustomForm& f) {
                           // An emptied destination is accepted without a message: its id goes and
                           // the card panel with it.
                           EXPECT_EQ(Campo(f, "ID_DESTINO_ABATE"), "");
                           EXPECT_FALSE(D(f).pnlCartaoAssinatura->Visible());
                       });
    // One answer for ue and one for HL, which show the same text.
    ui.Answer(mrOk, "Sigla").Answer(mrOk, "Sigla");
    Sai(script);
}

TEST_F(GeralTest, TheSearchButtonAndF3WriteTheChoiceAndRunTheExit) {
    // Two scripts wait for the same form and are used in the order queued: this one for the
    // agent's search button, the next for F3 in the rancher field.
    ui.When("TF_PesquisaGlobal5").Do([](TCustomForm&) {
        // Locate is a step as well as a check: it moves the search to the row that B_OK then
        // takes.
        EXPECT_NE(F_PesquisaGlobal5->Query->Locate("Entidade", Variant(int64_t{1002})), false);
    }).Click("B_OK");
    ui.When("TF_PesquisaGlobal5").Do([](TCustomForm&) {
        // Only owners that are ranchers are offered.
        EXPECT_FALSE(F_PesquisaGlobal5->Query->Locate("Entidade", Variant(int64_t{3001})));
        // Must come after the failed look-up of 3001, because it sets the row that B_OK returns.
        EXPECT_TRUE(F_PesquisaGlobal5->Query->Locate("Entidade", Variant(int64_t{2003})));
    }).Click("B_OK");
    // No Leave follows the click or the key. The ids and names can therefore be in the row only if
    // choosing an entity runs the field's exit as well.
    auto& script = Altera()
                       .Click("SpeedButton12")
                       .Do([](TCustomForm& f) {
                           EXPECT_EQ(Campo(f, "Código Assessor"), "1002");
                           EXPECT_EQ(Campo(f, "ID_ENTIDADE_ACESSOR"), "102");
                           EXPECT_EQ(Campo(f, "Assessor Pecuário"), "Marcos D'Ávila Assessoria Pecuária");
                           EXPECT_TRUE(D(f).DBE_Comissao->Visible()) << "a fixed commission is typed";
                       })
                       .Focus("DBEdit2")
                       .Key("F3")
                       .Do([](TCustomForm& f) { EXPECT_EQ(Campo(f, "Pecuarista"), "Maria Aparecida O'Connor"); });
    Sai(script);
}

TEST_F(GeralTest, ResponsibleCarrierCurrencyAndTerm) {
    // The rancher is entered first because third-party slaughter proposes him as the responsible;
    // without him there would be no 2001 to copy.
    ui.When("TF_OrdemCompraDetalhe")
        .Type("DBEdit2", "2001")
        .Leave("DBEdit2")
        .Do([](TCustomForm& f) {
            auto& d = D(f);
            EXPECT_FALSE(d.PNL_ResponsavelAbate->Visible());
            // Third-party slaughter: the rancher becomes the responsible; he
            // has no third-party stock warehouse, which is only a warning here.
            Application->SelectItem(d.cxDBRadioGroup1, 1);
            // Item 1 of the radio group stores T and item 0 stores P; the panel of the responsible
            // is shown for T alone.
            EXPECT_EQ(Campo(f, "TIPO_ABATE"), "T");
            EXPECT_TRUE(d.PNL_ResponsavelAbate->Visible());
            EXPECT_EQ(Campo(f, "CODIGO_RESPONSAVEL_ABATE"), "2001");
            EXPECT_EQ(Campo(f, "ID_ENTIDADE_RESPONSAVEL_ABATE"), "201");
            EXPECT_EQ(Campo(f, "RESPONSAVEL_ABATE"), "João Batista Rezende");
        })
        .Type("DBEDT_ResponsavelAbate", "999999")
        .Leave("DBEDT_ResponsavelAbate")
        .Do([this](TCustomForm& f) {
            // The text read here also holds the earlier warehouse warning, since nothing has
            // emptied the transcript yet; searching for a part of the text allows for that.
            EXPECT_NE(Mensagens().find("Responsável não encontrado, ou não cadastrado"), std::string::npos);
            EXPECT_EQ(Campo(f, "RESPONSAVEL_ABATE"), "");
            EXPECT_EQ(f.ActiveControl(), D(f).DBEDT_ResponsavelAbate);
        })
        .Type("DBEDT_ResponsavelAbate", "3001")
        .Leave("DBEDT_ResponsavelAbate")
        .Do([](TCustomForm& f) {
            // Code 3001 is accepted here as entity 301, although the rancher search does not offer
            // it.
            EXPECT_EQ(Campo(f, "ID_ENTIDADE_RESPONSAVEL_ABATE"), "301");
            EXPECT_EQ(Campo(f, "RESPONSAVEL_ABATE"), "Cooperativa dos Pecuaristas do Pantanal");
            Application->SelectItem(D(f).cxDBRadioGroup1, 0);
            EXPECT_FALSE(D(f).PNL_ResponsavelAbate->Visible());
            EXPECT_EQ(Campo(f, "TIPO_ABATE"), "P");
        })
        .Tab("tabTransporte")
        .Type("DBEdit6", "2")
        .Leave("DBEdit6")
        .Do([](TCustomForm& f) {
            EXPECT_EQ(Campo(f, "Razão Social Transportadora"), "Rodocarga Pantanal Ltda");
            auto& d = D(f);
            // Item 1 takes the carrier out of the user's hands: the edit turns read-only and grey,
            // its button is disabled, and the code and name already entered are removed. Item 0
            // makes both usable again.
            Application->SelectItem(d.AdrockDBRadioGroup1, 1);
            EXPECT_TRUE(d.DBEdit6->ReadOnly());
            EXPECT_EQ(d.DBEdit6->Color(), clBtnFace);
            EXPECT_FALSE(d.b_transportadora->Enabled());
            EXPECT_EQ(Campo(f, "Código Transportadora"), "");
            EXPECT_EQ(Campo(f, "Razão Social Transportadora"), "");
            Application->SelectItem(d.AdrockDBRadioGroup1, 0);
            EXPECT_FALSE(d.DBEdit6->ReadOnly());
            EXPECT_TRUE(d.b_transportadora->Enabled());
        })
        .Tab("TabGeral")
        .Type("DBEdit4", "2")
        .Leave("DBEdit4")
        .Do([](TCustomForm& f) { EXPECT_EQ(Campo(f, "Descrição Moeda"), "Dólar Americano"); })
        .Do([this](TCustomForm& f) {
            // The currency exists in the table but is not among the configured ones, so its name
            // must stay empty. The values here are put straight into the row, and the exit
            // handlers are called by hand in place of a Leave.
            testDb.Exec("insert into talpo_fin.indice (codigo_indice, descricao) values (7, 'Euro')");
            D(f).MainTable->FieldByName("Código Moeda")->SetAsInteger(7);
            D(f).DBEdit4Exit(nullptr);
            EXPECT_EQ(Campo(f, "Descrição Moeda"), "") << "not one of the configured currencies";
            D(f).MainTable->FieldByName("DIAS_PRAZO_NEGOCIADO")->SetAsInteger(0);
            D(f).DBEdit5Exit(nullptr);
            EXPECT_NE(Mensagens().find("Prazo de pagamento precisa ser maior ou igual a 1 dia"), std::string::npos);
            // A term of 0 days is under the minimum of 1 and is removed, not raised to 1. IsNull
            // is asked because a stored 0 would be a different result.
            EXPECT_TRUE(D(f).MainTable->FieldByName("DIAS_PRAZO_NEGOCIADO")->IsNull());
            D(f).MainTable->Cancel();
        })
        .Click("B_Sair");
    // The answers follow the order of the script: the warehouse warning, the unknown responsible,
    // then the term.
    ui.Answer(mrOk, "Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista 2001 - João Batista Rezende")
        .Answer(mrOk, "Responsável não encontrado")
        .Answer(mrOk, "Prazo de pagamento");
    Application->Click(F_OrdemCompra->B_Novo);
}

TEST_F(GeralTest, TheAgentsCommissionBySpecies) {
    auto& script = Altera().Do([](TCustomForm& f) {
        auto& d = D(f);
        // Blanks around the code are ignored. Agent 1001 has commission type 1 with rates by
        // species; 1002 has type 2 without them, and a blank code also reports that none are used.
        const TComissaoEspecie porEspecie = d.ComissaoEspecie(" 1001 ");
        EXPECT_EQ(porEspecie.idEspecieComissao, 1);
        EXPECT_EQ(porEspecie.utiliza, 1);
        EXPECT_EQ(porEspecie.permite_alterar_aliquota, 1);
        const TComissaoEspecie fixa = d.ComissaoEspecie("1002");
        EXPECT_EQ(fixa.idEspecieComissao, 2);
        EXPECT_EQ(fixa.utiliza, 0);
        EXPECT_EQ(d.ComissaoEspecie("  ").utiliza, 0);
        // The arguments are the commission type and then the species: type 1 pays 0.8 for species
        // 2. Swapped to type 2 and species 1 there is no rate, and the error names type 2.
        EXPECT_DOUBLE_EQ(d.aliquotaComissaoEspecie(1, 2), 0.8);
        try {
            d.aliquotaComissaoEspecie(2, 1);
            ADD_FAILURE() << "a missing rate must raise";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find("no Tipo de Comissão [2]"), std::string::npos) << e.what();
        }
    });
    Sai(script);
}

// The card is written under its stored name in the process's private
// temporary folder, as a new file of the user's only, and opened; opening it
// again writes it anew. A link is never written through.
TEST_F(GeralTest, TheSignatureCardIsWrittenToThePrivateTemporaryFolderAndOpened) {
    // The process id keeps parallel runs apart, and the folder is removed first in case a run with
    // the same id left files behind.
    const std::filesystem::path temporaria =
        std::filesystem::temp_directory_path() / ("geral_" + std::to_string(::getpid()));
    std::filesystem::remove_all(temporaria);
    std::filesystem::create_directories(temporaria);
    // Answers TMPDIR alone and reports other variables as unset. It must be in place before
    // ProcessTemporaryFolder is called below, so that the card's folder is worked out under this
    // test's own directory.
    workstation::SetEnvironment([&](const std::string& nome) -> std::optional<std::string> {
        if (nome == "TMPDIR") return temporaria.string();
        return std::nullopt;
    });
    const std::filesystem::path pasta = std::filesystem::path(ProcessTemporaryFolder()) / "KESTROVA";
    const std::filesystem::path arquivo = pasta / "cartao joão.pdf";
    auto leitura = [](const std::filesystem::path& caminho) {
        std::ifstream in(caminho, std::ios::binary);
        std::stringstream conteudo;
        conteudo << in.rdbuf();
        return conteudo.str();
    };
    // Uses lstat so that a link is judged as itself and not by its target. A missing path gives 0,
    // which matches neither of the expected modes.
    auto modo = [](const std::filesystem::path& caminho) {
        struct stat info{};
        return ::lstat(caminho.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    };
    auto& script = Altera().Do([&](TCustomForm& f) {
        auto& d = D(f);
        // The rancher and the signature flag are set directly, which spares the look-ups; the
        // refresh then works from these two fields.
        d.MainTable->FieldByName("ID_PECUARISTA")->SetAsFloat(201);
        d.MainTable->FieldByName("EXIGE_CONFERENCIA_ASSINATURA")->SetAsInteger(1);
        d.AtualizaCartaoAssinatura();
        d.bVisualizarCartaoAssinaturaClick(nullptr);
        // Also empties the transcript, which is still harmless here because no document has been
        // opened yet.
        EXPECT_NE(Mensagens().find("Cartão de Assinatura não Anexado! Verifique."), std::string::npos);
        testDb.Exec("insert into talpo_pec.pecuarista_assinatura (id_pecuarista, cartao_assinatura_nome, "
                    "cartao_assinatura_arquivo) values (1, 'cartao joão.pdf', convert_to('primeiro', 'UTF8'))");
        d.AtualizaCartaoAssinatura();
        ASSERT_TRUE(d.bVisualizarCartaoAssinatura->Visible());
        d.bVisualizarCartaoAssinaturaClick(nullptr);
        EXPECT_EQ(leitura(arquivo), "primeiro");
        EXPECT_EQ(modo(arquivo), 0600u);
        EXPECT_EQ(modo(pasta), 0700u);
        // A link planted at the card's name gives way to the new file.
        std::ofstream(temporaria / "alheio") << "intocado";
        std::filesystem::remove(arquivo);
        std::filesystem::create_symlink(temporaria / "alheio", arquivo);
        testDb.Exec("update talpo_pec.pecuarista_assinatura set cartao_assinatura_arquivo = convert_to('novo', 'UTF8')");
        // The card is refreshed after the SQL change and before the click, so that the new content
        // is the one written.
        d.AtualizaCartaoAssinatura();
        d.bVisualizarCartaoAssinaturaClick(nullptr);
        EXPECT_EQ(leitura(arquivo), "novo");
        EXPECT_FALSE(std::filesystem::is_symlink(arquivo));
        EXPECT_EQ(leitura(temporaria / "alheio"), "intocado");
        // A link where the card's folder belongs is refused: the error names the card.
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directory_symlink(temporaria, pasta);
        try {
            // Called directly and not through the button, so that its exception can be caught and
            // its text read here.
            d.AbreCartaoAssinatura();
            ADD_FAILURE() << "the write must fail";
        } catch (const Exception& e) {
            // A result of 0 from rfind with start 0 means that the message begins with this text;
            // whatever follows it is left open.
            EXPECT_EQ(std::string(e.what()).rfind("Erro ao Carregar o Cartão de Assinatura!", 0), 0u) << e.what();
        }
        // The folder link points at this directory, so a card found here would have been written
        // through it.
        EXPECT_FALSE(std::filesystem::exists(temporaria / "cartao joão.pdf"));
    });
    ui.Answer(mrOk, "não Anexado");
    Sai(script);
    // The function set above holds a reference to the local path, so it has to be removed before
    // the test ends and not be left for later tests.
    workstation::SetEnvironment({});
    int abertos = 0;
    // Two openings are expected, for the contents primeiro and novo. The click without a card and
    // the refused write must not open anything.
    for (const TranscriptEntry& e : ui.Transcript())
        if (e.kind == TranscriptEntry::Kind::OpenDocument && e.text == arquivo.string()) ++abertos;
    EXPECT_EQ(abertos, 2) << ui.TranscriptText();
    std::filesystem::remove_all(temporaria);
}

TEST_F(GeralTest, TheFunruralRateFollowsTheRancher) {
    // Gives the two kinds of rancher different general rates, 1.5 and 2.3, so that a mix-up
    // between them shows in the result.
    testDb.Exec("update talpo_pec.parametros set imprime_inss = 1, funrural_pessoa_fisica = 1.5, "
                "funrural_pessoa_juridica = 2.3");
    struct Case {
        double codigo;
        int funruralLivre;
        const char* rotulo;
        double aliquota;
    } cases[] = {
        {2001, 0, "1,5", 1.5},   // natural person, rate of the parameters
        {2002, 0, "2,3", 2.3},   // legal entity, rate of the parameters
        {2004, 0, "2,05", 2.05}, // the rancher's own rate
        {2004, 1, "", 0},        // a Funrural-free order
    };
    auto& script = Altera().Do([&](TCustomForm& f) {
        auto& d = D(f);
        d.Label27->SetVisible(true);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.codigo);
            // A marker that no case expects. Without it, a label the method failed to update could
            // still hold a fitting text, most easily in the last case, where it must be empty.
            d.lblFunrural->SetCaption("?");
            d.MainTable->FieldByName("Código Pecuarista")->SetAsFloat(c.codigo);
            d.MainTable->FieldByName("Funrural")->SetAsInteger(c.funruralLivre);
            d.atualizaAliquotaFunrural();
            // The label shows the rate with a decimal comma and no padding, 1.5 as 1,5 and 2.05 as
            // 2,05, while the number itself is kept in v_aliquota_funrural.
            EXPECT_EQ(d.lblFunrural->Caption(), c.rotulo);
            EXPECT_DOUBLE_EQ(d.v_aliquota_funrural, c.aliquota);
        }
    });
    Sai(script);
}

// On an approved order that may still take items, a new agent rewrites the
// items' commission rates at once, species by species.
TEST_F(GeralTest, ANewAgentRewritesTheItemsCommissionRates) {
    // The soft quota method: rewriting the rates posts each item, and without a
    // quota of the day the hard method would refuse it.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set validar_cota_oc = 1, validar_cota_metodo = 'S'");
    testDb.Exec("update talpo_pec.parametros set validar_especie_negociada_oc = 0, aprovacao_ordem_compra = 0");
    // The order starts with agent 102, code 1002, so that typing 1001 is a real change and
    // triggers the rewrite.
    testDb.Exec("update talpo_pec.ordem_compra_gado set id_entidade_acessor = 102 where situacao = 'AP'");
    F_OrdemCompra->MainTable->Close();
    F_OrdemCompra->MainTable->Open();
    ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("SITUACAO", Variant("AP")));
    const std::string id = F_OrdemCompra->MainTable->FieldByName("Número Ordem Compra")->AsString();
    // Gives one species:rate pair per item, with a dash for a missing rate. The cast to float8
    // drops trailing zeros, so a rate of 0.80 reads 0.8.
    const std::string taxas = "select string_agg(i.id_especie_gado || ':' || coalesce(i.aliquota_comissao::float8::text, '-'), ',' "
                              "order by i.id_item_ordem_compra_gado) from talpo_pec.item_ordem_compra_gado i "
                              "where i.id_ordem_compra_gado = " + id;
    std::string porEspecie, fixa, interrompida, erro;
    ui.When("TF_OrdemCompraDetalhe")
        .Do([&](TCustomForm& f) {
            auto& d = D(f);
            // The enter and exit handlers are called by hand, in the order in which a user would
            // pass through the field.
            d.DBEdit1Enter(nullptr);
            d.MainTable->FieldByName("Código Assessor")->SetAsInteger(1001);
            d.DBEdit1Exit(nullptr);
            porEspecie = testDb.Scalar(taxas);
            d.DBEdit1Exit(nullptr); // the same agent again: nothing to do
            d.MainTable->FieldByName("Código Assessor")->SetAsInteger(1002);
            d.DBEdit1Exit(nullptr);
            // Agent 1002 has no rates by species, so the rates of the items go back to 0. This is
            // also the starting point for the interrupted change below.
            fixa = testDb.Scalar(taxas);
            // A species without a rate stops the update midway.
            testDb.Exec("delete from talpo_pec.tipo_comissao_especie where id_tipo_comissao = 1 and id_especie_gado = 2");
            d.MainTable->FieldByName("Código Assessor")->SetAsInteger(1001);
            try {
                // The exception is caught here so that the script can still read the rates, cancel
                // and close the form.
                d.DBEdit1Exit(nullptr);
            } catch (const Exception& e) {
                erro = e.what();
            }
            interrompida = testDb.Scalar(taxas);
            d.MainTable->Cancel();
        })
        .Click("B_Sair");
    // Clicked directly because Altera would place the list on a pending order; the list already
    // stands on the approved one.
    Application->Click(F_OrdemCompra->B_Altera);
    EXPECT_EQ(porEspecie, "1:1,2:0.8") << ui.TranscriptText();
    EXPECT_EQ(fixa, "1:0,2:0");
    // The items are written one by one: species 1 already has its new rate of 1 when species 2
    // finds none and raises, so the second item keeps the 0 of agent 1002.
    EXPECT_EQ(interrompida, "1:1,2:0");
    EXPECT_NE(erro.find("Alíquota de Comissão não cadastrada para a Espécie!"), std::string::npos) << erro;
}

} // namespace

// The slaughter lines: the list and its edit window, made once.

#include "masterdata/TF_LinhaAbate.h"
#include "masterdata/TF_LinhaAbateDetalhe.h"

#include "framework/TF_Erro.h"
#include "platform/data/Database.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "tests/masterdata/MasterdataFixture.h"

using namespace platform;

namespace {

class LinhaAbateTest : public MasterdataTest {
protected:
    TF_LinhaAbate* Abre() {
        Application->CreateForm(Application, &F_LinhaAbate);
        F_LinhaAbate->Show();
        return F_LinhaAbate;
    }
};

TEST_F(LinhaAbateTest, ANewLineProposesItsKeyAsCodeAndStoresItsDescriptionInUpperCase) {
    TF_LinhaAbate* lista = Abre();
    EXPECT_FALSE(lista->B_Localiza->Visible());
    TF_LinhaAbateDetalhe* detalhe = lista->F_LinhaAbateDetalhe;
    ui.When("TF_LinhaAbateDetalhe").Type("DBEditDescricao", "desossa").Click("B_Grava");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    EXPECT_EQ(Scalar("select id_linha_abate || '/' || codigo_linha_abate || '/' || descricao from talpo_pec.linha_abate "
                     "where descricao like 'DES%'"),
              "4/4/DESOSSA");

    // A changed code keeps the key; the same edit window serves the change.
    ASSERT_TRUE(lista->MainTable->Locate("id_linha_abate", 4));
    ui.When("TF_LinhaAbateDetalhe").Type("DBEditCodigo", "40").Click("B_Grava");
    ASSERT_TRUE(Application->DblClick(lista->DBGrid1));
    EXPECT_EQ(lista->F_LinhaAbateDetalhe, detalhe);
    EXPECT_EQ(Scalar("select id_linha_abate || '/' || codigo_linha_abate from talpo_pec.linha_abate "
                     "where descricao = 'DESOSSA'"),
              "4/40");
}

// Another user renames line 1 while this window shows it: the save that would
// overwrite the name is refused; closed and opened again from the same list,
// the line shows the stored name and its save goes through.
TEST_F(LinhaAbateTest, AfterARefusedSaveTheLineOpenedAgainFromTheListShowsWhatIsStoredAndIsSaved) {
    TF_LinhaAbate* lista = Abre();
    const std::string descricao = "select descricao from talpo_pec.linha_abate where id_linha_abate = 1";
    ASSERT_TRUE(lista->MainTable->Locate("id_linha_abate", 1));
    ui.When("TF_LinhaAbateDetalhe")
        .Do([&](TCustomForm&) {
            testDb.Exec("set local statement_timeout = '10s'; "
                        "update talpo_pec.linha_abate set descricao = 'DO OUTRO' where id_linha_abate = 1");
        })
        .Type("DBEditDescricao", "minha")
        .Click("B_Grava")
        .Click("B_Sair");
    ui.When("TF_Erro")
        .Do([](TCustomForm&) { EXPECT_EQ(F_Erro->Memo1->Text(), kRowChangedByAnother); })
        .Click("SpeedButton1");
    ui.Answer(mrNo, "Deseja gravar");
    ASSERT_TRUE(Application->DblClick(lista->DBGrid1));
    EXPECT_EQ(Scalar(descricao), "DO OUTRO");

    std::string mostrada;
    ui.When("TF_LinhaAbateDetalhe")
        .Do([&](TCustomForm& f) { mostrada = ui.ControlAsDrawn(f, "DBEditDescricao").text; })
        .Type("DBEditDescricao", "minha")
        .Click("B_Grava");
    ASSERT_TRUE(Application->DblClick(lista->DBGrid1));
    EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
    EXPECT_EQ(mostrada, "DO OUTRO");
    EXPECT_EQ(Scalar(descricao), "MINHA");
    EXPECT_EQ(lista->MainTable->FieldByName("id_linha_abate")->AsInteger(), 1);
}

} // namespace

// The slaughter lines: the list and its edit window, made once.

#include "masterdata/TF_LinhaAbate.h"
#include "masterdata/TF_LinhaAbateDetalhe.h"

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

} // namespace

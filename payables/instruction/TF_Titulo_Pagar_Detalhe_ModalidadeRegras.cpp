// Small field rules of the bank pages: the payee's person kind, the HSBC
// purpose default, the first Bradesco layout's DOC and DDA pages, the
// Banco do Brasil FGTS box and the Banrisul clearing-chamber choice.

#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/instruction/ModalidadeCampos.h"

#include "framework/FormRotinas.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using namespace modalidade;
using framework::EmEdicao;

namespace {

// The payee-name edits of the pages (the first Bradesco layout, HSBC, Sofisa,
// Banrisul, Safra), by either of the names they go by.
constexpr const char* EditsFavorecido[] = {"DBEdit32",          "dbFavorecidoBradesco1", "DBEdit4",
                                           "dbFavorecidoHSBC",  "edtSofisaFavorecido",   "dbFavorecidoSofisa",
                                           "edtBanrisulFavorecido", "dbFavorecidoBanrisul", "edtSafraFavorecido",
                                           "dbFavorecidoSafra"};

// Each entry is the stored value, "=" and the caption shown: choosing the first stores "1" and
// shows "1 - Conta Corrente".
constexpr const char* TipoConta12 = "1=1 - Conta Corrente;2=2 - Poupança";
// Goes to the same TIPO_CONTA column as TipoConta12 but with two-digit codes, so "1" and "01" come
// from different pages and are not interchangeable.
constexpr const char* TipoContaPix = "01=Conta Corrente;02=Conta Pagamento;03=Conta Poupança";

// Writes `valor` only while the row can take it.
void Preenche(TDataSet* dados, const char* campo, const std::string& valor) {
    if (EmEdicao(dados)) dados->FieldByName(campo)->SetAsString(valor);
}

} // namespace

// Creates the groups and memos these pages may lack and attaches the rules below to them.
// CriaCamposPix looks up the Banrisul key group and memo and uses them unchecked, so they must
// exist by the time it runs.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaRegrasPaginas() {
    auto& janela = *this;
    // The cast gives null for a name the window does not have, so the list can hold both names of
    // an edit and only those present get the handler.
    for (const char* nome : EditsFavorecido)
        if (auto* edit = dynamic_cast<TDBEdit*>(FindComponent(nome)))
            edit->OnExit = [this](TComponent* s) { DBEdit32Exit(s); };
    for (const char* nome : {"DBEdit5", "dbCnpjHSBC"})
        if (auto* edit = dynamic_cast<TDBEdit*>(FindComponent(nome))) edit->OnExit = [this](TComponent* s) { DBEdit5Exit(s); };
    // Leaving the account kind applies the same purpose default as leaving the edits above.
    GaranteGrupo(janela, "AdrockDBRadioGroup6", "TabSheet1", "TIPO_CONTA", "Tipo Conta", TipoConta12)->OnExit =
        [this](TComponent* s) { DBEdit5Exit(s); };

    auto* titularidade = Controle<TDBRadioGroup>("AdrockRadioGroup2");
    titularidade->OnClick = [this](TComponent* s) { AdrockRadioGroup2Click(s); };
    titularidade->OnExit = [this](TComponent* s) { AdrockRadioGroup2Exit(s); };
    Controle<TDBRadioGroup>("AdrockRadioGroup3")->OnExit = [this](TComponent* s) { AdrockRadioGroup3Exit(s); };
    Controle<TDBEdit>("AdrockDBDateTimeEdit4")->OnExit = [this](TComponent* s) { AdrockDBDateTimeEdit4Exit(s); };
    GaranteGrupo(janela, "AdrockDBRadioGroup1", "TabSheet_doc", "TIPO_CONTA", "Tipo Conta",
                 "01=Conta Corrente Individual;02=Conta Poupança Individual;"
                 "03=Cota Depósito judicial/Dep. consignação Individual;11=Conta Corrente Conjunta;"
                 "12=Conta Poupança Conjunta;13=Conta depósito judicial/Dep. consignação conjunta");

    GaranteGrupo(janela, "cxDBRadioGroup10", "TabDDA", "TIPO_CONTA", "Tipo Conta", TipoConta12)->OnExit =
        [this](TComponent* s) { cxDBRadioGroup10Exit(s); };
    GaranteGrupo(janela, "cxDBRadioGroup18", "TabDDA", "TIPO_DOCUMENTO", "Tipo Documento",
                 "01=01- Nota Fiscal / Fatura;02=02 - Fatura;03=03 - Nota Fiscal;04=04 - Duplicata;05=05 - Outros");

    Controle<TDBCheckBox>("ckPagFGTSBB")->OnClick = [this](TComponent* s) { cxDBCheckBox1PropertiesChange(s); };

    // The panel has to come before the group and memo below, which name it as their parent.
    GarantePainel(janela, "pnlBanrisulPix", "tabBanrisulContaCorrente");
    GaranteGrupo(janela, "ckb_Banrisul_tipo_chave_pix", "pnlBanrisulPix", "TIPO_CHAVE", "Tipo Chave", "", true);
    GaranteMemo(janela, "edt_Banrisul_chave_pix", "pnlBanrisulPix", "CHAVE_PIX", true);
    GaranteGrupo(janela, "ckb_Banrisul_tipo_conta_pix", "pnlBanrisulPix", "TIPO_CONTA", "Tipo Conta", TipoContaPix);
    GaranteGrupo(janela, "rgpSafraCamaraCompensacao", "tabSafraContaCorrente", "CODIGO_COMPENSACAO", "Câmara de Compensação",
                 "01=DOC;02=TED;03=CC");
    // Both banks share one handler, which tells them apart by its sender only when it checks and
    // restores the clicked group.
    for (const char* nome : {"rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao"})
        Controle<TDBRadioGroup>(nome)->OnClick = [this](TComponent* s) { rgpBanrisulCamaraCompensacaoClick(s); };
}

// The payee named by hand is a person unless the user says otherwise.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit32Exit(TComponent*) {
    // A row that is not being edited, or one without a name, is left alone. Otherwise "F" is
    // written whatever the field held before.
    if (!EmEdicao(MainTable) || Vazio(MainTable->FieldByName("RAZAO_SOCIAL_FAVORECIDO"))) return;
    MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString("F");
}

// HSBC: a credit without a purpose pays a supplier.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit(TComponent*) {
    // Only an empty purpose gets the default; one already chosen stays, however often the field is
    // left.
    if (!EmEdicao(MainTable) || !Vazio(MainTable->FieldByName("FINALIDADE_DOC"))) return;
    MainTable->FieldByName("FINALIDADE_DOC")->SetAsString("20");
}

// ---- First Bradesco layout, DOC and DDA pages --------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Click(TComponent*) {
    // Index 1 is the second choice, the same holder on both sides. Anything else, including no
    // choice at all (-1), shows AdrockRadioGroup3, so exactly one of the two purpose groups is
    // visible.
    const bool mesmaTitularidade = Controle<TDBRadioGroup>("AdrockRadioGroup2")->ItemIndex() == 1;
    Controle("AdrockRadioGroup3")->SetVisible(!mesmaTitularidade);
    Controle("AdrockRadioGroup4")->SetVisible(mesmaTitularidade);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit(TComponent*) {
    // A purpose already filled in returns before the focus is moved, so the user then follows the
    // normal tab order.
    if (!EmEdicao(MainTable) || !Vazio(MainTable->FieldByName("FINALIDADE_DOC"))) return;
    MainTable->FieldByName("FINALIDADE_DOC")->SetAsString("1");
    // Relies on AdrockRadioGroup2Click having set which group is visible; the focus must go to the
    // one the user can see.
    TControl* finalidade = Controle("AdrockRadioGroup3");
    Foca(finalidade->Visible() ? finalidade : Controle("AdrockRadioGroup4"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit(TComponent*) {
    if (!EmEdicao(MainTable)) return;
    // A DOC code such as "11" is kept and the focus is not moved. An empty field, "1" or "2" goes
    // on to become "01", and the user is taken to the group to confirm it.
    TField* conta = MainTable->FieldByName("TIPO_CONTA");
    // The credit page's account kinds ("1", "2") mean nothing to a DOC.
    if (!Vazio(conta) && conta->AsString() != "1" && conta->AsString() != "2") return;
    conta->SetAsString("01");
    Foca(Controle("AdrockDBRadioGroup1"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit(TComponent*) {
    if (!EmEdicao(MainTable)) return;
    const std::string tipo = MainTable->FieldByName("CAMPO_LIVRE")->AsString();
    // "C" and "D" are the two values accepted here; anything else, blank included, becomes "C".
    // The focus moves on in either case.
    if (tipo != "C" && tipo != "D") MainTable->FieldByName("CAMPO_LIVRE")->SetAsString("C");
    Foca(Controle("AdrockRadioGroup2"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit(TComponent*) {
    TControl* documento = Controle("cxDBRadioGroup18");
    // On a layout that hides the document group there is nothing to default and nowhere to move
    // the focus.
    if (!documento->Visible()) return;
    // Preenche skips the write when the row is not being edited, yet the focus still moves below.
    if (Vazio(MainTable->FieldByName("TIPO_DOCUMENTO"))) Preenche(MainTable, "TIPO_DOCUMENTO", "01");
    Foca(documento);
}

// ---- Banco do Brasil FGTS box --------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBCheckBox1PropertiesChange(TComponent* Sender) {
    auto* caixa = dynamic_cast<TDBCheckBox*>(Sender);
    if (!caixa || !EmEdicao(MainTable)) return;
    TField* fgts = MainTable->FieldByName("PAGAMENTO_FGTS");
    // Compares the box with the stored field to tell a tick from a display. With "1" stored and
    // the box ticked the two agree and nothing happens; with "0" or blank stored and the box
    // ticked they differ, so the user did it.
    const bool marcada = caixa->State() == cbChecked;
    // Showing the row moves the box too; only the user's tick counts.
    if (caixa->State() == cbGrayed || marcada == (fgts->AsString() == "1")) return;
    fgts->SetAsString(marcada ? "1" : "0");
    // Only a new row gets this contributor type along with the tick. An existing row keeps its
    // own, and clearing the tick does not undo it.
    if (MainTable->State() == TDataSetState::dsInsert && marcada) MainTable->FieldByName("TIPO_CONTRIBUINTE")->SetAsInteger(2);
    // Comes after the writes, so that the pages are laid out from the new values.
    ConfiguraTelaPorBancoModalidade();
}

// ---- Banrisul (and Safra) clearing chamber --------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick(TComponent* Sender) {
    auto* clicado = dynamic_cast<TDBRadioGroup*>(Sender);
    // Showing a row also moves the group; without this test, browsing could clear keys and raise
    // the message below.
    if (!clicado || !EscolhaDoUsuario(clicado) || !MainTable || !MainTable->Active()) return;
    // The Banrisul group is read whichever bank's group was clicked; the clicked one is used again
    // only to put its choice back.
    auto* camara = Controle<TDBRadioGroup>("rgpBanrisulCamaraCompensacao");
    const bool pix = camara->Value() == "009";
    // While the Banrisul group is disabled its key fields are left as they are; otherwise they are
    // open only for "009".
    if (camara->Enabled()) {
        for (const char* nome : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            Controle(nome)->SetEnabled(pix);
        u_talpo::HabilitaCampo(Controle("edt_Banrisul_chave_pix"), pix);
    }
    const bool transferenciaPix = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString() == "45";
    // Outside kind "45" a key has no use, so any chamber choice empties the key and its kind, and
    // no leftover is saved with the row.
    if (!transferenciaPix && EmEdicao(MainTable))
        for (const char* campo : {"CHAVE_PIX", "TIPO_CHAVE"}) MainTable->FieldByName(campo)->Clear();
    // PIX chosen for any kind of payment but "45" is refused: the user is told, the group is put
    // back and Abort ends the click. The group must be put back first, as nothing after Abort
    // runs.
    if (pix && !transferenciaPix) {
        Application->MessageBox("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"",
                                ".:: Opção Não Disponível ::.", MB_OK | MB_ICONINFORMATION);
        // The choice goes back to what the row holds.
        clicado->SetItemIndex(clicado->Values.IndexOf(clicado->Field()->AsString()));
        Abort();
    }
}

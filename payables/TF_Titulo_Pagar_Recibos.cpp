// The payables list's cheque request over the titles selected in its grid,
// and the payment-date dialog that lives with the list.

#include "payables/TF_Titulo_Pagar.h"

#include "payables/TF_Relatorio_Solicitacao_Cheque.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"

#include "framework/Componentes.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

void TF_Titulo_Pagar::CriaRecibos() {
    Application->CreateForm(this, &F_Titulo_Pagar_DataPagamento);
    b_solicitacao->SetCaption("Solicitação de C&heque");
    b_solicitacao->OnClick = [this](TComponent* s) { b_solicitacaoClick(s); };
    DBGrid1->SetOptions(DBGrid1->Options() | dgMultiSelect);
}

void TF_Titulo_Pagar::LiberaRecibos() { FreeAndNil(F_Titulo_Pagar_DataPagamento); }

// The keys of the grid's selected rows; the dataset ends on its first row.
std::vector<long long> TF_Titulo_Pagar::ChavesSelecionadas() {
    std::vector<long long> chaves;
    TDataSet* titulos = Q_TituloPagar;
    titulos->DisableControls();
    try {
        TBookmarkList& selecionados = DBGrid1->SelectedRows();
        for (int i = 0; i < selecionados.Count(); ++i) {
            titulos->GotoBookmark(selecionados.Items(i));
            chaves.push_back(std::llround(titulos->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat()));
        }
        titulos->First();
    } catch (...) {
        titulos->EnableControls();
        throw;
    }
    titulos->EnableControls();
    return chaves;
}

// The request is printed on the printer the dialog chose; the titles are
// marked as requested only once it printed, so a failed print can be repeated.
void TF_Titulo_Pagar::b_solicitacaoClick(TComponent*) {
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty()) return;
    auto impressora = std::unique_ptr<TPrintDialog>(CreateComponent<TPrintDialog>(nullptr, "PrintDialog1"));
    if (!impressora->Execute()) return;
    const std::vector<long long> chaves = ChavesSelecionadas();
    if (chaves.empty()) return;
    {
        auto relatorio = std::make_unique<TF_Relatorio_Solicitacao_Cheque>(this);
        relatorio->AbreTitulos(chaves);
        relatorio->QuickRep1->DeviceType = "Printer";
        relatorio->QuickRep1->ShowPrintDialog = false;
        relatorio->QuickRep1->Print();
    }
    std::string lista;
    for (const long long chave : chaves) lista += (lista.empty() ? "" : ", ") + std::to_string(chave);
    auto marca = framework::NovaConsulta(this, "UPDATE /*PRG #4043*/ TALPO_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 "
                                               "WHERE SEQUENCIAL_TITULO_PAGAR IN (" + lista + ")");
    marca->ExecSQL();
}

// The order detail's print action of the lots tab: the focused lot's
// weighing list, weighing report or slaughter list, on the text printer or
// as one of the window's own reports, as the setting
// LAYOUT_ROMANEIO_ORDEM_COMPRA names it.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "helpers/U_TALPO.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;
using ordemcompra::EmEdicaoOuInsercao;

namespace ordemcompradetalhe {
TListasLote ListasLote;
std::function<void(TF_OrdemCompraDetalhe& Dono, double IdLoteAbate)> RomaneioAbateLote;

void GravaLote(TQuery* query) {
    if (!EmEdicaoOuInsercao(query)) return;
    query->Post();
    query->ApplyUpdates();
    query->CommitUpdates();
}
} // namespace ordemcompradetalhe

namespace {

// The list, when installed; otherwise the user hears it is not available.
template <typename Lista>
bool Disponivel(const Lista& lista) {
    if (lista) return true;
    ordemcompra::FuncaoNaoDisponivel("Romaneio de Abate");
    return false;
}

} // namespace

void TF_OrdemCompraDetalhe::LigaRomaneios() {
    RDprint1 = CreateComponent<TRDprint>(this, "RDprint1");
    RDprint1->TamanhoQteLinhas = 66;
    RDprint1->TamanhoQteColunas = 90;
    RDprint1->TransliterarAcentos = true;
    RDprint1->Titulo = "Romaneio";
    SpeedButton3->SetHint("Imprime Romaneio de Abate");
    SpeedButton3->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
}

// Opens the order window's text printer at 66 lines and the given columns,
// prints the list, then the print dialog; the printer is closed also when
// the list or the dialog fails, so the next print can open it again.
void TF_OrdemCompraDetalhe::ImprimeNaImpressora(const std::function<void()>& Lista, int Colunas) {
    RDprint1->TamanhoQteLinhas = 66;
    RDprint1->TamanhoQteColunas = Colunas;
    RDprint1->UsaGerenciadorImpr = true;
    RDprint1->TamanhoQteLPP = TLinhasPorPolegada::Seis;
    RDprint1->Abrir();
    try {
        Lista();
        RDprint1->Setup();
    } catch (...) {
        RDprint1->Fechar();
        throw;
    }
    RDprint1->Fechar();
}

void TF_OrdemCompraDetalhe::SpeedButton3Click(TComponent*) {
    using ordemcompradetalhe::ListasLote;
    ordemcompradetalhe::GravaLote(Q_LoteAbate);
    ordemcompradetalhe::GravaLote(Q_LoteAbatePreco);
    const std::string layout = UpperCase(u_talpo::ValorConfiguracao("LAYOUT_ROMANEIO_ORDEM_COMPRA").AsString());
    if (layout == "LAYOUT_H") {
        ImprimeRelatorioRomaneioAbate();
        return;
    }
    // Every other layout reads the lot's weighings first.
    data_abate = Ordem().FieldByName("Data Abate")->AsDateTime();
    Q_Principal->Close();
    Q_Principal->Open();
    if (Q_Principal->IsEmpty()) {
        MessageDlg("Não há dados para impressão do relatório!", mtInformation, {mbOK});
        return;
    }
    Q_Principal->Last();
    ultima_cabeca = Q_Principal->FieldByName("ID_CARCACA_PESAGEM")->AsFloat();
    const double lote = Q_Principal->FieldByName("ID_LOTE_ABATE")->AsFloat();
    if (layout == "LAYOUT_M") {
        ImprimeLayoutM();
    } else if (layout == "LAYOUT_N") {
        using ordemcompradetalhe::RomaneioAbateLote;
        if (Disponivel(RomaneioAbateLote))
            RomaneioAbateLote(*this, Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsFloat());
    } else if (layout == "LAYOUT_J") {
        if (Disponivel(ListasLote.ImprimeRomaneioAbate)) ListasLote.ImprimeRomaneioAbate(*RDprint1, true, "", lote);
    } else if (layout == "LAYOUT_I") {
        if (Disponivel(ListasLote.ImprimeRomaneioAbateFaixaPeso))
            ListasLote.ImprimeRomaneioAbateFaixaPeso(*RDprint1, true, "", lote);
    } else if (layout == "LAYOUT_G") {
        if (Disponivel(ListasLote.ImprimeRelatorioPesagens))
            ImprimeNaImpressora([&] { ListasLote.ImprimeRelatorioPesagens(*this, lote); }, 80);
    } else {
        const auto& lista = layout == "LAYOUT_K"   ? ListasLote.ImprimeRomaneioPesagemOrdemCompra
                            : layout == "LAYOUT_L" ? ListasLote.ImprimeRomaneioPesagem
                                                   : ListasLote.ImprimeRomaneioPesagemLayout;
        if (Disponivel(lista)) ImprimeNaImpressora([&] { lista(*this); }, 90);
    }
}

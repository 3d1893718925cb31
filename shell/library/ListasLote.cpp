/*
 * Connects the order detail's list hooks to the weighing and slaughter printing code. Instala
 * fills the hook table once; when a hook is called, the lists that need order data get it through
 * NoDetalhe, which gathers it from the windows for that one run. The others take their arguments
 * straight from the hook.
 */
#include "shell/library/ListasLote.h"

#include "platform/data/Query.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"
#include "weighing/ImpressaoLote.h"
#include "weighing/RelatorioPesagens.h"
#include "weighing/RomaneioAbate.h"
#include "weighing/RomaneioPesagem.h"

#include <memory>

using namespace platform;

namespace listaslote {

namespace {

// What the weighing lists read of the order window for one run: its printer,
// the focused lot's header row, its weighings, the company and the key range.
struct TDadosDetalhe {
    // Owns the query that dados points to, so both must live until the list is printed. Returning
    // the struct moves the pointer, not the query, and dados stays valid.
    std::unique_ptr<TQuery> cabecalho;
    romaneiopesagem::TDadosOrdemCompra dados;
};

TDadosDetalhe DadosDetalhe(TF_OrdemCompraDetalhe& detalhe) {
    TDadosDetalhe d;
    d.cabecalho = impressaolote::AbreConsulta(impressaolote::SQLCabecalhoLote(),
                                              {{"ID_LOTE_ABATE", detalhe.Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()}});
    d.dados.RDprint1 = detalhe.RDprint1;
    d.dados.Q_PesagemCarcaca = d.cabecalho.get();
    d.dados.Q_Principal = detalhe.Q_Principal;
    // Without an order window or an active company query, CodigoEmpresa keeps its initial value.
    if (F_OrdemCompra && F_OrdemCompra->Q_Empresa->Active())
        d.dados.CodigoEmpresa = F_OrdemCompra->Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsVariant();
    // Addresses, not copies: the list works on the detail window's own range.
    d.dados.primeira_cabeca = &detalhe.primeira_cabeca;
    d.dados.ultima_cabeca = &detalhe.ultima_cabeca;
    return d;
}

// The list is a template argument, so each instance is a plain function that fits a hook without
// capturing anything.
template <void (*Lista)(romaneiopesagem::TDadosOrdemCompra&)>
void NoDetalhe(TF_OrdemCompraDetalhe& detalhe) {
    TDadosDetalhe d = DadosDetalhe(detalhe);
    Lista(d.dados);
}

} // namespace

void Instala() {
    auto& listas = ordemcompradetalhe::ListasLote;
    listas.ImprimeRomaneioPesagem = &NoDetalhe<&romaneiopesagem::ImprimeRomaneioPesagem>;
    listas.ImprimeRomaneioPesagemLayout = &NoDetalhe<&romaneiopesagem::ImprimeRomaneioPesagemLayout>;
    listas.ImprimeRomaneioPesagemOrdemCompra = &NoDetalhe<&romaneiopesagem::ImprimeRomaneioPesagemOrdemCompra>;
    listas.ImprimeRelatorioPesagens = [](TF_OrdemCompraDetalhe& detalhe, double lote) {
        relatoriopesagens::ImprimeRelatorioPesagens(*detalhe.RDprint1, lote);
    };
    listas.ImprimeRomaneioAbate = &romaneioabate::ImprimeRomaneioAbate;
    listas.ImprimeRomaneioAbateFaixaPeso = &romaneioabate::ImprimeRomaneioAbateFaixaPeso;
}

} // namespace listaslote

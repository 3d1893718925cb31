// The order detail's release of the current lot for invoicing (with its
// chain of checks and its undo), the quota and price-release check of the
// lot's lines, and the cancel and return of a lot for invoicing.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/AoSair.h"
#include "helpers/U_TALPO.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/DetalheLotesComum.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::ExecutaComando;
using namespace ordemcompra::lotes;

namespace {

constexpr const char* kMascaraPreco = "###,###0.00";
// Starts with a carriage return so it stands on its own line after the message. Being a plain char
// pointer, it can't be added to a literal, hence the std::string around the texts that it follows.
constexpr const char* kInterrompido = "\rProcesso Interrompido";

// A failed check: its warning box, then the action stops.
[[noreturn]] void Interrompe(const std::string& texto) {
    // The box has to come before Abort, which leaves by exception. Callers therefore write no
    // return after Interrompe, and the scope guards above them still run.
    Application->MessageBox(texto, "Atenção", MB_OK | MB_ICONWARNING);
    Abort();
}

// Only Yes counts as consent; closing the box in another way is a refusal.
bool Confirma(const std::string& texto) { return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}) == mrYes; }

// A null column becomes a default Decimal, so the price comparisons below need no null handling of
// their own. Where null must differ from a value, test the field itself.
Decimal CampoDecimal(const TDataSet& d, const char* campo) {
    const TField* f = d.FieldByName(campo);
    return f->IsNull() ? Decimal() : f->AsDecimal();
}

} // namespace

// b_LiberaFaturamento is wired once for both release and undo. Its handler picks the direction on
// each click from liberado_faturamento, so that flag and the button's glyph must change together.
void TF_OrdemCompraDetalhe::LigaLiberacao() {
    b_LiberaFaturamento->OnClick = [this](TComponent* s) { b_LiberaFaturamentoClick(s); };
    btnCancelaLote->SetHint("Cancelar o Lote para o faturamento");
    btnRetornaLote->SetHint("Retornar o Lote para o faturamento");
    btnCancelaLote->OnClick = [this](TComponent* s) { btnCancelaLoteClick(s); };
    btnRetornaLote->OnClick = [this](TComponent* s) { btnRetornaLoteClick(s); };
}

// ---- Release and undo --------------------------------------------------------------------

void TF_OrdemCompraDetalhe::b_LiberaFaturamentoClick(TComponent*) {
    // Raised before the pending edits are posted and lowered by the guard on every way out,
    // including the Abort of a failed check and a question answered with No.
    vLiberandoFaturamento = true;
    framework::AoSair fim([this] {
        vLiberandoFaturamento = false;
        // The link's controls follow the release; a failed read leaves them as
        // they were rather than hiding the release's own outcome.
        try {
            // This can run while an Abort is already unwinding the handler. A second exception
            // leaving the guard at that moment would end the program, so the read's failure is
            // swallowed here.
            AtualizaVinculoRecebimento(false);
        } catch (const std::exception&) {
        }
    });
    // Several checks read talpo_pec.lote_abate_preco through SQL of their own and would miss a
    // line still being edited in the dataset. The edit is posted, and the order saved, before
    // either direction starts.
    if (EmEdicaoOuInsercao(Q_LoteAbatePreco)) Q_LoteAbatePreco->Post();
    GravaOrdemEmEdicao();
    // The flag reads the other way round from its name: true means the lot can still be released,
    // false that it already is. LiberaFaturamento sets it to false when done and
    // DesfazLiberacaoFaturamento sets it back to true.
    if (liberado_faturamento)
        LiberaFaturamento();
    else
        DesfazLiberacaoFaturamento();
}

// Two checks run before the question, so the user isn't asked about a lot that is bound to fail
// them; the others follow the answer. A failed check leaves by Abort, so the database call and the
// screen changes below are reached only when all have passed.
void TF_OrdemCompraDetalhe::LiberaFaturamento() {
    if (!Aberto(Q_LoteAbate)) return;
    VerificaCurraisNaoAlocados();
    VerificaPesagemEncerrada();
    if (!Confirma("Deseja liberar a ordem de compra para o faturamento?")) return;
    VerificaContrato();
    VerificaTabelasDesconto();
    VerificaLinhasCompletas();
    VerificaEspeciePautaETipificacao();
    VerificaCabecasVivoMorto();
    VerificaComissao();
    // Stays behind the other checks because it also writes: it marks the order's items 'L' on
    // success, which must not happen while another check can still stop the release.
    ValidaCotaLiberacaoPreco();
    // The screen is switched over only after this call returns. If it throws, the button, the flag
    // and the columns still show a lot that can be released.
    ExecutaComando("select pkg_lote_abate.liberar_faturamento(:id_lote_abate)",
                   {{"id_lote_abate", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()}});

    login_alteracao_LoteAbatePreco = false;
    for (int i = 0; i < cxGrid1DBBandedTableView1->ColumnCount(); ++i) {
        TcxGridColumn* coluna = cxGrid1DBBandedTableView1->Columns(i);
        coluna->Options.Editing = false;
        coluna->Options.Focusing = false;
    }
    SpeedButton1->SetEnabled(false);
    // From here the same button offers the undo: glyph and hint change together with the flag set
    // on the next line.
    DefineGlifo(b_LiberaFaturamento, "Retorna", "Desfaz Liberação da Ordem de Compra para o Faturamento.");
    liberado_faturamento = false;
    liberaDadosNegociacao(false);
    ReabreLoteAtual();
    HabilitaValorComissao(false);
}

// Runs none of the release's checks, only the question. As in the release, the database call comes
// first and the button, flag and fields follow it.
void TF_OrdemCompraDetalhe::DesfazLiberacaoFaturamento() {
    if (!Aberto(Q_LoteAbate)) return;
    if (!Confirma("Deseja desfazer a liberação da ordem de compra para o faturamento?")) return;
    ExecutaComando("select pkg_lote_abate.desfazer_liberacao_faturamento(:id_lote_abate)",
                   {{"id_lote_abate", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()}});
    SpeedButton1->SetEnabled(true);
    DefineGlifo(b_LiberaFaturamento, "Avanca", "Libera Ordem de Compra para o Faturamento.");
    liberado_faturamento = true;
    ReabreLoteAtual();
    liberaDadosNegociacao(true);
    HabilitaValorComissao(true);
}

// Reopens the lots on the lot that was current; its selection then runs.
void TF_OrdemCompraDetalhe::ReabreLoteAtual() {
    // The id is copied before ReabreLotes, since reopening loses the current row. The selection
    // handler is then called by hand, so the lot's dependent data is refreshed even if Locate
    // doesn't move the cursor.
    const Variant lote = Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant();
    ReabreLotes();
    Q_LoteAbate->Locate("ID_LOTE_ABATE", lote);
    cxGrid2DBTableView1FocusedRecordChanged(cxGrid2DBTableView1);
}

// ---- The checks, in the order the release runs them ------------------------------------------

// Pens of the order's receivings that no lot of the order was given.
void TF_OrdemCompraDetalhe::VerificaCurraisNaoAlocados() {
    // Pens are matched by name against all lots of the order, not just the current one. If pen 7
    // was received and lot 2 of the order has it, it isn't listed. Receivings with a blank pen are
    // skipped. The distinct works on pen plus species, so an unallocated pen 9 holding two species
    // gives two lines.
    auto currais = AbreConsulta(R"(select distinct i.curral || ' - ' || '( ' || nvl(e.descricao, '') || ' )' "CurralNaoAlocado"
  from talpo_pec.item_recebimento_gado i
  join talpo_pec.recebimento_gado r on r.id_recebimento_gado = i.id_recebimento_gado
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = r.id_ordem_compra_gado
  left join talpo_pec.especie_gado e on e.id_especie_gado = i.id_especie_gado
 where o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and o.codigo_empresa = :CODIGO_EMPRESA
   and nvl(trim(i.curral), '') <> ''
   and not exists (select 1
                     from talpo_pec.lote_abate_curral c
                     join talpo_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate
                    where l.id_ordem_compra_gado = o.id_ordem_compra_gado
                      and c.curral = i.curral)
 order by 1)",
                                {{"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())},
                                 {"CODIGO_EMPRESA", Ordem().FieldByName("Empresa")->AsVariant()}});
    if (currais->IsEmpty()) return;
    std::string lista;
    for (currais->First(); !currais->Eof(); currais->Next()) lista += currais->Fields(0)->AsString() + "\r";
    Interrompe("Atenção!\r\rExiste Curral não alocado para o Abate:\r" + lista + "\r\rVerifique a Escala do Abate!");
}

void TF_OrdemCompraDetalhe::VerificaPesagemEncerrada() {
    // Looks at the current lot only, unlike the pen check. Both the closing date and the closing
    // user must be filled; a lot with just one of them returns no row and is refused.
    auto encerrado = AbreConsulta(R"( SELECT DISTINCT 1 encerrado 
   FROM talpo_pec.lote_abate 
  WHERE data_encerramento IS NOT NULL 
    AND usuario_encerramento IS NOT NULL 
    AND id_lote_abate = :id_lote_abate )",
                                  {{"id_lote_abate", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()}});
    if (encerrado->IsEmpty())
        Interrompe("Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate.");
}

void TF_OrdemCompraDetalhe::VerificaContrato() {
    // Applies only while the contract price tab is visible; an order without that tab passes
    // whatever the field holds.
    if (TabSheet1->TabVisible() && Ordem().FieldByName("liberado_para_acerto")->AsFloat() == 0)
        Interrompe(std::string("Atenção! Ordem de Compra não liberada para acerto, verifique na aba Preço Contratual.") +
                   kInterrompido);
}

// Each priced classification, typification and quality needs a row of the
// company's discount table copied into the order; a line without one of the
// three matches no row.
void TF_OrdemCompraDetalhe::VerificaTabelasDesconto() {
    if (ValorParametroCompra("CONTROLE_DESCONTO") != 1) return;
    // Covers the lines of every lot of the order, so a gap in another lot stops this release too,
    // and lines with zero quantity count as well. The left joins keep a line whose classification
    // is missing, which then shows as blank in the message. One combination is reported per
    // attempt, the first in alphabetical order.
    auto semTabela = AbreConsulta(R"(select nvl(e.descricao, '') especie, nvl(c.descricao, '') classificacao,
       nvl(t.descricao, '') tipificacao, nvl(q.descricao, '') qualidade
  from talpo_pec.lote_abate_preco p
  join talpo_pec.lote_abate l on l.id_lote_abate = p.id_lote_abate
  left join talpo_pec.especie_gado e on e.id_especie_gado = p.id_especie_gado
  left join talpo_pec.classificacao_pesagem c on c.id_classificacao_pesagem = p.id_classificacao_pesagem
  left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
  left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = p.id_qualidade_carcaca
 where l.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
   and not exists (select 1
                     from talpo_pec.ordem_compra_tabela_desconto d
                     join talpo_pec.tabela_desconto td on td.id_tabela_desconto = d.id_tabela_desconto
                    where d.id_ordem_compra_gado = l.id_ordem_compra_gado
                      and td.id_classificacao_pesagem = p.id_classificacao_pesagem
                      and td.id_tipificacao_gado = p.id_tipificacao_gado
                      and td.id_qualidade_carcaca = p.id_qualidade_carcaca)
 order by 1, 2, 3, 4
 limit 1)",
                                  {{"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
    if (semTabela->IsEmpty()) return;
    Interrompe("Operação não permitida! Não existe negociação de desconto cadastrada para a \rEspécie: " +
               semTabela->FieldByName("ESPECIE")->AsString() +
               "\rClassificação: " + semTabela->FieldByName("CLASSIFICACAO")->AsString() +
               "\rTipificação: " + semTabela->FieldByName("TIPIFICACAO")->AsString() +
               "\rQualidade: " + semTabela->FieldByName("QUALIDADE")->AsString() + kInterrompido);
}

void TF_OrdemCompraDetalhe::VerificaLinhasCompletas() {
    // Counts faults over the lot's lines of the order's own weight type, with a quantity above
    // zero and a typification not flagged graxaria. An aggregate without group by returns one row
    // even when no line matches; the counts are then 0 and the check passes. Values are rounded or
    // cut first: a price of 0.004 rounds to 0.00 and fails, and a net weight of 0.9 is cut to 0
    // and fails.
    auto verifica = AbreConsulta(R"(select
       count(case when nvl(round(p.valor_unitario, 2), 0) <= 0 then 1 end) valor_un_null,
       count(case when p.id_especie_gado_nota is null then 1 end) especie_nota_null,
       count(case when p.especie_pauta is null then 1 end) especie_pauta_null,
       count(case when p.desconto is null then 1 end) desconto_null,
       count(case when p.peso_liquido is null or trunc(p.peso_liquido) <= 0 then 1 end) peso_liquido_null,
       (select l.situacao_lote from talpo_pec.lote_abate l where l.id_lote_abate = :ID_LOTE_ABATE) situacao_lote
  from talpo_pec.lote_abate_preco p
  left join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = p.id_tipificacao_gado
 where p.id_lote_abate = :ID_LOTE_ABATE
   and substr(p.tipo_peso, 1, 1) = :TIPO_PESO
   and p.quantidade > 0
   and nvl(t.graxaria, 0) <> 1)",
                                 {{"ID_LOTE_ABATE", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()},
                                  {"TIPO_PESO", Variant(std::string(
                                                    Ordem().FieldByName("Peso Morto")->AsFloat() != 0 ? "M" : "V"))}});
    // The tests below run in turn and the first count above zero stops the release, so a user with
    // several gaps sees them one attempt at a time.
    const auto conta = [&](const char* campo) { return verifica->FieldByName(campo)->AsFloat() > 0; };
    if (conta("VALOR_UN_NULL"))
        Interrompe(std::string("Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.") +
                   kInterrompido);
    // A missing invoice species matters only when SITUACAO_LOTE is 'C'; in other states the
    // release goes on without it.
    if (conta("ESPECIE_NOTA_NULL") && verifica->FieldByName("SITUACAO_LOTE")->AsString() == "C")
        Interrompe(std::string("Existe Classificação sem Espécie Nota Preenchida.") + kInterrompido);
    if (conta("ESPECIE_PAUTA_NULL"))
        Interrompe(std::string("Existe Classificação sem Espécie Pauta Preenchida.") + kInterrompido);
    if (conta("DESCONTO_NULL")) Interrompe(std::string("Existe Classificação sem Desconto Preenchido.") + kInterrompido);
    if (conta("PESO_LIQUIDO_NULL"))
        Interrompe(std::string("Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero.") +
                   kInterrompido);
}

void TF_OrdemCompraDetalhe::VerificaEspeciePautaETipificacao() {
    if (!Q_LoteAbatePreco->Active()) return;
    Q_LoteAbatePreco->DisableControls();
    // Interrompe throws out of the loop, so only a guard can be relied on to switch the controls
    // back on. The loop doesn't restore the row: after a failure the dataset stays on the
    // offending line.
    framework::AoSair reativa([this] { Q_LoteAbatePreco->EnableControls(); });
    for (Q_LoteAbatePreco->First(); !Q_LoteAbatePreco->Eof(); Q_LoteAbatePreco->Next()) {
        const Variant pauta = Q_LoteAbatePreco->FieldByName("ESPECIE_PAUTA")->AsVariant();
        const Variant especie = Q_LoteAbatePreco->FieldByName("ID_ESPECIE_GADO")->AsVariant();
        // Two nulls count as equal and a single null as different. This loop sees all loaded
        // lines, including those the previous check filtered out, such as lines with zero
        // quantity, so a null ESPECIE_PAUTA can still turn up here.
        const bool difere = pauta.IsNull() != especie.IsNull() || (!pauta.IsNull() && pauta.AsFloat() != especie.AsFloat());
        if (difere) Interrompe(std::string("Existe Espécie Pauta diferente da Espécie Abatida.") + kInterrompido);
        if (Trim(Q_LoteAbatePreco->FieldByName("TIPIFICACAO")->AsString()).empty())
            Interrompe(std::string("Tipificação das Pesagens não informada.") + kInterrompido);
    }
}

// A live-weight lot may not weigh more carcasses of an invoice species than it paid live heads.
void TF_OrdemCompraDetalhe::VerificaCabecasVivoMorto() {
    if (Ordem().FieldByName("Peso Morto")->AsFloat() != 0) return;
    // Compares heads per invoice species within the lot. With 10 live heads, 11 carcasses stop the
    // release while 10 or fewer pass. Carcass lines without weight aren't counted, so quantities
    // not yet weighed cause no mismatch.
    auto divergente = AbreConsulta(R"(select e.descricao
  from talpo_pec.lote_abate_preco p
  left join talpo_pec.especie_gado e on e.id_especie_gado = p.id_especie_gado_nota
 where p.id_lote_abate = :ID_LOTE_ABATE
 group by p.id_especie_gado_nota, e.descricao
having sum(case when substr(p.tipo_peso, 1, 1) = 'M' and nvl(p.peso, 0) > 0 then nvl(p.quantidade, 0) else 0 end)
     > sum(case when substr(p.tipo_peso, 1, 1) = 'V' then nvl(p.quantidade, 0) else 0 end)
 order by e.descricao
 limit 1)",
                                   {{"ID_LOTE_ABATE", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()}});
    if (divergente->IsEmpty()) return;
    Interrompe("Quantidades divergentes entre peso vivo e peso morto da Espécie " + divergente->Fields(0)->AsString() +
               "." + kInterrompido);
}

// Required only while the commission field is visible. Only null is refused; a commission of zero
// passes.
void TF_OrdemCompraDetalhe::VerificaComissao() {
    if (DBE_Comissao->Visible() && Ordem().FieldByName("VALOR_COMISSAO")->IsNull())
        Interrompe(std::string("É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para "
                               "Faturamento!") +
                   kInterrompido);
}

// ---- Quota and price releases ----------------------------------------------------------------

void TF_OrdemCompraDetalhe::AtualizaSituacaoItens(const std::string& Situacao) {
    // Sets the status on all items of the order, even when the check that led here concerned a
    // single lot.
    ExecutaComando(R"(update talpo_pec.item_ordem_compra_gado i
   set SITUACAO = :situacao
 where i.id_ordem_compra_gado = :id_ordem_compra_gado)",
                   {{"situacao", Variant(Situacao)}, {"id_ordem_compra_gado", Variant(IdOrdem())}});
}

// Settles the payment form and the date once, then tests each price line of the lot against quota
// and price release. A line that fails marks the order's items 'A' and stops; when all pass, they
// are marked 'L'.
void TF_OrdemCompraDetalhe::ValidaCotaLiberacaoPreco() {
    const bool validaCota = ValorParametroCompra("VALIDAR_COTA_OC") == 1;
    // Three settings can switch the check on, and VALIDAR_COTA_OC does so only together with
    // MetodoCotaF. When none applies, the method returns without touching the items' status.
    if (ValorParametroCompra("Utiliza_Liberacao_Preco") != 1 && ValorParametroCompra("UTILIZA_CONTRATO_MP") <= 0 &&
        !(validaCota && MetodoCotaF()))
        return;
    // 1. Cash when the order has a cash form, else term.
    auto formas = AbreConsulta(R"(select count(distinct case when f.forma_pagamento = 'VI' then f.forma_pagamento end) avista,
       count(distinct case when f.forma_pagamento = 'PR' then f.forma_pagamento end) aprazo
  from talpo_pec.forma_pagamento_ordem_compra f
 where f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO)",
                               {{"ID_ORDEM_COMPRA_GADO", Variant(IdOrdem())}});
    // An order with both 'VI' and 'PR' is treated as cash. Forms with other codes don't count, so
    // an order holding only those stops as if it had none, with the items' status unchanged.
    const bool aVista = formas->FieldByName("AVISTA")->AsFloat() > 0;
    if (!aVista && formas->FieldByName("APRAZO")->AsFloat() == 0)
        Interrompe("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!");
    // 2. The quota date.
    TQuery& ordem = Ordem();
    // This one date picks both the quota's day and, further down, the due date of an order item's
    // release, so the parameter moves both lookups.
    const Variant data = ordem.FieldByName(ValorParametroCompra("COTA_ABATE_DATA_DIGITACAO") != 0 ? "Data" : "Data Abate")
                             ->AsVariant();
    const Variant empresa = ordem.FieldByName("Empresa")->AsVariant();
    const auto paraAprovacao = [this](const std::string& texto) {
        // Written before Interrompe, which doesn't return. The stop thus leaves the items marked
        // 'A'.
        AtualizaSituacaoItens("A");
        Interrompe(texto);
    };
    // 3. Each line.
    TDataSet& linha = *Q_LoteAbatePreco;
    linha.DisableControls();
    framework::AoSair reativa([&linha] { linha.EnableControls(); });
    for (linha.First(); !linha.Eof(); linha.Next()) {
        const Variant especie = linha.FieldByName("ID_ESPECIE_GADO")->AsVariant();
        // Declared inside the loop so that nothing carries over from the line before. Without
        // quota checking, both quota values keep their default.
        Decimal cotaAVista, cotaAPrazo, liberadoAVista, liberadoAPrazo;
        const Decimal original = CampoDecimal(linha, "VALOR_UNITARIO_ORIGINAL");
        if (validaCota) {
            auto cota = AbreConsulta(R"(select nvl(i.preco_avista, 0) preco_avista, nvl(i.preco_aprazo, 0) preco_aprazo
  from talpo_pec.item_cota_compra_gado i
  join talpo_pec.cota_compra_gado c on c.id_cota_compra_gado = i.id_cota_compra_gado
 where cast(c.data as date) = cast(:DATA as date) and c.codigo_empresa = :EMPRESA
   and i.id_especie_gado = :ESPECIE and i.uf = :UF
 order by c.id_cota_compra_gado desc
 limit 1)",
                                     {{"DATA", data}, {"EMPRESA", empresa}, {"ESPECIE", especie},
                                      {"UF", ordem.FieldByName("UF")->AsVariant()}});
            // A missing quota stops the release, whereas a quota row with a null price counts as a
            // price of 0. If several quotas match the day, the one with the highest id is used.
            if (cota->IsEmpty()) paraAprovacao("Não Existe Cota Cadastrada para esta Data!");
            cotaAVista = cota->FieldByName("PRECO_AVISTA")->AsDecimal();
            cotaAPrazo = cota->FieldByName("PRECO_APRAZO")->AsDecimal();
            const Decimal cotaDaForma = aVista ? cotaAVista : cotaAPrazo;
            // Tests the original price, not the current one, and a price release can't lift this
            // limit. With a quota of 300, an original price of 300 passes and 300.01 stops.
            if (original > cotaDaForma)
                paraAprovacao("O Valor Negociado Ultrapassa o valor da cota " +
                              FormatFloat(kMascaraPreco, cotaDaForma.ToDouble()) + " !");
        }
        // The line's own release comes first; else the newest release of the order item.
        auto liberacao = AbreConsulta(R"(select valor_arroba_liberado
  from (select r.preco_liberado valor_arroba_liberado, 1 origem, r.id_lote_abate_preco_liberado chave
          from talpo_pec.lote_abate_preco_liberado r
         where r.id_lote_abate_preco = :ID_LOTE_ABATE_PRECO
        union all
        select l.valor_arroba_liberado, 2, l.id_liberacao_cota
          from talpo_pec.liberacao_cota l
         where l.codigo_empresa = :EMPRESA and l.id_ordem_compra_gado = :ORDEM and l.id_especie_gado = :ESPECIE
           and l.forma_pagamento = :FORMA and cast(l.data_vencimento as date) = cast(:DATA as date)) x
 order by origem, chave desc
 limit 1)",
                                      {{"ID_LOTE_ABATE_PRECO", linha.FieldByName("ID_LOTE_ABATE_PRECO")->AsVariant()},
                                       {"EMPRESA", empresa},
                                       {"ORDEM", Variant(IdOrdem())},
                                       {"ESPECIE", especie},
                                       {"FORMA", Variant(std::string(aVista ? "VI" : "PR"))},
                                       {"DATA", data}});
        const bool temLiberacao = !liberacao->IsEmpty();
        // Only the variable of the order's payment form is filled. A release row with a null price
        // still counts as a release, with the default value as its limit.
        if (temLiberacao) (aVista ? liberadoAVista : liberadoAPrazo) = CampoDecimal(*liberacao, "VALOR_ARROBA_LIBERADO");
        const Decimal valor = CampoDecimal(linha, "VALOR_UNITARIO");
        // A price at or below UNITARIO_CALCULADO passes both tests that follow. With 310
        // calculated, a price of 305 needs no release even if the quota is 300.
        const bool acimaDoCalculado = CampoDecimal(linha, "UNITARIO_CALCULADO") < valor;
        const Decimal cota = aVista ? cotaAVista : cotaAPrazo;
        Decimal& liberado = aVista ? liberadoAVista : liberadoAPrazo;
        // Example with a quota of 300, 290 calculated and a price of 305: without a release it
        // stops here. With a release of 303 it gets past this test but stops at the last one,
        // since 305 exceeds 303; a release of 306 lets it through.
        if (valor > cota && acimaDoCalculado && !temLiberacao)
            paraAprovacao("É Necessário Fazer a Liberação de Preço para este Lote!");
        // The quota serves as the limit when there is no release. A price of 298 under a quota of
        // 300 is then measured against 300 rather than an unfilled value, and passes.
        if (!temLiberacao && acimaDoCalculado) liberado = cota;
        if (valor > liberado && acimaDoCalculado)
            paraAprovacao(std::string("Valor ultrapassa a Liberação de Preço! O Valor ") +
                          (aVista ? "à Vista" : "à Prazo") + " permitido é " +
                          FormatFloat(kMascaraPreco, liberado.ToDouble()));
    }
    // 4.
    AtualizaSituacaoItens("L");
}

// ---- Cancel and return ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::btnCancelaLoteClick(TComponent*) {
    // The lot number and a question mark are appended to this text, so its trailing space must
    // stay.
    MudaSituacaoLote("Confirma o cancelamento do Lote ", "C");
}

void TF_OrdemCompraDetalhe::btnRetornaLoteClick(TComponent*) { MudaSituacaoLote("Confirma o retono do Lote ", "A"); }

// Cancel and return differ only in the question and the letter stored. The letter goes to the
// column situacao, which is separate from the situacao_lote read by VerificaLinhasCompletas.
void TF_OrdemCompraDetalhe::MudaSituacaoLote(const char* Pergunta, const char* Situacao) {
    if (!Aberto(Q_LoteAbate)) return;
    if (!Confirma(Pergunta + Q_LoteAbate->FieldByName("NUMERO_LOTE")->AsString() + "?")) return;
    Q_LoteAbate->DisableControls();
    {
        // The inner block ends before ReabreLoteAtual, so the controls are live again when the
        // lots are reopened and the selection runs. The guard also restores them if the update or
        // the reprocessing throws.
        framework::AoSair reativa([this] { Q_LoteAbate->EnableControls(); });
        ExecutaComando(std::string(" update talpo_pec.lote_abate set situacao = '") + Situacao + "'  " +
                           "  where id_lote_abate = :id_lote_abate ",
                       {{"id_lote_abate", Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->AsVariant()}});
        ReprocessaSaldoDiario();
    }
    ReabreLoteAtual();
}

// ---- Negotiation data lock ----------------------------------------------------------------------

void TF_OrdemCompraDetalhe::liberaDadosNegociacao(bool libera) {
    // Two independent conditions are at work: libera follows the release, while semEscala depends
    // on whether a slaughter schedule exists. Undoing a release therefore doesn't unlock the
    // fields tied to the schedule.
    const auto pinta = [](TControl* c, bool habilita) {
        c->SetEnabled(habilita);
        c->SetColor(habilita ? clWindow : clMenu);
    };
    pinta(DBEdit1, libera);
    SpeedButton12->SetEnabled(libera);
    // Without an open F_OrdemCompra the schedule isn't looked up and counts as absent, which
    // leaves the schedule-bound fields editable and Panel40 disabled.
    const bool semEscala = !(F_OrdemCompra && F_OrdemCompra->VerificaExisteEscalaAbate());
    // The casts are needed because a braced list in a range-for must have one element type;
    // pointers to different control classes wouldn't be deduced as TControl.
    for (TControl* c : {static_cast<TControl*>(DBEdit2), static_cast<TControl*>(DBEdit3),
                        static_cast<TControl*>(DBEDT_ResponsavelAbate)})
        pinta(c, semEscala);
    Habilita({SpeedButton9, SpeedButton10, BTN_ResponsavelAbate}, semEscala);
    pinta(DBEdit4, libera);
    pinta(DBEdt_Procedencia, libera);
    Habilita({b_moeda, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, cxDBRadioGroup1, b_destino_abate, DBCheckBox2,
              DBCheckBox4, DBCheckBox1, cxDBRadioGroupNegociacao, SpeedButton15, SpeedButton16},
             libera);
    // Kept apart from pinta because these four turn clBtnFace when locked, not clMenu.
    for (TControl* c : {static_cast<TControl*>(edtPesoOrigem), static_cast<TControl*>(edtRendimentoNegociado),
                        static_cast<TControl*>(edtLucroLote), static_cast<TControl*>(edtReducaoCusto)}) {
        c->SetEnabled(libera);
        c->SetColor(libera ? clWindow : clBtnFace);
    }
    // Advances are paid against a closed slaughter schedule only.
    u_talpo::HabilitaControles(Panel40, !semEscala);
}

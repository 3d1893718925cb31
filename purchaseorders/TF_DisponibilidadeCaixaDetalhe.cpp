/*
 * Shows a company's daily purchase figures in a read-only banded grid. CreateComponents builds the
 * query, the grid and the event links; FormCreate then takes the current company and the server's
 * date as starting values without searching. B_LocalizaClick binds both values and opens the
 * query, whose AfterOpen gives the amounts their display mask. A date changed in the editor passes
 * through a handler that puts a past day back to today, while DefineDataBase sets a date without
 * that check.
 */
#include "purchaseorders/TF_DisponibilidadeCaixaDetalhe.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"

#include <string_view>

using namespace platform;

namespace {

// Shared by the grid's footer sums and the fields' display format, so that a column and its total
// show the same two decimals.
constexpr const char* kMascara = "##,###,##0.00";
// The amounts that get the mask after each open. Each name has to match a column of the statement,
// because it is looked up by name there.
constexpr const char* kValores[] = {"CAIXA_PREVISTO", "VALOR_COMPRADO", "VALOR_FATURADO",
                                    "VALOR_TOTAL",    "REALIZADO",      "CAIXA_DISPONIVEL"};

} // namespace

void TF_DisponibilidadeCaixaDetalhe::CreateComponents() {
    TF_Consult_Form5::CreateComponents();
    SetCaption("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis");
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);

    framework::Rotulo(this, this, "Label1", "Data Base");
    cxDatalInicioVigencia = CreateComponent<TcxDateEdit>(this, "cxDatalInicioVigencia");
    cxDatalInicioVigencia->SetParent(this);
    cxDatalInicioVigencia->SetTabStop(true);

    // The first seven working days from the base date up to the working day
    // 30 days on, in date order, each with the company's figures of the day
    // (zeros for a day without them).
    Q_AlcadaCompraDiaria = framework::Consulta(this, "Q_AlcadaCompraDiaria", R"(select d.data,
       coalesce(sum(a.caixa_previsto), 0) caixa_previsto, coalesce(sum(a.valor_comprado), 0) valor_comprado,
       coalesce(sum(a.valor_faturado), 0) valor_faturado, coalesce(sum(a.realizado), 0) realizado,
       coalesce(sum(a.caixa_disponivel), 0) caixa_disponivel,
       coalesce(sum(a.valor_comprado), 0) + coalesce(sum(a.valor_faturado), 0) valor_total
  from (select u.data
          from (select dia::timestamp(0) data, row_number() over (order by dia) n
                  from generate_series(date_trunc('day', cast(:data_base as timestamp)),
                                       pkg_financeiro.dia_util(:codigo_empresa,
                                           date_trunc('day', cast(:data_base as timestamp)) + interval '30 days'),
                                       interval '1 day') dia
                 where talpo.dias_uteis(:codigo_empresa, dia, dia) = 1) u
         where u.n <= 7) d
  left join talpo_pec.alcada_compra_diaria a
         on a.codigo_empresa = :codigo_empresa and date_trunc('day', a.data) = d.data
 group by d.data
 order by d.data)");
    DS_AlcadaCompraDiaria = framework::Fonte(this, "DS_AlcadaCompraDiaria", Q_AlcadaCompraDiaria);

    cxGridCompraDiaria = CreateComponent<TcxGrid>(this, "cxGridCompraDiaria");
    cxGridCompraDiaria->SetParent(this);
    view_CompraDiaria = CreateComponent<TcxGridDBBandedTableView>(this, "view_CompraDiaria");
    view_CompraDiaria->DataController.DataSource = DS_AlcadaCompraDiaria;
    view_CompraDiaria->OptionsData.Editing = false;
    view_CompraDiaria->OptionsData.Inserting = false;
    view_CompraDiaria->OptionsData.Deleting = false;
    // One line per band: the first is blank and the second names band 1, where the bought,
    // invoiced and total columns sit. The band numbers in the table below depend on this order.
    view_CompraDiaria->Bands.SetText("\nValor a Pagar\n\n");
    view_CompraDiaria->OptionsView.Footer = true;
    cxGridCompraDiaria->SetActiveView(view_CompraDiaria);
    struct Coluna {
        const char* nome;
        const char* campo;
        const char* titulo;
        int banda;
        bool visivel;
    };
    const Coluna colunas[] = {
        {"view_CompraDiariaData", "DATA", "Data", 0, true},
        {"view_CompraDiariaCaixaPrevisto", "CAIXA_PREVISTO", "Caixa Previsto", 0, true},
        {"view_CompraDiariaValorComprado", "VALOR_COMPRADO", "Valor Comprado", 1, true},
        {"view_CompraDiariaValorFaturado", "VALOR_FATURADO", "Valor Faturado", 1, true},
        {"view_CompraDiariaValorTotal", "VALOR_TOTAL", "Total a Pagar", 1, true},
        {"view_CompraDiariaRealizado", "REALIZADO", "Realizado ", 2, true},
        {"view_CompraDiariaCaixaDisponivel", "CAIXA_DISPONIVEL", "Caixa Disponível", 2, true},
        {"view_CompraDiariaAlcadaCompra", "ALCADA_COMPRA", "Alçada Compra", 3, false},
    };
    for (const Coluna& c : colunas) {
        auto* column = CreateComponent<TcxGridDBBandedColumn>(this, c.nome);
        column->DataBinding.FieldName = c.campo;
        column->Caption = c.titulo;
        column->Position.BandIndex = c.banda;
        column->Visible = c.visivel;
        column->Options.Editing = false;
        // Each amount is summed over the days listed.
        if (std::string_view(c.campo) != "DATA") column->Summary = {skSum, kMascara};
        view_CompraDiaria->AddColumn(column);
    }

    // The form's own FormCreate does not call the inherited one, so both are chained here, the
    // inherited first.
    OnCreate = [this](TComponent* s) {
        TF_Consult_Form5::FormCreate(s);
        FormCreate(s);
    };
    B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
    cxDatalInicioVigencia->OnEditValueChanged = [this](TComponent* s) { cxDatalInicioVigenciaPropertiesEditValueChanged(s); };
    Q_AlcadaCompraDiaria->AfterOpen = [this](TDataSet* d) { Q_AlcadaCompraDiariaAfterOpen(d); };
}

void TF_DisponibilidadeCaixaDetalhe::FormCreate(TComponent*) {
    vCodigoEmpresa = u_talpo::EmpresaAtual().AsFloat();
    DefineDataBase(u_talpo::DataServidor());
}

void TF_DisponibilidadeCaixaDetalhe::DefineDataBase(TDateTime Data) {
    // The handler is taken off while the date is set. A past date given by a caller therefore
    // raises no warning, and the handler can call this method without running itself again.
    const TNotifyEvent handler = cxDatalInicioVigencia->OnEditValueChanged;
    cxDatalInicioVigencia->OnEditValueChanged = nullptr;
    cxDatalInicioVigencia->SetDate(DateOf(Data));
    cxDatalInicioVigencia->OnEditValueChanged = handler;
}

// The time is dropped, so the comparison with today and the query parameter work on whole days.
TDateTime TF_DisponibilidadeCaixaDetalhe::DataBase() const { return DateOf(cxDatalInicioVigencia->Date()); }

void TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick(TComponent* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    // Closed first so that the new company and base date take effect when it opens again; a
    // changed date alone does not refresh the grid.
    Q_AlcadaCompraDiaria->Close();
    Q_AlcadaCompraDiaria->ParamByName("codigo_empresa")->SetAsFloat(vCodigoEmpresa);
    Q_AlcadaCompraDiaria->ParamByName("data_base")->SetAsDateTime(DataBase());
    Q_AlcadaCompraDiaria->Open();
}

void TF_DisponibilidadeCaixaDetalhe::cxDatalInicioVigenciaPropertiesEditValueChanged(TComponent*) {
    const TDateTime hoje = DateOf(u_talpo::DataServidor());
    // An emptied date passes in silence, and so does today itself: with today at 10 June, 10 June
    // is kept and 9 June is answered with the warning and set back to 10 June.
    if (cxDatalInicioVigencia->EditValue().IsNull() || DataBase().value >= hoje.value) return;
    MessageDlg("A Data Base não pode ser menor que a data de hoje!", mtWarning, {mbOK});
    DefineDataBase(hoje);
}

void TF_DisponibilidadeCaixaDetalhe::Q_AlcadaCompraDiariaAfterOpen(TDataSet* DataSet) {
    for (const char* campo : kValores) DataSet->FieldByName(campo)->SetDisplayFormat(kMascara);
}

/*
 * Shows one company's contracts and carries the contract row from its defaults to its stored PDF.
 * The edit window works on this same MainTable, so a save made there runs MainTableBeforePost and
 * MainTableAfterPost here, and those call back into the window for the conflict check and the
 * principal supplier row. A search closes the query, copies the filter into its parameters and
 * opens it again. Viewing the contract and storing its PDF share one report object, so each sets
 * the output device before use.
 */
#include "masterdata/TF_ContratoFornecimentoMP.h"

#include "framework/TF_Preview.h"
#include "helpers/U_TALPO.h"
#include "masterdata/Componentes.h"
#include "masterdata/RelatorioContratoMP.h"
#include "masterdata/TF_ContratoFornecimentoMPDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/PrivateFiles.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"

#include <cmath>

using namespace platform;

// The edit window reaches AtualizaPDF through this pointer when a contract is closed or reopened,
// so it has to point to the live list by then.
TF_ContratoFornecimentoMP* F_ContratoFornecimentoMP = nullptr;

namespace {

// The lateral join works out the situation once, so filter, text and history agree: 'E' when both
// end fields are filled, otherwise the stored approval situation. A contract approved and later
// ended reads 'E' while 'A' stays stored. Supplier 0 lifts the supplier filter. The day added to
// the final date keeps rows stamped later on that day. The six prices come as 0 because the edit
// window computes them, and the write statements leave them out.
const char* const kSelect = R"(select c.id_contrato_mp, c.codigo_empresa, c.id_pecuarista, c.id_propriedade_rural,
       c.data_cadastro, c.usuario_cadastro, c.data_vigencia_inicial, c.data_vigencia_final, c.situacao_aprovacao,
       c.data_aprovacao, c.usuario_aprovacao, c.dias_media_indicadores,
       c.ajuste_preco_macho_aprazo, c.tp_ajuste_preco_macho_aprazo,
       c.ajuste_preco_femea_aprazo, c.tp_ajuste_preco_femea_aprazo, c.acrescimo_percentual_funrural,
       c.observacao_quantidade_cabecas, c.observacao_trava_hedge, c.observacao_escala_abate, c.observacoes_gerais,
       c.desativa_bonus_lote_desclas, c.desativa_desconto_lote_desclas, c.preco_base_hedge,
       c.data_encerramento, c.usuario_encerramento,
       s.situacao,
       case s.situacao when 'D' then 'Digitação' when 'P' then 'Aguardando Aprovação' when 'A' then 'Aprovado'
                       when 'R' then 'Reprovado' else 'Encerrado' end descricao_situacao,
       case when s.situacao = 'E'
            then coalesce(c.usuario_encerramento, '') || ' ' || coalesce(to_char(c.data_encerramento, 'DD/MM/YYYY HH24:MI:SS'), '')
            else coalesce(c.usuario_aprovacao, '') || ' ' || coalesce(to_char(c.data_aprovacao, 'DD/MM/YYYY HH24:MI:SS'), '')
       end historico_situacao,
       e.nome nome_pecuarista, e.codigo_entidade codigo_pecuarista, e.cidade cidade_pecuarista, e.uf uf_pecuarista,
       c.codigo_empresa || ' - ' || em.razao_social descricao_empresa,
       pr.descricao descricao_propriedade,
       0::numeric valor_medio_indicador_macho, 0::numeric valor_medio_indicador_femea,
       0::numeric valor_contrato_macho_avista, 0::numeric valor_contrato_femea_avista,
       0::numeric valor_contrato_macho_aprazo, 0::numeric valor_contrato_femea_aprazo
  from talpo_pec.contrato_mp c
  cross join lateral (select case when c.data_encerramento is not null and c.usuario_encerramento is not null
                                  then 'E' else c.situacao_aprovacao end situacao) s
  join talpo_fis.empresa em on em.codigo_empresa = c.codigo_empresa
  left join talpo_pec.pecuarista pe on pe.id_pecuarista = c.id_pecuarista
  left join talpo_ven.entidade e on e.id_entidade = pe.id_entidade
  left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = c.id_propriedade_rural
 where c.codigo_empresa = :CODIGO_EMPRESA
   and (:FORNECEDOR = 0 or e.codigo_entidade = :FORNECEDOR)
   and ((:TIPO_PERIODO = 'E' and c.data_cadastro >= :DATA_INICIAL and c.data_cadastro < :DATA_FINAL + interval '1 day')
     or (:TIPO_PERIODO = 'V' and ((c.data_vigencia_inicial >= :DATA_INICIAL
                                   and c.data_vigencia_inicial < :DATA_FINAL + interval '1 day')
                               or (c.data_vigencia_final >= :DATA_INICIAL
                                   and c.data_vigencia_final < :DATA_FINAL + interval '1 day'))))
   and s.situacao = any(string_to_array(:SITUACOES, ','))
/* Clausula WHERE */
/* Clausula ORDER BY */
order by c.id_contrato_mp)";

// The stored columns; the end fields only by the modify statement.
const char* const kColunas[] = {
    "codigo_empresa", "id_pecuarista", "id_propriedade_rural", "data_cadastro", "usuario_cadastro",
    "data_vigencia_inicial", "data_vigencia_final", "situacao_aprovacao", "data_aprovacao", "usuario_aprovacao",
    "dias_media_indicadores", "ajuste_preco_macho_aprazo", "tp_ajuste_preco_macho_aprazo",
    "ajuste_preco_femea_aprazo", "tp_ajuste_preco_femea_aprazo", "acrescimo_percentual_funrural",
    "observacao_quantidade_cabecas", "observacao_trava_hedge", "observacao_escala_abate", "observacoes_gerais",
    "desativa_bonus_lote_desclas", "desativa_desconto_lote_desclas", "preco_base_hedge"};

// Names and parameters grow in the same loop, so they stay in step: (id_contrato_mp,
// codigo_empresa, ...) values (:id_contrato_mp, :codigo_empresa, ...). A column added to kColunas
// reaches both insert and update, and kSelect has to return it under the same name for its
// parameter to find a field.
std::string Insercao() {
    std::string colunas = "id_contrato_mp";
    std::string valores = ":id_contrato_mp";
    for (const char* c : kColunas) {
        colunas += std::string(", ") + c;
        valores += std::string(", :") + c;
    }
    return "insert into talpo_pec.contrato_mp (" + colunas + ") values (" + valores + ")";
}

// The end fields are written here, so ending a contract and undoing that are saved by an ordinary
// post of the row. The OLD_ parameter carries the id as it was read, which is what finds the row.
std::string Alteracao() {
    std::string sets;
    // The comma is left out while the text is still empty, giving "codigo_empresa =
    // :codigo_empresa, id_pecuarista = :id_pecuarista" with nothing in front.
    for (const char* c : kColunas) sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
    return "update talpo_pec.contrato_mp set " + sets +
           ", data_encerramento = :data_encerramento, usuario_encerramento = :usuario_encerramento "
           "where id_contrato_mp = :OLD_id_contrato_mp";
}

// The distinct keeps an entity with several rancher rows from being listed more than once. The
// sort is by the second column, the name.
const char* const kPecuaristas = R"(select distinct e.codigo_entidade "Entidade", e.nome "Nome", e.cpf_cnpj
  from talpo_ven.v_entidade e
  join talpo_pec.pecuarista p on p.id_entidade = e.id_entidade
 order by 2)";

} // namespace

namespace masterdata {

Variant PesquisaPecuarista() { return Pesquisa(kPecuaristas, 2, 3, pgWordSearch); }

// Turns the entity code that users type into the internal rancher id that contracts store. On
// false both outputs keep their former values, so the result has to be tested before they are
// used.
bool BuscaPecuarista(TComponent* owner, double Codigo, double& IdPecuarista, std::string& Nome) {
    auto q = framework::NovaConsulta(owner, R"(select distinct p.id_pecuarista, e.nome
  from talpo_ven.v_entidade e
  join talpo_pec.pecuarista p on p.id_entidade = e.id_entidade
 where e.codigo_entidade = :CODIGO)");
    q->ParamByName("CODIGO")->SetAsFloat(Codigo);
    q->Open();
    if (q->IsEmpty()) return false;
    IdPecuarista = q->FieldByName("id_pecuarista")->AsFloat();
    Nome = q->FieldByName("nome")->AsString();
    return true;
}

} // namespace masterdata

// The filter's check boxes, the grid cells and the panel of the edit window take their colour from
// here, which keeps the legend true. "D" has no test of its own: it falls to the last line, as
// does an empty or unknown situation.
TColor TF_ContratoFornecimentoMP::CorSituacao(const std::string& Situacao) {
    if (Situacao == "P") return RGB(43, 120, 228);
    if (Situacao == "A") return RGB(56, 118, 29);
    if (Situacao == "R") return RGB(204, 0, 0);
    if (Situacao == "E") return RGB(153, 153, 153);
    return RGB(255, 153, 0);
}

// The inherited call comes first because MainTable and its update object are used right after it.
// The statements have to be in place before the query is opened or a row is saved.
void TF_ContratoFornecimentoMP::CreateComponents() {
    TF_EntryGrid5::CreateComponents();
    SetName("F_ContratoFornecimentoMP");
    SetCaption("Contrato Fornecimento de Matéria-Prima");
    MainTable->SQL().SetText(kSelect);
    UPD_MainTable->InsertSQL().SetText(Insercao());
    UPD_MainTable->ModifySQL().SetText(Alteracao());
    UPD_MainTable->DeleteSQL().SetText("delete from talpo_pec.contrato_mp where id_contrato_mp = :OLD_id_contrato_mp");
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
    CriaFiltro();
    CriaGrade();
    LigaAcoesLista(this);
}

void TF_ContratoFornecimentoMP::CriaFiltro() {
    Panel_Filtro = masterdata::Painel(this, this, "Panel_Filtro");
    Panel_Filtro->SetAlign(alTop);
    // The list is narrowed to the companies for which the database's permission function returns 1
    // for the session.
    masterdata::FiltroEmpresa(this, Panel_Filtro, R"(select e.codigo_empresa,
       e.codigo_empresa || ' - ' || e.razao_social descricao
  from talpo_fis.empresa e
 where talpo.permissao_empresa(e.codigo_empresa) = 1
 order by 2)");

    // The order of the two items matters: LeFiltro reads index 1 as validity ("V") and anything
    // else as issue date ("E").
    rgPeriodo = CreateComponent<TRadioGroup>(this, "rgPeriodo");
    rgPeriodo->SetParent(Panel_Filtro);
    rgPeriodo->SetCaption("Período");
    rgPeriodo->Items.Add("Emissão");
    rgPeriodo->Items.Add("Vigência");
    rgPeriodo->SetItemIndex(0);
    edtDataInicial = CreateComponent<TcxDateEdit>(this, "edtDataInicial");
    edtDataInicial->SetParent(Panel_Filtro);
    edtDataFinal = CreateComponent<TcxDateEdit>(this, "edtDataFinal");
    edtDataFinal->SetParent(Panel_Filtro);

    masterdata::FiltroFornecedor(this, Panel_Filtro);

    TGroupBox* situacao = masterdata::Grupo(this, Panel_Filtro, "GroupBox_Situacao", "Situação");
    // Each box is also the legend: its text in its situation's colour.
    auto marca = [this, situacao](const char* nome, const char* texto, const char* codigo) {
        auto* check = CreateComponent<TCheckBox>(this, nome);
        check->SetParent(situacao);
        check->SetCaption(texto);
        check->SetFontColor(CorSituacao(codigo));
        // The boxes start ticked, so the first search leaves out no situation.
        check->SetChecked(true);
        return check;
    };
    cbDigitacao = marca("cbDigitacao", "Digitação", "D");
    cbAguardandoAprovacao = marca("cbAguardandoAprovacao", "Aguardando Aprovação", "P");
    cbAprovado = marca("cbAprovado", "Aprovado", "A");
    cbReprovado = marca("cbReprovado", "Reprovado", "R");
    cbEncerrado = marca("cbEncerrado", "Encerrado", "E");
}

void TF_ContratoFornecimentoMP::CriaGrade() {
    cxGrid1 = CreateComponent<TcxGrid>(this, "cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->SetAlign(alClient);
    cxGridBandTV = CreateComponent<TcxGridDBBandedTableView>(this, "cxGrid1DBBandedTableView1");
    cxGridBandTV->DataController.DataSource = DS_MainTable;
    // Rows are not edited in place; a double click opens the edit window instead, where the
    // situation decides what is unlocked.
    cxGridBandTV->OptionsData.Editing = false;
    // The bands are numbered in this order, 0 to 3, the last with a blank title. The final number
    // of each column below is that index, so a band inserted in the middle would shift the columns
    // after it.
    for (const char* banda : {"Contrato", "Fornecedor Principal", "Vigência", ""}) cxGridBandTV->Bands.Add(banda);
    masterdata::ColunasBanda(this, cxGridBandTV, {{"colNumero", "id_contrato_mp", "Número", 0},
                                                  {"colEmissao", "data_cadastro", "Emissão", 0},
                                                  {"colCodigo", "codigo_pecuarista", "Código", 1},
                                                  {"colNome", "nome_pecuarista", "Nome", 1},
                                                  {"colCidade", "cidade_pecuarista", "Cidade", 1},
                                                  {"colUF", "uf_pecuarista", "UF", 1},
                                                  {"colInicio", "data_vigencia_inicial", "Início", 2},
                                                  {"colFim", "data_vigencia_final", "Fim", 2},
                                                  {"colSituacao", "descricao_situacao", "Situação", 3}});
    // Every cell in the legend colour of its row's situation.
    cxGridBandTV->OnCustomDrawCell = [this](TcxCustomGridView*, int recNo, TcxGridColumn*, TcxCellColors& cores) {
        // The row being painted is often not the current record, so the situation is read by row
        // number and not from the field's current value.
        cores.font = CorSituacao(MainTable->DisplayTextAt(recNo, MainTable->FieldByName("situacao")));
    };
    cxGridBandTV->OnCellDblClick = [this](TcxCustomGridView*) { AlteraRegistroAtual(); };
    cxGrid1->SetActiveView(cxGridBandTV);
}

// The edit window lives as long as the list, because the row handlers below call it on each save.
// The report gets this form as its owner, which is why FormDestroy frees just the window.
void TF_ContratoFornecimentoMP::FormCreate(TComponent* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_ContratoFornecimentoMPDetalhe = NewForm<TF_ContratoFornecimentoMPDetalhe>(this);
    RelatorioContrato = new masterdata::TRelatorioContratoMP(this);
}

// The inherited handler runs while the edit window still exists, so a row event raised during it
// can still reach the window.
void TF_ContratoFornecimentoMP::FormDestroy(TComponent* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    FreeAndNil(F_ContratoFornecimentoMPDetalhe);
}

// Builds the list that the query splits again at the commas: "Digitação" and "Aprovado" ticked
// give "D,A". With no box ticked the text is empty, no situation matches and the grid shows no
// rows.
std::string TF_ContratoFornecimentoMP::SituacoesMarcadas() const {
    std::string situacoes;
    const std::pair<const TCheckBox*, const char*> marcas[] = {
        {cbDigitacao, "D"}, {cbAguardandoAprovacao, "P"}, {cbAprovado, "A"}, {cbReprovado, "R"}, {cbEncerrado, "E"}};
    for (const auto& [check, situacao] : marcas)
        if (check->Checked()) situacoes += std::string(situacoes.empty() ? "" : ",") + situacao;
    return situacoes;
}

// The company, dates and parameters are set before the inherited handler runs, so a query opened
// from there on finds its parameters filled.
void TF_ContratoFornecimentoMP::FormShow(TComponent* Sender) {
    masterdata::MostraEmpresaAtual(Q_Empresa, lcbEmpresa);
    // Today comes from the database server, not from the workstation's clock. The first period
    // covers the last 60 days.
    const TDateTime hoje = DateOf(u_talpo::DataServidor());
    edtDataInicial->SetDate(hoje - 60);
    edtDataFinal->SetDate(hoje);
    LeFiltro();
    TF_EntryGrid5::FormShow(Sender);
}

void TF_ContratoFornecimentoMP::B_LocalizaClick(TComponent* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // Parameters take effect when a query opens, so the table is closed before they change and
    // opened after.
    MainTable->Close();
    LeFiltro();
    MainTable->Open();
}

// The supplier code is rounded to a whole number, since the query compares it for equality. Times
// are cut off both dates; the query then adds a day to the final one, so a final day of 30 takes
// in what was entered at 23:59 on the 30th.
void TF_ContratoFornecimentoMP::LeFiltro() {
    MainTable->ParamByName("CODIGO_EMPRESA")->SetValue(lcbEmpresa->KeyValue());
    MainTable->ParamByName("FORNECEDOR")->SetAsFloat(std::round(edtFornecedor->Value()));
    MainTable->ParamByName("TIPO_PERIODO")->SetAsString(rgPeriodo->ItemIndex() == 1 ? "V" : "E");
    MainTable->ParamByName("DATA_INICIAL")->SetAsDateTime(DateOf(edtDataInicial->Date()));
    MainTable->ParamByName("DATA_FINAL")->SetAsDateTime(DateOf(edtDataFinal->Date()));
    MainTable->ParamByName("SITUACOES")->SetAsString(SituacoesMarcadas());
}

// Prices and adjustments show two decimals, the Funrural percentage one. This touches the display
// and not the stored value.
void TF_ContratoFornecimentoMP::MainTableAfterOpen(TDataSet* DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    for (const char* campo : {"valor_medio_indicador_macho", "valor_medio_indicador_femea", "valor_contrato_macho_avista",
                              "valor_contrato_femea_avista", "valor_contrato_macho_aprazo", "valor_contrato_femea_aprazo",
                              "ajuste_preco_macho_aprazo", "ajuste_preco_femea_aprazo"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
    DataSet->FieldByName("acrescimo_percentual_funrural")->SetDisplayFormat("##,###,##0.0");
}

// The window is handed the list's own table, so a row saved there passes through the handlers
// below and is in the grid without a new search.
void TF_ContratoFornecimentoMP::B_NovoClick(TComponent*) { F_ContratoFornecimentoMPDetalhe->NovoRegistro(MainTable); }

void TF_ContratoFornecimentoMP::B_AlteraClick(TComponent*) {
    F_ContratoFornecimentoMPDetalhe->AlteraRegistro(MainTable);
}

void TF_ContratoFornecimentoMP::B_ExcluiClick(TComponent*) {
    F_ContratoFornecimentoMPDetalhe->ExcluiRegistro(MainTable, true, 0);
}

// Code 0 stands for no supplier filter. An unknown code ends in a message and Abort, which also
// stops btnFornecedorClick when it called this; the label then keeps the last name found.
void TF_ContratoFornecimentoMP::edtFornecedorExit(TComponent*) {
    const double codigo = std::round(edtFornecedor->Value());
    if (codigo == 0) {
        lblFornecedor->SetCaption("<Todos>");
        return;
    }
    double id = 0;
    std::string nome;
    if (!masterdata::BuscaPecuarista(this, codigo, id, nome)) {
        MessageDlg("Atenção! Pecuarista não encontrado no Sistema! ", mtError, {mbOK});
        Abort();
    }
    lblFornecedor->SetCaption(nome);
}

void TF_ContratoFornecimentoMP::btnFornecedorClick(TComponent* Sender) {
    const Variant codigo = masterdata::PesquisaPecuarista();
    // Null means the lookup was left without a choice, so the filter stays as it was.
    if (codigo.IsNull()) return;
    edtFornecedor->SetValue(codigo.AsFloat());
    // Setting the value from code does not leave the field, so the exit handler is called here to
    // bring the label up to date.
    edtFornecedorExit(Sender);
}

// The report reads the contract from the database by its id, so it shows what is stored. The
// device is set on each call because AtualizaPDF uses the same report object with another one.
void TF_ContratoFornecimentoMP::B_PrintClick(TComponent*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    if (!RelatorioContrato->Prepara(MainTable->FieldByName("id_contrato_mp")->AsVariant())) return;
    report::TReport* relatorio = RelatorioContrato->Relatorio;
    relatorio->DeviceType = "Screen";
    relatorio->AllowPrintToFile = true;
    VisualizaRelatorio(relatorio);
}

// For "F" the report is prepared, printed to a private file, read back and written to the row. The
// update comes last, so a failure on the way leaves the stored PDF as it was. The caller has to
// have the contract stored first, since the report runs its own queries.
void TF_ContratoFornecimentoMP::AtualizaPDF(const std::string& Operacao, double IdContratoMP) {
    auto atualiza = framework::NovaConsulta(this, "UPDATE TALPO_PEC.CONTRATO_MP\n"
                                                  "   SET PDF_RELATORIO = :PDF_RELATORIO\n"
                                                  " WHERE ID_CONTRATO_MP = :ID_CONTRATO_MP");
    atualiza->ParamByName("ID_CONTRATO_MP")->SetAsFloat(IdContratoMP);
    if (Operacao != "F") {
        atualiza->ParamByName("PDF_RELATORIO")->SetValue(Variant());
        // A null value carries no type of its own, so the parameter is told that it stands for a
        // blob.
        atualiza->ParamByName("PDF_RELATORIO")->SetDataType(TFieldType::ftBlob);
        atualiza->ExecSQL();
        return;
    }
    // The file's name comes from the id alone, inside a folder of our own
    // that is gone once the PDF is loaded.
    const TPrivateFolder pasta;
    // The format "0" writes the id without separators, so contract 1234 gives
    // ContratoFornecimentoMP_1234.pdf.
    const std::string arquivo =
        CreateExclusiveFile(pasta.Path(), "ContratoFornecimentoMP_" + FormatFloat("0", IdContratoMP) + ".pdf");
    if (!RelatorioContrato->Prepara(IdContratoMP))
        throw Exception("Atenção! Contrato " + FormatFloat("0", IdContratoMP) +
                        " não encontrado para gerar o relatório. Por favor verifique!");
    report::TReport* relatorio = RelatorioContrato->Relatorio;
    relatorio->DeviceType = "PDFFile";
    relatorio->ShowPrintDialog = false;
    relatorio->TextFileName = arquivo;
    try {
        relatorio->Print();
    } catch (...) {
        // The report object is shared and outlives this call, so a failed print must not leave it
        // set to write a file.
        relatorio->DeviceType = "Screen";
        throw;
    }
    relatorio->DeviceType = "Screen";
    // The file has to be read here, while the folder object is still in scope.
    const std::string pdf = ReadPrivateFile(arquivo);
    atualiza->ParamByName("PDF_RELATORIO")->SetAsBlob(Bytes(pdf.begin(), pdf.end()));
    atualiza->ExecSQL();
}

// ---- The contract row ----------------------------------------------------------

void TF_ContratoFornecimentoMP::MainTableAfterInsert(TDataSet* DataSet) {
    auto f = [DataSet](const char* nome) { return DataSet->FieldByName(nome); };
    // The id is drawn as soon as the row is begun, because the edit window opens its child queries
    // with it before the contract is saved.
    f("id_contrato_mp")->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_contrato_mp"));
    f("codigo_empresa")->SetValue(lcbEmpresa->KeyValue());
    f("descricao_empresa")->SetAsString(lcbEmpresa->Text());
    f("data_cadastro")->SetAsDateTime(DateOf(u_talpo::DataServidor()));
    f("usuario_cadastro")->SetAsString(u_talpo::UsuarioBanco());
    f("situacao_aprovacao")->SetAsString("D");
    // Situation and description are computed by the query and not stored. A row that has not been
    // read back needs them set by hand to match the stored "D".
    f("situacao")->SetAsString("D");
    f("descricao_situacao")->SetAsString("Digitação");
    f("dias_media_indicadores")->SetAsFloat(1);
    f("ajuste_preco_macho_aprazo")->SetAsFloat(0);
    f("tp_ajuste_preco_macho_aprazo")->SetAsString("P");
    f("ajuste_preco_femea_aprazo")->SetAsFloat(0);
    f("tp_ajuste_preco_femea_aprazo")->SetAsString("P");
    f("acrescimo_percentual_funrural")->SetAsFloat(0);
    f("desativa_bonus_lote_desclas")->SetAsFloat(0);
    f("desativa_desconto_lote_desclas")->SetAsFloat(0);
    f("preco_base_hedge")->SetAsString("C");
    for (const char* campo : {"valor_medio_indicador_macho", "valor_medio_indicador_femea", "valor_contrato_macho_avista",
                              "valor_contrato_femea_avista", "valor_contrato_macho_aprazo", "valor_contrato_femea_aprazo"})
        f(campo)->SetAsFloat(0);
}

// A failed check shows its message and aborts, so the row stays unsaved and in edit. The order
// matters: the supplier row is changed last, once the dates, the property's owner and the
// conflicts have passed.
void TF_ContratoFornecimentoMP::MainTableBeforePost(TDataSet* DataSet) {
    TField* inicio = DataSet->FieldByName("data_vigencia_inicial");
    TField* fim = DataSet->FieldByName("data_vigencia_final");
    // Equal dates pass, giving a contract of one day. The comparison is made when both dates are
    // filled.
    if (!inicio->IsNull() && !fim->IsNull() && inicio->AsDateTime() > fim->AsDateTime()) {
        MessageDlg("Atenção! Data Vigência Inicial não pode ser maior que a Final!", mtError, {mbOK});
        Abort();
    }
    auto propriedade = framework::NovaConsulta(this, R"(select pr.descricao
  from talpo_pec.propriedade_rural pr
  join talpo_pec.pecuarista p on p.id_entidade = pr.id_entidade
 where pr.id_propriedade_rural = :ID_PROPRIEDADE_RURAL
   and p.id_pecuarista = :ID_PECUARISTA)");
    // An empty property or rancher reads as 0 here, so the ownership query is what turns away a
    // contract without them.
    propriedade->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(DataSet->FieldByName("id_propriedade_rural")->AsFloat());
    propriedade->ParamByName("ID_PECUARISTA")->SetAsFloat(DataSet->FieldByName("id_pecuarista")->AsFloat());
    propriedade->Open();
    if (propriedade->IsEmpty()) {
        MessageDlg("ATENÇÃO! A proriedade rural informada não pertence a este produtor.", mtWarning, {mbOK});
        Abort();
    }
    DataSet->FieldByName("descricao_propriedade")->SetAsString(propriedade->FieldByName("descricao")->AsString());
    F_ContratoFornecimentoMPDetalhe->ValidaConflitoVigenciaContrato(
        DataSet->FieldByName("id_contrato_mp")->AsFloat(), DataSet->FieldByName("id_pecuarista")->AsFloat(),
        DataSet->FieldByName("id_propriedade_rural")->AsFloat(), inicio->AsDateTime(), fim->AsDateTime());
    // An edited contract carries its principal supplier row along. For a new one that row does not
    // exist yet and is made after the post.
    if (DataSet->State() == TDataSetState::dsEdit) F_ContratoFornecimentoMPDetalhe->AcompanhaFornecedorPrincipal();
}

void TF_ContratoFornecimentoMP::MainTableAfterPost(TDataSet* DataSet) {
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    // Stored at once, so the child rows stored next find their contract.
    MainTable->ApplyUpdates();
    // Clears the cached change once it has been sent, so the next ApplyUpdates does not send it
    // again.
    MainTable->CommitUpdates();
    // Has to follow the two calls above, because the supplier row refers to the contract.
    F_ContratoFornecimentoMPDetalhe->CriaFornecedorPrincipal();
}

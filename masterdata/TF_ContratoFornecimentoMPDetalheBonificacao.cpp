/*
 * Edits one bonus row of a contract, or creates many at once, depending on whether MainTable is in
 * insert state when the window is shown. Editing uses controls bound to the row through
 * DS_Bonificacao and leaves saving to the base class. Inserting uses unbound lists and number
 * boxes, and GeraMultiplosRegistros turns each combination of the choices into a row. PreparaModo
 * must run on show and again after each batch, because it reloads the choices and picks the page.
 */
#include "masterdata/TF_ContratoFornecimentoMPDetalheBonificacao.h"

#include "masterdata/Componentes.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using framework::EmEdicao;

namespace {

// Closing first forces a fresh read, so lookup rows changed since the last opening appear. Columns
// are taken by position: the select must give the id first and the text second. The order of the
// result matters too, as Escolhidos later matches it by index.
std::vector<TF_ContratoFornecimentoMPDetalheBonificacao::Item> Itens(TQuery* q) {
    std::vector<TF_ContratoFornecimentoMPDetalheBonificacao::Item> itens;
    q->Close();
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        itens.push_back({q->Fields(0)->AsVariant(), q->Fields(1)->AsString()});
    return itens;
}

// The text in vazio tells the user what an empty selection means, and it has to agree with
// Escolhidos, which takes the whole list when nothing is marked.
TListBox* Lista(TComponent* owner, TWinControl* parent, const char* nome, const char* vazio) {
    auto* grupo = masterdata::Painel(owner, parent, (std::string("Panel_") + nome).c_str());
    masterdata::Rotulo(owner, grupo, (std::string("Label_") + nome).c_str(), vazio);
    auto* lista = CreateComponent<TListBox>(owner, nome);
    lista->SetParent(grupo);
    lista->SetTabStop(true);
    lista->SetMultiSelect(true);
    return lista;
}

} // namespace

// The order matters: the lookup queries must exist before CriaEdicao copies their pointers into
// its table, and pgModo before either page is added to it.
void TF_ContratoFornecimentoMPDetalheBonificacao::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_ContratoFornecimentoMPDetalheBonificacao");
    SetCaption("Contrato Fornecimento de Matéria-Prima-Detalhe-Bonificações");
    // Starts without a dataset because MainTable is bound only in FormShow; the bound controls
    // still need the source object now.
    DS_Bonificacao = masterdata::Fonte(this, "DS_Bonificacao", nullptr);
    // The names sexo and descricao come from the first select of the union and serve as key and
    // display fields of the lookup.
    Q_Sexo = masterdata::Consulta(this, "Q_Sexo", "select 'M' sexo, 'Macho' descricao union all select 'F', 'Fêmea'");
    Q_Idade = masterdata::Consulta(this, "Q_Idade", "select id_idade, descricao from talpo_pec.idade order by id_idade");
    Q_Qualidade = masterdata::Consulta(this, "Q_Qualidade", "select id_qualidade_carcaca, descricao "
                                                            "from talpo_pec.qualidade_carcaca order by id_qualidade_carcaca");
    Q_Linha = masterdata::Consulta(this, "Q_Linha", "select id_linha_abate, descricao from talpo_pec.linha_abate "
                                                    "order by codigo_linha_abate");
    pgModo = masterdata::Paginas(this, this, "pgModo");
    pgModo->SetAlign(alClient);
    CriaEdicao();
    CriaInsercao();
    // Set after the base step, so these handlers replace any that it assigned. The base behaviour
    // stays reachable through the explicit calls inside them.
    B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_ContratoFornecimentoMPDetalheBonificacao::CriaEdicao() {
    tsEdicao = masterdata::Aba(this, pgModo, "tsEdicao", "");
    // With the tab hidden the user cannot switch modes; only PreparaModo selects the page.
    tsEdicao->SetTabVisible(false);
    // The field written and the key looked up are separate because they can differ: id_qualidade
    // on the bonus row takes its value from id_qualidade_carcaca in the lookup.
    const struct {
        const char* nome;
        const char* rotulo;
        const char* campo;
        TQuery* lista;
        const char* chave;
    } listas[] = {{"lcbSexo", "Sexo", "sexo", Q_Sexo, "sexo"},
                  {"lcbIdade", "Idade", "id_idade", Q_Idade, "id_idade"},
                  {"lcbQualidade", "Qualidade", "id_qualidade", Q_Qualidade, "id_qualidade_carcaca"},
                  {"lcbLinha", "Classificação Abate", "id_linha_abate", Q_Linha, "id_linha_abate"}};
    for (const auto& l : listas) {
        masterdata::Rotulo(this, tsEdicao, "", l.rotulo);
        // Two sources meet in each combo: this one supplies the choices, while DS_Bonificacao
        // carries the row that receives the chosen key.
        TDataSource* fonte = masterdata::Fonte(this, (std::string("DS_") + l.lista->Name()).c_str(), l.lista);
        TDBLookupComboBox* combo = masterdata::Lista(this, tsEdicao, l.nome, fonte, l.chave, "descricao");
        combo->SetDataSource(DS_Bonificacao);
        combo->SetDataField(l.campo);
    }
    const struct {
        const char* nome;
        const char* rotulo;
        const char* campo;
    } numeros[] = {{"DBEditPesoInicial", "Peso Inicial", "peso_inicial"},
                   {"DBEditPesoFinal", "Peso Final", "peso_final"},
                   {"DBEditValor", "Bônus / Desconto", "valor"}};
    for (const auto& n : numeros) {
        masterdata::Rotulo(this, tsEdicao, "", n.rotulo);
        masterdata::Campo<TDBNumEdit>(this, tsEdicao, n.nome, DS_Bonificacao, n.campo);
    }
    auto* tipo = masterdata::Campo<TDBRadioGroup>(this, tsEdicao, "rgTipoValor", DS_Bonificacao, "tipo_valor");
    // Items and Values pair up by position, so R$ stores V and % stores P. GeraMultiplosRegistros
    // writes the same codes; change both together.
    tipo->Items.Add("R$");
    tipo->Items.Add("%");
    tipo->Values.Add("V");
    tipo->Values.Add("P");
}

void TF_ContratoFornecimentoMPDetalheBonificacao::CriaInsercao() {
    tsInsercao = masterdata::Aba(this, pgModo, "tsInsercao", "");
    tsInsercao->SetTabVisible(false);
    lstSexo = Lista(this, tsInsercao, "lstSexo", "<Todos>");
    lstIdade = Lista(this, tsInsercao, "lstIdade", "<Todas>");
    lstQualidade = Lista(this, tsInsercao, "lstQualidade", "<Todas>");
    lstLinha = Lista(this, tsInsercao, "lstLinha", "<Todas>");
    // Not bound to a field, since one entry here is copied to many rows. The two decimals match
    // the rounding done before the rows are written.
    auto numero = [this](const char* nome, const char* rotulo) {
        masterdata::Rotulo(this, tsInsercao, "", rotulo);
        auto* edit = CreateComponent<TNumEdit>(this, nome);
        edit->SetParent(tsInsercao);
        edit->SetTabStop(true);
        edit->SetDecimals(2);
        return edit;
    };
    edtPesoInicial = numero("edtPesoInicial", "Peso Inicial");
    edtPesoFinal = numero("edtPesoFinal", "Peso Final");
    edtValor = numero("edtValor", "Bônus / Desconto");
    rgTipo = CreateComponent<TRadioGroup>(this, "rgTipo");
    rgTipo->SetParent(tsInsercao);
    // Position counts: GeraMultiplosRegistros reads index 1 as a percentage.
    rgTipo->Items.Add("R$");
    rgTipo->Items.Add("%");
}

// Reads the live state, so the answer turns false as soon as the pending row is posted or
// cancelled. Without a table it is false.
bool TF_ContratoFornecimentoMPDetalheBonificacao::Inserindo() const {
    return MainTable && MainTable->State() == TDataSetState::dsInsert;
}

void TF_ContratoFornecimentoMPDetalheBonificacao::PreparaModo() {
    // Loading comes before the mode test because it also opens the queries that feed the combos of
    // the edit page.
    sexos_ = Itens(Q_Sexo);
    idades_ = Itens(Q_Idade);
    qualidades_ = Itens(Q_Qualidade);
    linhas_ = Itens(Q_Linha);
    for (TListBox* lista : {lstSexo, lstIdade, lstQualidade, lstLinha}) {
        // Marks are removed before the items go, so a batch cannot inherit the choices of the
        // previous one.
        for (int i = 0; i < lista->Items.Count(); ++i) lista->SetSelected(i, false);
        lista->Items.Clear();
        lista->SetItemIndex(-1);
    }
    for (TNumEdit* edit : {edtPesoInicial, edtPesoFinal, edtValor}) edit->SetValue(0);
    rgTipo->SetItemIndex(0);
    if (!Inserindo()) {
        pgModo->SetActivePage(tsEdicao);
        return;
    }
    const std::pair<TListBox*, const std::vector<Item>*> listas[] = {
        {lstSexo, &sexos_}, {lstIdade, &idades_}, {lstQualidade, &qualidades_}, {lstLinha, &linhas_}};
    // Adds the texts in vector order, so box index i is vector index i. Sorting a box would make
    // Escolhidos return the wrong ids.
    for (const auto& [lista, itens] : listas)
        for (const Item& item : *itens) lista->Items.Add(item.Descricao);
    pgModo->SetActivePage(tsInsercao);
}

void TF_ContratoFornecimentoMPDetalheBonificacao::FormShow(TComponent* Sender) {
    DS_Bonificacao->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    PreparaModo();
}

void TF_ContratoFornecimentoMPDetalheBonificacao::B_NovoClick(TComponent* Sender) {
    if (!Inserindo()) {
        TF_DetailGrid5::B_NovoClick(Sender);
        return;
    }
    // A refused value leaves through Abort, so the new insert and the reset are not reached and
    // the input stays on screen. After a finished run, Novo starts the next insert and PreparaModo
    // empties the choices for it.
    GeraMultiplosRegistros();
    Novo();
    PreparaModo();
}

void TF_ContratoFornecimentoMPDetalheBonificacao::B_GravaClick(TComponent* Sender) {
    if (!Inserindo()) {
        TF_DetailGrid5::B_GravaClick(Sender);
        return;
    }
    // The returned count is not used: the window closes even when every combination was already
    // there and nothing was added.
    GeraMultiplosRegistros();
    Close();
}

// An item takes part when it is itself chosen: choosing by the texts shown
// would also take an item whose description is part of a chosen one's.
std::vector<TF_ContratoFornecimentoMPDetalheBonificacao::Item>
TF_ContratoFornecimentoMPDetalheBonificacao::Escolhidos(const TListBox* lista, const std::vector<Item>& itens) const {
    // No mark means no restriction. If the lookup itself is empty, the result is empty too and the
    // run creates no rows.
    if (lista->SelCount() == 0) return itens;
    std::vector<Item> escolhidos;
    for (size_t i = 0; i < itens.size(); ++i)
        if (lista->Selected(static_cast<int>(i))) escolhidos.push_back(itens[i]);
    return escolhidos;
}

// Walks the product of the four choices and returns how many rows were added. With 2 sexes, no age
// marked out of 3, 1 quality and 2 slaughter lines there are 2 x 3 x 1 x 2 = 12 combinations; if
// one is already stored, 11 are added.
int TF_ContratoFornecimentoMPDetalheBonificacao::GeraMultiplosRegistros() {
    // Rounding comes before the checks, so 0.004 becomes 0.00 and is refused. The duplicate query
    // and the insert then use the same rounded figures.
    const Decimal pesoInicial = Decimal::FromDouble(edtPesoInicial->Value()).Round(2);
    const Decimal pesoFinal = Decimal::FromDouble(edtPesoFinal->Value()).Round(2);
    const Decimal valor = Decimal::FromDouble(edtValor->Value()).Round(2);
    if (pesoInicial <= Decimal()) {
        MessageDlg("Atenção! O Peso Inicial deverá ser maior que zero! ", mtError, {mbOK});
        Abort();
    }
    if (pesoFinal <= Decimal()) {
        MessageDlg("Atenção! O Peso Final deverá ser maior que zero! ", mtError, {mbOK});
        Abort();
    }
    // Only zero is refused: a negative value such as -5.00 passes and is a discount.
    if (valor == Decimal()) {
        MessageDlg("Atenção! O Bônus/Desconto não pode ser zero! ", mtError, {mbOK});
        Abort();
    }
    // Anything but index 1 counts as R$, including no selection at all (-1).
    const bool reais = rgTipo->ItemIndex() != 1;
    // The run's rows go in together or not at all: in a transaction of their
    // own, or as one unit of the transaction already open.
    int gerados = 0;
    masterdata::EmUmaUnidade(MainTable->Database(), [&] {
        // Value and its type are not compared, so an existing combination is skipped and keeps its
        // old value. Weights must match exactly: 400 to 450 does not count as a duplicate of 420
        // to 460.
        auto existe = framework::NovaConsulta(this, R"(select count(*) quantidade
  from talpo_pec.contrato_mp_bonificacao b
 where b.id_contrato_mp = :ID_CONTRATO_MP
   and b.id_qualidade = :ID_QUALIDADE
   and b.sexo = :SEXO
   and b.id_idade = :ID_IDADE
   and b.id_linha_abate = :ID_LINHA_ABATE
   and b.peso_inicial = :PESO_INICIAL
   and b.peso_final = :PESO_FINAL)");
        // Read once from the pending insert, before the posts below move the table on. The loop
        // does not write this field itself.
        const Variant contrato = MainTable->FieldByName("id_contrato_mp")->AsVariant();
        for (const Item& sexo : Escolhidos(lstSexo, sexos_))
            for (const Item& idade : Escolhidos(lstIdade, idades_))
                for (const Item& qualidade : Escolhidos(lstQualidade, qualidades_))
                    for (const Item& linha : Escolhidos(lstLinha, linhas_)) {
                        existe->Close();
                        existe->ParamByName("ID_CONTRATO_MP")->SetValue(contrato);
                        existe->ParamByName("ID_QUALIDADE")->SetValue(qualidade.Id);
                        existe->ParamByName("SEXO")->SetValue(sexo.Id);
                        existe->ParamByName("ID_IDADE")->SetValue(idade.Id);
                        existe->ParamByName("ID_LINHA_ABATE")->SetValue(linha.Id);
                        existe->ParamByName("PESO_INICIAL")->SetAsDecimal(pesoInicial);
                        existe->ParamByName("PESO_FINAL")->SetAsDecimal(pesoFinal);
                        existe->Open();
                        // Skipping comes before the insert, so a duplicate leaves the pending row
                        // unused for the next new combination.
                        if (existe->FieldByName("quantidade")->AsInteger() > 0) continue;
                        // The first row is the insert the dialog opened with.
                        if (!Inserindo()) MainTable->Insert();
                        auto f = [this](const char* nome) { return MainTable->FieldByName(nome); };
                        f("tipo_valor")->SetAsString(reais ? "V" : "P");
                        f("descricao_tipo")->SetAsString(reais ? "R$" : "%");
                        f("sexo")->SetValue(sexo.Id);
                        f("descricao_sexo")->SetAsString(sexo.Descricao);
                        f("id_idade")->SetValue(idade.Id);
                        f("id_qualidade")->SetValue(qualidade.Id);
                        f("id_linha_abate")->SetValue(linha.Id);
                        f("peso_inicial")->SetAsDecimal(pesoInicial);
                        f("peso_final")->SetAsDecimal(pesoFinal);
                        f("valor")->SetAsDecimal(valor);
                        // Posting ends the insert state, which is what makes the next combination
                        // call Insert.
                        MainTable->Post();
                        // Runs for each row while the unit is still open, so an exception from it
                        // undoes the rows already posted in this run.
                        if (OnCommit) OnCommit(0);
                        ++gerados;
                    }
    });
    if (gerados == 0) {
        // Drops the row the dialog opened with, which no combination used, so no blank bonus is
        // left behind.
        if (Inserindo()) MainTable->Cancel();
        return 0;
    }
    // Reached only once the unit has succeeded; after an exception the cached changes are not
    // marked as applied.
    MainTable->CommitUpdates();
    return gerados;
}

/*
 * Turns rows of connector, column, operator and values into the WHERE part of a list's statement
 * and reopens the list with it. Filtro drives the run: it saves the list's own parameters, shows
 * the dialog, cuts the old condition and ORDER BY off a copy of the statement, builds one line per
 * row, and opens the result on QryTeste before it touches the list. A Filtragem made afresh for
 * each OK carries the statement between these steps, while ParametersValues keeps the list's
 * values for the whole run. A refused row brings the dialog back with the rows still in
 * Q_Criterio.
 */
#include "framework/TF_FiltroGlobal2.h"

#include "framework/FormRotinas.h"
#include "framework/TF_Global_Form5.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

namespace {

// Names of the parameters the filter adds; the list's own never take this prefix.
constexpr const char* kPrefixoParametro = "FILTRO_CRITERIO_";

// Tells a value left by an earlier filter from one of the list's own, so that Filtro saves only
// the latter.
bool ParametroDoFiltro(const std::string& nome) { return StartsText(kPrefixoParametro, nome); }

const char* const kMensagemErro = "Erro no Critério de Seleção!";

// The SQL operator of each criteria operator.
const char* OperadorSQL(const std::string& operador) {
    // The names must match the items CreateComponents puts in DBComboBox2, letter for letter; an
    // item without an entry here would be refused by MontaCriterio.
    static const std::pair<const char*, const char*> tabela[] = {
        {"IGUAL", "="},        {"MAIOR", ">"},       {"MAIOR IGUAL", ">="}, {"MENOR", "<"},
        {"MENOR IGUAL", "<="}, {"DIFERENTE", "<>"},  {"NULO", "IS NULL"},   {"DENTRO", "IN"},
        {"ENTRE", "BETWEEN"},  {"CONTENDO", "LIKE"}, {"INICIADO", "LIKE"},  {"FINALIZADO", "LIKE"},
    };
    for (const auto& [nome, sql] : tabela)
        if (operador == nome) return sql;
    // A null answer is the sign for an unknown operator; MontaCriterio turns it into
    // EValorInvalido.
    return nullptr;
}

// One item of a DENTRO list: trimmed, one pair of enclosing single quotes removed.
std::string ItemDentro(const std::string& texto) {
    std::string item = Trim(texto);
    // The size test keeps a lone quote as it is, since there the first and last character are the
    // same one. 'SP' becomes SP, and '' becomes an empty item.
    if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'') item = item.substr(1, item.size() - 2);
    return item;
}

} // namespace

void TF_FiltroGlobal2::CreateComponents() {
    SetCaption("Filtro");
    SetBorderStyle(bsSingle);
    const auto faixa = framework::CriaFaixaFerramentas(this);
    Panel_ToolBar = faixa.Panel_ToolBar;
    Panel_TopToolBar = faixa.Panel_TopToolBar;
    ToolBar1 = faixa.ToolBar1;
    Bevel_Panel = faixa.Bevel_Panel;
    B_OK = framework::CriaBotao(this, ToolBar1, "B_OK", "&OK");
    B_Cancela = framework::CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela");
    B_OK->OnClick = [this](TComponent* s) { B_OK1Click(s); };
    B_Cancela->OnClick = [this](TComponent* s) { B_Cancela1Click(s); };

    Q_Criterio = CreateComponent<TQuery>(this, "Q_Criterio");
    Upd_Criterio = CreateComponent<TUpdateSQL>(this, "Upd_Criterio");
    framework::PreparaConsultaCriterios(*Q_Criterio, Upd_Criterio);
    Q_Criterio->AfterInsert = [this](TDataSet* d) { Q_CriterioAfterInsert(d); };
    DS_Criterio = CreateComponent<TDataSource>(this, "DS_Criterio");
    DS_Criterio->SetDataSet(Q_Criterio);
    QryTeste = CreateComponent<TQuery>(this, "QryTeste");
    QryTeste->SetDatabaseName("Data_Base");

    Panel2 = CreateComponent<TPanel>(this, "Panel2");
    Panel2->SetParent(this);
    Panel2->SetAlign(alTop);
    auto rotulo = [this](const char* name, const char* caption) {
        auto* label = CreateComponent<TLabel>(this, name);
        label->SetParent(Panel2);
        label->SetCaption(caption);
        return label;
    };
    Label1 = rotulo("Label1", "Critério de Seleção");
    Label2 = rotulo("Label2", "Campo");
    Label3 = rotulo("Label3", "Operador");
    Label4 = rotulo("Label4", "Valor");
    DBNavigator1 = CreateComponent<TDBNavigator>(this, "DBNavigator1");
    DBNavigator1->SetParent(Panel2);
    DBNavigator1->SetDataSource(DS_Criterio);
    DBNavigator1->SetVisibleButtons({TNavigateBtn::nbInsert, TNavigateBtn::nbDelete});

    DBCtrlGrid1 = CreateComponent<TDBCtrlGrid>(this, "DBCtrlGrid1");
    DBCtrlGrid1->SetParent(this);
    DBCtrlGrid1->SetAlign(alClient);
    DBCtrlGrid1->SetDataSource(DS_Criterio);
    // The drop-down-list style allows no free typing, so a choice made here is one of the items.
    auto combo = [this](const char* name, const char* field) {
        auto* box = CreateComponent<TDBComboBox>(this, name);
        box->SetParent(DBCtrlGrid1);
        box->SetStyle(csDropDownList);
        box->SetDataSource(DS_Criterio);
        box->SetDataField(field);
        return box;
    };
    DBComboBox3 = combo("DBComboBox3", "CONECTOR");
    DBComboBox3->Items.Add("E");
    DBComboBox3->Items.Add("OU");
    DBComboBox1 = combo("DBComboBox1", "CAMPO");
    DBComboBox2 = combo("DBComboBox2", "OPERADOR");
    for (const char* operador : {"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO", "MAIOR",
                                 "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"})
        DBComboBox2->Items.Add(operador);
    DBComboBox2->OnChange = [this](TComponent* s) { DBComboBox2Change(s); };
    auto edit = [this](const char* name, const char* field) {
        auto* box = CreateComponent<TDBEdit>(this, name);
        box->SetParent(DBCtrlGrid1);
        box->SetDataSource(DS_Criterio);
        box->SetDataField(field);
        return box;
    };
    DBEdit1 = edit("DBEdit1", "VALOR1");
    DBEdit2 = edit("DBEdit2", "VALOR2");
    // Both events are needed because the grid's edit serves whichever row is current: the lock is
    // worked out again each time the user comes to it, by mouse or keyboard.
    DBEdit1->OnClick = [this](TComponent* s) { DBEdit1Click(s); };
    DBEdit1->OnEnter = [this](TComponent* s) { DBEdit1Click(s); };
    DBEdit2->OnClick = [this](TComponent* s) { DBEdit2Click(s); };
    DBEdit2->OnEnter = [this](TComponent* s) { DBEdit2Click(s); };
}

// ---- Row editing --------------------------------------------------------------

void TF_FiltroGlobal2::B_OK1Click(TComponent*) {
    // Taking the focus away makes the edit or combo in use write its pending text to Q_Criterio; a
    // speed button takes no focus itself, so the last typed value would otherwise be missed.
    SetActiveControl(nullptr);
    SetModalResult(mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(TComponent*) { SetModalResult(mrCancel); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("CONECTOR")->SetAsString("E");
    DataSet->FieldByName("OPERADOR")->SetAsString("IGUAL");
    // A column already present in the new row is kept; only a blank one gets the list's first
    // field.
    if (Trim(DataSet->FieldByName("CAMPO")->AsString()).empty())
        DataSet->FieldByName("CAMPO")->SetAsString(CampoDefault);
}

namespace {
std::string OperadorAtual(TQuery* criterio) {
    // With the query closed or without rows the answer is empty, which leaves DBEdit1 open for
    // typing and DBEdit2 locked.
    return criterio->Active() && !criterio->IsEmpty() ? Trim(criterio->FieldByName("OPERADOR")->AsString())
                                                      : std::string();
}

void Bloqueia(TDBEdit* edit, bool bloqueado) {
    edit->SetReadOnly(bloqueado);
    edit->SetCursor(bloqueado ? crNo : crDefault);
}
} // namespace

void TF_FiltroGlobal2::DBEdit1Click(TComponent*) { Bloqueia(DBEdit1, OperadorAtual(Q_Criterio) == "NULO"); }

// Only ENTRE reads a second value, so each other operator locks this edit.
void TF_FiltroGlobal2::DBEdit2Click(TComponent*) { Bloqueia(DBEdit2, OperadorAtual(Q_Criterio) != "ENTRE"); }

void TF_FiltroGlobal2::DBComboBox2Change(TComponent*) {
    // The combo writes its choice on leaving; the rule looks at what was chosen.
    const std::string operador = DBComboBox2->ItemIndex() >= 0 ? DBComboBox2->Items[DBComboBox2->ItemIndex()] : "";
    if (Q_Criterio->IsEmpty()) return;
    // A field can be set only in an edit or insert state; a row just being inserted is left in its
    // own state.
    if (Q_Criterio->State() == TDataSetState::dsBrowse) Q_Criterio->Edit();
    if (operador == "NULO") Q_Criterio->FieldByName("VALOR1")->SetAsString("");
    // Clearing the unused values keeps text typed for an earlier operator from staying hidden in
    // the row, for instance the upper limit after ENTRE is changed to MAIOR.
    if (operador != "ENTRE") Q_Criterio->FieldByName("VALOR2")->SetAsString("");
}

// ---- The filter ---------------------------------------------------------------

void TF_FiltroGlobal2::Filtro(TQuery*& MTable) {
    EnsureCreated();
    DBComboBox1->Items.Clear();
    MTable->GetFieldNames(DBComboBox1->Items);
    // Must be set before the dialog shows, because Q_CriterioAfterInsert gives this column to new
    // rows.
    CampoDefault = MTable->FieldCount() > 0 ? MTable->Fields(0)->FieldName() : std::string();

    ParametersValues.clear();
    for (int i = 0; i < MTable->ParamCount(); ++i) {
        const TParam* p = MTable->Params()[i];
        // Name, type and value are copied now because the statement text is replaced later and
        // RestauraParametros must put them back. Parameters of a previous filter are dropped, as
        // their criteria are rebuilt from the rows.
        if (!ParametroDoFiltro(p->Name())) ParametersValues.push_back({p->Name(), p->DataType(), p->Value()});
    }
    // An open query is left alone, so the rows it already holds are the ones shown.
    if (!Q_Criterio->Active()) Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;
    // A refused criterion is kept: the dialog shows again with the rows as
    // typed, on the refused one, until the filter is applied or cancelled.
    while (!OK && ShowModal() == mrOk) {
        // The row still being edited must be posted before MontaCriterios moves through the rows.
        if (Q_Criterio->State() != TDataSetState::dsBrowse) Q_Criterio->Post();
        // A new one for each try: lines and parameters of a refused round must not mix with the
        // next, and parameter numbers start again at 1.
        Filtragem f;
        f.linhas = MTable->SQL();
        SeparaOrderBy(f);
        try {
            // On a refusal the exception leaves Q_Criterio on the row that caused it, which is how
            // CriterioAtual can name that row and the dialog reopens on it.
            MontaCriterios(f, *MTable);
        } catch (const framework::EDataInvalida&) {
            MessageDlg(std::string(framework::MensagemDataInvalida) + "\r\n" + CriterioAtual(), mtError, {mbOK}, 0);
            continue;
        } catch (const framework::EValorInvalido&) {
            MessageDlg(std::string(kMensagemErro) + "\r\n" + CriterioAtual(), mtError, {mbOK}, 0);
            continue;
        }
        if (TestaFiltro(f)) {
            AplicaNaLista(f, *MTable);
            OK = true;
        } else {
            MessageDlg(kMensagemErro, mtError, {mbOK}, 0);
            // The database refused the statement as a whole, so no single row can be pointed at;
            // the pass has also left the cursor at the end.
            Q_Criterio->First();
        }
    }
    ParametersValues.clear();
}

std::string TF_FiltroGlobal2::CriterioAtual() const {
    std::string criterio = Trim(Q_Criterio->FieldByName("CAMPO")->AsString()) + " " +
                           Trim(Q_Criterio->FieldByName("OPERADOR")->AsString()) + " " +
                           Trim(Q_Criterio->FieldByName("VALOR1")->AsString());
    if (Trim(Q_Criterio->FieldByName("OPERADOR")->AsString()) == "ENTRE")
        criterio += " E " + Trim(Q_Criterio->FieldByName("VALOR2")->AsString());
    return criterio;
}

void TF_FiltroGlobal2::SeparaOrderBy(Filtragem& f) const {
    TStringList& linhas = f.linhas;
    const int w = framework::UltimaLinhaCom(linhas, framework::MarcadorWhere);
    const int o = framework::UltimaLinhaCom(linhas, framework::MarcadorOrderBy);
    if (o > 0) {
        for (int i = o; i < linhas.Count(); ++i) f.orderBy.Add(linhas[i]);
        while (linhas.Count() > o) linhas.Delete(linhas.Count() - 1);
    }
    // The WHERE marker is cut with the old condition; TestaFiltro and AplicaNaLista write it again
    // when there are criteria.
    if (w > 0)
        while (linhas.Count() > w) linhas.Delete(linhas.Count() - 1);
}

void TF_FiltroGlobal2::MontaCriterios(Filtragem& f, const TDataSet& MTable) {
    Q_Criterio->First();
    bool primeiro = true;
    while (!Q_Criterio->Eof()) {
        f.criterios.push_back(MontaCriterio(f, MTable, primeiro));
        primeiro = false;
        Q_Criterio->Next();
    }
}

// One criteria row as a line of the WHERE part; its values become parameters.
std::string TF_FiltroGlobal2::MontaCriterio(Filtragem& f, const TDataSet& MTable, bool primeiro) {
    const std::string conector = Trim(Q_Criterio->FieldByName("CONECTOR")->AsString());
    const std::string operador = Trim(Q_Criterio->FieldByName("OPERADOR")->AsString());
    const std::string valor1 = Q_Criterio->FieldByName("VALOR1")->AsString();
    const std::string valor2 = Q_Criterio->FieldByName("VALOR2")->AsString();
    const TField* campo = framework::CampoDaLista(MTable, Q_Criterio->FieldByName("CAMPO")->AsString());
    const char* sql = OperadorSQL(operador);
    // A column the list does not have, or an operator the dialog does not offer.
    if (!campo || !sql) throw framework::EValorInvalido(operador);

    auto vincula = [&f](const framework::ValorTipado& valor) {
        // The number is the count of values bound so far plus one, across all rows, so names stay
        // unique even when one row binds several.
        const std::string nome = kPrefixoParametro + std::to_string(f.parametros.size() + 1);
        f.parametros.push_back({nome, valor});
        return ":" + nome;
    };
    // LIKE compares text: the column is asked for in its LIKE form below, and the pattern is bound
    // as text whatever the field's type.
    const bool like = std::string(sql) == "LIKE";
    std::string valor;
    if (operador == "NULO") {
    } else if (operador == "DENTRO") {
        // Each item gets its own parameter: A, B as the first row gives (:FILTRO_CRITERIO_1,
        // :FILTRO_CRITERIO_2).
        std::string itens;
        for (const std::string& item : Split(valor1, ','))
            itens += (itens.empty() ? "" : ", ") + vincula(framework::ValorParaCampo(*campo, ItemDentro(item)));
        valor = "(" + itens + ")";
    } else if (operador == "ENTRE") {
        valor = vincula(framework::ValorParaCampo(*campo, valor1));
        valor += " AND " + vincula(framework::ValorParaCampo(*campo, valor2));
    } else if (operador == "CONTENDO") {
        valor = vincula(framework::ValorTexto("%" + Trim(valor1) + "%"));
    } else if (operador == "INICIADO") {
        valor = vincula(framework::ValorTexto(Trim(valor1) + "%"));
    } else if (operador == "FINALIZADO") {
        valor = vincula(framework::ValorTexto("%" + Trim(valor1)));
    } else {
        valor = vincula(framework::ValorParaCampo(*campo, valor1));
    }
    // The first row's connector is ignored, since nothing precedes it. A second row with OU and
    // ENTRE, after a row that bound one value, gives OR, the column, then BETWEEN
    // :FILTRO_CRITERIO_2 AND :FILTRO_CRITERIO_3.
    const std::string sqlConector = primeiro ? "" : conector == "OU" ? "OR" : "AND";
    return sqlConector + "  " + framework::ColunaCondicao(*campo, like) + " " + sql + " " + valor;
}

void TF_FiltroGlobal2::RestauraParametros(TQuery& query, const std::vector<framework::ParametroFiltro>& filtro) const {
    for (const ValorParametro& p : ParametersValues) {
        // A saved parameter may have stood in the condition that was cut off; it is then absent
        // from the new statement and skipped.
        if (TParam* param = query.Params().FindParam(p.nome)) {
            param->SetDataType(p.tipo);
            param->SetValue(p.valor);
        }
    }
    framework::AplicaParametros(query, filtro);
}

// The new statement with no row: the criteria in parentheses, so that an OR
// among them cannot let rows through "AND 1 = 0".
bool TF_FiltroGlobal2::TestaFiltro(const Filtragem& f) {
    TStringList teste;
    teste = f.linhas;
    if (f.criterios.empty()) {
        // With no rows there is still a statement to test, and this condition keeps it from
        // fetching data.
        teste.Add("WHERE 1 = 0");
    } else {
        teste.Add(framework::MarcadorWhere);
        teste.Add("WHERE (");
        for (const std::string& linha : f.criterios) teste.Add(linha);
        teste.Add(")");
        teste.Add("AND 1 = 0");
    }
    QryTeste->Close();
    QryTeste->SQL() = teste;
    bool abriu = false;
    try {
        // The text must be assigned first, because parameters are looked up by name in the query
        // that holds it.
        RestauraParametros(*QryTeste, f.parametros);
        QryTeste->Open();
        abriu = true;
    } catch (const Exception&) {
        // The message the user sees is the filter's own.
    }
    QryTeste->Close();
    return abriu;
}

void TF_FiltroGlobal2::AplicaNaLista(const Filtragem& f, TQuery& MTable) {
    TStringList sql;
    sql = f.linhas;
    // Without criteria no WHERE is written, so confirming an empty grid removes the previous
    // filter.
    if (!f.criterios.empty()) {
        sql.Add(framework::MarcadorWhere);
        sql.Add("WHERE ");
        for (const std::string& linha : f.criterios) sql.Add(linha);
    }
    // SQL wants ORDER BY after the condition, which is why SeparaOrderBy set these lines aside.
    for (int i = 0; i < f.orderBy.Count(); ++i) sql.Add(f.orderBy[i]);
    // The list is closed only here, after the test has passed, so a refused filter leaves its
    // current rows on screen.
    MTable.Close();
    MTable.SQL() = sql;
    RestauraParametros(MTable, f.parametros);
    MTable.Open();
}

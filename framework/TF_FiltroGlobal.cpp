/*
 * Builds the select statement of a list from a condition the user composes and an order the user
 * picks. Filtro is the way in: it takes the list's dataset, keeps that list's own parameter
 * values, fills the field lists and then shows the window or, when hidden, goes straight to
 * PassoOK. The operator buttons only append text to the memo; PassoOK translates that text, wraps
 * SQL_MAINTABLE as a subquery and tries the result on Query1 before accepting it. SQL_MAINTABLE
 * and CONDICAO_EXTRA are read there, so they must be set before Filtro is called.
 */
#include "framework/TF_FiltroGlobal.h"

#include "framework/CondicaoFiltro.h"
#include "framework/FormRotinas.h"
#include "framework/TF_Global_Form5.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

TF_FiltroGlobal* F_FiltroGlobal = nullptr;

namespace {

// Shared by two steps that must agree: PassoOK hands it to TraduzCondicao for the parameters of
// the typed condition, and Filtro uses it to tell those parameters from the list's own.
constexpr const char* kPrefixo = "FILTRO_CONDICAO_";

// The prompt and SQL of each comparison button.
struct Comparacao {
    const char* caption;
    const char* operador;
    const char* titulo;
};

// Null for a caption that is not a comparison, which is how OperadorClick knows to go on to its
// other buttons. The table is static, so the pointer stays valid after the return.
const Comparacao* ComparacaoDe(const std::string& caption) {
    static const Comparacao tabela[] = {
        {"=", "=", "Valor igual a"},    {"<>", "<>", "Diferente de"},        {"<", "<", "Menor que"},
        {">", ">", "Maior que"},        {"<=", "<=", "Menor ou igual a"},    {">=", ">=", "Maior ou igual a"},
    };
    for (const Comparacao& c : tabela)
        if (caption == c.caption) return &c;
    return nullptr;
}

// Quotes a text for SQL, doubling each inner quote so that it does not end the literal: D'Avila
// becomes 'D''Avila'.
std::string Literal(const std::string& texto) {
    std::string literal = "'";
    for (char c : texto) {
        literal += c;
        if (c == '\'') literal += '\'';
    }
    return literal + "'";
}

// The chosen order keeps its direction inside the item text, so the field name has to be cut out
// of it: "NOME desc" gives "NOME", and "NOME" comes back as it is. The size test requires at least
// one character before the suffix.
std::string SemDesc(const std::string& item) {
    const std::string sufixo = " desc";
    const bool desc = item.size() > sufixo.size() && SameText(item.substr(item.size() - sufixo.size()), sufixo);
    return desc ? item.substr(0, item.size() - sufixo.size()) : item;
}

} // namespace

void TF_FiltroGlobal::CreateComponents() {
    SetCaption("Filtro");
    const auto faixa = framework::CriaFaixaFerramentas(this);
    Panel_ToolBar = faixa.Panel_ToolBar;
    Panel_TopToolBar = faixa.Panel_TopToolBar;
    ToolBar1 = faixa.ToolBar1;
    Bevel_Panel = faixa.Bevel_Panel;
    B_OK = framework::CriaBotao(this, ToolBar1, "B_OK", "&OK");
    B_Cancela = framework::CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela");
    B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };

    PageControl1 = CreateComponent<TPageControl>(this, "PageControl1");
    PageControl1->SetParent(this);
    TabSheet1 = CreateComponent<TTabSheet>(this, "TabSheet1");
    TabSheet1->SetPageControl(PageControl1);
    TabSheet1->SetCaption("Critério de Seleção");
    ListFieldWhere = CreateComponent<TListBox>(this, "ListFieldWhere");
    ListFieldWhere->SetParent(TabSheet1);
    ListFieldWhere->SetHint("Campos disponíveis");
    MemoWhere = CreateComponent<TMemo>(this, "MemoWhere");
    MemoWhere->SetParent(TabSheet1);
    MemoWhere->SetHint("Critério");
    SpeedButton1 = framework::CriaBotao(this, TabSheet1, "SpeedButton1", "&Limpar");
    SpeedButton2 = framework::CriaBotao(this, TabSheet1, "SpeedButton2", "&Restaurar");
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
    GroupBox1 = CreateComponent<TGroupBox>(this, "GroupBox1");
    GroupBox1->SetParent(TabSheet1);
    GroupBox1->SetCaption("Operadores");
    // All the operator buttons share one handler, which tells them apart by caption. A caption
    // changed below must be changed in OperadorClick or ComparacaoDe too.
    auto operador = [this](const char* name, const char* caption, const char* hint) {
        auto* button = framework::CriaBotao(this, GroupBox1, name, caption, hint);
        button->OnClick = [this](TComponent* s) { OperadorClick(s); };
        return button;
    };
    B_Igual = operador("B_Igual", "=", "Igual");
    B_Diferente = operador("B_Diferente", "<>", "Diferente");
    B_Menor = operador("B_Menor", "<", "Menor");
    B_Maior = operador("B_Maior", ">", "Maior");
    B_MenorIgual = operador("B_MenorIgual", "<=", "Menor ou Igual");
    B_MaiorIgual = operador("B_MaiorIgual", ">=", "Maior ou Igual");
    B_AbreParenteses = operador("B_AbreParenteses", "(", "Abre Parênteses");
    B_FechaParenteses = operador("B_FechaParenteses", ")", "Fecha Parênteses");
    B_E = operador("B_E", "E", "");
    B_OU = operador("B_OU", "OU", "");
    B_Iniciado = operador("B_Iniciado", "Iniciado por", "");
    B_Contendo = operador("B_Contendo", "Contendo", "");
    B_Finalizado = operador("B_Finalizado", "Finalizado por", "");
    B_Periodo = operador("B_Periodo", "Período", "");

    TabSheet2 = CreateComponent<TTabSheet>(this, "TabSheet2");
    TabSheet2->SetPageControl(PageControl1);
    TabSheet2->SetCaption("Ordem");
    ListFieldOrder = CreateComponent<TListBox>(this, "ListFieldOrder");
    ListFieldOrder->SetParent(TabSheet2);
    ListFieldOrderSelect = CreateComponent<TListBox>(this, "ListFieldOrderSelect");
    ListFieldOrderSelect->SetParent(TabSheet2);
    ckDesc = CreateComponent<TCheckBox>(this, "ckDesc");
    ckDesc->SetParent(TabSheet2);
    ckDesc->SetCaption("Decrescente");
    B_adiciona = framework::CriaBotao(this, TabSheet2, "B_adiciona", "&Adiciona >>");
    B_Remove = framework::CriaBotao(this, TabSheet2, "B_Remove", "<< &Remove");
    B_adiciona->OnClick = [this](TComponent* s) { B_adicionaClick(s); };
    B_Remove->OnClick = [this](TComponent* s) { B_RemoveClick(s); };
    ListFieldOrder->OnDblClick = [this](TComponent* s) { B_adicionaClick(s); };
    ListFieldOrderSelect->OnDblClick = [this](TComponent* s) { B_RemoveClick(s); };

    // Used only by PassoOK to try a statement, so the list's dataset keeps its SQL and its rows
    // while the filter is being checked.
    Query1 = CreateComponent<TQuery>(this, "Query1");
    Query1->SetDatabaseName("Data_Base");
}

// ---- The dialog -------------------------------------------------------------------

std::string TF_FiltroGlobal::Filtro(TQuery*& MainTable, bool Oculto) {
    EnsureCreated();
    MTable = MainTable;
    // Only the list's own parameters are kept. Those with the filter prefix belong to a condition
    // applied earlier, and PassoOK produces new ones from the current memo.
    ParametersValues.clear();
    for (int i = 0; i < MTable->ParamCount(); ++i) {
        const TParam* p = MTable->Params()[i];
        if (!StartsText(kPrefixo, p->Name())) ParametersValues.push_back({p->Name(), p->DataType(), p->Value()});
    }
    // Marks where the list's own values end, because PassoOK later appends the filter's values to
    // the same vector.
    ParametersCount = static_cast<int>(ParametersValues.size());
    // The field names come from the dataset, so a closed one is opened first; it is left open.
    if (!MTable->Active()) MTable->Open();
    ListFieldWhere->Items.Clear();
    MTable->GetFieldNames(ListFieldWhere->Items);
    // The chosen order keeps only fields of the list.
    TStringList escolhidos;
    // The window keeps its chosen order between calls, and the dataset may now have other fields.
    // With "NOME desc" and "CIDADE" chosen and a list without CIDADE, only "NOME desc" stays.
    for (int i = 0; i < ListFieldOrderSelect->Items.Count(); ++i)
        if (ListFieldWhere->Items.IndexOf(SemDesc(ListFieldOrderSelect->Items[i])) >= 0)
            escolhidos.Add(ListFieldOrderSelect->Items[i]);
    ListFieldOrderSelect->Items = escolhidos;
    ListFieldOrder->Items.Clear();
    // The available fields are those not chosen in either direction, so a field is never offered
    // and chosen at once.
    for (int i = 0; i < ListFieldWhere->Items.Count(); ++i) {
        const std::string& campo = ListFieldWhere->Items[i];
        if (escolhidos.IndexOf(campo) < 0 && escolhidos.IndexOf(campo + " desc") < 0) ListFieldOrder->Items.Add(campo);
    }
    // The text as it stood on entry, which Restaurar puts back.
    StrWhere = MemoWhere->Text();

    // A hidden call applies the memo and order already in the window. When the filter is refused,
    // or the user cancels below, the caller gets the dataset's current SQL back, so the result is
    // a statement in either case.
    if (Oculto) return PassoOK() ? ResultCommand : MTable->SQL().Text();
    ResultCommand.clear();
    if (ShowModal() == mrOk) return ResultCommand;
    return MTable->SQL().Text();
}

// The window closes only when PassoOK accepts the filter; after a refusal it stays open with the
// text still there to correct.
void TF_FiltroGlobal::B_OKClick(TComponent*) {
    SetActiveControl(nullptr);
    if (PassoOK()) SetModalResult(mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(TComponent*) { SetModalResult(mrCancel); }

// Empty when no field is chosen, so that no ORDER BY is added. The items keep their order in the
// list, which makes the first one the main sort key; an item that differs from its bare name is a
// descending one.
std::string TF_FiltroGlobal::ParteOrdem() const {
    if (ListFieldOrderSelect->Items.Count() == 0) return {};
    std::string ordem;
    for (int i = 0; i < ListFieldOrderSelect->Items.Count(); ++i) {
        const std::string& item = ListFieldOrderSelect->Items[i];
        const std::string campo = SemDesc(item);
        ordem += (ordem.empty() ? "" : ",") + framework::NomeEntreAspas(campo) + (campo != item ? " desc" : "");
    }
    return "/* Clausula ORDER BY */ order by " + ordem;
}

// Builds and tries the statement. On true, ResultCommand and ParametersValues belong together; on
// false the user has already seen the message and ParametersValues is unchanged. An empty memo is
// valid and leaves just CONDICAO_EXTRA, or no condition at all.
bool TF_FiltroGlobal::PassoOK() {
    std::vector<framework::ParametroFiltro> filtro;
    std::string condicao;
    try {
        const std::string memo = Trim(MemoWhere->Text());
        std::string digitada;
        if (!memo.empty()) {
            auto traduzida = framework::TraduzCondicao(memo, *MTable, kPrefixo);
            digitada = traduzida.sql;
            filtro = std::move(traduzida.parametros);
        }
        const std::string extra = Trim(CONDICAO_EXTRA);
        // The parentheses keep an OR inside its own part. Without them, A OR B joined to an extra
        // C would be read as A OR (B AND C).
        if (!digitada.empty() && !extra.empty()) condicao = "(" + digitada + ") AND (" + extra + ")";
        else if (!digitada.empty()) condicao = "(" + digitada + ")";
        else if (!extra.empty()) condicao = "(" + extra + ")";
    } catch (const framework::ECondicaoInvalida& e) {
        MessageDlg("Erro no filtro!\r\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r\n" + e.Message(), mtError,
                   {mbOK}, 0);
        return false;
    }
    // As a subquery, the list's select can have its own WHERE or joins, and the filter and order
    // refer to its result columns by name.
    const std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    const std::string ordem = ParteOrdem();
    ResultCommand = base + (condicao.empty() ? "" : "\n where " + condicao) + (ordem.empty() ? "" : "\n" + ordem);
    // The trial statement has the same condition plus 1 = 0, so the database checks names, syntax
    // and types but returns no rows.
    SQLCommand = base + (condicao.empty() ? "\n where 1 = 0" : "\n where " + condicao + " and 1 = 0");

    // Starts again from the list's own values, so parameters of a previous acceptance are not
    // carried over.
    std::vector<ValorParametro> todos(ParametersValues.begin(), ParametersValues.begin() + ParametersCount);
    for (const auto& p : filtro) todos.push_back({p.nome, p.valor.tipo, p.valor.valor});
    Query1->Close();
    Query1->SQL().SetText(SQLCommand);
    try {
        // Values are bound by name, and a name the statement does not contain is skipped.
        for (const ValorParametro& p : todos)
            if (TParam* param = Query1->Params().FindParam(p.nome)) {
                param->SetDataType(p.tipo);
                param->SetValue(p.valor);
            }
        Query1->Open();
        Query1->Close();
    } catch (const Exception& e) {
        Query1->Close();
        MessageDlg("Erro no filtro!\r\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r\n" + e.Message(), mtError,
                   {mbOK}, 0);
        return false;
    }
    // Stored only after the trial has succeeded: the list's own values first, then the filter's.
    ParametersValues = std::move(todos);
    return true;
}

// ---- Condition editing --------------------------------------------------------------

void TF_FiltroGlobal::SpeedButton1Click(TComponent*) { MemoWhere->Lines().Clear(); }

void TF_FiltroGlobal::SpeedButton2Click(TComponent*) { MemoWhere->Lines().SetText(StrWhere); }

void TF_FiltroGlobal::Acrescenta(const std::string& texto) { MemoWhere->SetText(MemoWhere->Text() + texto); }

// Null when no field is selected or before Filtro has set the dataset; OperadorClick checks for it
// before using the field.
const TField* TF_FiltroGlobal::CampoEscolhido() const {
    const int i = ListFieldWhere->ItemIndex();
    return i >= 0 && MTable ? framework::CampoDaLista(*MTable, ListFieldWhere->Items[i]) : nullptr;
}

// Writes the typed value as SQL for the field. False means the error was already shown, so the
// caller just stops. A field that CampoData does not take as a date gets a quoted literal, numbers
// included.
bool TF_FiltroGlobal::EscreveValor(const TField& campo, const std::string& texto, std::string& literal) {
    if (!framework::CampoData(campo)) {
        literal = Literal(texto);
        return true;
    }
    TDateTime data;
    if (!TryStrToDateTime(Trim(texto), data)) {
        MessageDlg("Data Inválida!\r\nEstilo válido : DD/MM/AAAA", mtError, {mbOK}, 0);
        return false;
    }
    // DateOf drops any time typed, so the literal stands for the day alone.
    literal = "TO_DATE('" + DateToStr(DateOf(data)) + "', 'DD-MM-YYYY')";
    return true;
}

// Connectives and parentheses need no field and are handled first. The other buttons need the
// selected field and ask for a value; cancelling a prompt leaves the memo as it was.
void TF_FiltroGlobal::OperadorClick(TComponent* Sender) {
    const std::string caption = static_cast<TControl*>(Sender)->Caption();
    if (caption == "E") return Acrescenta(" AND ");
    if (caption == "OU") return Acrescenta(" OR ");
    if (caption == "(") return Acrescenta(" ( ");
    if (caption == ")") return Acrescenta(" ) ");
    const TField* campo = CampoEscolhido();
    std::string valor, literal;
    if (const Comparacao* c = ComparacaoDe(caption)) {
        if (!campo) {
            MessageDlg("Selecione um campo disponível!", mtError, {mbOK}, 0);
            return;
        }
        // The checks run from left to right: the value is converted only after the prompt is
        // confirmed with some text. Choosing NOME, ">=" and typing M appends the field name, >=
        // and 'M'.
        if (!InputQuery(c->titulo, c->titulo, valor) || valor.empty() || !EscreveValor(*campo, valor, literal)) return;
        return Acrescenta(" " + framework::NomeEntreAspas(campo->FieldName()) + " " + c->operador + " " + literal);
    }
    if (caption == "Período") {
        if (!campo) {
            MessageDlg("Selecione um campo disponível!", mtError, {mbOK}, 0);
            return;
        }
        std::string final, literalFinal;
        if (!InputQuery("Período", "Valor Inicial", valor) || !InputQuery("Período", "Valor Final", final)) return;
        // Both ends are converted before anything is appended, so an invalid final date does not
        // leave half a condition in the memo. BETWEEN includes both ends.
        if (!EscreveValor(*campo, valor, literal) || !EscreveValor(*campo, final, literalFinal)) return;
        return Acrescenta(framework::NomeEntreAspas(campo->FieldName()) + " BETWEEN " + literal + " AND " +
                          literalFinal);
    }
    // Iniciado por, Contendo, Finalizado por.
    if (!campo) throw Exception("Nenhum campo foi selecionado !");
    if (!InputQuery(caption, caption, valor) || valor.empty()) return;
    // The button decides where the wildcard goes: for SILVA, "Iniciado por" gives SILVA%,
    // "Contendo" gives %SILVA% and "Finalizado por" gives %SILVA.
    const std::string padrao = caption == "Iniciado por" ? valor + "%" : caption == "Contendo" ? "%" + valor + "%" : "%" + valor;
    Acrescenta(" " + framework::NomeEntreAspas(campo->FieldName()) + " like " + Literal(padrao));
}

void TF_FiltroGlobal::B_adicionaClick(TComponent*) {
    const int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    // The item is copied before it is deleted, since the index refers to the list it leaves. The
    // direction is fixed at this moment; changing the check box later does not affect fields
    // already chosen.
    ListFieldOrderSelect->Items.Add(ListFieldOrder->Items[i] + (ckDesc->Checked() ? " desc" : ""));
    ListFieldOrder->Items.Delete(i);
}

void TF_FiltroGlobal::B_RemoveClick(TComponent*) {
    const int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    // The field returns without its direction and goes to the end of the available list; the next
    // call of Filtro puts it back in dataset order.
    ListFieldOrder->Items.Add(SemDesc(ListFieldOrderSelect->Items[i]));
    ListFieldOrderSelect->Items.Delete(i);
}

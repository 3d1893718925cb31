/*
 * Creates further instalments of the payable title open in F_Titulo_Pagar_Detalhe by copying its
 * database row and its cost lines. B_OKClick checks the count, saves pending edits of the title
 * and runs GeraParcelas, which for each instalment works out the due date, the key, the value and
 * the number, refuses a duplicate number, and calls InsereParcela. The number and its counter K
 * carry over from one turn to the next, as does the running date, so the order of the loop
 * matters. A forecast ("Previsão") differs in origin, issue date and local company.
 */
#include "payables/TF_GerarParcelasContasPagar.h"

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"

using namespace platform;

// Cleared by the destructor, so it does not keep pointing at a freed window.
TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

namespace {

// Item indexes of the radio groups, so they must follow the order of the lines given to
// Items.SetText in CreateComponents. The third due date rule, "Projeção Dias", has index 2.
constexpr int DataFixa = 0, DiaFixo = 1;
constexpr int Previsao = 1;

// Skips a control that cannot take the focus at the moment, such as one on the hidden Panel2.
void Foca(TWinControl* control) {
    if (control->CanFocus()) control->SetFocus();
}

TEdit* Texto(TComponent* owner, TWinControl* parent, const char* name, const char* text = "") {
    auto* edit = CreateComponent<TEdit>(owner, name);
    edit->SetParent(parent);
    edit->SetText(text);
    return edit;
}

// Looks the dataset up through the detail form at each call, so that form must exist for as long
// as this window is used.
TQuery& Titulo() { return *F_Titulo_Pagar_Detalhe->MainTable; }

} // namespace

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar() {
    // The test keeps a window being destroyed from clearing the pointer of another one that has
    // replaced it.
    if (F_GerarParcelasContasPagar == this) F_GerarParcelasContasPagar = nullptr;
}

void TF_GerarParcelasContasPagar::CreateComponents() {
    using namespace framework;
    TF_Single_Form::CreateComponents();
    SetCaption("Gerar Parcelas Contas Pagar");
    B_OK = Botao(this, this, "B_OK", "&OK", "Grava e fecha a tela");
    Rotulo(this, this, "Label1", "Parcelas");
    Edit1 = Texto(this, this, "Edit1", "1");
    AdrockRadioGroup1 = CreateComponent<TRadioGroup>(this, "AdrockRadioGroup1");
    AdrockRadioGroup1->SetParent(this);
    // The position of a line is the ItemIndex that Vencimento and AdrockRadioGroup1Click test;
    // reordering the lines changes the rule applied.
    AdrockRadioGroup1->Items.SetText("Data Fixa\nDia Fixo\nProjeção Dias");
    cxDateEdit1 = CreateComponent<TcxDateEdit>(this, "cxDateEdit1");
    cxDateEdit1->SetParent(this);
    Edit2 = Texto(this, this, "Edit2", "30");
    edtDiaFixo = Texto(this, this, "edtDiaFixo");
    Label4 = Rotulo(this, this, "Label4", "Valor Parcela");
    Label7 = Rotulo(this, this, "Label7", "");
    Label5 = Rotulo(this, this, "Label5", "");
    Label6 = Rotulo(this, this, "Label6", "");
    Label8 = Rotulo(this, this, "Label8", "");
    DBText1 = CreateComponent<TDBText>(this, "DBText1");
    DBText1->SetParent(this);
    cxRadioGroup1 = CreateComponent<TRadioGroup>(this, "cxRadioGroup1");
    cxRadioGroup1->SetParent(this);
    cxRadioGroup1->Items.SetText("Manter  Origem\nPrevisão");
    Panel2 = Painel(this, this, "Panel2");
    EditEmpresaLocal = Texto(this, Panel2, "EditEmpresaLocal");
    B_Local = Botao(this, Panel2, "B_Local", "...");
    Label10 = Rotulo(this, Panel2, "Label10", "");
    Rotulo(this, Panel2, "Label11", "Emissão");
    cxDateEdit2 = CreateComponent<TcxDateEdit>(this, "cxDateEdit2");
    cxDateEdit2->SetParent(Panel2);

    Edit1->OnExit = [this](TComponent* s) { Edit1Exit(s); };
    AdrockRadioGroup1->OnClick = [this](TComponent* s) { AdrockRadioGroup1Click(s); };
    cxRadioGroup1->OnClick = [this](TComponent* s) { cxRadioGroup1Click(s); };
    B_Local->OnClick = [this](TComponent* s) { B_LocalClick(s); };
    EditEmpresaLocal->OnExit = [this](TComponent* s) { EditEmpresaLocalExit(s); };
    // F3 opens the same company search as the button beside the field.
    EditEmpresaLocal->OnKeyDown = [this](TComponent* s, Word& key, TShiftState) {
        if (key == VK_F3) B_LocalClick(s);
    };
    B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

// ---- Show and fields --------------------------------------------------------------------------

void TF_GerarParcelasContasPagar::FormShow(TComponent* Sender) {
    TF_Single_Form::FormShow(Sender);
    int64_t quantidade = 0;
    // Normalises a valid count, for example " 007" to "7", and leaves other text for Edit1Exit and
    // B_OKClick to deal with.
    if (TryStrToInt(Trim(Edit1->Text()), quantidade)) Edit1->SetText(FormatFloat("####", static_cast<double>(quantidade)));
    v_new_sequencial = 0;
    cxRadioGroup1->SetItemIndex(0);
    // Called directly so that Panel2 is hidden even if setting the index raises no click, for
    // instance because it was already 0.
    cxRadioGroup1Click(cxRadioGroup1);
}

void TF_GerarParcelasContasPagar::Edit1Exit(TComponent*) {
    if (Trim(Edit1->Text()).empty()) {
        MessageDlg("Digite a quantidade de parcelas !", mtError, {mbOK}, 0);
        Foca(Edit1);
        throw EAbort();
    }
    // The result is dropped on purpose: the call is there to throw when the text is not a whole
    // number.
    StrToInt(Trim(Edit1->Text()));
}

void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click(TComponent*) {
    const int regra = AdrockRadioGroup1->ItemIndex();
    // One input per rule: the date, the day of the month or the number of days. With no rule
    // chosen, all three are hidden.
    cxDateEdit1->SetVisible(regra == DataFixa);
    // Choosing "Data Fixa" puts the title's original due date back, replacing a date typed before.
    // GeraParcelas reads this field as the base date for the other rules too.
    if (regra == DataFixa) cxDateEdit1->SetDate(Titulo().FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
    edtDiaFixo->SetVisible(regra == DiaFixo);
    Edit2->SetVisible(regra == 2);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(TComponent*) {
    const bool previsao = cxRadioGroup1->ItemIndex() == Previsao;
    Panel2->SetVisible(previsao);
    if (!previsao) return;
    // Each switch to "Previsão" starts from the title's own company and issue date, so values
    // typed earlier in the panel are replaced.
    EditEmpresaLocal->SetText(Titulo().FieldByName("CODIGO_EMPRESA_LOCAL")->AsString());
    Label10->SetCaption(Titulo().FieldByName("RAZAO_SOCIAL_LOCAL")->AsString());
    cxDateEdit2->SetDate(Titulo().FieldByName("DATA_EMISSAO")->AsDateTime());
}

void TF_GerarParcelasContasPagar::B_LocalClick(TComponent*) {
    Foca(EditEmpresaLocal);
    // Limited to the companies listed in EMPRESAS_PERMITIDAS. A null result means nothing was
    // chosen, and the field keeps its text.
    const Variant escolhido = F_PesquisaGlobal2->Open(
        R"(SELECT /*PRG#6123*/ CODIGO_EMPRESA "Código Empresa", RAZAO_SOCIAL "Razão Social" FROM TALPO_FIS.EMPRESA
 WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TALPO.EMPRESAS_PERMITIDAS))",
        1, 2, 1, pgWordSearch);
    if (escolhido.IsNull()) return;
    EditEmpresaLocal->SetText(escolhido.AsString());
    // Setting the text does not leave the field, so the exit handler is called to look up the
    // name.
    EditEmpresaLocalExit(EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(TComponent*) {
    const std::string codigo = Trim(EditEmpresaLocal->Text());
    if (codigo.empty()) return;
    // The code is looked up as a number, so text that is not one makes StrToInt throw here.
    const Variant nome = u_talpo::BuscaValor("TALPO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "",
                                             Variant(static_cast<double>(StrToInt(codigo))));
    // An unknown code blanks the name, so the previous company's name does not stay beside it.
    Label10->SetCaption(nome.IsNull() ? std::string() : nome.AsString());
}

// ---- Generation -------------------------------------------------------------------------------

std::string TF_GerarParcelasContasPagar::NumeroParcela(const std::string& numeroOrigem, int& K) {
    // Slashes become dashes in a copy, so both separators are searched for alike. The replacement
    // keeps the length, so positions found in s are valid in numeroOrigem too.
    std::string s = numeroOrigem;
    for (char& c : s)
        if (c == '/') c = '-';
    const size_t primeiro = s.find('-');
    std::string prefixo, sufixo;
    if (primeiro == std::string::npos) {
        // A number without separators is the first instalment of itself.
        prefixo = numeroOrigem;
        // K at 0 or below means the first call for this title. "123" gives K = 2 and "123-2"; the
        // next call receives "123-2" and takes the other path, giving "123-3".
        if (K <= 0) K = 2;
        else ++K;
        return prefixo + "-" + std::to_string(K);
    }
    prefixo = s.substr(0, primeiro);
    const std::string resto = s.substr(primeiro + 1);
    const size_t segundo = resto.find('-');
    // Cut from the original text, so later slashes survive: "123/1/4" has the suffix "4", and
    // "123/1/4/B" has "4/B".
    if (segundo != std::string::npos) sufixo = numeroOrigem.substr(primeiro + 1 + segundo + 1);
    if (K <= 0) {
        // On the first call the counter continues from the number's own middle part: "123/1/4"
        // gives "1", hence K = 2. An empty part, as in "123-", counts as 1; one that is not a
        // number, as in "123-A", restarts at K = 1.
        std::string parcela = segundo == std::string::npos ? resto : resto.substr(0, segundo);
        if (parcela.empty()) parcela = "1";
        int64_t numero = 0;
        K = TryStrToInt(parcela, numero) ? static_cast<int>(numero) + 1 : 1;
    } else {
        ++K;
    }
    // The result uses a dash before the counter and a slash before the suffix: "123/1/4" becomes
    // "123-2/4", then "123-3/4". That form can be parsed again by the next call.
    return prefixo + "-" + std::to_string(K) + (sufixo.empty() ? "" : "/" + sufixo);
}

// Call it once per instalment and in order: under the days rule it moves corrente forward each
// time. The other two rules work from base alone and leave corrente untouched.
TDateTime TF_GerarParcelasContasPagar::Vencimento(int parcela, TDateTime base, TDateTime& corrente) {
    switch (AdrockRadioGroup1->ItemIndex()) {
    case DataFixa: return base;
    case DiaFixo: {
        // The base date plus the months; on the typed day when there is one,
        // held to the month's last day.
        auto q = framework::NovaConsulta(this, R"(WITH P AS (SELECT CAST(:DATA AS date) D, CAST(:PARCELA AS integer) N,
                  CAST(NULLIF(:DIA, '') AS integer) DIA),
     M AS (SELECT ADD_MONTHS(P.D, P.N) A, P.DIA FROM P)
SELECT CASE WHEN M.DIA IS NULL THEN CAST(M.A AS timestamp)
            ELSE CAST(date_trunc('month', M.A) AS timestamp)
                 + (LEAST(M.DIA, CAST(EXTRACT(DAY FROM LAST_DAY(M.A)) AS integer)) - 1) * interval '1 day' END
  FROM M)");
        q->ParamByName("DATA")->SetAsDateTime(base);
        q->ParamByName("PARCELA")->SetAsInteger(parcela);
        int64_t dia = 0;
        const std::string texto = Trim(edtDiaFixo->Text());
        // An empty text becomes null in the query, which then keeps the base date's own day as far
        // as the month allows. With base 15 January 2024, parcela 1 and day 31, the result is 29
        // February.
        q->ParamByName("DIA")->SetAsString(!texto.empty() && TryStrToInt(texto, dia) && dia >= 1 ? texto : "");
        q->Open();
        return q->Fields(0)->AsDateTime();
    }
    default:
        // Intervals add up: 30 days from 10 January 2023 give 9 February, then 11 March. This
        // branch also serves when no rule is selected.
        corrente = IncDay(corrente, static_cast<int>(StrToInt(Trim(Edit2->Text()))));
        return corrente;
    }
}

void TF_GerarParcelasContasPagar::B_OKClick(TComponent*) {
    const std::string texto = Trim(Edit1->Text());
    int64_t quantidade = texto.empty() ? 0 : StrToInt(texto);
    // A count below one would generate nothing and still report success.
    if (quantidade < 1) {
        MessageDlg("Digite a quantidade de parcelas !", mtError, {mbOK}, 0);
        Foca(Edit1);
        return;
    }
    if (MessageDlg("Confirma a criação das parcelas?", mtInformation, {mbYes, mbNo}, 0) != mrYes) {
        Foca(Edit1);
        return;
    }
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    TQuery& t = Titulo();
    // The inserts copy the title from the database, not from the screen, so pending edits have to
    // be stored first. A title with DATA_BAIXA filled in is not saved here.
    if (detalhe.AtivaOuDesativa && t.FieldByName("DATA_BAIXA")->IsNull() && framework::EmEdicao(&t)) detalhe.Grava();
    try {
        GeraParcelas(static_cast<int>(quantidade));
    } catch (...) {
        // v_new_sequencial may already hold the key of an instalment that was not stored, so it
        // goes back to 0 before the error travels on.
        v_new_sequencial = 0;
        throw;
    }
}

void TF_GerarParcelasContasPagar::GeraParcelas(int quantidade) {
    TQuery& t = Titulo();
    // Each instalment gets the title's full value, not a fraction of it; a null value counts as
    // zero. The last one may be changed below.
    Decimal valor = t.FieldByName("VALOR")->IsNull() ? Decimal() : t.FieldByName("VALOR")->AsDecimal();
    const TDateTime base = cxDateEdit1->Date();
    TDateTime corrente = base;
    const double origem = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat();
    const bool previsao = cxRadioGroup1->ItemIndex() == Previsao;
    int K = 0;
    for (int i = 1; i <= quantidade; ++i) {
        const TDateTime vencimento = Vencimento(i, base, corrente);
        const std::string origemParcela = previsao ? "P" : t.FieldByName("ORIGEM")->AsString();
        F_Titulo_Pagar_Detalhe->Verifica_Rateio();
        // Inside the loop but met on the first turn, before an insert, since the panel's fields do
        // not change while it runs.
        if (previsao && Trim(EditEmpresaLocal->Text()).empty()) {
            MessageDlg("É necessário informar a Empresa Local!  ", mtError, {mbOK}, 0);
            throw EAbort();
        }
        if (previsao && cxDateEdit2->Date().value == 0) {
            MessageDlg("É necessário informar data de Emissão!  ", mtError, {mbOK}, 0);
            throw EAbort();
        }
        v_new_sequencial = u_talpo::ProximoSequencial("talpo_fin.sq_titulo_pagar");
        // The last instalment absorbs what is left of the incoming invoice. The sum includes the
        // instalments just inserted, as they copy the title's invoice key: total 1000.00, title
        // 333.33 and one instalment of 333.33 leave 333.34.
        if (!previsao && i == quantidade) {
            auto resto = framework::NovaConsulta(this, R"(SELECT /*PRG#6123*/ N.VALOR_TOTAL -
       (SELECT COALESCE(SUM(X.VALOR), 0) FROM TALPO_FIN.TITULO_PAGAR X WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.ID_NOTA_ENTRADA)
       VALOR_UTILMAPARCELA
  FROM TALPO_MAT.NOTA_ENTRADA N
  JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_NOTA_ENTRADA = N.ID_NOTA_ENTRADA
 WHERE T.SEQUENCIAL_TITULO_PAGAR = CAST(:ORIGEM AS numeric))");
            resto->ParamByName("ORIGEM")->SetAsFloat(origem);
            resto->Open();
            // Without an invoice, or with nothing left of it, the last instalment keeps the
            // title's value, so no zero or negative instalment comes from this step.
            if (!resto->IsEmpty() && !resto->Fields(0)->IsNull() && resto->Fields(0)->AsDecimal() > Decimal()) {
                valor = resto->Fields(0)->AsDecimal();
                Label7->SetCaption(FormatFloat("#,##0.00", valor));
            }
        }
        if (i == 1) {
            auto numero = framework::NovaConsulta(this, "SELECT /*PRG #6123*/ NUMERO_TITULO FROM TALPO_FIN.TITULO_PAGAR "
                                                        "WHERE SEQUENCIAL_TITULO_PAGAR = CAST(:ORIGEM AS numeric)");
            numero->ParamByName("ORIGEM")->SetAsFloat(origem);
            numero->Open();
            // K starts at 0 so that NumeroParcela reads the counter from the title's stored
            // number; from the second turn on it just adds one to K.
            K = 0;
            v_numero_titulo = NumeroParcela(numero->Fields(0)->AsString(), K);
        } else {
            v_numero_titulo = NumeroParcela(v_numero_titulo, K);
        }
        // A duplicate has the same number, company, kind and supplier as the source title. The
        // query runs on each turn, so it also sees the instalments inserted before.
        auto duplicado = framework::NovaConsulta(this, R"(SELECT COUNT(*) FROM TALPO_FIN.TITULO_PAGAR T, TALPO_FIN.TITULO_PAGAR O
 WHERE O.SEQUENCIAL_TITULO_PAGAR = CAST(:ORIGEM AS numeric) AND T.NUMERO_TITULO = :NUMERO
   AND T.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND T.SEQUENCIAL_ESPECIE_TITULO = O.SEQUENCIAL_ESPECIE_TITULO
   AND T.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR)");
        duplicado->ParamByName("ORIGEM")->SetAsFloat(origem);
        duplicado->ParamByName("NUMERO")->SetAsString(v_numero_titulo);
        duplicado->Open();
        if (duplicado->Fields(0)->AsInteger() > 0) {
            MessageDlg("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e "
                       "empresa!",
                       mtWarning, {mbOK}, 0);
            // Stops the whole run without the success message. Instalments inserted in earlier
            // turns are not undone here.
            v_new_sequencial = 0;
            return;
        }
        InsereParcela(origem, origemParcela, vencimento, valor);
    }
    MessageDlg("Parcelas geradas com sucesso !", mtInformation, {mbOK}, 0);
    Foca(Edit1);
}

// The instalment and its cost lines are committed together: an instalment
// never stays without its costs.
void TF_GerarParcelasContasPagar::InsereParcela(double origem, const std::string& origemParcela, TDateTime vencimento,
                                                const Decimal& valor) {
    const bool previsao = cxRadioGroup1->ItemIndex() == Previsao && Panel2->Visible();
    // The first ten columns get new values and the rest are copied from the source title, matched
    // by position. A column added to one list needs its counterpart at the same place in the
    // other.
    auto insere = framework::NovaConsulta(this, R"(INSERT /*PRG#6123*/ INTO TALPO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR,
       VALOR, NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL,
       CODIGO_USUARIO, USUARIO_CRIACAO, CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO,
       DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO,
       CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO,
       VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,
       CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC,
       TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO)
SELECT CAST(:NOVO AS numeric), CAST(:VALOR AS numeric), :NUMERO, CAST(:VENCIMENTO AS timestamp),
       CAST(:VENCIMENTO2 AS timestamp), :ORIGEM_PARCELA,
       CASE WHEN CAST(:PREVISAO AS integer) = 1 THEN CAST(:EMISSAO AS timestamp) ELSE T.DATA_EMISSAO END,
       CASE WHEN CAST(:PREVISAO2 AS integer) = 1 THEN CAST(:LOCAL AS numeric) ELSE T.CODIGO_EMPRESA_LOCAL END,
       CAST(:USUARIO_ID AS numeric), :USUARIO, CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO,
       TIPO_DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE,
       NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA,
       JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR,
       DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR,
       TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO
  FROM TALPO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = CAST(:FONTE AS numeric))");
    insere->ParamByName("NOVO")->SetAsFloat(v_new_sequencial);
    insere->ParamByName("VALOR")->SetAsDecimal(valor);
    insere->ParamByName("NUMERO")->SetAsString(v_numero_titulo);
    insere->ParamByName("VENCIMENTO")->SetAsDateTime(vencimento);
    insere->ParamByName("VENCIMENTO2")->SetAsDateTime(vencimento);
    insere->ParamByName("ORIGEM_PARCELA")->SetAsString(origemParcela);
    insere->ParamByName("PREVISAO")->SetAsInteger(previsao ? 1 : 0);
    insere->ParamByName("PREVISAO2")->SetAsInteger(previsao ? 1 : 0);
    if (previsao) {
        insere->ParamByName("EMISSAO")->SetAsDateTime(cxDateEdit2->Date());
        insere->ParamByName("LOCAL")->SetAsInteger(StrToInt(Trim(EditEmpresaLocal->Text())));
    } else {
        // For an ordinary instalment the CASE takes the title's own date and company, but both
        // parameters still have to be bound; null satisfies the casts.
        insere->ParamByName("EMISSAO")->SetValue(Variant());
        insere->ParamByName("LOCAL")->SetValue(Variant());
    }
    insere->ParamByName("USUARIO_ID")->SetAsFloat(static_cast<double>(u_talpo::CodigoUsuario()));
    insere->ParamByName("USUARIO")->SetAsString(u_talpo::UsuarioBanco());
    insere->ParamByName("FONTE")->SetAsFloat(origem);
    TDatabase& database = insere->Database();
    // Joins a transaction already open and leaves its commit or rollback to whoever began it.
    // Otherwise each instalment is committed by itself.
    const bool propria = !database.InTransaction();
    if (propria) database.StartTransaction();
    try {
        insere->ExecSQL();
        CopiaCustoParcela(valor, v_new_sequencial, origem);
        if (propria) database.Commit();
    } catch (...) {
        // The second test covers a failure after which the transaction is no longer open; a
        // rollback then could raise a new error and hide the first.
        if (propria && database.InTransaction()) database.Rollback();
        throw;
    }
}

// Spreads Total over copies of the source title's cost lines in proportion to their values,
// rounded to cents, with the last line taking the rounding difference. Three equal lines and a
// Total of 100.00 give 33.33 each, 99.99 together, so the last becomes 33.34. When the source
// values add up to zero, each line keeps its value and the last also receives the Total, which
// avoids a division by zero. A source without cost lines adds none, and a new title that already
// has some is left alone.
void TF_GerarParcelasContasPagar::CopiaCustoParcela(const Decimal& Total, double NovoTitulo, double TituloOrigem) {
    auto copia = framework::NovaConsulta(this, R"(INSERT INTO TALPO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,
       SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR)
WITH P AS (SELECT CAST(:TOTAL AS numeric) V, CAST(:NOVO AS numeric) NOVO, CAST(:ORIGEM AS numeric) FONTE),
     L AS (SELECT C.*, ROW_NUMBER() OVER (ORDER BY C.ID_CUSTO_TITULO_PAGAR) RN, COUNT(*) OVER () N,
                  SUM(C.VALOR) OVER () S
             FROM TALPO_FIN.CUSTO_TITULO_PAGAR C, P WHERE C.SEQUENCIAL_TITULO_PAGAR = P.FONTE),
     R AS (SELECT L.*, CASE WHEN L.S = 0 THEN L.VALOR ELSE ROUND(P.V * L.VALOR / L.S, 2) END PARTE FROM L, P),
     F AS (SELECT R.*, SUM(R.PARTE) OVER () SOMA_PARTES FROM R)
SELECT nextval('talpo_fin.sq_custo_titulo_pagar'), P.NOVO, F.CODIGO_OBJETO_CUSTO, F.CODIGO_EMPENHO, F.ORIGEM,
       F.ID_HISTORICO, CASE WHEN F.RN = F.N THEN F.PARTE + (P.V - F.SOMA_PARTES) ELSE F.PARTE END
  FROM F, P
 WHERE NOT EXISTS (SELECT 1 FROM TALPO_FIN.CUSTO_TITULO_PAGAR X WHERE X.SEQUENCIAL_TITULO_PAGAR = P.NOVO)
 ORDER BY F.RN)");
    copia->ParamByName("TOTAL")->SetAsDecimal(Total);
    copia->ParamByName("NOVO")->SetAsFloat(NovoTitulo);
    copia->ParamByName("ORIGEM")->SetAsFloat(TituloOrigem);
    copia->ExecSQL();
}

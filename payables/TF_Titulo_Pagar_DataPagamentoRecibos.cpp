// The payment receipts of the titles listed in scratch list 0: their
// datasets and their six layouts. A payee layout prints one receipt per payee
// (the customer of a title when it has one, else its supplier); the other
// prints one receipt per title. Every receipt's texts are laid out anew by
// its band handler for the row being printed.

#include "payables/TF_Titulo_Pagar_DataPagamento.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "helpers/ValorPorExtenso.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::report;

namespace {

// The second section serves negative amounts, which keep a leading minus; zero takes the first
// section and prints with two places.
constexpr const char* kMascaraValor = "#,0.00;-#,0.00";

// The listed titles of the payee whose kind and code are the parameters.
constexpr const char* kTitulosDoFavorecido = R"(
  (SELECT V.SEQUENCIAL_TITULO_PAGAR
     FROM TALPO_FIN.V_FAVORECIDO_TITULO_PAGAR V
     JOIN TALPO.CLAUSULA_IN C ON C.CHAVE = 0 AND C.NUMERO = V.SEQUENCIAL_TITULO_PAGAR
    WHERE V.TIPO_FAVORECIDO = CAST(:TIPO_FAVORECIDO AS varchar)
      AND V.CODIGO_FAVORECIDO = CAST(:CODIGO_FORNECEDOR AS numeric)))";

// Groups the listed titles by company, payee and settled flag, so one payee may get several rows.
// The outer SUM of VALOR_TITULO is a window over the finished groups: a payee with settled titles
// of 100 and 50 and an open one of 30 gets rows with VALOR_TOTAL 150 and 30, and VALOR_TITULO 180
// on both. The sort puts a payee's open row (0) before the settled one (1). A null DATA makes the
// printed date the server's.
std::string SqlRecibo() {
    return R"(SELECT /*PRG #4043*/
       TALPO.DATA_POR_EXTENSO(COALESCE(CAST(:DATA AS timestamp), TALPO.DATA_SERVIDOR())) ATUAL_EMISSAO,
       T.CODIGO_EMPRESA,
       SUM(CASE WHEN CAST(:LISTA_VALOR_LIQUIDADO AS varchar) = 'N'
                THEN TALPO_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR)
                ELSE PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, TALPO.DATA_SERVIDOR()) END) VALOR_LIQUIDO,
       V.TIPO_FAVORECIDO, V.CODIGO_FAVORECIDO, V.NOME, V.ENDERECO, V.UF, V.CIDADE, V.CNPJ, V.CGC, V.TELEFONE,
       V.BANCO, V.AGENCIA, V.CONTA,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,
       SUM(TALPO_FIN.ACRESCIMOS_TITULO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR)) ACRESCIMOS,
       SUM(TALPO_FIN.DESCONTOS_TITULO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR)) DESCONTOS,
       PKG_TITULO_PAGAR.LISTA_NUMERO_TITULO(V.TIPO_FAVORECIDO, V.CODIGO_FAVORECIDO, CAST(:DATA AS timestamp)) NUMERO_TITULO,
       PKG_TITULO_PAGAR.LISTA_EMISSAO(V.TIPO_FAVORECIDO, V.CODIGO_FAVORECIDO, CAST(:DATA AS timestamp)) EMISSAO,
       PKG_TITULO_PAGAR.LISTA_VENCIMENTO(V.TIPO_FAVORECIDO, V.CODIGO_FAVORECIDO, CAST(:DATA AS timestamp)) VENCIMENTO,
       PKG_TITULO_PAGAR.LISTA_OBSERVACAO(V.TIPO_FAVORECIDO, V.CODIGO_FAVORECIDO, CAST(:DATA AS timestamp)) OBSERVACAO,
       SUM(T.VALOR) VALOR_TOTAL,
       SUM(SUM(T.VALOR)) OVER (PARTITION BY V.TIPO_FAVORECIDO, V.CODIGO_FAVORECIDO) VALOR_TITULO,
       CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 1 ELSE 0 END BAIXA_LIQUIDADA,
       0 SEQUENCIAL_TITULO_PAGAR
  FROM TALPO_FIN.TITULO_PAGAR T
  JOIN TALPO_FIN.V_FAVORECIDO_TITULO_PAGAR V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
  JOIN TALPO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
 WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM TALPO.CLAUSULA_IN C WHERE C.CHAVE = 0)
   AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALPO.EMPRESAS_PERMITIDAS P)
   AND PKG_TITULO_PAGAR.TITULO_NO_RECIBO(T.SEQUENCIAL_TITULO_PAGAR, CAST(:DATA AS timestamp))
 GROUP BY T.CODIGO_EMPRESA, V.TIPO_FAVORECIDO, V.CODIGO_FAVORECIDO, V.NOME, V.ENDERECO, V.UF, V.CIDADE, V.CNPJ,
          V.CGC, V.TELEFONE, V.BANCO, V.AGENCIA, V.CONTA, E.RAZAO_SOCIAL, E.CIDADE,
          CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 1 ELSE 0 END
 ORDER BY V.NOME, V.CODIGO_FAVORECIDO, BAIXA_LIQUIDADA)";
}

// Title payments plus invoice payments of the payee's listed titles. Each sum has its own
// COALESCE, since a null on one side would make the whole addition null: 80 paid by title and
// nothing by invoice must give 80. Without a FROM clause the statement returns exactly one row,
// even for a payee with no payment.
std::string SqlPagamento() {
    return std::string(R"(SELECT COALESCE((SELECT SUM(P.VALOR) FROM TALPO_FIN.PAGAMENTO_TITULO P
                           WHERE P.SEQUENCIAL_TITULO_PAGAR IN )") +
           kTitulosDoFavorecido + R"(), 0)
     + COALESCE((SELECT SUM(F.VALOR_LIQUIDO) FROM TALPO_FIN.PAGAMENTO_FATURA F
                  WHERE F.SEQUENCIAL_TITULO_PAGAR IN )" +
           kTitulosDoFavorecido + R"(), 0) VALOR_PAGO)";
}

// One printable line per payment, whatever its date. RPAD both fills and cuts, so a description
// takes exactly 30 characters and a document 35, which keeps the columns even. The COALESCE calls
// matter because joining a null to a text gives null. TRANSLATE swaps comma and point in a single
// pass: 1234.5 becomes 1,234.50 and then 1.234,50.
std::string SqlFormaPagamento() {
    return std::string(R"(SELECT 'Tipo: ' || RPAD(COALESCE(P.DESCRICAO, ''), 30) TIPO,
       'Documento: ' || RPAD(COALESCE(P.DOCUMENTO, ''), 35) DOCUMENTO,
       'Data: ' || TO_CHAR(P.DATA, 'DD/MM/YYYY') DATA,
       'Valor : ' || TRANSLATE(TO_CHAR(P.VALOR_LIQUIDO, 'FM99,999,990.00'), ',.', '.,') VALOR
  FROM TALPO_FIN.V_PAGAMENTO_RECIBO P
 WHERE P.SEQUENCIAL_TITULO_PAGAR IN )") +
           kTitulosDoFavorecido + R"(
 ORDER BY P.DATA, P.SEQUENCIAL_TITULO_PAGAR)";
}

// The payee's payments of one day, one row each. The window sum has no partition, so payments of
// 40 and 60 both carry TOTAL_VALOR_LIQUIDO 100 and a reader may take it from whichever row is
// current. QTD_BAIXAS, by contrast, counts the title's payments of any day. DATE_TRUNC on both
// sides keeps the time of day out of the comparison, and a null DATA means today. A blank remark
// on the payment falls back to the title's.
std::string SqlHistoricoPagamento() {
    return std::string(R"(SELECT /*PRG #4044*/ P.DATA DATA_PAGAMENTO, T.DATA_BAIXA,
       SUM(P.VALOR_LIQUIDO) OVER () TOTAL_VALOR_LIQUIDO,
       (SELECT COUNT(*) FROM TALPO_FIN.V_PAGAMENTO_RECIBO Q
         WHERE Q.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND Q.PAGAMENTO = 1) QTD_BAIXAS,
       P.DESCRICAO, T.SEQUENCIAL_TITULO_PAGAR,
       'Título No. ' || T.NUMERO_TITULO || ': ' NUMERO_TITULO,
       COALESCE(NULLIF(TRIM(P.OBSERVACAO), ''), T.OBSERVACAO) OBSERVACAO
  FROM TALPO_FIN.V_PAGAMENTO_RECIBO P
  JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
 WHERE P.PAGAMENTO = 1
   AND DATE_TRUNC('day', P.DATA) = DATE_TRUNC('day', COALESCE(CAST(:DATA AS timestamp), TALPO.DATA_SERVIDOR()))
   AND P.SEQUENCIAL_TITULO_PAGAR IN )") +
           kTitulosDoFavorecido + R"(
 ORDER BY T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR, P.DATA)";
}

// One row per title and no date parameter: the place and date line is written from the title's due
// date, not from the date typed in the dialog.
constexpr const char* kSqlReciboLayoutA = R"(SELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.CODIGO_EMPRESA,
       T.VALOR,
       TALPO_FIN.ACRESCIMOS_TITULO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) ACRESCIMOS,
       TALPO_FIN.DESCONTOS_TITULO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) DESCONTOS,
       TALPO_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,
       V.NOME, V.ENDERECO, V.CIDADE, V.UF, V.CGC, V.TELEFONE, V.BANCO, V.AGENCIA, V.CONTA,
       UPPER(COALESCE(E.CIDADE, '')) || ', ' || TALPO.DATA_POR_EXTENSO(T.DATA_VENCIMENTO) LOCAL_DATA,
       'Recebemos de ' || T.RAZAO_SOCIAL_EMPRESA RECEBEMOS_DE
  FROM TALPO_FIN.V_TITULO_PAGAR T
  JOIN TALPO_FIN.V_FAVORECIDO_TITULO_PAGAR V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
  JOIN TALPO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
 WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM TALPO.CLAUSULA_IN C WHERE C.CHAVE = 0)
   AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALPO.EMPRESAS_PERMITIDAS P)
 ORDER BY T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR)";

// CONCAT_WS skips nulls, and NULLIF turns an empty number or district into one, so no stray comma
// is left: a street with an empty number and the district Centro gives "street, Centro".
constexpr const char* kSqlEmpresaReport = R"(SELECT E.RAZAO_SOCIAL, E.NOME_FANTASIA FILIAL,
       CONCAT_WS(', ', E.ENDERECO, NULLIF(E.NUMERO, ''), NULLIF(E.BAIRRO, '')) ENDERECO,
       E.CIDADE, E.UF, E.TELEFONE
  FROM TALPO_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric))";

// The digits alone decide the format: 11 of them make a CPF, and another length goes through the
// CNPJ format.
constexpr const char* kSqlFirma = R"(SELECT E.RAZAO_SOCIAL,
       CASE WHEN LENGTH(TALPO.SO_NUMERO(E.CGC)) = 11 THEN TALPO.FORMATA_CPF(E.CGC)
            ELSE TALPO.FORMATA_CNPJ(E.CGC) END CGC,
       TALPO.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL
  FROM TALPO_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric))";

std::string Texto(const TDataSet& d, const char* campo) { return d.FieldByName(campo)->AsString(); }

std::string Valor(const Decimal& valor) { return FormatFloat(kMascaraValor, valor); }

// The amount in words, upper case, between parentheses.
std::string PorExtenso(const Decimal& valor) {
    // A negative amount is spelled out as zero, while Valor still prints its figures with the
    // minus.
    return "(" + UpperCase(u_talpo::ValorPorExtenso(valor < Decimal() ? Decimal() : valor)) + ")";
}

// The line break goes in front of a line once there is text, so {"a", "b"} gives two lines with no
// break at the end. Empty lines at the start of the list vanish for the same reason.
std::string Juntos(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += (texto.empty() ? "" : "\n") + l;
    return texto;
}

// Lays texts out down a band from a cursor, in millimetres.
class Folha {
public:
    // The band is only borrowed. Items added to it stay there until Esvazia deletes them on the
    // next row.
    explicit Folha(TReportBand* banda, double topo = 0) : y(topo), banda_(banda) {}

    // Returns the label so that the caller can still change its font or alignment. An avanco of 0
    // leaves the cursor in place, which is how several labels come to share one printed line; the
    // last label of that line carries the advance.
    TReportLabel* Linha(const std::string& texto, double x = 0, double largura = 190, bool negrito = false,
                        double avanco = 5) {
        auto* label = banda_->AddLabel({}, texto, x, y, largura);
        label->Font.bold = negrito;
        y += avanco;
        return label;
    }
    // Several lines, wrapped at the width, with room for `linhasPorItem`
    // printed lines each; the cursor goes past them.
    void Bloco(const std::vector<std::string>& linhas, double x = 0, double largura = 190, int linhasPorItem = 1) {
        // Nothing is added and the cursor stays, so an empty list leaves no gap on the paper.
        if (linhas.empty()) return;
        auto* memo = banda_->Add<TReportMemo>();
        memo->Lines = Juntos(linhas);
        memo->Left = x;
        memo->Top = y;
        memo->Width = largura;
        // 4.5 mm for each printed line: three items of one line take 13.5 mm and move the cursor
        // 14.5, while one item given two lines takes 9 mm and moves it 10. Text that wraps further
        // than linhasPorItem allows has no room reserved.
        memo->Height = 4.5 * static_cast<double>(linhas.size() * linhasPorItem);
        y += memo->Height + 1;
    }
    // The cursor does not move, because the heading texts print beside the picture. Whoever calls
    // this must leave room for its 15 mm before printing below it.
    void Imagem(const Bytes& figura) {
        if (figura.empty()) return;
        auto* imagem = banda_->Add<TReportImage>();
        imagem->Picture = figura;
        imagem->Top = y;
        imagem->Width = 30;
        imagem->Height = 15;
    }
    // Draws at the cursor and leaves it there, so the next text starts right under the rule.
    void Traco(double x = 0, double largura = 190) {
        auto* traco = banda_->Add<TReportLine>();
        traco->Left = x;
        traco->Top = y;
        traco->Width = largura;
        traco->Height = 1;
    }

    // Public because the layouts add their own gaps to it and, at the end, take it as the band's
    // height.
    double y;

private:
    TReportBand* banda_;
};

// The band's printables of the previous row go before the next is laid out.
void Esvazia(TReportBand* banda) {
    // The list is copied first, so the loop does not walk the band's own list while its items are
    // being destroyed.
    const std::vector<TReportPrintable*> itens = banda->Items();
    for (TReportPrintable* item : itens) delete item;
}

// What one payee receipt says, gathered once for all its copies.
struct Recibo {
    std::string layout;
    // Stays zero in a date layout when the payee has no payment on that day.
    Decimal valor;                      // in figures and in words
    std::string referente;              // empty: no reference line
    std::vector<std::string> formas;    // "Através das formas de pagamento:"
    std::vector<std::string> observacoes; // LAYOUT_C's title numbers and remarks
    std::vector<std::string> formasF;   // LAYOUT_F's forms of payment
};

// The reference of a receipt of one date: partial when the title was not
// settled on the payment's date; total or final when it was.
std::string Referencia(TDataSet& historico) {
    // Reads just the row under the cursor, which the caller leaves on the first one. A title with
    // one payment, settled on that payment's day, gives "total"; one with three payments whose
    // settlement falls on the printed day gives "final". A title still open, or settled on another
    // day, gives "parcial" however many payments it has.
    const int baixas = historico.FieldByName("QTD_BAIXAS")->AsInteger();
    if (baixas < 1) return {};
    const TField* baixa = historico.FieldByName("DATA_BAIXA");
    const bool mesmaData = !baixa->IsNull() && DateOf(baixa->AsDateTime()) ==
                                                   DateOf(historico.FieldByName("DATA_PAGAMENTO")->AsDateTime());
    if (!mesmaData) return "referente ao pagamento parcial do(s):";
    return baixas == 1 ? "referente ao pagamento total do(s):" : "referente ao pagamento final do(s):";
}

} // namespace

// ---- Datasets ---------------------------------------------------------------

void TF_Titulo_Pagar_DataPagamento::CriaConsultasRecibo() {
    // Q_Recibo and Q_FormaPagamento fill their own parameters when they open. The other queries
    // with parameters rely on whoever opens them: AbreFavorecido for the payee, DefineDataRecibo
    // for the history's date and AbreEmpresa for the company.
    Q_Recibo = framework::Consulta(this, "Q_Recibo", SqlRecibo());
    Q_Recibo->BeforeOpen = [this](TDataSet* d) { Q_ReciboBeforeOpen(d); };
    Q_Pagamento = framework::Consulta(this, "Q_Pagamento", SqlPagamento());
    Q_FormaPagamento = framework::Consulta(this, "Q_FormaPagamento", SqlFormaPagamento());
    Q_FormaPagamento->BeforeOpen = [this](TDataSet* d) { Q_FormaPagamentoBeforeOpen(d); };
    Q_HistoricoPagamento = framework::Consulta(this, "Q_HistoricoPagamento", SqlHistoricoPagamento());
    Q_Recibo_layoutA = framework::Consulta(this, "Q_Recibo_layoutA", kSqlReciboLayoutA);
    Q_Empresa_Report = framework::Consulta(this, "Q_Empresa_Report", kSqlEmpresaReport);
    Q_Firma = framework::Consulta(this, "Q_Firma", kSqlFirma);
}

// The receipt's date into a query's DATA parameter: null outside the range
// DataRecibo accepts, which the queries read as today.
void TF_Titulo_Pagar_DataPagamento::DefineDataRecibo(TQuery& consulta) const {
    const Variant data = DataRecibo();
    TParam* p = consulta.ParamByName("DATA");
    // The type is set before the value so that a cleared parameter is still a date and time one,
    // as the CAST in the statements expects.
    p->SetDataType(TFieldType::ftDateTime);
    if (data.IsNull()) p->Clear();
    else p->SetAsDateTime(data.AsDateTime());
}

// Runs at each opening, so a date typed or a flag changed since the last one takes effect once
// AbreRecibo reopens the query.
void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen(TDataSet*) {
    DefineDataRecibo(*Q_Recibo);
    Q_Recibo->ParamByName("LISTA_VALOR_LIQUIDADO")->SetAsString(v_lista_valor_liquidado);
}

// The payee of Q_Recibo's current row into a payee query's parameters.
void TF_Titulo_Pagar_DataPagamento::DefineFavorecido(TQuery& consulta) const {
    // Q_Recibo must be open and on the wanted row: both values come from its current record, and
    // moving it without reopening the payee query leaves that query on the former payee.
    consulta.ParamByName("TIPO_FAVORECIDO")->SetAsString(Texto(*Q_Recibo, "TIPO_FAVORECIDO"));
    consulta.ParamByName("CODIGO_FORNECEDOR")->SetAsFloat(Q_Recibo->FieldByName("CODIGO_FAVORECIDO")->AsFloat());
}

// The parameters count only at opening, so the query is closed, given the current payee and opened
// again. A query with a date parameter must have it set before this call.
void TF_Titulo_Pagar_DataPagamento::AbreFavorecido(TQuery& consulta) {
    consulta.Close();
    DefineFavorecido(consulta);
    consulta.Open();
}

// Gives the payee even when the query is opened without AbreFavorecido; through AbreFavorecido the
// same values are simply set twice.
void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen(TDataSet*) { DefineFavorecido(*Q_FormaPagamento); }

// Both heading queries move together so that the name and the registration numbers belong to one
// company. MontaReciboFavorecido reads them without opening them, so this must have run before a
// payee receipt prints.
void TF_Titulo_Pagar_DataPagamento::AbreEmpresa(const Variant& codigoEmpresa) {
    for (TQuery* q : {Q_Empresa_Report, Q_Firma}) {
        q->Close();
        q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(codigoEmpresa.AsFloat());
        q->Open();
    }
}

// MAX without grouping gives one row even when nothing matches, so the field can be read without
// an emptiness test; it is null for a title with no payment.
Variant TF_Titulo_Pagar_DataPagamento::UltimoPagamento(double sequencialTitulo) {
    auto q = framework::NovaConsulta(this, "SELECT MAX(P.DATA) DATA FROM TALPO_FIN.V_PAGAMENTO_RECIBO P "
                                           "WHERE P.PAGAMENTO = 1 AND P.SEQUENCIAL_TITULO_PAGAR = CAST(:CHAVE AS numeric)");
    q->ParamByName("CHAVE")->SetAsFloat(sequencialTitulo);
    q->Open();
    return q->FieldByName("DATA")->AsVariant();
}

// Closing first makes the opening run Q_ReciboBeforeOpen again, which binds the date and the flag
// as they are now.
void TF_Titulo_Pagar_DataPagamento::AbreRecibo() {
    Q_Recibo->Close();
    Q_Recibo->Open();
}

// This query has no parameters; reopening it is what picks up a changed scratch list.
void TF_Titulo_Pagar_DataPagamento::AbreReciboLayoutA() {
    Q_Recibo_layoutA->Close();
    Q_Recibo_layoutA->Open();
}

// Needs Q_Recibo on a row. The statement returns one row with zero when nothing was paid, so no
// empty or null case is left to handle here.
Decimal TF_Titulo_Pagar_DataPagamento::ValorPago() {
    AbreFavorecido(*Q_Pagamento);
    return Q_Pagamento->FieldByName("VALOR_PAGO")->AsDecimal();
}

// ---- Layouts ----------------------------------------------------------------

bool TF_Titulo_Pagar_DataPagamento::LayoutPorFavorecido(const std::string& layout) {
    // These names must agree with the ones RelatorioDoLayout maps to the payee reports. A layout
    // missing here but mapped there would be taken for a title receipt while running on Q_Recibo.
    return layout == "LAYOUT_B" || LayoutPorData(layout) || layout == "LAYOUT_E" || layout == "LAYOUT_F";
}

// These layouts take their amount from the payments of a single day; the other payee layouts take
// what was paid on whatever date.
bool TF_Titulo_Pagar_DataPagamento::LayoutPorData(const std::string& layout) {
    return layout == "LAYOUT_C" || layout == "LAYOUT_D";
}

TReport* TF_Titulo_Pagar_DataPagamento::RelatorioDoLayout(const std::string& layout) const {
    if (layout == "LAYOUT_B") return ppReport1;
    if (layout == "LAYOUT_C") return ppReport2;
    if (layout == "LAYOUT_D") return ppReport3;
    if (layout == "LAYOUT_E") return ppReport5;
    if (layout == "LAYOUT_F") return ppRLayout_F;
    // An empty or unknown setting ends here too, which matches LayoutPorFavorecido answering false
    // for it.
    return ppReport4;
}

void TF_Titulo_Pagar_DataPagamento::CriaRelatoriosRecibo() {
    // The form owns the pipelines and the reports get plain pointers to them. Both queries must
    // exist by now.
    pipelineRecibo_ = std::make_unique<TDataSetPipeline>(Q_Recibo);
    pipelineReciboA_ = std::make_unique<TDataSetPipeline>(Q_Recibo_layoutA);
    // Holds the addresses of the report fields, so one loop can create each payee report and store
    // it in its own field.
    const struct {
        TReport** relatorio;
        const char* nome;
        const char* layout;
    } favorecidos[] = {{&ppReport1, "ppReport1", "LAYOUT_B"}, {&ppReport2, "ppReport2", "LAYOUT_C"},
                       {&ppReport3, "ppReport3", "LAYOUT_D"}, {&ppReport5, "ppReport5", "LAYOUT_E"},
                       {&ppRLayout_F, "ppRLayout_F", "LAYOUT_F"}};
    for (const auto& f : favorecidos) {
        TReport* r = CreateComponent<TReport>(this, f.nome);
        r->Caption = "Recibo";
        r->DataPipeline = pipelineRecibo_.get();
        r->BeforePrint = [this](TReport*) { CarregaLogotipo(); };
        // A copy is captured by value, because the band handler runs long after this loop and its
        // entry are gone.
        const std::string layout = f.layout;
        r->Detail()->BeforePrint = [this, layout](TReportBand* banda) { MontaReciboFavorecido(banda, layout); };
        *f.relatorio = r;
    }
    ppReport4 = CreateComponent<TReport>(this, "ppReport4");
    ppReport4->Caption = "Recibo";
    ppReport4->DataPipeline = pipelineReciboA_.get();
    // The query sorts by this field first, so rows with the same number lie together and form one
    // group.
    ppReport4->AddGroup("NUMERO_TITULO");
    ppReport4->Detail()->BeforePrint = [this](TReportBand* banda) { MontaReciboTitulo(banda); };
}

// The company's logo, read once per run of a payee report.
void TF_Titulo_Pagar_DataPagamento::CarregaLogotipo() {
    // Cleared first, so that a run without a logo does not print the one of the run before; Imagem
    // draws nothing for empty bytes.
    logo_.clear();
    if (auto logo = u_talpo::LogotipoEmpresa()) logo_ = std::move(*logo);
}

// A payee's receipt: its copies down the band, each with the company's
// heading, the amount, the declaration, the titles and the signature.
void TF_Titulo_Pagar_DataPagamento::MontaReciboFavorecido(TReportBand* banda, const std::string& layout) {
    // The same band serves each row, so what the previous payee left on it must go or it would
    // print under this one's texts.
    Esvazia(banda);
    TDataSet& recibo = *Q_Recibo;
    Recibo r;
    r.layout = layout;
    if (LayoutPorData(layout)) {
        v_valor_titulo = 0;
        // The date has to be bound before the next line, which opens the query and sets only the
        // payee.
        DefineDataRecibo(*Q_HistoricoPagamento);
        AbreFavorecido(*Q_HistoricoPagamento);
        TDataSet& historico = *Q_HistoricoPagamento;
        if (!historico.IsEmpty()) {
            // Must come before the loop below moves the cursor off the first row.
            r.referente = Referencia(historico);
            v_valor_titulo += historico.FieldByName("TOTAL_VALOR_LIQUIDO")->AsFloat();
            // The total is repeated on each row by the query, so it is read once and not summed
            // up.
            r.valor = historico.FieldByName("TOTAL_VALOR_LIQUIDO")->AsDecimal();
        }
        std::string anterior;
        for (historico.First(); !historico.Eof(); historico.Next()) {
            // LAYOUT_D lists each payment's form; LAYOUT_C stops after the first four.
            if (layout == "LAYOUT_D" || r.formas.size() < 4) r.formas.push_back(Texto(historico, "DESCRICAO"));
            const std::string observacao = Texto(historico, "OBSERVACAO");
            if (layout == "LAYOUT_C" && !observacao.empty() && r.observacoes.size() < 4) {
                const std::string numero = Texto(historico, "NUMERO_TITULO");
                // The title number is printed once for remarks that follow each other: two remarks
                // on title 10 and one on 11 give "Título No. 10: a", "b" and "Título No. 11: c".
                // It depends on the history being sorted by title number.
                r.observacoes.push_back((numero == anterior ? std::string() : numero) + observacao);
                anterior = numero;
            }
        }
    } else {
        // Covers the payments of the payee's listed titles on any date, as the dialog's date plays
        // no part in these layouts' amount.
        r.valor = ValorPago();
        r.referente = "referente ao pagamento do(s):";
    }
    if (layout == "LAYOUT_F") {
        AbreFavorecido(*Q_FormaPagamento);
        for (Q_FormaPagamento->First(); !Q_FormaPagamento->Eof(); Q_FormaPagamento->Next())
            r.formasF.push_back(Texto(*Q_FormaPagamento, "TIPO") + "  " + Texto(*Q_FormaPagamento, "DOCUMENTO") + "  " +
                                Texto(*Q_FormaPagamento, "DATA") + "  " + Texto(*Q_FormaPagamento, "VALOR"));
    }

    const TDataSet& empresa = *Q_Empresa_Report;
    const TDataSet& firma = *Q_Firma;
    const std::string nomeFirma = Texto(empresa, "RAZAO_SOCIAL");
    // LAYOUT_D prints a single copy, the others two, one under the other in the same band.
    const int vias = layout == "LAYOUT_D" ? 1 : 2;

    Folha folha(banda);
    for (int via = 1; via <= vias; ++via) {
        const double inicio = folha.y;
        folha.Imagem(logo_);
        // No advance: the copy mark shares its line with the company's name.
        folha.Linha(via == 1 ? "1ª Via" : "2ª Via", 160, 30, false, 0);
        folha.Linha(nomeFirma, 35, 120, true);
        folha.Linha("Filial: " + Texto(empresa, "FILIAL") + "  " + Texto(empresa, "ENDERECO"), 35, 150);
        folha.Linha("Fone/Fax: " + Texto(empresa, "TELEFONE") + "  Inscr. Est.: " + Texto(firma, "INSCRICAO_ESTADUAL") +
                        "  CNPJ: " + Texto(firma, "CGC"),
                    35, 155);
        folha.y = std::max(folha.y, inicio + 17) + 3;
        folha.Linha("  Recibo", 70, 40, true, 0)->Font.size = 14;
        folha.Linha("Valor Recebido", 125, 30, true, 0);
        folha.Linha("R$ " + Valor(r.valor), 155, 35, true, 10)->Alignment = report::TAlignment::Right;
        folha.Bloco({std::string(layout == "LAYOUT_F" ? "DECLARO, para os devidos fins de direito, ter recebido da empresa "
                                                      : "DECLARO, para os devidos fins de direito, ter recebido da firma ") +
                     nomeFirma},
                    0, 190, 2);
        folha.Linha("a importância líquida de R$ " + Valor(r.valor));
        folha.Linha(PorExtenso(r.valor));
        if (!r.referente.empty()) folha.Linha(r.referente);
        folha.Linha("Título(s): " + Texto(recibo, "NUMERO_TITULO"));
        folha.Linha("Emissão(ões): " + Texto(recibo, "EMISSAO"));
        if (layout == "LAYOUT_E") folha.Linha("Vencimento(s): " + Texto(recibo, "VENCIMENTO"));
        if (LayoutPorData(layout)) {
            folha.Linha("Através das formas de pagamento:");
            folha.Bloco(r.formas, 5, 185);
        }
        if (layout == "LAYOUT_C") {
            folha.Linha("Observações:");
            folha.Bloco(r.observacoes, 5, 185);
        }
        if (layout == "LAYOUT_F") {
            folha.Linha("Observação: " + Texto(recibo, "OBSERVACAO"));
            folha.Bloco(r.formasF);
            folha.Linha("Data de Emissão: " + Texto(recibo, "ATUAL_EMISSAO") + "   CNPJ: " + Texto(firma, "CGC") +
                        "   Inscrição Estadual: " + Texto(firma, "INSCRICAO_ESTADUAL"));
            // Full discharge is declared just for a row of settled titles; a payee's row of open
            // titles gets the plain closing sentence.
            folha.Bloco({Texto(recibo, "BAIXA_LIQUIDADA") != "0"
                             ? "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, "
                               "nada mais tendo a receber. "
                             : "Por ser verdade, firmo o presente recibo. "},
                        0, 190, 2);
            folha.y += 4;
        }
        // The 12 mm after the place and date leave room for signing above the rule.
        folha.Linha(Texto(recibo, "CIDADE_EMPRESA") + ", " + Texto(recibo, "ATUAL_EMISSAO"), 0, 190, false, 12);
        folha.Traco(100, 90);
        folha.Linha("Assinatura", 130, 40);
        folha.Linha("Nome: " + Texto(recibo, "NOME"));
        folha.Linha("Endereço: " + Texto(recibo, "ENDERECO"));
        folha.Linha("Cidade: " + Texto(recibo, "CIDADE") + " - " + Texto(recibo, "UF"));
        folha.Linha("CPF/CNPJ: " + Texto(recibo, "CGC"), 0, 190, false, 10);
    }
    // The cursor has passed the last copy by now, so the band grows to hold what was laid out.
    banda->Height = folha.y;
}

// A title's receipt: its amounts, the amount in words, what it refers to and
// the payee's bank account.
void TF_Titulo_Pagar_DataPagamento::MontaReciboTitulo(TReportBand* banda) {
    Esvazia(banda);
    const TDataSet& t = *Q_Recibo_layoutA;
    auto valor = [&t](const char* campo) { return Valor(t.FieldByName(campo)->AsDecimal()); };
    Folha folha(banda);
    folha.Linha("R E C I B O", 70, 50, true, 10)->Font.size = 14;
    const struct {
        const char* rotulo;
        const char* campo;
    } valores[] = {{"VALOR .....................", "VALOR"},
                   {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                   {"DESCONTOS...........", "DESCONTOS"},
                   {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
    // The label does not advance and the amount does, so each pair takes one line of 5 mm.
    for (const auto& v : valores) {
        folha.Linha(v.rotulo, 110, 45, false, 0);
        folha.Linha(valor(v.campo), 155, 35)->Alignment = report::TAlignment::Right;
    }
    folha.y += 3;
    folha.Linha(Texto(t, "RECEBEMOS_DE"));
    folha.Linha("A Importância de :", 0, 40, false, 0);
    folha.Linha(PorExtenso(t.FieldByName("VALOR")->AsDecimal()), 40, 150);
    folha.Linha("Referente a:", 0, 40, false, 0);
    folha.Linha("Título " + Texto(t, "NUMERO_TITULO"), 40, 150, false, 8);
    // The three headings and the three values below them share the starts 0, 40 and 80 mm; change
    // them in pairs or the columns no longer line up.
    folha.Linha("BANCO", 0, 20, true, 0);
    folha.Linha("AGENCIA", 40, 25, true, 0);
    folha.Linha("C/ CORRENTE", 80, 30, true);
    folha.Linha(Texto(t, "BANCO"), 0, 35, false, 0);
    folha.Linha(Texto(t, "AGENCIA"), 40, 35, false, 0);
    folha.Linha(Texto(t, "CONTA"), 80, 40, false, 8);
    // The 14 mm before the rule are the space for the signature.
    folha.Linha(Texto(t, "LOCAL_DATA"), 0, 190, false, 14);
    folha.Traco();
    folha.Linha(Texto(t, "NOME"), 0, 120);
    folha.Linha("CNPJ/CPF: " + Texto(t, "CGC"), 0, 90, false, 0);
    folha.Linha("FONE: " + Texto(t, "TELEFONE"), 100, 90, false, 12);
    banda->Height = folha.y;
}

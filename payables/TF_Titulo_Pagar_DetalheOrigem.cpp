// The title detail's origin: the choice and what a change of it does, the
// contract and enrolment fields, the forecast rule, and the pages an origin
// brings: entry invoices or an advance's compensation, conversions and the
// advance titles that paid the title.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

#include <memory>

using namespace platform;

namespace {

// Turns the title's origin into the fields and pages the window shows, and loads those pages. A
// click on the origin first runs RG_OrigemClick, which enables fields and may ask about linked
// invoices, and then RG_OrigemChange, which shows the contract or enrolment fields. Agreeing to
// drop the invoices only raises desvincula_notas; the deletion itself waits for the title's save
// through OnCommit. The pages are filled from the title's key, and tabs of conversions and
// advances without rows stay hidden. CriaOrigens must come before the other methods, since it
// creates the queries and controls they use.
bool Editando(const TDataSet* dataSet) { return framework::EmEdicao(dataSet); }

// A disabled or hidden control is passed over, so callers can ask for the focus without first
// checking whether the origin shows that field.
void Foca(TWinControl* controle) {
    if (controle->Enabled() && controle->CanFocus()) controle->SetFocus();
}

// The fields are looked up by name in the result, so this is called from the AfterOpen handlers,
// when the columns are there. The names must match the aliases in the SQL.
void Formata(TDataSet* dataSet, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* campo : campos) dataSet->FieldByName(campo)->SetDisplayFormat(formato);
}

// No column list is given, so the grid takes its columns from the query; that is why the
// conversion query uses readable aliases.
TDBGrid* Grade(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source) {
    auto* grade = CreateComponent<TDBGrid>(owner, name);
    grade->SetParent(parent);
    grade->SetDataSource(source);
    grade->SetReadOnly(true);
    return grade;
}

// The columns of an entry invoice in the invoice page.
constexpr const char* ColunasNota = R"(N.ID_NOTA_ENTRADA SEQUENCIAL_NOTA_ENTRADA, N.NUMERO_NOTA NOTA_ENTRADA, N.ESPECIE, N.SERIE,
       N.DATA_ENTRADA, N.DATA_EMISSAO, C.ID_CATEGORIA_NOTA_ENTRADA || ' - ' || C.DESCRICAO DESC_CATEGORIA, N.VALOR_TOTAL)";
// An invoice without a purchase order shows '0', and a long list of orders is cut at 250
// characters. The alias N must be the invoice in each SELECT that uses this text.
constexpr const char* OrdensDaNota =
    "SUBSTR(COALESCE(PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.ID_NOTA_ENTRADA), '0'), 1, 250) ORDEM_COMPRA";

// An advance whose compensation the totals count: not rejected, with a
// commitment on a cost line, and not a trip's advance.
constexpr const char* AdiantamentoContado = R"(T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.ORIGEM = 'A'
          AND COALESCE(T.SITUACAO_APROVACAO, 'N') <> 'R'
          AND NOT EXISTS (SELECT 1 FROM TALPO_VEN.ADIANTAMENTO_VIAGEM AV WHERE AV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))";
// Kept apart from AdiantamentoContado because the last branch of SqlTotal also counts advances
// without a commitment. It starts with AND, so it can only follow another condition.
constexpr const char* ComEmpenho = R"(
          AND EXISTS (SELECT 1 FROM TALPO_FIN.CUSTO_TITULO_PAGAR CT
                       WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND CT.CODIGO_EMPENHO IS NOT NULL))";

// Each branch returns the advance's value, an amount compensated and an amount refunded, and the
// outer query adds them up. An advance of 1000 with invoice payments of 300 and 200 and a refund
// of 100 gives 500 compensated, 100 refunded and a balance of 400. UNION ALL is essential: a plain
// UNION would merge two equal payments into one.
std::string SqlTotal() {
    // The alias T and the parameter :CHAVE are fixed in this text, so each branch that uses it
    // must name the title T.
    const std::string contado = std::string(AdiantamentoContado) + ComEmpenho;
    // A refund counts what was received: a receivable of 500 with 200 open gives 300. The branch
    // for the configured occurrence adds what invoices left over, so 300 paid of 1000 adds 700. An
    // invoice without instalments is capped by LEAST: 1200 against an advance of 1000 counts 1000.
    // The last branch adds a row of zeros, so an advance with nothing against it still shows its
    // full value as balance.
    return std::string(R"(SELECT /*PRG #4044*/ X.VALOR_ADIANTAMENTO, SUM(X.COMPENSADO) T_COMPENSADO, SUM(X.RESARCIDO) T_RESARCIDO,
       X.VALOR_ADIANTAMENTO - SUM(X.COMPENSADO) - SUM(X.RESARCIDO) SALDO
  FROM (/*TITULOS RESARCIDOS*/
        SELECT T.VALOR VALOR_ADIANTAMENTO, 0 COMPENSADO,
               R.VALOR - PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER,
                                                    date_trunc('day', statement_timestamp())::timestamp) RESARCIDO
          FROM TALPO_FIN.TITULO_PAGAR T
          JOIN TALPO_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR
          JOIN TALPO_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR
          JOIN TALPO_FIN.TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER
         WHERE )") + contado + R"(
        UNION ALL /*COMPENSADOS*/
        SELECT T.VALOR, VN.VALOR_PAGO, 0
          FROM TALPO_FIN.TITULO_PAGAR T
          JOIN TALPO_MAT.VENCIMENTOS_NOTA VN ON VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
         WHERE )" + contado + R"(
        UNION ALL /*COMPENSADO COM OCORRENCIA*/
        SELECT T.VALOR, T.VALOR - COALESCE((SELECT SUM(VN.VALOR_PAGO) FROM TALPO_MAT.VENCIMENTOS_NOTA VN
                                             WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0), 0
          FROM TALPO_FIN.TITULO_PAGAR T
         WHERE )" + contado + R"(
           AND EXISTS (SELECT 1 FROM TALPO_FIN.HISTORICO_OCORRENCIA H
                         JOIN TALPO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                        WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                          AND H.ID_OCORRENCIA_PAGAR = P.OCORRENCIA_ADIANTAMENTO)
        UNION ALL /*COMPENSADOS COM UMA NOTA*/
        SELECT T.VALOR, LEAST(N.VALOR_TOTAL, T.VALOR), 0
          FROM TALPO_FIN.TITULO_PAGAR T
          JOIN TALPO_MAT.NOTA_ENTRADA N ON N.ID_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
         WHERE )" + contado + R"(
           AND NOT EXISTS (SELECT 1 FROM TALPO_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_NOTA_ENTRADA = N.ID_NOTA_ENTRADA)
        UNION ALL /*COMPENSADOS TIPO BAIXA*/
        SELECT T.VALOR, PA.VALOR_PAGO, 0
          FROM TALPO_FIN.TITULO_PAGAR T
          JOIN TALPO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA ON PA.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR
         WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE
        UNION ALL
        SELECT T.VALOR, 0, 0
          FROM TALPO_FIN.TITULO_PAGAR T
         WHERE )" + AdiantamentoContado + R"(
           AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL
           AND NOT EXISTS (SELECT 1 FROM TALPO_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
           AND NOT EXISTS (SELECT 1 FROM TALPO_FIN.ADIANTAMENTO_RESARCIMENTO AR
                            WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR)) X
 GROUP BY X.VALOR_ADIANTAMENTO)";
}

// Invoices reach a title in three ways: its own invoice column, the instalments in
// VENCIMENTOS_NOTA and a settlement in ACERTO_FORMA_PAGAMENTO. The branches exclude each other, so
// an invoice is not listed twice through two of them. UNION ALL matches columns by position, so a
// column added to one branch must be added to the others at the same place.
std::string SqlNotaEntrada() {
    // Keeps titles paid through a settlement out of the first two branches, leaving them to the
    // third. It refers to T, so those branches must join the title under that alias.
    const std::string semAcerto = "NOT EXISTS (SELECT 1 FROM TALPO_PEC.ACERTO_FORMA_PAGAMENTO FP "
                                  "WHERE FP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)";
    // The advance amount is worked out differently in each branch. For the title's own invoice it
    // is the title's value when the origin is 'A' and the title has no instalments, else 0. For
    // instalments it is the sum paid on that invoice by titles of origin 'A': 200 and 300 from two
    // of them show 500. For a settlement it is the settlement's own advance.
    return std::string("SELECT /*PRG #4044*/ * FROM (\n  SELECT ") + ColunasNota + R"(, N.VALOR_TOTAL VALOR_PAGO,
         CASE WHEN T.ORIGEM = 'A' AND NOT EXISTS (SELECT 1 FROM TALPO_MAT.VENCIMENTOS_NOTA V
                                                   WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
              THEN T.VALOR ELSE 0 END ADIANTAMENTO, )" +
           OrdensDaNota + R"(
    FROM TALPO_FIN.TITULO_PAGAR T
    JOIN TALPO_MAT.NOTA_ENTRADA N ON N.ID_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
    LEFT JOIN TALPO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.ID_CATEGORIA_NOTA_ENTRADA = N.ID_CATEGORIA_NOTA_ENTRADA
   WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
     AND NOT EXISTS (SELECT 1 FROM TALPO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.ID_NOTA_ENTRADA)
     AND )" + semAcerto +
           "\n  UNION ALL\n  SELECT " + ColunasNota + R"(, VN.VALOR_PAGO,
         COALESCE((SELECT SUM(V2.VALOR_PAGO) FROM TALPO_MAT.VENCIMENTOS_NOTA V2
                     JOIN TALPO_FIN.TITULO_PAGAR T2 ON T2.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR
                    WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.ID_NOTA_ENTRADA AND T2.ORIGEM = 'A'), 0) ADIANTAMENTO, )" +
           OrdensDaNota + R"(
    FROM TALPO_MAT.VENCIMENTOS_NOTA VN
    JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR
    JOIN TALPO_MAT.NOTA_ENTRADA N ON N.ID_NOTA_ENTRADA = VN.SEQUENCIAL_NOTA_ENTRADA
    LEFT JOIN TALPO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.ID_CATEGORIA_NOTA_ENTRADA = N.ID_CATEGORIA_NOTA_ENTRADA
   WHERE VN.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
     AND )" + semAcerto +
           "\n  UNION ALL\n  SELECT " + ColunasNota + R"(, N.VALOR_TOTAL,
         (SELECT SUM(A2.VALOR_ADIANTAMENTO) FROM TALPO_PEC.ACERTO A2 WHERE A2.ID_ACERTO = A.ID_ACERTO) ADIANTAMENTO,
         A.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(OC.DATA_COMPRA, 'DD/MM/YYYY') ORDEM_COMPRA
    FROM TALPO_PEC.ACERTO_FORMA_PAGAMENTO FP
    JOIN TALPO_PEC.ACERTO A ON A.ID_ACERTO = FP.ID_ACERTO
    JOIN TALPO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
    JOIN TALPO_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO
    JOIN TALPO_MAT.NOTA_ENTRADA N ON N.ID_NOTA_ENTRADA = ANF.ID_NOTA_ENTRADA
    LEFT JOIN TALPO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.ID_CATEGORIA_NOTA_ENTRADA = N.ID_CATEGORIA_NOTA_ENTRADA
   WHERE FP.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR) X)";
}

// One text serves both sides of a conversion: juncao picks the item column that joins the title
// and valor the amount shown. Both go straight into the SQL, so they must be fixed column names
// and never typed text.
std::string SqlConversao(const char* juncao, const char* valor, bool agrupa) {
    std::string sql = std::string(R"(SELECT /*PRG #4044*/ T.SEQUENCIAL_TITULO_PAGAR "Chave", F.RAZAO_SOCIAL "Fornecedor",
       T.DATA_EMISSAO "Emissão", T.DATA_VENCIMENTO "Vencimento", )") + valor + R"( "Valor",
       T.CODIGO_EMPRESA_LOCAL "Local", T.CODIGO_EMPRESA "Empresa", T.NUMERO_TITULO "Número Título",
       CV.SEQUENCIAL_CONVERSAO "Conversão", CV.DATA "Data", E.CODIGO_ESPECIE "Esp"
  FROM TALPO_FIN.TITULO_PAGAR T
  JOIN TALPO_FIN.ITEM_CONVERSAO_PAGAR IC ON IC.)" + juncao + R"( = T.SEQUENCIAL_TITULO_PAGAR
  JOIN TALPO_FIN.CONVERSAO_TITULO_PAGAR CV ON CV.SEQUENCIAL_CONVERSAO = IC.SEQUENCIAL_CONVERSAO
                                          AND CV.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  JOIN TALPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN TALPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
 WHERE IC.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO)";
    // The join gives one row per conversion item, so a destination fed by three items would appear
    // three times; grouping brings it down to one. The list groups by T.VALOR, so a grouped call
    // must also pass T.VALOR as its amount.
    if (agrupa)
        sql += "\n GROUP BY T.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR, "
               "T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.NUMERO_TITULO, CV.SEQUENCIAL_CONVERSAO, CV.DATA, E.CODIGO_ESPECIE";
    // The order is by the first column, the title's key, and is added last because it must follow
    // the optional GROUP BY.
    return sql + "\n ORDER BY 1";
}

} // namespace

// ---- Components ----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::CriaOrigens() {
    // The title's data source is borrowed from DBEdit2, so that field must have been created and
    // connected before this runs.
    TDataSource* titulo = DBEdit2->DataSource();
    Label40 = framework::Rotulo(this, Panel1, "Label40", "Contrato");
    DBEdit18 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit18", titulo, "ID_CONTRATO");
    B_Contrato = framework::Botao(this, Panel1, "B_Contrato", "...");
    lblDocumento = framework::Rotulo(this, Panel1, "lblDocumento", "Documento");
    dbdtDocumento = framework::Campo<TDBEdit>(this, Panel1, "dbdtDocumento", titulo, "DOCUMENTO");
    b_Matricula = framework::Botao(this, Panel1, "b_Matricula", "...");
    // These fields start hidden; RG_OrigemChange shows the group that suits the origin.
    for (TControl* c : std::initializer_list<TControl*>{Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento, b_Matricula})
        c->SetVisible(false);

    // Entry invoices, or an advance's compensation.
    gbNotaEntrada = framework::Grupo(this, TabSheet6, "gbNotaEntrada", "Nota Entrada");
    Q_NotaEntrada = framework::Consulta(this, "Q_NotaEntrada", SqlNotaEntrada());
    DS_NotaEntrada = framework::Fonte(this, "DS_NotaEntrada", Q_NotaEntrada);
    DBGrid_NotaEntrada = Grade(this, gbNotaEntrada, "DBGrid_NotaEntrada", DS_NotaEntrada);
    SpeedButton6 = framework::Botao(this, gbNotaEntrada, "SpeedButton6", "&Vencimentos");
    B_AnexosNotaEntrada = framework::Botao(this, gbNotaEntrada, "B_AnexosNotaEntrada", " &Anexos");
    PopupMenuNotaEntrada = CreateComponent<TPopupMenu>(this, "PopupMenuNotaEntrada");
    // Going through the button keeps the menu entry subject to the button's enabled state.
    Vencimentos1 = PopupMenuNotaEntrada->AddItem(this, "Vencimentos1", "&Vencimentos", {}, [this](TComponent*) {
        if (SpeedButton6->Enabled()) SpeedButton6->Click();
    });
    DBGrid_NotaEntrada->SetPopupMenu(PopupMenuNotaEntrada);
    gbTipoBaixa = framework::Grupo(this, TabSheet6, "gbTipoBaixa", "Tipo Baixa");
    // Seen from the advance: it lists the titles this one helped to pay. Q_TitulosAdiantamento
    // reads the same table in the other direction, from the paid title to its advances.
    Q_TipoBaixa = framework::Consulta(this, "Q_TipoBaixa", R"(SELECT /*PRG #4044*/ PA.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,
       F.RAZAO_SOCIAL, T.DATA_BAIXA, PA.VALOR_PAGO
  FROM TALPO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA
  JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN TALPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
 WHERE PA.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE
 ORDER BY PA.SEQUENCIAL_TITULO_PAGAR)");
    DS_TipoBaixa = framework::Fonte(this, "DS_TipoBaixa", Q_TipoBaixa);
    DBGrid_TipoBaixa = Grade(this, gbTipoBaixa, "DBGrid_TipoBaixa", DS_TipoBaixa);
    // Q_Total is already there at this point and only receives its text here.
    Q_Total->SQL().SetText(SqlTotal());

    // Conversions the title took part in.
    Q_ConversaoOrigem = framework::Consulta(this, "Q_ConversaoOrigem", SqlConversao("SEQUENCIAL_TITULO_ORIGEM", "IC.VALOR", false));
    // The destination shows the title's full value and is grouped, while the origin shows the
    // amount of each item, which may be only part of the title.
    Q_ConversaoDestino =
        framework::Consulta(this, "Q_ConversaoDestino", SqlConversao("SEQUENCIAL_TITULO_DESTINO", "T.VALOR", true));
    auto* dsOrigem = framework::Fonte(this, "DS_ConversaoOrigem", Q_ConversaoOrigem);
    auto* dsDestino = framework::Fonte(this, "DS_ConversaoDestino", Q_ConversaoDestino);
    // The third entry is both the caption and the field name, so it has to match an alias in
    // SqlConversao. The texts read the destination query's current row.
    const char* cabecalho[][3] = {{"Label_Conversao", "DBText_Conversao", "Conversão"},
                                  {"Label_DataConversao", "DBText_DataConversao", "Data"},
                                  {"Label_ValorConversao", "DBText_ValorConversao", "Valor"}};
    for (const auto& [rotulo, texto, coluna] : cabecalho) {
        framework::Rotulo(this, tbs_Conversao, rotulo, coluna);
        framework::Campo<TDBText>(this, tbs_Conversao, texto, dsDestino, coluna);
    }
    dbg_Origem = Grade(this, tbs_Conversao, "dbg_Origem", dsOrigem);
    dbg_Destino = Grade(this, tbs_Conversao, "dbg_Destino", dsDestino);
    // Both grids share one drawing routine; the grid passed to it tells which query to read.
    for (TDBGrid* grade : {dbg_Origem, dbg_Destino})
        grade->OnDrawColumnCell = [this](TCustomDBGrid* g, int recNo, TColumn*, bool selecionada, TDBGridCellColors& cores) {
            DesenhaConversao(g, recNo, selecionada, cores);
        };
    // Hidden until AbrePaginasOrigem finds a conversion with a destination.
    tbs_Conversao->SetTabVisible(false);
    Q_Conversao = framework::Consulta(this, "Q_Conversao", R"(SELECT /*PRG #4044*/ IC.*
  FROM TALPO_FIN.ITEM_CONVERSAO_PAGAR IC
 WHERE IC.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_PAGAR)");

    // Advance titles that paid this one.
    Q_TitulosAdiantamento = framework::Consulta(this, "Q_TitulosAdiantamento", R"(SELECT /*PRG #4044*/ A.SEQUENCIAL_TITULO_PAGAR,
       A.NUMERO_TITULO, A.VALOR, A.DATA_BAIXA, A.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, PA.VALOR_PAGO,
       SUM(PA.VALOR_PAGO) OVER () TOTAL_PAGO
  FROM TALPO_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA
  JOIN TALPO_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_ADIANTAMENTO
  LEFT JOIN TALPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR
 WHERE PA.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar
 ORDER BY A.SEQUENCIAL_TITULO_PAGAR)");
    auto* dsAdiantamentos = framework::Fonte(this, "DS_TitulosAdiantamento", Q_TitulosAdiantamento);
    DBGrid_TitulosAdiantamento = Grade(this, tabTitulosAdiantamento, "DBGrid_TitulosAdiantamento", dsAdiantamentos);
    framework::Rotulo(this, tabTitulosAdiantamento, "Label_TotalPago", "Total Pago");
    // TOTAL_PAGO comes from a window sum, so each row carries the same total: payments of 300 and
    // 200 both hold 500. The text can read it from whichever row is current, without a second
    // query.
    framework::Campo<TDBText>(this, tabTitulosAdiantamento, "DBText_TotalPago", dsAdiantamentos, "TOTAL_PAGO");
    tabTitulosAdiantamento->SetTabVisible(false);

    RG_Origem->OnEnter = [this](TComponent* s) { RG_OrigemEnter(s); };
    // The order matters. RG_OrigemClick may put the former choice back when the user refuses to
    // lose the invoices, and RG_OrigemChange then arranges the fields by the value that really
    // stands.
    RG_Origem->OnClick = [this](TComponent* s) {
        RG_OrigemClick(s);
        RG_OrigemChange(s);
    };
    RG_Origem->OnExit = [this](TComponent* s) { RG_OrigemExit(s); };
    B_Contrato->OnClick = [this](TComponent* s) { B_ContratoClick(s); };
    DBEdit18->OnExit = [this](TComponent* s) { DBEdit18Exit(s); };
    b_Matricula->OnClick = [this](TComponent* s) { b_MatriculaClick(s); };
    // Setting the key in BeforeOpen lets other methods simply close and open this query and still
    // get the current title.
    Q_NotaEntrada->BeforeOpen = [this](TDataSet* d) { Q_NotaEntradaBeforeOpen(d); };
    Q_NotaEntrada->AfterOpen = [this](TDataSet* d) { Q_NotaEntradaAfterOpen(d); };
    Q_NotaEntrada->AfterScroll = [this](TDataSet* d) { Q_NotaEntradaAfterScroll(d); };
    SpeedButton6->OnClick = [this](TComponent* s) { SpeedButton6Click(s); };
    B_AnexosNotaEntrada->OnClick = [this](TComponent* s) { B_AnexosNotaEntradaClick(s); };
    Q_TipoBaixa->AfterOpen = [this](TDataSet* d) { Q_TipoBaixaAfterOpen(d); };
    Q_TitulosAdiantamento->AfterOpen = [this](TDataSet* d) { Q_TitulosAdiantamentoAfterOpen(d); };
    Q_ConversaoOrigem->AfterOpen = [this](TDataSet* d) { Q_ConversaoOrigemAfterOpen(d); };
    Q_ConversaoDestino->AfterOpen = [this](TDataSet* d) { Q_ConversaoDestinoAfterOpen(d); };
}

// The invoices an origin change unlinks go with the title's save: run inside
// its transaction, before the commit. Set after the base create handler,
// which sets its own.
void TF_Titulo_Pagar_Detalhe::LigaDesvinculoNaGravacao() {
    // The capture copies the handler already in place before the assignment replaces it, so the
    // earlier handler still runs, and runs first.
    OnCommit = [this, anterior = OnCommit](int tipo) {
        if (anterior) anterior(tipo);
        // A call with another tipo unlinks nothing and leaves the request pending.
        if (tipo == 0) DesvinculaNotasPendentes();
    };
}

// Turns an origin code into its position in the radio group. The comparison is exact, the first
// match wins, and -1 means that the group has no such code.
int TF_Titulo_Pagar_Detalhe::ItemDaOrigem(const std::string& origem) const {
    for (int i = 0; i < RG_Origem->Values.Count(); ++i)
        if (RG_Origem->Values[i] == origem) return i;
    return -1;
}

// ---- The choice ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(TComponent*) { oldOrigem = RG_Origem->ItemIndex(); }

// Works by item position, while RG_OrigemChange works by the stored code. Reordering the radio
// items would therefore change what this method does.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(TComponent*) {
    // The restoring flag stops the click that putting the old choice back can raise; without it
    // the question could be asked again.
    if (!MainTable || !MainTable->Active() || restaurandoOrigem) return;
    const int indice = RG_Origem->ItemIndex();
    const bool comNotas = indice == 0 || indice == 1 || indice == 2;
    TabSheet6->SetTabVisible(comNotas);
    // DBEdit20 is open for typing only when the choice carries no invoices.
    DBEdit20->SetEnabled(!comNotas);
    if (indice == 0 && Editando(MainTable)) MainTable->FieldByName("ORIGEM")->SetAsString("M");
    if (MainTable->State() == TDataSetState::dsEdit) RegraEmpresaPorReplicacao();
    // The colour is read from Enabled, so this has to follow the lines that enable or disable the
    // fields.
    for (TControl* c : std::initializer_list<TControl*>{DBEdit2, DBEdit20}) c->SetColor(c->Enabled() ? clWindow : clBtnFace);
    DefineLocalCobranca();
    // Only a choice of the user's asks: the rows shown while browsing do not.
    if (indice <= 2 || !RG_Origem->Focused() || !Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    if (MessageDlg("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?", mtWarning, {mbYes, mbNo}, 0) ==
        mrYes) {
        // Done by the title's save, in its transaction: leaving without
        // saving keeps the invoices.
        desvincula_notas = true;
        // Closing empties the page at once, and as the query is no longer active, a further change
        // of origin does not ask again.
        Q_NotaEntrada->Close();
        return;
    }
    restaurandoOrigem = true;
    // oldOrigem is the item held when the group received the focus, not the one before this click.
    // Going from item 0 to 1 and then to 4 without leaving the group, a refusal returns to 0.
    RG_Origem->SetItemIndex(oldOrigem);
    restaurandoOrigem = false;
    Foca(RG_Origem);
}

// Called with each save of tipo 0, it does nothing unless the user agreed to drop the invoices.
void TF_Titulo_Pagar_Detalhe::DesvinculaNotasPendentes() {
    if (!desvincula_notas) return;
    const Variant chave = MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    // Two links have to go: the invoice column on the title and its rows in VENCIMENTOS_NOTA. They
    // are the sources of the first two branches of the invoice query, so removing just one could
    // leave invoices listed.
    for (const char* sql : {"UPDATE TALPO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                            "WHERE SEQUENCIAL_TITULO_PAGAR = CAST(:SEQUENCIAL_TITULO_PAGAR AS numeric)",
                            "DELETE FROM TALPO_MAT.VENCIMENTOS_NOTA "
                            "WHERE SEQUENCIAL_TITULO_PAGAR = CAST(:SEQUENCIAL_TITULO_PAGAR AS numeric)"}) {
        auto q = framework::NovaConsulta(this, sql);
        q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(chave);
        q->ExecSQL();
    }
    // The request is cleared only after both statements have run. If one of them fails, it stays
    // set and the next save tries again.
    desvincula_notas = false;
    // Reading again shows what is left, for example invoices that come through a settlement, which
    // this method does not touch.
    Q_NotaEntrada->Close();
    Q_NotaEntrada->Open();
}

// Uses the origin's code, so it gives the same layout whether the value came from a click or from
// putting the old choice back.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(TComponent*) {
    if (!MainTable || !MainTable->Active()) return;
    const std::string valor = RG_Origem->Value();
    const bool comNotas = valor == "M" || valor == "T" || valor == "A";
    Label32->SetVisible(comNotas);
    TabSheet6->SetTabVisible(comNotas);
    // Contract fields appear for origin "T" only when CONTRATO_CAMBIO is 0. An empty field also
    // reads as 0, so those titles show them too.
    const bool contrato = valor == "T" && MainTable->FieldByName("CONTRATO_CAMBIO")->AsFloat() == 0;
    for (TControl* c : std::initializer_list<TControl*>{Label40, DBEdit18, B_Contrato}) c->SetVisible(contrato);
    const bool academico = valor == "C";
    if (academico) {
        dbdtDocumento->SetTop(100);
        dbdtDocumento->SetLeft(622);
        lblDocumento->SetTop(104);
        lblDocumento->SetLeft(565);
        b_Matricula->SetTop(99);
        b_Matricula->SetLeft(698);
    }
    for (TControl* c : std::initializer_list<TControl*>{dbdtDocumento, lblDocumento, b_Matricula}) c->SetVisible(academico);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(TComponent*) {
    // The same condition that shows the contract fields sends the user on to the contract number.
    // If the field cannot take the focus, Foca leaves things as they are.
    if (RG_Origem->Value() == "T" && MainTable->FieldByName("CONTRATO_CAMBIO")->AsFloat() == 0) Foca(DBEdit18);
}

// ---- Contract and enrolment ---------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::B_ContratoClick(TComponent*) {
    Foca(DBEdit18);
    const TField* fornecedor = MainTable->FieldByName("CODIGO_FORNECEDOR");
    // The supplier's code is a number the program writes into the text. The
    // contract's own supplier decides, as in the typed check: a contract
    // without one lists the type's supplier but serves any title.
    const std::string doFornecedor =
        fornecedor->IsNull() ? "C.CODIGO_FORNECEDOR IS NULL"
                             : "(C.CODIGO_FORNECEDOR = " + FormatFloat("0", fornecedor->AsFloat()) + " OR C.CODIGO_FORNECEDOR IS NULL)";
    // The supplier shown is the contract's own or, failing that, the one of its type. The three
    // contract types listed must stay the same as in DBEdit18Exit, or a contract picked here would
    // be refused on leaving the field.
    const Variant escolha = F_PesquisaGlobal5->Open(R"(SELECT /*PRG #4044*/ C.CODIGO_EMPRESA "Empresa", C.ID_CONTRATO "Contrato",
       F.RAZAO_SOCIAL "Fornecedor", C.DATA_EMISSAO "Emissão", C.DATA_VENCIMENTO "Vencimento", C.VALOR "Valor"
  FROM TALPO_FIN.CONTRATO C
  JOIN TALPO_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO
  LEFT JOIN TALPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = COALESCE(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT)
 WHERE TC.TIPO IN ('FO', 'DP', 'CG') AND )" + doFornecedor + "\n ORDER BY C.ID_CONTRATO",
                                                    2, 1, 1, pgWordSearch, "");
    // A null result means that nothing was chosen, and the contract already in the title is kept.
    if (escolha.IsNull()) return;
    MainTable->FieldByName("ID_CONTRATO")->SetAsVariant(escolha);
}

// Checks a typed contract when the field is left. A blank field or an origin other than "T"
// passes, so the user is not held in a field that does not apply.
void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(TComponent*) {
    if (RG_Origem->Value() != "T" || Trim(DBEdit18->Text()).empty()) return;
    // When the title has no supplier the comparison with null is never true, so only contracts
    // without a supplier pass, just as in the search.
    auto q = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/ 1
  FROM TALPO_FIN.CONTRATO C
  JOIN TALPO_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO
 WHERE TC.TIPO IN ('FO', 'DP', 'CG') AND C.ID_CONTRATO = CAST(:p_id_contrato AS numeric)
   AND (C.CODIGO_FORNECEDOR = CAST(:p_fornecedor AS numeric) OR C.CODIGO_FORNECEDOR IS NULL))");
    q->ParamByName("p_id_contrato")->SetValue(MainTable->FieldByName("ID_CONTRATO")->AsVariant());
    q->ParamByName("p_fornecedor")->SetValue(MainTable->FieldByName("CODIGO_FORNECEDOR")->AsVariant());
    q->Open();
    if (!q->IsEmpty()) return;
    MessageDlg("Este contrato não pertence a este fornecedor !", mtWarning, {mbOK}, 0);
    Foca(DBEdit18);
    // Abort comes after the focus has gone back, and stops whatever was to follow from leaving the
    // field.
    Abort();
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(TComponent*) {
    Foca(dbdtDocumento);
    // The company's code is a number the program writes into the text.
    const std::string empresa = FormatFloat("0", MainTable->FieldByName("CODIGO_EMPRESA")->AsFloat());
    // An enrolment reaches its company through grade and course. These are inner joins, so an
    // enrolment without either is not offered.
    const Variant escolha = F_PesquisaGlobal5->Open(R"(SELECT /*PRG #4044*/ M.ID_MATRICULA "Matricula", M.ANO "Ano",
       P.ID_PESSOA "Código", P.NOME "Aluno", M.SITUACAO "Situação"
  FROM TALPO_ACAD.MATRICULA M
  JOIN TALPO_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA
  JOIN TALPO_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE
  JOIN TALPO_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO
 WHERE C.CODIGO_EMPRESA = )" + empresa + "\n ORDER BY P.NOME, M.ANO",
                                                    1, 1, 1, pgWordSearch, "");
    if (escolha.IsNull()) return;
    // DOCUMENTO holds text, so the number is written as plain digits: 1234 becomes "1234", without
    // separator or decimals.
    MainTable->FieldByName("DOCUMENTO")->SetAsString(FormatFloat("0", escolha.AsFloat()));
}

// ---- Forecasts and stand-alone origins -------------------------------------------------------

// A forecast pending approval may still be mended, and may only turn into
// "Outras Despesas".
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    // Applies to a stored forecast being edited; a title still being inserted is in another state
    // and leaves here.
    if (MainTable->State() != TDataSetState::dsEdit || MainTable->FieldByName("ORIGEM")->AsString() != "P") return;
    const std::string situacao = MainTable->FieldByName("SITUACAO_APROVACAO")->AsString();
    // Just "N" and "V" open the fields. An empty status reads as an empty text and does not count
    // as one of them.
    if (situacao != "N" && situacao != "V") return;
    for (TControl* c : std::initializer_list<TControl*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) {
        c->SetEnabled(true);
        c->SetColor(clWindow);
    }
    for (TControl* c : std::initializer_list<TControl*>{B_Especie, b_adiciona, b_modifica, b_exclui}) c->SetEnabled(true);
    // The memos need both settings: enabled but read-only they would still refuse typing.
    for (TDBMemo* memo : {edmObservacao, edmObservacaoPagEletronico}) {
        memo->SetEnabled(true);
        memo->SetReadOnly(false);
    }
    RG_Origem->SetEnabled(true);
    // Items are addressed by position, so item 3 must remain the one choice left open if the radio
    // group is changed.
    for (int i : {0, 1, 2, 4, 5, 6}) RG_Origem->SetItemEnabled(i, false);
    RG_Origem->SetItemEnabled(3, true);
}

// Narrows the choice in the same way as the forecast rule, but also for origin "D" and whatever
// the approval status. It does not enable the group itself, so a locked group stays locked.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!F_Titulo_Pagar || !F_Titulo_Pagar->Visible()) return;
    // The origin is read from the main window's query and not from MainTable, which is why that
    // window must exist and be visible.
    const std::string origem = F_Titulo_Pagar->Q_TituloPagar->FieldByName("ORIGEM")->AsString();
    if (origem != "D" && origem != "P") return;
    for (int i : {0, 1, 2, 4, 5, 6}) RG_Origem->SetItemEnabled(i, false);
    RG_Origem->SetItemEnabled(3, true);
}

// ---- The origin pages ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::LayoutNotaEntrada() {
    // An advance splits the page between invoices and settled titles and shows the totals; for
    // other origins the invoices take the whole page.
    const bool adiantamento = MainTable->FieldByName("ORIGEM")->AsString() == "A";
    TabSheet6->SetCaption(adiantamento ? "Compensação" : "Nota Entrada");
    p_Total->SetVisible(adiantamento);
    gbTipoBaixa->SetVisible(adiantamento);
    if (adiantamento) {
        // The alignment changes before the height, because a control that fills its parent has its
        // height set by the parent. The settlement box then takes the space left under the 132
        // pixels.
        gbNotaEntrada->SetAlign(alTop);
        gbNotaEntrada->SetHeight(132);
        gbTipoBaixa->SetAlign(alClient);
    } else {
        gbNotaEntrada->SetAlign(alClient);
    }
}

void TF_Titulo_Pagar_Detalhe::AbrePaginasOrigem() {
    const Variant chave = MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    // A title can be the origin or the destination of several conversions. The first row is used,
    // so for conversions 12 and 40 the page shows 12.
    auto conversao = framework::NovaConsulta(this, R"(SELECT /*PRG #4044*/ SEQUENCIAL_CONVERSAO
  FROM TALPO_FIN.ITEM_CONVERSAO_PAGAR
 WHERE SEQUENCIAL_TITULO_ORIGEM = CAST(:SEQUENCIAL_TITULO AS numeric)
    OR SEQUENCIAL_TITULO_DESTINO = CAST(:SEQUENCIAL_TITULO AS numeric)
 ORDER BY SEQUENCIAL_CONVERSAO)");
    conversao->ParamByName("SEQUENCIAL_TITULO")->SetValue(chave);
    conversao->Open();
    // Without a conversion the key stays null. An equality with null matches no row, so both
    // queries still open, but empty, and the test for the tab works.
    const Variant sequencial = conversao->IsEmpty() ? Variant() : conversao->Fields(0)->AsVariant();
    // Each query is closed before its parameter changes, so that opening it runs it again with the
    // new key.
    for (TQuery* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_CONVERSAO")->SetValue(sequencial);
        q->Open();
    }
    // The conversion's destination decides whether the page shows.
    tbs_Conversao->SetTabVisible(!Q_ConversaoDestino->IsEmpty());
    // Depends on the title's key alone, so advances are listed even when the title took part in no
    // conversion.
    Q_TitulosAdiantamento->Close();
    Q_TitulosAdiantamento->ParamByName("sequencial_titulo_pagar")->SetValue(chave);
    Q_TitulosAdiantamento->Open();
    tabTitulosAdiantamento->SetTabVisible(!Q_TitulosAdiantamento->IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaBeforeOpen(TDataSet*) {
    Q_NotaEntrada->ParamByName("SEQUENCIAL_TITULO_PAGAR")
        ->SetValue(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
}

void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterOpen(TDataSet* DataSet) {
    Formata(Q_NotaEntrada, {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}, ",0.00");
    // The button's state is set here as well, so it is also right for a result with no rows to
    // scroll through.
    Q_NotaEntradaAfterScroll(DataSet);
}

// The invoice's attachments can be asked for while there is an invoice.
void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterScroll(TDataSet*) {
    B_AnexosNotaEntrada->SetEnabled(Q_NotaEntrada->Active() && !Q_NotaEntrada->IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(TComponent*) {
    TDataSet* notas = DBGrid_NotaEntrada->DataSet();
    if (!notas || !notas->Active() || notas->IsEmpty()) return;
    const TField* nota = notas->FieldByName("SEQUENCIAL_NOTA_ENTRADA");
    // A row without an invoice key, or with one below 1, has no due dates to show.
    if (nota->IsNull() || nota->AsFloat() < 1) return;
    F_Titulo_Pagar_Vencimentos_Notas_Entrada = NewForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(this);
    const std::unique_ptr<TF_Titulo_Pagar_Vencimentos_Notas_Entrada, void (*)(TF_Titulo_Pagar_Vencimentos_Notas_Entrada*)>
        janela(F_Titulo_Pagar_Vencimentos_Notas_Entrada, [](TF_Titulo_Pagar_Vencimentos_Notas_Entrada* j) {
            // The global pointer is cleared before the window is freed, so it does not point to a
            // dead form. As this is the smart pointer's deleter, it also runs when showing the
            // window fails.
            F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;
            Free(j);
        });
    // The invoice must be handed over before ShowModal, which returns only when the window closes.
    janela->pb_Sequencial_Nota_Entrada = static_cast<int>(nota->AsFloat());
    janela->ShowModal();
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(TComponent*) {
    // Tested again although the button is disabled for an empty list: its state is renewed by
    // opening and scrolling, while RG_OrigemClick can close the query in between.
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Mostra(Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsVariant());
}

// The title the window shows stands out among the conversion's titles.
void TF_Titulo_Pagar_Detalhe::DesenhaConversao(TCustomDBGrid* Grade, int RecNo, bool Selecionada, TDBGridCellColors& Cores) {
    // A selected row only gets a white font and leaves before the comparison, so the title's own
    // highlight does not show while its row is selected.
    if (Selecionada) {
        Cores.font = clWhite;
        return;
    }
    TDataSet* conversao = Grade->DataSet();
    // The key is taken from the row being drawn, not from the query's current row, which would
    // mark every row alike. A closed or empty query gives null.
    const Variant chave = conversao && conversao->Active() && !conversao->IsEmpty()
                              ? conversao->ValueAt(RecNo, conversao->FieldByName("Chave"))
                              : Variant();
    const Variant titulo = MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    // Null on either side is no match, so a title without a key highlights nothing. Comparing as
    // numbers avoids a mismatch between different numeric types in the two variants.
    const bool atual = !chave.IsNull() && !titulo.IsNull() && chave.AsFloat() == titulo.AsFloat();
    Cores.font = atual ? clNavy : clBlack;
    Cores.bold = atual;
}

void TF_Titulo_Pagar_Detalhe::Q_TipoBaixaAfterOpen(TDataSet*) { Formata(Q_TipoBaixa, {"VALOR_PAGO"}, ",0.00"); }

void TF_Titulo_Pagar_Detalhe::Q_TitulosAdiantamentoAfterOpen(TDataSet*) {
    // TOTAL_PAGO is formatted along with the amounts because the total's text control reads that
    // field too.
    Formata(Q_TitulosAdiantamento, {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}, ",0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_ConversaoOrigemAfterOpen(TDataSet*) {
    // The second section of the format is for negative amounts: -1234.5 keeps its minus sign and
    // gets the same separator and two decimals as a positive value.
    Formata(Q_ConversaoOrigem, {"Valor"}, ",0.00;-,0.00");
}

void TF_Titulo_Pagar_Detalhe::Q_ConversaoDestinoAfterOpen(TDataSet*) {
    Formata(Q_ConversaoDestino, {"Valor"}, ",0.00;-,0.00");
}

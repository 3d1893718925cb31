// The title detail's payment history: every payment, invoice payment, pending
// invoice payment and reversal of the title with a summary by currency, its
// print, the sum paid outside the payment instructions, and the pages of
// cancelled electronic payments and of approvals.

#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/TF_Titulo_Pagar.h"

#include "framework/Componentes.h"
#include "framework/TF_Preview.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;
using namespace platform::report;

namespace {

// The five kinds of lines of the history. The title condition of the
// payments is followed by "/*FILTRO*/", where the sum of the payments made
// without an instruction narrows them.
constexpr const char* SQL_Baixa = R"(SELECT /*PRG #4044*/ X.ESTORNO, X.SITUACAO, X.DATA, X.CODIGO_TIPO_BAIXA, X.USUARIO,
       X.DATA_CRIACAO, X.CODIGO_BANCO, X.CODIGO_AGENCIA, X.NUMERO_CONTA,
       COALESCE(X.DOCUMENTO_DEVOLUCAO, X.DOCUMENTO) DOCUMENTO, X.DOCUMENTO_DEVOLUCAO, X.ACRESCIMOS, X.DESCONTOS,
       X.VALOR_LIQUIDO, X.VALOR_BRUTO, X.DESCONTO_DIARIO, X.CONCILIADO, X.CIFRA, X.VALOR_COTACAO, X.OBSERVACAO,
       X.CODIGO_INDICE, X.VALOR, X.SEQUENCIAL_TITULO_PAGAR,
       CASE WHEN X.CODIGO_INDICE <> C.MOEDA_NACIONAL
            THEN ROUND(X.VALOR - PKG_TITULO_PAGAR.VALOR_LIQUIDADO(X.SEQUENCIAL_TITULO_PAGAR, P.HOJE, X.CODIGO_INDICE), 2)
                 * TALPO_FIN.VALOR_INDICE(X.CODIGO_INDICE, P.HOJE)
            ELSE PKG_TITULO_PAGAR.VALOR_ABERTO(X.SEQUENCIAL_TITULO_PAGAR, P.HOJE) END VALOR_ABERTO,
       SUM(CASE WHEN X.SITUACAO <> 'Aprovado' THEN 0
                WHEN X.ESTORNO = 1 THEN -X.VALOR_LIQUIDO ELSE X.VALOR_LIQUIDO END) OVER () VALOR_LIQUIDADO
  FROM (SELECT CAST(:sequencial AS numeric) SEQUENCIAL, CAST(:HOJE AS timestamp) HOJE) P
 CROSS JOIN (SELECT MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1 FROM TALPO.CONFIG_TALPO LIMIT 1) C
  JOIN LATERAL (
  SELECT 0 ESTORNO, 'Aprovado' SITUACAO, PAGAMENTO_TITULO.DATA, PAGAMENTO_TITULO.CODIGO_TIPO_BAIXA,
         PAGAMENTO_TITULO.USUARIO, PAGAMENTO_TITULO.DATA_CRIACAO, COALESCE(AG.CODIGO_BANCO, 0) CODIGO_BANCO,
         COALESCE(AG.CODIGO_AGENCIA, '0') CODIGO_AGENCIA, COALESCE(CC.NUMERO_CONTA, '0') NUMERO_CONTA,
         '(' || COALESCE(M.ESPECIE, '0') || ') ' || COALESCE(M.DOCUMENTO, '0') DOCUMENTO,
         CAST(NULL AS varchar) DOCUMENTO_DEVOLUCAO,
         COALESCE(PAGAMENTO_TITULO.ACRESCIMO1, 0) + COALESCE(PAGAMENTO_TITULO.ACRESCIMO2, 0) ACRESCIMOS,
         COALESCE(PAGAMENTO_TITULO.DESCONTO1, 0) + COALESCE(PAGAMENTO_TITULO.DESCONTO2, 0) DESCONTOS,
         PAGAMENTO_TITULO.VALOR VALOR_LIQUIDO, COALESCE(PAGAMENTO_TITULO.VALOR_BRUTO, PAGAMENTO_TITULO.VALOR) VALOR_BRUTO,
         T.DESCONTO_DIARIO, CASE WHEN M.SITUACAO = 'C' THEN '*' ELSE '' END CONCILIADO, I.CIFRA,
         COALESCE(PAGAMENTO_TITULO.VALOR_COTACAO, 0) VALOR_COTACAO, PAGAMENTO_TITULO.OBSERVACAO,
         T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
    FROM TALPO_FIN.PAGAMENTO_TITULO
    JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR
    LEFT JOIN TALPO_FIN.MOVIMENTO_BANCARIO M ON M.ID_MOVIMENTO_BANCARIO = PAGAMENTO_TITULO.ID_MOVIMENTO_BANCARIO
    LEFT JOIN TALPO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
    LEFT JOIN TALPO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
    LEFT JOIN TALPO_FIN.INDICE I ON I.CODIGO_INDICE = PAGAMENTO_TITULO.MOEDA_PAGAMENTO
   WHERE PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL /*FILTRO*/
  UNION ALL
  SELECT 0, W.SITUACAO_TEXTO, W.DATA, W.CODIGO_TIPO_BAIXA, W.USUARIO, W.DATA_CRIACAO, 0, '', '0',
         '(' || COALESCE(E.CODIGO_ESPECIE, '') || ') ' || COALESCE(T.NUMERO_TITULO, ''),
         (SELECT '(DEV-NF: ' || ND.NUMERO_NOTA_SAIDA || ')'
            FROM TALPO_MAT.NOTA_DEVOLUCAO_ABATIMENTO NA
            JOIN TALPO_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = NA.ID_NOTA_DEVOLUCAO
           WHERE W.DEVOLUCAO AND NA.ID_PAGAMENTO_FATURA = W.ID LIMIT 1),
         COALESCE(W.ACRESCIMO1, 0) + COALESCE(W.ACRESCIMO2, 0), COALESCE(W.DESCONTO1, 0) + COALESCE(W.DESCONTO2, 0),
         W.VALOR_LIQUIDO, COALESCE(W.VALOR_BRUTO, W.VALOR_LIQUIDO), T.DESCONTO_DIARIO, '',
         (SELECT I.CIFRA FROM TALPO_FIN.INDICE I, TALPO.CONFIG_TALPO CF
           WHERE I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE = CF.MOEDA_ESTRANGEIRA1 THEN CF.MOEDA_ESTRANGEIRA1
                                        ELSE CF.MOEDA_NACIONAL END LIMIT 1),
         0, W.OBSERVACAO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
    FROM (SELECT 'Aprovado' SITUACAO_TEXTO, TRUE DEVOLUCAO, F.ID_PAGAMENTO_FATURA ID, F.SEQUENCIAL_TITULO_PAGAR,
                 F.DATA, F.CODIGO_TIPO_BAIXA, F.USUARIO, F.DATA_CRIACAO, F.ACRESCIMO1, F.ACRESCIMO2, F.DESCONTO1,
                 F.DESCONTO2, F.VALOR_LIQUIDO, F.VALOR_BRUTO, F.OBSERVACAO
            FROM TALPO_FIN.PAGAMENTO_FATURA F
          UNION ALL
          SELECT 'Aguardando Aprovação', FALSE, F.ID_PAGAMENTO_FATURA_WF, F.SEQUENCIAL_TITULO_PAGAR, F.DATA,
                 F.CODIGO_TIPO_BAIXA, F.USUARIO, F.DATA_CRIACAO, F.ACRESCIMO1, F.ACRESCIMO2, F.DESCONTO1,
                 F.DESCONTO2, F.VALOR_LIQUIDO, F.VALOR_BRUTO, F.OBSERVACAO
            FROM TALPO_GER.PAGAMENTO_FATURA_WF F
           WHERE F.SITUACAO = 'P') W
    JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = W.SEQUENCIAL_TITULO_PAGAR
   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL
    LEFT JOIN TALPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  UNION ALL
  SELECT R.ESTORNO, 'Aprovado', R.DATA, L.CODIGO_TIPO_BAIXA, R.USUARIO, R.DATA_CRIACAO,
         COALESCE(AG.CODIGO_BANCO, 0), COALESCE(AG.CODIGO_AGENCIA, '0'), COALESCE(CC.NUMERO_CONTA, '0'),
         '(' || COALESCE(M.ESPECIE, '0') || ') ' || COALESCE(M.DOCUMENTO, '0'), CAST(NULL AS varchar),
         COALESCE(L.ACRESCIMO1, 0) + COALESCE(L.ACRESCIMO2, 0), COALESCE(L.DESCONTO1, 0) + COALESCE(L.DESCONTO2, 0),
         L.VALOR_LIQUIDO, COALESCE(L.VALOR_BRUTO, L.VALOR_LIQUIDO), T.DESCONTO_DIARIO,
         CASE WHEN M.SITUACAO = 'C' THEN '*' ELSE '' END, I.CIFRA, 0, EP.OBSERVACAO,
         T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
    FROM TALPO_FIN.ESTORNO_PAGAMENTO EP
    JOIN TALPO_FIN.ESTORNO_PAGAMENTO_TITULO L ON L.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO
    JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR
   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL
    -- Once on the reversed movement, once on the movement the reversal generated.
    CROSS JOIN LATERAL (
      SELECT 0 ESTORNO, MR.ID_MOVIMENTO_BANCARIO ID, MR.DATA, MR.USUARIO_CRIACAO USUARIO, MR.DATA_CRIACAO
        FROM TALPO_FIN.MOVIMENTO_BANCARIO MR WHERE MR.ID_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_BANCARIO
      UNION ALL
      SELECT 1, EP.ID_MOVIMENTO_ESTORNO, EP.DATA, EP.USUARIO_CRIACAO, EP.DATA_CRIACAO) R
    LEFT JOIN TALPO_FIN.MOVIMENTO_BANCARIO M ON M.ID_MOVIMENTO_BANCARIO = R.ID
    LEFT JOIN TALPO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
    LEFT JOIN TALPO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
    LEFT JOIN TALPO_FIN.INDICE I ON I.CODIGO_INDICE = L.MOEDA_PAGAMENTO
  ) X ON TRUE
 ORDER BY X.DATA, X.DATA_CRIACAO, X.ESTORNO)";

// The payment currencies of the title other than the national one, first and
// second by the bank movement that paid them.
constexpr const char* SQL_MoedasPagamento = R"(
       (SELECT M.MOEDA_PAGAMENTO FROM (
          SELECT PT.MOEDA_PAGAMENTO, MIN(PT.ID_MOVIMENTO_BANCARIO) ORDEM
            FROM TALPO_FIN.PAGAMENTO_TITULO PT
           WHERE PT.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL
             AND PT.MOEDA_PAGAMENTO <> C.MOEDA_NACIONAL
           GROUP BY PT.MOEDA_PAGAMENTO) M
         ORDER BY M.ORDEM, M.MOEDA_PAGAMENTO LIMIT 1 OFFSET %d))";

// Builds the subquery for one payment currency: 0 gives the first, 1 the second, through OFFSET.
// The text refers to P.SEQUENCIAL and C.MOEDA_NACIONAL, so it works only inside a statement that
// defines both aliases. The "%d" mark must stay in the constant, because replace throws when find
// does not locate it.
std::string MoedaPagamento(int ordem) {
    std::string sql = SQL_MoedasPagamento;
    sql.replace(sql.find("%d"), 2, std::to_string(ordem));
    return sql;
}

// Gives the title's two foreign payment currencies in one row, which AbreResumo passes on to
// Q_Resumo. A title paid in only one foreign currency has null in the second column, and one paid
// only in the national currency has null in both.
std::string SqlConfigTalpo() {
    return "SELECT /*PRG #4044*/ C.CONTA_MOEDA_INTERNACIONAL, " + MoedaPagamento(0) + " MOEDA_INTERNACIONAL1, " +
           MoedaPagamento(1) + R"( MOEDA_INTERNACIONAL2
  FROM (SELECT CAST(:sequencial_titulo_pagar AS numeric) SEQUENCIAL) P
 CROSS JOIN (SELECT * FROM TALPO.CONFIG_TALPO LIMIT 1) C)";
}

// The symbols of the currencies for the captions of the summary.
std::string SqlCifras() {
    // Each symbol is a scalar subquery, so a currency that is not there gives null instead of
    // removing the row. Only an empty CONFIG_TALPO returns no row, the case LegendasMoeda tests
    // first.
    return "SELECT /*PRG #4044*/ (SELECT CIFRA FROM TALPO_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_NACIONAL) CIFRA_NACIONAL,\n"
           "       (SELECT CIFRA FROM TALPO_FIN.INDICE WHERE CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1) CIFRA_ESTRANGEIRA1,\n"
           "       C.CONTA_MOEDA_INTERNACIONAL,\n"
           "       (SELECT CIFRA FROM TALPO_FIN.INDICE WHERE CODIGO_INDICE = " + MoedaPagamento(0) + ") CIFRA_INTERNACIONAL1,\n"
           "       (SELECT CIFRA FROM TALPO_FIN.INDICE WHERE CODIGO_INDICE = " + MoedaPagamento(1) + R"() CIFRA_INTERNACIONAL2
  FROM (SELECT CAST(:sequencial_titulo_pagar AS numeric) SEQUENCIAL) P
 CROSS JOIN (SELECT * FROM TALPO.CONFIG_TALPO LIMIT 1) C)";
}

// What was liquidated in the national currency and in up to two foreign ones.
// An invoice payment counts in the title's currency when that is the first
// foreign currency of the configuration, else as national.
constexpr const char* SQL_Resumo = R"(SELECT /*PRG #4044*/
       COALESCE(SUM(CASE WHEN V.MOEDA = C.MOEDA_NACIONAL THEN V.VALOR END), 0) VALOR_LIQUIDADO_N,
       CASE WHEN COALESCE(C.CONTA_MOEDA_INTERNACIONAL, 0) = 0
                 AND COALESCE(SUM(CASE WHEN V.MOEDA = C.MOEDA_ESTRANGEIRA1 THEN V.VALOR END), 0) <> 0
            THEN SUM(CASE WHEN V.MOEDA = C.MOEDA_ESTRANGEIRA1 THEN V.VALOR END)
            ELSE COALESCE(SUM(CASE WHEN V.MOEDA = P.MOEDA1 THEN V.VALOR END), 0) END VALOR_LIQUIDADO1_E,
       CASE WHEN COALESCE(C.CONTA_MOEDA_INTERNACIONAL, 0) = 0
                 AND COALESCE(SUM(CASE WHEN V.MOEDA = C.MOEDA_ESTRANGEIRA2 THEN V.VALOR END), 0) <> 0
            THEN SUM(CASE WHEN V.MOEDA = C.MOEDA_ESTRANGEIRA2 THEN V.VALOR END)
            ELSE COALESCE(SUM(CASE WHEN V.MOEDA = P.MOEDA2 THEN V.VALOR END), 0) END VALOR_LIQUIDADO2_E
  FROM (SELECT CAST(:sequencial AS numeric) SEQUENCIAL, CAST(:moeda_internacional1 AS numeric) MOEDA1,
               CAST(:moeda_internacional2 AS numeric) MOEDA2) P
 CROSS JOIN (SELECT * FROM TALPO.CONFIG_TALPO LIMIT 1) C
  LEFT JOIN (
    SELECT PT.SEQUENCIAL_TITULO_PAGAR, COALESCE(PT.MOEDA_PAGAMENTO, CF.MOEDA_NACIONAL) MOEDA, PT.VALOR
      FROM TALPO_FIN.PAGAMENTO_TITULO PT CROSS JOIN (SELECT * FROM TALPO.CONFIG_TALPO LIMIT 1) CF
    UNION ALL
    SELECT F.SEQUENCIAL_TITULO_PAGAR,
           CASE WHEN T.CODIGO_INDICE = CF.MOEDA_ESTRANGEIRA1 THEN CF.MOEDA_ESTRANGEIRA1 ELSE CF.MOEDA_NACIONAL END,
           F.VALOR_LIQUIDO
      FROM TALPO_FIN.PAGAMENTO_FATURA F
      JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR
     CROSS JOIN (SELECT * FROM TALPO.CONFIG_TALPO LIMIT 1) CF) V ON V.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL
 GROUP BY C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2, C.CONTA_MOEDA_INTERNACIONAL, P.MOEDA1, P.MOEDA2)";

// The joins are inner ones, so a cancellation is listed only while its electronic payment and that
// payment's modality exist. A RETORNO outside the four letters shows blank. The newest
// cancellation comes first, and the id decides between equal dates.
constexpr const char* SQL_HistoricoCancelamentoPagFor = R"(SELECT /*PRG #4044*/ PE.ID_PAGAMENTO_ELETRONICO,
       PE.NUMERO_PAGAMENTO, PE.DATA_PAGAMENTO, M.MODALIDADE_PAGAMENTO,
       CASE PE.RETORNO WHEN 'E' THEN 'Enviado' WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado' WHEN 'F' THEN 'Finalizado'
       END RETORNO, PE.DATA_BAIXA, H.USUARIO, H.DATA
  FROM TALPO_FIN.HISTORICO_CANCELAMENTO_PAGFOR H
  JOIN TALPO_FIN.PAGAMENTO_ELETRONICO PE ON PE.ID_PAGAMENTO_ELETRONICO = H.ID_PAGAMENTO_ELETRONICO
  JOIN TALPO_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = PE.ID_TITULO_PAGAR_MODALIDADE
 WHERE M.SEQUENCIAL_TITULO_PAGAR = CAST(:sequencial AS numeric)
 ORDER BY H.DATA DESC, H.ID_HISTORICO_CANCELAMENTO_PAGFOR DESC)";

// The first line is made from the title's own creation data, with ORDEM 1, and the approval
// records follow in the order of their ids. A stored title therefore has at least one line here,
// which is why AbreHistoricoPagamento cannot decide the page's visibility by an empty result. A
// TIPO outside the four letters reads "Pendente".
constexpr const char* SQL_HistoricoAprovacao = R"(SELECT /*PRG #4044*/ H.TIPO, H.DESCRICAO, H.USUARIO, H.DATA
  FROM (SELECT CAST(:sequencial AS numeric) SEQUENCIAL) P
 CROSS JOIN LATERAL (
  SELECT 'C' TIPO, 'Criação' DESCRICAO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA, 1 ORDEM, 0 ID
    FROM TALPO_FIN.TITULO_PAGAR T
   WHERE T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL
  UNION ALL
  SELECT A.TIPO, CASE A.TIPO WHEN 'V' THEN 'Visto' WHEN 'A' THEN 'Aprovação' WHEN 'R' THEN 'Redirecionada'
                             WHEN 'N' THEN 'Não Aprovado' ELSE 'Pendente' END,
         A.USUARIO, A.DATA, 2, A.ID_TITULO_PAGAR_APROVACAO
    FROM TALPO_FIN.TITULO_PAGAR_APROVACAO A
   WHERE A.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL) H
 ORDER BY H.ORDEM, H.ID, H.DATA)";

// The aggregate returns one row in every case. A null or zero company matches all parameter rows
// and takes the highest number among them, while a company without parameters gives 1. For
// example, company 7 set to 2 gives 2, and the same column left null gives 1.
constexpr const char* SQL_Parametros = R"(SELECT /*PRG #4044*/ COALESCE(MAX(COALESCE(P.QTDE_APROVACAO_FINANCEIRA, 1)), 1)
       QTDE_APROVACAO_FINANCEIRA
  FROM TALPO_FIN.PARAMETROS P
 WHERE COALESCE(CAST(:codigo_empresa AS numeric), 0) IN (0, P.CODIGO_EMPRESA))";

const char* const FormatoValor = "##,###,##0.00";

// Heights of the national summary with and without its foreign lines, and
// the summary lines of the print (mm from the band's top).
constexpr int AlturaResumo = 110;
constexpr int AlturaResumoCompacta = 70;
// The lines stand 5 mm apart, so a line that moves up takes exactly the place of the hidden one.
// AjustaResumoRelatorio relies on this by reusing the constants as targets.
constexpr double LinhaLiquidadoN = 12;
constexpr double LinhaLiquidadoE = 17;
constexpr double LinhaAberto = 22;

// Gives several fields the same display format. It runs from the AfterOpen handlers, and each name
// passed must be a column of the opened query.
void Formata(TDataSet* dataSet, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* campo : campos) dataSet->FieldByName(campo)->SetDisplayFormat(formato);
}

TReportLabel* RotuloRel(TReportBand* band, const std::string& nome, const std::string& legenda, double esquerda,
                        double topo, double largura) {
    return band->AddLabel(nome, legenda, esquerda, topo, largura);
}

// A field with a format is aligned to the right, which suits amounts but also affects the date
// column. A caller that wants another alignment has to set it on the returned object, as the
// report's header does.
TReportDBText* CampoRel(TReportBand* band, TReportPipeline* pipeline, const std::string& nome, const std::string& campo,
                        double esquerda, double topo, double largura, const std::string& formato = {}) {
    auto* t = band->AddDBText(nome, pipeline, campo, esquerda, topo, largura, formato);
    if (!formato.empty()) t->Alignment = platform::report::TAlignment::Right;
    return t;
}

} // namespace

// ---- Building the pages ---------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::CriaHistoricoPagamento() {
    // The queries are only created here; AbreHistoricoPagamento opens them when the form is shown.
    // Each query and its data source must exist before the grid, the fields and the report that
    // are bound to them further down.
    Q_Baixa = framework::Consulta(this, "Q_Baixa", SQL_Baixa);
    DS_Baixa = framework::Fonte(this, "DS_Baixa", Q_Baixa);
    // Has no data source because nothing on the page shows it: it only supplies the two currencies
    // Q_Resumo needs as parameters.
    Q_ConfigTalpo = framework::Consulta(this, "Q_ConfigTalpo", SqlConfigTalpo());
    Q_Resumo = framework::Consulta(this, "Q_Resumo", SQL_Resumo);
    DS_Resumo = framework::Fonte(this, "DS_Resumo", Q_Resumo);

    // The grid leaves out ESTORNO and VALOR_ABERTO, but both must stay in the SELECT: the first
    // decides the colour of the line, and the second feeds DBText11 and the print.
    DBGrid1 = framework::Grade(this, TabSheet3, "DBGrid1", DS_Baixa,
                               {{"CONCILIADO", "Conc."}, {"SITUACAO", "Situação"}, {"DATA", "Data"},
                                {"CODIGO_TIPO_BAIXA", "Tipo"}, {"CIFRA", "Moeda"}, {"VALOR_BRUTO", "Bruto"},
                                {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"}, {"VALOR_LIQUIDO", "Líquido"},
                                {"CODIGO_BANCO", "Banco"}, {"CODIGO_AGENCIA", "Agência"}, {"NUMERO_CONTA", "Conta"},
                                {"DOCUMENTO", "Documento"}, {"USUARIO", "Usuário"}});
    b_imprimir = framework::Botao(this, TabSheet3, "b_imprimir", "Im&prime", "Imprime Histórico Pagamento");
    PopupMenuBaixa = CreateComponent<TPopupMenu>(this, "PopupMenuBaixa");
    MenuItem6 = PopupMenuBaixa->AddItem(this, "MenuItem6", "Imprime", "");
    DBGrid1->SetPopupMenu(PopupMenuBaixa);

    Panel3 = framework::Painel(this, TabSheet3, "Panel3");
    Panel3->SetAlign(alBottom);
    pLegenda = framework::Painel(this, Panel3, "pLegenda");
    framework::Rotulo(this, pLegenda, "lbLegenda", "Legenda");
    framework::Rotulo(this, pLegenda, "lbLiquidacao", "Liquidação");
    // The same red that DBGrid1DrawColumnCell gives to the lines with ESTORNO 1; the two have to
    // change together.
    framework::Rotulo(this, pLegenda, "lbEstorno", "Estorno")->SetColor(clRed);
    pMoedaNacional = framework::Painel(this, Panel3, "pMoedaNacional");
    lbMoedaNacional = framework::Rotulo(this, pMoedaNacional, "lbMoedaNacional", "Moeda Nacional");
    // The title's own amounts are read through the data source of F_Titulo_Pagar, not through
    // MainTable. When that form does not exist, the fields are created with a null source.
    TDataSource* titulo = F_Titulo_Pagar ? F_Titulo_Pagar->DS_TituloPagar : nullptr;
    framework::Rotulo(this, pMoedaNacional, "lbOriginal", "Original");
    framework::Campo<TDBText>(this, pMoedaNacional, "DBTextOriginal", titulo, "VALOR_TITULO");
    framework::Rotulo(this, pMoedaNacional, "lbAtualizado", "Atualizado");
    framework::Campo<TDBText>(this, pMoedaNacional, "DBTextAtualizado", titulo, "VALOR_ATUALIZADO");
    // The three "Liquidado" labels and their values are kept as members because LegendasMoeda
    // changes the foreign ones and AjustaResumoRelatorio reads them to lay out the print.
    LbNacional = framework::Rotulo(this, pMoedaNacional, "LbNacional", "Liquidado");
    DBText10 = framework::Campo<TDBText>(this, pMoedaNacional, "DBText10", DS_Resumo, "VALOR_LIQUIDADO_N");
    LbEstrangeira1 = framework::Rotulo(this, pMoedaNacional, "LbEstrangeira1", "Liquidado");
    DBText27 = framework::Campo<TDBText>(this, pMoedaNacional, "DBText27", DS_Resumo, "VALOR_LIQUIDADO1_E");
    LbEstrangeira2 = framework::Rotulo(this, pMoedaNacional, "LbEstrangeira2", "Liquidado");
    DBText15 = framework::Campo<TDBText>(this, pMoedaNacional, "DBText15", DS_Resumo, "VALOR_LIQUIDADO2_E");
    framework::Rotulo(this, pMoedaNacional, "lbEmAberto", "Em Aberto");
    // This is only the first binding: Q_BaixaAfterOpen chooses the source again each time the
    // history is opened.
    DBText11 = framework::Campo<TDBText>(this, pMoedaNacional, "DBText11", DS_Baixa, "VALOR_ABERTO");
    pCotacao = framework::Painel(this, Panel3, "pCotacao");
    framework::Rotulo(this, pCotacao, "lbCotacao", "Cotação");
    framework::Campo<TDBText>(this, pCotacao, "DBTextValorCambio", titulo, "VALOR_CAMBIO");
    framework::Campo<TDBText>(this, pCotacao, "DBTextCotacaoHoje", titulo, "COTACAO_HOJE");
    pMoedaEstrangeira = framework::Painel(this, Panel3, "pMoedaEstrangeira");
    lbMoedaEstrangeira = framework::Rotulo(this, pMoedaEstrangeira, "lbMoedaEstrangeira", "");
    framework::Campo<TDBText>(this, pMoedaEstrangeira, "DBTextValorTotal", titulo, "VALOR_TOTAL");
    framework::Campo<TDBText>(this, pMoedaEstrangeira, "DBTextAtualizadoDolar", titulo, "VALOR_ATUALIZADO_DOLAR");
    framework::Campo<TDBText>(this, pMoedaEstrangeira, "DBTextLiquidoDolar", titulo, "VALOR_LIQUIDO_DOLAR");
    pMoedaNacional->SetHeight(AlturaResumo);

    Q_HistoricoCancelamentoPagFor =
        framework::Consulta(this, "Q_HistoricoCancelamentoPagFor", SQL_HistoricoCancelamentoPagFor);
    DS_HistoricoCancelamentoPagFor =
        framework::Fonte(this, "DS_HistoricoCancelamentoPagFor", Q_HistoricoCancelamentoPagFor);
    framework::Grade(this, TabSheet7, "DBGridPagFor", DS_HistoricoCancelamentoPagFor,
                     {{"ID_PAGAMENTO_ELETRONICO", "Chave"}, {"NUMERO_PAGAMENTO", "Número Pagamento"},
                      {"DATA_PAGAMENTO", "Data Pagamento"}, {"MODALIDADE_PAGAMENTO", "Modalidade"},
                      {"RETORNO", "Retorno"}, {"DATA_BAIXA", "Data Baixa"}, {"USUARIO", "Usuário"}, {"DATA", "Data"}});
    Q_HistoricoAprovacao = framework::Consulta(this, "Q_HistoricoAprovacao", SQL_HistoricoAprovacao);
    DS_HistoricoAprovacao = framework::Fonte(this, "DS_HistoricoAprovacao", Q_HistoricoAprovacao);
    framework::Grade(this, tbsHistoricoAprovacao, "DBGridAprovacao", DS_HistoricoAprovacao,
                     {{"DESCRICAO", "Tipo"}, {"USUARIO", "Usuário"}, {"DATA", "Data"}});
    // Shows nothing itself: its single number decides whether the approvals page is visible.
    Q_Parametros = framework::Consulta(this, "Q_Parametros", SQL_Parametros);

    // Has to come after Q_Baixa and Q_Resumo are created, because the report's pipelines are built
    // around these two queries.
    CriaRelatorioHistorico();

    Q_Baixa->AfterOpen = [this](TDataSet* d) { Q_BaixaAfterOpen(d); };
    Q_Resumo->AfterOpen = [this](TDataSet* d) { Q_ResumoAfterOpen(d); };
    // Q_Parametros gets its company only through this handler, so it must be in place before the
    // first Open. The other AfterOpen handlers above likewise supply the formats and the source of
    // the open amount.
    Q_Parametros->BeforeOpen = [this](TDataSet* d) { Q_ParametrosBeforeOpen(d); };
    DBGrid1->OnDrawColumnCell = [this](TCustomDBGrid* g, int recNo, TColumn* c, bool selecionada,
                                       TDBGridCellColors& cores) { DBGrid1DrawColumnCell(g, recNo, c, selecionada, cores); };
    b_imprimir->OnClick = [this](TComponent* s) { b_imprimirClick(s); };
    MenuItem6->OnClick = [this](TComponent* s) { MenuItem6Click(s); };
}

// ---- Opening at show ------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::AbreHistoricoPagamento() {
    // Puts back the full text of the history, which AbreBaixa then loads and
    // ValorBaixadoSemModalidade uses as its base. The filter mark has to remain in it, since the
    // latter replaces that mark in its own copy.
    sql_baixa = SQL_Baixa;
    LegendasMoeda();
    AbreBaixa();
    // Can be decided only after AbreBaixa has opened the history. MenuItem6Click reads this same
    // state, so the button and the popup menu allow printing under one condition.
    b_imprimir->SetEnabled(!Q_Baixa->IsEmpty());
    AbreResumo();
    AbrePorTitulo(Q_HistoricoCancelamentoPagFor);
    // The page of cancelled electronic payments appears only for a title that has some, so its
    // query must be opened first.
    TabSheet7->SetTabVisible(!Q_HistoricoCancelamentoPagFor->IsEmpty());
    // Closed first so that Open really runs again and its BeforeOpen handler takes the company of
    // the present title.
    Q_Parametros->Close();
    Q_Parametros->Open();
    // The page appears from two required approvals on: a setting of 1, or none at all, hides it,
    // and 2 shows it.
    tbsHistoricoAprovacao->SetTabVisible(Q_Parametros->FieldByName("QTDE_APROVACAO_FINANCEIRA")->AsInteger() > 1);
    AbrePorTitulo(Q_HistoricoAprovacao);
}

// The history with its full text, for the title and the server's day.
void TF_Titulo_Pagar_Detalhe::AbreBaixa() {
    // Covers a call made before AbreHistoricoPagamento has filled the text.
    if (sql_baixa.empty()) sql_baixa = SQL_Baixa;
    Q_Baixa->Close();
    // The query is closed before its text is replaced, and the parameters are filled afterwards
    // because they belong to the new text.
    Q_Baixa->SQL().SetText(sql_baixa);
    Q_Baixa->ParamByName("sequencial")->SetValue(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    // The server's date without its time, so the station's clock has no influence on the open
    // amount. The SQL uses HOJE both for what was liquidated and for the rate of the day.
    Q_Baixa->ParamByName("HOJE")->SetValue(Variant(DateOf(u_talpo::DataServidor())));
    // VALOR_ABERTO and VALOR_LIQUIDADO are totals of the title, repeated on each row. For a title
    // of 1000 in a foreign currency with 400 liquidated and a rate of 5, the open amount is (1000
    // - 400) * 5 = 3000. A reversal adds two lines of equal value, so a payment of 300 and a
    // reversal of 200 liquidate 300 + 200 - 200 = 300. Lines awaiting approval count as zero in
    // VALOR_LIQUIDADO.
    Q_Baixa->Open();
}

void TF_Titulo_Pagar_Detalhe::AbreResumo() {
    // Must be opened before Q_Resumo, whose two currency parameters are read from its row just
    // below.
    AbrePorTitulo(Q_ConfigTalpo);
    Q_Resumo->Close();
    Q_Resumo->ParamByName("sequencial")->SetValue(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    // A null currency matches no payment, so its amount comes out as 0. With 100 paid in the
    // national currency and 50 in one foreign currency, the summary reads 100, 50 and 0. When
    // CONTA_MOEDA_INTERNACIONAL is 0 or null, a nonzero sum in the configured foreign currency
    // takes precedence over the sum in the payment currency.
    Q_Resumo->ParamByName("moeda_internacional1")->SetValue(Q_ConfigTalpo->FieldByName("MOEDA_INTERNACIONAL1")->AsVariant());
    Q_Resumo->ParamByName("moeda_internacional2")->SetValue(Q_ConfigTalpo->FieldByName("MOEDA_INTERNACIONAL2")->AsVariant());
    // The payments are joined with a LEFT JOIN, so a title without any still gets a row of zeros
    // as long as CONFIG_TALPO has its row.
    Q_Resumo->Open();
}

void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(TDataSet* DataSet) {
    Formata(DataSet, {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO",
                      "VALOR_COTACAO"},
            FormatoValor);
    // Copies the format that Formata has just given to VALOR_ABERTO, so it has to come after that
    // call.
    DataSet->FieldByName("VALOR_LIQUIDADO")->SetDisplayFormat(DataSet->FieldByName("VALOR_ABERTO")->DisplayFormat());
    // Without payments what is open is the title's updated value.
    if (DataSet->IsEmpty() && F_Titulo_Pagar) {
        DBText11->SetDataSource(F_Titulo_Pagar->DS_TituloPagar);
        DBText11->SetDataField("VALOR_ATUALIZADO");
    } else {
        // Undoes the switch made for an empty history, which would otherwise remain after a later
        // opening that finds payments. An empty history without F_Titulo_Pagar also ends here, as
        // there is no other source to turn to.
        DBText11->SetDataSource(DS_Baixa);
        DBText11->SetDataField("VALOR_ABERTO");
    }
}

void TF_Titulo_Pagar_Detalhe::Q_ResumoAfterOpen(TDataSet* DataSet) {
    Formata(DataSet, {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"}, ",0.00");
}

// Fills in the company at each opening, so whoever opens the query need not do it. A title without
// a company sends null, which makes the query look at the parameters of all companies.
void TF_Titulo_Pagar_Detalhe::Q_ParametrosBeforeOpen(TDataSet*) {
    Q_Parametros->ParamByName("codigo_empresa")->SetValue(MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant());
}

// ---- Currency captions and the summary's layout ------------------------------------

namespace {

// A label and its value are shown or hidden together. AjustaResumoRelatorio counts on this, since
// it treats a line as hidden only when both of its controls are.
void MostraLinha(std::initializer_list<TControl*> linha, bool visivel) {
    for (TControl* c : linha) c->SetVisible(visivel);
}

std::string Cifra(const TDataSet& d, const char* campo) { return d.FieldByName(campo)->AsString(); }

} // namespace

// Sets the captions, visible lines and height of the summary from the currencies involved.
// Everything is first put back to its initial state, because the symbols are appended to the
// captions: a second run without this would add them twice.
void TF_Titulo_Pagar_Detalhe::LegendasMoeda() {
    lbMoedaNacional->SetCaption("Moeda Nacional");
    LbEstrangeira1->SetCaption("Liquidado");
    LbEstrangeira2->SetCaption("Liquidado");
    MostraLinha({LbEstrangeira1, DBText27, LbEstrangeira2, DBText15}, true);
    pMoedaNacional->SetHeight(AlturaResumo);
    const auto compacta = [this] { pMoedaNacional->SetHeight(AlturaResumoCompacta); };

    auto q = framework::NovaConsulta(this, SqlCifras());
    q->ParamByName("sequencial_titulo_pagar")->SetValue(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    q->Open();
    if (q->IsEmpty()) {
        MostraLinha({LbEstrangeira1, DBText27}, false);
        compacta();
        return;
    }
    // With "R$" as the national symbol the caption becomes "Moeda Nacional (R$) ".
    lbMoedaNacional->SetCaption(lbMoedaNacional->Caption() + " (" + Cifra(*q, "CIFRA_NACIONAL") + ") ");
    // Only a first value: for a foreign title PainelMoedaTitulo replaces it on the next line, and
    // for a national one it hides the panel that holds the label. The last case of this method can
    // replace it once more.
    lbMoedaEstrangeira->SetCaption(MainTable->FieldByName("CIFRA")->AsString());
    PainelMoedaTitulo();

    // Null in both columns means that no foreign payment currency with a symbol was found for the
    // title.
    const bool semMoedasPagamento = q->FieldByName("CIFRA_INTERNACIONAL1")->IsNull() &&
                                    q->FieldByName("CIFRA_INTERNACIONAL2")->IsNull();
    const int contaInternacional = q->FieldByName("CONTA_MOEDA_INTERNACIONAL")->AsInteger();
    // Nothing foreign is involved, neither in the configuration nor in the payments: both foreign
    // lines disappear and the panel shrinks to its compact height.
    if (q->FieldByName("CIFRA_ESTRANGEIRA1")->IsNull() && contaInternacional == 0 && semMoedasPagamento) {
        MostraLinha({LbEstrangeira1, LbEstrangeira2, DBText27, DBText15}, false);
        compacta();
        return;
    }
    // Without foreign payments only the configured foreign currency can matter, so the first line
    // takes its symbol and the second is hidden. A CONTA_MOEDA_INTERNACIONAL of 1 skips this case
    // and lets the payment currencies decide.
    if (contaInternacional != 1 && semMoedasPagamento) {
        LbEstrangeira1->SetCaption(LbEstrangeira1->Caption() + " (" + Cifra(*q, "CIFRA_ESTRANGEIRA1") + ") ");
        MostraLinha({LbEstrangeira1, DBText27}, true);
        MostraLinha({LbEstrangeira2, DBText15}, false);
        return;
    }
    // From here on the captions follow the currencies the title was paid in, and the first of them
    // replaces the title's own symbol on the foreign panel.
    lbMoedaEstrangeira->SetCaption(" (" + Cifra(*q, "CIFRA_INTERNACIONAL1") + ") ");
    // Handles one line of the summary: a null symbol hides the label and its value, any other is
    // appended to the caption. A title paid in a single foreign currency thus keeps the first line
    // and loses the second.
    const auto linha = [&](TLabel* rotulo, TDBText* valor, const char* campo) {
        const bool com = !q->FieldByName(campo)->IsNull();
        if (com) rotulo->SetCaption(rotulo->Caption() + " (" + Cifra(*q, campo) + ") ");
        MostraLinha({rotulo, valor}, com);
    };
    linha(LbEstrangeira1, DBText27, "CIFRA_INTERNACIONAL1");
    linha(LbEstrangeira2, DBText15, "CIFRA_INTERNACIONAL2");
}

// The summary laid out for the title's currency: a foreign one with its
// panel and symbol. True for a foreign currency.
bool TF_Titulo_Pagar_Detalhe::PainelMoedaTitulo() {
    const Variant indice = MainTable->FieldByName("CODIGO_INDICE")->AsVariant();
    // A title without a currency counts as national. The codes are compared as text because both
    // arrive as variants, one from the row and one from the configuration.
    const bool estrangeira = !indice.IsNull() && indice.AsString() != u_talpo::ValorConfiguracao("MOEDA_NACIONAL").AsString();
    ExibePainelMoeda(estrangeira);
    if (estrangeira) lbMoedaEstrangeira->SetCaption(CifraMoeda(indice));
    return estrangeira;
}

// Lays out the panels of the summary for a foreign title when F is true, or for a national one
// when it is false. Only the quotation and foreign panels come and go; the legend and the national
// panel stay visible in both cases.
void TF_Titulo_Pagar_Detalhe::ExibePainelMoeda(bool F) {
    pLegenda->SetVisible(true);
    pMoedaNacional->SetVisible(true);
    pCotacao->SetVisible(F);
    pMoedaEstrangeira->SetVisible(F);
    if (F) {
        pLegenda->SetLeft(0);
        // The panels stand side by side: this one runs from 185 to 185 + 409 = 594, and pCotacao
        // begins at 602, which leaves a gap of 8. A change of width here means moving the panels
        // to its right.
        pMoedaNacional->SetLeft(185);
        pMoedaNacional->SetWidth(409);
        pCotacao->SetLeft(602);
        pMoedaEstrangeira->SetLeft(680);
    } else {
        pMoedaNacional->SetWidth(608);
    }
}

// The page "Histórico Pagamento" shown: the summary for the title's currency.
void TF_Titulo_Pagar_Detalhe::MostraHistoricoPagamento() {
    TDataSet* titulo = MainTable;
    // The layout is renewed for every title, in edit or not; only the change to the quotation
    // below depends on the row's state.
    const bool estrangeira = PainelMoedaTitulo();
    // A settled foreign title shows no quotation. A national title shows none
    // anyway: its row is left as it is, so looking at the page changes nothing.
    TField* aberto = titulo->FindField("VALOR_ABERTO");
    // Looked up with FindField and tested for null below, so a title query without these columns
    // simply skips the change.
    TField* cotacao = titulo->FindField("COTACAO_HOJE");
    // A field can be written only while its row is being edited or inserted, and showing the page
    // must not start an edit by itself.
    const bool editando = titulo->State() == TDataSetState::dsEdit || titulo->State() == TDataSetState::dsInsert;
    // A foreign title in edit with an open amount of exactly 0 gets COTACAO_HOJE set to 0. A null
    // open amount is not taken as settled and leaves the quotation alone.
    if (estrangeira && aberto && cotacao && editando && !aberto->IsNull() && aberto->AsDecimal().IsZero())
        cotacao->SetAsFloat(0);
}

// ---- Grid colours ---------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBGrid1DrawColumnCell(TCustomDBGrid*, int recNo, TColumn*, bool selecionada,
                                                    TDBGridCellColors& cores) {
    // The selection has priority, so a selected reversal is painted white like any other selected
    // line, not red.
    if (selecionada) {
        cores.font = clWhite;
        return;
    }
    // Reads the value by the number of the line being painted, which need not be the current
    // record of the query. A reversal gives two lines, and only the one with ESTORNO 1 turns red;
    // the reversed movement, with ESTORNO 0, stays black.
    const Variant estorno = Q_Baixa->ValueAt(recNo, Q_Baixa->FieldByName("ESTORNO"));
    cores.font = !estorno.IsNull() && estorno.AsInteger() == 1 ? clRed : clBlack;
}

// ---- Paid outside the payment instructions --------------------------------------------

// The payments made without an instruction, less their reversals. The sum has
// a query of its own: the history on the page keeps listing every payment.
Decimal TF_Titulo_Pagar_Detalhe::ValorBaixadoSemModalidade() {
    // Starts from the same text as the page, or from the constant when the history has not been
    // opened yet.
    auto q = framework::NovaConsulta(this, sql_baixa.empty() ? std::string(SQL_Baixa) : sql_baixa);
    // The mark stands only in the branch of PAGAMENTO_TITULO, so the invoice payment and reversal
    // lines are not narrowed by this condition. The condition names the table itself, which works
    // because that branch gives it no alias; adding one there would break this query but not the
    // page. If the mark is left in place, it is just a comment to the database.
    u_talpo::SubstituiTextoSQL(*q, "/*FILTRO*/", "AND pagamento_titulo.id_titulo_pagar_modalidade is null");
    q->ParamByName("sequencial")->SetValue(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    // The filtered query still computes the open amount like the page does, so it needs the day as
    // well, although this sum does not use that column.
    q->ParamByName("HOJE")->SetValue(Variant(DateOf(u_talpo::DataServidor())));
    q->Open();
    Decimal soma;
    for (q->First(); !q->Eof(); q->Next()) {
        const TField* bruto = q->FieldByName("VALOR_BRUTO");
        // The SQL already falls back to the net value when the gross one is missing, so a null
        // here means that the line has neither.
        if (bruto->IsNull()) continue;
        // The two lines of a reversal cancel each other out: a payment of 300 and a reversal of
        // 100 add up to 300 + 100 - 100 = 300. The sign comes from ESTORNO, since the amount
        // itself is not negated in the SQL.
        if (q->FieldByName("ESTORNO")->AsInteger() != 0)
            soma = soma - bruto->AsDecimal();
        else
            soma = soma + bruto->AsDecimal();
    }
    return soma;
}

// ---- Print ------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::CriaRelatorioHistorico() {
    RB_Relatorio = CreateComponent<TReport>(this, "RB_Relatorio");
    RB_Relatorio->Caption = "Histórico Pagamento";
    RB_Relatorio->MarginTop = RB_Relatorio->MarginBottom = RB_Relatorio->MarginLeft = RB_Relatorio->MarginRight = 6.35;
    auto baixa = std::make_shared<TDataSetPipeline>(Q_Baixa);
    // Created without a dataset: b_imprimirClick attaches MainTable just before each print, so the
    // report follows the title then loaded.
    auto titulo = std::make_shared<TDataSetPipeline>();
    auto resumo = std::make_shared<TDataSetPipeline>(Q_Resumo);
    BDE_Q_Titulo_Pagar = titulo.get();
    // The report and BDE_Q_Titulo_Pagar keep only plain pointers to these pipelines. This member
    // holds the shared ownership; without it they would be destroyed at the end of this method and
    // the pointers would dangle.
    pipelinesHistorico = {baixa, titulo, resumo};
    // Makes the history drive the report, so the detail band is printed once for each row of
    // Q_Baixa. The title and summary pipelines only supply single values to the header and the
    // summary.
    RB_Relatorio->DataPipeline = baixa.get();
    RB_Relatorio->BeforePrint = [this](TReport* r) { RB_RelatorioBeforePrint(r); };

    TReportBand* cabecalho = RB_Relatorio->Header();
    cabecalho->Height = 34;
    ppImageLogo = cabecalho->Add<TReportImage>("ppImageLogo");
    ppImageLogo->Width = 30;
    ppImageLogo->Height = 14;
    RotuloRel(cabecalho, "ppLabelTitulo", "Histórico Pagamento", 70, 0, 60)->Font.bold = true;
    // Each entry places a label and, 22 mm to its right, the value: "Empresa:" starts at 35 and
    // its field at 57.
    const struct {
        const char *rotulo, *campo, *formato;
        double esquerda, topo;
    } campos[] = {{"Empresa:", "RAZAO_SOCIAL_EMPRESA", "", 35, 8},    {"N° Título:", "NUMERO_TITULO", "", 35, 13},
                  {"Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", "", 35, 18}, {"Vencimento:", "DATA_VENCIMENTO", "dd/mm/yyyy", 130, 13},
                  {"Valor:", "VALOR", "#,0.00;-#,0.00", 130, 18}};
    for (const auto& c : campos) {
        RotuloRel(cabecalho, std::string("ppLabel") + c.campo, c.rotulo, c.esquerda, c.topo, 22);
        // CampoRel aligns formatted fields to the right, which would push the due date and the
        // amount away from their labels, so all the header's values are set back to the left.
        CampoRel(cabecalho, titulo.get(), std::string("ppDB") + c.campo, c.campo, c.esquerda + 22, c.topo, 60, c.formato)
            ->Alignment = platform::report::TAlignment::Left;
    }
    // Each column starts where the one before it ends: 0 + 7 = 7, 7 + 20 = 27, and so on up to 175
    // + 22 = 197. Widening one means shifting all those after it.
    const struct {
        const char *titulo, *campo, *formato;
        double esquerda, largura;
    } colunas[] = {{"Conc.", "CONCILIADO", "", 0, 7},
                   {"Data", "DATA", "dd/mm/yyyy", 7, 20},
                   {"Tipo", "CODIGO_TIPO_BAIXA", "", 27, 8},
                   {"Moeda", "CIFRA", "", 35, 10},
                   {"Bruto", "VALOR_BRUTO", "#,0.00;-#,0.00", 45, 18},
                   {"Acréscimos", "ACRESCIMOS", "#,0.00;-#,0.00", 63, 16},
                   {"Descontos", "DESCONTOS", "#,0.00;-#,0.00", 79, 16},
                   {"Líquido", "VALOR_LIQUIDO", "#,0.00;-#,0.00", 95, 18},
                   {"Banco", "CODIGO_BANCO", "", 113, 9},
                   {"Agência", "CODIGO_AGENCIA", "", 122, 11},
                   {"Conta", "NUMERO_CONTA", "", 133, 16},
                   {"Documento", "DOCUMENTO", "", 149, 26},
                   {"Usuário", "USUARIO", "", 175, 22}};
    TReportBand* detalhe = RB_Relatorio->Detail();
    detalhe->Height = 5;
    for (const auto& c : colunas) {
        // The column titles go into the header band, so they share each left position with the
        // detail fields but appear once per page and not once per row.
        RotuloRel(cabecalho, std::string("ppLabelCol") + c.campo, c.titulo, c.esquerda, 28, c.largura)->Font.size = 8;
        CampoRel(detalhe, baixa.get(), std::string("ppDBCol") + c.campo, c.campo, c.esquerda, 0, c.largura, c.formato)
            ->Font.size = 8;
    }

    TReportBand* resumoBanda = RB_Relatorio->Summary();
    resumoBanda->Height = 30;
    RotuloRel(resumoBanda, "ppLabelOriginal", "Original", 120, 2, 30);
    // The print takes these amounts from MainTable, as VALOR and VALOR_LIQUIDO, while the page
    // shows VALOR_TITULO and VALOR_ATUALIZADO from F_Titulo_Pagar. A change to one does not reach
    // the other.
    CampoRel(resumoBanda, titulo.get(), "ppDBOriginal", "VALOR", 150, 2, 40, "#,0.00;-#,0.00");
    RotuloRel(resumoBanda, "ppLabelAtualizado", "Atualizado", 120, 7, 30);
    CampoRel(resumoBanda, titulo.get(), "ppDBAtualizado", "VALOR_LIQUIDO", 150, 7, 40, "#,0.00;-#,0.00");
    // These labels and fields of the summary are kept as members because AjustaResumoRelatorio
    // shows, hides and moves them before each print.
    ppLabelLiquidadoN = RotuloRel(resumoBanda, "ppLabelLiquidadoN", "Liquidado", 120, LinhaLiquidadoN, 30);
    ppDBLiquidadoN = CampoRel(resumoBanda, resumo.get(), "ppDBLiquidadoN", "VALOR_LIQUIDADO_N", 150, LinhaLiquidadoN, 40,
                              "#,0.00;-#,0.00");
    ppLabelLiquidadoE = RotuloRel(resumoBanda, "ppLabelLiquidadoE", "Liquidado", 120, LinhaLiquidadoE, 30);
    ppDBLiquidadoE = CampoRel(resumoBanda, resumo.get(), "ppDBLiquidadoE", "VALOR_LIQUIDADO1_E", 150, LinhaLiquidadoE, 40,
                              "#,0.00;-#,0.00");
    ppLabelAberto = RotuloRel(resumoBanda, "ppLabelAberto", "Em Aberto", 120, LinhaAberto, 30);
    // The open amount is repeated on every row of the history, so the summary band can read it
    // from whichever row the pipeline stands on.
    ppDBAberto = CampoRel(resumoBanda, baixa.get(), "ppDBAberto", "VALOR_ABERTO", 150, LinhaAberto, 40, "#,0.00;-#,0.00");

    TReportBand* rodape = RB_Relatorio->Footer();
    rodape->Height = 8;
    RotuloRel(rodape, "ppLabelProduto", "TALPO - Sistemas Corporativos", 0, 2, 70);
    RotuloRel(rodape, "ppLabelEmissao", "Emissão :", 75, 2, 16);
    rodape->AddSystemVariable("ppSystemVariableEmissao", TSystemVar::PrintDateTime, 91, 2, 40);
    auto* pagina = rodape->AddSystemVariable("ppSystemVariablePagina", TSystemVar::PageNoDesc, 150, 2, 40);
    pagina->Alignment = platform::report::TAlignment::Right;
}

// The logo is loaded on the first print; a failure prints without it.
void TF_Titulo_Pagar_Detalhe::RB_RelatorioBeforePrint(TReport*) {
    if (!ppImageLogo->Visible || ppImageLogo->Tag() != 0) return;
    try {
        // The logo is optional: when LogotipoEmpresa gives none, the picture stays as it is and
        // the print continues.
        if (auto logo = u_talpo::LogotipoEmpresa()) ppImageLogo->Picture = std::move(*logo);
    } catch (const std::exception&) {
        ppImageLogo->Picture.clear();
    }
}

// Hides the summary lines the page does not show and moves the rest up.
void TF_Titulo_Pagar_Detalhe::AjustaResumoRelatorio() {
    // The report object is reused from one print to the next, so each line first returns to its
    // own place. Otherwise a line hidden or moved for one title would stay so for the next.
    ppLabelLiquidadoN->Visible = ppDBLiquidadoN->Visible = true;
    ppLabelLiquidadoE->Visible = ppDBLiquidadoE->Visible = true;
    ppLabelLiquidadoN->Top = ppDBLiquidadoN->Top = LinhaLiquidadoN;
    ppLabelLiquidadoE->Top = ppDBLiquidadoE->Top = LinhaLiquidadoE;
    ppLabelAberto->Top = ppDBAberto->Top = LinhaAberto;
    // When both lines are shown they keep this plain caption; only a line that is left alone takes
    // over the caption of the page, with its currency symbol.
    ppLabelLiquidadoN->Caption = ppLabelLiquidadoE->Caption = "Liquidado";
    // Takes the layout from the controls of the page, so LegendasMoeda must have run for this
    // title. With the foreign line hidden, "Em Aberto" moves from 22 up to 17.
    if (!LbEstrangeira1->Visible() && !DBText27->Visible()) {
        ppLabelLiquidadoE->Visible = ppDBLiquidadoE->Visible = false;
        ppLabelAberto->Top = ppDBAberto->Top = LinhaLiquidadoE;
        ppLabelLiquidadoN->Caption = LbNacional->Caption();
    } else if (!LbNacional->Visible() && !DBText10->Visible()) {
        // With the national line hidden, both remaining lines move up one place: the foreign one
        // from 17 to 12 and "Em Aberto" from 22 to 17.
        ppLabelLiquidadoN->Visible = ppDBLiquidadoN->Visible = false;
        ppLabelLiquidadoE->Top = ppDBLiquidadoE->Top = LinhaLiquidadoN;
        ppLabelAberto->Top = ppDBAberto->Top = LinhaLiquidadoE;
        ppLabelLiquidadoE->Caption = LbEstrangeira1->Caption();
    }
}

void TF_Titulo_Pagar_Detalhe::b_imprimirClick(TComponent*) {
    // Checks the history again instead of relying on the button's state. The Active test comes
    // first, so IsEmpty is not asked of a closed query.
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) {
        MessageDlg("Não há Dados para Imprimir! ", mtInformation, {mbOK}, 0);
        return;
    }
    AjustaResumoRelatorio();
    // The cast holds because CriaRelatorioHistorico stores a TDataSetPipeline in this member. The
    // dataset has to be attached before the preview runs the report, as the pipeline was created
    // without one.
    static_cast<TDataSetPipeline*>(BDE_Q_Titulo_Pagar)->SetDataSet(MainTable);
    RB_Relatorio->DeviceType = "Screen";
    TF_Preview* preview = NewForm<TF_Preview>(this);
    // The preview form is freed on both paths: after a normal run and, when Execute throws, before
    // the error is passed on.
    try {
        preview->Execute(RB_Relatorio);
    } catch (...) {
        FreeAndNil(preview);
        throw;
    }
    FreeAndNil(preview);
}

// Follows the state of the button, so the popup menu does nothing when AbreHistoricoPagamento has
// disabled printing for a title without history.
void TF_Titulo_Pagar_Detalhe::MenuItem6Click(TComponent*) {
    if (b_imprimir->Enabled()) b_imprimirClick(b_imprimir);
}

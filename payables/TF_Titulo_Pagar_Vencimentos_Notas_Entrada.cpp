/*
 * Lists the payable titles of one incoming invoice in a grid. pb_Sequencial_Nota_Entrada must hold
 * the invoice's key before the form is shown, since FormShow reopens the query and its BeforeOpen
 * handler copies the key into the parameter. The AfterOpen handler then formats the amounts, so
 * each show repeats the whole path from key to grid.
 */
#include "payables/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"


#include "framework/Componentes.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrids.h"

using namespace platform;

namespace {

// The title's columns, each select of the union alike.
constexpr const char* ColunasTitulo = R"(CASE T.ORIGEM WHEN 'M' THEN 'Notas de Entradas' WHEN 'T' THEN 'Contatos'
         WHEN 'A' THEN 'Adiantamentos' WHEN 'D' THEN 'Outras Despesas' WHEN 'P' THEN 'Previsões'
         WHEN 'C' THEN 'Acadêmico' WHEN 'O' THEN 'Conversão' WHEN 'L' THEN 'Folha de Pagamento' END ORIGEM,
       T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE, T.NUMERO_TITULO, T.DATA_EMISSAO,
       T.DATA_VENCIMENTO, T.VALOR,
       PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, date_trunc('day', statement_timestamp())::timestamp) VALOR_ABERTO,
       T.VALOR_PAGO VALOR_LIQUIDADO)";

} // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada* F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_Titulo_Pagar_Vencimentos_Notas_Entrada");
    SetCaption("Vencimentos da Nota de Entrada");
    // Both halves of the UNION use this same text, because their columns must agree in number,
    // order and type.
    const std::string colunas = ColunasTitulo;
    // The first half takes titles that carry the invoice's key themselves, the second those linked
    // through VENCIMENTOS_NOTA. A link to any invoice removes a title from the first half: one
    // that carries key 10 but is linked to 11 appears only under 11. UNION also drops equal rows,
    // so a title linked twice to the invoice is listed once. The left joins keep titles without a
    // matching ESPECIE_TITULO row.
    Q_VencimentosNotaEntrada = framework::Consulta(this, "Q_VencimentosNotaEntrada",
        "SELECT /* PRG #7927 */ * FROM (\nSELECT " + colunas + R"(
  FROM TALPO_FIN.TITULO_PAGAR T
  LEFT JOIN TALPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
 WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND NOT EXISTS (SELECT 1 FROM TALPO_MAT.VENCIMENTOS_NOTA V
                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
UNION
SELECT )" + colunas + R"(
  FROM TALPO_MAT.VENCIMENTOS_NOTA V
  JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN TALPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
 WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X
 ORDER BY DATA_EMISSAO, DATA_VENCIMENTO)");
    DS_VencimentosNotaEntrada = framework::Fonte(this, "DS_VencimentosNotaEntrada", Q_VencimentosNotaEntrada);
    // The names must match the aliases in the query. ORIGEM is the text made by the CASE, which is
    // null for a code it does not list.
    DBGrid1 = framework::Grade(this, this, "DBGrid1", DS_VencimentosNotaEntrada,
                                            {{"ORIGEM", "Origem"},
                                             {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                                             {"CODIGO_ESPECIE", "Espécie"},
                                             {"NUMERO_TITULO", "Número Título"},
                                             {"DATA_EMISSAO", "Emissão"},
                                             {"DATA_VENCIMENTO", "Vencimento"},
                                             {"VALOR", "Valor"},
                                             {"VALOR_ABERTO", "Aberto"},
                                             {"VALOR_LIQUIDADO", "Liquidado"}});
    Q_VencimentosNotaEntrada->BeforeOpen = [this](TDataSet* d) { Q_VencimentosNotaEntradaBeforeOpen(d); };
    Q_VencimentosNotaEntrada->AfterOpen = [this](TDataSet* d) { Q_VencimentosNotaEntradaAfterOpen(d); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Opening a query that is already open does nothing, so without the Close the grid would keep
    // the previous invoice's titles.
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->Open();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaBeforeOpen(TDataSet*) {
    // The parameter appears in both halves of the query, and this one assignment by name serves
    // both.
    Q_VencimentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(pb_Sequencial_Nota_Entrada);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaAfterOpen(TDataSet*) {
    // The fields are looked up once the query is open, and the format is set again on each
    // opening. It groups the thousands and shows two decimals, so zero appears as 0.00 with the
    // local separator.
    for (const char* campo : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
        Q_VencimentosNotaEntrada->FieldByName(campo)->SetDisplayFormat(",0.00");
}

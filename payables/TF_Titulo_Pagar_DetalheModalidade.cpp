/*
 * Reads, defaults and checks the payment instructions of one title, and keeps the title's
 * valor_carteira in step with them. CriaModalidade makes the datasets and hooks their events, so
 * it has to run before the datasets are used. Opening the instruction query leads to
 * Q_Titulo_ModalidadeAfterOpen, which works out what is left of the title, may save it and
 * switches the add button. A new row takes its defaults in the AfterInsert handler. A post goes
 * through the BeforePost handler, whose checks stop it with Abort and in places rewrite fields.
 * Q_Total_Modalidade holds stored totals and is reopened before the amounts are used.
 */
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "payables/TF_Banco.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "helpers/Rotinas.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <initializer_list>

// The title's payment instructions: the dataset the instruction window edits,
// its defaults and the checks that run before a row is written.

using namespace platform;

namespace {

// The columns the window edits come first: an instruction without a payee
// account shows the supplier's registration (its own, then its entity's first
// active account) and is written with it. With a separate payee on the title
// the PIX key falls back to the payee's registration, never the supplier's,
// so a PIX transfer does not go to the wrong party.
constexpr const char* SQL_Titulo_Modalidade = R"(SELECT /*PRG #4044*/
       COALESCE(M.CODIGO_BANCO_FORNECEDOR, F.CODIGO_BANCO, CCE.CODIGO_BANCO) CODIGO_BANCO_FORNECEDOR,
       COALESCE(CAST(M.CODIGO_AGENCIA_FORNECEDOR AS varchar), F.CODIGO_AGENCIA, CCE.AGENCIA) CODIGO_AGENCIA_FORNECEDOR,
       COALESCE(M.DIGITO_AGENCIA_FORNECEDOR, F.DIGITO_AGENCIA, CCE.DIGITO_AGENCIA) DIGITO_AGENCIA_FORNECEDOR,
       COALESCE(CAST(M.CONTA_CORRENTE_FORNECEDOR AS varchar), F.CONTA_CORRENTE_FORNECEDOR, CCE.CONTA) CONTA_CORRENTE_FORNECEDOR,
       COALESCE(M.DIGITO_CONTA_FORNECEDOR, F.DIGITO_CONTA_CORRENTE, CCE.DIGITO_CONTA) DIGITO_CONTA_FORNECEDOR,
       COALESCE(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO,
       COALESCE(M.TIPO_CHAVE, CASE WHEN T.CODIGO_FAVORECIDO > 0 THEN FV.TIPO_CHAVE ELSE F.TIPO_CHAVE END) TIPO_CHAVE,
       COALESCE(M.CHAVE_PIX, CASE WHEN T.CODIGO_FAVORECIDO > 0 THEN FV.CHAVE_PIX ELSE F.CHAVE_PIX END) CHAVE_PIX,
       M.ID_TITULO_PAGAR_MODALIDADE, M.SEQUENCIAL_TITULO_PAGAR, M.CODIGO_BANCO_MODALIDADE,
       M.MODALIDADE_PAGAMENTO, M.DESCRICAO_MODALIDADE, M.VALOR, M.CODIGO_INDICE,
       M.CODIGO_EMPRESA_LOCAL, M.RAZAO_SOCIAL_FAVORECIDO, M.CNPJ_CPF_FAVORECIDO, M.TIPO_CONTA,
       M.CAMPO_LIVRE, M.FINALIDADE_DOC, M.FINALIDADE_TED, M.COMP_TIPO_SERVICO,
       M.CODIGO_COMPENSACAO, M.INDICATIVO_FORMA_PAGAMENTO, M.TIPO_DOCUMENTO, M.HORA_CONSULTA_SALDO,
       M.INSTRUCAO, M.CODIGO_FILIAL, M.CODIGO_BARRA_BOLETO, M.LINHA_DIGITAVEL_BOLETO,
       M.ID_TIPO_CODBAR, M.CODIGO_BANCO, M.MOEDA, M.DIGITO_CODIGO_BARRA, M.FATOR_VENCIMENTO,
       M.VALOR_DOCUMENTO, M.CARTEIRA, M.NOSSO_NUMERO, M.DATA_VENCIMENTO_BOLETO,
       M.DATA_PAGAMENTO_BOLETO, M.RAZAO_SOCIAL_PAGADOR, M.TIPO_PESSOA_PAGADOR, M.CNPJ_CPF_PAGADOR,
       M.RAZAO_SOCIAL_SACADOR, M.TIPO_PESSOA_SACADOR, M.CNPJ_CPF_SACADOR, M.CODIGO_RASTREAMENTO,
       M.RECONHECIMENTO_DIVIDA, M.CODIGO_MOTIVO_ALEGACAO, M.TIPO_CONTRIBUINTE, M.ID_CONTRIBUINTE,
       M.NOME_CONTRIBUINTE, M.CODIGO_RECEITA_TRIBUTO, M.NUMERO_REFERENCIA_TRIBUTO,
       M.ID_PARAMETRO_PAGAMENTO_INSS, M.VALOR_OUTRAS_ENTIDADES, M.VALOR_RECEITA_BRUTA_ACUMULADA,
       M.VALOR_HONORARIO, M.CODIGO_DIVIDA_ATIVA, M.INSCRICAO_ESTADUAL,
       M.NUMERO_PARCELA_NOTIFICACAO, M.EXERCICIO, M.RENAVAM, M.NOVO_RENAVAM, M.UNIDADE_FEDERATIVA,
       M.CODIGO_MUNICIPIO, M.PLACA, M.PAGAMENTO_FGTS, M.ID_FGTS, M.NUMERO_LACRE_CONECT_SOCIAL,
       M.DIGITO_LACRE_CONECT_SOCIAL, M.PIX_QRCODE,
       B.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,
       P.CODIGO_PARAMETRO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(P.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,
       TOT.VALOR_TOTAL_LIQUIDADO, TOT.VALOR_TOTAL_REJEITADO, TOT.VALOR_TOTAL_LANCADO,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,
       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4
  FROM TALPO_FIN.TITULO_PAGAR_MODALIDADE M
  JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
  JOIN TALPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN TALPO_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO
  LEFT JOIN LATERAL (SELECT C.* FROM TALPO_FIN.CONTA_CORRENTE_ENTIDADE C
                      WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1
                      ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE LIMIT 1) CCE ON TRUE
  LEFT JOIN TALPO_FIN.BANCO B ON B.CODIGO_BANCO = COALESCE(M.CODIGO_BANCO_FORNECEDOR, F.CODIGO_BANCO, CCE.CODIGO_BANCO)
  LEFT JOIN TALPO_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE
  LEFT JOIN TALPO_RH.PARAMETRO_PAGAMENTO_INSS P ON P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS
 CROSS JOIN (SELECT COALESCE(SUM(X.VALOR) FILTER (WHERE EXISTS (SELECT 1 FROM TALPO_FIN.ITEM_PAGAMENTO_ELETRONICO I
                      WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'O')), 0) VALOR_TOTAL_LIQUIDADO,
                    COALESCE(SUM(X.VALOR) FILTER (WHERE EXISTS (SELECT 1 FROM TALPO_FIN.ITEM_PAGAMENTO_ELETRONICO I
                      WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R')), 0) VALOR_TOTAL_REJEITADO,
                    COALESCE(SUM(X.VALOR), 0) VALOR_TOTAL_LANCADO
               FROM TALPO_FIN.TITULO_PAGAR_MODALIDADE X
              WHERE X.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR) TOT
 WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY M.ID_TITULO_PAGAR_MODALIDADE)";

// The column list and the VALUES list must stay in the same order. Agency and account reach the
// window as text, because the SELECT casts them to varchar, so they are trimmed and cast back to
// numeric here. A blank becomes NULL first, as casting an empty string to numeric would make the
// statement fail.
constexpr const char* SQL_Insere_Modalidade = R"(INSERT /*PRG #4044*/ INTO TALPO_FIN.TITULO_PAGAR_MODALIDADE (
       ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE,
       MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, VALOR, CODIGO_INDICE, CODIGO_EMPRESA_LOCAL,
       RAZAO_SOCIAL_FAVORECIDO, CNPJ_CPF_FAVORECIDO, TIPO_CONTA, CAMPO_LIVRE, FINALIDADE_DOC,
       FINALIDADE_TED, COMP_TIPO_SERVICO, CODIGO_COMPENSACAO, INDICATIVO_FORMA_PAGAMENTO,
       TIPO_DOCUMENTO, HORA_CONSULTA_SALDO, INSTRUCAO, CODIGO_FILIAL, CODIGO_BARRA_BOLETO,
       LINHA_DIGITAVEL_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, MOEDA, DIGITO_CODIGO_BARRA,
       FATOR_VENCIMENTO, VALOR_DOCUMENTO, CARTEIRA, NOSSO_NUMERO, DATA_VENCIMENTO_BOLETO,
       DATA_PAGAMENTO_BOLETO, RAZAO_SOCIAL_PAGADOR, TIPO_PESSOA_PAGADOR, CNPJ_CPF_PAGADOR,
       RAZAO_SOCIAL_SACADOR, TIPO_PESSOA_SACADOR, CNPJ_CPF_SACADOR, CODIGO_RASTREAMENTO,
       RECONHECIMENTO_DIVIDA, CODIGO_MOTIVO_ALEGACAO, TIPO_CONTRIBUINTE, ID_CONTRIBUINTE,
       NOME_CONTRIBUINTE, CODIGO_RECEITA_TRIBUTO, NUMERO_REFERENCIA_TRIBUTO,
       ID_PARAMETRO_PAGAMENTO_INSS, VALOR_OUTRAS_ENTIDADES, VALOR_RECEITA_BRUTA_ACUMULADA,
       VALOR_HONORARIO, CODIGO_DIVIDA_ATIVA, INSCRICAO_ESTADUAL, NUMERO_PARCELA_NOTIFICACAO,
       EXERCICIO, RENAVAM, NOVO_RENAVAM, UNIDADE_FEDERATIVA, CODIGO_MUNICIPIO, PLACA,
       PAGAMENTO_FGTS, ID_FGTS, NUMERO_LACRE_CONECT_SOCIAL, DIGITO_LACRE_CONECT_SOCIAL, PIX_QRCODE,
       CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,
       CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_PESSOA_FAVORECIDO, TIPO_CHAVE,
       CHAVE_PIX)
VALUES (
       :ID_TITULO_PAGAR_MODALIDADE, :SEQUENCIAL_TITULO_PAGAR, :CODIGO_BANCO_MODALIDADE,
       :MODALIDADE_PAGAMENTO, :DESCRICAO_MODALIDADE, :VALOR, :CODIGO_INDICE, :CODIGO_EMPRESA_LOCAL,
       :RAZAO_SOCIAL_FAVORECIDO, :CNPJ_CPF_FAVORECIDO, :TIPO_CONTA, :CAMPO_LIVRE, :FINALIDADE_DOC,
       :FINALIDADE_TED, :COMP_TIPO_SERVICO, :CODIGO_COMPENSACAO, :INDICATIVO_FORMA_PAGAMENTO,
       :TIPO_DOCUMENTO, :HORA_CONSULTA_SALDO, :INSTRUCAO, :CODIGO_FILIAL, :CODIGO_BARRA_BOLETO,
       :LINHA_DIGITAVEL_BOLETO, :ID_TIPO_CODBAR, :CODIGO_BANCO, :MOEDA, :DIGITO_CODIGO_BARRA,
       :FATOR_VENCIMENTO, :VALOR_DOCUMENTO, :CARTEIRA, :NOSSO_NUMERO, :DATA_VENCIMENTO_BOLETO,
       :DATA_PAGAMENTO_BOLETO, :RAZAO_SOCIAL_PAGADOR, :TIPO_PESSOA_PAGADOR, :CNPJ_CPF_PAGADOR,
       :RAZAO_SOCIAL_SACADOR, :TIPO_PESSOA_SACADOR, :CNPJ_CPF_SACADOR, :CODIGO_RASTREAMENTO,
       :RECONHECIMENTO_DIVIDA, :CODIGO_MOTIVO_ALEGACAO, :TIPO_CONTRIBUINTE, :ID_CONTRIBUINTE,
       :NOME_CONTRIBUINTE, :CODIGO_RECEITA_TRIBUTO, :NUMERO_REFERENCIA_TRIBUTO,
       :ID_PARAMETRO_PAGAMENTO_INSS, :VALOR_OUTRAS_ENTIDADES, :VALOR_RECEITA_BRUTA_ACUMULADA,
       :VALOR_HONORARIO, :CODIGO_DIVIDA_ATIVA, :INSCRICAO_ESTADUAL, :NUMERO_PARCELA_NOTIFICACAO,
       :EXERCICIO, :RENAVAM, :NOVO_RENAVAM, :UNIDADE_FEDERATIVA, :CODIGO_MUNICIPIO, :PLACA,
       :PAGAMENTO_FGTS, :ID_FGTS, :NUMERO_LACRE_CONECT_SOCIAL, :DIGITO_LACRE_CONECT_SOCIAL,
       :PIX_QRCODE, :CODIGO_BANCO_FORNECEDOR,
       CAST(NULLIF(TRIM(CAST(:CODIGO_AGENCIA_FORNECEDOR AS varchar)), '') AS numeric),
       :DIGITO_AGENCIA_FORNECEDOR,
       CAST(NULLIF(TRIM(CAST(:CONTA_CORRENTE_FORNECEDOR AS varchar)), '') AS numeric),
       :DIGITO_CONTA_FORNECEDOR, :TIPO_PESSOA_FAVORECIDO, :TIPO_CHAVE, :CHAVE_PIX))";

// Sets the same columns as the insert, with the same blank-to-NULL casts for agency and account,
// so a column added to one statement normally belongs in both. The row is found by the OLD_ value
// of the key, the one it had when it was read.
constexpr const char* SQL_Altera_Modalidade = R"(UPDATE /*PRG #4044*/ TALPO_FIN.TITULO_PAGAR_MODALIDADE SET
       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,
       CODIGO_BANCO_MODALIDADE = :CODIGO_BANCO_MODALIDADE,
       MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE = :DESCRICAO_MODALIDADE,
       VALOR = :VALOR, CODIGO_INDICE = :CODIGO_INDICE,
       CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL,
       RAZAO_SOCIAL_FAVORECIDO = :RAZAO_SOCIAL_FAVORECIDO,
       CNPJ_CPF_FAVORECIDO = :CNPJ_CPF_FAVORECIDO, TIPO_CONTA = :TIPO_CONTA,
       CAMPO_LIVRE = :CAMPO_LIVRE, FINALIDADE_DOC = :FINALIDADE_DOC,
       FINALIDADE_TED = :FINALIDADE_TED, COMP_TIPO_SERVICO = :COMP_TIPO_SERVICO,
       CODIGO_COMPENSACAO = :CODIGO_COMPENSACAO,
       INDICATIVO_FORMA_PAGAMENTO = :INDICATIVO_FORMA_PAGAMENTO, TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
       HORA_CONSULTA_SALDO = :HORA_CONSULTA_SALDO, INSTRUCAO = :INSTRUCAO,
       CODIGO_FILIAL = :CODIGO_FILIAL, CODIGO_BARRA_BOLETO = :CODIGO_BARRA_BOLETO,
       LINHA_DIGITAVEL_BOLETO = :LINHA_DIGITAVEL_BOLETO, ID_TIPO_CODBAR = :ID_TIPO_CODBAR,
       CODIGO_BANCO = :CODIGO_BANCO, MOEDA = :MOEDA, DIGITO_CODIGO_BARRA = :DIGITO_CODIGO_BARRA,
       FATOR_VENCIMENTO = :FATOR_VENCIMENTO, VALOR_DOCUMENTO = :VALOR_DOCUMENTO,
       CARTEIRA = :CARTEIRA, NOSSO_NUMERO = :NOSSO_NUMERO,
       DATA_VENCIMENTO_BOLETO = :DATA_VENCIMENTO_BOLETO,
       DATA_PAGAMENTO_BOLETO = :DATA_PAGAMENTO_BOLETO,
       RAZAO_SOCIAL_PAGADOR = :RAZAO_SOCIAL_PAGADOR, TIPO_PESSOA_PAGADOR = :TIPO_PESSOA_PAGADOR,
       CNPJ_CPF_PAGADOR = :CNPJ_CPF_PAGADOR, RAZAO_SOCIAL_SACADOR = :RAZAO_SOCIAL_SACADOR,
       TIPO_PESSOA_SACADOR = :TIPO_PESSOA_SACADOR, CNPJ_CPF_SACADOR = :CNPJ_CPF_SACADOR,
       CODIGO_RASTREAMENTO = :CODIGO_RASTREAMENTO, RECONHECIMENTO_DIVIDA = :RECONHECIMENTO_DIVIDA,
       CODIGO_MOTIVO_ALEGACAO = :CODIGO_MOTIVO_ALEGACAO, TIPO_CONTRIBUINTE = :TIPO_CONTRIBUINTE,
       ID_CONTRIBUINTE = :ID_CONTRIBUINTE, NOME_CONTRIBUINTE = :NOME_CONTRIBUINTE,
       CODIGO_RECEITA_TRIBUTO = :CODIGO_RECEITA_TRIBUTO,
       NUMERO_REFERENCIA_TRIBUTO = :NUMERO_REFERENCIA_TRIBUTO,
       ID_PARAMETRO_PAGAMENTO_INSS = :ID_PARAMETRO_PAGAMENTO_INSS,
       VALOR_OUTRAS_ENTIDADES = :VALOR_OUTRAS_ENTIDADES,
       VALOR_RECEITA_BRUTA_ACUMULADA = :VALOR_RECEITA_BRUTA_ACUMULADA,
       VALOR_HONORARIO = :VALOR_HONORARIO, CODIGO_DIVIDA_ATIVA = :CODIGO_DIVIDA_ATIVA,
       INSCRICAO_ESTADUAL = :INSCRICAO_ESTADUAL,
       NUMERO_PARCELA_NOTIFICACAO = :NUMERO_PARCELA_NOTIFICACAO, EXERCICIO = :EXERCICIO,
       RENAVAM = :RENAVAM, NOVO_RENAVAM = :NOVO_RENAVAM, UNIDADE_FEDERATIVA = :UNIDADE_FEDERATIVA,
       CODIGO_MUNICIPIO = :CODIGO_MUNICIPIO, PLACA = :PLACA, PAGAMENTO_FGTS = :PAGAMENTO_FGTS,
       ID_FGTS = :ID_FGTS, NUMERO_LACRE_CONECT_SOCIAL = :NUMERO_LACRE_CONECT_SOCIAL,
       DIGITO_LACRE_CONECT_SOCIAL = :DIGITO_LACRE_CONECT_SOCIAL, PIX_QRCODE = :PIX_QRCODE,
       CODIGO_BANCO_FORNECEDOR = :CODIGO_BANCO_FORNECEDOR,
       CODIGO_AGENCIA_FORNECEDOR = CAST(NULLIF(TRIM(CAST(:CODIGO_AGENCIA_FORNECEDOR AS varchar)), '') AS numeric),
       DIGITO_AGENCIA_FORNECEDOR = :DIGITO_AGENCIA_FORNECEDOR,
       CONTA_CORRENTE_FORNECEDOR = CAST(NULLIF(TRIM(CAST(:CONTA_CORRENTE_FORNECEDOR AS varchar)), '') AS numeric),
       DIGITO_CONTA_FORNECEDOR = :DIGITO_CONTA_FORNECEDOR,
       TIPO_PESSOA_FAVORECIDO = :TIPO_PESSOA_FAVORECIDO, TIPO_CHAVE = :TIPO_CHAVE,
       CHAVE_PIX = :CHAVE_PIX
 WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE)";

// Finds the row by the OLD_ key value alone, as the update does.
constexpr const char* SQL_Exclui_Modalidade = R"(DELETE /*PRG #4044*/ FROM TALPO_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE)";

// What is instructed of the title (less what the bank rejected) and what of it
// was already paid, on every instruction row of the title.
constexpr const char* SQL_Total_Modalidade = R"(SELECT /*PRG #4044*/ M.ID_TITULO_PAGAR_MODALIDADE,
       (SELECT COALESCE(SUM(X.VALOR), 0) FROM TALPO_FIN.TITULO_PAGAR_MODALIDADE X
         WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR)
     - (SELECT COALESCE(SUM(X.VALOR), 0) FROM TALPO_FIN.TITULO_PAGAR_MODALIDADE X
         WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
           AND EXISTS (SELECT 1 FROM TALPO_FIN.ITEM_PAGAMENTO_ELETRONICO I
                        WHERE I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R')) VALOR_TOTAL,
       (SELECT COALESCE(SUM(X.VALOR), 0) FROM TALPO_FIN.TITULO_PAGAR_MODALIDADE X
         WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR
           AND EXISTS (SELECT 1 FROM TALPO_FIN.PAGAMENTO_TITULO PT
                        WHERE PT.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE)) VALOR_MODALIDADE_BAIXADA
  FROM TALPO_FIN.TITULO_PAGAR_MODALIDADE M
 WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)";

// The payee document and PIX rules of each paying bank. A bank not listed
// checks neither.
struct RegraBanco {
    // Compared with CODIGO_BANCO_MODALIDADE, the bank that pays, not with the supplier's bank.
    int banco;
    std::initializer_list<int> modalidadesSemDocumento; // kinds that skip the payee document
    // Decides which check speaks first. A failed check aborts the post, so when both would fail
    // the user sees only the message of the earlier one.
    bool documentoAntesDoPix;
    // Turns on the PIX checks for kinds 45 and 47. When false, those kinds pass through
    // VerificaPorBanco without them.
    bool pix;
};
// Kind 45 shows how the rows differ: bank 237 checks the PIX key and then the document, bank 341
// checks the document and then the PIX key, and bank 1 checks the document only. Kind 16 at bank
// 341 is in the skip list, so neither check runs for it.
constexpr RegraBanco RegrasBanco[] = {
    {237, {}, false, true},
    {399, {}, true, false}, // skips the document for the service kind 22 instead
    {1, {11, 16, 17, 18, 21, 22, 23, 24}, true, false},
    {275, {16, 17, 18, 22, 23, 24, 25, 26, 27}, true, false},
    {409, {5, 6, 7}, true, false},
    {341, {16, 17, 18, 19, 22, 25, 27, 28}, true, true},
};

// The pointer leads into the constant table, so the caller must not free it. It is null for an
// unlisted bank, which also covers the 0 that stands for a null bank field.
const RegraBanco* RegraDoBanco(int banco) {
    for (const RegraBanco& regra : RegrasBanco)
        if (regra.banco == banco) return &regra;
    // VerificaPorBanco takes null to mean that it has nothing to check.
    return nullptr;
}

// Turns a code such as "05" into 5, so that it can be matched against the numeric lists whatever
// its leading zeros.
int ComoNumero(const std::string& texto) {
    try {
        return std::stoi(Trim(texto));
    } catch (...) {
        // Empty, non-numeric or overflowing text makes stoi throw. The -1 given instead is in none
        // of the skip lists and is neither 45, 47 nor 22, so such a code gets the ordinary checks.
        return -1;
    }
}

// Reads a null amount or code as zero, so the sums and comparisons below need no null test of
// their own. A caller that must tell null from zero has to ask the field itself, as the BeforePost
// handler does for the bank.
Decimal Valor(const TDataSet* d, const char* campo) {
    const TField* f = d->FieldByName(campo);
    return f->IsNull() ? Decimal() : f->AsDecimal();
}

// Brings both sides of an equality test to two decimals, so fractions below a cent cannot make
// equal amounts differ.
Decimal Centavos(const Decimal& valor) { return valor.Round(2); }

// Does not return: Abort raises EAbort after the message is closed. The checks rely on this, as
// the lines after a Falha call are written for the case where the condition did not hold.
void Falha(const std::string& texto, TMsgDlgType tipo) {
    MessageDlg(texto, tipo, {mbOK}, 0);
    Abort();
}

// Text made only of spaces counts as empty too.
bool Vazio(const TField* f) { return f->IsNull() || Trim(f->AsString()).empty(); }

} // namespace

// TabSheet4 must exist by now, as the grid and the amount text are placed on it.
// CriaBotoesModalidade hooks the double click of DBGrid3, so it has to run after this method.
void TF_Titulo_Pagar_Detalhe::CriaModalidade() {
    Q_Titulo_Modalidade = framework::Consulta(this, "Q_Titulo_Modalidade", SQL_Titulo_Modalidade);
    // Ties the three write statements to the instruction query. Their parameters carry the names
    // of the query's columns, so renaming a column in the SELECT means renaming it in the
    // statements too.
    Upd_Titulo_Modalidade = framework::Gravacao(this, Q_Titulo_Modalidade, "Upd_Titulo_Modalidade", SQL_Insere_Modalidade,
                                                SQL_Altera_Modalidade, SQL_Exclui_Modalidade);
    DS_Titulo_Modalidade = framework::Fonte(this, "DS_Titulo_Modalidade", Q_Titulo_Modalidade);
    Q_Total_Modalidade = framework::Consulta(this, "Q_Total_Modalidade", SQL_Total_Modalidade);
    Q_Total_Modalidade->SetCachedUpdates(true);
    DBGrid3 = CreateComponent<TDBGrid>(this, "DBGrid3");
    DBGrid3->SetParent(TabSheet4);
    DBGrid3->SetDataSource(DS_Titulo_Modalidade);
    // Rows are changed only through the instruction window, which the double click on the grid
    // opens.
    DBGrid3->SetReadOnly(true);
    // The first element is written out as std::pair to fix the type of the list; the other braces
    // are then converted to it.
    for (const auto& [campo, titulo] :
         {std::pair{"CODIGO_BANCO_MODALIDADE", "Banco"}, {"MODALIDADE_PAGAMENTO", "Modalidade"},
          {"DESCRICAO_MODALIDADE", "Descrição"}, {"VALOR", "Valor"}, {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
          {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"}, {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
          {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"}, {"DIGITO_CONTA_FORNECEDOR", "Dígito"}}) {
        TColumn* coluna = DBGrid3->Columns().Add();
        coluna->FieldName = campo;
        coluna->Title.Caption = titulo;
    }
    // What of the title is left for ordinary payment, beside its instructions.
    auto* lista = dynamic_cast<TF_Titulo_Pagar*>(Owner());
    framework::Rotulo(this, TabSheet4, "Label_ValorCarteira", "Valor Carteira");
    // If the owner is not the title list, the cast gives null and the text is created without a
    // data source instead of failing.
    DBText_ValorCarteira = framework::Campo<TDBText>(this, TabSheet4, "DBText_ValorCarteira",
                                                     lista ? lista->DS_TituloPagar : nullptr, "VALOR_CARTEIRA");
    // The handlers have to be in place before the first open. Otherwise the button state and
    // valor_carteira would not be worked out for the title shown first.
    Q_Titulo_Modalidade->AfterOpen = [this](TDataSet* d) { Q_Titulo_ModalidadeAfterOpen(d); };
    Q_Titulo_Modalidade->AfterInsert = [this](TDataSet* d) { Q_Titulo_ModalidadeAfterInsert(d); };
    Q_Titulo_Modalidade->BeforePost = [this](TDataSet* d) { Q_Titulo_ModalidadeBeforePost(d); };
}

void TF_Titulo_Pagar_Detalhe::CriaJanelaModalidade() {
    // The window is reached through a global pointer, which the checks below test for null before
    // they use it, so a post can also run without the window.
    Application->CreateForm(this, &F_Titulo_Pagar_Detalhe_Modalidade);
    // The instruction window's "Cadastrar Bancos" opens the bank registry.
    TF_Titulo_Pagar_Detalhe_Modalidade::CadastrarBancos = AbreCadastroBancos;
}

// ---- Opening the instruction window --------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ReabreModalidades() {
    // The order of the two queries matters. Opening Q_Titulo_Modalidade fires its AfterOpen
    // handler, which may save the title, and only then are the totals read.
    TDataSet* titulo = MainTable;
    for (TQuery* q : {Q_Titulo_Modalidade, Q_Total_Modalidade}) {
        // Close comes first because an open query keeps the rows of the old parameter value; the
        // new title key takes effect at the next Open.
        q->Close();
        q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(titulo->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
        q->Open();
    }
}

// An action acts on the instructions of the title the window shows: a list
// still holding another title's rows (the row changed since) is read again.
void TF_Titulo_Pagar_Detalhe::AbreModalidadesDoTitulo() {
    // The key of the title on screen is compared with the parameter value the query was last
    // given, so no row has to be read and the test also works on an empty list.
    const Variant chave = MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    const Variant aberta = Q_Titulo_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    // The null tests stand before the numeric comparison, so AsFloat is not asked of a null. A
    // title without a key, or a query not yet opened, leads to a fresh read.
    if (!Q_Titulo_Modalidade->Active() || chave.IsNull() || aberta.IsNull() || chave.AsFloat() != aberta.AsFloat())
        ReabreModalidades();
}

// Stores the title first, because the new instruction row carries the title's key, then opens the
// window for an insert and reads the lists again. If Grava raises, the window does not open.
void TF_Titulo_Pagar_Detalhe::AdicionaModalidade() {
    TDataSet* titulo = MainTable;
    AbreModalidadesDoTitulo();
    // The button is enabled by the AfterOpen handler only while some of the title is still
    // uninstructed, so this test also refuses an instruction on a title that is used up.
    if (SpeedButton1->Enabled() && framework::EmEdicao(titulo)) {
        Grava();
        // The title is put back in edit if the save ended it. The AfterOpen handler writes
        // valor_carteira only into a title that is in edit.
        if (!framework::EmEdicao(titulo)) titulo->Edit();
        AbreModalidade(0);
    }
    // Done before the reread for the same reason: the AfterOpen handler it fires must find the
    // title in edit to bring valor_carteira up to date with the new instruction.
    if (!framework::EmEdicao(titulo)) titulo->Edit();
    ReabreModalidades();
}

// Unlike adding, this saves only a title that is still being inserted, since a title in dsEdit
// already has its row. The final reread lets the AfterOpen handler take up a changed amount.
void TF_Titulo_Pagar_Detalhe::ModificaModalidade() {
    TDataSet* titulo = MainTable;
    AbreModalidadesDoTitulo();
    if (titulo->State() == TDataSetState::dsInsert) {
        Grava();
        if (!framework::EmEdicao(titulo)) titulo->Edit();
    }
    AbreModalidade(1);
    ReabreModalidades();
}

// ---- After open, insert defaults, checks before post ----------------------------------

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(TDataSet* DataSet) {
    // These columns are shown with two decimals. The format belongs to the field objects, so it is
    // applied again at each open.
    for (const char* campo : {"valor", "valor_documento", "valor_receita_bruta_acumulada", "valor_honorario",
                              "valor_outras_entidades"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.00");
    TDataSet* titulo = MainTable;
    // The base for what can still be instructed: the title's net amount less what was paid without
    // an instruction.
    const Decimal liquido = CalculaValorLiquidoTitulo() - ValorBaixadoSemModalidade();
    AbreBaixa();

    // Taken once and used to the end of the method, so the branches below agree even though the
    // title may be saved in between.
    const bool semModalidade = DataSet->IsEmpty();
    // The query repeats the title's totals on each of its rows, so the current row is enough. With
    // no rows there is nothing to read, and both totals are zero.
    const Decimal lancado = semModalidade ? Decimal() : Valor(DataSet, "VALOR_TOTAL_LANCADO");
    const Decimal rejeitado = semModalidade ? Decimal() : Valor(DataSet, "VALOR_TOTAL_REJEITADO");
    // A rejected instruction frees its amount again. With a net of 1000, 700 instructed and 200 of
    // that rejected, 1000 - (700 - 200) leaves 500: adding stays enabled and valor_carteira
    // becomes 500.
    const Decimal restante = liquido - (lancado - rejeitado);
    SpeedButton1->SetEnabled(restante > Decimal());

    // A title shown without edit (locked by its approval) is left as it is.
    const bool editavel = framework::EmEdicao(titulo);
    // A title with a data_baixa keeps its valor_carteira. So does one that has instructions while
    // its remaining net is zero or less.
    if (editavel && titulo->FieldByName("data_baixa")->IsNull() && (semModalidade || liquido > Decimal())) {
        const Decimal carteira = semModalidade ? liquido : restante;
        // With no instructions the whole net amount goes here, otherwise only the rest. A negative
        // result is stored as zero: a net of 300 against 400 instructed gives 0, not -100.
        titulo->FieldByName("valor_carteira")->SetAsDecimal(carteira > Decimal() ? carteira : Decimal());
        Calcula_Valor_Liquido();
        // A title being inserted is saved by the user once it is complete, and
        // a window opened read-only saves nothing.
        if (titulo->State() == TDataSetState::dsEdit && !NO_Update) {
            // The flag on the title list is up only while Grava runs, and only when the title has
            // no instructions. It is lowered on each way out: after a normal save, after a
            // swallowed EAbort, and before another exception is passed on. A new exit from this
            // block has to lower it as well.
            if (semModalidade && F_Titulo_Pagar) F_Titulo_Pagar->v_atualiza_modalidade = true;
            try {
                Grava();
            } catch (const EAbort&) {
                // A save check refused the title as it stands (its message shown):
                // the row stays in edit with the amount, for the user to mend and save.
            } catch (...) {
                if (semModalidade && F_Titulo_Pagar) F_Titulo_Pagar->v_atualiza_modalidade = false;
                throw;
            }
            if (semModalidade && F_Titulo_Pagar) F_Titulo_Pagar->v_atualiza_modalidade = false;
            // The user was editing when the list was opened, so the title goes back to edit if the
            // save ended it.
            if (!framework::EmEdicao(titulo)) titulo->Edit();
        }
    }
    // The payee can be changed only while the title has no instructions; the query's PIX fallback
    // depends on that payee. The controls are looked up by name, and one that is not found is
    // passed over.
    for (const char* nome : {"edtFavorecido", "btnFavorecido"})
        if (auto* c = dynamic_cast<TControl*>(FindComponent(nome))) c->SetEnabled(semModalidade);
}

// Fills a new instruction from the title in MainTable. The title needs its key by now, which is
// why AdicionaModalidade saves before it opens the window.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(TDataSet* DataSet) {
    TDataSet* titulo = MainTable;
    // The key is drawn from the sequence at insert, not at post, so an insert that is cancelled
    // leaves a gap in the numbers.
    DataSet->FieldByName("Id_Titulo_Pagar_Modalidade")
        ->SetAsFloat(u_talpo::ProximoSequencial("TALPO_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    DataSet->FieldByName("Sequencial_Titulo_Pagar")->SetAsVariant(titulo->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    DataSet->FieldByName("Modalidade_Pagamento")->SetAsString("01");
    DataSet->FieldByName("Descricao_Modalidade")->SetAsString("Crédito Conta Corrente");
    for (const char* campo : {"valor_receita_bruta_acumulada", "pagamento_fgts", "valor_outras_entidades"})
        DataSet->FieldByName(campo)->SetAsInteger(0);
    DataSet->FieldByName("codigo_indice")->SetAsInteger(1);
    // Has to come before ModalidadeEmAberto, which only reads what Q_Total_Modalidade already
    // holds.
    AbreTotalModalidade();
    // Offers the part of the updated amount not covered by open instructions: with 1000 on the
    // title and 400 open, the new row starts at 600.
    DataSet->FieldByName("valor")->SetAsDecimal(Valor(titulo, "Valor_atualizado") - ModalidadeEmAberto());
    auto fornecedor = framework::NovaConsulta(
        this, "SELECT /*PRG #4044*/ TIPO_CONTA FROM TALPO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    fornecedor->ParamByName("CODIGO_FORNECEDOR")->SetValue(titulo->FieldByName("codigo_fornecedor")->AsVariant());
    fornecedor->Open();
    // Only a supplier whose TIPO_CONTA is "2" gives "2"; a missing supplier, a null or another
    // value gives "1". AjustaTipoConta later pads these to two digits for the PIX kinds.
    const bool poupanca = !fornecedor->IsEmpty() && Trim(fornecedor->FieldByName("TIPO_CONTA")->AsString()) == "2";
    DataSet->FieldByName("tipo_conta")->SetAsString(poupanca ? "2" : "1");
}

// Reads the totals afresh from the stored rows. An amount still being typed in the window is not
// in them, and VerificaTetoModalidade counts on that.
void TF_Titulo_Pagar_Detalhe::AbreTotalModalidade() {
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")
        ->SetValue(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    Q_Total_Modalidade->Open();
}

// Instructed, less rejected, less already paid. With 900 instructed, 200 rejected and 300 paid,
// VALOR_TOTAL is 700 and the result is 400. The totals are the same on every row, so the current
// one will do; no rows means zero.
Decimal TF_Titulo_Pagar_Detalhe::ModalidadeEmAberto() const {
    if (Q_Total_Modalidade->IsEmpty()) return Decimal();
    return Valor(Q_Total_Modalidade, "VALOR_TOTAL") - Valor(Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA");
}

// Checks the payee's CNPJ or CPF by person type. It runs only when the validar_cnpj_cpf setting is
// "1"; with another value the bank rules pass without a document check.
void TF_Titulo_Pagar_Detalhe::ValidaDocumentoFavorecido() {
    if (u_talpo::ValorConfiguracao("validar_cnpj_cpf").AsString() != "1") return;
    TDataSet* m = Q_Titulo_Modalidade;
    // Skipped only when both name and document are blank. A name alone still leads to the check,
    // so a company named without its CNPJ is refused.
    if (Vazio(m->FieldByName("RAZAO_SOCIAL_FAVORECIDO")) && Vazio(m->FieldByName("CNPJ_CPF_FAVORECIDO"))) return;
    const std::string documento = Trim(m->FieldByName("CNPJ_CPF_FAVORECIDO")->AsString());
    // "J" selects the CNPJ check; everything else, an empty person type included, is treated as a
    // CPF.
    if (m->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString() == "J") {
        if (!CheckCGC1.Valida(documento) || documento.empty()) Falha("CNPJ do Favorecido inválido !", mtError);
    } else if (!CheckCPF1.Valida(documento)) {
        Falha("CPF do Favorecido inválido !", mtError);
    }
}

// Runs the checks in a fixed order, and the first that fails aborts the post. Some also write to
// the row on the way (account type, check digits, barcode, bank code), so a refused post can leave
// those changes in the row being edited.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(TDataSet* DataSet) {
    // A null bank becomes 0 here, which matches none of the bank rules. It is refused further
    // down, after the amount checks.
    const int banco = static_cast<int>(Valor(DataSet, "CODIGO_BANCO_MODALIDADE").ToInt64());
    const std::string modalidade = DataSet->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    const int tipo = ComoNumero(modalidade);
    VerificaPorBanco(banco, tipo);
    if (F_Titulo_Pagar_Detalhe_Modalidade) F_Titulo_Pagar_Detalhe_Modalidade->SetaValorCampoBoleto(true);
    VerificaTetoModalidade();
    VerificaValorBoleto();
    VerificaContaBradesco(modalidade);
    if (DataSet->FieldByName("CODIGO_BANCO_MODALIDADE")->IsNull()) Falha("É necessário informar o Banco! ", mtError);
    VerificaMesmoBanco(banco, modalidade);
    VerificaCodigoBarras(banco, modalidade);
    // Bank 756 is not in RegrasBanco, so its payee document check is made inside VerificaSicoob.
    if (banco == 756) VerificaSicoob(modalidade);
}

void TF_Titulo_Pagar_Detalhe::VerificaPorBanco(int banco, int tipo) {
    const RegraBanco* regra = RegraDoBanco(banco);
    if (!regra) return;
    TDataSet* m = Q_Titulo_Modalidade;
    // Kinds are compared as numbers, so "05" at bank 409 matches 5 and skips the document. Bank
    // 399 looks at finalidade_doc instead of the kind.
    const bool semDocumento =
        std::find(regra->modalidadesSemDocumento.begin(), regra->modalidadesSemDocumento.end(), tipo) !=
            regra->modalidadesSemDocumento.end() ||
        (banco == 399 && ComoNumero(m->FieldByName("finalidade_doc")->AsString()) == 22);
    // This line and the last one of the method are alternatives: documentoAntesDoPix lets exactly
    // one of them through, so the document is checked once at most, either before or after the PIX
    // rules.
    if (regra->documentoAntesDoPix && !semDocumento) ValidaDocumentoFavorecido();
    if (regra->pix && tipo == 45) RegrasPixChave(banco);
    if (regra->pix && tipo == 47) RegrasPixQrCode(banco);
    if (!regra->documentoAntesDoPix && !semDocumento) ValidaDocumentoFavorecido();
}

// Pads "1" to "01" and "2" to "02". A value that already has two digits is left alone, so posting
// the same row again does not pad it twice.
void TF_Titulo_Pagar_Detalhe::AjustaTipoConta() {
    TField* conta = Q_Titulo_Modalidade->FieldByName("tipo_conta");
    if (conta->AsString() == "1" || conta->AsString() == "2") conta->SetAsString("0" + conta->AsString());
}

// Checks for kind 45, reached only for the banks whose rule has pix set, 237 and 341. The else
// branch below therefore serves 341.
void TF_Titulo_Pagar_Detalhe::RegrasPixChave(int banco) {
    TDataSet* m = Q_Titulo_Modalidade;
    const TField* tipoChave = m->FieldByName("tipo_chave");
    const TField* chave = m->FieldByName("chave_pix");
    const std::string verificar = "\nFavor verificar.";
    // Catches a key type without a key before the format checks, so the user is told the key is
    // missing and not that its format is wrong.
    if (!tipoChave->IsNull() && chave->AsString().empty())
        Falha("O tipo de chave está marcado, necessário informar a chave pix.", mtWarning);
    auto email = [&] {
        if (tipoChave->AsString() == "02" && chave->AsString().find('@') == std::string::npos)
            Falha("O padrão do Tipo Chave E-mail está incorreto" + verificar, mtError);
    };
    // For type "03" the trimmed length has to be 11 or 14, the digit counts of a CPF and a CNPJ;
    // other key types pass through.
    auto documento = [&] {
        const size_t tamanho = Trim(chave->AsString()).size();
        if (tipoChave->AsString() == "03" && tamanho != 11 && tamanho != 14)
            Falha("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!" + verificar, mtError);
    };
    // Bank 237 also requires the account type. The field is padded only after the two format
    // checks, so a key they refuse leaves it unchanged.
    if (banco == 237) {
        email();
        documento();
        AjustaTipoConta();
        if (Vazio(tipoChave) || Vazio(chave) || Vazio(m->FieldByName("tipo_conta")) || Vazio(m->FieldByName("finalidade_doc")))
            Falha("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                  "modalidade 45.\nFavor Verificar!",
                  mtWarning);
    } else {
        // Here the account type is padded before the format checks and is not among the required
        // fields.
        AjustaTipoConta();
        email();
        documento();
        if (Vazio(tipoChave) || Vazio(chave) || Vazio(m->FieldByName("finalidade_doc")))
            Falha("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade "
                  "45.\nFavor Verificar!",
                  mtWarning);
    }
}

// Checks for kind 47, where the QR code takes the place of the key: no key type or key is asked
// for. As with kind 45, only bank 237 insists on the account type.
void TF_Titulo_Pagar_Detalhe::RegrasPixQrCode(int banco) {
    TDataSet* m = Q_Titulo_Modalidade;
    AjustaTipoConta();
    const bool semQrCode = Vazio(m->FieldByName("pix_qrcode"));
    const bool semFinalidade = Vazio(m->FieldByName("finalidade_doc"));
    if (banco == 237) {
        if (semQrCode || Vazio(m->FieldByName("tipo_conta")) || semFinalidade)
            Falha("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
                  "47.\nFavor Verificar!",
                  mtWarning);
    } else if (semQrCode || semFinalidade) {
        Falha("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\nFavor Verificar!",
              mtWarning);
    }
}

// Refuses an amount that would take the open instructions above the title's net amount. The totals
// are read again first, so instructions stored since the window opened are counted.
void TF_Titulo_Pagar_Detalhe::VerificaTetoModalidade() {
    TDataSet* m = Q_Titulo_Modalidade;
    AbreTotalModalidade();
    const Decimal aberto = ModalidadeEmAberto();
    const Decimal valor = Valor(m, "valor");
    Decimal total;
    // When a row is changed, the stored total still holds its old amount, which is taken out
    // before the new one is added. With 500 open, changing 200 to 300 gives 500 - 200 + 300 = 600.
    // A new row is not in the total yet, so it is simply added.
    if (m->State() == TDataSetState::dsEdit) {
        const Variant antigo = m->FieldByName("valor")->OldValue();
        total = aberto - (antigo.IsNull() ? Decimal() : Decimal::Parse(antigo.AsString())) + valor;
    } else {
        total = valor + aberto;
    }
    // Both sides are rounded to two decimals and only a larger total is refused: 600 against a net
    // of 600.00 passes, 600.01 does not.
    if (ArredondaValor(2, Valor(MainTable, "valor_liquido")) < ArredondaValor(2, total)) {
        MessageDlg("O valor a pagar não pode ser maior que o valor do título!", mtWarning, {mbOK}, 0);
        auto* janela = F_Titulo_Pagar_Detalhe_Modalidade;
        // Falha is not used here because the focus has to move to the field between the message
        // and the Abort. CanFocus is asked first, since focusing a hidden or disabled control
        // raises an error.
        if (janela && janela->DBEdit1 && janela->DBEdit1->CanFocus()) janela->DBEdit1->SetFocus();
        Abort();
    }
}

// Compares the amount held in valor_documento with the title's own amounts. It is skipped when the
// supplier's bank is 33.
void TF_Titulo_Pagar_Detalhe::VerificaValorBoleto() {
    TDataSet* m = Q_Titulo_Modalidade;
    if (Valor(m, "CODIGO_BANCO_FORNECEDOR") == Decimal(33)) return;
    const Decimal documento = Centavos(Valor(m, "valor_documento"));
    // A null or zero amount means there is nothing to compare, so the instruction passes.
    if (!(documento > Decimal())) return;
    TDataSet* t = MainTable;
    // One match is enough. A document of 980.00 passes on a title whose valor is 1000.00 if its
    // valor_atualizado is 980.00.
    for (const char* campo : {"valor", "valor_aberto", "valor_atualizado"})
        if (documento == Centavos(Valor(t, campo))) return;
    MessageDlg("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!",
               mtWarning, {mbOK}, 0);
    auto* janela = F_Titulo_Pagar_Detalhe_Modalidade;
    if (janela && janela->DBComboBox1 && janela->DBComboBox1->CanFocus()) janela->DBComboBox1->SetFocus();
    Abort();
}

// Applies only to kind "31" with a supplier account at bank 237, whichever bank pays.
void TF_Titulo_Pagar_Detalhe::VerificaContaBradesco(const std::string& modalidade) {
    TDataSet* m = Q_Titulo_Modalidade;
    if (!(Valor(m, "CODIGO_BANCO_FORNECEDOR") == Decimal(237)) || modalidade != "31") return;
    const std::string conta = m->FieldByName("conta_corrente_fornecedor")->AsString();
    // A dot or hyphen is refused because the whole text is handed to the check digit routine
    // below.
    if (conta.find_first_of(".-") != std::string::npos)
        Falha("Atenção! A Conta Corrente informada(" + conta +
                  ") possui caracteres especiais. Verifique o cadastro de Entidades!",
              mtWarning);
    // Both check digits are worked out from the numbers and replace what the row held, including
    // digits the user typed.
    m->FieldByName("digito_agencia_fornecedor")
        ->SetAsString(rotinas::DigitoModulo11(m->FieldByName("codigo_agencia_fornecedor")->AsString()));
    m->FieldByName("digito_conta_fornecedor")->SetAsString(rotinas::DigitoModulo11(conta));
}

void TF_Titulo_Pagar_Detalhe::VerificaMesmoBanco(int banco, const std::string& modalidade) {
    TDataSet* m = Q_Titulo_Modalidade;
    // A null supplier bank reads as 0, so it counts as a different bank from the one that pays.
    const bool mesmoBanco = Valor(m, "CODIGO_BANCO_FORNECEDOR") == Decimal(banco);
    // Here the kind is compared as text: "01" matches, while "1" would not, unlike the numeric
    // lists in RegrasBanco.
    auto entre = [&](std::initializer_list<const char*> lista) {
        return std::any_of(lista.begin(), lista.end(), [&](const char* k) { return modalidade == k; });
    };
    // The two lists do not overlap, so a kind meets one of the rules at most. Paying from 399 to
    // an account at 341, "01" is refused and "03" is accepted; to an account at 399 it is the
    // other way round.
    if (banco == 399) {
        if (entre({"01", "02", "05", "07", "34", "30"}) && !mesmoBanco)
            Falha("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco", mtWarning);
        if (entre({"03", "31"}) && mesmoBanco)
            Falha("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes", mtWarning);
    }
    if (banco == 409 && entre({"02", "03", "04"}) && !(Valor(m, "CODIGO_BANCO_FORNECEDOR") == Decimal(409)))
        Falha("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.", mtWarning);
}

// Shared by the bank 237 and Sicoob checks for kind "11". It stops at the first missing item, so
// the user is asked for the barcode, the due date and the payment date one at a time.
void TF_Titulo_Pagar_Detalhe::ExigeDadosBoleto() {
    TDataSet* m = Q_Titulo_Modalidade;
    if (Vazio(m->FieldByName("CODIGO_BARRA_BOLETO")))
        Falha("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.", mtError);
    // A date stored as zero counts as not filled, like a null.
    auto semData = [](const TField* f) { return f->IsNull() || f->AsFloat() == 0; };
    if (semData(m->FieldByName("DATA_VENCIMENTO_BOLETO")))
        Falha("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.", mtError);
    if (semData(m->FieldByName("DATA_PAGAMENTO_BOLETO")))
        Falha("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.", mtError);
}

void TF_Titulo_Pagar_Detalhe::VerificaCodigoBarras(int banco, const std::string& modalidade) {
    TDataSet* m = Q_Titulo_Modalidade;
    // For bank 33 only kinds "11", "30" and "31" keep a barcode. With another kind it is cleared,
    // so one left over from an earlier choice is not written.
    if (banco == 33 && modalidade != "11" && modalidade != "30" && modalidade != "31")
        m->FieldByName("CODIGO_BARRA_BOLETO")->Clear();
    const auto* janela = F_Titulo_Pagar_Detalhe_Modalidade;
    // The layout name is read from the instruction window, not from the row, so without the window
    // these requirements do not apply.
    if (banco == 237 && janela && janela->leiaute_pagfor == "CNAB 240") {
        // Filled only when empty, so a bank code already in the row is kept.
        if (m->FieldByName("CODIGO_BANCO")->IsNull()) m->FieldByName("CODIGO_BANCO")->SetAsInteger(banco);
        if (modalidade == "11") ExigeDadosBoleto();
    }
}

void TF_Titulo_Pagar_Detalhe::VerificaSicoob(const std::string& modalidade) {
    TDataSet* m = Q_Titulo_Modalidade;
    // Runs for every kind at this bank; there is no list of kinds that skip the document as in
    // RegrasBanco.
    ValidaDocumentoFavorecido();
    if (m->FieldByName("CODIGO_BANCO")->IsNull()) m->FieldByName("CODIGO_BANCO")->SetAsInteger(756);
    if (modalidade == "11") ExigeDadosBoleto();
    // Only kind "16" keeps the tax reference and the INSS parameter. The parameter's code and
    // description come from the join and are not written by the insert or update; they are cleared
    // along with its id so the row does not go on showing a parameter it no longer has.
    if (modalidade != "16")
        for (const char* campo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS"})
            m->FieldByName(campo)->Clear();
}

/*
 * Prepares an A4 portrait report and the query that supplies its payable titles. The constructor
 * leaves the query without SQL; AbreTitulos writes the whole statement for a list of keys and
 * opens it, so it has to run before there are rows to read.
 */
#include "payables/TF_Relatorio_Solicitacao_Cheque.h"

#include "framework/Componentes.h"
#include "platform/data/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"

#include <string>

using namespace platform;
using namespace platform::report;

TF_Relatorio_Solicitacao_Cheque::TF_Relatorio_Solicitacao_Cheque(TComponent* owner) : TComponent(owner) {
    SetName("F_Relatorio_Solicitacao_Cheque");
    QuickRep1 = CreateComponent<TReport>(this, "QuickRep1");
    QuickRep1->Caption = "Solicitação de Cheque";
    QuickRep1->PaperSize = TPaperSize::A4;
    QuickRep1->Orientation = TOrientation::Portrait;
    Q_Relatorio = framework::Consulta(this, "Q_Relatorio", "");
}

// The keys are whole numbers written by the program, never typed text.
void TF_Relatorio_Solicitacao_Cheque::AbreTitulos(const std::vector<long long>& chaves) {
    std::string lista;
    // The separator goes in only once the list has text, so keys 7 and 9 become "7, 9".
    for (const long long chave : chaves) lista += (lista.empty() ? "" : ", ") + std::to_string(chave);
    Q_Relatorio->Close();
    // Both dates are cut to the day, so the charge counts whole days: 2.50 a day and 4 days late
    // give 10.00.
    Q_Relatorio->SQL().SetText(R"(SELECT /*PRG #4043*/ V_TITULO_PAGAR.*,
       COALESCE(V_TITULO_PAGAR.MORA_DIARIA, 0)
         * (date_trunc('day', talpo.data_servidor())::date - date_trunc('day', V_TITULO_PAGAR.DATA_VENCIMENTO)::date) VALOR_MORA,
       COALESCE(V_TITULO_PAGAR.VALOR, 0) * COALESCE(V_TITULO_PAGAR.DESCONTO, 0) / 100 VALOR_DESCONTO
  FROM TALPO_FIN.V_TITULO_PAGAR
 WHERE V_TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR IN ()" + lista + ")");
    Q_Relatorio->Open();
}

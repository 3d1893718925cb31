/*
 * Lists the attachments of one entry invoice together with those of its titles and opens the one
 * clicked. Mostra creates the window, runs the list query for the invoice and shows the window
 * only if rows came back. The list holds names and ids but not the file contents, which a click
 * reads with a second query for that single row.
 */
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "payables/ArquivoAnexo.h"

#include "framework/Componentes.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"

#include <memory>

using namespace platform;

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::CreateComponents() {
    TF_Single_Form::CreateComponents();
    SetName("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
    SetCaption("Titulo Pagar Detalhe Anexos Nota Entrada");
    // The invoice's own files, then those of its titles: without due-date rows
    // and not paid by a settlement, linked by due-date rows, and paid by a
    // settlement that includes the invoice.
    Q_NotaEntradaAnexos = framework::Consulta(this, "Q_NotaEntradaAnexos", R"(SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO,
       A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO
  FROM TALPO_MAT.NOTA_ENTRADA_ANEXOS A
 WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION ALL
SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_TITULO_PAGAR_ANEXOS
  FROM TALPO_FIN.TITULO_PAGAR T
  JOIN TALPO_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
   AND NOT EXISTS (SELECT 1 FROM TALPO_MAT.VENCIMENTOS_NOTA V
                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                      AND V.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA)
   AND NOT EXISTS (SELECT 1 FROM TALPO_PEC.ACERTO_FORMA_PAGAMENTO F
                    WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_TITULO_PAGAR_ANEXOS
  FROM TALPO_MAT.VENCIMENTOS_NOTA V
  JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR
  JOIN TALPO_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION ALL
SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_TITULO_PAGAR_ANEXOS
  FROM TALPO_PEC.ACERTO_NOTA_FISCAL N
  JOIN TALPO_PEC.ACERTO C ON C.ID_ACERTO = N.ID_ACERTO
  JOIN TALPO_PEC.ACERTO_FORMA_PAGAMENTO F ON F.ID_ACERTO = C.ID_ACERTO
  JOIN TALPO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR
  JOIN TALPO_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
 WHERE N.ID_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)");
    DS_NotaEntradaAnexos = framework::Fonte(this, "DS_NotaEntradaAnexos", Q_NotaEntradaAnexos);
    cxGridAnexosDBTV = framework::Grade(this, this, "cxGridAnexosDBTV", DS_NotaEntradaAnexos,
                                                     {{"ORIGEM", "Origem"}, {"DESCRICAO", "Descrição"},
                                                      {"NOME_ARQUIVO", "Arquivo"}});
    // The file-name column is a link: a click on it opens the file.
    cxGridAnexosDBTV->OnCellClick = [this](TColumn* coluna) {
        // Clicks on the origin or description columns do nothing, and the column pointer is tested
        // before its field name is read.
        if (coluna && coluna->FieldName == "NOME_ARQUIVO") cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(cxGridAnexosDBTV);
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TComponent*) {
    if (!Q_NotaEntradaAnexos->Active() || Q_NotaEntradaAnexos->IsEmpty()) return;
    // ID_ANEXO comes from two tables, so the number alone does not identify a file: id 7 may exist
    // in both. TIPO tells them apart, 'N' for the invoice's own table and 'T' for the titles'
    // table. A new branch in the list query must return one of these letters with an id from the
    // matching table.
    const bool daNota = Q_NotaEntradaAnexos->FieldByName("TIPO")->AsString() == "N";
    auto q = framework::NovaConsulta(
        this, daNota ? "SELECT NOME_ARQUIVO, ARQUIVO FROM TALPO_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO"
                     : "SELECT NOME_ARQUIVO, ARQUIVO FROM TALPO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO");
    q->ParamByName("ID_ANEXO")->SetValue(Q_NotaEntradaAnexos->FieldByName("ID_ANEXO")->AsVariant());
    q->Open();
    // The row may have been deleted by someone else since the list was read; the click then ends
    // without a message.
    if (q->IsEmpty()) return;
    payables::AbreArquivoAnexo(q->FieldByName("NOME_ARQUIVO")->AsString(), q->FieldByName("ARQUIVO")->AsVariant().AsBytes());
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Mostra(const Variant& sequencialNotaEntrada) {
    // The deleter passes the window to Free when this function is left, whether after the warning,
    // after the modal window closes or when Open throws.
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada, void (*)(TComponent*)> janela(
        NewForm<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(nullptr), [](TComponent* c) { Free(c); });
    TQuery* anexos = janela->Q_NotaEntradaAnexos;
    anexos->Close();
    // The one parameter name stands in all four branches of the union, so a single value filters
    // the invoice's files and the titles' files alike.
    anexos->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetValue(sequencialNotaEntrada);
    anexos->Open();
    // The query is opened before the window is shown, so an invoice without attachments gives the
    // warning and no empty grid appears.
    if (anexos->IsEmpty()) MessageDlg("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", mtWarning, {mbOK}, 0);
    else janela->ShowModal();
}

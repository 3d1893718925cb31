// The settlement e-mail: the statement (and, when asked, the slaughter lists
// of the order's lots) queued for the rancher in the database's outgoing
// queue, which a mailer outside the library sends.
//
// Every file is written first, into a private folder of this send; only then
// are the queue row and its attachments inserted, as one unit, and committed
// once. A failure on the way leaves nothing queued, so the mailer never sees
// a message whose attachments are missing, and no file stays behind.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "weighing/RelatorioPesagens.h"
#include "weighing/RomaneioAbate.h"
#include "weighing/RomaneioPesagem.h"

#include "framework/AoSair.h"
#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "helpers/U_TALPO_Texto.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/PrivateFiles.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <cctype>

using namespace platform;
using namespace platform::report;

namespace {

// Key bound to Q_ParametrosEmail on each send; it picks the talpo.processo_notificacao row whose
// sender and texts the e-mail uses.
constexpr double kProcessoNotificacao = 8;

// The left join keeps the process row even when it has no text, so the sender can still be read
// while subject and message come back null. With several texts, the one with the lowest
// id_auto_texto comes first, and that is the row EnviarEmail reads.
const char* const kSqlParametrosEmail = R"(select p.remetente_default email_remetente, p.id_processo_notificacao,
       a.assunto, a.nome, a.mensagem
  from talpo.processo_notificacao p
  left join talpo.auto_texto a on a.id_processo_notificacao = p.id_processo_notificacao
 where p.id_processo_notificacao = :ID_PROCESSO_NOTIFICACAO
 order by a.id_auto_texto)";

// A lot listed twice is written and attached once.
const char* const kSqlLotes = R"(select distinct c.numero id_lote_abate
  from talpo.clausula_in c
 where c.chave = 1 and c.numero is not null
 order by c.numero)";

// The row's key is a parameter rather than a nextval here, because the attachment rows need the
// same number. Every row starts with enviado at 0, and the creation date is the database server's
// day, not the workstation's.
const char* const kSqlInsereNotificacao = R"(insert into talpo.notificacao
       (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo, remetente, destinatario,
        assunto, mensagem, enviado, tabela, chave, codigo_empresa)
values (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, date_trunc('day', talpo.data_servidor()), upper(trim(session_user)),
        'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'TALPO_PEC.LOTE_ABATE', 0, :CODIGO_EMPRESA))";

// Each attachment draws its own key from the sequence as it is inserted, and ID_NOTIFICACAO ties
// it to the queue row written just before it.
const char* const kSqlInsereAnexo = R"(insert into talpo.notificacao_anexo
       (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo)
values (nextval('talpo.sq_notificacao_anexo'), :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO))";

const char* const kAssuntoPadrao = "Falha envio/estrutura Integração Vidu Zudev";
const char* const kSemDadosParaEnviar = "Não há dados no acerto para enviar ao pecuarista! Nenhum e-mail foi gerado.";

void Erro(const std::string& texto) { MessageDlg(texto, mtError, {mbOK}); }

std::string Maiusculas(std::string texto) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which plain
    // char can hold for accented letters. The conversion goes byte by byte, which is enough for
    // layout names such as "layout_h".
    std::transform(texto.begin(), texto.end(), texto.begin(), [](unsigned char c) { return std::toupper(c); });
    return texto;
}

// A key as the shortest decimal text of the number (15230 -> "15230").
std::string Chave(double valor) { return FloatToStr(valor); }

// A column's text; a date in the short date format.
std::string TextoCampo(const TDataSet& dados, const char* campo) {
    const TField* f = dados.FieldByName(campo);
    // Null becomes an empty string, which is what the sender, recipient and subject checks in
    // EnviarEmail test for.
    if (f->IsNull()) return {};
    if (f->DataType() == TFieldType::ftDate || f->DataType() == TFieldType::ftDateTime)
        return FormatDateTime("dd/mm/yyyy", f->AsDateTime());
    return f->AsString();
}

std::string NomeArquivoRomaneio(double ordem) { return "ROMANEIO_DE_ABATE_ACERTO_OC" + Chave(ordem) + ".PDF"; }
// Order 15230 with lot 71 gives "ROMANEIO_DE_ABATE_ACERTO_OC15230LOTE_71.txt".
// GeraArquivosRomaneio writes under this name and GeraAnexos builds it again for the attachment
// list, so both must go through this function.
std::string NomeArquivoRomaneioLote(double ordem, double lote) {
    return "ROMANEIO_DE_ABATE_ACERTO_OC" + Chave(ordem) + "LOTE_" + Chave(lote) + ".txt";
}

// Upper-cased so that the comparisons with "LAYOUT_H" and the others do not depend on how the
// setting was typed.
std::string LayoutRomaneio() { return Maiusculas(u_talpo::ValorConfiguracao("LAYOUT_ROMANEIO_ORDEM_COMPRA").AsString()); }

// The report printed without a dialog into a PDF file.
void ImprimeEmPdf(TReport* relatorio, const std::string& arquivo) {
    // The report object belongs to the window and is also used for preview and print, so its
    // device and dialog settings are saved and put back afterwards. Both copies are declared
    // before the guard, which captures them by reference, so they still exist when it runs.
    const std::string dispositivo = relatorio->DeviceType;
    const bool dialogo = relatorio->ShowPrintDialog;
    framework::AoSair restaura([&] {
        relatorio->DeviceType = dispositivo;
        relatorio->ShowPrintDialog = dialogo;
        relatorio->TextFileName.clear();
    });
    relatorio->DeviceType = "PDFFile";
    relatorio->TextFileName = arquivo;
    relatorio->ShowPrintDialog = false;
    relatorio->Print();
}

// The queue row of one message and the attached files of the folder, in
// their order, as one unit. As the queue's own block did, the unit commits
// what the session had pending; a caller's transaction is opened again.
struct TNotificacao {
    // Drawn from the sequence before the insert and shared by the queue row and its attachments.
    // The struct is filled by position, so a change in field order must be repeated in
    // EnviarEmail; most fields are strings and a swap would still compile.
    double id;
    Variant processo;
    std::string remetente, destinatario, assunto, mensagem;
    Variant codigoEmpresa;
};

void GravaNotificacao(TDatabase& db, const TNotificacao& n, const TPrivateFolder& pasta,
                      const std::vector<std::string>& anexos) {
    // Read before the unit runs, since the unit's own commit would change the answer.
    const bool transacaoAberta = db.InTransaction();
    db.RunAtomically([&] {
        auto notificacao = framework::NovaConsulta(nullptr, kSqlInsereNotificacao);
        notificacao->ParamByName("ID_NOTIFICACAO")->SetAsFloat(n.id);
        notificacao->ParamByName("ID_PROCESSO_NOTIFICACAO")->SetValue(n.processo);
        notificacao->ParamByName("REMETENTE")->SetAsString(n.remetente);
        notificacao->ParamByName("DESTINATARIO")->SetAsString(n.destinatario);
        notificacao->ParamByName("ASSUNTO")->SetAsString(n.assunto);
        notificacao->ParamByName("MENSAGEM")->SetAsString(n.mensagem);
        notificacao->ParamByName("CODIGO_EMPRESA")->SetValue(n.codigoEmpresa);
        notificacao->ExecSQL();
        // A fresh statement per file, in list order, so the statement's PDF gets the first
        // attachment key. An exception while reading a file leaves the lambda and takes the queue
        // row down with it.
        for (const std::string& nome : anexos) {
            auto anexo = framework::NovaConsulta(nullptr, kSqlInsereAnexo);
            anexo->ParamByName("ID_NOTIFICACAO")->SetAsFloat(n.id);
            // The file is read whole into memory and bound as bytes, so PDF content passes
            // unchanged. The folder must still exist here; EnviarEmail keeps it alive until this
            // function has returned.
            const std::string conteudo = ReadPrivateFile(pasta.File(nome));
            anexo->ParamByName("ANEXO")->SetAsBlob(Bytes(conteudo.begin(), conteudo.end()));
            anexo->ParamByName("NOME_ARQUIVO")->SetAsString(nome);
            anexo->ExecSQL();
        }
    });
    // Reached only when the unit succeeded. A caller that had a transaction open gets its work
    // committed and finds a new transaction open, so its later Commit or Rollback still has
    // something to act on.
    if (transacaoAberta) {
        db.Commit();
        db.StartTransaction();
    }
}

} // namespace

void TF_OrdemCompraDetalheRelAdiantamento::CriaConsultasEmail() {
    Q_ParametrosEmail = framework::Consulta(this, "Q_ParametrosEmail", kSqlParametrosEmail);
    QLotes = framework::Consulta(this, "QLotes", kSqlLotes);
    RDprint1 = CreateComponent<TRDprint>(this, "RDprint1");
}

void TF_OrdemCompraDetalheRelAdiantamento::B_EnviaClick(TComponent*) {
    // EnviarEmail reads the fields and not the controls, so the current amount and the graxaria
    // choice are copied first. vINFORMA_ADTO is not refreshed here and goes in as it stands.
    vVALOR_ADIANTAMENTO = edtValorAdiantamento->Value();
    vIMPRIME_GRAXARIA = ckbImprimirGraxaria->Checked() ? 1 : 0;
    EnviarEmail();
}

std::string TF_OrdemCompraDetalheRelAdiantamento::SubstituiMarcadores(const std::string& modelo,
                                                                      const TDadosEmail& dados, bool comPecuarista) {
    using u_talpo::SubstituiTexto;
    // Works on a copy, leaving the template untouched. "Abate em <CIDADE_EMPRESA>/<UF_EMPRESA>"
    // with Goiânia and GO becomes "Abate em Goiânia/GO".
    std::string texto = modelo;
    // With comPecuarista false, as for the subject, a <NOME_PECUARISTA> in the template stays in
    // the text as written.
    if (comPecuarista) texto = SubstituiTexto(texto, "<NOME_PECUARISTA>", dados.pecuarista);
    texto = SubstituiTexto(texto, "<DATA_ABATE>", dados.dataAbate);
    texto = SubstituiTexto(texto, "<NOME_FANTASIA_EMPRESA>", dados.nomeFantasiaEmpresa);
    texto = SubstituiTexto(texto, "<CIDADE_EMPRESA>", dados.cidadeEmpresa);
    return SubstituiTexto(texto, "<UF_EMPRESA>", dados.ufEmpresa);
}

// Must stay in step with ConsultaDoAcerto: the row check and the addresses come from that query,
// while the PDF comes from this report. Nenhum gives a null pointer, which callers have to rule
// out first.
TReport* TF_OrdemCompraDetalheRelAdiantamento::RelatorioDoAcerto(TRelatorioAcerto escolhido) const {
    switch (escolhido) {
    case TRelatorioAcerto::A: return ppRelatorioA;
    case TRelatorioAcerto::B: return ppRelatorioB;
    case TRelatorioAcerto::Contrato: return ppRelatorioContrato;
    case TRelatorioAcerto::Nenhum: break;
    }
    return nullptr;
}

// EnviarEmail dereferences the result at once, so this may be called there only after Nenhum has
// been turned away.
TQuery* TF_OrdemCompraDetalheRelAdiantamento::ConsultaDoAcerto(TRelatorioAcerto escolhido) const {
    switch (escolhido) {
    case TRelatorioAcerto::A: return Q_RelatorioA;
    case TRelatorioAcerto::B: return Q_RelatorioB;
    case TRelatorioAcerto::Contrato: return Q_RelatorioContrato;
    case TRelatorioAcerto::Nenhum: break;
    }
    return nullptr;
}

std::vector<double> TF_OrdemCompraDetalheRelAdiantamento::LotesDaLista() {
    // Closed first so that Open runs the query again and sees the list as it is now. Lots 71, 70,
    // 71 come back as 70, 71; an empty list gives an empty vector.
    QLotes->Close();
    QLotes->Open();
    std::vector<double> lotes;
    for (QLotes->First(); !QLotes->Eof(); QLotes->Next()) lotes.push_back(QLotes->FieldByName("ID_LOTE_ABATE")->AsFloat());
    return lotes;
}

// Runs in three stages: open the queries and check that there is something to send and addresses
// to use, write the files, then insert the queue rows. Each failed check shows its own message and
// returns before a number is drawn or a file written.
void TF_OrdemCompraDetalheRelAdiantamento::EnviarEmail() {
    if (Application->MessageBox("Deseja enviar o acerto para o email do Pecuarista?", "Atenção",
                                MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // A parameter takes effect only when the query is opened, hence close, bind, open.
    Q_ParametrosEmail->Close();
    Q_ParametrosEmail->ParamByName("ID_PROCESSO_NOTIFICACAO")->SetAsFloat(kProcessoNotificacao);
    Q_ParametrosEmail->Open();
    AbreConsultasAcerto(vORDEM_COMPRA, vVALOR_ADIANTAMENTO, vFILTRA_LOTE_ABATE, vINFORMA_ADTO, vIMPRIME_RECIBO_UNICO,
                        vIMPRIME_GRAXARIA);

    // A layout without a statement has nothing to send.
    const TRelatorioAcerto escolhido = RelatorioEscolhido(vPOSSUI_CONTRATO, LayoutAcerto());
    // Besides informing the user, this return protects the dereference of ConsultaDoAcerto's
    // result just below, which is null for Nenhum.
    if (escolhido == TRelatorioAcerto::Nenhum) {
        Erro("Não existe relatório de acerto para o layout configurado nos parâmetros de compra de gado (\"" +
             LayoutAcerto() + "\"). Nenhum e-mail foi gerado.");
        return;
    }
    const TQuery& acerto = *ConsultaDoAcerto(escolhido);
    // A statement without rows has nothing to send (and no rancher to read
    // an address from): say so rather than blame the rancher's record.
    if (acerto.IsEmpty()) {
        MessageDlg(kSemDadosParaEnviar, mtInformation, {mbOK});
        return;
    }
    // Initialised by position in the order TDadosEmail declares its members; all five are strings,
    // so a wrong order would compile silently. The values are copied out of the current row before
    // the report is printed from the same query.
    const TDadosEmail dados{TextoCampo(acerto, "PECUARISTA"), TextoCampo(acerto, "DATA_ABATE"),
                            TextoCampo(acerto, "NOME_FANTASIA_EMPRESA"), TextoCampo(acerto, "CIDADE_EMPRESA"),
                            TextoCampo(acerto, "UF_EMPRESA")};
    const TQuery& parametros = *Q_ParametrosEmail;
    // The subject is built without the rancher's name, the message with it.
    std::string assunto = SubstituiMarcadores(TextoCampo(parametros, "ASSUNTO"), dados, false);
    const std::string mensagem = SubstituiMarcadores(TextoCampo(parametros, "MENSAGEM"), dados, true);

    // The sender configured for the process comes first, then the buyer's address from the
    // statement; only when both are empty does the send stop.
    std::string remetente = TextoCampo(parametros, "EMAIL_REMETENTE");
    if (remetente.empty()) remetente = TextoCampo(acerto, "E_MAIL_COMPRADOR");
    if (remetente.empty()) {
        Erro("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  "
             "E-Mail Setor Compras)");
        return;
    }
    // Unlike the sender, the recipient has no fallback: an empty address ends the send.
    const std::string destinatario = TextoCampo(acerto, "E_MAIL_PECUARISTA");
    if (destinatario.empty()) {
        Erro("Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\r\n"
             "nos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\r\n"
             "cadastrados.");
        return;
    }
    // Drawn only after all the checks, so a refused send uses up no number. If a later step fails,
    // the number drawn here simply goes unused.
    const double idNotificacao = u_talpo::ProximoSequencial("TALPO.SQ_NOTIFICACAO");
    // Covers both a process without a text and a text whose subject is empty. The message has no
    // such default and is queued even when empty.
    if (assunto.empty()) assunto = kAssuntoPadrao;

    // The files first: a failing report ends the send before anything is queued.
    const TPrivateFolder pasta;
    // GeraAnexos and GeraArquivosRomaneio reach the folder through this member, so it must be set
    // before they are called. The guard on the next line is declared after the folder and
    // therefore runs before the folder is destroyed, so the member never points to a folder that
    // is gone.
    pastaEnvio_ = &pasta;
    framework::AoSair esquecePasta([this] { pastaEnvio_ = nullptr; });
    const std::vector<std::string> anexos = GeraAnexos(escolhido);

    // Then the queue row with its attachments, all or nothing, committed once.
    const TNotificacao notificacao{idNotificacao, Q_ParametrosEmail->FieldByName("ID_PROCESSO_NOTIFICACAO")->AsVariant(),
                                   remetente, destinatario, assunto, mensagem,
                                   Q_Parametros->FieldByName("CODIGO_EMPRESA")->AsVariant()};
    // Only the queue write is covered: its failure is shown here and goes no further, while an
    // exception from GeraAnexos passes on to the caller of EnviarEmail.
    try {
        GravaNotificacao(Q_Parametros->Database(), notificacao, pasta, anexos);
    } catch (const std::exception& e) {
        Erro(std::string("Erro ao gerar Notificação. Erro: ") + e.what());
    }
}

std::vector<std::string> TF_OrdemCompraDetalheRelAdiantamento::GeraAnexos(TRelatorioAcerto escolhido) {
    // For order 15230 this is "ACERTO_OC15230.PDF". The statement is the first entry, so it is the
    // first file inserted.
    std::vector<std::string> anexos{"ACERTO_OC" + Chave(vORDEM_COMPRA) + ".PDF"};
    // The list holds bare names and the folder is added only for writing; GravaNotificacao finds
    // the same file again through the folder's File.
    ImprimeEmPdf(RelatorioDoAcerto(escolhido), pastaEnvio_->Path() + anexos.front());
    if (!chkRomaneioDoAbate->Checked()) return anexos;
    // Both names are members and survive from the previous send. Left uncleared, an old name could
    // put a file on the list that was not written into this send's folder.
    nomeArquivoRomaneio.clear();
    nomeArquivoRomaneioLotes.clear();
    GeraArquivosRomaneio();
    // GeraArquivosRomaneio sets one name or the other, which tells here what it wrote. The lot
    // name holds only the last file, so it serves as a sign that lot files exist and the full list
    // is rebuilt from the lots. With no lots both stay empty and just the statement is attached.
    if (!nomeArquivoRomaneio.empty())
        anexos.push_back(nomeArquivoRomaneio);
    else if (!nomeArquivoRomaneioLotes.empty())
        for (double lote : LotesDaLista()) anexos.push_back(NomeArquivoRomaneioLote(vORDEM_COMPRA, lote));
    return anexos;
}

// "LAYOUT_H" produces one PDF for the whole order; the other layouts produce one text file per
// lot. Needs pastaEnvio_ set.
void TF_OrdemCompraDetalheRelAdiantamento::GeraArquivosRomaneio() {
    if (LayoutRomaneio() == "LAYOUT_H") {
        // Opened with the order and lot filter of this send before printing, so the PDF does not
        // show rows left from an earlier one.
        Q_RomaneioAbate->Close();
        Q_RomaneioAbate->ParamByName("id_ordem_compra_gado")->SetAsFloat(vORDEM_COMPRA);
        Q_RomaneioAbate->ParamByName("FILTRA_LOTE_ABATE")->SetAsFloat(vFILTRA_LOTE_ABATE);
        Q_RomaneioAbate->Open();
        nomeArquivoRomaneio = NomeArquivoRomaneio(vORDEM_COMPRA);
        ImprimeEmPdf(rbRelatorioRomaneioAbate, pastaEnvio_->Path() + nomeArquivoRomaneio);
        return;
    }
    for (double lote : LotesDaLista()) {
        // Overwritten on each pass: with lots 70 and 71 it ends up naming lot 71's file.
        nomeArquivoRomaneioLotes = NomeArquivoRomaneioLote(vORDEM_COMPRA, lote);
        const std::string arquivo = pastaEnvio_->Path() + nomeArquivoRomaneioLotes;
        // Any value other than I, J or G, an empty setting included, falls to the weighing list in
        // the last branch, so each lot gets a printer whatever the setting holds. That branch is
        // also the one that needs the company code.
        const std::string layout = LayoutRomaneio();
        if (layout == "LAYOUT_I")
            romaneioabate::ImprimeRomaneioAbateFaixaPeso(*RDprint1, false, arquivo, lote);
        else if (layout == "LAYOUT_J")
            romaneioabate::ImprimeRomaneioAbate(*RDprint1, false, arquivo, lote);
        else if (layout == "LAYOUT_G")
            relatoriopesagens::ImprimeRelatorioPesagensEmail(*RDprint1, false, arquivo, lote);
        else
            romaneiopesagem::ImprimeRomaneioPesagemEmail(*RDprint1, false, arquivo,
                                                         Q_Parametros->FieldByName("CODIGO_EMPRESA")->AsVariant(), lote);
    }
}

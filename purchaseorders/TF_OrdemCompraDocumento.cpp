// The order list's printed order: the preview of the order document, its
// e-mail to the rancher, the approval attachment stored when an order is
// closed and the document the rancher accepts in a futures negotiation.

#include "purchaseorders/TF_OrdemCompra.h"

#include "framework/AoSair.h"
#include "framework/Componentes.h"
#include "framework/TF_Preview.h"
#include "helpers/U_TALPO.h"
#include "helpers/U_TALPO_Texto.h"
#include "platform/core/PrivateFiles.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/mail/Smtp.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/DocumentoOrdemCompra.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_AutenticaSenha.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace platform;
using framework::Consulta;

namespace {

// Stored as id_tabela_base of the approval attachment and, together with the order's number in
// chave, identifies it. The delete and the insert in gerarAnexoParaAprovacao must use the same
// value, or the old attachment would remain beside the new one.
constexpr double kTabelaBaseOrdemCompra = 8;

// The advances of the order, with their total for the sub-report's summary.
constexpr const char* kRelatorioAdiantamento = R"(select /*PRG# 3362*/ a.data_pagamento "DATA_PAGAMENTO", a.tipo "TIPO",
       a.favorecido "FAVORECIDO", a.codigo_banco "CODIGO_BANCO", b.nome "NOME_BANCO", a.agencia "AGENCIA",
       a.conta_corrente "CONTA_CORRENTE", a.valor "VALOR",
       case when a.deduz_acerto_final = 0 then 'Não' else 'Sim' end "Deduzir",
       sum(a.valor) over () "TOTAL_ADIANTAMENTO"
  from talpo_pec.adiantamento_compra_gado a
  left join talpo_fin.banco b on b.codigo_banco = a.codigo_banco
 where a.id_ordem_compra_gado = :id_ordem_compra_gado
 order by a.data_pagamento, a.id_adiantamento_compra_gado)";

// One row per item of the order, with the company, the order's parties and
// terms; the city and state go with the property's address and postal code. The company's mailbox password is not here: it is never stored in
// the database.
constexpr const char* kRelatorio = R"(select e.razao_social fornecedor, e.razao_social,
       concat_ws(', ', e.endereco, e.numero) "EnderecoEmpresa", e.cidade "cidadeEmpresa",
       coalesce(e.telefone, '') || ' / ' || coalesce(e.fax, '') "FoneFax",
       e.smtp host_smtp, e.porta porta_smtp, e.possui_conexao_segura_ssl, e.smtp host_pop3, e.pop3 porta_pop3,
       e.porta_internet, e.e_mail_comprador, e.utiliza_autenticacao_servidor, e.gravar_senha_autenticacao,
       upper(session_user) usuario,
       talpo.formata_cnpj(e.cgc) || ' / ' || coalesce(e.inscricao_estadual, '') "CNPJ_INSCRICAO",
       o.id_ordem_compra_gado, o.codigo_empresa, o.data_emissao,
       coalesce(p.distancia_terra, 0) + coalesce(p.distancia_asfalto, 0) km_frete,
       to_char(o.id_entidade_acessor, 'FM00000000') id_entidade_acessor,
       to_char(o.id_entidade_proprietario, 'FM00000000') id_entidade_proprietario,
       to_char(o.id_propriedade_rural, 'FM00000000') "Id_Propriedade_Rural",
       to_char(o.sequencial_transportadora, 'FM00000000') sequencial_transportadora,
       a.nome "Nome_Assessor", r.nome "Nome_pecuarista", r.e_mail e_mail_pecuarista,
       p.descricao descricao_propriedade_rural,
       coalesce(nullif(p.cnpj_propriedade, ''),
                case when pc.tipo_pessoa = 'F' then coalesce(nullif(pc.cnpj, ''), nullif(pc.cpf_cnpj, ''))
                     else nullif(pc.cpf_cnpj, '') end,
                r.cpf_cnpj) "CPF_CNPJ",
       p.inscricao_estadual inscricao_produtor, concat_ws(', ', p.endereco, p.numero) endereco, p.cep,
       ci.descricao descricao_cidade, ci.uf, r.telefone fone, r.fax,
       o.data_compra, o.data_embarque, o.data_abate,
       case when o.peso_morto = 1 then 'Morto' else 'Vivo' end "TipoPeso",
       o.observacao, o.observacao_recebimento, o.quantidade_caminhao, o.justificativa_acima_tabela,
       t.razao_social razao_transportadora,
       case when o.tipo_frete = 'C' then 'A Cargo do Comprador' else 'A Cargo do Produtor' end "TipoFrete",
       eg.descricao descricao_especie, i.quantidade, i.peso_medio, i.valor_pauta, i.valor_arroba,
       i.peso_medio * i.valor_arroba * i.quantidade "ValorItem",
       sum(i.peso_medio * i.valor_arroba * i.quantidade) over () valor_total,
       sum(i.quantidade) over () "Quantidade_Cabecas",
       pa.aprovacao_ordem_compra, pc2.termo_de_aceite,
       pi.valor_base valor_tabela_preco, pi.valor_margem_negociacao valor_tabela_tolerancia
  from talpo_pec.ordem_compra_gado o
  join talpo_ven.entidade r on r.id_entidade = o.id_entidade_proprietario
  join talpo_pec.propriedade_rural p on p.id_propriedade_rural = o.id_propriedade_rural
  join talpo_pec.item_ordem_compra_gado i on i.id_ordem_compra_gado = o.id_ordem_compra_gado
  join talpo_pec.especie_gado eg on eg.id_especie_gado = i.id_especie_gado
  join talpo_fis.empresa e on e.codigo_empresa = o.codigo_empresa
  join talpo_pec.parametros pa on pa.codigo_empresa = o.codigo_empresa
  join talpo_pec.parametro_ordem_compra_gado pc2 on pc2.codigo_empresa = o.codigo_empresa
  left join talpo_ven.entidade a on a.id_entidade = o.id_entidade_acessor
  left join talpo_pec.pecuarista pc on pc.id_entidade = r.id_entidade
  left join talpo_fin.cep cp on cp.cep = p.cep
  left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
  left join talpo_ven.transportadora t on t.sequencial_transportadora = o.sequencial_transportadora
  left join talpo_pec.preco_originacao_item pi
         on pi.id_preco_originacao = o.id_preco_originacao and pi.id_especie_gado = i.id_especie_gado
 where o.id_ordem_compra_gado = :id_ordem_compra_gado
 order by i.id_item_ordem_compra_gado)";

// The negotiated prices by species. The label depends on the agreed term: 30 days gives "Preços
// Negociados com Prazo Mínimo de 30 dias", while 0 or null gives just "Preços Negociados". The
// left joins keep a negotiated species whose price item is missing, with a margin of 0.
constexpr const char* kNegociacaoEspecie = R"(select n.valor_tabela, n.valor_negociado, pi.unidade_compra,
       coalesce(pi.valor_margem_negociacao, 0) valor_margem_negociacao, n.id_especie_gado, e.descricao,
       case when o.dias_prazo_negociado > 0
            then 'Preços Negociados com Prazo Mínimo de ' || o.dias_prazo_negociado || ' dias'
            else 'Preços Negociados' end label_precos_negociados
  from talpo_pec.preco_originacao_item_oc n
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = n.id_ordem_compra_gado
  left join talpo_pec.preco_originacao_item pi on pi.id_preco_originacao_item = n.id_preco_originacao_item
  left join talpo_pec.especie_gado e on e.id_especie_gado = n.id_especie_gado
 where n.id_ordem_compra_gado = :id_ordem_compra_gado
 order by n.id_especie_gado)";

// The order's payment terms, shortest term first. STATUS_CX compares the instalment with the
// available cash: 1000 against 800 gives 'Excedido', equal amounts give 'OK', and since nulls
// count as 0, a row with neither value is 'OK' as well. A payment kind other than 'VI' or 'PR' has
// a null description.
constexpr const char* kFormaPagamento = R"(select /*PRG# 3362*/
       p.codigo_forma_pagamento "Código", f.descricao "Descrição", p.data "Data", p.porcentagem "Percentual",
       e.codigo_especie "ESPECIE_TITULO",
       case p.forma_pagamento when 'VI' then 'A Vista' when 'PR' then 'A Prazo' end "DESCRICAO_FORMA_PAGAMENTO",
       coalesce(p.valor_parcela, 0) "VALOR_PARCELA", coalesce(p.caixa_disponivel, 0) "CAIXA_DISPONIVEL",
       case when coalesce(p.valor_parcela, 0) <= coalesce(p.caixa_disponivel, 0) then 'OK' else 'Excedido' end
         "STATUS_CX"
  from talpo_pec.forma_pagamento_ordem_compra p
  left join talpo_mat.forma_pagamento f on f.codigo_forma_pagamento = p.codigo_forma_pagamento
  left join talpo_fin.especie_titulo e on e.sequencial_especie_titulo = p.sequencial_especie_titulo
 where p.id_ordem_compra_gado = :id_ordem_compra_gado
 order by f.dias, p.id_forma_pagamen_ordem_compra)";

// Works for a query that has the parameter :id_ordem_compra_gado, as the document's four queries
// do. Closing first makes Open run again for the given order, even if the query was left open on
// another.
void Reabre(TQuery* q, double IdOrdemCompra) {
    q->Close();
    q->ParamByName("id_ordem_compra_gado")->SetAsFloat(IdOrdemCompra);
    q->Open();
}

// Returns nothing, so a handler that returns void can show the message and leave in one statement:
// return Erro(...).
void Erro(const std::string& texto) { Application->MessageBox(texto, "Erro", MB_OK | MB_ICONERROR); }

// Read in binary mode so the bytes reach the database unchanged. A file that cannot be opened
// gives an empty result and no error, which is why both callers go on to read it only after
// ImprimeEmArquivo has answered true.
Bytes LeArquivo(const std::string& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>());
}

// The report printed without a dialog into a PDF file; true once the file is there.
bool ImprimeEmArquivo(report::TReport* Relatorio, const std::string& Arquivo) {
    const std::string dispositivo = Relatorio->DeviceType;
    // Puts the device back and clears the file name on leaving, also when Print throws. The report
    // object is shared with the preview and must not stay pointed at a PDF in a folder that is
    // about to be removed.
    framework::AoSair restaura([&] {
        Relatorio->DeviceType = dispositivo;
        Relatorio->TextFileName.clear();
    });
    Relatorio->DeviceType = "PDFFile";
    Relatorio->TextFileName = Arquivo;
    Relatorio->ShowPrintDialog = false;
    Relatorio->Print();
    // With the error_code argument a failed file test answers false instead of throwing. The test
    // covers the file's presence, not its content.
    std::error_code erro;
    return std::filesystem::is_regular_file(Arquivo, erro);
}

// An address that goes into the mail envelope as it stands: well formed and
// unable to add a header or a command.
bool EnderecoUsavel(const std::string& Email) {
    return u_talpo::EmailValido(Email) && platform::mail::AddressUsable(Email);
}

} // namespace

// The queries come first because the document receives their pointers in its data structure. They
// are only created here; each output opens them for its own order, so this has to run before any
// of the printing methods.
void TF_OrdemCompra::CriaDocumento() {
    Q_Relatorio = Consulta(this, "Q_Relatorio", kRelatorio);
    Q_RelatorioAdiantamento = Consulta(this, "Q_RelatorioAdiantamento", kRelatorioAdiantamento);
    QNegociacaoEspecie = Consulta(this, "QNegociacaoEspecie", kNegociacaoEspecie);
    Q_Forma_Pagamento = Consulta(this, "Q_Forma_Pagamento", kFormaPagamento);
    Documento = CreateComponent<TDocumentoOrdemCompra>(
        this, "Documento", TDadosDocumentoOrdemCompra{Q_Relatorio, Q_RelatorioAdiantamento, QNegociacaoEspecie,
                                                      Q_Forma_Pagamento});
}

// The number of the order on the list's current row. It is a double, so code that puts it into a
// file name rounds it to a whole number first.
double TF_OrdemCompra::OrdemAtual() const {
    return MainTable->FieldByName("Número Ordem Compra")->AsFloat();
}

// Closes all four datasets of the document. The preview and the e-mail close just the order and
// the advances.
void TF_OrdemCompra::FechaDocumento() {
    for (TQuery* q : {Q_Relatorio, Q_RelatorioAdiantamento, QNegociacaoEspecie, Q_Forma_Pagamento}) q->Close();
}

void TF_OrdemCompra::B_PrintClick(TComponent*) {
    Reabre(Q_Relatorio, OrdemAtual());
    // Set up once the order is open, so both queries are closed when the preview returns or fails.
    // The advances are closed as well although this method does not open them, since the
    // sub-report reads them.
    framework::AoSair fecha([this] {
        Q_Relatorio->Close();
        Q_RelatorioAdiantamento->Close();
    });
    // Chosen anew for each preview, because the same report is also printed to PDF.
    Documento->ppReport1->DeviceType = "Screen";
    VisualizaRelatorio(Documento->ppReport1);
}

// ---- E-mail to the supplier -------------------------------------------------

// The key of the buyer's kept mailbox password: the company and the address.
std::string TF_OrdemCompra::ChaveSenhaEmail(const std::string& Comprador) const {
    // Q_Relatorio must be open, as the company comes from its row. The address is put in lower
    // case so that the same mailbox written with other capitals finds the same entry. Writing,
    // reading and removing the password all build the key here, so a change in its form would
    // orphan the passwords already kept.
    return "ordem_compra_email|" + Q_Relatorio->FieldByName("codigo_empresa")->AsString() + "|" +
           LowerCase(Comprador);
}

// The password dialog when the company's server asks for a login. Nothing
// when the user cancels. A kept password starts the dialog filled (masked)
// and ticked.
std::optional<TF_OrdemCompra::SenhaEmail> TF_OrdemCompra::PedeSenhaEmail(const std::string& Comprador) {
    SenhaEmail senha;
    const auto guardada = secrets::Read(ChaveSenhaEmail(Comprador));
    // The box starts ticked for a kept password or when the company's setting asks for it; in the
    // second case there may be no password yet and the field starts empty.
    senha.lembrar = guardada.has_value() || ordemcompra::FlagLigada(Q_Relatorio, "gravar_senha_autenticacao");
    senha.senha = guardada.value_or("");
    // A server without login needs no dialog. Since lembrar is set to false here, a later
    // successful send makes GuardaSenhaEmail remove a password still kept for this address.
    if (!ordemcompra::FlagLigada(Q_Relatorio, "utiliza_autenticacao_servidor")) {
        senha.autentica = false;
        senha.lembrar = false;
        return senha;
    }
    TF_AutenticaSenha* dialogo = nullptr;
    Application->CreateForm(this, &dialogo);
    // The guard is tied to this scope, so it covers both the cancelled and the confirmed way out.
    // The dialog's fields are therefore read before the method returns.
    ordemcompra::JanelaDoPasso<TF_AutenticaSenha> libera(dialogo);
    dialogo->edtEmail->SetText(Comprador);
    dialogo->cbGravaSenha->SetChecked(senha.lembrar);
    if (senha.lembrar) dialogo->edtSenha->SetText(senha.senha);
    dialogo->ShowModal();
    // An empty result means cancelled, which differs from a result with autentica false, where
    // sending goes on without a login.
    if (!dialogo->Autenticou) return std::nullopt;
    senha.autentica = true;
    // The dialog has the last word: a box the user unticked leads to the kept password being
    // removed after the send.
    senha.lembrar = dialogo->cbGravaSenha->Checked();
    senha.senha = dialogo->edtSenha->Text();
    return senha;
}

// Asks for confirmation, loads the order, checks the buyer's address, gets the password, checks
// the supplier's address, prints the PDF and sends it. Each failed check ends the action with its
// own message before anything is printed or sent.
void TF_OrdemCompra::b_enviarClick(TComponent*) {
    const std::string chave = MainTable->FieldByName("Número Ordem Compra")->AsString();
    if (Application->MessageBox("Deseja enviar a Ordem de Compra " + chave + " por e-mail ao Fornecedor?", "Atenção",
                                MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // This one row supplies the addresses, the mail server's settings and the company for the
    // password key, besides the report's data, so it must stay open until the password has been
    // stored.
    Reabre(Q_Relatorio, OrdemAtual());
    // Closes the queries on every way out from here on, the early returns with an error message
    // included.
    framework::AoSair fecha([this] {
        Q_Relatorio->Close();
        Q_RelatorioAdiantamento->Close();
    });
    platform::mail::Message mensagem;
    mensagem.subject = "Referente à Ordem de Compra " + chave;
    mensagem.body = "Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a "
                    "Ordem de Compra " + chave;

    const std::string comprador = Trim(Q_Relatorio->FieldByName("e_mail_comprador")->AsString());
    if (comprador.empty()) return Erro("É necessário configurar o mail do comprador.");
    // Tested before the password dialog, so the user is not asked to log in with an address that
    // would be refused anyway.
    if (!EnderecoUsavel(comprador))
        return Erro("O E-mail (" + comprador + ") está com formato incorreto. Por favor verifique");
    const auto senha = PedeSenhaEmail(comprador);
    // Cancelling the dialog ends the send without a message.
    if (!senha) return;
    const std::string fornecedor = Trim(Q_Relatorio->FieldByName("e_mail_pecuarista")->AsString());
    if (fornecedor.empty())
        return Erro("É necessário configurar o mail do fornecedor " +
                    Q_Relatorio->FieldByName("Nome_pecuarista")->AsString() + ".");
    if (!EnderecoUsavel(fornecedor))
        return Erro("O E-mail (" + fornecedor + ") está com formato incorreto. Por favor verifique");

    // The document goes into a private folder of this send, removed afterwards.
    const TPrivateFolder pasta;
    const std::string pdf = pasta.File("ORDEM_COMPRA.PDF");
    ImprimeEmArquivo(Documento->ppReport1, pdf);
    // The sender is also the login name: EnviaEmail takes the server's user from this field.
    mensagem.from = comprador;
    mensagem.to = {fornecedor};
    // The attachment is given by its path, so the private folder has to live until the send is
    // over; pasta lasts to the end of this method.
    mensagem.attachments = {{.filePath = pdf, .name = "ORDEM_COMPRA.PDF", .contentType = "application/pdf"}};
    // On a failed send the method stops before GuardaSenhaEmail, so a mistyped password neither
    // replaces nor removes the one kept.
    if (!EnviaEmail(*senha, mensagem)) return Erro("Problemas no envio do e-mail...");
    GuardaSenhaEmail(comprador, *senha);
}

// Takes the server's settings from the open report row and turns the outcome into true or false.
// The user and password are filled in every case; the authenticate flag tells whether a login is
// wanted.
bool TF_OrdemCompra::EnviaEmail(const SenhaEmail& Senha, const platform::mail::Message& Mensagem) {
    platform::mail::SmtpServer servidor;
    servidor.host = Trim(Q_Relatorio->FieldByName("host_smtp")->AsString());
    servidor.port = Q_Relatorio->FieldByName("porta_smtp")->AsInteger();
    servidor.ssl = ordemcompra::FlagLigada(Q_Relatorio, "possui_conexao_segura_ssl");
    servidor.authenticate = Senha.autentica;
    servidor.user = Mensagem.from;
    servidor.password = Senha.senha;
    try {
        platform::mail::Send(servidor, Mensagem);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// After a successful send: the password kept when asked, forgotten otherwise.
void TF_OrdemCompra::GuardaSenhaEmail(const std::string& Comprador, const SenhaEmail& Senha) {
    const std::string chave = ChaveSenhaEmail(Comprador);
    // Both conditions are needed: without a login there is no password worth keeping, even if
    // lembrar were set.
    if (Senha.lembrar && Senha.autentica)
        secrets::Write(chave, Senha.senha);
    else
        secrets::Remove(chave);
}

// ---- Outputs of a closed order ------------------------------------------------

void TF_OrdemCompra::gerarAnexoParaAprovacao() {
    const double id = OrdemAtual();
    // The report's questions travel together: its datasets, the advances its
    // sub-report reads again and the company's logo.
    std::vector<TStatement> relatorio;
    // The parameters are set before the statements are copied, so each copy carries this order's
    // number. The sequence matters: the advances are second, and relatorio[1] below relies on
    // that.
    for (TQuery* q : {Q_Relatorio, Q_RelatorioAdiantamento, QNegociacaoEspecie, Q_Forma_Pagamento}) {
        q->ParamByName("id_ordem_compra_gado")->SetAsFloat(id);
        relatorio.push_back(q->Statement());
    }
    // Listed a second time because the advances are read twice, once when the datasets are opened
    // and once by the sub-report.
    relatorio.push_back(relatorio[1]);
    relatorio.push_back(u_talpo::SentencaLogotipo());
    // Created before the queries are reopened and kept in scope until the method ends, so it
    // covers the opening of the datasets as well as the printing.
    const TReadAhead juntas(MainTable->Database(), relatorio);
    for (TQuery* q : {Q_Relatorio, Q_RelatorioAdiantamento, QNegociacaoEspecie, Q_Forma_Pagamento}) Reabre(q, id);
    framework::AoSair fecha([this] { FechaDocumento(); });
    // The setting is a column of the report itself, so it is known only after opening. Where the
    // company does not use approval nothing is printed, and an attachment stored earlier is left
    // as it is.
    if (!ordemcompra::FlagLigada(Q_Relatorio, "aprovacao_ordem_compra")) return;
    // Rounded to a whole number first, because to_string on a double would add decimals: order
    // 1234 gives "OC_MATERIA_PRIMA1234" and not "OC_MATERIA_PRIMA1234.000000".
    const std::string nome = "OC_MATERIA_PRIMA" + std::to_string(static_cast<long long>(std::llround(id)));
    const TPrivateFolder pasta;
    const std::string arquivo = pasta.File(nome);
    // Only a written attachment replaces the stored one.
    if (!ImprimeEmArquivo(Documento->ppReportAnexo, arquivo)) return;
    TDatabase& db = MainTable->Database();
    // Remembers whether the transaction is this method's own. If the caller has already opened
    // one, the writes join it, and committing or rolling back is left to the caller.
    const bool propria = !db.InTransaction();
    // Removes whatever is stored for this order under this base table; when there is nothing, it
    // deletes no rows and the insert is simply the first attachment.
    auto apaga = ordemcompra::NovaConsulta(
        "delete from talpo_ger.workflow_anexo where id_tabela_base = :BASE and chave = :CHAVE",
        {{"BASE", Variant(kTabelaBaseOrdemCompra)}, {"CHAVE", Variant(id)}});
    auto insere = ordemcompra::NovaConsulta(R"(insert into talpo_ger.workflow_anexo
       (id_workflow_anexo, id_tabela_base, chave, data_criacao, usuario_criacao, nome_anexo, anexo)
values (nextval('talpo_ger.sq_workflow_anexo'), :BASE, :CHAVE, talpo.data_servidor(), upper(session_user), :NOME,
        :ANEXO))");
    insere->ParamByName("BASE")->SetAsFloat(kTabelaBaseOrdemCompra);
    insere->ParamByName("CHAVE")->SetAsFloat(id);
    insere->ParamByName("NOME")->SetAsString(nome);
    // The file is read before the transaction starts, so no transaction of this method is held
    // open during the disk access.
    insere->ParamByName("ANEXO")->SetAsBlob(LeArquivo(arquivo));
    // The attachment replaced: both writes travel with the COMMIT.
    const auto substitui = [&] {
        // The delete has to go first: both statements address the same base table and key, so in
        // the reverse order it would remove the attachment just inserted.
        db.Write(apaga->Statement());
        db.Write(insere->Statement());
    };
    if (propria) db.StartTransaction();
    try {
        if (propria) db.CommitAfter(substitui);
        else substitui();
    } catch (...) {
        // Rolls back just a transaction started here, and only while it is still open, since a
        // failed commit may already have ended it. The exception then goes on, so the caller
        // learns that the attachment was not replaced.
        if (propria && db.InTransaction()) db.Rollback();
        throw;
    }
}

// Takes the order's number as an argument instead of reading the list's current row, so it can
// store the document of an order other than the selected one.
void TF_OrdemCompra::gravaPDFOrdemCompra(double AIdOrdemCompraGado) {
    const TPrivateFolder pasta;
    const std::string arquivo = pasta.File(
        "OrdemCompraGado_" + std::to_string(static_cast<long long>(std::llround(AIdOrdemCompraGado))) + ".pdf");
    bool gravado = false;
    {
        // The inner block limits the time the report query stays open: it is closed once the PDF
        // has been printed and before the order is updated.
        Reabre(Q_Relatorio, AIdOrdemCompraGado);
        framework::AoSair fecha([this] { Q_Relatorio->Close(); });
        gravado = ImprimeEmArquivo(Documento->ppReport1, arquivo);
    }
    // Without a printed file the update is skipped, so a PDF stored earlier is not overwritten
    // with empty content.
    if (!gravado) return;
    auto grava = ordemcompra::NovaConsulta("update talpo_pec.ordem_compra_gado set pdf_aceite_negociacao_m_futuro = :PDF "
                                           "where id_ordem_compra_gado = :ID");
    // Sent as a blob parameter with the file's exact bytes. The update replaces any document the
    // order already had in this column; for a number that matches no order it changes nothing.
    grava->ParamByName("PDF")->SetAsBlob(LeArquivo(arquivo));
    grava->ParamByName("ID")->SetAsFloat(AIdOrdemCompraGado);
    grava->ExecSQL();
}

/*
 * Lists the purchase-order parameter rows of the companies the user may access and writes them
 * back through insert, update and delete statements built from one column table. The buttons and
 * the grid's double click create the edit window in F_ParametroDetalhe, hand it MainTable and
 * release it afterwards, so window and list work on the same dataset row. A new row gets its key
 * and defaults in the after-insert handler. Posting runs the before-post handler, which copies the
 * window's list choices into the row, checks them and clears settings whose switch is off; a
 * refusal shows a message and aborts the post.
 */
#include "masterdata/TF_Parametro.h"

#include "masterdata/Componentes.h"
#include "masterdata/TF_ParametroDetalhe.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "helpers/U_TALPO.h"
#include "helpers/U_TALPO_Texto.h"

#include <memory>

using namespace platform;

// May be null: the edit window tests it on closing before it asks the list to refresh.
TF_Parametro* F_Parametro = nullptr;

namespace {

// The joined names (company, operation, API, auto texts) are for display and have no entry in
// kColunas, so they are never written. The same goes for utiliza_notificacao_prop_bloq, which is
// computed: it reads 1 exactly when id_auto_texto_propriedade is filled. A field renamed here must
// be renamed in kColunas and in the FieldByName calls as well.
const char* const kSelect = R"(select /*PRG# 3380*/
       p.id_parametro_ordem_compra_gado,
       p.codigo_empresa "Código",
       e.razao_social "Empresa",
       p.sequencial_especie_titulo,
       p.natureza_operacao_ct,
       n.nome "Natureza Operacao",
       p.categoria_entrada_ct,
       p.exibicao_assessor_recebimento,
       case p.unidade_compra when 'A' then '@' else p.unidade_compra end "Unidade Compra",
       p.visualiza_compra_transferencia "Visualiza Compra/Transferência",
       p.utiliza_liberacao_preco, p.programa_bonus, p.valida_cadast_ambiental_rural, p.informar_comprador_oc,
       p.controle_desconto, p.conta_bancaria_favorecido, p.utiliza_fechamento_previsao,
       p.visualiza_negociacao_peso_vivo, p.segmentar_acerto_vivo_destino, p.negociacao_peso_vivo_lote,
       p.acerto_por_idade_animal, p.workflow_tabela_preco, coalesce(p.informar_guia_recolhimento, 0) informar_guia_recolhimento,
       p.validar_cota_oc, p.cota_abate_data_digitacao, p.validar_cota_metodo, p.aprovacao_preco_acima_wf,
       p.informar_preco_tabela_oc, coalesce(p.utiliza_contrato_mp, 0) utiliza_contrato_mp,
       p.utiliza_integracao_niceplanet, p.niceplanet_id_api, api.nome niceplanet_nome_api,
       p.niceplanet_codigo_unidade, p.obrigat_numero_monitoramento,
       p.id_auto_texto_propriedade, atp.nome descricao_auto_texto_prop, p.email_dest_bloq_propriedade,
       case when p.id_auto_texto_propriedade is not null then 1 else 0 end utiliza_notificacao_prop_bloq,
       p.aceite_negociacao_futura, p.id_auto_texto_aceite_oc, ata.nome nome_auto_texto_aceite_oc,
       p.url_criptografia_aceite_oc, p.url_processo_web_aceite_oc, p.termo_de_aceite,
       p.preco_tabela_especie_dif_oc
  from talpo_pec.parametro_ordem_compra_gado p
  join talpo_fis.empresa e on e.codigo_empresa = p.codigo_empresa
  left join talpo_mat.natureza_operacao n on n.codigo_natureza_operacao = p.natureza_operacao_ct
  left join talpo_mat.integracao_api api on api.id_integracao_api = p.niceplanet_id_api
  left join talpo.auto_texto atp on atp.id_auto_texto = p.id_auto_texto_propriedade
  left join talpo.auto_texto ata on ata.id_auto_texto = p.id_auto_texto_aceite_oc
 where talpo.permissao_empresa(p.codigo_empresa) = 1
/* Clausula WHERE */
/* Clausula ORDER BY */
order by p.codigo_empresa)";

// The stored columns and the fields of the row that hold them.
struct Coluna {
    // Column name in the table, used bare in the insert list and in the update's set list.
    const char* coluna;
    // SQL expression, not a plain field name: it is pasted into the statement as it stands, with
    // its colon. Fields whose alias has blanks, accents or capitals need the quoted form.
    const char* valor;
};
// The key id_parametro_ordem_compra_gado is absent on purpose, because EscreveGravacao adds it to
// the insert and keeps it out of the update's set list. A new stored column needs an entry here
// and a field of the same name in kSelect.
const Coluna kColunas[] = {
    {"codigo_empresa", ":\"Código\""},
    {"sequencial_especie_titulo", ":sequencial_especie_titulo"},
    {"natureza_operacao_ct", ":natureza_operacao_ct"},
    {"categoria_entrada_ct", ":categoria_entrada_ct"},
    {"exibicao_assessor_recebimento", ":exibicao_assessor_recebimento"},
    // The window shows the arroba as "@"; the table keeps "A".
    {"unidade_compra", "case :\"Unidade Compra\" when '@' then 'A' else :\"Unidade Compra\" end"},
    {"visualiza_compra_transferencia", ":\"Visualiza Compra/Transferência\""},
    {"utiliza_liberacao_preco", ":utiliza_liberacao_preco"},
    {"programa_bonus", ":programa_bonus"},
    {"valida_cadast_ambiental_rural", ":valida_cadast_ambiental_rural"},
    {"informar_comprador_oc", ":informar_comprador_oc"},
    {"controle_desconto", ":controle_desconto"},
    {"conta_bancaria_favorecido", ":conta_bancaria_favorecido"},
    {"utiliza_fechamento_previsao", ":utiliza_fechamento_previsao"},
    {"visualiza_negociacao_peso_vivo", ":visualiza_negociacao_peso_vivo"},
    {"segmentar_acerto_vivo_destino", ":segmentar_acerto_vivo_destino"},
    {"negociacao_peso_vivo_lote", ":negociacao_peso_vivo_lote"},
    {"acerto_por_idade_animal", ":acerto_por_idade_animal"},
    {"workflow_tabela_preco", ":workflow_tabela_preco"},
    {"informar_guia_recolhimento", ":informar_guia_recolhimento"},
    {"validar_cota_oc", ":validar_cota_oc"},
    {"cota_abate_data_digitacao", ":cota_abate_data_digitacao"},
    {"validar_cota_metodo", ":validar_cota_metodo"},
    {"aprovacao_preco_acima_wf", ":aprovacao_preco_acima_wf"},
    {"informar_preco_tabela_oc", ":informar_preco_tabela_oc"},
    {"utiliza_contrato_mp", ":utiliza_contrato_mp"},
    {"utiliza_integracao_niceplanet", ":utiliza_integracao_niceplanet"},
    {"niceplanet_id_api", ":niceplanet_id_api"},
    {"niceplanet_codigo_unidade", ":niceplanet_codigo_unidade"},
    {"obrigat_numero_monitoramento", ":obrigat_numero_monitoramento"},
    {"id_auto_texto_propriedade", ":id_auto_texto_propriedade"},
    {"email_dest_bloq_propriedade", ":email_dest_bloq_propriedade"},
    {"aceite_negociacao_futura", ":aceite_negociacao_futura"},
    {"id_auto_texto_aceite_oc", ":id_auto_texto_aceite_oc"},
    {"url_criptografia_aceite_oc", ":url_criptografia_aceite_oc"},
    {"url_processo_web_aceite_oc", ":url_processo_web_aceite_oc"},
    {"termo_de_aceite", ":termo_de_aceite"},
    {"preco_tabela_especie_dif_oc", ":preco_tabela_especie_dif_oc"},
};

// Builds the three statements from kColunas, so insert and update cover the same columns. The
// first entry, for example, adds codigo_empresa to the column list, :"Código" to the values and
// codigo_empresa = :"Código" to the assignments.
void EscreveGravacao(TUpdateSQL& upd) {
    std::string colunas = "id_parametro_ordem_compra_gado";
    std::string valores = ":id_parametro_ordem_compra_gado";
    std::string atribuicoes;
    for (const Coluna& c : kColunas) {
        colunas += std::string(", ") + c.coluna;
        valores += std::string(", ") + c.valor;
        // The separator depends on whether anything has been added yet, since the set list, unlike
        // the two insert lists, does not start with the key.
        atribuicoes += std::string(atribuicoes.empty() ? "" : ",\n       ") + c.coluna + " = " + c.valor;
    }
    upd.InsertSQL().SetText("insert /*PRG# 3380*/ into talpo_pec.parametro_ordem_compra_gado (" + colunas +
                            ")\nvalues (" + valores + ")");
    // The OLD_ prefix binds the value the field had when the row was read, so the statement finds
    // the stored row whatever the current field holds.
    upd.ModifySQL().SetText("update /*PRG# 3380*/ talpo_pec.parametro_ordem_compra_gado\n   set " + atribuicoes +
                            "\n where id_parametro_ordem_compra_gado = :OLD_id_parametro_ordem_compra_gado");
    upd.DeleteSQL().SetText("delete /*PRG# 3380*/ from talpo_pec.parametro_ordem_compra_gado"
                            " where id_parametro_ordem_compra_gado = :OLD_id_parametro_ordem_compra_gado");
}

// The flags a new row starts with at 0.
const char* const kFlagsZerados[] = {
    "Visualiza Compra/Transferência", "utiliza_liberacao_preco", "programa_bonus", "valida_cadast_ambiental_rural",
    "informar_comprador_oc", "controle_desconto", "conta_bancaria_favorecido", "utiliza_fechamento_previsao",
    "visualiza_negociacao_peso_vivo", "acerto_por_idade_animal", "workflow_tabela_preco", "informar_guia_recolhimento",
    "validar_cota_oc", "cota_abate_data_digitacao", "aprovacao_preco_acima_wf", "informar_preco_tabela_oc",
    "utiliza_contrato_mp", "utiliza_integracao_niceplanet", "obrigat_numero_monitoramento",
    "aceite_negociacao_futura", "utiliza_notificacao_prop_bloq"};

// Ends by Abort, which leaves by an exception without a second message. Callers therefore need no
// return after it, and within the before-post steps it keeps the row from being posted.
[[noreturn]] void Recusa(const std::string& mensagem, TMsgDlgType tipo = mtError) {
    MessageDlg(mensagem, tipo, {mbOK});
    Abort();
}

// A null field and an empty text count alike. The text is not trimmed, so blanks count as content.
bool Vazio(TField* field) { return field->IsNull() || field->AsString().empty(); }

// The auto text's name within its notification process, or empty.
std::string NomeAutoTexto(const Variant& id, int processo) {
    // The process number is part of the condition, so a text that exists under another process
    // comes back null, just like an unknown key. Both end as an empty string, which the callers
    // treat as not found.
    const Variant nome = u_talpo::BuscaValor("talpo.auto_texto", "nome", "id_auto_texto",
                                             "id_processo_notificacao = " + std::to_string(processo), id);
    return nome.IsNull() ? std::string() : nome.AsString();
}

} // namespace

namespace masterdata {

// Cuts the list at each ";" and stops at the first bad part. With "one;two" the first pass finds
// the separator at 3 and checks "one", then starts at 4, finds no separator, checks "two" and
// ends.
void ValidaDestinatarios(const std::string& Destinatarios) {
    size_t inicio = 0;
    while (true) {
        const size_t fim = Destinatarios.find(';', inicio);
        // After a trailing ";" inicio equals the length of the text. substr accepts that position
        // and gives an empty part, which goes through the check like the others.
        const std::string parte = Destinatarios.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (!u_talpo::EmailValido(Trim(parte)))
            Recusa("O E-mail (" + parte + ") está com formato incorreto. Por favor verifique");
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
}

} // namespace masterdata

void TF_Parametro::CreateComponents() {
    // The inherited call comes first because the lines below already use MainTable, UPD_MainTable,
    // DS_MainTable and the buttons.
    TF_EntryGrid5::CreateComponents();
    SetName("F_Parametro");
    SetCaption("Parâmetros para Ordem de Compra");
    MainTable->SQL().SetText(kSelect);
    EscreveGravacao(*UPD_MainTable);
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };

    DBGrid1 = masterdata::GradeLista(this, this, "DBGrid1", DS_MainTable, {{"Código", "Código"}, {"Empresa", "Empresa"}});
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    // The grid passes itself as Sender, which is neither B_Novo nor B_Exclui, so a double click
    // ends in the change branch of B_NovoClick.
    DBGrid1->OnDblClick = [this](TComponent* s) { B_NovoClick(s); };

    for (TSpeedButton* botao : {B_Novo, B_Altera, B_Exclui})
        botao->OnClick = [this](TComponent* s) { B_NovoClick(s); };
    B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
    B_Print->OnClick = [this](TComponent* s) { B_PrintClick(s); };
}

// New, Change, Delete and the double click: the edit window of one action.
void TF_Parametro::B_NovoClick(TComponent* Sender) {
    // CreateForm stores the window in the global F_ParametroDetalhe. MainTableBeforePost reads
    // that global, so it must be set before one of the actions below can post.
    Application->CreateForm(this, &F_ParametroDetalhe);
    // Releases the window when the method is left, also when Abort or another exception passes
    // through. The null test covers a window that is already gone, since its destructor clears the
    // global.
    struct Libera {
        ~Libera() {
            if (F_ParametroDetalhe) F_ParametroDetalhe->Release();
        }
    } libera;
    // The branch is chosen by the button that was clicked. B_Altera has no test of its own and
    // shares the last branch with the double click.
    if (Sender == B_Novo) F_ParametroDetalhe->NovoRegistro(MainTable);
    else if (Sender == B_Exclui) F_ParametroDetalhe->ExcluiRegistro(MainTable, true, 0);
    else F_ParametroDetalhe->AlteraRegistro(MainTable);
}

// Closing and reopening reads the rows again from the database. The edit window calls this when it
// closes, so the list then shows what was stored.
void TF_Parametro::B_LocalizaClick(TComponent* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable->Close();
    MainTable->Open();
}

void TF_Parametro::B_PrintClick(TComponent* Sender) {
    // Grid is set before the inherited handler runs, so that handler finds it pointing at this
    // list.
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick(Sender);
}

// Runs once the new row is in insert state. The key is drawn here and not at the post, so it is
// already known when the edit window opens the payment query with it.
void TF_Parametro::MainTableAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("id_parametro_ordem_compra_gado")
        ->SetAsFloat(u_talpo::ProximoSequencial("TALPO_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO"));
    // The flag utiliza_notificacao_prop_bloq is in this list although no statement stores it:
    // ValidaNotificacaoPropriedade reads it from the row before the post.
    for (const char* flag : kFlagsZerados) DataSet->FieldByName(flag)->SetAsInteger(0);
    DataSet->FieldByName("exibicao_assessor_recebimento")->SetAsString("R");
    // This is the window's form of the unit. The write expression in kColunas turns it into "A",
    // and the select turns it back.
    DataSet->FieldByName("Unidade Compra")->SetAsString("@");
    DataSet->FieldByName("validar_cota_metodo")->SetAsString("G");
}

// The order matters: CopiaListas fills categoria_entrada_ct, which ValidaCategoria then looks up.
// The steps that refuse do so by Abort, so the later steps and the post itself do not happen.
void TF_Parametro::MainTableBeforePost(TDataSet*) {
    // The row is posted only while its edit window exists.
    if (!F_ParametroDetalhe) Abort();
    CopiaListas();
    ValidaCategoria();
    ValidaNotificacaoPropriedade();
    ValidaAceiteMercadoFuturo();
    AjustaIntegracaoEPrecificacao();
}

// The company and the title species have no data-bound control, so their values are taken from the
// current row of the window's queries. The position of those queries therefore decides what is
// stored, which is why AbreListas places them with Locate.
void TF_Parametro::CopiaListas() {
    const TF_ParametroDetalhe& detalhe = *F_ParametroDetalhe;
    MainTable->FieldByName("Código")->SetAsVariant(detalhe.Q_Empresa->FieldByName("codigo_empresa")->AsVariant());
    MainTable->FieldByName("sequencial_especie_titulo")
        ->SetAsVariant(detalhe.Q_EspecieTitulo->FieldByName("sequencial_especie_titulo")->AsVariant());
    // With no category to choose from there is no current row to read, so the field becomes null.
    MainTable->FieldByName("categoria_entrada_ct")
        ->SetAsVariant(detalhe.Q_Categoria->IsEmpty()
                           ? Variant()
                           : detalhe.Q_Categoria->FieldByName("id_categoria_nota_entrada")->AsVariant());
}

void TF_Parametro::ValidaCategoria() {
    // Looked up afresh in the database at post time, so a category deactivated while the window
    // was open is refused too. A null answer, meaning no such category or no value, counts as
    // inactive.
    const Variant ativa = u_talpo::BuscaValor("talpo_mat.categoria_nota_entrada", "ativa", "id_categoria_nota_entrada",
                                              "", MainTable->FieldByName("categoria_entrada_ct")->AsVariant());
    if (ativa.IsNull() || ativa.AsInteger() == 0) Recusa("Categoria de Entrada não está ativa!");
}

void TF_Parametro::ValidaNotificacaoPropriedade() {
    TField* autoTexto = MainTable->FieldByName("id_auto_texto_propriedade");
    TField* destinatarios = MainTable->FieldByName("email_dest_bloq_propriedade");
    // The flag itself is not stored. Clearing the auto text is what switches the notification off,
    // because the next select derives the flag from that column.
    if (MainTable->FieldByName("utiliza_notificacao_prop_bloq")->AsInteger() != 1) {
        autoTexto->Clear();
        destinatarios->Clear();
        return;
    }
    if (Vazio(autoTexto))
        Recusa("Por favor informe o Auto Texto referênte a Notificação Propriedade Bloqueada");
    // Process 8 is also the one the edit window searches for this field, so a text picked there is
    // found here.
    if (NomeAutoTexto(autoTexto->AsVariant(), 8).empty())
        Recusa("Atenção! Auto Texto não localizado. Por favor verifique.", mtWarning);
    if (Vazio(destinatarios))
        Recusa("Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade Bloqueada");
    masterdata::ValidaDestinatarios(destinatarios->AsString());
}

void TF_Parametro::ValidaAceiteMercadoFuturo() {
    if (MainTable->FieldByName("aceite_negociacao_futura")->AsInteger() != 1) {
        // Empties the five fields together, so a row with the acceptance switched off keeps no
        // leftover addresses, text or terms.
        for (const char* campo : {"url_criptografia_aceite_oc", "url_processo_web_aceite_oc", "id_auto_texto_aceite_oc",
                                  "nome_auto_texto_aceite_oc", "termo_de_aceite"})
            MainTable->FieldByName(campo)->Clear();
        return;
    }
    if (Vazio(MainTable->FieldByName("url_criptografia_aceite_oc")))
        Recusa("Por favor informe a URL Criptografia referênte a Notificação Mercado Futuro", mtWarning);
    if (Vazio(MainTable->FieldByName("url_processo_web_aceite_oc")))
        Recusa("Por favor informe a URL Aplicação WEB referênte a Notificação Mercado Futuro", mtWarning);
    TField* autoTexto = MainTable->FieldByName("id_auto_texto_aceite_oc");
    if (Vazio(autoTexto)) Recusa("Por favor informe o Auto Texto referênte a Notificação Mercado Futuro", mtWarning);
    // The lookup uses process 2, the same as the window's search for the acceptance text.
    if (NomeAutoTexto(autoTexto->AsVariant(), 2).empty())
        Recusa("Atenção! Auto Texto não localizado. Por favor verifique.", mtWarning);
}

// Resets options that depend on another one instead of refusing the row. With validar_cota_oc at 1
// and informar_preco_tabela_oc at 1, for example, the latter is stored as 0, since pricing by
// order belongs to value 2 alone. The window merely hides that check box, so the reset has to
// happen here.
void TF_Parametro::AjustaIntegracaoEPrecificacao() {
    if (MainTable->FieldByName("utiliza_integracao_niceplanet")->AsInteger() == 0)
        MainTable->FieldByName("obrigat_numero_monitoramento")->SetAsInteger(0);
    if (MainTable->FieldByName("validar_cota_oc")->AsInteger() != 2)
        MainTable->FieldByName("informar_preco_tabela_oc")->SetAsInteger(0);
}

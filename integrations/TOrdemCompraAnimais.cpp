/*
 * Turns a livestock purchase order into a JSON document and sends it through TConexao. Three
 * queries share the order id: one gives the main data, the other two the payment terms and the
 * items, which are nested as arrays. Post_OrdemCompraAnimais checks that the resource is enabled,
 * builds the document and sends it, in that order, so a disabled resource costs no order query.
 * Its outcome is text: the answer of the request, "OK" when disabled, or the message of a caught
 * exception.
 */
#include "integrations/TOrdemCompraAnimais.h"

#include "integrations/JsonValores.h"
#include "integrations/TConexao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace integrations {

using nlohmann::ordered_json;
using platform::TQuery;

namespace {

// Raised by AbreConsultas when the main query has no row, which also happens when the order exists
// but its company has no row in the parameters table.
constexpr const char* kNaoEncontrada = "Ordem de Compra Animais não foi encontrada, Verifique.";

// Member names are the column names; an order whose company has no livestock
// parameters is not found. At most one monitoring row per order is expected.
constexpr const char* kSqlDadosOrdem =
    "SELECT o.codigo_empresa,\n"
    "       CAST(o.id_ordem_compra_gado AS varchar) AS documento,\n"
    "       e.cpf_cnpj AS cnpj,\n"
    "       o.id_propriedade_rural,\n"
    "       o.data_emissao,\n"
    "       o.data_embarque,\n"
    "       o.data_abate,\n"
    "       o.tipo_abate,\n"
    "       nvl(o.rastreado, 0) AS rastreado,\n"
    "       o.id_destino_abate AS id_procedencia,\n"
    "       o.peso_morto,\n"
    "       o.pesar_balanca AS pesar_balancao,\n"
    "       o.funrural_livre,\n"
    "       (SELECT max(m.id_monitoramento) FROM talpo_pec.ordem_compra_monitoramento m\n"
    "         WHERE m.id_ordem_compra_gado = o.id_ordem_compra_gado) AS id_monitoramento\n"
    "  FROM talpo_pec.ordem_compra_gado o\n"
    "  JOIN talpo_pec.parametros p ON p.codigo_empresa = o.codigo_empresa\n"
    "  LEFT JOIN talpo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario\n"
    "  LEFT JOIN talpo_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate\n"
    " WHERE o.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO";

// Sorting by date and then by id gives instalments due on the same day a fixed order in the
// document.
constexpr const char* kSqlFormaPagamento =
    "SELECT f.codigo_forma_pagamento,\n"
    "       f.sequencial_especie_titulo AS codigo_especie_titulo,\n"
    "       f.data AS data_pagamento,\n"
    "       f.porcentagem\n"
    "  FROM talpo_pec.forma_pagamento_ordem_compra f\n"
    "  JOIN talpo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = f.id_ordem_compra_gado\n"
    " WHERE f.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY f.data, f.id_forma_pagamen_ordem_compra";

// The item's total is computed in the database's decimal arithmetic and
// rounded there, so 3 animals of 1.1 at 2.05 make 6.77 (not 6.76 as binary
// floating point would).
constexpr const char* kSqlItens =
    "SELECT i.id_raca,\n"
    "       g.codigo_material_recebimento AS codigo_produto,\n"
    "       i.quantidade,\n"
    "       i.peso_medio AS media_peso,\n"
    "       i.valor_arroba AS valor_unitario,\n"
    "       round(i.peso_medio * i.valor_arroba * i.quantidade, 2) AS valor_total\n"
    "  FROM talpo_pec.item_ordem_compra_gado i\n"
    "  JOIN talpo_pec.especie_gado g ON g.id_especie_gado = i.id_especie_gado\n"
    " WHERE i.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY i.id_item_ordem_compra_gado";

ordered_json LinhasParaJSON(TQuery& query) {
    ordered_json linhas = ordered_json::array();
    // Starts from the first row wherever the cursor stood, and leaves the query at its end. A
    // query without rows would give an empty array, but MontaDocumento leaves the member out in
    // that case.
    for (query.First(); !query.Eof(); query.Next()) {
        ordered_json linha = ordered_json::object();
        LinhaParaJSON(query, linha);
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

} // namespace

// Without session parameters sessionParams_ stays unset, and the connection is later made with
// TConexao's shorter constructor.
TOrdemCompraAnimais::TOrdemCompraAnimais(platform::TComponent* owner) : TComponent(owner) { DataModuleCreate(); }

TOrdemCompraAnimais::TOrdemCompraAnimais(platform::TComponent* owner, const platform::TStringList& sessionParams)
    : TComponent(owner), sessionParams_(sessionParams) {
    DataModuleCreate();
}

TOrdemCompraAnimais::~TOrdemCompraAnimais() = default;

void TOrdemCompraAnimais::DataModuleCreate() {
    // Pairs the address of each query member with its SQL, so one loop creates and configures them
    // all. The members are valid only after this has run, which is why both constructors call it.
    const std::pair<TQuery**, const char*> consultas[] = {
        {&TDadosOrdemCompraAnimais, kSqlDadosOrdem},
        {&TFormaPagamentoOrdemCompraAnimais, kSqlFormaPagamento},
        {&TItemOrdemCompraAnimal, kSqlItens}};
    for (const auto& [query, sql] : consultas) {
        *query = new TQuery(this);
        (*query)->SetDatabaseName("Data_Base");
        (*query)->SQL().SetText(sql);
    }
    TDadosOrdemCompraAnimais->SetName("TDadosOrdemCompraAnimais");
    TFormaPagamentoOrdemCompraAnimais->SetName("TFormaPagamentoOrdemCompraAnimais");
    TItemOrdemCompraAnimal->SetName("TItemOrdemCompraAnimal");
    // Has to be attached before the first opening, because the display formats are applied to the
    // fields when the query opens.
    TItemOrdemCompraAnimal->AfterOpen = [this](platform::TDataSet* dataSet) { TItemOrdemCompraAnimalAfterOpen(dataSet); };
}

void TOrdemCompraAnimais::TItemOrdemCompraAnimalAfterOpen(platform::TDataSet* dataSet) {
    // For a grid that shows the items; the document is not touched.
    for (const char* name : {"valor_unitario", "valor_total"})
        if (platform::TField* field = dataSet->FindField(name)) field->SetDisplayFormat("###,##0.00");
}

void TOrdemCompraAnimais::AbreConsultas(const std::string& AId_OrdemCompraAnimais) {
    // Surrounding blanks are dropped and text that is not a number becomes 0: " 125 " looks for
    // order 125, "abc" for order 0. Bad input therefore takes the same path as an unknown order.
    const int64_t id = platform::StrToIntDef(platform::Trim(AId_OrdemCompraAnimais), 0);
    // All three are closed before the parameter changes, so a second call on the same object
    // cannot mix rows of the previous order with the new one.
    for (TQuery* query : {TDadosOrdemCompraAnimais, TFormaPagamentoOrdemCompraAnimais, TItemOrdemCompraAnimal}) {
        query->Close();
        query->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsInteger(id);
    }
    // The main query opens first, so an order that is not found ends here without the payment and
    // item queries being run.
    TDadosOrdemCompraAnimais->Open();
    if (TDadosOrdemCompraAnimais->IsEmpty()) throw platform::Exception(kNaoEncontrada);
    TFormaPagamentoOrdemCompraAnimais->Open();
    TItemOrdemCompraAnimal->Open();
}

void TOrdemCompraAnimais::MontaDocumento(const std::string& AId_OrdemCompraAnimais, const std::string& AOperacao,
                                         ordered_json& documento) {
    AbreConsultas(AId_OrdemCompraAnimais);
    // The head must come before "dados" is added, because this assignment replaces the whole
    // document; ordered_json then keeps the members in the order they were inserted. The head
    // takes the operation as converted by RetornaOperacao, while the request later receives the
    // caller's own text.
    documento = TConexao::RetornaHeadJson(kNomeRecurso, TConexao::RetornaOperacao(AOperacao), AId_OrdemCompraAnimais);
    ordered_json dados = ordered_json::object();
    TDadosOrdemCompraAnimais->First();
    LinhaParaJSON(*TDadosOrdemCompraAnimais, dados);
    // An order without payment terms has no "forma_pagamento" member at all, rather than an empty
    // array; "itens" follows the same rule.
    if (!TFormaPagamentoOrdemCompraAnimais->IsEmpty())
        dados["forma_pagamento"] = LinhasParaJSON(*TFormaPagamentoOrdemCompraAnimais);
    if (!TItemOrdemCompraAnimal->IsEmpty()) dados["itens"] = LinhasParaJSON(*TItemOrdemCompraAnimal);
    documento["dados"] = std::move(dados);
}

std::string TOrdemCompraAnimais::Post_OrdemCompraAnimais(const std::string& AId_OrdemCompraAnimais,
                                                         const std::string& AOperacao,
                                                         const std::string& AJsonRetorno) {
    try {
        // The connection is made anew for each call without an owner, so the unique_ptr frees it
        // on every way out, exceptions included.
        const auto conexao = sessionParams_ ? std::make_unique<TConexao>(nullptr, *sessionParams_)
                                            : std::make_unique<TConexao>(nullptr);
        // A time-out that was not set on this object leaves the connection's own value in force.
        if (ConnectTimeout) conexao->ConnectTimeout = *ConnectTimeout;
        if (ReadTimeout) conexao->ReadTimeout = *ReadTimeout;
        // Stands before MontaDocumento, so with the resource disabled even an unknown order id
        // answers "OK".
        if (!conexao->RecursoHabilitado(kNomeApi, kNomeRecurso)) return "OK";

        ordered_json documento;
        MontaDocumento(AId_OrdemCompraAnimais, AOperacao, documento);
        const std::string servico = conexao->RetornaNomeServico(kNomeApi, kNomeRecurso);
        int statusCode = 0;
        // Always a POST, also when the approval is undone; the log shows the operation.
        return conexao->RequestJson(kNomeApi, "I", servico, AId_OrdemCompraAnimais, documento, statusCode, AOperacao,
                                    AJsonRetorno);
    } catch (const std::exception& failure) {
        // The caller gets the failure as ordinary return text and has to tell it apart from a good
        // answer by its content.
        return failure.what();
    }
}

} // namespace integrations

/*
 * Edits one contract on the list's own MainTable, next to five child tables whose rows are written
 * to the database as each is posted or deleted. FormShow binds the fields to that table, opens the
 * children for its id and computes the prices, which are shown but not stored. The situation rules
 * the window: AtualizaSituacaoContrato unlocks the fields for "D" and locks them otherwise, and
 * MudaSituacao saves a new situation together with the PDF. Conflict checks run when a contract or
 * a supplier row is posted and before an ending is undone.
 */
#include "masterdata/TF_ContratoFornecimentoMPDetalhe.h"

#include "framework/AoSair.h"
#include "helpers/U_TALPO.h"
#include "masterdata/Componentes.h"
#include "masterdata/PrecoContrato.h"
#include "masterdata/TF_ContratoFornecimentoMP.h"
#include "masterdata/TF_ContratoFornecimentoMPDetalheBonificacao.h"
#include "masterdata/TF_ContratoFornecimentoMPDetalheFornecedor.h"
#include "masterdata/TF_ContratoFornecimentoMPDetalheHabilitacao.h"
#include "masterdata/TF_ContratoFornecimentoMPDetalheIndicadores.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"

#include <cmath>

using namespace platform;
using framework::EmEdicao;

// Set in FormCreate and cleared in FormDestroy. A new index row takes its contract id through it.
TF_ContratoFornecimentoMPDetalhe* F_ContratoFornecimentoMPDetalhe = nullptr;

namespace {

// A cached child dataset of the contract that stores each posted or deleted row at once.
TQuery* Filho(TComponent* owner, const char* nome, const char* sql, const char* insert, const char* modify,
              const char* remove) {
    TQuery* query = framework::Consulta(owner, nome, sql);
    framework::Gravacao(owner, query, (std::string("UPD_") + nome).c_str(), insert, modify, remove);
    // ApplyUpdates sends the cached change and CommitUpdates then clears it from the cache;
    // without the second call the same change would be sent again with the next row. The lambda
    // holds the query pointer by value, so it stays valid after this function returns. Callers may
    // wrap these handlers but have to keep calling them, or rows would stay in the cache.
    auto grava = [query](TDataSet*) {
        query->ApplyUpdates();
        query->CommitUpdates();
    };
    query->AfterPost = grava;
    query->AfterDelete = grava;
    return query;
}

TSpeedButton* BotaoGrade(TComponent* owner, TWinControl* parent, const char* nome, const char* texto,
                         std::function<void(TComponent*)> clique) {
    TSpeedButton* botao = masterdata::Botao(owner, parent, nome, texto);
    botao->OnClick = std::move(clique);
    return botao;
}

// A null adjustment or percentage enters the price rule as a default Decimal, so the rule needs no
// case for missing values.
Decimal Numero(TField* campo) { return campo->IsNull() ? Decimal() : campo->AsDecimal(); }

// Writes an id without decimals or separators, 12345 as "12345", for messages and for the lookups
// whose text is put together here.
std::string Numero0(double valor) { return FormatFloat("0", valor); }

} // namespace

// ---- Creation -------------------------------------------------------------------

void TF_ContratoFornecimentoMPDetalhe::CreateComponents() {
    // The order of creation follows use: the inherited call supplies the toolbar for the two
    // buttons, the child data comes before the grids bound to it, and the page control before the
    // pages placed on it.
    TF_DetailGrid5::CreateComponents();
    SetName("F_ContratoFornecimentoMPDetalhe");
    SetCaption("Contrato Fornecimento de Matéria-Prima - Detalhe");
    // Starts without a dataset, because the contract table belongs to the list. FormShow binds it.
    DS_Contrato = masterdata::Fonte(this, "DS_Contrato", nullptr);
    btnFechar = BotaoGrade(this, ToolBar1, "btnFechar", "&Fechar", [this](TComponent* s) { btnFecharClick(s); });
    btnEncerrar =
        BotaoGrade(this, ToolBar1, "btnEncerrar", "&Encerrar", [this](TComponent* s) { btnEncerrarClick(s); });
    CriaDadosFilhos();
    CriaCabecalho();
    pgPrincipal = masterdata::Paginas(this, this, "pgPrincipal");
    pgPrincipal->SetAlign(alClient);
    CriaNegociacao();
    CriaFornecedores();
    CriaBonificacoes();
    CriaDesclassificacoes();
    // Possible only after CriaCabecalho has made this field.
    SetActiveControl(DBEditCodigoPecuarista);
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
}

void TF_ContratoFornecimentoMPDetalhe::CriaDadosFilhos() {
    // Descriptions come from left joins, so an index without a region still appears. They are for
    // display: the insert and update statements below name just the table's own columns.
    Q_Indice = Filho(this, "Q_Indice", R"(select ci.id_contrato_mp_indice_preco_mp, ci.id_contrato_mp, ci.id_indice_mp, ci.uf,
       ci.id_regiao_compra_materia_prima, i.descricao descricao_indice, i.segmentar, r.descricao descricao_regiao
  from talpo_pec.contrato_mp_indice_preco_mp ci
  left join talpo_pec.indice_preco_mp i on i.id_indice_preco_mp = ci.id_indice_mp
  left join talpo_pec.regiao_compra_materia_prima r on r.id_regiao_compra_materia_prima = ci.id_regiao_compra_materia_prima
 where ci.id_contrato_mp = :ID_CONTRATO_MP
 order by ci.id_contrato_mp_indice_preco_mp)",
                     "insert into talpo_pec.contrato_mp_indice_preco_mp (id_contrato_mp_indice_preco_mp, id_contrato_mp, "
                     "id_indice_mp, uf, id_regiao_compra_materia_prima) values (:id_contrato_mp_indice_preco_mp, "
                     ":id_contrato_mp, :id_indice_mp, :uf, :id_regiao_compra_materia_prima)",
                     "update talpo_pec.contrato_mp_indice_preco_mp set id_indice_mp = :id_indice_mp, uf = :uf, "
                     "id_regiao_compra_materia_prima = :id_regiao_compra_materia_prima "
                     "where id_contrato_mp_indice_preco_mp = :OLD_id_contrato_mp_indice_preco_mp",
                     "delete from talpo_pec.contrato_mp_indice_preco_mp "
                     "where id_contrato_mp_indice_preco_mp = :OLD_id_contrato_mp_indice_preco_mp");
    // The prices follow the index rows.
    auto gravaIndice = Q_Indice->AfterPost;
    Q_Indice->AfterPost = [this, gravaIndice](TDataSet* d) {
        gravaIndice(d);
        CalculaPrecosContrato();
    };
    // Copies the wrapped handler, so removing an index also stores the deletion first and then
    // recomputes the prices.
    Q_Indice->AfterDelete = Q_Indice->AfterPost;
    Q_Indice->AfterInsert = [](TDataSet* d) {
        d->FieldByName("id_contrato_mp_indice_preco_mp")
            ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_contrato_mp_indice_preco_mp"));
        d->FieldByName("id_contrato_mp")->SetAsFloat(F_ContratoFornecimentoMPDetalhe->IdContrato());
    };
    Q_Indice->BeforePost = [this](TDataSet* d) { Q_IndiceBeforePost(d); };

    // The sort puts the principal supplier first. City and state are reached through the
    // property's postal code and stay empty when that code is missing or unknown.
    Q_Fornecedor = Filho(this, "Q_Fornecedor", R"(select p.id_contrato_mp_propriedade, p.id_contrato_mp, p.id_pecuarista,
       p.id_propriedade_rural, p.principal, e.codigo_entidade codigo_pecuarista, e.nome nome_pecuarista,
       pr.descricao descricao_propriedade, ci.descricao cidade, ci.uf estado
  from talpo_pec.contrato_mp_propriedades p
  left join talpo_pec.pecuarista pe on pe.id_pecuarista = p.id_pecuarista
  left join talpo_ven.entidade e on e.id_entidade = pe.id_entidade
  left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = p.id_propriedade_rural
  left join talpo_fin.cep cep on cep.cep = pr.cep
  left join talpo_fin.cidade ci on ci.id_cidade = cep.id_cidade
 where p.id_contrato_mp = :ID_CONTRATO_MP
 order by p.principal desc, p.id_contrato_mp_propriedade)",
                         "insert into talpo_pec.contrato_mp_propriedades (id_contrato_mp_propriedade, id_contrato_mp, "
                         "id_pecuarista, id_propriedade_rural, principal) values (:id_contrato_mp_propriedade, "
                         ":id_contrato_mp, :id_pecuarista, :id_propriedade_rural, :principal)",
                         "update talpo_pec.contrato_mp_propriedades set id_pecuarista = :id_pecuarista, "
                         "id_propriedade_rural = :id_propriedade_rural, principal = :principal "
                         "where id_contrato_mp_propriedade = :OLD_id_contrato_mp_propriedade",
                         "delete from talpo_pec.contrato_mp_propriedades "
                         "where id_contrato_mp_propriedade = :OLD_id_contrato_mp_propriedade");
    // A new supplier row starts with the contract's own rancher and as not principal.
    // CriaFornecedorPrincipal relies on this and then overrides the principal flag and the
    // property.
    Q_Fornecedor->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("id_contrato_mp_propriedade")
            ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_contrato_mp_propriedades"));
        d->FieldByName("id_contrato_mp")->SetAsFloat(IdContrato());
        d->FieldByName("id_pecuarista")->SetValue(MainTable->FieldByName("id_pecuarista")->AsVariant());
        d->FieldByName("codigo_pecuarista")->SetValue(MainTable->FieldByName("codigo_pecuarista")->AsVariant());
        d->FieldByName("nome_pecuarista")->SetValue(MainTable->FieldByName("nome_pecuarista")->AsVariant());
        d->FieldByName("principal")->SetAsFloat(0);
    };
    // Each supplier row is checked for conflicting contracts, also when it is posted from code.
    Q_Fornecedor->BeforePost = [this](TDataSet* d) { Q_FornecedorBeforePost(d); };
    Q_Fornecedor->AfterScroll = [this](TDataSet* d) { Q_FornecedorAfterScroll(d); };
    // The remove button has to be right as soon as the list opens, also when it is empty, so
    // opening runs the same handler as moving between rows.
    Q_Fornecedor->AfterOpen = Q_Fornecedor->AfterScroll;

    Q_Bonificacao = Filho(this, "Q_Bonificacao", R"(select b.id_contrato_mp_bonificacao, b.id_contrato_mp, b.id_qualidade, b.sexo,
       b.id_idade, b.id_linha_abate, b.peso_inicial, b.peso_final, b.valor, b.tipo_valor,
       case b.sexo when 'M' then 'Macho' when 'F' then 'Fêmea' end descricao_sexo,
       coalesce(i.descricao, '<Todos>') descricao_idade, coalesce(q.descricao, '<Todas>') descricao_qualidade,
       coalesce(l.descricao, '<Todas>') descricao_linha_abate,
       case b.tipo_valor when 'P' then 'Percentual' else 'Valor' end descricao_tipo
  from talpo_pec.contrato_mp_bonificacao b
  left join talpo_pec.idade i on i.id_idade = b.id_idade
  left join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = b.id_qualidade
  left join talpo_pec.linha_abate l on l.id_linha_abate = b.id_linha_abate
 where b.id_contrato_mp = :ID_CONTRATO_MP
 order by b.sexo, b.id_idade, b.id_qualidade, b.id_linha_abate, b.peso_inicial)",
                          "insert into talpo_pec.contrato_mp_bonificacao (id_contrato_mp_bonificacao, id_contrato_mp, "
                          "id_qualidade, sexo, id_idade, id_linha_abate, peso_inicial, peso_final, valor, tipo_valor) "
                          "values (:id_contrato_mp_bonificacao, :id_contrato_mp, :id_qualidade, :sexo, :id_idade, "
                          ":id_linha_abate, :peso_inicial, :peso_final, :valor, :tipo_valor)",
                          "update talpo_pec.contrato_mp_bonificacao set id_qualidade = :id_qualidade, sexo = :sexo, "
                          "id_idade = :id_idade, id_linha_abate = :id_linha_abate, peso_inicial = :peso_inicial, "
                          "peso_final = :peso_final, valor = :valor, tipo_valor = :tipo_valor "
                          "where id_contrato_mp_bonificacao = :OLD_id_contrato_mp_bonificacao",
                          "delete from talpo_pec.contrato_mp_bonificacao "
                          "where id_contrato_mp_bonificacao = :OLD_id_contrato_mp_bonificacao");
    Q_Bonificacao->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("id_contrato_mp_bonificacao")
            ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_contrato_mp_bonificacao"));
        d->FieldByName("id_contrato_mp")->SetAsFloat(IdContrato());
        // New bonuses start as an amount ("V") rather than a percentage ("P").
        d->FieldByName("tipo_valor")->SetAsString("V");
    };
    Q_Bonificacao->BeforePost = [this](TDataSet* d) { Q_BonificacaoBeforePost(d); };
    // Display formats are applied after each open, and the bonus buttons reopen this query often.
    Q_Bonificacao->AfterOpen = [](TDataSet* d) {
        masterdata::Formata(d, {"peso_inicial", "peso_final", "valor"}, "##,###,##0.00");
    };

    // The type is stored as "P" or "V" and shown as "%" or "R$".
    Q_Habilitacao = Filho(this, "Q_Habilitacao", R"(select h.id_contrato_mp_bonifica_dest, h.id_contrato_mp, h.id_destino_abate,
       h.valor_macho, h.valor_femea, h.tipo_valor, d.sigla, d.descricao descricao_destino,
       case h.tipo_valor when 'P' then '%' else 'R$' end descricao_tipo
  from talpo_pec.contrato_mp_bonifica_destino h
  left join talpo_pec.destino_abate d on d.id_destino_abate = h.id_destino_abate
 where h.id_contrato_mp = :ID_CONTRATO_MP
 order by h.id_contrato_mp_bonifica_dest)",
                          "insert into talpo_pec.contrato_mp_bonifica_destino (id_contrato_mp_bonifica_dest, "
                          "id_contrato_mp, id_destino_abate, valor_macho, valor_femea, tipo_valor) values "
                          "(:id_contrato_mp_bonifica_dest, :id_contrato_mp, :id_destino_abate, :valor_macho, "
                          ":valor_femea, :tipo_valor)",
                          "update talpo_pec.contrato_mp_bonifica_destino set id_destino_abate = :id_destino_abate, "
                          "valor_macho = :valor_macho, valor_femea = :valor_femea, tipo_valor = :tipo_valor "
                          "where id_contrato_mp_bonifica_dest = :OLD_id_contrato_mp_bonifica_dest",
                          "delete from talpo_pec.contrato_mp_bonifica_destino "
                          "where id_contrato_mp_bonifica_dest = :OLD_id_contrato_mp_bonifica_dest");
    Q_Habilitacao->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("id_contrato_mp_bonifica_dest")
            ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_contrato_mp_bonifica_dest"));
        d->FieldByName("id_contrato_mp")->SetAsFloat(IdContrato());
        d->FieldByName("tipo_valor")->SetAsString("V");
    };

    Q_Habilitacao->AfterOpen = [](TDataSet* d) { masterdata::Formata(d, {"valor_macho", "valor_femea"}, "##,###,##0.00"); };
    // The sign is computed by the query, so a row just edited would show the old one until the
    // next open. It is set here by the query's own rule: "P" gives "%", anything else "R$".
    Q_Habilitacao->BeforePost = [](TDataSet* d) {
        d->FieldByName("descricao_tipo")->SetAsString(d->FieldByName("tipo_valor")->AsString() == "P" ? "%" : "R$");
    };

    // A row stores only the reason's short code. Number and description are looked up through it
    // and stay empty when the code matches no reason.
    Q_Condenacao = Filho(this, "Q_Condenacao", R"(select c.id_contrato_mp_condenacoes, c.id_contrato_mp, c.sigla,
       m.id_motivo_desclassificacao codigo, m.descricao
  from talpo_pec.contrato_mp_condenacoes c
  left join talpo_pec.motivo_desclassificacao m on m.sigla = c.sigla
 where c.id_contrato_mp = :ID_CONTRATO_MP
 order by c.sigla)",
                         "insert into talpo_pec.contrato_mp_condenacoes (id_contrato_mp_condenacoes, id_contrato_mp, sigla) "
                         "values (:id_contrato_mp_condenacoes, :id_contrato_mp, :sigla)",
                         "update talpo_pec.contrato_mp_condenacoes set sigla = :sigla "
                         "where id_contrato_mp_condenacoes = :OLD_id_contrato_mp_condenacoes",
                         "delete from talpo_pec.contrato_mp_condenacoes "
                         "where id_contrato_mp_condenacoes = :OLD_id_contrato_mp_condenacoes");
    // The description columns are not filled here; the add button reopens the query after posting
    // to bring them in.
    Q_Condenacao->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("id_contrato_mp_condenacoes")
            ->SetAsFloat(u_talpo::ProximoSequencial("talpo_pec.sq_contrato_mp_condenacoes"));
        d->FieldByName("id_contrato_mp")->SetAsFloat(IdContrato());
    };
    DS_Indice = masterdata::Fonte(this, "DS_Indice", Q_Indice);
    DS_Fornecedor = masterdata::Fonte(this, "DS_Fornecedor", Q_Fornecedor);
    DS_Bonificacao = masterdata::Fonte(this, "DS_Bonificacao", Q_Bonificacao);
    DS_Habilitacao = masterdata::Fonte(this, "DS_Habilitacao", Q_Habilitacao);
    DS_Condenacao = masterdata::Fonte(this, "DS_Condenacao", Q_Condenacao);
}

// The fields are bound to DS_Contrato while it still has no dataset, and show data once FormShow
// has set one. Company, names and property description are read-only texts beside the codes that
// can be typed.
void TF_ContratoFornecimentoMPDetalhe::CriaCabecalho() {
    Panel_Cabecalho = masterdata::Painel(this, this, "Panel_Cabecalho");
    Panel_Cabecalho->SetAlign(alTop);
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_Empresa", "Empresa");
    masterdata::Campo<TDBText>(this, Panel_Cabecalho, "DBTextEmpresa", DS_Contrato, "descricao_empresa");
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_Numero", "Número");
    masterdata::Campo<TDBText>(this, Panel_Cabecalho, "DBTextNumero", DS_Contrato, "id_contrato_mp");
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_Fornecedor", "Fornecedor");
    DBEditCodigoPecuarista =
        masterdata::Campo<TDBEdit>(this, Panel_Cabecalho, "DBEditCodigoPecuarista", DS_Contrato, "codigo_pecuarista");
    DBEditCodigoPecuarista->OnExit = [this](TComponent* s) { DBEditCodigoPecuaristaExit(s); };
    // F3 does the same as the button beside the field. The button's enabled state is tested
    // because the key must not open the lookup on a locked contract.
    DBEditCodigoPecuarista->OnKeyDown = [this](TComponent* s, Word& key, TShiftState) {
        if (key == VK_F3 && btnPecuarista->Enabled()) btnPecuaristaClick(s);
    };
    btnPecuarista = BotaoGrade(this, Panel_Cabecalho, "btnPecuarista", "", [this](TComponent* s) { btnPecuaristaClick(s); });
    masterdata::Campo<TDBText>(this, Panel_Cabecalho, "DBTextNomePecuarista", DS_Contrato, "nome_pecuarista");
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_Propriedade", "Propriedade");
    DBEditPropriedade =
        masterdata::Campo<TDBEdit>(this, Panel_Cabecalho, "DBEditPropriedade", DS_Contrato, "id_propriedade_rural");
    DBEditPropriedade->OnExit = [this](TComponent* s) { DBEditPropriedadeExit(s); };
    // Same rule as for the rancher: the shortcut works only while the button does.
    DBEditPropriedade->OnKeyDown = [this](TComponent* s, Word& key, TShiftState) {
        if (key == VK_F3 && btnPropriedade->Enabled()) btnPropriedadeClick(s);
    };
    btnPropriedade =
        BotaoGrade(this, Panel_Cabecalho, "btnPropriedade", "", [this](TComponent* s) { btnPropriedadeClick(s); });
    masterdata::Campo<TDBText>(this, Panel_Cabecalho, "DBTextPropriedade", DS_Contrato, "descricao_propriedade");
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_Vigencia", "Vigência");
    DBDateEditVigenciaInicial = masterdata::Campo<TDBDateEdit>(this, Panel_Cabecalho, "DBDateEditVigenciaInicial",
                                                               DS_Contrato, "data_vigencia_inicial");
    masterdata::Rotulo(this, Panel_Cabecalho, "Label_A", "à");
    DBDateEditVigenciaFinal = masterdata::Campo<TDBDateEdit>(this, Panel_Cabecalho, "DBDateEditVigenciaFinal",
                                                             DS_Contrato, "data_vigencia_final");
    TGroupBox* situacao = masterdata::Grupo(this, Panel_Cabecalho, "GroupBox_Situacao", "Situação");
    pnlSituacao = masterdata::Painel(this, situacao, "pnlSituacao");
    // White text, because the panel's background takes the colour of the situation.
    pnlSituacao->SetFontColor(clWhite);
    DBTextHistorico = masterdata::Campo<TDBText>(this, situacao, "DBTextHistorico", DS_Contrato, "historico_situacao");
}

// Builds the pages of the negotiation. The fields that affect the base price share one
// recalculation handler, so the simulation follows each change without the button.
void TF_ContratoFornecimentoMPDetalhe::CriaNegociacao() {
    TTabSheet* negociacao = masterdata::Aba(this, pgPrincipal, "tsNegociacao", "Negociação");
    pgNegociacao = masterdata::Paginas(this, negociacao, "pgNegociacao");
    pgNegociacao->SetAlign(alClient);

    tsIndicadores = masterdata::Aba(this, pgNegociacao, "tsIndicadores", "Indicadores");
    masterdata::Rotulo(this, tsIndicadores, "Label_Media", "Média referente aos últimos");
    DBEditDiasMedia =
        masterdata::Campo<TDBNumEdit>(this, tsIndicadores, "DBEditDiasMedia", DS_Contrato, "dias_media_indicadores");
    DBEditDiasMedia->SetDecimals(0);
    DBEditDiasMedia->OnExit = [this](TComponent*) {
        // A spin edit that stops at 1.
        TField* dias = MainTable->FieldByName("dias_media_indicadores");
        // An empty field reads as 0 and so also becomes 1. An average over no days would have no
        // meaning.
        if (dias->AsFloat() < 1) dias->SetAsFloat(1);
    };
    masterdata::Rotulo(this, tsIndicadores, "Label_Dias", "dias anteriores à Data de Abate");
    DBGridIndice = masterdata::GradeLista(this, tsIndicadores, "DBGridIndice", DS_Indice,
                                          {{"id_indice_mp", "Código"},
                                           {"descricao_indice", "Descrição"},
                                           {"uf", "Estado"},
                                           {"descricao_regiao", "Região"}});
    btnIndiceAdiciona = BotaoGrade(this, tsIndicadores, "btnIndiceAdiciona", "&Adicionar",
                                   [this](TComponent* s) { btnIndiceAdicionaClick(s); });
    btnIndiceAltera = BotaoGrade(this, tsIndicadores, "btnIndiceAltera", "A&lterar",
                                 [this](TComponent* s) { btnIndiceAlteraClick(s); });
    btnIndiceRemove = BotaoGrade(this, tsIndicadores, "btnIndiceRemove", "&Remover",
                                 [this](TComponent* s) { btnIndiceRemoveClick(s); });

    tsPrecoBase = masterdata::Aba(this, pgNegociacao, "tsPrecoBase", "Preço Base");
    // Runs when a field is left or an option is clicked. It holds just the window's pointer, so
    // copies of it can be given to several controls.
    auto recalcula = [this](TComponent*) { CalculaPrecosContrato(); };
    masterdata::Rotulo(this, tsPrecoBase, "Label_AjusteMacho", "Macho");
    DBEditAjusteMacho = masterdata::Campo<TDBNumEdit>(this, tsPrecoBase, "DBEditAjusteMacho", DS_Contrato,
                                                      "ajuste_preco_macho_aprazo");
    DBEditAjusteMacho->OnExit = recalcula;
    // The two lists run in parallel: the first caption "%" stores "P" and the second "R$" stores
    // "V". Changing the order of one without the other would swap the meaning of saved contracts.
    auto tipo = [this, recalcula](const char* nome, const char* campo) {
        auto* grupo = masterdata::Campo<TDBRadioGroup>(this, tsPrecoBase, nome, DS_Contrato, campo);
        grupo->Items.Add("%");
        grupo->Items.Add("R$");
        grupo->Values.Add("P");
        grupo->Values.Add("V");
        grupo->OnClick = recalcula;
        return grupo;
    };
    rgTipoAjusteMacho = tipo("rgTipoAjusteMacho", "tp_ajuste_preco_macho_aprazo");
    masterdata::Rotulo(this, tsPrecoBase, "Label_AjusteFemea", "Fêmea");
    DBEditAjusteFemea = masterdata::Campo<TDBNumEdit>(this, tsPrecoBase, "DBEditAjusteFemea", DS_Contrato,
                                                      "ajuste_preco_femea_aprazo");
    DBEditAjusteFemea->OnExit = recalcula;
    rgTipoAjusteFemea = tipo("rgTipoAjusteFemea", "tp_ajuste_preco_femea_aprazo");
    masterdata::Rotulo(this, tsPrecoBase, "Label_Funrural", "Acréscimo Funrural");
    DBEditFunrural = masterdata::Campo<TDBNumEdit>(this, tsPrecoBase, "DBEditFunrural", DS_Contrato,
                                                   "acrescimo_percentual_funrural");
    DBEditFunrural->OnExit = recalcula;
    TGroupBox* simulacao = masterdata::Grupo(this, tsPrecoBase, "GroupBox_Simulacao", "Simulação do Preço Base");
    // Pairs each text of the simulation with its field. The six fields belong to the contract's
    // query but not to its stored columns, so what they show lasts for the session.
    const struct {
        const char* nome;
        const char* campo;
    } valores[] = {{"DBTextMediaMacho", "valor_medio_indicador_macho"}, {"DBTextMediaFemea", "valor_medio_indicador_femea"},
                   {"DBTextPrazoMacho", "valor_contrato_macho_aprazo"}, {"DBTextPrazoFemea", "valor_contrato_femea_aprazo"},
                   {"DBTextVistaMacho", "valor_contrato_macho_avista"}, {"DBTextVistaFemea", "valor_contrato_femea_avista"}};
    for (const char* rotulo : {"Média Indicadores", "A Prazo", "A Vista", "Macho", "Fêmea"})
        masterdata::Rotulo(this, simulacao, "", rotulo);
    for (const auto& v : valores) masterdata::Campo<TDBText>(this, simulacao, v.nome, DS_Contrato, v.campo);
    masterdata::Rotulo(this, simulacao, "Label_DataBase", "Data Base");
    // This date is not part of the contract. FormShow sets it to the issue date, and changing it
    // has no effect until the prices are next computed, for instance by the button beside it.
    edtDataBase = CreateComponent<TcxDateEdit>(this, "edtDataBase");
    edtDataBase->SetParent(simulacao);
    btnCalcular = BotaoGrade(this, simulacao, "btnCalcular", "Calcular", [this](TComponent* s) { btnCalcularClick(s); });
    masterdata::Rotulo(this, simulacao, "Label_Nota",
                       "Valores referentes a Data de Emissão do Contrato, será variável conforme as datas de abate de "
                       "cada lote entregue");

    // The page comes in by reference, so the call fills the window's own member.
    // AtualizaSituacaoContrato later uses these members to lock the pages.
    auto memo = [this](TTabSheet*& aba, const char* nome, const char* titulo, const char* campo) {
        aba = masterdata::Aba(this, pgNegociacao, nome, titulo);
        auto* m = masterdata::Campo<TDBMemo>(this, aba, (std::string("DBMemo_") + campo).c_str(), DS_Contrato, campo);
        m->SetAlign(alClient);
    };
    memo(tsQuantidades, "tsQuantidades", "Quantidades", "observacao_quantidade_cabecas");
    memo(tsProgramacaoEscala, "tsProgramacaoEscala", "Programação de Escala", "observacao_escala_abate");
    memo(tsInformacoesGerais, "tsInformacoesGerais", "Informações Gerais", "observacoes_gerais");
    memo(tsContratoHedge, "tsContratoHedge", "Contrato Hedge", "observacao_trava_hedge");
    // Has to follow the memo calls, since the page it stands on is made by the last of them.
    rgPrecoBaseHedge = masterdata::Campo<TDBRadioGroup>(this, tsContratoHedge, "rgPrecoBaseHedge", DS_Contrato,
                                                        "preco_base_hedge", "Preço Base Hedge");
    // "C" and "M" below belong to these captions by position. A new contract starts with "C".
    rgPrecoBaseHedge->Items.Add("por Contrato Hedge");
    rgPrecoBaseHedge->Items.Add("por Média dos Contratos");
    rgPrecoBaseHedge->Values.Add("C");
    rgPrecoBaseHedge->Values.Add("M");
    rgPrecoBaseHedge->OnClick = recalcula;
}

void TF_ContratoFornecimentoMPDetalhe::CriaFornecedores() {
    tsFornecedores = masterdata::Aba(this, pgPrincipal, "tsFornecedores", "Fornecedores");
    cxGridFornecedorView =
        masterdata::GradeBandas(this, tsFornecedores, "cxGridFornecedor", DS_Fornecedor, {"Fornecedor", "Propriedade Rural"},
                                {{"colCodigoPecuarista", "codigo_pecuarista", "Código", 0},
                                 {"colRazaoSocial", "nome_pecuarista", "Razão Social", 0},
                                 {"colCodigoPropriedade", "id_propriedade_rural", "Código", 1},
                                 {"colDescricaoPropriedade", "descricao_propriedade", "Descrição", 1},
                                 {"colCidade", "cidade", "Cidade", 1},
                                 {"colEstado", "estado", "Estado", 1}});
    btnFornecedorAdiciona = BotaoGrade(this, tsFornecedores, "btnFornecedorAdiciona", "&Adicionar",
                                       [this](TComponent* s) { btnFornecedorAdicionaClick(s); });
    btnFornecedorRemove = BotaoGrade(this, tsFornecedores, "btnFornecedorRemove", "&Remover",
                                     [this](TComponent* s) { btnFornecedorRemoveClick(s); });
    // Reads the suppliers again whenever this page is shown. The principal row may have been
    // changed in code with its ids alone, and only a new read brings the matching names, property
    // and city.
    pgPrincipal->OnChange = [this](TComponent*) {
        if (pgPrincipal->ActivePage() != tsFornecedores) return;
        Q_Fornecedor->Close();
        Q_Fornecedor->Open();
    };
}

void TF_ContratoFornecimentoMPDetalhe::CriaBonificacoes() {
    TTabSheet* bonificacoes = masterdata::Aba(this, pgPrincipal, "tsBonificacoes", "Bonificações");
    pgBonificacoes = masterdata::Paginas(this, bonificacoes, "pgBonificacoes");
    pgBonificacoes->SetAlign(alClient);
    tsRegraGeral = masterdata::Aba(this, pgBonificacoes, "tsRegraGeral", "Regra Geral");
    // The number at the end of each column is the index of its band: 0 has no title, 1 is the
    // weight range and 2 the bonus or discount. The columns show the joined descriptions and not
    // the stored ids.
    cxGridBonificacaoView = masterdata::GradeBandas(this, tsRegraGeral, "cxGridBonificacao", DS_Bonificacao,
                                                    {"", "Faixa Peso", "Bônus/Desconto"},
                                                    {{"colSexo", "descricao_sexo", "Sexo", 0},
                                                     {"colIdade", "descricao_idade", "Idade", 0},
                                                     {"colQualidade", "descricao_qualidade", "Qualidade", 0},
                                                     {"colClassificacao", "descricao_linha_abate", "Classificação", 0},
                                                     {"colPesoInicial", "peso_inicial", "Inicial", 1},
                                                     {"colPesoFinal", "peso_final", "Final", 1},
                                                     {"colValor", "valor", "Valor", 2},
                                                     {"colTipo", "descricao_tipo", "Tipo", 2}});
    // A double click on the grid skips the button's own state, so the handler it calls tests
    // whether the button is enabled.
    cxGridBonificacaoView->OnCellDblClick = [this](TcxCustomGridView*) { btnBonificacaoAlteraClick(btnBonificacaoAltera); };
    btnBonificacaoAdiciona = BotaoGrade(this, tsRegraGeral, "btnBonificacaoAdiciona", "&Adicionar",
                                        [this](TComponent* s) { btnBonificacaoAdicionaClick(s); });
    btnBonificacaoAltera = BotaoGrade(this, tsRegraGeral, "btnBonificacaoAltera", "A&lterar",
                                      [this](TComponent* s) { btnBonificacaoAlteraClick(s); });
    btnBonificacaoRemove = BotaoGrade(this, tsRegraGeral, "btnBonificacaoRemove", "&Remover",
                                      [this](TComponent* s) { btnBonificacaoRemoveClick(s); });

    tsAdicionalHabilitacao = masterdata::Aba(this, pgBonificacoes, "tsAdicionalHabilitacao", "Adicional por Habilitação");
    DBGridHabilitacao = masterdata::GradeLista(this, tsAdicionalHabilitacao, "DBGridHabilitacao", DS_Habilitacao,
                                               {{"sigla", "Sigla"},
                                                {"descricao_destino", "Habilitação"},
                                                {"valor_macho", "Macho"},
                                                {"valor_femea", "Fêmea"},
                                                {"descricao_tipo", "Tipo"}});
    // Takes the same path as the change button, whose handler checks for an empty list and a
    // locked contract.
    DBGridHabilitacao->OnDblClick = [this](TComponent* s) { btnHabilitacaoAlteraClick(s); };
    btnHabilitacaoAdiciona = BotaoGrade(this, tsAdicionalHabilitacao, "btnHabilitacaoAdiciona", "&Adicionar",
                                        [this](TComponent* s) { btnHabilitacaoAdicionaClick(s); });
    btnHabilitacaoAltera = BotaoGrade(this, tsAdicionalHabilitacao, "btnHabilitacaoAltera", "A&lterar",
                                      [this](TComponent* s) { btnHabilitacaoAlteraClick(s); });
    btnHabilitacaoRemove = BotaoGrade(this, tsAdicionalHabilitacao, "btnHabilitacaoRemove", "&Remover",
                                      [this](TComponent* s) { btnHabilitacaoRemoveClick(s); });
}

void TF_ContratoFornecimentoMPDetalhe::CriaDesclassificacoes() {
    TTabSheet* aba = masterdata::Aba(this, pgPrincipal, "tsDesclassificacoes", "Desclassificações");
    GroupBox_Desclassificacao = masterdata::Grupo(
        this, aba, "GroupBox_Desclassificacao", "Caso algum animal do lote seja desclassificado pelos seguintes motivos");
    GroupBox_Desclassificacao->SetAlign(alClient);
    // Each entry gives a control's name, its contract field and its caption. Both fields are flags
    // of the contract row, so a tick is saved with the contract and not with the list of reasons
    // below.
    for (const auto& [nome, campo, texto] :
         {std::tuple{"DBCheckBoxNaoBonificar", "desativa_bonus_lote_desclas", "Não gerar bonificação"},
          std::tuple{"DBCheckBoxNaoDescontar", "desativa_desconto_lote_desclas", "Não gerar desconto"}}) {
        auto* check = masterdata::Campo<TDBCheckBox>(this, GroupBox_Desclassificacao, nome, DS_Contrato, campo, texto);
        // The flags are stored as the numbers 1 and 0, not as true and false. New contracts start
        // with both at 0.
        check->ValueChecked = "1";
        check->ValueUnchecked = "0";
    }
    DBGridCondenacao = masterdata::GradeLista(this, GroupBox_Desclassificacao, "DBGridCondenacao", DS_Condenacao,
                                              {{"codigo", "Código"}, {"sigla", "Sigla"}, {"descricao", "Descrição"}});
    btnCondenacaoAdiciona = BotaoGrade(this, GroupBox_Desclassificacao, "btnCondenacaoAdiciona", "&Adicionar",
                                       [this](TComponent* s) { btnCondenacaoAdicionaClick(s); });
    btnCondenacaoRemove = BotaoGrade(this, GroupBox_Desclassificacao, "btnCondenacaoRemove", "&Remover",
                                     [this](TComponent* s) { btnCondenacaoRemoveClick(s); });
}

// The four entry windows are made once and reused for each child row. The global pointer is set
// before they are created, so it is there if one of them needs it.
void TF_ContratoFornecimentoMPDetalhe::FormCreate(TComponent* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    F_ContratoFornecimentoMPDetalhe = this;
    F_Indicadores = NewForm<TF_ContratoFornecimentoMPDetalheIndicadores>(this);
    F_Fornecedor = NewForm<TF_ContratoFornecimentoMPDetalheFornecedor>(this);
    F_Habilitacao = NewForm<TF_ContratoFornecimentoMPDetalheHabilitacao>(this);
    F_Bonificacao = NewForm<TF_ContratoFornecimentoMPDetalheBonificacao>(this);
}

void TF_ContratoFornecimentoMPDetalhe::FormDestroy(TComponent*) {
    FreeAndNil(F_Indicadores);
    FreeAndNil(F_Fornecedor);
    FreeAndNil(F_Habilitacao);
    FreeAndNil(F_Bonificacao);
    // The pointer is cleared only if it still refers to this window, so closing an older one does
    // not cut off a newer one.
    if (F_ContratoFornecimentoMPDetalhe == this) F_ContratoFornecimentoMPDetalhe = nullptr;
}

// ---- Opening -----------------------------------------------------------------------

double TF_ContratoFornecimentoMPDetalhe::IdContrato() const {
    return MainTable->FieldByName("id_contrato_mp")->AsFloat();
}

std::string TF_ContratoFornecimentoMPDetalhe::Situacao() const {
    return MainTable->FieldByName("situacao")->AsString();
}

// Points the children at the current contract. A parameter counts when a query opens, so each one
// is closed first. For a contract not yet saved the id exists but no rows do, and the lists open
// empty.
void TF_ContratoFornecimentoMPDetalhe::AbreFilhos() {
    for (TQuery* q : {Q_Indice, Q_Fornecedor, Q_Bonificacao, Q_Habilitacao, Q_Condenacao}) {
        q->Close();
        q->ParamByName("ID_CONTRATO_MP")->SetAsFloat(IdContrato());
        q->Open();
    }
}

// The order matters: the fields are bound first, the children are opened for the contract, the
// prices are computed from its indexes, and last the situation locks or unlocks the controls.
void TF_ContratoFornecimentoMPDetalhe::FormShow(TComponent* Sender) {
    DS_Contrato->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    // The window is reused, so the pages are set back to the first one instead of staying where
    // the last contract left them.
    for (TPageControl* p : {pgPrincipal, pgNegociacao, pgBonificacoes}) p->SetActivePageIndex(0);
    AbreFilhos();
    // The simulation starts from the day the contract was issued, as the note beside the prices
    // says.
    edtDataBase->SetDate(DateOf(MainTable->FieldByName("data_cadastro")->AsDateTime()));
    try {
        CalculaPrecosContrato();
    } catch (const EAbort&) {
        // The window opens with the prices at 0 after the message.
    }
    AtualizaSituacaoContrato();
}

// ---- The contract price rule -------------------------------------------------------

void TF_ContratoFornecimentoMPDetalhe::CalculaPrecosContrato() {
    // The table is given from outside, so there may be none yet, or it may be closed, when a
    // control event arrives.
    if (!MainTable || !MainTable->Active()) return;
    auto f = [this](const char* nome) { return MainTable->FieldByName(nome); };
    masterdata::PrecosContrato precos;
    std::string falha;
    try {
        // The number of days is held at 1 or more, so an empty or zero field does not ask for an
        // average over no days. Both adjustments go in with their type, "P" or "V".
        precos = masterdata::CalculaPrecos(
            this, f("id_contrato_mp")->AsVariant(), f("codigo_empresa")->AsVariant(), DateOf(edtDataBase->Date()),
            std::max<int>(1, static_cast<int>(f("dias_media_indicadores")->AsInteger())), Numero(f("ajuste_preco_macho_aprazo")),
            f("tp_ajuste_preco_macho_aprazo")->AsString(), Numero(f("ajuste_preco_femea_aprazo")),
            f("tp_ajuste_preco_femea_aprazo")->AsString(), Numero(f("acrescimo_percentual_funrural")));
    } catch (const Exception& e) {
        falha = e.Message();
    }
    // Writing a field needs the row in edit. Computing prices therefore puts the contract in edit,
    // even when the window was merely opened to look.
    if (!EmEdicao(MainTable)) MainTable->Edit();
    f("valor_medio_indicador_macho")->SetAsDecimal(precos.MediaMacho);
    f("valor_medio_indicador_femea")->SetAsDecimal(precos.MediaFemea);
    f("valor_contrato_macho_aprazo")->SetAsDecimal(precos.PrazoMacho);
    f("valor_contrato_femea_aprazo")->SetAsDecimal(precos.PrazoFemea);
    f("valor_contrato_macho_avista")->SetAsFloat(0);
    f("valor_contrato_femea_avista")->SetAsFloat(0);
    // By now the fields hold the starting values of precos. Abort stops the caller as well:
    // FormShow catches it and goes on, while a child row's post has already been stored.
    if (!falha.empty()) {
        MessageDlg(falha, mtError, {mbOK});
        Abort();
    }
}

void TF_ContratoFornecimentoMPDetalhe::btnCalcularClick(TComponent*) { CalculaPrecosContrato(); }

// ---- Situation ----------------------------------------------------------------------

void TF_ContratoFornecimentoMPDetalhe::AtualizaSituacaoContrato() {
    // A row still being inserted counts as "D" whatever its fields hold.
    const std::string situacao = MainTable->State() == TDataSetState::dsInsert ? "D" : Situacao();
    const bool digitacao = situacao == "D" || situacao.empty();
    // One button serves both directions: a contract in "D" can be closed, any other reopened.
    // btnFecharClick decides by the same test, so caption and action have to change together.
    btnFechar->SetCaption(digitacao ? "&Fechar" : "&Reabrir");
    btnEncerrar->SetCaption(situacao == "E" ? "&Desfazer Encerrar" : "&Encerrar");
    pnlSituacao->SetColor(TF_ContratoFornecimentoMP::CorSituacao(digitacao ? "D" : situacao));
    pnlSituacao->SetCaption(MainTable->FieldByName("descricao_situacao")->AsString());
    // Only these three situations have a user and a time to show.
    DBTextHistorico->SetVisible(situacao == "A" || situacao == "R" || situacao == "E");
    // Everything but the two situation buttons follows this rule: fields, grids and their buttons
    // work in "D" and are locked in the other situations.
    u_talpo::HabilitaControles(Panel_Cabecalho, digitacao);
    for (TWinControl* area : std::initializer_list<TWinControl*>{
             tsIndicadores, tsPrecoBase, tsQuantidades, tsContratoHedge, tsProgramacaoEscala, tsInformacoesGerais,
             tsFornecedores, tsRegraGeral, tsAdicionalHabilitacao, GroupBox_Desclassificacao})
        u_talpo::HabilitaControles(area, digitacao);
    // The loop above has just enabled all the suppliers' buttons. This goes back over the remove
    // button, which has to stay off while the principal supplier is the current row.
    if (Q_Fornecedor->Active()) Q_FornecedorAfterScroll(Q_Fornecedor);
}

// Saves a change of situation and the matching PDF as one step. The caller gives the field changes
// as a function, because they have to be made inside the transaction, after the user's own edits
// were stored. Both posts run the list's checks, so a contract with a conflict cannot change its
// situation.
void TF_ContratoFornecimentoMPDetalhe::MudaSituacao(const std::function<void()>& valores,
                                                     const std::string& OperacaoPDF) {
    // The row as the user left it is stored first, so the printed contract
    // shows what is stored.
    if (EmEdicao(MainTable)) MainTable->Post();
    // A copy of each field by position. The restore below walks the same list in the same order,
    // so no field may be added or removed in between.
    std::vector<Variant> antes;
    for (TField* campo : MainTable->FieldList()) antes.push_back(campo->AsVariant());
    // The new situation and the stored PDF go together or not at all: in a
    // transaction of their own, or as one unit of the transaction already open.
    try {
        masterdata::EmUmaUnidade(MainTable->Database(), [&] {
            MainTable->Edit();
            valores();
            MainTable->Post();
            // Comes after the post because the report reads the contract from the database. Inside
            // the same unit it already finds the new situation, and if printing fails the
            // situation goes back too.
            F_ContratoFornecimentoMP->AtualizaPDF(OperacaoPDF, IdContrato());
        });
    } catch (...) {
        // The database kept the row as it was; so does the window, without
        // checking or storing it again, and the failure is the one shown.
        masterdata::DevolveLinha(MainTable, [this, &antes] {
            size_t i = 0;
            for (TField* campo : MainTable->FieldList()) campo->SetAsVariant(antes[i++]);
        });
        // The window keeps its row in edit between actions, after a failure as well as after
        // success, so the user can go on typing.
        MainTable->Edit();
        AtualizaSituacaoContrato();
        // Passed on after the window is in order again, so the message the user sees is about the
        // real failure.
        throw;
    }
    MainTable->Edit();
    AtualizaSituacaoContrato();
}

// Pending exit handlers run first, because a speed button does not take the focus and the last
// field typed in may still be unchecked. A new or empty situation leads to closing, any other to
// reopening.
void TF_ContratoFornecimentoMPDetalhe::btnFecharClick(TComponent*) {
    ExecutaOnExit();
    const std::string situacao = MainTable->State() == TDataSetState::dsInsert ? "D" : Situacao();
    if (situacao == "D" || situacao.empty()) Fechar();
    else Reabrir();
}

void TF_ContratoFornecimentoMPDetalhe::btnEncerrarClick(TComponent*) {
    // The same need as for closing: the field being edited has to be settled before the row is
    // judged and saved.
    ExecutaOnExit();
    if (Situacao() == "E") DesfazerEncerrar();
    else Encerrar();
}

// Closing leads to "P" when at least one active approval flow is found, and straight to "A" when
// there is none.
void TF_ContratoFornecimentoMPDetalhe::Fechar() {
    if (MessageDlg("Deseja fechar o contrato?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // The question is put to the database on each closing, so switching a flow on or off takes
    // effect with the next contract.
    auto workflow = framework::NovaConsulta(this, "select count(*) quantidade from talpo_ger.workflow "
                                                  "where id_tabela_base = 33 and ativo = 1");
    workflow->Open();
    const bool aprovacao = workflow->FieldByName("quantidade")->AsInteger() > 0;
    MudaSituacao(
        [this, aprovacao] {
            auto f = [this](const char* nome) { return MainTable->FieldByName(nome); };
            if (aprovacao) {
                // The stored situation, the derived one and its text are set together. The last
                // two come from the query, which is not run again here, so the window would
                // otherwise go on showing the old ones.
                f("situacao_aprovacao")->SetAsString("P");
                f("situacao")->SetAsString("P");
                f("descricao_situacao")->SetAsString("Aguardando Aprovação");
                // Clears what an earlier approval may have left, as the contract now waits for a
                // new one.
                for (const char* c : {"data_aprovacao", "usuario_aprovacao", "historico_situacao"}) f(c)->Clear();
                return;
            }
            // The time is read once, so the stored date and the history text cannot differ by a
            // second.
            const TDateTime agora = u_talpo::DataServidor();
            const std::string usuario = u_talpo::UsuarioBanco();
            f("situacao_aprovacao")->SetAsString("A");
            f("situacao")->SetAsString("A");
            f("descricao_situacao")->SetAsString("Aprovado");
            f("data_aprovacao")->SetAsDateTime(agora);
            f("usuario_aprovacao")->SetAsString(usuario);
            // Builds the text in the form the list's query gives it, user, space, date and time,
            // so it looks the same after a new search.
            f("historico_situacao")->SetAsString(usuario + " " + FormatDateTime("dd/mm/yyyy hh:nn:ss", agora));
        },
        "F");
}

// Takes a contract back to "D" unless it has ended or a cattle purchase order uses it. The
// question comes first, the checks after it, and a refusal leaves the row as it was.
void TF_ContratoFornecimentoMPDetalhe::Reabrir() {
    if (MessageDlg("Deseja reabrir o contrato?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    const std::string id = Numero0(IdContrato());
    // An ended contract also shows "Reabrir", so this case can be reached. Its ending has to be
    // undone with the other button first.
    if (Situacao() == "E") {
        MessageDlg("Operação não permitida! O Contrato " + id + " já está encerrado.", mtError, {mbOK});
        Abort();
    }
    // Counts the orders on the database at this moment, so one entered while the window was open
    // is seen too.
    auto uso = framework::NovaConsulta(this, "select count(*) quantidade from talpo_pec.ordem_compra_gado "
                                             "where id_contrato_mp = :ID_CONTRATO_MP");
    uso->ParamByName("ID_CONTRATO_MP")->SetAsFloat(IdContrato());
    uso->Open();
    if (uso->FieldByName("quantidade")->AsInteger() > 0) {
        MessageDlg("Operação não permitida! O Contrato " + id + " já está sendo utilizado em uma Ordem de Compra.",
                   mtError, {mbOK});
        Abort();
    }
    MudaSituacao(
        [this] {
            auto f = [this](const char* nome) { return MainTable->FieldByName(nome); };
            f("situacao_aprovacao")->SetAsString("D");
            f("situacao")->SetAsString("D");
            f("descricao_situacao")->SetAsString("Digitação");
            // The approval is withdrawn along with the situation, so the contract carries no
            // approver while it is being changed.
            for (const char* c : {"data_aprovacao", "usuario_aprovacao", "historico_situacao"}) f(c)->Clear();
        },
        "R");
}

// Ends an approved contract. The stored approval situation is left at "A", and the ending is known
// by its date and user alone. The PDF stored on closing is not touched.
void TF_ContratoFornecimentoMPDetalhe::Encerrar() {
    if (MessageDlg("Deseja encerrar o contrato?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    if (Situacao() != "A") {
        MessageDlg("Operação não permitida! Será possível encerrar somente contratos aprovados.", mtError, {mbOK});
        Abort();
    }
    // Pending edits are saved first, so the post below carries nothing but the ending.
    if (EmEdicao(MainTable)) MainTable->Post();
    MainTable->Edit();
    const TDateTime agora = u_talpo::DataServidor();
    const std::string usuario = u_talpo::UsuarioBanco();
    MainTable->FieldByName("situacao")->SetAsString("E");
    MainTable->FieldByName("descricao_situacao")->SetAsString("Encerrado");
    // Date and user go together: the query calls a contract ended only when both are filled.
    MainTable->FieldByName("data_encerramento")->SetAsDateTime(agora);
    MainTable->FieldByName("usuario_encerramento")->SetAsString(usuario);
    MainTable->FieldByName("historico_situacao")->SetAsString(usuario + " " + FormatDateTime("dd/mm/yyyy hh:nn:ss", agora));
    MainTable->Post();
    // The row goes back into edit, the state the rest of the window works with.
    MainTable->Edit();
    AtualizaSituacaoContrato();
}

// Takes the ending back. The contract returns to "A", the one situation from which Encerrar lets
// it be ended.
void TF_ContratoFornecimentoMPDetalhe::DesfazerEncerrar() {
    if (MessageDlg("Deseja desfazer encerrar o contrato?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Comes before anything is saved. While this contract was ended it did not block others, so
    // one for the same supplier and period may have been entered since.
    ValidaConflitoDesfazerEncerrar();
    if (EmEdicao(MainTable)) MainTable->Post();
    MainTable->Edit();
    auto f = [this](const char* nome) { return MainTable->FieldByName(nome); };
    f("situacao")->SetAsString("A");
    f("descricao_situacao")->SetAsString("Aprovado");
    // Emptying the two end fields is what changes the situation for good; the two texts above only
    // keep the window in step until the next read.
    f("data_encerramento")->Clear();
    f("usuario_encerramento")->Clear();
    // The history goes back to the approval. A missing approval date leaves just the user and a
    // space, instead of printing a null date as a real one.
    f("historico_situacao")
        ->SetAsString(f("usuario_aprovacao")->AsString() + " " +
                      (f("data_aprovacao")->IsNull() ? std::string()
                                                     : FormatDateTime("dd/mm/yyyy hh:nn:ss", f("data_aprovacao")->AsDateTime())));
    MainTable->Post();
    MainTable->Edit();
    AtualizaSituacaoContrato();
}

// ---- Validity conflicts ---------------------------------------------------------------

void TF_ContratoFornecimentoMPDetalhe::ValidaConflitoVigenciaContrato(double IdContratoMP, double IdPecuarista,
                                                                      double IdPropriedadeRural,
                                                                      TDateTime DataVigenciaInicial,
                                                                      TDateTime DataVigenciaFinal) {
    // Two periods overlap when each starts no later than the other ends, and the end days count.
    // With a contract from day 10 to 20, a new one from day 20 to 30 conflicts (10 <= 30 and 20 >=
    // 20), while one starting on day 21 does not. Ended and rejected contracts do not count, and
    // the contract itself is left out so it can be saved again.
    auto conflito = framework::NovaConsulta(this, R"(select v.id_contrato_mp, v.codigo_pecuarista, v.nome_pecuarista,
       v.id_propriedade_rural, v.descricao_propriedade
  from talpo_pec.v_contrato_mp_fornecedores v
 where v.id_contrato_mp <> :ID_CONTRATO_MP
   and v.situacao not in ('E', 'R')
   and v.id_pecuarista = :ID_PECUARISTA
   and v.id_propriedade_rural = :ID_PROPRIEDADE_RURAL
   and v.data_vigencia_inicial <= :DATA_VIGENCIA_FINAL
   and v.data_vigencia_final >= :DATA_VIGENCIA_INICIAL
 order by v.id_contrato_mp)");
    conflito->ParamByName("ID_CONTRATO_MP")->SetAsFloat(IdContratoMP);
    conflito->ParamByName("ID_PECUARISTA")->SetAsFloat(IdPecuarista);
    conflito->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(IdPropriedadeRural);
    conflito->ParamByName("DATA_VIGENCIA_INICIAL")->SetAsDateTime(DataVigenciaInicial);
    conflito->ParamByName("DATA_VIGENCIA_FINAL")->SetAsDateTime(DataVigenciaFinal);
    conflito->Open();
    // No row means the supplier and property are free for this period.
    if (conflito->IsEmpty()) return;
    auto c = [&conflito](const char* nome) { return conflito->FieldByName(nome)->AsString(); };
    // Names the first conflict by contract number. The list may hold more, which come up one at a
    // time as each is settled.
    MessageDlg("Atenção o Fornecedor " + c("codigo_pecuarista") + " - " + c("nome_pecuarista") +
                   ", Propriedade Rural " + c("id_propriedade_rural") + " - " + c("descricao_propriedade") +
                   " possui o contrato " + c("id_contrato_mp") + " com mesmo período de vigência do contrato " +
                   Numero0(IdContratoMP) + " em edição no momento.",
               mtError, {mbOK});
    // Abort stops the post that asked for the check, so neither the contract nor the supplier row
    // is saved.
    Abort();
}

void TF_ContratoFornecimentoMPDetalhe::ValidaConflitoDesfazerEncerrar() {
    // Compares the contract as stored, with its suppliers, properties and dates, against other
    // contracts still in force. It needs no values from the window, and unlike the check on saving
    // it looks at the suppliers of the whole contract at once.
    auto conflito = framework::NovaConsulta(this, R"(select v.id_contrato_mp
  from talpo_pec.v_contrato_mp_fornecedores v
  join talpo_pec.contrato_mp c on c.id_contrato_mp = :ID_CONTRATO_MP
 where v.id_contrato_mp <> c.id_contrato_mp
   and v.situacao not in ('E', 'R')
   and v.codigo_pecuarista in (select f.codigo_pecuarista from talpo_pec.v_contrato_mp_fornecedores f
                                where f.id_contrato_mp = c.id_contrato_mp)
   and v.id_propriedade_rural in (select f.id_propriedade_rural from talpo_pec.v_contrato_mp_fornecedores f
                                   where f.id_contrato_mp = c.id_contrato_mp)
   and v.data_vigencia_inicial <= c.data_vigencia_final
   and v.data_vigencia_final >= c.data_vigencia_inicial
 order by v.id_contrato_mp)");
    conflito->ParamByName("ID_CONTRATO_MP")->SetAsFloat(IdContrato());
    conflito->Open();
    if (conflito->IsEmpty()) return;
    MessageDlg("Operação não permitida! O Contrato " + conflito->FieldByName("id_contrato_mp")->AsString() +
                   " possui vigência conflitante com este contrato que encontra-se encerrado.",
               mtError, {mbOK});
    Abort();
}

// ---- The principal supplier row ----------------------------------------------------------

void TF_ContratoFornecimentoMPDetalhe::AcompanhaFornecedorPrincipal() {
    if (!Q_Fornecedor->Active()) return;
    TField* pecuarista = MainTable->FieldByName("id_pecuarista");
    TField* propriedade = MainTable->FieldByName("id_propriedade_rural");
    // With both values unchanged the supplier row is left alone, so an ordinary save of dates or
    // texts does not write it again.
    if (pecuarista->AsVariant() == pecuarista->OldValue() && propriedade->AsVariant() == propriedade->OldValue()) return;
    if (!Q_Fornecedor->Locate("principal", 1)) return;
    Q_Fornecedor->Edit();
    Q_Fornecedor->FieldByName("id_pecuarista")->SetValue(pecuarista->AsVariant());
    Q_Fornecedor->FieldByName("id_propriedade_rural")->SetValue(propriedade->AsVariant());
    // This post runs the conflict check again for the supplier row and stores it at once, ahead of
    // the contract row itself.
    Q_Fornecedor->Post();
}

// Gives a contract its first supplier row after it is saved. It acts on an empty list only, so
// later saves add no second principal row.
void TF_ContratoFornecimentoMPDetalhe::CriaFornecedorPrincipal() {
    if (!Q_Fornecedor->Active() || !Q_Fornecedor->IsEmpty()) return;
    // The insert fills in the contract's id and rancher through AfterInsert. Property and flag are
    // set after it, as that handler puts the flag at 0.
    Q_Fornecedor->Insert();
    Q_Fornecedor->FieldByName("id_propriedade_rural")->SetValue(MainTable->FieldByName("id_propriedade_rural")->AsVariant());
    Q_Fornecedor->FieldByName("principal")->SetAsFloat(1);
    Q_Fornecedor->Post();
}

// ---- Header fields ----------------------------------------------------------------------------

void TF_ContratoFornecimentoMPDetalhe::DBEditCodigoPecuaristaExit(TComponent*) {
    TField* codigo = MainTable->FieldByName("codigo_pecuarista");
    // An empty code takes the name and the id away too, so the row cannot keep a rancher that is
    // no longer shown.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        MainTable->FieldByName("nome_pecuarista")->Clear();
        MainTable->FieldByName("id_pecuarista")->Clear();
        return;
    }
    double id = 0;
    std::string nome;
    if (!masterdata::BuscaPecuarista(this, codigo->AsFloat(), id, nome)) {
        MessageDlg("Atenção! Pecuarista não encontrado no Sistema! ", mtError, {mbOK});
        // The old rancher is cleared before the focus returns, so a wrong code never stays beside
        // the name and id of another.
        MainTable->FieldByName("nome_pecuarista")->Clear();
        MainTable->FieldByName("id_pecuarista")->Clear();
        if (DBEditCodigoPecuarista->CanFocus()) DBEditCodigoPecuarista->SetFocus();
        Abort();
    }
    MainTable->FieldByName("nome_pecuarista")->SetAsString(nome);
    MainTable->FieldByName("id_pecuarista")->SetAsFloat(id);
}

void TF_ContratoFornecimentoMPDetalhe::btnPecuaristaClick(TComponent* Sender) {
    const Variant codigo = masterdata::PesquisaPecuarista();
    if (codigo.IsNull()) return;
    // The choice is written by code and not typed, so the row has to be put in edit here.
    if (!EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("codigo_pecuarista")->SetValue(codigo);
    // Called by hand, because a value set from code raises no exit event. It fills in the name and
    // the id.
    DBEditCodigoPecuaristaExit(Sender);
}

// Accepts a property only when it belongs to the same entity as the chosen rancher, and then shows
// its description. An empty or zero value passes here so the user can leave the field; saving the
// contract repeats the check.
void TF_ContratoFornecimentoMPDetalhe::DBEditPropriedadeExit(TComponent*) {
    TField* propriedade = MainTable->FieldByName("id_propriedade_rural");
    if (propriedade->IsNull() || propriedade->AsFloat() == 0) return;
    // Without a rancher there is no owner to compare with, so the rancher is asked for first.
    if (MainTable->FieldByName("id_pecuarista")->AsFloat() == 0) {
        MessageDlg("ATENÇÃO! Informe o Pecuarista!", mtWarning, {mbOK});
        Abort();
    }
    auto q = framework::NovaConsulta(this, R"(select pr.descricao
  from talpo_pec.propriedade_rural pr
  join talpo_pec.pecuarista p on p.id_entidade = pr.id_entidade
 where pr.id_propriedade_rural = :ID_PROPRIEDADE_RURAL
   and p.id_pecuarista = :ID_PECUARISTA)");
    q->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsFloat(propriedade->AsFloat());
    q->ParamByName("ID_PECUARISTA")->SetAsFloat(MainTable->FieldByName("id_pecuarista")->AsFloat());
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg("ATENÇÃO! A proriedade rural informada não pertence a este produtor.", mtWarning, {mbOK});
        Abort();
    }
    MainTable->FieldByName("descricao_propriedade")->SetAsString(q->FieldByName("descricao")->AsString());
}

// Offers the rancher's properties except the blocked ones. A property is blocked when its latest
// entry in the blocking history has type 'B', so an older block followed by another type no longer
// counts, and a property without history is offered.
void TF_ContratoFornecimentoMPDetalhe::btnPropriedadeClick(TComponent* Sender) {
    TField* codigo = MainTable->FieldByName("codigo_pecuarista");
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        MessageDlg("Atenção! Informe o Pecuarista! ", mtError, {mbOK});
        Abort();
    }
    // The code is a number of the row, written into the text as one.
    const Variant escolhido = masterdata::Pesquisa(
        "select pr.id_propriedade_rural \"Propriedade Rural\", pr.descricao \"Descrição\", pr.cep \"Cep\", "
        "pr.endereco || ' ' || coalesce(pr.numero, '') \"Endereço\", pr.telefone \"Telefone\" "
        "from talpo_pec.propriedade_rural pr join talpo_ven.entidade e on e.id_entidade = pr.id_entidade "
        "where e.codigo_entidade = " + Numero0(codigo->AsFloat()) +
            " and not exists (select 1 from talpo_pec.historico_bloqueio_propriedade h "
            "where h.id_propriedade_rural = pr.id_propriedade_rural and h.tipo = 'B' "
            "and h.data = (select max(u.data) from talpo_pec.historico_bloqueio_propriedade u "
            "where u.id_propriedade_rural = pr.id_propriedade_rural))",
        2, 3, pgWordSearch);
    if (escolhido.IsNull()) return;
    if (!EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("id_propriedade_rural")->SetValue(escolhido);
    // Runs the check for a typed code on the chosen one too, which also fills in the description.
    DBEditPropriedadeExit(Sender);
}

// ---- Child rows --------------------------------------------------------------------------------

void TF_ContratoFornecimentoMPDetalhe::GravaContratoAntes() {
    if (!EmEdicao(MainTable)) return;
    // Values still waiting on an exit handler have to reach the row before it is saved.
    ExecutaOnExit();
    MainTable->Post();
    MainTable->Edit();
}

// The entry window works on Q_Indice itself, so posting there stores the row and recomputes the
// prices through the handlers set in CriaDadosFilhos.
void TF_ContratoFornecimentoMPDetalhe::btnIndiceAdicionaClick(TComponent*) {
    GravaContratoAntes();
    F_Indicadores->NovoRegistro(Q_Indice);
}

void TF_ContratoFornecimentoMPDetalhe::btnIndiceAlteraClick(TComponent*) {
    // Tested before the contract is saved, so a click on an empty list changes nothing.
    if (Q_Indice->IsEmpty()) return;
    GravaContratoAntes();
    F_Indicadores->AlteraRegistro(Q_Indice);
}

void TF_ContratoFornecimentoMPDetalhe::btnIndiceRemoveClick(TComponent*) {
    if (Q_Indice->IsEmpty()) return;
    GravaContratoAntes();
    F_Indicadores->ExcluiRegistro(Q_Indice, true, 0);
}

void TF_ContratoFornecimentoMPDetalhe::btnBonificacaoAdicionaClick(TComponent*) {
    GravaContratoAntes();
    F_Bonificacao->NovoRegistro(Q_Bonificacao);
    Q_Bonificacao->Close();
    Q_Bonificacao->Open();
}

void TF_ContratoFornecimentoMPDetalhe::btnBonificacaoAlteraClick(TComponent*) {
    // A double click on the grid arrives here too, so the button's state stands for whether the
    // contract may be changed.
    if (Q_Bonificacao->IsEmpty() || !btnBonificacaoAltera->Enabled()) return;
    GravaContratoAntes();
    F_Bonificacao->AlteraRegistro(Q_Bonificacao);
    // The sort depends on fields that may just have changed, so the list is read again.
    Q_Bonificacao->Close();
    Q_Bonificacao->Open();
}

void TF_ContratoFornecimentoMPDetalhe::btnBonificacaoRemoveClick(TComponent*) {
    if (Q_Bonificacao->IsEmpty()) return;
    GravaContratoAntes();
    F_Bonificacao->ExcluiRegistro(Q_Bonificacao, true, 0);
}

void TF_ContratoFornecimentoMPDetalhe::btnHabilitacaoAdicionaClick(TComponent*) {
    // Saves the contract first, as the new row will carry its id.
    GravaContratoAntes();
    F_Habilitacao->NovoRegistro(Q_Habilitacao);
}

void TF_ContratoFornecimentoMPDetalhe::btnHabilitacaoAlteraClick(TComponent*) {
    // The enabled test is for the double click on the grid, which works on a locked contract as
    // well.
    if (Q_Habilitacao->IsEmpty() || !btnHabilitacaoAltera->Enabled()) return;
    F_Habilitacao->AlteraRegistro(Q_Habilitacao);
}

void TF_ContratoFornecimentoMPDetalhe::btnHabilitacaoRemoveClick(TComponent*) {
    if (Q_Habilitacao->IsEmpty()) return;
    GravaContratoAntes();
    F_Habilitacao->ExcluiRegistro(Q_Habilitacao, true, 0);
}

void TF_ContratoFornecimentoMPDetalhe::btnFornecedorAdicionaClick(TComponent*) {
    GravaContratoAntes();
    // The row is started before the window is shown, so the window opens on a row that already
    // carries the contract and its rancher. A supplier row already in edit is used as it is.
    if (!EmEdicao(Q_Fornecedor)) Q_Fornecedor->Insert();
    F_Fornecedor->ShowModal();
    // Reads the suppliers again, whether or not one was added, so the list shows what is stored,
    // with property and city.
    Q_Fornecedor->Close();
    Q_Fornecedor->Open();
}

void TF_ContratoFornecimentoMPDetalhe::btnFornecedorRemoveClick(TComponent*) {
    // The button is off on the principal supplier's row and on a locked contract, so this test
    // protects both.
    if (Q_Fornecedor->IsEmpty() || !btnFornecedorRemove->Enabled()) return;
    // The contract is saved before the question is asked, so answering no still leaves its changes
    // stored.
    GravaContratoAntes();
    if (MessageDlg("Deseja excluir o registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // AfterDelete sends the deletion to the database at once; cancelling the contract later does
    // not bring the supplier back.
    Q_Fornecedor->Delete();
}

// The lookup leaves out reasons this contract already has, so one cannot be chosen twice. This
// works because each reason is stored as soon as it is posted.
void TF_ContratoFornecimentoMPDetalhe::btnCondenacaoAdicionaClick(TComponent*) {
    const Variant sigla = masterdata::Pesquisa(
        "select m.sigla, m.descricao \"Descrição\" from talpo_pec.motivo_desclassificacao m where m.ativo = 1 "
        "and not exists (select 1 from talpo_pec.contrato_mp_condenacoes c where c.sigla = m.sigla "
        "and c.id_contrato_mp = " + Numero0(IdContrato()) + ")",
        2, 3, pgWordSearch);
    if (sigla.IsNull()) return;
    Q_Condenacao->Insert();
    Q_Condenacao->FieldByName("sigla")->SetValue(sigla);
    Q_Condenacao->Post();
    // Only the short code was set; the new read brings its number and description and the sorted
    // order.
    Q_Condenacao->Close();
    Q_Condenacao->Open();
}

void TF_ContratoFornecimentoMPDetalhe::btnCondenacaoRemoveClick(TComponent*) {
    if (Q_Condenacao->IsEmpty()) return;
    // Asked before the deletion because it is stored at once.
    if (MessageDlg("Deseja excluir o registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    Q_Condenacao->Delete();
}

// An index whose segmentation is "ER" needs a region. An empty region reads as 0, so null and 0
// are both turned away; other indexes may go without one.
void TF_ContratoFornecimentoMPDetalhe::Q_IndiceBeforePost(TDataSet* DataSet) {
    if (DataSet->FieldByName("segmentar")->AsString() == "ER" &&
        DataSet->FieldByName("id_regiao_compra_materia_prima")->AsFloat() == 0) {
        MessageDlg("Atenção! É Necessário informar a Região!", mtError, {mbOK});
        Abort();
    }
}

// Supplier rows have no dates of their own, so the contract's period is used as it stands in the
// window. The check also covers the principal row when it is made or changed from code.
void TF_ContratoFornecimentoMPDetalhe::Q_FornecedorBeforePost(TDataSet* DataSet) {
    ValidaConflitoVigenciaContrato(DataSet->FieldByName("id_contrato_mp")->AsFloat(),
                                   DataSet->FieldByName("id_pecuarista")->AsFloat(),
                                   DataSet->FieldByName("id_propriedade_rural")->AsFloat(),
                                   MainTable->FieldByName("data_vigencia_inicial")->AsDateTime(),
                                   MainTable->FieldByName("data_vigencia_final")->AsDateTime());
}

// The button works on a row that is not principal, in a contract whose stored situation is "D".
// The principal row has to stay, as it mirrors the rancher and property of the contract. The table
// is tested too, since it is given from outside.
void TF_ContratoFornecimentoMPDetalhe::Q_FornecedorAfterScroll(TDataSet* DataSet) {
    btnFornecedorRemove->SetEnabled(!DataSet->IsEmpty() && DataSet->FieldByName("principal")->AsFloat() == 0 &&
                                    MainTable && MainTable->FieldByName("situacao_aprovacao")->AsString() == "D");
}

// Sets the two texts by the query's own rules, so the grid is right before the next read. A sex
// other than "M" or "F" leaves its text empty.
void TF_ContratoFornecimentoMPDetalhe::Q_BonificacaoBeforePost(TDataSet* DataSet) {
    DataSet->FieldByName("descricao_tipo")
        ->SetAsString(DataSet->FieldByName("tipo_valor")->AsString() == "P" ? "Percentual" : "Valor");
    const std::string sexo = DataSet->FieldByName("sexo")->AsString();
    DataSet->FieldByName("descricao_sexo")->SetAsString(sexo == "M" ? "Macho" : sexo == "F" ? "Fêmea" : "");
}

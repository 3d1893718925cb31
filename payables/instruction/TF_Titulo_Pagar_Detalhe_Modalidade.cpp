/*
 * Runs the window that edits one payment instruction of a title, with a page per bank whose
 * controls and behaviour come from data tables. CreateComponents builds everything, Liga attaches
 * the two datasets, and FormShow picks the bank's page and sets it up for the kind of payment.
 * Each set-up applies the bank's table rows first, then the exceptions coded by bank, then the
 * payee defaults, because the defaults test which panels the rules left visible. The current
 * instruction (MainTable), its title (Titulo) and the layout text leiaute_pagfor are shared by
 * nearly all steps. Saving passes through the PIX checks of bank 41 before the base class stores
 * the record.
 */
#include "payables/instruction/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/instruction/ModalidadeTelas.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

#include <sstream>
#include <vector>

using namespace platform;
using namespace modalidade;

// Global pointer to the window; the destructor resets it, so it does not outlive the instance it
// names.
TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

// The GPS payment codes and the identification each asks for: 1 DEBCAD,
// 2 reference, 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP, 8 NB, 9 collection title number.
struct CodigoGPS {
    // Four digits kept as text, since the value goes into the query as a quoted literal.
    const char* codigo;
    // Shown to the user in the query's second column; accents and slashes go into the SQL
    // unchanged.
    const char* descricao;
    // One of the identification digits listed above, as text; the generated query sorts by it.
    const char* tipo;
};
// The order of the rows here is not the order the user sees, because MontaTipoDocUnb sorts its
// result by identification kind.
constexpr CodigoGPS CodigosGPS[] = {
    {"1007", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1104", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1120", "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {"1147", "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% - NIT/PIS/PASEP", "7"},
    {"1201", "Contribuinte Individual - DEBCAD (prestador de serviço)", "1"},
    {"1406", "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1457", "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1503", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1554", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1600", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1651", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1708", "Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
    {"2003", "Simples - CNPJ", "3"},
    {"2011", "Simples Reclamatória Trabalhista - CNPJ", "3"},
    {"2020", "Simples - Outras Entidades - CNPJ", "3"},
    {"2100", "Empresas em Geral CNPJ", "3"},
    {"2119", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades - CNPJ", "3"},
    {"2208", "Empresas em Geral CEI", "6"},
    {"2216", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades - CEI", "6"},
    {"2305", "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", "3"},
    {"2321", "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", "6"},
    {"2402", "Órgãos do Poder Público - CNPJ", "3"},
    {"2429", "Órgãos do Poder Público - CEI", "6"},
    {"2437", "Órgãos do Poder Público - Aquisição de Produção Rural de Pessoa Física - CNPJ", "3"},
    {"2445", "Órgãos do Poder Público - Contratação de Serviço - CNPJ", "3"},
    {"2500", "Recolhimento sobre Receita de Espetáculo Desportivo - CNPJ", "3"},
    {"2607", "Recolhimento sobre a Comercialização de Produto Rural CNPJ", "3"},
    {"2615", "Comercialização de Produto Rural - Outras Entidades - CNPJ", "3"},
    {"2631", "Contribuição Retida sobre Nota Fiscal/Fatura da Prestadora de Serviço - CNPJ", "3"},
    {"2640", "Contribuição Retida sobre Nota Fiscal/Fatura - Órgão do Poder Público - CNPJ", "3"},
    {"2658", "Contribuição Retida sobre Nota Fiscal/Fatura da Prestadora de Serviço - CEI", "6"},
    {"2682", "Contribuição Retida sobre Nota Fiscal/Fatura - Órgão do Poder Público - CEI", "6"},
    {"2704", "Comercialização de Produto Rural - Pessoa Física - CEI", "6"},
    {"2712", "Comercialização de Produto Rural - Pessoa Física - Outras Entidades - CEI", "6"},
    {"2801", "Reclamatória Trabalhista - CEI", "6"},
    {"2810", "Reclamatória Trabalhista - Outras Entidades - CEI", "6"},
    {"2909", "Reclamatória Trabalhista - CNPJ", "3"},
    {"2917", "Reclamatória Trabalhista - Outras Entidades - CNPJ", "3"},
    {"3000", "Acréscimos Legais (ACAL) - CNPJ", "3"},
    {"3107", "Acréscimos Legais (ACAL) - CEI", "6"},
    {"3204", "Acréscimos Legais (ACAL) - DEBCAD", "1"},
    {"4006", "Pagamento de Débito - DEBCAD", "1"},
    {"4103", "Pagamento de Débito - CNPJ", "3"},
    {"4200", "Pagamento de Débito - Número do Título de Cobrança", "9"},
    {"4308", "Pagamento de Débito Administrativo - Número do Título de Cobrança", "9"},
    {"4316", "Parcelamento de Débito - CNPJ", "3"},
    {"5037", "Depósito Recursal - CNPJ", "3"},
    {"5045", "Depósito Recursal - Outras Entidades - CNPJ", "3"},
    {"5053", "Depósito Judicial - CNPJ", "3"},
    {"5061", "Depósito Judicial - Outras Entidades - CNPJ", "3"},
    {"5088", "Depósito Judicial - Parcelamento - CNPJ", "3"},
    {"5096", "Depósito Judicial - Débito - CNPJ", "3"},
    {"5100", "Depósito Judicial - Acréscimos Legais - CNPJ", "3"},
    {"5118", "Depósito Judicial - Reclamatória Trabalhista - CNPJ", "3"},
    {"5126", "Depósito Judicial - Comercialização de Produto Rural - CNPJ", "3"},
    {"5134", "Depósito Judicial - Espetáculo Desportivo - CNPJ", "3"},
    {"6009", "Contribuinte Individual - Referência", "2"},
    {"6106", "Segurado Facultativo - Referência", "2"},
    {"6203", "Segurado Especial - Referência", "2"},
    {"6300", "Empregado Doméstico - Referência", "2"},
    {"6408", "Débito em Cobrança Administrativa - CNPJ", "3"},
    {"6432", "Débito em Cobrança Administrativa - CEI", "6"},
    {"6440", "Débito em Cobrança Administrativa - DEBCAD", "1"},
    {"6459", "Devolução de Benefício - NB", "8"},
    {"6467", "Débito em Cobrança Administrativa - NIT/PIS/PASEP", "7"},
    {"8001", "Financiamento Imobiliário - Referência", "2"},
    {"8109", "Financiamento Imobiliário - Prestação - Referência", "2"},
    {"8133", "Aluguel de Imóveis - Referência", "2"},
    {"8141", "Venda de Imóveis - Referência", "2"},
    {"8150", "Taxa de Ocupação de Imóveis - Referência", "2"},
    {"8168", "Reembolso de Despesas de Imóveis - Referência", "2"},
    {"8176", "Venda de Bens Móveis - Referência", "2"},
    {"8206", "Arrendamento de Imóveis - Referência", "2"},
    {"8257", "Outras Receitas Patrimoniais - Referência", "2"},
    {"9008", "Devolução de Benefício Pago Indevidamente - NB", "8"},
    {"9016", "Devolução de Benefício Pago Indevidamente - Parcelamento - NB", "8"},
};
// Stops the build when a row is added or lost by accident; a deliberate change to the table must
// change this number too.
static_assert(std::size(CodigosGPS) == 76);

// One Citibank branch, turned into a row of a query by MontaFilialCitiBank.
struct FilialCitiBank {
    // Text with leading zeros: "001" would lose its form as a number.
    const char* codigo;
    // Branch name in capitals, as the lookup shows it.
    const char* filial;
};
// The codes have gaps (after "001" comes "003"), so a branch must be found by its code and not by
// its position.
constexpr FilialCitiBank FiliaisCitiBank[] = {
    {"001", "SÃO PAULO"},      {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},       {"006", "RECIFE"},
    {"007", "SALVADOR"},       {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"},   {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

// Makes an SQL text literal by wrapping the text in quotes and doubling each quote inside it:
// D'Oeste becomes 'D''Oeste', and an empty text becomes two quotes. Everything put into the two
// generated queries goes through here, so a description with an apostrophe cannot break the
// statement.
std::string Aspas(const std::string& texto) {
    std::string saida = "'";
    for (const char c : texto) saida += c == '\'' ? std::string("''") : std::string(1, c);
    return saida + "'";
}

// Turns the table into a query, so that a constant list can be used wherever the window expects
// SQL. Each row becomes one SELECT on dual; the first reads SELECT '1007' "Código", and so on. The
// quoted column names keep their capitals and accents, and code that reads the result must use
// them exactly.
std::string MontaTipoDocUnb() {
    std::string sql = "SELECT /*PRG #6018 */ * FROM (\n";
    bool primeiro = true;
    for (const CodigoGPS& c : CodigosGPS) {
        // The separator goes before every row but the first, so 76 rows get 75 of them and the
        // statement does not end in a dangling UNION ALL.
        if (!primeiro) sql += "UNION ALL\n";
        primeiro = false;
        // In a UNION the first SELECT names the columns; repeating the names on each row keeps the
        // result right whichever row comes first.
        sql += "SELECT " + Aspas(c.codigo) + " \"Código\", " + Aspas(c.descricao) + " \"Descrição\", " + Aspas(c.tipo) +
               " \"Tipo documento\" FROM dual\n";
    }
    // The kinds are single digits, so sorting them as text gives the same order as sorting them as
    // numbers. The order of the codes within one kind is left to the database.
    return sql + ") GPS ORDER BY \"Tipo documento\"";
}

// Same construction as MontaTipoDocUnb with two columns. It has no ORDER BY, so the order of the
// table above is not guaranteed in the result.
std::string MontaFilialCitiBank() {
    std::string sql = "SELECT /*PRG #6018 */ * FROM (\n";
    bool primeiro = true;
    for (const FilialCitiBank& f : FiliaisCitiBank) {
        if (!primeiro) sql += "UNION ALL\n";
        primeiro = false;
        sql += "SELECT " + Aspas(f.codigo) + " \"Código\", " + Aspas(f.filial) + " \"Filial\" FROM dual\n";
    }
    return sql + ") FILIAIS";
}

// Splits a list of names at blanks. Repeated, leading and trailing blanks give no empty names, and
// a null or empty list gives an empty vector, so the loops over a row's unused columns do nothing.
std::vector<std::string> Nomes(const char* lista) {
    std::vector<std::string> nomes;
    std::istringstream entrada(lista ? lista : "");
    std::string nome;
    while (entrada >> nome) nomes.push_back(nome);
    return nomes;
}

// "a=b;c=d" into its pairs; a piece without "=" is its own value and caption.
std::vector<std::pair<std::string, std::string>> Itens(const char* texto) {
    std::vector<std::pair<std::string, std::string>> itens;
    std::istringstream entrada(texto ? texto : "");
    std::string item;
    // An empty piece between two semicolons still yields an item, with empty value and caption,
    // while a semicolon at the very end adds nothing.
    while (std::getline(entrada, item, ';')) {
        // Cuts at the first "=" only, so a caption may contain the sign: "1=A=B" gives the value
        // "1" and the caption "A=B".
        const size_t igual = item.find('=');
        if (igual == std::string::npos) itens.emplace_back(item, item);
        else itens.emplace_back(item.substr(0, igual), item.substr(igual + 1));
    }
    return itens;
}

// Null, empty and all-blank values count as empty, but "0" does not. Where a zero bank code must
// also count as missing, the callers add their own test for a value above zero.
bool Vazio(const TField* f) { return f->IsNull() || Trim(f->AsString()).empty(); }

// Title of the message boxes with which Grava refuses an instruction.
constexpr const char* AvisoPix = ".:: Opção Não Disponível ::.";

} // namespace

// Resets the global only if it still points to this instance, so destroying an older window does
// not wipe the pointer to a newer one.
TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
    if (F_Titulo_Pagar_Detalhe_Modalidade == this) F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
}

// Attaches the instruction and its title. It needs CreateComponents to have run, as the two data
// sources are made there. MainTable is not changed here: FormShow takes over the new query, so a
// call made while the window is open reaches the rules at the next show. Much of the code accepts
// a null title and then skips what depends on it.
void TF_Titulo_Pagar_Detalhe_Modalidade::Liga(TQuery* modalidades, TDataSet* titulo) {
    Q_Titulo_Modalidade = modalidades;
    Titulo = titulo;
    DS_Modalidade->SetDataSet(modalidades);
    DS_Titulo->SetDataSet(titulo);
}

// ---- Creation ----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::CreateComponents() {
    // Comes first because the buttons below are placed on ToolBar1, which this method does not
    // create itself.
    TF_DetailGrid2::CreateComponents();
    SetName("F_Titulo_Pagar_Detalhe_Modalidade");
    SetCaption("Modalidade de Pagamento");
    // Both data sources must exist before any data-aware control, since each control is given its
    // source when it is made. Their datasets follow later, through Liga.
    DS_Modalidade = CreateComponent<TDataSource>(this, "DS_Modalidade");
    DS_Titulo = CreateComponent<TDataSource>(this, "DS_Titulo");
    B_AtualizaCadForn = framework::Botao(this, ToolBar1, "B_AtualizaCadForn", "&Atualizar Fornecedor");
    B_Leitor = framework::Botao(this, ToolBar1, "B_Leitor", "&Leitor");
    pnlCabecalho = framework::Painel(this, this, "pnlCabecalho");
    framework::Rotulo(this, pnlCabecalho, "lblBanco", "Banco");
    DBEdit2 = framework::Campo<TDBEdit>(this, pnlCabecalho, "DBEdit2", DS_Modalidade, "CODIGO_BANCO_MODALIDADE");
    SpeedButton6 = framework::Botao(this, pnlCabecalho, "SpeedButton6", "...", "Pesquisa Banco");
    SpeedButton7 = framework::Botao(this, pnlCabecalho, "SpeedButton7", "...", "Cadastrar Bancos");
    DBText_BancoModalidade = framework::Campo<TDBText>(this, pnlCabecalho, "DBText_BancoModalidade", DS_Modalidade,
                                                       "BANCO_MODALIDADE");
    pnlObservacao = framework::Painel(this, pnlCabecalho, "pnlObservacao");
    framework::Rotulo(this, pnlObservacao, "lblObservacao", "Observação");
    framework::Campo<TDBEdit>(this, pnlObservacao, "edtObservacaoPagFor", DS_Titulo, "OBSERVACAO_PAGFOR");
    PageControl1 = framework::Paginas(this, this, "PageControl1");
    // Has to run before the lookups by name just below, which fetch controls that exist only
    // because the page data declares them.
    CriaPaginas();
    DBEdit1 = Controle<TDBEdit>("DBEdit1");
    DBComboBox1 = Controle<TComboBox>("DBComboBox1");
    dbFormaLancamento = Controle<TComboBox>("dbFormaLancamento");
    // The captions are added in table order, so an item's index in the combo is also its index in
    // ModalidadesBB. PadraoModalidadeBB relies on this to turn the chosen item into a code;
    // sorting the combo or inserting an item by hand would store the wrong kind.
    for (const ModalidadeBB& m : ModalidadesBB) dbFormaLancamento->Items.Add(m.legenda);

    CriaCodigoBarras();
    Q_Grid = framework::Consulta(this, "Q_Grid", "");
    DS_Grid = framework::Fonte(this, "DS_Grid", Q_Grid);
    Upd_Grid = CreateComponent<TUpdateSQL>(this, "Upd_Grid");
    CriaListaBoleto();
    // The company paying the title; PadroesFavorecido sets the parameter and reopens the query to
    // fill in the payer's name, person type and document.
    Q_EmpresaLocal = framework::Consulta(
        this, "Q_EmpresaLocal",
        "SELECT /*PRG #6018 */ CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM TALPO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa");
    // This list and the three after it are filtered by the bank code, so each has to be reopened
    // with a new parameter when the instruction's bank changes.
    Q_ModalidadePagFor = framework::Consulta(
        this, "Q_ModalidadePagFor",
        "SELECT /*PRG #6018 */ modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao "
        "FROM talpo_fin.v_descricao_modalidade_pagto WHERE codigo_banco = :codigo_banco ORDER BY descricao_modalidade");
    // The pair of a column and "descricao_" plus the column is not free to change: lookups of kind
    // 'U' derive both field names from the column they edit. The two queries below follow the same
    // pattern.
    Q_FinalidadeDocPagto = framework::Consulta(
        this, "Q_FinalidadeDocPagto",
        "SELECT /*PRG #6018 */ finalidade_doc, descricao_finalidade_doc FROM talpo_fin.v_finalidade_doc_pagto "
        "WHERE codigo_banco = :codigo_banco");
    Q_CompTipoServicoPagto = framework::Consulta(
        this, "Q_CompTipoServicoPagto",
        "SELECT /*PRG #6018 */ comp_tipo_servico, descricao_comp_tipo_servico FROM talpo_fin.v_comp_tipo_servico_pagto "
        "WHERE codigo_banco = :codigo_banco");
    Q_FinalidadeTedPagto = framework::Consulta(
        this, "Q_FinalidadeTedPagto",
        "SELECT /*PRG #6018 */ finalidade_ted, descricao_finalidade_ted FROM talpo_fin.v_finalidade_ted_pagto "
        "WHERE codigo_banco = :codigo_banco");

    SpeedButton7->OnClick = [this](TComponent* s) { SpeedButton7Click(s); };
    DBEdit2->OnExit = [this](TComponent* s) { DBEdit2Exit(s); };
    // Saving goes through this window's own handler, so that the PIX key is processed before the
    // base class saves.
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
    CriaFormasLancamento();
    // Last: it makes only the controls the pages still lack.
    CriaCamposFavorecido();
}

// Pages come first because the control rows name them as parents. Within the control table order
// matters for the same reason: a container's row has to precede the rows of what it contains.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaPaginas() {
    for (const PaginaBanco& pagina : PaginasBanco) framework::Aba(this, PageControl1, pagina.aba, pagina.legenda);
    for (const modalidade::Controle& def : Controles) CriaControle(def);
}

// A control as the pages' data declares it; one the window already has is kept.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaControle(const modalidade::Controle& def) {
    // The name is the key: if two rows share one, the first wins and the second is dropped, even
    // if its kind or parent differs.
    if (FindComponent(def.nome)) return;
    // The parent is searched among the components made so far. A misspelled parent, one declared
    // further down, or one that cannot hold controls ends in the exception below while the window
    // is being created, not in a control that silently fails to appear.
    auto* pai = dynamic_cast<TWinControl*>(FindComponent(def.pai));
    if (!pai) throw std::logic_error(std::string("Controle sem pai: ") + def.nome);
    switch (def.tipo) {
    case 'C': framework::Paginas(this, pai, def.nome); break;
    // The parent of an 'A' row must be a page control; the cast takes that for granted.
    case 'A': framework::Aba(this, static_cast<TPageControl*>(pai), def.nome, def.legenda); break;
    case 'P': framework::Painel(this, pai, def.nome); break;
    case 'L': framework::Rotulo(this, pai, def.nome, def.legenda); break;
    // Page buttons show "..." whatever caption their row gives.
    case 'B': framework::Botao(this, pai, def.nome, "..."); break;
    case 'E': framework::Campo<TDBEdit>(this, pai, def.nome, DS_Modalidade, def.campo); break;
    // Kind 'D' displays a column as text and offers no editing.
    case 'D': framework::Campo<TDBText>(this, pai, def.nome, DS_Modalidade, def.campo); break;
    case 'M': framework::Campo<TDBMemo>(this, pai, def.nome, DS_Modalidade, def.campo); break;
    case 'K': {
        auto* caixa = framework::Campo<TDBCheckBox>(this, pai, def.nome, DS_Modalidade, def.campo, def.legenda);
        // The column stores the texts "1" and "0", so code that tests such a box compares with
        // "1", as AplicaRegras does for PAGAMENTO_FGTS.
        caixa->ValueChecked = "1";
        caixa->ValueUnchecked = "0";
        break;
    }
    case 'R':
    // The lower-case kind differs in one point: the choice edits a column of the title and not of
    // the instruction.
    case 'r': {
        auto* grupo = framework::Campo<TDBRadioGroup>(this, pai, def.nome, def.tipo == 'R' ? DS_Modalidade : DS_Titulo,
                                                      def.campo, def.legenda ? def.legenda : "");
        // Items and Values are filled in step, because the position links a caption to the value
        // stored for it. For "1=CNPJ;2=CPF" the user sees CNPJ and CPF, and the column receives 1
        // or 2. A piece without "=" stores its own caption.
        for (const auto& [valor, legenda] : Itens(def.itens)) {
            grupo->Items.Add(legenda);
            grupo->Values.Add(valor);
        }
        break;
    }
    // Kind 'G' is a choice tied to no column: it steers the screen and is not saved by itself. It
    // starts on its first item, and any value before an "=" is dropped because only the captions
    // are used.
    case 'G': {
        auto* grupo = CreateComponent<TRadioGroup>(this, def.nome);
        grupo->SetParent(pai);
        for (const auto& item : Itens(def.itens)) grupo->Items.Add(item.second);
        grupo->SetItemIndex(0);
        break;
    }
    // Kind 'T' is a plain entry box without a column, so whatever is typed in it has to be read by
    // code.
    case 'T': {
        auto* edit = CreateComponent<TEdit>(this, def.nome);
        edit->SetParent(pai);
        break;
    }
    case 'U': {
        auto* lista = framework::Campo<TDBLookupComboBox>(this, pai, def.nome, DS_Modalidade, def.campo);
        // For this kind the row's item text is the name of a component, so a data source of that
        // name must exist by the time the row is processed.
        lista->SetListSource(Controle<TDataSource>(def.itens));
        // For example, the column FINALIDADE_DOC gives the key finalidade_doc and the shown field
        // descricao_finalidade_doc, both of them columns of Q_FinalidadeDocPagto.
        lista->KeyField = LowerCase(def.campo);
        lista->ListField = "descricao_" + lista->KeyField;
        break;
    }
    case 'O': {
        auto* combo = CreateComponent<TComboBox>(this, def.nome);
        combo->SetParent(pai);
        // Only captions are kept; code that needs a code for the chosen item has to map it by
        // index or text.
        for (const auto& item : Itens(def.itens)) combo->Items.Add(item.second);
        break;
    }
    // A mistyped kind in the data stops the creation of the window, so it shows up at the first
    // opening.
    default: throw std::logic_error(std::string("Tipo de controle desconhecido: ") + def.nome);
    }
    // Edits and memos have no caption of their own, so they get a separate label. It is named
    // "lbl_" plus the control's name, which lets other code find it and change its caption.
    if (def.legenda && (def.tipo == 'E' || def.tipo == 'M'))
        framework::Rotulo(this, pai, ("lbl_" + std::string(def.nome)).c_str(), def.legenda);
}

// Prepares the query texts that stay the same for the life of the window; nothing is opened here.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate(TComponent* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    SQL_TipoDocUnb = MontaTipoDocUnb();
    SQL_FilialCitiBank = MontaFilialCitiBank();
    // Yields a single row of nulls that gives a grid its three columns. The casts are what gives
    // each column a text type with room for 100 characters; a bare NULL carries no useful width.
    SQL_Boleto = "SELECT /*PRG #6018 */ CAST(NULL AS varchar(100)) DESCRICAO_CAMPO, CAST(NULL AS varchar(100)) "
                 "VALOR_CAMPO, CAST(NULL AS varchar(100)) NOME_CAMPO FROM DUAL";
    // The button works only if a callback for registering banks was supplied. FormShow repeats
    // this test, because the callback may be assigned after the window was created.
    SpeedButton7->SetEnabled(static_cast<bool>(CadastrarBancos));
}

// ---- Showing -------------------------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe_Modalidade::Inserindo() const {
    // True only while a new instruction is being entered, not while a saved one is edited. Most
    // defaults depend on it, so that opening an old instruction does not replace what was stored.
    return MainTable && MainTable->State() == TDataSetState::dsInsert;
}

std::string TF_Titulo_Pagar_Detalhe_Modalidade::Modalidade() const {
    // Empty when there is no open dataset. Kinds are compared as text, so leading zeros count:
    // "01" is not "1", and Citibank uses three digits, as in "073".
    return MainTable && MainTable->Active() ? MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString() : std::string();
}

int TF_Titulo_Pagar_Detalhe_Modalidade::Banco() const {
    // Zero stands for "no bank", whether the dataset is missing or closed or the column is null.
    // AplicaRegras has no case for it, so it ends in the default branch.
    if (!MainTable || !MainTable->Active()) return 0;
    const TField* banco = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE");
    return banco->IsNull() ? 0 : static_cast<int>(banco->AsInteger());
}

// Brings the window in line with the current instruction. The order carries meaning: page by bank,
// reset of the entry helpers, the opening blocks of Bradesco and HSBC, defaults that may change
// the kind, the rules for that kind, supplier data, PIX clearing, and last the lock for a separate
// payee.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(TComponent* Sender) {
    FirstTabField = DBEdit2;
    SpeedButton7->SetEnabled(static_cast<bool>(CadastrarBancos));
    // Without a query from Liga the window goes on with the dataset the base class already has.
    if (Q_Titulo_Modalidade) MainTable = Q_Titulo_Modalidade;
    B_Novo->SetEnabled(true);
    // Must happen before MostraTabBanco, which uses the layout to choose between the two pages of
    // bank 237. While inserting, the layout keeps the value it had before the show.
    if (MainTable->State() == TDataSetState::dsEdit) leiaute_pagfor = MainTable->FieldByName("LEIAUTE_PAGFOR")->AsString();
    Controle("pnlPagadorItau")->SetVisible(false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    Q_Grid->Close();
    // The two PIX kinds skip the handler for the payee's bank, as they need not have one and
    // LimpaContaDoPix may clear it further down.
    const std::string modalidadeAberta = Modalidade();
    if (modalidadeAberta != "45" && modalidadeAberta != "47" && !Trim(Controle<TDBEdit>("DBEdit19")->Text()).empty())
        BancoFornecedorExit(Controle("DBEdit19"));
    // Text left in these boxes from the instruction shown before would look like input for this
    // one, so each show starts with them empty.
    for (const char* nome : {"ed_Codigo_Barra", "edtCodBarHSBC", "edtCodBarBB", "edtCodBarReal", "edtCodBarUnb",
                             "edtCodBarCtb", "edtCodBarItau", "edtCodBarSantander", "edtCodBarBradesco"})
        Controle<TEdit>(nome)->SetText("");
    for (const char* nome : {"rg_Linha_Barra", "rgTipoLayoutHSBC", "rgTipoLayoutBB", "rgTipoLayoutReal", "rgTipoLayoutUnb",
                             "rgTipoLayoutCtb", "rgTipoLayoutItau", "rgTipoLayoutSantander", "rgTipoLayoutBradesco",
                             "RdGTipoLayoutSicoob", "RdGTipoLayoutTributosSicoob",
                             "rgTipoLayoutSantanderCtaTriComCodigoBarra", "rgTipoLayoutBradescoCtaTriComCodigoBarra"})
        Controle<TRadioGroup>(nome)->SetItemIndex(0);
    // The pages made visible by MostraTabBanco decide which opening block runs; at most one of the
    // two does.
    if (Controle<TTabSheet>("TabBradesco")->TabVisible()) AbreNaAberturaBradesco();
    else if (Controle<TTabSheet>("TabHSBC")->TabVisible()) AbreNaAberturaHSBC();
    Controle<TTabSheet>("TabPix")->SetTabVisible(false);
    // Has to precede the set-up on the next line, because it can write a new kind of payment that
    // the rules then read.
    PadraoModalidadeBB();
    ConfiguraTelaPorBancoModalidade();
    // Only a new instruction takes over the supplier's account. This comes before the PIX
    // clearing, so that bank data just filled in for a payment by key is removed again and does
    // not stay behind.
    if (Inserindo()) ContaDoFornecedor();
    LimpaContaDoPix();
    const Variant favorecido = Titulo ? Titulo->FieldByName("CODIGO_FAVORECIDO")->AsVariant() : Variant();
    // A null or zero payee code means that the supplier itself is paid. Then the supplier may be
    // updated from here; otherwise the account belongs to the separate payee and is locked.
    const bool semFavorecido = favorecido.IsNull() || favorecido.AsFloat() == 0;
    B_AtualizaCadForn->SetEnabled(semFavorecido);
    if (!semFavorecido) TravaDadosFavorecido();
    const TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    // Remembers the payee's bank as it stands after the PIX clearing, with 0 for none.
    NovoCodBanco = bancoFornecedor->IsNull() ? 0 : bancoFornecedor->AsFloat();
    AbreLeitor();
}

// Fills gaps in the payee's account from the supplier's record, one column at a time. A value
// already present is never replaced, and nothing happens without a title.
void TF_Titulo_Pagar_Detalhe_Modalidade::ContaDoFornecedor() {
    // Each pair holds the instruction's column first and the supplier's column second; the names
    // differ between the two tables, as in digito_conta_fornecedor and digito_conta_corrente.
    static constexpr const char* Colunas[][2] = {{"codigo_banco_fornecedor", "codigo_banco"},
                                                 {"conta_corrente_fornecedor", "conta_corrente_fornecedor"},
                                                 {"digito_conta_fornecedor", "digito_conta_corrente"},
                                                 {"codigo_agencia_fornecedor", "codigo_agencia"},
                                                 {"digito_agencia_fornecedor", "digito_agencia"}};
    if (!Titulo) return;
    for (const auto& coluna : Colunas) {
        // The try block is inside the loop, so a failure on one column does not keep the others
        // from being filled.
        try {
            TField* campo = MainTable->FieldByName(coluna[0]);
            if (!Vazio(campo)) continue;
            const Variant valor = u_talpo::BuscaValor("TALPO_MAT.Fornecedor", coluna[1], "Codigo_Fornecedor", "",
                                                      Titulo->FieldByName("Codigo_Fornecedor")->AsVariant());
            // A null result is not written, which leaves the field exactly as it was.
            if (!valor.IsNull()) campo->SetAsVariant(valor);
        } catch (const std::exception&) {
            // An unknown supplier or column leaves the field empty.
        }
    }
}

// Opening a PIX instruction forgets the payee's bank data it does not use.
// A Banrisul PIX by bank data ("05") is paid to that account, so it keeps it.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaContaDoPix() {
    const std::string modalidade = Modalidade();
    const bool pixChave = modalidade == "45";
    // A QR code instruction is cleaned only when a saved one is opened for editing, whereas a
    // payment by key is cleaned in any state.
    const bool pixQrCode = modalidade == "47" && MainTable->State() == TDataSetState::dsEdit;
    if (!pixChave && !pixQrCode) return;
    // The key type is read before anything is cleared, since the lines below may empty TIPO_CHAVE
    // itself.
    const bool banrisulPorConta = Banco() == 41 && MainTable->FieldByName("TIPO_CHAVE")->AsString() == "05";
    if (!banrisulPorConta)
        for (const char* campo : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                                  "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            MainTable->FieldByName(campo)->Clear();
    // Key and QR code exclude each other: a payment by key drops the QR text, and a payment by QR
    // code drops the key and its type.
    if (pixChave) MainTable->FieldByName("PIX_QRCODE")->Clear();
    else
        for (const char* campo : {"TIPO_CHAVE", "CHAVE_PIX"}) MainTable->FieldByName(campo)->Clear();
}

// Locks the payee's account once it comes from a separate payee, so the instruction cannot drift
// from the title. Search buttons are found by name and passed over if absent, while fields are
// found by the column they edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::TravaDadosFavorecido() {
    for (const char* nome : {"SpeedButton29", "SpeedButton2", "SpeedButton8", "psqBancoBB1", "psqBancoReal1", "psqBancoUnb1",
                             "psqBancoCtb1", "psqBancoItau1", "psqBancoSantander1", "psqBancoBradesco"})
        if (auto* botao = dynamic_cast<TControl*>(FindComponent(nome))) botao->SetEnabled(false);
    // Written in capitals because the column names of the controls are converted to upper case
    // before the search; an entry in lower case would never match.
    static const std::vector<std::string> Campos = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                                     "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                                     "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR",
                                                     "CNPJ_CPF_FAVORECIDO"};
    // Going through all components reaches the edits on hidden bank pages too, so changing to
    // another page does not reveal an open field for the same column.
    for (TComponent* c : OwnedComponents()) {
        // The test on the data source leaves edits on the title's own columns alone, even if a
        // column has the same name there.
        if (auto* edit = dynamic_cast<TDBEdit*>(c); edit && edit->DataSource() == DS_Modalidade) {
            if (std::find(Campos.begin(), Campos.end(), UpperCase(edit->DataField())) == Campos.end()) continue;
            edit->SetReadOnly(true);
            edit->SetColor(clBtnFace);
        } else if (auto* grupo = dynamic_cast<TDBRadioGroup*>(c);
                   grupo && UpperCase(grupo->DataField()) == "TIPO_PESSOA_FAVORECIDO") {
            grupo->SetReadOnly(true);
        }
    }
}

// Shows the page of the instruction's bank and hides the rest, then sets it up. With a closed
// dataset no page is shown.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    const bool aberta = MainTable && MainTable->Active();
    const int banco = Banco();
    for (const PaginaBanco& pagina : PaginasBanco) {
        bool visivel = aberta && banco == pagina.banco;
        // Bank 237 has two pages told apart by layout: "CNAB 240" shows the page marked 2, and any
        // other text, an empty one included, shows the page marked 1. The comparison is exact, so
        // case and spacing matter.
        if (pagina.leiaute == 1) visivel = visivel && leiaute_pagfor != "CNAB 240";
        if (pagina.leiaute == 2) visivel = visivel && leiaute_pagfor == "CNAB 240";
        Controle<TTabSheet>(pagina.aba)->SetTabVisible(visivel);
    }
    V_ModalidadePagamento.clear();
    // Keeps the bank for which the pages were last chosen.
    bancoDaTela = banco;
    // These four banks take their kinds of payment from the database, so their lists must be
    // reloaded for the bank before the set-up below.
    if (banco == 41 || banco == 422 || banco == 637 || banco == 756) ReabreListasModalidade();
    ConfiguraTelaPorBancoModalidade();
}

// ---- Saving --------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    // The checks apply to bank 41 alone and come before the base class saves. Each failure shows a
    // message and then aborts, so the record is not stored and the user can correct it.
    if (Banco() == 41) {
        const std::string modalidade = Modalidade();
        // The clearing-chamber choice shows this field.
        const std::string camara = MainTable->FieldByName("CODIGO_COMPENSACAO")->AsString();
        // Chamber "009" stands for PIX here, so it is refused with any kind other than "45". The
        // reverse, kind "45" with another chamber, passes this test.
        if (camara == "009" && modalidade != "45") {
            Application->MessageBox(
                "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"", AvisoPix,
                MB_OK | MB_ICONINFORMATION);
            Abort();
        }
        if (modalidade == "45") {
            const std::string tipoChave = MainTable->FieldByName("TIPO_CHAVE")->AsString();
            if (Trim(tipoChave).empty()) {
                Application->MessageBox("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                        "campo \"Tipo PIX\" prenchido! Por favor verifique",
                                        AvisoPix, MB_OK | MB_ICONINFORMATION);
                Abort();
            }
            // Types "01" to "04" identify the payee by a key and so require one. Another type,
            // such as "05", may be saved without a key because the payment goes by bank data.
            const bool comChave = tipoChave == "01" || tipoChave == "02" || tipoChave == "03" || tipoChave == "04";
            if (comChave && Trim(MainTable->FieldByName("CHAVE_PIX")->AsString()).empty()) {
                Application->MessageBox("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                        "campo \"CHAVE PIX\" prenchido! Por favor verifique",
                                        AvisoPix, MB_OK | MB_ICONINFORMATION);
                Abort();
            }
        }
    }
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(TComponent* Sender) {
    // Runs the key field's exit handling once more before saving, so a key is processed even if
    // the save comes without the user leaving the field.
    if (MainTable && MainTable->Active() && Modalidade() == "45") DBM_chave_pixExit(Sender);
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton7Click(TComponent*) {
    if (CadastrarBancos) CadastrarBancos();
}

// ---- Screen set-up by bank and kind of payment ---------------------------------------------

bool TF_Titulo_Pagar_Detalhe_Modalidade::Visivel(const std::string& nome) const {
    // A tab sheet is hidden through its tab, so for pages the tab is what counts; for anything
    // else it is the control's own visibility.
    if (auto* aba = dynamic_cast<TTabSheet*>(FindComponent(nome))) return aba->TabVisible();
    return Controle(nome)->Visible();
}

namespace {

// Takes pages and ordinary controls in one list and uses the matching property for each, the
// counterpart of the test in Visivel.
void MostraOuEsconde(const TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nomes, bool visivel) {
    for (const std::string& nome : Nomes(nomes)) {
        if (auto* aba = dynamic_cast<TTabSheet*>(janela.FindComponent(nome))) aba->SetTabVisible(visivel);
        else janela.Controle(nome)->SetVisible(visivel);
    }
}

// Sets all named controls to the same state; an empty list changes nothing.
void Habilita(const TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nomes, bool habilitado) {
    for (const std::string& nome : Nomes(nomes)) janela.Controle(nome)->SetEnabled(habilitado);
}

// Only edits and data-aware choices can become read-only. Another kind of control named in the
// list is at most recoloured, and only when `colore` is set.
void SomenteLeitura(const TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* nomes, bool leitura, bool colore) {
    for (const std::string& nome : Nomes(nomes)) {
        TControl* c = janela.Controle(nome);
        if (auto* edit = dynamic_cast<TCustomEdit*>(c)) edit->SetReadOnly(leitura);
        else if (auto* grupo = dynamic_cast<TDBRadioGroup*>(c)) grupo->SetReadOnly(leitura);
        if (colore) c->SetColor(leitura ? clMenu : clWindow);
    }
}

// Applies every row of `linhas` that lists `modalidade`, in order; true when one did.
bool Aplica(const TF_Titulo_Pagar_Detalhe_Modalidade& janela, const std::vector<Linha>& linhas,
            const std::string& modalidade, bool colore = false) {
    bool aplicou = false;
    for (const Linha& linha : linhas) {
        // Several rows may list the same kind. They build on each other, and where two disagree
        // the later one decides.
        if (!Entre(linha.modalidades, modalidade)) continue;
        aplicou = true;
        if (linha.pagina) {
            auto* pagina = janela.Controle<TTabSheet>(linha.pagina);
            TPageControl* paginas = pagina->PageControl();
            // A page also named in `mostra` is spared from the hiding. With pages A, B and C, the
            // main page A and `mostra` "B", only C is hidden, and A becomes the active page.
            const std::vector<std::string> mantidas = Nomes(linha.mostra);
            for (int i = 0; i < paginas->PageCount(); ++i) {
                TTabSheet* outra = paginas->Pages(i);
                if (outra != pagina && std::find(mantidas.begin(), mantidas.end(), outra->Name()) == mantidas.end())
                    outra->SetTabVisible(false);
            }
            // The tab is made visible before it becomes active, because an earlier row or set-up
            // may have hidden it.
            pagina->SetTabVisible(true);
            paginas->SetActivePage(pagina);
            if (linha.legendaPagina) pagina->SetCaption(linha.legendaPagina);
        }
        MostraOuEsconde(janela, linha.mostra, true);
        // Hiding follows showing, so a name listed in both columns of one row ends up hidden.
        MostraOuEsconde(janela, linha.esconde, false);
        std::istringstream legendas(linha.legendas);
        std::string par;
        // "lblA=Conta|lblB=Valor" sets two captions. A caption may contain "=", since the cut is
        // at the first one, but not "|"; a piece without "=" is ignored.
        while (std::getline(legendas, par, '|')) {
            const size_t igual = par.find('=');
            if (igual != std::string::npos) janela.Controle(par.substr(0, igual))->SetCaption(par.substr(igual + 1));
        }
        // The same precedence as above: disabling comes after enabling, and editable after
        // read-only, so the second of each pair wins.
        Habilita(janela, linha.ativa, true);
        Habilita(janela, linha.desativa, false);
        SomenteLeitura(janela, linha.leitura, true, colore);
        SomenteLeitura(janela, linha.escrita, false, colore);
    }
    // Tells the caller whether the table knows this kind; Santander's page caption and the HSBC
    // opening depend on it.
    return aplicou;
}

// The bills-and-taxes page locks its entry as its layout choice stands: each
// showing puts the choice back on "Código de Barra", and a "Linha Digitável"
// the user picked on the page holds while the screen is set up again.
void EntradaContasTributos(TF_Titulo_Pagar_Detalhe_Modalidade& janela, const char* escolha) {
    // Calls the click handler directly with the choice as its sender. The selected item is not
    // changed, so the lock follows what is selected now.
    janela.TipoLayoutContasTributosClick(janela.Controle(escolha));
}

void HabilitaItens(TCustomRadioGroup* grupo, const std::vector<ItemPorModalidade>& itens, const std::string& modalidade) {
    // An item in the table is enabled for the listed kinds and disabled for all others: {2, "19
    // 28"} leaves item 2 open for "19" and "28" alone. Items missing from the table keep their
    // state.
    for (const ItemPorModalidade& item : itens) grupo->SetItemEnabled(item.item, Entre(item.modalidades, modalidade));
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraTelaPorBancoModalidade() {
    // Sets up the page again for the current bank and kind, and can be called repeatedly. Without
    // an open dataset it does nothing.
    if (!MainTable || !MainTable->Active()) return;
    // Both start hidden, so that a kind whose rules do not show them cannot inherit them from the
    // kind set before.
    Controle<TTabSheet>("TabPix")->SetTabVisible(false);
    pnlObservacao->SetVisible(false);
    // The rules have to finish before the payee defaults, which fill or clear columns according to
    // the panels visible at that moment.
    AplicaRegras(Banco(), Modalidade());
    PadroesFavorecido();
    AtualizaListaBoleto();
}

// Applies the bank's rows and then the conditions that tables cannot express, such as a dependence
// on a field's value. The code after Aplica overrides what a row set for the same control.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaRegras(int banco, const std::string& modalidade) {
    TDataSet* m = MainTable;
    const bool fgts = m->FieldByName("PAGAMENTO_FGTS")->AsString() == "1";
    const Variant favorecido = Titulo ? Titulo->FieldByName("CODIGO_FAVORECIDO")->AsVariant() : Variant();
    const bool semFavorecido = favorecido.IsNull() || favorecido.AsFloat() == 0;
    switch (banco) {
    case 1:
        Aplica(*this, LinhasBrasil, modalidade);
        // Kind "11" splits by the FGTS mark: with it the tax page and its panel appear, without it
        // they are hidden and the DOC purpose is set to "98". Bank 356 follows the same scheme.
        if (modalidade == "11") {
            Controle<TTabSheet>("TabTributoBB")->SetTabVisible(fgts);
            Controle("pnlFGTSBB")->SetVisible(fgts);
            if (!fgts) m->FieldByName("FINALIDADE_DOC")->SetAsString("98");
        }
        // Kind "10" needs neither bank nor account, so both are disabled. Kind "02" loses only the
        // branch and account fields and keeps the bank.
        Controle("dbeCodBancoForn")->SetEnabled(modalidade != "10");
        Habilita(*this, "dbAgFornBB dbDigAgFornBB dbCcFornBB dbDigCcFornBB", modalidade != "02" && modalidade != "10");
        Controle<TDBRadioGroup>("rgTipoServicoBB")->SetItemEnabled(0, modalidade != "05");
        Controle("rgTipoServicoDupBB")->SetEnabled(modalidade != "30" && modalidade != "31");
        Controle("pnlTipoServPagBB")->SetVisible(modalidade != "04");
        Controle("ckPagFGTSBB")->SetVisible(modalidade == "11");
        break;
    case 33: {
        PageControl1->SetActivePage(Controle<TTabSheet>("TabSantander"));
        // The combo's text is preferred; while nothing is chosen there, the description stored
        // with the instruction serves for the caption.
        std::string texto = Controle<TComboBox>("dbFormaLancamentoSantander")->Text();
        if (texto.empty()) texto = m->FieldByName("DESCRICAO_MODALIDADE")->AsString();
        // The caption is changed only if a row matched, since otherwise the active page may still
        // belong to another kind.
        if (Aplica(*this, LinhasSantander, modalidade)) {
            const bool semCodigo = Entre("16 17 18 22 23 24 25 26 27", modalidade);
            TTabSheet* ativa = Controle<TPageControl>("pgFormaLancSantander")->ActivePage();
            // Kind "16" with the text "Guia" gives "Tributos e Impostos SEM código de barras -
            // Guia"; a kind outside the list shows "Guia" alone.
            ativa->SetCaption(semCodigo ? "Tributos e Impostos SEM código de barras - " + texto : texto);
        }
        if (modalidade == "11") {
            // Bills and taxes go to the bank as miscellaneous payments.
            if (framework::EmEdicao(m)) m->FieldByName("FINALIDADE_DOC")->SetAsString("98");
            EntradaContasTributos(*this, "rgTipoLayoutSantanderCtaTriComCodigoBarra");
        }
        // The test for a separate payee matters here: a new set-up would otherwise enable the bank
        // search that TravaDadosFavorecido disabled.
        const bool bancoLivre = modalidade != "01" && semFavorecido;
        Habilita(*this, "dbeCodBancoFornSantander psqBancoSantander1", bancoLivre);
        break;
    }
    case 341:
        Aplica(*this, LinhasItau, modalidade);
        // Both PIX kinds move the choice to its third item, as indexes start at 0. It is set as a
        // user's selection, and again on every set-up.
        if (modalidade == "45" || modalidade == "47")
            Controle<TDBRadioGroup>("cxDBRG_itau_pix")->SelectByUser(2);
        Habilita(*this,
                 "dbAgFornItau dbDigAgFornItau dbCcFornItau dbDigCcFornItau lblAgFornItau lblDigAgFornItau "
                 "lblContaFornItau lblDigContaFornItau",
                 modalidade != "02" && modalidade != "10");
        // The service choices stay visible and only the items that fit the kind are open, which
        // keeps an index tied to the same meaning for every kind.
        HabilitaItens(Controle<TDBRadioGroup>("rgTipoServicoItau"), ItensServicoItau, modalidade);
        HabilitaItens(Controle<TDBRadioGroup>("rgTipoServicoDupItau"),
                      {{0, "13 30 31"}, {1, "13 30 31"}, {2, "19 28"}}, modalidade);
        break;
    case 356:
        Aplica(*this, LinhasReal, modalidade);
        if (modalidade == "11") {
            Controle<TTabSheet>("TabTributoReal")->SetTabVisible(fgts);
            Controle("pnlFGTSReal")->SetVisible(fgts);
            if (!fgts) m->FieldByName("FINALIDADE_DOC")->SetAsString("98");
        }
        Controle("pnlParcelaIpvaReal")->SetVisible(modalidade != "27");
        // Kind "01" fixes the bank, so its field and search button are closed; the account fields
        // follow their own rule on the next line.
        Habilita(*this, "dbeCodBancoFornReal psqBancoReal1", modalidade != "01");
        Habilita(*this, "dbCcFornReal dbDigCcFornReal", modalidade != "02" && modalidade != "10");
        Controle("rgTipoServicoDupReal")->SetEnabled(modalidade != "30" && modalidade != "31");
        Controle("ckPagFGTSReal")->SetVisible(modalidade == "11");
        break;
    case 409: {
        Aplica(*this, LinhasUnibanco, modalidade);
        Controle("pnlReceitaTributoUnb")->SetVisible(modalidade == "05");
        Controle("psqCodPagGPSUnb")->SetVisible(modalidade == "07");
        Controle<TDBRadioGroup>("rgCamaraCompensacaoUnb")->SetItemEnabled(2, modalidade == "01");
        auto* servico = Controle<TDBRadioGroup>("rgTipoServicoUnb");
        // The six service items fall into two groups: 0 to 3 for kinds "01" and "02", and 4 to 5
        // for "04" or while no kind is chosen. Any other kind leaves all six disabled.
        for (int i = 0; i < 4; ++i) servico->SetItemEnabled(i, modalidade == "01" || modalidade == "02");
        for (int i = 4; i < 6; ++i) servico->SetItemEnabled(i, modalidade == "04" || modalidade.empty());
        break;
    }
    case 237:
        // The two layouts of bank 237 have separate pages and separate row tables. An instruction
        // without a layout is treated as the first one.
        if (leiaute_pagfor != "CNAB 240") {
            Aplica(*this, LinhasBradesco, modalidade);
            // Written only while inserting, so that a document type saved earlier survives the
            // opening of the instruction.
            if (modalidade == "01" && Inserindo()) m->FieldByName("TIPO_DOCUMENTO")->SetAsString("05");
            if (modalidade == "07" && Inserindo()) m->FieldByName("CAMPO_LIVRE")->SetAsString("C");
            if (modalidade == "30") {
                const TField* bancoFornecedor = m->FieldByName("CODIGO_BANCO_FORNECEDOR");
                // The panel is for credit at another bank: it stays hidden while the payee's bank
                // is empty or is 237 itself.
                Controle("Panel14")->SetVisible(!Vazio(bancoFornecedor) && bancoFornecedor->AsInteger() != 237);
            }
            if (modalidade != "01") Controle("PageControl2")->SetVisible(true);
        } else {
            Aplica(*this, LinhasBradescoCNAB240, modalidade);
            if (modalidade == "11") EntradaContasTributos(*this, "rgTipoLayoutBradescoCtaTriComCodigoBarra");
            // PIX starts from the first item of the payment choice, index 0, each time the page is
            // set up.
            if (modalidade == "45" || modalidade == "47")
                Controle<TDBRadioGroup>("cxDBRG_tipo_do_pagamento")->SelectByUser(0);
            Habilita(*this,
                     "dbAgFornBradesco dbDigAgFornBradesco dbCcFornBradesco dbDigCcFornBradesco lblAgFornBradesco "
                     "lblDigAgFornBradesco lblContaFornBradesco lblDigContaFornBradesco",
                     modalidade != "02" && modalidade != "10");
            HabilitaItens(Controle<TDBRadioGroup>("rgTipoServicoBradesco"), ItensServicoBradesco, modalidade);
            HabilitaItens(Controle<TDBRadioGroup>("rgTipoServicoDupBradesco"),
                          {{0, "30 31"}, {1, "13 30 31"}, {2, "19 28"}}, modalidade);
        }
        break;
    case 745:
        Aplica(*this, LinhasCitibank, modalidade);
        Controle("pnlFilialCCCtb")->SetVisible(modalidade == "073");
        // Tested after the rows were applied, since they decide whether this page is shown; the
        // branch is then handled as if the user had just left its field.
        if (Visivel("TabCreditoCCCtb")) dbeFilialCitiBankExit(Controle("dbeFilialCitiBank"));
        break;
    default:
        // HSBC is set up by the show; Banrisul, Safra, Sofisa and SICOOB by
        // their kinds from the database; other banks have no page.
        ConfiguraBancoLista(banco);
        break;
    }
}

// The payee's name and document follow the title unless the bank's page has
// no place for them.
void TF_Titulo_Pagar_Detalhe_Modalidade::PadroesFavorecido() {
    TDataSet* m = MainTable;
    if (!Titulo) return;
    const bool novo = Inserindo();
    // True as soon as one of the named pages or panels is visible, so a bank page without room for
    // the payee gets no hidden value.
    auto algumVisivel = [this](std::initializer_list<const char*> nomes) {
        for (const char* nome : nomes)
            if (Visivel(nome)) return true;
        return false;
    };
    // Three conditions protect the name: the instruction is new, the field is empty, and a visible
    // panel shows it. An entry made by the user is therefore kept when the screen is set up again.
    if (novo && Vazio(m->FieldByName("RAZAO_SOCIAL_FAVORECIDO")) &&
        algumVisivel({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander",
                      "pnlFavorecidoUnb", "pnlFavorecidoCtb", "TabBradesco", "TabBradescoCNAB240", "TabHSBC",
                      "PnlFavorecidoSicoob"}))
        m->FieldByName("RAZAO_SOCIAL_FAVORECIDO")->SetAsString(Titulo->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString());
    const bool itau = Visivel("pnlFavorecidoItau");
    if (itau) {
        // Closed first so that reopening reads the company of the current title and not that of an
        // earlier one.
        Q_EmpresaLocal->Close();
        Q_EmpresaLocal->ParamByName("codigo_empresa")->SetValue(Titulo->FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
        Q_EmpresaLocal->Open();
        // The drawer and payer of the Itaú page are filled for saved instructions too, but only
        // where they are empty.
        if (Vazio(m->FieldByName("RAZAO_SOCIAL_SACADOR")))
            m->FieldByName("RAZAO_SOCIAL_SACADOR")->SetAsVariant(m->FieldByName("RAZAO_SOCIAL_FAVORECIDO")->AsVariant());
        // The name alone decides for all three payer columns, so an empty name also replaces a
        // person type or document already there. If the company is not found, nothing is written.
        if (!Q_EmpresaLocal->IsEmpty() && Vazio(m->FieldByName("RAZAO_SOCIAL_PAGADOR"))) {
            m->FieldByName("RAZAO_SOCIAL_PAGADOR")->SetAsVariant(Q_EmpresaLocal->FieldByName("RAZAO_SOCIAL")->AsVariant());
            m->FieldByName("TIPO_PESSOA_PAGADOR")->SetAsVariant(Q_EmpresaLocal->FieldByName("TIPO_PESSOA")->AsVariant());
            m->FieldByName("CNPJ_CPF_PAGADOR")->SetAsVariant(Q_EmpresaLocal->FieldByName("CGC")->AsVariant());
        }
    }
    // Person type and document are copied together, so that the type always fits the number next
    // to it.
    if (novo && Vazio(m->FieldByName("CNPJ_CPF_FAVORECIDO")) &&
        algumVisivel({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
                      "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander", "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"})) {
        m->FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsVariant(Titulo->FieldByName("TIPO_PESSOA_FORNECEDOR")->AsVariant());
        m->FieldByName("CNPJ_CPF_FAVORECIDO")->SetAsVariant(Titulo->FieldByName("CGC_FORNECEDOR")->AsVariant());
    }
    if (itau && Vazio(m->FieldByName("CNPJ_CPF_SACADOR"))) {
        m->FieldByName("TIPO_PESSOA_SACADOR")->SetAsVariant(m->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsVariant());
        m->FieldByName("CNPJ_CPF_SACADOR")->SetAsVariant(m->FieldByName("CNPJ_CPF_FAVORECIDO")->AsVariant());
    }
    const Variant favorecido = Titulo->FieldByName("CODIGO_FAVORECIDO")->AsVariant();
    // For a new instruction a separate payee takes precedence over the supplier: its columns
    // replace what is there, filled or not, and a null in the title empties the column.
    if (novo && !favorecido.IsNull() && favorecido.AsFloat() != 0) {
        static constexpr const char* DoTitulo[][2] = {
            {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO_CCE"}, {"CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO"},
            {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"}, {"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
            {"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"},     {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
            {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"}, {"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"}};
        for (const auto& par : DoTitulo) m->FieldByName(par[0])->SetAsVariant(Titulo->FieldByName(par[1])->AsVariant());
    }
    // A saved instruction keeps its payee data even if the current page hides it; only a new one
    // is cleaned below.
    if (!novo) return;
    // Says where each bank shows the payee's name and where its document. Banks with one place for
    // both repeat the same name in the two fields.
    struct PainelBanco {
        int banco;
        int leiaute; // 0 any, 1 other than "CNAB 240", 2 "CNAB 240"
        const char* favorecido;
        const char* dados;
    };
    static constexpr PainelBanco Paineis[] = {
        {341, 0, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
        {237, 1, "TabBradesco", "TabBradesco"},
        {237, 2, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
        {1, 0, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
        {33, 0, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
        {41, 0, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido"},
        {422, 0, "PnlSafraFavorecido", "PnlSafraFavorecido"},
        {356, 0, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
        {409, 0, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
        {745, 0, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
        {399, 0, "TabHSBC", "TabHSBC"},
        {637, 0, "pnlSofisaFavorecido", "pnlSofisaFavorecido"},
        {756, 0, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"},
    };
    const int banco = Banco();
    const bool cnab240 = leiaute_pagfor == "CNAB 240";
    // Comes last because the steps above may have filled the columns. For bank 237 with "CNAB 240"
    // the row marked 1 is skipped and the row marked 2 is used.
    for (const PainelBanco& p : Paineis) {
        if (p.banco != banco || (p.leiaute == 1 && cnab240) || (p.leiaute == 2 && !cnab240)) continue;
        // A value the user cannot see on this page is removed, so that it is not saved unnoticed.
        // Name and document are tested apart, as they can sit in different panels.
        if (!Vazio(m->FieldByName("RAZAO_SOCIAL_FAVORECIDO")) && !Visivel(p.favorecido))
            m->FieldByName("RAZAO_SOCIAL_FAVORECIDO")->Clear();
        if (!Vazio(m->FieldByName("CNPJ_CPF_FAVORECIDO")) && !Visivel(p.dados))
            for (const char* campo : {"TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO"}) m->FieldByName(campo)->Clear();
    }
}

// Takes the kind from the combo for bank 1 and prepares the columns that depend on it. Some values
// are forced on every call, others only on a new instruction.
void TF_Titulo_Pagar_Detalhe_Modalidade::PadraoModalidadeBB() {
    if (Banco() != 1) return;
    TDataSet* m = MainTable;
    for (const char* campo : {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"}) m->FieldByName(campo)->Clear();
    const bool novo = Inserindo();
    if (novo) {
        // Starting values for a new instruction; the person type can still be replaced by the
        // supplier's when PadroesFavorecido fills in the document.
        m->FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString("F");
        m->FieldByName("FINALIDADE_DOC")->SetAsString("20");
    }
    const int indice = dbFormaLancamento->ItemIndex();
    // With nothing chosen in the combo the index is negative; then the stored kind stays as it is
    // and the steps for single kinds are skipped.
    if (indice < 0 || indice >= static_cast<int>(std::size(ModalidadesBB))) return;
    m->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(ModalidadesBB[indice].codigo);
    auto esvazia = [m](std::initializer_list<const char*> campos) {
        for (const char* campo : campos) m->FieldByName(campo)->Clear();
    };
    const std::string codigo = ModalidadesBB[indice].codigo;
    if (codigo == "01") {
        // Kind "01" is a credit at the same bank, so the payee's bank is always 1.
        m->FieldByName("codigo_banco_fornecedor")->SetAsInteger(1);
        esvazia({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
    } else if (codigo == "02") {
        m->FieldByName("CONTA_CORRENTE_FORNECEDOR")->SetAsString("");
        m->FieldByName("DIGITO_CONTA_FORNECEDOR")->SetAsString("");
        esvazia({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
    } else if (codigo == "03") {
        esvazia({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
    } else if (codigo == "04") {
        // Unlike the purpose set for "05", this one is also written to a saved instruction.
        m->FieldByName("Finalidade_Doc")->SetAsString("30");
        esvazia({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
    } else if (codigo == "05") {
        if (novo) m->FieldByName("Finalidade_Doc")->SetAsString("20");
    } else if (codigo == "10") {
        // The kind uses no payee account, which matches AplicaRegras disabling these fields;
        // without the clearing, values from a kind chosen earlier would remain behind the disabled
        // controls.
        esvazia({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                 "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
    } else if (novo) {
        // Reached by the kinds not named above, and only on a new instruction. Kind "18" also gets
        // its fixed revenue code and a zero accumulated revenue to start from.
        m->FieldByName("Finalidade_Doc")->SetAsString("98");
        if (codigo == "18") {
            m->FieldByName("codigo_receita_tributo")->SetAsString("6106");
            m->FieldByName("valor_receita_bruta_acumulada")->SetAsInteger(0);
        }
    }
}

// ---- FormShow's own blocks for the first Bradesco page and the HSBC page -----------------

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreNaAberturaBradesco() {
    const std::string modalidade = Modalidade();
    // These rows serve only the opening of the page; the later set-up applies LinhasBradesco on
    // top and has the last word.
    Aplica(*this, LinhasAberturaBradesco, modalidade);
    if (modalidade == "01") {
        MainTable->FieldByName("INSTRUCAO")->Clear();
        if (Inserindo()) MainTable->FieldByName("TIPO_DOCUMENTO")->SetAsString("05");
    }
    if (Entre("03 07 08", modalidade)) RodaClique("AdrockRadioGroup2");
    const TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    // The emptiness test alone would let a stored 0 through, so the bank code must also be above
    // zero before its handler runs.
    if (modalidade == "31" && !Vazio(bancoFornecedor) && bancoFornecedor->AsFloat() > 0) RodaSaida("edBanco");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreNaAberturaHSBC() {
    const std::string modalidade = Modalidade();
    // Read-only fields are recoloured on this page only, through the last argument. The page
    // control appears only if a row matched, so an unknown kind does not bring it up.
    if (Aplica(*this, LinhasAberturaHSBC, modalidade, true)) Controle("PageControl3")->SetVisible(true);
    const TField* bancoFornecedor = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    if ((modalidade == "30" || modalidade == "31") && !Vazio(bancoFornecedor) && bancoFornecedor->AsFloat() > 0)
        BancoFornecedorExit(Controle("DBEdit13"));
}

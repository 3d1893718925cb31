/*
 * Generates the weighings of one slaughter lot in talpo_pec.carcaca_pesagem and can take the last
 * run back. Mostra hands the lot to the window; B_SairClick checks the entries, sets the weight
 * band, reads what the lot already has and then, inside EmTransacao, appends rows or rewrites
 * existing ones before UpdateCarcacas regrades the lightest. These steps share the run's counters
 * and the lists inseridas_ and sobrepostas_, from which SpeedButton2Click undoes the run. The band
 * and the counters must be set before the first weight is drawn.
 */
#include "weighing/TF_GeraPesagemCarcaca.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/OrdemCompraComum.h"

#include <algorithm>
#include <cmath>
#include <random>

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::ExecutaComando;

namespace {

// Generated weighings have the standard quality and typification.
constexpr int kQualidadePadrao = 24;
constexpr int kTipificacaoPadrao = 54;
constexpr const char* kMensagemCabecas = "Valor ultrapassa a Quantidade de Cabeças existente no Lote!";
constexpr const char* kConcluido = "Processamento Concluído com Sucesso! ";
constexpr const char* kPergunta = "Deseja Gerar Pesagens para o Lote selecionado?";

bool Pergunta(const std::string& texto) { return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}) == mrYes; }

// The weighings with these keys, the lightest side B first.
std::unique_ptr<TQuery> PesagensPorPeso2(const std::vector<Variant>& ids) {
    // The keys travel as one array literal, so a single parameter serves a run of any size: keys 7
    // and 9 give "{7,9}". The opening brace already counts as one character, hence the test above
    // 1 that leaves the first key without a comma. Without keys the literal is "{}" and no row
    // matches.
    std::string lista = "{";
    for (const Variant& id : ids) lista += (lista.size() > 1 ? "," : "") + FormatFloat("0", id.AsFloat());
    lista += "}";
    return AbreConsulta(R"(select c.id_carcaca_pesagem
  from talpo_pec.carcaca_pesagem c
 where c.id_carcaca_pesagem = any(cast(:IDS as numeric[]))
 order by c.peso2, c.id_carcaca_pesagem)",
                        {{"IDS", Variant(lista)}});
}

template <typename T>
T* Controle(TComponent* owner, TWinControl* parent, const char* name) {
    auto* c = CreateComponent<T>(owner, name);
    c->SetParent(parent);
    return c;
}

} // namespace

void TF_GeraPesagemCarcaca::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetCaption("Gera Pesagem das Carcaças");
    // The inherited exit button serves as the execute button here, so its caption, hint and
    // handler are replaced and closing moves to SpeedButton1.
    B_Sair->SetCaption("&Executa");
    B_Sair->SetHint("");
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
    SpeedButton2 = framework::Botao(this, ToolBar1, "SpeedButton2", "&Desfazer");
    SpeedButton1 = framework::Botao(this, ToolBar1, "SpeedButton1", "&Sair");
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
    // Esc closes the window; it never runs a generation.
    Sair1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };

    framework::Rotulo(this, this, "Label1", "Ordem de Compra");
    DBText2 = framework::Rotulo(this, this, "DBText2", "");
    framework::Rotulo(this, this, "Label2", "Data Abate");
    DBText3 = framework::Rotulo(this, this, "DBText3", "");
    framework::Rotulo(this, this, "Label3", "Lote");
    DBText4 = framework::Rotulo(this, this, "DBText4", "");
    framework::Rotulo(this, this, "Label4", "Quantidade Cabeças");
    NumEdit1 = Controle<TNumEdit>(this, this, "NumEdit1");
    NumEdit1->SetDecimals(0);
    framework::Rotulo(this, this, "Label5", "Média");
    NumEdit2 = Controle<TNumEdit>(this, this, "NumEdit2");
    NumEdit2->SetDecimals(2);
    framework::Rotulo(this, this, "Label6", "Kg");
    framework::Rotulo(this, this, "Label7", "Espécie");
    NumEdit3 = Controle<TNumEdit>(this, this, "NumEdit3");
    NumEdit3->SetDecimals(0);
    SpeedButton12 = framework::Botao(this, this, "SpeedButton12", "", "Pesquisa Espécie Gado");
    Label9 = framework::Rotulo(this, this, "Label9", "");
    framework::Rotulo(this, this, "Label8", "Data Abate");
    AdrockDateTimeEdit1 = Controle<TDateTimePicker>(this, this, "AdrockDateTimeEdit1");
    for (TWinControl* c : std::initializer_list<TWinControl*>{NumEdit1, NumEdit2, NumEdit3, AdrockDateTimeEdit1})
        c->SetTabStop(true);

    OnShow = [this](TComponent* s) { FormShow(s); };
    NumEdit1->OnExit = [this](TComponent* s) { NumEdit1Exit(s); };
    NumEdit3->OnExit = [this](TComponent* s) { NumEdit3Exit(s); };
    NumEdit3->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { NumEdit3KeyDown(s, k, sh); };
    SpeedButton12->OnClick = [this](TComponent* s) { SpeedButton12Click(s); };
}

void TF_GeraPesagemCarcaca::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    B_Sair->SetLeft(1);
    SpeedButton2->SetLeft(66);
    SpeedButton1->SetLeft(140);
    // The lot's values are read here, so Mostra has to assign Lote before it shows the window.
    DBText2->SetCaption(FormatFloat("0", Lote.OrdemCompra));
    DBText3->SetCaption(FormatDateTime("dd/mm/yyyy", Lote.DataAbate));
    DBText4->SetCaption(FormatFloat("0", Lote.IdLoteAbate));
    NumEdit1->SetValue(Lote.QuantidadePrevista);
    AdrockDateTimeEdit1->SetDateTime(Lote.DataAbate);
    // Nothing to undo before a run.
    SpeedButton2->SetEnabled(false);
    // A generator assigned before the window is shown is kept, which allows a fixed series of
    // draws.
    if (!Aleatorio) {
        // A std::function can be copied; through the shared pointer each copy advances the same
        // engine instead of repeating its draws.
        auto gerador = std::make_shared<std::mt19937>(
            static_cast<std::mt19937::result_type>(workstation::Now().value * 86400000.0));
        // uniform_int_distribution needs an upper end not below the lower one, so a count of 0 or
        // less gives 0 without a draw. SorteiaPesos can ask for that: a side A of 0.8 kg truncates
        // to a count of 0.
        Aleatorio = [gerador](int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*gerador); };
    }
}

// The planned number of heads is itself still accepted. The check runs on leaving the field and
// again before a run, when the lot's existing weighings enter the count; on false the message has
// been shown and the caller has to stop.
bool TF_GeraPesagemCarcaca::VerificaCabecas(double Cabecas) const {
    if (Cabecas <= Lote.QuantidadePrevista) return true;
    MessageDlg(kMensagemCabecas, mtError, {mbOK});
    return false;
}

void TF_GeraPesagemCarcaca::NumEdit1Exit(TComponent*) {
    if (!VerificaCabecas(NumEdit1->Value())) {
        // The focus has to go back before Abort, which leaves the handler.
        NumEdit1->SetFocus();
        Abort();
    }
}

void TF_GeraPesagemCarcaca::NumEdit3Exit(TComponent*) {
    // 0 stands for no species entered, so there is nothing to look up; B_SairClick refuses to run
    // with it.
    if (NumEdit3->Value() == 0) return;
    Label9->SetCaption(u_talpo::BuscaValor("talpo_pec.especie_gado", "descricao", "id_especie_gado", "",
                                           Variant(NumEdit3->Value()))
                           .AsString());
}

void TF_GeraPesagemCarcaca::NumEdit3KeyDown(TComponent*, Word& Key, TShiftState) {
    if (Key == VK_F3) SpeedButton12Click(SpeedButton12);
}

void TF_GeraPesagemCarcaca::SpeedButton12Click(TComponent*) {
    auto* pesquisa = NewForm<TF_PesquisaGlobal5>(this);
    ordemcompra::JanelaDoPasso<TF_PesquisaGlobal5> libera(pesquisa);
    const Variant escolha = pesquisa->Open(R"(select id_especie_gado "Código", descricao "Descrição", sexo "Sexo"
  from talpo_pec.especie_gado)",
                                           1, 2, 1, pgWordSearch, "");
    // A null result means that nothing was chosen, and the species already entered stays.
    if (escolha.IsNull()) return;
    NumEdit3->SetValue(escolha.AsFloat());
    // Setting the value from code does not leave the field, so its exit handler is called by hand
    // to refresh the description.
    NumEdit3Exit(NumEdit3);
}

void TF_GeraPesagemCarcaca::SpeedButton1Click(TComponent*) { Close(); }

// ---- Drawing and classifying ------------------------------------------------------------------

Decimal TF_GeraPesagemCarcaca::ArredondaMeioQuilo(const Decimal& Peso) {
    // The whole kilos are split off and the rest decides: 100 stays 100, 100.3 becomes 100.5,
    // 100.5 stays and 100.7 becomes 101.
    const Decimal inteiro = Peso.Round(0, TRoundingMode::TowardZero);
    const Decimal fracao = Peso - inteiro;
    if (fracao.IsZero()) return Peso;
    if (fracao > Decimal::Parse("0.5")) return inteiro + Decimal(1);
    return inteiro + Decimal::Parse("0.5");
}

// Draws both sides of one head from the band that B_SairClick has set. ValorRandomico and
// ValorCalculado serve side A and then side B, so ladoA holds the first result. Side B adds to the
// unrounded side A and both are snapped by the same rule, so side B does not come out lighter than
// side A.
TF_GeraPesagemCarcaca::Pesos TF_GeraPesagemCarcaca::SorteiaPesos(bool UmaCabeca) {
    const double media = NumEdit2->Value();
    // A run of one head gets the typed average on both sides, to two decimals and without snapping
    // to half kilos.
    if (UmaCabeca) {
        const Decimal lado = Decimal::FromDouble(media).Round(2);
        return {lado, lado};
    }
    // Side A from the minimum up to 30 % of the maximum; side B less than 1 % above side A.
    ValorRandomico = Aleatorio(static_cast<int>(std::trunc(peso_maximo * 3)));
    // The draw counts tenths of a kilo. An average of 100 gives a band of 80 to 120 and a draw
    // from 0 to 359, so side A lies between 80 and 115.9 before snapping. ValorRandomico is a
    // double, so the division keeps the tenths.
    ValorCalculado = ValorRandomico / 10 + peso_minimo;
    const double ladoA = ValorCalculado;
    // The draw counts hundredths of a kilo and is bounded by side A's whole kilos: for 100.3 it
    // runs from 0 to 99 and adds at most 0.99 kg.
    ValorRandomico = Aleatorio(static_cast<int>(std::trunc(ladoA)));
    ValorCalculado = ValorRandomico / 100 + ladoA;
    // Rounding to six decimals first removes the residue of binary arithmetic. A half kilo held as
    // 100.50000000000001 would otherwise count as above the half and become 101.
    return {ArredondaMeioQuilo(Decimal::FromDouble(ladoA).Round(6)),
            ArredondaMeioQuilo(Decimal::FromDouble(ValorCalculado).Round(6))};
}

// Looks up the class by the weight of both sides together, with both ends of a class's range
// included. A class without a company fits any company, and one without an active mark counts as
// active. When no range holds the weight the result is a null Variant, and the weighing is stored
// without a class.
Variant TF_GeraPesagemCarcaca::Classificacao(const Decimal& PesoTotal) const {
    // The lot's company's own classification when there is one.
    auto q = AbreConsulta(R"(select c.id_classificacao_pesagem
  from talpo_pec.classificacao_pesagem c
 where c.id_especie_gado = :ID_ESPECIE_GADO
   and nvl(c.ativo, 1) = :ATIVO
   and cast(:PESO_TOTAL as numeric) between c.peso_inicial and c.peso_final
   and nvl(c.codigo_empresa, :EMPRESA) = :EMPRESA
 order by c.id_classificacao_pesagem)",
                          {{"ID_ESPECIE_GADO", Variant(NumEdit3->Value())},
                           {"ATIVO", Variant(1)},
                           {"PESO_TOTAL", Variant(PesoTotal)},
                           {"EMPRESA", Variant(Lote.Empresa)}});
    return q->IsEmpty() ? Variant() : q->Fields(0)->AsVariant();
}

// ---- The run ------------------------------------------------------------------------------------

void TF_GeraPesagemCarcaca::EmTransacao(const std::function<void()>& passos) {
    TDatabase* database = FindDatabase("Data_Base");
    if (!database) throw Exception("Data_Base is not open");
    // When a transaction is already open the steps join it, and committing or rolling back stays
    // with whoever started it.
    const bool propria = !database->InTransaction();
    if (propria) database->StartTransaction();
    try {
        passos();
        if (propria) database->Commit();
    } catch (...) {
        // The failed step may already have ended the transaction, so its state is asked again.
        // Rethrowing keeps the callers from going on to their success message and from changing
        // the undo button.
        if (propria && database->InTransaction()) database->Rollback();
        throw;
    }
}

void TF_GeraPesagemCarcaca::InserePesagem() {
    // The size of the whole run decides here, not the number of rows left to insert.
    const bool umaCabeca = quantidade_cabecas == 1;
    const Pesos pesos = SorteiaPesos(umaCabeca);
    // The key is fetched before the insert so that the same value goes into the row and into
    // inseridas_.
    const Variant id(u_talpo::ProximoSequencial("TALPO_PEC.SQ_CARCACA_PESAGEM"));
    // Each head takes two consecutive numbers, one per side. With the counter at 10 this head gets
    // 11 and 12, and the next one 13 and 14.
    const int carcaca1 = ++numero_carcaca;
    const int carcaca2 = ++numero_carcaca;
    ExecutaComando(R"(insert into talpo_pec.carcaca_pesagem (id_carcaca_pesagem, sequencia, id_classificacao_pesagem,
  carcaca1, carcaca2, peso1, peso2, id_qualidade_carcaca, id_tipificacao_gado, id_lote_abate, id_especie_gado,
  origem, modificado)
values (:ID_CARCACA_PESAGEM, :SEQUENCIA, :ID_CLASSIFICACAO_PESAGEM, :CARCACA1, :CARCACA2, :PESO1, :PESO2,
  :ID_QUALIDADE_CARCACA, :ID_TIPIFICACAO_GADO, :ID_LOTE_ABATE, :ID_ESPECIE_GADO, 'M', 0))",
                   {{"ID_CARCACA_PESAGEM", id},
                    {"SEQUENCIA", Variant(++sequencia_)},
                    {"ID_CLASSIFICACAO_PESAGEM", Classificacao(pesos.Peso1 + pesos.Peso2)},
                    {"CARCACA1", Variant(carcaca1)},
                    {"CARCACA2", Variant(carcaca2)},
                    {"PESO1", Variant(pesos.Peso1)},
                    {"PESO2", Variant(pesos.Peso2)},
                    {"ID_QUALIDADE_CARCACA", Variant(kQualidadePadrao)},
                    {"ID_TIPIFICACAO_GADO", Variant(kTipificacaoPadrao)},
                    {"ID_LOTE_ABATE", Variant(Lote.IdLoteAbate)},
                    {"ID_ESPECIE_GADO", Variant(NumEdit3->Value())}});
    // The key is noted once the insert has gone through, for the grading and for the undo.
    inseridas_.push_back(id);
}

// A count of 0 inserts nothing, as happens when the rewritten rows already cover the run.
void TF_GeraPesagemCarcaca::GeraPesagens(int Cabecas) {
    for (int i = 0; i < Cabecas; ++i) InserePesagem();
}

// Rewrites the lot's weighings from the first onwards; heads beyond them are appended.
void TF_GeraPesagemCarcaca::SobrepoeCarcacas(const std::vector<Variant>& Existentes) {
    int cabeca = 0;
    for (const Variant& id : Existentes) {
        // With 5 heads and 10 existing weighings the loop stops after the fifth row, and the other
        // five keep their values.
        if (cabeca == quantidade_cabecas) break;
        auto atual = AbreConsulta(R"(select id_carcaca_pesagem, id_classificacao_pesagem, carcaca1, carcaca2, peso1, peso2,
       id_qualidade_carcaca, id_tipificacao_gado, id_especie_gado, modificado
  from talpo_pec.carcaca_pesagem
 where id_carcaca_pesagem = :ID)",
                                  {{"ID", id}});
        // The old values have to be read before the update, as they are what the undo writes back.
        PesagemAnterior anterior;
        // The targets stand in the order of the selected columns and are filled by position. A
        // change to the select list needs the same change here and in the count of the loop below.
        Variant* campos[] = {&anterior.Id,        &anterior.Classificacao, &anterior.Carcaca1,
                             &anterior.Carcaca2,  &anterior.Peso1,         &anterior.Peso2,
                             &anterior.Qualidade, &anterior.Tipificacao,   &anterior.Especie,
                             &anterior.Modificado};
        for (int i = 0; i < 10; ++i) *campos[i] = atual->Fields(i)->AsVariant();
        const Pesos pesos = SorteiaPesos(false);
        const int carcaca1 = ++numero_carcaca;
        const int carcaca2 = ++numero_carcaca;
        // The lot, sequencia and origem of the row stay as they are, so PesagemAnterior does not
        // hold them. A column added to this update also has to be read above, kept in
        // PesagemAnterior and restored by SpeedButton2Click.
        ExecutaComando(R"(update talpo_pec.carcaca_pesagem
   set id_classificacao_pesagem = :ID_CLASSIFICACAO_PESAGEM, carcaca1 = :CARCACA1, carcaca2 = :CARCACA2,
       peso1 = :PESO1, peso2 = :PESO2, id_qualidade_carcaca = :ID_QUALIDADE_CARCACA,
       id_tipificacao_gado = :ID_TIPIFICACAO_GADO, id_especie_gado = :ID_ESPECIE_GADO, modificado = 0
 where id_carcaca_pesagem = :ID_CARCACA_PESAGEM)",
                       {{"ID_CLASSIFICACAO_PESAGEM", Classificacao(pesos.Peso1 + pesos.Peso2)},
                        {"CARCACA1", Variant(carcaca1)},
                        {"CARCACA2", Variant(carcaca2)},
                        {"PESO1", Variant(pesos.Peso1)},
                        {"PESO2", Variant(pesos.Peso2)},
                        {"ID_QUALIDADE_CARCACA", Variant(kQualidadePadrao)},
                        {"ID_TIPIFICACAO_GADO", Variant(kTipificacaoPadrao)},
                        {"ID_ESPECIE_GADO", Variant(NumEdit3->Value())},
                        {"ID_CARCACA_PESAGEM", id}});
        sobrepostas_.push_back(anterior);
        ++cabeca;
    }
    // With 12 heads and 10 existing weighings, 2 heads are left to insert; their carcass numbers
    // continue from the last rewritten row.
    GeraPesagens(quantidade_cabecas - cabeca);
}

// Grades 30 % of the run's weighings, the lightest side B first, with the
// qualities other than the standard one; the last quality serves the rest.
void TF_GeraPesagemCarcaca::UpdateCarcacas() {
    // The share is cut to whole heads: 10 heads give 3 regraded weighings, 3 heads give none.
    const int n = static_cast<int>(std::trunc(quantidade_cabecas * 30.0 / 100));
    // Inserted and rewritten rows together make up the run, so other weighings of the lot keep
    // their quality.
    std::vector<Variant> daExecucao = inseridas_;
    for (const PesagemAnterior& p : sobrepostas_) daExecucao.push_back(p.Id);
    auto lista = PesagensPorPeso2(daExecucao);
    auto qualidades = AbreConsulta(R"(select id_qualidade_carcaca
  from talpo_pec.qualidade_carcaca
 where id_qualidade_carcaca <> :PADRAO
 order by id_qualidade_carcaca)",
                                   {{"PADRAO", Variant(kQualidadePadrao)}});
    for (int i = 0; i < n && !lista->Eof() && !qualidades->IsEmpty(); ++i) {
        ExecutaComando(R"(update talpo_pec.carcaca_pesagem
   set id_qualidade_carcaca = :ID_QUALIDADE_CARCACA, id_tipificacao_gado = :ID_TIPIFICACAO_GADO
 where id_carcaca_pesagem = :ID_CARCACA_PESAGEM)",
                       {{"ID_QUALIDADE_CARCACA", qualidades->Fields(0)->AsVariant()},
                        {"ID_TIPIFICACAO_GADO", Variant(kTipificacaoPadrao)},
                        {"ID_CARCACA_PESAGEM", lista->Fields(0)->AsVariant()}});
        lista->Next();
        // The cursor moves on with each weighing but stops at the last quality. With three
        // weighings and two qualities they get the first, the second and the second again; moving
        // past the last row would leave no quality to read.
        if (qualidades->RecNo() < qualidades->RecordCount()) qualidades->Next();
    }
}

// Runs one generation. The questions and the head count come before the transaction, so a refusal
// leaves the weighings untouched. Within the transaction the counters are set first, then rows are
// written, then graded.
void TF_GeraPesagemCarcaca::B_SairClick(TComponent*) {
    if (NumEdit1->Value() == 0 || NumEdit2->Value() == 0 || NumEdit3->Value() == 0) {
        MessageDlg("É necessário informar os parâmetros!", mtError, {mbOK});
        return;
    }
    ValorRandomico = 0;
    ValorCalculado = 0;
    quantidade_cabecas = static_cast<int>(std::trunc(NumEdit1->Value()));
    const double media = NumEdit2->Value();
    // The band is 20 % to either side of the average: 100 gives 20, and so 80 to 120.
    ValorPercentual = media * 20 / 100;
    peso_minimo = media - ValorPercentual;
    peso_maximo = media + ValorPercentual;
    // A lot without start time takes the typed date, whatever the answers below.
    if (!Lote.TemInicio) {
        ExecutaComando("update talpo_pec.lote_abate set data_inicio = :DATA_INICIO where id_lote_abate = :ID_LOTE_ABATE",
                       {{"DATA_INICIO", Variant(AdrockDateTimeEdit1->DateTime())},
                        {"ID_LOTE_ABATE", Variant(Lote.IdLoteAbate)}});
        // This marks the window's own copy of the lot, so a second run in the same window does not
        // write the start date again.
        Lote.TemInicio = true;
    }
    // The key order decides which weighings are rewritten first when the run has fewer heads than
    // the lot has rows.
    auto existentes = AbreConsulta(R"(select c.id_carcaca_pesagem, nvl(c.carcaca1, 0) carcaca1, nvl(c.carcaca2, 0) carcaca2
  from talpo_pec.carcaca_pesagem c
 where c.id_lote_abate = :ID_LOTE_ABATE
 order by c.id_carcaca_pesagem)",
                                   {{"ID_LOTE_ABATE", Variant(Lote.IdLoteAbate)}});
    std::vector<Variant> chaves;
    // The highest number found on either side of the lot's weighings; appended heads continue
    // after it.
    int maiorCarcaca = 0;
    for (existentes->First(); !existentes->Eof(); existentes->Next()) {
        chaves.push_back(existentes->Fields(0)->AsVariant());
        maiorCarcaca = std::max({maiorCarcaca, static_cast<int>(existentes->Fields(1)->AsInteger()),
                                 static_cast<int>(existentes->Fields(2)->AsInteger())});
    }
    const int quantidade = static_cast<int>(chaves.size());
    if (!Pergunta(kPergunta)) return;
    bool sobrepoe = false;
    if (quantidade > 0) {
        sobrepoe = Pergunta("Já existem Pesagens para o Lote selecionado, deseja substituí-las?");
        const double exigidas = sobrepoe ? quantidade_cabecas + (quantidade_cabecas - quantidade)
                                         : quantidade_cabecas + quantidade;
        if (!VerificaCabecas(exigidas)) return;
    } else if (!VerificaCabecas(quantidade_cabecas)) {
        return;
    }
    // A lot without weighings gives 0, so its first new row gets sequence 1.
    auto sequencia = AbreConsulta("select nvl(max(sequencia), 0) from talpo_pec.carcaca_pesagem where id_lote_abate = :ID",
                                  {{"ID", Variant(Lote.IdLoteAbate)}});
    EmTransacao([&] {
        // The lists describe one run, so the previous run can no longer be undone from here on.
        inseridas_.clear();
        sobrepostas_.clear();
        sequencia_ = static_cast<int>(sequencia->Fields(0)->AsInteger());
        if (sobrepoe) {
            // The loop above left the cursor past the last row, so it has to return to the first
            // before its numbers are read.
            existentes->First();
            // Two is taken off because each head advances the counter twice: a first row with
            // numbers 11 and 12 sets it to 10, and that row gets 11 and 12 again.
            numero_carcaca = static_cast<int>(std::max(existentes->Fields(1)->AsInteger(), existentes->Fields(2)->AsInteger())) - 2;
            SobrepoeCarcacas(chaves);
        } else {
            numero_carcaca = maiorCarcaca;
            GeraPesagens(quantidade_cabecas);
        }
        // Grading sorts by the stored weight of side B, so it has to follow the writing; in the
        // same transaction, a failure here takes the new weights back too.
        UpdateCarcacas();
    });
    MessageDlg(kConcluido, mtInformation, {mbOK});
    // An exception in the transaction skips this line, so a run has to be stored before it makes
    // the undo available.
    SpeedButton2->SetEnabled(true);
}

// Takes back exactly what the last run wrote: its new rows go, the rows it
// overwrote get their values back. Scale weighings are never touched.
void TF_GeraPesagemCarcaca::SpeedButton2Click(TComponent*) {
    if (!Pergunta("Deseja Desfazer o Processo? ")) return;
    // The restored values include the quality and typification, so the grading of rewritten rows
    // is taken back along with their weights.
    EmTransacao([&] {
        for (const Variant& id : inseridas_)
            ExecutaComando("delete from talpo_pec.carcaca_pesagem where id_carcaca_pesagem = :ID", {{"ID", id}});
        for (const PesagemAnterior& p : sobrepostas_)
            ExecutaComando(R"(update talpo_pec.carcaca_pesagem
   set id_classificacao_pesagem = :CLASSIFICACAO, carcaca1 = :CARCACA1, carcaca2 = :CARCACA2, peso1 = :PESO1,
       peso2 = :PESO2, id_qualidade_carcaca = :QUALIDADE, id_tipificacao_gado = :TIPIFICACAO,
       id_especie_gado = :ESPECIE, modificado = :MODIFICADO
 where id_carcaca_pesagem = :ID)",
                           {{"CLASSIFICACAO", p.Classificacao},
                            {"CARCACA1", p.Carcaca1},
                            {"CARCACA2", p.Carcaca2},
                            {"PESO1", p.Peso1},
                            {"PESO2", p.Peso2},
                            {"QUALIDADE", p.Qualidade},
                            {"TIPIFICACAO", p.Tipificacao},
                            {"ESPECIE", p.Especie},
                            {"MODIFICADO", p.Modificado},
                            {"ID", p.Id}});
    });
    // The lists are emptied after the transaction has ended, so a failed undo keeps them for
    // another try.
    inseridas_.clear();
    sobrepostas_.clear();
    MessageDlg(kConcluido, mtInformation, {mbOK});
    SpeedButton2->SetEnabled(false);
}

void TF_GeraPesagemCarcaca::Mostra(TComponent* Owner, const TLotePesagemCarcaca& Lote) {
    auto* janela = NewForm<TF_GeraPesagemCarcaca>(Owner);
    ordemcompra::JanelaDoPasso<TF_GeraPesagemCarcaca> libera(janela);
    // The window works on its own copy of the lot, and FormShow reads it, so the assignment has to
    // precede ShowModal.
    janela->Lote = Lote;
    janela->ShowModal();
}

namespace weighing {
void Instala() { ordemcompradetalhe::GeraPesagemCarcaca = &TF_GeraPesagemCarcaca::Mostra; }
} // namespace weighing

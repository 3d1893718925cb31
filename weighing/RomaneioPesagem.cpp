/*
 * Prints a slaughter lot's weighings as a columnar text list, followed by closing totals, summary
 * tables and a final summary; print variant and stored layout decide columns and masks. Each run
 * starts with Inicia, which clears the one shared estado, then prints the header and stores the
 * lot and its first and last weighing keys before Corpo runs, because the summary queries take
 * those three values from estado. Rows come from the weighings dataset, totals from separate
 * queries. Printing is positional: Imp writes at estado.linha without moving it, so the
 * surrounding code advances the line and checks for page breaks.
 */
#include "weighing/RomaneioPesagem.h"

#include "helpers/Rotinas.h"
#include "helpers/U_TALPO.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "weighing/ImpressaoLote.h"
#include "weighing/RomaneioPesagemConsultas.h"

#include <map>
#include <memory>
#include <vector>

using namespace platform;
using impressaolote::AbreConsulta;
using impressaolote::Mascara;
using impressaolote::Texto;
using rotinas::AlinhaDireita;
using rotinas::AlinhaEsquerda;
using rotinas::Replica;

namespace romaneiopesagem {

namespace {

// Fixo ignores the stored layout; the other three read it and differ in header fields, masks and
// columns. Email also counts whole carcasses instead of half a head per side.
enum class TImpressora { Fixo, Configurado, OrdemCompra, Email };

// The print state of a run, set at its start.
struct TEstado {
    int linha = 1;
    int coluna = 0;          // 0, or 39 for the right-hand weighing of a pair
    bool emPar = false;      // a left-hand weighing waits for its partner
    int contadorUnico = 0;   // numbers the weighings of single-piece species
    TRDprint* rdprint = nullptr;
    TImpressora impressora = TImpressora::Fixo;
    // Stays empty under Fixo, where the setting is not read.
    std::string layout;      // layout_pesagem_carcaca, as stored
    // Lot and inclusive key range bound into the summary queries, so all three must be set before
    // Corpo.
    double lote = 0;
    double primeira = 0, ultima = 0;
    std::map<int64_t, std::string> siglas;
};
// Shared by the printing functions, so one list has to finish before another starts.
TEstado estado;

const char* const kTotais = "########0.00";

bool Configurada() { return estado.impressora != TImpressora::Fixo; }
// False under Fixo whatever the name, so the fixed form falls through to the common branches.
bool Layout(const char* nome) { return Configurada() && estado.layout == nome; }
// "LAYOUT_A", "LAYOUT_C" and any other value but "LAYOUT_B" and "LAYOUT_D".
bool LayoutComum() { return !Layout("LAYOUT_B") && !Layout("LAYOUT_D"); }
int LarguraRegra() { return Layout("LAYOUT_D") ? 80 : 74; }
bool Email() { return estado.impressora == TImpressora::Email; }
// The configured layout itself (not its purchase-order variants) prints
// thousands separators where the layout is a common one.
const char* MascaraPeso() {
    return estado.impressora == TImpressora::Configurado && LayoutComum() ? "#,##0.00" : kTotais;
}
// Goes with Contagem: sides count half a head, so three of them need the decimal of 1.5, while
// whole carcasses need none. Changing one without the other would misprint the quantities.
const char* MascaraQuantidade() { return Email() ? "0000" : "0000.0"; }
// Twelve heads give "00012.0", exactly the seven places LinhaTotais reserves.
const char* MascaraCabecas() { return Email() ? "00000" : "00000.0"; }
TContagem Contagem() { return Email() ? TContagem::CarcacaInteira : TContagem::MeiaPorBanda; }

void Imp(int coluna, const std::string& texto) { estado.rdprint->Imp(estado.linha, coluna, texto); }

void QuebraPagina() {
    if (estado.linha < impressaolote::LinhaQuebra) return;
    estado.rdprint->Novapagina();
    estado.linha = 1;
    estado.rdprint->Imp(1, 1, "");
    estado.linha = 2;
}

// Right-aligned, so the figures of a column end together: width 10 printed at column 35 ends at
// column 44.
std::string Valor(const std::string& mascara, const TDataSet& q, const std::string& campo, int largura) {
    return AlinhaDireita(Mascara(mascara, q, campo), largura);
}

// ---- Header --------------------------------------------------------------------------

// A label of the right-hand side stands at its column and its value at 70,
// or one blank after a label too long to end before it ("DESTINO:" at 65),
// so that the value never prints over the label.
void LinhaCabecalho(const char* rotulo, const std::string& valor, const char* rotuloDireita = nullptr,
                    const std::string& valorDireita = {}, int colunaDireita = 65) {
    Imp(1, rotulo);
    Imp(14, valor);
    if (rotuloDireita) {
        Imp(colunaDireita, rotuloDireita);
        // Last column of the label, counted in characters rather than bytes. "LOTE:" at 65 ends at
        // 69, so its value goes to 70; "DESTINO:" at 65 ends at 72, so its value goes to 74.
        const int fimRotulo = colunaDireita + static_cast<int>(Utf8Length(rotuloDireita)) - 1;
        Imp(fimRotulo < 70 ? 70 : fimRotulo + 2, valorDireita);
    }
    ++estado.linha;
}

void CabecalhoRomaneio(const TDataSet& c, const Variant& CodigoEmpresa) {
    const std::string titulo = impressaolote::TituloEmpresa(CodigoEmpresa);
    estado.linha = 1;
    if (!Configurada() || estado.layout == "LAYOUT_A") {
        Imp(1, rotinas::Centraliza(titulo, 80));
        estado.linha = 3;
    } else {
        estado.linha = 2;
    }
    const std::string data = impressaolote::DataCabecalho(c);
    const std::string hora = impressaolote::HoraCabecalho(c);
    LinhaCabecalho("PECUARISTA:", Texto(c, "Pecuarista"), "LOTE:", Texto(c, "NUMERO_LOTE"));
    if (estado.impressora == TImpressora::Configurado) {
        LinhaCabecalho("PROPRIEDADE:", Texto(c, "Propriedade Rural"), "SEQUENCIA:", Texto(c, "SEQUENCIA"), 60);
        LinhaCabecalho("CIDADE:", Texto(c, "Cidade"), "OC:", Texto(c, "Ordem Compra"));
        LinhaCabecalho("QUANTIDADE:", Texto(c, "Cabeças"), "UF:", Texto(c, "UF"));
        LinhaCabecalho("ESPECIE:", Texto(c, "Espécie"), "DATA:", data);
        LinhaCabecalho("HORA:", hora, "DESTINO:", Texto(c, "DESCRICAO_DESTINO"));
    } else {
        LinhaCabecalho("PROPRIEDADE:", Texto(c, "Propriedade Rural"), "OC:", Texto(c, "Ordem Compra"));
        LinhaCabecalho("CIDADE:", Texto(c, "Cidade"), "UF:", Texto(c, "UF"));
        // DATA shares the line of QUANTIDADE, so it has to be printed before LinhaCabecalho moves
        // the line on.
        Imp(35, "DATA:");
        Imp(41, data);
        LinhaCabecalho("QUANTIDADE:", Texto(c, "Cabeças"), "HORA:", hora);
        LinhaCabecalho("ESPECIE:", Texto(c, "Espécie"));
        // The purchase-order variant is the one that prints no destination.
        if (estado.impressora == TImpressora::Fixo || Email())
            LinhaCabecalho("DESTINO:", Texto(c, "DESCRICAO_DESTINO"));
    }
    const std::string obs = Texto(c, "OBSERVACOES");
    // Starting at column 14, 75 characters end at column 88 of the 90-column page; a longer note
    // continues on a second line with an empty label.
    LinhaCabecalho("OBS:", Utf8Copy(obs, 0, 75));
    if (Utf8Length(obs) > 75) LinhaCabecalho("", Utf8Copy(obs, 75, 150));
    Imp(1, Replica('-', LarguraRegra()));
    ++estado.linha;
    // These headings stand over the columns of LinhaFixa, so the positions must change together.
    // The configured layouts print their rows without headings.
    if (!Configurada()) {
        Imp(1, "Seq.");
        Imp(7, "Especie");
        Imp(20, "Banda A");
        Imp(29, "Peso A");
        Imp(38, "Banda B");
        Imp(46, "Peso B");
        Imp(53, "=");
        Imp(56, "Total(KG)");
        Imp(68, "Peso @");
        ++estado.linha;
        Imp(1, Replica('-', 74));
        ++estado.linha;
    }
}

// ---- Weighing rows -------------------------------------------------------------------------

void LeSiglas() {
    // Loaded again for each list, because Inicia empties the map.
    auto q = AbreConsulta("select id_tipificacao_gado, sigla from talpo_pec.tipificacao_gado"
                          " order by id_tipificacao_gado", {});
    for (q->First(); !q->Eof(); q->Next())
        estado.siglas[q->FieldByName("ID_TIPIFICACAO_GADO")->AsInteger()] = Texto(*q, "SIGLA");
}

// The typification's abbreviation; "N" (normal) prints nothing.
std::string Sigla(const TDataSet& q) {
    const TField* id = q.FieldByName("ID_TIPIFICACAO_GADO");
    if (id->IsNull()) return {};
    const auto it = estado.siglas.find(id->AsInteger());
    // A key without an entry prints blank, just like a missing typification.
    if (it == estado.siglas.end() || it->second == "N") return {};
    return it->second;
}

bool PecaUnica(const TDataSet& q) { return Texto(q, "PESAGEM_UNICA") == "U"; }

// Each call uses up a number, so call it once per printed weighing. The first is "0001", and the
// count runs on across species until Inicia resets it.
std::string ProximoUnico() { return FormatFloat("0000", static_cast<double>(++estado.contadorUnico)); }

// One weighing per line in the fixed form. A single-piece species shows a running number and one
// weight instead of item, species and both sides; total and arrobas print alike for both. Sides of
// 120.00 and 120.50 give a total of 240.50 and, at 15 kg each, 16.03 @.
void LinhaFixa(const TDataSet& q) {
    if (PecaUnica(q)) {
        Imp(1, ProximoUnico());
        Imp(6, Mascara("000.00", q, "Peso"));
    } else {
        Imp(1, rotinas::PreencheDireita(Mascara("0", q, "Item"), 5));
        Imp(7, Texto(q, "Espécie", 10));
        Imp(20, Mascara("0000", q, "Número Carcaça1"));
        Imp(29, Mascara("000.00", q, "Peso"));
        Imp(38, Mascara("0000", q, "Número Carcaça2"));
        Imp(46, Mascara("000.00", q, "Peso2"));
    }
    Imp(53, "=");
    Imp(56, Mascara("000.00", q, "Total"));
    Imp(68, Mascara("00.00", q, "Peso@") + " @");
    ++estado.linha;
}

// One weighing per line for the stored layouts other than LAYOUT_A. Species and typification stand
// to the right of the total, and single-piece species again replace the carcass numbers with the
// running number.
void LinhaConfigurada(const TDataSet& q) {
    if (PecaUnica(q)) {
        Imp(1, ProximoUnico());
        Imp(9, Mascara("000.00", q, "Peso"));
    } else {
        Imp(1, Mascara("0000", q, "Número Carcaça1"));
        Imp(9, Mascara("000.00", q, "Peso"));
        Imp(32, Mascara("0000", q, "Número Carcaça2"));
        Imp(40, Mascara("000.00", q, "Peso2"));
    }
    Imp(47, "=");
    Imp(49, Mascara("000.00", q, "Total"));
    Imp(58, Texto(q, "Espécie", 10));
    const bool configurado = estado.impressora == TImpressora::Configurado;
    // One column further left in the configured variant, where the slaughter sequence follows at
    // column 71.
    Imp(configurado ? 68 : 69, Utf8Copy(Sigla(q), 0, 10));
    if (configurado) Imp(71, Mascara("0000", q, "SEQUENCIA_ABATE_REGISTRO"));
    ++estado.linha;
}

// Prints one weighing in half a line, shifted by estado.coluna: the left one starts at column 1,
// the right one at column 40. The species is cut to two characters to fit.
void LinhaEmPar(const TDataSet& q) {
    const int o = estado.coluna;
    if (PecaUnica(q)) {
        Imp(o + 1, ProximoUnico());
        Imp(o + 6, Mascara("000.00", q, "Peso"));
    } else {
        Imp(o + 1, Mascara("0000", q, "Número Carcaça1"));
        Imp(o + 6, Mascara("000.00", q, "Peso"));
        Imp(o + 13, Mascara("0000", q, "Número Carcaça2"));
        Imp(o + 18, Mascara("000.00", q, "Peso2"));
    }
    Imp(o + 25, "=");
    Imp(o + 27, Mascara("000.00", q, "Total"));
    Imp(o + 34, Texto(q, "Espécie", 2));
    Imp(o + 37, Sigla(q));
    // After the left half the line stays where it is and the offset becomes 39; after the right
    // half the offset returns to 0 and the line moves on.
    if (!estado.emPar) {
        estado.emPar = true;
        estado.coluna = 39;
    } else {
        estado.emPar = false;
        estado.coluna = 0;
        ++estado.linha;
    }
}

// The break check before each row cannot split a pair in LAYOUT_A: the line does not move after
// the left half, so the check that let it print passes again for the right half.
void LinhasPesagem(TDataSet& Pesagens) {
    LeSiglas();
    for (Pesagens.First(); !Pesagens.Eof(); Pesagens.Next()) {
        QuebraPagina();
        if (!Configurada())
            LinhaFixa(Pesagens);
        else if (estado.layout == "LAYOUT_A")
            LinhaEmPar(Pesagens);
        else
            LinhaConfigurada(Pesagens);
    }
    // An odd number of weighings leaves the last line half filled; without this step the closing
    // rule would print over it.
    if (estado.emPar) {
        estado.emPar = false;
        estado.coluna = 0;
        ++estado.linha;
    }
}

// ---- Summaries -------------------------------------------------------------------------------

std::unique_ptr<TQuery> Resumo(const std::string& sql, double especie, bool comEspecie = true) {
    // The parameters have to match the query text: pass comEspecie as false for SQLTotalEspecie
    // and SQLTotalLayoutD, which have no species parameter.
    std::vector<impressaolote::TParametro> p = {
        {"ID_LOTE_ABATE", estado.lote}, {"PRIMEIRA_CABECA", estado.primeira}, {"ULTIMA_CABECA", estado.ultima}};
    if (comEspecie) p.push_back({"ID_ESPECIE_GADO", especie});
    return AbreConsulta(sql, p);
}

// Species 0 totals the whole lot. Separate from Resumo because this query calls its lot parameter
// LOTE_ABATE.
std::unique_ptr<TQuery> Totalizacao(double especie) {
    return AbreConsulta(SQLTotalizacao(), {{"LOTE_ABATE", estado.lote},
                                           {"ID_ESPECIE_GADO", especie},
                                           {"PRIMEIRA_CABECA", estado.primeira},
                                           {"ULTIMA_CABECA", estado.ultima}});
}

// Leaves estado.linha on the printed line, so the caller must advance before printing more.
void LinhaTotais(const TDataSet& t, const char* mascaraTotal) {
    Imp(1, "QUANT. DE ANIMAIS:");
    Imp(20, Valor(MascaraCabecas(), t, "Qtde Cabeças", 7));
    Imp(29, "TOTAL:");
    Imp(35, Valor(mascaraTotal, t, "Total Final", 10));
    Imp(47, "Kg");
    Imp(51, "MEDIA:");
    Imp(57, Valor(kTotais, t, "Média", 10));
    Imp(69, "Kg");
}

// A table column: its heading and width, where its cells go, which field
// with which mask (no mask: the left-aligned description).
struct TColuna {
    const char* titulo;
    int largura;
    // Must be 1 plus the widths of the columns before it, because Cabecalho places headings by
    // width alone: after widths 15 and 8 the third column starts at 24.
    int coluna;
    const char* campo;
    std::string mascara;
};

// The first heading is left-aligned over the descriptions, the others right-aligned over their
// figures.
void Cabecalho(const std::vector<TColuna>& colunas) {
    std::string texto;
    for (size_t i = 0; i < colunas.size(); ++i)
        texto += i == 0 ? AlinhaEsquerda(colunas[i].titulo, colunas[i].largura)
                        : AlinhaDireita(colunas[i].titulo, colunas[i].largura);
    Imp(1, texto);
}

// The second check leaves the line ready for whatever the caller prints after the last row, which
// may come without a check of its own.
void Linhas(TDataSet& q, const std::vector<TColuna>& colunas) {
    for (q.First(); !q.Eof(); q.Next()) {
        QuebraPagina();
        for (const TColuna& c : colunas)
            Imp(c.coluna, c.mascara.empty() ? AlinhaEsquerda(Texto(q, c.campo), c.largura)
                                            : Valor(c.mascara, q, c.campo, c.largura));
        ++estado.linha;
        QuebraPagina();
    }
}

// Heading, rule and rows; the heading stands on the current line.
void Tabela(TDataSet& q, const std::vector<TColuna>& colunas, int regra = 74) {
    QuebraPagina();
    Cabecalho(colunas);
    ++estado.linha;
    QuebraPagina();
    Imp(1, Replica('-', regra));
    ++estado.linha;
    Linhas(q, colunas);
}

// The fixed form uses the price query and adds average arrobas and unit price, so a classification
// can take several rows, one per price. The other variants use the plain totals. With no rows, not
// even the heading is printed.
void TabelaClassificacao(double especie) {
    if (!Configurada()) {
        auto q = Resumo(SQLClassificacaoPreco(), especie);
        if (q->IsEmpty()) return;
        Tabela(*q, {{"CLASSIFICACAO", 15, 1, "DESCRICAO", ""},
                    {"QTD.", 8, 16, "Quantidade", "0000"},
                    {"PESO", 12, 24, "Peso", kTotais},
                    {"MEDIA", 12, 36, "Média", kTotais},
                    {"MEDIA@", 12, 48, "Média@", kTotais},
                    {"VALOR@", 12, 60, "Valor@", kTotais}});
        return;
    }
    auto q = Resumo(SQLCalcTotalClassif(), especie);
    if (q->IsEmpty()) return;
    if (Layout("LAYOUT_B")) {
        // This table counts weighings rather than sides, so the quantity is whole in either mask;
        // the decimal appears in the configured variant alone.
        const char* quantidade = estado.impressora == TImpressora::Configurado ? "0000.0" : "0000";
        Tabela(*q, {{"CLASSIFICACAO", 15, 1, "DESCRICAO", ""},
                    {"QTD.", 12, 16, "Quantidade", quantidade},
                    {"PESO", 18, 28, "Peso", kTotais},
                    {"MEDIA", 21, 46, "Média", kTotais}});
    } else {
        Tabela(*q, {{"CLASSIFICACAO", 15, 1, "DESCRICAO", ""},
                    {"QTD.", 8, 16, "Quantidade", MascaraQuantidade()},
                    {"PESO", 15, 24, "Peso", MascaraPeso()},
                    {"MEDIA", 15, 39, "Média", kTotais}});
    }
}

// Both tables take their quantities from Contagem, so masks and query agree. Each starts after a
// blank line and prints its heading even when it has no rows. LAYOUT_B stops after the
// typification table, which has wider columns there.
void TabelasTipificacaoQualidade(double especie) {
    auto tipificacao = Resumo(SQLTotalTipificacao(Contagem()), especie);
    ++estado.linha;
    if (Layout("LAYOUT_B")) {
        Tabela(*tipificacao, {{"TIPIFICACAO", 15, 1, "DESCRICAO", ""},
                              {"QTD.", 12, 16, "Quantidade", MascaraQuantidade()},
                              {"PESO", 18, 28, "Peso", kTotais}});
        return;
    }
    Tabela(*tipificacao, {{"TIPIFICACAO", 15, 1, "DESCRICAO", ""},
                          {"QTD.", 8, 16, "Quantidade", MascaraQuantidade()},
                          {"PESO", 15, 24, "Peso", MascaraPeso()}});
    auto qualidade = Resumo(SQLTotalQualidade(Contagem()), especie);
    ++estado.linha;
    Tabela(*qualidade, {{"QUALIDADE", 15, 1, "DESCRICAO", ""},
                        {"QTD.", 8, 16, "Quantidade", MascaraQuantidade()},
                        {"PESO", 15, 24, "Peso", MascaraPeso()},
                        {"MEDIA", 15, 39, "Média", kTotais}});
}

// Prints for each species its name, a totals line, the classification table and the grade tables.
// The species list also includes those that occur only in sanitary slaughters, so a block can have
// totals but no classification table.
void BlocosEspecie() {
    auto especies = Resumo(SQLTotalEspecie(), 0, false);
    for (especies->First(); !especies->Eof(); especies->Next()) {
        const double especie = especies->FieldByName("ID_ESPECIE_GADO")->AsFloat();
        estado.linha += 2;
        QuebraPagina();
        Imp(1, Texto(*especies, "DESCRICAO"));
        QuebraPagina();
        ++estado.linha;
        Imp(1, Replica('-', 74));
        ++estado.linha;
        auto totais = Totalizacao(especie);
        QuebraPagina();
        LinhaTotais(*totais, MascaraPeso());
        // Arroba figures belong to the fixed form and stand on a second totals line, in the same
        // columns as the kilograms above.
        if (!Configurada()) {
            ++estado.linha;
            Imp(29, "TOTAL@:");
            Imp(35, Valor(kTotais, *totais, "TOTAL@", 10));
            Imp(47, "@");
            Imp(51, "MÉDIA POR CAB.:");
            Imp(63, AlinhaDireita(Mascara(kTotais, *totais, "Média Arroba") + "@", 10));
        }
        estado.linha += 2;
        QuebraPagina();
        TabelaClassificacao(especie);
        TabelasTipificacaoQualidade(especie);
    }
}

// Replaces the species blocks in LAYOUT_D with one table for the whole lot. The heading is built
// here because its text columns are left-aligned, which Cabecalho does only for the first; the
// empty titles passed to Linhas are not printed.
void TabelaCombinada() {
    auto q = Resumo(SQLTotalLayoutD(Contagem()), 0, false);
    ++estado.linha;
    Imp(1, AlinhaEsquerda("ESPECIE", 15) + AlinhaEsquerda("CLASSIFICACAO", 15) + AlinhaEsquerda("TIPIFICACAO", 12) +
               AlinhaEsquerda("QUALIDADE", 10) + AlinhaDireita("QTD.", 6) + AlinhaDireita("PESO", 10) +
               AlinhaDireita("MEDIA", 10));
    ++estado.linha;
    QuebraPagina();
    Imp(1, Replica('-', 80));
    ++estado.linha;
    Linhas(*q, {{"", 15, 1, "Espécie", ""},
                {"", 15, 16, "Classificação", ""},
                {"", 12, 31, "Tipificação", ""},
                {"", 10, 43, "Qualidade", ""},
                {"", 6, 53, "Quantidade", MascaraQuantidade()},
                {"", 10, 59, "Peso", kTotais},
                {"", 10, 69, "Média", kTotais}});
}

// Closes the rows with a rule and the centred "TOTAL GERAL". LAYOUT_B, LAYOUT_C and LAYOUT_D print
// a line of pieces, weight and average arrobas in between, from the totals that leave out sanitary
// slaughters.
void LinhasFechamento() {
    QuebraPagina();
    Imp(1, Replica('-', LarguraRegra()));
    QuebraPagina();
    if (Layout("LAYOUT_B") || Layout("LAYOUT_C") || Layout("LAYOUT_D")) {
        auto totais = Totalizacao(0);
        ++estado.linha;
        // A weighing counts as two pieces, one per side: 60 weighings print as "00120.0", or as
        // "00120" by e-mail.
        Imp(1, "Total Pecas: " + Mascara(MascaraCabecas(),
                                          totais->FieldByName("QTDE_CABECAS_ITENS")->AsDecimal() * Decimal(2)));
        Imp(20, Valor(kTotais, *totais, "TOTAL_FINAL_ITENS", 15) + "  Kg");
        Imp(42, "Media Arroba: " + Valor(kTotais, *totais, "MEDIA_ARROBA_ITEM", 8));
    }
    ++estado.linha;
    QuebraPagina();
    ++estado.linha;
    Imp(1, rotinas::Centraliza("TOTAL GERAL", 80));
    ++estado.linha;
    QuebraPagina();
}

// Ends the list with the totals of the whole lot, which include sanitary slaughters.
void ResumoFinal() {
    estado.linha += 2;
    QuebraPagina();
    auto especies = AbreConsulta(R"(select count(distinct c.id_especie_gado) especies
  from talpo_pec.carcaca_pesagem c
 where c.id_lote_abate = :ID_LOTE_ABATE
   and c.id_carcaca_pesagem between :PRIMEIRA_CABECA and :ULTIMA_CABECA)",
                                 {{"ID_LOTE_ABATE", estado.lote},
                                  {"PRIMEIRA_CABECA", estado.primeira},
                                  {"ULTIMA_CABECA", estado.ultima}});
    // Without weighings in the key range there is no summary, even if the lot has sanitary
    // slaughters.
    if (especies->FieldByName("ESPECIES")->AsInteger() == 0) return;
    Imp(1, "RESUMO");
    ++estado.linha;
    QuebraPagina();
    Imp(1, Replica('-', LarguraRegra()));
    QuebraPagina();
    ++estado.linha;
    QuebraPagina();
    auto totais = Totalizacao(0);
    // Unlike MascaraPeso, this gives the configured variant thousands separators in LAYOUT_B and
    // LAYOUT_D too.
    LinhaTotais(*totais, estado.impressora == TImpressora::Configurado ? "#,##0.00" : kTotais);
}

// Rows, closing lines, tables and summary of the run's key range.
void Corpo(TDataSet& Pesagens) {
    LinhasPesagem(Pesagens);
    LinhasFechamento();
    if (Layout("LAYOUT_D"))
        TabelaCombinada();
    else
        BlocosEspecie();
    ResumoFinal();
}

// Must run before anything is printed: it resets line, pairing, running number, key range and
// abbreviations, which would otherwise carry over from the previous list. The printer is borrowed
// and has to outlive the run.
void Inicia(TRDprint& RDprint, TImpressora impressora) {
    estado = TEstado{};
    estado.rdprint = &RDprint;
    estado.impressora = impressora;
    if (impressora != TImpressora::Fixo)
        estado.layout = u_talpo::ValorConfiguracao("layout_pesagem_carcaca").AsString();
}

// Prints from the window's own datasets and writes the key range back through its pointers. The
// weighings are opened if needed, and their cursor ends up past the last row.
void ImprimeNoDetalhe(TDadosOrdemCompra& Detalhe, TImpressora impressora) {
    Inicia(*Detalhe.RDprint1, impressora);
    TDataSet& cabecalho = *Detalhe.Q_PesagemCarcaca;
    TDataSet& pesagens = *Detalhe.Q_Principal;
    CabecalhoRomaneio(cabecalho, Detalhe.CodigoEmpresa);
    if (!pesagens.Active()) pesagens.Open();
    estado.lote = cabecalho.FieldByName("Lote")->AsFloat();
    if (!pesagens.IsEmpty()) {
        pesagens.Last();
        // A last key the window has already set is kept and bounds the summaries, though the rows
        // still run to the end of the dataset. The first key is overwritten whenever there are
        // rows.
        if (*Detalhe.ultima_cabeca == 0) *Detalhe.ultima_cabeca = pesagens.FieldByName("ID_CARCACA_PESAGEM")->AsFloat();
        pesagens.First();
        *Detalhe.primeira_cabeca = pesagens.FieldByName("ID_CARCACA_PESAGEM")->AsFloat();
        estado.lote = pesagens.FieldByName("ID_LOTE_ABATE")->AsFloat();
    }
    // With no weighings these are the values the window already held.
    estado.primeira = *Detalhe.primeira_cabeca;
    estado.ultima = *Detalhe.ultima_cabeca;
    Corpo(pesagens);
}

} // namespace

void ImprimeRomaneioPesagem(TDadosOrdemCompra& Detalhe) { ImprimeNoDetalhe(Detalhe, TImpressora::Fixo); }
void ImprimeRomaneioPesagemLayout(TDadosOrdemCompra& Detalhe) { ImprimeNoDetalhe(Detalhe, TImpressora::Configurado); }
void ImprimeRomaneioPesagemOrdemCompra(TDadosOrdemCompra& Detalhe) {
    ImprimeNoDetalhe(Detalhe, TImpressora::OrdemCompra);
}

// Differs from the window variants in running its own two queries for IdLoteAbate, inside the
// callback given to ExecutaNaImpressora, and in setting the page geometry first.
void ImprimeRomaneioPesagemEmail(TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo,
                                 const Variant& CodigoEmpresa, double IdLoteAbate) {
    Inicia(RDprint, TImpressora::Email);
    impressaolote::DefineGeometria(RDprint, 90);
    impressaolote::ExecutaNaImpressora(RDprint, Imprimir, NomeArquivo, [&] {
        auto cabecalho = AbreConsulta(impressaolote::SQLCabecalhoLote(), {{"ID_LOTE_ABATE", IdLoteAbate}});
        auto pesagens = AbreConsulta(SQLPesagens(), {{"ID_LOTE_ABATE", IdLoteAbate}});
        CabecalhoRomaneio(*cabecalho, CodigoEmpresa);
        estado.lote = IdLoteAbate;
        // The rows are ordered by key, so last and first row give the range. For an empty lot both
        // ends stay 0, and the species blocks can then show only sanitary slaughters, which are
        // not filtered by key.
        if (!pesagens->IsEmpty()) {
            pesagens->Last();
            estado.ultima = pesagens->FieldByName("ID_CARCACA_PESAGEM")->AsFloat();
            pesagens->First();
            estado.primeira = pesagens->FieldByName("ID_CARCACA_PESAGEM")->AsFloat();
        }
        Corpo(*pesagens);
    });
}

} // namespace romaneiopesagem

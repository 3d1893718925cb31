/*
 * Collects texts placed by row and column on pages and turns them into a text file or a printable
 * document. Abrir starts a report with one page, Imp and ImpF place texts on the last page, and
 * Novapagina adds another. From the same stored texts, LeiauteTXT works out a character grid for
 * the file, while Documento keeps their true positions and pitches for paper. The grid is built on
 * demand, cached, and dropped whenever a text or page is added. Fechar prints or previews only if
 * Setup was confirmed. Most calls are also noted in a log.
 */
#include "platform/textprint/RDprint.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/report/PageModel.h"
#include "platform/report/PrintDevice.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace platform {

namespace {

// The text split into UTF-8 characters.
std::vector<std::string> Caracteres(const std::string& texto) {
    std::vector<std::string> out;
    for (size_t i = 0; i < texto.size();) {
        const auto lead = static_cast<unsigned char>(texto[i]);
        // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes. A byte that
        // cannot lead counts as one, so the loop always advances.
        size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is taken as far as it goes.
        if (i + n > texto.size()) n = texto.size() - i;
        out.push_back(texto.substr(i, n));
        i += n;
    }
    return out;
}

// Expects one piece from Caracteres, of one to four bytes. For "é", bytes C3 A9: 3 shifted left by
// 6 is 192, plus 0x29 gives 233, or 0xE9.
uint32_t CodePoint(const std::string& c) {
    const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(c[i])); };
    if (c.size() == 1) return b(0);
    if (c.size() == 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (c.size() == 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
}

// CP1252: Latin-1 plus the printable characters of 0x80..0x9F.
char ToCp1252(const std::string& c) {
    static const uint32_t k80[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                     0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    const uint32_t cp = CodePoint(c);
    // Code points 0x80 to 0x9F are not passed through, because CP1252 gives those bytes other
    // meanings.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    // A character's position in the table plus 0x80 is its byte; a 0 marks a byte with no
    // character.
    for (int i = 0; i < 32; ++i)
        if (k80[i] == cp && cp != 0) return static_cast<char>(0x80 + i);
    // One byte still goes out for the character, so the columns after it stay in place.
    return '?';
}

double CaracteresPorPolegada(TFonteTamanho f) {
    switch (f) {
    case TFonteTamanho::S05cpp: return 5;
    case TFonteTamanho::S12cpp: return 12;
    case TFonteTamanho::S17cpp: return 17;
    case TFonteTamanho::S20cpp: return 20;
    default: return 10;
    }
}

std::string Aspas(const std::string& texto) { return "\"" + texto + "\""; }

} // namespace

// Names follow the order of the table, joined by "+", as in "negrito+comp17"; no style at all
// gives "normal".
std::string NomeEstilo(TEstilo estilo) {
    static const std::pair<TEstilo, const char*> nomes[] = {
        {TEstilo::negrito, "negrito"}, {TEstilo::italico, "italico"}, {TEstilo::sublinhado, "sublinhado"},
        {TEstilo::expandido, "expandido"}, {TEstilo::comp12, "comp12"}, {TEstilo::comp17, "comp17"},
        {TEstilo::comp20, "comp20"}};
    std::string out;
    for (const auto& [e, nome] : nomes)
        if (TemEstilo(estilo, e)) out += (out.empty() ? "" : "+") + std::string(nome);
    return out.empty() ? "normal" : out;
}

TRDprint::TRDprint(TComponent* owner) : TComponent(owner) {}
TRDprint::~TRDprint() = default;

void TRDprint::ExigirAberto(const char* operacao) const {
    if (!aberto_) throw Exception(std::string(operacao) + ": o relatório não está aberto");
}

void TRDprint::Abrir() {
    // Both checks come before any change, so a refused Abrir leaves the earlier pages and log as
    // they were.
    if (aberto_) throw Exception("Abrir: o relatório já está aberto");
    if (TamanhoQteLinhas < 1 || TamanhoQteColunas < 1) throw Exception("Abrir: tamanho de página inválido");
    paginas_.clear();
    log_.clear();
    chamadas_ = 0;
    confirmado_ = visualizar_ = false;
    aberto_ = true;
    // There is at least one page from here on, which Colocar needs for paginas_.back().
    paginas_.emplace_back();
    leiaute_.reset();
    log_.push_back("Abrir(" + std::to_string(TamanhoQteLinhas) + "x" + std::to_string(TamanhoQteColunas) + ")");
}

void TRDprint::Colocar(int linha, int coluna, const std::string& texto, TEstilo estilos) {
    // Counted even when the row is off the page, so the number stored in a cell is the position of
    // its call among all Imp and ImpF calls.
    const int chamada = ++chamadas_;
    if (linha < 1 || linha > TamanhoQteLinhas) return; // outside the page: nothing lands
    TTextoColocado colocado{linha, coluna, {}, estilos, chamada};
    for (const std::string& c : Caracteres(TransliterarAcentos ? RemoveAccents(texto) : texto)) {
        // A control character becomes a blank and keeps its place; a tab therefore takes one
        // position.
        const bool controle = c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20;
        colocado.caracteres.push_back(controle ? " " : c);
    }
    paginas_.back().textos.push_back(std::move(colocado));
    leiaute_.reset();
}

// Width of one character in columns of the standard font. With a standard of 10 per inch, comp20
// gives 0.5, and expandido doubles that back to 1. If several condensed styles are set, the
// narrowest wins.
double TRDprint::LarguraCaractere(TEstilo estilo) const {
    const double normal = CaracteresPorPolegada(FonteTamanhoPadrao);
    double largura = TemEstilo(estilo, TEstilo::comp20)   ? normal / 20
                     : TemEstilo(estilo, TEstilo::comp17) ? normal / 17
                     : TemEstilo(estilo, TEstilo::comp12) ? normal / 12
                                                          : 1.0;
    if (TemEstilo(estilo, TEstilo::expandido)) largura *= 2;
    return largura;
}

// The half-open range of characters that stand wholly on the page. On 80 columns, "ABCDE" at
// column 79 in normal width gives [0, 2); at column -1 the first two fall off the left edge and
// the range is [2, 5).
std::pair<size_t, size_t> TRDprint::CaracteresNaPagina(const TTextoColocado& texto) const {
    // Absorbs rounding in widths such as 10/17, so a character ending exactly at the last column
    // is not lost.
    constexpr double folga = 1e-9;
    const double largura = LarguraCaractere(texto.estilo);
    size_t primeiro = 0, fim = 0;
    for (size_t k = 0; k < texto.caracteres.size(); ++k) {
        const double inicio = (texto.coluna - 1) + largura * static_cast<double>(k);
        if (inicio < -folga) { primeiro = k + 1; continue; }
        if (inicio + largura > TamanhoQteColunas + folga) break;
        fim = k + 1;
    }
    // When everything lies left of the page, fim is still 0; the maximum turns that into an empty
    // range.
    return {primeiro, std::max(primeiro, fim)};
}

void TRDprint::Imp(int linha, int coluna, const std::string& texto) {
    ExigirAberto("Imp");
    // Logged as the caller gave it, before accents are removed and even if the row is outside the
    // page.
    log_.push_back("Imp(" + std::to_string(linha) + "," + std::to_string(coluna) + "," + Aspas(texto) + ")");
    Colocar(linha, coluna, texto, TEstilo::normal);
}

void TRDprint::ImpF(int linha, int coluna, const std::string& texto, TEstilo estilos) {
    ExigirAberto("ImpF");
    log_.push_back("ImpF(" + std::to_string(linha) + "," + std::to_string(coluna) + "," + Aspas(texto) + "," +
                   NomeEstilo(estilos) + ")");
    Colocar(linha, coluna, texto, estilos);
}

void TRDprint::Novapagina() {
    ExigirAberto("Novapagina");
    log_.push_back("Novapagina");
    paginas_.emplace_back();
    leiaute_.reset();
}

bool TRDprint::Setup() {
    ExigirAberto("Setup");
    report::TPrintOptions options;
    // The choices are only stored here; printing waits for Fechar. If Setup runs again, the last
    // answer counts.
    confirmado_ = report::RunPrintDialog(options);
    visualizar_ = options.preview;
    copias_ = options.copies;
    paginaDe_ = options.fromPage;
    paginaAte_ = options.toPage;
    impressora_ = options.printerName;
    log_.push_back(confirmado_ ? (visualizar_ ? "Setup:visualizar" : "Setup:imprimir") : "Setup:cancelado");
    return confirmado_;
}

// The text file's cells. A text's visible part (its characters on the page,
// without the blanks around them) is anchored at the page column where its
// first visible character stands on paper. Walking the page columns from the
// left, a column takes the text-file column after the one before it, or,
// when a text anchored there would start inside a text already laid on its
// line, the column one blank after that text; the columns to its right
// follow it. The same columns serve every page, so the file's columns line
// up as the printout's do.
struct TRDprint::TLeiauteTXT {
    // [pagina][linha] -> cells
    std::vector<std::vector<std::vector<TCelulaTexto>>> paginas;
    int colunas = 0;
};

// Builds the grid in four passes: collect the visible part of each text, group the parts by
// anchor, fix a file column for each page column, then write the cells. The reference returned
// holds until the cache is next dropped.
const TRDprint::TLeiauteTXT& TRDprint::LeiauteTXT() const {
    if (leiaute_) return *leiaute_;
    struct TTrecho {
        size_t pagina;
        int linha, ancora;
        const TTextoColocado* texto;
        size_t brancos, primeiro, fim; // blanks before the visible characters [primeiro, fim)
        int Tamanho() const { return static_cast<int>(fim - primeiro); }
    };
    std::vector<TTrecho> trechos;
    int maiorAncora = 0;
    for (size_t p = 0; p < paginas_.size(); ++p) {
        for (const TTextoColocado& t : paginas_[p].textos) {
            auto [primeiro, fim] = CaracteresNaPagina(t);
            // Remembers where the page begins, so leading blanks that fell off the left edge are
            // not counted.
            const size_t naPagina = primeiro;
            while (primeiro < fim && t.caracteres[primeiro] == " ") ++primeiro;
            while (fim > primeiro && t.caracteres[fim - 1] == " ") --fim;
            // A blank text takes no part, so it can neither push columns nor wipe out cells
            // already written.
            if (primeiro == fim) continue;
            const double inicio = (t.coluna - 1) + LarguraCaractere(t.estilo) * static_cast<double>(primeiro);
            // From a position counted from 0 to a column counted from 1. With characters half a
            // column wide, a text at column 1 with five leading blanks starts at 2.5 and is
            // anchored at column 3.
            const int ancora = static_cast<int>(inicio + 1e-9) + 1;
            trechos.push_back({p, t.linha, ancora, &t, primeiro - naPagina, primeiro, fim});
            maiorAncora = std::max(maiorAncora, ancora);
        }
    }
    // Indexed by page column from 1; slot 0 only serves as the start for the first column.
    std::vector<std::vector<const TTrecho*>> porAncora(static_cast<size_t>(maiorAncora) + 1);
    for (const TTrecho& t : trechos) porAncora[static_cast<size_t>(t.ancora)].push_back(&t);

    // Column of the text file of each page column, and where each line's text ends so far.
    std::vector<int> colunaTXT(static_cast<size_t>(maiorAncora) + 1, 0);
    // Holds the first free file column of each line, so it starts at 1.
    std::vector<std::vector<int>> fimLinha(paginas_.size(), std::vector<int>(static_cast<size_t>(TamanhoQteLinhas) + 1, 1));
    // A text stands at its anchor's column, or further right where its own
    // leading blanks, one a column in the file, put it.
    const auto inicioTXT = [&](const TTrecho& t) {
        const int coluna = std::max(t.texto->coluna, 1);
        // With half-width characters, five blanks before an X at column 1 anchor it at column 3,
        // but the file needs five cells for the blanks, so X goes to column 6 when nothing was
        // pushed.
        return std::max(colunaTXT[static_cast<size_t>(t.ancora)],
                        colunaTXT[static_cast<size_t>(coluna)] + static_cast<int>(t.brancos));
    };
    // Twenty half-width characters at column 1 reach only column 10 on paper but fill file columns
    // 1 to 20, leaving 21 as the first free one. A text at page column 12 on that line finds 21
    // beyond 12 and moves to 22; page column 13 then becomes 23 on every page.
    for (int c = 1; c <= maiorAncora; ++c) {
        int coluna = colunaTXT[static_cast<size_t>(c - 1)] + 1;
        for (const TTrecho* t : porAncora[static_cast<size_t>(c)]) {
            const int ocupado = fimLinha[t->pagina][static_cast<size_t>(t->linha)];
            const int brancos = static_cast<int>(t->brancos);
            const int inicio = std::max(t->texto->coluna, 1);
            // The text's own column lies further left, so its file column is already settled and
            // its blanks can be counted from there. Starting exactly at the first free column is
            // allowed, so texts that touch on paper also touch in the file.
            if (inicio < c) {
                if (ocupado > std::max(coluna, colunaTXT[static_cast<size_t>(inicio)] + brancos)) coluna = ocupado + 1;
            } else if (ocupado > coluna + brancos) {
                // Here the text begins in the column being settled, and its blanks will be added
                // to it. With 21 as the first free column and one blank, the column becomes 21 and
                // the text starts at 22.
                coluna = ocupado + 1 - brancos;
            }
        }
        colunaTXT[static_cast<size_t>(c)] = coluna;
        // Ends are recorded only after the column is final, because inicioTXT reads it. Texts
        // sharing an anchor and a line therefore do not push each other; they overlap.
        for (const TTrecho* t : porAncora[static_cast<size_t>(c)]) {
            int& fim = fimLinha[t->pagina][static_cast<size_t>(t->linha)];
            fim = std::max(fim, inicioTXT(*t) + t->Tamanho());
        }
    }

    auto leiaute = std::make_shared<TLeiauteTXT>();
    leiaute->paginas.resize(paginas_.size(), std::vector<std::vector<TCelulaTexto>>(static_cast<size_t>(TamanhoQteLinhas)));
    for (const TTrecho& t : trechos) { // in the order of the calls: a later text wins a shared cell
        auto& celulas = leiaute->paginas[t.pagina][static_cast<size_t>(t.linha - 1)];
        const int inicio = inicioTXT(t);
        if (celulas.size() < static_cast<size_t>(inicio - 1 + t.Tamanho())) celulas.resize(static_cast<size_t>(inicio - 1 + t.Tamanho()));
        for (size_t k = t.primeiro; k < t.fim; ++k)
            celulas[static_cast<size_t>(inicio - 1) + (k - t.primeiro)] = {t.texto->caracteres[k], t.texto->estilo, t.texto->chamada};
        leiaute->colunas = std::max(leiaute->colunas, static_cast<int>(celulas.size()));
    }
    // Stored only when complete, so an exception on the way leaves no half-built grid behind.
    leiaute_ = std::move(leiaute);
    return *leiaute_;
}

// Pages and lines count from 1; a number outside the report makes at() throw std::out_of_range.
std::string TRDprint::Linha(int pagina, int linha) const {
    std::string out;
    for (const TCelulaTexto& c : LeiauteTXT().paginas.at(static_cast<size_t>(pagina - 1)).at(static_cast<size_t>(linha - 1)))
        out += c.caractere;
    return TrimRight(out);
}

const TCelulaTexto& TRDprint::Celula(int pagina, int linha, int coluna) const {
    static const TCelulaTexto vazia;
    const auto& celulas = LeiauteTXT().paginas.at(static_cast<size_t>(pagina - 1)).at(static_cast<size_t>(linha - 1));
    // A column beyond the line's cells gives the shared empty cell instead of an error, unlike a
    // bad page or line.
    return coluna >= 1 && static_cast<size_t>(coluna) <= celulas.size() ? celulas[static_cast<size_t>(coluna - 1)] : vazia;
}

int TRDprint::ColunasTXT() const { return LeiauteTXT().colunas; }

void TRDprint::gerarTXT(const std::string& arquivo) {
    ExigirAberto("gerarTXT");
    log_.push_back("gerarTXT(" + Aspas(arquivo) + ")");
    // Binary mode writes the line ends below exactly as given.
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    if (!out) throw Exception("Não foi possível criar o arquivo " + arquivo);
    for (size_t p = 0; p < paginas_.size(); ++p) {
        int ultima = TamanhoQteLinhas;
        if (p + 1 == paginas_.size())
            while (ultima > 0 && Linha(static_cast<int>(p) + 1, ultima).empty()) --ultima;
        for (int l = 1; l <= ultima; ++l) {
            const std::string texto = Linha(static_cast<int>(p) + 1, l);
            if (CodificacaoTXT == TCodificacaoTXT::UTF8) {
                out << texto;
            } else {
                for (const std::string& c : Caracteres(texto)) out << ToCp1252(c);
            }
            out << "\r\n";
        }
    }
    // Closing flushes the buffer, so a full disk shows in the stream's state before the check.
    out.close();
    if (!out) throw Exception("Não foi possível gravar o arquivo " + arquivo);
}

// Measures are in millimetres: at 10 characters per inch a column is 2.54 wide, so 80 columns with
// both margins make a page 213.2 wide.
report::TRenderedDocument TRDprint::Documento() const {
    const double margem = 5.0;
    const double passo = 25.4 / CaracteresPorPolegada(FonteTamanhoPadrao);
    const double altura = 25.4 / (TamanhoQteLPP == TLinhasPorPolegada::Seis ? 6.0 : 8.0);
    const double larguraTexto = passo * TamanhoQteColunas;
    report::TRenderedDocument doc;
    doc.title = Titulo;
    for (const TPaginaTexto& pagina : paginas_) {
        report::TRenderedPage page;
        page.width = larguraTexto + 2 * margem;
        page.height = altura * TamanhoQteLinhas + 2 * margem;
        // Each text at its own place and pitch; texts that meet overprint, as on paper.
        for (const TTextoColocado& texto : pagina.textos) {
            const auto [primeiro, fim] = CaracteresNaPagina(texto);
            std::string linha;
            for (size_t k = primeiro; k < fim; ++k) linha += texto.caracteres[k];
            linha = TrimRight(linha);
            if (linha.empty()) continue;
            const double largura = LarguraCaractere(texto.estilo);
            report::TPageText t;
            // Starts at the first character that is on the page, so a text cut on the left keeps
            // the rest in place.
            t.left = margem + passo * ((texto.coluna - 1) + largura * static_cast<double>(primeiro));
            t.top = margem + altura * static_cast<double>(texto.linha - 1);
            t.width = margem + larguraTexto - t.left; // clipped at the last column
            t.height = altura;
            t.lines = {linha};
            t.font.family = "DejaVu Sans Mono";
            // The line height in points, less a fifth: six lines per inch give 12 points and a 9.6
            // point font, eight give 7.2.
            t.font.size = altura * 72.0 / 25.4 * 0.8;
            t.font.bold = TemEstilo(texto.estilo, TEstilo::negrito);
            t.font.italic = TemEstilo(texto.estilo, TEstilo::italico);
            // The pitch follows the text's style, so 17 characters per inch advance about 1.49 mm
            // each.
            t.charPitch = passo * largura;
            page.texts.push_back(std::move(t));
        }
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

void TRDprint::Fechar() {
    if (!aberto_) return;
    // Marked closed before printing, so an exception there still leaves the report closed and
    // ready for a new Abrir. The pages stay until then.
    aberto_ = false;
    log_.push_back("Fechar");
    if (!confirmado_) return;
    const report::TRenderedDocument doc = Documento();
    report::TPrintOptions options;
    options.copies = copias_;
    options.fromPage = paginaDe_;
    options.toPage = paginaAte_;
    options.printerName = impressora_;
    if (visualizar_) {
        // The preview borrows the document and the options, which live only until Fechar returns;
        // printing from it calls back into the same PrintDocument as the direct path.
        report::ShowPreview({Titulo, &doc, [&] { report::PrintDocument(doc, Titulo, options); }});
    } else {
        report::PrintDocument(doc, Titulo, options);
    }
}

} // namespace platform

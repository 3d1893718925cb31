#include "tests/support/PaginasImpressas.h"

#include "platform/report/TextMetrics.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace testsupport {

using platform::report::TAlignment;
using platform::report::TPageText;
using platform::report::TRenderedDocument;
using platform::report::TRenderedPage;

namespace {

// Two lines share a printed row when their boxes overlap by more than this
// part of the lower one's height (rows of a table 4 mm apart at 10 points
// overlap a little in their line boxes, never this much).
constexpr double kMesmaLinha = 0.35;
// Ink closer than this on one row reads as one word (half a blank at 8 points).
constexpr double kFolgaMinima = 0.4; // mm
// What the engine's rounding may leave between a text and its box.
constexpr double kTolerancia = 0.01; // mm

// The ink of one printed line, in mm on its page.
struct TTinta {
    size_t texto;
    std::string linha;
    double x0, x1, y0, y1;
};

size_t Caracteres(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The width of `s` as printed by `t`: on its character grid, or in its font.
double Largura(const TPageText& t, const std::string& s) {
    if (s.empty()) return 0;
    if (t.charPitch > 0) return t.charPitch * static_cast<double>(Caracteres(s));
    return platform::report::TextWidthMm(s, t.font);
}

// Each line of `t` with the ink it leaves: placed by the alignment, without
// its leading and trailing blanks, within the box (the page clips there).
void Tintas(const TPageText& t, size_t indice, std::vector<TTinta>& tintas) {
    const double altura = platform::report::LineHeightMm(t.font);
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const std::string& linha = t.lines[i];
        const size_t inicio = linha.find_first_not_of(' ');
        if (inicio == std::string::npos) continue;
        const size_t fim = linha.find_last_not_of(' ') + 1;
        const double natural = Largura(t, linha);
        double x = t.left;
        if (t.alignment == TAlignment::Right) x = t.left + t.width - natural;
        else if (t.alignment == TAlignment::Center) x = t.left + (t.width - natural) / 2;
        const double x0 = std::max(t.left, x + Largura(t, linha.substr(0, inicio)));
        const double x1 = std::min(t.left + t.width, x + Largura(t, linha.substr(0, fim)));
        if (x1 <= x0) continue;
        const double y0 = t.top + altura * static_cast<double>(i);
        tintas.push_back({indice, linha.substr(inicio, fim - inicio), x0, x1, y0, y0 + altura});
    }
}

// A line drawn with text: one character repeated ("-----", "=====").
bool Regua(const std::string& linha) {
    return linha.size() > 1 && linha.find_first_not_of(linha.front()) == std::string::npos &&
           std::string("-=*_").find(linha.front()) != std::string::npos;
}

std::string Nome(const TPageText& t, const std::string& linha) {
    return "\"" + linha + "\"" + (t.name.empty() ? "" : " (" + t.name + ")");
}

std::string Mm(double valor) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f mm", valor);
    return texto;
}

void TextosSobrepostos(const TRenderedPage& pagina, const std::string& onde, std::vector<std::string>& defeitos) {
    std::vector<TTinta> tintas;
    for (size_t i = 0; i < pagina.texts.size(); ++i) Tintas(pagina.texts[i], i, tintas);
    std::set<std::pair<size_t, size_t>> vistos;
    for (size_t a = 0; a < tintas.size(); ++a)
        for (size_t b = a + 1; b < tintas.size(); ++b) {
            const TTinta& p = tintas[a];
            const TTinta& q = tintas[b];
            if (p.texto == q.texto) continue;
            const double vertical = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
            if (vertical <= kMesmaLinha * std::min(p.y1 - p.y0, q.y1 - q.y0)) continue;
            const double folga = std::max(p.x0, q.x0) - std::min(p.x1, q.x1);
            if (folga >= kFolgaMinima) continue;
            // On a text printer's character grid texts in neighbouring cells are
            // how it prints ("LOTE:77"); only texts sharing a cell overprint.
            const double passo = std::min(pagina.texts[p.texto].charPitch, pagina.texts[q.texto].charPitch);
            if (passo > 0 && folga > -passo / 2) continue;
            // Rules that meet end to end draw one rule (the two columns of a text layout).
            const bool encostado = folga >= -kTolerancia;
            if (encostado && Regua(p.linha) && Regua(q.linha)) continue;
            if (!vistos.insert({p.texto, q.texto}).second) continue;
            const auto& tp = pagina.texts[p.texto];
            const auto& tq = pagina.texts[q.texto];
            defeitos.push_back(onde + Nome(tp, p.linha) + (encostado ? " encostado em " : " sobre ") + Nome(tq, q.linha));
        }
}

void TextosCortados(const TRenderedPage& pagina, const std::string& onde, std::vector<std::string>& defeitos) {
    for (const TPageText& t : pagina.texts) {
        if (t.neededWidth <= t.width + kTolerancia) continue;
        defeitos.push_back(onde + Nome(t, t.Text()) + " cortado: o texto pede " + Mm(t.neededWidth) + ", a caixa tem " +
                           Mm(t.width));
    }
}

} // namespace

std::string DefeitosDeImpressao(const TRenderedDocument& documento) {
    std::vector<std::string> defeitos;
    for (size_t i = 0; i < documento.pages.size(); ++i) {
        const std::string onde = "página " + std::to_string(i + 1) + ": ";
        TextosSobrepostos(documento.pages[i], onde, defeitos);
        TextosCortados(documento.pages[i], onde, defeitos);
    }
    std::string texto;
    for (const std::string& d : defeitos) texto += d + "\n";
    return texto;
}

} // namespace testsupport

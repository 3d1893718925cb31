#pragma once
// TRDprint: the fixed-layout text printer. A report is a series of pages of
// TamanhoQteLinhas lines by TamanhoQteColunas columns (both from 1); texts are
// placed by line and column, one character per cell, and whatever runs past
// the last column is clipped. The pages go to the printer (rendered in DejaVu
// Sans Mono at the page's pitch, through the report layer's printer device or
// preview) or to a plain text file.
//
// Run: set the geometry, Abrir, Imp/ImpF/Novapagina, then Setup (the print
// dialog: confirming lets Fechar print or preview, cancelling abandons) and/or
// gerarTXT, and Fechar.
//
// Text file (gerarTXT): every page is written as TamanhoQteLinhas lines, with
// the blanks at the end of each line removed and the blank lines at the end
// of the last page left out; lines end in CR LF; the encoding is CP1252 (a
// character outside it becomes "?") unless CodificacaoTXT says UTF-8. A text
// file carries no styles.

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace platform {

namespace report {
struct TRenderedDocument;
}

// Font styles of ImpF; combine with "|".
enum class TEstilo : unsigned {
    normal = 0,
    negrito = 1u << 0,
    italico = 1u << 1,
    sublinhado = 1u << 2,
    expandido = 1u << 3,
    comp12 = 1u << 4,
    comp17 = 1u << 5,
    comp20 = 1u << 6,
};
constexpr TEstilo operator|(TEstilo a, TEstilo b) {
    return static_cast<TEstilo>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool TemEstilo(TEstilo conjunto, TEstilo estilo) {
    return (static_cast<unsigned>(conjunto) & static_cast<unsigned>(estilo)) != 0;
}
// "negrito+expandido", or "normal".
std::string NomeEstilo(TEstilo estilo);

enum class TLinhasPorPolegada { Seis, Oito };
// The normal pitch: characters per inch.
enum class TFonteTamanho { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp };
enum class TCodificacaoTXT { CP1252, UTF8 };

// One character cell of a page.
struct TCelulaTexto {
    std::string caractere = " "; // one UTF-8 character
    TEstilo estilo = TEstilo::normal;
    int chamada = 0;             // which Imp/ImpF call wrote it (0: none)
};

struct TPaginaTexto {
    std::vector<std::vector<TCelulaTexto>> linhas; // [linha - 1][coluna - 1]
};

class TRDprint : public TComponent {
public:
    explicit TRDprint(TComponent* owner = nullptr);
    ~TRDprint() override;
    const char* ClassName() const override { return "TRDprint"; }

    // Page settings, read by Abrir.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLinhasPorPolegada TamanhoQteLPP = TLinhasPorPolegada::Seis;
    bool UsaGerenciadorImpr = true;
    TFonteTamanho FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    // "ç" -> "c", "Ã" -> "A" ... before the text is placed (for printers
    // without an accented character set).
    bool TransliterarAcentos = false;
    TCodificacaoTXT CodificacaoTXT = TCodificacaoTXT::CP1252;
    std::string Titulo = "Relatorio"; // the print job's name

    // Starts a report in memory with one empty page; raises Exception when one is open.
    void Abrir();
    void Imp(int linha, int coluna, const std::string& texto);
    void ImpF(int linha, int coluna, const std::string& texto, TEstilo estilos);
    void Novapagina();
    // The print dialog (hook of the report layer): true when confirmed.
    bool Setup();
    // Writes the pages so far to a text file; raises Exception when it cannot.
    void gerarTXT(const std::string& arquivo);
    // Ends the report; after a confirmed Setup the pages are printed or
    // previewed. Closing a closed printer does nothing.
    void Fechar();

    bool Aberto() const { return aberto_; }
    int PaginaAtual() const { return static_cast<int>(paginas_.size()); }

    // For tests and the preview: the pages of the last report (kept after
    // Fechar until the next Abrir), the call log, and the rendered pages.
    const std::vector<TPaginaTexto>& Paginas() const { return paginas_; }
    const std::vector<std::string>& Log() const { return log_; }
    // A line of a page as text (1-based), blanks at the end removed.
    std::string Linha(int pagina, int linha) const;
    const TCelulaTexto& Celula(int pagina, int linha, int coluna) const;
    report::TRenderedDocument Documento() const;

private:
    void Colocar(int linha, int coluna, const std::string& texto, TEstilo estilos);
    void ExigirAberto(const char* operacao) const;
    void NovaPaginaVazia();

    bool aberto_ = false;
    bool confirmado_ = false;
    bool visualizar_ = false;
    int copias_ = 1;
    int paginaDe_ = 0, paginaAte_ = 0;
    std::string impressora_;
    int chamadas_ = 0;
    std::vector<TPaginaTexto> paginas_;
    std::vector<std::string> log_;
};

} // namespace platform

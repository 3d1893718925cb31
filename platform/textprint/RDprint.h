#pragma once
// TRDprint: the fixed-layout text printer. A report is a series of pages of
// TamanhoQteLinhas lines by TamanhoQteColunas columns (both from 1) at the
// normal pitch (FonteTamanhoPadrao); texts are placed by line and column.
// A text keeps the pitch of its style: a compressed character (comp12,
// comp17, comp20) is narrower than a normal one, an expanded one twice as
// wide, so 17 comp17 characters take the width of 10 normal ones on a page
// of 10 characters per inch. Whatever runs past the last column is clipped.
// The pages go to the printer (rendered in DejaVu Sans Mono, every text at
// its own pitch, through the report layer's printer device or preview) or to
// a plain text file.
//
// Run: set the geometry, Abrir, Imp/ImpF/Novapagina, then Setup (the print
// dialog: confirming lets Fechar print or preview, cancelling abandons) and/or
// gerarTXT, and Fechar.
//
// Text file (gerarTXT): a plain text has one character a column whatever its
// style, so a compressed text holds more characters than the columns it
// covers on paper. Where a text would then run into the next text of its
// line, the file widens the line: that next text, and every column from its
// column on, moves right for the whole file, leaving one blank after the
// longer text. Columns that no text crowds keep their places, so a list
// without such texts is written column for column as printed, and the
// columns of all its lines stay aligned. Every page is written as
// TamanhoQteLinhas lines, with the blanks at the end of each line removed
// and the blank lines at the end of the last page left out; lines end in
// CR LF; the encoding is CP1252 (a character outside it becomes "?") unless
// CodificacaoTXT says UTF-8. A text file carries no styles.

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <utility>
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

// One text placed by Imp or ImpF, after transliteration, split into its
// UTF-8 characters (control characters print as blanks).
struct TTextoColocado {
    int linha = 0, coluna = 0;
    std::vector<std::string> caracteres;
    TEstilo estilo = TEstilo::normal;
    int chamada = 0; // which Imp/ImpF call placed it
};

struct TPaginaTexto {
    std::vector<TTextoColocado> textos; // in the order of the calls
};

// One character cell of a line of the text file.
struct TCelulaTexto {
    std::string caractere = " "; // one UTF-8 character
    TEstilo estilo = TEstilo::normal;
    int chamada = 0;             // which Imp/ImpF call wrote it (0: none)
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
    // A line of a page as the text file writes it (1-based), blanks at the
    // end removed; a cell of that line, and the columns of the widest line.
    std::string Linha(int pagina, int linha) const;
    const TCelulaTexto& Celula(int pagina, int linha, int coluna) const;
    int ColunasTXT() const;
    report::TRenderedDocument Documento() const;

private:
    struct TLeiauteTXT;
    void Colocar(int linha, int coluna, const std::string& texto, TEstilo estilos);
    void ExigirAberto(const char* operacao) const;
    // Normal columns that one character of the style takes on paper.
    double LarguraCaractere(TEstilo estilo) const;
    // The characters of a text that land on the page: [primeiro, fim).
    std::pair<size_t, size_t> CaracteresNaPagina(const TTextoColocado& texto) const;
    const TLeiauteTXT& LeiauteTXT() const;

    bool aberto_ = false;
    bool confirmado_ = false;
    bool visualizar_ = false;
    int copias_ = 1;
    int paginaDe_ = 0, paginaAte_ = 0;
    std::string impressora_;
    int chamadas_ = 0;
    std::vector<TPaginaTexto> paginas_;
    std::vector<std::string> log_;
    mutable std::shared_ptr<const TLeiauteTXT> leiaute_; // the text file's cells, made on demand
};

} // namespace platform

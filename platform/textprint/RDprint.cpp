#include "platform/textprint/RDprint.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/report/PageModel.h"
#include "platform/report/PrintDevice.h"

#include <cstdint>
#include <fstream>

namespace platform {

namespace {

// The text split into UTF-8 characters.
std::vector<std::string> Caracteres(const std::string& texto) {
    std::vector<std::string> out;
    for (size_t i = 0; i < texto.size();) {
        const auto lead = static_cast<unsigned char>(texto[i]);
        size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (i + n > texto.size()) n = texto.size() - i;
        out.push_back(texto.substr(i, n));
        i += n;
    }
    return out;
}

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
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (k80[i] == cp && cp != 0) return static_cast<char>(0x80 + i);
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

void TRDprint::NovaPaginaVazia() {
    TPaginaTexto pagina;
    pagina.linhas.assign(static_cast<size_t>(TamanhoQteLinhas),
                         std::vector<TCelulaTexto>(static_cast<size_t>(TamanhoQteColunas)));
    paginas_.push_back(std::move(pagina));
}

void TRDprint::Abrir() {
    if (aberto_) throw Exception("Abrir: o relatório já está aberto");
    if (TamanhoQteLinhas < 1 || TamanhoQteColunas < 1) throw Exception("Abrir: tamanho de página inválido");
    paginas_.clear();
    log_.clear();
    chamadas_ = 0;
    confirmado_ = visualizar_ = false;
    aberto_ = true;
    NovaPaginaVazia();
    log_.push_back("Abrir(" + std::to_string(TamanhoQteLinhas) + "x" + std::to_string(TamanhoQteColunas) + ")");
}

void TRDprint::Colocar(int linha, int coluna, const std::string& texto, TEstilo estilos) {
    const int chamada = ++chamadas_;
    if (linha < 1 || linha > TamanhoQteLinhas) return; // outside the page: nothing lands
    auto& cells = paginas_.back().linhas[static_cast<size_t>(linha - 1)];
    int col = coluna;
    for (const std::string& c : Caracteres(TransliterarAcentos ? RemoveAccents(texto) : texto)) {
        if (col > TamanhoQteColunas) break;
        if (col >= 1) {
            const bool controle = c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20;
            cells[static_cast<size_t>(col - 1)] = {controle ? " " : c, estilos, chamada};
        }
        ++col;
    }
}

void TRDprint::Imp(int linha, int coluna, const std::string& texto) {
    ExigirAberto("Imp");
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
    NovaPaginaVazia();
}

bool TRDprint::Setup() {
    ExigirAberto("Setup");
    report::TPrintOptions options;
    confirmado_ = report::RunPrintDialog(options);
    visualizar_ = options.preview;
    copias_ = options.copies;
    paginaDe_ = options.fromPage;
    paginaAte_ = options.toPage;
    impressora_ = options.printerName;
    log_.push_back(confirmado_ ? (visualizar_ ? "Setup:visualizar" : "Setup:imprimir") : "Setup:cancelado");
    return confirmado_;
}

std::string TRDprint::Linha(int pagina, int linha) const {
    std::string out;
    for (const TCelulaTexto& c : paginas_.at(static_cast<size_t>(pagina - 1)).linhas.at(static_cast<size_t>(linha - 1)))
        out += c.caractere;
    return TrimRight(out);
}

const TCelulaTexto& TRDprint::Celula(int pagina, int linha, int coluna) const {
    return paginas_.at(static_cast<size_t>(pagina - 1))
        .linhas.at(static_cast<size_t>(linha - 1))
        .at(static_cast<size_t>(coluna - 1));
}

void TRDprint::gerarTXT(const std::string& arquivo) {
    ExigirAberto("gerarTXT");
    log_.push_back("gerarTXT(" + Aspas(arquivo) + ")");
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
    out.close();
    if (!out) throw Exception("Não foi possível gravar o arquivo " + arquivo);
}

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
        for (size_t l = 0; l < pagina.linhas.size(); ++l) {
            const auto& cells = pagina.linhas[l];
            // One text per run of cells written by the same call.
            for (size_t c = 0; c < cells.size();) {
                if (cells[c].chamada == 0) { ++c; continue; }
                size_t fim = c;
                std::string texto;
                while (fim < cells.size() && cells[fim].chamada == cells[c].chamada) texto += cells[fim++].caractere;
                const TEstilo e = cells[c].estilo;
                double passoTexto = TemEstilo(e, TEstilo::comp20)   ? 25.4 / 20
                                    : TemEstilo(e, TEstilo::comp17) ? 25.4 / 17
                                    : TemEstilo(e, TEstilo::comp12) ? 25.4 / 12
                                                                     : passo;
                if (TemEstilo(e, TEstilo::expandido)) passoTexto *= 2;
                report::TPageText t;
                t.left = margem + passo * static_cast<double>(c);
                t.top = margem + altura * static_cast<double>(l);
                t.width = margem + larguraTexto - t.left; // clipped at the last column
                t.height = altura;
                t.lines = {TrimRight(texto)};
                t.font.family = "DejaVu Sans Mono";
                t.font.size = altura * 72.0 / 25.4 * 0.8;
                t.font.bold = TemEstilo(e, TEstilo::negrito);
                t.font.italic = TemEstilo(e, TEstilo::italico);
                t.charPitch = passoTexto;
                if (!t.lines.front().empty()) page.texts.push_back(std::move(t));
                c = fim;
            }
        }
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

void TRDprint::Fechar() {
    if (!aberto_) return;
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
        report::ShowPreview({Titulo, &doc, [&] { report::PrintDocument(doc, Titulo, options); }});
    } else {
        report::PrintDocument(doc, Titulo, options);
    }
}

} // namespace platform

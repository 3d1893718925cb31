#pragma once
// Pieces the settlement statements share: labels and fields placed on a band,
// and the company logo read once.

#include "platform/report/Report.h"

#include <array>
#include <string>

namespace platform {
class TDataSet;
}

namespace relatorioacerto {

// A detail column: its field, caption, place (mm) and number format.
struct TColuna {
    const char* campo;
    const char* titulo;
    double esquerda, largura;
    const char* formato;
};

platform::report::TReportLabel* Rotulo(platform::report::TReportBand* band, const std::string& nome,
                                       const std::string& legenda, double esquerda, double topo, double largura);

// A field right-aligned when it has a number format.
platform::report::TReportDBText* Campo(platform::report::TReportBand* band, platform::report::TReportPipeline* pipeline,
                                       const std::string& campo, double esquerda, double topo, double largura,
                                       const std::string& formato = {});
// The same under a component name of the caller's (a field's name need not be an identifier).
platform::report::TReportDBText* Campo(platform::report::TReportBand* band, platform::report::TReportPipeline* pipeline,
                                       const std::string& nome, const std::string& campo, double esquerda,
                                       double topo, double largura, const std::string& formato = {});

// Reads the company logo into an empty image; a logo that cannot be read leaves it empty.
void CarregaLogotipo(platform::report::TReportImage* imagem);

// The parts the lot statements (B and contract) lay out alike. Their components'
// names end in `rotulo` (labels, images, system variables) and `campo` (fields).
struct TSufixos {
    std::string rotulo, campo;
};

// One column of the lot header: where its captions start and how wide they and
// their fields are (a field starts 1 mm after its caption).
struct TColunaCabecalho {
    double esquerda, larguraRotulo, larguraCampo;
};

// What the frame of a lot statement gives back: the logo, to be read before
// print, and the group of a lot sequence, whose header holds the lot's captions.
struct TQuadroLote {
    platform::report::TReportImage* logo;
    platform::report::TReportGroup* grupo;
};
// The frame: the statement's data and caption, a title band with the logo and
// the bold "Acerto" at `esquerdaTitulo`, and a group per lot sequence headed by
// the lot's order, adviser, producer and property on the left column, its
// date, time, lot and city on the middle one and the state on the right one.
TQuadroLote CriaQuadroLote(platform::report::TReport* relatorio, platform::report::TReportPipeline* pipeline,
                           const TSufixos& sufixos, double esquerdaTitulo,
                           const std::array<TColunaCabecalho, 3>& colunas);
// The net value, funrural, advance and fund amounts of a lot sequence, in two
// lines from `topo` (mm) of `band`; returns the fund's caption, which names
// the fund the lot pays (LegendaFundepec).
platform::report::TReportLabel* CriaTotaisLote(platform::report::TReportBand* band, double topo,
                                               platform::report::TReportPipeline* pipeline, const TSufixos& sufixos);
// Where the amounts' two lines end below their top.
constexpr double kAlturaTotaisLote = 12;
const char* LegendaFundepec(platform::TDataSet* relatorio);
// The page footer: the software's name, the user, when it was printed and the page.
void CriaRodapeLote(platform::report::TReport* relatorio, platform::report::TReportPipeline* pipeline,
                    const TSufixos& sufixos, double esquerdaUsuario, double esquerdaEmissao, double esquerdaPagina);
// The due date and the notes that close a statement.
void CriaSumarioLote(platform::report::TReport* relatorio, platform::report::TReportPipeline* pipeline,
                     const TSufixos& sufixos, double larguraObservacao);

// The common table expressions `itens_fundo` and `fundos` (one row:
// `valor_fundepec_tmp`, `valor_fundeinfra`) of a statement whose `param`
// expression holds the order as `ordem`: the fund amounts of the invoices of
// the order's settlements that were not cancelled. Starts with the name of the
// first expression, for use after "with ..., ".
std::string SqlFundosNotasAcerto();

// What the settlement e-mail reads of a statement's rows: the columns
// `e_mail_comprador`, `cidade_empresa`, `nome_fantasia_empresa`, `uf_empresa`
// and `e_mail_pecuarista` (the owner's own address followed by ";", then the
// addresses of kind 'PE' joined by ";"), over the order `o` and its owner
// `pro` and the joins of SqlJuncoesEmailsAcerto (aliases `em` and `pe`).
std::string SqlColunasEmailsAcerto();
std::string SqlJuncoesEmailsAcerto();

// The expression `funrural_acerto_lote` (`id_lote_abate`, `funrural`) over
// the expression `param` (the order as `ordem`): what each lot of the order's
// standing settlements that charged funrural owes of it, the lots of a
// settlement adding up to the settlement's own funrural.
std::string SqlFunruralAcertoLote();

// The per-lot columns the lot statements (B and contract) share, each ended by
// a comma: the lot's funrural (named `nomeFunrural`; the settlement's share,
// else at the window's rate), the order's advance (`adiantamento_ordem`), the
// user, the lot's notes, the last due date, the lot and its fundesa
// (`valor_fundesa_lote`). Reads `pm` (the parameters), `l` (lot), `o` (order)
// and `pc` (purchase parameters).
std::string SqlColunasLoteAcerto(const std::string& nomeFunrural);

// The rest of a lot statement's query around its own columns and expressions:
// - SqlInicioLoteAcerto: the expressions `param` (its parameters, `pm`) and
//   `funrural_acerto_lote`, and the start of `base`, the order, sequence, lot
//   (with one receipt, every lot it covers) and lot header columns, ended by a
//   comma;
// - SqlTabelasLoteAcerto: `base`'s lots `l`, price rows `p`, order `o`,
//   species `e`, weight class `c`, destination `t`, quality `q` and age `i`;
// - SqlJuncoesLoteAcerto: the owner, adviser, property, city, purchase
//   parameters and e-mail joins, and the lots and destinations chosen;
// - SqlLinhasLoteAcerto: after the expressions `fundos` and `totais` (rows
//   with SqlColunasLoteAcerto's columns, `valor_total` and the lot's funrural
//   named `funruralLote`), the statement's rows in print order, each with its
//   group's (lot sequence's) funrural, fundesa, fund amounts, advance, net
//   value and sums. What the order owes once, the advance and the invoices'
//   fund amounts, comes off the first group only.
std::string SqlInicioLoteAcerto();
std::string SqlTabelasLoteAcerto();
std::string SqlJuncoesLoteAcerto();
std::string SqlLinhasLoteAcerto(const std::string& funruralLote);

} // namespace relatorioacerto

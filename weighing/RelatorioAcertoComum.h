#pragma once
// Pieces the settlement statements share: labels and fields placed on a band,
// and the company logo read once.

#include "platform/report/Report.h"

#include <string>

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

// The per-lot columns the lot statements (B and contract) share, each ended by
// a comma: the lot's funrural (named `nomeFunrural`), the advance, the user,
// the lot's notes, the last due date, the lot and its fundesa. Reads `pm`
// (the parameters), `l` (lot), `o` (order) and `pc` (purchase parameters).
std::string SqlColunasLoteAcerto(const std::string& nomeFunrural);

} // namespace relatorioacerto

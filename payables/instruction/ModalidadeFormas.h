#pragma once
// The kinds of payment ("Forma de Lançamento") of the instruction window as
// data: the fixed lists of nine bank pages with what each kind writes, and
// the code groups and controls of the four banks whose kinds come from the
// database.

#include "payables/instruction/ModalidadeTelas.h"

#include <string>
#include <vector>

namespace modalidade {

// Column writes, blank-separated: "COL=value" writes the text, "COL=" blanks
// the column (empty text), a bare "COL" empties it (null) and a group name
// empties each of its columns: "@gps" (the GPS code), "@contribuinte",
// "@conta" (branch, account and their digits), "@favorecido" (the payee's
// bank with its name, branch and account), "@linha" (the typed line and its
// blocks), "@boleto" (bar code, typed line and dates), "@tributo" (the tax
// data) and "@transferencia" (chamber, service, TED purpose, debit indicator).
using Escritas = const char*;

// One kind of a fixed list: the caption shown and stored, the code (none for
// a blank item), what it writes always and only on a new row, and whether it
// is a PIX transfer by key ('K') or a PIX by QR code ('Q').
struct Forma {
    const char* legenda;
    const char* codigo;
    Escritas sempre = "";
    Escritas naInclusao = "";
    char pix = ' ';
    bool permiteObservacao = true;
};

// A fixed-list page: its selector, what every choice writes before the
// kind's own (always, and on a new row), its kinds by item, and what follows:
// the kinds other than "16" empty the GPS code; a PIX kind makes `abaPix`
// the active page and puts `grupoPix` on item `itemPix`.
struct SeletorFixo {
    int banco;
    const char* seletor;
    Escritas antes;
    Escritas antesInclusao;
    const std::vector<Forma>* formas;
    bool gpsSoNoDarf = false;
    const char* abaPix = nullptr;
    const char* grupoPix = nullptr;
    int itemPix = -1;
    Escritas semItem = ""; // when no item is chosen
};

extern const std::vector<Forma> FormasBradesco;
extern const std::vector<Forma> FormasHSBC;
extern const std::vector<Forma> FormasReal;
extern const std::vector<Forma> FormasUnibanco;
extern const std::vector<Forma> FormasCitibank;
extern const std::vector<Forma> FormasItau;
extern const std::vector<Forma> FormasSantander;
extern const std::vector<Forma> FormasBradescoCNAB240;
// The seven pages whose choice is only writes and the screen set-up
// (Banco do Brasil runs its own defaults instead of `antes`).
extern const std::vector<SeletorFixo> SeletoresFixos;

// The column names a list of writes stands for, group names expanded.
std::vector<std::string> ColunasDoGrupo(const std::string& grupo);

// A bank whose kinds come from the database view, with the controls its
// routines switch and the kind codes each routine knows.
struct BancoLista {
    int banco;
    const char* seletor;
    const char* paginas;
    const char* abaCredito;
    const char* abaBoleto;
    const char* abaContasTributos;
    const char* abaTributo;
    const char* abaPix;
    const char* favorecido;
    const char* camara;
    const char* bancoCredito;
    const char* bancoBoleto;
    const char* codBarraBoleto;
    const char* rotulosBoleto;
    const char* leiauteTributos;
    const char* referencias;
    const char* rotuloExercicio;
    const char* exercicio;
    // Kinds of the page routine.
    const char* credito;
    const char* boleto;
    const char* tributos;
    const char* pix;
    const char* camaraTed; // credit kinds that fix the chamber on TED ("03" fixes DOC)
    // Kinds of the new-row routine.
    const char* creditoNovo;
    const char* creditoAnterior; // a switch from none of these resets the kind of bar code
    const char* camaraTedNovo;
};

extern const std::vector<BancoLista> BancosLista;
// The controls the kinds of payment need beyond the pages' own.
extern const std::vector<Controle> ControlesFormas;
const BancoLista* BancoDaLista(int banco);

} // namespace modalidade

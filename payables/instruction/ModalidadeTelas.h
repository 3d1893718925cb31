#pragma once
// The instruction window's screens as data: the controls of every bank page,
// and the rows that set a bank page up for a kind of payment.

#include <string>
#include <vector>

namespace modalidade {

// One control of a bank page. Kinds: 'C' page control, 'A' page (its parent
// is a page control), 'P' panel, 'L' label, 'E' data-aware edit, 'M' memo,
// 'R' data-aware choice (items "value=caption;..."), 'K' check box
// (field 0/1), 'B' button, 'O' combo box (items "caption;..."), 'U' data-aware
// lookup of a bank's list (items: the list's data source; its key field is
// the column and its shown field "descricao_" and the column, in lower case).
struct Controle {
    char tipo;
    const char* nome;
    const char* pai;
    const char* campo = nullptr;
    const char* legenda = nullptr;
    const char* itens = nullptr;
};

// A bank page of the window: its page, caption, bank code and, for bank 237,
// which layout it serves (0 any, 1 other than "CNAB 240", 2 "CNAB 240").
struct PaginaBanco {
    const char* aba;
    const char* legenda;
    int banco;
    int leiaute;
};

// What the screen does for some kinds of payment. Names are separated by
// blanks; a page named in `pagina` becomes the active page of its page
// control and that control's other pages not named in `mostra` are hidden.
// `legendas` holds "name=caption" pairs separated by "|". Names in `leitura`
// become read-only, in `escrita` editable.
struct Linha {
    const char* modalidades;
    const char* pagina = nullptr;
    const char* legendaPagina = nullptr;
    const char* mostra = "";
    const char* esconde = "";
    const char* legendas = "";
    const char* ativa = "";
    const char* desativa = "";
    const char* leitura = "";
    const char* escrita = "";
};

// The items of a choice enabled only for some kinds of payment.
struct ItemPorModalidade {
    int item;
    const char* modalidades;
};

extern const PaginaBanco PaginasBanco[13];
// Lists several banks' pages share: the chamber as DOC or TED, the account kinds
// of the PIX pages, the service kinds of the second Bradesco's credit and PIX
// pages and of Sofisa's PIX.
extern const char* const CamaraDocTed;
extern const char* const TiposConta;
extern const char* const ServicosBradesco;
// The contributor kinds of the tax pages: banks differ in whether CNPJ or CPF is 1.
extern const char* const ContribuintesCnpj1;
extern const char* const ContribuintesCpf1;
extern const std::vector<Controle> Controles;

extern const std::vector<Linha> LinhasBrasil;
extern const std::vector<Linha> LinhasSantander;
extern const std::vector<Linha> LinhasItau;
extern const std::vector<Linha> LinhasReal;
extern const std::vector<Linha> LinhasUnibanco;
extern const std::vector<Linha> LinhasCitibank;
extern const std::vector<Linha> LinhasBradesco;
extern const std::vector<Linha> LinhasBradescoCNAB240;
extern const std::vector<Linha> LinhasAberturaBradesco;
extern const std::vector<Linha> LinhasAberturaHSBC;
extern const std::vector<ItemPorModalidade> ItensServicoItau;
extern const std::vector<ItemPorModalidade> ItensServicoBradesco;

// The kinds of the Banco do Brasil combo, by item: code and caption.
struct ModalidadeBB {
    const char* codigo;
    const char* legenda;
};
extern const ModalidadeBB ModalidadesBB[16];

// Whether `modalidade` is one of the blank-separated codes.
bool Entre(const char* modalidades, const std::string& modalidade);

} // namespace modalidade

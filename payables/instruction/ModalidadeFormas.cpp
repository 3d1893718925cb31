/*
 * Holds, as constant tables, what differs from bank to bank in the payment instruction: the kinds
 * of payment with their codes and column settings, the selectors and pages that belong to a bank
 * number, and the controls those pages need. SeletoresFixos points at the lists of kinds, while
 * BancosLista, searched through BancoDaLista, describes banks by control names and code lists.
 * ColunasDoGrupo turns the "@" names used in the tables into column names. The tables are filled
 * during static initialisation, so static initialisers of other units must not read them.
 */
#include "payables/instruction/ModalidadeFormas.h"

#include <algorithm>

namespace modalidade {

namespace {
// Two tokens with nothing after the '=', that is, a blank payee name and a blank person type.
// FormasReal uses it for its tax kinds and SeletoresFixos for the entry of bank 356. It is a
// pointer, not a literal, so it cannot be joined to a neighbouring string; kinds 26 and 27
// therefore spell out the same two tokens inside a longer text and must be changed together with
// it.
constexpr const char* SemFavorecido = "RAZAO_SOCIAL_FAVORECIDO= TIPO_PESSOA_FAVORECIDO=";
// Kinds 18, 26 and 27 of FormasReal write this same token inside longer strings, so a new value
// here has to be repeated in those three.
constexpr const char* Tributo22 = "FINALIDADE_DOC=22";
} // namespace

// The first Bradesco layout: the sub-pages follow the kind (the window's own
// rows); a new credit in account documents "Outros".
const std::vector<Forma> FormasBradesco = {
    {"Crédito Conta Corrente", "01"},
    {"Cheque OP - Ordem Pagamento", "02"},
    {"DOC - Documento Ordem de Crédito", "03"},
    {"Crédito Conta Corrente Real Time", "05"},
    {"TED CIP", "07", "", "CAMPO_LIVRE=C"},
    {"TED STR", "08"},
    {"Título de Terceiro (Boleto Bancário)", "31"},
    {"Rastreamento de Titulo (DDA)", "30"},
};

// A code has a meaning only together with its bank: 07 is a salary cheque here, DOC "D" in
// FormasItau and GPS in FormasUnibanco. The strings after the code hold tokens separated by
// blanks, each an "@" group, a bare column or COLUMN=value. Kind 05, for example, names the two
// columns of @gps and gives TIPO_CONTA the value 2. The last row has a blank caption and nullptr
// as its code, not an empty string, so the code must be tested before it is compared or made into
// a std::string.
const std::vector<Forma> FormasHSBC = {
    {"Crédito Conta Corrente", "01", "@gps", "TIPO_CONTA=1"},
    {"Crédito Administrativo", "02", "@gps"},
    {"DOC - Documento de Crédito", "03", "@gps"},
    {"Crédito em Conta Poupança", "05", "@gps TIPO_CONTA=2"},
    {"Emissão de Cheque Salário", "07", "@gps"},
    {"Arrecadação de Tributos Federais", "34", "FINALIDADE_DOC=95"},
    {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30", "TIPO_CONTA=1 FINALIDADE_DOC=1"},
    {"Liquidação de Títulos em Carteira em outros Bancos", "31", "TIPO_CONTA=1 FINALIDADE_DOC=1"},
    {" ", nullptr},
};

// 356, written into kinds 01 and 10, is also the bank number under which SeletoresFixos lists this
// table. Kind 10 shows a full row: it gives the supplier's bank 356, blanks the account and its
// digit, and names TIPO_CONTRIBUINTE and ID_CONTRIBUINTE through @contribuinte. Kinds 02 and 10
// name the two account columns one by one because @conta would bring in the branch and its digit
// as well. Kind 18 alone adds a revenue code, 6106, and an accumulated gross revenue of 0.
const std::vector<Forma> FormasReal = {
    {"Crédito em Conta Corrente", "01", "CODIGO_BANCO_FORNECEDOR=356 @contribuinte"},
    {"Cheque Pagamento / Administrativo", "02", "CONTA_CORRENTE_FORNECEDOR= DIGITO_CONTA_FORNECEDOR= @contribuinte"},
    {"DOC / TED", "03", "@contribuinte"},
    {"Recibo (OP à Disposição)", "10",
     "CODIGO_BANCO_FORNECEDOR=356 CONTA_CORRENTE_FORNECEDOR= DIGITO_CONTA_FORNECEDOR= @contribuinte"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", "", Tributo22},
    {"Tributo - DARF Normal", "16", SemFavorecido, Tributo22},
    {"Tributo - GPS (Guia da Previdência Social)", "17", SemFavorecido, Tributo22},
    {"Tributo - DARF Simples", "18", SemFavorecido,
     "FINALIDADE_DOC=22 CODIGO_RECEITA_TRIBUTO=6106 VALOR_RECEITA_BRUTA_ACUMULADA=0"},
    {"Pagamento com Autenticação", "20", SemFavorecido},
    {"Tributo - GARE SP ICMS", "22", SemFavorecido, Tributo22},
    {"Tributo - GARE SP DR", "23", SemFavorecido, Tributo22},
    {"Tributo - GARE SP ITCMD", "24", SemFavorecido, Tributo22},
    {"Tributo - IPVA SP", "25", SemFavorecido, Tributo22},
    {"Tributo - Licenciamento SP", "26", "FINALIDADE_DOC=22 RAZAO_SOCIAL_FAVORECIDO= TIPO_PESSOA_FAVORECIDO="},
    {"Tributo - DPVAT SP", "27",
     "FINALIDADE_DOC=22 NUMERO_PARCELA_NOTIFICACAO=5 RAZAO_SOCIAL_FAVORECIDO= TIPO_PESSOA_FAVORECIDO="},
    {"Liquidação de Títulos do Próprio Banco", "30", "FINALIDADE_DOC=98"},
    {"Pagamento de Títulos de Outros Bancos", "31", "FINALIDADE_DOC=98 @contribuinte"},
    {"TED - Outra Titularidade", "41", "@contribuinte"},
    {"TED - Mesma Titularidade", "43", "@contribuinte"},
};

namespace {
// Shared by the three tax kinds 05, 06 and 07 of the table below. It gives TIPO_CONTRIBUINTE a
// value, where the other kinds of that table name the same column through @contribuinte.
constexpr const char* TributoUnb = "TIPO_CONTRIBUINTE=1 FINALIDADE_DOC=6";
} // namespace

// The rows are not in code order: the tax kinds 05 to 07 come after 30 and 31. Kinds 02, 03 and 04
// fix the supplier's bank at 409, the number of this table's own entry in SeletoresFixos, while
// 01, the credit to other banks, leaves it out. FINALIDADE_DOC is treated differently from row to
// row: 2 for kinds 01 and 02, blank for 03, 7 for 04, 9 for 31, 6 for the taxes, and not mentioned
// for 30. A new kind therefore needs its own decision about that column.
const std::vector<Forma> FormasUnibanco = {
    {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", "@contribuinte", "FINALIDADE_DOC=2"},
    {"Crédito em Conta Corrente do Unibanco", "02", "@contribuinte CODIGO_BANCO_FORNECEDOR=409",
     "FINALIDADE_DOC=2 CODIGO_COMPENSACAO=5"},
    {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
     "@contribuinte FINALIDADE_DOC= CODIGO_BANCO_FORNECEDOR=409"},
    {"Ordem Pagamento/Cheque Administrativo", "04", "@contribuinte CODIGO_BANCO_FORNECEDOR=409", "FINALIDADE_DOC=7"},
    {"Liquidação de Títulos do Próprio Banco", "30", "@contribuinte"},
    {"Pagamento de Títulos de Outros Bancos", "31", "@contribuinte FINALIDADE_DOC=9"},
    {"Tributo - DARF Simples", "05", TributoUnb, "CODIGO_RECEITA_TRIBUTO=6106"},
    {"Tributo - DARF Normal", "06", TributoUnb},
    {"Tributo - GPS (Guia da Previdência Social)", "07", TributoUnb},
};

// The codes have three characters here and are text, so "071" must keep its leading zero and is
// not the "71" of FormasBradescoCNAB240. CODIGO_FILIAL is a bare column name, without '=' and
// value; ColunasDoGrupo hands such a name back unchanged as a list of one.
const std::vector<Forma> FormasCitibank = {
    {"DOC COMPE", "071", "CODIGO_FILIAL"},
    {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", "CODIGO_FILIAL"},
    {"Cheque administrativo", "073"}, // keeps the Citibank branch of the payment order
    {"Pagamento de título bancário (Ficha de Compensação)", "081", "CODIGO_FILIAL"},
    {"TED (novo)", "083", "CODIGO_FILIAL"},
};

// Only four rows carry more than caption and code. Kinds 02 and 10 name the four branch and
// account columns through @conta. The two Pix kinds name the six columns of @favorecido and,
// beyond that, the columns of the other Pix kind: 45, the transfer, lists PIX_QRCODE, and 47, the
// QR code, lists TIPO_CHAVE and CHAVE_PIX. Their empty fourth string is there so that the letter K
// or Q lands in its own place. FormasBradescoCNAB240 repeats both settings, so a change to one
// pair belongs in the other too.
const std::vector<Forma> FormasItau = {
    {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
    {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", "@conta"},
    {"DOC \"C\"", "03"},
    {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
    {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
    {"DOC \"D\"", "07"},
    {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", "@conta"},
    {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
    {"DARF NORMAL", "16"},
    {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
    {"DARF SIMPLES", "18"},
    {"IPTU", "19"},
    {"GARE - SP ICMS", "22"},
    {"IPVA", "25"},
    {"DPVAT", "27"},
    {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
    {"TED - OUTRO TITULAR", "41"},
    {"TED - MESMO TITULAR", "43"},
    {"CARTÃO SALÁRIO", "60"},
    {"PIX TRANSFERÊNCIA", "45", "@favorecido PIX_QRCODE", "", 'K'},
    {"PIX QR-CODE", "47", "@favorecido TIPO_CHAVE CHAVE_PIX", "", 'Q'},
};

// The members are filled by position, so the rows that end in false must first write out two empty
// strings and a blank letter, which stands where the Pix rows of FormasItau have K or Q. That
// false marks thirteen of the eighteen kinds; 01, 03, 05, 10 and 20 leave the member at its
// default. The compensation codes 000 and 700 are text, and 000 would lose its meaning as a
// number. Kind 05 names no compensation code at all.
const std::vector<Forma> FormasSantander = {
    {"Crédito em Conta Corrente", "01", "CODIGO_COMPENSACAO=000"},
    {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", "CODIGO_COMPENSACAO=700"},
    {"Crédito em Conta Poupança", "05"},
    {"Ordem de Pagamento/Recibo", "10", "@conta"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", "", "", ' ', false},
    {"Tributo - DARF Normal", "16", "", "", ' ', false},
    {"Tributo - GPS (Guia da Previdência Social)", "17", "", "", ' ', false},
    {"Tributo - DARF Simples", "18", "", "", ' ', false},
    {"Caixa \"Autenticação\"", "20"},
    {"Tributo - GARE SP ICMS", "22", "", "", ' ', false},
    {"Tributo - GARE SP DR", "23", "", "", ' ', false},
    {"Tributo - GARE SP ITCMD", "24", "", "", ' ', false},
    {"Tributo - IPVA SP, RS e MG", "25", "", "", ' ', false},
    {"Tributo - LICENCIAMENTO SP, RS e MG", "26", "", "", ' ', false},
    {"Tributo - DPVAT SP, RS e MG", "27", "", "", ' ', false},
    {"Liquidação de Títulos do Próprio Banco", "30", "", "", ' ', false},
    {"Liquidação de Títulos outros Bancos", "31", "", "", ' ', false},
    {"Ordem de Crédito por Teleprocessamento - OCT", "35", "", "", ' ', false},
};

// The captions keep the tab (and blank) they end with in the bank's list:
// the column stores them so.
const std::vector<Forma> FormasBradescoCNAB240 = {
    {"Cadastro de favorecidos \t", "99"},
    {"Cartão Salário\t", "04"},
    {"Cheque Pagamento / Administrativo\t", "02", "@conta"},
    {"Crédito em Conta Corrente\t", "01"},
    {"Crédito em Conta Poupança\t", "05"},
    {"Débito em Conta Corrente\t", "50"},
    {"Depósito Judicial em Conta Corrente\t", "71"},
    {"Depósito Judicial em Poupança\t", "72"},
    {"DOC/TED\t", "03"},
    {"Extrato de Conta Corrente\t", "40"},
    {"Extrato de Conta Investimento\t", "73"},
    {"Extrato para Gestão de Caixa\t", "70"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"OP à Disposição\t", "10"},
    {"Pagamento com Autenticação\t", "20"},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Pix QR-CODE", "47", "@favorecido TIPO_CHAVE CHAVE_PIX", "", 'Q'},
    {"Pix Transferência", "45", "@favorecido PIX_QRCODE", "", 'K'},
    {"TED - Mesma Titularidade \t", "43"},
    {"TED - Outra Titularidade \t", "41"},
    {"TED para Transferência de Conta Investimento\t", "44"},
    {"Tributo - DARF Normal\t", "16"},
    {"Tributo - DARF Simples\t", "18"},
    {"Tributo - DARJ\t", "21"},
    {"Tributo - DPVAT\t", "27"},
    {"Tributo - GARE-SP DR\t", "23"},
    {"Tributo - GARE-SP ICMS\t", "22"},
    {"Tributo - GARE-SP ITCMD\t", "24"},
    {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
    {"Tributo - IPTU - Prefeituras\t", "19"},
    {"Tributo - IPVA\t", "25"},
    {"Tributo - Licenciamento\t", "26"},
};

// One entry for each bank number, with the name of its combo, two strings of column tokens and the
// address of its list of kinds. The lists are constants of this unit, so the addresses hold for
// the whole run. Bank 237 points at the CNAB240 list, not at FormasBradesco, and FormasHSBC has no
// entry. The entry of 356 writes out false, two nulls and -1 only to reach the last member. Write
// numbers without leading zeros: 033 would be octal in C++ and mean 27, not 33.
const std::vector<SeletorFixo> SeletoresFixos = {
    {356, "dbFormaLancamentoReal", "@gps", "TIPO_PESSOA_FAVORECIDO=F TIPO_CONTRIBUINTE=2 FINALIDADE_DOC=20", &FormasReal,
     false, nullptr, nullptr, -1, SemFavorecido},
    {409, "dbFormaLancamentoUnb", "@gps", "TIPO_PESSOA_FAVORECIDO=F CODIGO_COMPENSACAO=5", &FormasUnibanco},
    {745, "dbFormaLancamentoCtb", "@gps FINALIDADE_DOC CODIGO_COMPENSACAO", "TIPO_PESSOA_FAVORECIDO=F", &FormasCitibank},
    {341, "dbFormaLancamentoItau", "", "TIPO_PESSOA_FAVORECIDO=F TIPO_CONTRIBUINTE=2 FINALIDADE_DOC=20", &FormasItau, true,
     "tbPIX", "cxDBRG_itau_pix", 2},
    {33, "dbFormaLancamentoSantander", "@gps", "FINALIDADE_DOC=20", &FormasSantander, true},
    {237, "DBCBFormaLancamentoBradesco", "", "TIPO_PESSOA_FAVORECIDO=F TIPO_CONTRIBUINTE=2 FINALIDADE_DOC=01",
     &FormasBradescoCNAB240, true, "TabPix"},
};

// Expects a single name, not a whole token string: "@favorecido PIX_QRCODE" matches no group and
// would come back in one piece, so the string has to be split first. The comparison is exact,
// including case and the "@". The groups overlap on purpose of their columns, not by reference, so
// a renamed column must be looked for in each of them; CONTA_CORRENTE_FORNECEDOR, for instance,
// stands in both @conta and @favorecido.
std::vector<std::string> ColunasDoGrupo(const std::string& grupo) {
    if (grupo == "@gps") return {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"};
    if (grupo == "@contribuinte") return {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"};
    if (grupo == "@conta")
        return {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                "DIGITO_CONTA_FORNECEDOR"};
    // The four columns of @conta plus the bank and BANCO_CREDITO. They are listed again here, not
    // taken from @conta.
    if (grupo == "@favorecido")
        return {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",           "CODIGO_AGENCIA_FORNECEDOR",
                "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
    // The blocks only show the typed line: emptying them empties the line.
    if (grupo == "@linha")
        return {"LINHA_DIGITAVEL_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                "LINHA_DIGITAVEL_BLOCO4"};
    // Built on @linha, so a column added there is included here as well. The call goes one level
    // deep, because @linha returns its list directly. The result has eight columns: the bar code,
    // the five of the typed line and the two dates.
    if (grupo == "@boleto") {
        std::vector<std::string> colunas = ColunasDoGrupo("@linha");
        // Puts the bar code ahead of the typed-line columns; the dates then go to the end.
        colunas.insert(colunas.begin(), "CODIGO_BARRA_BOLETO");
        colunas.push_back("DATA_VENCIMENTO_BOLETO");
        colunas.push_back("DATA_PAGAMENTO_BOLETO");
        return colunas;
    }
    // Thirteen columns, among them both of @gps and both of @contribuinte, so naming those groups
    // next to this one adds nothing.
    if (grupo == "@tributo")
        return {"ID_FGTS",
                "NUMERO_LACRE_CONECT_SOCIAL",
                "DIGITO_LACRE_CONECT_SOCIAL",
                "CODIGO_RECEITA_TRIBUTO",
                "NUMERO_REFERENCIA_TRIBUTO",
                "TIPO_CONTRIBUINTE",
                "ID_CONTRIBUINTE",
                "NOME_CONTRIBUINTE",
                "EXERCICIO",
                "VALOR_OUTRAS_ENTIDADES",
                "CODIGO_PARAMETRO_PAG_INSS",
                "DESCRICAO_PARAMETRO_PAG_INSS",
                "ID_PARAMETRO_PAGAMENTO_INSS"};
    if (grupo == "@transferencia")
        return {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO"};
    // Any other name is taken for a column and returned as a list of one: "PIX_QRCODE" gives
    // {"PIX_QRCODE"}. A misspelt group is not reported either; "@contas" would come back as if it
    // were a column.
    return {grupo};
}

// Filled by position, so a member added or removed in the middle shifts every later one in all
// four entries. nullptr stands for a page or control the bank does not have, such as the Pix page
// of 756, and "" for an empty list of codes. Lists are separated by blanks; where one is split
// over two literals, the first must end in a blank or two names would fuse. Safra uses letter
// codes such as CC and DOC instead of numbers. Banrisul is 41, never 041, which is octal for 33,
// Santander's number.
const std::vector<BancoLista> BancosLista = {
    {756, "DBLkC_ModalidadeSicoob", "PgCSicoob", "TbSCreditoCCSicoob", "TbSDupBancariaSicoob",
     "TbSContasTributosComCodigoBarrasSicoob", "TbSTributoSicoob", nullptr, "PnlFavorecidoCPF_CNPJSicoob",
     "cxDBRadioGroup28", "DBEdit156", "DBEdtCodBancoFornSicoob", "EdtCodBarraSicoob",
     "LblBancoFornSicoob LblTipoCodigoBarraSicoob", "RdGTipoLayoutTributosSicoob",
     "Label310 DBEdit189 Label320 Edt_CodigoPagamentoSicoob SpBCodigoPagamentoSicoob DBText25", "LblExercicioSicoob",
     "DBEditExercicioSicoob", "01 03 05 41 43", "30 31", "16 17 18", "", "41 43", "01 03 05 41 43", "01 03 05 41 43",
     "41 43"},
    {637, "cmbSofisaModalidade", "pgcSofisaTipoDocumentos", "tabSofisaContaCorrente", "tabSofisaTT",
     "tabSofisaContasTributosComCodigoBarras", "tabSofisaTributo", "tabSofisaPIX", "pnlSofisaFavorecido",
     "rgpSofisaCamaraCompensacao", "edtSofisaBancoFornecedor", "edtSofisaBancoFornecedorTT", "edtSofisaCodBarraTT",
     "LblBancoFornSofisa LblTipoCodigoBarraSofisa", "RdGTipoLayoutTributosSofisa",
     "lblSofisaTributoNumeroReferencia edtSofisaTributoNumeroReferencia lblSofisaTributoCodPagamento "
     "edtSofisaTributoCodPagamento btnSofisaTributoCodPagamento ettSofisaTributoCodPagamento",
     "LblExercicioSofisa", "edtExercicioSofisa", "01 03 04 05 41 43 44 50 70", "30 31",
     "16 17 18 19 20 21 22 23 24 25 26 27", "45 47", "41 43 44", "01 03 05 41 43 44 50 70", "01 03 05 41 43 44",
     "41 43 44"},
    {41, "cmbBanrisulModalidade", "pgcBanrisulTipoDocumentos", "tabBanrisulContaCorrente", "tabBanrisulTT",
     "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo", nullptr, "PnlBanrisulFavorecido",
     "rgpBanrisulCamaraCompensacao", "edtBanrisulBancoFornecedor", "edtBanrisulBancoFornecedorTT",
     "edtBanrisulCodBarraTT", "LblBancoFornBanrisul LblTipoCodigoBarraBanrisul", "RdGTipoLayoutTributosBanrisul",
     "lblBanrisulTributoNumeroReferencia edtBanrisulTributoNumeroReferencia lblBanrisulTributoCodPagamento "
     "edtBanrisulTributoCodPagamento btnBanrisulTributoCodPagamento ettBanrisulTributoCodPagamento",
     "LblExercicioBanrisul", "edtExercicioBanrisul", "01 03 05 10 41 43 45", "20 30 31", "16 17 18", "", "41 43",
     "01 03 10 41 43 45", "01 10 03 41 43 45", "41 43 10"},
    {422, "cmbSafraModalidade", "pgcSafraTipoDocumentos", "tabSafraContaCorrente", "tabSafraTitulo", nullptr, nullptr,
     nullptr, "PnlSafraFavorecido", "rgpSafraCamaraCompensacao", "edtSafraBancoFornecedor", "edtSafraBancoFornecedorTT",
     "edtSafraCodBarraTT", "LblBancoFornSafra LblTipoCodigoBarraSafra", nullptr, nullptr, nullptr, nullptr,
     "CC DOC TED CHQ", "CAB COB", "", "", "", "CC DOC TED CHQ", nullptr, ""},
};

// Gives a pointer into the constant table, which the caller must not free. 41 finds Banrisul's
// entry; 341 gives nullptr, as Itaú is described in SeletoresFixos instead, so callers have to
// test the result.
const BancoLista* BancoDaLista(int banco) {
    // The search stops at the first match, so a second entry with the same bank number would never
    // be found.
    const auto b = std::find_if(BancosLista.begin(), BancosLista.end(), [banco](const BancoLista& l) { return l.banco == banco; });
    // The end iterator must not be dereferenced, hence the test before the iterator is turned into
    // a plain pointer.
    return b == BancosLista.end() ? nullptr : &*b;
}

} // namespace modalidade

namespace modalidade {

namespace {
// Captions without "value=", used by the 'G' entries, which name no column. With no stored value
// behind it, a choice can be told only by its position or its text: 0 is the bar code and 1 the
// typed line. Changing the order would swap the two for code that goes by position.
constexpr const char* LinhaBarraFormas = "Código de Barra;Linha Digitável";
// Written as "value=caption" like the itens of GaranteGrupo, and offered for
// INDICATIVO_FORMA_PAGAMENTO on the Sicoob and Sofisa pages. The zero in 01 is part of the stored
// value.
constexpr const char* FormasDebito =
    "01=Débito em Conta Corrente;02=Débito Empréstimo/Financiamento;03=Débito Cartão de Crédito";
// Used by the TIPO_CHAVE choice of Sofisa's Pix page.
constexpr const char* ChavesPix = "01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória";
// Offered for INDICATIVO_FORMA_PAGAMENTO, the column that FormasDebito also serves. A stored 01
// therefore reads as "Inclusão" for Safra but as "Débito em Conta Corrente" for Sicoob and Sofisa,
// and can be understood only with the bank at hand.
constexpr const char* OcorrenciasSafra = "01=Inclusão;02=Alteração;03=Exclusão;04=Autorização;05=Bloqueio;06=Desbloqueio";
// The values are letter codes for TIPO_DOCUMENTO, shared by Safra's account page and its title
// page so that both offer the same choices.
constexpr const char* DocumentosSafra =
    "DUP=Duplicata;NF=Nota Fiscal;REC=Recibo;NFF=NFF;BLQ=Bloqueto;OUT=Outros;NP=Nota Promissória";
} // namespace

// Each entry gives a kind letter, the control's name, its parent and, where needed, a column, a
// caption and an extra text: the choices of an 'R' or 'G', or the data source of a 'U'. A panel
// stands before the controls placed on it, as pnlBanrisulPix does before
// ckb_Banrisul_tipo_conta_pix; keep that order, since a parent has to exist before its children.
// Names that BancosLista also uses, such as edtSofisaCodBarraTT, must be spelled alike in both
// tables. Several controls may share a column: Safra's two bank edits both show
// CODIGO_BANCO_FORNECEDOR.
const std::vector<Controle> ControlesFormas = {
    // ---- Selectors of the fixed lists and the HSBC credit page's bank ----------------
    {'O', "DBComboBox2", "TabHSBC"},
    {'E', "DBEdit6", "TabSheet1", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'O', "dbFormaLancamentoReal", "TabReal"},
    {'O', "dbFormaLancamentoUnb", "TabUnibanco"},
    {'O', "dbFormaLancamentoCtb", "TabCitibank"},
    {'O', "dbFormaLancamentoItau", "TabItau"},
    {'O', "DBCBFormaLancamentoBradesco", "TabBradescoCNAB240"},

    // ---- SICOOB -----------------------------------------------------------------------
    {'R', "cxDBRadioGroup28", "TbSCreditoCCSicoob", "CODIGO_COMPENSACAO", "Câmara de Compensação", CamaraDocTed},
    {'R', "cxDBRadioGroup29", "TbSCreditoCCSicoob", "INDICATIVO_FORMA_PAGAMENTO", "Forma de Pagamento", FormasDebito},
    {'E', "DBEdit156", "TbSCreditoCCSicoob", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'E', "DBEdtAgenciaFornSicoob", "TbSCreditoCCSicoob", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "DBEdtDigitoAgenciaFornSicoob", "TbSCreditoCCSicoob", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "DBEdtContaFornSicoob", "TbSCreditoCCSicoob", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "DBEdtDigitoContaFornSicoob", "TbSCreditoCCSicoob", "DIGITO_CONTA_FORNECEDOR"},
    {'E', "DBEdtCodBancoFornSicoob", "TbSDupBancariaSicoob", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'L', "LblBancoFornSicoob", "TbSDupBancariaSicoob", nullptr, ""},
    {'L', "LblTipoCodigoBarraSicoob", "TbSDupBancariaSicoob", nullptr, ""},
    {'T', "EdtCodBarraSicoob", "TbSDupBancariaSicoob"},
    {'L', "Label310", "TbSTributoSicoob", nullptr, "Nº Referência (Tributo)"},
    {'E', "DBEdit189", "TbSTributoSicoob", "NUMERO_REFERENCIA_TRIBUTO"},
    {'L', "Label320", "TbSTributoSicoob", nullptr, "Código Pagamento"},
    {'E', "Edt_CodigoPagamentoSicoob", "TbSTributoSicoob", "CODIGO_PARAMETRO_PAG_INSS"},
    {'B', "SpBCodigoPagamentoSicoob", "TbSTributoSicoob"},
    {'D', "DBText25", "TbSTributoSicoob", "DESCRICAO_PARAMETRO_PAG_INSS"},
    {'L', "LblExercicioSicoob", "TbSTributoSicoob", nullptr, "Exercício"},
    {'E', "DBEditExercicioSicoob", "TbSTributoSicoob", "EXERCICIO"},
    {'R', "RdGTipoContribuinteSicoob", "TbSTributoSicoob", "TIPO_CONTRIBUINTE",
     "Tipo de Identificação do Contribuinte", ContribuintesCpf1},
    {'L', "LblIdContribuinteSicoob", "TbSTributoSicoob", nullptr, "Identificação Contribuinte"},
    {'E', "DBEditIdContribuinteSicoob", "TbSTributoSicoob", "ID_CONTRIBUINTE"},
    {'L', "LblNomeContribuinteSicoob", "TbSTributoSicoob", nullptr, "Nome Contribuinte"},
    {'E', "DBEditNomeContribuinteSicoob", "TbSTributoSicoob", "NOME_CONTRIBUINTE"},
    {'L', "LblCodReceitaSicoob", "TbSTributoSicoob", nullptr, "Código Receita (Tributo)"},
    {'E', "DBEditCodReceitaSicoob", "TbSTributoSicoob", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "LblOutrasEntidadesSicoob", "TbSTributoSicoob", nullptr, "Valor Outras Entidades"},
    {'E', "DBEditOutrasEntidadesSicoob", "TbSTributoSicoob", "VALOR_OUTRAS_ENTIDADES"},
    {'L', "LblIdFgtsSicoob", "TbSTributoSicoob", nullptr, "Identificação do FGTS"},
    {'E', "DBEditIdFgtsSicoob", "TbSTributoSicoob", "ID_FGTS"},
    {'L', "LblLacreFgtsSicoob", "TbSTributoSicoob", nullptr, "Lacre Conectividade Social"},
    {'E', "DBEditLacreFgtsSicoob", "TbSTributoSicoob", "NUMERO_LACRE_CONECT_SOCIAL"},
    {'L', "LblDigitoLacreFgtsSicoob", "TbSTributoSicoob", nullptr, "-"},
    {'E', "DBEditDigitoLacreFgtsSicoob", "TbSTributoSicoob", "DIGITO_LACRE_CONECT_SOCIAL"},
    {'L', "LblTipoServicoTributoSicoob", "TbSTributoSicoob", nullptr, "Tipo do Serviço / Tipo do Pagamento"},
    {'U', "DBLkCTipoServicoTributoSicoob", "TbSTributoSicoob", "FINALIDADE_DOC", nullptr, "DS_FinalidadeDocPagto"},

    // ---- Sofisa -----------------------------------------------------------------------
    {'R', "rgpSofisaCamaraCompensacao", "tabSofisaContaCorrente", "CODIGO_COMPENSACAO", "Câmara de Compensação",
     CamaraDocTed},
    {'E', "edtSofisaBancoFornecedor", "tabSofisaContaCorrente", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'E', "edtSofisaAgenciaFornecedor", "tabSofisaContaCorrente", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "edtSofisaDigitoAgenciaFornecedor", "tabSofisaContaCorrente", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "edtSofisaContaCorrenteFornecedor", "tabSofisaContaCorrente", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "edtSofisaDigitoContaCorrenteFornecedor", "tabSofisaContaCorrente", "DIGITO_CONTA_FORNECEDOR"},
    {'R', "cxDBRadioGroup32", "tabSofisaContaCorrente", "INDICATIVO_FORMA_PAGAMENTO", "Forma de Pagamento", FormasDebito},
    {'E', "edtSofisaBancoFornecedorTT", "tabSofisaTT", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'L', "LblBancoFornSofisa", "tabSofisaTT", nullptr, ""},
    {'L', "LblTipoCodigoBarraSofisa", "tabSofisaTT", nullptr, ""},
    {'T', "edtSofisaCodBarraTT", "tabSofisaTT"},
    {'G', "rgpSofisaTipoLayout", "tabSofisaTT", nullptr, nullptr, LinhaBarraFormas},
    {'G', "RdGTipoLayoutTributosSofisa", "tabSofisaContasTributosComCodigoBarras", nullptr, nullptr, LinhaBarraFormas},
    {'L', "lblSofisaTributoNumeroReferencia", "tabSofisaTributo", nullptr, "Nº Referência (Tributo)"},
    {'E', "edtSofisaTributoNumeroReferencia", "tabSofisaTributo", "NUMERO_REFERENCIA_TRIBUTO"},
    {'L', "lblSofisaTributoCodPagamento", "tabSofisaTributo", nullptr, "Código Pagamento"},
    {'E', "edtSofisaTributoCodPagamento", "tabSofisaTributo", "CODIGO_PARAMETRO_PAG_INSS"},
    {'B', "btnSofisaTributoCodPagamento", "tabSofisaTributo"},
    {'D', "ettSofisaTributoCodPagamento", "tabSofisaTributo", "DESCRICAO_PARAMETRO_PAG_INSS"},
    {'L', "LblExercicioSofisa", "tabSofisaTributo", nullptr, "Exercício"},
    {'E', "edtExercicioSofisa", "tabSofisaTributo", "EXERCICIO"},
    {'R', "rgpSofisaTributoTipoContribuinte", "tabSofisaTributo", "TIPO_CONTRIBUINTE",
     "Tipo de Identificação do Contribuinte", ContribuintesCpf1},
    {'L', "lblSofisaTributoIdContribuinte", "tabSofisaTributo", nullptr, "Identificação Contribuinte"},
    {'E', "edtSofisaTributoIdContribuinte", "tabSofisaTributo", "ID_CONTRIBUINTE"},
    {'L', "lblSofisaTributoNomeContribuinte", "tabSofisaTributo", nullptr, "Nome Contribuinte"},
    {'E', "edtSofisaTributoNomeContribuinte", "tabSofisaTributo", "NOME_CONTRIBUINTE"},
    {'L', "lblSofisaTributoCodReceita", "tabSofisaTributo", nullptr, "Código Receita (Tributo)"},
    {'E', "edtSofisaTributoCodReceita", "tabSofisaTributo", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "lblSofisaTributoOutrasEntidades", "tabSofisaTributo", nullptr, "Valor Outras Entidades"},
    {'E', "edtSofisaTributoOutrasEntidades", "tabSofisaTributo", "VALOR_OUTRAS_ENTIDADES"},
    {'L', "lblSofisaTributoIdFgts", "tabSofisaTributo", nullptr, "Identificação do FGTS"},
    {'E', "edtSofisaTributoIdFgts", "tabSofisaTributo", "ID_FGTS"},
    {'L', "lblSofisaTributoLacreFgts", "tabSofisaTributo", nullptr, "Lacre Conectividade Social"},
    {'E', "edtSofisaTributoLacreFgts", "tabSofisaTributo", "NUMERO_LACRE_CONECT_SOCIAL"},
    {'L', "lblSofisaTributoDigitoLacreFgts", "tabSofisaTributo", nullptr, "-"},
    {'E', "edtSofisaTributoDigitoLacreFgts", "tabSofisaTributo", "DIGITO_LACRE_CONECT_SOCIAL"},
    {'L', "lblSofisaTributoTipoServico", "tabSofisaTributo", nullptr, "Tipo do Serviço / Tipo do Pagamento"},
    {'U', "cmbSofisaTributoTipoServico", "tabSofisaTributo", "FINALIDADE_DOC", nullptr, "DS_FinalidadeDocPagto"},
    {'R', "ckb_Sofisa_tipo_chave_pix", "tabSofisaPIX", "TIPO_CHAVE", "Tipo Chave", ChavesPix},
    {'M', "edt_Sofisa_chave_pix", "tabSofisaPIX", "CHAVE_PIX", "Chave Pix"},
    {'M', "edt_sofisa_pix_qrcode", "tabSofisaPIX", "PIX_QRCODE", "Pix QRCode"},
    {'R', "ckb_sofisa_tipo_do_pagamento", "tabSofisaPIX", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
     ServicosBradesco},
    {'R', "cxDBRadioGroup34", "tabSofisaPIX", "TIPO_CONTA", "Tipo Conta", TiposConta},

    // ---- Banrisul ---------------------------------------------------------------------
    {'E', "edtBanrisulBancoFornecedor", "tabBanrisulContaCorrente", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "btnBanrisulBancoFornecedor", "tabBanrisulContaCorrente"},
    {'E', "edtBanrisulAgenciaFornecedor", "tabBanrisulContaCorrente", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "edtBanrisulDigitoAgenciaFornecedor", "tabBanrisulContaCorrente", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "edtBanrisulContaCorrenteFornecedor", "tabBanrisulContaCorrente", "CONTA_CORRENTE_FORNECEDOR",
     "Conta Corrente"},
    {'E', "edtBanrisulDigitoContaCorrenteFornecedor", "tabBanrisulContaCorrente", "DIGITO_CONTA_FORNECEDOR"},
    {'P', "pnlBanrisulPix", "tabBanrisulContaCorrente"},
    {'R', "ckb_Banrisul_tipo_conta_pix", "pnlBanrisulPix", "TIPO_CONTA", "Tipo Conta", TiposConta},
    {'E', "edtBanrisulBancoFornecedorTT", "tabBanrisulTT", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'L', "LblBancoFornBanrisul", "tabBanrisulTT", nullptr, ""},
    {'L', "LblTipoCodigoBarraBanrisul", "tabBanrisulTT", nullptr, ""},
    {'T', "edtBanrisulCodBarraTT", "tabBanrisulTT"},
    {'G', "rgpBanrisulTipoLayout", "tabBanrisulTT", nullptr, nullptr, LinhaBarraFormas},
    {'G', "RdGTipoLayoutTributosBanrisul", "tabBanrisulContasTributosComCodigoBarras", nullptr, nullptr,
     LinhaBarraFormas},
    {'L', "lblBanrisulTributoNumeroReferencia", "tabBanrisulTributo", nullptr, "Nº Referência (Tributo)"},
    {'E', "edtBanrisulTributoNumeroReferencia", "tabBanrisulTributo", "NUMERO_REFERENCIA_TRIBUTO"},
    {'L', "lblBanrisulTributoCodPagamento", "tabBanrisulTributo", nullptr, "Código Pagamento"},
    {'E', "edtBanrisulTributoCodPagamento", "tabBanrisulTributo", "CODIGO_PARAMETRO_PAG_INSS"},
    {'B', "btnBanrisulTributoCodPagamento", "tabBanrisulTributo"},
    {'D', "ettBanrisulTributoCodPagamento", "tabBanrisulTributo", "DESCRICAO_PARAMETRO_PAG_INSS"},
    {'L', "LblExercicioBanrisul", "tabBanrisulTributo", nullptr, "Exercício"},
    {'E', "edtExercicioBanrisul", "tabBanrisulTributo", "EXERCICIO"},
    {'R', "rgpBanrisulTributoTipoContribuinte", "tabBanrisulTributo", "TIPO_CONTRIBUINTE",
     "Tipo de Identificação do Contribuinte", ContribuintesCpf1},
    {'L', "lblBanrisulTributoIdContribuinte", "tabBanrisulTributo", nullptr, "Identificação Contribuinte"},
    {'E', "edtBanrisulTributoIdContribuinte", "tabBanrisulTributo", "ID_CONTRIBUINTE"},
    {'L', "lblBanrisulTributoNomeContribuinte", "tabBanrisulTributo", nullptr, "Nome Contribuinte"},
    {'E', "edtBanrisulTributoNomeContribuinte", "tabBanrisulTributo", "NOME_CONTRIBUINTE"},
    {'L', "lblBanrisulTributoCodReceita", "tabBanrisulTributo", nullptr, "Código Receita (Tributo)"},
    {'E', "edtBanrisulTributoCodReceita", "tabBanrisulTributo", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "lblBanrisulTributoOutrasEntidades", "tabBanrisulTributo", nullptr, "Valor Outras Entidades"},
    {'E', "edtBanrisulTributoOutrasEntidades", "tabBanrisulTributo", "VALOR_OUTRAS_ENTIDADES"},
    {'L', "lblBanrisulTributoIdFgts", "tabBanrisulTributo", nullptr, "Identificação do FGTS"},
    {'E', "edtBanrisulTributoIdFgts", "tabBanrisulTributo", "ID_FGTS"},
    {'L', "lblBanrisulTributoLacreFgts", "tabBanrisulTributo", nullptr, "Lacre Conectividade Social"},
    {'E', "edtBanrisulTributoLacreFgts", "tabBanrisulTributo", "NUMERO_LACRE_CONECT_SOCIAL"},
    {'L', "lblBanrisulTributoDigitoLacreFgts", "tabBanrisulTributo", nullptr, "-"},
    {'E', "edtBanrisulTributoDigitoLacreFgts", "tabBanrisulTributo", "DIGITO_LACRE_CONECT_SOCIAL"},
    {'L', "lblBanrisulTributoTipoServico", "tabBanrisulTributo", nullptr, "Tipo do Serviço / Tipo do Pagamento"},
    {'U', "cmbBanrisulTributoTipoServico", "tabBanrisulTributo", "FINALIDADE_DOC", nullptr, "DS_FinalidadeDocPagto"},

    // ---- Safra ------------------------------------------------------------------------
    {'P', "pnlSafraCamaraCompensacao", "tabSafraContaCorrente"},
    {'R', "rgpSafraCamaraCompensacao", "pnlSafraCamaraCompensacao", "CODIGO_COMPENSACAO", "Câmara de Compensação",
     "01=DOC;02=TED;03=CC"},
    {'E', "edtSafraBancoFornecedor", "tabSafraContaCorrente", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "btnSafraBancoFornecedor", "tabSafraContaCorrente"},
    {'E', "edtSafraAgencia", "tabSafraContaCorrente", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "edtSafraDigitoAgencia", "tabSafraContaCorrente", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "edtSafraConta", "tabSafraContaCorrente", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "edtSafraDigitoConta", "tabSafraContaCorrente", "DIGITO_CONTA_FORNECEDOR"},
    {'R', "rgSafraTipoDocumento", "tabSafraContaCorrente", "TIPO_DOCUMENTO", "Tipo Documento", DocumentosSafra},
    {'R', "rgSafraCodigoOcorrencia", "tabSafraContaCorrente", "INDICATIVO_FORMA_PAGAMENTO", "Código Ocorrência",
     OcorrenciasSafra},
    {'E', "edtSafraBancoFornecedorTT", "tabSafraTitulo", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'L', "LblBancoFornSafra", "tabSafraTitulo", nullptr, ""},
    {'L', "LblTipoCodigoBarraSafra", "tabSafraTitulo", nullptr, ""},
    {'T', "edtSafraCodBarraTT", "tabSafraTitulo"},
    {'G', "rgpSafraTipoLayout", "tabSafraTitulo", nullptr, nullptr, LinhaBarraFormas},
    {'R', "rgSafraTipoDocumentoTT", "tabSafraTitulo", "TIPO_DOCUMENTO", "Tipo Documento", DocumentosSafra},
    {'R', "rgSafraCodigoOcorrenciaTT", "tabSafraTitulo", "INDICATIVO_FORMA_PAGAMENTO", "Código Ocorrência",
     OcorrenciasSafra},
};

} // namespace modalidade

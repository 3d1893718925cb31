/*
 * Describes the payment instruction window of thirteen bank pages as constant data, beside one
 * function that tells whether a kind code is in a blank-separated list. Controles places each
 * control on its parent and ties it to a column, the Linhas tables give the page, panels and
 * captions that go with a kind code, and the ItensServico tables set service items against kind
 * codes. The tables refer to one another by name text alone, so a control renamed in one must be
 * renamed in the rest. The vectors are filled during start-up, so static initializers in other
 * source files cannot count on them.
 */
#include "payables/instruction/ModalidadeTelas.h"

#include <sstream>

namespace modalidade {

// Looks for one kind code in a list written the way the first field of the Linhas rows is. It
// compares whole codes as text: in "01 02 03" it finds "02" but neither "2" nor "0", and "07" is
// not found in "071 072 073 083". An empty code never matches, because the extraction yields no
// empty words, and an empty list gives false. The list pointer must lead to a terminated string,
// since a std::string is built from it.
bool Entre(const char* modalidades, const std::string& modalidade) {
    // The stream works on its own copy of the text, so the list stays untouched and each call
    // starts again at the first code. Extraction skips leading, trailing and repeated blanks, so a
    // list may be wrapped over several literals as long as a blank stands at each joint: "01 02"
    // followed by "03" would be read as 01 and 0203.
    std::istringstream lista(modalidades);
    std::string codigo;
    // The extraction both moves to the next code and ends the loop, because the stream tests false
    // once no word is left. The last code needs no blank after it: reaching the end of the text
    // while reading a word still delivers that word. The first match returns at once, so a code
    // written twice in a list does no harm.
    while (lista >> codigo)
        if (codigo == modalidade) return true;
    // Reached when the list has run out without a match. An empty list, an empty code and a code
    // the list does not hold all end here, so a caller cannot tell these cases apart from the
    // result.
    return false;
}

// Ties each bank page control to its caption and bank number. Two rows carry 237, TabBradesco and
// TabBradescoCNAB240, and have the same caption as well, so the bank number alone does not pick a
// page for them: the last value, 1 or 2, tells them apart, while it is 0 for the other eleven. The
// page names must equal the parent names used in Controles. The size is fixed at 13: a further row
// does not compile until the size is raised, and a removed one would leave a zeroed entry with
// null names at the end.
const PaginaBanco PaginasBanco[13] = {
    {"TabBradesco", "Bradesco", 237, 1},         {"TabHSBC", "HSBC", 399, 0},
    {"TabBrasil", "Banco do Brasil", 1, 0},      {"TabReal", "Banco Real", 356, 0},
    {"TabUnibanco", "Unibanco", 409, 0},         {"TabCitibank", "CitiBank", 745, 0},
    {"TabItau", "Itaú", 341, 0},                 {"TabSantander", "Santander", 33, 0},
    {"TabBradescoCNAB240", "Bradesco", 237, 2},  {"TbSSicoob", "SICOOB", 756, 0},
    {"tabSofisa", "Sofisa", 637, 0},             {"tabBanrisul", "Banrisul", 41, 0},
    {"tabSafra", "Safra", 422, 0},
};

// Service types of the "CNAB 240" Bradesco page, written as value=caption pairs with semicolons
// between them. rgTipoServicoBradesco and the PIX page's cxDBRG_tipo_do_pagamento share this list
// and both store into FINALIDADE_DOC, so a change shows on both pages. The compiler joins the
// pieces without adding anything, so each piece but the last has to end in a semicolon: without it
// the third entry would run on as "Títulos04=Pagamento de Dividendos" and value 04 would be lost.
// The values jump from 13 to 16, so a value cannot be worked out from an item's position.
const char* const ServicosBradesco =
    "01= Crédito em Conta;02=Pagamento de Aluguel/Condomínio;03=Pagamento de Duplicata/Títulos;"
    "04=Pagamento de Dividendos;05=Pagamento de Mensalidade Escolar;06=Pagamento de Salários;"
    "07=Pagamento a Fornecedores;08=Operações de Câmbios/Fundos/Bolsa de Valores;"
    "09=Repasse de Arrecadação/Pagamento de Tributos;10=Transferência Internacional em Real;11=DOC para Poupança;"
    "12=DOC para Depósito Judicial;13=Outros;16=Pagamento de bolsa auxílio;17=Remuneração à cooperado;"
    "18=Pagamento de honorários;19=Pagamento de prebenda (Remuneração a padres e sacerdotes)";
// Clearing chamber choices shared by the HSBC, Banco do Brasil and Banco Real credit pages, which
// store the value into CODIGO_COMPENSACAO. The values are text, and the leading zero of 018 is
// part of the stored value. Other banks bring their own lists for the same column: Unibanco uses
// 5, 7 and 8, Santander adds 810 and 888, and Banrisul adds 009 for PIX. An entry added here
// therefore reaches three pages and leaves those other lists as they are.
const char* const CamaraDocTed = "700=DOC;018=TED";
// Account types with two-digit values. The PIX page's cxDBRG_tipo_conta spells out the same three
// pairs as a literal of its own, so an edit here does not reach that control and both places have
// to be kept equal. The values do not mix with those of ContaPoupanca, though both kinds of list
// serve TIPO_CONTA: there 2 is the savings account, while here 02 is the payment account and
// savings is 03.
const char* const TiposConta = "01=Conta Corrente;02=Conta Pagamento;03=Conta Poupança";
// Kinds of taxpayer identification where 1 stands for CNPJ and 2 for CPF. The tax pages of Banco
// do Brasil, Banco Real and the second Bradesco use it, and so do the vehicle-tax pages of Banco
// Real, Itaú, Santander and Bradesco. The values go from 4 to 6, so position and value part ways
// there: NB is item 4 counted from 0 but is stored as 6. The list must not be swapped with
// ContribuintesCpf1, because the same stored digit would then name the other kind of document.
const char* const ContribuintesCnpj1 =
    "1=CNPJ;2=CPF;3=NIT / PIS / PASEP;4=CEI;6=NB;7=Nº do Título;8=DEBCAD;9=REFERÊNCIA";
// The same kinds with the first two values exchanged: 2 is CNPJ and 1 is CPF. Unibanco, Itaú and
// Santander use it on their tax pages. Itaú and Santander use ContribuintesCnpj1 on their
// vehicle-tax pages, although both pages store into TIPO_CONTRIBUINTE. A stored 1 thus reads as
// CPF on TabTributoItau and as CNPJ on TabIpvaItau, so the value has a meaning only together with
// its page. CNPJ comes first in both lists, so the item's position does not show the difference.
const char* const ContribuintesCpf1 =
    "2=CNPJ;1=CPF;3=NIT / PIS / PASEP;4=CEI;6=NB;7=Nº do Título;8=DEBCAD;9=REFERÊNCIA";

namespace {
// Person type of the payee, stored as F or J in TIPO_PESSOA_FAVORECIDO. Each of the thirteen bank
// pages has one radio group that uses this list, so changing a letter changes what all of them
// store and what they recognise in rows already saved. The caption after the equals sign can be
// changed without touching stored data.
constexpr const char* Pessoa = "F=Física;J=Jurídica";
// Choice between bar code and typed line, used by the thirteen layout groups of Controles. The
// entries have no value before an equals sign, and the groups that use them have no column either,
// so the choice itself is not tied to a field of the row. Only caption and position tell the two
// apart: bar code is item 0 and typed line is item 1, so exchanging them would turn the meaning of
// a position around.
constexpr const char* LinhaBarra = "Código de Barra;Linha Digitável";
// Caption of the credit page inside twelve of the bank pages, from HSBC to Safra. The first
// Bradesco layout writes the same words as a literal, so a change here leaves its page caption
// alone. The words also occur as a kind of payment, in the items of DBComboBox1 and in
// ModalidadesBB; those are separate texts and must not be taken to follow this constant.
constexpr const char* Credito = "Crédito em Conta Corrente";
// Caption of the boleto page inside eleven of the bank pages. HSBC is not among them, because its
// own caption goes on with the bank's name, and neither is the first Bradesco layout, whose page
// is called "Título de Terceiro". The constant names a page and not a kind of payment: in
// LinhasBrasil the same page, TabDupBancariaBB, serves kinds 30 and 31 and also kind 11, the bills
// and taxes with a bar code.
constexpr const char* Boleto = "Liquidação de Títulos em Carteira de Cobrança";
// Service types for tax payments, stored into FINALIDADE_DOC. Banco do Brasil and Banco Real use
// the list twice, on the boleto page and on the tax page, and Unibanco and Santander use it on the
// tax page. The two groups of one bank are bound to the same column, so they need the same values:
// with different lists, a value chosen on one page could have no matching item on the other. An
// edit here reaches six groups.
constexpr const char* ServicosTributo = "14=Consulta de Tributos a pagar;22=Pagamento de Contas, Tributos e Impostos;"
                                        "90=Pagamento Benefícios;98=Pagamentos Diversos";
// The boleto pages of Itaú and the second Bradesco.
constexpr const char* ServicosBoleto = "20=Pagamento Fornecedores;98=Pagamentos Diversos;22=Tributos";
// Service types of Itaú, shared by the credit page's rgTipoServicoItau and the PIX page's
// cxDBRG_itau_pix, both bound to FINALIDADE_DOC. The order matters as much as the values, because
// ItensServicoItau speaks of items by number: counted from 0, item 2 is 20=Fornecedores and item 3
// is 22=Tributos, and row 3 of that table holds the tax kinds. An entry put in before them would
// shift those numbers, so new entries belong at the end unless the table is renumbered too.
constexpr const char* ServicosItau =
    "10=Dividendos;15=Debêntures ;20=Fornecedores;22=Tributos;30=Salários;40=Fundos De Investimentos;"
    "50=Sinistros De Seguros;60=Despesas Viajante Em Trânsito;80=Representantes Autorizados;90=Benefícios;98=Diversos";
// Account types with one-digit values, used by two groups of the first Bradesco layout and one of
// HSBC, all storing into TIPO_CONTA. The number appears twice in each entry on purpose: in "2=2 -
// Poupança" the part before the equals sign is the stored value, and "2 - Poupança" is what the
// user reads. Santander stores CC and PP in the same column, so the column can only be read with
// the bank in mind.
constexpr const char* ContaPoupanca = "1=1 - Conta Corrente;2=2 - Poupança";
// Service types of Banco Real's credit page, fourteen entries stored into FINALIDADE_DOC. The
// boleto and tax pages of the same bank offer only the four values of ServicosTributo for that
// column; all four, 14, 22, 90 and 98, are in this list as well, so a value set there also has an
// item here. The Santander list below is a separate text and not derived from this one: a new
// service type for both banks has to be entered twice.
constexpr const char* ServicosReal =
    "03=Bloqueto Eletrônico;10=Pagamento Dividendos;14=Consulta de Tributos a pagar;20=Pagamento Fornecedor;"
    "22=Pagamento de Contas, Tributos e Impostos;29=Alegação do Sacado;30=Pagamento Salários;"
    "50=Pagamento Sinistros Segurados;60=Pagamento Despesas Viajante em Trânsito;70=Pagamento Autorizado;"
    "75=Pagamento Credenciados;80=Pagamento Representantes/Vendedores Autorizados;90=Pagamento Benefícios;"
    "98=Pagamentos Diversos";
// Banco Real's list without salaries, two captions its own.
constexpr const char* ServicosSantander =
    "03=Bloqueto Eletrônico;10=Pagamento Dividendos;14=Consulta de Tributos a Pagar;20=Pagamento Fornecedor;"
    "22=Pagamento de Contas, Tributos e Impostos;29=Alegação do Sacado;"
    "50=Pagamento Sinistros Segurados;60=Pagamento Despesas Viajante em Trânsito;70=Pagamento Autorizado;"
    "75=Pagamento Credenciados;80=Pagamento Representantes/Vendedores ;90=Pagamento Benefícios;"
    "98=Pagamentos Diversos";
// Service types for taxes without value 14, the tax inquiry that ServicosTributo has. Despite the
// name it serves two banks: Itaú through cxDBRadioGroup11 and the "CNAB 240" Bradesco page through
// cxDBRadioGroup25. A change meant for Itaú alone therefore needs a list of its own. Value 22 is
// the same as in the other service lists, but its caption is shorter here, so entries should be
// compared by value and not by caption.
constexpr const char* ServicosTributoItau = "22=Pagamento de Tributos;90=Pagamento Benefícios;98=Pagamentos Diversos";
// Installments of the vehicle tax on Banco Real's page. Values 1 and 2 are the single payment with
// and without discount, so a numbered installment is stored as its number plus 2: "Parcela Nº 1"
// as 3 and "Parcela Nº 6" as 8. The column, NUMERO_PARCELA_NOTIFICACAO, is the one the tax page
// fills as free text, where no such shift applies. In ParcelasIpvaDpvat the values mean the same,
// but its extra first entry moves the positions: value 4 is item 3 here and item 4 there.
constexpr const char* ParcelasIpva = "1=Parcela Única com Desconto;2=Parcela Única sem Desconto;3=Parcela Nº 1;"
                                     "4=Parcela Nº 2;5=Parcela Nº 3;6=Parcela Nº 4;7=Parcela Nº 5;8=Parcela Nº 6";
// Itaú and Bradesco also take the vehicle insurance on their vehicle-tax page.
constexpr const char* ParcelasIpvaDpvat = "0=Pagamento de DPVAT;1=Parcela Única com Desconto;"
                                          "2=Parcela Única sem Desconto;3=Parcela Nº 1;4=Parcela Nº 2;5=Parcela Nº 3;"
                                          "6=Parcela Nº 4;7=Parcela Nº 5;8=Parcela Nº 6";
} // namespace

// Every bank page's controls, page by page. A kind-of-payment page control
// lies on its bank page; panels on the page that uses them, and a field that
// only some kinds of payment show inside the panel the screen set-up shows
// and hides for them. The revenue panels hold the accumulated gross revenue
// only DARF Simples asks for; the revenue code every tax form has stays on
// the page.
const std::vector<Controle> Controles = {
    // ---- Bradesco, first layout ----------------------------------------------------
    {'O', "DBComboBox1", "TabBradesco", nullptr, nullptr,
     "Crédito em Conta Corrente;Cheque OP;DOC - Documento de Ordem de Crédito;Crédito em Conta Corrente Real Time;"
     "TED CIP;TED STR;Rastreamento de Titulos (DDA);Título de Terceiro"},
    {'E', "DBEdit1", "TabBradesco", "VALOR", "Valor"},
    {'E', "DBEdit19", "TabBradesco", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "SpeedButton29", "TabBradesco"},
    {'E', "dbAgenciaBradesco1", "TabBradesco", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "dbDigAgenciaBradesco1", "TabBradesco", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "dbContaBradesco1", "TabBradesco", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "dbDigContaBradesco1", "TabBradesco", "DIGITO_CONTA_FORNECEDOR"},
    {'E', "dbFavorecidoBradesco1", "TabBradesco", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'R', "rgPessoaBradesco1", "TabBradesco", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjBradesco1", "TabBradesco", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "PageControl2", "TabBradesco"},
    {'A', "TabSheet_cc", "PageControl2", nullptr, "Crédito em Conta Corrente"},
    {'A', "TabSheet_doc", "PageControl2", nullptr, "DOC - Documento de Ordem de Crédito"},
    {'A', "TabSheet_terceiro", "PageControl2", nullptr, "Título de Terceiro"},
    {'A', "TabSheet_ChequeOp", "PageControl2", nullptr, "Cheque OP"},
    {'A', "TabDDA", "PageControl2", nullptr, "Rastreamento de Títulos (DDA)"},
    {'R', "AdrockDBRadioGroup3", "TabSheet_cc", "TIPO_CONTA", "Tipo de Conta", ContaPoupanca},
    {'L', "Label45", "TabSheet_cc", nullptr, "Tipo Documento"},
    {'R', "AdrockRadioGroup5", "TabSheet_cc", "TIPO_DOCUMENTO", "Tipo Documento",
     "01=01- Nota Fiscal / Fatura;02=02 - Fatura;03=03 - Nota Fiscal;04=04 - Duplicata;05=05 - Outros"},
    {'L', "Label3", "TabSheet_cc", nullptr, "Horário Consulta Saldo"},
    {'E', "AdrockDBDateTimeEdit1", "TabSheet_cc", "HORA_CONSULTA_SALDO"},
    {'R', "AdrockRadioGroup2", "TabSheet_doc", "CAMPO_LIVRE", "Titularidade", "C=C (Outra Titularidade);D=D (Mesma Titularidade)"},
    {'R', "AdrockRadioGroup3", "TabSheet_doc", "FINALIDADE_DOC", "Finalidade",
     "1=Crédito em Conta Corrente;2=Pagamento de Aluguel/Condomínios;3=Pagamento de Duplicatas/Títulos;"
     "4=Pagamento de Dividendos;5=Pagamento de Mensalidades Escolares;6=Pagamento de Salários;"
     "7=Pagamento de Fornec/Honor.;8=Operações de Câmbio/Fundos/Bolsa Valores;9=Repasse Arrec./Pagto Tributos;"
     "10=Transferência Internac. em Reais;11=DOC/TED para Poupança;12=DOC/TED para Depósito Judicial;"
     "13=Pensão Alimentícia;14=Restituição de Imposto de Renda;99=Outros"},
    {'r', "AdrockRadioGroup4", "TabSheet_doc", "FINALIDADE_DOC", "Finalidade do Título",
     "1=Crédito em Conta Corrente;12=DOC para Depósito Judicial"},
    {'L', "Label2", "TabSheet_doc", nullptr, "Horário Consulta Saldo"},
    {'E', "AdrockDBDateTimeEdit4", "TabSheet_doc", "HORA_CONSULTA_SALDO"},
    {'E', "edBanco", "TabSheet_terceiro", "CODIGO_BANCO_FORNECEDOR", "Banco"},
    {'T', "ed_Codigo_Barra", "TabSheet_terceiro"},
    {'G', "rg_Linha_Barra", "TabSheet_terceiro", nullptr, nullptr, LinhaBarra},
    {'E', "Edit1", "TabSheet_ChequeOp", "INSTRUCAO", "Instrução"},
    {'P', "Panel14", "TabDDA"},
    {'E', "dbMoedaDDA", "Panel14", "MOEDA", "Moeda"},
    {'E', "dbCampoLivreDDA", "Panel14", "CAMPO_LIVRE", "Campo Livre"},
    {'E', "dbDigitoCodigoBarraDDA", "Panel14", "DIGITO_CODIGO_BARRA", "Dígito Código Barra"},
    {'E', "dbReconhecimentoDividaDDA", "Panel14", "RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida"},
    {'E', "dbCodigoMotivoAlegacaoDDA", "Panel14", "CODIGO_MOTIVO_ALEGACAO", "Código Motivo Alegação"},
    {'E', "dbCodigoRastreamentoDDA", "TabDDA", "CODIGO_RASTREAMENTO", "Código Rastreamento"},
    {'R', "cxDBRadioGroup10", "TabDDA", "TIPO_CONTA", "Tipo de Conta", ContaPoupanca},

    // ---- HSBC ------------------------------------------------------------------------
    {'E', "DBEdit3", "TabHSBC", "VALOR", "Valor"},
    {'E', "DBEdit13", "TabHSBC", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "SpeedButton2", "TabHSBC"},
    {'E', "DBEdit7", "TabHSBC", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "DBEdit9", "TabHSBC", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "DBEdit8", "TabHSBC", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "DBEdit10", "TabHSBC", "DIGITO_CONTA_FORNECEDOR"},
    {'E', "dbFavorecidoHSBC", "TabHSBC", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'R', "rgPessoaHSBC", "TabHSBC", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjHSBC", "TabHSBC", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'R', "AdrockDBRadioGroup12", "TabHSBC", "FINALIDADE_DOC", "Tipo de Serviço",
     "10=Pagamento de Dividendos;20=Pagamento de Fornecedores;22=Paramento de Tributos de Impostos;"
     "34=Pagamento de Empréstimos;36=Pagamento de Comissões;40=Pagamento de Lojistas ;"
     "60=Pagamento Despesas Viajante em Trânsito;61=Pag. Adiantamento/Acerto despesa de Viagens;"
     "62=Reembolso de Despesas;70=Reembolso Autorizado;"
     "90=Pagamento de Benefícios (Complementação Aposentaria/Pensão);91=Pagamento Assistência Médica/Odontológica;"
     "92=Pagamento PIS/PASEP;95=Pagamento da Guia da Previdência Social;30=Pagamento Salário;"
     "31=Pagamento Adiantamento Salário;32=Pagamento Décimo Terceiro;33=Pagamento de Férias;"
     "39=Pagamento Aposentadoria/Outras"},
    {'L', "Label17", "TabHSBC", nullptr, "Código Pagamento GPS"},
    {'E', "DBEdit11", "TabHSBC", "CODIGO_PARAMETRO_PAG_INSS"},
    {'D', "DBText4", "TabHSBC", "DESCRICAO_PARAMETRO_PAG_INSS"},
    {'B', "SpeedButton9", "TabHSBC"},
    {'C', "PageControl3", "TabHSBC"},
    {'A', "TabSheet1", "PageControl3", nullptr, Credito},
    {'R', "AdrockDBRadioGroup6", "TabSheet1", "TIPO_CONTA", "Tipo de Conta", ContaPoupanca},
    {'R', "AdrockDBRadioGroup16", "TabSheet1", "CODIGO_COMPENSACAO", "Câmara de Compensação", CamaraDocTed},
    {'A', "TabSheet2", "PageControl3", nullptr, "Liquidação de Títulos em Carteira de Cobrança no HSBC"},
    {'T', "edtCodBarHSBC", "TabSheet2"},
    {'G', "rgTipoLayoutHSBC", "TabSheet2", nullptr, nullptr, LinhaBarra},

    // ---- Banco do Brasil ---------------------------------------------------------------
    {'O', "dbFormaLancamento", "TabBrasil"},
    {'E', "dbValorBB", "TabBrasil", "VALOR", "Valor"},
    {'P', "pnlFavorecidoBB", "TabBrasil"},
    {'E', "dbFavorecidoBB", "pnlFavorecidoBB", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'P', "pnlDadosFavorecidoBB", "TabBrasil"},
    {'R', "rgPessoaBB", "pnlDadosFavorecidoBB", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjBB", "pnlDadosFavorecidoBB", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "pgFormaLancBB", "TabBrasil"},
    {'A', "TabCreditoCCBB", "pgFormaLancBB", nullptr, Credito},
    {'A', "TabDupBancariaBB", "pgFormaLancBB", nullptr, Boleto},
    {'A', "TabTributoBB", "pgFormaLancBB", nullptr, "Tributo"},
    {'E', "dbeCodBancoForn", "TabCreditoCCBB", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "psqBancoBB1", "TabCreditoCCBB"},
    {'E', "dbAgFornBB", "TabCreditoCCBB", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "dbDigAgFornBB", "TabCreditoCCBB", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "dbCcFornBB", "TabCreditoCCBB", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "dbDigCcFornBB", "TabCreditoCCBB", "DIGITO_CONTA_FORNECEDOR"},
    {'R', "rgCamaraCompensacaoBB", "TabCreditoCCBB", "CODIGO_COMPENSACAO", "Câmara de Compensação", CamaraDocTed},
    {'P', "pnlTipoServPagBB", "TabCreditoCCBB"},
    {'R', "rgTipoServicoBB", "pnlTipoServPagBB", "FINALIDADE_DOC", "Tipo de Serviço",
     "20=Pagamento Fornecedor;30=Pagamento Salários;50=Pagamento Sinistros Segurados;"
     "60=Pagamento Despesas Viajante em Trânsito;70=Pagamento Autorizado;75=Pagamento Credenciados;"
     "80=Pagto Representantes/Vendedores Autorizados;90=Pagamento Benefícios;98=Pagamento Diversos;"
     "22=Pagamento de Contas, Tributos e Impostos"},
    {'R', "rgTipoServicoDupBB", "TabDupBancariaBB", "FINALIDADE_DOC", "Tipo de Serviço", ServicosTributo},
    {'K', "ckPagFGTSBB", "TabDupBancariaBB", "PAGAMENTO_FGTS", "Pagamento FGTS"},
    {'T', "edtCodBarBB", "TabDupBancariaBB"},
    {'G', "rgTipoLayoutBB", "TabDupBancariaBB", nullptr, nullptr, LinhaBarra},
    {'R', "rgTipoContribuinteBB", "TabTributoBB", "TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte",
     ContribuintesCnpj1},
    {'L', "lblIdContribuinteBB", "TabTributoBB", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteBB", "TabTributoBB", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteBB", "TabTributoBB", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteBB", "TabTributoBB", "NOME_CONTRIBUINTE"},
    {'L', "lblCodReceitaBB", "TabTributoBB", nullptr, "Código Receita (Tributo)"},
    {'E', "dbeCodReceitaBB", "TabTributoBB", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "lblReferenciaTributoBB", "TabTributoBB", nullptr, "Nº Referência (Tributo)"},
    {'E', "dbeReferenciaTributoBB", "TabTributoBB", "NUMERO_REFERENCIA_TRIBUTO"},
    {'P', "pnlFGTSBB", "TabTributoBB"},
    {'E', "dbIdFgtsBB", "pnlFGTSBB", "ID_FGTS", "Identificação do FGTS"},
    {'L', "lblLacreFgtsBB", "pnlFGTSBB", nullptr, "Lacre Conectividade Social"},
    {'E', "dbeLacreFgtsBB", "pnlFGTSBB", "NUMERO_LACRE_CONECT_SOCIAL"},
    {'L', "lblDigitoLacreFgtsBB", "pnlFGTSBB", nullptr, "-"},
    {'E', "dbeDigitoLacreFgtsBB", "pnlFGTSBB", "DIGITO_LACRE_CONECT_SOCIAL"},
    {'P', "pnlTipoServicoTributoBB", "TabTributoBB"},
    {'R', "cxDBRadioGroup6", "pnlTipoServicoTributoBB", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
     ServicosTributo},
    {'P', "pnlDataExercicioBB", "TabTributoBB"},
    {'L', "lblExercicioBB", "pnlDataExercicioBB", nullptr, "Exercício"},
    {'E', "dbExercicioBB", "pnlDataExercicioBB", "EXERCICIO"},
    {'P', "pnlParcelaTributoBB", "TabTributoBB"},
    {'L', "lblParcelaTributoBB", "pnlParcelaTributoBB", nullptr, "Número da Parcela / Notificação"},
    {'E', "dbeParcelaTributoBB", "pnlParcelaTributoBB", "NUMERO_PARCELA_NOTIFICACAO"},
    {'P', "pnlReceitaTributoBB", "TabTributoBB"},
    {'L', "lblReceitaBrutaBB", "pnlReceitaTributoBB", nullptr, "Valor Receita Bruta Acumulada"},
    {'E', "dbeReceitaBrutaBB", "pnlReceitaTributoBB", "VALOR_RECEITA_BRUTA_ACUMULADA"},
    {'P', "pnlValorOutrasEntidadesBB", "TabTributoBB"},
    {'L', "lblOutrasEntidadesBB", "pnlValorOutrasEntidadesBB", nullptr, "Valor Outras Entidades"},
    {'E', "dbeOutrasEntidadesBB", "pnlValorOutrasEntidadesBB", "VALOR_OUTRAS_ENTIDADES"},
    {'P', "pnlIeTributoBB", "TabTributoBB"},
    {'L', "lblIeTributoBB", "pnlIeTributoBB", nullptr, "Inscrição Estadual / Cód. Município / N° Declaração"},
    {'E', "dbeIeTributoBB", "pnlIeTributoBB", "INSCRICAO_ESTADUAL"},
    {'P', "pnlDividaAtivaTributoBB", "TabTributoBB"},
    {'L', "lblDividaAtivaBB", "pnlDividaAtivaTributoBB", nullptr, "Código Dívida Ativa / N° Etiqueta"},
    {'E', "dbeDividaAtivaBB", "pnlDividaAtivaTributoBB", "CODIGO_DIVIDA_ATIVA"},

    // ---- Banco Real ------------------------------------------------------------------
    {'E', "dbValorReal", "TabReal", "VALOR", "Valor"},
    {'P', "pnlFavorecidoReal", "TabReal"},
    {'E', "dbFavorecidoReal", "pnlFavorecidoReal", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'P', "pnlDadosFavorecidoReal", "TabReal"},
    {'R', "rgPessoaReal", "pnlDadosFavorecidoReal", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjReal", "pnlDadosFavorecidoReal", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "pgFormaLancReal", "TabReal"},
    {'A', "TabCreditoCCReal", "pgFormaLancReal", nullptr, Credito},
    {'A', "TabDupBancariaReal", "pgFormaLancReal", nullptr, Boleto},
    {'A', "TabTributoReal", "pgFormaLancReal", nullptr, "Tributo "},
    {'A', "TabIpvaReal", "pgFormaLancReal", nullptr, "Ipva"},
    {'E', "dbeCodBancoFornReal", "TabCreditoCCReal", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "psqBancoReal1", "TabCreditoCCReal"},
    {'E', "dbAgFornReal", "TabCreditoCCReal", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "dbDigAgFornReal", "TabCreditoCCReal", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "dbCcFornReal", "TabCreditoCCReal", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "dbDigCcFornReal", "TabCreditoCCReal", "DIGITO_CONTA_FORNECEDOR"},
    {'R', "rgCamaraCompensacaoReal", "TabCreditoCCReal", "CODIGO_COMPENSACAO", "Câmara de Compensação", CamaraDocTed},
    {'R', "rgTipoServicoReal", "TabCreditoCCReal", "FINALIDADE_DOC", "Tipo de Serviço", ServicosReal},
    {'R', "rgTipoServicoDupReal", "TabDupBancariaReal", "FINALIDADE_DOC", "Tipo de Serviço", ServicosTributo},
    {'K', "ckPagFGTSReal", "TabDupBancariaReal", "PAGAMENTO_FGTS", "Pagamento FGTS"},
    {'T', "edtCodBarReal", "TabDupBancariaReal"},
    {'G', "rgTipoLayoutReal", "TabDupBancariaReal", nullptr, nullptr, LinhaBarra},
    {'R', "rgTipoContribuinteReal", "TabTributoReal", "TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte",
     ContribuintesCnpj1},
    {'L', "lblIdContribuinteReal", "TabTributoReal", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteReal", "TabTributoReal", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteReal", "TabTributoReal", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteReal", "TabTributoReal", "NOME_CONTRIBUINTE"},
    {'L', "lblCodReceitaReal", "TabTributoReal", nullptr, "Código Receita (Tributo)"},
    {'E', "dbeCodReceitaReal", "TabTributoReal", "CODIGO_RECEITA_TRIBUTO"},
    {'P', "pnlFGTSReal", "TabTributoReal"},
    {'L', "lblIdFgtsReal", "pnlFGTSReal", nullptr, "Identificação do FGTS"},
    {'E', "dbeIdFgtsReal", "pnlFGTSReal", "ID_FGTS"},
    {'L', "lblLacreFgtsReal", "pnlFGTSReal", nullptr, "Lacre Conectividade Social"},
    {'E', "dbeLacreFgtsReal", "pnlFGTSReal", "NUMERO_LACRE_CONECT_SOCIAL"},
    {'L', "lblDigitoLacreFgtsReal", "pnlFGTSReal", nullptr, "-"},
    {'E', "dbeDigitoLacreFgtsReal", "pnlFGTSReal", "DIGITO_LACRE_CONECT_SOCIAL"},
    {'P', "pnlDataExercicio", "TabTributoReal"},
    {'L', "lblExercicio", "pnlDataExercicio", nullptr, "Exercício"},
    {'E', "dbeExercicioReal", "pnlDataExercicio", "EXERCICIO"},
    {'L', "lblReferenciaTributo", "TabTributoReal", nullptr, "Nº Referência (Tributo)"},
    {'E', "dbeReferenciaTributo", "TabTributoReal", "NUMERO_REFERENCIA_TRIBUTO"},
    {'P', "pnlParcelaTributoReal", "TabTributoReal"},
    {'L', "lblParcelaTributoReal", "pnlParcelaTributoReal", nullptr, "Número da Parcela / Notificação"},
    {'E', "dbeParcelaTributoReal", "pnlParcelaTributoReal", "NUMERO_PARCELA_NOTIFICACAO"},
    {'P', "pnlReceitaTributoReal", "TabTributoReal"},
    {'L', "lblReceitaBrutaReal", "pnlReceitaTributoReal", nullptr, "Valor Receita Bruta Acumulada"},
    {'E', "dbeReceitaBrutaReal", "pnlReceitaTributoReal", "VALOR_RECEITA_BRUTA_ACUMULADA"},
    {'P', "pnlValorOutrasEntidadesReal", "TabTributoReal"},
    {'L', "lblOutrasEntidadesReal", "pnlValorOutrasEntidadesReal", nullptr, "Valor Outras Entidades"},
    {'E', "dbeOutrasEntidadesReal", "pnlValorOutrasEntidadesReal", "VALOR_OUTRAS_ENTIDADES"},
    {'P', "pnlIeTributoReal", "TabTributoReal"},
    {'L', "lblIeTributoReal", "pnlIeTributoReal", nullptr, "Inscrição Estadual / Cód. Município / N° Declaração"},
    {'E', "dbeIeTributoReal", "pnlIeTributoReal", "INSCRICAO_ESTADUAL"},
    {'P', "pnlDividaAtivaTributoReal", "TabTributoReal"},
    {'L', "lblDividaAtivaReal", "pnlDividaAtivaTributoReal", nullptr, "Código Dívida Ativa / N° Etiqueta"},
    {'E', "dbeDividaAtivaReal", "pnlDividaAtivaTributoReal", "CODIGO_DIVIDA_ATIVA"},
    {'P', "pnlTipoServicoTributoReal", "TabTributoReal"},
    {'R', "cxDBRadioGroup2", "pnlTipoServicoTributoReal", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
     ServicosTributo},
    {'R', "rgTipoContribuinteIpvaReal", "TabIpvaReal", "TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte",
     ContribuintesCnpj1},
    {'L', "lblIdContribuinteIpvaReal", "TabIpvaReal", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteIpvaReal", "TabIpvaReal", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteIpvaReal", "TabIpvaReal", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteIpvaReal", "TabIpvaReal", "NOME_CONTRIBUINTE"},
    {'L', "lblCodReceitaIpvaReal", "TabIpvaReal", nullptr, "Código Receita (Tributo)"},
    {'E', "dbeCodReceitaIpvaReal", "TabIpvaReal", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "lblExercicioIpvaReal", "TabIpvaReal", nullptr, "Exercício/Ano Base (AAAA)"},
    {'E', "dbeExercicioIpvaReal", "TabIpvaReal", "EXERCICIO"},
    {'L', "lblRenavamIpvaReal", "TabIpvaReal", nullptr, "Renavam"},
    {'E', "dbeRenavamIpvaReal", "TabIpvaReal", "RENAVAM"},
    {'L', "lblUfIpvaReal", "TabIpvaReal", nullptr, "Unidade Federativa"},
    {'E', "dbeUfIpvaReal", "TabIpvaReal", "UNIDADE_FEDERATIVA"},
    {'L', "lblMunicipioIpvaReal", "TabIpvaReal", nullptr, "Código Município"},
    {'E', "dbeMunicipioIpvaReal", "TabIpvaReal", "CODIGO_MUNICIPIO"},
    {'L', "lblPlacaIpvaReal", "TabIpvaReal", nullptr, "Placa"},
    {'E', "dbePlacaIpvaReal", "TabIpvaReal", "PLACA"},
    {'P', "pnlParcelaIpvaReal", "TabIpvaReal"},
    {'R', "rgParcelaIpvaReal", "pnlParcelaIpvaReal", "NUMERO_PARCELA_NOTIFICACAO", "Número da Parcela / Notificação",
     ParcelasIpva},

    // ---- Unibanco --------------------------------------------------------------------
    {'E', "dbValorUnb", "TabUnibanco", "VALOR", "Valor"},
    {'P', "pnlFavorecidoUnb", "TabUnibanco"},
    {'E', "dbFavorecidoUnb", "pnlFavorecidoUnb", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'P', "pnlDadosFavorecidoUnb", "TabUnibanco"},
    {'R', "rgPessoaUnb", "pnlDadosFavorecidoUnb", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjUnb", "pnlDadosFavorecidoUnb", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "pgFormaLancUnb", "TabUnibanco"},
    {'A', "TabCreditoCCUnb", "pgFormaLancUnb", nullptr, Credito},
    {'A', "TabDupBancariaUnb", "pgFormaLancUnb", nullptr, Boleto},
    {'A', "TabTributoUnb", "pgFormaLancUnb", nullptr, "Tributo "},
    {'E', "dbeCodBancoFornUnb", "TabCreditoCCUnb", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "psqBancoUnb1", "TabCreditoCCUnb"},
    {'E', "dbAgFornUnb", "TabCreditoCCUnb", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "dbDigAgFornUnb", "TabCreditoCCUnb", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "dbCcFornUnb", "TabCreditoCCUnb", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "dbDigCcFornUnb", "TabCreditoCCUnb", "DIGITO_CONTA_FORNECEDOR"},
    {'R', "rgCamaraCompensacaoUnb", "TabCreditoCCUnb", "CODIGO_COMPENSACAO", "Câmara de Compensação",
     "5=DOC;7=TED;8=TED Especial"},
    {'R', "rgTipoServicoUnb", "TabCreditoCCUnb", "FINALIDADE_DOC", "Tipo de Serviço",
     "1=Pagamento Salários;2=Pagamento de Fornecedores;3=Pagamento de Terceiros;4=Seviços;7=Ordem de Pagamento;"
     "8=Cheque Administrativo"},
    {'T', "edtCodBarUnb", "TabDupBancariaUnb"},
    {'G', "rgTipoLayoutUnb", "TabDupBancariaUnb", nullptr, nullptr, LinhaBarra},
    {'R', "rgTipoContribuinteUnb", "TabTributoUnb", "TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte",
     ContribuintesCpf1},
    {'L', "lblIdContribuinteUnb", "TabTributoUnb", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteUnb", "TabTributoUnb", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteUnb", "TabTributoUnb", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteUnb", "TabTributoUnb", "NOME_CONTRIBUINTE"},
    {'P', "pnlFGTSUnb", "TabTributoUnb"},
    {'L', "lblIdFgtsUnb", "pnlFGTSUnb", nullptr, "Identificação do FGTS"},
    {'E', "dbeIdFgtsUnb", "pnlFGTSUnb", "ID_FGTS"},
    {'L', "lblLacreFgtsUnb", "pnlFGTSUnb", nullptr, "Lacre Conectividade Social"},
    {'E', "dbeLacreFgtsUnb", "pnlFGTSUnb", "NUMERO_LACRE_CONECT_SOCIAL"},
    {'L', "lblDigitoLacreFgtsUnb", "pnlFGTSUnb", nullptr, "-"},
    {'E', "dbeDigitoLacreFgtsUnb", "pnlFGTSUnb", "DIGITO_LACRE_CONECT_SOCIAL"},
    {'P', "pnlDataExercicioUnb", "TabTributoUnb"},
    {'L', "lblExercicioUnb", "pnlDataExercicioUnb", nullptr, "Exercício"},
    {'E', "dbeExercicioUnb", "pnlDataExercicioUnb", "EXERCICIO"},
    {'L', "lblReferenciaTributoUnb", "TabTributoUnb", nullptr, "Nº Referência (Tributo)"},
    {'E', "dbeReferenciaTributoUnb", "TabTributoUnb", "NUMERO_REFERENCIA_TRIBUTO"},
    {'P', "pnlParcelaTributoUnb", "TabTributoUnb"},
    {'L', "lblParcelaTributoUnb", "pnlParcelaTributoUnb", nullptr, "Número da Parcela / Notificação"},
    {'E', "dbeParcelaTributoUnb", "pnlParcelaTributoUnb", "NUMERO_PARCELA_NOTIFICACAO"},
    {'P', "pnlReceitaTributoUnb", "TabTributoUnb"},
    {'L', "lblReceitaBrutaUnb", "pnlReceitaTributoUnb", nullptr, "Valor Receita Bruta Acumulada"},
    {'E', "dbeReceitaBrutaUnb", "pnlReceitaTributoUnb", "VALOR_RECEITA_BRUTA_ACUMULADA"},
    {'P', "pnlValorOutrasEntidadesUnb", "TabTributoUnb"},
    {'L', "lblOutrasEntidadesUnb", "pnlValorOutrasEntidadesUnb", nullptr, "Valor Outras Entidades"},
    {'E', "dbeOutrasEntidadesUnb", "pnlValorOutrasEntidadesUnb", "VALOR_OUTRAS_ENTIDADES"},
    {'P', "pnlIeTributoUnb", "TabTributoUnb"},
    {'L', "lblIeTributoUnb", "pnlIeTributoUnb", nullptr, "Inscrição Estadual / Cód. Município / N° Declaração"},
    {'E', "dbeIeTributoUnb", "pnlIeTributoUnb", "INSCRICAO_ESTADUAL"},
    {'P', "pnlDividaAtivaTributoUnb", "TabTributoUnb"},
    {'L', "lblDividaAtivaUnb", "pnlDividaAtivaTributoUnb", nullptr, "Código Dívida Ativa / N° Etiqueta"},
    {'E', "dbeDividaAtivaUnb", "pnlDividaAtivaTributoUnb", "CODIGO_DIVIDA_ATIVA"},
    {'P', "pnlTipoServicoTributoUnb", "TabTributoUnb"},
    {'R', "cxDBRadioGroup7", "pnlTipoServicoTributoUnb", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
     ServicosTributo},
    {'P', "pnlTipoDocumentoTribUnb", "TabTributoUnb"},
    {'B', "psqCodPagGPSUnb", "TabTributoUnb"},

    // ---- CitiBank --------------------------------------------------------------------
    {'E', "dbValorCtb", "TabCitibank", "VALOR", "Valor"},
    {'C', "pgFormaLancCtb", "TabCitibank"},
    {'A', "TabCreditoCCCtb", "pgFormaLancCtb", nullptr, Credito},
    {'A', "TabDupBancariaCtb", "pgFormaLancCtb", nullptr, Boleto},
    {'P', "pnlFavorecidoCtb", "TabCitibank"},
    {'E', "dbFavorecidoCtb", "pnlFavorecidoCtb", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'P', "pnlDadosFavorecidoCtb", "TabCitibank"},
    {'R', "rgPessoaCtb", "pnlDadosFavorecidoCtb", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjCtb", "pnlDadosFavorecidoCtb", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'E', "dbeCodBancoFornCtb", "TabCreditoCCCtb", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "psqBancoCtb1", "TabCreditoCCCtb"},
    {'E', "dbAgFornCtb", "TabCreditoCCCtb", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "dbDigAgFornCtb", "TabCreditoCCCtb", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "dbCcFornCtb", "TabCreditoCCCtb", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "dbDigCcFornCtb", "TabCreditoCCCtb", "DIGITO_CONTA_FORNECEDOR"},
    {'P', "pnlFilialCCCtb", "TabCreditoCCCtb"},
    {'E', "dbeFilialCitiBank", "pnlFilialCCCtb", "CODIGO_FILIAL", "Filial"},
    {'T', "edtCodBarCtb", "TabDupBancariaCtb"},
    {'G', "rgTipoLayoutCtb", "TabDupBancariaCtb", nullptr, nullptr, LinhaBarra},

    // ---- Itaú ------------------------------------------------------------------------
    {'E', "dbValorItau", "TabItau", "VALOR", "Valor"},
    {'P', "pnlFavorecidoItau", "TabItau"},
    {'E', "dbFavorecidoItau", "pnlFavorecidoItau", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'P', "pnlDadosFavorecidoItau", "TabItau"},
    {'R', "rgPessoaItau", "pnlDadosFavorecidoItau", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjItau", "pnlDadosFavorecidoItau", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "pgFormaLancItau", "TabItau"},
    {'A', "TabCreditoCCItau", "pgFormaLancItau", nullptr, Credito},
    {'A', "TabDupBancariaItau", "pgFormaLancItau", nullptr, Boleto},
    {'A', "TabTributoItau", "pgFormaLancItau", nullptr, "Tributo "},
    {'A', "TabIpvaItau", "pgFormaLancItau", nullptr, "Ipva"},
    {'A', "tbPIX", "pgFormaLancItau", nullptr, "Pix"},
    {'E', "dbeCodBancoFornItau", "TabCreditoCCItau", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "psqBancoItau1", "TabCreditoCCItau"},
    {'L', "lblAgFornItau", "TabCreditoCCItau", nullptr, "Agência"},
    {'E', "dbAgFornItau", "TabCreditoCCItau", "CODIGO_AGENCIA_FORNECEDOR"},
    {'L', "lblDigAgFornItau", "TabCreditoCCItau", nullptr, "Dígito"},
    {'E', "dbDigAgFornItau", "TabCreditoCCItau", "DIGITO_AGENCIA_FORNECEDOR"},
    {'L', "lblContaFornItau", "TabCreditoCCItau", nullptr, "Conta Corrente"},
    {'E', "dbCcFornItau", "TabCreditoCCItau", "CONTA_CORRENTE_FORNECEDOR"},
    {'L', "lblDigContaFornItau", "TabCreditoCCItau", nullptr, "Dígito"},
    {'E', "dbDigCcFornItau", "TabCreditoCCItau", "DIGITO_CONTA_FORNECEDOR"},
    {'R', "rgTipoServicoItau", "TabCreditoCCItau", "FINALIDADE_DOC", "Tipo de Serviço", ServicosItau},
    {'R', "rgTipoServicoDupItau", "TabDupBancariaItau", "FINALIDADE_DOC", "Tipo de Serviço", ServicosBoleto},
    {'P', "pnlPagadorItau", "TabDupBancariaItau"},
    {'T', "edtCodBarItau", "TabDupBancariaItau"},
    {'G', "rgTipoLayoutItau", "TabDupBancariaItau", nullptr, nullptr, LinhaBarra},
    {'R', "rgTipoContribuinteItau", "TabTributoItau", "TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte",
     ContribuintesCpf1},
    {'L', "lblIdContribuinteItau", "TabTributoItau", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteItau", "TabTributoItau", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteItau", "TabTributoItau", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteItau", "TabTributoItau", "NOME_CONTRIBUINTE"},
    {'L', "lblCodReceitaItau", "TabTributoItau", nullptr, "Código Receita (Tributo)"},
    {'E', "dbeCodReceitaItau", "TabTributoItau", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "lblIdFgtsItau", "TabTributoItau", nullptr, "Identificação do FGTS"},
    {'E', "dbeIdFgtsItau", "TabTributoItau", "ID_FGTS"},
    {'L', "lblLacreFgtsItau", "TabTributoItau", nullptr, "Lacre Conectividade Social"},
    {'E', "dbeLacreFgtsItau", "TabTributoItau", "NUMERO_LACRE_CONECT_SOCIAL"},
    {'L', "lblDigitoLacreFgtsItau", "TabTributoItau", nullptr, "-"},
    {'E', "dbeDigitoLacreFgtsItau", "TabTributoItau", "DIGITO_LACRE_CONECT_SOCIAL"},
    {'P', "pnlDataExercicioItau", "TabTributoItau"},
    {'L', "lblExercicioItau", "pnlDataExercicioItau", nullptr, "Exercício"},
    {'E', "dbeExercicioItau", "pnlDataExercicioItau", "EXERCICIO"},
    {'P', "pnlTipoServicoTributoItau", "TabTributoItau"},
    {'R', "cxDBRadioGroup11", "pnlTipoServicoTributoItau", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
     ServicosTributoItau},
    {'P', "pnlParcelaTributoItau", "TabTributoItau"},
    {'L', "lblParcelaTributoItau", "pnlParcelaTributoItau", nullptr, "Número da Parcela / Notificação"},
    {'E', "dbeParcelaTributoItau", "pnlParcelaTributoItau", "NUMERO_PARCELA_NOTIFICACAO"},
    {'P', "pnlIeTributoItau", "TabTributoItau"},
    {'L', "lblIeTributoItau", "pnlIeTributoItau", nullptr, "Inscrição Estadual / Cód. Município / N° Declaração"},
    {'E', "dbeIeTributoItau", "pnlIeTributoItau", "INSCRICAO_ESTADUAL"},
    {'P', "pnlDividaAtivaTributoItau", "TabTributoItau"},
    {'L', "lblDividaAtivaItau", "pnlDividaAtivaTributoItau", nullptr, "Código Dívida Ativa / N° Etiqueta"},
    {'E', "dbeDividaAtivaItau", "pnlDividaAtivaTributoItau", "CODIGO_DIVIDA_ATIVA"},
    {'P', "pnlHonorarioItau", "TabTributoItau"},
    {'L', "lblHonorarioItau", "pnlHonorarioItau", nullptr, "Valor Honorário"},
    {'E', "dbeHonorarioItau", "pnlHonorarioItau", "VALOR_HONORARIO"},
    {'P', "pnlReceitaTributoItau", "TabTributoItau"},
    {'L', "lblReceitaBrutaItau", "pnlReceitaTributoItau", nullptr, "Valor Receita Bruta Acumulada"},
    {'E', "dbeReceitaBrutaItau", "pnlReceitaTributoItau", "VALOR_RECEITA_BRUTA_ACUMULADA"},
    {'P', "pnlValorOutrasEntidadesItau", "TabTributoItau"},
    {'L', "lblOutrasEntidadesItau", "pnlValorOutrasEntidadesItau", nullptr, "Valor Outras Entidades"},
    {'E', "dbeOutrasEntidadesItau", "pnlValorOutrasEntidadesItau", "VALOR_OUTRAS_ENTIDADES"},
    {'P', "pnlCodigoPagamento", "TabTributoItau"},
    {'P', "pnlNumReferenciaItau", "TabTributoItau"},
    {'L', "lblReferenciaTributoItau", "pnlNumReferenciaItau", nullptr, "Nº Referência (Tributo)"},
    {'E', "dbeReferenciaTributoItau", "pnlNumReferenciaItau", "NUMERO_REFERENCIA_TRIBUTO"},
    {'R', "rgTipoContribuinteIpvaItau", "TabIpvaItau", "TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte",
     ContribuintesCnpj1},
    {'L', "lblIdContribuinteIpvaItau", "TabIpvaItau", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteIpvaItau", "TabIpvaItau", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteIpvaItau", "TabIpvaItau", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteIpvaItau", "TabIpvaItau", "NOME_CONTRIBUINTE"},
    {'L', "lblCodReceitaIpvaItau", "TabIpvaItau", nullptr, "Código Receita (Tributo)"},
    {'E', "dbeCodReceitaIpvaItau", "TabIpvaItau", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "lblExercicioIpvaItau", "TabIpvaItau", nullptr, "Exercício/Ano Base (AAAA)"},
    {'E', "dbeExercicioIpvaItau", "TabIpvaItau", "EXERCICIO"},
    {'L', "lblRenavamIpvaItau", "TabIpvaItau", nullptr, "Renavam"},
    {'E', "dbeRenavamIpvaItau", "TabIpvaItau", "RENAVAM"},
    {'L', "lblUfIpvaItau", "TabIpvaItau", nullptr, "Unidade Federativa"},
    {'E', "dbeUfIpvaItau", "TabIpvaItau", "UNIDADE_FEDERATIVA"},
    {'L', "lblMunicipioIpvaItau", "TabIpvaItau", nullptr, "Código Município"},
    {'E', "dbeMunicipioIpvaItau", "TabIpvaItau", "CODIGO_MUNICIPIO"},
    {'L', "lblPlacaIpvaItau", "TabIpvaItau", nullptr, "Placa"},
    {'E', "dbePlacaIpvaItau", "TabIpvaItau", "PLACA"},
    {'R', "rgParcelaIpvaItau", "TabIpvaItau", "NUMERO_PARCELA_NOTIFICACAO", "Número da Parcela / Notificação",
     ParcelasIpvaDpvat},
    {'R', "cxTipoChave", "tbPIX", "TIPO_CHAVE", "Tipo Chave",
     "01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória"},
    {'M', "memoChave", "tbPIX", "CHAVE_PIX", "Chave Pix"},
    {'M', "memoQRCode", "tbPIX", "PIX_QRCODE", "Pix QRCode"},
    {'R', "cxDBRG_itau_pix", "tbPIX", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento", ServicosItau},

    // ---- Santander -------------------------------------------------------------------
    {'O', "dbFormaLancamentoSantander", "TabSantander"},
    {'E', "dbValorSantander", "TabSantander", "VALOR", "Valor"},
    {'P', "pnlFavorecidoSantander", "TabSantander"},
    {'E', "dbFavorecidoSantander", "pnlFavorecidoSantander", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'P', "pnlDadosFavorecidoSantander", "TabSantander"},
    {'R', "rgPessoaSantander", "pnlDadosFavorecidoSantander", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjSantander", "pnlDadosFavorecidoSantander", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "pgFormaLancSantander", "TabSantander"},
    {'A', "TabCreditoCCSantander", "pgFormaLancSantander", nullptr, Credito},
    {'A', "TabDupBancariaSantander", "pgFormaLancSantander", nullptr, Boleto},
    {'A', "TabTributoSantander", "pgFormaLancSantander", nullptr, "Tributo "},
    {'A', "TabIpvaSantander", "pgFormaLancSantander", nullptr, "Ipva"},
    {'A', "TabContasTributosComCodigoBarrasSantander", "pgFormaLancSantander", nullptr,
     "Contas e Tributos com Código de Barras"},
    {'E', "dbeCodBancoFornSantander", "TabCreditoCCSantander", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "psqBancoSantander1", "TabCreditoCCSantander"},
    {'E', "dbAgFornSantander", "TabCreditoCCSantander", "CODIGO_AGENCIA_FORNECEDOR", "Agência"},
    {'E', "dbDigAgFornSantander", "TabCreditoCCSantander", "DIGITO_AGENCIA_FORNECEDOR"},
    {'E', "dbCcFornSantander", "TabCreditoCCSantander", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "dbDigCcFornSantander", "TabCreditoCCSantander", "DIGITO_CONTA_FORNECEDOR"},
    {'P', "pnlTipoContaSantander", "TabCreditoCCSantander"},
    {'R', "cxDBRadioGroup21", "pnlTipoContaSantander", "TIPO_CONTA", "Tipo de Conta", "CC=1 - Conta Corrente;PP=2 - Poupança"},
    {'P', "pnlCamaraCompensacaoSantander", "TabCreditoCCSantander"},
    {'R', "rgCamaraCompensacaoSantander", "pnlCamaraCompensacaoSantander", "CODIGO_COMPENSACAO", "Câmara de Compensação",
     "018=TED CIP;810=TED STR;700=DOC;888=TED CIP ou STR"},
    {'P', "pnlTipoServicoSantander", "TabCreditoCCSantander"},
    {'R', "rgTipoServicoSantander", "pnlTipoServicoSantander", "FINALIDADE_DOC", "Tipo de Serviço", ServicosSantander},
    {'R', "rgTipoContribuinteSantander", "TabTributoSantander", "TIPO_CONTRIBUINTE",
     "Tipo de Identificação do Contribuinte", ContribuintesCpf1},
    {'L', "lblIdContribuinteSantander", "TabTributoSantander", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteSantander", "TabTributoSantander", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteSantander", "TabTributoSantander", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteSantander", "TabTributoSantander", "NOME_CONTRIBUINTE"},
    {'L', "lblCodReceitaSantander", "TabTributoSantander", nullptr, "Código Receita (Tributo)"},
    {'E', "dbeCodReceitaSantander", "TabTributoSantander", "CODIGO_RECEITA_TRIBUTO"},
    {'P', "pnlFGTSSantander", "TabTributoSantander"},
    {'L', "lblIdFgtsSantander", "pnlFGTSSantander", nullptr, "Identificação do FGTS"},
    {'E', "dbeIdFgtsSantander", "pnlFGTSSantander", "ID_FGTS"},
    {'L', "lblLacreFgtsSantander", "pnlFGTSSantander", nullptr, "Lacre Conectividade Social"},
    {'E', "dbeLacreFgtsSantander", "pnlFGTSSantander", "NUMERO_LACRE_CONECT_SOCIAL"},
    {'L', "lblDigitoLacreFgtsSantander", "pnlFGTSSantander", nullptr, "-"},
    {'E', "dbeDigitoLacreFgtsSantander", "pnlFGTSSantander", "DIGITO_LACRE_CONECT_SOCIAL"},
    {'P', "pnlDataExercicioSantander", "TabTributoSantander"},
    {'L', "lblExercicioSantander", "pnlDataExercicioSantander", nullptr, "Exercício"},
    {'E', "dbeExercicioSantander", "pnlDataExercicioSantander", "EXERCICIO"},
    {'P', "pnlTipoServicoTributoSantander", "TabTributoSantander"},
    {'R', "cxDBRadioGroup14", "pnlTipoServicoTributoSantander", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
     ServicosTributo},
    {'P', "pnlParcelaTributoSantander", "TabTributoSantander"},
    {'L', "lblParcelaTributoSantander", "pnlParcelaTributoSantander", nullptr, "Número da Parcela / Notificação"},
    {'E', "dbeParcelaTributoSantander", "pnlParcelaTributoSantander", "NUMERO_PARCELA_NOTIFICACAO"},
    {'P', "pnlReceitaTributoSantander", "TabTributoSantander"},
    {'L', "lblReceitaBrutaSantander", "pnlReceitaTributoSantander", nullptr, "Valor Receita Bruta Acumulada"},
    {'E', "dbeReceitaBrutaSantander", "pnlReceitaTributoSantander", "VALOR_RECEITA_BRUTA_ACUMULADA"},
    {'P', "pnlValorOutrasEntidadesSantander", "TabTributoSantander"},
    {'L', "lblOutrasEntidadesSantander", "pnlValorOutrasEntidadesSantander", nullptr, "Valor Outras Entidades"},
    {'E', "dbeOutrasEntidadesSantander", "pnlValorOutrasEntidadesSantander", "VALOR_OUTRAS_ENTIDADES"},
    {'P', "pnlIeTributoSantander", "TabTributoSantander"},
    {'L', "lblIeTributoSantander", "pnlIeTributoSantander", nullptr,
     "Inscrição Estadual / Cód. Município / N° Declaração"},
    {'E', "dbeIeTributoSantander", "pnlIeTributoSantander", "INSCRICAO_ESTADUAL"},
    {'P', "pnlDividaAtivaTributoSantander", "TabTributoSantander"},
    {'L', "lblDividaAtivaSantander", "pnlDividaAtivaTributoSantander", nullptr, "Código Dívida Ativa / N° Etiqueta"},
    {'E', "dbeDividaAtivaSantander", "pnlDividaAtivaTributoSantander", "CODIGO_DIVIDA_ATIVA"},
    {'L', "lblReferenciaTributoSantander", "TabTributoSantander", nullptr, "Nº Referência (Tributo)"},
    {'E', "dbeReferenciaTributoSantander", "TabTributoSantander", "NUMERO_REFERENCIA_TRIBUTO"},
    {'R', "rgTipoContribuinteIpvaSantander", "TabIpvaSantander", "TIPO_CONTRIBUINTE",
     "Tipo de Identificação do Contribuinte", ContribuintesCnpj1},
    {'L', "lblIdContribuinteIpvaSantander", "TabIpvaSantander", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteIpvaSantander", "TabIpvaSantander", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteIpvaSantander", "TabIpvaSantander", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteIpvaSantander", "TabIpvaSantander", "NOME_CONTRIBUINTE"},
    {'L', "lblCodReceitaIpvaSantander", "TabIpvaSantander", nullptr, "Código Receita (Tributo)"},
    {'E', "dbeCodReceitaIpvaSantander", "TabIpvaSantander", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "lblExercicioIpvaSantander", "TabIpvaSantander", nullptr, "Exercício/Ano Base (AAAA)"},
    {'E', "dbeExercicioIpvaSantander", "TabIpvaSantander", "EXERCICIO"},
    {'L', "lblRenavamIpvaSantander", "TabIpvaSantander", nullptr, "Renavam"},
    {'E', "dbeRenavamIpvaSantander", "TabIpvaSantander", "RENAVAM"},
    {'L', "lblNovoRenavamIpvaSantander", "TabIpvaSantander", nullptr, "Novo Renavam"},
    {'E', "dbeNovoRenavamIpvaSantander", "TabIpvaSantander", "NOVO_RENAVAM"},
    {'L', "lblUfIpvaSantander", "TabIpvaSantander", nullptr, "Unidade Federativa"},
    {'E', "dbeUfIpvaSantander", "TabIpvaSantander", "UNIDADE_FEDERATIVA"},
    {'L', "lblMunicipioIpvaSantander", "TabIpvaSantander", nullptr, "Código Município"},
    {'E', "dbeMunicipioIpvaSantander", "TabIpvaSantander", "CODIGO_MUNICIPIO"},
    {'L', "lblPlacaIpvaSantander", "TabIpvaSantander", nullptr, "Placa"},
    {'E', "dbePlacaIpvaSantander", "TabIpvaSantander", "PLACA"},
    {'T', "edtCodBarSantander", "TabDupBancariaSantander"},
    {'G', "rgTipoLayoutSantander", "TabDupBancariaSantander", nullptr, nullptr, LinhaBarra},
    {'R', "cxDBRadioGroup16", "TabDupBancariaSantander", "FINALIDADE_DOC", "Tipo de Serviço", ServicosSantander},
    {'G', "rgTipoLayoutSantanderCtaTriComCodigoBarra", "TabContasTributosComCodigoBarrasSantander", nullptr, nullptr,
     LinhaBarra},

    // ---- Bradesco, "CNAB 240" layout ---------------------------------------------------
    {'E', "dbValorBradesco", "TabBradescoCNAB240", "VALOR", "Valor"},
    {'P', "pnlFavorecidoBradesco", "TabBradescoCNAB240"},
    {'E', "dbFavorecidoBradesco", "pnlFavorecidoBradesco", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'P', "pnlDadosFavorecidoBradesco", "TabBradescoCNAB240"},
    {'R', "rgPessoaBradesco", "pnlDadosFavorecidoBradesco", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjBradesco", "pnlDadosFavorecidoBradesco", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "pgFormaLancBradesco", "TabBradescoCNAB240"},
    {'A', "TabCreditoCCBradesco", "pgFormaLancBradesco", nullptr, Credito},
    {'A', "TabDupBancariaBradesco", "pgFormaLancBradesco", nullptr, Boleto},
    {'A', "TabTributoBradesco", "pgFormaLancBradesco", nullptr, "Tributo "},
    {'A', "TabIpvaBradeco", "pgFormaLancBradesco", nullptr, "Ipva"},
    {'A', "TabContasTributosComCodigoBarras", "pgFormaLancBradesco", nullptr, "Contas e Tributos com Código de Barras"},
    {'A', "TabPix", "pgFormaLancBradesco", nullptr, "Pix"},
    {'E', "dbeCodBancoFornBradesco", "TabCreditoCCBradesco", "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
    {'B', "psqBancoBradesco", "TabCreditoCCBradesco"},
    {'L', "lblAgFornBradesco", "TabCreditoCCBradesco", nullptr, "Agência"},
    {'E', "dbAgFornBradesco", "TabCreditoCCBradesco", "CODIGO_AGENCIA_FORNECEDOR"},
    {'L', "lblDigAgFornBradesco", "TabCreditoCCBradesco", nullptr, "Dígito"},
    {'E', "dbDigAgFornBradesco", "TabCreditoCCBradesco", "DIGITO_AGENCIA_FORNECEDOR"},
    {'L', "lblContaFornBradesco", "TabCreditoCCBradesco", nullptr, "Conta Corrente"},
    {'E', "dbCcFornBradesco", "TabCreditoCCBradesco", "CONTA_CORRENTE_FORNECEDOR"},
    {'L', "lblDigContaFornBradesco", "TabCreditoCCBradesco", nullptr, "Dígito"},
    {'E', "dbDigCcFornBradesco", "TabCreditoCCBradesco", "DIGITO_CONTA_FORNECEDOR"},
    {'R', "rgTipoServicoBradesco", "TabCreditoCCBradesco", "FINALIDADE_DOC", "Tipo de Serviço", ServicosBradesco},
    {'R', "rgTipoServicoDupBradesco", "TabDupBancariaBradesco", "FINALIDADE_DOC", "Tipo de Serviço", ServicosBoleto},
    {'T', "edtCodBarBradesco", "TabDupBancariaBradesco"},
    {'G', "rgTipoLayoutBradesco", "TabDupBancariaBradesco", nullptr, nullptr, LinhaBarra},
    {'G', "rgTipoLayoutBradescoCtaTriComCodigoBarra", "TabContasTributosComCodigoBarras", nullptr, nullptr, LinhaBarra},
    {'R', "rgTipoContribuinteBradesco", "TabTributoBradesco", "TIPO_CONTRIBUINTE",
     "Tipo de Identificação do Contribuinte", ContribuintesCnpj1},
    {'L', "lblIdContribuinteBradesco", "TabTributoBradesco", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteBradesco", "TabTributoBradesco", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteBradesco", "TabTributoBradesco", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteBradesco", "TabTributoBradesco", "NOME_CONTRIBUINTE"},
    {'L', "lblCodReceitaBradesco", "TabTributoBradesco", nullptr, "Código Receita (Tributo)"},
    {'E', "dbeCodReceitaBradesco", "TabTributoBradesco", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "lblIdFgtsBradesco", "TabTributoBradesco", nullptr, "Identificação do FGTS"},
    {'E', "dbeIdFgtsBradesco", "TabTributoBradesco", "ID_FGTS"},
    {'L', "lblLacreFgtsBradesco", "TabTributoBradesco", nullptr, "Lacre Conectividade Social"},
    {'E', "dbeLacreFgtsBradesco", "TabTributoBradesco", "NUMERO_LACRE_CONECT_SOCIAL"},
    {'L', "lblDigitoLacreFgtsBradesco", "TabTributoBradesco", nullptr, "-"},
    {'E', "dbeDigitoLacreFgtsBradesco", "TabTributoBradesco", "DIGITO_LACRE_CONECT_SOCIAL"},
    {'P', "pnlDataExercicioBradesco", "TabTributoBradesco"},
    {'L', "lblExercicioBradesco", "pnlDataExercicioBradesco", nullptr, "Exercício"},
    {'E', "dbeExercicioBradesco", "pnlDataExercicioBradesco", "EXERCICIO"},
    {'P', "pnlTipoServicoTributoBradesco", "TabTributoBradesco"},
    {'R', "cxDBRadioGroup25", "pnlTipoServicoTributoBradesco", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
     ServicosTributoItau},
    {'P', "pnlParcelaTributoBradesco", "TabTributoBradesco"},
    {'L', "lblParcelaTributoBradesco", "pnlParcelaTributoBradesco", nullptr, "Número da Parcela / Notificação"},
    {'E', "dbeParcelaTributoBradesco", "pnlParcelaTributoBradesco", "NUMERO_PARCELA_NOTIFICACAO"},
    {'P', "pnlIeTributoBradesco", "TabTributoBradesco"},
    {'L', "lblIeTributoBradesco", "pnlIeTributoBradesco", nullptr, "Inscrição Estadual / Cód. Município / N° Declaração"},
    {'E', "dbeIeTributoBradesco", "pnlIeTributoBradesco", "INSCRICAO_ESTADUAL"},
    {'P', "pnlDividaAtivaTributoBradesco", "TabTributoBradesco"},
    {'L', "lblDividaAtivaBradesco", "pnlDividaAtivaTributoBradesco", nullptr, "Código Dívida Ativa / N° Etiqueta"},
    {'E', "dbeDividaAtivaBradesco", "pnlDividaAtivaTributoBradesco", "CODIGO_DIVIDA_ATIVA"},
    {'P', "pnlHonorarioBradesco", "TabTributoBradesco"},
    {'L', "lblHonorarioBradesco", "pnlHonorarioBradesco", nullptr, "Valor Honorário"},
    {'E', "dbeHonorarioBradesco", "pnlHonorarioBradesco", "VALOR_HONORARIO"},
    {'P', "pnlReceitaTributoBradesco", "TabTributoBradesco"},
    {'L', "lblReceitaBrutaBradesco", "pnlReceitaTributoBradesco", nullptr, "Valor Receita Bruta Acumulada"},
    {'E', "dbeReceitaBrutaBradesco", "pnlReceitaTributoBradesco", "VALOR_RECEITA_BRUTA_ACUMULADA"},
    {'P', "pnlValorOutrasEntidadesBradesco", "TabTributoBradesco"},
    {'L', "lblOutrasEntidadesBradesco", "pnlValorOutrasEntidadesBradesco", nullptr, "Valor Outras Entidades"},
    {'E', "dbeOutrasEntidadesBradesco", "pnlValorOutrasEntidadesBradesco", "VALOR_OUTRAS_ENTIDADES"},
    {'P', "pnlCodigoPagamentoBradesco", "TabTributoBradesco"},
    {'P', "pnlNumReferenciaBradesco", "TabTributoBradesco"},
    {'L', "lblReferenciaTributoBradesco", "pnlNumReferenciaBradesco", nullptr, "Nº Referência (Tributo)"},
    {'E', "dbeReferenciaTributoBradesco", "pnlNumReferenciaBradesco", "NUMERO_REFERENCIA_TRIBUTO"},
    {'R', "rgTipoContribuinteIpvaBradesco", "TabIpvaBradeco", "TIPO_CONTRIBUINTE", "Tipo de Identificação do Contribuinte",
     ContribuintesCnpj1},
    {'L', "lblIdContribuinteIpvaBradesco", "TabIpvaBradeco", nullptr, "Identificação Contribuinte"},
    {'E', "dbeIdContribuinteIpvaBradesco", "TabIpvaBradeco", "ID_CONTRIBUINTE"},
    {'L', "lblNomeContribuinteIpvaBradesco", "TabIpvaBradeco", nullptr, "Nome Contribuinte"},
    {'E', "dbeNomeContribuinteIpvaBradesco", "TabIpvaBradeco", "NOME_CONTRIBUINTE"},
    {'L', "lblCodReceitaIpvaBradesco", "TabIpvaBradeco", nullptr, "Código Receita (Tributo)"},
    {'E', "dbeCodReceitaIpvaBradesco", "TabIpvaBradeco", "CODIGO_RECEITA_TRIBUTO"},
    {'L', "lblExercicioIpvaBradesco", "TabIpvaBradeco", nullptr, "Exercício/Ano Base (AAAA)"},
    {'E', "dbeExercicioIpvaBradesco", "TabIpvaBradeco", "EXERCICIO"},
    {'L', "lblRenavamIpvaBradesco", "TabIpvaBradeco", nullptr, "Renavam"},
    {'E', "dbeRenavamIpvaBradesco", "TabIpvaBradeco", "RENAVAM"},
    {'L', "lblUfIpvaBradesco", "TabIpvaBradeco", nullptr, "Unidade Federativa"},
    {'E', "dbeUfIpvaBradesco", "TabIpvaBradeco", "UNIDADE_FEDERATIVA"},
    {'L', "lblMunicipioIpvaBradesco", "TabIpvaBradeco", nullptr, "Código Município"},
    {'E', "dbeMunicipioIpvaBradesco", "TabIpvaBradeco", "CODIGO_MUNICIPIO"},
    {'L', "lblPlacaIpvaBradesco", "TabIpvaBradeco", nullptr, "Placa"},
    {'E', "dbePlacaIpvaBradesco", "TabIpvaBradeco", "PLACA"},
    {'R', "rgParcelaIpvaBradesco", "TabIpvaBradeco", "NUMERO_PARCELA_NOTIFICACAO", "Número da Parcela / Notificação",
     ParcelasIpvaDpvat},
    {'R', "cxDBRG_tipo_chave_pix", "TabPix", "TIPO_CHAVE", "Tipo Chave",
     "01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória"},
    {'M', "DBM_chave_pix", "TabPix", "CHAVE_PIX", "Chave Pix"},
    {'M', "DBM_pix_qrcode", "TabPix", "PIX_QRCODE", "Pix QRCode"},
    {'R', "cxDBRG_tipo_do_pagamento", "TabPix", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
     ServicosBradesco},
    {'R', "cxDBRG_tipo_conta", "TabPix", "TIPO_CONTA", "Tipo Conta",
     "01=Conta Corrente;02=Conta Pagamento;03=Conta Poupança"},

    // ---- SICOOB ----------------------------------------------------------------------
    {'E', "dbValorSicoob", "TbSSicoob", "VALOR", "Valor"},
    {'P', "PnlFavorecidoSicoob", "TbSSicoob"},
    {'E', "dbFavorecidoSicoob", "PnlFavorecidoSicoob", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'P', "PnlFavorecidoCPF_CNPJSicoob", "TbSSicoob"},
    {'R', "rgPessoaSicoob", "PnlFavorecidoCPF_CNPJSicoob", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjSicoob", "PnlFavorecidoCPF_CNPJSicoob", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "PgCSicoob", "TbSSicoob"},
    {'A', "TbSCreditoCCSicoob", "PgCSicoob", nullptr, Credito},
    {'A', "TbSDupBancariaSicoob", "PgCSicoob", nullptr, Boleto},
    {'A', "TbSContasTributosComCodigoBarrasSicoob", "PgCSicoob", nullptr, "Contas e Tributos com Código de Barras"},
    {'A', "TbSTributoSicoob", "PgCSicoob", nullptr, "Tributo "},
    {'G', "RdGTipoLayoutSicoob", "TbSDupBancariaSicoob", nullptr, nullptr, LinhaBarra},
    {'G', "RdGTipoLayoutTributosSicoob", "TbSContasTributosComCodigoBarrasSicoob", nullptr, nullptr, LinhaBarra},

    // ---- Sofisa ----------------------------------------------------------------------
    {'E', "dbValorSofisa", "tabSofisa", "VALOR", "Valor"},
    {'P', "pnlSofisaFavorecido", "tabSofisa"},
    {'E', "dbFavorecidoSofisa", "pnlSofisaFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'R', "rgPessoaSofisa", "pnlSofisaFavorecido", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjSofisa", "pnlSofisaFavorecido", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "pgcSofisaTipoDocumentos", "tabSofisa"},
    {'A', "tabSofisaContaCorrente", "pgcSofisaTipoDocumentos", nullptr, Credito},
    {'A', "tabSofisaTT", "pgcSofisaTipoDocumentos", nullptr, Boleto},
    {'A', "tabSofisaContasTributosComCodigoBarras", "pgcSofisaTipoDocumentos", nullptr, "Contas e Tributos com Código de Barras"},
    {'A', "tabSofisaTributo", "pgcSofisaTipoDocumentos", nullptr, "Tributo"},
    {'A', "tabSofisaPIX", "pgcSofisaTipoDocumentos", nullptr, "PIX"},

    // ---- Banrisul --------------------------------------------------------------------
    {'E', "dbValorBanrisul", "tabBanrisul", "VALOR", "Valor"},
    {'P', "PnlBanrisulFavorecido", "tabBanrisul"},
    {'E', "dbFavorecidoBanrisul", "PnlBanrisulFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'R', "rgPessoaBanrisul", "PnlBanrisulFavorecido", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjBanrisul", "PnlBanrisulFavorecido", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "pgcBanrisulTipoDocumentos", "tabBanrisul"},
    {'A', "tabBanrisulContaCorrente", "pgcBanrisulTipoDocumentos", nullptr, Credito},
    {'A', "tabBanrisulTT", "pgcBanrisulTipoDocumentos", nullptr, Boleto},
    {'A', "tabBanrisulContasTributosComCodigoBarras", "pgcBanrisulTipoDocumentos", nullptr, "Contas e Tributos com Código de Barras"},
    {'A', "tabBanrisulTributo", "pgcBanrisulTipoDocumentos", nullptr, "Tributo"},
    {'R', "rgpBanrisulCamaraCompensacao", "tabBanrisulContaCorrente", "CODIGO_COMPENSACAO", "Câmara de Compensação",
     "700=DOC;018=TED;009=PIX"},
    {'R', "ckb_Banrisul_tipo_chave_pix", "tabBanrisulContaCorrente", "TIPO_CHAVE", "Tipo Chave",
     "01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória;05=Dados Bancários"},
    {'M', "edt_Banrisul_chave_pix", "tabBanrisulContaCorrente", "CHAVE_PIX", "Chave Pix"},

    // ---- Safra -----------------------------------------------------------------------
    {'E', "dbValorSafra", "tabSafra", "VALOR", "Valor"},
    {'P', "PnlSafraFavorecido", "tabSafra"},
    {'E', "dbFavorecidoSafra", "PnlSafraFavorecido", "RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
    {'R', "rgPessoaSafra", "PnlSafraFavorecido", "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa", Pessoa},
    {'E', "dbCnpjSafra", "PnlSafraFavorecido", "CNPJ_CPF_FAVORECIDO", "CNPJ/CPF"},
    {'C', "pgcSafraTipoDocumentos", "tabSafra"},
    {'A', "tabSafraContaCorrente", "pgcSafraTipoDocumentos", nullptr, Credito},
    {'A', "tabSafraTitulo", "pgcSafraTipoDocumentos", nullptr, Boleto},
};

// ---- Banco do Brasil -------------------------------------------------------------------

namespace {
// The two payee panels, one with the name and one with person type and CNPJ/CPF, for the rows of
// LinhasBrasil that show both. They are separate panels because kind 11 splits them: it shows the
// name and hides the document data. The tax rows hide both and write the names out, since a
// constant pointer cannot be joined to a string literal the way two literals can.
constexpr const char* FavorecidoBB = "pnlFavorecidoBB pnlDadosFavorecidoBB";
} // namespace

// Screen set-up of Banco do Brasil. Each of the sixteen codes of ModalidadesBB stands in exactly
// one row. The tax rows name the panels to hide as well as those to show, because a panel shown
// for the previous kind would otherwise stay: 18 shows pnlReceitaTributoBB, and a switch to 17
// takes it away only because 17 lists it among the hidden ones. Kinds 16 and 17 have the same
// panels and differ in the caption of the period field, DDMMAAAA against MMAAAA, while the field
// stays bound to EXERCICIO. A new tax panel has to be entered in all the tax rows.
const std::vector<Linha> LinhasBrasil = {
    {"01 02 03 04 05 10", "TabCreditoCCBB", nullptr, FavorecidoBB},
    {"30 31", "TabDupBancariaBB", nullptr, FavorecidoBB},
    {"11", "TabDupBancariaBB", nullptr, "pnlFavorecidoBB", "pnlDadosFavorecidoBB pnlDataExercicioBB pnlParcelaTributoBB "
                                                          "pnlReceitaTributoBB pnlValorOutrasEntidadesBB pnlIeTributoBB "
                                                          "pnlDividaAtivaTributoBB pnlTipoServicoTributoBB"},
    {"16", "TabTributoBB", nullptr, "pnlDataExercicioBB pnlValorOutrasEntidadesBB",
     "pnlFavorecidoBB pnlDadosFavorecidoBB pnlFGTSBB pnlTipoServicoTributoBB pnlParcelaTributoBB pnlReceitaTributoBB "
     "pnlIeTributoBB pnlDividaAtivaTributoBB",
     "lblExercicioBB=Exercício (DDMMAAAA)"},
    {"17", "TabTributoBB", nullptr, "pnlDataExercicioBB pnlValorOutrasEntidadesBB",
     "pnlFavorecidoBB pnlDadosFavorecidoBB pnlFGTSBB pnlTipoServicoTributoBB pnlParcelaTributoBB pnlReceitaTributoBB "
     "pnlIeTributoBB pnlDividaAtivaTributoBB",
     "lblExercicioBB=Exercício (MMAAAA)"},
    {"18", "TabTributoBB", nullptr, "pnlDataExercicioBB pnlReceitaTributoBB pnlValorOutrasEntidadesBB",
     "pnlFavorecidoBB pnlDadosFavorecidoBB pnlFGTSBB pnlTipoServicoTributoBB pnlParcelaTributoBB pnlIeTributoBB "
     "pnlDividaAtivaTributoBB",
     "lblExercicioBB=Exercício (MMAAAA)"},
    {"21", "TabTributoBB", nullptr, "pnlDataExercicioBB pnlIeTributoBB",
     "pnlFavorecidoBB pnlDadosFavorecidoBB pnlFGTSBB pnlTipoServicoTributoBB pnlParcelaTributoBB pnlReceitaTributoBB "
     "pnlValorOutrasEntidadesBB pnlDividaAtivaTributoBB",
     "lblExercicioBB=Exercício (MMAAAA) / N° Parcela"},
    {"22 23 24", "TabTributoBB", nullptr,
     "pnlDataExercicioBB pnlParcelaTributoBB pnlValorOutrasEntidadesBB pnlIeTributoBB pnlDividaAtivaTributoBB",
     "pnlFavorecidoBB pnlDadosFavorecidoBB pnlFGTSBB pnlTipoServicoTributoBB pnlReceitaTributoBB",
     "lblExercicioBB=Exercício (MMAAAA)"},
};

// Codes and captions of Banco do Brasil's kinds of payment. The code is the link to LinhasBrasil,
// so a new kind needs a row there too, or no page and no panels are named for it. The entries are
// not sorted by code: 30 and 31 come before 11, so a search must not assume rising order, and a
// position says nothing about the code. "10", for example, is the sixth entry. The size of 16 has
// to be raised with a new entry, and removing one without lowering it leaves an entry with null
// texts at the end.
const ModalidadeBB ModalidadesBB[16] = {
    {"01", "Crédito em Conta Corrente"},
    {"02", "Crédito Administrativo"},
    {"03", "DOC/TED - Documento de Crédito"},
    {"04", "Cartão Salário"},
    {"05", "Crédito em Conta Poupança"},
    {"10", "OP à disposição"},
    {"30", "Liquidação de Títulos do próprio Banco"},
    {"31", "Pagamento de Títulos de outros Bancos"},
    {"11", "Pagamento de Contas e Tributos com Código de Barras"},
    {"16", "Tributo - DARF Normal"},
    {"17", "Tributo - GPS (Guia da Previdência Social)"},
    {"18", "Tributo - DARF Simples"},
    {"21", "Tributo - DARJ"},
    {"22", "Tributo - GARE-SP ICMS"},
    {"23", "Tributo - GARE-SP DR"},
    {"24", "Tributo - GARE-SP ITCMD"},
};

// ---- Santander -----------------------------------------------------------------------

namespace {
// Both payee panels of Santander, used as they are by the rows for kind 11 and for 30 and 31. The
// credit rows show these panels together with others and therefore repeat the names inside a
// longer literal. A renamed or added payee panel has to be changed here and in each of those rows,
// as well as in the rows that hide the two.
constexpr const char* FavorecidoSantander = "pnlFavorecidoSantander pnlDadosFavorecidoSantander";
} // namespace

// Screen set-up of Santander. Among the credit kinds, only 03 shows the clearing chamber and the
// account type; 01, 05, 10, 20 and 35 hide both. The lists may name pages as well as panels: the
// credit rows hide TabContasTributosComCodigoBarrasSantander, which kind 11 opens as its page.
// pnlObservacao is shown for the credit kinds except 35, and the remaining rows hide it. Kinds 16
// and 17 have the same panels but name the reference label and field in opposite places, the
// seventh field for 16 and the eighth for 17, so the empty text before it in 17 must stay.
const std::vector<Linha> LinhasSantander = {
    {"01", "TabCreditoCCSantander", nullptr, "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlTipoServicoSantander pnlObservacao",
     "pnlFGTSSantander pnlTipoContaSantander pnlCamaraCompensacaoSantander TabContasTributosComCodigoBarrasSantander"},
    {"03", "TabCreditoCCSantander", nullptr,
     "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlTipoServicoSantander pnlObservacao pnlTipoContaSantander "
     "pnlCamaraCompensacaoSantander",
     "pnlFGTSSantander TabContasTributosComCodigoBarrasSantander"},
    {"05 10", "TabCreditoCCSantander", nullptr, "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlTipoServicoSantander pnlObservacao",
     "pnlFGTSSantander pnlTipoContaSantander pnlCamaraCompensacaoSantander TabContasTributosComCodigoBarrasSantander"},
    {"20", "TabCreditoCCSantander", nullptr, "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlTipoServicoSantander pnlObservacao",
     "pnlTipoContaSantander pnlCamaraCompensacaoSantander TabContasTributosComCodigoBarrasSantander"},
    {"35", "TabCreditoCCSantander", nullptr, "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlTipoServicoSantander",
     "pnlTipoContaSantander pnlCamaraCompensacaoSantander TabContasTributosComCodigoBarrasSantander pnlObservacao"},
    {"11", "TabContasTributosComCodigoBarrasSantander", nullptr, FavorecidoSantander, "pnlObservacao"},
    {"16", "TabTributoSantander", nullptr,
     "pnlDataExercicioSantander pnlTipoServicoTributoSantander pnlValorOutrasEntidadesSantander",
     "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlFGTSSantander pnlParcelaTributoSantander "
     "pnlReceitaTributoSantander pnlIeTributoSantander pnlDividaAtivaTributoSantander pnlObservacao",
     "lblExercicioSantander=Exercício (\"DDMMAAAA\")", "lblReferenciaTributoSantander dbeReferenciaTributoSantander"},
    {"17", "TabTributoSantander", nullptr,
     "pnlDataExercicioSantander pnlTipoServicoTributoSantander pnlValorOutrasEntidadesSantander",
     "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlFGTSSantander pnlParcelaTributoSantander "
     "pnlReceitaTributoSantander pnlIeTributoSantander pnlDividaAtivaTributoSantander pnlObservacao",
     "lblExercicioSantander=Exercício (\"MMAAAA\")", "", "lblReferenciaTributoSantander dbeReferenciaTributoSantander"},
    {"18", "TabTributoSantander", nullptr,
     "pnlDataExercicioSantander pnlTipoServicoTributoSantander pnlReceitaTributoSantander pnlValorOutrasEntidadesSantander",
     "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlFGTSSantander pnlParcelaTributoSantander "
     "pnlIeTributoSantander pnlDividaAtivaTributoSantander pnlObservacao",
     "lblExercicioSantander=Exercício (\"DDMMAAAA\")"},
    {"22 23 24", "TabTributoSantander", nullptr,
     "pnlDataExercicioSantander pnlTipoServicoTributoSantander pnlParcelaTributoSantander pnlIeTributoSantander "
     "pnlDividaAtivaTributoSantander",
     "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlFGTSSantander pnlReceitaTributoSantander "
     "pnlValorOutrasEntidadesSantander pnlObservacao",
     "lblExercicioSantander=Exercício (\"MMAAAA\")"},
    {"25 26 27", "TabIpvaSantander", nullptr, "", "pnlFavorecidoSantander pnlDadosFavorecidoSantander pnlObservacao"},
    {"30 31", "TabDupBancariaSantander", nullptr, FavorecidoSantander, "pnlObservacao"},
};

// ---- Itaú ------------------------------------------------------------------------------

namespace {
// Holds the name of the PIX page itself, for the hidden list of the credit and boleto rows, so
// that the page does not stay behind after a switch from kind 45 or 47, which show it. The tax and
// vehicle-tax rows hide it too but spell out tbPIX next to another panel, so renaming the page
// means changing those rows, the two PIX rows and Controles along with this constant.
constexpr const char* PaginasNaoPixItau = "tbPIX";
} // namespace

// Screen set-up of Itaú, spread over several rows per kind, so a reader must take all rows that
// hold the code and not stop at the first. Kind 22 gets its page, payee name, period and service
// type from the row "16 17 18 22"; its own row, with no page, adds installment, state
// registration, active debt and fee panels, hides revenue and reference, and captions the period
// MMAAAA. Kinds 30 and 31 get pnlPagadorItau the same way, while 13, 19 and 28 hide it. Kinds 45
// and 47 mirror each other: the key controls and the QR code field change places between fields
// seven and eight.
const std::vector<Linha> LinhasItau = {
    {"01 02 03 05 06 07 10 41 43 60", "TabCreditoCCItau", nullptr, "pnlFavorecidoItau pnlDadosFavorecidoItau",
     PaginasNaoPixItau},
    {"13 19 28 30 31", "TabDupBancariaItau", nullptr, "pnlFavorecidoItau pnlDadosFavorecidoItau", PaginasNaoPixItau},
    {"30 31", nullptr, nullptr, "pnlPagadorItau"},
    {"13 19 28", nullptr, nullptr, "", "pnlPagadorItau"},
    {"16 17 18 22", "TabTributoItau", nullptr, "pnlFavorecidoItau pnlDataExercicioItau pnlTipoServicoTributoItau",
     "pnlDadosFavorecidoItau tbPIX"},
    {"22", nullptr, nullptr, "pnlParcelaTributoItau pnlIeTributoItau pnlDividaAtivaTributoItau pnlHonorarioItau",
     "pnlReceitaTributoItau pnlValorOutrasEntidadesItau pnlCodigoPagamento pnlNumReferenciaItau",
     "lblExercicioItau=Exercício (MMAAAA)"},
    {"18", nullptr, nullptr, "pnlReceitaTributoItau pnlValorOutrasEntidadesItau",
     "pnlParcelaTributoItau pnlIeTributoItau pnlDividaAtivaTributoItau pnlHonorarioItau pnlCodigoPagamento "
     "pnlNumReferenciaItau",
     "lblExercicioItau=Exercício (DDMMAAAA)"},
    {"17", nullptr, nullptr, "pnlValorOutrasEntidadesItau",
     "pnlParcelaTributoItau pnlIeTributoItau pnlDividaAtivaTributoItau pnlHonorarioItau pnlReceitaTributoItau "
     "pnlCodigoPagamento pnlNumReferenciaItau",
     "lblExercicioItau=Exercício (MMAAAA)"},
    {"16", nullptr, nullptr, "pnlValorOutrasEntidadesItau pnlCodigoPagamento pnlNumReferenciaItau",
     "pnlParcelaTributoItau pnlIeTributoItau pnlDividaAtivaTributoItau pnlHonorarioItau pnlReceitaTributoItau",
     "lblExercicioItau=Exercício (DDMMAAAA)"},
    {"25 27", "TabIpvaItau", nullptr, "pnlFavorecidoItau", "pnlDadosFavorecidoItau tbPIX"},
    {"45", nullptr, nullptr, "pnlFavorecidoItau tbPIX", "TabDupBancariaItau TabTributoItau TabIpvaItau", "",
     "cxTipoChave memoChave", "memoQRCode"},
    {"47", nullptr, nullptr, "pnlFavorecidoItau tbPIX", "TabDupBancariaItau TabTributoItau TabIpvaItau", "",
     "memoQRCode", "cxTipoChave memoChave"},
};

// Sets each service item, numbered from 0, against the kinds of payment it goes with. The table
// runs from item to kinds, so finding the items of one kind means testing each row: 05 is in rows
// 0, 2, 5 and 8, 60 only in row 4, and 16 only in row 3, the row of the tax kinds. Kind 01 is in
// each row but 3, so credit and tax kinds share no item through that row. The numbers are
// positions and not stored values: item 3 of ServicosItau stores 22.
const std::vector<ItemPorModalidade> ItensServicoItau = {
    {0, "01 02 03 05 10 41"},
    {1, "01 02 03 10 41"},
    {2, "01 02 03 05 06 07 10 13 30 31 41 43"},
    {3, "16 17 18 19 21 22 25 27 28 29"},
    {4, "01 02 03 10 41 60"},
    {5, "01 02 03 05 10 41"},
    {6, "01 02 03 10 41"},
    {7, "01 02 03 10 41"},
    {8, "01 02 03 05 06 07 10 13 30 31 41 43"},
};

// ---- Banco Real ------------------------------------------------------------------------

namespace {
// Both payee panels of Banco Real, for the credit and boleto rows of LinhasReal. Kind 11 uses the
// boleto page as well but does not use this constant, because it shows the name panel and hides
// the one with person type and CNPJ/CPF. The tax and vehicle-tax rows hide the two by their
// written-out names, so a change to the pair has to be made there too.
constexpr const char* FavorecidoReal = "pnlFavorecidoReal pnlDadosFavorecidoReal";
} // namespace

// Screen set-up of Banco Real. Kind 19 has the barest tax form: it shows the service type panel
// and hides nine others, among them the period, which the other kinds on TabTributoReal show.
// Kinds 16 and 17 share their panels and differ in the period caption, DDMMAAAA against MMAAAA,
// and in where they name the reference label and field, the seventh field for 16 and the eighth
// for 17. The period panel and its label are called pnlDataExercicio and lblExercicio, without the
// bank's suffix; the names must stay as Controles writes them, since nothing but the text connects
// the two.
const std::vector<Linha> LinhasReal = {
    {"01 02 03 10", "TabCreditoCCReal", nullptr, FavorecidoReal, "pnlDataExercicio pnlFGTSReal"},
    {"20 41 43", "TabCreditoCCReal", nullptr, FavorecidoReal},
    {"30 31", "TabDupBancariaReal", nullptr, FavorecidoReal},
    {"11", "TabDupBancariaReal", nullptr, "pnlFavorecidoReal",
     "pnlDadosFavorecidoReal pnlDataExercicio pnlParcelaTributoReal pnlReceitaTributoReal pnlValorOutrasEntidadesReal "
     "pnlIeTributoReal pnlDividaAtivaTributoReal pnlTipoServicoTributoReal"},
    {"16", "TabTributoReal", nullptr, "pnlDataExercicio pnlValorOutrasEntidadesReal pnlTipoServicoTributoReal",
     "pnlFavorecidoReal pnlDadosFavorecidoReal pnlFGTSReal pnlParcelaTributoReal pnlReceitaTributoReal "
     "pnlIeTributoReal pnlDividaAtivaTributoReal",
     "lblExercicio=Exercício (\"DDMMAAAA\")", "lblReferenciaTributo dbeReferenciaTributo"},
    {"17", "TabTributoReal", nullptr, "pnlDataExercicio pnlValorOutrasEntidadesReal pnlTipoServicoTributoReal",
     "pnlFavorecidoReal pnlDadosFavorecidoReal pnlFGTSReal pnlParcelaTributoReal pnlReceitaTributoReal "
     "pnlIeTributoReal pnlDividaAtivaTributoReal",
     "lblExercicio=Exercício (\"MMAAAA\")", "", "lblReferenciaTributo dbeReferenciaTributo"},
    {"18", "TabTributoReal", nullptr,
     "pnlDataExercicio pnlReceitaTributoReal pnlValorOutrasEntidadesReal pnlTipoServicoTributoReal",
     "pnlFavorecidoReal pnlDadosFavorecidoReal pnlFGTSReal pnlParcelaTributoReal pnlIeTributoReal "
     "pnlDividaAtivaTributoReal",
     "lblExercicio=Exercício (\"DDMMAAAA\")"},
    {"19", "TabTributoReal", nullptr, "pnlTipoServicoTributoReal",
     "pnlFavorecidoReal pnlDadosFavorecidoReal pnlFGTSReal pnlDataExercicio pnlParcelaTributoReal "
     "pnlReceitaTributoReal pnlValorOutrasEntidadesReal pnlIeTributoReal pnlDividaAtivaTributoReal"},
    {"22 23 24", "TabTributoReal", nullptr,
     "pnlDataExercicio pnlParcelaTributoReal pnlIeTributoReal pnlDividaAtivaTributoReal pnlTipoServicoTributoReal",
     "pnlFavorecidoReal pnlDadosFavorecidoReal pnlFGTSReal pnlReceitaTributoReal pnlValorOutrasEntidadesReal",
     "lblExercicio=Exercício (\"MMAAAA\")"},
    {"25 26 27", "TabIpvaReal", nullptr, "", "pnlFavorecidoReal pnlDadosFavorecidoReal"},
};

// ---- Unibanco --------------------------------------------------------------------------

namespace {
// Both payee panels of Unibanco, shown for the credit kinds 01 to 04 and the boleto kinds 30 and
// 31. The tax kinds do not use this pair: TributoUnb keeps the name panel in view and
// ForaTributoUnb hides the other, so a change to one of the panel names has to be carried into the
// matching constant below.
constexpr const char* FavorecidoUnb = "pnlFavorecidoUnb pnlDadosFavorecidoUnb";
// Panels the tax kinds 05, 06 and 07 have in common. Unlike on the tax forms of Banco do Brasil,
// Banco Real and Santander, the payee's name stays visible here. What differs between the three
// kinds is left to the rows themselves: the period caption, the reference number and the document
// type panel. A panel that only one of the kinds needs therefore belongs in a row of
// LinhasUnibanco and not in this list.
constexpr const char* TributoUnb = "pnlFavorecidoUnb pnlDataExercicioUnb pnlValorOutrasEntidadesUnb pnlTipoServicoTributoUnb";
// Panels the same three tax kinds hide, used together with TributoUnb in each of their page rows.
// No name stands in both constants, and it has to stay that way, since one row would otherwise ask
// to show and to hide the same panel. When a panel moves from one list to the other, it has to be
// taken out of the first. The two literals join into one list, so the blank at the end of the
// first is needed: without it the last two names would melt into one unknown name.
constexpr const char* ForaTributoUnb = "pnlDadosFavorecidoUnb pnlFGTSUnb pnlParcelaTributoUnb pnlIeTributoUnb "
                                       "pnlDividaAtivaTributoUnb";
} // namespace

// Screen set-up of Unibanco. Each tax kind has two rows: the first names the page and the shared
// panels, the second deals only with pnlTipoDocumentoTribUnb, hidden for 05 and 06 and shown for
// 07. A reader that stopped at the first row with the code would miss that panel. The period
// caption reads AAAAMMDD for 05 and 06 and AAAAMM for 07, year first, unlike the captions of the
// other banks. Codes belong to their bank: 05 is a tax kind here but a savings credit in
// ModalidadesBB, so rows cannot be copied between tables by code.
const std::vector<Linha> LinhasUnibanco = {
    {"01 02 03 04", "TabCreditoCCUnb", nullptr, FavorecidoUnb},
    {"30 31", "TabDupBancariaUnb", nullptr, FavorecidoUnb},
    {"05", "TabTributoUnb", nullptr, TributoUnb, ForaTributoUnb, "lblExercicioUnb=Exercício (AAAAMMDD)", "",
     "lblReferenciaTributoUnb dbeReferenciaTributoUnb"},
    {"05", nullptr, nullptr, "", "pnlTipoDocumentoTribUnb"},
    {"06", "TabTributoUnb", nullptr, TributoUnb, ForaTributoUnb, "lblExercicioUnb=Exercício (AAAAMMDD)",
     "lblReferenciaTributoUnb dbeReferenciaTributoUnb"},
    {"06", nullptr, nullptr, "", "pnlTipoDocumentoTribUnb"},
    {"07", "TabTributoUnb", nullptr, TributoUnb, ForaTributoUnb, "lblExercicioUnb=Exercício (AAAAMM)",
     "lblReferenciaTributoUnb dbeReferenciaTributoUnb"},
    {"07", nullptr, nullptr, "pnlTipoDocumentoTribUnb"},
};

// ---- CitiBank --------------------------------------------------------------------------

const std::vector<Linha> LinhasCitibank = {
    {"071 072 073 083", "TabCreditoCCCtb", nullptr, "pnlFavorecidoCtb pnlDadosFavorecidoCtb"},
    {"081", "TabDupBancariaCtb", nullptr, "pnlFavorecidoCtb pnlDadosFavorecidoCtb"},
};

// ---- Bradesco ----------------------------------------------------------------------------

const std::vector<Linha> LinhasBradesco = {
    {"01", "TabSheet_cc", "Crédito em Conta Corrente"},
    {"02", "TabSheet_ChequeOp"},
    {"03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito"},
    {"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time"},
    {"07", "TabSheet_doc", "TED CIP"},
    {"08", "TabSheet_doc", "TED STR"},
    {"31", nullptr, nullptr, "TabSheet_terceiro", "TabSheet_cc TabSheet_doc TabSheet_ChequeOp"},
    {"30", "TabDDA", "Rastreamento de Titulos (DDA)"},
};

// Further set-up of the first Bradesco layout by kind, more detailed than LinhasBradesco. Kinds 01
// and 05 share TabSheet_cc but trade places: 01 shows the document type and hides the balance
// inquiry time, 05 does the reverse. On TabSheet_doc the time is hidden for 03 and shown for 07
// and 08. Meaning hangs on position alone, so the empty texts are place holders: dropping one from
// row 01 would move DBEdit1 from the tenth field to the ninth and still compile. Kind 31 names
// TabSheet_terceiro as its page here, while LinhasBradesco puts it in the shown list.
const std::vector<Linha> LinhasAberturaBradesco = {
    {"01", "TabSheet_cc", "Crédito em Conta Corrente", "AdrockRadioGroup5 Label45", "AdrockDBDateTimeEdit1 Label3", "",
     "", "", "", "DBEdit1"},
    {"02", "TabSheet_ChequeOp", nullptr, "", "", "", "", "", "DBEdit1"},
    {"03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito", "", "AdrockDBDateTimeEdit4 Label2", "",
     "AdrockRadioGroup2 AdrockRadioGroup3 AdrockRadioGroup4", "", "", "DBEdit1"},
    {"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", "AdrockDBDateTimeEdit1 Label3",
     "AdrockRadioGroup5 Label45", "", "", "", "", "DBEdit1"},
    {"07", "TabSheet_doc", "TED CIP", "AdrockDBDateTimeEdit4 Label2", "", "",
     "AdrockRadioGroup2 AdrockRadioGroup3 AdrockRadioGroup4", "", "DBEdit1"},
    {"08", "TabSheet_doc", "TED STR", "AdrockDBDateTimeEdit4 Label2", "", "",
     "AdrockRadioGroup2 AdrockRadioGroup3 AdrockRadioGroup4", "", "", "DBEdit1"},
    {"31", "TabSheet_terceiro", nullptr, "", "", "", "", "", "DBEdit1"},
};

// Further set-up of the HSBC page by kind. The GPS code with its label, description and search
// button is shown for 34 alone; 01, 02, 03, 05 and 07 hide all four, so they must be listed
// together. The last two fields split the bank data: 02 puts the account and its digit in the
// ninth and the branch in the tenth, 05 does the opposite, and 07 has branch and account in the
// ninth. For 01, 03 and 34 all of them are in the tenth. A control should stand in one of the two
// lists, never in both.
const std::vector<Linha> LinhasAberturaHSBC = {
    {"01", "TabSheet1", "Crédito em Conta Corrente", "", "Label17 DBEdit11 DBText4 SpeedButton9", "", "", "", "",
     "AdrockDBRadioGroup12 DBEdit7 DBEdit9 DBEdit8 DBEdit10 DBEdit3"},
    {"02", "TabSheet1", "Crédito Administrativo", "", "Label17 DBEdit11 DBText4 SpeedButton9", "", "", "",
     "DBEdit8 DBEdit10", "AdrockDBRadioGroup12 DBEdit7 DBEdit9 DBEdit3"},
    {"03", "TabSheet1", "DOC - Documento de Ordem de Crédito", "", "Label17 DBEdit11 DBText4 SpeedButton9", "", "", "",
     "", "AdrockDBRadioGroup12 DBEdit7 DBEdit9 DBEdit8 DBEdit10 DBEdit3"},
    {"05", "TabSheet1", "Crédito em Conta Poupança", "", "Label17 DBEdit11 DBText4 SpeedButton9", "", "", "",
     "DBEdit7 DBEdit9", "AdrockDBRadioGroup12 DBEdit8 DBEdit10 DBEdit3"},
    {"07", "TabSheet1", "Emissão de Cheque Salário", "", "Label17 DBEdit11 DBText4 SpeedButton9", "", "", "",
     "DBEdit7 DBEdit9 DBEdit8 DBEdit10", "AdrockDBRadioGroup12"},
    {"34", "TabSheet1", "Arrecadação de Tributos Federeais", "Label17 DBEdit11 DBText4 SpeedButton9", "", "", "", "",
     "AdrockDBRadioGroup12 DBEdit7 DBEdit9 DBEdit8 DBEdit10"},
    {"30", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC"},
    {"31", "TabSheet2", "Liquidação de Títulos em Carteira em outros Bancos"},
};

// Screen set-up of the second Bradesco page, with shared and own rows for the tax kinds, so all
// rows holding the code count. For 16 the shared row gives the page, payee name, period and
// service type; its own row adds other entities, payment code and reference and captions the
// period DDMMAAAA. Kind 17 keeps only other entities of those three and reads MMAAAA. The PIX
// kinds name TabPix as their page and set the key controls and the QR code field in opposite
// places. The vehicle-tax page is spelled TabIpvaBradeco in Controles too, and both spellings must
// stay equal.
const std::vector<Linha> LinhasBradescoCNAB240 = {
    {"01 02 03 04 05 10 41 43", "TabCreditoCCBradesco", nullptr, "pnlFavorecidoBradesco pnlDadosFavorecidoBradesco"},
    {"19 30 31", "TabDupBancariaBradesco", nullptr, "pnlFavorecidoBradesco pnlDadosFavorecidoBradesco"},
    {"11", "TabContasTributosComCodigoBarras", nullptr, "pnlFavorecidoBradesco pnlDadosFavorecidoBradesco"},
    {"16 17 18 22", "TabTributoBradesco", nullptr, "pnlFavorecidoBradesco pnlDataExercicioBradesco pnlTipoServicoTributoBradesco",
     "pnlDadosFavorecidoBradesco"},
    {"22", nullptr, nullptr,
     "pnlParcelaTributoBradesco pnlIeTributoBradesco pnlDividaAtivaTributoBradesco pnlHonorarioBradesco",
     "pnlReceitaTributoBradesco pnlValorOutrasEntidadesBradesco pnlCodigoPagamentoBradesco pnlNumReferenciaBradesco",
     "lblExercicioBradesco=Exercício (MMAAAA)"},
    {"18", nullptr, nullptr, "pnlReceitaTributoBradesco pnlValorOutrasEntidadesBradesco",
     "pnlParcelaTributoBradesco pnlIeTributoBradesco pnlDividaAtivaTributoBradesco pnlHonorarioBradesco "
     "pnlCodigoPagamentoBradesco pnlNumReferenciaBradesco",
     "lblExercicioBradesco=Exercício (DDMMAAAA)"},
    {"17", nullptr, nullptr, "pnlValorOutrasEntidadesBradesco",
     "pnlParcelaTributoBradesco pnlIeTributoBradesco pnlDividaAtivaTributoBradesco pnlHonorarioBradesco "
     "pnlReceitaTributoBradesco pnlCodigoPagamentoBradesco pnlNumReferenciaBradesco",
     "lblExercicioBradesco=Exercício (MMAAAA)"},
    {"16", nullptr, nullptr, "pnlValorOutrasEntidadesBradesco pnlCodigoPagamentoBradesco pnlNumReferenciaBradesco",
     "pnlParcelaTributoBradesco pnlIeTributoBradesco pnlDividaAtivaTributoBradesco pnlHonorarioBradesco "
     "pnlReceitaTributoBradesco",
     "lblExercicioBradesco=Exercício (DDMMAAAA)"},
    {"25 27", "TabIpvaBradeco", nullptr, "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
    {"45", "TabPix", nullptr, "", "", "", "cxDBRG_tipo_chave_pix DBM_chave_pix", "DBM_pix_qrcode"},
    {"47", "TabPix", nullptr, "", "", "", "DBM_pix_qrcode", "cxDBRG_tipo_chave_pix DBM_chave_pix"},
};

// Item numbers against kinds of payment for the second Bradesco page, read like ItensServicoItau
// but with lists of its own. Kind 04 is only in row 4, the tax kinds only in row 3, 30 and 31 in
// rows 2 and 8, and 05 in rows 0, 2, 5 and 8. The tables look alike but are not interchangeable:
// row 4 has 04 here and 60 in the Itaú table, and row 3 there also holds 28 and 29. A kind added
// to the page has to be entered in each row whose item it may use, since one entry does not imply
// another.
const std::vector<ItemPorModalidade> ItensServicoBradesco = {
    {0, "01 02 03 05 10 41"},
    {1, "01 02 03 10 41"},
    {2, "01 02 03 05 10 30 31 41 43"},
    {3, "16 17 18 19 21 22 25 27"},
    {4, "01 02 03 04 10 41"},
    {5, "01 02 03 05 10 41"},
    {6, "01 02 03 10 41"},
    {7, "01 02 03 10 41"},
    {8, "01 02 03 05 06 10 30 31 41 43"},
};

} // namespace modalidade

#include "payables/instruction/ModalidadeTelas.h"

#include <sstream>

namespace modalidade {

bool Entre(const char* modalidades, const std::string& modalidade) {
    std::istringstream lista(modalidades);
    std::string codigo;
    while (lista >> codigo)
        if (codigo == modalidade) return true;
    return false;
}

const PaginaBanco PaginasBanco[13] = {
    {"TabBradesco", "Bradesco", 237, 1},         {"TabHSBC", "HSBC", 399, 0},
    {"TabBrasil", "Banco do Brasil", 1, 0},      {"TabReal", "Banco Real", 356, 0},
    {"TabUnibanco", "Unibanco", 409, 0},         {"TabCitibank", "CitiBank", 745, 0},
    {"TabItau", "Itaú", 341, 0},                 {"TabSantander", "Santander", 33, 0},
    {"TabBradescoCNAB240", "Bradesco", 237, 2},  {"TbSSicoob", "SICOOB", 756, 0},
    {"tabSofisa", "Sofisa", 637, 0},             {"tabBanrisul", "Banrisul", 41, 0},
    {"tabSafra", "Safra", 422, 0},
};

namespace {
constexpr const char* Pessoa = "F=Física;J=Jurídica";
constexpr const char* LinhaBarra = "Código de Barra;Linha Digitável";
constexpr const char* Credito = "Crédito em Conta Corrente";
constexpr const char* Boleto = "Liquidação de Títulos em Carteira de Cobrança";
} // namespace

// Every bank page's controls, page by page. A kind-of-payment page control
// lies on its bank page; panels on the page that uses them.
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
    {'L', "Label45", "TabSheet_cc", nullptr, "Tipo Documento"},
    {'R', "AdrockRadioGroup5", "TabSheet_cc", "TIPO_DOCUMENTO", "Tipo Documento",
     "01=Nota Fiscal/Fatura;02=Fatura;03=Nota Fiscal;04=Duplicata;05=Outros"},
    {'L', "Label3", "TabSheet_cc", nullptr, "Horário Consulta Saldo"},
    {'E', "AdrockDBDateTimeEdit1", "TabSheet_cc", "HORA_CONSULTA_SALDO"},
    {'R', "AdrockRadioGroup2", "TabSheet_doc", "CAMPO_LIVRE", "Titularidade", "C=Outra Titularidade;D=Mesma Titularidade"},
    {'R', "AdrockRadioGroup3", "TabSheet_doc", "FINALIDADE_DOC", "Finalidade"},
    {'r', "AdrockRadioGroup4", "TabSheet_doc", "FINALIDADE_DOC", "Finalidade do Título"},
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
    {'R', "AdrockDBRadioGroup12", "TabHSBC", "FINALIDADE_DOC", "Tipo de Serviço"},
    {'L', "Label17", "TabHSBC", nullptr, "Código Pagamento GPS"},
    {'E', "DBEdit11", "TabHSBC", "CODIGO_PARAMETRO_PAG_INSS"},
    {'D', "DBText4", "TabHSBC", "DESCRICAO_PARAMETRO_PAG_INSS"},
    {'B', "SpeedButton9", "TabHSBC"},
    {'C', "PageControl3", "TabHSBC"},
    {'A', "TabSheet1", "PageControl3", nullptr, Credito},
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
    {'P', "pnlTipoServPagBB", "TabCreditoCCBB"},
    {'R', "rgTipoServicoBB", "pnlTipoServPagBB", "FINALIDADE_DOC", "Tipo de Serviço",
     "20=Pagamento Fornecedor;30=Pagamento Salários;98=Pagamentos Diversos"},
    {'R', "rgTipoServicoDupBB", "TabDupBancariaBB", "FINALIDADE_DOC", "Tipo de Serviço",
     "20=Pagamento Fornecedor;98=Pagamentos Diversos"},
    {'K', "ckPagFGTSBB", "TabDupBancariaBB", "PAGAMENTO_FGTS", "Pagamento FGTS"},
    {'T', "edtCodBarBB", "TabDupBancariaBB"},
    {'G', "rgTipoLayoutBB", "TabDupBancariaBB", nullptr, nullptr, LinhaBarra},
    {'P', "pnlFGTSBB", "TabTributoBB"},
    {'E', "dbIdFgtsBB", "pnlFGTSBB", "ID_FGTS", "Identificador FGTS"},
    {'P', "pnlTipoServicoTributoBB", "TabTributoBB"},
    {'P', "pnlDataExercicioBB", "TabTributoBB"},
    {'L', "lblExercicioBB", "pnlDataExercicioBB", nullptr, "Exercício"},
    {'E', "dbExercicioBB", "pnlDataExercicioBB", "EXERCICIO"},
    {'P', "pnlParcelaTributoBB", "TabTributoBB"},
    {'P', "pnlReceitaTributoBB", "TabTributoBB"},
    {'P', "pnlValorOutrasEntidadesBB", "TabTributoBB"},
    {'P', "pnlIeTributoBB", "TabTributoBB"},
    {'P', "pnlDividaAtivaTributoBB", "TabTributoBB"},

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
    {'E', "dbCcFornReal", "TabCreditoCCReal", "CONTA_CORRENTE_FORNECEDOR", "Conta Corrente"},
    {'E', "dbDigCcFornReal", "TabCreditoCCReal", "DIGITO_CONTA_FORNECEDOR"},
    {'R', "rgTipoServicoDupReal", "TabDupBancariaReal", "FINALIDADE_DOC", "Tipo de Serviço",
     "20=Pagamento Fornecedor;98=Pagamentos Diversos"},
    {'K', "ckPagFGTSReal", "TabDupBancariaReal", "PAGAMENTO_FGTS", "Pagamento FGTS"},
    {'T', "edtCodBarReal", "TabDupBancariaReal"},
    {'G', "rgTipoLayoutReal", "TabDupBancariaReal", nullptr, nullptr, LinhaBarra},
    {'P', "pnlFGTSReal", "TabTributoReal"},
    {'P', "pnlDataExercicio", "TabTributoReal"},
    {'L', "lblExercicio", "pnlDataExercicio", nullptr, "Exercício"},
    {'L', "lblReferenciaTributo", "TabTributoReal", nullptr, "Nº Referência (Tributo)"},
    {'E', "dbeReferenciaTributo", "TabTributoReal", "NUMERO_REFERENCIA_TRIBUTO"},
    {'P', "pnlParcelaTributoReal", "TabTributoReal"},
    {'P', "pnlReceitaTributoReal", "TabTributoReal"},
    {'P', "pnlValorOutrasEntidadesReal", "TabTributoReal"},
    {'P', "pnlIeTributoReal", "TabTributoReal"},
    {'P', "pnlDividaAtivaTributoReal", "TabTributoReal"},
    {'P', "pnlTipoServicoTributoReal", "TabTributoReal"},
    {'P', "pnlParcelaIpvaReal", "TabIpvaReal"},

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
    {'R', "rgCamaraCompensacaoUnb", "TabCreditoCCUnb", "CODIGO_COMPENSACAO", "Câmara de Compensação",
     "7=DOC;1=TED;8=TED Especial"},
    {'R', "rgTipoServicoUnb", "TabCreditoCCUnb", "FINALIDADE_DOC", "Tipo de Serviço",
     "1=Pagamento Salários;2=Pagamento de Fornecedores;3=Pagamento de Terceiros;4=Seviços;7=Ordem de Pagamento;"
     "8=Cheque Administrativo"},
    {'T', "edtCodBarUnb", "TabDupBancariaUnb"},
    {'G', "rgTipoLayoutUnb", "TabDupBancariaUnb", nullptr, nullptr, LinhaBarra},
    {'P', "pnlFGTSUnb", "TabTributoUnb"},
    {'P', "pnlDataExercicioUnb", "TabTributoUnb"},
    {'L', "lblExercicioUnb", "pnlDataExercicioUnb", nullptr, "Exercício"},
    {'L', "lblReferenciaTributoUnb", "TabTributoUnb", nullptr, "Nº Referência (Tributo)"},
    {'E', "dbeReferenciaTributoUnb", "TabTributoUnb", "NUMERO_REFERENCIA_TRIBUTO"},
    {'P', "pnlParcelaTributoUnb", "TabTributoUnb"},
    {'P', "pnlReceitaTributoUnb", "TabTributoUnb"},
    {'P', "pnlValorOutrasEntidadesUnb", "TabTributoUnb"},
    {'P', "pnlIeTributoUnb", "TabTributoUnb"},
    {'P', "pnlDividaAtivaTributoUnb", "TabTributoUnb"},
    {'P', "pnlTipoServicoTributoUnb", "TabTributoUnb"},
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
    {'R', "rgTipoServicoItau", "TabCreditoCCItau", "FINALIDADE_DOC", "Tipo de Serviço",
     "10=Dividendos;15=Debêntures ;20=Fornecedores;22=Tributos;30=Salários;40=Fundos De Investimentos;"
     "50=Sinistros De Seguros;60=Despesas Viajante Em Trânsito;80=Representantes Autorizados;90=Benefícios;98=Diversos"},
    {'R', "rgTipoServicoDupItau", "TabDupBancariaItau", "FINALIDADE_DOC", "Tipo de Serviço",
     "20=Pagamento Fornecedores;22=Tributos;98=Pagamentos Diversos"},
    {'P', "pnlPagadorItau", "TabDupBancariaItau"},
    {'T', "edtCodBarItau", "TabDupBancariaItau"},
    {'G', "rgTipoLayoutItau", "TabDupBancariaItau", nullptr, nullptr, LinhaBarra},
    {'P', "pnlDataExercicioItau", "TabTributoItau"},
    {'L', "lblExercicioItau", "pnlDataExercicioItau", nullptr, "Exercício"},
    {'P', "pnlTipoServicoTributoItau", "TabTributoItau"},
    {'P', "pnlParcelaTributoItau", "TabTributoItau"},
    {'P', "pnlIeTributoItau", "TabTributoItau"},
    {'P', "pnlDividaAtivaTributoItau", "TabTributoItau"},
    {'P', "pnlHonorarioItau", "TabTributoItau"},
    {'P', "pnlReceitaTributoItau", "TabTributoItau"},
    {'P', "pnlValorOutrasEntidadesItau", "TabTributoItau"},
    {'P', "pnlCodigoPagamento", "TabTributoItau"},
    {'P', "pnlNumReferenciaItau", "TabTributoItau"},
    {'R', "cxTipoChave", "tbPIX", "TIPO_CHAVE", "Tipo de Chave",
     "01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória"},
    {'M', "memoChave", "tbPIX", "CHAVE_PIX", "Chave Pix"},
    {'M', "memoQRCode", "tbPIX", "PIX_QRCODE", "Pix QR-CODE"},
    {'R', "cxDBRG_itau_pix", "tbPIX", "FINALIDADE_DOC", "Tipo de Serviço", "10=Dividendos;15=Debêntures ;20=Fornecedores"},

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
    {'P', "pnlTipoContaSantander", "TabCreditoCCSantander"},
    {'P', "pnlCamaraCompensacaoSantander", "TabCreditoCCSantander"},
    {'P', "pnlTipoServicoSantander", "TabCreditoCCSantander"},
    {'P', "pnlFGTSSantander", "TabTributoSantander"},
    {'P', "pnlDataExercicioSantander", "TabTributoSantander"},
    {'L', "lblExercicioSantander", "pnlDataExercicioSantander", nullptr, "Exercício"},
    {'P', "pnlTipoServicoTributoSantander", "TabTributoSantander"},
    {'P', "pnlParcelaTributoSantander", "TabTributoSantander"},
    {'P', "pnlReceitaTributoSantander", "TabTributoSantander"},
    {'P', "pnlValorOutrasEntidadesSantander", "TabTributoSantander"},
    {'P', "pnlIeTributoSantander", "TabTributoSantander"},
    {'P', "pnlDividaAtivaTributoSantander", "TabTributoSantander"},
    {'L', "lblReferenciaTributoSantander", "TabTributoSantander", nullptr, "Nº Referência (Tributo)"},
    {'E', "dbeReferenciaTributoSantander", "TabTributoSantander", "NUMERO_REFERENCIA_TRIBUTO"},
    {'T', "edtCodBarSantander", "TabDupBancariaSantander"},
    {'G', "rgTipoLayoutSantander", "TabDupBancariaSantander", nullptr, nullptr, LinhaBarra},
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
    {'R', "rgTipoServicoBradesco", "TabCreditoCCBradesco", "FINALIDADE_DOC", "Tipo de Serviço",
     "01= Crédito em Conta;02=Pagamento de Aluguel/Condomínio;03=Pagamento de Duplicata/Títulos;"
     "04=Pagamento de Dividendos;05=Pagamento de Mensalidade Escolar;06=Pagamento de Salários;"
     "07=Pagamento a Fornecedores;08=Operações de Câmbios/Fundos/Bolsa de Valores;"
     "09=Repasse de Arrecadação/Pagamento de Tributos;99=Outros"},
    {'R', "rgTipoServicoDupBradesco", "TabDupBancariaBradesco", "FINALIDADE_DOC", "Tipo de Serviço",
     "20=Pagamento Fornecedores;22=Tributos;98=Pagamentos Diversos"},
    {'T', "edtCodBarBradesco", "TabDupBancariaBradesco"},
    {'G', "rgTipoLayoutBradesco", "TabDupBancariaBradesco", nullptr, nullptr, LinhaBarra},
    {'G', "rgTipoLayoutBradescoCtaTriComCodigoBarra", "TabContasTributosComCodigoBarras", nullptr, nullptr, LinhaBarra},
    {'P', "pnlDataExercicioBradesco", "TabTributoBradesco"},
    {'L', "lblExercicioBradesco", "pnlDataExercicioBradesco", nullptr, "Exercício"},
    {'P', "pnlTipoServicoTributoBradesco", "TabTributoBradesco"},
    {'P', "pnlParcelaTributoBradesco", "TabTributoBradesco"},
    {'P', "pnlIeTributoBradesco", "TabTributoBradesco"},
    {'P', "pnlDividaAtivaTributoBradesco", "TabTributoBradesco"},
    {'P', "pnlHonorarioBradesco", "TabTributoBradesco"},
    {'P', "pnlReceitaTributoBradesco", "TabTributoBradesco"},
    {'P', "pnlValorOutrasEntidadesBradesco", "TabTributoBradesco"},
    {'P', "pnlCodigoPagamentoBradesco", "TabTributoBradesco"},
    {'P', "pnlNumReferenciaBradesco", "TabTributoBradesco"},
    {'R', "cxDBRG_tipo_chave_pix", "TabPix", "TIPO_CHAVE", "Tipo de Chave",
     "01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória"},
    {'M', "DBM_chave_pix", "TabPix", "CHAVE_PIX", "Chave Pix"},
    {'M', "DBM_pix_qrcode", "TabPix", "PIX_QRCODE", "Pix QR-CODE"},
    {'R', "cxDBRG_tipo_do_pagamento", "TabPix", "FINALIDADE_DOC", "Tipo de Serviço",
     "01= Crédito em Conta;02=Pagamento de Aluguel/Condomínio;03=Pagamento de Duplicata/Títulos"},
    {'R', "cxDBRG_tipo_conta_pix", "TabPix", "TIPO_CONTA", "Tipo de Conta",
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
    {'R', "ckb_Banrisul_tipo_chave_pix", "tabBanrisulContaCorrente", "TIPO_CHAVE", "Tipo PIX",
     "01=Telefone;02=E-mail;03=CPF/CNPJ;04=Chave Aleatória;05=Dados Bancários"},
    {'M', "edt_Banrisul_chave_pix", "tabBanrisulContaCorrente", "CHAVE_PIX", "CHAVE PIX"},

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
constexpr const char* FavorecidoBB = "pnlFavorecidoBB pnlDadosFavorecidoBB";
} // namespace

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
constexpr const char* FavorecidoSantander = "pnlFavorecidoSantander pnlDadosFavorecidoSantander";
} // namespace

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
constexpr const char* PaginasNaoPixItau = "tbPIX";
} // namespace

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
constexpr const char* FavorecidoReal = "pnlFavorecidoReal pnlDadosFavorecidoReal";
} // namespace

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
constexpr const char* FavorecidoUnb = "pnlFavorecidoUnb pnlDadosFavorecidoUnb";
constexpr const char* TributoUnb = "pnlFavorecidoUnb pnlDataExercicioUnb pnlValorOutrasEntidadesUnb pnlTipoServicoTributoUnb";
constexpr const char* ForaTributoUnb = "pnlDadosFavorecidoUnb pnlFGTSUnb pnlParcelaTributoUnb pnlIeTributoUnb "
                                       "pnlDividaAtivaTributoUnb";
} // namespace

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

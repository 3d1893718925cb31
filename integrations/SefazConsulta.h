#pragma once
// The taxpayer-registry query through the company's electronic-document
// manager ("eDoc"): the manager's settings, the one-day cache of answers in
// talpo.cache_cadastro, the HTTP request and the reading of the registry's XML
// answer. Everything runs on the session published as "Data_Base"; the cache is
// written there and shares the fate of whatever transaction is open on it.

#include <chrono>
#include <string>
#include <vector>

namespace sefaz {

// The result of a lookup: the answer and the registration it describes.
struct TXMLCadastro {
    std::string XML;              // the answer as received (or as cached)
    std::string SituacaoRetorno;  // cStat of the answer
    std::string MotivoRetorno;    // xMotivo, or the text of the failure
    std::string SituacaoCadastro; // cSit of the registration: "1" active
    std::string Nome;
    std::string Fantasia;
    std::string CNPJ;
    std::string IE;
    std::string Endereco; // street, with the complement after ", "
    std::string Numero;
    std::string Bairro;
    std::string Cidade;
    std::string CEP;
    std::string UF;
    std::string RegimeApuracao;
    std::string CNAE;
};

enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// "CNPJ", "IE" or "CPF".
std::string NomeDocumento(TTipoDocumentoConsulta tipo);

// The text between the first "<Tag>" and the first "</Tag>" of XML; empty when
// either is missing.
std::string GetValueTag(const std::string& Tag, const std::string& XML);
// Whether Texto contains SubTexto (case-sensitive).
bool FindString(const std::string& SubTexto, const std::string& Texto);

// Character references and the HTML entities of the Latin-1 range turned into
// UTF-8 characters; anything that is not an entity is kept as written.
std::string HTMLDecode(const std::string& texto);

// The manager's address: the trimmed host, with "http://" in front when it
// does not begin with "http", followed by ":" and the port (when there is one).
std::string EnderecoBase(const std::string& host, const std::string& porta);

// One registration (infCad) of an answer.
struct TBlocoCadastro {
    std::string SituacaoCadastro, Nome, Fantasia, CNPJ, IE, UF, RegimeApuracao, CNAE;
    bool TemEndereco = false; // the block has an <ender> part
    std::string Endereco, Numero, Bairro, Cidade, CEP, CodigoMunicipio;
};

// The registry's answer, read. Names are HTML-decoded; CEP holds its digits;
// Cidade is xMun as written (see ResolveCidade).
struct TRetornoCadastro {
    std::string SituacaoRetorno; // cStat
    std::string MotivoRetorno;   // xMotivo
    std::vector<TBlocoCadastro> Blocos;
};

// Whether the answer is a well-formed XML document with a cStat element.
bool PossuiSituacao(const std::string& xml);
// Reads an answer; raises platform::Exception when it is not well-formed XML.
TRetornoCadastro LeRetorno(const std::string& xml);
// When the block's city is empty or "-" and it names its municipality (cMun),
// the city becomes the registered name of that municipality in the block's
// state (empty when none is registered).
void ResolveCidade(TBlocoCadastro& bloco);
// Copies a block into the result; the address only when the block has one.
void CopiaBloco(const TBlocoCadastro& bloco, TXMLCadastro& destino);

// The answers the manager gives when it fails itself.
bool RetornoExcecao(const std::string& xml);
// Such an answer without its exception markers, "|" and ";".
std::string LimpaExcecao(const std::string& xml);

// The query for one CNPJ in one state.
class TConsultaCadastro {
public:
    static constexpr std::chrono::milliseconds kTempoLeitura{12000};
    static constexpr std::chrono::milliseconds kTempoConexao{5000};
    static constexpr int kTamanhoMaximoCache = 4000;

    std::chrono::milliseconds TempoLeitura = kTempoLeitura;
    std::chrono::milliseconds TempoConexao = kTempoConexao;
    // A PEM file of extra trusted authorities, for a manager whose certificate
    // a private authority signed. Verification itself always stays on.
    std::string ArquivoCertificados;

    // The answer's XML, cStat and xMotivo, and the first registration read.
    // A failure of the exchange or of its reading comes back as an empty cStat
    // with the failure's text in MotivoRetorno; only a failure to read the
    // settings or the cache raises.
    TXMLCadastro Consulta(const std::string& CNPJ, const std::string& UF) const;
};

} // namespace sefaz

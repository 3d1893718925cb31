#include "integrations/SefazConsulta.h"
#include "integrations/ProfundidadeXml.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/data/Query.h"
#include "platform/net/Http.h"
#include "helpers/Rotinas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string_view>

namespace sefaz {

namespace {

constexpr const char* kBancoDados = "Data_Base";

std::unique_ptr<platform::TQuery> NovaQuery(std::initializer_list<const char*> linhas) {
    auto query = std::make_unique<platform::TQuery>();
    query->SetDatabaseName(kBancoDados);
    for (const char* linha : linhas)
        query->SQL().Add(linha);
    return query;
}

// ---- HTML entities ---------------------------------------------------------

// The names of the characters U+00A0 to U+00FF, in order.
constexpr std::array<const char*, 96> kEntidadesLatin1{
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// The code point an entity name (without "&" and ";") stands for; 0 when none.
uint32_t CodigoEntidade(const std::string& nome) {
    if (nome.size() >= 2 && nome[0] == '#') {
        const bool hexadecimal = nome[1] == 'x' || nome[1] == 'X';
        const std::string digitos = nome.substr(hexadecimal ? 2 : 1);
        if (digitos.empty() || digitos.size() > 7)
            return 0;
        uint32_t codigo = 0;
        for (const char c : digitos) {
            const int valor = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hexadecimal && std::isxdigit(static_cast<unsigned char>(c))
                                  ? (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10)
                                  : -1;
            if (valor < 0)
                return 0;
            codigo = codigo * (hexadecimal ? 16 : 10) + static_cast<uint32_t>(valor);
        }
        const bool valido = codigo > 0 && codigo <= 0x10FFFF && (codigo < 0xD800 || codigo > 0xDFFF);
        return valido ? codigo : 0;
    }
    static constexpr std::pair<const char*, uint32_t> kBasicas[]{
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entidade, codigo] : kBasicas)
        if (nome == entidade)
            return codigo;
    for (size_t i = 0; i < kEntidadesLatin1.size(); ++i)
        if (nome == kEntidadesLatin1[i])
            return static_cast<uint32_t>(0xA0 + i);
    return 0;
}

// ---- Reading the answer ----------------------------------------------------

// The element name without its namespace prefix.
std::string_view NomeLocal(const char* nome) {
    const std::string_view texto(nome);
    const size_t doisPontos = texto.find(':');
    return doisPontos == std::string_view::npos ? texto : texto.substr(doisPontos + 1);
}

pugi::xml_node PrimeiroElemento(const pugi::xml_node& raiz, std::string_view nome) {
    return raiz.find_node([nome](const pugi::xml_node& no) {
        return no.type() == pugi::node_element && NomeLocal(no.name()) == nome;
    });
}

// The elements of that name in document order, not looking inside one found.
// The walk keeps no stack of its own: an answer from outside may nest deeper
// than any call stack.
std::vector<pugi::xml_node> ColetaElementos(const pugi::xml_node& raiz, std::string_view nome) {
    std::vector<pugi::xml_node> achados;
    pugi::xml_node no = raiz.first_child();
    while (no && no != raiz) {
        const bool achado = no.type() == pugi::node_element && NomeLocal(no.name()) == nome;
        if (achado)
            achados.push_back(no);
        if (!achado && no.first_child()) {
            no = no.first_child();
            continue;
        }
        while (no != raiz && !no.next_sibling())
            no = no.parent();
        if (no != raiz)
            no = no.next_sibling();
    }
    return achados;
}

std::string Texto(const pugi::xml_node& raiz, std::string_view nome) {
    const pugi::xml_node no = PrimeiroElemento(raiz, nome);
    return no ? no.text().get() : std::string();
}

TBlocoCadastro LeBloco(const pugi::xml_node& infCad) {
    TBlocoCadastro bloco;
    bloco.SituacaoCadastro = Texto(infCad, "cSit");
    bloco.Nome = HTMLDecode(Texto(infCad, "xNome"));
    bloco.Fantasia = HTMLDecode(Texto(infCad, "xFant"));
    bloco.CNPJ = Texto(infCad, "CNPJ");
    bloco.IE = Texto(infCad, "IE");
    bloco.UF = Texto(infCad, "UF");
    bloco.RegimeApuracao = Texto(infCad, "xRegApur");
    bloco.CNAE = Texto(infCad, "CNAE");

    const pugi::xml_node ender = PrimeiroElemento(infCad, "ender");
    bloco.TemEndereco = static_cast<bool>(ender);
    if (!ender)
        return bloco;
    bloco.Endereco = HTMLDecode(Texto(ender, "xLgr"));
    if (PrimeiroElemento(ender, "xCpl"))
        bloco.Endereco += ", " + HTMLDecode(Texto(ender, "xCpl"));
    bloco.Numero = Texto(ender, "nro");
    bloco.Bairro = HTMLDecode(Texto(ender, "xBairro"));
    bloco.Cidade = HTMLDecode(Texto(ender, "xMun"));
    bloco.CEP = rotinas::SoNumero(Texto(ender, "CEP"));
    bloco.CodigoMunicipio = Texto(ender, "cMun");
    return bloco;
}

// Entities are left as written: the names are decoded once, on their own.
// The error of a document that is not a registry answer; empty when it is one.
std::string Carrega(pugi::xml_document& documento, const std::string& xml) {
    const pugi::xml_parse_result lido =
        documento.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_escapes);
    if (!lido)
        return lido.description();
    if (integrations::ProfundidadeXml(documento) > integrations::kProfundidadeMaximaXml)
        return "elementos aninhados em mais de " + std::to_string(integrations::kProfundidadeMaximaXml) + " níveis";
    return {};
}

bool SoDigitos(const std::string& texto) {
    if (texto.empty())
        return false;
    for (const char c : texto)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Every occurrence of `parte` removed, without regard to case (ASCII).
std::string RemoveSemCaixa(const std::string& texto, const std::string& parte) {
    const std::string alvo = platform::LowerCase(parte);
    std::string resultado;
    size_t i = 0;
    while (i < texto.size()) {
        if (texto.size() - i >= alvo.size() && platform::LowerCase(texto.substr(i, alvo.size())) == alvo) {
            i += alvo.size();
        } else {
            resultado += texto[i];
            ++i;
        }
    }
    return resultado;
}

// ---- Settings and cache ----------------------------------------------------

struct TParametrosEDoc {
    std::string CNPJEmpresa, Host, Porta, Grupo, Usuario, Senha;
};

// The manager's settings of the session's current company; false without a row.
bool LeParametrosEDoc(TParametrosEDoc& parametros) {
    auto query = NovaQuery({"select e.cgc, p.edoc_host, p.edoc_porta, p.edoc_grupo,",
                            "       p.edoc_usuario, p.edoc_senha",
                            "  from talpo_fis.empresa e",
                            "  join talpo_nfe.parametros p on p.codigo_empresa = e.codigo_empresa",
                            " where e.codigo_empresa = pkg_talpo.get_empresa()"});
    query->Open();
    if (query->IsEmpty())
        return false;
    parametros.CNPJEmpresa = query->FieldByName("cgc")->AsString();
    parametros.Host = query->FieldByName("edoc_host")->AsString();
    const platform::TField* porta = query->FieldByName("edoc_porta");
    parametros.Porta = porta->IsNull() ? std::string() : std::to_string(porta->AsInteger());
    parametros.Grupo = query->FieldByName("edoc_grupo")->AsString();
    parametros.Usuario = query->FieldByName("edoc_usuario")->AsString();
    parametros.Senha = query->FieldByName("edoc_senha")->AsString();
    return true;
}

// The answer cached for the CNPJ and state within the last day; empty when
// there is none or when it holds no cStat.
std::string LeCache(const std::string& CNPJ, const std::string& UF) {
    auto query = NovaQuery({"select xml from talpo.cache_cadastro",
                            " where cnpj = :pCNPJ and uf = :pUF",
                            "   and data >= talpo.data_servidor() - interval '1 day'",
                            " order by data desc"});
    query->ParamByName("pCNPJ")->SetAsString(CNPJ);
    query->ParamByName("pUF")->SetAsString(UF);
    query->Open();
    if (query->IsEmpty())
        return {};
    std::string xml = query->FieldByName("xml")->AsString();
    return PossuiSituacao(xml) ? xml : std::string();
}

// Whether an answer fits the cache: a cStat in a text the xml column holds,
// under a key that fits its columns.
bool Cacheavel(const std::string& xml, const std::string& CNPJ, const std::string& UF) {
    return platform::Utf8Length(xml) <= TConsultaCadastro::kTamanhoMaximoCache && platform::Utf8Length(CNPJ) <= 20 &&
           platform::Utf8Length(UF) <= 2 && PossuiSituacao(xml);
}

// Renews the cache in one statement on the host's session: rows written at or
// before the start of the day two days back go, so does the CNPJ's old row, and
// the answer goes in. It commits nothing of its own.
void GravaCache(const std::string& CNPJ, const std::string& UF, const std::string& xml) {
    auto query = NovaQuery({"with antigos as (",
                            "  delete from talpo.cache_cadastro",
                            "   where data <= date_trunc('day', talpo.data_servidor() - interval '2 days')),",
                            "anterior as (",
                            "  delete from talpo.cache_cadastro where cnpj = :pCNPJ and uf = :pUF)",
                            "insert into talpo.cache_cadastro (cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML)"});
    query->ParamByName("pCNPJ")->SetAsString(CNPJ);
    query->ParamByName("pUF")->SetAsString(UF);
    query->ParamByName("pXML")->SetAsString(xml);
    query->ExecSQL();
}

platform::net::HttpRequest MontaRequisicao(const TParametrosEDoc& parametros, const std::string& CNPJ,
                                           const std::string& UF, const TConsultaCadastro& opcoes) {
    using platform::net::UrlEncode;
    platform::net::HttpRequest requisicao;
    requisicao.method = platform::net::HttpMethod::Get;
    requisicao.url = EnderecoBase(parametros.Host, parametros.Porta) + "/ManagerAPIWeb/nfe/conscad?" +
                     platform::net::BuildQuery({{"grupo", parametros.Grupo},
                                                {"cnpj", parametros.CNPJEmpresa},
                                                {"CNPJConsCad", CNPJ},
                                                {"UF", UF}});
    // Header values are encoded too: a stored value can never add a header.
    requisicao.headers = {{"encode", "true"},
                          {"cnpj", UrlEncode(parametros.CNPJEmpresa)},
                          {"grupo", UrlEncode(parametros.Grupo)}};
    requisicao.user = parametros.Usuario;
    requisicao.password = parametros.Senha;
    requisicao.readTimeout = opcoes.TempoLeitura;
    requisicao.connectTimeout = opcoes.TempoConexao;
    requisicao.caBundleFile = opcoes.ArquivoCertificados;
    return requisicao;
}

} // namespace

std::string NomeDocumento(TTipoDocumentoConsulta tipo) {
    switch (tipo) {
    case tdCNPJ: return "CNPJ";
    case tdIE: return "IE";
    case tdCPF: return "CPF";
    }
    return {};
}

std::string GetValueTag(const std::string& Tag, const std::string& XML) {
    const std::string abre = "<" + Tag + ">";
    const std::string fecha = "</" + Tag + ">";
    const size_t inicio = XML.find(abre);
    const size_t fim = XML.find(fecha);
    if (inicio == std::string::npos || fim == std::string::npos)
        return {};
    const size_t conteudo = inicio + abre.size();
    return fim > conteudo ? XML.substr(conteudo, fim - conteudo) : std::string();
}

bool FindString(const std::string& SubTexto, const std::string& Texto) {
    return Texto.find(SubTexto) != std::string::npos;
}

std::string HTMLDecode(const std::string& texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] == '&') {
            // An entity is short: the ";" is looked for only that far, so a
            // long text of "&" without ";" is read once, not once per "&".
            const size_t nome = std::string_view(texto).substr(i + 1, 10).find(';');
            if (nome != std::string_view::npos) {
                const size_t fim = i + 1 + nome;
                const uint32_t codigo = CodigoEntidade(texto.substr(i + 1, nome));
                if (codigo != 0) {
                    platform::AppendUtf8(resultado, codigo);
                    i = fim + 1;
                    continue;
                }
            }
        }
        resultado += texto[i];
        ++i;
    }
    return resultado;
}

std::string EnderecoBase(const std::string& host, const std::string& porta) {
    std::string endereco = platform::Trim(host);
    if (endereco.rfind("http", 0) != 0)
        endereco = "http://" + endereco;
    if (!porta.empty())
        endereco += ":" + porta;
    return endereco;
}

bool PossuiSituacao(const std::string& xml) {
    pugi::xml_document documento;
    return Carrega(documento, xml).empty() && PrimeiroElemento(documento, "cStat");
}

TRetornoCadastro LeRetorno(const std::string& xml) {
    pugi::xml_document documento;
    if (const std::string erro = Carrega(documento, xml); !erro.empty())
        throw platform::Exception("Retorno do eDoc não é um XML válido: " + erro);
    TRetornoCadastro retorno;
    retorno.SituacaoRetorno = Texto(documento, "cStat");
    retorno.MotivoRetorno = Texto(documento, "xMotivo");
    for (const pugi::xml_node& infCad : ColetaElementos(documento, "infCad"))
        retorno.Blocos.push_back(LeBloco(infCad));
    return retorno;
}

void ResolveCidade(TBlocoCadastro& bloco) {
    if (!bloco.Cidade.empty() && bloco.Cidade != "-")
        return;
    if (bloco.CodigoMunicipio.empty())
        return;
    bloco.Cidade.clear();
    // A code that is not a number names no municipality.
    if (!SoDigitos(bloco.CodigoMunicipio))
        return;
    auto query = NovaQuery({"select descricao from talpo_fin.cidade",
                            " where codigo_municipio_ibge = :pCodigo and uf = :pUF"});
    query->ParamByName("pCodigo")->SetAsString(bloco.CodigoMunicipio);
    query->ParamByName("pUF")->SetAsString(bloco.UF);
    query->Open();
    if (!query->IsEmpty())
        bloco.Cidade = query->FieldByName("descricao")->AsString();
}

void CopiaBloco(const TBlocoCadastro& bloco, TXMLCadastro& destino) {
    destino.SituacaoCadastro = bloco.SituacaoCadastro;
    destino.Nome = bloco.Nome;
    destino.Fantasia = bloco.Fantasia;
    destino.CNPJ = bloco.CNPJ;
    destino.IE = bloco.IE;
    destino.UF = bloco.UF;
    destino.RegimeApuracao = bloco.RegimeApuracao;
    destino.CNAE = bloco.CNAE;
    if (!bloco.TemEndereco)
        return;
    destino.Endereco = bloco.Endereco;
    destino.Numero = bloco.Numero;
    destino.Bairro = bloco.Bairro;
    destino.Cidade = bloco.Cidade;
    destino.CEP = bloco.CEP;
}

bool RetornoExcecao(const std::string& xml) {
    return FindString("EXCEPTION", xml) || FindString("EspdManNFeException", xml);
}

std::string LimpaExcecao(const std::string& xml) {
    std::string limpo = xml;
    // The longer marker first: it contains the shorter one.
    for (const char* marca : {"EspdManNFeException", "EXCEPTION", "|", ";"})
        limpo = RemoveSemCaixa(limpo, marca);
    return limpo;
}

TXMLCadastro TConsultaCadastro::Consulta(const std::string& CNPJ, const std::string& UF) const {
    TXMLCadastro resultado;
    TParametrosEDoc parametros;
    if (!LeParametrosEDoc(parametros)) {
        resultado.MotivoRetorno = "Parametros NFE não configurado para a empresa";
        return resultado;
    }
    const std::string emCache = LeCache(CNPJ, UF);

    int status = 0;
    try {
        const platform::net::HttpRequest requisicao = MontaRequisicao(parametros, CNPJ, UF, *this);
        if (!emCache.empty()) {
            resultado.XML = emCache;
        } else {
            const platform::net::HttpResponse resposta = platform::net::Send(requisicao);
            status = resposta.statusCode;
            resultado.XML = resposta.body;
            if (Cacheavel(resultado.XML, CNPJ, UF))
                GravaCache(CNPJ, UF, resultado.XML);
        }

        if (RetornoExcecao(resultado.XML)) {
            resultado.MotivoRetorno = LimpaExcecao(resultado.XML);
            return resultado;
        }
        TRetornoCadastro retorno;
        try {
            retorno = LeRetorno(resultado.XML);
        } catch (const platform::Exception&) {
            if (status != 0 && (status < 200 || status > 299))
                throw platform::Exception("O eDoc respondeu com o status HTTP " + std::to_string(status));
            throw;
        }
        resultado.SituacaoRetorno = retorno.SituacaoRetorno;
        resultado.MotivoRetorno = retorno.MotivoRetorno;
        if (!retorno.Blocos.empty()) {
            TBlocoCadastro primeiro = retorno.Blocos.front();
            ResolveCidade(primeiro);
            CopiaBloco(primeiro, resultado);
        }
    } catch (const std::exception& falha) {
        resultado.SituacaoCadastro.clear();
        resultado.SituacaoRetorno.clear();
        resultado.MotivoRetorno = falha.what();
    }
    return resultado;
}

} // namespace sefaz

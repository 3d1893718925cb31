/*
 * Looks up Brazilian postal codes at a SOAP service and copies what it finds into the local city
 * and CEP tables. Pesquisa shows the dialog, whose search fills an in-memory grid; the chosen
 * row's CEP then goes to Consulta, which can also be called directly. Both the search and Consulta
 * send their request through Chama, with a digest and a session description read from the
 * database. Consulta leaves its result in Dados, which SincronizaTabelas reads and completes with
 * the city's id. Failures come back from Consulta as a code, while the dialog's search raises
 * them.
 */
#include "integrations/TF_CEP.h"

#include "integrations/ProfundidadeXml.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/net/Http.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Keys.h"
#include "platform/ui/StdCtrls.h"

#include <pugixml.hpp>

#include <cctype>
#include <memory>
#include <sstream>

using namespace platform;

namespace {

// Used twice for one request, in the SOAPAction header and as the namespace of the operation
// element, so both change together.
constexpr const char* kNamespace = "urn:U_KDM-IKDMCep";
constexpr const char* kCaminhoSoap = "/WS/ConsultaCepWS.dll/soap/IKDMCep";

// An unset variable and a blank one both give "". The environment is read at each call, and
// trimming keeps stray spaces out of the address and the digest.
std::string Configuracao(const char* nome) {
    return Trim(workstation::EnvironmentVariable(nome).value_or(""));
}

// The query comes back unopened, so the caller can bind parameters before Open or ExecSQL. It
// names the same database whose transaction SincronizaTabelas controls, which is what places that
// method's statements inside it.
std::unique_ptr<TQuery> NovaConsulta(const std::string& sql) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText(sql);
    return query;
}

// Reduces a formatted number to its digits, "12.345/01" to "1234501". The cast matters because
// isdigit is undefined for negative char values, which accented bytes can be.
std::string SoDigitos(const std::string& texto) {
    std::string digitos;
    for (const char c : texto)
        if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
    return digitos;
}

// The local name of an element ("ns1:cep" -> "cep").
std::string NomeLocal(const pugi::xml_node& node) {
    const std::string nome = node.name();
    const size_t dois = nome.find(':');
    return dois == std::string::npos ? nome : nome.substr(dois + 1);
}

// Looks at direct children and counts an empty element as present. Filho cannot make that
// distinction, since it gives "" for a missing element and an empty one alike.
bool TemFilho(const pugi::xml_node& node, const char* nome) {
    for (const pugi::xml_node filho : node.children())
        if (NomeLocal(filho) == nome) return true;
    return false;
}

std::string Filho(const pugi::xml_node& node, const char* nome) {
    for (const pugi::xml_node filho : node.children())
        if (NomeLocal(filho) == nome) return filho.text().as_string();
    return {};
}

// Every CepStruct of the answer, in the service's order.
void LeEstruturas(const pugi::xml_node& node, std::vector<TCepStruct>& estruturas) {
    for (const pugi::xml_node filho : node.children()) {
        if (filho.type() != pugi::node_element) continue;
        // A structure is recognised by having both children, not by its own element name. One with
        // a blank cep still counts, and the search does not go down into a structure once it is
        // found.
        if (TemFilho(filho, "cep") && TemFilho(filho, "cod_munic")) {
            estruturas.push_back({Filho(filho, "cod_munic"), Filho(filho, "cep"), Filho(filho, "endereco"),
                                  Filho(filho, "uf"), Filho(filho, "nome_munic"), Filho(filho, "bairro")});
        } else {
            LeEstruturas(filho, estruturas);
        }
    }
}

// Searches at any depth, because a SOAP fault sits inside the envelope's body, and by local name,
// because the server picks its own prefixes.
bool TemFalha(const pugi::xml_node& node) {
    for (const pugi::xml_node filho : node.children())
        if (filho.type() == pugi::node_element && (NomeLocal(filho) == "Fault" || TemFalha(filho))) return true;
    return false;
}

// The SOAP 1.1 envelope of one operation; every value goes in as element
// text, escaped by the XML writer.
std::string Envelope(const std::string& operacao, const std::vector<std::pair<std::string, std::string>>& argumentos) {
    pugi::xml_document documento;
    auto declaracao = documento.append_child(pugi::node_declaration);
    // Declared explicitly so that the encoding is stated; it agrees with the UTF-8 that save
    // writes by default and with the request's content type.
    declaracao.append_attribute("version") = "1.0";
    declaracao.append_attribute("encoding") = "utf-8";
    auto envelope = documento.append_child("SOAP-ENV:Envelope");
    envelope.append_attribute("xmlns:SOAP-ENV") = "http://schemas.xmlsoap.org/soap/envelope/";
    envelope.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    envelope.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    envelope.append_attribute("xmlns:SOAP-ENC") = "http://schemas.xmlsoap.org/soap/encoding/";
    auto corpo = envelope.append_child("SOAP-ENV:Body");
    corpo.append_attribute("SOAP-ENV:encodingStyle") = "http://schemas.xmlsoap.org/soap/encoding/";
    auto chamada = corpo.append_child(("NS1:" + operacao).c_str());
    chamada.append_attribute("xmlns:NS1") = kNamespace;
    for (const auto& [nome, valor] : argumentos) {
        auto argumento = chamada.append_child(nome.c_str());
        // The type follows from the argument's name alone. A new numeric argument would be
        // announced as a string unless it is added here.
        argumento.append_attribute("xsi:type") = nome == "limit" ? "xsd:int" : "xsd:string";
        argumento.text().set(valor.c_str());
    }
    std::ostringstream texto;
    documento.save(texto, "", pugi::format_raw);
    return texto.str();
}

} // namespace

// "01234567" becomes "01234-567"; five characters or fewer stay as they are. The text is expected
// without a hyphen, because the split goes by position and does not look at the characters.
std::string CEPComHifen(const std::string& cep) {
    return cep.size() > 5 ? cep.substr(0, 5) + "-" + cep.substr(5) : cep;
}

// ---- Building ----------------------------------------------------------------------

void TF_CEP::CreateComponents() {
    SetCaption("Pesquisa CEP");
    SetPosition(poScreenCenter);
    // Lets the form's own key handler, set at the end, see Escape while an edit or the grid has
    // the focus.
    SetKeyPreview(true);
    // Takes the member pointers by reference, so each call creates a label and an edit and stores
    // them in the form. Edits start in upper case, which the limit then undoes for itself.
    auto edicao = [this](TLabel*& rotulo, TEdit*& campo, const char* nome, const char* legenda) {
        rotulo = CreateComponent<TLabel>(this, std::string("lbl") + nome);
        rotulo->SetParent(this);
        rotulo->SetCaption(legenda);
        campo = CreateComponent<TEdit>(this, std::string("edt") + nome);
        campo->SetParent(this);
        campo->SetTabStop(true);
        campo->SetCharCase(ecUpperCase);
    };
    edicao(lblMunicipio, edtMunicipio, "Municipio", "Município");
    edicao(lblUF, edtUF, "UF", "UF");
    edicao(lblEndereco, edtEndereco, "Endereco", "Endereço");
    edicao(lblBairro, edtBairro, "Bairro", "Bairro");
    edicao(lblLimite, edtLimite, "Limite", "Limitar ao máximo");
    edtLimite->SetCharCase(ecNormal);
    // The same number that btnLocalizarClick falls back to when the text is not an integer.
    edtLimite->SetText("30");

    btnLocalizar = CreateComponent<TSpeedButton>(this, "btnLocalizar");
    btnLocalizar->SetParent(this);
    btnLocalizar->SetCaption("&Localizar");
    btnLocalizar->OnClick = [this](TComponent* s) { btnLocalizarClick(s); };

    cdsCEP = CreateComponent<TClientDataSet>(this, "cdsCEP");
    // Nine characters hold the eight digits and the hyphen that CEPComHifen puts in. The fields
    // have to be defined before CreateDataSet builds the table from them.
    cdsCEP->AddField("Cep", TFieldType::ftString, 9);
    cdsCEP->AddField("Endereco", TFieldType::ftString, 100);
    cdsCEP->AddField("Bairro", TFieldType::ftString, 100);
    cdsCEP->AddField("Municipio", TFieldType::ftString, 100);
    cdsCEP->AddField("Uf", TFieldType::ftString, 2);
    cdsCEP->CreateDataSet();
    dsCEP = CreateComponent<TDataSource>(this, "dsCEP");
    dsCEP->SetDataSet(cdsCEP);
    grdCEP = CreateComponent<TDBGrid>(this, "grdCEP");
    grdCEP->SetParent(this);
    grdCEP->SetDataSource(dsCEP);
    grdCEP->SetReadOnly(true);
    grdCEP->SetTabStop(true);
    // The first text must match a field defined above. The first pair is spelled out so that the
    // type of the remaining braced pairs can be deduced.
    for (const auto& [campo, titulo] : {std::pair{"Cep", "CEP"}, {"Endereco", "Endereco"}, {"Bairro", "Bairro"},
                                        {"Municipio", "Municipio"}, {"Uf", "UF"}})
    {
        TColumn* coluna = grdCEP->Columns().Add();
        coluna->FieldName = campo;
        coluna->Title.Caption = titulo;
    }
    grdCEP->OnDblClick = [this](TComponent* s) { btnOKClick(s); };
    auto* menu = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    menu->AddItem(this, "Localizar1", "&Localizar", "F3", [this](TComponent* s) { btnLocalizarClick(s); });
    menu->AddItem(this, "Selecionar1", "&Selecionar", "Enter", [this](TComponent* s) { btnOKClick(s); });
    grdCEP->SetPopupMenu(menu);

    btnOK = CreateComponent<TSpeedButton>(this, "btnOK");
    btnOK->SetParent(this);
    btnOK->SetCaption("&OK");
    btnOK->OnClick = [this](TComponent* s) { btnOKClick(s); };
    btnCancela = CreateComponent<TSpeedButton>(this, "btnCancela");
    btnCancela->SetParent(this);
    btnCancela->SetCaption("&Cancela");
    btnCancela->OnClick = [this](TComponent* s) { btnCancelaClick(s); };
    OnKeyDown = [this](TComponent* s, Word& key, TShiftState) {
        if (key == VK_ESCAPE) btnCancelaClick(s);
    };
}

// ---- The service ---------------------------------------------------------------------

std::string TF_CEP::HashAutenticacao() {
    // The select has no FROM clause, so it yields one row even when no company matches the
    // session's current one.
    auto sessao = NovaConsulta(
        "select upper(substr(current_database(), 1, 100)) banco,"
        "       (select e.cgc from talpo_fis.empresa e where e.codigo_empresa = pkg_talpo.get_empresa()) cnpj");
    sessao->Open();
    const std::string banco = sessao->FieldByName("banco")->AsString();
    const std::string cnpj = SoDigitos(sessao->FieldByName("cnpj")->AsString()).substr(0, 100);
    // The digest covers the five parts in this order with no separators, so a change in order,
    // letter case or digits gives another value. A variable that is not set adds nothing and
    // raises nothing.
    const std::string texto = Configuracao("TALPO_CEP_PREFIXO") + banco + cnpj + Configuracao("TALPO_CEP_SERVICO") +
                              Configuracao("TALPO_CEP_SUFIXO");
    return UpperCase(net::Md5Hex(texto));
}

std::string TF_CEP::InformacaoSessao() {
    // PostgreSQL gives null addresses for a connection over a local socket, and a null would turn
    // the whole concatenation into null; hence the 'local' fallbacks.
    auto sessao = NovaConsulta(
        "select 'SR:' || coalesce(host(inet_server_addr()), 'local') || ' CL:' ||"
        "       coalesce(host(inet_client_addr()), 'local') || ' DB:' || current_database() ||"
        "       ' U:' || session_user || ' UC:' || upper(session_user) info");
    sessao->Open();
    return sessao->FieldByName("info")->AsString();
}

std::vector<TCepStruct> TF_CEP::Chama(const std::string& operacao,
                                      const std::vector<std::pair<std::string, std::string>>& argumentos) {
    std::string endereco = Configuracao("TALPO_CEP_URL");
    if (endereco.empty()) throw Exception("Endereço do serviço de CEP não configurado.");
    while (!endereco.empty() && endereco.back() == '/') endereco.pop_back();
    net::HttpRequest request;
    request.method = net::HttpMethod::Post;
    // Trailing slashes were removed from the configured address, so joining it with a path that
    // starts with one leaves a single slash.
    request.url = endereco + kCaminhoSoap;
    request.contentType = "text/xml; charset=utf-8";
    // SOAP 1.1 wants the action in quotes: for ConsultaCep the value is
    // "urn:U_KDM-IKDMCep#ConsultaCep", quotes included.
    request.headers.emplace_back("SOAPAction", "\"" + std::string(kNamespace) + "#" + operacao + "\"");
    request.body = Envelope(operacao, argumentos);
    request.connectTimeout = ConnectTimeout;
    request.readTimeout = ReadTimeout;
    const net::HttpResponse resposta = net::Send(request);

    pugi::xml_document documento;
    // The nesting limit has to be checked before TemFalha and LeEstruturas, which recurse once per
    // level and would otherwise use as much stack as the answer dictates. Parsing also comes
    // before the status check, so an HTTP error with a body that is not XML is reported as
    // unreadable, without its status.
    if (!documento.load_string(resposta.body.c_str()) ||
        integrations::ProfundidadeXml(documento) > integrations::kProfundidadeMaximaXml)
        throw Exception("Resposta do serviço de CEP ilegível.");
    // A fault counts as a failure even under a success status, and an error status even without a
    // fault element.
    if (TemFalha(documento) || !resposta.IsSuccess())
        throw Exception("O serviço de CEP respondeu com falha (" + std::to_string(resposta.statusCode) + ").");
    // No structure found is a valid answer: Consulta turns the empty list into -1, and the dialog
    // shows an empty grid.
    std::vector<TCepStruct> estruturas;
    LeEstruturas(documento, estruturas);
    return estruturas;
}

void TF_CEP::Inicializa() { Dados = TDadosCEP{}; }

// Returns 0 when the CEP was found and stored, -1 when the service knows none, and 9 when the
// service is not configured or something failed on the way.
int TF_CEP::Consulta(const std::string& pCEP) {
    // Accepts the hyphenated form by dropping position 5, so "01234-567" is sent as "01234567".
    // Text of another shape goes out unchanged.
    const std::string cep = pCEP.size() == 9 && pCEP[5] == '-' ? pCEP.substr(0, 5) + pCEP.substr(6) : pCEP;
    Inicializa();
    try {
        // Tested before the call because its arguments already query the database, and Chama would
        // raise for a missing address only after that.
        if (Configuracao("TALPO_CEP_URL").empty()) return 9;
        const std::vector<TCepStruct> resposta =
            Chama("ConsultaCep", {{"pHashAut", HashAutenticacao()}, {"cep", cep}, {"pInfo", InformacaoSessao()}});
        if (resposta.empty()) return -1;
        const TCepStruct& primeiro = resposta.front();
        TDadosCEP dados;
        dados.CodigoMunicipio = primeiro.cod_munic;
        dados.CEP = CEPComHifen(primeiro.cep);
        dados.Endereco = primeiro.endereco;
        dados.UF = primeiro.uf;
        dados.Municipio = primeiro.nome_munic;
        dados.Bairro = primeiro.bairro;
        // Has to be set before the next call, which reads the city and address from Dados and
        // writes IDCidade back into it.
        Dados = dados;
        SincronizaTabelas();
        return 0;
    } catch (const std::exception&) {
        // The failure may have come from the tables, after Dados was filled; clearing it again
        // keeps code 9 from going with a half-valid result.
        Inicializa();
        return 9;
    }
}

void TF_CEP::SincronizaTabelas() {
    // The city and the CEP go in together, or neither does.
    TDatabase* base = FindDatabase("Data_Base");
    // A transaction is started and ended here only when none is running. Inside a caller's
    // transaction the rows join it, and commit or rollback stays with the caller.
    const bool propria = base && !base->InTransaction();
    if (propria) base->StartTransaction();
    try {
        // The match is on exact state and name. Where several rows qualify, the ordering makes the
        // lowest id win every time.
        auto cidade = NovaConsulta("select id_cidade from talpo_fin.cidade where uf = :UF and descricao = :MUNICIPIO"
                               " order by id_cidade");
        cidade->ParamByName("UF")->SetAsString(Dados.UF);
        cidade->ParamByName("MUNICIPIO")->SetAsString(Dados.Municipio);
        cidade->Open();
        if (!cidade->IsEmpty()) {
            Dados.IDCidade = cidade->FieldByName("id_cidade")->AsFloat();
        } else {
            auto sequencia = NovaConsulta("select nextval('talpo_fin.sq_cidade') id");
            sequencia->Open();
            Dados.IDCidade = sequencia->FieldByName("id")->AsFloat();
            // The parameter ID appears twice, so codigo receives the same number as id_cidade.
            auto nova = NovaConsulta("insert into talpo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)"
                                 " values (:ID, :ID, :DESCRICAO, :UF, :IBGE)");
            nova->ParamByName("ID")->SetAsFloat(Dados.IDCidade);
            nova->ParamByName("DESCRICAO")->SetAsString(Dados.Municipio);
            nova->ParamByName("UF")->SetAsString(Dados.UF);
            double ibge = 0;
            // A municipality code that is not a number is stored as null, so it does not stop the
            // city from being added.
            if (TryStrToFloat(Trim(Dados.CodigoMunicipio), ibge))
                nova->ParamByName("IBGE")->SetAsFloat(ibge);
            else
                nova->ParamByName("IBGE")->SetValue(Variant());
            nova->ExecSQL();
        }
        // Compared and stored in the hyphenated form that Consulta puts in Dados. A CEP already in
        // the table is left untouched, even if the service now gives another street or district.
        auto existe = NovaConsulta("select 1 from talpo_fin.cep where cep = :CEP");
        existe->ParamByName("CEP")->SetAsString(Dados.CEP);
        existe->Open();
        if (existe->IsEmpty()) {
            auto novo = NovaConsulta("insert into talpo_fin.cep (cep, logradouro, id_cidade, bairro)"
                                 " values (:CEP, :LOGRADOURO, :CIDADE, :BAIRRO)");
            novo->ParamByName("CEP")->SetAsString(Dados.CEP);
            novo->ParamByName("LOGRADOURO")->SetAsString(Dados.Endereco);
            novo->ParamByName("CIDADE")->SetAsFloat(Dados.IDCidade);
            novo->ParamByName("BAIRRO")->SetAsString(Dados.Bairro);
            novo->ExecSQL();
        }
    } catch (...) {
        if (propria) base->Rollback();
        // Passed on so that Consulta can clear Dados and answer 9.
        throw;
    }
    if (propria) base->Commit();
}

// ---- The search ---------------------------------------------------------------------

int TF_CEP::Pesquisa() {
    // Confirming with an empty grid counts as a cancelled search. Otherwise the result is
    // Consulta's own code.
    if (ShowModal() != mrOk || cdsCEP->IsEmpty()) return -2;
    // The service is asked again because the grid's rows do not hold the municipality code that
    // the tables need. The grid's hyphen is removed there.
    return Consulta(cdsCEP->FieldByName("Cep")->AsString());
}

void TF_CEP::btnLocalizarClick(TComponent*) {
    int64_t limite = 30;
    if (!TryStrToInt(Trim(edtLimite->Text()), limite)) limite = 30;
    std::vector<TCepStruct> resposta;
    try {
        resposta = Chama("ConsultaEndereco", {{"pHashAut", HashAutenticacao()},
                                              {"endereco", UpperCase(edtEndereco->Text())},
                                              {"bairro", UpperCase(edtBairro->Text())},
                                              {"nome_munic", UpperCase(edtMunicipio->Text())},
                                              {"uf", UpperCase(edtUF->Text())},
                                              {"limit", std::to_string(limite)},
                                              {"pInfo", InformacaoSessao()}});
    } catch (const std::exception& falha) {
        // The failure's own text, which never carries the digest.
        throw Exception(std::string("Falha na pesquisa de CEP: ") + falha.what());
    }
    // Emptied after the answer has arrived, so a failed search leaves the previous rows in the
    // grid.
    cdsCEP->EmptyDataSet();
    for (const TCepStruct& e : resposta) {
        cdsCEP->Append();
        cdsCEP->FieldByName("Cep")->SetAsString(CEPComHifen(e.cep));
        cdsCEP->FieldByName("Endereco")->SetAsString(e.endereco);
        cdsCEP->FieldByName("Bairro")->SetAsString(e.bairro);
        cdsCEP->FieldByName("Municipio")->SetAsString(e.nome_munic);
        cdsCEP->FieldByName("Uf")->SetAsString(e.uf);
        cdsCEP->Post();
    }
    // Appending leaves the cursor on the last row, and Pesquisa takes the CEP of the current one;
    // without this, a plain OK would choose the last match.
    cdsCEP->First();
    if (grdCEP->CanFocus()) grdCEP->SetFocus();
}

// The modal result is what ends ShowModal; mrOk sends Pesquisa on to the look-up, anything else
// makes it return -2.
void TF_CEP::btnOKClick(TComponent*) { SetModalResult(mrOk); }

void TF_CEP::btnCancelaClick(TComponent*) { SetModalResult(mrCancel); }

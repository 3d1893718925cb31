#include "framework/ValorFiltro.h"

#include "framework/FormRotinas.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"

#include <algorithm>
#include <cctype>

using namespace platform;

namespace framework {

void PreparaConsultaCriterios(TQuery& query, TUpdateSQL* update) {
    query.SetDatabaseName("Data_Base");
    query.SetCachedUpdates(true);
    query.SetUpdateObject(update);
    for (const char* line : {"select  rpad(' ',2) conector,", "rpad(' ',30) campo,", "rpad(' ',15) operador,",
                             "rpad(' ',40) valor1,", "rpad(' ',40) valor2", "from dual", "where 1 = 0"})
        query.SQL().Add(line);
}

TField* CampoDaLista(const TDataSet& lista, const std::string& nome) {
    const std::string procurado = Trim(nome);
    if (procurado.empty()) return nullptr;
    for (int i = 0; i < lista.FieldCount(); ++i)
        if (SameText(lista.Fields(i)->FieldName(), procurado)) return lista.Fields(i);
    return nullptr;
}

bool CampoTexto(const TField& campo) {
    return campo.DataType() == TFieldType::ftString || campo.DataType() == TFieldType::ftMemo;
}

bool CampoData(const TField& campo) {
    return campo.DataType() == TFieldType::ftDate || campo.DataType() == TFieldType::ftDateTime;
}

bool CampoNumero(const TField& campo) {
    switch (campo.DataType()) {
    case TFieldType::ftInteger:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency: return true;
    default: return false;
    }
}

namespace {

bool SoDigitos(const std::string& texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Digits parted by "." into thousands as the windows show them ("50.000",
// "1.234.567"): a first group of one to three digits that does not start a
// number with 0, then groups of three. The digits without the dots, or ""
// when the text is not so parted.
std::string SemMilhares(const std::string& texto) {
    const std::vector<std::string> grupos = Split(texto, '.');
    if (grupos.size() < 2 || grupos[0].empty() || grupos[0].size() > 3 || grupos[0][0] == '0') return {};
    std::string digitos;
    for (size_t i = 0; i < grupos.size(); ++i) {
        if (!SoDigitos(grupos[i]) || (i > 0 && grupos[i].size() != 3)) return {};
        digitos += grupos[i];
    }
    return digitos;
}

// The number the user typed, with "." as its decimal point and an optional
// sign; "" when the text is not a number. Typed as the windows show amounts,
// "," is the decimal separator and "." parts the thousands ("50.000,00");
// without a comma, dots that part thousands are taken so ("50.000"), and a
// lone "." otherwise is the decimal point ("450.5").
std::string NumeroExato(const std::string& texto) {
    std::string sinal, corpo = texto;
    if (!corpo.empty() && (corpo[0] == '-' || corpo[0] == '+')) {
        sinal = corpo.substr(0, 1);
        corpo = corpo.substr(1);
    }
    std::string inteiro = corpo, fracao;
    bool decimal = false;
    if (const size_t virgula = corpo.find(','); virgula != std::string::npos) {
        inteiro = corpo.substr(0, virgula);
        fracao = corpo.substr(virgula + 1);
        decimal = true;
    } else if (std::count(corpo.begin(), corpo.end(), '.') == 1 && SemMilhares(corpo).empty()) {
        const size_t ponto = corpo.find('.');
        inteiro = corpo.substr(0, ponto);
        fracao = corpo.substr(ponto + 1);
        decimal = true;
    }
    if (inteiro.find('.') != std::string::npos) {
        inteiro = SemMilhares(inteiro);
        if (inteiro.empty()) return {};
    } else if (!SoDigitos(inteiro)) {
        return {};
    }
    if (!SoDigitos(fracao) || (inteiro.empty() && fracao.empty())) return {};
    return sinal + (inteiro.empty() ? "0" : inteiro) + (decimal && !fracao.empty() ? "." + fracao : "");
}

} // namespace

std::string ColunaComoExibida(const TField& campo) {
    const std::string coluna = NomeEntreAspas(campo.FieldName());
    if (campo.DataType() == TFieldType::ftDate) return "to_char(" + coluna + ", 'DD/MM/YYYY')";
    if (campo.DataType() == TFieldType::ftDateTime)
        return "to_char(" + coluna + ", CASE WHEN " + coluna + " = date_trunc('day', " + coluna +
               ") THEN 'DD/MM/YYYY' ELSE 'DD/MM/YYYY HH24:MI:SS' END)";
    if (CampoNumero(campo)) return "replace(CAST(trim_scale(CAST(" + coluna + " AS numeric)) AS text), '.', ',')";
    return "CAST(" + coluna + " AS text)";
}

std::string ColunaCondicao(const TField& campo, bool like) {
    return like && !CampoTexto(campo) ? ColunaComoExibida(campo) : NomeEntreAspas(campo.FieldName());
}

ValorTipado ValorParaCampo(const TField& campo, const std::string& texto) {
    const std::string valor = Trim(texto);
    if (CampoData(campo)) {
        TDateTime data;
        if (!TryStrToDateTime(valor, data)) throw EDataInvalida(valor);
        return {Variant(data), TFieldType::ftDateTime};
    }
    if (CampoNumero(campo)) {
        const std::string numero = NumeroExato(valor);
        if (numero.empty()) throw EValorInvalido(valor);
        // Sent as text, so the server reads the exact number the user typed.
        return {Variant(numero), TFieldType::ftString};
    }
    return ValorTexto(valor);
}

ValorTipado ValorTexto(const std::string& texto) { return {Variant(texto), TFieldType::ftString}; }

void AplicaParametros(TQuery& query, const std::vector<ParametroFiltro>& parametros) {
    for (const ParametroFiltro& p : parametros) {
        TParam* param = query.ParamByName(p.nome);
        param->SetDataType(p.valor.tipo);
        param->SetValue(p.valor.valor);
    }
}

} // namespace framework

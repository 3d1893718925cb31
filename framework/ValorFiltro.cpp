#include "framework/ValorFiltro.h"

#include "framework/FormRotinas.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/data/DataSet.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"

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

// Digits with an optional sign and one decimal separator; "" when the text is not such a number.
std::string NumeroExato(const std::string& texto) {
    std::string numero;
    bool separador = false, digito = false;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if ((c == '-' || c == '+') && i == 0) numero += c;
        else if (std::isdigit(static_cast<unsigned char>(c))) {
            numero += c;
            digito = true;
        } else if ((c == '.' || c == ',') && !separador) {
            numero += '.';
            separador = true;
        } else {
            return {};
        }
    }
    return digito ? numero : std::string();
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

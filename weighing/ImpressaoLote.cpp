/*
 * Helpers for printing a slaughter lot in text mode: they set up the page, run the print job, open
 * parameterised queries and turn field values into printable text. ExecutaNaImpressora frames a
 * caller's body with the opening, output and closing of the job. The header SQL yields the columns
 * that DataCabecalho and HoraCabecalho read, already formatted as text except for the slaughter
 * date.
 */
#include "weighing/ImpressaoLote.h"

#include "framework/Componentes.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Text.h"
#include "platform/data/Field.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"

using namespace platform;

namespace impressaolote {

void DefineGeometria(TRDprint& RDprint, int Colunas) {
    // 66 lines at six per inch make a page 11 inches long, so this value and TamanhoQteLPP must
    // change together.
    RDprint.TamanhoQteLinhas = 66;
    RDprint.TamanhoQteColunas = Colunas;
    RDprint.UsaGerenciadorImpr = true;
    RDprint.TamanhoQteLPP = TLinhasPorPolegada::Seis;
}

// Corpo runs on the open job before anything is output. NomeArquivo matters only when Imprimir is
// false. An exception from the body or from the output step still closes the job and then reaches
// the caller.
void ExecutaNaImpressora(TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo,
                         const std::function<void()>& Corpo) {
    RDprint.Abrir();
    try {
        Corpo();
        if (Imprimir)
            RDprint.Setup();
        else
            RDprint.gerarTXT(NomeArquivo);
    } catch (...) {
        RDprint.Fechar();
        throw;
    }
    // Kept outside the try, so that an exception from this Fechar does not lead to a second one in
    // the handler.
    RDprint.Fechar();
}

// Binds the parameters by name before opening; the caller owns the open query, which may have no
// rows.
std::unique_ptr<TQuery> AbreConsulta(const std::string& SQL, const std::vector<TParametro>& Parametros) {
    auto query = framework::NovaConsulta(nullptr, SQL);
    for (const TParametro& p : Parametros) query->ParamByName(p.nome)->SetValue(p.valor);
    query->Open();
    return query;
}

std::string Mascara(const std::string& mascara, const TDataSet& DataSet, const std::string& Campo) {
    const TField* field = DataSet.FieldByName(Campo);
    // A null field is formatted as a default Decimal, so the mask decides what an absent amount
    // looks like.
    return FormatFloat(mascara, field->IsNull() ? Decimal() : field->AsDecimal());
}

std::string Mascara(const std::string& mascara, const Decimal& Valor) { return FormatFloat(mascara, Valor); }

std::string Texto(const TDataSet& DataSet, const std::string& Campo, int Tamanho) {
    const std::string texto = DataSet.FieldByName(Campo)->AsString();
    // Accented letters take more than one byte in UTF-8, so a cut by bytes could split one. A
    // Tamanho of zero or less returns the whole text.
    return Tamanho > 0 ? Utf8Copy(texto, 0, Tamanho) : texto;
}

std::string TituloEmpresa(const Variant& CodigoEmpresa) {
    auto q = AbreConsulta("SELECT substr(RAZAO_SOCIAL,1,30) RAZAO_SOCIAL FROM TALPO_FIS.EMPRESA"
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                          {{"CODIGO_EMPRESA", CodigoEmpresa}});
    return q->IsEmpty() ? std::string() : q->FieldByName("RAZAO_SOCIAL")->AsString();
}

// Owner and property come from the settlement's side first and from the cattle reception
// otherwise. The left joins keep a lot that has neither, and coalesce to ' ' keeps its null
// invoice columns from failing the <> 'C' tests. Despite distinct, a lot with several owners or
// properties gives several rows, ordered by owner, then property.
const std::string& SQLCabecalhoLote() {
    // Pens of the lot lead to the received items placed in them; a settlement
    // invoice of type "C" or a cancelled entry invoice leaves its row out.
    static const std::string sql = R"(select distinct l.id_lote_abate "Lote", en.nome "Pecuarista", l.numero_lote,
       pr.descricao "Propriedade Rural", l.sequencia, ci.descricao "Cidade", ci.uf,
       l.id_ordem_compra_gado "Ordem Compra",
       (select sum(i2.quantidade)
          from talpo_pec.recebimento_gado r2
          join talpo_pec.item_recebimento_gado i2 on i2.id_recebimento_gado = r2.id_recebimento_gado
         where r2.id_ordem_compra_gado = l.id_ordem_compra_gado
           and r2.id_propriedade_rural = pr.id_propriedade_rural
           and exists (select 1 from talpo_pec.lote_abate_curral c2
                        where c2.id_lote_abate = l.id_lote_abate and c2.curral = i2.curral)) "Cabeças",
       substr(pkg_especie_gado.especie_gado(l.id_ordem_compra_gado, pr.id_propriedade_rural, l.id_lote_abate), 1, 200)
         "Espécie",
       to_char(l.data_inicio, 'DD/MM/YYYY') data_inicio, to_char(l.data_inicio, 'HH24:MI') hora_inicio,
       o.data_abate, d.sigla || ' - ' || d.descricao descricao_destino, l.observacoes
  from talpo_pec.lote_abate l
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  left join talpo_pec.destino_abate d on d.id_destino_abate = l.id_destino_abate
  left join (select c.id_lote_abate, r.id_ordem_compra_gado, r.id_propriedade_rural, r.id_entidade_proprietario
               from talpo_pec.lote_abate_curral c
               join talpo_pec.item_recebimento_gado i on i.curral = c.curral
               join talpo_pec.recebimento_gado r on r.id_recebimento_gado = i.id_recebimento_gado
               join talpo_pec.especie_gado eg on eg.id_especie_gado = i.id_especie_gado) rc
    on rc.id_lote_abate = l.id_lote_abate and rc.id_ordem_compra_gado = l.id_ordem_compra_gado
  left join talpo_pec.acerto_lote al on al.id_lote_abate = l.id_lote_abate
  left join talpo_pec.acerto a on a.id_acerto = al.id_acerto
  left join talpo_pec.acerto_nota_fiscal anf on anf.id_acerto = a.id_acerto
  left join talpo_mat.nota_entrada ne on ne.id_nota_entrada = anf.id_nota_entrada
  left join talpo_mat.fornecedor f on f.codigo_fornecedor = ne.codigo_fornecedor
  left join talpo_ven.entidade en on en.id_entidade = coalesce(f.id_entidade, rc.id_entidade_proprietario)
  left join talpo_pec.propriedade_rural pr
    on pr.id_propriedade_rural = coalesce(a.id_propriedade_rural, rc.id_propriedade_rural)
  left join talpo_fin.cep cp on cp.cep = pr.cep
  left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
 where l.id_lote_abate = :ID_LOTE_ABATE
   and coalesce(anf.tipo_nota, ' ') <> 'C'
   and coalesce(ne.situacao, ' ') <> 'C'
 order by 2, 4)";
    return sql;
}

// The lot's start date wins. Without one, a slaughter date of 10 March 2026 gives "10/03/2026",
// the same shape the SQL gives the start; with neither, the result is empty.
std::string DataCabecalho(const TDataSet& Cabecalho) {
    const std::string inicio = Trim(Cabecalho.FieldByName("DATA_INICIO")->AsString());
    if (!inicio.empty()) return inicio;
    const TField* abate = Cabecalho.FieldByName("DATA_ABATE");
    return abate->IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", abate->AsDateTime());
}

std::string HoraCabecalho(const TDataSet& Cabecalho) {
    const std::string hora = Trim(Cabecalho.FieldByName("HORA_INICIO")->AsString());
    // A lot without a start prints like one started at midnight.
    return hora.empty() ? "00:00" : hora;
}

} // namespace impressaolote

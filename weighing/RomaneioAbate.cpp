#include "weighing/RomaneioAbate.h"

#include "helpers/Rotinas.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "weighing/ImpressaoLote.h"

#include <functional>
#include <vector>

using namespace platform;
using impressaolote::AbreConsulta;
using impressaolote::Mascara;
using impressaolote::Texto;
using rotinas::Replica;

namespace romaneioabate {

namespace {

// What the page header prints, read once per run.
struct TCabecalho {
    std::string razaoEmpresa, lote, dataAbate, dataImpressa, pecuarista, usuario, fazenda, cidade, assessor, contrato;
};

// The print state of a run, set at its start.
struct TEstado {
    int linha = 1;
    int coluna = 0; // always 0: the lists have one column
    TRDprint* rdprint = nullptr;
    TCabecalho cabecalho;
};
TEstado estado;

// The lot with its order, company, advisor and owner, and the order's
// property and city; the server's date and the session's user.
const char* const kSQLCabecalho = R"(select emp.razao_social razao_empresa, l.numero_lote lote,
       trunc(talpo.data_servidor()) data_impressa, o.data_abate, pe.nome pecuarista,
       trim(upper(session_user)) usuario, asr.nome assessor, pr.descricao fazenda, ci.descricao cidade,
       o.id_ordem_compra_gado contrato
  from talpo_pec.lote_abate l
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  join talpo_fis.empresa emp on emp.codigo_empresa = o.codigo_empresa
  left join talpo_ven.entidade asr on asr.id_entidade = o.id_entidade_acessor
  left join talpo_ven.entidade pe on pe.id_entidade = o.id_entidade_proprietario
  left join talpo_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural
  left join talpo_fin.cep cp on cp.cep = pr.cep
  left join talpo_fin.cidade ci on ci.id_cidade = cp.id_cidade
 where l.id_lote_abate = :ID_LOTE_ABATE)";

// The weighed carcasses `c` with their species `e`, weight class `cl`,
// quality `q`, destination `t`, lot `l`, order `o` and the company's
// parameters `p`.
const char* const kSQLTabelasCarcaca = R"(talpo_pec.carcaca_pesagem c
  join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
  join talpo_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem
  join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = c.id_qualidade_carcaca
  join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado
  join talpo_pec.lote_abate l on l.id_lote_abate = c.id_lote_abate
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  join talpo_pec.parametros p on p.codigo_empresa = o.codigo_empresa)";

// The lot's carcasses in slaughter order (no record: last), with the shrink
// of each carcass's own discount percentage.
const std::string kSQLCarcacas = std::string(R"(select ra.sequencia_abate, e.descricao especie, c.peso1, c.peso2,
       c.peso1 + c.peso2 peso_total,
       c.peso1 - round(c.peso1 * coalesce(c.percentual_desconto_peso, 0) / 100, 2) peso1_descontado,
       c.peso2 - round(c.peso2 * coalesce(c.percentual_desconto_peso, 0) / 100, 2) peso2_descontado,
       (c.peso1 + c.peso2) - round((c.peso1 + c.peso2) * coalesce(c.percentual_desconto_peso, 0) / 100, 2)
         peso_total_descontado,
       round(((c.peso1 + c.peso2)
              - round((c.peso1 + c.peso2) * coalesce(c.percentual_desconto_peso, 0) / 100, 2)) / 15, 2) peso_arroba,
       t.descricao classificacao, cl.descricao faixa_peso
  from )") + kSQLTabelasCarcaca + R"(
  left join talpo_pec.registro_abate ra on ra.id_carcaca_pesagem = c.id_carcaca_pesagem
 where c.id_lote_abate = :ID_LOTE_ABATE
 order by ra.sequencia_abate nulls last, c.id_carcaca_pesagem)";

// The carcasses by species, weight class, destination and discount.
const std::string kSQLGrupos = std::string(R"(select g.especie, g.classificacao, g.destino, g.desconto, g.qtde_cabecas,
       g.peso_bruto, g.quebra_peso, g.peso_bruto - g.quebra_peso peso_liquido,
       round((g.peso_bruto - g.quebra_peso) / g.qtde_cabecas, 2) media_kg,
       round(round((g.peso_bruto - g.quebra_peso) / g.qtde_cabecas, 2) / 15, 2) media_kg_arroba
  from (select e.descricao especie, cl.descricao classificacao, t.descricao destino,
               coalesce(c.percentual_desconto_peso, 0) desconto, count(*) qtde_cabecas,
               sum(c.peso1 + c.peso2) peso_bruto,
               round(sum(c.peso1 + c.peso2) * coalesce(c.percentual_desconto_peso, 0) / 100, 2) quebra_peso
          from )") + kSQLTabelasCarcaca + R"(
         where c.id_lote_abate = :ID_LOTE_ABATE
         group by e.descricao, cl.descricao, t.descricao, coalesce(c.percentual_desconto_peso, 0)) g)";

// Totals over the groups; a lot without carcasses totals 0 everywhere.
std::string SQLTotais() {
    return std::string(R"(select coalesce(sum(qtde_cabecas), 0) qtde_cabecas_total,
       coalesce(sum(peso_bruto), 0) peso_bruto_total, coalesce(sum(peso_liquido), 0) peso_liquido_total,
       coalesce(sum(peso_bruto), 0) - coalesce(sum(peso_liquido), 0) quebra_peso_total,
       coalesce(round(sum(peso_liquido) / nullif(sum(qtde_cabecas), 0), 2), 0) media_kg_total
  from ()") + kSQLGrupos + ") t";
}

std::string SQLGruposOrdenados() { return kSQLGrupos + "\n order by 1, 2, 3, 4"; }

void Imp(int coluna, const std::string& texto) { estado.rdprint->Imp(estado.linha, estado.coluna + coluna, texto); }
void ImpF(int coluna, const std::string& texto, TEstilo estilo) {
    estado.rdprint->ImpF(estado.linha, estado.coluna + coluna, texto, estilo);
}

std::string Data(const TField* campo) {
    return campo->IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", campo->AsDateTime());
}

TCabecalho LeCabecalho(double IdLoteAbate, bool DoLoteAbate) {
    auto q = AbreConsulta(kSQLCabecalho, {{"ID_LOTE_ABATE", IdLoteAbate}});
    TCabecalho c;
    if (q->IsEmpty()) return c;
    c.razaoEmpresa = Texto(*q, "RAZAO_EMPRESA");
    c.lote = Mascara("00000", *q, "LOTE");
    c.dataAbate = Data(q->FieldByName("DATA_ABATE"));
    c.dataImpressa = Data(q->FieldByName("DATA_IMPRESSA"));
    c.pecuarista = Texto(*q, "PECUARISTA");
    c.usuario = Texto(*q, "USUARIO");
    c.assessor = Texto(*q, "ASSESSOR");
    c.fazenda = Texto(*q, "FAZENDA");
    c.cidade = Texto(*q, "CIDADE");
    c.contrato = Texto(*q, "CONTRATO");
    if (DoLoteAbate) {
        // Rancher, property and city of the lot printed, by the rule of the
        // lot header (not of whichever lot the order window shows).
        auto lote = AbreConsulta(impressaolote::SQLCabecalhoLote(), {{"ID_LOTE_ABATE", IdLoteAbate}});
        c.pecuarista = Texto(*lote, "Pecuarista");
        c.fazenda = Texto(*lote, "Propriedade Rural");
        c.cidade = Texto(*lote, "Cidade");
    }
    return c;
}

void CabecalhoRomaneio() {
    const TCabecalho& c = estado.cabecalho;
    estado.coluna = 0;
    estado.linha = 1;
    ImpF(2, c.razaoEmpresa, TEstilo::expandido);
    estado.linha = 2;
    ImpF(25, "ROMANEIO DE ABATE", TEstilo::expandido);
    estado.linha = 3;
    Imp(1, "LOTE......:");
    Imp(13, c.lote);
    Imp(20, "DATA:");
    Imp(27, c.dataAbate);
    Imp(50, "IMPRESSO EM:");
    Imp(63, c.dataImpressa);
    estado.linha = 4;
    Imp(1, "PECUARISTA:");
    Imp(13, rotinas::AlinhaEsquerda(c.pecuarista, 36));
    Imp(50, "USUARIO....:");
    Imp(63, c.usuario);
    estado.linha = 5;
    Imp(1, "FAZENDA...:");
    Imp(13, rotinas::AlinhaEsquerda(c.fazenda, 36));
    Imp(50, "CIDADE.....:");
    Imp(63, rotinas::AlinhaEsquerda(c.cidade, 24));
    estado.linha = 6;
    Imp(1, "COMPRADOR.:");
    Imp(13, rotinas::AlinhaEsquerda(c.assessor, 36));
    Imp(50, "CONTRATO...:");
    Imp(63, c.contrato);
    estado.linha = 7;
    Imp(1, Replica('-', 90));
    estado.linha = 8;
}

// Breaks the page at line 64 and repeats the header; the list goes on at line 8.
int QuebraPaginaCabecalho() {
    if (estado.linha >= impressaolote::LinhaQuebra) {
        estado.rdprint->Novapagina();
        estado.linha = 1;
        estado.coluna = 0;
        estado.rdprint->Imp(1, 1, "");
        CabecalhoRomaneio();
    }
    return estado.linha;
}

// The columns both slaughter lists open with: sequence, species, both sides and their sum.
void CabecalhoPesosCarcaca() {
    Imp(1, "SEQ");
    Imp(5, "DESCRICAO");
    Imp(15, "BANDA1");
    Imp(22, "BANDA2");
    Imp(29, "PESO");
}

void ColunasPesosCarcaca(const TDataSet& q) {
    Imp(1, Mascara("000", q, "SEQUENCIA_ABATE"));
    Imp(5, Texto(q, "ESPECIE", 10));
    Imp(15, Mascara("000.00", q, "PESO1"));
    Imp(22, Mascara("000.00", q, "PESO2"));
    Imp(29, Mascara("000.00", q, "PESO_TOTAL"));
}

// The lot's carcasses under a rule: each list's captions and columns after the
// sides' weights, a line per carcass, a rule again.
void ListaCarcacas(double IdLoteAbate, const std::function<void()>& titulos,
                   const std::function<void(const TDataSet&)>& colunas) {
    auto q = AbreConsulta(kSQLCarcacas, {{"ID_LOTE_ABATE", IdLoteAbate}});
    estado.linha = 8;
    CabecalhoPesosCarcaca();
    titulos();
    estado.linha = 9;
    Imp(1, Replica('-', 90));
    estado.linha = 10;
    for (q->First(); !q->Eof(); q->Next()) {
        ColunasPesosCarcaca(*q);
        colunas(*q);
        ++estado.linha;
        QuebraPaginaCabecalho();
    }
    Imp(1, Replica('-', 90));
}

void ListaRomaneio(double IdLoteAbate) {
    ListaCarcacas(
        IdLoteAbate,
        [] {
            ImpF(36, "BANDA1", TEstilo::negrito);
            ImpF(43, "BANDA2", TEstilo::negrito);
            ImpF(50, "PESO", TEstilo::negrito);
            Imp(57, "@/CAB");
            Imp(63, "DESTINO");
            Imp(73, "CLASSIFICACAO");
        },
        [](const TDataSet& q) {
            ImpF(36, Mascara("000.00", q, "PESO1_DESCONTADO"), TEstilo::negrito);
            ImpF(43, Mascara("000.00", q, "PESO2_DESCONTADO"), TEstilo::negrito);
            ImpF(50, Mascara("000.00", q, "PESO_TOTAL_DESCONTADO"), TEstilo::negrito);
            Imp(57, Mascara("00.00", q, "PESO_ARROBA"));
            Imp(63, Texto(q, "CLASSIFICACAO", 9));
            Imp(73, Texto(q, "FAIXA_PESO", 17));
        });
    ++estado.linha;
}

void ListaRomaneioFaixaPeso(double IdLoteAbate) {
    ListaCarcacas(
        IdLoteAbate,
        [] {
            Imp(36, "@/CAB");
            Imp(44, "CLASSIFICACAO");
        },
        [](const TDataSet& q) {
            Imp(36, Mascara("00.00", q, "PESO_ARROBA"));
            Imp(44, Texto(q, "FAIXA_PESO", 17));
        });
}

// The summary's heading: page check, the title, the captions.
void TituloResumo() {
    QuebraPaginaCabecalho();
    ++estado.linha;
    ImpF(36, "RESUMO DO ROMANEIO", TEstilo::negrito);
    ++estado.linha;
}

using TValorResumo = std::function<std::string(const TDataSet&)>;

// A column of the summary: where it prints, its caption, and what it prints of
// a group and of the totals (nothing where the column has no total).
struct TColunaResumo {
    int coluna;
    const char* titulo;
    TValorResumo grupo, total;
};

TValorResumo Formatado(const char* mascara, const char* campo) {
    return [=](const TDataSet& q) { return Mascara(mascara, q, campo); };
}

TValorResumo Truncado(const char* campo, int largura) {
    return [=](const TDataSet& q) { return Texto(q, campo, largura); };
}

// Arrobas of a weight, rounded by the mask only.
TValorResumo Arrobas(const char* campo) {
    return [=](const TDataSet& q) {
        const TField* f = q.FieldByName(campo);
        const Decimal kg = f->IsNull() ? Decimal() : f->AsDecimal();
        return Mascara("00.00", kg.Divide(Decimal(15), 10));
    };
}

// The lot's groups, a rule, and their totals after "TOTAL:" at colunaTotal.
void ImprimeResumo(double IdLoteAbate, const std::vector<TColunaResumo>& colunas, int colunaTotal) {
    auto grupos = AbreConsulta(SQLGruposOrdenados(), {{"ID_LOTE_ABATE", IdLoteAbate}});
    auto totais = AbreConsulta(SQLTotais(), {{"ID_LOTE_ABATE", IdLoteAbate}});
    TituloResumo();
    for (const auto& c : colunas) Imp(c.coluna, c.titulo);
    ++estado.linha;
    for (grupos->First(); !grupos->Eof(); grupos->Next()) {
        QuebraPaginaCabecalho();
        for (const auto& c : colunas) Imp(c.coluna, c.grupo(*grupos));
        ++estado.linha;
    }
    Imp(1, Replica('-', 90));
    ++estado.linha;
    QuebraPaginaCabecalho();
    ImpF(colunaTotal, "TOTAL:", TEstilo::negrito);
    for (const auto& c : colunas)
        if (c.total) Imp(c.coluna, c.total(*totais));
}

void TotaisRomaneio(double IdLoteAbate) {
    ImprimeResumo(IdLoteAbate,
                  {{1, "ESPECIE", Truncado("ESPECIE", 8), {}},
                   {9, "DESTINO", Truncado("DESTINO", 9), {}},
                   {19, "CLASSIFICACAO", Truncado("CLASSIFICACAO", 17), {}},
                   {37, "CBCS", Formatado("0000", "QTDE_CABECAS"), Formatado("0000", "QTDE_CABECAS_TOTAL")},
                   {42, "PESO BRUTO", Formatado("0000.00", "PESO_BRUTO"), Formatado("0000.00", "PESO_BRUTO_TOTAL")},
                   {54, "QUEBRA", Formatado("000.00", "QUEBRA_PESO"), Formatado("000.00", "QUEBRA_PESO_TOTAL")},
                   {62, "PESO LIQUIDO", Formatado("0000.00", "PESO_LIQUIDO"),
                    Formatado("0000.00", "PESO_LIQUIDO_TOTAL")},
                   {76, "MED. KG", Formatado("000.00", "MEDIA_KG"), Formatado("000.00", "MEDIA_KG_TOTAL")},
                   {84, "MED. @", Formatado("00.00", "MEDIA_KG_ARROBA"), {}}},
                  19);
}

void TotaisRomaneioFaixaPeso(double IdLoteAbate) {
    ImprimeResumo(IdLoteAbate,
                  {{1, "ESPECIE", Truncado("ESPECIE", 8), {}},
                   {9, "CLASSIFICACAO", Truncado("CLASSIFICACAO", 17), {}},
                   {27, "CBCS", Formatado("0000", "QTDE_CABECAS"), Formatado("0000", "QTDE_CABECAS_TOTAL")},
                   {32, "PESO BRUTO", Formatado("0000.00", "PESO_BRUTO"), Formatado("0000.00", "PESO_BRUTO_TOTAL")},
                   {46, "@", Arrobas("PESO_BRUTO"), Arrobas("PESO_BRUTO_TOTAL")},
                   {54, "MED. KG", Formatado("000.00", "MEDIA_KG"), Formatado("000.00", "MEDIA_KG_TOTAL")},
                   {62, "MED. @", Formatado("00.00", "MEDIA_KG_ARROBA"), Arrobas("MEDIA_KG_TOTAL")}},
                  9);
}

void Inicia(TRDprint& RDprint) {
    estado = TEstado{};
    estado.rdprint = &RDprint;
    impressaolote::DefineGeometria(RDprint, 90);
    RDprint.FonteTamanhoPadrao = TFonteTamanho::S12cpp;
}

// The slaughter lists print at 12 characters per inch on a text printer they
// share with the other lists of the window; the printer's own pitch comes back
// when the list ends, however it ends, so the next list prints at its own.
class PassoDaLista {
public:
    explicit PassoDaLista(TRDprint& RDprint) : rdprint_(RDprint), anterior_(RDprint.FonteTamanhoPadrao) {
        Inicia(RDprint);
    }
    ~PassoDaLista() { rdprint_.FonteTamanhoPadrao = anterior_; }
    PassoDaLista(const PassoDaLista&) = delete;
    PassoDaLista& operator=(const PassoDaLista&) = delete;

private:
    TRDprint& rdprint_;
    TFonteTamanho anterior_;
};

} // namespace

void ImprimeRomaneioAbate(TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo, double IdLoteAbate) {
    const PassoDaLista passo(RDprint);
    impressaolote::ExecutaNaImpressora(RDprint, Imprimir, NomeArquivo, [&] {
        estado.cabecalho = LeCabecalho(IdLoteAbate, false);
        CabecalhoRomaneio();
        ListaRomaneio(IdLoteAbate);
        TotaisRomaneio(IdLoteAbate);
    });
}

void ImprimeRomaneioAbateFaixaPeso(TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo,
                                   double IdLoteAbate) {
    const PassoDaLista passo(RDprint);
    impressaolote::ExecutaNaImpressora(RDprint, Imprimir, NomeArquivo, [&] {
        estado.cabecalho = LeCabecalho(IdLoteAbate, true);
        CabecalhoRomaneio();
        ListaRomaneioFaixaPeso(IdLoteAbate);
        TotaisRomaneioFaixaPeso(IdLoteAbate);
    });
}

} // namespace romaneioabate

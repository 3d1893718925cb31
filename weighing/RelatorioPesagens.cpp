/*
 * Prints one lot's weighings in two passes over the same graded carcasses: a numbered list that
 * fills the left column, then the right, then the next page, and a summary that goes on from the
 * line where the list closed. Both queries wrap kSQLGradeCarcacas, so a carcass gets the same
 * species, grade and condemned flag in either. Positions live in the one global estado, which the
 * drawing functions read and advance, so Inicia must reset it before Relatorio runs and two runs
 * cannot overlap. The header data is read before the first page because page breaks in both passes
 * print it again.
 */
#include "weighing/RelatorioPesagens.h"

#include "helpers/Rotinas.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "weighing/ImpressaoLote.h"

using namespace platform;
using impressaolote::AbreConsulta;
using impressaolote::Mascara;
using impressaolote::Texto;
using rotinas::Replica;

namespace relatoriopesagens {

namespace {

// Carcasses per page: two columns of the lines 9 to 64.
constexpr int kPorPagina = 2 * (impressaolote::LinhaQuebra - 8);

// Header texts, already formatted; they stay empty when the lot is not found.
struct TCabecalho {
    std::string data, lote, assessor, pecuarista, inicio, fim;
};

// The print state of a run, set at its start.
struct TEstado {
    int linha = 1;
    int coluna = 0;          // 0 left column, 40 right column
    int contador = 1;        // rows of the current column of the list
    int linhaGrupo = 1;      // rows of the current group of the summary; a new page keeps it
    bool colunaDireita = false;
    bool email = false;      // counts without decimals
    // Borrowed from the caller and null until Inicia, so nothing may print before that.
    TRDprint* rdprint = nullptr;
    TCabecalho cabecalho;
};
TEstado estado;

// The outer joins keep the lot's row when its order has no advisor or owner; inner joins would
// blank the whole header.
const char* const kSQLCabecalho = R"(select o.data_abate, asr.nome assessor, pe.nome pecuarista, l.numero_lote lote,
       to_char(l.data_inicio, 'HH24:MI') hora_inicio, to_char(l.data_fim, 'HH24:MI') hora_fim
  from talpo_pec.lote_abate l
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  left join talpo_ven.entidade asr on asr.id_entidade = o.id_entidade_acessor
  left join talpo_ven.entidade pe on pe.id_entidade = o.id_entidade_proprietario
 where l.id_lote_abate = :ID_LOTE_ABATE)";

// Grade of each carcass: quality for the plain ones, the condemning
// typification for those with a discount.
const char* const kSQLGradeCarcacas = R"(select c.id_carcaca_pesagem, c.peso1, c.peso2, c.peso1 + c.peso2 total,
       substr(e.descricao || ' ' || case when q.descricao = 'NORMAL' then cl.descricao else q.descricao end, 1, 18)
         tipo,
       case when coalesce(t.condenacao, 0) = 1 and coalesce(t.desconto, 0) > 0 then 1 else 0 end condenado,
       case when coalesce(t.condenacao, 0) = 0 or coalesce(t.desconto, 0) = 0 then
              case q.descricao when 'NORMAL' then 0 when 'REGULAR' then 1 when 'FRACO' then 2 else 5 end
            when t.descricao = 'TF' then 3
            when t.descricao = 'CONSERVA' then 4
            else 5 end ordenacao,
       t.id_tipificacao_gado, t.descricao tipificacao, t.condenacao, t.desconto
  from talpo_pec.carcaca_pesagem c
  join talpo_pec.especie_gado e on e.id_especie_gado = c.id_especie_gado
  join talpo_pec.classificacao_pesagem cl on cl.id_classificacao_pesagem = c.id_classificacao_pesagem
  join talpo_pec.qualidade_carcaca q on q.id_qualidade_carcaca = c.id_qualidade_carcaca
  join talpo_pec.tipificacao_gado t on t.id_tipificacao_gado = c.id_tipificacao_gado
 where c.id_lote_abate = :ID_LOTE_ABATE)";

// Numbers the carcasses in the order they print: by ordenacao, then label, then heaviest first,
// with the id settling ties so that a reprint gives the same numbers. rpad both fills and cuts the
// label to 20 characters: after a tipo of 18 and the space, one character of the typification
// fits.
std::string SQLCarcacas() {
    return std::string(R"(select x.*, row_number() over (order by x.ordenacao, x."Espécie", x.total desc,
                                               x.id_carcaca_pesagem) numero_carcaca,
       count(*) over () maior_carcaca
  from (select g.*, rpad(g.tipo || ' ' || case when coalesce(g.condenacao, 0) = 1 and coalesce(g.desconto, 0) <> 0
                                               then g.tipificacao else '' end, 20) "Espécie"
          from ()") + kSQLGradeCarcacas + R"() g) x
 order by numero_carcaca)";
}

// One row per summary line, each also carrying its group's totals, the grand totals and both row
// counts, so the printing loop needs no sums of its own. Totals add the already rounded line
// weights and thus agree with the printed lines: two lines of 250.44 give 250.4 + 250.4 = 500.8,
// not 500.9. Grouping by id_tipificacao_gado can give plain carcasses of one label several lines.
// No division by zero arises, as a group holds at least one carcass.
std::string SQLResumo() {
    return std::string(R"(select s.*, sum(s.peso) over () peso_total, sum(s.quantidade) over () quantidade_total,
       round(sum(s.peso) over () / sum(s.quantidade) over (), 1) media_total,
       sum(s.peso) over (partition by s.condenado) peso_grupo,
       sum(s.quantidade) over (partition by s.condenado) quantidade_grupo,
       round(sum(s.peso) over (partition by s.condenado) / sum(s.quantidade) over (partition by s.condenado), 1)
         media_grupo,
       count(*) over (partition by s.condenado) total_linha, count(*) over () ultima_linha
  from (select g.rotulo, g.condenado, g.ordenacao, g.id_tipificacao_gado, round(sum(g.total), 1) peso,
               count(*) quantidade, round(round(sum(g.total), 1) / count(*), 1) media
          from (select k.*, case when k.condenado = 1 then substr(k.tipo || '-' || k.tipificacao, 1, 18)
                                 else k.tipo end rotulo
                  from ()") + kSQLGradeCarcacas + R"() k) g
         group by g.rotulo, g.condenado, g.ordenacao, g.id_tipificacao_gado) s
 order by s.condenado, s.ordenacao, s.rotulo, s.id_tipificacao_gado)";
}

void Imp(int linha, int coluna, const std::string& texto) { estado.rdprint->Imp(linha, coluna, texto); }
void ImpF(int linha, int coluna, const std::string& texto, TEstilo estilo) {
    estado.rdprint->ImpF(linha, coluna, texto, estilo);
}

TCabecalho LeCabecalho(double IdLoteAbate) {
    auto q = AbreConsulta(kSQLCabecalho, {{"ID_LOTE_ABATE", IdLoteAbate}});
    TCabecalho c;
    if (q->IsEmpty()) return c;
    const TField* data = q->FieldByName("DATA_ABATE");
    c.data = data->IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", data->AsDateTime());
    c.lote = Mascara("0000", *q, "LOTE");
    c.assessor = Texto(*q, "ASSESSOR");
    c.pecuarista = Texto(*q, "PECUARISTA");
    c.inicio = Texto(*q, "HORA_INICIO");
    c.fim = Texto(*q, "HORA_FIM");
    return c;
}

void CabecalhoPesagens() {
    const TCabecalho& c = estado.cabecalho;
    ImpF(1, 20, "RELATORIO DE PESAGENS", TEstilo::expandido);
    Imp(3, 1, "DATA......:");
    Imp(3, 14, c.data);
    Imp(3, 60, "LOTE...:");
    Imp(3, 70, c.lote);
    Imp(4, 1, "FORNECEDOR:");
    Imp(4, 14, c.assessor);
    Imp(4, 60, "INICIO.:");
    Imp(4, 70, c.inicio);
    Imp(5, 1, "PECUARISTA:");
    Imp(5, 14, c.pecuarista);
    // Without an end time its caption is left out too.
    if (!c.fim.empty()) {
        Imp(5, 60, "TERMINO:");
        Imp(5, 70, c.fim);
    }
    estado.linha = 6;
}

// Resets the list's position to the top of the left column; contador at 1 makes the list print its
// column headings again. linhaGrupo is left alone, or a summary group cut by the page would lose
// count of its lines and miss its totals.
void NovaPaginaCabecalho() {
    estado.rdprint->Novapagina();
    estado.linha = 1;
    estado.contador = 1;
    estado.coluna = 0;
    estado.colunaDireita = false;
    Imp(1, 1, "");
    CabecalhoPesagens();
}

int QuebraPaginaCabecalho() {
    if (estado.linha >= impressaolote::LinhaQuebra) NovaPaginaCabecalho();
    return estado.linha;
}

std::string Quantidade(const TDataSet& q, const std::string& campo) {
    return Mascara(estado.email ? "0000" : "0000.0", q, campo);
}

void ListaPesagens(double IdLoteAbate) {
    auto q = AbreConsulta(SQLCarcacas(), {{"ID_LOTE_ABATE", IdLoteAbate}});
    const int n = q->RecordCount();
    const int metade = (n + 1) / 2;
    const int divisao = PontoDivisaoColunas(n);
    estado.contador = 1;
    estado.colunaDireita = false;
    estado.coluna = 0;
    int i = 1;
    int fechamento = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        if (estado.contador == 1) {
            Imp(6, estado.coluna + 1, Replica('=', 40));
            ImpF(7, estado.coluna + 1, "SEQ  PRODUTO             PESO KGS", TEstilo::comp17);
            Imp(8, estado.coluna + 1, Replica('=', 40));
            estado.linha = 9;
        }
        // The text runs to 46 characters, more than the 40 of its column, hence the comp17 style.
        ImpF(estado.linha, estado.coluna + 1,
             Mascara("000", *q, "NUMERO_CARCACA") + "  " + Texto(*q, "Espécie", 20) + Mascara("000.0", *q, "PESO1") +
                 " + " + Mascara("000.0", *q, "PESO2") + " = " + Mascara("000.0", *q, "TOTAL"),
             TEstilo::comp17);
        // Counted before the test below, so contador already stands for the next row: after the
        // third of 5 it is 4, which exceeds metade.
        ++estado.contador;
        if (!estado.colunaDireita &&
            (estado.contador > metade || estado.linha >= impressaolote::LinhaQuebra || i == divisao)) {
            // The rule goes below the left column, which on the last page is as long as the right
            // one or one row longer. Each page overwrites the value, so the last page's remains.
            fechamento = estado.linha + 1;
            // Going back to 8 also keeps the page check below from firing; left at the foot of the
            // page, it would start a new page instead of the right column.
            estado.linha = 8;
            estado.contador = 1;
            estado.coluna = 40;
            estado.colunaDireita = true;
        }
        // The check makes room for the next carcass: after the last one the
        // closing rule follows on this page.
        if (i < n) QuebraPaginaCabecalho();
        ++estado.linha;
        ++i;
    }
    // Without carcasses the rule closes the empty list under the header.
    if (n == 0) fechamento = estado.linha;
    Imp(fechamento, 1, Replica('=', 80));
    estado.linha = fechamento;
}

// Lines of a group's headings before its first line.
constexpr int kLinhasTitulosResumo = 4;

// Moves linha down four lines, onto the group's first line; kLinhasTitulosResumo must change with
// it.
void TitulosResumo(const char* titulo, int coluna) {
    ImpF(estado.linha, coluna, titulo, TEstilo::expandido);
    ++estado.linha;
    Imp(estado.linha, 1, Replica('=', 80));
    ++estado.linha;
    ImpF(estado.linha, 1, "TIPO", TEstilo::comp17);
    ImpF(estado.linha, 21, "QTD.ANIMAIS", TEstilo::comp17);
    ImpF(estado.linha, 41, "PESO KGS", TEstilo::comp17);
    ImpF(estado.linha, 60, " MEDIA", TEstilo::comp17);
    ++estado.linha;
    Imp(estado.linha, 1, Replica('=', 80));
    ++estado.linha;
}

// Works from any row of the group, as the query repeats the totals on each; leaves linha where it
// is.
void Totais(const char* rotulo, const TDataSet& q, const char* quantidade, const char* peso, const char* media) {
    Imp(estado.linha, 1, rotulo);
    Imp(estado.linha, 25, Quantidade(q, quantidade));
    Imp(estado.linha, 41, Mascara("00000.0", q, peso));
    Imp(estado.linha, 60, Mascara("0000.0", q, media));
}

// Walks the lines with the plain group first and the condemned one after it, closing each group
// when linhaGrupo reaches its row count. A lot without carcasses gives no rows and so prints
// neither headings nor totals.
void ResumoPesagens(double IdLoteAbate) {
    auto q = AbreConsulta(SQLResumo(), {{"ID_LOTE_ABATE", IdLoteAbate}});
    QuebraPaginaCabecalho();
    ++estado.linha;
    estado.coluna = 0;
    estado.linhaGrupo = 1;
    int i = 1;
    for (q->First(); !q->Eof(); q->Next()) {
        QuebraPaginaCabecalho();
        if (estado.linhaGrupo == 1) {
            // A group's headings start on the page where its first line fits.
            if (estado.linha + kLinhasTitulosResumo >= impressaolote::LinhaQuebra) NovaPaginaCabecalho();
            if (q->FieldByName("CONDENADO")->AsInteger() == 0)
                TitulosResumo("RESUMO DE PESAGENS", 20);
            else
                TitulosResumo("RESUMO DE ANIMAIS SEQUESTRADOS", 10);
        }
        ImpF(estado.linha, 1, Texto(*q, "ROTULO"), TEstilo::comp17);
        ImpF(estado.linha, 25, Quantidade(*q, "QUANTIDADE"), TEstilo::comp17);
        ImpF(estado.linha, 41, Mascara("00000.0", *q, "PESO"), TEstilo::comp17);
        ImpF(estado.linha, 60, Mascara("0000.0", *q, "MEDIA"), TEstilo::comp17);
        // A last line on 63 puts the rule, totals and closing rule on 64 to 66, the last lines of
        // the page.
        if (estado.linhaGrupo == q->FieldByName("TOTAL_LINHA")->AsInteger()) {
            ++estado.linha;
            Imp(estado.linha, 1, Replica('-', 80));
            ++estado.linha;
            Totais("TOTAIS:", *q, "QUANTIDADE_GRUPO", "PESO_GRUPO", "MEDIA_GRUPO");
            ++estado.linha;
            Imp(estado.linha, 1, Replica('=', 80));
            // The increment at the end of the loop turns this into 1, so the next row opens a new
            // group.
            estado.linhaGrupo = 0;
        }
        if (estado.linha + 1 >= impressaolote::LinhaQuebra) NovaPaginaCabecalho();
        if (i == q->FieldByName("ULTIMA_LINHA")->AsInteger()) {
            ++estado.linha;
            Totais("TOTAL GERAL:", *q, "QUANTIDADE_TOTAL", "PESO_TOTAL", "MEDIA_TOTAL");
            ++estado.linha;
            Imp(estado.linha, 1, Replica('*', 80));
        }
        ++estado.linhaGrupo;
        ++estado.linha;
        ++i;
    }
}

// The order matters: the first page needs the header data, and the summary needs the line the list
// ends on.
void Relatorio(double IdLoteAbate) {
    estado.cabecalho = LeCabecalho(IdLoteAbate);
    estado.linha = 1;
    CabecalhoPesagens();
    ListaPesagens(IdLoteAbate);
    ResumoPesagens(IdLoteAbate);
}

// Replaces the whole state, so nothing of an earlier run, even one that failed midway, carries
// over.
void Inicia(TRDprint& RDprint, bool email) {
    estado = TEstado{};
    estado.rdprint = &RDprint;
    estado.email = email;
}

} // namespace

// Takes the carcasses of the full pages off n and halves the rest, r. With 112 to a page, n = 120
// leaves r = 8 and gives 116: rows 113 to 116 go left, 117 to 120 right. n = 113 gives 113, so the
// right column stays empty. A full last page has r = 112, not 0. The 0 for an empty list matches
// no row, as rows count from 1.
int PontoDivisaoColunas(int n) {
    if (n <= 0) return 0;
    const int paginas = (n + kPorPagina - 1) / kPorPagina;
    const int r = n - kPorPagina * (paginas - 1);
    return n - r / 2;
}

void ImprimeRelatorioPesagens(TRDprint& RDprint1, double IdLoteAbate) {
    Inicia(RDprint1, false);
    Relatorio(IdLoteAbate);
}

void ImprimeRelatorioPesagensEmail(TRDprint& RDprint, bool Imprimir, const std::string& NomeArquivo,
                                   double IdLoteAbate) {
    // Must come before the report runs, since Relatorio prints through estado and not through the
    // RDprint passed here.
    Inicia(RDprint, true);
    impressaolote::DefineGeometria(RDprint, 80);
    impressaolote::ExecutaNaImpressora(RDprint, Imprimir, NomeArquivo, [&] { Relatorio(IdLoteAbate); });
}

} // namespace relatoriopesagens

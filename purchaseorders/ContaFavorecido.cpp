/*
 * Searches an owner's bank accounts for a payee and supplies the small lookups that go with the
 * choice. One SQL text serves two steps: PesquisaContaFavorecido shows it and returns the chosen
 * "Seq", then ContaFavorecidoEscolhida runs it again to fetch that row in full. "Seq" is numbered
 * afresh on each run, so both steps need the same owner and the same ChaveRegistro. The
 * inactive-account check, the account type conversion and the document mask stand apart and query
 * or compute on their own.
 */
#include "purchaseorders/ContaFavorecido.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "helpers/U_TALPO.h"
#include "purchaseorders/OrdemCompraComum.h"

using namespace platform;

namespace ordemcompra {

// A single inactive match is enough for false, even when an active account with the same bank,
// agency and number exists. Check digits take no part in the comparison.
bool ValidaContaFavorecido(double CodEntidade, double Banco, const std::string& Agencia, const std::string& Conta) {
    auto q = AbreConsulta(R"(select count(*) inativas
  from talpo_fin.conta_corrente_entidade c
  join talpo_ven.entidade e on e.id_entidade = c.id_entidade
 where nvl(c.ativa, 1) = 0
   and c.codigo_banco = :BANCO
   and c.agencia = :AGENCIA
   and c.conta = :CONTA
   and c.id_entidade = :ID_ENTIDADE)",
                          {{"BANCO", Variant(Banco)},
                           {"AGENCIA", Variant(Agencia)},
                           {"CONTA", Variant(Conta)},
                           {"ID_ENTIDADE", Variant(CodEntidade)}});
    // A count without GROUP BY yields one row even when nothing matches, so the field can be read
    // without an IsEmpty test.
    return q->FieldByName("inativas")->AsInteger() == 0;
}

// The union pairs its columns by position and takes their names from the first select. A new
// column therefore goes into both branches, the outer list and, when placed before "Seq", the
// position in ColunaSeqContaFavorecido.
std::string SqlPesquisaContaFavorecido(bool ChaveRegistro) {
    const std::string documentoRegistro = ChaveRegistro ? "c.cnpj_cpf_favorecido" : "e.cpf_cnpj";
    const std::string chave = ChaveRegistro ? R"(, y."ID Conta Corrente")" : "";
    const std::string chaveRegistro = ChaveRegistro ? R"(, c.id_conta_corrente_entidade "ID Conta Corrente")" : "";
    // The alias r exists only through the join in contaMesmoBanco, so the two must depend on the
    // same flag. Its min() with GROUP BY gives one key per bank: with active accounts 40 and 57
    // there, the supplier row carries 40 and is not doubled.
    const std::string chaveFornecedor = ChaveRegistro ? ", r.id_conta_corrente_entidade" : "";
    // The supplier's bank data is offered under the key of an active register
    // account of the owner at the same bank (only when there is one).
    const std::string contaMesmoBanco = ChaveRegistro ? R"(
          join (select c.id_entidade, c.codigo_banco, min(c.id_conta_corrente_entidade) id_conta_corrente_entidade
                  from talpo_fin.conta_corrente_entidade c
                 where nvl(c.ativa, 1) = 1
                 group by c.id_entidade, c.codigo_banco) r
            on r.id_entidade = f.id_entidade and r.codigo_banco = f.codigo_banco)"
                                                      : "";
    // Register rows come first by key, then supplier rows: register keys 12 and 30 plus one
    // supplier row get "Seq" 1, 2 and 3. The nvl(..., ' ') pairs let two missing digits count as
    // equal; a plain comparison of nulls would list the same account twice. The NOT EXISTS ignores
    // ATIVA, so an inactive register account also hides the supplier's copy.
    return R"(select /*PRG# 3357*/ y."Banco", y."Descrição", y."Agência", y."Dígito Agência", y."Conta", y."Dígito Conta",
       y."Favorecido", y."CNPJ/CPF", y."Código Favorecido", y."Tipo Conta", y."Tipo Pessoa")" +
           chave + R"(,
       row_number() over (order by y.origem, y.chave) "Seq"
  from (select 1 origem, c.id_conta_corrente_entidade chave, c.codigo_banco "Banco", b.nome "Descrição",
               c.agencia "Agência", c.digito_agencia "Dígito Agência", c.conta "Conta", c.digito_conta "Dígito Conta",
               c.nome "Favorecido", )" +
           documentoRegistro + R"( "CNPJ/CPF", e.codigo_entidade "Código Favorecido",
               cast(c.tipo_conta as varchar) "Tipo Conta", c.tipo_pessoa_favorecido "Tipo Pessoa")" +
           chaveRegistro + R"(
          from talpo_fin.conta_corrente_entidade c
          join talpo_ven.entidade e on e.id_entidade = c.id_entidade
          left join talpo_fin.banco b on b.codigo_banco = c.codigo_banco
         where c.id_entidade = :ID_ENTIDADE
           and nvl(c.ativa, 1) = 1
        union all
        select 2, f.codigo_fornecedor, f.codigo_banco, b.nome, f.codigo_agencia, f.digito_agencia,
               f.conta_corrente_fornecedor, f.digito_conta_corrente, e.nome, e.cpf_cnpj, e.codigo_entidade,
               cast(f.tipo_conta as varchar), 'J')" +
           chaveFornecedor + R"(
          from talpo_mat.fornecedor f
          join talpo_ven.entidade e on e.id_entidade = f.id_entidade
          left join talpo_fin.banco b on b.codigo_banco = f.codigo_banco)" +
           contaMesmoBanco + R"(
         where f.id_entidade = :ID_ENTIDADE
           and f.codigo_banco is not null
           and not exists (select 1 from talpo_fin.conta_corrente_entidade c
                            where c.id_entidade = f.id_entidade
                              and c.codigo_banco = f.codigo_banco
                              and nvl(c.agencia, ' ') = nvl(f.codigo_agencia, ' ')
                              and nvl(c.digito_agencia, ' ') = nvl(f.digito_agencia, ' ')
                              and nvl(c.conta, ' ') = nvl(f.conta_corrente_fornecedor, ' ')
                              and nvl(c.digito_conta, ' ') = nvl(f.digito_conta_corrente, ' '))) y)";
}

// Blanks around the text are dropped, but the match is otherwise exact: " 2 " gives "2", while
// "corrente" gives an empty string.
std::string TipoContaGravado(const std::string& TipoConta) {
    const std::string tipo = Trim(TipoConta);
    if (tipo == "1" || tipo == "Corrente") return "1";
    if (tipo == "2" || tipo == "Poupança") return "2";
    return "";
}

// Eleven fixed columns precede "Seq", making it the 12th; the register key pushes it to the 13th.
int ColunaSeqContaFavorecido(bool ChaveRegistro) { return ChaveRegistro ? 13 : 12; }

Variant PesquisaContaFavorecido(double IdEntidadeProprietario, bool ChaveRegistro) {
    return F_PesquisaGlobal5->Open(SqlPesquisaContaFavorecido(ChaveRegistro), ColunaSeqContaFavorecido(ChaveRegistro), 2,
                                   1, pgWordSearch, "", {{"ID_ENTIDADE", Variant(IdEntidadeProprietario)}});
}

std::unique_ptr<TQuery> ContaFavorecidoEscolhida(double IdEntidadeProprietario, const Variant& Seq, bool ChaveRegistro) {
    // "Seq" comes from a window function, which a WHERE at its own level cannot filter, hence the
    // outer select. A null Seq matches no row.
    return AbreConsulta("select * from (" + SqlPesquisaContaFavorecido(ChaveRegistro) + ") z where z.\"Seq\" = :SEQ",
                        {{"ID_ENTIDADE", Variant(IdEntidadeProprietario)}, {"SEQ", Seq}});
}

std::string MascaraDoFavorecido(const Variant& CodigoFavorecido) {
    auto entidade = AbreConsulta("select tipo_entidade from talpo_ven.entidade where codigo_entidade = :CODIGO",
                                 {{"CODIGO", CodigoFavorecido}});
    if (entidade->IsEmpty()) return {};
    // Kinds other than "J", a null one included, take the CPF mask.
    const bool juridica = entidade->Fields(0)->AsString() == "J";
    return u_talpo::ValorConfiguracao(juridica ? "MASCARA_CNPJ" : "MASCARA_CPF").AsString();
}

} // namespace ordemcompra

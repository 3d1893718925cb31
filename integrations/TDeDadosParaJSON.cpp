/*
 * Turns the current row of a dataset into a JSON object by walking a fixed list of
 * column-to-member mappings. The lists are filled once, when the static object is constructed,
 * from tables of literals that the two fill helpers turn into mappings owned by their list.
 * Callers get them as const through ListasDeDadosParaJSON, choose one and pass it to
 * MapeiaLinhaJSON with a dataset already standing on the wanted row, since nothing here opens or
 * moves it. A member whose column is absent still appears, with the empty value of its kind.
 */
#include "integrations/TDeDadosParaJSON.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace integrations {

namespace {

using enum TJSONTipoCampo;

struct Entrada {
    const char* coluna; // "" when the member has no column
    const char* membro;
    // An entry written with two texts is a string member; any other kind has to be named in the
    // table.
    TJSONTipoCampo tipo = tpString;
};

// Lists that carry columns: the key is the column ("" without one).
void PreenchePorColuna(TListaDeDadosParaJSON& lista, std::initializer_list<Entrada> entradas) {
    // The column serves both as the list's key and as the mapping's source. Keys are therefore not
    // unique: the columnless entries of TituloBoleto all sit under "", so a search by key cannot
    // tell them apart, and a mapping is reached by its position.
    for (const Entrada& e : entradas)
        lista.AddObject(e.coluna, std::make_unique<TDeDadosParaJSON>(e.coluna, e.membro, e.tipo));
}

// Lists of members without columns: the key is the member.
void PreenchePorMembro(TListaDeDadosParaJSON& lista, std::initializer_list<Entrada> entradas) {
    // The mapping's column is a fixed "" here, whatever the entry holds in its first text. Giving
    // one of these members a column takes a move to PreenchePorColuna, not just a filled-in text.
    for (const Entrada& e : entradas)
        lista.AddObject(e.membro, std::make_unique<TDeDadosParaJSON>("", e.membro, e.tipo));
}

// Built when the library loads (static initialization), freed when it unloads.
const TListasDeDadosParaJSON listas;

} // namespace

// The order of the entries is the order of the members in the finished object, so a new entry
// belongs where the member should appear. The member text is written to the JSON exactly as
// spelled here, including its letter case.
TListasDeDadosParaJSON::TListasDeDadosParaJSON() {
    // The dates in this list are string members, so a missing DATA_VENCIMENTO gives "" and not
    // null. VALOR is the one amount mapped as money; DESCONTO and MULTA go out as strings.
    PreenchePorColuna(TituloBoleto, {
        {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
        {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
        {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
        {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
        {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
        {"EMAIL_FINANCEIRO", "SacadoEmail"},
        {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
        {"BAIRRO", "SacadoEnderecoBairro"},
        {"CEP", "SacadoEnderecoCep"},
        {"CIDADE", "SacadoEnderecoCidade"},
        {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
        {"ENDERECO", "SacadoEnderecoLogradouro"},
        {"SacadoEnderecoPais", "SacadoEnderecoPais"},
        {"UF", "SacadoEnderecoUf"},
        {"NOME_CLIENTE", "SacadoNome"},
        {"SacadoTelefone", "SacadoTelefone"},
        {"SacadoCelular", "SacadoCelular"},
        {"DATA_EMISSAO", "TituloDataEmissao"},
        {"DATA_VENCIMENTO", "TituloDataVencimento"},
        {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
        {"NUMERO_TITULO", "TituloNumeroDocumento"},
        {"VALOR", "TituloValor", tpMoney},
        {"ACEITE_COBRANCA", "TituloAceite"},
        {"TituloDocEspecie", "TituloDocEspecie"},
        {"", "TituloCodDesconto"},
        {"DATA_DESCONTO", "TituloDataDesconto"},
        {"DESCONTO", "TituloValorDescontoTaxa"},
        {"", "TituloCodDesconto2"},
        {"", "TituloDataDesconto2"},
        {"", "TituloValorDescontoTaxa2"},
        {"", "TituloCodigoJuros"},
        {"", "TituloDataJuros"},
        {"", "TituloValorJuros"},
        {"TituloCodigoMulta", "TituloCodigoMulta"},
        {"TituloDataMulta", "TituloDataMulta"},
        {"MULTA", "TituloValorMultaTaxa"},
        {"TituloCodProtesto", "TituloCodProtesto"},
        {"DIAS_PROTESTO", "TituloPrazoProtesto"},
        {"", "TituloCodBaixaDevolucao"},
        {"", "TituloPrazoBaixa"},
        {"", "TituloSacadorAvalista"},
        {"", "TituloSacadorAvalistaEndereco"},
        {"", "TituloSacadorAvalistaCidade"},
        {"", "TituloSacadorAvalistaCEP"},
        {"", "TituloSacadorAvalistaUF"},
        {"", "TituloInscricaoSacadorAvalista"},
        {"", "TituloEmissaoBoleto"},
        {"", "TituloCategoria"},
        {"", "TituloPostagemBoleto"},
        {"", "TituloCodEmissaoBloqueto"},
        {"", "TituloOutrosAcrescimos"},
        {"", "TituloInformacoesAdicionais"},
        {"", "TituloInstrucoes"},
        {"", "TituloParcela"},
        {"", "TituloVariacaoCarteira"},
        {"", "TituloCodigoReferencia"},
        {"", "TituloTipoCobranca"},
    });
    PreenchePorColuna(TipoImpressao, {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}});
    // With no columns to read, MapeiaLinhaJSON gives this list and the next two nothing but empty
    // values, whatever the dataset: "" for CedenteEmail, false for ContaValidacaoAtiva, 0 for the
    // member Conta of Convenio. The real values have to be set on the object afterwards.
    PreenchePorMembro(Cedente, {
        {"", "CedenteRazaoSocial"}, {"", "CedenteNomeFantasia"}, {"", "CedenteCPFCNPJ"},
        {"", "CedenteEnderecoLogradouro"}, {"", "CedenteEnderecoNumero"}, {"", "CedenteEnderecoComplemento"},
        {"", "CedenteEnderecoBairro"}, {"", "CedenteEnderecoCEP"}, {"", "CedenteEnderecoCidadeIBGE"},
        {"", "CedenteTelefone"}, {"", "CedenteEmail"},
    });
    PreenchePorMembro(Conta, {
        {"", "ContaCodigoBanco"}, {"", "ContaAgencia"}, {"", "ContaAgenciaDV"}, {"", "ContaNumero"},
        {"", "ContaNumeroDV"}, {"", "ContaTipo"}, {"", "ContaCodigoBeneficiario"}, {"", "ContaCodigoEmpresa"},
        {"", "ContaValidacaoAtiva", tpBoolean}, {"", "ContaImpressaoAtualizada", tpBoolean},
    });
    PreenchePorMembro(Convenio, {
        {"", "ConvenioNumero"}, {"", "ConvenioDescricao"}, {"", "ConvenioCarteira"}, {"", "ConvenioEspecie"},
        {"", "ConvenioPadraoCNAB"}, {"", "ConvenioReiniciarDiariamente", tpBoolean}, {"", "ConvenioNumeroRemessa"},
        {"", "ConvenioUtilizaVan", tpBoolean}, {"", "Conta", tpInteger}, {"", "ConvenioDensidaDeRemessa", tpInteger},
        {"", "ConvenioApiId"}, {"", "ConvenioApiKey"}, {"", "ConvenioApiSecret"}, {"", "ConvenioEstacao"},
        {"", "ConvenioNossoNumeroBanco", tpBoolean},
    });
    // Two sets of address columns meet here: those with the prefix PROPRIEDADE_ fill the faz_
    // members, the plain ENDERECO, CIDADE, UF and CEP fill the prod_ ones. The columnless
    // dt_alteracao_escala is a date and so comes out as null, while the other columnless members
    // come out as "".
    PreenchePorColuna(RegistroAbate, {
        {"NUMERO_ORDEM_PRODUCAO", "nr_op"},
        {"DATA_ABATE", "dt_abate", tpDate},
        {"CNPJ_FRIGORIFICO", "cnpj_emp_destino"},
        {"PROPRIEDADE_RURAL", "faz_nome"},
        {"NUMERO_CAR", "faz_num_car"},
        {"INCRA", "faz_num_incra"},
        {"", "faz_num_lar_lau"},
        {"", "faz_num_licenca_ambiental"},
        {"", "faz_num_licenca_operacao"},
        {"NIRF", "faz_num_nirf"},
        {"", "faz_num_sisbov"},
        {"PROPRIEDADE_ENDERECO", "faz_endereco"},
        {"PROPRIEDADE_CIDADE", "faz_cidade"},
        {"PROPRIEDADE_ESTADO", "faz_estado"},
        {"PROPRIEDADE_CEP", "faz_cep"},
        {"ID_LOTE_ECOTRACE", "nr_lote_abate"},
        {"SEQUENCIA", "nr_escala_abate"},
        {"SEQUENCIA_INICIAL_LOTE", "nr_seq_abate"},
        {"CURRAIS", "nr_currais"},
        {"SIGLA", "mercado"},
        {"QUANTIDADE", "qtde", tpInteger},
        {"ESPECIE", "tipo_animal"},
        {"GTAS", "gtas"},
        {"NOME_PRODUTOR", "prod_nome_razaosocial"},
        {"CNPJ_PROPRIEDADE", "prod_cpf_cnpj"},
        {"INSCRICAO_PRODUTOR", "prod_num_ie"},
        {"NUMERO_RG", "prod_rg"},
        {"RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor"},
        {"DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", tpDate},
        {"ENDERECO", "prod_endereco"},
        {"CIDADE", "prod_cidade"},
        {"UF", "prod_estado"},
        {"CEP", "prod_cep"},
        {"E_MAIL", "prod_email"},
        {"", "dt_alteracao_escala", tpDate},
        {"NUMERO_MONITORAMENTO_TAC", "id_monitoramento"},
    });
    PreenchePorColuna(NotaFiscalProdutor, {
        {"CHAVE_ACESSO", "chave"}, {"NUMERO_NOTA_FISCAL_PRODUTOR", "numero"}, {"SERIE", "serie"},
    });
    // The id_ columns do not share one kind: id_empresa_abate is a string and id_destino_mercado
    // is numeric, while the others are integers. The kind has to be looked up here, not inferred
    // from the name.
    PreenchePorColuna(Carcaca, {
        {"id_acabamento", "in_id_acabamento", tpInteger},
        {"id_conformacao", "in_id_conformacao", tpInteger},
        {"id_contusao", "in_flag_contusao", tpInteger},
        {"data_abate", "in_dt_abate", tpDate},
        {"id_destino_abate", "in_id_destino_abate", tpInteger},
        {"id_destino_mercado", "in_id_destino_mercado", tpNumeric},
        {"st_genero_animal", "in_st_genero_animal"},
        {"st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj"},
        {"id_escala_abate", "in_nr_escala_abate", tpInteger},
        {"id_empresa_abate", "in_id_empresa_abate"},
        {"st_forn_ie", "in_st_forn_ie"},
        {"id_status_integracao", "in_id_status_integracao", tpInteger},
        {"nr_banda", "in_nr_banda", tpInteger},
        {"id_maturidade", "in_id_maturidade", tpInteger},
        {"nr_lote_abate", "in_nr_lote_abate"},
        {"id_raca", "in_id_raca", tpInteger},
        {"nr_sequencial", "in_nr_sequencial", tpInteger},
        {"nr_sequencial_final", "in_nr_sequencial_final", tpInteger},
        {"st_sisbov", "in_st_sisbov"},
        {"st_chip", "in_st_chip"},
        {"peso", "in_peso", tpNumeric},
        {"in_dif", "in_dif"},
        {"cod_barra_ind", "in_cod_barra_ind"},
    });
    // Kept in a variable because two lists are built from it. The second takes the entries at
    // positions 0 to 3, so the lot has to stay last: an entry inserted before it would shift which
    // members PesagemCarcacaSemLote gets.
    const std::initializer_list<Entrada> pesagem = {
        {"DATA_ABATE", "in_dt_abate", tpDate},
        {"SEQUENCIA", "in_nr_sequencial", tpInteger},
        {"CARCACA", "in_nr_banda", tpInteger},
        {"PESO", "in_peso", tpNumeric},
        {"ID_LOTE_ECOTRACE", "in_nr_lote_abate"},
    };
    PreenchePorColuna(PesagemCarcaca, pesagem);
    PreenchePorColuna(PesagemCarcacaSemLote, {pesagem.begin()[0], pesagem.begin()[1], pesagem.begin()[2],
                                              pesagem.begin()[3]});
    // Leaving PESO out of the list is not the same as leaving it out of the dataset.
    // PesagemCarcaca over rows without that column would still produce "in_peso": 0, whereas this
    // list produces no in_peso at all.
    PreenchePorColuna(CarcacaSemPeso, {
        {"DATA_ABATE", "in_dt_abate", tpDate},
        {"SEQUENCIA", "in_nr_sequencial", tpInteger},
        {"CARCACA", "in_nr_banda", tpInteger},
        {"ID_LOTE_ECOTRACE", "in_nr_lote_abate"},
    });
    PreenchePorColuna(ConferenciaAbate, {
        {"data_abate", "v_dt_abate", tpDate},
        {"st_forn_cpf_cnpj", "v_forn_cpf_cnpj"},
        {"st_forn_ie", "v_forn_ie"},
        {"forn_nfs", "v_forn_nfes"},
        {"nr_lote_abate", "v_nr_lote_abate"},
        {"nr_sequencial", "v_nr_sequencial", tpInteger},
        {"nr_sequencial_final", "v_nr_sequencial_final", tpInteger},
        {"id_escala_abate", "v_nr_escala_abate", tpInteger},
    });
    // The member in_dt_abate is fed from dt_abate here, from data_abate in Carcaca and from
    // DATA_ABATE in the weighing lists. The query behind a dataset must use the column names of
    // the list it is paired with; a mismatch raises nothing and yields the empty value.
    PreenchePorColuna(LadoCarcaca, {
        {"dt_abate", "in_dt_abate", tpDate},
        {"nr_sequencial", "in_nr_sequencial", tpInteger},
        {"nr_lote_abate", "in_nr_lote_abate"},
        {"nr_lado", "in_nr_lado", tpInteger},
    });
}

// The reference stays valid until the library unloads. The object is built during static
// initialization, whose order between source files is not fixed, so a static initializer elsewhere
// must not call this.
const TListasDeDadosParaJSON& ListasDeDadosParaJSON() { return listas; }

namespace {
// Chooses what stands in for a column that cannot be read, so that the member keeps its JSON type:
// a string stays a string and a number a number.
nlohmann::ordered_json ValorVazio(TJSONTipoCampo tipo) {
    switch (tipo) {
    case tpString: return "";
    case tpNumeric:
    case tpInteger:
    case tpMoney: return 0;
    case tpBoolean: return false;
    // Dates have no neutral value of their own, so both kinds leave the switch and become null.
    case tpDate:
    case tpDateTime: break;
    }
    return nullptr;
}
} // namespace

nlohmann::ordered_json MapeiaLinhaJSON(const platform::TDataSet& dataSet, const TListaDeDadosParaJSON& lista) {
    // Starting from an explicit object makes an empty list give {}; a default-constructed value
    // would be null.
    nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
    for (int i = 0; i < lista.Count(); ++i) {
        const TDeDadosParaJSON& mapeamento = lista.Objects(i);
        // A null pointer covers two cases alike, a mapping without a column and a column that the
        // dataset lacks. The first is settled without asking the dataset for a field named "".
        const platform::TField* campo =
            mapeamento.NomeColunaDataSet().empty() ? nullptr : dataSet.FindField(mapeamento.NomeColunaDataSet());
        // The ordered object appends a new member at its end, which keeps the list's order. A
        // member listed twice would keep its first place and take the later value. For VALOR, a
        // present column goes through ValorCampoJSON as money, and an absent one gives
        // "TituloValor": 0.
        objeto[mapeamento.NomeColunaAPI()] =
            campo ? ValorCampoJSON(*campo, mapeamento.TipoDoCampoJSON()) : ValorVazio(mapeamento.TipoDoCampoJSON());
    }
    return objeto;
}

} // namespace integrations

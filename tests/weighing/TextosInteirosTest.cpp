// The settlement statements and the slaughter report print every description
// of the demo's master data whole: the longest quality, age, weight class,
// destination, slaughter line and chamber of the demo, each in its column,
// read back from the rendered pages (a description wider than its column goes
// on in a second line of its row).

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"
#include "weighing/TF_OrdemCompraDetalheRomaneioAbate.h"

#include "framework/TF_Preview.h"
#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/weighing/PaginasRelatorioAcerto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::report;
using ::testing::Contains;
using TJanela = TF_OrdemCompraDetalheRelAdiantamento;

namespace {

// The demo's order 1 (lot 1) has an ox in weight class 2 and a cow in class 3,
// both of quality 1 ("Acabamento uniforme", the demo's longest). The cow moves
// to class 4 ("Vaca acima de 12@"), the ox to typification 3 ("Condenado");
// they take the ages "Dente de Leite" and "2 Dentes", the slaughter line
// "TRASEIRO ESPECIAL" and the destination "UE". Lot 2 (order 2, number 21) has
// slaughter records; its first takes the same texts and chamber 1.
constexpr const char* kPreparo = R"(
UPDATE talpo_pec.lote_abate_preco
   SET id_classificacao_pesagem = CASE id_classificacao_pesagem WHEN 3 THEN 4 ELSE id_classificacao_pesagem END,
       id_tipificacao_gado = CASE id_classificacao_pesagem WHEN 2 THEN 3 ELSE id_tipificacao_gado END,
       id_idade = CASE id_classificacao_pesagem WHEN 2 THEN 1 ELSE 2 END,
       id_linha_abate = (SELECT id_linha_abate FROM talpo_pec.linha_abate WHERE descricao = 'TRASEIRO ESPECIAL'),
       id_destino_abate = (SELECT id_destino_abate FROM talpo_pec.destino_abate WHERE sigla = 'UE')
 WHERE id_lote_abate = 1;
UPDATE talpo_pec.lote_abate_preco
   SET id_classificacao_pesagem = 4, id_tipificacao_gado = 3, id_qualidade_carcaca = 1, id_idade = 1
 WHERE id_lote_abate = 2;
UPDATE talpo_pec.carcaca_pesagem SET id_classificacao_pesagem = 4
 WHERE id_carcaca_pesagem = (SELECT min(id_carcaca_pesagem) FROM talpo_pec.carcaca_pesagem WHERE id_lote_abate = 2);
UPDATE talpo_pec.registro_abate
   SET id_idade = 1, id_qualidade = 1, id_tipificacao = 3, id_tipificacao_carcaca = 1, id_endereco_almoxarifado = 901
 WHERE id_carcaca_pesagem = (SELECT min(id_carcaca_pesagem) FROM talpo_pec.carcaca_pesagem WHERE id_lote_abate = 2);
DELETE FROM talpo.clausula_in_all;
)";

// Each text printed under a component name, its lines joined again.
std::vector<std::string> Inteiros(const TRenderedDocument& d, const std::string& nome) {
    std::vector<std::string> textos;
    for (const auto& p : d.pages)
        for (const auto& t : p.texts) {
            if (t.name != nome) continue;
            std::string texto;
            for (const std::string& linha : t.lines) texto += (texto.empty() ? "" : " ") + linha;
            textos.push_back(texto);
        }
    return textos;
}

struct TEsperado {
    const char* componente;
    const char* texto;
};

void ConfereInteiros(const TRenderedDocument& d, const std::vector<TEsperado>& esperados) {
    for (const TEsperado& e : esperados) EXPECT_THAT(Inteiros(d, e.componente), Contains(e.texto)) << e.componente;
}

class TextosInteiros : public relatorioacertoteste::JanelaAcertoTeste {
protected:
    TextosInteiros() : JanelaAcertoTeste(kPreparo) {}

    // Previews the statement of the demo's order 1 in `layout`, its ages shown
    // and its rendering rows printed.
    TRenderedDocument Visualiza(const std::string& layout, bool contrato) {
        testDb.Exec("UPDATE talpo_pec.parametros SET layout_acerto = '" + layout + "'");
        TJanela* janela = NovaJanela(1, {1});
        janela->AgruparPorIdade = true;
        janela->vPOSSUI_CONTRATO = contrato;
        const auto paginas = relatorioacertoteste::Visualiza(
            ui, janela, {[](TJanela& j) { j.ckbImprimirGraxaria->SetChecked(true); }},
            [contrato, layout](TJanela& j) {
                return contrato ? j.ppRelatorioContrato : layout == "A" ? j.ppRelatorioA : j.ppRelatorioB;
            });
        return paginas.at(0);
    }
};

TEST_F(TextosInteiros, StatementAPrintsTheLongestDescriptionsWhole) {
    ConfereInteiros(Visualiza("A", false), {{"ppDBDESCRICAO", "Acabamento uniforme"},
                                            {"ppDBCLASSIFICACAO", "Vaca acima de 12@"},
                                            {"ppDBTIPIFICACAO_NORMAL", "Condenado"},
                                            {"ppDBID_IDADE", "Dente de Leite"},
                                            {"ppDBID_IDADE", "2 Dentes"},
                                            // and the captions of the narrow columns
                                            {"ppTituloESPECIE_PESAGEMA", "Espécie"},
                                            {"ppTituloTIPIFICACAO_NORMALA", "Tipificação"},
                                            {"ppTituloID_IDADEA", "Idade"},
                                            {"ppTituloDESCONTO_EFETUADOA", "Desconto(%)"}});
}

TEST_F(TextosInteiros, StatementBPrintsTheLongestDescriptionsWhole) {
    ConfereInteiros(Visualiza("B", false), {{"ppDBQUALIDADE", "Acabamento uniforme"},
                                            {"ppDBCLASSIFICACAO", "Vaca acima de 12@"},
                                            {"ppDBTIPIFICACAO", "Condenado"},
                                            {"ppDBID_IDADE", "Dente de Leite"},
                                            {"ppDBQualidadeQUALIDADEB", "Acabamento uniforme"}});
}

TEST_F(TextosInteiros, TheContractStatementPrintsTheLongestDescriptionsWhole) {
    ConfereInteiros(Visualiza("A", true), {{"ppDBQUALIDADEContrato", "Acabamento uniforme"},
                                           {"ppDBCLASSIFICACAOContrato", "TRASEIRO ESPECIAL"},
                                           {"ppDBFAIXA_PESAGEMContrato", "Vaca acima de 12@"},
                                           {"ppDBTIPIFICACAOContrato", "Condenado"},
                                           {"ppDBID_IDADEContrato", "Dente de Leite"},
                                           {"ppDBHABILITACAOContrato", "UE"},
                                           {"ppTituloHABILITACAOContrato", "Habilitação"},
                                           {"ppTituloTIPIFICACAOContrato", "Destino"},
                                           {"ppDBQualidadeQUALIDADEContrato", "Acabamento uniforme"}});
}

TEST_F(TextosInteiros, TheSlaughterReportPrintsTheLongestDescriptionsWhole) {
    ui.When("TF_Preview").Click("B_Sair");
    auto* janela = CreateComponent<TF_OrdemCompraDetalheRomaneioAbate>(Application, "");
    janela->visualizarRomaneio(2);
    ConfereInteiros(janela->ppReport->Pages(), {{"ppDBQUALIDADE", "1 - Acabamento uniforme"},
                                                {"ppDBCLASSIFICACAO_PESAGEM", "Vaca acima de 12@"},
                                                {"ppDBIDADE", "1 - Dente de Leite"},
                                                {"ppDBTIPIFICACAO", "Castrado"},
                                                {"ppDBDESTINO", "Condenado"},
                                                {"ppDBCAMARA", "1 - Resfriamento 1"},
                                                {"ppDBResumoAbate_CLASSIFICACAO", "Vaca acima de 12@"},
                                                {"ppDBResumoAbate_QUALIDADE", "Acabamento uniforme"},
                                                {"ppDBResumoAbate_IDADE", "Dente de Leite"},
                                                {"ppDBResumoAbate_DESTINO", "Condenado"},
                                                {"ppDBNegociacao_DESTINO", "Condenado"}});
}

} // namespace

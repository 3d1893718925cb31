#pragma once
// Generates the carcass weighings of one slaughter lot when they do not come
// from the scale: from a number of heads, the average weight of one side and
// a species it draws both sides of each head around the average, classifies
// each carcass by its weight and grades part of the run with other qualities.
// A run appends after the lot's weighings or overwrites them; the last run
// can be undone. Each run and each undo is one transaction: it is stored
// whole or not at all.

#include "framework/TF_Single_Form5.h"
#include "platform/core/Decimal.h"
#include "platform/core/Variant.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class TLabel;
class TNumEdit;
class TDateTimePicker;
class TSpeedButton;
} // namespace platform

class TF_GeraPesagemCarcaca : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;

    platform::TLabel* DBText2 = nullptr; // "Ordem de Compra"
    platform::TLabel* DBText3 = nullptr; // "Data Abate"
    platform::TLabel* DBText4 = nullptr; // "Lote"
    platform::TNumEdit* NumEdit1 = nullptr; // "Quantidade Cabeças"
    platform::TNumEdit* NumEdit2 = nullptr; // "Média" (kg of one side)
    platform::TNumEdit* NumEdit3 = nullptr; // "Espécie"
    platform::TLabel* Label9 = nullptr;     // the species' description
    platform::TSpeedButton* SpeedButton12 = nullptr;
    platform::TDateTimePicker* AdrockDateTimeEdit1 = nullptr; // "Data Abate" of a lot without start
    platform::TSpeedButton* SpeedButton2 = nullptr;           // "&Desfazer"
    platform::TSpeedButton* SpeedButton1 = nullptr;           // "&Sair"

    // The lot worked on (set before showing).
    TLotePesagemCarcaca Lote;
    // A whole number from 0 to n - 1; seeded from the clock when the window is shown.
    std::function<int(int n)> Aleatorio;

    void FormShow(platform::TComponent* Sender);
    void NumEdit1Exit(platform::TComponent* Sender);
    void NumEdit3Exit(platform::TComponent* Sender);
    void NumEdit3KeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void SpeedButton12Click(platform::TComponent* Sender);
    void B_SairClick(platform::TComponent* Sender);       // "&Executa"
    void SpeedButton2Click(platform::TComponent* Sender); // "&Desfazer"
    void SpeedButton1Click(platform::TComponent* Sender); // "&Sair"

    // A drawn side snapped to half kilos: a whole kilo stays, up to half goes
    // to the half, above half to the next kilo.
    static platform::Decimal ArredondaMeioQuilo(const platform::Decimal& Peso);

    // Opens the window for the lot, modally, and releases it.
    static void Mostra(platform::TComponent* Owner, const TLotePesagemCarcaca& Lote);

protected:
    void CreateComponents() override;

private:
    // A weighing as it was before a run overwrote it.
    struct PesagemAnterior {
        platform::Variant Id, Classificacao, Carcaca1, Carcaca2, Peso1, Peso2, Qualidade, Tipificacao, Especie,
            Modificado;
    };
    struct Pesos {
        platform::Decimal Peso1, Peso2;
    };

    Pesos SorteiaPesos(bool UmaCabeca);
    platform::Variant Classificacao(const platform::Decimal& PesoTotal) const;
    void GeraPesagens(int Cabecas);
    void SobrepoeCarcacas(const std::vector<platform::Variant>& Existentes);
    void UpdateCarcacas();
    void InserePesagem();
    bool VerificaCabecas(double Cabecas) const;
    // Runs `passos` in one transaction: committed whole or rolled back whole.
    void EmTransacao(const std::function<void()>& passos);

    double peso_minimo = 0;
    double peso_maximo = 0;
    double ValorPercentual = 0;
    double ValorRandomico = 0;
    double ValorCalculado = 0;
    int quantidade_cabecas = 0;
    int numero_carcaca = 0;
    int sequencia_ = 0;
    // What the last run wrote: the rows it inserted and the rows it overwrote, as they were.
    std::vector<platform::Variant> inseridas_;
    std::vector<PesagemAnterior> sobrepostas_;
};

namespace weighing {
// Lets the order detail open the window (its button reaches it through a hook).
void Instala();
} // namespace weighing

#pragma once
// The order list's search dialog: sets the criteria of the list's orders and
// totals and reopens both. The list creates it once, shows it modelessly and
// frees it with itself, so the criteria stay between uses.

#include "purchaseorders/TCF_OrdemCompraPesquisa.h"

#include "platform/core/Variant.h"

#include <functional>

class TF_OrdemCompra;

namespace platform {
class TWinControl;
}

class TF_OrdemCompraPesquisa : public TCF_OrdemCompraPesquisa {
public:
    // The order list it searches (also its owner).
    explicit TF_OrdemCompraPesquisa(TF_OrdemCompra* Lista);

    // The entity ids found for the agent code and for the rancher codes.
    double assessor = 0;
    double proprietario = 0;

    void FormShow(platform::TComponent* Sender);
    void SpeedButton1Click(platform::TComponent* Sender);
    void CheckBox7Click(platform::TComponent* Sender);
    void NumEdit4Exit(platform::TComponent* Sender);
    void NumEdit5Exit(platform::TComponent* Sender);
    void NumEdit1Exit(platform::TComponent* Sender);
    void SpeedButton2Click(platform::TComponent* Sender);
    void SpeedButton3Click(platform::TComponent* Sender);
    void SpeedButton4Click(platform::TComponent* Sender);

protected:
    void CreateComponents() override;

private:
    // The code exits: a code other than 0 shows the entity's name, reads its
    // id and checks that the entity has the type of Q_Tipo_Entidade's
    // CampoTipo; otherwise "<Todos>".
    // A refused code is emptied, AoRecusar runs and the exit stops (silent abort).
    void EntidadeDoTipo(platform::TNumEdit* Edit, platform::TLabel* Nome, const char* CampoTipo,
                        const char* Recusa, double& Id, const std::function<void()>& AoRecusar = {});
    // A rancher code excludes the other one while it is not 0.
    void PecuaristaExit(platform::TNumEdit* Edit, platform::TLabel* Nome, platform::TNumEdit* Outro,
                        platform::TSpeedButton* OutroBotao);
    void PesquisaEntidade(platform::TNumEdit* Edit, const char* CodigoTipo, void (TF_OrdemCompraPesquisa::*Saida)(platform::TComponent*));
    void DefineCriterios(platform::TQuery& Consulta);
    // False, after the date message and with the focus on the date, when a
    // date typed is not one; an empty date is no date.
    bool DatasValidas();

    TF_OrdemCompra* lista_;
};

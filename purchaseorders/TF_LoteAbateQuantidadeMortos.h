#pragma once
// The dead animals of a slaughter lot, asked when its weighing is closed:
// the animals dead in travel (as the pens registered them) and in
// sequestration, checked against the lot's weighings typified as dead and
// against the heads received, and stored on the lot.

#include "framework/TF_DetailGrid5.h"

#include <functional>
#include <string>

namespace platform {
class TDataSet;
class TDataSource;
class TDBEdit;
class TLabel;
class TPanel;
class TQuery;
class TUpdateSQL;
} // namespace platform

class TF_LoteAbateQuantidadeMortos : public TF_DetailGrid5 {
public:
    using TF_DetailGrid5::TF_DetailGrid5;

    platform::TQuery* Q_LoteAbate = nullptr; // the MainTable of the window
    platform::TUpdateSQL* UPD_MainTable = nullptr;
    platform::TDataSource* DS_MainTable = nullptr;
    platform::TQuery* Q_ValidaDados = nullptr;
    platform::TPanel* Panel1 = nullptr;
    platform::TDBEdit* DBEdit9 = nullptr;  // "Mortos Viagem", count (read-only)
    platform::TDBEdit* DBEdit10 = nullptr; // "Mortos Sequestro", count
    platform::TDBEdit* DBEdit11 = nullptr; // "Total Mortos", count
    platform::TDBEdit* DBEdit12 = nullptr; // weights, in the same order
    platform::TDBEdit* DBEdit13 = nullptr;
    platform::TDBEdit* DBEdit14 = nullptr;

    // The counts were accepted: set by the save's checks, taken back when a
    // check or the write fails.
    bool vConfirmado = false;

    void FormShow(platform::TComponent* Sender);
    void MainTableAfterOpen(platform::TDataSet* DataSet);
    void MainTableBeforePost(platform::TDataSet* DataSet);
    void DBEdit9Exit(platform::TComponent* Sender);
    void B_GravaClick(platform::TComponent* Sender);
    void B_SairClick(platform::TComponent* Sender);
    void FormClose(platform::TComponent* Sender, platform::TCloseAction& Action);

protected:
    void CreateComponents() override;

private:
    // Shows `texto` as a warning and stops the save, the counts not accepted.
    [[noreturn]] void Recusa(const std::string& texto);
    // Runs a save; when it fails the counts are not accepted.
    void NaoConfirmaSeFalhar(const std::function<void()>& Gravacao);
};

extern TF_LoteAbateQuantidadeMortos* F_LoteAbateQuantidadeMortos;

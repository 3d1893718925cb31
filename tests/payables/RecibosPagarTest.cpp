// The payables list's cheque request and its payment-date dialog against the
// real server: what is marked when the request prints and when it fails, the
// dialog's OK and the dates a receipt takes.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"

#include "framework/TF_PesquisaGlobal.h"
#include "helpers/U_TALPO.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ReportDevices.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

class RecibosPagarTest : public ::testing::Test {
public:
    void SetUp() override {
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        spool = std::filesystem::temp_directory_path() / ("spool_cheque_" + std::to_string(::getpid()));
        std::filesystem::create_directories(spool);
        UsaSpool(spool.string() + "/");
        ConnectReportDevicesToDriver();
        testDb.Exec("INSERT INTO talpo_fin.especie_titulo_usuario (usuario, sequencial_especie_titulo) "
                    "VALUES (upper(session_user), 1)");
        for (int chave : {970, 971, 972})
            testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                        "codigo_fornecedor, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, "
                        "codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao) VALUES (" +
                        std::to_string(chave) + ", 1, 1, 5202, 'NF-" + std::to_string(chave) +
                        "', current_date - 10, current_date + 5, current_date + 5, 1, 'D', 1500, 1, upper(session_user))");
        db.SetDatabaseName("Data_Base");
        db.AttachHandle(host.get());
        Application->CreateForm(Application, &F_PesquisaGlobal);
        Application->CreateForm(Application, &F_Titulo_Pagar);
        F_Titulo_Pagar->Q_Empresa->Open();
    }
    void TearDown() override {
        Application->FreeOwnedComponents();
        F_Titulo_Pagar = nullptr;
        F_PesquisaGlobal = nullptr;
        ui.Finish();
        db.DetachHandle();
        workstation::SetEnvironment({});
        std::filesystem::remove_all(spool);
    }
    void UsaSpool(const std::string& pasta) {
        workstation::SetEnvironment([pasta](const std::string& name) -> std::optional<std::string> {
            if (name == "TALPO_PRINT_SPOOL") return pasta;
            if (name == "TALPO_PRINTER") return std::nullopt;
            const char* value = std::getenv(name.c_str());
            return value ? std::optional<std::string>(value) : std::nullopt;
        });
    }
    // The three titles in the list, 970 and 972 selected in the grid.
    void SelecionaDois() {
        TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;
        t.Close();
        t.SQL().SetText(F_Titulo_Pagar->sql_titulo_pagar);
        t.ParamByName("CHAVE")->SetAsFloat(0);
        t.ParamByName("EMPRESA")->SetAsFloat(0);
        t.ParamByName("USUARIO")->SetAsString("X");
        for (const char* estado : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.ParamByName(estado)->SetAsString("S");
        t.Open();
        for (int chave : {970, 972}) {
            ASSERT_TRUE(t.Locate("SEQUENCIAL_TITULO_PAGAR", Variant(static_cast<double>(chave)), {}));
            F_Titulo_Pagar->DBGrid1->SelectedRows().SetCurrentRowSelected(true);
        }
    }
    std::string Pedidos() {
        return testDb.Scalar("SELECT string_agg(sequencial_titulo_pagar || ':' || coalesce(pedido_cheque, 0), ',' "
                             "ORDER BY sequencial_titulo_pagar) FROM talpo_fin.titulo_pagar "
                             "WHERE sequencial_titulo_pagar IN (970, 971, 972)");
    }
    int Impressos() const {
        int n = 0;
        for (const auto& entrada : std::filesystem::directory_iterator(spool)) n += entrada.is_regular_file();
        return n;
    }

    std::filesystem::path spool;
    testsupport::TestDatabase testDb;
    testsupport::PgConnPtr host = testDb.Connect();
    TDatabase db;
    ScriptedDriver ui;
};

TEST_F(RecibosPagarTest, APrintedChequeRequestMarksTheSelectedTitlesOnly) {
    SelecionaDois();
    ui.ConfirmPrint(true);
    F_Titulo_Pagar->b_solicitacaoClick(F_Titulo_Pagar->b_solicitacao);
    EXPECT_EQ(Impressos(), 1);
    EXPECT_EQ(Pedidos(), "970:1,971:0,972:1");
    EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar->RecNo(), 1) << "back on the first row";
}

TEST_F(RecibosPagarTest, AFailedOrCancelledPrintMarksNothing) {
    SelecionaDois();
    ui.ConfirmPrint(false);
    F_Titulo_Pagar->b_solicitacaoClick(F_Titulo_Pagar->b_solicitacao);
    EXPECT_EQ(Pedidos(), "970:0,971:0,972:0");

    UsaSpool("/dev/null/spool/"); // no folder can be made there
    ui.ConfirmPrint(true);
    EXPECT_ANY_THROW(F_Titulo_Pagar->b_solicitacaoClick(F_Titulo_Pagar->b_solicitacao));
    EXPECT_EQ(Pedidos(), "970:0,971:0,972:0");
}

TEST_F(RecibosPagarTest, TheDateDialogRefusesAnEmptyDateAndClosesWithOkOnADate) {
    TF_Titulo_Pagar_DataPagamento& dialogo = *F_Titulo_Pagar_DataPagamento;
    EXPECT_EQ(dialogo.Caption(), "Informe a data");
    EXPECT_EQ(dialogo.v_lista_valor_liquidado, "N");
    ui.Answer(mrOk, "Informe uma data válida !");
    ui.When("TF_Titulo_Pagar_DataPagamento")
        .Click("B_OK")
        .Do([](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Pagar_DataPagamento&>(f);
            EXPECT_EQ(d.ModalResult(), mrNone) << "the dialog stays open";
            EXPECT_TRUE(d.data_pagamento->Focused());
        })
        .Type("data_pagamento", "15/12/2026")
        .Click("B_OK");
    EXPECT_EQ(dialogo.ShowModal(), mrOk);
}

TEST_F(RecibosPagarTest, AReceiptIsDatedWithTheTypedDateOnlyFrom1970UpToTenYearsAhead) {
    TF_Titulo_Pagar_DataPagamento& dialogo = *F_Titulo_Pagar_DataPagamento;
    const TDateTime hoje = DateOf(u_talpo::DataServidor());
    const struct {
        TDateTime data;
        bool aceita;
    } casos[] = {{EncodeDate(1969, 12, 31), false},
                 {EncodeDate(1970, 1, 1), true},
                 {hoje + 3650, true},
                 {hoje + 3651, false}};
    for (const auto& c : casos) {
        dialogo.data_pagamento->SetDate(c.data);
        const Variant data = dialogo.DataRecibo();
        EXPECT_EQ(data.IsNull(), !c.aceita) << FormatDateTime("dd/mm/yyyy", c.data);
    }
}

} // namespace

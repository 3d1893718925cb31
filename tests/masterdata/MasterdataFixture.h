#pragma once
// The master-data windows against a fresh clone of the demo database, as the
// host's session, with the shared lookup and error windows and a scripted
// driver whose failures fail the test.

#include "framework/TF_Erro.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

class MasterdataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        db.SetDatabaseName("Data_Base");
        db.AttachHandle(host.get());
        platform::Application->CreateForm(platform::Application, &F_Erro);
        platform::Application->CreateForm(platform::Application, &F_PesquisaGlobal5);
        platform::Application->OnException = [](platform::TComponent* sender, const platform::Exception& e) {
            F_Erro->Translate(sender, e);
        };
    }
    void TearDown() override {
        platform::Application->FreeOwnedComponents();
        platform::Application->OnException = nullptr;
        F_Erro = nullptr;
        F_PesquisaGlobal5 = nullptr;
        ui.Finish();
    }

    // The first column of the first row, as another session sees it.
    std::string Scalar(const std::string& sql) const { return testDb.Scalar(sql); }

    testsupport::TestDatabase testDb;
    testsupport::PgConnPtr host = testDb.Connect();
    platform::TDatabase db;
    platform::ScriptedDriver ui;
};

#pragma once
// What the order-list tests share: a copy of the test database behind the
// "Data_Base" alias, the scripted driver and the workstation's clock stopped
// on the morning of the database's today.

#include "platform/core/DateTime.h"
#include "platform/core/Workstation.h"
#include "platform/data/Database.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

class ListaOrdensTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        db.SetDatabaseName("Data_Base");
        db.AttachHandle(host.get());
        hoje = platform::IsoToDateTime(testDb.Scalar("select current_date"));
        platform::workstation::SetClock([this] { return hoje + 0.4; });
    }
    void TearDown() override {
        platform::Application->FreeOwnedComponents();
        platform::workstation::SetClock({});
        ui.Finish();
    }

    testsupport::TestDatabase testDb;
    testsupport::PgConnPtr host = testDb.Connect();
    platform::TDatabase db;
    platform::ScriptedDriver ui;
    platform::TDateTime hoje;
};

#pragma once
// The base of the tests that drive windows against the real server: a copy of
// the test database behind the "Data_Base" alias the windows open, and a
// scripted driver whose failures (a question or message nobody answered among
// them) fail the test.

#include "platform/data/Database.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class DatabaseUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        db.SetDatabaseName("Data_Base");
        db.AttachHandle(host.get());
    }
    void TearDown() override {
        platform::Application->FreeOwnedComponents();
        ui.Finish();
        db.DetachHandle();
    }

public:
    // Open to the tables of cases that prepare the database or script the
    // driver through a pointer to the test.
    TestDatabase testDb;
    PgConnPtr host = testDb.Connect();
    platform::TDatabase db;
    platform::ScriptedDriver ui;
};

} // namespace testsupport

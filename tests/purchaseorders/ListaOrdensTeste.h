#pragma once
// What the order-list tests share: the database copy, the scripted driver and
// the workstation's clock stopped on the morning of the database's today.

#include "platform/core/DateTime.h"
#include "platform/core/Workstation.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <string>

class ListaOrdensTeste : public testsupport::DatabaseUiTest {
protected:
    void SetUp() override {
        DatabaseUiTest::SetUp();
        hoje = platform::IsoToDateTime(testDb.Scalar("select current_date"));
        platform::workstation::SetClock([this] { return hoje + 0.4; });
    }
    void TearDown() override {
        DatabaseUiTest::TearDown();
        platform::workstation::SetClock({});
    }

    platform::TDateTime hoje;
};

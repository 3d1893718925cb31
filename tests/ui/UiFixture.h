#pragma once
// Each test starts with a clean application and a scripted driver whose
// failures fail the test.

#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"

#include <gtest/gtest.h>

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.OnFailure = [](const std::string& message) { ADD_FAILURE() << "ui: " << message; };
    }
    void TearDown() override {
        platform::Application->FreeOwnedComponents();
        platform::Application->OnException = nullptr;
        ui.Finish();
    }
    platform::ScriptedDriver ui;
};

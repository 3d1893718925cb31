#pragma once
// A print spool of a test's own: the workstation's environment sends what is
// printed into a folder of the test instead of to a printer.

#include "platform/core/Workstation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testsupport {

// Printed documents go to `folder` and no default printer is named; every
// other name is read from the process environment.
inline void RedirectPrintSpool(const std::string& folder) {
    platform::workstation::SetEnvironment([folder](const std::string& name) -> std::optional<std::string> {
        if (name == "TALPO_PRINT_SPOOL") return folder;
        if (name == "TALPO_PRINTER") return std::nullopt;
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

// "<temp>/<prefix>-<pid>-<running test's name>", emptied, with an empty
// "spool" folder inside.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "spool");
    return dir;
}

// The whole content of a file ("" when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace testsupport

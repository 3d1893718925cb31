#pragma once
// The workstation seam: the local clock, the computer's name and the
// environment. Production reads the machine; tests replace them (for example
// to put the local clock three hours and one second away from the server's).

#include "platform/core/DateTime.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::workstation {

// Local date and time of the workstation.
TDateTime Now();
TDateTime Date();
std::string ComputerName();
// The variable's value, or nothing when it is not set.
std::optional<std::string> EnvironmentVariable(const std::string& name);
// The user's temporary folder, with a trailing "/".
std::string TemporaryFolder();
// The folder of the running executable, with a trailing "/".
std::string ExecutableFolder();

// Test seams; pass an empty function to go back to the machine.
void SetClock(std::function<TDateTime()> clock);
void SetComputerName(std::function<std::string()> name);
void SetEnvironment(std::function<std::optional<std::string>(const std::string&)> lookup);

} // namespace platform::workstation

/*
 * Answers questions about the machine (time, name, environment, folders), letting a replacement
 * function stand in for the first three. Each replacement lives in a static that the setters
 * assign and the queries test on every call; an empty function means the machine's own answer.
 * Date and TemporaryFolder build on these queries and so follow the replacements too.
 */
#include "platform/core/Workstation.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace platform::workstation {
namespace {

// A static inside the function is built on first use, so a setter may run during the start-up of
// another unit.
std::function<TDateTime()>& ClockOverride() {
    static std::function<TDateTime()> clock;
    return clock;
}

std::function<std::string()>& NameOverride() {
    static std::function<std::string()> name;
    return name;
}

std::function<std::optional<std::string>(const std::string&)>& EnvironmentOverride() {
    static std::function<std::optional<std::string>(const std::string&)> lookup;
    return lookup;
}

TDateTime MachineNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Taken from the same clock reading as the seconds; a second reading could fall in the next
    // second.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    DateParts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.day = local.tm_mday;
    p.hour = local.tm_hour;
    p.minute = local.tm_min;
    // tm_sec can be 60 in a leap second, which is held at 59.
    p.second = std::min(local.tm_sec, 59);
    p.millisecond = static_cast<int>(ms);
    return EncodeDateTime(p);
}

} // namespace

TDateTime Now() { return ClockOverride() ? ClockOverride()() : MachineNow(); }

TDateTime Date() { return DateOf(Now()); }

std::string ComputerName() {
    if (NameOverride()) return NameOverride()();
    char buf[256] = {};
    // The last byte stays zero, so a name cut to fit is still terminated.
    if (gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
    // A replacement answers alone: when it returns nothing, the process environment is not
    // consulted.
    if (EnvironmentOverride()) return EnvironmentOverride()(name);
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string TemporaryFolder() {
    std::string folder = EnvironmentVariable("TMPDIR").value_or("");
    // An empty TMPDIR counts as unset.
    if (folder.empty()) folder = std::filesystem::temp_directory_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string ExecutableFolder() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    // "./" depends on the current directory at the time of use.
    if (ec) return "./";
    std::string folder = path.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

void SetClock(std::function<TDateTime()> clock) { ClockOverride() = std::move(clock); }
void SetComputerName(std::function<std::string()> name) { NameOverride() = std::move(name); }
void SetEnvironment(std::function<std::optional<std::string>(const std::string&)> lookup) {
    EnvironmentOverride() = std::move(lookup);
}

} // namespace platform::workstation

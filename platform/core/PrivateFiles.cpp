#include "platform/core/PrivateFiles.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Workstation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

namespace {

namespace ws = platform::workstation;

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string SecretsFolder() {
    if (auto folder = ws::EnvironmentVariable("TALPO_SECRETS_DIR"); folder && !folder->empty())
        return WithSlash(*folder);
    std::string config = ws::EnvironmentVariable("XDG_CONFIG_HOME").value_or("");
    if (config.empty()) {
        const std::string home = ws::EnvironmentVariable("HOME").value_or("");
        if (home.empty()) throw Exception("The user's configuration folder is not known (HOME is not set).");
        config = WithSlash(home) + ".config";
    }
    return WithSlash(config) + "talpo/secrets/";
}

// Makes the folder (and its parents) and leaves it readable by its owner only.
std::string PrivateSecretsFolder() {
    const std::string folder = SecretsFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || ::chmod(folder.c_str(), 0700) != 0)
        throw Exception("The folder of kept secrets " + folder + " cannot be made private.");
    return folder;
}

std::string FileName(const std::string& key) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string name;
    for (const unsigned char c : key) {
        name += digits[c >> 4];
        name += digits[c & 15];
    }
    return name;
}

} // namespace

TPrivateFolder::TPrivateFolder() {
    std::string pattern = ws::TemporaryFolder() + "talpo-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder with mode 0700 under a name nobody can guess.
    if (!::mkdtemp(buffer.data()))
        throw Exception("A private temporary folder cannot be made in " + ws::TemporaryFolder() + ": " +
                        std::strerror(errno));
    path_ = WithSlash(buffer.data());
}

TPrivateFolder::~TPrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

namespace secrets {

std::optional<std::string> Read(const std::string& key) {
    std::ifstream file(SecretsFolder() + FileName(key), std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Write(const std::string& key, const std::string& secret) {
    const std::string folder = PrivateSecretsFolder();
    const std::string path = folder + FileName(key);
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    // Made 0600 from the start, so the secret is never readable by others, then
    // renamed over the old one, so a failed write never leaves half a secret.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw Exception("The secret cannot be kept in " + folder + ": " + std::strerror(errno));
    size_t written = 0;
    while (written < secret.size()) {
        const ssize_t n = ::write(fd, secret.data() + written, secret.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool complete = written == secret.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!complete || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw Exception("The secret cannot be kept in " + folder + ".");
    }
}

void Remove(const std::string& key) {
    ::unlink((SecretsFolder() + FileName(key)).c_str());
}

} // namespace secrets

} // namespace platform

#include "platform/core/PrivateFiles.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Workstation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace platform {

namespace {

namespace ws = platform::workstation;

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Without the trailing "/", which would make lstat and open follow a link.
std::string WithoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The folder an XDG variable names, else the one below the home folder.
std::string UserFolder(const std::string& variable, const std::string& belowHome) {
    std::string folder = ws::EnvironmentVariable(variable).value_or("");
    if (folder.empty()) {
        const std::string home = ws::EnvironmentVariable("HOME").value_or("");
        if (home.empty()) throw Exception("The user's folders are not known (HOME is not set).");
        folder = WithSlash(home) + belowHome;
    }
    return WithSlash(folder);
}

std::string SecretsFolder() {
    if (auto folder = ws::EnvironmentVariable("TALPO_SECRETS_DIR"); folder && !folder->empty())
        return WithSlash(*folder);
    return UserFolder("XDG_CONFIG_HOME", ".config") + "talpo/secrets/";
}

// The permission bits of a folder, not a link, of this process's user; nothing for anything else.
std::optional<mode_t> OwnFolderMode(const std::string& folder) {
    struct stat info{};
    if (::lstat(WithoutSlash(folder).c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return std::nullopt;
    return info.st_mode & 07777;
}

bool WriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Opens a new file of mode 0600 for writing; -1 (errno EEXIST) when anything,
// a link included, holds the name.
int OpenNewFile(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::string FilePath(const std::string& folder, const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw Exception("Invalid file name: " + name);
    return WithSlash(folder) + name;
}

[[noreturn]] void CannotMake(const std::string& path, int error) {
    throw Exception("The file " + path + " cannot be made: " + std::strerror(error));
}

// Writes the content into the new file and closes it; a file that could not
// be written whole is removed.
void Fill(int fd, const std::string& path, const std::string& content) {
    const bool complete = WriteAll(fd, content);
    const int error = errno;
    if (::close(fd) == 0 && complete) return;
    ::unlink(path.c_str());
    CannotMake(path, complete ? EIO : error);
}

// The process's one private temporary folder and the temporary folder it lies in.
struct TProcessFolder {
    std::string parent;
    std::unique_ptr<TPrivateFolder> folder;
};

TProcessFolder& ProcessFolder() {
    static TProcessFolder held;
    return held;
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
    // Only our own folder: whatever took its name after it went stays.
    if (!OwnFolderMode(path_)) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ProcessTemporaryFolder() {
    TProcessFolder& held = ProcessFolder();
    const std::string parent = ws::TemporaryFolder();
    if (!held.folder || held.parent != parent || OwnFolderMode(held.folder->Path()) != 0700) {
        held.folder.reset();
        held.folder = std::make_unique<TPrivateFolder>();
        held.parent = parent;
    }
    return held.folder->Path();
}

void RemoveProcessTemporaryFolder() { ProcessFolder().folder.reset(); }

std::string CreateExclusiveFile(const std::string& folder, const std::string& name, const std::string& content) {
    const std::string path = FilePath(folder, name);
    const int fd = OpenNewFile(path);
    if (fd < 0) CannotMake(path, errno);
    Fill(fd, path, content);
    return path;
}

std::string ReadPrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw Exception("The file " + path + " cannot be read: " + std::strerror(errno));
    std::string content;
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw Exception("The file " + path + " cannot be read: " + std::strerror(error));
        }
        if (n == 0) break;
        content.append(block, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

std::string CreateNumberedFile(const std::string& folder, const std::string& stem, const std::string& extension,
                               const std::string& content) {
    for (int n = 1; n < 1000000; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "-%04d", n);
        const std::string path = FilePath(folder, stem + number + extension);
        const int fd = OpenNewFile(path);
        if (fd < 0 && errno == EEXIST) continue; // an earlier file, or a link: the next number
        if (fd < 0) CannotMake(path, errno);
        Fill(fd, path, content);
        return path;
    }
    throw Exception("No free file name for " + stem + extension + " in " + folder);
}

std::string MakePrivateFolder(const std::string& folder) {
    const std::string path = WithoutSlash(folder);
    std::error_code ignored; // a parent that cannot be made fails the mkdir below
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw Exception("The folder " + path + " cannot be made: " + std::strerror(errno));
    // A folder made before, or left open to others, is closed again; a link
    // at the name is never followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info{};
    const bool own = fd >= 0 && ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && ::fchmod(fd, 0700) == 0;
    if (fd >= 0) ::close(fd);
    if (!own) throw Exception("The folder " + path + " is not a folder of the user's own (a link, or another user's).");
    return path + "/";
}

std::string PrivateDataFolder(const std::string& name) {
    return MakePrivateFolder(UserFolder("XDG_DATA_HOME", ".local/share") + "talpo/" + name);
}

TTemporaryFile::TTemporaryFile(const std::string& stem, const std::string& extension)
    : path_(CreateNumberedFile(ProcessTemporaryFolder(), stem, extension)) {}

TTemporaryFile::~TTemporaryFile() {
    if (!keep_) ::unlink(path_.c_str());
}

namespace secrets {

std::optional<std::string> Read(const std::string& key) {
    std::ifstream file(SecretsFolder() + FileName(key), std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Write(const std::string& key, const std::string& secret) {
    const std::string folder = MakePrivateFolder(SecretsFolder());
    const std::string path = folder + FileName(key);
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    // Made 0600 from the start, so the secret is never readable by others, then
    // renamed over the old one, so a failed write never leaves half a secret.
    const int fd = OpenNewFile(temporary);
    if (fd < 0) throw Exception("The secret cannot be kept in " + folder + ": " + std::strerror(errno));
    const bool complete = WriteAll(fd, secret) && ::fsync(fd) == 0;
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

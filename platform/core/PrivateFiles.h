#pragma once
// Files that only the workstation's user may read.
//
// TPrivateFolder: a new folder of the user's temporary folder, readable by its
// owner only (0700), with a name nobody can guess, removed with everything in
// it when the object goes. Files written there for one action (a PDF to attach,
// a report to store) leave nothing behind and cannot be swapped by another user.
//
// The secret store: small secrets (a mailbox password the user asked to keep)
// in files of mode 0600 in a folder of mode 0700 of the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config, then "talpo/secrets"; the setting
// TALPO_SECRETS_DIR names another folder). One file per key; the key never
// needs escaping because the file is named by the key's bytes in hexadecimal.

#include <optional>
#include <string>

namespace platform {

class TPrivateFolder {
public:
    // Makes the folder; raises Exception when it cannot.
    TPrivateFolder();
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    // The folder, with a trailing "/".
    const std::string& Path() const { return path_; }
    // The path of a file of the folder.
    std::string File(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

namespace secrets {

// The secret kept under the key, or nothing.
std::optional<std::string> Read(const std::string& key);
// Keeps the secret under the key, replacing an older one; raises Exception when it cannot.
void Write(const std::string& key, const std::string& secret);
// Forgets the key's secret (nothing when there is none).
void Remove(const std::string& key);

} // namespace secrets

} // namespace platform

#pragma once
// Files that only the workstation's user may read.
//
// TPrivateFolder: a new folder of the user's temporary folder, readable by its
// owner only (0700), with a name nobody can guess, removed with everything in
// it when the object goes. Files written there for one action (a PDF to attach,
// a report to store) leave nothing behind and cannot be swapped by another user.
//
// The process's private temporary folder: one TPrivateFolder for the whole
// process, made on first use and removed when the library is torn down or the
// process ends. Files that must outlive one routine (a preview while its
// viewer is open, a document handed to another program) go there, each made
// exclusively, never through a link, readable by the user only (0600).
//
// Private data folders: folders of mode 0700 of the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share, then "talpo/"), for what the user
// keeps (the print spool when no printer is configured).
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

// The process's private temporary folder, with a trailing "/": made in the
// user's temporary folder on first use, and made again when it went away or
// the temporary folder is another one; raises Exception when it cannot.
std::string ProcessTemporaryFolder();
// Removes the process's private temporary folder with everything in it (the
// next use makes a new one).
void RemoveProcessTemporaryFolder();

// Makes the file `name` (a plain name, no folder) in `folder` with `content`:
// exclusively, so never over a file or through a link that holds the name,
// and readable by the user only. Returns its path; raises Exception when the
// name is taken or the file cannot be written.
std::string CreateExclusiveFile(const std::string& folder, const std::string& name, const std::string& content = {});
// The whole content of a file written there, read without following a link at
// its name; raises Exception when it cannot be read.
std::string ReadPrivateFile(const std::string& path);
// The same under the first free name of stem + "-0001" + extension,
// stem + "-0002" + extension ...
std::string CreateNumberedFile(const std::string& folder, const std::string& stem, const std::string& extension,
                               const std::string& content = {});

// Makes `folder` (and its parents) and leaves it the user's own folder of
// mode 0700; a link or another user's folder at that name is refused with
// Exception. Returns the folder with a trailing "/".
std::string MakePrivateFolder(const std::string& folder);
// The private folder `name` of the user's data folder, made as MakePrivateFolder makes it.
std::string PrivateDataFolder(const std::string& name);

// A file of the process's private temporary folder under a numbered name of
// `stem` (see CreateNumberedFile), made empty and removed when the object goes.
class TTemporaryFile {
public:
    TTemporaryFile(const std::string& stem, const std::string& extension);
    ~TTemporaryFile();
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    const std::string& Path() const { return path_; }
    // Leaves the file in the private folder (removed with it at unload).
    void Keep() { keep_ = true; }

private:
    std::string path_;
    bool keep_ = false;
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

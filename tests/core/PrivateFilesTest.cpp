// Private temporary folders and the secret store, on the real file system.

#include "platform/core/Exceptions.h"
#include "platform/core/PrivateFiles.h"
#include "platform/core/Workstation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform;
using namespace std::string_literals;

namespace {

// Returns the permission bits without the file type. stat follows links, so for a link this is the
// mode of its target. When stat fails the check is recorded and the result is 0, since info starts
// out zeroed.
mode_t Mode(const std::string& path) {
    struct stat info{};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Reads bytes unchanged. A file that cannot be opened gives an empty text, the same as an empty
// file.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Points the secret store at a folder of the test's own, below a private folder.
class SecretsTest : public ::testing::Test {
protected:
    // The folder does not exist yet, so the first write has to create both levels. While this hook
    // is set, other variables read as unset.
    void SetUp() override {
        folder = base.Path() + "nested/secrets";
        workstation::SetEnvironment([this](const std::string& name) -> std::optional<std::string> {
            if (name == "TALPO_SECRETS_DIR") return folder;
            return std::nullopt;
        });
    }
    // The hook holds a pointer to this fixture, so it has to go before the fixture does.
    void TearDown() override { workstation::SetEnvironment({}); }

    // Goes with its contents after each test, so the next one starts with an empty store.
    TPrivateFolder base;
    std::string folder;
};

} // namespace

TEST(PrivateFolder, IsOwnerOnlyUnguessableAndGoesWithEverythingInIt) {
    std::string path;
    {
        const TPrivateFolder first;
        const TPrivateFolder second;
        path = first.Path();
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_EQ(path.back(), '/');
        EXPECT_EQ(Mode(path), 0700u);
        std::ofstream(first.File("ORDEM_COMPRA.PDF")) << "%PDF";
        EXPECT_TRUE(std::filesystem::exists(first.File("ORDEM_COMPRA.PDF")));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ProcessFolder, OneOwnerOnlyFolderKeptUntilRemovedAndMadeAgainWhereTheTemporaryFolderIs) {
    const TPrivateFolder first;
    const TPrivateFolder second;
    // The hook captures this variable by reference, so assigning to it later moves the temporary
    // folder without a new hook.
    std::string temporary = first.Path();
    workstation::SetEnvironment([&](const std::string& name) -> std::optional<std::string> {
        if (name == "TMPDIR") return temporary;
        return std::nullopt;
    });
    const std::string folder = ProcessTemporaryFolder();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // folder lies below first.
    EXPECT_EQ(folder.rfind(first.Path(), 0), 0u) << folder;
    EXPECT_EQ(ProcessTemporaryFolder(), folder);
    EXPECT_EQ(Mode(folder), 0700u);

    // Gone (a cleaner emptied the temporary folder): made anew.
    std::filesystem::remove_all(folder);
    const std::string again = ProcessTemporaryFolder();
    // Only the folder's existence is checked: it may come back under the same name or another.
    EXPECT_TRUE(std::filesystem::is_directory(again));

    // Another temporary folder: the folder moves there and the old one goes.
    CreateExclusiveFile(again, "preview.pdf", "%PDF");
    temporary = second.Path();
    const std::string moved = ProcessTemporaryFolder();
    EXPECT_EQ(moved.rfind(second.Path(), 0), 0u) << moved;
    EXPECT_FALSE(std::filesystem::exists(again));

    RemoveProcessTemporaryFolder();
    EXPECT_FALSE(std::filesystem::exists(moved));
    workstation::SetEnvironment({});
}

TEST(PrivateFiles, NewFilesAreExclusiveOwnerOnlyAndNeverWrittenThroughALink) {
    const TPrivateFolder folder;
    const TPrivateFolder elsewhere;
    const std::string victim = elsewhere.File("victim");
    std::ofstream(victim) << "kept";
    std::ofstream(folder.File("taken")) << "kept";
    // Writing through the first link would overwrite victim, and through the second would create a
    // file elsewhere. The checks after the loop show that neither happened.
    ASSERT_EQ(::symlink(victim.c_str(), folder.File("link").c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.File("missing").c_str(), folder.File("dangling").c_str()), 0);
    for (const char* name : {"taken", "link", "dangling", "", ".", "..", "a/b"})
        EXPECT_THROW(CreateExclusiveFile(folder.Path(), name, "new"), Exception) << name;
    EXPECT_EQ(Read(victim), "kept");
    EXPECT_EQ(Read(folder.File("taken")), "kept");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("missing")));

    // A numbered name passes over a link that holds its first number.
    ASSERT_EQ(::symlink(victim.c_str(), folder.File("job-0001.pdf").c_str()), 0);
    // Numbers have four digits and start at 0001. That name is taken, by a link, so 0002 is used.
    const std::string made = CreateNumberedFile(folder.Path(), "job", ".pdf", "%PDF");
    EXPECT_EQ(made, folder.File("job-0002.pdf"));
    EXPECT_EQ(Mode(made), 0600u);
    EXPECT_EQ(Read(made), "%PDF");
    EXPECT_EQ(Read(victim), "kept");

    // A link where a private folder belongs is refused, and what it points at keeps its mode.
    ::chmod(elsewhere.Path().c_str(), 0755);
    ASSERT_EQ(::symlink(elsewhere.Path().c_str(), folder.File("spool").c_str()), 0);
    EXPECT_THROW(MakePrivateFolder(folder.File("spool")), Exception);
    // Had the mode been set through the link, 0755 would now be 0700.
    EXPECT_EQ(Mode(elsewhere.Path()), 0755u);
    // The parent "made" is missing and gets created on the way.
    EXPECT_EQ(Mode(MakePrivateFolder(folder.File("made/spool"))), 0700u);
}

TEST_F(SecretsTest, KeptInOwnerOnlyFilesReplacedAndForgotten) {
    const std::string key = "1|compras@frigorifico.com.br";
    EXPECT_FALSE(secrets::Read(key));
    secrets::Write(key, "first");
    // The second write replaces the first. The value holds a line break and a zero byte, and the s
    // suffix keeps the text from ending at that byte, so the store has to keep the full length.
    secrets::Write(key, "se\ncr\x00t"s);
    EXPECT_EQ(secrets::Read(key), "se\ncr\x00t"s);
    EXPECT_FALSE(secrets::Read("2|compras@frigorifico.com.br")) << "each key has its own secret";
    EXPECT_EQ(Mode(folder), 0700u);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(Mode(entry.path().string()), 0600u);
        EXPECT_EQ(entry.path().filename().string().find('@'), std::string::npos) << "names carry no key text";
    }
    // Two writes of one key leave one file, with no temporary or older copy beside it.
    EXPECT_EQ(files, 1);
    secrets::Remove(key);
    EXPECT_FALSE(secrets::Read(key));
    // Removing a key that is already gone is no error.
    secrets::Remove(key);
}

TEST_F(SecretsTest, AFolderLeftOpenToOthersIsClosedOnTheNextWrite) {
    // The folder is made here without the store, then opened to 0755, so Write meets a folder it
    // did not create and has to tighten it.
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    secrets::Write("k", "v");
    EXPECT_EQ(Mode(folder), 0700u);
}

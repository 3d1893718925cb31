// Private temporary folders and the secret store, on the real file system.

#include "platform/core/PrivateFiles.h"
#include "platform/core/Workstation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using namespace std::string_literals;

namespace {

mode_t Mode(const std::string& path) {
    struct stat info{};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Points the secret store at a folder of the test's own, below a private folder.
class SecretsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = base.Path() + "nested/secrets";
        workstation::SetEnvironment([this](const std::string& name) -> std::optional<std::string> {
            if (name == "TALPO_SECRETS_DIR") return folder;
            return std::nullopt;
        });
    }
    void TearDown() override { workstation::SetEnvironment({}); }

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

TEST_F(SecretsTest, KeptInOwnerOnlyFilesReplacedAndForgotten) {
    const std::string key = "1|compras@frigorifico.com.br";
    EXPECT_FALSE(secrets::Read(key));
    secrets::Write(key, "first");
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
    EXPECT_EQ(files, 1);
    secrets::Remove(key);
    EXPECT_FALSE(secrets::Read(key));
    secrets::Remove(key);
}

TEST_F(SecretsTest, AFolderLeftOpenToOthersIsClosedOnTheNextWrite) {
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    secrets::Write("k", "v");
    EXPECT_EQ(Mode(folder), 0700u);
}

/*
 * Checks that makeScratchFolder creates a fresh folder under the temporary directory on each call,
 * and returns an empty string when that directory is missing.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "game/play/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// TMPDIR set for one test, put back afterwards.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& path)
    {
        // The old value is copied before setenv, which may invalidate the pointer getenv gave.
        if (const char* old = getenv("TMPDIR")) _old = old;
        setenv("TMPDIR", path.c_str(), 1);
    }
    ~TemporaryDirectory()
    {
        // An unset variable is removed again rather than set to an empty string, which is a
        // different state.
        if (_old) {
            setenv("TMPDIR", _old->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    // A copy would restore the variable a second time.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

private:
    std::optional<std::string> _old;
};

TEST(ScratchFolderTest, EachCallMakesANewEmptyFolderNamedAfterThePrefix)
{
    const std::string first = vellmoor::makeScratchFolder("vellmoor-test");
    const std::string second = vellmoor::makeScratchFolder("vellmoor-test");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const std::string& folder : {first, second}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_TRUE(fs::is_empty(folder)) << folder;
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(fs::path(folder).filename().string().rfind("vellmoor-test-", 0), 0u) << folder;
        EXPECT_EQ(fs::path(folder).parent_path(), fs::temp_directory_path());
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}

TEST(ScratchFolderTest, NoTemporaryFolderGivesNone)
{
    // Needs a name: an unnamed temporary would restore TMPDIR before the call below.
    const TemporaryDirectory missing(testing::TempDir() + "/no-such-folder/deeper");
    EXPECT_EQ(vellmoor::makeScratchFolder("vellmoor-test"), "");
}

}  // namespace

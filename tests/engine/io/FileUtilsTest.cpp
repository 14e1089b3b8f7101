/*
 * Checks how the shared FileUtils turns a name into a path, reads and lists what it finds, and
 * picks the writable folder. A relative name goes through the search paths in order and then the
 * root, and answers inside the root are remembered until the paths change or the cache is purged.
 * The tests set state on one shared object, so the root and search paths have to be in place
 * before the lookups that depend on them. Those about remembered answers and odd name shapes build
 * a temporary tree, since they add and delete files.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/PropertyValue.h"
#include "engine/io/PropertyList.h"
#include "tests/support/TestEngine.h"

using engine::FileUtils;
namespace fs = std::filesystem;

class FileUtilsTest : public vtest::HeadlessEngineTest {
protected:
    // Has to name the same folder as root() below, because the expected paths are built from that
    // one.
    std::string resourceRoot() const override { return vtest::fixturesDir("io/root"); }
    FileUtils& files() { return FileUtils::shared(); }
    std::string root() const { return vtest::fixturesDir("io/root"); }
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot)
{
    struct Case {
        std::vector<std::string> searchPaths;
        std::string name;
        std::string found;  // relative to the root; "" = not found
    };
    // With {"a", "b"}, shared.txt exists in both folders and the earlier one wins. A search path
    // that does not exist is passed over, as "missing" shows. With only "a" listed, b/only-b.txt
    // is not found under a and is then taken against the root itself.
    const Case cases[] = {
        {{"a", "b"}, "shared.txt", "a/shared.txt"},
        {{"b", "a"}, "shared.txt", "b/shared.txt"},
        {{}, "shared.txt", "shared.txt"},
        {{"missing", "b"}, "shared.txt", "b/shared.txt"},
        {{"a", "b"}, "only-b.txt", "b/only-b.txt"},
        {{"a"}, "b/only-b.txt", "b/only-b.txt"},
        {{"a", "b"}, "missing.txt", ""},
        {{"a", "b"}, "", ""},
    };
    for (const Case& c : cases) {
        files().setSearchPaths(c.searchPaths);
        // A failed lookup yields an empty string, not the bare root with a slash, so that case is
        // kept out of the joining.
        const std::string expected = c.found.empty() ? "" : root() + "/" + c.found;
        EXPECT_EQ(files().fullPathForFilename(c.name), expected) << c.name;
        EXPECT_EQ(files().isFileExist(c.name), !c.found.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, AddSearchPathFrontOrBack)
{
    files().addSearchPath("b");
    // The flag puts the new path in front, so "a" is tried first although it was added second.
    files().addSearchPath("a", true);
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "from a");
    // The same name is read again under another list, so the answer found through "a" must not
    // survive the change.
    files().setSearchPaths({});
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "from root");
}

TEST_F(FileUtilsTest, ARelativeRootIsTakenAgainstTheWorkingFolderOnce)
{
    const fs::path previous = fs::current_path();
    // The parent of the root becomes the working folder, which makes the relative name "root"
    // point at the fixture.
    fs::current_path(fs::path(root()).parent_path());
    files().setResourceRoot("root");
    files().setSearchPaths({"b"});
    const std::string found = files().fullPathForFilename("only-b.txt");
    // The working folder belongs to the whole process, so it is put back before the checks. That
    // also means the reads below run from a different folder than the one the root was resolved
    // against.
    fs::current_path(previous);
    EXPECT_EQ(found, root() + "/b/only-b.txt");
    // A resolved path resolves to itself, whatever the working folder is now.
    EXPECT_EQ(files().fullPathForFilename(found), found);
    EXPECT_EQ(files().getStringFromFile(found), "only b");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough)
{
    const std::string absolute = root() + "/b/only-b.txt";
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files().getStringFromFile(absolute), "only b");
    // An absolute name is still checked for existence; it is not handed back blindly.
    EXPECT_EQ(files().fullPathForFilename(root() + "/nothing-here.txt"), "");
}

TEST_F(FileUtilsTest, FilesAndFoldersAreDistinct)
{
    EXPECT_TRUE(files().isDirectoryExist("list"));
    EXPECT_FALSE(files().isFileExist("list"));
    EXPECT_TRUE(files().isFileExist("list/z.txt"));
    EXPECT_FALSE(files().isDirectoryExist("list/z.txt"));
    EXPECT_FALSE(files().isDirectoryExist("nowhere"));
    // Reading a folder gives nothing.
    EXPECT_EQ(files().getStringFromFile("list"), "");
}

TEST_F(FileUtilsTest, ReadsTextAndBytes)
{
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "from root");
    const std::vector<std::uint8_t> bytes = files().getDataFromFile("list/z.txt");
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'z'}));
    EXPECT_EQ(files().getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files().getDataFromFile("missing.txt").empty());
    // Into a buffer of the caller's: its old contents go, a missing file empties it.
    std::vector<std::uint8_t> buffer(64, 'x');
    // The buffer starts with 64 bytes and "from root" has nine, so a read that failed to shrink it
    // would leave x's behind the text.
    EXPECT_TRUE(files().readDataInto("shared.txt", buffer));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "from root");
    EXPECT_FALSE(files().readDataInto("missing.txt", buffer));
    EXPECT_TRUE(buffer.empty());
}

TEST_F(FileUtilsTest, ListsAFolderSorted)
{
    // Subfolders are listed among the files, by bare name and without descending into them:
    // inner.txt does not appear here.
    EXPECT_EQ(files().listFiles("list"), (std::vector<std::string>{"a.plist", "b.txt", "sub", "z.txt"}));
    // Folder names go through the search paths as well, so "sub" is found as list/sub.
    files().setSearchPaths({"list"});
    EXPECT_EQ(files().listFiles("sub"), (std::vector<std::string>{"inner.txt"}));
    EXPECT_TRUE(files().listFiles("nowhere").empty());
    EXPECT_TRUE(files().listFiles("shared.txt").empty());
}

TEST_F(FileUtilsTest, RewrittenPropertyListIsReadAgain)
{
    const std::string path = engine().tempDir() + "/changing.plist";
    auto write = [&](const engine::PropertyValue& value) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the next read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << engine::writePropertyList(value);
    };
    engine::PropertyMap first;
    first["v"] = engine::PropertyValue(1);
    write(engine::PropertyValue(first));
    // Read twice without a change in between, so that the rewrite below meets a list that has
    // already been loaded.
    EXPECT_EQ(files().readPropertyMap(path).at("v").asInt(), 1);
    EXPECT_EQ(files().readPropertyMap(path).at("v").asInt(), 1);

    engine::PropertyMap second;
    // The new value differs in type and length as well, so the file's size changes even if both
    // writes fall within one clock tick.
    second["v"] = engine::PropertyValue("a longer value");
    write(engine::PropertyValue(second));
    EXPECT_EQ(files().readPropertyMap(path).at("v").asString(), "a longer value");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemand)
{
    const std::string dir = engine().tempDir() + "/deep/er";
    files().setWritablePath(dir);
    // The path comes back with a slash at the end, ready for a file name to be appended. The
    // folder is looked for after both calls, so the test does not settle which of them creates it.
    EXPECT_EQ(files().getWritablePath(), dir + "/");
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgDataHome)
{
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer is only
    // compared with null, which tells a variable that was unset from one that was set but empty.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", engine().tempDir().c_str(), 1);
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath(), engine().tempDir() + "/vellmoor/");
    EXPECT_TRUE(fs::is_directory(engine().tempDir() + "/vellmoor"));
    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(FileUtilsTest, ResetForgetsRootAndSearchPaths)
{
    files().setSearchPaths({"a"});
    files().reset();
    EXPECT_TRUE(files().getResourceRoot().empty());
    EXPECT_TRUE(files().getSearchPaths().empty());
    // The fixture root does hold shared.txt, so the name fails here because no root is left to
    // look in.
    EXPECT_FALSE(files().isFileExist("shared.txt"));
}

TEST_F(FileUtilsTest, ResolutionsAreRememberedUntilTheRootPathsOrCacheChange)
{
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal below clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("vellmoor-resolutions-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sounds");
    std::ofstream(dir / "sounds" / "hit.mp3") << "x";
    files().setResourceRoot(dir.string());
    files().setSearchPaths({"sounds"});
    const std::string hit = (dir / "sounds" / "hit.mp3").string();
    EXPECT_EQ(files().fullPathForFilename("hit.mp3"), hit);
    EXPECT_EQ(files().resolvedPath("hit.mp3"), hit);
    // Asked before the file exists on purpose: this plants a remembered miss, the counterpart of
    // the remembered hit above.
    EXPECT_EQ(files().fullPathForFilename("late.mp3"), "");
    // Files come and go behind its back: the remembered answers stand...
    fs::remove(dir / "sounds" / "hit.mp3");
    std::ofstream(dir / "sounds" / "late.mp3") << "x";
    EXPECT_EQ(files().fullPathForFilename("hit.mp3"), hit);
    EXPECT_EQ(files().fullPathForFilename("late.mp3"), "");
    // ...until the search paths change or the cache is purged.
    files().addSearchPath("other");
    EXPECT_EQ(files().fullPathForFilename("hit.mp3"), "");
    EXPECT_EQ(files().fullPathForFilename("late.mp3"), (dir / "sounds" / "late.mp3").string());
    // The lookup above has just remembered hit.mp3 as missing, so bringing the file back changes
    // nothing until the purge.
    std::ofstream(dir / "sounds" / "hit.mp3") << "x";
    EXPECT_EQ(files().fullPathForFilename("hit.mp3"), "");
    files().purgeCache();
    EXPECT_EQ(files().fullPathForFilename("hit.mp3"), hit);
    // Paths inside the root are remembered too; other absolute names are
    // always asked afresh.
    EXPECT_EQ(files().fullPathForFilename(hit), hit);
    fs::remove(dir / "sounds" / "hit.mp3");
    EXPECT_EQ(files().fullPathForFilename(hit), hit);
    const fs::path outside = fs::temp_directory_path() / ("vellmoor-outside-" + std::to_string(::getpid()));
    std::ofstream(outside) << "x";
    EXPECT_EQ(files().fullPathForFilename(outside.string()), outside.string());
    fs::remove(outside);
    EXPECT_EQ(files().fullPathForFilename(outside.string()), "");
    fs::remove_all(dir);
}

TEST_F(FileUtilsTest, NamesOfEveryShapeResolveAsTheFileSystemSays)
{
    // The root's index answers for candidates inside it; paths with dots, a
    // linked folder and a search path outside the root give what asking the
    // file system gives.
    const fs::path dir = fs::temp_directory_path() / ("vellmoor-index-" + std::to_string(::getpid()));
    const fs::path outside = fs::temp_directory_path() / ("vellmoor-index-out-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::remove_all(outside);
    fs::create_directories(dir / "sounds" / "deep");
    fs::create_directories(dir / "images");
    fs::create_directories(outside / "extra");
    std::ofstream(dir / "sounds" / "hit.mp3") << "x";
    std::ofstream(dir / "sounds" / "deep" / "low.mp3") << "x";
    std::ofstream(dir / "images" / "a.png") << "x";
    std::ofstream(outside / "extra" / "e.txt") << "x";
    // The link's target lies outside the root, yet the expected result keeps the path through the
    // link. The second link points at nothing and counts as not found, although its entry exists
    // in the folder.
    fs::create_directory_symlink(outside / "extra", dir / "linked");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    // The root and "sounds/" end in a slash here, while the expected paths have single separators
    // throughout.
    files().setResourceRoot(dir.string() + "/");
    files().setSearchPaths({"sounds/", (outside / "extra").string(), "images"});
    const std::string r = dir.string();
    struct Case {
        std::string name;
        std::string found;  // "" = not found
        bool file;
    };
    // A name is joined to a search path before its dots are worked out: "../images/a.png" under
    // sounds becomes sounds/../images/a.png, which is images/a.png. "sounds//hit.mp3" matches in
    // none of the search paths and is found from the root, with the double slash reduced to one.
    const Case cases[] = {
        {"hit.mp3", r + "/sounds/hit.mp3", true},
        {"deep/low.mp3", r + "/sounds/deep/low.mp3", true},
        {"deep", r + "/sounds/deep", false},
        {"a.png", r + "/images/a.png", true},
        {"e.txt", (outside / "extra" / "e.txt").string(), true},
        {"linked/e.txt", r + "/linked/e.txt", true},
        {"./hit.mp3", r + "/sounds/hit.mp3", true},
        {"deep/../hit.mp3", r + "/sounds/hit.mp3", true},
        {"../images/a.png", r + "/images/a.png", true},
        {"sounds//hit.mp3", r + "/sounds/hit.mp3", true},
        {"dangling", "", false},
        {"missing.mp3", "", false},
        {r + "/images/a.png", r + "/images/a.png", true},
        {r + "/images/missing.png", "", false},
    };
    for (const Case& c : cases) {
        // Folders resolve to a path just as files do; the two checks below tell which kind was
        // found.
        EXPECT_EQ(files().fullPathForFilename(c.name), c.found) << c.name;
        EXPECT_EQ(files().isFileExist(c.name), !c.found.empty() && c.file) << c.name;
        EXPECT_EQ(files().isDirectoryExist(c.name), !c.found.empty() && !c.file) << c.name;
    }
    // A file added under the root is seen once the cache is purged.
    std::ofstream(dir / "images" / "late.png") << "x";
    files().purgeCache();
    EXPECT_EQ(files().fullPathForFilename("late.png"), r + "/images/late.png");
    fs::remove_all(dir);
    fs::remove_all(outside);
}

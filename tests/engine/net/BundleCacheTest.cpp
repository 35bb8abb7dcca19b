/*
 * Exercises a disk store of versioned byte bundles, where each name gets a folder and each version
 * a file inside it. The tests mostly go through the world's service and then check two things:
 * what it loads back, and the exact listing on disk, so a leftover file fails a test as surely as
 * a wrong byte. Refusals are read from the log, which is cleared first so that the count belongs
 * to one call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/net/BundleCache.h"
#include "tests/support/WorldTest.h"

namespace {

namespace fs = std::filesystem;

class BundleCacheTest : public testing_support::WorldTest {
protected:
    engine::BundleCache& Cache() { return World().Service<engine::BundleCache>(); }
    fs::path Root() const { return runtimeDataDir / "bundles"; }

    static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
    // Directories are listed along with files, as paths relative to `folder`, which must exist or
    // the iterator throws. That is why the expected lists hold "levels.0" as well as
    // "levels.0/6.bundle".
    static std::vector<std::string> FilesUnder(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            names.push_back(fs::relative(entry.path(), folder).string());
        }
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Initialised through the base fixture's Runtime(), which works because the base class is
    // constructed before this member.
    fs::path runtimeDataDir = Runtime().DataDir();
};

TEST_F(BundleCacheTest, StoredVersionLoadsBack) {
    EXPECT_FALSE(Cache().Has("levels.0", 5));
    EXPECT_FALSE(Cache().Load("levels.0", 5).has_value());

    ASSERT_TRUE(Cache().Store("levels.0", 5, Bytes("pictures")));
    EXPECT_TRUE(Cache().Has("levels.0", 5));
    // Versions match exactly: having 5 does not answer for 4.
    EXPECT_FALSE(Cache().Has("levels.0", 4));
    EXPECT_EQ(Cache().Path("levels.0", 5), Root() / "levels.0" / "5.bundle");
    EXPECT_EQ(Cache().Load("levels.0", 5), Bytes("pictures"));
}

TEST_F(BundleCacheTest, EmptyBundleIsStoredNotMissing) {
    ASSERT_TRUE(Cache().Store("empty", 1, {}));
    const auto loaded = Cache().Load("empty", 1);
    // The optional tells "stored with no bytes" from "not stored", so both layers are checked.
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->empty());
}

TEST_F(BundleCacheTest, NewVersionKeepsTheOldOneUntilPruned) {
    ASSERT_TRUE(Cache().Store("levels.0", 5, Bytes("five")));
    // Shares version 5 with the other name, so pruning that crossed names would delete it and
    // change the listing below.
    ASSERT_TRUE(Cache().Store("levels.1", 5, Bytes("other part")));
    // What a crash in the middle of an earlier write leaves behind.
    std::ofstream(Root() / "levels.0" / ".7.bundle.part") << "half";

    // Until the new version is recorded, the saved game still names 5: it must stay loadable.
    ASSERT_TRUE(Cache().Store("levels.0", 6, Bytes("six")));
    EXPECT_EQ(Cache().Load("levels.0", 5), Bytes("five"));
    EXPECT_EQ(Cache().Load("levels.0", 6), Bytes("six"));

    // Removes 5.bundle and the unfinished .7.bundle.part, although 7 is above the version kept.
    // Only 6.bundle stays in this folder, and levels.1 is untouched.
    EXPECT_TRUE(Cache().PruneExcept("levels.0", 6));
    EXPECT_EQ(FilesUnder(Root()),
              (std::vector<std::string>{"levels.0", "levels.0/6.bundle", "levels.1", "levels.1/5.bundle"}));
    EXPECT_EQ(Cache().Load("levels.0", 6), Bytes("six"));

    // Pruning a name never stored, or refused, touches nothing.
    EXPECT_TRUE(Cache().PruneExcept("levels.2", 6));
    Log().Clear();
    EXPECT_FALSE(Cache().PruneExcept("..", 6));
    EXPECT_EQ(Log().Count("Refused bundle name"), 1);
    EXPECT_EQ(FilesUnder(Root()),
              (std::vector<std::string>{"levels.0", "levels.0/6.bundle", "levels.1", "levels.1/5.bundle"}));
}

TEST_F(BundleCacheTest, StoringTheSameVersionAgainOverwritesIt) {
    ASSERT_TRUE(Cache().Store("levels.0", 5, Bytes("first")));
    ASSERT_TRUE(Cache().Store("levels.0", 5, Bytes("second")));
    EXPECT_EQ(Cache().Load("levels.0", 5), Bytes("second"));
    // One entry means the second write replaced the file and left no temporary one beside it.
    EXPECT_EQ(FilesUnder(Root() / "levels.0"), std::vector<std::string>{"5.bundle"});
}

TEST_F(BundleCacheTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // The NUL entry passes its length of 5 explicitly; without it the string would end at "nul",
    // an ordinary name. The last entry is one character over the longest accepted name.
    const std::vector<std::string> names = {"",
                                            ".",
                                            "..",
                                            "../outside",
                                            "a/b",
                                            "/abs",
                                            "a\\b",
                                            ".hidden",
                                            "with space",
                                            "tab\t",
                                            "new\nline",
                                            std::string("nul\0x", 5),
                                            std::string(101, 'n')};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Log().Clear();
        EXPECT_FALSE(Cache().Store(name, 1, Bytes("x")));
        EXPECT_EQ(Log().Count("Refused bundle name"), 1);
        EXPECT_FALSE(Cache().Has(name, 1));
        EXPECT_FALSE(Cache().Load(name, 1).has_value());
        EXPECT_TRUE(Cache().Path(name, 1).empty());
    }
    // Must run before the final Store, which creates the folder. Up to here, refused names have
    // not even caused the root to be made.
    EXPECT_FALSE(fs::exists(Root()));
    EXPECT_FALSE(fs::exists(runtimeDataDir.parent_path() / "outside"));
    // The accepted side of the length limit: 100 characters pass where 101 were refused.
    EXPECT_TRUE(Cache().Store(std::string(100, 'n'), 1, Bytes("x")));
}

TEST_F(BundleCacheTest, UnwritableFolderFailsWithALogLine) {
    fs::create_directories(runtimeDataDir);
    std::ofstream(runtimeDataDir / "not-a-folder") << "file";
    // The root is a regular file, so no folder can be made beneath it. Unlike removed permissions,
    // this also fails for a privileged user.
    engine::BundleCache cache(runtimeDataDir / "not-a-folder");
    EXPECT_FALSE(cache.Store("levels.0", 1, Bytes("x")));
    EXPECT_TRUE(Log().Contains("Could not write bundle"));
    EXPECT_FALSE(cache.Has("levels.0", 1));
}

}  // namespace

/*
 * Tests BundleArchive by writing archives with ArchiveFixture and reading them back from memory or
 * from a file. Good bundles must yield their files under tidied names, in archive order and
 * without a log line. Unsafe entries, exceeded caps and damaged input must refuse the whole bundle
 * with a single error line, which ExpectRefused checks after clearing the log. The last test calls
 * the name check directly, without an archive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/net/BundleArchive.h"
#include "tests/engine/net/ArchiveFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::BundleArchive;
using engine::BundleArchiveLimits;
using testing_support::ArchiveFixture;
using Format = ArchiveFixture::Format;
using Kind = ArchiveFixture::Kind;
using Bytes = std::vector<std::uint8_t>;

class BundleArchiveTest : public testing_support::WorldTest {
protected:
    /// Reads `bytes`, expecting a refusal in exactly one log line that holds every one of `words`.
    void ExpectRefused(const Bytes& bytes, const std::vector<std::string>& words, const BundleArchiveLimits& limits = {}) {
        Log().Clear();
        EXPECT_FALSE(BundleArchive::Read(bytes, limits, "test.tar").has_value());
        const auto lines = Log().Entries();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(lines[0].category, "web");
        EXPECT_TRUE(lines[0].message.starts_with("Refused bundle test.tar: ")) << lines[0].message;
        // Parts of the line are looked up separately, so the wording between them may change. An
        // empty list accepts whatever reason is given.
        for (const auto& word : words) EXPECT_NE(lines[0].message.find(word), std::string::npos) << lines[0].message;
    }
};

Bytes Text(std::string_view text) { return {text.begin(), text.end()}; }

// The length is spelled out because the text holds zero bytes; without it the string would end
// after the first 8.
const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Five entries that give four names: the folder is not listed, a leading "./" and a doubled slash
// are tidied away, and a file without bytes is kept. Tests refer to entries 1 and 4 by position.
std::vector<ArchiveFixture::Entry> GoodBundle() {
    return {{"tables/", "", Kind::Folder},
            {"tables/FilmLevels.csv", "objectimageid,film\r\nup_house,\"Up, the film\"\n"},
            {"./FilmsObjects/up_house.png", kPicture},
            {"FilmsObjects//empty.png", ""},
            ArchiveFixture::File("FilmsObjects/big.png", 200000)};
}

TEST_F(BundleArchiveTest, ReadsEveryFileOfTarTarGzAndZipInArchiveOrder) {
    for (const Format format : {Format::Tar, Format::TarGz, Format::Zip}) {
        SCOPED_TRACE(static_cast<int>(format));
        Log().Clear();
        const auto bundle = BundleArchive::Read(ArchiveFixture::Write(format, GoodBundle()));
        ASSERT_TRUE(bundle.has_value());
        EXPECT_TRUE(Log().Entries().empty());
        EXPECT_EQ(bundle->Names(), (std::vector<std::string>{"tables/FilmLevels.csv", "FilmsObjects/up_house.png",
                                                              "FilmsObjects/empty.png", "FilmsObjects/big.png"}));
        ASSERT_NE(bundle->Find("tables/FilmLevels.csv"), nullptr);
        EXPECT_EQ(*bundle->Find("tables/FilmLevels.csv"), Text(GoodBundle()[1].data));
        ASSERT_NE(bundle->Find("FilmsObjects/up_house.png"), nullptr);
        EXPECT_EQ(*bundle->Find("FilmsObjects/up_house.png"), Text(kPicture));
        ASSERT_NE(bundle->Find("FilmsObjects/empty.png"), nullptr);
        EXPECT_TRUE(bundle->Find("FilmsObjects/empty.png")->empty());
        // GoodBundle is built anew here, which works because File gives the same bytes for the
        // same name and size.
        EXPECT_EQ(*bundle->Find("FilmsObjects/big.png"), Text(GoodBundle()[4].data));
        EXPECT_TRUE(bundle->Contains("FilmsObjects/empty.png"));
        // Folders are no entries of their own, and a lookup needs the full path with its
        // extension.
        for (const char* absent : {"tables", "tables/", "FilmLevels.csv", "FilmsObjects/up_house", ""}) {
            EXPECT_FALSE(bundle->Contains(absent)) << absent;
            EXPECT_EQ(bundle->Find(absent), nullptr) << absent;
        }
    }
}

TEST_F(BundleArchiveTest, UnsafeEntriesRefuseTheWholeBundle) {
    struct Case {
        std::string what;
        ArchiveFixture::Entry entry;
        std::vector<std::string> words;  ///< what the log line says
    };
    // Links are refused whatever they point at, even a plain name in the same folder, and a
    // folder's name is checked as strictly as a file's. The second copy repeats the good entry
    // written ahead of each case, and the hard link points at that same entry.
    const std::vector<Case> cases = {
        {"parent folder", {"../x", "x"}, {"\"../x\"", "\"..\""}},
        {"parent folder further down", {"a/../../x", "x"}, {"\"a/../../x\"", "\"..\""}},
        {"absolute path", {"/etc/vf-x", "x"}, {"\"/etc/vf-x\"", "absolute"}},
        {"backslash", {"a\\..\\x", "x"}, {"backslash"}},
        {"symbolic link", {"FilmsObjects/a.png", "", Kind::SymbolicLink, "/etc/passwd"}, {"\"FilmsObjects/a.png\"", "symbolic link"}},
        {"link to a safe name", {"FilmsObjects/b.png", "", Kind::SymbolicLink, "a.png"}, {"symbolic link"}},
        {"hard link", {"FilmsObjects/b.png", "", Kind::HardLink, "tables/Films.csv"}, {"\"FilmsObjects/b.png\"", "hard link"}},
        {"fifo", {"tables/pipe", "", Kind::Fifo}, {"\"tables/pipe\"", "fifo"}},
        {"device", {"tables/tty", "", Kind::CharDevice}, {"\"tables/tty\"", "device"}},
        {"unsafe folder", {"../up/", "", Kind::Folder}, {"\"..\""}},
        {"second copy", {"tables/Films.csv", "again"}, {"\"tables/Films.csv\"", "twice"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad entry comes after a good one: what was read before is dropped too.
        ExpectRefused(ArchiveFixture::Write(Format::Tar, {{"tables/Films.csv", "filmid\n"}, c.entry}), c.words);
    }
    // Zip keeps links and folders in its own way.
    ExpectRefused(ArchiveFixture::Write(Format::Zip, {{"a.png", "", Kind::SymbolicLink, "../../x"}}),
                  {"\"a.png\"", "symbolic link"});
    ExpectRefused(ArchiveFixture::Write(Format::Zip, {{"../x", "x"}}), {"\"../x\"", "\"..\""});
}

TEST_F(BundleArchiveTest, CapsOnEntriesAndBytes) {
    BundleArchiveLimits limits;
    // The caps are inclusive: three files of 100, 100 and 50 bytes meet both the count and the
    // total of 250, while 51 in the last makes 251 and is refused. A file of 5000 bytes breaks the
    // entry cap and the total at once, and the entry cap is the one reported.
    limits.maxEntries = 3;
    limits.maxEntryBytes = 100;
    limits.maxTotalBytes = 250;
    const auto file = ArchiveFixture::File;
    struct Case {
        std::string what;
        std::vector<ArchiveFixture::Entry> entries;
        std::vector<std::string> words;  ///< empty when the bundle is read
    };
    const std::vector<Case> cases = {
        {"every cap reached exactly", {file("a", 100), file("b", 100), file("c", 50)}, {}},
        {"one byte over the entry cap", {file("a", 10), file("b", 101)}, {"\"b\"", "100 bytes for one entry"}},
        {"far over the entry cap", {file("a", 5000)}, {"\"a\"", "100 bytes for one entry"}},
        {"one entry too many", {file("a", 1), file("b", 1), file("c", 1), file("d", 1)}, {"more than 3 entries"}},
        {"folders count as entries", {{"f/", "", Kind::Folder}, file("f/a", 1), file("f/b", 1), file("f/c", 1)},
         {"more than 3 entries"}},
        {"total over its cap", {file("a", 100), file("b", 100), file("c", 51)}, {"\"c\"", "cap of 250 bytes"}},
    };
    for (const Format format : {Format::Tar, Format::TarGz, Format::Zip}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what + " in format " + std::to_string(static_cast<int>(format)));
            const Bytes bytes = ArchiveFixture::Write(format, c.entries);
            if (c.words.empty()) {
                const auto bundle = BundleArchive::Read(bytes, limits);
                ASSERT_TRUE(bundle.has_value());
                // The case that is read holds files only, so names and entries are equal in
                // number.
                EXPECT_EQ(bundle->Names().size(), c.entries.size());
            } else {
                ExpectRefused(bytes, c.words, limits);
            }
        }
    }
}

TEST_F(BundleArchiveTest, TruncatedEmptyAndGarbageInputIsRefused) {
    const std::vector<ArchiveFixture::Entry> entries = {ArchiveFixture::File("tables/Films.csv", 3000),
                                                        ArchiveFixture::File("FilmsObjects/a.png", 3000)};
    for (const Format format : {Format::Tar, Format::TarGz, Format::Zip}) {
        SCOPED_TRACE(static_cast<int>(format));
        const Bytes whole = ArchiveFixture::Write(format, entries);
        ASSERT_TRUE(BundleArchive::Read(whole).has_value());
        // Shows that the noise did not compress, so the cuts at a quarter and three quarters land
        // inside file data in every format.
        ASSERT_GT(whole.size(), 6000u);
        // Cut inside the first file, inside the second, and just before the end (for a plain tar
        // before its end blocks: a tar cut there still holds every file whole, and reads).
        const std::size_t end = format == Format::Tar ? whole.size() - 1024 : whole.size();
        // In the tar, 3000 bytes are padded to 3072, so the third cut falls in the 72 bytes of
        // padding after the last file. In the zip it takes away the closing record of 22 bytes and
        // part of the directory before it.
        for (const std::size_t kept : {whole.size() / 4, whole.size() * 3 / 4, end - 40}) {
            SCOPED_TRACE(kept);
            ExpectRefused(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)), {});
        }
    }
    ExpectRefused({}, {"empty"});
    ExpectRefused(Text("objectimageid,filmid\nup_house,up\n"), {"not a whole zip or tar archive"});
    Bytes noise(4096);
    // A fixed formula, so every run tries the same noise.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    ExpectRefused(noise, {"not a whole zip or tar archive"});
    // A gzip stream that holds no archive.
    Bytes gzipped = ArchiveFixture::Write(Format::TarGz, entries);
    ExpectRefused(Bytes(gzipped.begin(), gzipped.begin() + 30), {});
}

TEST_F(BundleArchiveTest, ReadsAFileAndRefusesAMissingOne) {
    testing_support::TempFolder folder;
    // The name says tar while the contents are gzipped, so the reader has to recognise the format
    // from the bytes.
    const auto file = folder.Path() / "levels-5-0.tar";
    const Bytes bytes = ArchiveFixture::Write(Format::TarGz, GoodBundle());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before ReadFile opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    const auto bundle = BundleArchive::ReadFile(file);
    ASSERT_TRUE(bundle.has_value());
    EXPECT_EQ(bundle->Names().size(), 4u);
    EXPECT_EQ(*bundle->Find("FilmsObjects/up_house.png"), Text(kPicture));

    BundleArchiveLimits small;
    // The table and the small picture stay below this cap, so big.png with its 200000 bytes is the
    // entry named in the refusal.
    small.maxEntryBytes = 1000;
    Log().Clear();
    EXPECT_FALSE(BundleArchive::ReadFile(file, small).has_value());
    EXPECT_EQ(Log().Count("Refused bundle " + file.string() + ": entry \"FilmsObjects/big.png\""), 1);

    Log().Clear();
    EXPECT_FALSE(BundleArchive::ReadFile(folder.Path() / "absent.tar").has_value());
    EXPECT_EQ(Log().Count("absent.tar: it cannot be read"), 1);
}

// Needs no log, since CheckedName hands its reason back through why.
TEST(BundleArchiveNameTest, NamesAreKeptInsideTheirFolder) {
    // Each pair is the raw name and the tidied one: empty parts, "." parts and a closing slash go
    // away. Dots are refused only as a part that is exactly "..", so "..a", "b.." and "..." stay.
    const std::vector<std::pair<std::string, std::string>> kept = {
        {"tables/Films.csv", "tables/Films.csv"},
        {"./tables/Films.csv", "tables/Films.csv"},
        {"a//b/./c", "a/b/c"},
        {"folder/", "folder"},
        {"..a/b..", "..a/b.."},
        {"...", "..."},
    };
    for (const auto& [raw, name] : kept) {
        std::string why;
        EXPECT_EQ(BundleArchive::CheckedName(raw, why), name) << raw;
    }
    // Any ".." part is refused, even in "a/../b", which would not leave the folder; it is not
    // resolved. Each refusal must also give a reason.
    for (const std::string raw : {"..", "../", "a/..", "a/../b", "/a", "//a", "a\\b"}) {
        std::string why;
        EXPECT_FALSE(BundleArchive::CheckedName(raw, why).has_value()) << raw;
        EXPECT_FALSE(why.empty()) << raw;
    }
}

}  // namespace

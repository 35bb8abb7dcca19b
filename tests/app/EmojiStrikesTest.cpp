// The interface's emoji drawn ahead (tools/interface_emoji) against the emoji font itself: the
// same pixels, and a file that does not fit the installed font is left alone.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/EmojiStrikes.h"
#include "app/FontCache.h"
#include "tests/app/HeadlessGameFolder.h"

namespace {

namespace fs = std::filesystem;

// VF_BINARY_DIR must be a string literal, since it is joined to the rest of the path at compile
// time.
const fs::path kBuiltStrikes = VF_BINARY_DIR "/assets/Interface/Emoji.strikes";

/// Screens with emoji on their labels: the menu, the store (once the menu takes taps), the first
/// level as it opens and once its first card is closed.
constexpr const char* kScreens =
    "wait 0.8\nscreenshot menu\n"
    "wait 3.5\ntap StoreButton\nwait 1.5\nscreenshot store\nkey back\nwait 1\n"
    "tap PlayButton\nwait 1.2\nscreenshot opening\n"
    "tap Close\nwait 0.6\nscreenshot level\n";
// The names the script gives its screenshots, in the order they are taken. Draw reads the pictures
// back by these names, so a screenshot added to the script is compared only once it is listed here
// too.
constexpr const char* kShots[] = {"menu", "store", "opening", "level"};

// Replaces the whole file, so a shorter content leaves no tail of the earlier one behind; the cut
// files below depend on that.
void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Draws the same scripted screens on different asset folders and encodes strikes files in memory.
// The tests need an installed colour emoji font and are skipped where there is none.
class EmojiStrikesTest : public ::testing::Test, protected testing_support::HeadlessGameFolder {
protected:
    void SetUp() override {
        // Skipping leaves SetUp before TTF_Init, yet TearDown still runs, so it repeats this
        // condition to keep TTF_Quit paired with TTF_Init.
        if (files_.emoji.empty()) GTEST_SKIP() << "no colour emoji font installed";
        ASSERT_EQ(TTF_Init(), 0);
        // The font file's size is how a strikes file is matched to its font: Load refuses a file
        // when the size it is given differs from the one encoded.
        fontBytes_ = fs::file_size(files_.emoji);
    }
    void TearDown() override {
        if (!files_.emoji.empty()) TTF_Quit();
    }

    /// The built assets with `strikes` as the interface's emoji (none when empty).
    fs::path AssetsWith(const std::string& name, const std::optional<std::vector<std::uint8_t>>& strikes) {
        const fs::path built = VF_BINARY_DIR "/assets";
        const fs::path assets = folder_ / name;
        fs::create_directories(assets);
        // Everything but Interface is linked rather than copied. Leaving that folder out keeps the
        // build's own strikes file from being found, and makes Write create a real folder instead
        // of writing through a link into the build.
        for (const auto& entry : fs::directory_iterator(built)) {
            if (entry.path().filename() != "Interface") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        }
        // No value means no file at all, while an empty vector would still write an empty file.
        if (strikes) Write(assets / "Interface" / "Emoji.strikes", *strikes);
        return assets;
    }

    /// The screens drawn by a fresh game on `assets`, with a fixed clock and seed.
    std::vector<engine::PngImage> Draw(const fs::path& assets, const std::string& name) {
        app::AppOptions options = Options();
        options.assetsDir = assets;
        // Each name has its own data folder, so one game's saved progress cannot change the
        // screens of the next.
        options.dataDir = folder_ / (name + "-data");
        options.screenshotDir = folder_ / (name + "-shots");
        options.fixedClockStart = engine::DateTime::FromParts(2026, 12, 22, 18);
        options.seed = 7;
        std::vector<engine::PngImage> frames;
        {
            // The game lives only in this block, so it is gone before its pictures are read.
            app::App game(options, std::get<app::Script>(app::Script::Parse(kScreens, name)));
            // A failed start gives no frames, which the callers' size checks report.
            if (!game.Start()) return frames;
            while (game.RunFrame()) {
            }
            game.GetWorld().Quit();
        }
        for (const char* shot : kShots) {
            // A missing picture is left out and later ones move up a place, so compare the number
            // of frames before comparing by index.
            if (auto frame = ReadPng(options.screenshotDir / (std::string(shot) + ".png"))) frames.push_back(*frame);
        }
        return frames;
    }

    /// A few runs drawn by the font, with what it covers.
    std::vector<std::uint8_t> Encode(const std::vector<std::string>& runs, std::uint64_t fontBytes) {
        // Opening the font needs SDL_ttf started, which SetUp has done. The pictures, the height
        // and the coverage all come from this one font, so they agree with each other.
        app::FontCache fonts(files_);
        std::vector<app::EmojiStrikes::Drawn> drawn;
        for (const std::string& run : runs) drawn.push_back(app::EmojiStrikes::Draw(fonts.Emoji(), run));
        return app::EmojiStrikes::Encode(fontBytes, TTF_FontHeight(fonts.Emoji()),
                                         app::EmojiStrikes::Coverage(fonts.Emoji()), drawn);
    }

    app::FontFiles files_ = app::FontFiles::FindInstalled();
    std::uint64_t fontBytes_ = 0;
};

TEST_F(EmojiStrikesTest, ScreensDrawTheSamePixelsWithTheEmojiDrawnAheadAsWithTheFont) {
    // Checked first because a missing or refused file would leave every emoji to the font, and the
    // comparison below would then pass without having tested anything.
    const auto built = app::EmojiStrikes::Load(kBuiltStrikes, fontBytes_);
    ASSERT_TRUE(built) << "the build drew no interface emoji into " << kBuiltStrikes;
    for (const char* run : {"⚙️", "🛒", "🚪", "🧸", "♾️"}) EXPECT_TRUE(built->Find(run)) << run;

    std::ifstream in(kBuiltStrikes, std::ios::binary);
    // The extra brackets round the first iterator keep this from being read as a function
    // declaration.
    const std::vector<std::uint8_t> all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without the file, with it, and with only some runs in it (the others drawn by the font).
    const auto byFont = Draw(AssetsWith("none", std::nullopt), "none");
    const auto ahead = Draw(AssetsWith("all", all), "all");
    const auto some = Draw(AssetsWith("some", Encode({"🛒", "⚙️"}, fontBytes_)), "some");
    // Comparing with the number of shots, not just between the runs, stops three empty results
    // from passing as equal.
    ASSERT_EQ(byFont.size(), std::size(kShots));
    ASSERT_EQ(ahead.size(), byFont.size());
    ASSERT_EQ(some.size(), byFont.size());
    for (std::size_t i = 0; i < byFont.size(); ++i) {
        EXPECT_TRUE(ahead[i].pixels == byFont[i].pixels) << kShots[i] << ": the emoji drawn ahead differ";
        EXPECT_TRUE(some[i].pixels == byFont[i].pixels) << kShots[i] << ": some emoji drawn ahead differ";
    }
}

TEST_F(EmojiStrikesTest, AFileDamagedOrDrawnFromAnotherFontIsNotUsed) {
    // The family and the keycap are several code points each but one run, so the three strings
    // make three pictures.
    const std::vector<std::uint8_t> good = Encode({"🎬", "👨‍👩‍👧", "1️⃣"}, fontBytes_);
    const fs::path file = folder_ / "Emoji.strikes";
    Write(file, good);
    const auto strikes = app::EmojiStrikes::Load(file, fontBytes_);
    ASSERT_TRUE(strikes);
    EXPECT_EQ(strikes->Size(), 3u);
    const auto* clapper = strikes->Find("🎬");
    ASSERT_TRUE(clapper);
    EXPECT_GT(clapper->width, 0);
    EXPECT_TRUE(clapper->pixels);
    // Find looks for a picture in the file, while Provides asks whether the font covers a
    // character. The camera was not drawn here but is covered; the letter is not.
    EXPECT_FALSE(strikes->Find("🎥"));
    EXPECT_TRUE(strikes->Provides(U'🎥'));
    EXPECT_FALSE(strikes->Provides(U'a'));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint64_t fontBytes;
    };
    // The first case keeps the bytes intact and changes only the expected font size. The others
    // keep the size and cut the file at the part they name, so each stage of loading meets data
    // that ends too soon.
    std::vector<Case> cases = {
        {"another font", good, fontBytes_ + 1},
        {"empty", {}, fontBytes_},
        {"the header cut", {good.begin(), good.begin() + 20}, fontBytes_},
        {"the ranges cut", {good.begin(), good.begin() + 40}, fontBytes_},
        {"the last picture cut", {good.begin(), good.end() - 4}, fontBytes_},
    };
    std::vector<std::uint8_t> magic = good;
    // Only the first byte changes, so nothing else can cause the refusal.
    magic[0] = 'X';
    cases.push_back({"another kind of file", magic, fontBytes_});
    for (const Case& c : cases) {
        Write(file, c.bytes);
        EXPECT_FALSE(app::EmojiStrikes::Load(file, c.fontBytes)) << c.what;
    }
    // A file that does not exist gives an empty result, just as a damaged one does.
    EXPECT_FALSE(app::EmojiStrikes::Load(folder_ / "missing.strikes", fontBytes_));
}

}  // namespace

/*
 * Runs the config and settings services against documents read from files and served over loopback
 * HTTP. Both are fed by one document source, so a single fetch reaches the two of them, but they
 * take values differently: settings change when a frame hands the document out, while config holds
 * fetched values back until Activate. A fetch that fails leaves the values in force and writes one
 * log line. The address has to be set before the fetch that should use it, and results appear only
 * after frames have been stepped.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/services/remote/LocalRemoteConfig.h"
#include "game/services/remote/LocalRemoteSettings.h"
#include "game/services/remote/RemoteConfigService.h"
#include "game/services/remote/RemoteSettingsService.h"
#include "tests/game/services/remote/RemoteFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using remote_testing::RemoteTest;

// The values differ from the defaults set below (showAds 0 against 1, the text "7" against "1"),
// so an answer shows where it came from. fullAds has no default at all.
constexpr const char* kGood = R"({"config": {"showAds": 0, "showNoMoreLivesAds": "7", "fullAds": 9},
                                 "settings": {"RateD": 4, "Test2": "first"}})";

class RemoteServicesTest : public RemoteTest {
protected:
    RemoteConfigService& Config() { return RemoteConfigService::Of(World()); }
    // The first use creates the service, and that alone sets a fetch going, which is why some
    // tests call this without using the result.
    RemoteSettingsService& Settings() { return RemoteSettingsService::Of(World()); }

    /// Defaults of the kinds the switches use.
    void SetDefaults() {
        Config().SetDefaults({{"showAds", std::int64_t{1}}, {"showNoMoreLivesAds", std::string("1")}});
    }
    // Fetches and waits but does not activate, so tests can look at the state in between.
    void FetchConfig() {
        Config().Fetch();
        ASSERT_TRUE(WaitForFetch());
    }
};

TEST_F(RemoteServicesTest, ConfigAnswersDefaultsUntilFetchedValuesAreActivated) {
    WriteDocument(kGood);
    SetDefaults();
    std::vector<bool> completions;
    // The listener is added before the fetch starts, so the completion cannot be missed.
    Config().FetchCompleted().Add([&](bool ok) { completions.push_back(ok); });
    EXPECT_EQ(Config().GetInt64("showAds"), 1);
    EXPECT_EQ(Config().GetString("showNoMoreLivesAds"), "1");
    EXPECT_EQ(Config().GetInt64("fullAds"), 0);  // no default, nothing fetched

    FetchConfig();
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(Config().GetInt64("showAds"), 1) << "fetched values wait for the activation";
    // Activate answers whether it put anything new in force: true for the document just fetched,
    // then false because nothing has arrived since.
    EXPECT_TRUE(Config().Activate());
    EXPECT_FALSE(Config().Activate()) << "nothing new arrived since";
    EXPECT_EQ(Config().GetInt64("showAds"), 0);
    EXPECT_EQ(Config().GetString("showNoMoreLivesAds"), "7");
    EXPECT_EQ(Config().GetInt64("fullAds"), 9);
    // A whole number can also be read as text. The other direction is stricter, as the test on
    // reading text as a number shows.
    EXPECT_EQ(Config().GetString("fullAds"), "9");
    EXPECT_EQ(RemoteLines(), 0);
}

TEST_F(RemoteServicesTest, ConfigRefusesAFetchedValueOfAnotherKindThanItsDefault) {
    struct Case {
        const char* document;
        const char* line;
    };
    // Text "1" is not accepted for a switch whose default is the number 1, nor 5 for one whose
    // default is text. The default sets the kind, so it has to be known for the mismatch to be
    // noticed.
    const Case cases[] = {
        {R"({"config": {"showAds": "1"}})", "Remote config \"showAds\" ignored: it is text, expected a whole number"},
        {R"({"config": {"showNoMoreLivesAds": 5}})",
         "Remote config \"showNoMoreLivesAds\" ignored: it is a whole number, expected text"},
    };
    for (const auto& c : cases) {
        Log().Clear();
        WriteDocument(c.document);
        SetDefaults();
        FetchConfig();
        Config().Activate();
        // No good value was ever activated in this test, so a refused one leaves the default
        // answering.
        EXPECT_EQ(Config().GetInt64("showAds"), 1) << c.document;
        EXPECT_EQ(Config().GetString("showNoMoreLivesAds"), "1") << c.document;
        EXPECT_TRUE(Log().Contains(c.line)) << c.document;
        EXPECT_EQ(RemoteLines(), 1) << c.document;
    }
}

TEST_F(RemoteServicesTest, BadFetchesKeepTheLastGoodValuesOfBothServices) {
    WriteDocument(kGood);
    SetDefaults();
    ASSERT_TRUE(WaitForFetch());  // the settings fetch of their creation
    FetchConfig();
    Config().Activate();
    ASSERT_EQ(Config().GetInt64("showAds"), 0);
    ASSERT_EQ(Settings().GetInt("RateD"), 4);

    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* line;
    };
    // Each spoil step runs at the start of its own pass. The first two damage the file's contents,
    // and the others point the source at something that cannot be read as a regular file.
    const Case cases[] = {
        {"bad JSON", [&] { WriteDocument("{\"config\": "); }, "refused: not valid JSON"},
        {"not an object", [&] { WriteDocument("42"); }, "refused: not a JSON object"},
        {"missing file", [&] { Source().SetAddress(DocumentPath() + ".gone"); },
         "not fetched: cannot open the file; the values in force stay"},
        // Neither waits for a writer: a frame loop that did would freeze here.
        {"a FIFO",
         [&] {
             const std::string fifo = DocumentPath() + ".fifo";
             ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
             Source().SetAddress(fifo);
         },
         "not fetched: not a regular file; the values in force stay"},
        {"a folder", [&] { Source().SetAddress(Runtime().DataDir().string()); }, "not fetched: not a regular file"},
    };
    for (const auto& c : cases) {
        Log().Clear();
        c.spoil();
        int updates = 0;
        // The listeners capture locals of this pass by reference, so they are held by handles
        // local to the pass and must not outlive it.
        auto listener = Settings().Updated().Listen([&] { ++updates; });
        std::vector<bool> completions;
        auto completed = Config().FetchCompleted().Listen([&](bool ok) { completions.push_back(ok); });
        FetchConfig();
        Config().Activate();
        // A failed fetch still completes, with false, so whoever waits for the end is told. The
        // settings service raises no update, because none of its values changed.
        EXPECT_EQ(completions, std::vector<bool>{false}) << c.name;
        EXPECT_EQ(updates, 0) << c.name;
        // The expected 0 and 4 come from the good document. The default for showAds is 1, so
        // falling back to defaults would show up here.
        EXPECT_EQ(Config().GetInt64("showAds"), 0) << c.name;
        EXPECT_EQ(Settings().GetInt("RateD"), 4) << c.name;
        EXPECT_TRUE(Log().Contains(c.line)) << c.name;
        // Two services depend on this fetch, yet the failure is logged once.
        EXPECT_EQ(RemoteLines(), 1) << c.name;
        // Puts the normal address back, so that a case which moved it does not affect the next
        // one.
        Source().SetAddress(DocumentPath());
    }
}

TEST_F(RemoteServicesTest, ANewDocumentReplacesValuesButARefusedKeyKeepsItsOldOne) {
    WriteDocument(kGood);
    Settings();
    SetDefaults();
    FetchConfig();
    Config().Activate();
    // Covers the three fates of a key. showAds is sent but unusable, so it keeps 0;
    // showNoMoreLivesAds is left out, so its default returns; fullAds is usable and goes from 9 to
    // 2.
    WriteDocument(R"({"config": {"showAds": [0], "fullAds": 2}, "settings": {"RateD": null}})");
    // Only the config fetch is requested, yet the settings expectations below depend on this same
    // document, since both services are fed by it.
    FetchConfig();
    Config().Activate();
    EXPECT_EQ(Config().GetInt64("showAds"), 0) << "refused: the last good value stays";
    EXPECT_EQ(Config().GetString("showNoMoreLivesAds"), "1") << "left out: back to the default";
    EXPECT_EQ(Config().GetInt64("fullAds"), 2);
    EXPECT_EQ(Settings().GetInt("RateD"), 4);
    // Test2 was left out and not refused, so it disappears. RateD was refused as null, so its old
    // 4 remains.
    EXPECT_FALSE(Settings().HasKey("Test2"));
}

TEST_F(RemoteServicesTest, ConfigReadsTextAsANumberOnlyWhenItIsExactlyOne) {
    // No defaults are set, so any text is accepted as it stands and the reading alone decides. The
    // whole text must be a number: "12 " with its trailing space gives 0 and not 12, and so does
    // the empty text.
    WriteDocument(R"({"config": {"a": "12", "b": "12 ", "c": "x", "d": "", "e": "-3"}})");
    FetchConfig();
    Config().Activate();
    EXPECT_EQ(Config().GetInt64("a"), 12);
    EXPECT_EQ(Config().GetInt64("b"), 0);
    EXPECT_EQ(Config().GetInt64("c"), 0);
    EXPECT_EQ(Config().GetInt64("d"), 0);
    EXPECT_EQ(Config().GetInt64("e"), -3);
    EXPECT_EQ(Config().GetString("nothing"), "");
}

TEST_F(RemoteServicesTest, SettingsArriveByThemselvesAndOnRequest) {
    WriteDocument(kGood);
    int updates = 0;
    // Nothing here asks for a fetch: creating the service starts one. The listener is still in
    // time, because the result is handed out only in a later frame.
    Settings().Updated().Add([&] { ++updates; });
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Settings().GetString("Test2"), "first");

    WriteDocument(R"({"settings": {"Test2": "second"}})");
    Settings().FetchNow();
    EXPECT_EQ(Settings().GetString("Test2"), "first") << "values change only when a frame hands them out";
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Settings().GetString("Test2"), "second");
}

TEST_F(RemoteServicesTest, SettingsReadsOfAnotherKindAnswerTheDefault) {
    // "huge" is a whole number above the int limit of 2147483647, and "vast" is beyond the largest
    // float, about 3.4e38. Both are legal in the document and fail only when read as the narrower
    // type.
    WriteDocument(R"({"settings": {"flag": true, "whole": 3, "fraction": 2.5, "text": "t",
                                   "huge": 3000000000, "vast": 1e300}})");
    Settings();
    ASSERT_TRUE(WaitForFetch());
    auto& s = Settings();
    EXPECT_TRUE(s.GetBool("flag"));
    EXPECT_EQ(s.GetInt("whole"), 3);
    // Reading a whole number as a float is allowed and logs nothing, while reading the fraction
    // 2.5 as an int, further down, is refused and not rounded.
    EXPECT_FLOAT_EQ(s.GetFloat("whole"), 3.0f);
    EXPECT_FLOAT_EQ(s.GetFloat("fraction"), 2.5f);
    EXPECT_EQ(s.GetString("text"), "t");
    EXPECT_EQ(RemoteLines(), 0);

    struct Case {
        std::function<bool()> readsDefault;
        const char* line;
    };
    // Each read passes its own default and reports whether that default came back. A null line
    // marks the missing key, which is an ordinary case: it answers 9 without logging.
    const Case cases[] = {
        {[&] { return s.GetBool("whole", true); },
         "Remote setting \"whole\" read as true or false but it is a whole number; using the default"},
        {[&] { return s.GetInt("fraction", -1) == -1; },
         "Remote setting \"fraction\" read as a whole number but it is a fraction; using the default"},
        {[&] { return s.GetInt("huge", -1) == -1; }, "Remote setting \"huge\" is too large a number"},
        {[&] { return s.GetFloat("vast", -1) == -1; }, "Remote setting \"vast\" is too large a number"},
        {[&] { return s.GetFloat("text", -1) == -1; },
         "Remote setting \"text\" read as a number but it is text; using the default"},
        {[&] { return s.GetString("flag", "d") == "d"; },
         "Remote setting \"flag\" read as text but it is true or false; using the default"},
        {[&] { return s.GetInt("absent", 9) == 9; }, nullptr},
    };
    for (const auto& c : cases) {
        Log().Clear();
        EXPECT_TRUE(c.readsDefault()) << (c.line ? c.line : "absent");
        if (c.line) {
            EXPECT_TRUE(Log().Contains(c.line)) << c.line;
        }
        // Exactly one line per mismatched read, and none for the missing key.
        EXPECT_EQ(RemoteLines(), c.line ? 1 : 0);
    }
}

TEST_F(RemoteServicesTest, FileAddressesMayBeWrittenAsFileUrls) {
    WriteDocument(kGood);
    // The path follows the scheme directly, so the same file is reached as with the bare path.
    Source().SetAddress("file://" + DocumentPath());
    Settings().FetchNow();
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(Settings().GetInt("RateD"), 4);
}

TEST_F(RemoteServicesTest, ADocumentTooLargeIsNotRead) {
    // The padding alone is 1048576 bytes, so the JSON around it takes the file over the limit. The
    // raw string ends with the opening quote of the value and the last piece closes it, which
    // keeps the document valid: only its size can be the reason for refusing it.
    WriteDocument(R"({"settings": {"pad": ")" + std::string(RemoteDocumentSource::kMaxBytes, 'x') + "\"}}");
    Settings();
    ASSERT_TRUE(WaitForFetch());
    EXPECT_FALSE(Settings().HasKey("pad"));
    EXPECT_TRUE(Log().Contains("not fetched: larger than 1048576 bytes"));
}

TEST_F(RemoteServicesTest, ScriptedBackendsReplaceTheLocalOnes) {
    struct Scripted final : RemoteSettingsService {
        bool HasKey(const std::string&) const override { return true; }
        bool GetBool(const std::string&, bool) const override { return true; }
        float GetFloat(const std::string&, float) const override { return 1; }
        int GetInt(const std::string&, int) const override { return 77; }
        std::string GetString(const std::string&, const std::string&) const override { return "s"; }
        void FetchNow() override {}
        engine::EventList<>& Updated() override { return updated; }
        engine::EventList<> updated;
    };
    // The service is registered under the interface type, which is the type that
    // RemoteSettingsService::Of looks up. Registered as Scripted it would not take the local one's
    // place.
    World().SetService<RemoteSettingsService>(std::make_unique<Scripted>());
    EXPECT_EQ(Settings().GetInt("any"), 77);
}

/// A world on the shipped assets that never sets an address.
class ShippedRemoteTest : public testing_support::WorldTest {
protected:
    ShippedRemoteTest() : WorldTest(Options()) {}
    // Static because it is called to build the argument of the base constructor, before the object
    // exists.
    static engine::HeadlessRuntime::Options Options() {
        engine::HeadlessRuntime::Options options;
        options.assetsDir = std::string(VF_SOURCE_DIR) + "/assets";
        return options;
    }
};

TEST_F(ShippedRemoteTest, TheShippedDocumentIsTheAddressByDefault) {
    auto& source = World().Service<RemoteDocumentSource>();
    EXPECT_EQ(source.Address(), "remote/default.json");
    bool updated = false;
    // This creates the service and so starts the fetch. It has to come before the loop, which
    // would otherwise find nothing in flight and end at once.
    RemoteSettingsService::Of(World()).Updated().Add([&] { updated = true; });
    // Allows at least ten seconds: up to 10000 passes of one millisecond each. The sleep gives the
    // file read real time, and the Step hands its result out.
    for (int i = 0; i < 10000 && source.Fetching(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
    }
    EXPECT_TRUE(updated);
    EXPECT_TRUE(RemoteSettingsService::Of(World()).HasKey("RateD"));
}

/// The document served over HTTP on loopback.
class RemoteHttpTest : public RemoteServicesTest {
protected:
    /// Both services fed from `address`, the config's fetched values activated.
    void FetchAndActivate(const std::string& address) {
        // The address comes first, because creating the settings service starts a fetch that would
        // otherwise go to the fixture's file.
        Source().SetAddress(address);
        Settings();
        SetDefaults();
        FetchConfig();
        Config().Activate();
    }
    testing_support::LoopbackHttpServer server;
};

TEST_F(RemoteHttpTest, ServedDocumentFeedsBothServices) {
    server.Serve("/remote.json", 200, kGood);
    FetchAndActivate(server.Url("/remote.json"));
    EXPECT_EQ(Config().GetInt64("showAds"), 0);
    EXPECT_EQ(Settings().GetString("Test2"), "first");
}

TEST_F(RemoteHttpTest, AnAddressIsAWebAddressWhateverTheCaseOfItsScheme) {
    server.Serve("/remote.json", 200, kGood);
    // Drops the four letters "http" from the server's URL and puts them back in capitals, leaving
    // the rest as it was.
    FetchAndActivate("HTTP" + server.Url("/remote.json").substr(4));
    EXPECT_EQ(Settings().GetString("Test2"), "first");
}

TEST_F(RemoteHttpTest, FailedTransfersKeepTheValuesInForce) {
    server.Serve("/remote.json", 200, kGood);
    FetchAndActivate(server.Url("/remote.json"));

    // The answer takes 3 seconds against a timeout of 0.5 set below, so the transfer is given up
    // first. This body and the one sent with status 500 hold showAds 5, which would show if either
    // were taken.
    testing_support::LoopbackHttpServer::Response slow;
    slow.body = R"({"config": {"showAds": 5}})";
    slow.delaySeconds = 3;
    server.Serve("/slow.json", slow);
    server.Serve("/broken.json", 500, R"({"config": {"showAds": 5}})");
    struct Case {
        std::string address;
        const char* line;
    };
    const Case cases[] = {
        {server.RefusingUrl("/remote.json"), "not fetched: "},
        {server.Url("/broken.json"), "not fetched: HTTP 500; the values in force stay"},
        {server.Url("/slow.json"), "not fetched: "},
    };
    // Set only after the good document has arrived, so the short limit applies just to the failing
    // transfers.
    Source().SetTimeoutSeconds(0.5);
    for (const auto& c : cases) {
        Log().Clear();
        Source().SetAddress(c.address);
        FetchConfig();
        Config().Activate();
        EXPECT_EQ(Config().GetInt64("showAds"), 0) << c.address;
        EXPECT_EQ(Settings().GetInt("RateD"), 4) << c.address;
        EXPECT_TRUE(Log().Contains(c.line)) << c.address;
        EXPECT_EQ(RemoteLines(), 1) << c.address;
    }
}

TEST_F(RemoteHttpTest, TheLastGoodSettingsAreKeptForAStartWithoutTheServer) {
    server.Serve("/remote.json", 200, kGood);
    FetchAndActivate(server.Url("/remote.json"));
    // What a new start sees: fresh services on the same data folder, and the server down.
    const auto restart = [&](const std::string& address) {
        // The order matters: the new source gets its address before the new services are created,
        // since their creation starts the fetch awaited below. The new config service knows no
        // defaults, so they are set again.
        World().SetService(std::make_unique<RemoteDocumentSource>(World()));
        Source().SetAddress(address);
        World().SetService<RemoteSettingsService>(std::make_unique<LocalRemoteSettings>(World()));
        World().SetService<RemoteConfigService>(std::make_unique<LocalRemoteConfig>(World()));
        SetDefaults();
        ASSERT_TRUE(WaitForFetch());
        Config().Activate();
    };
    restart(server.RefusingUrl("/remote.json"));
    EXPECT_EQ(Settings().GetInt("RateD"), 4) << "the kept settings answer";
    EXPECT_EQ(Settings().GetString("Test2"), "first");
    // The good document had showAds 0. Answering the default 1 shows that the kept document feeds
    // the settings only.
    EXPECT_EQ(Config().GetInt64("showAds"), 1) << "the switches go by their stored copies, not the kept document";

    server.Serve("/remote.json", 200, R"({"settings": {"Test2": "second"}})");
    restart(server.Url("/remote.json"));
    EXPECT_EQ(Settings().GetString("Test2"), "second") << "a fetch that succeeds replaces them";
    // The kept document is replaced as a whole and not merged: RateD was in the first document but
    // not in this one.
    EXPECT_FALSE(Settings().HasKey("RateD"));
    restart(server.RefusingUrl("/remote.json"));
    EXPECT_EQ(Settings().GetString("Test2"), "second") << "and is the one kept";

    // A kept copy that does not read is left alone, with one line.
    std::ofstream(Source().KeptFile(), std::ios::binary | std::ios::trunc) << "{\"settings\": ";
    // Clears the lines of the earlier restarts, so the message looked for below can only come from
    // this one.
    Log().Clear();
    restart(server.RefusingUrl("/remote.json"));
    // With the server down and the kept copy cut off in the middle, neither source gives any
    // settings, so the key is simply missing.
    EXPECT_FALSE(Settings().HasKey("Test2"));
    EXPECT_TRUE(Log().Contains("the kept remote document"));
}

}  // namespace

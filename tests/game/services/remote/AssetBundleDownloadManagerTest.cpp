/*
 * Runs the bundle download manager through whole game launches against a loopback HTTP server and
 * checks what it downloads, stores, loads and reports. A test publishes part archives and a remote
 * document naming them, calls Start, steps the runtime until an expected event or failure, then
 * reads the preferences, the captured log and the assets the manager serves. Quit followed by
 * Start is a restart: the data folder survives, so the saved version, the cached parts and the
 * last remote document carry over. Events and log counts begin anew with each launch, while the
 * server's request list runs through the whole test. A last test checks on its own how part
 * addresses are resolved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/graphics/PngCodec.h"
#include "engine/net/BundleCache.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/content/ContentBundleSource.h"
#include "game/services/remote/AssetBundleDownloadManager.h"
#include "game/services/remote/RemoteDocumentSource.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TarFixture.h"

namespace {

using Generic::Remote::AssetBundleDownloadManager;
using testing_support::LoopbackHttpServer;

// Preference key of the saved version; the parts count is saved under the same key with "Parts"
// appended. It also names the bundle in the log lines that the tests match.
constexpr const char* kKey = "AssetBundleLevels";

/// A picture of `width` × 1 pixels: the width tells which bundle it came from.
std::string Picture(int width) {
    const std::vector<engine::Color32> pixels(static_cast<std::size_t>(width), engine::Color32{200, 10, 10, 255});
    const auto png = engine::PngCodec::Encode(width, 1, pixels);
    return {png.begin(), png.end()};
}

std::string Tar(const std::vector<std::pair<std::string, std::string>>& files) {
    const auto bytes = testing_support::TarArchive(files);
    return {bytes.begin(), bytes.end()};
}

// What may differ from one launch to the next; the defaults give an ordinary start against the
// loopback server.
struct Launch {
    std::string documentAddress;  ///< empty: the served document
    // Version the game itself ships with. A stored copy older than this is ignored.
    std::uint32_t versionLocal = 0;
    // Seconds by which the wait before a repeated download grows after each failure.
    int increment = 30;
};

/// The game started on a data folder kept across launches, its remote document served on
/// loopback, with one configured bundle as the game has it. Time for the delayed calls is game
/// time, moved by hand; only the transfers need real time.
class AssetBundleDownloadManagerTest : public ::testing::Test {
protected:
    ~AssetBundleDownloadManagerTest() override {
        // The runtime goes before the folder, since its preference store keeps a database in
        // there. The path is empty if the test never started a game, and then there is nothing to
        // remove.
        runtime_.reset();
        engine::StaticState::ResetAll();
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
    }

    /// Version `version` in two parts: the level table in part 0, the picture in part 1, each
    /// saying which version it is.
    void PublishVersion(int version) {
        // Shared.csv is put in both parts with different text, so a test can tell which part wins
        // when a name occurs twice.
        const std::string v = std::to_string(version);
        server_.Serve("/bundles/levels-" + v + "-0.tar", 200,
                      Tar({{"tables/FilmLevels.csv", "filmid,objectimageid\nfilm" + v + ",object" + v + "\n"},
                           {"tables/Shared.csv", "from part 0"}}));
        server_.Serve("/bundles/levels-" + v + "-1.tar", 200,
                      Tar({{"FilmsObjects/new_object.png", Picture(version)}, {"tables/Shared.csv", "from part 1"}}));
    }
    /// The remote document announcing `version` in `parts` parts, addressed relative to it.
    void Announce(int version, int parts, const std::string& extra = "") {
        // The names v, p and u match the ones Start gives the bundle. Announce(5, 2) yields "v":
        // 5, "p": 2, "u0": "levels-5-0.tar" and "u1": "levels-5-1.tar". The extra text goes in as
        // it stands, so it has to begin with a comma.
        std::string settings = "\"v\": " + std::to_string(version) + ", \"p\": " + std::to_string(parts);
        for (int i = 0; i < std::max(parts, 0); ++i)
            settings += ", \"u" + std::to_string(i) + "\": \"levels-" + std::to_string(version) + "-" +
                        std::to_string(i) + ".tar\"";
        server_.Serve("/bundles/remote.json", 200, "{\"settings\": {" + settings + extra + "}}");
    }

    /// Starts the game as a player does: the remote settings fetched first, then the manager.
    /// The remote document announcing `version` with these part addresses, as they stand.
    void AnnounceAt(int version, const std::vector<std::string>& addresses) {
        // The parts count is the number of addresses, so each announced part has one. The
        // addresses are not escaped and must be valid inside a JSON string.
        std::string settings = "\"v\": " + std::to_string(version) + ", \"p\": " + std::to_string(addresses.size());
        for (std::size_t i = 0; i < addresses.size(); ++i)
            settings += ", \"u" + std::to_string(i) + "\": \"" + addresses[i] + "\"";
        server_.Serve("/bundles/remote.json", 200, "{\"settings\": {" + settings + "}}");
    }

    void Start() { Start(Launch{}); }
    // Callers with a running game have to Quit first: the new runtime is built before the
    // assignment below destroys the old one, and both would then work on the same folder.
    void Start(const Launch& launch) {
        engine::StaticState::ResetAll();
        // Cleared per launch, so the event counts that tests wait for start from zero.
        events_.clear();
        engine::HeadlessRuntime::Options options;
        // Empty on a first launch, in which case the runtime picks the folder and it is read back
        // below. On later launches it is the folder of the previous run.
        options.dataDir = dataDir_;
        // A store on disk is what lets the saved version and parts count outlive a runtime.
        options.makePrefs = [](const std::filesystem::path& dir) {
            return engine::SqlitePreferenceStore::ForDataDir(dir);
        };
        runtime_ = std::make_unique<engine::HeadlessRuntime>(std::move(options));
        dataDir_ = runtime_->DataDir();
        auto& source = World().Service<RemoteDocumentSource>();
        source.SetAddress(launch.documentAddress.empty() ? server_.Url("/bundles/remote.json")
                                                         : launch.documentAddress);
        source.Fetch();
        // Waits for the fetch to end, not to succeed. With a refusing address the manager starts
        // from the document kept from an earlier run.
        ASSERT_TRUE(StepUntil([&] { return !source.Fetching(); }));

        World().Scenes().RegisterBuilder("Bundles", [this](engine::Scene& scene) {
            manager_ = &scene.CreateObject("Manager").AddComponent<AssetBundleDownloadManager>();
        });
        // The builder has run by the time this returns, so manager_ is set for the lines below.
        World().Scenes().LoadScene("Bundles", engine::SceneManager::LoadMode::Additive);
        Generic::Remote::RemoteAssetBundle bundle;
        bundle.versionKeyName = kKey;
        bundle.remoteSettingVersionVariable = "v";
        bundle.remoteSettingsAssetBundlesPartsVariable = "p";
        bundle.remoteSettingUrlVariable = "u";
        bundle.versionLocal = launch.versionLocal;
        // The bundle list, the increment and the listeners all have to be in place before the Step
        // that ends this method, because the manager begins its work in those frames. A listener
        // added later could miss an event.
        manager_->_assetBundles = {bundle};
        manager_->incrementSecondsToRedownload = launch.increment;
        manager_->onShouldUpdate.Add([this] { events_.push_back("should update"); });
        manager_->onUpToDate.Add([this] { events_.push_back("up to date"); });
        manager_->onOldVersionChargedWaitingForNewVersion.Add([this] { events_.push_back("old loaded"); });
        Step(2);
    }
    void Quit() {
        // Keeps the folder for the next Start. The manager belongs to the scene in this runtime,
        // so manager_ must not be used again until Start has set it anew.
        dataDir_ = runtime_->Shutdown();
        runtime_.reset();
    }

    engine::World& World() { return runtime_->GetWorld(); }
    engine::CaptureSink& Log() { return runtime_->Captured(); }
    void Step(int frames = 1, double seconds = engine::HeadlessRuntime::FrameSeconds) {
        runtime_->Step(frames, seconds);
    }
    bool StepUntil(const std::function<bool()>& done) { return testing_support::StepUntil(*runtime_, done); }
    bool StepUntilEvents(std::size_t count) {
        // The count may be passed within one step, so tests compare the whole list after waiting.
        return StepUntil([&] { return events_.size() >= count; });
    }
    /// Steps until the pass in flight has ended (no download is shown any more).
    bool StepUntilIdle() {
        return StepUntil([&] { return !manager_->DownloadProgress() && Attempts() == Failures() + Successes(); });
    }
    // Counted from the log of the current runtime, so a restart begins at zero again. One line
    // stands for one part, not for one pass over the bundle.
    int Attempts() { return Log().Count("Downloading part "); }
    int Failures() { return Log().Count(" not downloaded: "); }
    int Successes() { return static_cast<int>(PartRequests()) - Log().Count(" not downloaded: HTTP"); }

    // Counts over all launches of the test, as the server outlives them. Attempts at a refusing
    // address never reach this server and are not included.
    std::size_t PartRequests() const {
        std::size_t count = 0;
        for (const auto& request : server_.Requests()) count += request.target.ends_with(".tar") ? 1 : 0;
        return count;
    }
    // -1 means that no version was ever saved, which a stored 0 could not be told from otherwise.
    int Stored() { return World().Prefs().GetInt(kKey, -1); }
    int StoredParts() { return World().Prefs().GetInt(std::string(kKey) + "Parts", -1); }
    /// Which version's level table and picture the game would use.
    std::string Levels() { return manager_->LoadText("FilmLevels").value_or("<none>"); }
    int PictureWidth() {
        const auto texture = manager_->LoadTexture("new_object");
        // The width equals the version number of the bundle the picture came from; 0 means no
        // picture was found.
        return texture ? texture->Width() : 0;
    }

    /// The first launch, which downloads and stores version 5.
    void FirstStartWithVersion5() {
        PublishVersion(5);
        Announce(5, 2);
        Start();
        // Two events are due: "should update" when the download begins and "up to date" when it is
        // complete. A failed assertion ends only this helper, not the test that called it.
        ASSERT_TRUE(StepUntilEvents(2)) << ::testing::PrintToString(events_);
        ASSERT_EQ(Stored(), 5);
    }

    LoopbackHttpServer server_;
    std::unique_ptr<engine::HeadlessRuntime> runtime_;
    std::filesystem::path dataDir_;
    AssetBundleDownloadManager* manager_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(AssetBundleDownloadManagerTest, FirstStartDownloadsBothPartsAndTheNextStartLoadsThemWithoutARequest) {
    FirstStartWithVersion5();
    EXPECT_EQ(events_, (std::vector<std::string>{"should update", "up to date"}));
    EXPECT_EQ(StoredParts(), 2);
    EXPECT_EQ(AssetBundleDownloadManager::AssetBundleVersionStats(), 5u);
    EXPECT_EQ(PartRequests(), 2u);
    EXPECT_EQ(ContentBundleSource::Current(), manager_);
    // Assets by name across the parts: the table from part 0, the picture from part 1, and a
    // name in both from the first part that has it.
    EXPECT_EQ(Levels(), "filmid,objectimageid\nfilm5,object5\n");
    EXPECT_EQ(PictureWidth(), 5);
    EXPECT_EQ(manager_->LoadText("Shared"), "from part 0");
    EXPECT_EQ(manager_->LoadTexture("FilmLevels"), nullptr) << "a table is no picture";
    EXPECT_FALSE(manager_->LoadText("new_object")) << "a picture is no table";
    EXPECT_FALSE(manager_->LoadText("Missing"));

    Quit();
    Start();
    ASSERT_TRUE(StepUntilEvents(1));
    // Extra frames give an unwanted download or a second event the chance to show before the
    // checks.
    Step(10);
    EXPECT_EQ(events_, (std::vector<std::string>{"up to date"}));
    EXPECT_TRUE(manager_->thereIsAVersionDownloaded);
    EXPECT_FALSE(manager_->shouldUpdate);
    // Still the two requests of the first launch, because the count runs across restarts.
    EXPECT_EQ(PartRequests(), 2u) << "nothing downloaded again";
    EXPECT_EQ(Levels(), "filmid,objectimageid\nfilm5,object5\n");
    EXPECT_EQ(PictureWidth(), 5);
}

TEST_F(AssetBundleDownloadManagerTest, ANewerVersionIsDownloadedAfterTheStoredOneIsLoaded) {
    struct Case {
        const char* name;
        bool serverDownAtStart;  ///< the kept document of the last run (version 5) starts the loading
        std::vector<std::string> events;
    };
    const Case cases[] = {
        // The settings say 6 before loading starts: the stored 5 plays until 6 is in.
        {"settings first", false, {"should update", "old loaded", "up to date"}},
        // The stored 5 is loaded from what the last run knew; 6 follows once the settings arrive.
        {"kept document first", true, {"up to date", "should update", "up to date"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (runtime_) Quit();
        std::filesystem::remove_all(dataDir_);
        // An emptied path makes the next runtime choose a new folder, so no saved version or kept
        // document leaks from one case into the next.
        dataDir_.clear();
        FirstStartWithVersion5();
        Quit();
        PublishVersion(6);
        Announce(6, 2);
        Launch launch;
        // The document for 6 cannot be fetched here, so the launch goes by the kept one, which
        // says 5 and matches the stored version.
        if (c.serverDownAtStart) launch.documentAddress = server_.RefusingUrl("/bundles/remote.json");
        Start(launch);
        if (c.serverDownAtStart) {
            ASSERT_TRUE(StepUntilEvents(1));
            EXPECT_EQ(Levels(), "filmid,objectimageid\nfilm5,object5\n");
            auto& source = World().Service<RemoteDocumentSource>();
            ASSERT_TRUE(StepUntil([&] { return !source.Fetching(); }));
            // The server is reachable from now on, and the second fetch brings in version 6 while
            // 5 is already in play.
            source.SetAddress(server_.Url("/bundles/remote.json"));
            source.Fetch();
        }
        ASSERT_TRUE(StepUntilEvents(3)) << ::testing::PrintToString(events_);
        EXPECT_EQ(events_, c.events);
        EXPECT_EQ(Stored(), 6);
        EXPECT_EQ(Levels(), "filmid,objectimageid\nfilm6,object6\n");
        EXPECT_EQ(PictureWidth(), 6);
        // Version 5 leaves the cache once the saved game names 6.
        const auto& cache = World().Service<engine::BundleCache>();
        // The cache is asked by part name and version together, so each part has to have gained 6
        // and lost 5.
        for (int part : {0, 1}) {
            EXPECT_TRUE(cache.Has(AssetBundleDownloadManager::CacheName(manager_->_assetBundles[0], part), 6));
            EXPECT_FALSE(cache.Has(AssetBundleDownloadManager::CacheName(manager_->_assetBundles[0], part), 5));
        }
    }
}

TEST_F(AssetBundleDownloadManagerTest, TheStoredVersionPlaysAtOnceWhenTheSettingsAnnounceNoPartsAndANewerOneStillFollows) {
    FirstStartWithVersion5();
    Quit();
    // The settings of this start say nothing about the bundle (as the shipped document does).
    server_.Serve("/bundles/remote.json", 200, "{\"settings\": {}}");
    Start();
    ASSERT_TRUE(StepUntilEvents(1));
    Step(10);
    EXPECT_EQ(events_, (std::vector<std::string>{"up to date"}));
    EXPECT_EQ(Levels(), "filmid,objectimageid\nfilm5,object5\n");
    EXPECT_EQ(PictureWidth(), 5);
    EXPECT_EQ(PartRequests(), 2u) << "the stored parts are read, not downloaded";
    EXPECT_EQ(Log().Count("the stored version is in use"), 1);

    // Later settings announce 6: it is downloaded, and 5 is not loaded a second time.
    PublishVersion(6);
    Announce(6, 2);
    auto& source = World().Service<RemoteDocumentSource>();
    source.Fetch();
    // Three in total, counting the "up to date" from before the second fetch.
    ASSERT_TRUE(StepUntilEvents(3)) << ::testing::PrintToString(events_);
    Step(10);
    // There is no "old loaded" here, since version 5 was already in use when 6 was announced.
    EXPECT_EQ(events_, (std::vector<std::string>{"up to date", "should update", "up to date"}));
    EXPECT_EQ(Stored(), 6);
    EXPECT_EQ(StoredParts(), 2);
    EXPECT_EQ(Levels(), "filmid,objectimageid\nfilm6,object6\n");
    EXPECT_EQ(PictureWidth(), 6);
    // Two parts of version 5 from the first launch plus two of version 6.
    EXPECT_EQ(PartRequests(), 4u);
}

TEST_F(AssetBundleDownloadManagerTest, ANetworkFailureIsDownloadedAgainAfterAGrowingDelayUpToItsCap) {
    struct Case {
        int increment;
        std::vector<double> delays;
    };
    // The first wait is 3 seconds and each further one adds the increment, up to 600. With 30 that
    // gives 3, 33, 63; with 400 it gives 3, 403, then 803 and 1203, which are both cut to 600.
    const Case cases[] = {
        {30, {3, 33, 63}}, {400, {3, 403, 600, 600}},  // never longer than ten minutes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.increment);
        if (runtime_) Quit();
        // One part only, so each pass makes exactly one attempt and one failure.
        AnnounceAt(5, {server_.RefusingUrl("/levels-5-0.tar")});
        Launch launch;
        launch.increment = c.increment;
        Start(launch);
        ASSERT_TRUE(StepUntil([&] { return Failures() == 1; }));
        for (std::size_t i = 0; i < c.delays.size(); ++i) {
            // Stops 0.1 seconds short of the wait, and the next step goes 0.1 seconds past it. For
            // a wait of 33 that means 32.9 and then 33.1, so the new attempt has to fall between
            // the two.
            Step(1, c.delays[i] - 0.1);
            EXPECT_EQ(Attempts(), static_cast<int>(i) + 1) << "not before " << c.delays[i] << " s";
            Step(1, 0.2);
            EXPECT_EQ(Attempts(), static_cast<int>(i) + 2) << "after " << c.delays[i] << " s";
            // The next wait only starts once this attempt has failed, so the loop must see the
            // failure before it moves the clock again.
            ASSERT_TRUE(StepUntil([&] { return Failures() == static_cast<int>(i) + 2; }));
        }
        // The repeated attempts do not announce the update again.
        EXPECT_TRUE(events_ == std::vector<std::string>{"should update"}) << ::testing::PrintToString(events_);
        EXPECT_EQ(Stored(), -1);
    }
}

TEST_F(AssetBundleDownloadManagerTest, APartTheServerOrTheAddressRefusesIsNotAskedForAgain) {
    const std::string missing = "missing.tar";  // not served: 404
    struct Case {
        const char* name;
        std::string address;
        const char* line;
    };
    // Part 0 is fine in each case and only part 1 fails. The malformed address opens a bracket for
    // the host and never closes it; junk.tar arrives with status 200 but is no archive.
    const Case cases[] = {
        {"an error status", missing, "Part 1 of AssetBundleLevels not downloaded: HTTP 404"},
        {"not http", "ftp://127.0.0.1/levels-5-1.tar", "not downloaded: only http and https addresses are fetched"},
        {"malformed", "http://[127.0.0.1/levels-5-1.tar", "Part 1 of AssetBundleLevels not downloaded: "},
        {"not a bundle", "junk.tar", "Part 1 of AssetBundleLevels not downloaded: the downloaded part does not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (runtime_) Quit();
        std::filesystem::remove_all(dataDir_);
        dataDir_.clear();
        PublishVersion(5);
        server_.Serve("/bundles/junk.tar", 200, "this is not an archive");
        AnnounceAt(5, {"levels-5-0.tar", c.address});
        Start();
        ASSERT_TRUE(StepUntil([&] { return Failures() == 1; }));
        EXPECT_TRUE(Log().Contains(c.line)) << ::testing::PrintToString(Log().Entries().back().message);
        // Each step is far longer than the 3 seconds of a first repeat, so a planned one would
        // show up here.
        Step(5, 300);
        // One attempt for part 0 and one for part 1.
        EXPECT_EQ(Attempts(), 2) << "no second download";
        EXPECT_EQ(events_, std::vector<std::string>{"should update"});
        EXPECT_EQ(Stored(), -1);
        EXPECT_EQ(Levels(), "<none>") << "a set with a part missing is not used";
    }
}

TEST_F(AssetBundleDownloadManagerTest, AShippedVersionHigherThanTheStoredOneIgnoresTheStoredCopy) {
    FirstStartWithVersion5();
    Quit();
    Launch launch;
    // Higher than both the stored 5 and the 5 that the server still announces.
    launch.versionLocal = 7;
    Start(launch);
    Step(10);
    // The shipped version takes the place of the stored one, with 0 parts because none of it came
    // from a download.
    EXPECT_EQ(manager_->_assetBundles[0].lastVersionDownloaded, 7u);
    EXPECT_EQ(manager_->_assetBundles[0].lastDownloadedParts, 0);
    EXPECT_EQ(Levels(), "<none>") << "nothing loaded from the cache";
    EXPECT_FALSE(manager_->shouldUpdate) << "5 is older than what the game ships";
    // Both requests belong to the first launch.
    EXPECT_EQ(PartRequests(), 2u);
}

TEST_F(AssetBundleDownloadManagerTest, AFailedUpdateKeepsTheStoredVersionInPlayAcrossRestartsWithoutTheServer) {
    FirstStartWithVersion5();
    Quit();
    PublishVersion(6);
    // Only the second part is out of reach, so the update stops halfway with one part of 6 already
    // fetched.
    AnnounceAt(6, {"levels-6-0.tar", server_.RefusingUrl("/levels-6-1.tar")});
    Start();
    // Part 0 of 6 arrives and is stored; part 1 cannot be reached.
    ASSERT_TRUE(StepUntil([&] { return Failures() == 1; }));
    EXPECT_EQ(events_, (std::vector<std::string>{"should update", "old loaded"}));
    EXPECT_EQ(Levels(), "filmid,objectimageid\nfilm5,object5\n");
    EXPECT_EQ(PictureWidth(), 5);
    // The saved version and parts count change only when a whole set is in, which is why a
    // half-finished 6 leaves 5 fully usable.
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(StoredParts(), 2);

    // The server goes down: the kept document and the stored version 5 play on.
    Quit();
    Launch serverDown;
    // The fetch fails, so this launch knows version 6 only from the document kept by the previous
    // one.
    serverDown.documentAddress = server_.RefusingUrl("/bundles/remote.json");
    Start(serverDown);
    ASSERT_TRUE(StepUntilEvents(2));
    EXPECT_EQ(events_, (std::vector<std::string>{"should update", "old loaded"})) << "the kept document says 6";
    EXPECT_EQ(Levels(), "filmid,objectimageid\nfilm5,object5\n");
    EXPECT_EQ(PictureWidth(), 5);
}

TEST_F(AssetBundleDownloadManagerTest, ANegativeVersionIsRefusedAndThePartsCountIsKeptInItsRange) {
    struct Case {
        const char* document;
        std::size_t partRequests;
        const char* line;
    };
    // The negative version is refused even though a part address is given. The other two counts
    // are brought into the range 0 to 32. In the last case no addresses are given, so all 32
    // attempts fail.
    const Case cases[] = {
        {R"({"settings": {"v": -3, "p": 1, "u0": "levels-5-0.tar"}})", 0,
         "Remote version -3 of AssetBundleLevels refused: a version is not negative"},
        {R"({"settings": {"v": 5, "p": -5}})", 0, "Remote parts count -5 of AssetBundleLevels taken as 0"},
        {R"({"settings": {"v": 5, "p": 40}})", 32, "Remote parts count 40 of AssetBundleLevels taken as 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        if (runtime_) Quit();
        std::filesystem::remove_all(dataDir_);
        dataDir_.clear();
        server_.Serve("/bundles/remote.json", 200, c.document);
        Start();
        EXPECT_TRUE(Log().Contains(c.line));
        // Holds at once in the cases without any attempt, as 0 equals 0.
        ASSERT_TRUE(StepUntil([&] { return Failures() == Attempts(); }));
        Step(5);
        EXPECT_EQ(Attempts(), static_cast<int>(c.partRequests));
        EXPECT_EQ(Stored(), -1);
    }
}

TEST(AssetBundleAddressTest, APartAddressWithoutASchemeIsTakenFromTheRemoteDocumentsFolder) {
    struct Case {
        const char* address;
        const char* base;
        const char* resolved;
    };
    // A relative address replaces everything after the last slash of the document's path; the
    // slash in the query ?x=/y does not count. A leading slash starts from the host, a host
    // without a path gets a slash added, and an address with its own scheme stays unchanged. An
    // empty address gives the folder itself.
    const Case cases[] = {
        {"levels-5-0.tar", "http://127.0.0.1:8000/remote.json", "http://127.0.0.1:8000/levels-5-0.tar"},
        {"levels-5-0.tar", "https://cdn.test/game/v2/remote.json?x=/y", "https://cdn.test/game/v2/levels-5-0.tar"},
        {"parts/a.tar", "http://cdn.test", "http://cdn.test/parts/a.tar"},
        {"/a.tar", "http://cdn.test/game/remote.json", "http://cdn.test/a.tar"},
        {"https://other.test/a.tar", "http://cdn.test/remote.json", "https://other.test/a.tar"},
        // A document read from a file gives no web address to go from.
        {"a.tar", "remote/default.json", "a.tar"},
        {"", "http://cdn.test/remote.json", "http://cdn.test/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetBundleDownloadManager::ResolveAddress(c.address, c.base), c.resolved)
            << c.address << " on " << c.base;
    }
}

}  // namespace

/*
 * Checks how remote settings reach game components: bindings that copy a key into a named field, a
 * store-version check, and a diagnostic screen. Most tests follow one path: a JSON document is
 * written and fetched through the settings service, a scene is loaded, and a stepped frame applies
 * the values before the fields are read back. Serving before loading matters, because the first
 * frame then already has values to apply. Later documents reach the components through the
 * service's update event, while the frames of the wait are being stepped.
 */
#include <gtest/gtest.h>

#include "game/services/remote/GenericRemoteSettings.h"
#include "game/services/remote/RemoteDriveable.h"
#include "game/services/remote/RemoteSettingsService.h"
#include "game/services/remote/ShowStoreUpdateCheck.h"
#include "game/services/remote/TestReadRemoteSettings.h"
#include "tests/game/services/remote/RemoteFixture.h"

namespace {

using Generic::Remote::DriveableField;
using Generic::Remote::GenericRemoteSettings;
using remote_testing::RemoteTest;

/// A component offering one field of each kind.
class Tunable : public engine::Component, public RemoteDriveable {
public:
    // The registered entries are addresses of this object's own members, and the setter captures
    // `this`, so the table is only good for the very object that built it; a copied Tunable would
    // drive the original's fields.
    Tunable() {
        fields_.Add("on", &on);
        fields_.Add("speed", &speed);
        fields_.Add("count", &count);
        fields_.Add("title", &title);
        fields_.Add("text", RemoteFields::StringSetter([this](const std::string& text) { texts.push_back(text); }));
    }
    const RemoteFields& DrivenFields() const override { return fields_; }

    // The starting values differ from the ones the tests serve, so a field that was left alone can
    // be told from one that was written.
    bool on = false;
    float speed = 1.0f;
    int count = 1;
    std::string title = "authored";
    /// What the setter was told.
    std::vector<std::string> texts;

private:
    RemoteFields fields_;
};

class GenericRemoteSettingsTest : public RemoteTest {
protected:
    RemoteSettingsService& Settings() { return RemoteSettingsService::Of(World()); }
    /// Makes the settings service fetch `settings` and waits for them.
    void Serve(const std::string& settings) {
        // Only the settings section is written. The document may leave out its config section, so
        // the helper needs no placeholder for it.
        WriteDocument("{\"settings\": " + settings + "}");
        Settings().FetchNow();
        // A failed ASSERT returns from this helper only; the calling test carries on and fails
        // again at its own expectations.
        ASSERT_TRUE(WaitForFetch());
    }
    GenericRemoteSettings& AddRemote(engine::Scene& scene, std::vector<DriveableField> bindings) {
        auto& remote = scene.CreateObject("Remote").AddComponent<GenericRemoteSettings>();
        // The bindings are handed over while the scene is still being built, so they are in place
        // before the first frame applies them.
        remote.SetDriveableProperty(std::move(bindings));
        return remote;
    }
};

TEST_F(GenericRemoteSettingsTest, BindingsWriteFieldsAtStartAndOnEveryUpdate) {
    Serve(R"({"rOn": true, "rSpeed": 2.5, "rCount": 7, "rTitle": "remote"})");
    // The scene owns these objects; the pointers are taken out of the loader only so that the test
    // can inspect them afterwards.
    Tunable* tunable = nullptr;
    GenericRemoteSettings* remote = nullptr;
    std::vector<std::string> events;
    LoadScene("Tuned", [&](engine::Scene& scene) {
        tunable = &scene.CreateObject("Tunable").AddComponent<Tunable>();
        // One key may drive several fields: rTitle is bound both to a plain string field and to a
        // setter, which shows that the two routes receive the same text.
        remote = &AddRemote(scene, {{"rOn", tunable, "on", "bool"},
                                    {"rSpeed", tunable, "speed", "float"},
                                    {"rCount", tunable, "count", "int"},
                                    {"rTitle", tunable, "title", "string"},
                                    {"rTitle", tunable, "text", "string"}});
        remote->OnRemoteSettingFirstUpdateData().Add([&] { events.push_back("first"); });
        remote->OnRemoteSettingUpdatedData().Add([&] { events.push_back("updated"); });
    });
    EXPECT_EQ(tunable->count, 1) << "applied before the first frame, not at creation";
    Step();
    EXPECT_TRUE(tunable->on);
    EXPECT_FLOAT_EQ(tunable->speed, 2.5f);
    EXPECT_EQ(tunable->count, 7);
    EXPECT_EQ(tunable->title, "remote");
    EXPECT_EQ(tunable->texts, std::vector<std::string>{"remote"}) << "a setter is called with the text";
    // The first application raises both events, with the general one ahead of the one-time one.
    // Listeners may depend on that order, so it is compared as a sequence and not as two counts.
    EXPECT_EQ(events, (std::vector<std::string>{"updated", "first"}));

    // No Step is needed after this call, since waiting for the fetch already steps frames and the
    // update event applies the bindings. Here rCount goes from 7 to 8, rTitle arrives as a number
    // although its bindings ask for a string, and rOn and rSpeed are missing.
    Serve(R"({"rCount": 8, "rTitle": 3})");
    EXPECT_EQ(tunable->count, 8);
    EXPECT_EQ(tunable->title, "remote") << "a value of the wrong kind leaves the field as it was";
    EXPECT_EQ(tunable->texts, std::vector<std::string>{"remote"}) << "and is never handed to a setter";
    EXPECT_TRUE(tunable->on) << "a key the settings no longer hold is skipped";
    EXPECT_EQ(events, (std::vector<std::string>{"updated", "first", "updated"}));

    // `remote` dangles once its owner is destroyed, so nothing below touches it. The count staying
    // at 8 while 9 is served shows that the update no longer reaches the bindings.
    World().Destroy(remote->Owner());
    Step();
    Serve(R"({"rCount": 9})");
    EXPECT_EQ(tunable->count, 8) << "a destroyed component stops listening";
}

TEST_F(GenericRemoteSettingsTest, UnusableBindingsAreSkippedAndTheRestStillApply) {
    // Most of the broken bindings below aim at `count`, so one applied by mistake would move it
    // from 1 to 5. The last binding is usable and comes after all the broken ones, which proves
    // that a skipped entry does not end the loop. It also shows a whole number, 5, filling a float
    // field.
    Serve(R"({"k": 5, "other": 6})");
    Tunable* tunable = nullptr;
    Tunable* gone = nullptr;
    engine::Component* plain = nullptr;
    LoadScene("Tuned", [&](engine::Scene& scene) {
        tunable = &scene.CreateObject("Tunable").AddComponent<Tunable>();
        gone = &scene.CreateObject("Gone").AddComponent<Tunable>();
        // A bare component does not implement RemoteDriveable, so it has no field table in which
        // to look up a name.
        plain = &scene.CreateObject("Plain").AddComponent<engine::Component>();
        AddRemote(scene, {{"", tunable, "count", "int"},
                          {"absent", tunable, "count", "int"},
                          {"k", nullptr, "count", "int"},
                          {"k", gone, "count", "int"},
                          {"k", plain, "count", "int"},
                          {"k", tunable, "", "int"},
                          {"k", tunable, "unknown", "int"},
                          {"k", tunable, "count", "long"},
                          {"k", tunable, "speed", "float"}});
    });
    // The target goes away after the binding was made but before the first frame uses it, so the
    // binding has to cope with a component that no longer exists.
    World().Destroy(gone->Owner());
    Step();
    EXPECT_EQ(tunable->count, 1);
    EXPECT_FLOAT_EQ(tunable->speed, 5.0f);
    EXPECT_EQ(RemoteLines(), 0) << "skipped silently";
}

TEST_F(GenericRemoteSettingsTest, ABindingWhoseTypeDiffersFromTheFieldIsLoggedAndSkipped) {
    // The value 5 reads perfectly well as an int, so only the declared type clashing with the
    // field's type can stop these bindings. This differs from the type name "long" in the test
    // above, which is skipped without a log line.
    Serve(R"({"k": 5})");
    Tunable* tunable = nullptr;
    LoadScene("Tuned", [&](engine::Scene& scene) {
        tunable = &scene.CreateObject("Tunable").AddComponent<Tunable>();
        AddRemote(scene, {{"k", tunable, "title", "int"}, {"k", tunable, "text", "int"}});
    });
    Step();
    EXPECT_EQ(tunable->title, "authored");
    EXPECT_TRUE(tunable->texts.empty());
    EXPECT_TRUE(Log().Contains("Remote binding of \"k\" skipped: field \"text\" is not of type int"));
    EXPECT_TRUE(Log().Contains("Remote binding of \"k\" skipped: field \"title\" is not of type int"));
}

TEST_F(GenericRemoteSettingsTest, OnEnableFiresFromTheSecondActivation) {
    GenericRemoteSettings* remote = nullptr;
    // Loading the scene is itself the first activation, which is why the count is already 1 before
    // any call to SetActive.
    LoadScene("Tuned", [&](engine::Scene& scene) { remote = &AddRemote(scene, {}); });
    int enabled = 0;
    remote->OnEnableEvent().Add([&] { ++enabled; });
    EXPECT_EQ(remote->TimesEnabled(), 1);
    EXPECT_EQ(enabled, 0);
    remote->Owner().SetActive(false);
    remote->Owner().SetActive(true);
    remote->Owner().SetActive(false);
    remote->Owner().SetActive(true);
    // The count is 3 for the load plus two reactivations, while the event was raised only for the
    // latter two. Deactivating adds to neither.
    EXPECT_EQ(remote->TimesEnabled(), 3);
    EXPECT_EQ(enabled, 2);
}

class StoreUpdateTest : public GenericRemoteSettingsTest {
protected:
    // These are plain pointers into the loaded scene, which owns the objects. The binding test
    // loads a second scene and goes on using them, so it relies on the first scene staying loaded.
    struct Screen {
        ShowStoreUpdateCheck* check = nullptr;
        engine::SceneObject* updatePrompt = nullptr;
        engine::SceneObject* playOn = nullptr;
        engine::Button* play = nullptr;
    };
    Screen Build(int storeVersion, int actualVersion) {
        Screen screen;
        // The table test builds one scene per case in the same world, so each gets its own name:
        // Store1, Store2 and so on.
        LoadScene("Store" + std::to_string(++builds_), [&](engine::Scene& scene) {
            screen.updatePrompt = &scene.CreateObject("UpdatePrompt");
            screen.playOn = &scene.CreateObject("PlayOn");
            screen.play = &scene.CreateObject("Play").AddComponent<engine::Button>();
            screen.check = &scene.CreateObject("Check").AddComponent<ShowStoreUpdateCheck>();
            screen.check->SetStoreVersion(storeVersion);
            screen.check->SetActualVersion(actualVersion);
            screen.check->SetShowIfNeedToUpate({screen.updatePrompt});
            // The null entries here and in the next list stand for slots left empty; the check
            // must step over them and still handle the real entry.
            screen.check->SetShowIfDoesNotNeedToUpate({screen.playOn, nullptr});
            screen.check->SetDisableIfForceUpdate({screen.play, nullptr});
        });
        return screen;
    }
    int builds_ = 0;
};

TEST_F(StoreUpdateTest, VersionsDecideThePromptAndACompulsoryUpdateLocksTheButtons) {
    struct Case {
        int storeVersion;
        int actualVersion;
        bool prompt;
        bool usable;
    };
    // The size of the store version decides the prompt and its sign makes the update compulsory.
    // With -12 against 11, 12 is greater, so the prompt shows and the button locks; with -12
    // against 12 nothing is newer, so the minus sign has no effect. The smallest int has a
    // magnitude of 2147483648, which does not fit in an int, yet it must still count as newer than
    // 5.
    const Case cases[] = {{-12, 11, true, false}, {12, 11, true, true},
                          {-12, 12, false, true}, {11, 12, false, true},
                          {0, 0, false, true},    {std::numeric_limits<int>::min(), 5, true, false}};
    for (const auto& c : cases) {
        const Screen screen = Build(c.storeVersion, c.actualVersion);
        screen.check->CheckUpdated();
        EXPECT_EQ(screen.updatePrompt->ActiveSelf(), c.prompt) << c.storeVersion << " vs " << c.actualVersion;
        EXPECT_EQ(screen.playOn->ActiveSelf(), !c.prompt) << c.storeVersion << " vs " << c.actualVersion;
        EXPECT_EQ(screen.play->Interactable(), c.usable) << c.storeVersion << " vs " << c.actualVersion;
    }
}

TEST_F(StoreUpdateTest, RemoteBindingDrivesTheStoreVersion) {
    Serve(R"({"storeVersion": -20})");
    // The screen starts with store version 0, which asks for no update against 19. The prompt can
    // therefore only come from the bound value -20, whose size 20 exceeds 19.
    Screen screen = Build(0, 19);
    LoadScene("Binding", [&](engine::Scene& scene) {
        auto& remote = AddRemote(scene, {{"storeVersion", screen.check, "storeVersion", "int"}});
        // The check runs from the update event, so the binding must have written the store version
        // before that event is raised; otherwise it would compare the old 0.
        remote.OnRemoteSettingUpdatedData().Add([check = screen.check] { check->CheckUpdated(); });
    });
    Step();
    EXPECT_EQ(screen.check->StoreVersion(), -20);
    EXPECT_TRUE(screen.updatePrompt->ActiveSelf());
    EXPECT_FALSE(screen.play->Interactable());
}

TEST_F(GenericRemoteSettingsTest, DiagnosticScreenShowsTheSettingAndCountsUpdates) {
    Serve(R"({"Test2": "hello"})");
    TestReadRemoteSettings* screen = nullptr;
    engine::Text* label = nullptr;
    LoadScene("Diagnostic", [&](engine::Scene& scene) {
        label = &scene.CreateObject("Label").AddComponent<engine::Text>();
        screen = &scene.CreateObject("Screen").AddComponent<TestReadRemoteSettings>();
        screen->SetTextLabel(label);
    });
    Step();
    EXPECT_EQ(label->GetText(), "hello");
    // The count of updates is the number after the arrow; the leading "1." is fixed text and stays
    // the same in the second line below.
    EXPECT_TRUE(Log().Contains("1. remoteUpdates --> 1 Platform: hello"));

    // The document is written directly and not through Serve, so that the screen's own ForceUpdate
    // is what starts the fetch. With Test2 gone, the label falls back to its placeholder text and
    // does not keep "hello".
    WriteDocument(R"({"settings": {}})");
    screen->ForceUpdate();
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(screen->RemoteUpdates(), 2);
    EXPECT_EQ(label->GetText(), "No init2");
    EXPECT_TRUE(Log().Contains("1. remoteUpdates --> 2 Platform: No init2"));
}

}  // namespace

/*
 * Covers components that act on the current language: one runs one of two callback lists, one
 * opens an address, and one looks its address up by translation key first. They share the static
 * ORBTranslation instance, which Ready() fills and Clear() empties, so the order of Ready(),
 * activation and Step() decides what a component finds. Where activation does the work, the object
 * is created inactive, given its fields and then switched on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/core/RoutineCaller.h"
#include "game/localisation/CallByLanguaje.h"
#include "game/localisation/ORBTranslation.h"
#include "game/localisation/OpenURL.h"
#include "game/localisation/OpenURLTranslated.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

constexpr const char* kSpanishPage = "https://vantorflick.test/es/privacidad";

class LanguageActionsTest : public WorldTest {
protected:
    // The language only names the current one; both entries stay the same whichever is passed. The
    // second entry is deliberately not a web address, so a successful lookup can still be refused.
    static void Ready(const std::string& language = "Es") {
        ORBTranslation::Instance().InitTranslation({{"PRIVACY_URL", kSpanishPage}, {"BAD_URL", "javascript:alert(1)"}},
                                                   language);
    }

    engine::SceneObject& Object(const std::string& name, bool active = false) {
        return World().Scenes().ActiveScene().CreateObject(name, active);
    }
    const std::vector<std::string>& Opened() { return World().Service<engine::Platform>().OpenedURLs(); }
};

TEST_F(LanguageActionsTest, CallByLanguajeRunsOneListByTheCurrentLanguage) {
    using Filter = std::optional<std::vector<std::string>>;
    // No filter and an empty filter are opposites: nullopt accepts whatever language is current,
    // while an empty list accepts none.
    const struct {
        Filter filter;
        const char* language;
        bool callIfLanguage;
    } cases[] = {
        {std::vector<std::string>{"Es"}, "Es", true},
        {std::vector<std::string>{"Es"}, "En", false},
        {std::vector<std::string>{"Es", "En"}, "En", true},
        {std::nullopt, "Es", true},
        {std::nullopt, "En", true},
        {std::vector<std::string>{}, "Es", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Ready(c.language);
        auto& call = Object("ByLanguage").AddComponent<CallByLanguaje>();
        call.languageFilter = c.filter;
        int ifLanguage = 0;
        int ifNotLanguage = 0;
        call.callIfLanguage.Add([&] { ++ifLanguage; });
        call.callIfNotLanguage.Add([&] { ++ifNotLanguage; });
        // Filter and callbacks are in place before this first activation. Off and on again makes
        // two activations, so one counter must reach 2 and the other stay at 0.
        call.Owner().SetActive(true);
        call.Owner().SetActive(false);
        call.Owner().SetActive(true);
        EXPECT_EQ(ifLanguage, c.callIfLanguage ? 2 : 0) << "once per activation";
        EXPECT_EQ(ifNotLanguage, c.callIfLanguage ? 0 : 2);
    }
}

TEST_F(LanguageActionsTest, OnlyWebAddressesOpenAndEveryOtherIsRefusedWithOneLine) {
    // Both http and https open, but the last row shows that a good scheme is not enough when the
    // address contains a space.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {kSpanishPage, true},
        {"http://vantorflick.test/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://open#Intent;end", false},
        {"", false},
        {"https://vantorflick.test/a b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The log starts afresh for each address, whereas the list of opened addresses keeps
        // growing and is therefore compared with its earlier size.
        Log().Clear();
        const std::size_t before = Opened().size();
        auto& open = Object("Link", true).AddComponent<OpenURL>();
        open._url = c.url;
        open.OpenURLNow();
        EXPECT_EQ(Opened().size(), before + (c.opens ? 1 : 0));
        EXPECT_EQ(Log().Count("Refused to open"), c.opens ? 0 : 1);
    }
}

TEST_F(LanguageActionsTest, TranslatedAddressIsLookedUpOnActivationAndCheckedLikeAnyOther) {
    Ready();
    auto& privacy = Object("Privacy").AddComponent<OpenURLTranslated>();
    privacy._translationKey = "PRIVACY_URL";
    auto& bad = Object("Bad").AddComponent<OpenURLTranslated>();
    bad._translationKey = "BAD_URL";
    auto& missing = Object("Missing").AddComponent<OpenURLTranslated>();
    missing._translationKey = "NO_SUCH_URL";
    for (auto* link : {&privacy, &bad, &missing}) {
        link->Owner().SetActive(true);
        link->OpenURLNow();
    }
    // Only the first link opens. The other two make the two refusals counted below: one found a
    // text that is no web address, the other got its own key back.
    EXPECT_EQ(Opened(), std::vector<std::string>{kSpanishPage});
    EXPECT_EQ(missing._url, "NO_SUCH_URL") << "a missing key is its own text";
    EXPECT_EQ(Log().Count("Refused to open"), 2);
}

TEST_F(LanguageActionsTest, TranslatedAddressRetriesAtTheEndOfTheFrameOnTheRoutineCaller) {
    // The two switched-off rows differ: without a RoutineCaller, deactivating the link loses the
    // retry, while with one the retry still runs and fills in the address.
    const struct {
        bool routineCaller;
        bool switchedOffBeforeTheRetry;
        bool translated;
    } cases[] = {
        // Without a RoutineCaller first: once made, it stays for the following cases.
        {false, false, true},
        {false, true, false},
        {true, false, true},
        {true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.routineCaller << c.switchedOffBeforeTheRetry);
        // Undoes Ready() from the previous round, so that activation again finds no dictionary.
        ORBTranslation::Clear();
        if (c.routineCaller) Object("Routines", true).AddComponent<RoutineCaller>();
        Step();
        auto& link = Object("Link").AddComponent<OpenURLTranslated>();
        link._translationKey = "PRIVACY_URL";
        link.Owner().SetActive(true);
        EXPECT_EQ(link._url, "");
        if (c.switchedOffBeforeTheRetry) link.Owner().SetActive(false);
        // Has to come after activation and before the step: earlier, the first lookup would
        // succeed; later, the retry would already have been spent.
        Ready();
        Step();
        EXPECT_EQ(link._url, c.translated ? kSpanishPage : "");
    }
}

}  // namespace

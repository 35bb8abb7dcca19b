/*
 * Builds the sign-in, achievements and leaderboards popups in code and connects them to the
 * services that ask for them. RegisterPopups hands the three builders to the popup system, and
 * Wire adds an opener for each of the same three names and ties it to the sign-in prompt or to a
 * manager callback. A builder lays out the card and its rows; for the two list screens it then
 * passes those widgets to a screen component that fills them. Counts shown for locked achievements
 * are read through a function when the screen asks, not when the popup is built.
 */
#include "scenes/GamesServiceScreens.h"

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "game/services/games/GamesAchievementsScreen.h"
#include "game/services/games/GamesLeaderboardScreen.h"
#include "game/services/games/GoogleGameServicesFinder.h"
#include "game/services/games/GoogleGameServicesManager.h"
#include "game/services/games/LocalGamesService.h"
#include "game/services/games/VFQGoogleGameServices.h"
#include "game/services/games/VFQGoogleGameServicesFinder.h"
#include "game/ui/CallOnActivate.h"
#include "scenes/GameInventory.h"
#include "scenes/GamesSignInPrompt.h"
#include "scenes/Navigation.h"
#include "scenes/PopupScenes.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;
using Name = ObjectsNames;

constexpr float CardWidth = 680.0f;
constexpr float Padding = 30.0f;
// The usable width inside the card is 680 - 2 * 30 = 620, and the rows, tabs and full-width
// buttons below are measured from it.
constexpr float Inner = CardWidth - 2 * Padding;
constexpr engine::Color SelectedTab = pal::Hex(0x6B5FB0);
constexpr engine::Color PlayerRow = pal::Hex(0xFFB800, 0.35f);
constexpr engine::Color UnlockedRow = pal::Hex(0x22A06B, 0.45f);

// The dimming layer is added before the card so that it lies behind it. The returned object is the
// card itself, so positions given to its children count from the card's corner and not from the
// screen's.
engine::SceneObject& Card(engine::SceneObject& popup, float height) {
    ui::Layer(popup, "Dim").AddComponent<engine::Image>().SetColor(pal::Dim);  // the screen below is out of play
    return ui::Panel(popup, "Card", {ui::CentredX(CardWidth), (pal::ScreenHeight - height) * 0.5f, CardWidth, height},
                     pal::Panel, pal::CardRadius, true)
        .Owner();
}

void Title(engine::SceneObject& card, const char* key) {
    ui::TranslatedLabel(card, "Title", {Padding, 24, Inner, 60}, key, pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
}

void Close(engine::SceneObject& card, engine::SceneObject& popup, float y, const char* key = "CLOSE",
           bool secondary = false) {
    auto close = ui::TranslatedButton(card, "Close", {Padding, y, Inner, pal::ButtonHeight}, key,
                                      secondary ? pal::PanelRaised : pal::Accent, secondary ? pal::Text : pal::OnAccent);
    // Closing only deactivates the popup and destroys nothing. Deactivation is also what the
    // sign-in popup listens to for a refusal, so this button needs no answer of its own there.
    close.button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) popup->SetActive(false);
    });
}

/// Signed out, a screen says so and offers the sign-in in its place.
engine::SceneObject& SignedOutNotice(engine::SceneObject& card, float y) {
    auto& notice = card.AddChild("SignedOut");
    ui::Place(notice, {Padding, y, Inner, 420});
    ui::Icon(notice, "Icon", {0, 0, Inner, 120}, "🎮", 88);
    ui::TranslatedLabel(notice, "Text", {0, 140, Inner, 120}, "GAMES_SIGNED_OUT", pal::BodySize, pal::Muted,
                        ui::Align::UpperCenter);
    auto signIn = ui::TranslatedButton(notice, "SignIn", {60, 290, Inner - 120, pal::ButtonHeight}, "SIGN_IN");
    // The notice carries its own finder so that its button works without help from the screen
    // around it. The sign-in at start is turned off here, which leaves the button as the way this
    // finder signs in.
    auto& finder = notice.AddComponent<GoogleGameServicesFinder>();
    finder.authenticateAtStartIfAlreadyAuthenticated = false;
    signIn.button.OnClick().Add([finder = engine::Handle<GoogleGameServicesFinder>(&finder)] {
        if (finder) finder->Authenticate();
    });
    // The notice starts hidden, and the screen component receives a pointer to it along with the
    // content whose place it takes.
    notice.SetActive(false);
    return notice;
}

}  // namespace

engine::RawImage& GamesServiceScreens::Picture(engine::SceneObject& parent, Rect at) {
    auto& object = parent.AddChild("Picture");
    ui::Place(object, at);
    auto& picture = object.AddComponent<engine::RawImage>();
    // Pictures sit on top of tappable panels, such as the best-player card, so they must not catch
    // the tap meant for the button beneath them.
    picture.SetRaycastTarget(false);
    picture.SetTexture(DefaultPicture());
    return picture;
}

namespace {

void BuildSignIn(engine::Scene&, engine::SceneObject& popup) {
    constexpr float Height = 640.0f;
    auto& card = Card(popup, Height);
    ui::Icon(card, "Icon", {Padding, 40, Inner, 120}, "🎮", 96);
    ui::TranslatedLabel(card, "Title", {Padding, 170, Inner, 64}, "GAMES_SIGN_IN_TITLE", pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    ui::TranslatedLabel(card, "Text", {Padding, 246, Inner, 130}, "GAMES_SIGN_IN_TEXT", pal::BodySize, pal::Muted,
                        ui::Align::UpperCenter);
    auto confirm = ui::TranslatedButton(card, "Confirm", {Padding, 396, Inner, pal::ButtonHeight}, "SIGN_IN");
    confirm.button.OnClick().Add([&world = popup.GetWorld(), popup = engine::Handle<engine::SceneObject>(&popup)] {
        // The acceptance has to be given before the popup is switched off. Deactivation runs the
        // listener below, which answers with a refusal, so in the reverse order a confirmed
        // sign-in would be refused first.
        if (GamesSignInPrompt* prompt = GamesSignInPrompt::Find(world)) prompt->Answer(true);
        if (popup) popup->SetActive(false);
    });
    Close(card, popup, 396 + pal::ButtonHeight + 20, "GAMES_NOT_NOW", true);
    // However it closes (its button, the back key), a question still open is a refusal.
    popup.AddComponent<CallOnActivate>().callOnDeactivate.Add([&world = popup.GetWorld()] {
        if (GamesSignInPrompt* prompt = GamesSignInPrompt::Find(world)) prompt->Answer(false);
    });
}

/// The game's achievements, with the names and texts the screen shows.
std::vector<GamesAchievementsScreen::Entry> Achievements(const VFQGoogleGameServices& rules) {
    // The order here is the order of the rows on the screen. Each entry pairs an ID with the
    // translation keys of its name and its text.
    return {
        {rules.PERFECTION, "ACH_PERFECTION", "ACH_PERFECTION_TEXT"},
        {rules.FASTER_THAN_LIGHT, "ACH_FASTER_THAN_LIGHT", "ACH_FASTER_THAN_LIGHT_TEXT"},
        {rules.spinThatWheel.achievementID, "ACH_SPIN_THAT_WHEEL", "ACH_SPIN_THAT_WHEEL_TEXT"},
        {rules.continue5.achievementID, "ACH_CONTINUE", "ACH_CONTINUE_TEXT"},
        {rules.popular.achievementID, "ACH_POPULAR", "ACH_POPULAR_TEXT"},
        {rules.cinema3D.achievementID, "ACH_CINEMA_3D", "ACH_CINEMA_3D_TEXT"},
        {rules.walkOfFame.achievementID, "ACH_WALK_OF_FAME", "ACH_WALK_OF_FAME_TEXT"},
        {rules.HOSNEST_TRUTH, "ACH_HONEST_TRUTH", "ACH_HONEST_TRUTH_TEXT"},
        {rules.THE_END, "ACH_THE_END", "ACH_THE_END_TEXT"},
    };
}

/// What the game has counted towards a locked achievement: the streak, the counters, the items held.
GamesAchievementsScreen::LocalProgress CountsOf(engine::World& world) {
    // The returned function keeps a reference to the world and looks up the rules and the
    // inventory on each call, so it gives current numbers. The pair is the count so far and the
    // count needed; an ID with no count, such as THE_END, gives no value.
    return [&world](const std::string& id) -> std::optional<std::pair<int, int>> {
        VFQGoogleGameServices* rules = VFQGoogleGameServices::Instance();
        if (!rules) return std::nullopt;
        if (id == rules->PERFECTION) {
            // The achievement's ID is also the key under which the streak is read from the
            // preferences, with 0 when nothing has been stored.
            return std::pair{world.Prefs().GetInt(rules->PERFECTION, 0), VFQGoogleGameServices::PREFECTION_TIMES};
        }
        // Only these three keep a running count in the counter itself. The other two counters are
        // measured by what the inventory holds, further down.
        for (const CounterAchievement* counter : {&rules->spinThatWheel, &rules->continue5, &rules->popular}) {
            if (id == counter->achievementID) return std::pair{counter->GetAchievementTimes(), counter->timesToComplete};
        }
        // For glasses and stars the progress is the quantity held now, so it can go down again
        // when items are used. Without an inventory in the world these two show no progress.
        GameInventory* inventory = world.Scenes().FindComponent<GameInventory>(true);
        if (inventory && id == rules->cinema3D.achievementID) {
            return std::pair{VFQGoogleGameServicesFinder::WholeQuantity(inventory->Glasses().GetQuantity()),
                             rules->cinema3D.timesToComplete};
        }
        if (inventory && id == rules->walkOfFame.achievementID) {
            return std::pair{VFQGoogleGameServicesFinder::WholeQuantity(inventory->Stars().GetQuantity()),
                             rules->walkOfFame.timesToComplete};
        }
        return std::nullopt;
    };
}

void BuildAchievements(engine::Scene& scene, engine::SceneObject& popup) {
    constexpr float RowHeight = 100.0f;
    constexpr float RowStep = 106.0f;
    constexpr float ListTop = 100.0f;
    auto& screen = popup.AddComponent<GamesAchievementsScreen>();
    VFQGoogleGameServices fallback;  // the game's IDs when the rules are not in the world
    const VFQGoogleGameServices* rules = scene.GetWorld().Scenes().FindComponent<VFQGoogleGameServices>(true);
    screen.entries = Achievements(rules ? *rules : fallback);
    // The card grows with the number of entries. Nine entries give a list of 9 * 106 = 954, so the
    // close button starts at 100 + 954 + 16 = 1070, and the card ends one button height and 30 of
    // padding below that.
    const float listHeight = RowStep * static_cast<float>(screen.entries.size());
    const float height = ListTop + listHeight + 16 + pal::ButtonHeight + Padding;
    auto& card = Card(popup, height);
    Title(card, "ACHIEVEMENTS");
    auto& list = card.AddChild("List");
    ui::Place(list, {Padding, ListTop, Inner, listHeight});
    // One row is made for each entry in the same order, so an index means the same achievement in
    // both lists. The name and text keys are left empty for the screen to fill in.
    for (std::size_t i = 0; i < screen.entries.size(); ++i) {
        auto& row = ui::Panel(list, "Row" + std::to_string(i + 1),
                              {0, RowStep * static_cast<float>(i), Inner, RowHeight}, pal::PanelRaised, 22);
        auto& icon = ui::Icon(row.Owner(), "Icon", {8, 0, 76, RowHeight}, GamesAchievementsScreen::LockedIcon, 44);
        auto& name = ui::TranslatedLabel(row.Owner(), "Name", {92, 8, 380, 44}, "", pal::SmallSize, pal::Text,
                                         ui::Align::MiddleLeft, true);
        auto& text = ui::TranslatedLabel(row.Owner(), "Text", {92, 52, 380, 42}, "", 20, pal::Muted,
                                         ui::Align::UpperLeft);
        // The progress column runs from 472 to 608, because 620 - 484 leaves a width of 136. That
        // keeps a margin of 12 to the row's right edge.
        auto& progress = ui::Label(row.Owner(), "Progress", {472, 0, Inner - 484, RowHeight}, "", 22, pal::Accent,
                                   ui::Align::MiddleRight, true);
        screen.rows.push_back({&row, &icon, &name, &text, &progress});
    }
    screen.list = &list;
    // The notice is placed over the area of the list, and the screen gets both, so that one can
    // stand in for the other.
    screen.signedOutNotice = &SignedOutNotice(card, ListTop + 40);
    screen.lockedColor = pal::PanelRaised;
    screen.unlockedColor = UnlockedRow;
    screen.localProgress = CountsOf(scene.GetWorld());
    Close(card, popup, ListTop + listHeight + 16);
}

/// A row of tabs across the card; a tap on tab i calls `select(i)`.
std::vector<engine::Handle<engine::Image>> Tabs(engine::SceneObject& card, const std::string& name, float y,
                                                std::vector<const char*> keys,
                                                std::function<void(GamesLeaderboardScreen&, int)> select,
                                                GamesLeaderboardScreen& screen) {
    constexpr float Gap = 10.0f;
    constexpr float Height = pal::ButtonHeight;
    // The tabs share the inner width after the gaps are taken out: three tabs get (620 - 20) / 3 =
    // 200 each and two get (620 - 10) / 2 = 305. With three, they start at 30, 240 and 450 and end
    // at 650. The list of keys must not be empty, since its size is the divisor.
    const float width = (Inner - Gap * static_cast<float>(keys.size() - 1)) / static_cast<float>(keys.size());
    std::vector<engine::Handle<engine::Image>> tabs;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto tab = ui::TranslatedButton(card, name + std::to_string(i + 1),
                                        {Padding + (width + Gap) * static_cast<float>(i), y, width, Height}, keys[i],
                                        pal::PanelRaised, pal::Text);
        tab.label.SetFontSize(pal::SmallSize);
        // The selection function and the index are copied into the listener, because both are gone
        // once this function returns. The screen is held by handle and checked on each tap.
        tab.button.OnClick().Add([screen = engine::Handle<GamesLeaderboardScreen>(&screen), select, i] {
            if (screen) select(*screen, static_cast<int>(i));
        });
        // The backgrounds are handed back in tab order so that the screen can colour the selected
        // one.
        tabs.emplace_back(&tab.background);
    }
    return tabs;
}

void BuildLeaderboards(engine::Scene& scene, engine::SceneObject& popup) {
    constexpr int Rows = 7;
    constexpr float RowHeight = 84.0f;
    constexpr float RowStep = 92.0f;
    constexpr float TabStep = pal::ButtonHeight + 8.0f;
    constexpr float TabsTop = 96.0f;
    // Three rows of tabs stand above the list, for board, span and collection, hence three tab
    // steps. Adding another row of tabs means raising that factor, and the card's height follows
    // by itself.
    constexpr float ListTop = TabsTop + 3 * TabStep + 4.0f;
    constexpr float ListHeight = RowStep * Rows;
    constexpr float Height = ListTop + ListHeight + 16 + pal::ButtonHeight + Padding;
    auto& screen = popup.AddComponent<GamesLeaderboardScreen>();
    VFQGoogleGameServices fallback;
    const VFQGoogleGameServices* rules = scene.GetWorld().Scenes().FindComponent<VFQGoogleGameServices>(true);
    if (!rules) rules = &fallback;
    // The order must match the board tabs below, as the tab index is what SelectBoard receives: 0
    // is the levels' board and 1 the endless one.
    screen.leaderboardIDs = {rules->LEADER_BOARD_ID, rules->LEADER_BOARD2_ID};
    auto& card = Card(popup, Height);
    Title(card, "LEADERBOARD");
    screen.boardTabs = Tabs(card, "Board", TabsTop, {"LEADERBOARD_LEVELS", "LEADERBOARD_ENDLESS"},
                            [](GamesLeaderboardScreen& s, int i) { s.SelectBoard(i); }, screen);
    // The tab index is cast straight to the time span, so the order of these keys has to follow
    // the order of the enum's values. The same holds for the collection tabs below.
    screen.spanTabs = Tabs(card, "Span", TabsTop + TabStep, {"BLANK", "WEEK", "ALL"},
                           [](GamesLeaderboardScreen& s, int i) { s.SelectSpan(static_cast<LeaderboardTimeSpan>(i)); },
                           screen);
    screen.collectionTabs = Tabs(
        card, "Collection", TabsTop + 2 * TabStep, {"LEADERBOARD_EVERYONE", "LEADERBOARD_FRIENDS"},
        [](GamesLeaderboardScreen& s, int i) { s.SelectCollection(static_cast<LeaderboardCollection>(i)); }, screen);
    // A fixed set of seven rows is built once and starts hidden, so a row without a player behind
    // it does not appear as an empty bar. At a step of 92 and a height of 84, the rows are 8
    // apart.
    for (int i = 0; i < Rows; ++i) {
        auto& row = ui::Panel(card, "Row" + std::to_string(i + 1),
                              {Padding, ListTop + RowStep * static_cast<float>(i), Inner, RowHeight}, pal::PanelRaised,
                              22);
        auto& rank = ui::Label(row.Owner(), "Rank", {8, 0, 64, RowHeight}, "", pal::BodySize, pal::Accent,
                               ui::Align::MiddleCenter, true);
        // The picture is centred in the row's height: (84 - 64) / 2 = 10.
        auto& picture = GamesServiceScreens::Picture(row.Owner(), {78, 10, 64, 64});
        auto& name = ui::Label(row.Owner(), "Name", {156, 0, 290, RowHeight}, "", pal::SmallSize, pal::Text,
                               ui::Align::MiddleLeft, true);
        auto& score = ui::Label(row.Owner(), "Score", {446, 0, Inner - 466, RowHeight}, "", pal::SmallSize,
                                pal::Accent, ui::Align::MiddleRight, true);
        screen.rows.push_back({&row.Owner(), &row, &rank, &picture, &name, &score});
        row.Owner().SetActive(false);
    }
    // This lies within the area of the rows and starts hidden like them; the screen gets its
    // object to show when there is nothing to list.
    auto& empty = ui::TranslatedLabel(card, "Empty", {Padding, ListTop + 40, Inner, 80}, "LEADERBOARD_EMPTY",
                                      pal::BodySize, pal::Muted);
    empty.Owner().SetActive(false);
    screen.emptyNotice = &empty.Owner();
    screen.signedOutNotice = &SignedOutNotice(card, ListTop);
    screen.rowColor = pal::PanelRaised;
    screen.playerRowColor = PlayerRow;
    screen.tabColor = pal::PanelRaised;
    screen.selectedTabColor = SelectedTab;
    screen.defaultPicture = GamesServiceScreens::DefaultPicture();
    Close(card, popup, ListTop + ListHeight + 16);
}

}  // namespace

// Nothing is built at this point: the popup system receives functions that build each popup when
// it calls them. The names must match those given to the openers in Wire.
void GamesServiceScreens::RegisterPopups() {
    PopupScenes::SetBuilder(Name::UI_GamesSignIn, BuildSignIn);
    PopupScenes::SetBuilder(Name::UI_GamesAchievements, BuildAchievements);
    PopupScenes::SetBuilder(Name::UI_GamesLeaderboards, BuildLeaderboards);
}

void GamesServiceScreens::Wire(engine::SceneObject& systems, GoogleGameServicesManager& manager) {
    auto& prompt = systems.AddComponent<GamesSignInPrompt>();
    // The prompt component holds the question and its opener brings up the popup. The popup's
    // buttons find the prompt again through the world, so the two sides share no direct pointer.
    prompt.opener = &AddPopupOpener(systems.AddChild("OpenGamesSignIn"), Name::UI_GamesSignIn);
    systems.GetWorld().Service<LocalGamesService>().SetSignInPrompt(
        [prompt = engine::Handle<GamesSignInPrompt>(&prompt)](std::function<void(bool)> answer) {
            if (prompt) {
                prompt->Ask(std::move(answer));
            } else {
                // Whoever asked for the sign-in is waiting for an answer, so a prompt that no
                // longer exists counts as a refusal instead of leaving the request open.
                answer(false);
            }
        });
    auto& achievements = AddPopupOpener(systems.AddChild("OpenGamesAchievements"), Name::UI_GamesAchievements);
    manager.showAchievementsScreen = [open = engine::Handle<ActivateSceneAndObjectByTime>(&achievements)] {
        if (open) open->ActivateObjects(true);
    };
    auto& leaderboards = AddPopupOpener(systems.AddChild("OpenGamesLeaderboards"), Name::UI_GamesLeaderboards);
    manager.showLeaderBoardScreen = [open = engine::Handle<ActivateSceneAndObjectByTime>(&leaderboards)](
                                        const std::string& leaderBoardID) {
        // The wanted board is noted before the popup opens, so that the screen can find it when it
        // comes up. It goes through the class because the opener has no screen object at hand.
        GamesLeaderboardScreen::RequestBoard(leaderBoardID);
        if (open) open->ActivateObjects(true);
    };
}

// Draws a new texture of 64 by 64 on each call, so callers do not share one, and drawing on one
// result leaves the others unchanged.
std::shared_ptr<engine::Texture> GamesServiceScreens::DefaultPicture() {
    // A grey head and shoulders on a round ground.
    constexpr int Size = 64;
    auto texture = std::make_shared<engine::Texture>(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const int dx = x - Size / 2;
            const int ground = dx * dx + (y - Size / 2) * (y - Size / 2);
            // Squared distances are compared, which avoids a square root. The limit is 31 * 31 =
            // 961, so the pixel at (32, 1) is drawn, while (0, 32), with 1024, is skipped. Because
            // this test comes first, it also trims the shoulders to the round ground.
            if (ground > (Size / 2 - 1) * (Size / 2 - 1)) continue;
            // The head is a circle of radius 11 around (32, 24) and the body one of radius 22
            // around (32, 62). On the middle column the head ends at y 35 and the body begins at y
            // 40, which leaves a narrow neck gap in the ground's colour.
            const int head = dx * dx + (y - 24) * (y - 24);
            const int body = dx * dx + (y - 62) * (y - 62);
            const bool figure = head <= 11 * 11 || body <= 22 * 22;
            texture->SetPixel(x, y, figure ? engine::Color32{200, 196, 222, 255} : engine::Color32{90, 80, 140, 255});
        }
    }
    // Applied once, after the loops have set the last pixel, rather than after each change.
    texture->Apply();
    return texture;
}

}  // namespace scenes

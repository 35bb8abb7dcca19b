/*
 * Builds the daily present popup, the prize wheel popup, the popup that shows the wheel's wait,
 * and their entries on the main menu. The builders only lay out objects and wire components: the
 * reward manager and the wheel decide when something happens, and listeners added here credit the
 * prize and change the texts. Timers are tied together by their keys, so the menu badges, the
 * wheel and the wait popup read the same countdown without knowing each other. Prizes live in
 * constant tables whose index is the streak day or the wheel slice, and the lists of givers follow
 * the same order.
 */
#include "scenes/RewardScreens.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/util/NumberText.h"
#include "game/inventory/AddPackageableValue.h"
#include "game/localisation/ORBTranslation.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/DataTimer.h"
#include "game/rewards/RouletteWheel.h"
#include "game/rewards/x2RouletteShowAds.h"
#include "game/rewards/VFQFillWithRandomValueText.h"
#include "game/services/analytics/CallVFTAnalytics.h"
#include "game/services/games/VFQGoogleGameServices.h"
#include "game/services/remote/VFQABTestDailyReward.h"
#include "scenes/CountdownLabel.h"
#include "scenes/GameSounds.h"
#include "scenes/Navigation.h"
#include "scenes/PopupScenes.h"
#include "scenes/TimerReminder.h"
#include "scenes/UiFactory.h"
#include "scenes/VideoOffer.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;
using Name = ObjectsNames;

/// One prize: so many of one item.
struct Prize {
    // One of the GameInventory ids that Item() knows; another id yields no item, so the prize has
    // no emoji and credits nothing.
    int itemId;
    // Handed to AddValue when the prize is won, and also printed on the tile or the slice, so the
    // shown and the credited amount come from the same place.
    float amount;
    // Relative to the sum of the weights, which is 12 for the wheel below: weight 3 is a quarter
    // of it. The day prizes leave it at 1 and do not use it.
    float weight = 1.0f;  ///< on the wheel
};

/// Day 1 to 7 of a streak: growing, with lives on the days a player most likely needs them.
constexpr Prize DayPrizes[RewardScreens::StreakDays] = {
    {GameInventory::CoinsId, 20}, {GameInventory::CoinsId, 30}, {GameInventory::LivesId, 2},
    {GameInventory::StarsId, 2},  {GameInventory::CoinsId, 60}, {GameInventory::GlassesId, 3},
    {GameInventory::LivesId, 5},
};

/// The wheel's slices clockwise from the top, with how often each comes up.
constexpr Prize WheelPrizes[RewardScreens::Slices] = {
    {GameInventory::CoinsId, 10, 3.0f}, {GameInventory::LivesId, 1, 2.0f},   {GameInventory::CoinsId, 25, 2.0f},
    {GameInventory::StarsId, 1, 1.5f},  {GameInventory::CoinsId, 50, 1.0f},  {GameInventory::GlassesId, 2, 1.5f},
    {GameInventory::LivesId, 3, 0.5f},  {GameInventory::CoinsId, 100, 0.5f},
};
/// A new player's first spin lands on a good slice (25 coins).
constexpr float FirstSpinSlice = 2.0f;

// Slices take these in turn by k % 2. That needs an even number of slices, otherwise the last and
// the first would touch with the same colour.
constexpr engine::Color SliceColors[2] = {pal::Hex(0x4B3F8F), pal::Hex(0x6B5FB0)};

GameInventory* FindInventory(engine::Scene& scene) {
    return scene.GetWorld().Scenes().FindComponent<GameInventory>(true);
}

// Turns an id from the prize tables into the live inventory item. The result points into the
// inventory, which keeps ownership, and is null for an unknown id, so callers check it.
ORBPackageable* Item(GameInventory& inventory, int id) {
    switch (id) {
        case GameInventory::CoinsId:
            return &inventory.Coins();
        case GameInventory::LivesId:
            return &inventory.Lives();
        case GameInventory::StarsId:
            return &inventory.Stars();
        case GameInventory::HelpId:
            return &inventory.Help();
        case GameInventory::GlassesId:
            return &inventory.Glasses();
        default:
            return nullptr;
    }
}

// Without an inventory, or with an id it does not know, this is an empty text rather than null, so
// it can be joined to other text directly.
const char* PrizeEmoji(const Prize& prize, GameInventory* inventory) {
    ORBPackageable* item = inventory ? Item(*inventory, prize.itemId) : nullptr;
    return item ? GameInventory::ItemEmoji(*item) : "";
}

// For 20 coins this gives "+20 " followed by the coin's emoji; without an inventory the emoji is
// simply left out.
std::string PrizeText(const Prize& prize, GameInventory* inventory) {
    return "+" + engine::DecimalText(prize.amount) + " " + PrizeEmoji(prize, inventory);
}

// A key without a translation comes back as the key itself, so a label is never left without
// words.
std::string Translated(const char* key) { return ORBTranslation::Instance().Translate(key).value_or(key); }

/// A component on `host` that adds `prize` when asked.
AddPackageableValue* PrizeGiver(engine::SceneObject& host, const Prize& prize, GameInventory* inventory) {
    // Only the item is taken from the prize here. The amount is passed to AddValue by the listener
    // that credits it, which lets the wheel use one giver for the spin and again for the video.
    ORBPackageable* item = inventory ? Item(*inventory, prize.itemId) : nullptr;
    // Callers store this null as an empty handle instead of skipping it, so position k in their
    // list still belongs to prize k.
    if (!item) return nullptr;
    auto& add = host.AddComponent<AddPackageableValue>();
    add.packageableToAdd = item;
    return &add;
}

// Listeners added to the button earlier run before the popup is hidden. The handle is tested
// because the listener belongs to the button and must not rely on the popup still being there.
void HideOnClick(engine::Button& button, engine::SceneObject& popup) {
    button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) popup->SetActive(false);
    });
}

// Dims the screen and returns a card centred on it: a height of 980 starts at (1280 - 980) / 2 =
// 150. The names matter to PopupScenes, which looks for a child "Dim" to decide how the screens
// below are covered, and for "Card/Close" to find the button the back key taps. Builders must
// therefore call their closing button "Close" and put it directly on this card.
engine::SceneObject& Card(engine::SceneObject& popup, float width, float height) {
    auto& dim = ui::Layer(popup, "Dim").AddComponent<engine::Image>();
    dim.SetColor(pal::Dim);  // catches every tap: the screen below is out of play
    return ui::Panel(popup, "Card", {ui::CentredX(width), (pal::ScreenHeight - height) * 0.5f, width, height},
                     pal::Panel, pal::CardRadius, true)
        .Owner();
}

// The key is the timer's identity: timers given the same key, and DataTimer reads with it, refer
// to the same wait. The text may be null for a timer that is not shown; wait lengths are left for
// the caller to set.
UITimer& AddTimer(engine::SceneObject& host, const char* key, engine::Text* text) {
    auto& timer = host.AddComponent<UITimer>();
    timer.SetTimerKey(key);
    timer.text = text;
    timer.waitUntilPrizeEarned = false;
    return timer;
}

/// A white disc with a soft edge: slices drawn with it are round.
std::shared_ptr<engine::Sprite> Disc() {
    constexpr int Size = 256;
    auto texture = std::make_shared<engine::Texture>(Size, Size);
    texture->SetName("Disc");
    // The middle of 256 pixels lies between the pixels 127 and 128, at 127.5, which keeps the disc
    // symmetric.
    const float centre = (Size - 1) * 0.5f;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            // The alpha is 127 minus the distance, held between 0 and 1: a pixel 126 from the
            // centre is opaque, one at 126.5 is half transparent and one at 127 or more is clear.
            // The fade therefore ends just inside the texture's border.
            const float alpha = std::clamp(Size * 0.5f - 1.0f - distance, 0.0f, 1.0f);
            texture->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))});
        }
    }
    // The pixels are set on the texture's own copy first; this uploads them, so it has to follow
    // the loops.
    texture->Apply();
    return engine::Sprite::Whole(texture);
}

/// Two scale steps in turn, so the present bounces while it waits to be claimed.
void Bounce(engine::SceneObject& icon, const char* parameter) {
    auto& animator = icon.AddComponent<engine::Animator>();
    // The bounce keeps its pace whatever the game's time scale is, like the opening of the popup.
    animator.SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    // The name must match what AnimationModifyParameter writes: a value above 0 starts the bounce
    // and 0 lets it come to rest.
    animator.AddInteger(parameter);
    using Mode = engine::AnimatorCondition::Mode;
    animator.AddState("Still", 0.0f).Animate(engine::AnimationTrack::Scale({1, 1}, {1, 1}));
    animator.AddState("Up", 0.45f)
        .Animate(engine::AnimationTrack::Scale({1, 1}, {1.1f, 1.1f}, engine::Easing::EaseInOut));
    animator.AddState("Down", 0.45f)
        .Animate(engine::AnimationTrack::Scale({1.1f, 1.1f}, {1, 1}, engine::Easing::EaseInOut));
    animator.AddTransition("Still", "Up").When(parameter, Mode::Greater, 0);
    // Up leads to Down without a condition, and the way back to Still leaves from the end of Down.
    // A bounce that is stopped halfway thus finishes its 0.9 seconds and lands on a scale of 1
    // instead of jumping there.
    animator.AddTransition("Up", "Down").WithExitTime();
    animator.AddTransition("Down", "Up").WithExitTime().When(parameter, Mode::Greater, 0);
    animator.AddTransition("Down", "Still").WithExitTime().When(parameter, Mode::Equals, 0);
}

// The daily present ----------------------------------------------------------------------------

struct DayTile {
    // The parts of a tile that change when the popup is shown again; its icon stays as built and
    // needs no handle.
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Text> number;
    engine::Handle<engine::Text> amount;
    // Kept because the amount's label is overwritten with a tick once the day is done, and has to
    // get its text back when a new week starts.
    std::string prizeText;
};

// Builds the layout first, then the timers and the manager, and last the listeners that tie them
// together. The manager announces through onShown whether the present can be claimed and through
// onDayClaimed which day was taken; the two listeners at the end do the rest.
void BuildDailyReward(engine::Scene& scene, engine::SceneObject& popup) {
    GameInventory* inventory = FindInventory(scene);
    constexpr float Width = 600.0f;
    constexpr float Inner = Width - 80.0f;
    auto& card = Card(popup, Width, 980.0f);
    auto& icon = ui::Icon(card, "Icon", {40, 24, Inner, 110}, "🎁", 88);
    Bounce(icon.Owner(), "Day");
    ui::TranslatedLabel(card, "Title", {40, 136, Inner, 60}, "DAILY_REWARD_TITLE", pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    ui::TranslatedLabel(card, "Text", {40, 196, Inner, 70}, "DAILY_REWARD_TEXT", pal::SmallSize, pal::Muted);
    ui::TranslatedLabel(card, "DayWord", {40, 270, Inner * 0.5f - 8, 60}, "DAILY_REWARD_DAY", pal::TitleSize,
                        pal::Accent, ui::Align::MiddleRight, true);
    auto& dayNumber = ui::Label(card, "DayNumber", {40 + Inner * 0.5f + 8, 270, Inner * 0.5f - 8, 60}, "",
                                pal::TitleSize, pal::Accent, ui::Align::MiddleLeft, true);

    // A week of presents: four on the first row, three on the second.
    auto& tilesRow = card.AddChild("Days");
    // Covers the card from its own corner, so the tiles inside can use the card's coordinates.
    ui::Place(tilesRow, {0, 0, Width, 980});
    std::vector<DayTile> tiles;
    std::vector<engine::Handle<AddPackageableValue>> givers;
    constexpr float TileWidth = 118.0f;
    constexpr float TileHeight = 136.0f;
    constexpr float Gap = 16.0f;
    for (int day = 0; day < RewardScreens::StreakDays; ++day) {
        // Days 0 to 3 start at x 40, 174, 308 and 442 and end at 560, which leaves 40 on each
        // side. Days 4 to 6 are shifted by half a tile and gap, 67, and run from 107 to 493, so
        // the shorter row is centred too.
        const int row = day < 4 ? 0 : 1;
        const int column = row == 0 ? day : day - 4;
        const float left = row == 0 ? 40.0f : 40.0f + (TileWidth + Gap) * 0.5f;
        const Rect at{left + static_cast<float>(column) * (TileWidth + Gap),
                      350.0f + static_cast<float>(row) * (TileHeight + Gap), TileWidth, TileHeight};
        auto& tile = ui::Panel(tilesRow, "Day" + std::to_string(day + 1), at, pal::PanelRaised, 22);
        auto& number = ui::Label(tile.Owner(), "Number", {0, 6, TileWidth, 30}, engine::DecimalText(day + 1.0),
                                 pal::SmallSize, pal::Muted, ui::Align::MiddleCenter, true);
        ui::Icon(tile.Owner(), "Icon", {0, 36, TileWidth, 56}, PrizeEmoji(DayPrizes[day], inventory), 40);
        const std::string prizeText = "+" + engine::DecimalText(DayPrizes[day].amount);
        auto& amount = ui::Label(tile.Owner(), "Amount", {0, 94, TileWidth, 36}, prizeText, pal::SmallSize, pal::Text,
                                 ui::Align::MiddleCenter, true);
        // Tiles and givers are filled in the same loop and share their index with DayPrizes; the
        // listeners below depend on that.
        tiles.push_back({&tile, &number, &amount, prizeText});
        givers.emplace_back(PrizeGiver(popup, DayPrizes[day], inventory));
    }

    auto& won =
        ui::Label(card, "Prize", {40, 660, Inner, 70}, "", pal::TitleSize, pal::Accent, ui::Align::MiddleCenter, true);
    auto& waiting = card.AddChild("Waiting");
    // Takes the same place on the card as the claim button, and onShown switches one off when it
    // switches the other on.
    ui::Place(waiting, {0, 730, Width, 110});
    ui::TranslatedLabel(waiting, "NextIn", {40, 0, Inner, 40}, "DAILY_REWARD_NEXT", pal::SmallSize, pal::Muted);
    auto& countdown = ui::Label(waiting, "Countdown", {40, 40, Inner, 60}, "", pal::TitleSize, pal::Text,
                                ui::Align::MiddleCenter, true);
    auto claim = ui::TranslatedButton(card, "Claim", {40, 740, Inner, 100}, "DAILY_REWARD_CLAIM");
    auto close = ui::TranslatedButton(card, "Close", {40, 856, Inner, 96}, "CLOSE", pal::PanelRaised, pal::Text);
    HideOnClick(close.button, popup);

    auto& wait = AddTimer(popup, RewardScreens::DAILY_REWARD_WAIT_KEY, &countdown);
    wait.secondsMaxToWait = 24 * 3600;  // a clock set back catches up with the next midnight
    // This timer has no label. The time left on its key is what the menu badge passes to
    // DayToShow, together with the saved streak, to learn which day to announce.
    auto& up = AddTimer(popup, RewardScreens::DAILY_REWARD_UP_KEY, nullptr);
    up.secondsMaxToWait = 2 * 24 * 3600;
    auto& parameter = popup.AddComponent<AnimationModifyParameter>();
    // The same name that Bounce was given above; with another name the present would stay still.
    parameter.parameter = "Day";
    parameter.animator = icon.Owner().GetComponent<engine::Animator>();

    auto& manager = popup.AddComponent<DailyRewardManager>();
    manager.timeToWait = &wait;
    manager.timeUp = &up;
    manager.actualDay = &dayNumber;
    manager.animatorModifyParameter = &parameter;
    auto& nextGift = TimerReminder(popup, wait, "NOTIFICATION_GIFT_TITLE", "NOTIFICATION_GIFT_BODY");
    claim.button.OnClick().Add([manager = engine::Handle<DailyRewardManager>(&manager),
                                nextGift = engine::Handle<ORBNotification::ORBSendLocalizedNotification>(&nextGift)] {
        // Claiming comes first because the reminder is about the wait that the claim begins.
        if (manager) manager->ClaimDailyReward();
        if (nextGift) nextGift->SendNotificationWithoutCancel();  // claiming started the wait
    });
    sounds::PlayOnClick(claim.button, sounds::Prize);

    // The listeners below copy what they capture, since the references of this function are gone
    // when they run. Handles let them notice an object that no longer exists.
    const engine::Handle<DailyRewardManager> managerHandle(&manager);
    const engine::Handle<engine::SceneObject> claimButton(&claim.button.Owner());
    const engine::Handle<engine::SceneObject> waitingRow(&waiting);
    const engine::Handle<engine::Text> wonLabel(&won);
    manager.onShown.Add([=](int value) {
        if (!managerHandle) return;
        const bool claimed = value == DailyRewardManager::SHOW_TIMER;
        if (claimButton) claimButton->SetActive(!claimed);
        if (waitingRow) waitingRow->SetActive(claimed);
        // Yesterday's prize text is cleared once a present can be claimed again, but stays while
        // the countdown runs so the player still sees what was won.
        if (!claimed && wonLabel) wonLabel->SetText("");
        // The week's tiles: the days behind are ticked, today's lights up.
        const int today = (managerHandle->Day() - 1) % RewardScreens::StreakDays;
        // Days beyond the first week wrap around: on day 9, (9 - 1) % 7 = 1, so the first tile is
        // ticked and the second is lit. After claiming it, the second is ticked too and nothing is
        // lit until the next present.
        for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
            const DayTile& tile = tiles[static_cast<std::size_t>(i)];
            const bool done = i < today || (claimed && i == today);
            const bool lit = i == today && !claimed;
            if (tile.background) tile.background->SetColor(lit ? pal::Accent : pal::PanelRaised);
            if (tile.number) tile.number->SetColor(lit ? pal::OnAccent : pal::Muted);
            if (tile.amount) {
                tile.amount->SetText(done ? "✅" : tile.prizeText);
                tile.amount->SetColor(lit ? pal::OnAccent : pal::Text);
            }
        }
    });
    // The day counts from 1 and may exceed the week: day 8 gives index 0, the 20 coins of the
    // first tile. Crediting is left to the giver, which is an empty handle when there was no
    // inventory at build time.
    manager.onDayClaimed.Add([=](int day) {
        const auto index = static_cast<std::size_t>((day - 1) % RewardScreens::StreakDays);
        if (givers[index]) givers[index]->AddValue(DayPrizes[index].amount);
        if (wonLabel) wonLabel->SetText(PrizeText(DayPrizes[index], FindInventory(wonLabel->Owner().GetScene())));
    });
}

// The prize wheel -------------------------------------------------------------------------------

void BuildWheel(engine::SceneObject& card, Rect at, GameInventory* inventory) {
    // Each of the eight slices covers 45 degrees. The wheel, its slices and its prizes are one
    // branch that turns together, while the rim, the hub and the pointer are children of the card
    // and stand still.
    const float sliceDegrees = 360.0f / RewardScreens::Slices;
    // The corner radius is half the panel's side, which makes it a circle: a wheel of 460 gets a
    // rim of 484 with radius 242, showing as a ring 12 wide. It is added before the wheel so that
    // it lies behind it.
    ui::Panel(card, "Rim", {at.x - 12, at.y - 12, at.width + 24, at.height + 24}, pal::Accent, at.width * 0.5f + 12);
    auto& wheel = card.AddChild("Wheel");
    ui::Place(wheel, at);
    // One texture is drawn once and shared by the slices, which differ in colour and rotation.
    const auto disc = Disc();
    for (int k = 0; k < RewardScreens::Slices; ++k) {
        auto& slice = ui::Layer(wheel, "Slice" + std::to_string(k));
        // Slice k is centred a little past its own position (RouletteWheel::SliceCentre).
        slice.GetComponent<engine::RectTransform>()->SetLocalRotation(
            (static_cast<float>(k) + RouletteWheel::SliceCentre - 0.5f) * sliceDegrees);
        auto& image = slice.AddComponent<engine::Image>();
        image.SetSprite(disc);
        image.SetColor(SliceColors[k % 2]);
        image.SetFillMethod(engine::Image::FillMethod::Radial360);
        image.SetFillOrigin(engine::Image::FillOrigin::Top);
        // The full disc is cut down to one slice. The fill begins at the rotated top, which is why
        // the slice is turned half a slice less than the prize that has to sit in its middle.
        image.SetFillAmount(1.0f / RewardScreens::Slices);

        // A layer as large as the wheel, turned as a whole about its centre. The icon and the
        // amount can then be placed as if the slice were at the top, whichever slice it is.
        auto& arm = ui::Layer(wheel, "Prize" + std::to_string(k));
        arm.GetComponent<engine::RectTransform>()->SetLocalRotation(
            (static_cast<float>(k) + RouletteWheel::SliceCentre) * sliceDegrees);
        const float middle = at.width * 0.5f;
        ui::Icon(arm, "Icon", {middle - 60, 34, 120, 64}, PrizeEmoji(WheelPrizes[k], inventory), 46);
        ui::Label(arm, "Amount", {middle - 60, 98, 120, 44}, engine::DecimalText(WheelPrizes[k].amount), pal::BodySize,
                  pal::Text, ui::Align::MiddleCenter, true);
    }
    const float hub = 96.0f;
    // Added after the wheel so that it covers the point where the slices meet.
    ui::Panel(card, "Hub", {at.x + (at.width - hub) * 0.5f, at.y + (at.height - hub) * 0.5f, hub, hub}, pal::Accent,
              hub * 0.5f);
    ui::Icon(card, "HubIcon", {at.x + (at.width - hub) * 0.5f, at.y + (at.height - hub) * 0.5f, hub, hub}, "⭐", 48);
    ui::Icon(card, "Pointer", {at.x + at.width * 0.5f - 40, at.y - 46, 80, 70}, "🔻", 56);
}

// Wires the wheel popup around the events of RouletteWheel. When a spin starts, the old prize text
// and the video offer go away; when it stops, the slice is credited, remembered and offered once
// more for a video. The value drawn, the slice and the index in WheelPrizes are the same number
// throughout.
void BuildRoulette(engine::Scene& scene, engine::SceneObject& popup) {
    GameInventory* inventory = FindInventory(scene);
    constexpr float Width = 640.0f;
    constexpr float Inner = Width - 80.0f;
    auto& card = Card(popup, Width, 1200.0f);
    ui::TranslatedLabel(card, "Title", {40, 24, Inner, 60}, "ROULETTE_TITLE", pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    if (inventory) {
        ui::SmallCounter(card, "Coins", {60, 96, 170, 56}, inventory->Coins(), inventory->Store());
        ui::SmallCounter(card, "Lives", {235, 96, 170, 56}, inventory->Lives(), inventory->Store());
        ui::SmallCounter(card, "Stars", {410, 96, 170, 56}, inventory->Stars(), inventory->Store());
    }
    const Rect wheelAt{90, 230, 460, 460};
    BuildWheel(card, wheelAt, inventory);
    // Finds the node that BuildWheel added under this name; the animator goes on it, so the
    // rotation does not touch the rest of the card.
    auto& wheelObject = *card.FindChild("Wheel");

    auto& won =
        ui::Label(card, "Prize", {40, 730, Inner, 70}, "", pal::TitleSize, pal::Accent, ui::Align::MiddleCenter, true);
    auto spin = ui::TranslatedButton(card, "Spin", {100, 820, Width - 200, 120}, "ROULETTE_SPIN");
    spin.label.SetFontSize(pal::TitleSize);
    auto& waiting = card.AddChild("Waiting");
    // Lies exactly where the spin button is. The wheel gets both below, as its button and as its
    // waiting display.
    ui::Place(waiting, {0, 820, Width, 120});
    ui::TranslatedLabel(waiting, "SpinAgainIn", {40, 4, Inner, 44}, "ROULETTE_WAIT", pal::BodySize, pal::Muted);
    auto& countdown = ui::Label(waiting, "Countdown", {40, 50, Inner, 64}, "", pal::TitleSize, pal::Text,
                                ui::Align::MiddleCenter, true);
    auto close = ui::TranslatedButton(card, "Close", {100, 1076, Width - 200, 96}, "CLOSE", pal::PanelRaised, pal::Text);
    HideOnClick(close.button, popup);
    // After a spin: the prize once more for a video watched to its end.
    auto& doubling = card.AddChild("Double", false);
    // Spans the card so the button inside uses the card's coordinates. It starts hidden, and its
    // label is empty until a spin has stopped and there is a prize to double.
    ui::Place(doubling, {0, 0, Width, 1200});
    auto x2 = ui::TextButton(doubling, "ShowAd", {60, 956, Width - 120, 100}, "", pal::BodySize, pal::Accent,
                             pal::OnAccent);

    auto& timer = AddTimer(popup, RewardScreens::ROULETTE_KEY, &countdown);
    timer.secondsToWait = 30 * 60;
    // Each wait is twice the one before, so from 1800 seconds it takes four doublings to reach the
    // 28800 of the maximum.
    timer.seconsToMultiplyToWait = 2.0f;  // 30 min, 1 h, 2 h... up to 8 h between spins
    timer.secondsMaxToWait = 8 * 3600;

    auto& animator = wheelObject.AddComponent<engine::Animator>();
    // Three places use this parameter name, the animator, the modifier and the wheel, and they
    // have to agree.
    animator.AddFloat("RoulettePosition");
    auto& random = popup.AddComponent<RandomValueText>();
    // The value 2 is an index into WheelPrizes, not an amount, so reordering that table also
    // changes what the first spin wins.
    random.firstFalues = {FirstSpinSlice};
    random.firstValuesIndexPrefsKey = "FVIndex";
    std::vector<engine::Handle<AddPackageableValue>> givers;
    for (int k = 0; k < RewardScreens::Slices; ++k) {
        WeightRandomNumber number;
        // The draw yields the slice's index as a float, which the listener for the stop turns back
        // into an index.
        number.value = static_cast<float>(k);
        number.weight = WheelPrizes[k].weight;
        random.numbers.push_back(std::move(number));
        givers.emplace_back(PrizeGiver(popup, WheelPrizes[k], inventory));
    }
    auto& modify = popup.AddComponent<VFTModifyParametterRoulette>();
    modify.random = &random;
    modify.animator = &animator;
    modify.parametterName = "RoulettePosition";

    // The wheel gets the random source, the modifier, the animator and the timer made above, so it
    // has to be set up after them. The spin button only asks it to spin; what follows arrives
    // through its events.
    auto& wheel = popup.AddComponent<RouletteWheel>();
    wheel.random = &random;
    wheel.modifyParameter = &modify;
    wheel.animator = &animator;
    wheel.parameterName = "RoulettePosition";
    wheel.wheel = wheelObject.GetComponent<engine::RectTransform>();
    wheel.spinButton = &spin.button.Owner();
    wheel.waitingDisplay = &waiting;
    wheel.timer = &timer;
    wheel.slices = RewardScreens::Slices;
    spin.button.OnClick().Add([wheel = engine::Handle<RouletteWheel>(&wheel)] {
        if (wheel) wheel->Spin();
    });
    auto& report = popup.AddComponent<CallVFTAnalytics>();
    wheel.onSpinStarted.Add([report = engine::Handle<CallVFTAnalytics>(&report)] {
        if (report) report->EventSpinRoulette();
    });
    // Days in a row at the wheel count toward their achievement.
    wheel.onSpinStarted.Add([] {
        // The game services may be absent, in which case the spin goes on without counting for the
        // achievement.
        if (auto* rules = VFQGoogleGameServices::Instance()) rules->SpinThatWheel();
    });
    const engine::Handle<engine::Text> wonLabel(&won);
    const auto wheelSounds = sounds::Roulette(popup);
    const engine::Handle<GenericSoundClip> spinSound(&wheelSounds.spin);
    const engine::Handle<GenericSoundClip> stopSound(&wheelSounds.stop);
    wheel.onSpinStarted.Add([wonLabel, spinSound] {
        if (wonLabel) wonLabel->SetText("");
        if (spinSound) spinSound->Play();
    });
    auto& ready = TimerReminder(popup, timer, "NOTIFICATION_ROULETTE_TITLE", "NOTIFICATION_ROULETTE_BODY");
    wheel.onStopped.Add(
        [stopSound, ready = engine::Handle<ORBNotification::ORBSendLocalizedNotification>(&ready)](float) {
            if (stopSound) stopSound->Play();
            if (ready) ready->SendNotificationWithoutCancel();  // the wheel's wait has started
        });
    // Shared by the listener that learns the slice and the one that runs after the video. Both are
    // copied into their events and outlive this function, so a plain local variable could not
    // carry the number between them.
    auto wonSlice = std::make_shared<std::size_t>(0);
    const engine::Handle<engine::SceneObject> offer(&doubling);
    const engine::Handle<engine::Text> offerLabel(&x2.label);
    // Fills a translated sentence with the prize. It takes the prize by value so that it serves
    // both the table's entry and a doubled copy, and looks the inventory up when called rather
    // than keeping a pointer to it.
    const auto wonText = [wonLabel](const char* key, Prize prize) {
        if (wonLabel)
            wonLabel->SetText(VFQFillWithRandomValueText::FillPlaceholder(
                Translated(key), PrizeText(prize, FindInventory(wonLabel->Owner().GetScene()))));
    };
    wheel.onSpinStarted.Add([offer] {
        if (offer) offer->SetActive(false);
    });
    wheel.onStopped.Add([=](float value) {
        // Keeps the index inside the table whatever the event carries: 2.0 becomes slice 2, a
        // negative value slice 0 and anything above the last index the last slice.
        const auto slice = static_cast<std::size_t>(std::clamp(static_cast<int>(value), 0, RewardScreens::Slices - 1));
        *wonSlice = slice;
        // The prize is credited at once, before the video is offered, so a player who ignores the
        // offer or closes the popup keeps it.
        if (givers[slice]) givers[slice]->AddValue(WheelPrizes[slice].amount);
        wonText(VFQFillWithRandomValueText::ROULETTE_AD_EXPLANATION_2, WheelPrizes[slice]);
        // A copy used for the offer's text; the table stays as it is. For the slice with 25 coins
        // the offer names 50, the sum of both credits.
        Prize doubled = WheelPrizes[slice];
        doubled.amount *= 2;
        if (offerLabel)
            offerLabel->SetText(VFQFillWithRandomValueText::FillPlaceholder(
                Translated(VFQFillWithRandomValueText::ROULETTE_AD_EXPLANATION),
                PrizeText(doubled, FindInventory(offerLabel->Owner().GetScene()))));
        if (offer) offer->SetActive(true);
    });
    VideoOffer::Add(x2, [=] {
        const std::size_t slice = *wonSlice;
        // Adds the single amount a second time, not the doubled one: 25 coins from the spin and 25
        // from the video make the 50 that the text then shows.
        if (givers[slice]) givers[slice]->AddValue(WheelPrizes[slice].amount);
        Prize doubled = WheelPrizes[slice];
        doubled.amount *= 2;
        wonText(VFQFillWithRandomValueText::ROULETTE_AD_EXPLANATION_2, doubled);
        // The offer disappears once used and comes back when the next spin stops, so one spin is
        // doubled once.
        if (offer) offer->SetActive(false);
    });
    // The "x2RouletteFullScreen" switch may take the offer away.
    doubling.AddChild("Switch").AddComponent<x2RouletteShowAds>().x2RouletteFullScreen = &x2.button.Owner();
}

void BuildRouletteWait(engine::Scene& scene, engine::SceneObject& popup) {
    (void)scene;
    // This popup only displays a wait and has no way to spin. Its smaller card repeats the wheel's
    // title and adds a countdown.
    constexpr float Width = 600.0f;
    constexpr float Inner = Width - 80.0f;
    auto& card = Card(popup, Width, 560.0f);
    ui::Icon(card, "Icon", {40, 30, Inner, 110}, "⏳", 88);
    ui::TranslatedLabel(card, "Title", {40, 150, Inner, 60}, "ROULETTE_TITLE", pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    ui::TranslatedLabel(card, "Text", {40, 220, Inner, 44}, "ROULETTE_WAIT", pal::BodySize, pal::Muted);
    auto& countdown =
        ui::Label(card, "Countdown", {40, 270, Inner, 80}, "", 60, pal::Accent, ui::Align::MiddleCenter, true);
    auto close = ui::TranslatedButton(card, "Close", {40, 430, Inner, 96}, "CLOSE", pal::PanelRaised, pal::Text);
    HideOnClick(close.button, popup);
    // Uses the wheel's key, so it shows the wait that a spin began in the other popup and sets no
    // lengths of its own.
    auto& timer = AddTimer(popup, RewardScreens::ROULETTE_KEY, &countdown);
    // When the wait ends while the player looks at it, the wheel takes its place.
    auto& openWheel = AddPopupOpener(popup, Name::UI_Roulette);
    timer.timeOver.Add([popup = engine::Handle<engine::SceneObject>(&popup),
                        open = engine::Handle<ActivateSceneAndObjectByTime>(&openWheel)] {
        // The wheel is opened before this popup is hidden, because the opener is a component of
        // the popup itself.
        if (open) open->ActivateObjects(true);
        if (popup) popup->SetActive(false);
    });
}

// The main menu --------------------------------------------------------------------------------

/// A round button with a label under it that says what it offers now.
engine::SceneObject& MenuEntry(engine::SceneObject& menu, const std::string& name, Rect at, const char* icon,
                               std::function<std::string()> textNow, std::function<bool()> counting) {
    // The round button and the label hang under one parent, so showing or hiding the entry moves
    // them together. AddMenuEntries finds the button again under the name "Button" to give it its
    // tap.
    auto& entry = menu.AddChild(name);
    ui::Place(entry, at);
    // Centred in the entry: a width of 180 leaves 24 on each side of the 132 wide button.
    auto button = ui::TextButton(entry, "Button", {(at.width - 132) * 0.5f, 0, 132, 120}, icon, 64, pal::Panel);
    button.background.SetCornerRadius(60);
    auto& label = ui::Label(entry, "Label", {0, 126, at.width, 40}, "", pal::SmallSize, pal::Accent,
                            ui::Align::MiddleCenter, true);
    label.SetWrap(false);
    auto& countdown = entry.AddComponent<CountdownLabel>();
    // The label starts empty and is filled by this component from the two functions, which are
    // asked for the current state instead of holding a value from when the menu was built.
    countdown.label = &label;
    countdown.textNow = std::move(textNow);
    countdown.counting = std::move(counting);
    return entry;
}

bool PresentClaimed(engine::World& world) {
    // Reads the wait by its key, so the answer does not depend on the present's popup having been
    // opened.
    const float left = DataTimer().UpdateTime(RewardScreens::DAILY_REWARD_WAIT_KEY);
    return DailyRewardManager::ClaimedUntilMidnight(world.Prefs(), "PKDR1", "DRAA", left);
}

std::string DailyRewardBadge(engine::World& world) {
    // Shows the day that can be claimed while a present is ready, and the time left once it has
    // been taken. The two key strings must be the same pair as in PresentClaimed, or the badge
    // would judge one streak and name the day of another.
    if (!PresentClaimed(world)) {
        const float upLeft = DataTimer().UpdateTime(RewardScreens::DAILY_REWARD_UP_KEY);
        return Translated("DAILY_REWARD_DAY") + " " +
               engine::DecimalText(
                   static_cast<double>(DailyRewardManager::DayToShow(world.Prefs(), "PKDR1", "DRAA", upLeft)));
    }
    return DataTimer::FormatSecondsLeft(DataTimer().UpdateTime(RewardScreens::DAILY_REWARD_WAIT_KEY), true);
}

// Exactly 0 counts as ready to spin, the same limit that the badge and the tap on the menu's wheel
// use.
bool WheelWaiting() { return DataTimer().UpdateTime(RewardScreens::ROULETTE_KEY) > 0; }

std::string RouletteBadge() {
    // Read once and used for both the test and the text, so the badge cannot format a wait that
    // ended in between.
    const float left = DataTimer().UpdateTime(RewardScreens::ROULETTE_KEY);
    return left > 0 ? DataTimer::FormatSecondsLeft(left, true) : Translated("ROULETTE_SPIN");
}

}  // namespace

// The builders are looked up when a popup scene is built, so this has to run before those scenes
// load. Its order relative to PopupScenes::RegisterAll does not matter, since none of these three
// popups has an entry in the dialog table there.
void RewardScreens::RegisterPopups() {
    PopupScenes::SetBuilder(Name::UI_DailyReward, BuildDailyReward);
    PopupScenes::SetBuilder(Name::UI_Roulette, BuildRoulette);
    PopupScenes::SetBuilder(Name::UI_WaitUntilRouleteCounterEnds, BuildRouletteWait);
}

// Returns the label so that the caller can restyle it; the no-more-lives dialog recolours it with
// the accent. The prefix key is kept as a pointer and read at each update, so it must outlive the
// label, as a string literal does. A null key puts an hourglass in place of words.
engine::Text& RewardScreens::AddNextLifeCountdown(engine::SceneObject& parent, Rect at, LivesRefill& refill,
                                                  const char* prefixKey, int size) {
    auto& label = ui::Label(parent, "NextLife", at, "", size, pal::Muted, ui::Align::MiddleCenter, true);
    label.SetWrap(false);
    auto& countdown = label.Owner().AddComponent<CountdownLabel>();
    countdown.label = &label;
    countdown.textNow = [refill = engine::Handle<LivesRefill>(&refill), prefixKey]() -> std::string {
        if (!refill) return {};
        const std::string left = refill->CountdownText();
        // No countdown is running, so the label stays blank instead of showing a prefix with
        // nothing after it.
        if (left.empty()) return left;
        return (prefixKey ? Translated(prefixKey) + " " : std::string("⏳ ")) + left;
    };
    return label;
}

// Adds the present and the wheel to the menu in one and the same spot, with VFQABTestDailyReward
// choosing between them, and puts the countdown to the next life under the lives counter. The
// badges only read timers; opening a popup is left to the openers on the buttons.
void RewardScreens::AddMenuEntries(engine::SceneObject& menu, Rect livesCounter, const MainSystems& systems) {
    engine::World& world = menu.GetScene().GetWorld();
    constexpr Rect EntryAt{16, 170, 180, 170};
    auto& present = MenuEntry(
        menu, "DailyRewardEntry", EntryAt, "🎁", [&world] { return DailyRewardBadge(world); },
        [&world] { return PresentClaimed(world); });
    auto& openPresent = AddPopupOpener(*present.FindChild("Button"), Name::UI_DailyReward);
    present.FindChild("Button")->GetComponent<engine::Button>()->OnClick().Add(
        [open = engine::Handle<ActivateSceneAndObjectByTime>(&openPresent)] {
            if (open) open->ActivateObjects(true);
        });

    // Uses the present's rectangle on purpose, so the menu looks alike whichever of the two
    // entries is shown.
    auto& roulette = MenuEntry(
        menu, "RouletteEntry", EntryAt, "🎡", [] { return RouletteBadge(); }, [] { return WheelWaiting(); });
    auto& rouletteButton = *roulette.FindChild("Button");
    auto& openWheel = AddPopupOpener(rouletteButton, Name::UI_Roulette);
    auto& openWait = AddPopupOpener(rouletteButton, Name::UI_WaitUntilRouleteCounterEnds);
    rouletteButton.GetComponent<engine::Button>()->OnClick().Add(
        [wheel = engine::Handle<ActivateSceneAndObjectByTime>(&openWheel),
         wait = engine::Handle<ActivateSceneAndObjectByTime>(&openWait)] {
            // Read at the moment of the tap, since the wait may have ended after the menu was
            // built. The two tests below exclude each other, so a tap opens either the wheel or
            // the wait popup.
            const bool waiting = DataTimer().UpdateTime(ROULETTE_KEY) > 0;
            if (waiting && wait) wait->ActivateObjects(true);
            if (!waiting && wheel) wheel->ActivateObjects(true);
        });

    auto& choice = menu.AddComponent<VFQABTestDailyReward>();
    choice.SetDailyRewardPresentMainMenu(&present);
    choice.SetRouletteMainMenu(&roulette);

    // Sits 2 below the counter and takes its width, so it follows the counter if that is moved.
    AddNextLifeCountdown(menu, {livesCounter.x, livesCounter.y + livesCounter.height + 2, livesCounter.width, 36},
                         systems.inventory.Refill(), nullptr, pal::SmallSize);
}

}  // namespace scenes

/*
 * Builds the two faces of the one-time offer: an entry on the menu and a popup that sells the
 * pack. AddMenuEntry creates the OneTimeOffer component with its two timers and binds its table to
 * a remote setting. The popup looks that component up in the world, reads its time left for the
 * countdown and gives it the list view that shows the pack. The pack's row is built from a
 * template, which the list's adapter fills from the inventory's offer list.
 */
#include "scenes/OfferScreens.h"

#include "engine/core/World.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/DataTimer.h"
#include "game/services/analytics/CallVFTAnalytics.h"
#include "game/services/remote/GenericRemoteSettings.h"
#include "game/store/ArrayAdapterPack.h"
#include "game/store/FindOneTimeOffer.h"
#include "game/store/ListViewStoreList.h"
#include "game/store/WrapperPack.h"
#include "game/store/OneTimeOffer.h"
#include "game/ui/CallOnActivate.h"
#include "scenes/CountdownLabel.h"
#include "scenes/GameInventory.h"
#include "scenes/Navigation.h"
#include "scenes/Palette.h"
#include "scenes/PopupScenes.h"
#include "scenes/StorePackRows.h"
#include "scenes/StoreScreen.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;

constexpr float CardWidth = 660.0f;
constexpr float CardHeight = 720.0f;
constexpr float Padding = 30.0f;
// 660 - 2 * 30 = 600, the width shared by the row and the window that holds it.
constexpr float InnerWidth = CardWidth - 2 * Padding;

constexpr const char* OfferRowTemplate = "OfferPackRow";
constexpr float RowHeight = 200.0f;
constexpr float ChipWidth = 92.0f;
constexpr float BuyWidth = 170.0f;

/// The offer pack's row: one chip per content entry (the item's graphic and how many), and the
/// buy button with the price.
void BuildOfferRow(engine::SceneObject& row) {
    ui::Place(row, {0, 0, InnerWidth, RowHeight});
    row.AddComponent<engine::Image>().SetColor(pal::PanelRaised);
    auto& wrapper = row.AddComponent<WrapperPack>();
    // The chips start at 16, 116, 216 and 316, and the last one ends at 408. The buy button starts
    // at 600 - 170 - 16 = 414, so a fifth chip or a wider one would run into it.
    for (int i = 0; i < 4; ++i) {
        auto& chip = row.AddChild("Item" + std::to_string(i));
        ui::Place(chip, {16 + static_cast<float>(i) * (ChipWidth + 8), 20, ChipWidth, RowHeight - 40});
        PackageableView view;
        view.parentView = &chip;
        auto& graphic = chip.AddChild("Graphic");
        ui::Place(graphic, {(ChipWidth - GameInventory::GraphicSize) * 0.5f, 8, GameInventory::GraphicSize,
                            GameInventory::GraphicSize});
        // The graphic is an empty holder here; the wrapper gets it as the place for the item's
        // graphic, next to the label for the quantity.
        view.parentToPushGraphic3D = &graphic;
        ui::Label(chip, "Plus", {0, 96, 30, 48}, "+", pal::BodySize, pal::Accent, ui::Align::MiddleRight, true);
        view.addQuantity =
            &ui::Label(chip, "Add", {30, 96, ChipWidth - 30, 48}, "", pal::BodySize, pal::Accent, ui::Align::MiddleLeft, true);
        wrapper.packageables.push_back(view);
    }
    // Set 16 from the row's right edge and centred in its height.
    const Rect button{InnerWidth - BuyWidth - 16, (RowHeight - pal::ButtonHeight) * 0.5f, BuyWidth, pal::ButtonHeight};
    auto buy = ui::TextButton(row, "Buy", button, "", pal::BodySize, pal::Accent, pal::OnAccent);
    ui::Icon(buy.button.Owner(), "Coin", {12, 0, 50, pal::ButtonHeight}, "🪙", 30);
    // Makes room for the coin on the left. The label becomes 170 - 70 = 100 wide with its centre
    // at 60 + 50 = 110, so it covers 60 to 160 of the button's 170.
    if (auto* label = buy.label.Owner().GetComponent<engine::RectTransform>()) {
        label->SetAnchoredPosition({60 + (BuyWidth - 70) * 0.5f, pal::ButtonHeight * 0.5f});
        label->SetSizeDelta({BuyWidth - 70, pal::ButtonHeight});
    }
    PackageableView price;
    price.parentView = &buy.label.Owner();
    price.addQuantity = &buy.label;
    // The price uses the same kind of view as the contents but goes into a list of its own, with
    // the button's label as both its parent and its quantity text.
    wrapper.coins.push_back(price);
    wrapper.buyItem = &buy.button;
}

/// The time the live offer has left, as its countdown on the menu shows it.
std::string TimeLeftText(engine::World& world) {
    OneTimeOffer* offer = FindOneTimeOffer::Find(world);
    // An empty string stands for no live offer, whichever part is lacking: the component, its
    // timer, a chosen offer or the live state. The popup's countdown relies on this to know when
    // to stop.
    if (!offer || !offer->timerTimeLeft || !offer->ActualOffer() || !OneTimeOffer::IsLive()) return "";
    return DataTimer::FormatSecondsLeft(static_cast<float>(offer->timerTimeLeft->SecondsLeft()), true);
}

void BuildPopup(engine::Scene& scene, engine::SceneObject& popup) {
    // May be null, in which case the popup is still built, but without the pack.
    auto* inventory = scene.GetWorld().Scenes().FindComponent<GameInventory>(true);
    ui::Layer(popup, "Dim").AddComponent<engine::Image>().SetColor(pal::Dim);
    auto& card = ui::Panel(popup, "Card", {ui::CentredX(CardWidth), (pal::ScreenHeight - CardHeight) * 0.5f, CardWidth,
                                           CardHeight},
                           pal::Panel, pal::CardRadius, true)
                     .Owner();
    ui::Icon(card, "Icon", {Padding, 24, InnerWidth, 100}, "💎", 80);
    ui::TranslatedLabel(card, "Title", {Padding, 130, InnerWidth, 64}, "OFFER_TITLE", pal::TitleSize, pal::Accent,
                        ui::Align::MiddleCenter, true);
    ui::TranslatedLabel(card, "Text", {Padding, 196, InnerWidth, 48}, "OFFER_TEXT", pal::BodySize, pal::Muted);
    ui::TranslatedLabel(card, "EndsIn", {Padding, 250, InnerWidth * 0.5f - 8, 48}, "OFFER_ENDS_IN", pal::BodySize,
                        pal::Text, ui::Align::MiddleRight);
    auto& countdown = ui::Label(card, "Countdown", {Padding + InnerWidth * 0.5f + 8, 250, InnerWidth * 0.5f - 8, 48},
                                "", pal::HeadingSize, pal::Accent, ui::Align::MiddleLeft, true);
    auto& ticking = card.AddComponent<CountdownLabel>();
    ticking.label = &countdown;
    // Both callbacks go through TimeLeftText, so the text shown and the decision to keep counting
    // cannot disagree. They look the offer up at each call rather than holding it, so an offer
    // component created later is found too.
    ticking.textNow = [world = &scene.GetWorld()] { return TimeLeftText(*world); };
    ticking.counting = [world = &scene.GetWorld()] { return !TimeLeftText(*world).empty(); };
    auto& feedback = card.AddComponent<StorePackRows>();
    feedback.notice = &ui::TranslatedLabel(card, "Notice", {Padding, 530, InnerWidth, 44}, "", pal::SmallSize,
                                           pal::Muted, ui::Align::MiddleCenter, true);
    feedback.notice->timesToTranslateOnActivate = 0;

    auto close = ui::TranslatedButton(card, "Close", {Padding, CardHeight - Padding - pal::ButtonHeight, InnerWidth,
                                                      pal::ButtonHeight},
                                      "CLOSE", pal::PanelRaised, pal::Text);
    close.button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) popup->SetActive(false);
    });
    // Each opening is reported with the offer on show.
    auto& report = popup.AddComponent<CallVFTAnalytics>();
    // Given as a function and not as a value, so the report can ask for the offer current at that
    // time; the popup may be opened again under another offer.
    report.actualOfferID = [] { return OneTimeOffer::ActualOfferID(); };
    auto& opened = popup.AddComponent<CallOnActivate>();
    opened.callOnActivate.Add([report = engine::Handle<CallVFTAnalytics>(&report)] {
        if (report) report->OneTimeOffer();
    });
    // Everything below needs the store and the offer list. What stands above, such as the close
    // button, the countdown and the report of each opening, works without them.
    if (!inventory) return;

    feedback.storeManager = &inventory->Store();
    auto& templates = scene.GetWorld().Service<engine::Templates>();
    // Templates belong to the world and not to this popup, so the name may already be registered
    // when the popup is built again.
    if (!templates.Has(OfferRowTemplate)) templates.Register(OfferRowTemplate, BuildOfferRow);
    auto& window = card.AddChild("Pack");
    ui::Place(window, {Padding, 316, InnerWidth, RowHeight});
    // The view and its adapter point at each other, and both links are set below: the view asks
    // the adapter for rows, and the adapter knows which view it serves.
    auto& view = window.AddComponent<ListViewStoreList>();
    auto& adapter = window.AddComponent<ArrayAdapterPack>();
    adapter.rowTemplate = OfferRowTemplate;
    adapter.storeList = &inventory->OfferList();
    adapter.storeManager = &inventory->Store();
    adapter.listView = &view;
    view.arrayAdapter = &adapter;
    view.parentView = &window;
    // The list is set to fill when it is activated, so each opening can show the pack as it is
    // then. The callbacks on the adapter and on onBuilt are attached in this same function, ahead
    // of later openings.
    view.initOnActivate = true;
    StoreScreen::SayWhatATapDid(adapter, feedback);
    // Names, dimming and position belong to the row objects, so they are applied after each build
    // and not once here. Both handles are tested because the callback may outlive what they point
    // to.
    view.onBuilt.Add([adapter = engine::Handle<ArrayAdapterPack>(&adapter),
                      say = engine::Handle<StorePackRows>(&feedback)] {
        if (!adapter || !say) return;
        StoreScreen::NameAndDimRows(*adapter, *say, 0);
        // The one row fills its window.
        for (const auto& row : adapter->ItemViewRowsInstantiated())
            if (auto* rect = row ? row->GetComponent<engine::RectTransform>() : nullptr)
                rect->SetAnchoredPosition({InnerWidth * 0.5f, RowHeight * 0.5f});
    });
    // The offer component is made by AddMenuEntry, so the menu must have been built by now for
    // this link to be set. Without it the popup still works as a list, but the offer has no view
    // to reach.
    if (OneTimeOffer* offer = FindOneTimeOffer::Find(scene.GetWorld())) offer->listViewPack = &view;
}

}  // namespace

void OfferScreens::AddMenuEntry(engine::SceneObject& menu, Rect at, const MainSystems& systems) {
    // The offer's component stays active with the menu: its waiting countdown runs while the
    // entry is hidden.
    auto& holder = menu.AddChild("OneTimeOffer");
    // The entry is a sibling of the holder and not its child, so it can be hidden without stopping
    // what runs on the holder.
    auto& entry = menu.AddChild("OfferEntry");
    ui::Place(entry, at);
    const float side = pal::ButtonHeight;
    auto button = ui::TextButton(entry, "Button", {(at.width - side) * 0.5f, 0, side, side}, "💎", 52, pal::Panel);
    // The button is square, so a radius of half its side makes it a circle.
    button.background.SetCornerRadius(side * 0.5f);
    // The tap opens the popup at once, whatever delay the popup catalogue gives for it.
    OpenOnClick(button.button, ObjectsNames::UI_OneTimeOffer);
    auto& title = ui::TranslatedLabel(entry, "Title", {0, side + 2, at.width, 32}, "OFFER", 22, pal::Text,
                                      ui::Align::MiddleCenter, true);
    title.Text()->SetWrap(false);
    auto& countdown =
        ui::Label(entry, "Countdown", {0, side + 34, at.width, 32}, "", 24, pal::Accent, ui::Align::MiddleCenter, true);
    countdown.SetWrap(false);
    // This timer sits on the entry and writes into its countdown label, so it is on show just
    // while an offer is. The popup reads its seconds from the same timer.
    auto& timeLeft = entry.AddComponent<UITimer>();
    timeLeft.text = &countdown;
    // This timer gets no label, since nothing is on show while the next offer is awaited. It sits
    // under the holder, because on the entry it would be hidden along with it.
    auto& wait = holder.AddChild("Wait").AddComponent<UITimer>();

    auto& offer = holder.AddComponent<OneTimeOffer>();
    offer.timerTimeLeft = &timeLeft;
    offer.timerWaitForNextOffer = &wait;
    // Gives the component the object that stands for the offer on the menu, which starts hidden
    // below.
    offer.parent = &entry;
    offer.purchasablePack = &systems.inventory.OfferPack();
    const engine::Handle<OneTimeOffer> handle(&offer);
    // The two timers hand over to each other through the component: when the offer's time is over
    // the wait starts, and when the wait is over it is ended. The handle keeps either callback
    // harmless if the component has gone.
    timeLeft.timeOver.Add([handle] {
        if (handle) handle->StartWaiting();
    });
    wait.timeOver.Add([handle] {
        if (handle) handle->StopWaiting();
    });
    // Nothing is offered until a table has been read, so the menu starts without the entry.
    entry.SetActive(false);

    // The table comes with the remote settings, now and whenever they change.
    auto& remote = holder.AddComponent<Generic::Remote::GenericRemoteSettings>();
    // Binds the setting to the component's table field as a string. It comes last, when the
    // timers, the entry and the pack are all in place, so a table that arrives at once meets a
    // component that is fully wired.
    remote.SetDriveableProperty({{TABLE_SETTING, &offer, std::string(OneTimeOffer::CSV_FIELD), "string"}});
}

void OfferScreens::RegisterPopup() { PopupScenes::SetBuilder(ObjectsNames::UI_OneTimeOffer, BuildPopup); }

}  // namespace scenes

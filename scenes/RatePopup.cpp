/*
 * Lays out a row of star buttons whose taps all write one hidden value, kept in a slider on the
 * row. A change of that value recolours the stars and enables or disables the send button. Sending
 * lets the analytics component read the value, triggers the game-services event, then clears the
 * value and hides the popup, in that order.
 */
#include "scenes/RatePopup.h"

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/services/analytics/CallVFTAnalyticsRateNoMoreLives.h"
#include "scenes/GameServices.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
constexpr int StarCount = 5;
constexpr float StarSize = 96.0f;
constexpr float Gap = 16.0f;

}  // namespace

// Add returns y plus this same sum, 96 + 16 + 96 + 16 = 224, so a changed layout must change it
// too or the card no longer fits.
float RatePopup::Height() { return StarSize + Gap + pal::ButtonHeight + Gap; }

float RatePopup::Add(engine::SceneObject& popup, engine::SceneObject& card, float x, float y, float width) {
    auto& stars = ui::Layer(card, "Stars");
    // The chosen number of stars, 0 until the player taps one; the analytics report reads it from here.
    auto& rating = stars.AddComponent<engine::Slider>();
    rating.SetWholeNumbers(true);
    rating.SetMinValue(0.0f);
    rating.SetMaxValue(static_cast<float>(StarCount));
    rating.SetValueWithoutNotify(0.0f);
    rating.SetInteractable(false);  // the stars are tapped, the row itself is no slider to drag
    auto& report = stars.AddComponent<CallVFTAnalyticsRateNoMoreLives>();
    report._slider = &rating;

    auto send = ui::TranslatedButton(card, "Send", {x, y + StarSize + Gap, width, pal::ButtonHeight}, "RATE_SEND");
    send.button.SetInteractable(false);

    // With a width of 520 each star gets a 104 wide column and sits 4 in from its left edge.
    const float step = width / StarCount;
    std::array<engine::Image*, StarCount> backgrounds{};
    for (int i = 0; i < StarCount; ++i) {
        auto star = ui::TextButton(stars, "Star" + std::to_string(i + 1),
                                   {x + i * step + (step - StarSize) * 0.5f, y, StarSize, StarSize}, "⭐", 56,
                                   pal::PanelRaised);
        backgrounds[static_cast<std::size_t>(i)] = &star.background;
        star.button.OnClick().Add([rating = engine::Handle<engine::Slider>(&rating), i] {
            if (rating) rating->SetValue(static_cast<float>(i + 1));
        });
    }
    rating.OnValueChanged().Add([backgrounds, &send = send.button](float value) {
        // Star i stands for the value i + 1: a value of 3 lights stars 0, 1 and 2.
        for (int i = 0; i < StarCount; ++i)
            backgrounds[static_cast<std::size_t>(i)]->SetColor(i < value ? pal::Accent : pal::PanelRaised);
        send.SetInteractable(value >= 1.0f);
    });

    send.button.OnClick().Add([report = engine::Handle<CallVFTAnalyticsRateNoMoreLives>(&report),
                               rating = engine::Handle<engine::Slider>(&rating),
                               popup = engine::Handle<engine::SceneObject>(&popup), &world = popup.GetWorld()] {
        // The report reads the slider, so it has to run before the value goes back to 0, which
        // also unlights the stars and disables the button.
        if (report) report->Rate();
        GameServices::Trigger(world, &VFQGoogleGameServicesFinder::HonestTruth);
        if (rating) rating->SetValue(0.0f);  // the next time the popup opens, nothing is chosen yet
        if (popup) popup->SetActive(false);
    });
    return y + Height();
}

}  // namespace scenes

/*
 * Builds the mute switch from UI factory parts: a text button, a panel laid over it as a child,
 * and a ButtonSoundOnOff on the same object, which is handed that panel and receives each click.
 * The row variant adds a label and calls the same builder, so both forms share one click path.
 */
#include "scenes/SoundSwitch.h"

#include <algorithm>

#include "scenes/UiFactory.h"

namespace scenes {

ButtonSoundOnOff& SoundSwitchButton(engine::SceneObject& parent, const std::string& name, engine::Rect at) {
    auto parts = ui::TextButton(parent, name, at, "🔊", 40);
    auto& object = parts.button.Owner();
    const engine::Vector2 size = parts.background.GetRectTransform()->SizeDelta();
    // Covers the speaker while muted; taps go through to the button under it.
    auto& cross = ui::Panel(object, "CrossSound", {0, 0, size.x, size.y}, palette::Panel,
                            std::min(palette::ButtonRadius, size.y * 0.5f));
    ui::Icon(cross.Owner(), "Icon", {0, 0, size.x, size.y}, "🔇", 40);
    auto& onOff = object.AddComponent<ButtonSoundOnOff>();
    onOff.crossSound = &cross.Owner();
    parts.button.OnClick().Add([onOff = engine::Handle<ButtonSoundOnOff>(&onOff)] {
        if (onOff) onOff->PushButton();
    });
    return onOff;
}

ButtonSoundOnOff& SoundSwitchRow(engine::SceneObject& parent, engine::Rect at) {
    auto& row = parent.AddChild("SoundRow");
    ui::Place(row, at);
    ui::TranslatedLabel(row, "Label", {0, 0, at.width - palette::ButtonHeight - 24, at.height}, "SOUND",
                        palette::BodySize, palette::Text, ui::Align::MiddleLeft, true);
    // The button is ButtonHeight + 20 wide and starts that far from the row's right edge, so it
    // ends flush with it. The label stops 4 short of the button (24 - 20).
    return SoundSwitchButton(row, "SoundButton",
                             {at.width - palette::ButtonHeight - 20, (at.height - palette::ButtonHeight) * 0.5f,
                              palette::ButtonHeight + 20, palette::ButtonHeight});
}

}  // namespace scenes

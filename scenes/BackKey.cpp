/*
 * Wires a back key onto a new child object and hands its presses to a callback; Taps builds on Add
 * with a callback that clicks a button.
 */
#include "scenes/BackKey.h"

#include "engine/ui/CanvasGroup.h"

namespace scenes {

AndroidBackButtonPushedWithInteraction& BackKey::Add(engine::SceneObject& screen, std::function<void()> onBack) {
    auto& object = screen.AddChild(ObjectName);
    auto& key = object.AddComponent<AndroidBackButtonPushedWithInteraction>();
    key.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
    key.onBackPushed.Add(std::move(onBack));
    return key;
}

AndroidBackButtonPushedWithInteraction& BackKey::Taps(engine::SceneObject& screen, engine::Button& button) {
    // The handle is checked at press time, so a missing button is skipped.
    return Add(screen, [button = engine::Handle<engine::Button>(&button)] {
        if (button) button->Click();
    });
}

}  // namespace scenes

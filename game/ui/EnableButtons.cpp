/*
 * Applies one flag to two button lists, inverted for the second. The second list is applied last,
 * so a button in both ends with the opposite of `enable`. Empty handles are skipped.
 */
#include "game/ui/EnableButtons.h"

void EnableButtons::EnableComponents(bool enable) {
    const auto apply = [this](const std::vector<engine::Handle<engine::Button>>& buttons, bool on) {
        for (const auto& button : buttons) {
            if (!button) continue;
            if (changeInteractable) {
                button->SetInteractable(on);
            } else {
                button->SetEnabled(on);
            }
        }
    };
    apply(_enableComponents, enable);
    apply(_disableComponents, !enable);
}

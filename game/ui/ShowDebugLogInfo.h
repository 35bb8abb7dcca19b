#pragma once

#include <string>

#include "engine/core/Component.h"

class ActivateSceneAndObjectByTime;

/// What scenes and code use to show and dismiss the info popup. Every operation does nothing
/// while there is no popup. A component that overrides OnCreate must call this class's OnCreate.
class ShowDebugLogInfo : public engine::Component {
public:
    /// Name of the delayed call that unlocks the dismiss button.
    static constexpr const char* METHOD_CAN_DISMISS = "CanDismiss";

    /// Hides the popup on creation, loading its scene when it is not loaded yet (so it is ready).
    engine::Handle<ActivateSceneAndObjectByTime> activateDebugLogInfoByScene;

    /// Shows the text of `infoTranslateKey` with the dismiss button locked. Every show drops a
    /// pending unlock, so a message never becomes dismissable by an earlier one's timer.
    void ShowInfo(const std::string& infoTranslateKey);
    void ShowInfoCanDismiss(const std::string& infoTranslateKey);
    /// Shows with the dismiss button locked and unlocks it `seconds` of game time later, unless
    /// the popup is dismissed or shown again first.
    void ShowInfoCanDismissAfterTime(const std::string& infoTranslateKey, float seconds);
    void CanDismiss();
    void DismissPopUpInfo();

protected:
    void OnCreate() override;

private:
    /// False when there is no popup.
    bool Show(const std::string& infoTranslateKey, bool canDismiss);
};

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/Button.h"

class ActivateObjects;
class ActivateObjectsByTime;
class AnimationModifyParameter;
class ORBUITranslatedText;

/// The info popup: one translated message, with a dismiss button that can be locked. There is
/// one per game; it registers itself and hides at once when it is created, and shows only
/// through Show().
class DebugLogInfo : public engine::Component {
public:
    engine::Handle<ORBUITranslatedText> translatedText;
    /// Switches the popup on.
    engine::Handle<ActivateObjects> activateIfDeactivated;
    engine::Handle<engine::Button> dismissButton;
    /// Plays the closing animation.
    engine::Handle<AnimationModifyParameter> animationModifyParameterDismiss;
    /// Switches the popup off once the closing animation has played.
    engine::Handle<ActivateObjectsByTime> activateObjectByTimeDismiss;
    /// Run when the player dismisses the popup; code adds and removes its handlers.
    engine::EventList<> onDismissByUserEvent;

    /// The registered popup, else the first one in the loaded scenes, active or not; none when
    /// there is none.
    static DebugLogInfo* Instance();
    /// Whether a popup has registered itself (been created).
    static bool IsRegistered();

    void Show(const std::string& translationKey) { Show(translationKey, false); }
    /// Shows the text of `translationKey`, with the dismiss button usable only when `canDismiss`.
    void Show(const std::string& translationKey, bool canDismiss);
    void CanDismiss(bool canDismiss);
    /// Plays the closing animation and hides the popup after it.
    void Dismiss();
    /// Bound to the dismiss button.
    void OnDismissByUser() { onDismissByUserEvent.Invoke(); }

protected:
    void OnCreate() override;
};

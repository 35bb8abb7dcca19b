#pragma once

#include "engine/core/Component.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/services/games/GoogleGameServicesFinder.h"

namespace scenes {

/// The menu's sign-in button: signed out it signs in, signed in it signs out, and its label says
/// which it will do.
class GamesSignInButton : public engine::Component {
public:
    engine::Handle<GoogleGameServicesFinder> finder;
    engine::Handle<ORBUITranslatedText> label;

    void Tapped();

protected:
    void OnEnable() override { Show(SignedIn()); }
    void OnUpdate() override;

private:
    static bool SignedIn();
    void Show(bool signedIn);

    bool shownSignedIn_ = false;
};

}  // namespace scenes

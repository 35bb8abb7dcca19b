/*
 * Turns a tap into a sign-in or sign-out request, chosen from the manager's state at that moment,
 * and polls the same state every frame to relabel the button when it changes.
 */
#include "scenes/GamesSignInButton.h"

#include "game/services/games/GoogleGameServicesManager.h"

namespace scenes {

bool GamesSignInButton::SignedIn() {
    const GoogleGameServicesManager* manager = GoogleGameServicesManager::Instance();
    return manager && manager->IsAuthenticated();
}

void GamesSignInButton::Tapped() {
    if (!finder) return;
    if (SignedIn()) {
        finder->SignOut();
    } else {
        finder->Authenticate();
    }
}

void GamesSignInButton::OnUpdate() {
    if (SignedIn() != shownSignedIn_) Show(SignedIn());
}

void GamesSignInButton::Show(bool signedIn) {
    shownSignedIn_ = signedIn;
    if (label) label->SetTranslationKey(signedIn ? "SIGN_OUT" : "SIGN_IN");
}

}  // namespace scenes

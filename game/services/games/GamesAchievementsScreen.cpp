/*
 * Fills a fixed set of rows with the player's achievements. Refresh sets the names and notices at
 * once and asks the client for the states; Fill writes colours, icons and progress when the answer
 * comes. OnUpdate watches the sign-in state and refreshes when it changes.
 */
#include "game/services/games/GamesAchievementsScreen.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/localisation/ORBTranslation.h"
#include "game/services/games/GoogleGameServicesManager.h"

namespace {

// Null both without a manager and when signed out, so callers need a single check.
GamesServiceClient* SignedInClient() {
    GoogleGameServicesManager* manager = GoogleGameServicesManager::Instance();
    return manager && manager->IsAuthenticated() ? manager->client : nullptr;
}

std::string Translated(const char* key) { return ORBTranslation::Instance().Translate(key).value_or(key); }

// Progress past the target is held at it: 7 of 5 reads "5 / 5".
std::string Steps(int done, int needed) {
    return std::to_string(std::clamp(done, 0, needed)) + " / " + std::to_string(needed);
}

}  // namespace

void GamesAchievementsScreen::Refresh() {
    // Numbers this refresh. If a second one starts before the first is answered, query_ is 2 and
    // the answer carrying 1 is dropped; signing out also raises it.
    const int query = ++query_;
    GamesServiceClient* client = SignedInClient();
    shownSignedIn_ = client != nullptr;
    if (signedOutNotice) signedOutNotice->SetActive(!client);
    if (list) list->SetActive(client != nullptr);
    // Rows and entries pair up by index, so the shorter of the two sets the limit.
    for (std::size_t i = 0; i < rows.size() && i < entries.size(); ++i) {
        Row& row = rows[i];
        if (row.name) row.name->SetTranslationKey(entries[i].nameKey);
        if (row.text) row.text->SetTranslationKey(entries[i].textKey);
    }
    if (!client) return;
    client->LoadAchievements([self = engine::Handle<GamesAchievementsScreen>(this),
                              query](std::vector<GamesAchievement> achievements) {
        if (self && query == self->query_) self->Fill(achievements);
    });
}

void GamesAchievementsScreen::Fill(const std::vector<GamesAchievement>& achievements) {
    for (std::size_t i = 0; i < rows.size() && i < entries.size(); ++i) {
        Row& row = rows[i];
        const auto found = std::find_if(achievements.begin(), achievements.end(),
                                        [&](const GamesAchievement& a) { return a.id == entries[i].id; });
        // An achievement missing from the answer counts as locked.
        const bool unlocked = found != achievements.end() && found->unlocked;
        if (row.background) row.background->SetColor(unlocked ? unlockedColor : lockedColor);
        if (row.icon) row.icon->SetText(unlocked ? UnlockedIcon : LockedIcon);
        if (!row.progress) continue;
        if (unlocked) {
            row.progress->SetText(Translated(UnlockedKey));
        } else if (found != achievements.end() && found->totalSteps > 1) {
            // The service's own steps win over the local count; a total of 1 means it has no steps
            // to show.
            row.progress->SetText(Steps(found->currentSteps, found->totalSteps));
        } else if (const auto counted = localProgress ? localProgress(entries[i].id) : std::nullopt) {
            row.progress->SetText(Steps(counted->first, counted->second));
        } else {
            row.progress->SetText(Translated(LockedKey));
        }
    }
}

void GamesAchievementsScreen::OnUpdate() {
    // Refresh updates shownSignedIn_, so this fires once per change and not on every frame.
    if ((SignedInClient() != nullptr) != shownSignedIn_) Refresh();
}

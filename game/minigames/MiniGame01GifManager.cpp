/*
 * Steps through the candidates in objectsIDs with one index and shows the picture of the object it
 * stands on. A wrong choice and the glasses both erase the object shown, so the list shrinks while
 * the index stays and already points at the object that followed. Each erase is therefore followed
 * by ShowCurrent(), which brings the index back into range and the screen into step with it.
 */
#include "game/minigames/MiniGame01GifManager.h"

#include "engine/core/World.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"

void MiniGame01GifManager::InitGame() {
    // The lower limit of 1 keeps the range non-empty when there are no candidates; NextSprite()
    // then deactivates the minigame.
    actualObjectIndex = GetWorld().GetRandom().Range(0, std::max(1, static_cast<int>(objectsIDs.size())));
    // The first object shown is the one after the random position.
    NextSprite();
}

void MiniGame01GifManager::NextSprite() {
    if (objectsIDs.empty()) {
        Deactivate("no object to flip through");
        return;
    }
    actualObjectIndex = (actualObjectIndex + 1) % static_cast<int>(objectsIDs.size());
    if (!gameManager || !gameManager->ActualMiniGame()) return;
    ShowCurrent();
}

void MiniGame01GifManager::ShowCurrent() {
    const int count = static_cast<int>(objectsIDs.size());
    if (count == 0) return;
    // Erasing the last entry leaves the index one past the end: with three objects and index 2,
    // two remain and the cycle goes on at 0.
    if (actualObjectIndex < 0 || actualObjectIndex >= count) actualObjectIndex = 0;
    // An object without a picture is passed over: the object judged is always the one on screen.
    for (int tried = 0; tried < count; ++tried) {
        const int index = (actualObjectIndex + tried) % count;
        if (objectsIDs[static_cast<std::size_t>(index)].empty()) continue;
        if (auto picture = VFTFillLevelInfo::GetImageFilmByObjectImageID(objectsIDs[static_cast<std::size_t>(index)])) {
            actualObjectIndex = index;
            if (spriteImage) spriteImage->SetSprite(std::move(picture));
            return;
        }
    }
    Deactivate("no object to flip through has a picture");
}

std::optional<std::string> MiniGame01GifManager::GetPushedObjectID() {
    if (objectsIDs.empty()) return std::nullopt;
    if (actualObjectIndex < 0 || actualObjectIndex >= static_cast<int>(objectsIDs.size())) actualObjectIndex = 0;
    // Must be a copy: the erase below moves the next object into this slot, while the caller still
    // needs the one chosen.
    const std::string id = objectsIDs[static_cast<std::size_t>(actualObjectIndex)];
    if (id != correctObject) {
        // A wrong object leaves the cycle; the one that takes its place is shown.
        objectsIDs.erase(objectsIDs.begin() + actualObjectIndex);
        ShowCurrent();
    }
    return id;
}

void MiniGame01GifManager::PushStarPowerUp() {
    CorrectAnswerPushed();
    PUStarUsedAnalytics();
}

bool MiniGame01GifManager::PushGlassesPowerUp() {
    PUGlassesUsedAnalytics();
    bool taken = false;
    if (actualObjectIndex >= 0 && actualObjectIndex < static_cast<int>(objectsIDs.size())) {
        const std::string& id = objectsIDs[static_cast<std::size_t>(actualObjectIndex)];
        // Another object of the right film is spared too, although a choice of it in
        // GetPushedObjectID() would erase it.
        if (id != correctObject && FilmOf(id) != correctFilmID) {
            objectsIDs.erase(objectsIDs.begin() + actualObjectIndex);
            ShowCurrent();
            taken = true;
        }
    }
    // Tested after the erase, so with two objects left and a wrong one shown, this press already
    // wins.
    if (objectsIDs.size() < 2) {
        CorrectAnswerPushed();
        return true;
    }
    return taken;
}

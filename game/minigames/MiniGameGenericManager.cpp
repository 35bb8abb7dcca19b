/*
 * Sets up one minigame round per game level and turns the player's choice into outcome events.
 * Activation runs Init, which clears the previous round, fixes the correct object, gathers the
 * rival objects and then hands over to the subclass's InitGame. The steps share the object-to-film
 * table, where the correct object goes in first so that later candidates are checked against it.
 * The used objects are kept in the preferences as one string, read and rewritten whole at each
 * change. Pushed later judges the choice against the film fixed during set-up.
 */
#include "game/minigames/MiniGameGenericManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/VFTGameManager.h"

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void MiniGameGenericManager::OnEnable() {
    // The retry count starts afresh at each activation, so a minigame hidden after failed set-ups
    // has its full number of tries when it is shown again.
    initCount = 0;
    Init();
}

void MiniGameGenericManager::Init() {
    if (!gameManager) {
        Deactivate("it has no game manager");
        return;
    }
    const int level = VFTGameManager::ActualLevel();
    // Coming back to the screen within one level shows the same set-up.
    if (level == previousLevel) return;
    objectFilms.clear();
    entered_.clear();
    objectsIDs.clear();
    correctObject.clear();
    correctFilmID.clear();
    // The order matters: rivals are tested for conflicts with the correct object, and InitGame
    // reads the finished objectsIDs. previousLevel still holds its old value while InitGame runs,
    // which lets a subclass call Init again from there to try another set-up.
    if (!FindCorrectFilm()) return;
    InitObjectFilmsDictionary();
    InitGame();
    // A set-up that hid the minigame is not kept: the next visit tries again.
    if (Owner().ActiveSelf()) previousLevel = level;
}

void MiniGameGenericManager::Test() {
    previousLevel = -1;
    Init();
}

bool MiniGameGenericManager::FindCorrectFilm() {
    const std::string random(VFTGameManager::RANDOM_GENERIC);
    std::string candidate = correctObjectToTest;
    if (candidate.empty()) candidate = gameManager->MiniGameGetDataByIndex(0).value_or("");

    if (!candidate.empty() && candidate != random) {
        // A fixed object is marked as used without being tested: it is played even when already
        // listed, and later random draws pass over it.
        AddToAlreadyUsedObject(candidate);
    } else {
        bool found = false;
        for (int pass = 0; pass < CORRECT_OBJECT_DRAWS && !found; ++pass) {
            // AlreadyUsedObject also records the candidate it accepts, so it stands last, behind
            // the tests that rule out an empty or "RANDOM" value.
            if (!candidate.empty() && candidate != random && !AlreadyUsedObject(candidate)) {
                found = true;
            } else {
                candidate = gameManager->GetRandomObjectID();
            }
        }
        // Every object tried was used before: take the last one drawn and start the list again.
        if (!found) StoreUsedObjects({});
    }

    correctObject = candidate;
    const auto row = gameManager->FindFilmLevelsDataByObjectID(correctObject);
    if (!row) {
        Deactivate("the correct object \"" + correctObject + "\" has no level");
        return false;
    }
    correctFilmID = row->Filmid();
    Enter(correctObject, correctFilmID);
    if (filmName) filmName->SetTranslationKey(correctFilmID);
    return true;
}

std::vector<std::string> MiniGameGenericManager::UsedObjects() const {
    const std::string list = GetWorld().Prefs().GetString(std::string(ALREADY_USED_IN_GAMES));
    std::vector<std::string> ids;
    std::size_t start = 0;
    // With "a1 a12" (size 6) the ends found are 2 and 6, giving "a1" and "a12"; start then becomes
    // 7 and the loop stops. An empty list makes one pass with end equal to start and yields
    // nothing, and doubled spaces are skipped the same way.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (end > start) ids.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

void MiniGameGenericManager::StoreUsedObjects(const std::vector<std::string>& ids) {
    std::string list;
    for (const auto& id : ids) list += (list.empty() ? "" : " ") + id;
    GetWorld().Prefs().SetString(std::string(ALREADY_USED_IN_GAMES), list);
}

bool MiniGameGenericManager::AlreadyUsedObject(const std::string& id) {
    if (id == VFTGameManager::RANDOM_GENERIC) return true;
    std::vector<std::string> used = UsedObjects();
    // Whole IDs: "a1" is not used because "a12" is.
    if (Contains(used, id)) return true;
    used.push_back(id);
    StoreUsedObjects(used);
    return false;
}

void MiniGameGenericManager::AddToAlreadyUsedObject(const std::string& id) {
    std::vector<std::string> used = UsedObjects();
    // A fixed object is set up again at every visit; listing it once is enough.
    if (id.empty() || id.find(' ') != std::string::npos || Contains(used, id)) return;
    used.push_back(id);
    StoreUsedObjects(used);
}

bool MiniGameGenericManager::Conflicts(const std::string& id, const std::string& film) const {
    if (objectFilms.contains(id)) return true;
    // The correct object is already in the table, so when films must differ no rival can share the
    // correct film.
    return forceDifferentsFilmsObjects &&
           std::any_of(objectFilms.begin(), objectFilms.end(), [&](const auto& entry) { return entry.second == film; });
}

void MiniGameGenericManager::Enter(const std::string& id, const std::string& film) {
    // An ID already present keeps its first film and is not listed twice. The map sorts by ID, so
    // entered_ is what preserves the order of entry.
    if (objectFilms.emplace(id, film).second) entered_.push_back(id);
}

void MiniGameGenericManager::InitObjectFilmsDictionary() {
    // Slot 0 belongs to the correct object, so the rivals start at 1. Empty slots and objects
    // without a level row are passed over, which can leave fewer candidates than slots.
    for (int index = 1; index < VFTGameManager::MiniGameMaxDataIndex(); ++index) {
        std::string id = gameManager->MiniGameGetDataByIndex(index).value_or("");
        if (id.empty()) continue;
        if (id == VFTGameManager::RANDOM_GENERIC) id = gameManager->GetRandomObjectID();
        auto row = gameManager->FindFilmLevelsDataByObjectID(id);
        if (!row) continue;
        // Ten redraws of at most six random draws each bound the search, so a small pool of
        // objects cannot stall the set-up. id and row are replaced together because the film that
        // gets entered is read from row.
        for (int redraw = 0; redraw < CONFLICT_REDRAWS && Conflicts(id, row->Filmid()); ++redraw) {
            // A repeated object gives way to one not yet a candidate; an object of a film already
            // there (when films must differ) to another random object.
            id = GetDistiqObjectID(objectFilms.contains(id) ? id : gameManager->GetRandomObjectID());
            row = gameManager->FindFilmLevelsDataByObjectID(id);
            if (!row) break;
        }
        // Each object is entered with its own film; one still in conflict is left out.
        if (row && !Conflicts(id, row->Filmid())) Enter(id, row->Filmid());
    }
    objectsIDs = entered_;
}

std::string MiniGameGenericManager::GetDistiqObjectID(std::string id) {
    for (int draw = 0; draw < DISTINCT_DRAWS && objectFilms.contains(id); ++draw) id = gameManager->GetRandomObjectID();
    return id;
}

std::string MiniGameGenericManager::FilmOf(const std::string& objectID) const {
    const auto it = objectFilms.find(objectID);
    return it == objectFilms.end() ? std::string() : it->second;
}

bool MiniGameGenericManager::IsCorrectFilm(const std::optional<std::string>& objectID) const {
    if (!objectID || objectID->empty() || correctFilmID.empty()) return false;
    // The object table is consulted first, so an ID that is both a candidate object and a film ID
    // is judged as an object.
    if (const auto it = objectFilms.find(*objectID); it != objectFilms.end()) return it->second == correctFilmID;
    return *objectID == correctFilmID;
}

void MiniGameGenericManager::Pushed() {
    if (IsCorrectFilm(GetPushedObjectID())) {
        CorrectAnswerPushed();
    } else {
        WrongAnswerPushed();
    }
}

void MiniGameGenericManager::CorrectAnswerPushed() {
    onCorrect.Invoke();
    analytics.eventMinigameComplete.Invoke();
}

void MiniGameGenericManager::WrongAnswerPushed() {
    // An endless run ends at the first wrong answer, lives or not: that is a lost game as well.
    bool gameLost = false;
    if (gameManager) {
        // The listener holds a reference to a local variable, so it must be removed before this
        // method returns.
        const auto token = gameManager->analytics.eventFailLevel.Add([&gameLost] { gameLost = true; });
        gameManager->WrongAnswer(false);
        gameManager->analytics.eventFailLevel.Remove(token);
    }
    analytics.eventMinigameWrong.Invoke();
    onWrong.Invoke();
    // Lives are read only after WrongAnswer has run, so the count includes the cost of this
    // answer. Without a game manager neither condition can hold and onFail is not raised.
    const bool noLives = gameManager && gameManager->lives && gameManager->lives->GetQuantity() <= 0.0f;
    if (noLives || gameLost) onFail.Invoke();
}

void MiniGameGenericManager::PUStarUsedAnalytics() { analytics.addStarsUsedInActualLevel.Invoke(); }

void MiniGameGenericManager::PUGlassesUsedAnalytics() { analytics.addGlassesUsedInActualLevel.Invoke(); }

void MiniGameGenericManager::Deactivate(const std::string& reason) {
    engine::Log::Warning("Minigame " + Name() + " hidden: " + reason, "minigames");
    Owner().SetActive(false);
}

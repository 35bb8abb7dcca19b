#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/minigames/MiniGameAnalytics.h"

class VFTGameManager;

/// What every minigame shares. When its screen becomes active on a new level it fixes the correct
/// object (the minigame row's first slot, or a random object not used before), gathers the other
/// candidate objects with their films, and lets the kind of minigame build what it shows; then it
/// judges the player's choice: right, or wrong (a life, maybe the last one). Outcomes leave through
/// the event lists, which the scene wires to the game flow.
///
/// The correct objects of past minigames are kept in the saved game under "ALRUIG", separated by
/// single spaces, so random minigames do not repeat an object until every one has been used.
class MiniGameGenericManager : public engine::Component {
public:
    static constexpr std::string_view ALREADY_USED_IN_GAMES = "ALRUIG";
    /// Draws of a random correct object: the row's own value, then up to 14 random objects tested
    /// against the used list, then one more taken untested (and the list starts again).
    static constexpr int CORRECT_OBJECT_DRAWS = 15;
    /// Redraws of a candidate that repeats an object (or a film, when films must differ).
    static constexpr int CONFLICT_REDRAWS = 10;
    /// Random draws in one search for an object not yet a candidate.
    static constexpr int DISTINCT_DRAWS = 5;

    // Authored fields.
    engine::Handle<VFTGameManager> gameManager;
    /// Shows the correct film's title; may be none.
    engine::Handle<ORBUITranslatedText> filmName;
    engine::EventList<> onCorrect;
    engine::EventList<> onWrong;
    /// After onWrong, when that wrong answer left no lives or ended the game (an endless run).
    engine::EventList<> onFail;
    /// No two candidates may come from the same film.
    bool forceDifferentsFilmsObjects = false;
    /// When set, used instead of the row's first slot: an object image ID or "RANDOM".
    std::string correctObjectToTest;
    MiniGameAnalytics analytics;

    // Run-time state of the set-up.
    std::string correctFilmID;
    std::string correctObject;
    /// Candidate object image ID -> its film ID; objectsIDs lists them in the order they were
    /// entered, the correct object first.
    std::map<std::string, std::string> objectFilms;
    std::vector<std::string> objectsIDs;
    /// The game level the set-up was made for; -1 before the first.
    int previousLevel = -1;
    /// Set-up retries in this activation (the colouring minigame gives up after a few).
    int initCount = 0;

    /// Builds what the minigame shows from objectsIDs, correctObject and correctFilmID.
    virtual void InitGame() {}
    /// What the player chose: an object image ID or a film ID; none when nothing was chosen.
    virtual std::optional<std::string> GetPushedObjectID() { return std::nullopt; }
    /// A candidate object is right when its film is the correct film; anything else is taken as a
    /// film ID and compared with it directly. Nothing chosen is wrong.
    virtual bool IsCorrectFilm(const std::optional<std::string>& objectID) const;

    /// Makes the set-up for the current level, unless it was made for it already.
    void Init();
    /// Forces a new set-up.
    void Test();
    /// Judges GetPushedObjectID().
    void Pushed();
    void CorrectAnswerPushed();
    /// Costs a life through the game manager (which may end the game), then onWrong, and onFail
    /// when no life is left or the game is lost.
    void WrongAnswerPushed();
    void PUStarUsedAnalytics();
    void PUGlassesUsedAnalytics();

    /// The objects in the used list, in the order they were added.
    std::vector<std::string> UsedObjects() const;
    /// The film of a candidate object; empty for anything else.
    std::string FilmOf(const std::string& objectID) const;
    /// Hides this minigame (it has nothing to show), with one log line saying why.
    void Deactivate(const std::string& reason);

protected:
    void OnEnable() override;

    /// Fixes correctObject and correctFilmID; false (the minigame hidden) when the correct object
    /// has no level row.
    bool FindCorrectFilm();
    /// Check and mark: true when `id` is "RANDOM" or already in the used list; otherwise it is
    /// added and the answer is false. IDs are compared whole.
    bool AlreadyUsedObject(const std::string& id);
    /// Adds `id` to the used list unless it is there already.
    void AddToAlreadyUsedObject(const std::string& id);
    void InitObjectFilmsDictionary();
    /// A random object that is not yet a candidate, after at most DISTINCT_DRAWS draws (the last
    /// draw may still be one).
    std::string GetDistiqObjectID(std::string id);

private:
    void StoreUsedObjects(const std::vector<std::string>& ids);
    /// Whether `id` with film `film` clashes with the candidates so far.
    bool Conflicts(const std::string& id, const std::string& film) const;
    void Enter(const std::string& id, const std::string& film);

    /// The candidates in the order they were entered.
    std::vector<std::string> entered_;
};

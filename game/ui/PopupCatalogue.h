#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/ui/GameManagerPopUps.h"
#include "game/ui/ObjectsNames.h"
#include "game/ui/ScenesName.h"

/// What a level action checks before it opens its popup.
enum class PopupGate {
    Always,
    /// Not when a power-up gave the answer (the win popup).
    NotAfterPowerUp,
    /// Only while the remote "ShareFriend" setting is on and lives are left.
    ShareSetting,
    /// Only while the remote "RateD" setting is on and lives are left.
    RateSetting,
    /// Stores the tutorial page that ends the action ("Show_Tuto_Star__2" shows page 2) first.
    TutorialPage,
};

/// One popup or screen, named once. The popup registry's names, the scenes that build the popups,
/// the game manager's popups and the actions of the level rows all come from these rows.
struct PopupRow {
    ObjectsNames name;
    /// The name as text ("UI_PopUpWin"): the popup's object name and its name in logs.
    std::string_view text;
    /// The additive scene that holds the popup; none for the main scene's two screens and for
    /// popups no scene builds yet.
    std::optional<ScenesName> scene = std::nullopt;
    /// The game manager's field for it, when the Parts of the game name one.
    GameManagerPopUps::Field field = nullptr;
    /// The level actions that open it, exact and case-sensitive.
    std::vector<std::string_view> actions = {};
    /// The level action that closes it.
    std::string_view closeAction = {};
    /// The minigame kind of the minigame rows that it plays ("Game01_Gif").
    std::string_view minigame = {};
    /// The next level waits while it is open (when an action or the game manager opened it).
    bool waits = false;
    /// Seconds from the action to the popup: long enough to see the answer's colour.
    float delay = 0.35f;
    PopupGate gate = PopupGate::Always;

    /// The game manager holds what opens it: an action, a minigame or a field of its own.
    bool OpenedByGameManager() const { return field || !actions.empty() || !minigame.empty(); }
};

/// Every popup of the game. Adding a popup is one row here, its builder in the scenes and its
/// texts.
class PopupCatalogue {
public:
    static const std::vector<PopupRow>& Rows();
    /// The row of `name`, or none.
    static const PopupRow* Find(ObjectsNames name);
    /// The row that `action` opens, or none.
    static const PopupRow* FindByAction(std::string_view action);
    /// The row that `action` closes, or none.
    static const PopupRow* FindByCloseAction(std::string_view action);
    /// The row that plays minigame kind `minigame`, or none.
    static const PopupRow* FindByMinigame(std::string_view minigame);

    /// Adds a row for this run (a popup of a test); forgotten with the rest of the class-wide
    /// state. A row for a name already listed replaces it.
    static void Add(PopupRow row);
};

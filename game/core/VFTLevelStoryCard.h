#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/content/LevelStoriesData.h"

class VFTGameManager;

/// The story card shown after an answered level: the film's title and year, and the sentence that
/// says why the object belongs to the film, in the player's language. The player may report the
/// level (a wrong or unfair question) with one of a short list of reasons, once per card.
class VFTLevelStoryCard : public engine::Component {
public:
    /// The reasons a level can be reported for, as the report sends them.
    static constexpr std::array<std::string_view, 4> REPORT_REASONS = {"wrong_answer", "unclear_picture",
                                                                       "unfair_answers", "other"};

    /// Holds the story of the level answered (LevelStoryShown).
    engine::Handle<VFTGameManager> gameManager;
    /// "Title (1994)".
    engine::Handle<engine::Text> filmTitle;
    engine::Handle<engine::Text> story;
    /// Opens the reasons; hidden once the level is reported.
    engine::Handle<engine::SceneObject> reportButton;
    /// The reasons' buttons, shown by ShowReasons.
    engine::Handle<engine::SceneObject> reasons;
    /// Thanks the player once the report is sent.
    engine::Handle<engine::SceneObject> thanks;

    /// A report: the story of the level reported (its object and film) and the reason.
    engine::EventList<const LevelStoriesData&, std::string_view> onReport;

    /// Shows the reasons in place of the report button.
    void ShowReasons();
    /// Hides the reasons again, nothing sent.
    void HideReasons();
    /// Reports the level for `reason` (one of REPORT_REASONS) once; a reason outside the list, or a
    /// second report from the same card, sends nothing.
    void Report(std::string_view reason);
    /// Whether this card's level has been reported.
    bool Reported() const { return reported_; }

    /// "Title (1994)": the film's title in the player's language and the year; the title alone for
    /// a year that is not a real one.
    static std::string TitleWithYear(const LevelStoriesData& story);

protected:
    /// Tells the story of the level just answered and puts the report part back as it starts.
    void OnEnable() override;

private:
    bool reported_ = false;
};

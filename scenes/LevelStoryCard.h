#pragma once

namespace scenes {

/// The story card after an answered level: the film's title and year, why the object belongs to
/// the film, "Report this level" with its short list of reasons (sent to analytics) and the
/// button that goes on to the next level.
class LevelStoryCard {
public:
    /// The reasons' buttons, under the popup: "Card/Reasons/<reason>" for each reason the card knows.
    static constexpr const char* ReasonsPath = "Card/Reasons";
    static constexpr const char* ReportPath = "Card/Report";

    /// Makes the story card popup's builder this one.
    static void RegisterPopup();
};

}  // namespace scenes

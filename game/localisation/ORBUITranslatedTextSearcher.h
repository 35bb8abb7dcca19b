#pragma once

#include "game/localisation/ORBUITranslatedText.h"

/// A translated label whose text label sits on this object or one of its children and may appear
/// only after it became active (a child built or switched on later).
class ORBUITranslatedTextSearcher : public ORBUITranslatedText {
public:
    /// Frames the search goes on for before it gives up, silently.
    static constexpr int SEARCH_FRAMES = 120;

protected:
    /// The first active label on this object or its children. When there is none, a search looks
    /// again at the end of each frame and translates once it finds one.
    engine::Text* FindText() override;

private:
    engine::Routine SearchText();

    engine::RoutineHandle search_;
};

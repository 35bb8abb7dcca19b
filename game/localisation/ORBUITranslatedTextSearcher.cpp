/*
 * Finds a text label that may appear late: FindText looks at once and, finding none, starts a
 * routine that looks again at each frame's end and translates when it succeeds.
 */
#include "game/localisation/ORBUITranslatedTextSearcher.h"

#include "engine/core/World.h"

engine::Text* ORBUITranslatedTextSearcher::FindText() {
    if (engine::Text* label = Owner().GetComponentInChildren<engine::Text>()) return label;
    // One search at a time; an inactive searcher searches once it becomes active.
    if (IsActiveAndEnabled() && !GetWorld().Routines().IsRunning(search_)) search_ = StartRoutine(SearchText());
    return nullptr;
}

engine::Routine ORBUITranslatedTextSearcher::SearchText() {
    for (int frame = 0; frame < SEARCH_FRAMES; ++frame) {
        co_await engine::WaitForEndOfFrame();
        if (engine::Text* label = Owner().GetComponentInChildren<engine::Text>()) {
            // Stored before Translate, so the label is already known when the text arrives.
            _text = label;
            Translate();
            co_return;
        }
    }
}

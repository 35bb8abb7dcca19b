/*
 * Carries one pending callback from the question to its answer; without an opener the question is
 * refused at once.
 */
#include "scenes/GamesSignInPrompt.h"

#include "engine/core/World.h"

namespace scenes {

GamesSignInPrompt* GamesSignInPrompt::Find(engine::World& world) {
    return world.Scenes().FindComponent<GamesSignInPrompt>(true);
}

void GamesSignInPrompt::Ask(std::function<void(bool)> answer) {
    Answer(false);
    pending_ = std::move(answer);
    if (opener) {
        opener->ActivateObjects(true);
    } else {
        Answer(false);
    }
}

void GamesSignInPrompt::Answer(bool accept) {
    if (!pending_) return;
    // Moved out and emptied before the call, so a callback that asks again keeps its new question.
    auto answer = std::move(pending_);
    pending_ = nullptr;
    answer(accept);
}

}  // namespace scenes

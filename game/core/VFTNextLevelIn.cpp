/*
 * Fills the next level each time the animator enters the state this hook sits on.
 */
#include "game/core/VFTNextLevelIn.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/core/VFTFillLevelInfo.h"

void VFTNextLevelIn::OnStateEnter(engine::Animator& animator, const std::string& state) {
    // Searched for only while the handle is empty, then kept for later entries.
    if (!fillLevel) fillLevel = animator.GetWorld().Scenes().FindComponent<VFTFillLevelInfo>();
    if (!fillLevel) {
        engine::Log::Error("There is no level screen to fill in state " + state + " of " + animator.Name());
        return;
    }
    fillLevel->FillNextLevel();
}

/*
 * Writes the last drawn value, with some random play, to the wheel's animator; without a draw the
 * parameter keeps its old value.
 */
#include "game/rewards/VFTModifyParametterRoulette.h"

#include "engine/core/World.h"

void VFTModifyParametterRoulette::SetAnimation() {
    const RandomWeight* draw = random.Get();
    engine::Animator* target = animator.Get();
    if (!draw || !target) return;
    const WeightRandomNumber* last = draw->LastNumberSelected();
    if (!last) return;
    float position = last->value;
    // A drawn 1 becomes at most 1.249 and a 2 at most 2.109; values other than 1, 2 and 3 are
    // written unchanged.
    if (position == 1.0f) {
        position += GetWorld().GetRandom().Range(0.0f, 0.249f);
    } else if (position == 2.0f || position == 3.0f) {
        position += GetWorld().GetRandom().Range(0.0f, 0.109f);
    }
    target->SetFloat(parametterName, position);
}

/*
 * Picks an entry in proportion to its weight, unless a scripted value from the saved-game counter
 * replaces the pick. Random stores the chosen index, then calls OnDrawn, then the entry's
 * listeners.
 */
#include "game/rewards/RandomWeight.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Negative and NaN weights count as 0, so the running sum in DrawIndex never falls.
float UsableWeight(float weight) { return std::isnan(weight) || weight < 0.0f ? 0.0f : weight; }

}  // namespace

std::size_t RandomWeight::DrawIndex() {
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    const int scripted = prefs.GetInt(firstValuesIndexPrefsKey, 0);
    std::size_t chosen = 0;
    float sum = 0.0f;
    for (const WeightRandomNumber& number : numbers) sum += UsableWeight(number.weight);
    const float r = GetWorld().GetRandom().Range(0.0f, sum);
    float running = 0.0f;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        running += UsableWeight(numbers[i].weight);
        // With weights 1 and 3 the sum is 4: r = 0.5 picks the first entry, r = 2.5 the second.
        if (running >= r) {
            chosen = i;
            break;
        }
    }
    if (scripted >= 0 && static_cast<std::size_t>(scripted) < firstFalues.size()) {
        // The counter moves on even when no entry has the wanted value; the weighted pick then
        // stands.
        prefs.SetInt(firstValuesIndexPrefsKey, scripted + 1);
        const float wanted = firstFalues[static_cast<std::size_t>(scripted)];
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i].value == wanted) {
                chosen = i;
                break;
            }
        }
    }
    return chosen;
}

float RandomWeight::Random() {
    if (numbers.empty()) {
        engine::Log::Error(NO_NUMBERS_LOG + Name());
        return 0.0f;
    }
    const std::size_t chosen = DrawIndex();
    lastNumberSelected_ = chosen;
    const WeightRandomNumber& number = numbers[chosen];
    OnDrawn(number);
    if (number.onNumberSelected.HasListeners()) number.onNumberSelected.Invoke();
    return number.value;
}

const WeightRandomNumber* RandomWeight::LastNumberSelected() const {
    // The list is public and may have shrunk since the draw.
    if (!lastNumberSelected_ || *lastNumberSelected_ >= numbers.size()) return nullptr;
    return &numbers[*lastNumberSelected_];
}

void RandomWeight::OnEnable() {
    if (initOnActivate) RandomVoid();
}

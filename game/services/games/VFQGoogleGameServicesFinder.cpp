/*
 * Lets scene events reach the achievement rules without holding a reference to them. Each trigger
 * looks up the current VFQGoogleGameServices at the moment it acts and passes the call on, adding
 * the held quantity or the current level where the rule needs one. With no rules component alive,
 * the trigger does nothing.
 */
#include "game/services/games/VFQGoogleGameServicesFinder.h"

#include <climits>
#include <cmath>

#include "engine/time/Routine.h"
#include "game/core/VFTGameManager.h"
#include "game/inventory/ORBPackageable.h"
#include "game/services/games/VFQGoogleGameServices.h"

namespace {

// The call runs at once, inside the lookup, so the reference it receives must not be kept for
// later.
template <class Call>
void WithRules(Call call) {
    if (auto* rules = VFQGoogleGameServices::Instance()) call(*rules);
}

}  // namespace

int VFQGoogleGameServicesFinder::WholeQuantity(float quantity) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(quantity)) return 0;
    const double whole = std::trunc(static_cast<double>(quantity));
    // Compared as double, which holds both int limits exactly. 2.9 gives 2, -2.9 gives -2 and 1e10
    // gives INT_MAX; casting such a large value directly would be undefined.
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}

void VFQGoogleGameServicesFinder::HonestTruth() {
    // The lambda captures nothing on purpose: it is a temporary that is gone once this statement
    // ends, while the routine goes on, so captures would dangle. The rules are looked up after the
    // wait for the same reason.
    StartRoutine([]() -> engine::Routine {
        co_await engine::WaitForSeconds(HonestTruthDelay);
        WithRules([](VFQGoogleGameServices& rules) { rules.HonestTruth(); });
    }());
}

void VFQGoogleGameServicesFinder::SpinThatWheel() {
    WithRules([](VFQGoogleGameServices& rules) { rules.SpinThatWheel(); });
}
void VFQGoogleGameServicesFinder::Continue() {
    WithRules([](VFQGoogleGameServices& rules) { rules.Continue(); });
}
void VFQGoogleGameServicesFinder::TheEnd() {
    WithRules([](VFQGoogleGameServices& rules) { rules.TheEnd(); });
}
void VFQGoogleGameServicesFinder::Popular() {
    WithRules([](VFQGoogleGameServices& rules) { rules.IncrementPopular(); });
}
void VFQGoogleGameServicesFinder::Cinema3D() {
    // Without the inventory item the rule is not called at all, which differs from calling it with
    // 0.
    if (!glasses) return;
    const int held = WholeQuantity(glasses->GetQuantity());
    WithRules([held](VFQGoogleGameServices& rules) { rules.Cinema3D(held); });
}
void VFQGoogleGameServicesFinder::WalkOfFame() {
    if (!stars) return;
    const int held = WholeQuantity(stars->GetQuantity());
    WithRules([held](VFQGoogleGameServices& rules) { rules.WalkOfFame(held); });
}
void VFQGoogleGameServicesFinder::PostScore() {
    WithRules([](VFQGoogleGameServices& rules) { rules.PostScore(VFTGameManager::ActualLevel()); });
}
void VFQGoogleGameServicesFinder::AddScore(int scoreToAdd) {
    WithRules([scoreToAdd](VFQGoogleGameServices& rules) { rules.AddScore(scoreToAdd); });
}

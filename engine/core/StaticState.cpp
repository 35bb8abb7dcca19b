/*
 * Keeps one program-wide list of reset callbacks, which ResetAll replays.
 */
#include "engine/core/StaticState.h"

#include <vector>

namespace engine {

namespace {
// Built on first call, so registrars in other source files may run before this file's statics are
// initialized.
std::vector<StaticState::Reset>& Resets() {
    static std::vector<StaticState::Reset> resets;
    return resets;
}
}  // namespace

void StaticState::Register(Reset reset) { Resets().push_back(std::move(reset)); }

void StaticState::ResetAll() {
    for (const auto& reset : Resets()) reset();
}

}  // namespace engine

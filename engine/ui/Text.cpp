/*
 * Works out the size a label is drawn at from its own size and the world's text scale, anew on
 * each call.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UIScreen.h"

namespace engine {

int Text::DrawnFontSize() const {
    const UIScreen* screen = GetWorld().FindService<UIScreen>();
    if (!screen || screen->TextScale() == 1.0f) return fontSize_;
    // Rounds to nearest, halves away from zero: 5 at scale 0.5 is 2.5 and gives 3.
    const long scaled = std::lround(static_cast<float>(fontSize_) * screen->TextScale());
    return scaled < 1 ? 1 : static_cast<int>(scaled);
}

}  // namespace engine

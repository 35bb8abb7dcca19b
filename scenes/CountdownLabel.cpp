/*
 * Copies the text from `textNow` into the label when it differs and, while a countdown runs, asks
 * for a frame at the next whole second.
 */
#include "scenes/CountdownLabel.h"

#include "engine/core/World.h"

namespace scenes {

void CountdownLabel::Refresh() {
    engine::Text* target = label.Get();
    if (!target || !textNow) return;
    std::string text = textNow();
    const bool ticking = counting ? counting() : !text.empty();
    if (text != target->GetText()) target->SetText(std::move(text));
    if (!ticking) return;
    // The time left in the current second: 0.3 s into it the wake comes in 0.7 s, and exactly on
    // it in 1 s.
    const std::int64_t ticks = GetWorld().GetClock().Now().Ticks();
    const std::int64_t intoSecond = ticks % engine::DateTime::TicksPerSecond;
    GetWorld().Frames().WakeIn(static_cast<double>(engine::DateTime::TicksPerSecond - intoSecond) /
                               static_cast<double>(engine::DateTime::TicksPerSecond));
}

}  // namespace scenes

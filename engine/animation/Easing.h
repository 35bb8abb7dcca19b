#pragma once

namespace engine {

/// How an animated value moves from its start to its end over a state.
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, EaseOutBack };

/// The eased progress for `t` in 0..1 (clamped): 0 at the start, 1 at the end. EaseOutBack
/// overshoots past 1 near the end and settles back, for a pop-in.
float Ease(Easing easing, float t);

}  // namespace engine

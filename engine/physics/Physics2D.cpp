/*
 * Steps the registered bodies once per frame, in the order they joined. It holds them by handle,
 * and handles that have gone empty are dropped before the loop dereferences them.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"

namespace engine {

Physics2D::Physics2D(World& world) : world_(world) {}

void Physics2D::Add(Rigidbody2D& body) {
    const bool known = std::ranges::any_of(bodies_, [&](const Handle<Rigidbody2D>& h) { return h.Get() == &body; });
    if (!known) bodies_.emplace_back(&body);
}

void Physics2D::Remove(const Rigidbody2D& body) {
    std::erase_if(bodies_, [&](const Handle<Rigidbody2D>& h) { return !h || h.Get() == &body; });
}

void Physics2D::Simulate(double seconds) {
    if (seconds <= 0) return;
    // A 0.25 s frame moves bodies by 0.1 s; the rest is not made up later.
    const float dt = static_cast<float>(std::min(seconds, MaxStepSeconds));
    std::erase_if(bodies_, [](const Handle<Rigidbody2D>& h) { return !h; });
    for (const auto& handle : bodies_) handle->Step(gravity_, dt);
}

void Physics2D::OnFrameBegin() { Simulate(world_.GetTime().DeltaTime()); }

}  // namespace engine

#pragma once

#include <memory>

#include "engine/core/World.h"
#include "game/services/ads/AdsBackend.h"

/// The world's ads service: the house ads drawn by the game unless another backend is installed,
/// as tests do with a scripted one.
class AdsService final : public engine::WorldService {
public:
    explicit AdsService(engine::World& world);

    static AdsBackend& Of(engine::World& world) { return world.Service<AdsService>().Backend(); }

    AdsBackend& Backend() { return *backend_; }
    void SetBackend(std::unique_ptr<AdsBackend> backend) { backend_ = std::move(backend); }

    void OnFrameBegin() override { backend_->Update(); }

private:
    std::unique_ptr<AdsBackend> backend_;
};

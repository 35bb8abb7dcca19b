#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

/// Follows the "x2RouletteFullScreen" switch when the roulette's prize screen opens: -1 offers a
/// free life instead of doubling the prize with a video, 0 offers neither, any other value leaves
/// the screen as authored.
class x2RouletteShowAds : public engine::Component {
public:
    engine::Handle<engine::SceneObject> x2RouletteFullScreen;
    engine::Handle<engine::SceneObject> heartFullScreen;

protected:
    void OnEnable() override;
};

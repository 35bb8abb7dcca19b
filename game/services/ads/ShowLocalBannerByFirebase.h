#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

/// A banner drawn by the game itself, shown from the remote banner level on.
class ShowLocalBannerByFirebase : public engine::Component {
public:
    engine::Handle<engine::SceneObject> banner;

protected:
    void OnEnable() override;
};

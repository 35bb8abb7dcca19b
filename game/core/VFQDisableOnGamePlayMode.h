#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameMode.h"

/// Shows one set of objects and hides another when it becomes active in one of the listed modes,
/// and the other way round in every other mode.
class VFQDisableOnGamePlayMode : public engine::Component {
public:
    using Objects = std::vector<engine::Handle<engine::SceneObject>>;

    std::vector<GameMode> modes;
    Objects enableOnMode;
    Objects disableOnMode;

    /// `enable` to `matches` and `disable` to the opposite; objects that are gone are passed over.
    static void SetObjectsByMode(const Objects& enable, const Objects& disable, bool matches);

protected:
    void OnEnable() override;
};

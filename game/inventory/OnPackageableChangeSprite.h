#pragma once

#include <memory>

#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "game/store/OnPackageableChange.h"

/// Puts a picture into an image whenever a watched item changes (whatever its value).
class OnPackageableChangeSprite : public OnPackageableChange {
public:
    engine::Handle<engine::Image> image;
    std::shared_ptr<engine::Sprite> sprite;

    void OnAdded(ORBPackageable& packageableChanged) override { OnChange(packageableChanged); }
    void OnChange(ORBPackageable& packageableChanged) override;
};

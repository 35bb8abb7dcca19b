#pragma once

#include <map>
#include <memory>

#include "engine/graphics/Color.h"
#include "engine/graphics/Sprite.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/store/OnPackageableChange.h"

namespace scenes {

/// Gives the gameplay screen's answer buttons the colours of the answer theme the player chose
/// in the store: at every change of a theme, the chosen one's picture becomes the buttons' rest
/// background (buttons showing a right or wrong answer keep it until the next level).
class AnswerTheme : public OnPackageableChange {
public:
    /// The rest colour of the theme item `themeId` (the classic colour for another number).
    static engine::Color Colour(int themeId);

    engine::Handle<VFTFillLevelInfo> fill;
    int width = 0;
    int height = 0;
    float radius = 0.0f;

    void OnAdded(ORBPackageable& theme) override;
    void OnChange(ORBPackageable& theme) override;
    /// Shows the theme chosen now.
    void Apply();

protected:
    /// The gameplay screen shows: the theme may have changed while it was hidden.
    void OnEnable() override;

private:
    std::map<int, std::shared_ptr<engine::Sprite>> pictures_;
};

}  // namespace scenes

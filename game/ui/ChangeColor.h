#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"
#include "engine/ui/Image.h"

/// Paints an image in one authored colour when asked.
class ChangeColor : public engine::Component {
public:
    engine::Color color{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Handle<engine::Image> image;

    void ChangeColorNow() {
        if (image) image->SetColor(color);
    }
};

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/graphics/Texture.h"

namespace engine {

/// How a picture is drawn: named float parameters the front end's effects read (a pixelation
/// amount, a rotation, a noise level...) and the texture they apply to. Copying a material gives
/// an independent set of parameters over the same texture.
class Material {
public:
    explicit Material(std::string name = "") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    /// A parameter never set reads `fallback`.
    float GetFloat(const std::string& parameter, float fallback = 0.0f) const {
        const auto it = floats_.find(parameter);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& parameter, float value) { floats_[parameter] = value; }
    bool HasFloat(const std::string& parameter) const { return floats_.contains(parameter); }

    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

private:
    std::string name_;
    std::map<std::string, float> floats_;
    std::shared_ptr<Texture> mainTexture_;
};

}  // namespace engine

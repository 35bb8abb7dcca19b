#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace scenes {

/// The scene the game starts with when its content cannot be played (no films, no levels, no
/// level that can be shown): one screen that says so in the player's language, with a button and
/// the back key to leave the game. The texts are written here, not in the translation table,
/// which may be what is broken.
class ContentFaultScreen : public engine::Component {
public:
    static constexpr const char* Name = "ContentFault";
    static void Build(engine::Scene& scene);

    /// The screen's title and explanation in `language` ("es" or "en"; anything else is English).
    static std::string Title(const std::string& language);
    static std::string Explanation(const std::string& language);

protected:
    void OnUpdate() override;
};

}  // namespace scenes

#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace Challenge {

/// The present of a won challenge: prize icons come out of it one at a time, cycling through the
/// kinds (lives, stars, help, glasses) until each kind's count is shown. The icons only show the
/// prize, which the game manager has credited already; they are destroyed when the present is
/// put away.
class VFQChallengeOpenPresent : public engine::Component {
public:
    static constexpr int KINDS = 4;
    /// At most this many icons come out of one present.
    static constexpr int MAX_ICONS = 24;

    float secondsOffset = 0.25f;
    float secondsBetweenPresent = 0.25f;
    bool makeItShowOnActivate = false;
    /// Where the icons are created, each stretched over it.
    engine::Handle<engine::SceneObject> parentToInstantiate;
    /// The template (engine::Templates) of each kind's icon; empty: that kind shows none.
    std::array<std::string, KINDS> templatesToShare;
    /// Icons still to show, per kind; used up by the animation.
    std::array<int, KINDS> quantity{};

    void ShowTemplates();
    /// The icons shown so far.
    int IconsShown() const { return shown_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine Show(engine::Handle<VFQChallengeOpenPresent> self);
    void ShowOne(int kind);
    void DestroyIcons();

    int shown_ = 0;
};

}  // namespace Challenge

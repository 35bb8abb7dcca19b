#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

class ORBUITranslatedText;

namespace scenes {

/// A strip at the top of the screen that shows one notice at a time over whatever is on screen,
/// without stopping play: the text of a key in the player's language, for a few seconds or until
/// it is tapped. Notices that come while one shows wait their turn. It lives in the persistent
/// scene, so it outlasts the screens, and shows what SaveNotices tells.
class NoticeBanner : public engine::Component {
public:
    /// How long a notice stays when it is not tapped away.
    static constexpr double ShowSeconds = 7.0;
    static constexpr const char* ObjectName = "UI_NoticeBanner";

    /// Builds the banner (hidden) and its SaveNotices in `scene`; returns the banner.
    static NoticeBanner& Build(engine::Scene& scene);

    /// Shows the text of `key` now, or after the notices before it.
    void Show(std::string key);
    /// Takes the notice on screen away (a tap does); the next one, if any, shows.
    void Dismiss();
    /// The key of the notice on screen; empty when none shows.
    const std::string& Showing() const { return showing_; }

    engine::Handle<engine::SceneObject> strip;
    engine::Handle<ORBUITranslatedText> text;

protected:
    void OnUpdate() override;

private:
    void ShowNext();

    std::deque<std::string> waiting_;
    std::string showing_;
    double secondsLeft_ = 0.0;
};

}  // namespace scenes

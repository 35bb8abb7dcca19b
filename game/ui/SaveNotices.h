#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Tells the player when the saved game puts progress at risk, each case once per session: the
/// save could only be read or not be opened (progress cannot be saved), it was damaged and a new
/// one was started, or writing it fails (a full disk; the changes wait in memory). It reads the
/// store's status every frame and hands the text key of each notice to `onNotice`, which a screen
/// shows without stopping play.
class SaveNotices : public engine::Component {
public:
    static constexpr std::string_view NOTICE_SAVE_READ_ONLY = "NOTICE_SAVE_READ_ONLY";
    static constexpr std::string_view NOTICE_SAVE_DAMAGED = "NOTICE_SAVE_DAMAGED";
    static constexpr std::string_view NOTICE_SAVE_NOT_WRITTEN = "NOTICE_SAVE_NOT_WRITTEN";

    /// Invoked with a notice's text key the first time its case is seen.
    engine::EventList<const std::string&> onNotice;

    /// The keys told so far this session.
    const std::set<std::string>& Told() const { return told_; }

protected:
    void OnUpdate() override;

private:
    void Tell(std::string_view key);

    std::set<std::string> told_;
};

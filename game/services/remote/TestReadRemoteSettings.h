#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

/// A diagnostic screen: shows one remote setting and counts the updates that arrived.
class TestReadRemoteSettings : public engine::Component {
public:
    engine::Text* TextLabel() const { return text_.Get(); }
    void SetTextLabel(engine::Text* label) { text_ = label; }
    const std::string& TestRemoteSetting() const { return testRemoteSetting_; }
    void SetTestRemoteSetting(std::string key) { testRemoteSetting_ = std::move(key); }
    int RemoteUpdates() const { return remoteUpdates_; }

    /// Counts the update, logs and shows the setting's text.
    void HandleRemoteUpdate();
    /// Asks the remote settings for new values now.
    void ForceUpdate();

protected:
    void OnStart() override;

private:
    engine::Handle<engine::Text> text_;
    std::string testRemoteSetting_ = "Test2";
    int remoteUpdates_ = 0;
    engine::EventList<>::ScopedListener updated_;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// The back key of the device (Escape on the desktop). Each frame in which it went down, the
/// first handler that accepts the press takes it and runs BackButtonPushed(); one press is acted
/// on once, however many screens listen.
class AndroidBackButtonPushed : public engine::Component {
public:
    engine::EventList<> onBackPushed;

    /// Runs `onBackPushed`; a screen with its own way back overrides it.
    virtual void BackButtonPushed();

protected:
    /// Whether this handler may take the press now (always, here).
    virtual bool AcceptsBackPress() const { return true; }
    void OnUpdate() override;
};

#pragma once

#include "engine/core/Component.h"

/// Hosts timed routines for objects that cannot run them themselves (inactive ones, plain
/// objects). Put it on an object that stays active for the whole game.
class RoutineCaller : public engine::Component {
public:
    /// The last host that started, or none (also none once that host is destroyed).
    static RoutineCaller* Instance();
    /// Where a routine that must outlive `requester` being switched off runs: the host, or
    /// `requester` itself while there is none.
    static engine::Component& HostOr(engine::Component& requester);

protected:
    void OnStart() override;
};

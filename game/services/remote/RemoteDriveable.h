#pragma once

#include "game/services/remote/RemoteFields.h"

/// A component whose fields remote settings may drive.
class RemoteDriveable {
public:
    virtual ~RemoteDriveable() = default;
    virtual const RemoteFields& DrivenFields() const = 0;
};

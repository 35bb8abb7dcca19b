#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Generic::Remote {

/// One binding of GenericRemoteSettings: the remote key m_RSKeyName, read as m_Type ("bool",
/// "float", "int" or "string"), is written into the field m_FieldPath of m_Target (a component
/// that offers its fields through RemoteDriveable).
struct DriveableField {
    std::string m_RSKeyName;
    engine::Handle<engine::Component> m_Target;
    std::string m_FieldPath;
    std::string m_Type;
};

}  // namespace Generic::Remote

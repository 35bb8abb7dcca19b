#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/services/remote/DriveableField.h"

namespace Generic::Remote {

/// Drives authored fields of components from the remote settings: applies its bindings before
/// its first frame and again each time new settings arrive, for as long as it exists.
class GenericRemoteSettings : public engine::Component {
public:
    const std::vector<DriveableField>& driveableProperty() const { return m_DriveableProperty; }
    void SetDriveableProperty(std::vector<DriveableField> bindings) { m_DriveableProperty = std::move(bindings); }

    /// Applies every binding, in order; a binding with an empty or absent key, a missing target,
    /// an empty or unknown field path, or another type name is skipped. Then invokes
    /// OnRemoteSettingUpdatedData().
    void RemoteSettingsUpdated();

    /// After the first application, before the first frame.
    engine::EventList<>& OnRemoteSettingFirstUpdateData() { return onRemoteSettingFirstUpdateData_; }
    /// After every application.
    engine::EventList<>& OnRemoteSettingUpdatedData() { return onRemoteSettingUpdatedData_; }
    /// Each time the component becomes active again (from its second activation on).
    engine::EventList<>& OnEnableEvent() { return onEnable_; }

    int TimesEnabled() const { return timesEnabled_; }
    void SetTimesEnabled(int times) { timesEnabled_ = times; }

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    std::vector<DriveableField> m_DriveableProperty;
    engine::EventList<> onRemoteSettingFirstUpdateData_;
    engine::EventList<> onRemoteSettingUpdatedData_;
    engine::EventList<> onEnable_;
    int timesEnabled_ = 0;
    engine::EventList<>::ScopedListener updated_;
};

}  // namespace Generic::Remote

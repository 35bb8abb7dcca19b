#include "game/services/remote/GenericRemoteSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Printable.h"
#include "game/services/remote/RemoteDriveable.h"
#include "game/services/remote/RemoteSettingsService.h"

namespace Generic::Remote {

namespace {

/// Reads `key` as the binding's type into a field of the same type. A field of another type is
/// an authoring mistake: logged and left alone. The field's value is the default, so a remote
/// value of the wrong kind leaves it as it was.
void Apply(const RemoteSettingsService& settings, const DriveableField& binding, const RemoteFields::Field& field) {
    const std::string& key = binding.m_RSKeyName;
    bool matched = false;
    std::visit(
        [&](const auto& target) {
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, RemoteFields::StringSetter>) {
                // Told only of a text: a value of another kind reads as the default, which no
                // text from the settings can be.
                static const std::string notText("\0not text", 9);
                matched = binding.m_Type == "string";
                const std::string value = matched ? settings.GetString(key, notText) : notText;
                if (value != notText && target) target(value);
            } else if constexpr (std::is_same_v<T, bool*>) {
                matched = binding.m_Type == "bool";
                if (matched) *target = settings.GetBool(key, *target);
            } else if constexpr (std::is_same_v<T, float*>) {
                matched = binding.m_Type == "float";
                if (matched) *target = settings.GetFloat(key, *target);
            } else if constexpr (std::is_same_v<T, int*>) {
                matched = binding.m_Type == "int";
                if (matched) *target = settings.GetInt(key, *target);
            } else {
                matched = binding.m_Type == "string";
                if (matched) *target = settings.GetString(key, *target);
            }
        },
        field);
    if (!matched) {
        engine::Log::Warning("Remote binding of \"" + engine::Printable(key) + "\" skipped: field \"" +
                                 engine::Printable(binding.m_FieldPath) + "\" is not of type " +
                                 engine::Printable(binding.m_Type),
                             "remote");
    }
}

bool IsKnownType(const std::string& type) {
    return type == "bool" || type == "float" || type == "int" || type == "string";
}

}  // namespace

void GenericRemoteSettings::OnEnable() {
    ++timesEnabled_;
    if (timesEnabled_ >= 2) onEnable_.Invoke();
}

void GenericRemoteSettings::OnStart() {
    RemoteSettingsUpdated();
    updated_ = RemoteSettingsService::Of(GetWorld()).Updated().Listen([this] { RemoteSettingsUpdated(); });
    onRemoteSettingFirstUpdateData_.Invoke();
}

void GenericRemoteSettings::RemoteSettingsUpdated() {
    const auto& settings = RemoteSettingsService::Of(GetWorld());
    for (const DriveableField& binding : m_DriveableProperty) {
        if (binding.m_RSKeyName.empty() || !settings.HasKey(binding.m_RSKeyName)) continue;
        if (!binding.m_Target || binding.m_FieldPath.empty() || !IsKnownType(binding.m_Type)) continue;
        const auto* driveable = dynamic_cast<const RemoteDriveable*>(binding.m_Target.Get());
        const RemoteFields::Field* field = driveable ? driveable->DrivenFields().Find(binding.m_FieldPath) : nullptr;
        if (field) Apply(settings, binding, *field);
    }
    onRemoteSettingUpdatedData_.Invoke();
}

}  // namespace Generic::Remote

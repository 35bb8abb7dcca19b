/*
 * Shows one remote setting in a label and the log, at start and again on each update of the
 * settings service.
 */
#include "game/services/remote/TestReadRemoteSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Printable.h"
#include "game/services/remote/RemoteSettingsService.h"

void TestReadRemoteSettings::OnStart() {
    updated_ = RemoteSettingsService::Of(GetWorld()).Updated().Listen([this] { HandleRemoteUpdate(); });
    // Fills the label without waiting for an update; this call raises the counter too.
    HandleRemoteUpdate();
}

void TestReadRemoteSettings::HandleRemoteUpdate() {
    ++remoteUpdates_;
    // The fallback text appears when the key is absent or does not hold text.
    const std::string value = RemoteSettingsService::Of(GetWorld()).GetString(testRemoteSetting_, "No init2");
    engine::Log::Info("1. remoteUpdates --> " + std::to_string(remoteUpdates_) +
                      " Platform: " + engine::Printable(value));
    if (text_) text_->SetText(value);
}

void TestReadRemoteSettings::ForceUpdate() { RemoteSettingsService::Of(GetWorld()).FetchNow(); }

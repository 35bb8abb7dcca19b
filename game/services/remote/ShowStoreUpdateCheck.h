#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/services/remote/RemoteDriveable.h"

/// Compares the store's version with this build's and shows the update prompt or its
/// alternative. storeVersion is authored or written by a remote binding ("storeVersion"): its
/// absolute value is the store's version, and a negative value makes the update compulsory.
class ShowStoreUpdateCheck : public engine::Component, public RemoteDriveable {
public:
    ShowStoreUpdateCheck();

    int StoreVersion() const { return storeVersion_; }
    void SetStoreVersion(int version) { storeVersion_ = version; }
    int ActualVersion() const { return actualVersion_; }
    void SetActualVersion(int version) { actualVersion_ = version; }
    void SetShowIfNeedToUpate(std::vector<engine::Handle<engine::SceneObject>> objects) {
        showIfNeedToUpate_ = std::move(objects);
    }
    void SetShowIfDoesNotNeedToUpate(std::vector<engine::Handle<engine::SceneObject>> objects) {
        showIfDoesNotNeedToUpate_ = std::move(objects);
    }
    void SetDisableIfForceUpdate(std::vector<engine::Handle<engine::Button>> buttons) {
        disableIfForceUpdate_ = std::move(buttons);
    }

    /// Shows the objects that fit the versions; on a compulsory update the listed buttons stop
    /// being usable. Wired to event lists (such as those of GenericRemoteSettings).
    void CheckUpdated();

    const RemoteFields& DrivenFields() const override { return fields_; }

private:
    int storeVersion_ = 0;
    int actualVersion_ = 0;  ///< this build's version
    std::vector<engine::Handle<engine::SceneObject>> showIfNeedToUpate_;
    std::vector<engine::Handle<engine::SceneObject>> showIfDoesNotNeedToUpate_;
    std::vector<engine::Handle<engine::Button>> disableIfForceUpdate_;
    RemoteFields fields_;
};

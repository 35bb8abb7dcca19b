#pragma once

#include "engine/core/SceneObject.h"
#include "engine/graphics/Rect.h"
#include "game/services/remote/AssetBundleDownloadManager.h"

class VFTGameManager;
class VFTTranslation;

namespace scenes {

/// The game's downloadable level content: one bundle announced by the remote settings under
/// "assetBundleLevelsVersion", "assetBundleLevelsParts" and "assetBundleLevelsUrl0", "…1", …,
/// stored under "AssetBundleLevels". Once its tables are in (the stored version loaded, or a new
/// one downloaded) they replace the shipped levels, films, challenge levels and texts.
class ContentBundles {
public:
    static constexpr const char* LEVELS_KEY = "AssetBundleLevels";
    static constexpr const char* VERSION_SETTING = "assetBundleLevelsVersion";
    static constexpr const char* PARTS_SETTING = "assetBundleLevelsParts";
    static constexpr const char* URL_SETTING = "assetBundleLevelsUrl";

    static Generic::Remote::AssetBundleDownloadManager& Build(engine::SceneObject& systems, VFTGameManager& gameManager,
                                                              VFTTranslation& translation);
    /// The download's bar and label at `at`, shown only while a download runs.
    static void AddDownloadBar(engine::SceneObject& parent, engine::Rect at);
};

}  // namespace scenes

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Texture.h"

/// Where downloaded content bundles offer their assets. The content-bundle manager registers
/// itself as the current source; with none registered every lookup falls back to the shipped files.
class ContentBundleSource {
public:
    virtual ~ContentBundleSource() = default;

    /// The picture asset named `assetName` in the loaded bundles, or none.
    virtual std::shared_ptr<engine::Texture> LoadTexture(const std::string& assetName) = 0;
    /// The text asset (a content table) named `assetName` in the loaded bundles, or none.
    virtual std::optional<std::string> LoadText(const std::string& assetName) = 0;

    /// The registered source, or none.
    static ContentBundleSource* Current();
    /// Registers `source` (none to unregister); the source must outlive its registration.
    static void SetCurrent(ContentBundleSource* source);
};

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

namespace engine {

/// The game's shipped files, by path relative to the world's assets folder ("FilmsObjects/x").
///
/// Paths come from content tables, which are outside input: a path that is absolute or has a ".."
/// component is refused, and so is everything when no assets folder is set. Backslashes count as
/// separators, as content may have been written on another system. Every failure writes one log
/// line naming the path (category "resources") and gives an absent result.
class Resources final : public WorldService {
public:
    explicit Resources(World& world);

    /// A PNG picture, with or without the ".png" in `path`; named as its file without extension.
    /// Textures are cached by path until released and shared by every caller: copy one before
    /// writing to its pixels.
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    /// A new sprite over the whole (cached) texture, pivot at the centre.
    std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    /// A WAV sound, with or without the ".wav" in `path`, held in memory with its length; named
    /// as its path. Read afresh on every call (the sound manager keeps the clips it plays). A
    /// missing file gives none with the usual line; a file that is no sound the game can play
    /// gives none with its own.
    std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);
    /// Whole files, read afresh on every call.
    std::optional<std::string> LoadText(std::string_view path);
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    /// Whether a file is at exactly this path (no extension is added).
    bool Exists(std::string_view path) const;

    /// Drops the cached texture; callers still holding it keep a working copy.
    void Release(std::string_view path);
    void ReleaseAll() { textures_.clear(); }
    /// Drops the cached textures no one else holds; returns how many.
    std::size_t UnloadUnused();
    std::size_t CachedTextureCount() const { return textures_.size(); }

    /// `path` cleaned to a path relative to a folder ("a/./b" is "a/b"), or none when it would
    /// leave that folder or name none of its files: absolute, with a ".." component, empty, or
    /// holding a NUL. The rule every path from outside input under a shipped folder follows.
    static std::optional<std::string> RelativeInside(std::string_view path);

private:
    /// `path` cleaned to a relative path under the assets folder, or none (logged).
    std::optional<std::string> Relative(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& relative, std::string_view path) const;

    std::filesystem::path assetsDir_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;  ///< by path without ".png"
};

}  // namespace engine

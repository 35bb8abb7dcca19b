/*
 * Reads pictures, sounds, text and raw bytes from the assets folder for paths that content
 * supplies. The loaders, Exists and Release first pass the path through Relative, which refuses it
 * or cleans it to one spelling. The cleaned path then goes to the disk and the cache, while the
 * caller's own spelling is kept for the log lines. Textures are held in textures_ until they are
 * released, so a second load of the same picture does not touch the disk; sounds and bytes are not
 * cached here.
 */
#include "engine/resources/Resources.h"

#include <fstream>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"
#include "engine/platform/MappedFile.h"

namespace engine {

namespace {

constexpr std::string_view Category = "resources";
constexpr std::string_view PngExtension = ".png";
constexpr std::string_view WavExtension = ".wav";

// Gives the cache key, so "a/b.png" and "a/b" share one entry. The match is by exact case:
// "a/b.PNG" keeps its ending.
std::string WithoutPng(const std::string& path) {
    return path.ends_with(PngExtension) ? path.substr(0, path.size() - PngExtension.size()) : path;
}

}  // namespace

Resources::Resources(World& world) : assetsDir_(world.AssetsDir()) {}

std::optional<std::string> Resources::RelativeInside(std::string_view path) {
    // A NUL is refused because system calls that take C strings would end the name there and open
    // another file than the one checked.
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string relative;
    std::size_t start = 0;
    // The bound includes path.size(), where substr still gives a valid empty part. For "a\\.//b"
    // the parts are "a", ".", "" and "b", which are joined as "a/b".
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        // Refused even where it would stay inside, as in "a/../b", so no parent step has to be
        // resolved.
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!relative.empty()) relative += '/';
            relative += part;
        }
        start = end + 1;
    }
    // Paths such as "." or "./" consist of skipped parts alone and name no file.
    if (relative.empty()) return std::nullopt;
    return relative;
}

std::optional<std::string> Resources::Relative(std::string_view path) const {
    const std::string shown(path);
    if (assetsDir_.empty()) {
        Log::Error("No assets folder is set; cannot load " + shown, Category);
        return std::nullopt;
    }
    auto relative = RelativeInside(path);
    if (!relative) Log::Error("Resource path refused, it must name a file inside the assets folder: " + shown, Category);
    return relative;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadFile(const std::string& relative, std::string_view path) const {
    // Joining with an absolute path would replace assetsDir_ altogether, so `relative` has to come
    // from Relative.
    const std::filesystem::path file = assetsDir_ / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Warning("Resource not found: " + std::string(path), Category);
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    // On failure file_size returns the largest value of its type, which must not be used as a
    // buffer size.
    std::vector<std::uint8_t> bytes(error ? 0 : size);
    if (!error && in) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives a short read and counts as a failure. An
    // empty file passes, with 0 bytes read of 0, and yields an empty vector, not an absent one.
    if (error || !in || static_cast<std::uintmax_t>(in.gcount()) != size) {
        Log::Error("Cannot read resource " + std::string(path), Category);
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    const auto relative = Relative(path);
    if (!relative) return nullptr;
    const std::string key = WithoutPng(*relative);
    if (const auto cached = textures_.find(key); cached != textures_.end()) return cached->second;

    // A path without the extension names the picture file, unless a file has that very name.
    std::string file = *relative;
    std::error_code error;
    // `file == key` means the path came without ".png". For "a/b" a file of that very name wins,
    // else "a/b.png" is read; a path that has the ending is used as it stands.
    if (file == key && !std::filesystem::is_regular_file(assetsDir_ / file, error)) file += PngExtension;
    const auto bytes = ReadFile(file, path);
    if (!bytes) return nullptr;
    auto image = PngCodec::Decode(*bytes, file);
    // Failures are not cached, so a later call for the same path tries the disk again.
    if (!image) return nullptr;

    auto texture = std::make_shared<Texture>(image->width, image->height, std::move(image->pixels));
    texture->SetName(std::filesystem::path(key).filename().string());
    textures_.emplace(key, texture);
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    auto texture = LoadTexture(path);
    return texture ? Sprite::Whole(std::move(texture)) : nullptr;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    const auto relative = Relative(path);
    if (!relative) return std::nullopt;
    return ReadFile(*relative, path);
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
    const auto relative = Relative(path);
    if (!relative) return nullptr;
    std::string file = *relative;
    std::error_code error;
    // Same rule as for pictures: a name without ".wav" is used as it is when such a file exists.
    if (!file.ends_with(WavExtension) && !std::filesystem::is_regular_file(assetsDir_ / file, error))
        file += WavExtension;
    // Only the header is read: the file is mapped, so the sound itself is not paged in (the music
    // is a megabyte, read at every start).
    std::optional<WavFile> wav;
    if (const MappedFile mapped(assetsDir_ / file); !mapped.Empty()) {
        wav = WavFile::Parse(mapped.Bytes());
    } else {
        // An empty mapping does not tell why it is empty. ReadFile either logs the missing or
        // unreadable file or supplies the bytes by an ordinary read.
        const auto bytes = ReadFile(file, path);
        if (!bytes) return nullptr;
        wav = WavFile::Parse(*bytes);
    }
    // By now both the mapping and the byte buffer are gone; of `wav` just the length is used
    // below.
    if (!wav) {
        Log::Error("Not a sound the game can play (WAV, PCM or float): " + std::string(path), Category);
        return nullptr;
    }
    // The clip names its file, which the player reads when the sound is first played: the bytes
    // are not kept for a game that never plays it (a headless one, or with the sound off).
    return std::make_shared<const AudioClip>(std::string(path), wav->Length(), assetsDir_ / file);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    // The bytes are taken unchanged: line ends and any byte order mark stay in the text.
    return std::string(bytes->begin(), bytes->end());
}

bool Resources::Exists(std::string_view path) const {
    // A refused path is logged here as in the loaders, while a file that is merely absent gives
    // false without a log line.
    const auto relative = Relative(path);
    std::error_code error;
    return relative && std::filesystem::is_regular_file(assetsDir_ / *relative, error);
}

void Resources::Release(std::string_view path) {
    // The same cleaning and key as in LoadTexture, so "a\\b.png" drops the entry stored as "a/b".
    if (const auto relative = Relative(path)) textures_.erase(WithoutPng(*relative));
}

std::size_t Resources::UnloadUnused() {
    // A count of 1 is the map's own reference.
    return std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine

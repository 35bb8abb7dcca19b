#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A sound the game can play: its length always, and where its sound is (a file, or its file's
/// bytes in memory) for a backend that makes it heard. Clips are shared and never change.
class AudioClip {
public:
    using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    /// A negative length is taken as 0.
    AudioClip(std::string name, double lengthSeconds, std::filesystem::path path = {}, Bytes bytes = nullptr)
        : name_(std::move(name)),
          length_(std::max(0.0, lengthSeconds)),
          path_(std::move(path)),
          bytes_(std::move(bytes)) {}

    const std::string& Name() const { return name_; }
    double Length() const { return length_; }
    /// The sound file; empty when the clip lives in memory or has no sound at all.
    const std::filesystem::path& Path() const { return path_; }
    /// The sound file's contents (WAV, OGG...) when loaded into memory; null otherwise.
    const Bytes& FileBytes() const { return bytes_; }

private:
    std::string name_;
    double length_;
    std::filesystem::path path_;
    Bytes bytes_;
};

}  // namespace engine

// Sounds come from the assets and from content bundles: any bytes must be refused or read to a
// header whose sizes fit inside the input, never crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto wav = engine::WavFile::Parse(std::span(data, size));
    if (!wav) return 0;
    if (wav->dataBytes > size || wav->channels <= 0 || wav->sampleRate <= 0 || wav->bitsPerSample <= 0 ||
        !(wav->Length() >= 0.0))
        __builtin_trap();
    return 0;
}

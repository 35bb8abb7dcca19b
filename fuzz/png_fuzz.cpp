// Pictures come from content bundles and downloads: any bytes must be refused or decoded to a
// picture within the limits, never crash. A decoded picture must also survive our own encoder.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);  // a refusal logs one line per input
        return true;
    }();
    (void)quiet;

    const auto image = engine::PngCodec::Decode(std::span(data, size), "fuzz input");
    if (!image) return 0;
    const bool withinLimits =
        image->width > 0 && image->height > 0 && image->width <= engine::PngCodec::MaxSide &&
        image->height <= engine::PngCodec::MaxSide &&
        image->pixels.size() == static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
    if (!withinLimits) __builtin_trap();
    const auto again =
        engine::PngCodec::Decode(engine::PngCodec::Encode(image->width, image->height, image->pixels), "re-encoded");
    if (!again || again->width != image->width || again->height != image->height || again->pixels != image->pixels) {
        __builtin_trap();
    }
    return 0;
}

#include "engine/graphics/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

static_assert(sizeof(Color32) == 4, "Color32 rows are handed to libpng as RGBA bytes");

/// Deflate cannot expand data more than about 1032 times, so a file too short for its declared
/// size is refused before its pixel memory is taken.
constexpr std::uint64_t MaxDeflateRatio = 1032;

/// Everything libpng's callbacks touch is plain data: an error longjmps out of libpng back into
/// ReadHeader or ReadPixels, and no object with a destructor may live in the frames it skips.
struct ReadState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    char error[160] = {};
};

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int channels = 0;
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->error, sizeof state->error, "%s", message);
    png_longjmp(png, 1);
}

/// Warnings are about ancillary data the game ignores; the picture itself still decodes.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (count > state->size - state->offset) png_error(png, "the data ends early");
    std::memcpy(out, state->data + state->offset, count);
    state->offset += count;
}

/// Chunks the game has no use for are skipped unread, which keeps most of libpng's ancillary
/// parsers (compressed text, colour profiles) away from outside input. tRNS is kept: it is alpha.
constexpr char IgnoredChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
constexpr int IgnoredChunkCount = sizeof IgnoredChunks / 5;  // four letters and a terminator each

/// Reads the chunks up to the image data. False after a libpng error (the reason is in the state).
bool ReadHeader(png_structp png, png_infop info, Header* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->bitDepth = png_get_bit_depth(png, info);
    header->channels = png_get_channels(png, info);
    return true;
}

/// Converts whatever the file holds to RGBA8 and reads every row (all passes when interlaced).
bool ReadPixels(png_structp png, png_infop info, png_bytepp rows, png_size_t rowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // opaque wherever the file has no alpha
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unsupported pixel layout");
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

/// Owns libpng's read structures for the duration of one decode.
class ReadStructs {
public:
    explicit ReadStructs(ReadState* state)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, state, OnError, OnWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;
    ~ReadStructs() {
        if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    }
    bool Valid() const { return png_ && info_; }
    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

std::nullopt_t Refuse(std::string_view source, std::string_view reason) {
    Log::Error("Cannot decode picture " + std::string(source) + ": " + std::string(reason), "resources");
    return std::nullopt;
}

}  // namespace

std::optional<PngImage> PngCodec::Decode(std::span<const std::uint8_t> bytes, std::string_view source) {
    constexpr std::size_t SignatureSize = 8;
    if (bytes.size() < SignatureSize || png_sig_cmp(bytes.data(), 0, SignatureSize) != 0) {
        return Refuse(source, "not a PNG file");
    }
    ReadState state;
    state.data = bytes.data();
    state.size = bytes.size();
    ReadStructs structs(&state);
    if (!structs.Valid()) return Refuse(source, "out of memory");
    png_set_read_fn(structs.Png(), &state, ReadBytes);
    // Size limits are checked here right after the header, with a message that says what they are.
    png_set_user_limits(structs.Png(), PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_keep_unknown_chunks(structs.Png(), PNG_HANDLE_CHUNK_NEVER, reinterpret_cast<png_const_bytep>(IgnoredChunks),
                                IgnoredChunkCount);

    Header header;
    if (!ReadHeader(structs.Png(), structs.Info(), &header)) return Refuse(source, state.error);
    const std::uint64_t width = header.width;
    const std::uint64_t height = header.height;
    if (width > MaxSide || height > MaxSide || width * height > static_cast<std::uint64_t>(MaxPixels)) {
        return Refuse(source, std::to_string(width) + "x" + std::to_string(height) + " pixels is larger than " +
                                  std::to_string(MaxSide) + " px a side or " + std::to_string(MaxPixels) +
                                  " pixels in all");
    }
    const std::uint64_t fileRowBytes =
        (width * static_cast<std::uint64_t>(header.channels) * static_cast<std::uint64_t>(header.bitDepth) + 7) / 8;
    if ((fileRowBytes + 1) * height > (state.size - state.offset) * MaxDeflateRatio) {
        return Refuse(source, "the file is too short to hold " + std::to_string(width) + "x" + std::to_string(height) +
                                  " pixels");
    }

    PngImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(width * height);
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(image.pixels.data() + y * width);
    if (!ReadPixels(structs.Png(), structs.Info(), rows.data(), width * sizeof(Color32))) {
        return Refuse(source, state.error);
    }
    return image;
}

namespace {

/// `rows` holds width × height pixels of `format` (PNG_FORMAT_RGBA or PNG_FORMAT_RGB).
std::vector<std::uint8_t> Write(int width, int height, png_uint_32 format, const void* rows) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, rows, 0, nullptr) == 0) {
        Log::Error(std::string("Cannot encode a picture: ") + image.message, "resources");
        png_image_free(&image);
        return {};
    }
    out.resize(size);
    return out;
}

bool Encodable(int width, int height, std::size_t colours) {
    if (width <= 0 || height <= 0 || width > PngCodec::MaxSide || height > PngCodec::MaxSide ||
        static_cast<std::int64_t>(width) * height > PngCodec::MaxPixels ||
        colours != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Log::Error("Cannot encode a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels from " + std::to_string(colours) + " colours",
                   "resources");
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> PngCodec::Encode(int width, int height, std::span<const Color32> pixels) {
    if (!Encodable(width, height, pixels.size())) return {};
    return Write(width, height, PNG_FORMAT_RGBA, pixels.data());
}

std::vector<std::uint8_t> PngCodec::EncodeOpaque(int width, int height, std::span<const Color32> pixels) {
    if (!Encodable(width, height, pixels.size())) return {};
    std::vector<std::uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    for (const Color32 c : pixels) rgb.insert(rgb.end(), {c.r, c.g, c.b});
    return Write(width, height, PNG_FORMAT_RGB, rgb.data());
}

}  // namespace engine

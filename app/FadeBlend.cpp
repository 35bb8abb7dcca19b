#include "app/FadeBlend.h"

#include <cstddef>
#include <cstring>

// The blend is bound by its multiplications: where the processor has wider vectors, a copy made
// for them is picked when the program starts. Every copy gives the same pixels.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__linux__)
#define VF_BLEND_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define VF_BLEND_CLONES
#endif

namespace app {

// behind + floor((picture - behind) * alpha / 256) is floor((picture * alpha + behind * (256 -
// alpha)) / 256), whose sum never exceeds 16 bits. Bytes are weighted four pixels at a time (a
// 16-byte block the compiler treats as vectors); the frame's alpha byte takes weights 0 and 0 and
// adds 0xff00, so it comes out full.

namespace {

using Weights = FadeBlend::Weights;
constexpr int Block = 4;  // pixels
constexpr std::size_t Lanes = std::tuple_size_v<Weights>;

inline unsigned char Weigh(unsigned picture, unsigned pictureWeight, unsigned behind, unsigned behindWeight,
                           unsigned add) {
    return static_cast<unsigned char>(
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(picture * pictureWeight) +
                                   static_cast<std::uint16_t>(behind * behindWeight) + add) >>
        8);
}

/// Where the pixels behind come from.
enum class Behind {
    Apart,     ///< their own row
    OneColour, ///< none: their weighted part is in `add`
    InOut,     ///< the row written to
};

/// One block of four pixels.
template <Behind From>
inline void BlendBlock(const unsigned char* __restrict p, const unsigned char* __restrict b,
                       unsigned char* __restrict o, const Weights& pictureWeight, const Weights& behindWeight,
                       const Weights& add) {
    for (std::size_t i = 0; i < Lanes; ++i) {
        if constexpr (From == Behind::OneColour) {
            o[i] = Weigh(p[i], pictureWeight[i], 0, 0, add[i]);
        } else if constexpr (From == Behind::InOut) {
            o[i] = Weigh(p[i], pictureWeight[i], o[i], behindWeight[i], add[i]);
        } else {
            o[i] = Weigh(p[i], pictureWeight[i], b[i], behindWeight[i], add[i]);
        }
    }
}

template <Behind From>
inline void BlendRow(const unsigned char* __restrict picture, const unsigned char* __restrict behind,
                     unsigned char* __restrict out, int count, const Weights& pictureWeight,
                     const Weights& behindWeight, const Weights& add) {
    constexpr int BlockBytes = Block * 4;
    const int blocks = count / Block;
    for (int k = 0; k < blocks; ++k) {
        BlendBlock<From>(picture + k * BlockBytes, From == Behind::Apart ? behind + k * BlockBytes : nullptr,
                         out + k * BlockBytes, pictureWeight, behindWeight, add);
    }
    const auto rest = static_cast<std::size_t>(count - blocks * Block) * 4;
    if (rest == 0) return;
    // The last pixels go through one more block, aside.
    unsigned char p[BlockBytes] = {};
    unsigned char b[BlockBytes] = {};
    unsigned char o[BlockBytes] = {};
    std::memcpy(p, picture + blocks * BlockBytes, rest);
    if (From == Behind::Apart) std::memcpy(b, behind + blocks * BlockBytes, rest);
    if (From == Behind::InOut) std::memcpy(o, out + blocks * BlockBytes, rest);
    BlendBlock<From>(p, b, o, pictureWeight, behindWeight, add);
    std::memcpy(out + blocks * BlockBytes, o, rest);
}

VF_BLEND_CLONES void Blend(const unsigned char* __restrict picture, const unsigned char* __restrict behind,
                           unsigned char* __restrict out, int count, const Weights& pictureWeight,
                           const Weights& behindWeight, const Weights& add) {
    BlendRow<Behind::Apart>(picture, behind, out, count, pictureWeight, behindWeight, add);
}

VF_BLEND_CLONES void BlendOverColour(const unsigned char* __restrict picture, unsigned char* __restrict out,
                                     int count, const Weights& pictureWeight, const Weights& add) {
    BlendRow<Behind::OneColour>(picture, nullptr, out, count, pictureWeight, pictureWeight, add);
}

VF_BLEND_CLONES void BlendInPlace(const unsigned char* __restrict picture, unsigned char* __restrict frame,
                                  int count, const Weights& pictureWeight, const Weights& behindWeight,
                                  const Weights& add) {
    BlendRow<Behind::InOut>(picture, nullptr, frame, count, pictureWeight, behindWeight, add);
}

const unsigned char* Bytes(const std::uint32_t* pixels) { return reinterpret_cast<const unsigned char*>(pixels); }
unsigned char* Bytes(std::uint32_t* pixels) { return reinterpret_cast<unsigned char*>(pixels); }

}  // namespace

FadeBlend::FadeBlend(std::uint8_t alpha, std::uint32_t opaque) : alpha_(alpha), opaque_(opaque) {
    unsigned char alphaBytes[4];
    std::memcpy(alphaBytes, &opaque, 4);
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        const bool isAlpha = alphaBytes[lane % 4] != 0;
        picture_[lane] = isAlpha ? 0 : alpha;
        behind_[lane] = isAlpha ? 0 : static_cast<std::uint16_t>(256 - alpha);
        add_[lane] = isAlpha ? 0xff00 : 0;
    }
}

void FadeBlend::Row(const std::uint32_t* picture, const std::uint32_t* behind, std::uint32_t* out, int count) const {
    if (alpha_ == 255) {
        for (int i = 0; i < count; ++i) out[i] = picture[i] | opaque_;
        return;
    }
    Blend(Bytes(picture), Bytes(behind), Bytes(out), count, picture_, behind_, add_);
}

void FadeBlend::RowOverColour(const std::uint32_t* picture, std::uint32_t behind, std::uint32_t* out,
                              int count) const {
    if (alpha_ == 255) {
        for (int i = 0; i < count; ++i) out[i] = picture[i] | opaque_;
        return;
    }
    unsigned char colour[4];
    std::memcpy(colour, &behind, 4);
    Weights add;
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        add[lane] = static_cast<std::uint16_t>(colour[lane % 4] * behind_[lane] + add_[lane]);
    BlendOverColour(Bytes(picture), Bytes(out), count, picture_, add);
}

void FadeBlend::RowInPlace(const std::uint32_t* picture, std::uint32_t* frame, int count) const {
    if (alpha_ == 255) {
        for (int i = 0; i < count; ++i) frame[i] = picture[i] | opaque_;
        return;
    }
    BlendInPlace(Bytes(picture), Bytes(frame), count, picture_, behind_, add_);
}

}  // namespace app

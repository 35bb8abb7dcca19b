// The pixel picture's effect on a 512x512 picture, drawn once per frame of a sharpening (every
// frame a new sharpness, so nothing comes from the cache), beside the floor: copying the same
// picture unchanged into a new one. A still effect (a cache hit) is timed as well.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/EffectCache.h"
#include "app/PictureEffect.h"
#include "game/minigames/MiniGame03PixelManager.h"

namespace {

constexpr int Size = 512;

std::shared_ptr<engine::Texture> Picture() {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(Size) * Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            pixels[static_cast<std::size_t>(y * Size + x)] = {
                static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y), 255};
        }
    }
    return std::make_shared<engine::Texture>(Size, Size, std::move(pixels));
}

/// The parameters of frame `frame` of a 20-second sharpening at 60 frames a second, all three
/// deformations on.
app::PictureEffect::Params FrameParams(int frame) {
    const float p = static_cast<float>(frame % 1200) / 1200.0f;
    const float v = 512.0f * p;
    return {v, (512.0f - v) / 10.0f, p};
}

void BM_PixelEffectFrame(benchmark::State& state) {
    const auto picture = Picture();
    int frame = 0;
    for (auto _ : state) {
        engine::Texture drawn = app::PictureEffect::Apply(*picture, {0, 0, Size, Size}, FrameParams(frame++));
        benchmark::DoNotOptimize(drawn.GetPixels().data());
    }
}
BENCHMARK(BM_PixelEffectFrame)->Unit(benchmark::kMillisecond);

void BM_PixelEffectStillFrame(benchmark::State& state) {
    const auto picture = Picture();
    const engine::Sprite sprite(picture, {0, 0, Size, Size});
    engine::Material material;
    material.SetFloat(MiniGame03PixelManager::POSTERIZE, 64.0f);
    material.SetFloat(MiniGame03PixelManager::ROTATION, 20.0f);
    material.SetFloat(MiniGame03PixelManager::NOISE_SLIDER, 0.5f);
    app::EffectCache cache;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Get(sprite, material).get());
        cache.EndFrame();
    }
}
BENCHMARK(BM_PixelEffectStillFrame)->Unit(benchmark::kMillisecond);

void BM_CopyPictureUnchanged(benchmark::State& state) {
    const auto picture = Picture();
    for (auto _ : state) {
        engine::Texture copy(Size, Size, picture->GetPixels());
        copy.Apply();
        benchmark::DoNotOptimize(copy.GetPixels().data());
    }
}
BENCHMARK(BM_CopyPictureUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

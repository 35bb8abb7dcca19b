// The colouring minigame's colour collection on a 512x512 picture full of gradients (a shaded
// ball over a two-way gradient: tens of thousands of distinct values), beside the floor: one
// pass over the same pixels that reads each as a float colour, which the collection does too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/minigames/ColoringAnalysis.h"
#include "game/minigames/Minigame04Coloring.h"

namespace {

constexpr int Size = 512;

std::vector<engine::Color32> Picture() {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(Size) * Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float dx = (static_cast<float>(x) - Size * 0.5f) / (Size * 0.4f);
            const float dy = (static_cast<float>(y) - Size * 0.5f) / (Size * 0.4f);
            const float d = std::sqrt(dx * dx + dy * dy);
            engine::Color c;
            if (d < 1.0f) {
                // The ball: hue by angle, shaded towards its rim.
                const float hue = (std::atan2(dy, dx) + 3.14159265f) / (2.0f * 3.14159265f);
                c = engine::Color::HSVToRGB(hue, 0.9f, 1.0f - 0.6f * d);
            } else {
                c = {static_cast<float>(x) / Size, static_cast<float>(y) / Size, 0.5f, 1.0f};
            }
            c.a = (x + y) % 7 == 0 ? 0.5f : 1.0f;  // some see-through pixels
            pixels[static_cast<std::size_t>(y * Size + x)] = c.ToColor32();
        }
    }
    return pixels;
}

ColoringAnalysis Shipped() {
    ColoringAnalysis analysis;
    analysis.error = Minigame04Coloring::SHIPPED_ERROR;
    analysis.greyFilter = Minigame04Coloring::SHIPPED_GREY_FILTER;
    analysis.perOneOfImageToShowAsButton = Minigame04Coloring::SHIPPED_SHARE;
    return analysis;
}

void BM_CollectColors(benchmark::State& state) {
    const auto pixels = Picture();
    ColoringAnalysis analysis = Shipped();
    for (auto _ : state) {
        analysis.GetImageColors(pixels);
        benchmark::DoNotOptimize(analysis.correctButtonColors.data());
    }
    state.counters["colours"] = static_cast<double>(analysis.correctButtonColors.size());
}
BENCHMARK(BM_CollectColors)->Unit(benchmark::kMillisecond);

void BM_WholeAnalysis(benchmark::State& state) {
    const auto pixels = Picture();
    ColoringAnalysis analysis = Shipped();
    for (auto _ : state) benchmark::DoNotOptimize(analysis.Run(pixels).data());
}
BENCHMARK(BM_WholeAnalysis)->Unit(benchmark::kMillisecond);

void BM_FloorOnePass(benchmark::State& state) {
    const auto pixels = Picture();
    std::vector<engine::Color> colors(pixels.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < pixels.size(); ++i) colors[i] = engine::Color::FromColor32(pixels[i]);
        benchmark::DoNotOptimize(colors.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloorOnePass)->Unit(benchmark::kMillisecond);

}  // namespace

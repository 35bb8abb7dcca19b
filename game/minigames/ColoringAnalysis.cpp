#include "game/minigames/ColoringAnalysis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace {

using engine::Color;
using engine::Color32;

constexpr const char* LogCategory = "coloring";

/// How far the hue tolerance of the snapping grows after a scan that found no main colour.
constexpr float BrightnessStep = 0.01f;

/// The colours collected so far, found by cells of the colour cube: each cell lists, in list
/// order, the colours within `error` of some point of it, so the first colour within `error` of a
/// pixel is among the few of the pixel's own cell.
class ColorGrid {
public:
    ColorGrid(const ColoringAnalysis::ColorList& colors, float error)
        : colors_(colors), error_(error), outer_(error * error * 1.001f + 1.0e-6f),
          cell_(std::max(error * 0.5f, 1.0f / 32.0f)) {
        axis_ = static_cast<int>(1.0f / cell_) + 1;
        cells_.resize(static_cast<std::size_t>(axis_) * axis_ * axis_);
    }

    void Add(int index) {
        const Color& c = colors_[static_cast<std::size_t>(index)];
        const auto range = [&](float v, int& lo, int& hi) {
            lo = std::clamp(static_cast<int>(std::floor((v - error_) / cell_)) - 1, 0, axis_ - 1);
            hi = std::clamp(static_cast<int>(std::floor((v + error_) / cell_)) + 1, 0, axis_ - 1);
        };
        int r0, r1, g0, g1, b0, b1;
        range(c.r, r0, r1);
        range(c.g, g0, g1);
        range(c.b, b0, b1);
        // A little slack over the exact reach: a cell listing one colour too many costs a
        // comparison, one listing too few would change the result.
        const float reach = error_ + cell_ * 0.01f;
        for (int r = r0; r <= r1; ++r) {
            const float dr = Gap(c.r, r);
            for (int g = g0; g <= g1; ++g) {
                const float dg = Gap(c.g, g);
                for (int b = b0; b <= b1; ++b) {
                    const float db = Gap(c.b, b);
                    if (dr * dr + dg * dg + db * db <= reach * reach) cells_[Index(r, g, b)].push_back(index);
                }
            }
        }
    }

    /// The first colour (in list order) at `from` or later within the error of `c`; -1 if none.
    int FirstWithin(const Color& c, int from) const {
        for (const int index : cells_[Index(Axis(c.r), Axis(c.g), Axis(c.b))]) {  // ascending
            if (index < from) continue;
            const Color& x = colors_[static_cast<std::size_t>(index)];
            const float dr = c.r - x.r;
            const float dg = c.g - x.g;
            const float db = c.b - x.b;
            // Clearly out of reach without the square root; near the edge the exact distance decides.
            if (dr * dr + dg * dg + db * db > outer_) continue;
            if (Color::Distance(c, x) <= error_) return index;
        }
        return -1;
    }

    /// Whether colour `k` is the first within the error of every colour in the box from `lo` to
    /// `hi`: all of the box lies within the error of `k`, and no colour before `k` reaches any of
    /// it. Decided with a margin over the rounding of the float distances, so a "yes" holds for
    /// every value of the box exactly.
    bool FirstForAll(int k, const Color& lo, const Color& hi) const {
        constexpr double Margin = 1.0e-5;
        const Color& x = colors_[static_cast<std::size_t>(k)];
        const auto farthest = [](double v, double a, double b) { return std::max(v - a, b - v); };
        const double fr = farthest(x.r, lo.r, hi.r);
        const double fg = farthest(x.g, lo.g, hi.g);
        const double fb = farthest(x.b, lo.b, hi.b);
        const double inner = static_cast<double>(error_) - Margin;
        if (inner <= 0.0 || fr * fr + fg * fg + fb * fb > inner * inner) return false;
        // Every colour that reaches some of the box is listed by a cell the box overlaps.
        const double outer = static_cast<double>(error_) + Margin;
        for (int r = Axis(lo.r); r <= Axis(hi.r); ++r) {
            for (int g = Axis(lo.g); g <= Axis(hi.g); ++g) {
                for (int b = Axis(lo.b); b <= Axis(hi.b); ++b) {
                    for (const int j : cells_[Index(r, g, b)]) {
                        if (j >= k) break;  // ascending
                        const Color& y = colors_[static_cast<std::size_t>(j)];
                        const double nr = Outside(y.r, lo.r, hi.r);
                        const double ng = Outside(y.g, lo.g, hi.g);
                        const double nb = Outside(y.b, lo.b, hi.b);
                        if (nr * nr + ng * ng + nb * nb <= outer * outer) return false;
                    }
                }
            }
        }
        return true;
    }

private:
    static double Outside(double v, double lo, double hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0); }
    int Axis(float v) const { return std::clamp(static_cast<int>(v / cell_), 0, axis_ - 1); }
    std::size_t Index(int r, int g, int b) const {
        return (static_cast<std::size_t>(r) * static_cast<std::size_t>(axis_) + static_cast<std::size_t>(g)) *
                   static_cast<std::size_t>(axis_) +
               static_cast<std::size_t>(b);
    }
    /// How far `v` is from the cell `cell` along one axis (0 inside it); the last cell reaches 1.
    float Gap(float v, int cell) const {
        const float lo = static_cast<float>(cell) * cell_;
        const float hi = cell == axis_ - 1 ? 1.0f : lo + cell_;
        return v < lo ? lo - v : (v > hi ? v - hi : 0.0f);
    }

    const ColoringAnalysis::ColorList& colors_;
    float error_;
    float outer_;
    float cell_;
    int axis_ = 1;
    std::vector<std::vector<int>> cells_;
};

const char* Channel(float v, char (&buffer)[32]) {
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, v, std::chars_format::fixed, 3);
    *result.ptr = '\0';
    return buffer;
}

}  // namespace

const std::array<Color, ColoringAnalysis::MAIN_COLOR_COUNT>& ColoringAnalysis::MAIN_COLORS() {
    static const std::array<Color, MAIN_COLOR_COUNT> colors{{
        {1.0f, 0.0f, 0.0f, 1.0f},
        {1.0f, 0.5764706f, 0.050980393f, 1.0f},
        {0.627451f, 0.32156864f, 0.1764706f, 1.0f},
        {0.0f, 0.0f, 1.0f, 1.0f},
        {0.0f, 1.0f, 0.0f, 1.0f},
        {1.0f, 0.92156863f, 0.015686275f, 1.0f},
        {1.0f, 0.0f, 1.0f, 1.0f},
        {0.0f, 1.0f, 1.0f, 1.0f},
        {0.5921569f, 0.047058824f, 0.92941177f, 1.0f},
    }};
    return colors;
}

const std::array<Color, ColoringAnalysis::MAIN_COLOR_COUNT>& ColoringAnalysis::MAIN_COLORS_NO_BRIGHTNESS() {
    static const std::array<Color, MAIN_COLOR_COUNT> hues = [] {
        std::array<Color, MAIN_COLOR_COUNT> h{};
        for (std::size_t i = 0; i < h.size(); ++i) h[i] = Color::PureHue(MAIN_COLORS()[i]);
        return h;
    }();
    return hues;
}

bool ColoringAnalysis::IsGrey(const Color& c, float greyFilter) {
    return std::fabs(c.r - c.g) < greyFilter && std::fabs(c.r - c.b) < greyFilter && std::fabs(c.g - c.b) < greyFilter;
}

std::string ColoringAnalysis::ToText(const Color& c) {
    char r[32], g[32], b[32], a[32];
    return std::string("RGBA(") + Channel(c.r, r) + ", " + Channel(c.g, g) + ", " + Channel(c.b, b) + ", " +
           Channel(c.a, a) + ")";
}

const ColoringAnalysis::ColorList& ColoringAnalysis::Run(const std::vector<Color32>& pixels) {
    numberOfApperances.clear();
    avgToFirstColorFinded.clear();
    groupLightAndDarkColors.clear();
    mainColorToColors.clear();
    GetImageColors(pixels);
    colors = TransformColorsIntoMainColors(FilterSameColorDifferentBrightnessColors(
        FilterDarkColors(FilterColorByPercentageOfOccurences(perOneOfImageToShowAsButton), darkFilter),
        brightnessFilter));
    return colors;
}

void ColoringAnalysis::GetImageColors(const std::vector<Color32>& pixels) {
    // Each channel value as a float colour channel, exactly as Color::FromColor32 reads it, and
    // that float as a whole number of 2^-31: every such float is one, so sums of them in whole
    // numbers are exact, and the same as exact sums of the floats.
    static const auto channel = [] {
        std::array<float, 256> values{};
        for (int v = 0; v < 256; ++v) values[static_cast<std::size_t>(v)] = static_cast<float>(v) / 255.0f;
        return values;
    }();
    constexpr double Unit = 1.0 / 2147483648.0;  // 2^-31
    static const auto units = [] {
        std::array<std::uint64_t, 256> values{};
        for (std::size_t v = 0; v < 256; ++v) values[v] = static_cast<std::uint64_t>(channel[v] / Unit);
        return values;
    }();
    colorTexturePixelsColor.resize(pixels.size());
    numberOfPixels = static_cast<int>(pixels.size());
    correctButtonColors.clear();
    counts_.clear();
    sums_.clear();
    std::vector<std::array<std::uint64_t, 3>> sums;

    // Each pixel is compared with the colours collected before it, and the first within the error
    // takes it. The colour cube's cells hold the few colours near each of them, so a pixel is
    // compared only with those, in list order, instead of with every colour so far.
    const float within = error >= 0.0f ? error : 0.0f;
    ColorGrid grid(correctButtonColors, within);
    // Colours are only ever added behind the ones collected, so a small box of pixel values whose
    // every value takes one colour keeps that colour: its pixels need no comparison from then on.
    // A box that fails for the colour one of its values takes has values taking others (or none):
    // it never settles, and is not tried again.
    constexpr int BoxShift = 3;  // boxes of 8 values a side
    constexpr std::size_t BoxAxis = 256 >> BoxShift;
    constexpr std::uint8_t Untried = 255;
    constexpr std::uint8_t Mixed = 254;
    std::vector<std::uint8_t> boxes(BoxAxis * BoxAxis * BoxAxis, Untried);
    const auto boxOf = [](const Color32 p) {
        return (static_cast<std::size_t>(p.r >> BoxShift) * BoxAxis + static_cast<std::size_t>(p.g >> BoxShift)) *
                   BoxAxis +
               static_cast<std::size_t>(p.b >> BoxShift);
    };
    const auto settle = [&](const Color32 p, int match) {
        constexpr int Last = (1 << BoxShift) - 1;
        const auto lo = [](std::uint8_t v) { return channel[v & ~Last]; };
        const auto hi = [](std::uint8_t v) { return channel[v | Last]; };
        const bool first = match < Mixed && grid.FirstForAll(match, {lo(p.r), lo(p.g), lo(p.b), 1.0f},
                                                              {hi(p.r), hi(p.g), hi(p.b), 1.0f});
        boxes[boxOf(p)] = first ? static_cast<std::uint8_t>(match) : Mixed;
    };

    // The later appearances of one colour in a row are counted together.
    int run = -1;
    int runCount = 0;
    std::array<std::uint64_t, 3> runSum{};
    const auto endRun = [&] {
        if (run < 0) return;
        const auto index = static_cast<std::size_t>(run);
        counts_[index] += runCount;
        for (std::size_t k = 0; k < 3; ++k) sums[index][k] += runSum[k];
        run = -1;
    };
    // A pixel like the one before it (flat areas, stretched pictures) ends where that one did.
    Color32 last{0, 0, 0, 0};
    bool any = false;
    int lastMatch = -1;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color32 p = pixels[i];
        colorTexturePixelsColor[i] = {channel[p.r], channel[p.g], channel[p.b], channel[p.a]};
        if (!(channel[p.a] > OPAQUE_ALPHA)) continue;
        const std::uint8_t settled = boxes[boxOf(p)];
        int match = settled;
        if (settled >= Mixed) {
            const bool same = any && p.r == last.r && p.g == last.g && p.b == last.b;
            const Color c{channel[p.r], channel[p.g], channel[p.b], 1.0f};
            match = same ? lastMatch : grid.FirstWithin(c, 0);
            any = true;
            last = p;
            lastMatch = match;
            if (match < 0) {
                if (IsGrey(c, greyFilter)) continue;
                match = static_cast<int>(correctButtonColors.size());
                correctButtonColors.push_back(c);
                counts_.push_back(0);
                sums.push_back({units[p.r], units[p.g], units[p.b]});
                grid.Add(match);
                lastMatch = match;
                if (settled == Untried) settle(p, match);
                continue;  // the pixel that adds a colour is not one of its later appearances
            }
            if (settled == Untried) settle(p, match);
        }
        if (match != run) {
            endRun();
            run = match;
            runCount = 0;
            runSum = {};
        }
        ++runCount;
        runSum[0] += units[p.r];
        runSum[1] += units[p.g];
        runSum[2] += units[p.b];
    }
    endRun();
    sums_.reserve(sums.size());
    for (const auto& sum : sums) {
        sums_.push_back({static_cast<double>(sum[0]) * Unit, static_cast<double>(sum[1]) * Unit,
                         static_cast<double>(sum[2]) * Unit});
    }
    for (std::size_t i = 0; i < correctButtonColors.size(); ++i) {
        if (counts_[i] > 0) numberOfApperances[correctButtonColors[i]] = counts_[i];
    }
}

ColoringAnalysis::ColorList ColoringAnalysis::FilterColorByPercentageOfOccurences(float share) {
    ColorList result;
    for (std::size_t i = 0; i < correctButtonColors.size(); ++i) {
        const int k = counts_[i];
        if (k < 1) continue;
        const int n = k + 1;
        if (!(static_cast<float>(n) / static_cast<float>(numberOfPixels) >= share)) continue;
        const Color avg{static_cast<float>(sums_[i][0] / n), static_cast<float>(sums_[i][1] / n),
                        static_cast<float>(sums_[i][2] / n), 1.0f};
        avgToFirstColorFinded.emplace(avg, correctButtonColors[i]);
        result.push_back(avg);
    }
    return result;
}

ColoringAnalysis::ColorList ColoringAnalysis::FilterDarkColors(const ColorList& input, float dark) {
    ColorList result;
    for (const Color& c : input) {
        if (c.r >= dark || c.g >= dark || c.b >= dark) result.push_back(c);
    }
    return result;
}

double ColoringAnalysis::PixelsBehind(const Color& x) const {
    const auto first = avgToFirstColorFinded.find(x);
    if (first == avgToFirstColorFinded.end()) return 1.0;
    const auto seen = numberOfApperances.find(first->second);
    return 1.0 + (seen == numberOfApperances.end() ? 0.0 : static_cast<double>(seen->second));
}

ColoringAnalysis::ColorList ColoringAnalysis::FilterSameColorDifferentBrightnessColors(const ColorList& input,
                                                                                       float tolerance) {
    ColorList hues;
    for (const Color& c : input) hues.push_back(Color::PureHue(c));

    std::vector<std::size_t> representatives;
    ColorMap<ColorList> shades;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const Color& h = hues[i];
        const auto near = std::find_if(representatives.begin(), representatives.end(), [&](std::size_t r) {
            return Color::Distance(hues[r], h) <= tolerance && !(hues[r] == h);
        });
        if (near == representatives.end()) {
            representatives.push_back(i);
            continue;
        }
        // The shade joins the first colour that has exactly the hue found.
        const std::size_t first =
            static_cast<std::size_t>(std::find(hues.begin(), hues.end(), hues[*near]) - hues.begin());
        shades[input[first]].push_back(input[i]);
    }

    ColorList result;
    for (const std::size_t r : representatives) {
        const Color& rep = input[r];
        const auto own = shades.find(rep);
        if (own == shades.end()) {
            groupLightAndDarkColors.insert_or_assign(rep, ColorList{rep});
            result.push_back(rep);  // a colour without shades is its own group
            continue;
        }
        ColorList group = std::move(own->second);
        shades.erase(own);
        group.push_back(rep);
        double weights = 0.0;
        double sum[3] = {0.0, 0.0, 0.0};
        for (const Color& x : group) {
            const double w = PixelsBehind(x);
            weights += w;
            sum[0] += w * x.r;
            sum[1] += w * x.g;
            sum[2] += w * x.b;
        }
        const Color avg{static_cast<float>(sum[0] / weights), static_cast<float>(sum[1] / weights),
                        static_cast<float>(sum[2] / weights), 1.0f};
        if (groupLightAndDarkColors.contains(avg)) {
            engine::Log::Info("The shades averaged to " + ToText(avg) +
                                  ", a colour that already has a group: these shades are left out",
                              LogCategory);
            continue;
        }
        groupLightAndDarkColors.emplace(avg, std::move(group));
        result.push_back(avg);
    }
    return result;
}

ColoringAnalysis::ColorList ColoringAnalysis::TransformColorsIntoMainColors(const ColorList& input) {
    const auto& main = MAIN_COLORS();
    const auto& mainHues = MAIN_COLORS_NO_BRIGHTNESS();
    ColorList result;
    for (const Color& c : input) {
        const float tol = error;
        float bf = brightnessFilter;
        const float d = c.r - c.g;
        const Color hue = Color::PureHue(c);
        bool found = false;
        while (true) {
            for (int index = 0; index < MAIN_COLOR_COUNT;) {
                const bool near = Color::Distance(c, main[static_cast<std::size_t>(index)]) <= tol;
                bool accept = near;
                if (index == YELLOW) {
                    accept = near && d <= 0.2f;
                    if (near && d <= 0.2f && d < -0.065f) {
                        index = GREEN;
                        accept = true;
                    }
                }
                const bool sameHue = Color::Distance(hue, mainHues[static_cast<std::size_t>(index)]) <= bf;
                bool taken = accept;
                if (sameHue) taken = ColorBrightnessException(c, index) || accept;
                if (!taken) {
                    ++index;
                    continue;
                }
                const Color& m = main[static_cast<std::size_t>(index)];
                auto [entry, added] = mainColorToColors.try_emplace(m);
                entry->second.push_back(c);
                if (added) result.push_back(m);
                found = true;
                break;
            }
            bf += BrightnessStep;
            if (tol > 1.0f || bf > 1.0f) {
                result.push_back(c);
                break;
            }
            if (found) break;
        }
    }
    return result;
}

bool ColoringAnalysis::ColorBrightnessException(const Color& c, int& mainColorIndex) const {
    const float r = c.r;
    const float g = c.g;
    const float b = c.b;
    bool flag = false;
    // Divisions by a zero channel give the infinities (or NaN) whose comparisons the rules expect.
    switch (mainColorIndex) {
        case ORANGE: {
            const float value = std::max({r, g, b});
            if (!(value > 0.72f)) mainColorIndex = BROWN;
            if (r < 1.215f * g) flag = (r > 1.4f * b) || (r > 0.6f);
            break;
        }
        case RED:
            if (r < 0.5f) flag = (r / g < 3.1f) || (b > 0.5f) || (g > 0.25f);
            flag = flag || (r > 0.4f && r / b < 2.0f);
            break;
        case CYAN:
            flag = (g / b < 0.9f) || (g < 0.7f && (b <= 0.7f || static_cast<double>(g) <= 0.65));
            break;
        case YELLOW:
            if (r - g > 0.2f) {
                flag = true;
            } else if (static_cast<double>(r - g) < -0.1 || (r < g && static_cast<double>(r) < 0.73)) {
                mainColorIndex = ChangeColorByObject(GREEN, correctObject);
                return true;
            } else if (static_cast<double>(r) < 0.35) {
                flag = true;
            }
            break;
        default:
            break;
    }
    if (b > g && !flag && (mainColorIndex == ORANGE || mainColorIndex == BROWN) && r / b < 1.7f) {
        mainColorIndex = ChangeColorByObject(MAGENTA, correctObject);
        return true;
    }
    if (flag) return false;
    mainColorIndex = ChangeColorByObject(mainColorIndex, correctObject);
    return true;
}

int ColoringAnalysis::ChangeColorByObject(int index, const std::string& correctObject) {
    struct Override {
        int from;
        std::vector<std::string> objects;
        int to;
    };
    static const std::vector<Override> overrides{
        {ORANGE, {"Up", "lordofring", "Aladdin", "back_to_the_future_2", "Twister", "cars_1"}, YELLOW},
        {ORANGE, {"Sponge_bob_4", "The_simpson_3", "Saw"}, BROWN},
        {BROWN,
         {"MaryPoppins_5", "terminator", "HarryPotter_6", "Saw_2", "Friday_the_13", "TheTrumanShow_2", "wizard_of_oz",
          "ToyStory_4", "Pokemon_4", "WonderWoman_2"},
         RED},
        {BROWN, {"Breaking_bad_3"}, ORANGE},
        {BROWN, {"BenTen_1"}, GREEN},
        {BROWN, {"IndianaJones_3"}, YELLOW},
        {YELLOW, {"lordofring_13", "Seven", "Forrest_gump_7", "VanHelsing_1"}, BROWN},
        {YELLOW, {"Baywatch"}, ORANGE},
        {YELLOW, {"FullMetalJacked", "futurama_7", "Pokemon_2"}, GREEN},
        {YELLOW, {"wizard_of_oz"}, RED},
        {RED, {"Gru_1"}, MAGENTA},
        {RED, {"SpongeBob_1"}, CYAN},
        {MAGENTA, {"Hancock", "Los_Simpsons_3", "The_Jetsons_1"}, RED},
    };
    for (const auto& o : overrides) {
        if (o.from == index && std::find(o.objects.begin(), o.objects.end(), correctObject) != o.objects.end())
            return o.to;
    }
    return index;
}

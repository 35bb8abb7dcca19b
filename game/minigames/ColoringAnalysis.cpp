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

/// Each channel value as a float colour channel, exactly as Color::FromColor32 reads it.
const std::array<float, 256>& Channels() {
    static const auto values = [] {
        std::array<float, 256> v{};
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(i) / 255.0f;
        return v;
    }();
    return values;
}

/// Whether pixel values lie within the collection's error of a colour, decided as Color::Distance
/// decides it. Pixels and colours are whole channel values, so a box of values can be decided at
/// once from whole-number squared distances, with a margin far above the rounding of the float
/// sums (below 2e-6): a box "all within" or "out of reach" is so for each of its values exactly.
class Reach {
public:
    explicit Reach(float error) : limit_(SquareLimit(error)) {
        constexpr double Margin = 1.0e-5;
        constexpr double Scale = 255.0 * 255.0;
        within_ = Whole((static_cast<double>(limit_) - Margin) * Scale);
        reach_ = Whole((static_cast<double>(limit_) + Margin) * Scale);
        radius_ = static_cast<int>(std::min(std::sqrt(static_cast<double>(std::max(reach_, 0LL))), 255.0)) + 1;
    }

    /// Exactly whether Color::Distance(pixel, colour) <= error.
    bool Within(const Color32 p, const Color32 c) const {
        const auto& channel = Channels();
        const float dr = channel[p.r] - channel[c.r];
        const float dg = channel[p.g] - channel[c.g];
        const float db = channel[p.b] - channel[c.b];
        return dr * dr + dg * dg + db * db <= limit_;
    }
    /// Whether every value of the box from `lo` to `hi` is within the error of colour `c`.
    bool AllWithin(const Color32 c, const Color32 lo, const Color32 hi) const {
        return Square(Far(c.r, lo.r, hi.r), Far(c.g, lo.g, hi.g), Far(c.b, lo.b, hi.b)) <= within_;
    }
    /// Whether some value of the box from `lo` to `hi` may be within the error of colour `c`.
    bool Reaches(const Color32 c, const Color32 lo, const Color32 hi) const {
        return Square(Near(c.r, lo.r, hi.r), Near(c.g, lo.g, hi.g), Near(c.b, lo.b, hi.b)) <= reach_;
    }
    /// No value farther than this from a colour along one channel is within its error.
    int Radius() const { return radius_; }

private:
    /// The largest float whose square root is at most `error`: the sum Color::Distance takes the
    /// root of is within the error exactly when it is at most this, as the root is rounded
    /// correctly and never falls as its argument grows.
    static float SquareLimit(float error) {
        float s = error * error;
        while (s > 0.0f && std::sqrt(s) > error) s = std::nextafter(s, 0.0f);
        while (std::isfinite(s) && std::sqrt(std::nextafter(s, INFINITY)) <= error) s = std::nextafter(s, INFINITY);
        return s;
    }
    static long long Whole(double v) { return v < 0.0 ? -1 : static_cast<long long>(std::min(v, 1.0e12)); }
    static int Near(int v, int lo, int hi) { return std::max(lo - v, 0) + std::max(v - hi, 0); }  // lo <= hi
    static int Far(int v, int lo, int hi) { return std::max(v - lo, hi - v); }
    static long long Square(int r, int g, int b) { return static_cast<long long>(r * r + g * g + b * b); }

    float limit_;
    long long within_ = -1;
    long long reach_ = -1;
    int radius_ = 1;
};

/// One colour in a cell's list, and the next one's place.
struct CellLink {
    int colour;
    int next;
};

/// The cells' lists: the first and last link of each cell, and the links.
struct CellTables {
    std::vector<int> first;
    std::vector<int> last;
    std::vector<CellLink> links;
};

/// The colours collected so far by cells of channel values (cubes of a whole number of 8 values a
/// side): each cell lists, in the order collected, every colour that may reach some of its values.
class ColorCells {
public:
    ColorCells(const Reach& reach, float error, CellTables& tables)
        : reach_(reach), first_(tables.first), last_(tables.last), links_(tables.links) {
        side_ = std::clamp(static_cast<int>(std::lround(error * 255.0f / 16.0f)), 1, 32) * 8;
        axis_ = 255 / side_ + 1;
        const auto cells = static_cast<std::size_t>(axis_) * static_cast<std::size_t>(axis_) * static_cast<std::size_t>(axis_);
        first_.assign(cells, End);
        last_.assign(cells, End);
        links_.clear();
    }

    void Add(int index, const Color32 c) {
        const int radius = reach_.Radius();
        const auto range = [&](int v, int& lo, int& hi) {
            lo = std::max(v - radius, 0) / side_;
            hi = std::min(v + radius, 255) / side_;
        };
        int r0, r1, g0, g1, b0, b1;
        range(c.r, r0, r1);
        range(c.g, g0, g1);
        range(c.b, b0, b1);
        for (int r = r0; r <= r1; ++r) {
            for (int g = g0; g <= g1; ++g) {
                for (int b = b0; b <= b1; ++b) {
                    if (!reach_.Reaches(c, Low(r, g, b), High(r, g, b))) continue;
                    const std::size_t cell = Index(r, g, b);
                    const auto link = static_cast<int>(links_.size());
                    links_.push_back({index, End});
                    (last_[cell] == End ? first_[cell] : links_[static_cast<std::size_t>(last_[cell])].next) = link;
                    last_[cell] = link;
                }
            }
        }
    }

    /// Calls `f` with each colour that may reach the cell of value `p`, in order, until it says stop.
    template <class F>
    void ForEach(const Color32 p, F&& f) const {
        for (int link = first_[Index(p.r / side_, p.g / side_, p.b / side_)]; link != End;) {
            const CellLink& l = links_[static_cast<std::size_t>(link)];
            if (f(l.colour)) return;
            link = l.next;
        }
    }

private:
    static constexpr int End = -1;

    std::size_t Index(int r, int g, int b) const {
        return (static_cast<std::size_t>(r) * static_cast<std::size_t>(axis_) + static_cast<std::size_t>(g)) *
                   static_cast<std::size_t>(axis_) +
               static_cast<std::size_t>(b);
    }
    Color32 Low(int r, int g, int b) const { return {Value(r * side_), Value(g * side_), Value(b * side_), 255}; }
    Color32 High(int r, int g, int b) const {
        return {Value(r * side_ + side_ - 1), Value(g * side_ + side_ - 1), Value(b * side_ + side_ - 1), 255};
    }
    static std::uint8_t Value(int v) { return static_cast<std::uint8_t>(std::min(v, 255)); }

    const Reach& reach_;
    int side_ = 8;
    int axis_ = 32;
    std::vector<int>& first_;
    std::vector<int>& last_;
    std::vector<CellLink>& links_;
};

/// A big box of pixel values that take different colours: the colours that may reach it, in
/// order, up to the first that takes all of it.
struct SplitBox {
    static constexpr std::size_t Listed = 12;
    std::array<int, Listed> listed{};
    std::uint32_t count = 0;
    std::uint32_t seen = 0;  // the colours collected when the list was brought up to date
    bool complete = false;   // ends with a colour taking every value
    bool overflow = false;   // too many for the list: the cell's list is used
    Color32 low;
};

/// A pixel's channels in one whole number: red lowest, alpha highest.
std::uint32_t Packed(const Color32 p) {
    return static_cast<std::uint32_t>(p.r) | static_cast<std::uint32_t>(p.g) << 8 |
           static_cast<std::uint32_t>(p.b) << 16 | static_cast<std::uint32_t>(p.a) << 24;
}

/// The colour each pixel value takes, found once for a whole box of values wherever one colour
/// takes all of it: boxes of 8 values a side, boxes of 2 a side inside the boxes whose values take
/// different colours, and single values inside those. Colours are only ever added behind the ones
/// collected, so a box or value whose every value takes colour k keeps k: its pixels need no
/// comparison from then on. A grey value that takes no colour may take one added later: it keeps
/// how many colours it has been compared with, and a later pixel of it compares only the newer ones.
class ValueColors {
public:
    static constexpr std::uint32_t Grey = 0x40000000u;  // at and above: no colour

    /// The tables, kept by the caller, keep their memory for the next picture.
    struct Tables {
        CellTables cells;
        std::vector<std::uint16_t> coarse;
        std::vector<SplitBox> boxes;
        std::vector<std::uint16_t> middle;
        std::vector<std::uint32_t> values;
        std::vector<Color32> added;
    };

    ValueColors(ColoringAnalysis::ColorList& colors, float error, float greyFilter, Tables& tables)
        : colors_(colors), reach_(error), cells_(reach_, error, tables.cells), greyFilter_(greyFilter),
          coarse_(tables.coarse), boxes_(tables.boxes), middle_(tables.middle), values_(tables.values),
          added_(tables.added) {
        coarse_.assign(std::size_t{1} << 15, CoarseUntried);
        boxes_.assign(1, SplitBox{});
        middle_.assign(SmallBoxes, Untried16);
        values_.clear();
        added_.clear();
    }

    /// The colour (below Grey) value `v` (Packed) takes, as far as its boxes or the value itself
    /// already say; Grey and above when Take() has to look.
    std::uint32_t Find(std::uint32_t v) const {
        const std::uint16_t coarse = coarse_[CoarseIndex(v)];
        if (coarse < Colors) return coarse;
        const std::uint16_t middle = middle_[static_cast<std::size_t>(coarse & ~Inner) * SmallBoxes + MiddleIndex(v)];
        if (middle < Colors) return middle;
        if (middle < Inner) return Grey;
        return values_[static_cast<std::size_t>(middle & ~Inner) * SmallValues + ValueIndex(v)];
    }

    /// The colour a pixel of value `p` is a later appearance of, or -1: a grey pixel that takes
    /// no colour, or the pixel that adds its own colour. Kept out of the pixel loop, which holds
    /// its counts in registers.
    [[gnu::noinline]] int Take(const Color32 p) {
        const std::uint32_t v = Packed(p);
        std::uint16_t& coarse = coarse_[CoarseIndex(v)];
        if (coarse == CoarseUntried) coarse = SplitOrSettle(p);
        if (coarse < Colors) return static_cast<int>(coarse);
        const std::size_t split = coarse & ~Inner;
        std::uint16_t& middle = middle_[split * SmallBoxes + MiddleIndex(v)];
        if (middle == Untried16) middle = SplitOrSettle(boxes_[split], p);
        if (middle < Colors) return static_cast<int>(middle);
        std::uint32_t unkept = Untried;
        std::uint32_t& value =
            middle == Unkept ? unkept : values_[static_cast<std::size_t>(middle & ~Inner) * SmallValues + ValueIndex(v)];
        if (value < Grey) return static_cast<int>(value);
        const std::uint32_t from = value == Untried ? 0 : value & ~Grey;
        if (value != Untried && from == Count()) return -1;  // no colour added since
        Box& box = boxes_[split];
        Refresh(box);
        int found = -1;
        ForEachCandidate(box, [&](int j) {
            if (static_cast<std::uint32_t>(j) < from || !reach_.Within(p, added_[static_cast<std::size_t>(j)])) return false;
            found = j;
            return true;
        });
        if (found >= 0) {
            value = static_cast<std::uint32_t>(found);
            return found;
        }
        const Color c = ColorOf(p);
        if (ColoringAnalysis::IsGrey(c, greyFilter_)) {
            value = Grey | Count();
            return -1;
        }
        value = Count();
        colors_.push_back(c);
        added_.push_back(p);
        cells_.Add(static_cast<int>(value), p);
        return -1;  // the pixel that adds a colour is not one of its later appearances
    }

    /// The value of each colour's own pixel, in the order the colours were added.
    const std::vector<Color32>& Added() const { return added_; }

private:
    static constexpr std::uint32_t Untried = 0x7FFFFFFFu;  // a single value not looked up yet
    // The boxes' entries are short (small tables are faster to read and to set up): a colour
    // below Colors, or Inner | the number of the entries inside (small boxes of a big box, single
    // values of a small box). Small boxes number 0 are untried and never filled in: an untried
    // big box points there. A small box whose values find no room is looked up at every pixel.
    static constexpr std::uint16_t Colors = 0x4000u;
    static constexpr std::uint16_t Untried16 = 0x4000u;
    static constexpr std::uint16_t Unkept = 0x4001u;
    static constexpr std::uint16_t Inner = 0x8000u;
    static constexpr std::uint16_t CoarseUntried = Inner;
    static constexpr int SmallShift = 1;  // small boxes of 2 values a side
    static constexpr int SmallBoxes = 1 << (3 * (3 - SmallShift));  // in a big box
    static constexpr int SmallValues = 1 << (3 * SmallShift);        // in a small box

    using Box = SplitBox;
    static constexpr std::size_t Listed = SplitBox::Listed;

    static std::size_t CoarseIndex(std::uint32_t v) {
        return (v >> 3 & 0x1Fu) | (v >> 6 & 0x3E0u) | (v >> 9 & 0x7C00u);
    }
    /// The three channels' bits from `shift` on (`bits` of each) of value `v`, side by side.
    static std::size_t Bits(std::uint32_t v, int shift, int bits) {
        const std::uint32_t mask = (1u << bits) - 1u;
        return (v >> shift & mask) | (v >> (8 + shift) & mask) << bits | (v >> (16 + shift) & mask) << (2 * bits);
    }
    static std::size_t MiddleIndex(std::uint32_t v) { return Bits(v, SmallShift, 3 - SmallShift); }
    static std::size_t ValueIndex(std::uint32_t v) { return Bits(v, 0, SmallShift); }
    static Color32 Low(const Color32 p, unsigned bits) {
        const auto mask = static_cast<std::uint8_t>(0xFFu << bits);
        return {static_cast<std::uint8_t>(p.r & mask), static_cast<std::uint8_t>(p.g & mask),
                static_cast<std::uint8_t>(p.b & mask), 255};
    }
    static Color32 High(const Color32 p, unsigned bits) {
        const auto fill = static_cast<std::uint8_t>((1u << bits) - 1u);
        return {static_cast<std::uint8_t>(p.r | fill), static_cast<std::uint8_t>(p.g | fill),
                static_cast<std::uint8_t>(p.b | fill), 255};
    }
    static Color ColorOf(const Color32 p) {
        const auto& channel = Channels();
        return {channel[p.r], channel[p.g], channel[p.b], 1.0f};
    }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(colors_.size()); }

    template <class F>
    void ForEachCandidate(const Box& box, F&& f) const {
        if (box.overflow) {
            cells_.ForEach(box.low, f);
            return;
        }
        for (std::uint32_t i = 0; i < box.count; ++i) {
            if (f(box.listed[i])) return;
        }
    }

    /// Lists the colours `from` on that may reach the big box, up to the first that takes all of it.
    void List(Box& box, std::uint32_t from) const {
        const Color32 hi = High(box.low, 3);
        cells_.ForEach(box.low, [&](int j) {
            if (static_cast<std::uint32_t>(j) < from) return false;
            const Color32 c = added_[static_cast<std::size_t>(j)];
            if (!reach_.Reaches(c, box.low, hi)) return false;
            if (box.count == Listed) {
                box.overflow = true;
                return true;
            }
            box.listed[box.count++] = j;
            box.complete = reach_.AllWithin(c, box.low, hi);
            return box.complete;
        });
        box.seen = Count();
    }
    /// Brings the big box's list up to the colours collected since.
    void Refresh(Box& box) const {
        if (!box.complete && !box.overflow && box.seen != Count()) List(box, box.seen);
    }

    /// The colour that takes every value of the big box of `p`, or its new small boxes.
    std::uint16_t SplitOrSettle(const Color32 p) {
        Box box;
        box.low = Low(p, 3);
        List(box, 0);
        if (box.complete && box.count == 1 && box.listed[0] < Colors) return static_cast<std::uint16_t>(box.listed[0]);
        boxes_.push_back(box);
        middle_.resize(middle_.size() + SmallBoxes, Untried16);
        return static_cast<std::uint16_t>(Inner | (boxes_.size() - 1));
    }
    /// The colour that takes every value of the small box of `p` inside `box`, or its new values.
    std::uint16_t SplitOrSettle(Box& box, const Color32 p) {
        Refresh(box);
        const Color32 lo = Low(p, SmallShift);
        const Color32 hi = High(p, SmallShift);
        int settled = -1;
        ForEachCandidate(box, [&](int j) {
            const Color32 c = added_[static_cast<std::size_t>(j)];
            if (!reach_.Reaches(c, lo, hi)) return false;
            if (reach_.AllWithin(c, lo, hi)) settled = j;
            return true;
        });
        if (settled >= 0 && settled < Colors) return static_cast<std::uint16_t>(settled);
        const std::size_t number = values_.size() / SmallValues;
        if (number >= Inner) return Unkept;
        values_.resize(values_.size() + SmallValues, Untried);
        return static_cast<std::uint16_t>(Inner | number);
    }

    ColoringAnalysis::ColorList& colors_;
    Reach reach_;
    ColorCells cells_;
    float greyFilter_;
    std::vector<std::uint16_t>& coarse_;
    std::vector<SplitBox>& boxes_;
    std::vector<std::uint16_t>& middle_;
    std::vector<std::uint32_t>& values_;
    std::vector<Color32>& added_;
};

const char* Channel(float v, char (&buffer)[32]) {
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, v, std::chars_format::fixed, 3);
    *result.ptr = '\0';
    return buffer;
}

}  // namespace

struct ColoringAnalysis::KeptTables::Tables {
    ValueColors::Tables values;
    std::vector<std::array<std::uint64_t, 4>> tally;
};

ColoringAnalysis::KeptTables::KeptTables() = default;
ColoringAnalysis::KeptTables::KeptTables(const KeptTables&) {}
ColoringAnalysis::KeptTables& ColoringAnalysis::KeptTables::operator=(const KeptTables&) { return *this; }
ColoringAnalysis::KeptTables::~KeptTables() = default;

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
    const auto& channel = Channels();
    // Each float channel as a whole number of 2^-31: every one is, so sums of them in whole
    // numbers are exact, and the same as exact sums of the floats.
    constexpr double Unit = 1.0 / 2147483648.0;  // 2^-31
    static const auto units = [&channel] {
        std::array<std::uint64_t, 256> values{};
        for (std::size_t v = 0; v < 256; ++v) values[v] = static_cast<std::uint64_t>(channel[v] / Unit);
        return values;
    }();
    // The least alpha value that reads as opaque enough.
    static const int opaque = static_cast<int>(
        std::find_if(channel.begin(), channel.end(), [](float a) { return a > OPAQUE_ALPHA; }) - channel.begin());

    colorTexturePixelsColor.resize(pixels.size());
    for (std::size_t k = 0; k < pixels.size(); ++k) colorTexturePixelsColor[k] = Color::FromColor32(pixels[k]);
    numberOfPixels = static_cast<int>(pixels.size());
    correctButtonColors.clear();
    counts_.clear();
    sums_.clear();
    std::vector<std::array<std::uint64_t, 3>> sums;

    // Each pixel is compared with the colours collected before it, and the first within the error
    // takes it; most pixels find theirs in the box of values they lie in.
    if (!kept_.tables) kept_.tables = std::make_unique<KeptTables::Tables>();
    ValueColors values(correctButtonColors, error >= 0.0f ? error : 0.0f, greyFilter, kept_.tables->values);

    // Each colour's later appearances and channel sums. The inner loop takes the pixels whose
    // colour the tables already give and counts a row of one colour in locals; it leaves them
    // to look up a pixel the tables do not know yet.
    std::vector<std::array<std::uint64_t, 4>>& tally = kept_.tables->tally;
    tally.assign(std::max<std::size_t>(correctButtonColors.size(), 1), {});
    const std::uint32_t opaqueFrom = static_cast<std::uint32_t>(opaque) << 24;
    const std::size_t size = pixels.size();
    std::size_t i = 0;
    while (i < size) {
        std::uint32_t run = 0;
        std::uint64_t count = 0;
        std::uint64_t red = 0;
        std::uint64_t green = 0;
        std::uint64_t blue = 0;
        const auto add = [&] {
            auto& t = tally[run];
            t[0] += count;
            t[1] += red;
            t[2] += green;
            t[3] += blue;
        };
        for (; i < size; ++i) {
            const Color32 p = pixels[i];
            const std::uint32_t v = Packed(p);
            if (v < opaqueFrom) continue;
            const std::uint32_t match = values.Find(v);
            if (match >= ValueColors::Grey) break;
            if (match != run) {
                add();
                run = match;
                count = red = green = blue = 0;
            }
            ++count;
            red += units[p.r];
            green += units[p.g];
            blue += units[p.b];
        }
        add();
        if (i == size) break;
        const Color32 p = pixels[i++];
        const int taken = values.Take(p);
        if (taken < 0) {
            tally.resize(std::max<std::size_t>(correctButtonColors.size(), 1));
            continue;
        }
        auto& t = tally[static_cast<std::size_t>(taken)];
        t[0] += 1;
        t[1] += units[p.r];
        t[2] += units[p.g];
        t[3] += units[p.b];
    }
    sums.resize(correctButtonColors.size());
    counts_.resize(correctButtonColors.size());
    for (std::size_t k = 0; k < correctButtonColors.size(); ++k) {
        counts_[k] = static_cast<int>(tally[k][0]);
        for (std::size_t c = 0; c < 3; ++c) sums[k][c] = tally[k][c + 1];
    }
    sums_.reserve(sums.size());
    for (std::size_t k = 0; k < sums.size(); ++k) {
        const Color32 own = values.Added()[k];  // the pixel that added the colour counts in its average
        sums_.push_back({static_cast<double>(sums[k][0] + units[own.r]) * Unit,
                         static_cast<double>(sums[k][1] + units[own.g]) * Unit,
                         static_cast<double>(sums[k][2] + units[own.b]) * Unit});
    }
    for (std::size_t k = 0; k < correctButtonColors.size(); ++k) {
        if (counts_[k] > 0) numberOfApperances[correctButtonColors[k]] = counts_[k];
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

#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"

/// Orders colours by their channels, so colours can be keys of a map (equal means equal channels).
struct ColorLess {
    bool operator()(const engine::Color& a, const engine::Color& b) const {
        if (a.r != b.r) return a.r < b.r;
        if (a.g != b.g) return a.g < b.g;
        if (a.b != b.b) return a.b < b.b;
        return a.a < b.a;
    }
};

/// The colours the colouring minigame asks for, found in a picture's pixels: the distinct colours
/// of its opaque, non-grey pixels, the ones that cover enough of the picture, without the dark
/// ones, shades of one hue merged, each snapped to one of nine main colours (with hand-tuned rules
/// for the colours between orange, brown, yellow and green, and per-object corrections).
///
/// The settings are the minigame's; Run() fills every table the minigame needs to colour the
/// picture in as the right colours are found. The same pictures and settings always give the same
/// colours.
class ColoringAnalysis {
public:
    static constexpr int RED = 0;
    static constexpr int ORANGE = 1;
    static constexpr int BROWN = 2;
    static constexpr int BLUE = 3;
    static constexpr int GREEN = 4;
    static constexpr int YELLOW = 5;
    static constexpr int MAGENTA = 6;
    static constexpr int CYAN = 7;
    static constexpr int PURPLE = 8;
    static constexpr int MAIN_COLOR_COUNT = 9;
    /// A pixel at least this opaque counts.
    static constexpr float OPAQUE_ALPHA = 0.8f;

    static const std::array<engine::Color, MAIN_COLOR_COUNT>& MAIN_COLORS();
    /// The pure hue of each main colour, in the same order.
    static const std::array<engine::Color, MAIN_COLOR_COUNT>& MAIN_COLORS_NO_BRIGHTNESS();

    using ColorList = std::vector<engine::Color>;
    template <class V>
    using ColorMap = std::map<engine::Color, V, ColorLess>;

    // Settings.
    /// Two colours this close count as the same (collecting, snapping, colouring in).
    float error = 0.1f;
    /// A colour whose three channel differences are all below this is grey and ignored.
    float greyFilter = 0.1f;
    /// The least share of the picture's pixels a colour must cover.
    float perOneOfImageToShowAsButton = 0.01f;
    /// A colour with every channel below this is dark and dropped.
    float darkFilter = 0.3f;
    /// Hue tolerance for merging shades and for snapping by hue.
    float brightnessFilter = 0.4f;
    /// The object the picture shows: some objects snap some colours elsewhere.
    std::string correctObject;

    // Results of Run().
    /// Every pixel of the picture, as read.
    ColorList colorTexturePixelsColor;
    /// Pixels of the picture, transparent and grey ones included.
    int numberOfPixels = 0;
    /// The distinct colours collected, in the order first met.
    ColorList correctButtonColors;
    /// Collected colour -> the later pixels that matched it.
    ColorMap<int> numberOfApperances;
    /// Averaged colour -> the collected colour it was averaged from.
    ColorMap<engine::Color> avgToFirstColorFinded;
    /// Colour -> the shades merged into it.
    ColorMap<ColorList> groupLightAndDarkColors;
    /// Main colour -> the picture's colours snapped to it.
    ColorMap<ColorList> mainColorToColors;
    /// The right colours, in order.
    ColorList colors;

    /// Runs every step on `pixels` (rows of the picture, any order of rows).
    const ColorList& Run(const std::vector<engine::Color32>& pixels);

    /// The steps, in order; each reads what the ones before it left.
    void GetImageColors(const std::vector<engine::Color32>& pixels);
    ColorList FilterColorByPercentageOfOccurences(float share);
    static ColorList FilterDarkColors(const ColorList& input, float dark);
    ColorList FilterSameColorDifferentBrightnessColors(const ColorList& input, float tolerance);
    ColorList TransformColorsIntoMainColors(const ColorList& input);

    /// The brightness exception rules for `c` near main colour `mainColorIndex` (which they may
    /// move): whether `c` is taken for the main colour at the index they leave.
    bool ColorBrightnessException(const engine::Color& c, int& mainColorIndex) const;
    /// The main colour `index` snaps to for `correctObject`.
    static int ChangeColorByObject(int index, const std::string& correctObject);

    /// Whether every pair of channels differs by less than `greyFilter`.
    static bool IsGrey(const engine::Color& c, float greyFilter);
    /// "RGBA(1.000, 0.500, 0.000, 1.000)", whatever the locale.
    static std::string ToText(const engine::Color& c);

private:
    /// Pixels behind colour `x` of the frequency filter's result: 1 + the later pixels of the
    /// collected colour it was averaged from (1 when it comes from none).
    double PixelsBehind(const engine::Color& x) const;
    /// Pixel sums of each collected colour (its own pixel and the later ones), for the averages.
    std::vector<std::array<double, 3>> sums_;
    std::vector<int> counts_;
    /// The collection's working tables, kept so that the next picture reuses their memory. A copy
    /// of the analysis makes its own.
    struct KeptTables {
        struct Tables;
        KeptTables();
        KeptTables(const KeptTables&);
        KeptTables& operator=(const KeptTables&);
        ~KeptTables();
        std::unique_ptr<Tables> tables;
    };
    KeptTables kept_;
};

#include "game/core/SavedGameIDs.h"

#include <algorithm>
#include <iterator>

namespace {

/// The game's own keys of the saved game: a challenge or offer ID equal to one would overwrite it.
constexpr std::string_view ReservedKeys[] = {
    "AL", "ALCha", "BSE", "TIAC", "WNCID", "ChallengeIndex", "ChallengeIndexCSVCHA", "PKDR1", "DRAA", "FVIndex",
    "OTOIndex", "OTOIndexCSVOTO", "WNOID", "TE", "RU1221", "GPTIT", "GPTS", "showAds", "showNoMoreLivesAds",
    "minigames", "dailyRewardOrRoulette", "CleanMode", "Interstitial_Init", "cleanStatus", "SoundButtonONOFF",
    "ALRUIG", "LTSACHI", "AssetBundleLevels", "PPAuthenGoogleGameServicesStatus", "SLANG", "STXTL", "LRNL",
    "dailyRewardWait", "dailyRewardUp", "rouletteNoMore",
};

}  // namespace

bool SavedGameIDs::IsFree(std::string_view id) {
    if (id.empty()) return false;
    if (std::any_of(id.begin(), id.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return false;
    if (id.starts_with("Packageable ")) return false;
    return std::find(std::begin(ReservedKeys), std::end(ReservedKeys), id) == std::end(ReservedKeys);
}

/*
 * Chooses between two event lists by searching the filter for the current language.
 */
#include "game/localisation/CallByLanguaje.h"

#include <algorithm>

#include "game/localisation/ORBTranslation.h"

void CallByLanguaje::OnEnable() {
    const std::string& language = ORBTranslation::Instance().ActualLanguage();
    // The missing filter is tested first because the search dereferences it. Matching is exact, so
    // "es" does not match "Es".
    if (!languageFilter || std::ranges::find(*languageFilter, language) != languageFilter->end()) {
        callIfLanguage.Invoke();
    } else {
        callIfNotLanguage.Invoke();
    }
}

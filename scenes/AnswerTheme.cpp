/*
 * Keeps the answer buttons' rest picture in step with the theme selected in the store. Enabling
 * and both theme callbacks lead to Apply, which looks up the selection itself, so it does not
 * matter which theme item changed.
 */
#include "scenes/AnswerTheme.h"

#include "game/store/ORBStoreManager.h"
#include "scenes/AnswerSprites.h"
#include "scenes/GameInventory.h"
#include "scenes/Palette.h"

namespace scenes {

engine::Color AnswerTheme::Colour(int themeId) {
    switch (themeId) {
        case GameInventory::ThemeOceanId:
            return palette::Hex(0x1F5F8B);
        case GameInventory::ThemeVioletId:
            return palette::Hex(0x6A3FA0);
        case GameInventory::ThemeSunsetId:
            return palette::Hex(0x9A4E1C);
        default:
            return palette::Panel;
    }
}

void AnswerTheme::OnAdded(ORBPackageable& theme) {
    (void)theme;
    Apply();
}

void AnswerTheme::OnChange(ORBPackageable& theme) {
    (void)theme;
    Apply();
}

void AnswerTheme::OnEnable() { Apply(); }

void AnswerTheme::Apply() {
    VFTFillLevelInfo* level = fill.Get();
    ORBStoreManager* store = storeManager.Get();
    if (!level || !store) return;
    const ORBPackageable* chosen = store->SelectedByGroup(GameInventory::ThemeGroup);
    const int id = chosen ? chosen->id : GameInventory::ThemeClassicId;
    // Each theme's picture is drawn on first use and kept by id; a later change of size or radius
    // does not redraw it.
    auto& picture = pictures_[id];
    if (!picture) picture = AnswerSprites::Neutral(width, height, radius, Colour(id));
    // Held before the overwrite because it identifies the buttons at rest: those showing another
    // picture do not match it and are left alone.
    const auto previous = level->buttonNeutral;
    if (previous == picture) return;
    level->buttonNeutral = picture;
    for (const auto& button : level->buttons)
        if (button && button->GetSprite() == previous) button->SetSprite(picture);
}

}  // namespace scenes

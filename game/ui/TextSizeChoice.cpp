/*
 * Keeps the text size in the saved game and passes it to the screen.
 */
#include "game/ui/TextSizeChoice.h"

#include "engine/core/World.h"
#include "engine/ui/UIScreen.h"

bool TextSizeChoice::Large() { return engine::World::Current().Prefs().GetInt(LARGE_TEXT, 0) == 1; }

void TextSizeChoice::SetLarge(bool large) {
    engine::World::Current().Prefs().SetInt(LARGE_TEXT, large ? 1 : 0);
    // Must follow the store, because Apply reads the choice back.
    Apply();
}

void TextSizeChoice::Apply() {
    engine::World::Current().Service<engine::UIScreen>().SetTextScale(Large() ? LargeScale : 1.0f);
}

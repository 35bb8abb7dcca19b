#pragma once

#include "game/sound/GenericSoundClip.h"

/// A clip that plays whenever it becomes active (a screen's music, a popup's jingle).
class GenericSoundClipStartOnActivate : public GenericSoundClip {
protected:
    void OnEnable() override { Play(); }
};

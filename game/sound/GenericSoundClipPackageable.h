#pragma once

#include "engine/core/Object.h"
#include "game/inventory/ORBPackageable.h"
#include "game/sound/GenericSoundClip.h"

/// A clip heard only while the player owns some of an item.
class GenericSoundClipPackageable : public GenericSoundClip {
public:
    engine::Handle<ORBPackageable> _packageable;

    /// Plays only when the item's quantity is above 0 (never without an item).
    void Play() override;
};

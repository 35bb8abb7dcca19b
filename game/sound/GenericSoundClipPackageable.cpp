/*
 * Lets the clip sound only while its item's quantity is above 0.
 */
#include "game/sound/GenericSoundClipPackageable.h"

void GenericSoundClipPackageable::Play() {
    if (_packageable && _packageable->GetQuantity() > 0.0f) GenericSoundClip::Play();
}

/*
 * Sets a fixed sprite on an image when notified, provided both exist.
 */
#include "game/inventory/OnPackageableChangeSprite.h"

void OnPackageableChangeSprite::OnChange(ORBPackageable& packageableChanged) {
    (void)packageableChanged;
    if (sprite && image) image->SetSprite(sprite);
}

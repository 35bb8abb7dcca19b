#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/ORBPackageable.h"

/// The small view of one price or content entry of a pack row: the item, how many one buy adds
/// (or costs), the maximum and what the player has. Every part is optional.
struct PackageableView {
    /// Shown or hidden as a whole.
    engine::Handle<engine::SceneObject> parentView;
    engine::Handle<engine::Text> id;
    engine::Handle<engine::Text> name;
    engine::Handle<engine::Text> addQuantity;
    engine::Handle<engine::Text> maxQuantity;
    /// Receives the item's graphic (once).
    engine::Handle<engine::SceneObject> parentToPushGraphic3D;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> data;
    engine::Handle<engine::Text> actualQuantity;
};

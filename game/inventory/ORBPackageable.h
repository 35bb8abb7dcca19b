#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/inventory/PackageableChangeSink.h"

/// A countable thing the player owns (coins, lives, stars, help, glasses, store items).
///
/// The quantity lives in the saved game under "Packageable " + id, never in memory, so every
/// reader agrees and the value survives restarts. An item is a component on a scene object: the
/// scenes (or tests) add it and fill the public fields; it reads and writes the saved game of the
/// world its object lives in, and handles to it read as none once its object is destroyed.
class ORBPackageable : public engine::Component {
public:
    /// The item's number; it alone makes the saved-game keys, so distinct items need distinct ids.
    int id = 0;
    std::string name;
    /// Highest quantity that may be stored; negative means no maximum.
    float maxQuantity = -1.0f;
    /// The quantity while nothing is stored yet.
    float initQuantity = 0.0f;
    /// Icon of the item in store lists.
    std::shared_ptr<engine::Sprite> icon;
    /// The template (engine::Templates) of the graphic shown for the item in store lists; empty
    /// for none.
    std::string graphic;
    /// Free text shown with the item in store lists.
    std::string data;
    /// Selection group of the store; -1 is the group of items without a group.
    int selectGroup = -1;
    /// The selected state while nothing is stored (1 = selected).
    int defaultSelection = 0;
    /// Told after every attempt to change the quantity (the store manager); may be none.
    engine::Handle<PackageableChangeSink> storeManager;

    /// "Packageable " followed by the id in decimal: the quantity key.
    std::string PackageableSaveGameID() const;

    float GetQuantity() const;
    /// Stores `newQuantity` unless it passes the maximum (no clamping, negatives are stored), and
    /// tells the store manager in both cases so screens show the value that holds.
    bool SetQuantity(float newQuantity);
    /// Whether SetQuantity would store `quantity`.
    bool CanStore(float quantity) const { return maxQuantity < 0.0f || quantity <= maxQuantity; }

    /// The quantity stored just before the last SetQuantity.
    float PreviousQuantity() const { return previousQuantity_; }
    void SetPreviousQuantity(float quantity) { previousQuantity_ = quantity; }

    PackageableChangeSink* StoreManager() const { return storeManager.Get(); }
    void SetStoreManager(PackageableChangeSink* manager);

    bool Selected() const;
    /// Stores the flag only; the store manager announces selection changes itself.
    void Select(bool select);

    bool IsSelectable() const { return GetQuantity() > 0.0f; }
    bool IsPurchasable() const { return maxQuantity < 0.0f || GetQuantity() < maxQuantity; }

    std::string ToString() const;

private:
    engine::PreferenceStore& Prefs() const;
    std::string SelectKey() const { return PackageableSaveGameID() + "Select"; }

    float previousQuantity_ = 0.0f;
};

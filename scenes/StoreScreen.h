#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

class ArrayAdapterPack;

namespace scenes {

class StorePackRows;

/// The store popup: the coins, a line that says what the last tap did, one tab per store list
/// (lives, power-ups, answer themes) and under it that list, which the player scrolls. Each row
/// shows the pack's graphic, name, contents and what the player has, and a buy button with its
/// price, or for an owned theme the select / selected pair.
class StoreScreen {
public:
    /// The engine template of one pack row.
    static constexpr const char* RowTemplate = "StorePackRow";
    /// From the popup to the lists, "List1"...; each row under a list's Content is "Pack<id>".
    static constexpr const char* ListsPath = "Card/Lists";

    /// The path from the popup to the buy button of pack `packId` in list `listId`.
    static std::string BuyPath(int listId, int packId);
    /// The same for the select and selected buttons.
    static std::string RowPath(int listId, int packId);

    /// Has the notice line of `feedback` say what each tap on the adapter's rows did.
    static void SayWhatATapDid(ArrayAdapterPack& adapter, StorePackRows& feedback);
    /// After a build: names each row "Pack<id>" and hands the buy buttons to `feedback` to be
    /// dimmed while the coins fall short.
    static void NameAndDimRows(ArrayAdapterPack& adapter, StorePackRows& feedback, int listId);

    /// Makes the store popup's builder the store's.
    static void RegisterPopup();
    static void Build(engine::Scene& scene, engine::SceneObject& popup);
};

}  // namespace scenes

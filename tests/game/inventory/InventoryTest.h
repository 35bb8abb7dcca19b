#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/inventory/ORBCoin.h"
#include "game/inventory/ORBPackageable.h"
#include "game/store/ORBStoreManager.h"
#include "game/store/OnPackageableChange.h"
#include "tests/support/WorldTest.h"

namespace inventory_testing {

/// A change listener that writes what it is told into a shared journal.
class RecordingListener : public OnPackageableChange {
public:
    std::vector<std::string>* journal = nullptr;
    /// Runs after the change is written down (to register or destroy others mid-notification).
    std::function<void(ORBPackageable&)> onChangeHook;

    void OnAdded(ORBPackageable& item) override { journal->push_back(Name() + " added " + item.name); }
    void OnChange(ORBPackageable& item) override {
        journal->push_back(Name() + " change " + item.name);
        if (onChangeHook) onChangeHook(item);
    }
};

/// A world with one scene, the authored items and packs of the test, and a journal of events.
class InventoryTest : public testing_support::WorldTest {
protected:
    InventoryTest() : InventoryTest(engine::HeadlessRuntime::Options{}) {}
    explicit InventoryTest(engine::HeadlessRuntime::Options options) : WorldTest(std::move(options)) {
        scene_ = &LoadScene("Inventory", [](engine::Scene&) {});
    }

    /// An item on an object of its own, as the scenes author it.
    template <class T = ORBPackageable>
    T& MakeItem(int id, const std::string& name, float initQuantity = 0.0f, float maxQuantity = -1.0f) {
        T& item = scene_->CreateObject("Item " + name).AddComponent<T>();
        item.id = id;
        item.name = name;
        item.initQuantity = initQuantity;
        item.maxQuantity = maxQuantity;
        return item;
    }

    template <class T>
    T& Make() {
        auto made = std::make_unique<T>();
        T& ref = *made;
        owned_.push_back(std::move(made));
        return ref;
    }

    /// Frees an authored definition, as when the scene that held it is unloaded.
    void Free(const engine::Object& object) {
        std::erase_if(owned_, [&](const auto& o) { return o.get() == &object; });
    }
    /// Destroys an item's object and lets the frame end, so handles to the item read as none.
    void Free(ORBPackageable& item) {
        World().Destroy(item.Owner());
        Step();
    }

    /// A component on a new object, configured before its object becomes active.
    template <class T>
    T& AddComponent(const std::string& name, const std::function<void(T&)>& configure = {}) {
        engine::SceneObject& object = scene_->CreateObject(name, false);
        T& component = object.AddComponent<T>();
        if (configure) configure(component);
        object.SetActive(true);
        return component;
    }

    ORBStoreManager& AddManager() { return AddComponent<ORBStoreManager>("Store"); }

    /// A listener that registered itself for `items` before its first frame.
    RecordingListener& AddListener(const std::string& name, ORBStoreManager& manager,
                                   const std::vector<ORBPackageable*>& items) {
        auto& listener = AddComponent<RecordingListener>(name, [&](RecordingListener& l) {
            l.journal = &journal;
            l.storeManager = &manager;
            for (ORBPackageable* item : items) l.packageables.emplace_back(item);
        });
        Step();
        return listener;
    }

    /// A callback that writes `what` into the journal.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { journal.push_back(what); };
    }

    std::vector<std::string> journal;

private:
    engine::Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<engine::Object>> owned_;
};

}  // namespace inventory_testing

#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/store/ArrayAdapter.h"

/// A vertical list of rows, one per element of its adapter's data, kept in data order under
/// `parentView`. Rows made on earlier builds are reused; rows past a list that shrank are hidden.
template <class T>
class ListView : public engine::Component {
public:
    engine::Handle<engine::SceneObject> parentView;
    bool initOnActivate = false;
    bool initOnStart = false;

    virtual ArrayAdapter<T>* GetArrayAdapter() = 0;

    /// Builds every row from the data.
    void InitListView() {
        ArrayAdapter<T>* adapter = GetArrayAdapter();
        if (!adapter) return;
        const auto data = adapter->GetDataList();
        // Copied: filling a row may make new rows.
        const auto rows = adapter->ItemViewRowsInstantiated();
        for (std::size_t i = 0; i < data.size(); ++i) {
            engine::SceneObject* row = i < rows.size() ? rows[i].Get() : nullptr;
            engine::SceneObject* result = adapter->GetComponentList(data[i], static_cast<int>(i), row, parentView.Get());
            if (!result) continue;
            result->SetActive(true);
            result->SetAsLastSibling();
            if (auto* rect = result->template GetComponent<engine::RectTransform>()) rect->SetLocalRotation(0.0f);
        }
        const auto& after = adapter->ItemViewRowsInstantiated();
        for (std::size_t i = data.size(); i < after.size(); ++i)
            if (after[i]) after[i]->SetActive(false);
        if (adapter->forceFirstTime > 0) --adapter->forceFirstTime;
        onBuilt.Invoke();
    }
    void UpdateUI() { InitListView(); }

    /// After each build (the scene lays the rows out).
    engine::EventList<> onBuilt;

protected:
    void OnEnable() override {
        if (initOnActivate && started_) InitListView();
    }
    void OnStart() override {
        started_ = true;
        if (initOnStart || initOnActivate) InitListView();
    }

private:
    bool started_ = false;
};

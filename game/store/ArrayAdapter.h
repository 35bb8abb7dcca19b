#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

/// Makes the rows of a list view: hands out the data list and fills one row per element, reusing
/// the rows it made on earlier builds. Rows are built from the engine template `rowTemplate`.
template <class T>
class ArrayAdapter : public engine::Component {
public:
    /// Builds that still treat every row as new.
    int forceFirstTime = 0;
    /// The engine template of one row.
    std::string rowTemplate;

    /// The elements shown, in order; a freed element reads as nullptr.
    virtual std::vector<T*> GetDataList() = 0;
    /// Fills the row of `data` at `index`: `row` is the row made for that index on an earlier
    /// build, or nullptr for a new one (made under `parent`). Gives the row, or nullptr.
    virtual engine::SceneObject* GetComponentList(T* data, int index, engine::SceneObject* row,
                                                  engine::SceneObject* parent) = 0;

    const std::vector<engine::Handle<engine::SceneObject>>& ItemViewRowsInstantiated() const { return rows_; }
    const std::vector<engine::Handle<engine::SceneObject>>& InstantiatedGraphics() const { return graphics_; }

    /// A new row under `parent`.
    engine::SceneObject* InstantiateRow(engine::SceneObject* parent = nullptr) { return InstantiateRow(nullptr, parent); }
    /// `row` when given, else a new row under `parent`, recorded among the rows.
    engine::SceneObject* InstantiateRow(engine::SceneObject* row, engine::SceneObject* parent) {
        if (row) return row;
        engine::SceneObject* made = Make(rowTemplate, parent);
        if (made) rows_.emplace_back(made);
        return made;
    }
    /// A new object of `templateName` under `parent`, recorded among the graphics; nullptr
    /// without a template.
    engine::SceneObject* InstantiateObject(const std::string& templateName, engine::SceneObject* parent) {
        if (templateName.empty()) return nullptr;
        engine::SceneObject* made = Make(templateName, parent);
        if (made) graphics_.emplace_back(made);
        return made;
    }

    /// Destroys every row and graphic made so far (the next build makes them again).
    void DestroyRows() {
        for (auto& list : {&rows_, &graphics_}) {
            for (auto& object : *list)
                if (object) GetWorld().Destroy(*object);
            list->clear();
        }
    }

private:
    engine::SceneObject* Make(const std::string& templateName, engine::SceneObject* parent) {
        auto& templates = GetWorld().template Service<engine::Templates>();
        engine::SceneObject* made = templates.Instantiate(templateName, Owner().GetScene(), parent);
        if (!made) return nullptr;
        if (auto* rect = made->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, 0.0f});
            rect->SetLocalScale({1.0f, 1.0f});
        }
        return made;
    }

    std::vector<engine::Handle<engine::SceneObject>> rows_;
    std::vector<engine::Handle<engine::SceneObject>> graphics_;
};

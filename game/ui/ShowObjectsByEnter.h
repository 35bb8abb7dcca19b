#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

/// Shows one object of a sequence (tips, say) and moves on to the next one once per new level
/// the player reaches; when all have been shown it can hide their parent.
class ShowObjectsByEnter : public engine::Component {
public:
    static constexpr const char* LAST_LEVEL_ID = "level";

    std::string indexStringID = "SOBEnter";
    bool showOnStart = true;
    engine::Handle<engine::SceneObject> parentToDismissIfCantShow;
    std::vector<engine::Handle<engine::SceneObject>> objectsToShow;

    /// Shows the object at the stored index; a level other than the last one recorded moves the
    /// index on for the next call (the very first call only records the level).
    void ShowObject();

protected:
    void OnStart() override;
};

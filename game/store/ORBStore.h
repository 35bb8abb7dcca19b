#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Sprite.h"
#include "game/store/ORBStoreList.h"

/// Groups store lists while authoring; the game logic never reads it.
class ORBStore : public engine::Object {
public:
    int id = 0;
    std::string name;
    std::shared_ptr<engine::Sprite> icon;
    engine::Handle<engine::SceneObject> graphic;
    std::vector<engine::Handle<ORBStoreList>> storeLists;
};

#pragma once

#include <string>

#include "engine/core/Component.h"

/// Shows an object while a count of the saved game lies in [minToShow, minToDismiss): a hint that
/// goes away after the player has seen it enough times. Checked on each activation.
class ShowIfLessThan : public engine::Component {
public:
    std::string pKey = "tmpShow";
    engine::Handle<engine::SceneObject> objectToDismiss;
    int minToShow = 0;
    int minToDismiss = 1;
    /// Off: inside the range the object keeps whatever state it has (it is only ever hidden).
    bool letEnable = true;

    /// Adds `valueToAdd` to the stored count, held within the int range at both ends.
    void Add(int valueToAdd);

protected:
    void OnEnable() override;
};

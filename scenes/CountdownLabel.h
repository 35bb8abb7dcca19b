#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace scenes {

/// Keeps a label showing a text that changes with the clock (the time to the next life, to the
/// next present): asks for it every frame and writes it only when it changed.
class CountdownLabel : public engine::Component {
public:
    engine::Handle<engine::Text> label;
    /// The text to show now; empty hides it.
    std::function<std::string()> textNow;
    /// Whether the text changes with each second of the clock (a countdown runs); without it,
    /// whenever there is a text. The front end then draws each second of a still screen.
    std::function<bool()> counting;

protected:
    void OnEnable() override { Refresh(); }
    void OnUpdate() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace scenes

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

/// The keyboard's typing: text typed (keys, a paste, a script's "type"), the erase key, and the
/// desktop's clipboard to paste from. The front end feeds it; an input field takes the keyboard
/// while it is on screen, and the field that took it last gets what is typed.
class TextEntry final : public WorldService {
public:
    using ClipboardReader = std::function<std::optional<std::string>()>;
    struct Receiver {
        std::function<void(const std::string&)> typed;
        std::function<void()> erased;
    };

    /// Holds the keyboard for its receiver until it is destroyed or reset; the one held before
    /// gets it back then.
    class Focus {
    public:
        Focus() = default;
        Focus(Focus&& other) noexcept { *this = std::move(other); }
        Focus& operator=(Focus&& other) noexcept;
        Focus(const Focus&) = delete;
        Focus& operator=(const Focus&) = delete;
        ~Focus() { Reset(); }
        void Reset();

    private:
        friend class TextEntry;
        std::weak_ptr<std::vector<std::pair<int, Receiver>>> stack_;
        int id_ = 0;
    };

    explicit TextEntry(World&) {}

    Focus Take(Receiver receiver);
    /// Whether a field has the keyboard.
    bool Taken() const { return !stack_->empty(); }

    /// `text` was typed (UTF-8), as one piece; nothing without a field to take it.
    void Type(const std::string& text);
    /// The erase key (backspace).
    void Erase();

    /// The clipboard's text, or none without a desktop (headless) or when it holds no text.
    std::optional<std::string> ReadClipboard() const { return clipboard_ ? clipboard_() : std::nullopt; }
    void SetClipboardReader(ClipboardReader reader) { clipboard_ = std::move(reader); }

private:
    std::shared_ptr<std::vector<std::pair<int, Receiver>>> stack_ =
        std::make_shared<std::vector<std::pair<int, Receiver>>>();
    int nextId_ = 1;
    ClipboardReader clipboard_;
};

}  // namespace engine

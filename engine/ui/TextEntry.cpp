/*
 * Keeps the receivers of typed text in a stack of id and receiver pairs, where the last entry gets
 * the input. Take pushes an entry and returns the Focus that owns it; resetting that Focus removes
 * the entry by id, wherever it stands. Each Focus refers to the stack weakly, so it may outlive
 * the service.
 */
#include "engine/ui/TextEntry.h"

#include <algorithm>

namespace engine {

// Gives up the entry held so far before taking over the other's; without the Reset that entry
// would stay in the stack with no owner.
TextEntry::Focus& TextEntry::Focus::operator=(Focus&& other) noexcept {
    if (this != &other) {
        Reset();
        stack_ = std::move(other.stack_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void TextEntry::Focus::Reset() {
    if (auto stack = stack_.lock())
        std::erase_if(*stack, [id = id_](const auto& entry) { return entry.first == id; });
    stack_.reset();
    id_ = 0;
}

TextEntry::Focus TextEntry::Take(Receiver receiver) {
    Focus focus;
    focus.id_ = nextId_++;
    focus.stack_ = stack_;
    stack_->emplace_back(focus.id_, std::move(receiver));
    return focus;
}

void TextEntry::Type(const std::string& text) {
    if (text.empty() || stack_->empty()) return;
    // A copy: the receiver may let go of the keyboard while it handles the text.
    const auto typed = stack_->back().second.typed;
    if (typed) typed(text);
}

void TextEntry::Erase() {
    if (stack_->empty()) return;
    // Copied for the same reason as in Type: the handler may remove its own entry.
    const auto erased = stack_->back().second.erased;
    if (erased) erased();
}

}  // namespace engine

#pragma once

namespace scenes {

/// The settings' "Move progress" popup: "Show my code" writes this game's progress code (with a
/// button that copies it), and a field takes a code from another machine (typed, or pasted from
/// the clipboard); "Use the code" checks it, says why when it is refused, and asks before the
/// progress here is replaced.
class MoveProgressScreen {
public:
    static constexpr const char* ShowPath = "Card/Show";
    static constexpr const char* CodePath = "Card/Code";
    static constexpr const char* FieldPath = "Card/Field";
    static constexpr const char* ImportPath = "Card/Import";
    static constexpr const char* MessagePath = "Card/Message";
    static constexpr const char* ReplacePath = "Card/Confirm/Replace";

    /// Makes the popup's builder this one.
    static void RegisterPopup();
};

}  // namespace scenes

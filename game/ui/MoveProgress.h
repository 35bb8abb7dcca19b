#pragma once

#include <string>
#include <string_view>

#include "engine/core/EventList.h"
#include "game/core/ProgressCode.h"
#include "game/ui/ResetProgress.h"

/// The settings' "Move progress": the code of this saved game's progress to type on another
/// machine, and the import of a code typed here, which replaces the progress (the settings stay)
/// only once the code has been checked and the player has agreed.
class MoveProgress : public ResetProgress {
public:
    /// The progress has been replaced by a code's.
    engine::EventList<> onImported;

    /// This saved game's code.
    std::string ExportCode() const;
    /// What a typed code holds, or why it is refused; nothing changes.
    static ProgressCode::Read Check(std::string_view code) { return ProgressCode::Decode(code); }
    /// Replaces the progress with the code's; false, with nothing changed, when it is refused.
    bool Import(std::string_view code);
};

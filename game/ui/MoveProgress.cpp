#include "game/ui/MoveProgress.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

std::string MoveProgress::ExportCode() const { return ProgressCode::Export(GetWorld().Prefs()); }

bool MoveProgress::Import(std::string_view code) {
    const auto read = Check(code);
    if (read.problem) {
        engine::Log::Info("A progress code was refused (" + std::string(ProgressCode::ProblemKey(*read.problem)) +
                          "); the progress stays as it is");
        return false;
    }
    // One frame: the old progress goes and the code's comes, so the save never holds half of each.
    EraseProgress();
    ProgressCode::Apply(read.values, GetWorld().Prefs());
    TellProgressChanged();
    engine::Log::Info("The progress was replaced by a code's: level " +
                      std::to_string(ProgressCode::LevelOf(read.values)));
    onImported.Invoke();
    return true;
}

#include "scenes/CountdownLabel.h"

namespace scenes {

void CountdownLabel::Refresh() {
    engine::Text* target = label.Get();
    if (!target || !textNow) return;
    std::string text = textNow();
    if (text != target->GetText()) target->SetText(std::move(text));
}

}  // namespace scenes

#include "game/inventory/OnPackageableChangeQuantity.h"

#include "engine/util/NumberText.h"

void OnPackageableChangeQuantity::OnChange(ORBPackageable& packageableChanged) {
    engine::Text* label = quantity.Get();
    if (!label) return;
    // The shortest text that reads back as the same quantity, in whole digits (never "1e+05").
    label->SetText(engine::DecimalText(packageableChanged.GetQuantity()));
}

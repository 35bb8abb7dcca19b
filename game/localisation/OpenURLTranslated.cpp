#include "game/localisation/OpenURLTranslated.h"

#include "game/core/RoutineCaller.h"
#include "game/localisation/ORBTranslation.h"

namespace {

engine::Routine TranslateAtEndOfFrame(engine::Handle<OpenURLTranslated> target) {
    co_await engine::WaitForEndOfFrame();
    if (target) target->Translate();
}

}  // namespace

bool OpenURLTranslated::Translate() {
    std::optional<std::string> text = ORBTranslation::Instance().Translate(_translationKey);
    ProcessTranslatedText(text);
    if (text) _url = *text;
    return text.has_value();
}

void OpenURLTranslated::OnEnable() {
    if (Translate()) return;
    // Without a RoutineCaller the retry runs here, and ends if this object is switched off.
    RoutineCaller::HostOr(*this).StartRoutine(TranslateAtEndOfFrame(this));
}

/*
 * Looks up four texts once at the start and writes them over the SharePhoto's own, so a text that
 * is not found replaces the default with an empty one.
 */
#include "game/share/SharePhotoTranslated.h"

#include "game/localisation/ORBTranslation.h"

void SharePhotoTranslated::OnStart() {
    if (!_sharePhoto) return;
    const auto& translation = ORBTranslation::Instance();
    // An absent key gives an absent (empty) text.
    auto text = [&](const std::string& key) { return key.empty() ? "" : translation.Translate(key).value_or(""); };
    _sharePhoto->_subject = text(_subjectKey);
    _sharePhoto->_title = text(_titleKey);
    _sharePhoto->_message = text(_messageKey);
    _sharePhoto->_chooserText = text(_chooserTextKey);
}

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/share/SharePhoto.h"

/// Gives a SharePhoto its texts in the player's language before its first frame. The default
/// keys are the Spanish texts themselves, so a key missing from the table still reads well.
class SharePhotoTranslated : public engine::Component {
public:
    engine::Handle<SharePhoto> _sharePhoto;
    std::string _subjectKey = "Adivina adivinanza";
    std::string _titleKey = "Vantor Flick";
    std::string _messageKey = SharePhoto::DEFAULT_MESSAGE;
    /// No default: without a key the chooser has no title.
    std::string _chooserTextKey;

protected:
    void OnStart() override;
};

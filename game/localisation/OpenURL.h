#pragma once

#include <string>

#include "engine/core/Component.h"

/// Opens a web page in the browser, from a button or from code.
class OpenURL : public engine::Component {
public:
    /// The address; only http and https addresses open, any other is refused with a log line.
    std::string _url;

    void OpenURLNow();
};

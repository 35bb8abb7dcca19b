#pragma once

#include <string>

#include "engine/graphics/Color.h"
#include "engine/time/Instant.h"

namespace ORBNotification {

/// Status-bar icons a notification can carry.
enum class SmallIcon { Heart, Star, Clock, Gift };

/// One scheduled notification, as handed to the device's notifications.
struct LocalNotification {
    int id = 0;
    /// When it is shown, in universal time (a wall-clock reading would move with summer time).
    engine::Instant due;
    std::string title;
    std::string message;
    std::string ticker = "Ticker";
    bool sound = false;
    bool vibrate = false;
    bool light = true;
    SmallIcon smallIcon = SmallIcon::Heart;
    engine::Color smallIconColor{1, 0, 0, 1};
    std::string largeIcon = "app_icon";
};

}  // namespace ORBNotification

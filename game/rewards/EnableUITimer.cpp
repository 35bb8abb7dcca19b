#include "game/rewards/EnableUITimer.h"

void EnableUITimer::EnableUITimerNow(bool enable) {
    if (UITimer* target = timer.Get()) target->SetEnabled(enable);
}

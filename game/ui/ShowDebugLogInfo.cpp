/*
 * Forwards show, unlock and dismiss requests to the shared info popup, looking it up afresh on
 * each call because it may not exist yet. The three show methods go through Show, which clears
 * this component's pending unlock before the new text appears.
 */
#include "game/ui/ShowDebugLogInfo.h"

#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/DebugLogInfo.h"

void ShowDebugLogInfo::OnCreate() {
    if (activateDebugLogInfoByScene) activateDebugLogInfoByScene->ActivateObjects(false);
}

void ShowDebugLogInfo::ShowInfo(const std::string& infoTranslateKey) { Show(infoTranslateKey, false); }

void ShowDebugLogInfo::ShowInfoCanDismiss(const std::string& infoTranslateKey) { Show(infoTranslateKey, true); }

void ShowDebugLogInfo::ShowInfoCanDismissAfterTime(const std::string& infoTranslateKey, float seconds) {
    // The timer is set after Show returns, because Show cancels the call of this name; set
    // earlier, it would be lost at once.
    if (Show(infoTranslateKey, false)) Invoke(METHOD_CAN_DISMISS, seconds, [this] { CanDismiss(); });
}

bool ShowDebugLogInfo::Show(const std::string& infoTranslateKey, bool canDismiss) {
    DebugLogInfo* popUp = DebugLogInfo::Instance();
    if (!popUp) return false;
    CancelInvoke(METHOD_CAN_DISMISS);
    popUp->Show(infoTranslateKey, canDismiss);
    return true;
}

void ShowDebugLogInfo::CanDismiss() {
    if (DebugLogInfo* popUp = DebugLogInfo::Instance()) popUp->CanDismiss(true);
}

void ShowDebugLogInfo::DismissPopUpInfo() {
    CancelInvoke(METHOD_CAN_DISMISS);
    if (DebugLogInfo* popUp = DebugLogInfo::Instance()) popUp->Dismiss();
}

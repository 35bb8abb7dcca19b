/*
 * Checks the reminders the game schedules for the player: three daily ones at the start and one
 * more when the lives run out. The tests read them from the backend that stores notifications, and
 * compare due times with the game's own clock.
 */
#include <gtest/gtest.h>

#include "game/services/notifications/LocalNotifications.h"
#include "game/services/notifications/StoredLocalNotifications.h"
#include "scenes/GameInventory.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

class RemindersTest : public GameSceneTest {
protected:
    const std::vector<ORBNotification::LocalNotification>& Scheduled() {
        auto& backend = World().Service<ORBNotification::LocalNotifications>().Backend();
        // The cast is to a reference, so a backend of another kind throws here and fails the test
        // at once.
        return dynamic_cast<ORBNotification::StoredLocalNotifications&>(backend).Scheduled();
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto& n : Scheduled()) titles.push_back(n.title);
        return titles;
    }
};

TEST_F(RemindersTest, TheDailyReminderIsSetAtStartAndRunningOutOfLivesAddsOneForTheNextLife) {
    StartGame("en");
    // 20:00 on the next three days (the test's clock reads 12:00).
    ASSERT_EQ(Titles(), (std::vector<std::string>(3, "We miss you!")));
    const auto now = World().GetClock().NowInstant();
    // From 12:00 to 20:00 is 8 hours; the third reminder is two days later, 8 + 48 = 56 hours.
    EXPECT_NEAR(now.SecondsUntil(Scheduled()[0].due), 8 * 3600.0, 1.0);
    EXPECT_NEAR(now.SecondsUntil(Scheduled()[2].due), 56 * 3600.0, 1.0);

    auto& inventory = *World().Scenes().FindComponent<scenes::GameInventory>();
    inventory.Lives().SetQuantity(0);
    Step();
    OpenPopup(ObjectsNames::UI_NoMoreLives, ScenesName::SceneNoMoreLives);
    ASSERT_TRUE(Showing(ObjectsNames::UI_NoMoreLives));
    // The new reminder stands first in the list although it was added last.
    ASSERT_EQ(Titles().front(), "Lives refilled");
    EXPECT_EQ(Scheduled().front().message, "You have lives to keep playing");
    EXPECT_NEAR(World().GetClock().NowInstant().SecondsUntil(Scheduled().front().due),
                *inventory.Refill().SecondsToNextLife(), 1.0);

    // Shown again for the same life: no second reminder.
    Screen(ObjectsNames::UI_NoMoreLives)->SetActive(false);
    OpenPopup(ObjectsNames::UI_NoMoreLives, ScenesName::SceneNoMoreLives);
    // Three daily reminders and one for the next life; a repeated one would make five.
    EXPECT_EQ(Scheduled().size(), 4u);
}

}  // namespace
}  // namespace scenes_test

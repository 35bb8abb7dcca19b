/*
 * Drives the store as a player does: it switches lists, drags them, taps buy and select, and
 * checks balances, notices and which button a row shows. The fixture opens the store in a Spanish
 * game, and its helpers address rows by list and pack number through the path that StoreScreen
 * gives. A list has to be shown with ShowList before its rows are tapped. The theme test goes
 * further, following a chosen theme to the answer buttons of the game screen and through a
 * restart.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIPointer.h"
#include "engine/ui/UIRaycaster.h"
#include "game/core/VFTFillLevelInfo.h"
#include "scenes/AnswerTheme.h"
#include "scenes/GameInventory.h"
#include "scenes/Navigation.h"
#include "scenes/PopupScenes.h"
#include "scenes/StoreScreen.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using scenes::GameInventory;
using scenes::StoreScreen;

class StoreScreenTest : public GameSceneTest {
protected:
    StoreScreenTest() {
        StartGame("es");
        OpenPopup(ObjectsNames::UI_Store, ScenesName::SceneStore, 0.3);
        store_ = Screen(ObjectsNames::UI_Store);
    }

    GameInventory& Inventory() { return *World().Scenes().FindComponent<GameInventory>(); }
    engine::SceneObject* Row(int list, int pack) { return store_->FindChild(StoreScreen::RowPath(list, pack)); }
    // Gives null for a row that does not exist. BuyColour and Face use the result without a check,
    // so they need a row and buttons that are there.
    engine::SceneObject* Button(int list, int pack, const char* button) {
        engine::SceneObject* row = Row(list, pack);
        return row ? row->FindChild(button) : nullptr;
    }
    engine::Color BuyColour(int list, int pack) { return Button(list, pack, "Buy")->GetComponent<engine::Image>()->GetColor(); }
    std::string Notice() { return TextAt(store_, "Card/Notice"); }
    void ShowList(int list) { Tap(store_->FindChild("Card/Tab" + std::to_string(list)), 0.1); }
    /// Which of buy / select / selected the row shows.
    std::string Face(int list, int pack) {
        std::string face;
        for (const char* button : {"Buy", "Select", "Selected"})
            if (Button(list, pack, button)->ActiveSelf()) face += button;
        return face;
    }
    /// A finger dragged from `from` by `dy` over the list.
    void Drag(engine::SceneObject& over, float dy) {
        const engine::Rect box = over.GetComponent<engine::RectTransform>()->WorldRect();
        // Starts just inside the box, 20 units from its left and 40 from its far end in y, which
        // leaves room for a long drag with a negative dy.
        const engine::Vector2 start{box.x + 20.0f, box.y + box.height - 40.0f};
        auto& pointer = World().Service<engine::UIPointer>();
        pointer.Down(start);
        // The way is split into four equal moves, so the list sees a drag and not one jump: a dy
        // of -400 passes -100, -200 and -300 first.
        for (int step = 1; step <= 4; ++step)
            pointer.Move({start.x, start.y + dy * static_cast<float>(step) / 4.0f});
        pointer.Up({start.x, start.y + dy});
        Runtime().AdvanceRealTime(0.1);
    }

    /// Whether a tap in the middle of `button` reaches it.
    bool TakesTaps(const engine::SceneObject& button) {
        // Casts a ray at the button's centre, as a tap would, and compares what it hits with the
        // button's own component. Something lying over it, or a row that ignores the pointer,
        // gives false. The object passed in must have a Button component.
        const engine::Rect box = button.GetComponent<engine::RectTransform>()->WorldRect();
        const auto hit = engine::UIRaycaster::Raycast(World().Scenes(), {box.x + box.width * 0.5f, box.y + box.height * 0.5f});
        return hit.selectable.Get() == button.GetComponent<engine::Button>();
    }

    engine::SceneObject* store_ = nullptr;
};

TEST_F(StoreScreenTest, APackIsBoughtForItsCoinsAndARefusalSaysWhy) {
    ASSERT_NE(store_, nullptr);
    EXPECT_EQ(TextAt(store_, "Card/Coins"), "150");
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(TextAt(Row(1, 1), "Name"), "Pack de vidas");
    EXPECT_EQ(TextAt(Row(1, 1), "Item0/Add"), "5");
    EXPECT_EQ(TextAt(Row(1, 1), "Item0/Have"), "5");
    EXPECT_EQ(TextAt(Row(1, 1), "Buy/Label"), "100");
    EXPECT_EQ(TextAt(Row(1, 1), "Graphic/Graphic Lives/Emoji"), "❤️");
    // Kept from before the purchase, to show that the button changes its look once the coins no
    // longer cover the price.
    const engine::Color bright = BuyColour(1, 1);

    Tap(Button(1, 1, "Buy"));  // five lives for 100 coins
    EXPECT_EQ(Inventory().Coins().GetQuantity(), 50.0f);
    EXPECT_EQ(Inventory().Lives().GetQuantity(), 10.0f);
    EXPECT_EQ(Notice(), "¡Compra hecha!");
    EXPECT_EQ(TextAt(Row(1, 1), "Item0/Have"), "10");
    EXPECT_EQ(TextAt(store_, "Card/Coins"), "50");
    EXPECT_NE(BuyColour(1, 1), bright) << "50 coins do not cover it";

    Tap(Button(1, 1, "Buy"));
    EXPECT_EQ(Notice(), "No tienes monedas suficientes");
    EXPECT_EQ(Inventory().Coins().GetQuantity(), 50.0f);
    EXPECT_EQ(Inventory().Lives().GetQuantity(), 10.0f);

    // Three more glasses would pass their maximum: nothing is spent.
    Inventory().Coins().SetQuantity(150.0f);
    Inventory().Glasses().maxQuantity = 4.0f;
    ShowList(2);
    Tap(Button(2, 3, "Buy"));
    EXPECT_EQ(Notice(), "Ya tienes el máximo");
    EXPECT_EQ(Inventory().Coins().GetQuantity(), 150.0f);
    EXPECT_EQ(Inventory().Glasses().GetQuantity(), 3.0f);
}

TEST_F(StoreScreenTest, AListLongerThanItsWindowScrollsAndOnlyRowsInsideTakeTaps) {
    ShowList(2);
    engine::SceneObject* last = Row(2, 7);  // the sixth power-up pack
    ASSERT_NE(last, nullptr);
    // Rows outside the window are fully transparent, and they must also be closed to taps, which
    // transparency alone does not show.
    EXPECT_EQ(last->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_FALSE(TakesTaps(*Button(2, 7, "Buy"))) << "a row out of the window takes no tap";

    Drag(*store_->FindChild(std::string(StoreScreen::ListsPath) + "/List2"), -400.0f);
    EXPECT_EQ(last->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_TRUE(TakesTaps(*Button(2, 7, "Buy")));
    EXPECT_EQ(Row(2, 2)->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f) << "the first row went up out of view";
    Tap(Button(2, 7, "Buy"));  // eight glasses for 140 coins
    // 3 glasses and the 8 of the pack; its 140 coins fit in the 150 the player starts with.
    EXPECT_EQ(Inventory().Glasses().GetQuantity(), 11.0f);
}

TEST_F(StoreScreenTest, AThemeIsBoughtOnceThenChosenAndTheAnswersTakeItsColours) {
    ShowList(3);
    // Pack numbers do not begin again in each list: the power-ups start at 2 and these three
    // themes are 9 to 11.
    constexpr int Classic = 9, Ocean = 10, Violet = 11;
    EXPECT_EQ(Face(3, Classic), "Selected") << "the new player's theme";
    EXPECT_EQ(Face(3, Ocean), "Buy");
    engine::SceneObject* gamePlay = Screen(ObjectsNames::UI_GamePlay);
    ASSERT_NE(gamePlay, nullptr);
    auto* fill = gamePlay->GetComponent<VFTFillLevelInfo>();
    // Kept to tell later that the picture was really exchanged.
    const auto classicPicture = fill->buttonNeutral;

    Tap(Button(3, Ocean, "Buy"));  // 120 coins
    // 150 - 120 = 30. Buying and choosing are separate steps, so the row now offers to select the
    // theme while the classic one stays chosen.
    EXPECT_EQ(Inventory().Coins().GetQuantity(), 30.0f);
    EXPECT_EQ(Face(3, Ocean), "Select");
    EXPECT_EQ(Face(3, Classic), "Selected") << "bought is not yet chosen";
    Tap(Button(3, Ocean, "Select"));
    EXPECT_EQ(Face(3, Ocean), "Selected");
    EXPECT_EQ(Face(3, Classic), "Select");
    EXPECT_EQ(Face(3, Violet), "Buy");
    Tap(Button(3, Ocean, "Selected"));  // the chosen one's button does nothing
    EXPECT_EQ(Face(3, Ocean), "Selected");

    // Back to the game: the answers' rest picture is the ocean's colour, on the buttons at rest too.
    Tap(store_->FindChild(scenes::PopupScenes::CloseButtonPath));
    scenes::ShowMainScreen(ObjectsNames::UI_GamePlay);
    Runtime().AdvanceRealTime(0.8);
    ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
    ASSERT_NE(fill->buttonNeutral, classicPicture);
    const auto& texture = *fill->buttonNeutral->GetTexture();
    // The middle pixel is compared, so the shape of the picture's edges plays no part.
    EXPECT_EQ(texture.GetPixel(texture.Width() / 2, texture.Height() / 2),
              scenes::AnswerTheme::Colour(GameInventory::ThemeOceanId).ToColor32());
    for (const auto& button : fill->buttons) {
        // Buttons showing the right or wrong picture are passed over, as they keep that mark
        // whatever the theme; empty entries are skipped too.
        if (button && button->GetSprite() != fill->buttonCorrect && button->GetSprite() != fill->buttonWrong) {
            EXPECT_EQ(button->GetSprite(), fill->buttonNeutral);
        }
    }

    // Chosen again after a restart, and the classic one can be chosen back.
    Relaunch();
    // The themes are held in the order of the shop: index 0 is the classic one, 1 the ocean.
    EXPECT_TRUE(Inventory().Themes()[1]->Selected());
    OpenPopup(ObjectsNames::UI_Store, ScenesName::SceneStore, 0.3);
    // The store is opened anew after the restart, so the pointer must be fetched again before a
    // helper uses it.
    store_ = Screen(ObjectsNames::UI_Store);
    ShowList(3);
    Tap(Button(3, Classic, "Select"));
    EXPECT_EQ(Face(3, Classic), "Selected");
    EXPECT_EQ(Face(3, Ocean), "Select");
    EXPECT_TRUE(Inventory().Themes()[0]->Selected());
}

}  // namespace
}  // namespace scenes_test

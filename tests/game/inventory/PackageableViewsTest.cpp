/*
 * Checks the components between an item and the user interface, in both directions: listeners put
 * a quantity into a label or a picture into an image, and another component reads a number from a
 * label and adds it to the item. The listeners show their first value after the frame step that
 * follows activation, and later ones as soon as SetQuantity returns. That works because the
 * fixture links the coins to the manager the listeners use.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/AddPackageableByTextViewValue.h"
#include "game/inventory/OnPackageableChangeQuantity.h"
#include "game/inventory/OnPackageableChangeSprite.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using inventory_testing::InventoryTest;

class PackageableViewsTest : public InventoryTest {
protected:
    PackageableViewsTest() {
        manager_ = &AddManager();
        coins_ = &MakeItem<ORBCoin>(1, "Coins", 3.0f);
        coins_->SetStoreManager(manager_);
    }

    engine::Text& AddLabel(const std::string& name, const std::string& text = "") {
        auto& label = AddComponent<engine::Text>(name);
        label.SetText(text);
        return label;
    }

    ORBStoreManager* manager_ = nullptr;
    ORBCoin* coins_ = nullptr;
};

TEST_F(PackageableViewsTest, QuantityLabelShowsTheValueAtOnceAndAfterEveryChange) {
    auto& label = AddLabel("coins label", "?");
    AddComponent<OnPackageableChangeQuantity>("counter", [&](OnPackageableChangeQuantity& c) {
        c.storeManager = manager_;
        c.packageables.emplace_back(coins_);
        c.quantity = &label;
    });
    Step();
    EXPECT_EQ(label.GetText(), "3");

    // The large values rule out exponent notation, since default stream output would turn 2500000
    // into 2.5e+06.
    const std::pair<float, const char*> shown[] = {{2.5f, "2.5"}, {120.0f, "120"}, {-1.0f, "-1"}, {0.1f, "0.1"},
                                                    {100000.0f, "100000"}, {2500000.0f, "2500000"}};
    for (const auto& [quantity, text] : shown) {
        coins_->SetQuantity(quantity);
        EXPECT_EQ(label.GetText(), text);
    }
}

TEST_F(PackageableViewsTest, SpriteListenerPutsItsPictureIntoTheImage) {
    auto& image = AddComponent<engine::Image>("badge");
    auto picture = engine::Sprite::Whole(std::make_shared<engine::Texture>(2, 2));
    AddComponent<OnPackageableChangeSprite>("badge setter", [&](OnPackageableChangeSprite& s) {
        s.storeManager = manager_;
        s.packageables.emplace_back(coins_);
        s.image = &image;
        s.sprite = picture;
    });
    Step();
    EXPECT_EQ(image.GetSprite(), picture);

    // Cleared so that the second comparison passes only if the change sets the picture again.
    image.SetSprite(nullptr);
    coins_->SetQuantity(0.0f);
    EXPECT_EQ(image.GetSprite(), picture);
}

TEST_F(PackageableViewsTest, LabelNumberIsAddedOnlyWhenItIsANumber) {
    struct Case {
        const char* text;
        float after;
    };
    // Blanks around a number are accepted, so " 2.5 " turns 3 into 5.5. Trailing words, a decimal
    // comma and values that are not finite add nothing, and neither does 1e40, which is beyond the
    // range of a float.
    const Case cases[] = {
        {"", 3.0f},        {"12", 15.0f}, {" 2.5 ", 5.5f}, {"-1", 2.0f},   {"abc", 3.0f},
        {"5 coins", 3.0f}, {"inf", 3.0f}, {"nan", 3.0f},   {"1e40", 3.0f}, {"1,5", 3.0f},
    };
    auto& label = AddLabel("prize");
    auto& add = AddComponent<AddPackageableByTextViewValue>("add prize", [&](AddPackageableByTextViewValue& a) {
        a.textWithNumericValue = &label;
        a.packageable = coins_;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each row starts from 3 again, so a rejected text shows as an unchanged 3.
        coins_->SetQuantity(3.0f);
        label.SetText(c.text);
        add.AddPackageable();
        EXPECT_FLOAT_EQ(coins_->GetQuantity(), c.after);
    }
    EXPECT_TRUE(Log().Contains("Not a number in prize: abc"));
}

}  // namespace

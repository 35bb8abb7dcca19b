/*
 * Checks that the function registered for a template fills in an instance before its hooks run,
 * and that the instance lands in the scene or under the parent asked for.
 */
#include "engine/core/Templates.h"

#include <gtest/gtest.h>

#include "tests/support/WorldTest.h"

namespace {

struct Greeter : engine::Component {
    std::string text;
    // Keeps the text as OnCreate saw it; it would be empty if the hook ran before the template's
    // function had set the field.
    std::string seenOnCreate;
    void OnCreate() override { seenOnCreate = text; }
};

class TemplatesTest : public testing_support::WorldTest {};

TEST_F(TemplatesTest, InstancesHaveTheirFieldsBeforeOnCreateAndGoWhereTheyAreAsked) {
    auto& templates = World().Service<engine::Templates>();
    templates.Register("Greeter", [](engine::SceneObject& root) {
        root.AddComponent<Greeter>().text = "hello";
        root.AddChild("Icon");
    });
    auto& scene = LoadScene("Menu", [](engine::Scene& s) { s.CreateObject("List"); });
    auto* root = templates.Instantiate("Greeter", scene);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_EQ(root->GetComponent<Greeter>()->seenOnCreate, "hello");
    EXPECT_NE(root->FindChild("Icon"), nullptr);

    // The first root is "List", as the scene's builder made it before any instance was added.
    auto& list = *scene.Roots().front();
    auto* row = templates.Instantiate("Greeter", scene, &list);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Parent(), &list);
}

TEST_F(TemplatesTest, AnUnknownTemplateIsLoggedAndGivesNothing) {
    auto& scene = LoadScene("Menu", [](engine::Scene&) {});
    EXPECT_EQ(World().Service<engine::Templates>().Instantiate("Missing", scene), nullptr);
    EXPECT_TRUE(Log().Contains("No template named Missing"));
}

}  // namespace

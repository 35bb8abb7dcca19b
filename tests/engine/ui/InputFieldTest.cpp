/*
 * Types through the world's TextEntry service and checks what reaches the input fields and their
 * labels. Fields compete for that one keyboard: the field activated last receives the text, and
 * hiding it hands the keyboard back to an earlier one that is still active. Labels show the value
 * followed by an underscore while typing, or the placeholder when the value is empty.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/TextEntry.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

class InputFieldTest : public ui_test::UITest {
protected:
    // Builds a field on its own canvas with a label to write into. Creating it also takes the
    // keyboard, so the order of calls to this helper decides who receives the typing.
    engine::InputField& Field(const std::string& name) {
        auto& canvas = MakeCanvas(name);
        auto& label = canvas.AddChild("Text").AddComponent<engine::Text>();
        auto& field = canvas.AddComponent<engine::InputField>();
        field.text = &label;
        field.placeholder = "type here";
        return field;
    }
    engine::TextEntry& Keyboard() { return World().Service<engine::TextEntry>(); }
};

TEST_F(InputFieldTest, TheFieldShownLastHasTheKeyboardAndGivesItBackWhenItGoes) {
    auto& first = Field("First");
    Keyboard().Type("ab");
    auto& second = Field("Second");
    Keyboard().Type("cd");
    EXPECT_EQ(first.Value(), "ab");
    EXPECT_EQ(second.Value(), "cd");
    EXPECT_EQ(second.text->GetText(), "cd_");

    second.Owner().SetActive(false);
    // First has the keyboard again: "ab" becomes "abe", and two erases leave "a".
    Keyboard().Type("e");
    Keyboard().Erase();
    Keyboard().Erase();
    EXPECT_EQ(first.Value(), "a");
    first.Owner().SetActive(false);
    EXPECT_FALSE(Keyboard().Taken());
    Keyboard().Type("nobody");  // no field: nothing happens
    EXPECT_EQ(first.Value(), "a");
}

TEST_F(InputFieldTest, TypingKeepsWhatTheFilterTakesUpToTheLongestValueAndErasesWholeCharacters) {
    // The strings in typed are sent one by one, then the erases follow, so a row can test how a
    // later entry joins an earlier value.
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> filter;
        std::size_t maxLength;
        std::vector<std::string> typed;
        int erases;
        std::string value;
        std::string shown;
    };
    const auto digits = [](const std::string& typed) {
        std::string kept;
        for (char c : typed)
            if (c >= '0' && c <= '9') kept += c;
        return kept;
    };
    // Control characters are dropped by default, so the tab and \x01 vanish and only "!" is added.
    // With a limit of 4, "abc" leaves room for just the "d" of "defg". Three erases on two
    // characters show that erasing an empty value is harmless. The bytes C3 B1 are one UTF-8
    // character, so a single erase removes both.
    const Case cases[] = {
        {"printable text by default", nullptr, 64, {"a b", "\t\x01!"}, 0, "a b!", "a b!_"},
        {"only what the filter keeps", digits, 64, {"1a2", "b3"}, 0, "123", "123_"},
        {"cut at the longest value", nullptr, 4, {"abc", "defg"}, 0, "abcd", "abcd_"},
        {"erased to empty shows the placeholder", nullptr, 64, {"ab"}, 3, "", "type here"},
        {"a character of two bytes goes whole", [](const std::string& t) { return t; }, 64, {"x\xC3\xB1"}, 1, "x", "x_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& field = Field(c.name);
        field.filter = c.filter;
        field.maxLength = c.maxLength;
        for (const auto& typed : c.typed) Keyboard().Type(typed);
        for (int i = 0; i < c.erases; ++i) Keyboard().Erase();
        EXPECT_EQ(field.Value(), c.value);
        EXPECT_EQ(field.text->GetText(), c.shown);
        // Hiding the field frees the keyboard, so no field of an earlier row stays in line for it.
        field.Owner().SetActive(false);
    }
}

TEST_F(InputFieldTest, PasteTypesTheClipboardWhenThereIsOne) {
    auto& field = Field("Field");
    EXPECT_FALSE(field.Paste()) << "no desktop clipboard";
    // The reader returns an optional, so a clipboard can also report that it holds no text. Its
    // text then passes through the field like typing.
    Keyboard().SetClipboardReader([] { return std::optional<std::string>("1ABC-2DEF"); });
    EXPECT_TRUE(field.Paste());
    EXPECT_EQ(field.Value(), "1ABC-2DEF");
}

}  // namespace

#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A label drawn inside its rectangle. Labels let taps through unless made raycast targets, so a
/// title on a button never keeps the button from being pressed.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() : Graphic(false) {}

    const std::string& GetText() const { return text_; }
    /// Virtual so that a label kind can act on what code writes into it.
    virtual void SetText(std::string text) { text_ = std::move(text); }
    /// Logical pixels; values below 1 become 1.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    /// The size it is drawn at: FontSize times the screen's text scale (UIScreen), at least 1.
    int DrawnFontSize() const;
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    /// Break lines at the rectangle's width (otherwise one line that may overflow).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    /// Empty: the game's text font.
    const std::string& FontFamily() const { return fontFamily_; }
    void SetFontFamily(std::string family) { fontFamily_ = std::move(family); }

private:
    std::string text_;
    int fontSize_ = 36;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool wrap_ = true;
    bool bold_ = false;
    std::string fontFamily_;
};

}  // namespace engine

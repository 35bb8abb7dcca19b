#pragma once

#include "engine/graphics/Color.h"

/// The one palette and the sizes every screen is laid out with: a dark cinema night, one amber
/// accent, and right and wrong answers that differ by a tick and a cross as well as by colour.
namespace scenes::palette {

constexpr engine::Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr engine::Color BackdropTop = Hex(0x1E1936);
constexpr engine::Color BackdropBottom = Hex(0x0D0B17);
/// Buttons and bars at rest, cards of the popups.
constexpr engine::Color Panel = Hex(0x2E2752);
constexpr engine::Color PanelRaised = Hex(0x3A3166);
constexpr engine::Color Accent = Hex(0xFFB800);
/// Text on the accent colour.
constexpr engine::Color OnAccent = Hex(0x1E1936);
constexpr engine::Color Right = Hex(0x22A06B);
constexpr engine::Color Wrong = Hex(0xC8394C);
/// The light card behind the object picture.
constexpr engine::Color Card = Hex(0xF6F4FF);
constexpr engine::Color Text = Hex(0xFFFFFF);
constexpr engine::Color Muted = Hex(0xB8B2D8);
/// Behind a popup: the screen below stays visible but clearly out of play.
constexpr engine::Color Dim = Hex(0x07060D, 0.72f);

// Sizes in logical pixels of the 720x1280 portrait screen.
constexpr float ScreenWidth = 720.0f;
constexpr float ScreenHeight = 1280.0f;
/// The smallest height of anything a finger taps.
constexpr float ButtonHeight = 96.0f;
constexpr float ButtonRadius = 30.0f;
constexpr float CardRadius = 40.0f;

constexpr int TitleSize = 46;
constexpr int HeadingSize = 36;
constexpr int BodySize = 30;
constexpr int SmallSize = 26;

/// Canvas orders: the main screens, then popups, then hints that sit over popups.
constexpr int ScreenOrder = 0;
constexpr int PopupOrder = 10;

/// Opening a popup and changing level both stay well under half a second.
constexpr float PopupOpenSeconds = 0.22f;
constexpr float LevelOutSeconds = 0.14f;
constexpr float LevelInSeconds = 0.22f;

}  // namespace scenes::palette

/*
 * Builds a canvas with an icon, a title, an explanation and a quit button, with its words chosen
 * by the device language. The button and the back key both end in the world's quit request: the
 * button through its click handler, the key through the component on the root, which looks at it
 * on every update.
 */
#include "scenes/ContentFaultScreen.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace pal = palette;

// Only the exact code "es" selects Spanish; an empty code falls to English like the rest.
std::string ContentFaultScreen::Title(const std::string& language) {
    return language == "es" ? "No se puede jugar" : "The game cannot start";
}

std::string ContentFaultScreen::Explanation(const std::string& language) {
    return language == "es" ? "Los datos de las películas de esta copia del juego están dañados o vacíos. "
                              "Vuelve a instalar el juego. Tu partida guardada no se ha tocado."
                            : "The film data of this copy of the game is damaged or empty. "
                              "Please install the game again. Your saved game has not been touched.";
}

void ContentFaultScreen::Build(engine::Scene& scene) {
    const std::string language = scene.GetWorld().Service<engine::Platform>().DeviceLanguage();
    auto& root = ui::Canvas(scene, "UI_ContentFault", pal::ScreenOrder);
    ui::Backdrop(root);
    // Has no fields to set; it is here for its OnUpdate, which answers the back key.
    root.AddComponent<ContentFaultScreen>();
    ui::Icon(root, "Icon", {ui::CentredX(200), 260, 200, 200}, "🎞️", 120);
    ui::Label(root, "Title", {60, 500, 600, 80}, Title(language), pal::TitleSize, pal::Accent, ui::Align::MiddleCenter,
              true);
    ui::Label(root, "Text", {60, 600, 600, 260}, Explanation(language), pal::BodySize, pal::Text);
    auto quit = ui::TextButton(root, "QuitButton", {ui::CentredX(440), 940, 440, pal::ButtonHeight},
                               language == "es" ? "Salir" : "Quit", pal::HeadingSize, pal::Accent, pal::OnAccent);
    // The world is captured by reference and must outlive the button, which belongs to one of its
    // scenes.
    quit.button.OnClick().Add([&world = scene.GetWorld()] { world.RequestQuit(); });
}

void ContentFaultScreen::OnUpdate() {
    if (GetWorld().Service<engine::Platform>().BackPressed()) GetWorld().RequestQuit();
}

}  // namespace scenes

/*
 * Deals the candidates to the image slots and records them in dealt_, which runs parallel to
 * fourImages. Presses, the glasses and the star all get from an image back to its object through
 * ObjectOf(), by slot and not by the picture's name. InitGame() has to run first: until it fills
 * dealt_, no image has an object and presses are ignored.
 */
#include "game/minigames/MiniGame02x4ObjectsManager.h"

#include "engine/core/World.h"
#include "game/core/VFTFillLevelInfo.h"

namespace {
/// Random picks of an image for the glasses before they take the first that fits.
constexpr int GLASSES_DRAWS = 10;
}  // namespace

std::string MiniGame02x4ObjectsManager::ObjectOf(const engine::Image* image) const {
    if (!image || !image->GetSprite()) return {};
    for (std::size_t i = 0; i < fourImages.size() && i < dealt_.size(); ++i) {
        if (fourImages[i].Get() == image) return dealt_[i];
    }
    return {};
}

bool MiniGame02x4ObjectsManager::Choosable(const engine::Image* image) const {
    // The active check belongs here because the glasses hide an image without clearing its picture
    // or its dealt_ entry, so ObjectOf() still names its object.
    return image && image->GetSprite() && image->Owner().ActiveSelf() && !ObjectOf(image).empty();
}

void MiniGame02x4ObjectsManager::InitGame() {
    // Drawing from a copy without putting back deals each entry at most once and leaves objectsIDs
    // whole. With four images and three candidates, the fourth image finds the copy empty and is
    // hidden.
    std::vector<std::string> left = objectsIDs;
    auto& random = GetWorld().GetRandom();
    dealt_.assign(fourImages.size(), std::string());
    for (std::size_t i = 0; i < fourImages.size(); ++i) {
        const auto& image = fourImages[i];
        if (!image) continue;
        bool shown = false;
        if (!left.empty()) {
            const auto at = left.begin() + random.Range(0, static_cast<int>(left.size()));
            // Copied before the erase, which invalidates the iterator.
            const std::string id = *at;
            left.erase(at);
            if (auto picture = VFTFillLevelInfo::GetImageFilmByObjectImageID(id)) {
                image->SetSprite(std::move(picture));
                dealt_[i] = id;
                shown = true;
            }
        }
        // An image with nothing to show keeps no earlier picture and cannot be pressed.
        if (!shown) image->SetSprite(nullptr);
        image->Owner().SetActive(shown);
    }
    lastImageObjectPushedID.clear();
    if (spriteImage) spriteImage->SetSprite(nullptr);
}

void MiniGame02x4ObjectsManager::Pushed(engine::Image* imagePushed) {
    if (!Choosable(imagePushed)) return;
    // Stored before the base class's Pushed() runs, so GetPushedObjectID() already answers with
    // this press.
    lastImageObjectPushedID = ObjectOf(imagePushed);
    if (spriteImage) spriteImage->SetSprite(imagePushed->GetSprite());
    MiniGameGenericManager::Pushed();
}

std::optional<std::string> MiniGame02x4ObjectsManager::GetPushedObjectID() {
    if (lastImageObjectPushedID.empty()) return std::nullopt;
    return lastImageObjectPushedID;
}

void MiniGame02x4ObjectsManager::PushStarPowerUp() {
    PowerUpCorrectOption();
    PUStarUsedAnalytics();
}

void MiniGame02x4ObjectsManager::PowerUpCorrectOption() {
    for (const auto& image : fourImages) {
        // When no image holds the right object, the large picture stays as it was and the answer
        // still counts as correct.
        if (image && ObjectOf(image.Get()) == correctObject) {
            if (spriteImage) spriteImage->SetSprite(image->GetSprite());
            break;
        }
    }
    CorrectAnswerPushed();
}

void MiniGame02x4ObjectsManager::PushGlassesPowerUp() {
    PUGlassesUsedAnalytics();
    const auto hideable = [&](const engine::Image* image) {
        return Choosable(image) && FilmOf(ObjectOf(image)) != correctFilmID;
    };
    engine::Image* taken = nullptr;
    auto& random = GetWorld().GetRandom();
    for (int draw = 0; draw < GLASSES_DRAWS && !taken && !fourImages.empty(); ++draw) {
        engine::Image* image =
            fourImages[static_cast<std::size_t>(random.Range(0, static_cast<int>(fourImages.size())))].Get();
        if (hideable(image)) taken = image;
    }
    // Random draws can miss: with one image of four left to hide, ten draws all miss about 6% of
    // the time (0.75 to the tenth power). This scan then finds it, so the win below is reached
    // only when there is nothing to hide.
    for (std::size_t i = 0; i < fourImages.size() && !taken; ++i) {
        if (hideable(fourImages[i].Get())) taken = fourImages[i].Get();
    }
    if (taken) {
        taken->Owner().SetActive(false);
    } else {
        PowerUpCorrectOption();
    }
}

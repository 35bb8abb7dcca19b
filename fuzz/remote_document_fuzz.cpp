// The remote document is outside input: any bytes must be refused (the values in force stay) or
// read into values of the kinds the switches and settings expect. The document is handed to both
// services the way a finished fetch hands it out; the no-more-lives level lists inside it are
// parsed too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/remote/RemoteConfigService.h"
#include "game/services/remote/RemoteDocumentSource.h"
#include "game/services/remote/RemoteSettingsService.h"
#include "game/services/remote/VFQABTesting.h"

namespace {

struct Harness {
    engine::World world{engine::WorldOptions{}};
    RemoteDocumentSource& source = world.Service<RemoteDocumentSource>();
    RemoteConfigService& config = RemoteConfigService::Of(world);
    RemoteSettingsService& settings = RemoteSettingsService::Of(world);

    Harness() {
        engine::Log::SetEcho(false);
        VFQABTesting::Init();
        Deliver(R"({"config": {"showAds": 1, "showNoMoreLivesAds": "2;4-6"}, "settings": {"good": 5}})");
    }

    /// What a finished fetch of `bytes` does: a refused document is handed out as a failure.
    std::optional<RemoteDocument> Deliver(std::string_view bytes) {
        auto document = RemoteDocument::Parse(bytes, "fuzz input");
        source.Completed().Invoke(document);
        config.Activate();
        return document;
    }
};

/// What the game would read from the services now.
struct Reading {
    std::int64_t showAds;
    std::string levels;
    int good;
    bool operator==(const Reading&) const = default;
};

Reading Read(Harness& h) {
    return {h.config.GetInt64("showAds"), h.config.GetString("showNoMoreLivesAds"), h.settings.GetInt("good", -1)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const Reading before = Read(harness);
    const auto document = harness.Deliver(bytes);
    const Reading after = Read(harness);
    if (!document && after != before) std::abort();  // a refused document changes nothing

    if (document) {
        for (const auto& [key, value] : document->config) {
            if (document->refusedConfig.contains(key)) std::abort();
            (void)harness.config.GetInt64(key);
            if (const auto* text = std::get_if<std::string>(&value)) (void)VFQABTesting::CheckShowNoMoreLivesAds(*text);
        }
        for (const auto& [key, value] : document->settings) {
            if (!harness.settings.HasKey(key) || document->refusedSettings.contains(key)) std::abort();
            (void)harness.settings.GetBool(key);
            (void)harness.settings.GetFloat(key);
            (void)harness.settings.GetInt(key);
            (void)harness.settings.GetString(key);
        }
        // The switches keep their kinds whatever arrived.
        (void)VFQABTesting::ShowAds();
        (void)VFQABTesting::ShowNoMoreLivesAds();
        (void)VFQABTesting::ShowFullAd(VFQABTesting::FULL_ID);
        (void)VFQABTesting::CleanMode();
    }
    return 0;
}

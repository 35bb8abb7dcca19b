/*
 * Plays the part of an ad network inside the game, with loads that succeed or fail by remote
 * settings. Ad objects pass their loads to StartLoad(), which settles the result at once and
 * queues its delivery through Later(). Update() has to run each frame: it fires queued calls, pays
 * the video reward and keeps frames coming while a screen is up. One ad covers the screen at a
 * time; Show() claims it through Cover() and Close() frees it. Callers own banners and
 * interstitials, while the single video belongs to the backend.
 */
#include "game/services/ads/HouseAdsBackend.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "game/services/remote/RemoteSettingsService.h"

namespace {

// Compares whole entries between semicolons, so "house-rewarded" does not match inside
// "house-rewarded-2". An empty list matches nothing.
bool Listed(const std::string& list, const std::string& unitId) {
    std::string_view rest = list;
    while (!rest.empty()) {
        const auto cut = rest.find(';');
        if (rest.substr(0, cut) == unitId) return true;
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return false;
}

double Seconds(engine::World& world, const char* key, float fallback) {
    const float value = RemoteSettingsService::Of(world).GetFloat(key, fallback);
    // A NaN, infinite, zero or negative setting becomes 0, not the fallback.
    return std::isfinite(value) && value > 0 ? static_cast<double>(value) : 0.0;
}

}  // namespace

class HouseAdsBackend::HouseBanner final : public AdBanner, public std::enable_shared_from_this<HouseBanner> {
public:
    HouseBanner(HouseAdsBackend& owner, std::string unitId) : owner_(&owner), unitId_(std::move(unitId)) {}

    void Load() override {
        if (destroyed_) return;
        // The queued calls hold the banner weakly, so a pending load does not keep it alive;
        // destroyed_ covers a banner that was destroyed but is still held by someone.
        std::weak_ptr<HouseBanner> self = weak_from_this();
        owner_->StartLoad(
            unitId_,
            [self] {
                if (auto banner = self.lock(); banner && !banner->destroyed_) {
                    banner->loaded_ = true;
                    // Banners and full-screen ads draw from the same counter, so promotions
                    // alternate across both: a count of 5 gives 5 % 4 = 1.
                    banner->owner_->promotion_ = banner->owner_->nextPromotion_++ % PROMOTIONS;
                    banner->onLoaded.Invoke();
                }
            },
            [self](const std::string& message) {
                if (auto banner = self.lock(); banner && !banner->destroyed_) banner->onFailedToLoad.Invoke(message);
            });
    }
    void Show() override { shown_ = !destroyed_; }
    void Hide() override { shown_ = false; }
    void Destroy() override {
        destroyed_ = true;
        shown_ = false;
        loaded_ = false;
    }
    bool OnScreen() const { return shown_ && loaded_ && !destroyed_; }

private:
    HouseAdsBackend* owner_;
    std::string unitId_;
    bool loaded_ = false;
    bool shown_ = true;  // a banner shows once loaded unless hidden
    bool destroyed_ = false;
};

class HouseAdsBackend::HouseInterstitial final : public AdInterstitial,
                                                 public std::enable_shared_from_this<HouseInterstitial> {
public:
    HouseInterstitial(HouseAdsBackend& owner, std::string unitId) : owner_(&owner), unitId_(std::move(unitId)) {}

    void Load() override {
        if (destroyed_) return;
        std::weak_ptr<HouseInterstitial> self = weak_from_this();
        owner_->StartLoad(
            unitId_,
            [self] {
                if (auto ad = self.lock(); ad && !ad->destroyed_) {
                    ad->loaded_ = true;
                    ad->onLoaded.Invoke();
                }
            },
            [self](const std::string& message) {
                if (auto ad = self.lock(); ad && !ad->destroyed_) ad->onFailedToLoad.Invoke(message);
            });
    }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        if (!IsLoaded() || owner_->screen_ != Screen::None) return;
        // An ad is used up by showing it; another Show() needs a new Load().
        loaded_ = false;
        // Remembered so that Close() can tell this ad, without keeping it alive.
        owner_->shownInterstitial_ = weak_from_this();
        owner_->closeAfter_ = Seconds(owner_->world_, INTERSTITIAL_CLOSE_SECONDS, 3.0f);
        owner_->Cover(Screen::Interstitial);
        std::weak_ptr<HouseInterstitial> self = weak_from_this();
        owner_->Later(0, [self] {
            if (auto ad = self.lock(); ad && !ad->destroyed_) ad->onOpening.Invoke();
        });
    }
    void Destroy() override {
        destroyed_ = true;
        loaded_ = false;
    }
    void Closed() {
        if (!destroyed_) onClosed.Invoke();
    }

private:
    HouseAdsBackend* owner_;
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

class HouseAdsBackend::HouseVideo final : public AdRewardedVideo {
public:
    explicit HouseVideo(HouseAdsBackend& owner) : owner_(&owner) {}

    void Load(const std::string& unitId) override {
        // Each load takes a number, and a result counts only if its number is still the latest.
        // After two quick loads, number 1 arrives while loads_ is 2 and is dropped, whether it
        // succeeded or failed.
        const std::uint64_t load = ++loads_;
        owner_->StartLoad(
            unitId,
            [this, load] {
                if (load != loads_) return;  // a newer load replaced this one
                loaded_ = true;
                onLoaded.Invoke();
            },
            [this, load](const std::string& message) {
                if (load == loads_) onFailedToLoad.Invoke(message);
            });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_ || owner_->screen_ != Screen::None) return;
        loaded_ = false;
        // The video lasts at least one second, even when the setting is 0 or invalid.
        owner_->videoLength_ = std::max(1.0, Seconds(owner_->world_, VIDEO_SECONDS, 10.0f));
        // A video can be closed from the start; leaving early costs the reward.
        owner_->closeAfter_ = 0;
        owner_->videoRewarded_ = false;
        owner_->Cover(Screen::Video);
        owner_->Later(0, [this] {
            onOpening.Invoke();
            onStarted.Invoke();
        });
    }

private:
    HouseAdsBackend* owner_;
    std::uint64_t loads_ = 0;
    bool loaded_ = false;
};

HouseAdsBackend::HouseAdsBackend(engine::World& world) : world_(world), video_(std::make_unique<HouseVideo>(*this)) {}

// Defaulted here because destroying the unique_ptr needs the full HouseVideo type, which the
// header only declares.
HouseAdsBackend::~HouseAdsBackend() = default;

void HouseAdsBackend::Initialize(const std::string& appId) {
    // An unknown ID is only logged; it is stored all the same.
    if (appId != APP) engine::Log::Warning("Unknown ads app: " + appId, "ads");
    appId_ = appId;
}

std::shared_ptr<AdBanner> HouseAdsBackend::CreateBanner(const std::string& unitId) {
    auto banner = std::make_shared<HouseBanner>(*this, unitId);
    // Entries of freed banners are dropped at each creation, so the list does not keep growing.
    std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<AdInterstitial> HouseAdsBackend::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<HouseInterstitial>(*this, unitId);
}

AdRewardedVideo& HouseAdsBackend::RewardedVideo() { return *video_; }

bool HouseAdsBackend::IsHouseUnit(const std::string& unitId) {
    return unitId == BANNER_UNIT || unitId == INTERSTITIAL_UNIT || unitId == REWARDED_TEST_UNIT ||
           Listed(REWARDED_UNITS, unitId);
}

double HouseAdsBackend::Now() const { return world_.GetTime().RealTime(); }

void HouseAdsBackend::Later(double seconds, std::function<void()> fire) {
    // The frame number lets Update() hold the call back: one queued while frame 5 runs fires in
    // frame 6 at the earliest, even with a delay of 0.
    pending_.push_back({frame_, Now() + seconds, std::move(fire)});
    if (seconds > 0) world_.Frames().WakeIn(seconds);
    else world_.Frames().RequestFrame();
}

void HouseAdsBackend::StartLoad(const std::string& unitId, std::function<void()> loaded,
                                std::function<void(const std::string&)> failed) {
    auto& settings = RemoteSettingsService::Of(world_);
    const double latency = Seconds(world_, LOAD_SECONDS, 0.8f);
    std::string error;
    // The checks go from certain to random: an unknown unit fails first, then a unit listed as
    // failing, and only the rest depend on the fill rate.
    if (!IsHouseUnit(unitId)) {
        error = std::string(ERROR_UNKNOWN_UNIT) + ": " + unitId;
        engine::Log::Warning(error, "ads");
    } else if (Listed(settings.GetString(FAILING_UNITS), unitId)) {
        error = ERROR_NETWORK;
    } else {
        const float fill = settings.GetFloat(FILL_RATE, 1.0f);
        // With a rate of 0.25, a draw of 0.1 fills and 0.3 does not; a rate of 1 or more skips the
        // draw. The negated comparisons turn a NaN rate into no fill.
        if (!(fill >= 1.0f) && !(world_.GetRandom().Value() < fill)) error = ERROR_NO_FILL;
    }
    if (error.empty()) Later(latency, std::move(loaded));
    else Later(latency, [failed = std::move(failed), error] { failed(error); });
}

void HouseAdsBackend::Cover(Screen screen) {
    screen_ = screen;
    // Closing time, progress and reward are all measured from this moment.
    screenSince_ = Now();
    screenPromotion_ = nextPromotion_++ % PROMOTIONS;
    world_.Frames().RequestFrame();
}

void HouseAdsBackend::Update() {
    // Counted up before the sorting below, so calls queued since the last update have a smaller
    // number and may fire.
    ++frame_;
    const double now = Now();
    // Fire what is due; what fires may ask for more, which waits for a later frame.
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (auto& pending : pending_) (pending.frame < frame_ && pending.due <= now ? due : waiting).push_back(std::move(pending));
    // Replaced before anything fires, because a fired call may use Later(), which appends to
    // pending_.
    pending_ = std::move(waiting);
    for (auto& pending : due) pending.fire();
    auto& frames = world_.Frames();
    for (const auto& pending : pending_) frames.WakeIn(pending.due - now);

    // Checked after the queued calls, so even when one long frame outlasts the video, its opening
    // and started events come before the reward.
    if (screen_ == Screen::Video && !videoRewarded_ && now - screenSince_ >= videoLength_) {
        // Limits the reward to one per showing; the next Show() clears it.
        videoRewarded_ = true;
        video_->onRewarded.Invoke();
    }
    // A screen that counts down or plays keeps the frames coming.
    if (screen_ != Screen::None) frames.RequestFrame();
}

bool HouseAdsBackend::BannerOnScreen() const {
    return std::any_of(banners_.begin(), banners_.end(), [](const auto& weak) {
        const auto banner = weak.lock();
        return banner && banner->OnScreen();
    });
}

double HouseAdsBackend::SecondsUntilClose() const {
    if (screen_ == Screen::None) return 0;
    // With closeAfter_ = 3 and 1.2 seconds gone this gives 1.8; past 3 seconds it stays at 0.
    return std::max(0.0, closeAfter_ - (Now() - screenSince_));
}

double HouseAdsBackend::VideoProgress() const {
    if (screen_ != Screen::Video || videoLength_ <= 0) return 0;
    return std::clamp((Now() - screenSince_) / videoLength_, 0.0, 1.0);
}

int HouseAdsBackend::VideoSecondsLeft() const {
    if (screen_ != Screen::Video) return 0;
    // Rounding up keeps 1 showing until the video is over: 9.6 seconds left reads 10, and 0.1
    // reads 1.
    return static_cast<int>(std::ceil(std::max(0.0, videoLength_ - (Now() - screenSince_))));
}

void HouseAdsBackend::Close() {
    if (screen_ == Screen::None || !CanClose()) return;
    const Screen closed = screen_;
    // Freed before the closed event is queued, so a second Close() does nothing and a video closed
    // early can no longer reach the reward check in Update().
    screen_ = Screen::None;
    if (closed == Screen::Interstitial) {
        std::weak_ptr<HouseInterstitial> ad = shownInterstitial_;
        shownInterstitial_.reset();
        Later(0, [ad] {
            if (auto shown = ad.lock()) shown->Closed();
        });
    } else {
        Later(0, [this] { video_->onClosed.Invoke(); });
    }
}

#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener;

/// Plays one clip at a time. The source keeps the playback position itself, moving it with
/// real (unscaled) frame time as a voice does, so the game sees the same position and end of
/// a clip whether a sound card plays it or not.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// Changing the clip stops what plays.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return volume_; }
    /// Clamped to [0, 1].
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    /// Playback speed, at least 0; the position moves at this rate too.
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    /// A muted source keeps playing (and its position moving), unheard.
    void SetMute(bool mute);

    /// Starts the clip from the beginning, restarting it if it plays. Nothing happens without a
    /// clip; on an inactive or disabled source a warning is logged and nothing plays.
    void Play();
    /// Ends playback; the position goes back to 0.
    void Stop();
    /// Holds the position; UnPause goes on from there.
    void Pause();
    void UnPause();
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    /// Seconds into the clip.
    double Time() const { return time_; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    VoiceSettings Settings() const;
    void UpdateVoice();
    double Now() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    State state_ = State::Stopped;
    double time_ = 0;
    double lastNow_ = 0;  ///< real time the position was last moved to
    VoiceId voice_ = 0;
    AudioListener* listener_ = nullptr;  ///< where voice_ plays; services outlive scenes
};

}  // namespace engine

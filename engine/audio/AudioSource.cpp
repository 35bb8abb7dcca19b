/*
 * Drives one backend voice alongside a playback position of its own. Play starts both, each update
 * moves the position by the real time passed times the pitch, and the clip's end either wraps it
 * or stops the source. Setters push the new settings to a live voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// std::clamp would return NaN unchanged, so NaN becomes the low bound.
float Clamped(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }
}  // namespace

AudioSource::~AudioSource() {
    // Play sets listener_ before voice_, so a nonzero voice implies a listener.
    if (voice_ != 0) listener_->Backend().Stop(voice_);
}

VoiceSettings AudioSource::Settings() const { return VoiceSettings{mute_ ? 0.0f : volume_, pitch_, loop_}; }

void AudioSource::UpdateVoice() {
    if (voice_ != 0) listener_->Backend().Update(voice_, Settings());
}

double AudioSource::Now() const { return GetWorld().GetTime().RealTime(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped(volume, 0, 1);
    UpdateVoice();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamped(pitch, 0, 100);
    UpdateVoice();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    UpdateVoice();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    UpdateVoice();
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Audio source on " + Name() + " is inactive: " + clip_->Name() + " not played", "audio");
        return;
    }
    // Ends the old voice while its id is still known; the next Play overwrites it.
    Stop();
    listener_ = &GetWorld().Service<AudioListener>();
    voice_ = listener_->Backend().Play(clip_, Settings());
    state_ = State::Playing;
    lastNow_ = Now();
}

void AudioSource::Stop() {
    if (voice_ != 0) listener_->Backend().Stop(voice_);
    voice_ = 0;
    state_ = State::Stopped;
    time_ = 0;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    if (voice_ != 0) listener_->Backend().SetPaused(voice_, true);
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    if (voice_ != 0) listener_->Backend().SetPaused(voice_, false);
    state_ = State::Playing;
    // Restarts the clock here, or the time spent paused would be added to the position.
    lastNow_ = Now();
}

void AudioSource::OnUpdate() {
    if (state_ != State::Playing) return;
    // Measured from the moment of Play, so a source started earlier in this frame does not
    // count the whole frame.
    const double now = Now();
    // At pitch 2, 0.5 s of real time moves the position by 1 s.
    time_ += (now - lastNow_) * pitch_;
    lastNow_ = now;
    const double length = clip_->Length();
    if (time_ < length) {
        // Wakes for the clip's end, when the source stops playing.
        if (!loop_ && pitch_ > 0) GetWorld().Frames().WakeIn((length - time_) / pitch_);
        return;
    }
    // A looping clip of length 0 stops instead, as fmod by 0 gives NaN.
    if (loop_ && length > 0) {
        // Keeps the overrun, even across several laps: 7 s in a 3 s clip becomes 1 s.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine

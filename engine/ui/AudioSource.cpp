/*
 * Turns the source's settings into PlayRequests for the world's AudioSystem and steers the voices
 * that result. voice_ keeps the id of the held clip's play, with 0 for none, while one-shots start
 * without their id being kept. Request stamps each play with this component's Id(), so operations
 * that must reach one-shots too find their voices by that id.
 */
#include "engine/ui/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {
namespace {

float CleanVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
float CleanPitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
}

}  // namespace

void AudioSource::Bind(Binder& b) {
    b.Value("clip", clip_);
    b.Value("volume", volume_);
    b.Value("mute", mute_);
    b.Value("loop", loop_);
    b.Value("pitch", pitch_);
    b.Value("playOnAwake", play_on_awake_);
    b.Operation("Play", &AudioSource::Play);
    b.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
    // Bind exposes the raw fields, so a layout value has not passed through the setters' limits
    // until here.
    volume_ = CleanVolume(volume_);
    pitch_ = CleanPitch(pitch_);
}

void AudioSource::OnEnable() {
    if (play_on_awake_) Play();
}

void AudioSource::OnDisable() {
    StopVoices();
    voice_ = 0;
    paused_ = false;
}

PlayRequest AudioSource::Request(std::string clip, PlayMode mode, float volume) const {
    PlayRequest request;
    request.clip = std::move(clip);
    request.mode = mode;
    request.volume = volume;
    request.muted = mute_;
    request.pitch = pitch_;
    request.source = GetNode().Path();
    request.source_id = Id();
    return request;
}

void AudioSource::Play() {
    if (clip_.empty()) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + GetNode().Path() + "\" cannot play \"" + clip_ +
                     "\" while it is inactive or disabled; show its node first");
        return;
    }
    AudioSystem& audio = GetWorld().Audio();
    // Ends the held clip's play alone; one-shots from this source carry on through a restart.
    if (voice_ != 0) audio.Stop(voice_);
    paused_ = false;
    voice_ = audio.Play(Request(clip_, loop_ ? PlayMode::Loop : PlayMode::Once, volume_));
}

void AudioSource::PlayOneShot(std::string clip, float volume_scale) {
    if (clip.empty()) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + GetNode().Path() + "\" cannot play \"" + clip +
                     "\" while it is inactive or disabled; show its node first");
        return;
    }
    // The scale has a floor of 0 but no ceiling: volume_ 0.5 with scale 3 requests 1.5. A NaN or
    // infinite scale counts as 1.
    float volume = volume_ * (std::isfinite(volume_scale) ? std::max(0.0f, volume_scale) : 1.0f);
    GetWorld().Audio().Play(Request(std::move(clip), PlayMode::OneShot, volume));
}

void AudioSource::StopVoices() {
    AudioSystem& audio = GetWorld().Audio();
    for (VoiceId id : audio.VoicesOf(Id())) audio.Stop(id);
}

void AudioSource::Stop() {
    StopVoices();
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    AudioSystem& audio = GetWorld().Audio();
    for (VoiceId id : audio.VoicesOf(Id())) audio.Pause(id);
    // Set even when the source has no voices; it holds until Play, Stop, UnPause or disabling
    // clears it.
    paused_ = true;
}

void AudioSource::UnPause() {
    AudioSystem& audio = GetWorld().Audio();
    for (VoiceId id : audio.VoicesOf(Id())) audio.Resume(id);
    paused_ = false;
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && GetWorld().Audio().IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = CleanVolume(volume);
    if (voice_ != 0) GetWorld().Audio().SetVolume(voice_, volume_, mute_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    AudioSystem& audio = GetWorld().Audio();
    for (const VoiceInfo& voice : audio.Playing()) {
        // Playing() is filtered by source id, and each voice is sent back its own volume, so a
        // scaled one-shot does not jump to volume_.
        if (voice.source_id == Id()) audio.SetVolume(voice.id, voice.volume, mute_);
    }
}

void AudioSource::SetPitch(float pitch) {
    // Only stored: current voices are not told, and the value is read by the next Request.
    pitch_ = CleanPitch(pitch);
}

}  // namespace engine

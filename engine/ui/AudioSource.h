#pragma once

// AudioSource: a node's sound output, played through the world's AudioSystem.
//
// A source holds one clip. Play starts it (from the beginning, stopping the
// previous play), once or, with loop set, until Stop. PlayOneShot overlays
// another clip that ends by itself and does not change the held clip. Stop,
// Pause and UnPause act on everything the source is playing; disabling the
// source stops it. Every play is recorded by the AudioSystem with the source's
// node path, so tests ask world.Audio().WasPlayed("button_click").
//
// Layout values: "clip", "volume" (0 to 1), "mute", "loop", "pitch",
// "playOnAwake" (plays the clip each time the source is enabled).

#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
  public:
    AudioSource() = default;
    // A copy holds the same clip and settings but plays nothing yet.

    const std::string& Clip() const { return clip_; }
    // Takes effect at the next Play; what plays now goes on.
    void SetClip(std::string clip) { clip_ = std::move(clip); }

    // Plays the held clip; nothing when there is none or the source is not
    // active and enabled.
    void Play();
    // `volume_scale` multiplies the source's volume for this one clip.
    void PlayOneShot(std::string clip, float volume_scale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // The held clip is playing (not paused); one-shots do not count.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }

    float Volume() const { return volume_; }
    // Also changes the held clip's play now; one-shots keep their volume.
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    // Silences (or restores) everything the source plays, now and later.
    void SetMute(bool mute);
    bool Loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool PlayOnAwake() const { return play_on_awake_; }
    void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

    void Bind(Binder& b) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    PlayRequest Request(std::string clip, PlayMode mode, float volume) const;
    void StopVoices();

    std::string clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    float pitch_ = 1;
    bool play_on_awake_ = false;
    VoiceId voice_ = 0;  // the held clip's play
    bool paused_ = false;
};

}  // namespace engine

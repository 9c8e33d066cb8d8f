#pragma once

// ParticleSystem: a decorative emitter (sparkles, light beams, coin dust).
//
// The simulation is small and runs headless: particles are born at the node's
// pivot at the emission rate, fly outwards in a random direction at the start
// speed, and die after the start lifetime. Directions come from
// engine::Random, so a seeded test sees the same particles every run. The
// renderer draws each particle as a dot of its size and colour, in the node's
// space.
//
// A system plays for `duration` seconds of game time and then stops emitting,
// or starts its cycle again when it loops. Stop ends the emission and lets the
// live particles run out; Stop(ParticleStop::EmittingAndClear) removes them
// too. Every call is recorded for tests ("Play", "Stop", "Stop:clear",
// "Pause", "Clear", "Emit:5").

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/CallRecord.h"

namespace engine {

enum class ParticleStop { Emitting, EmittingAndClear };

struct Particle {
    Vec2 position;  // in the node's space, from its pivot
    Vec2 velocity;  // units per second
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // radians
    Color color;
};

class ParticleSystem : public Behaviour {
    ENGINE_COMPONENT(ParticleSystem)
  public:
    // Limits that keep a bad layout value from eating the frame.
    static constexpr int kMaxParticlesLimit = 10000;
    static constexpr std::size_t kMaxCalls = CallRecord::kMaxCalls;

    ParticleSystem() = default;

    // ---- control ----
    // Starts emitting; a paused system resumes; a playing one goes on.
    void Play();
    void Stop(ParticleStop mode = ParticleStop::Emitting);
    // Freezes the simulation; Play resumes it.
    void Pause();
    // Removes the live particles; emission goes on.
    void Clear();
    // Emits `count` particles now (up to the maximum).
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsEmitting() const { return playing_ && !paused_ && emitting_; }
    bool IsPaused() const { return paused_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    float SystemTime() const { return time_; }

    // ---- properties ----
    float Duration() const { return duration_; }
    void SetDuration(float seconds);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool PlayOnAwake() const { return play_on_awake_; }
    void SetPlayOnAwake(bool play) { play_on_awake_ = play; }
    // Particles per second.
    float EmissionRate() const { return emission_rate_; }
    void SetEmissionRate(float per_second);
    float StartLifetime() const { return start_lifetime_; }
    void SetStartLifetime(float seconds);
    float StartSpeed() const { return start_speed_; }
    void SetStartSpeed(float units_per_second);
    float StartSize() const { return start_size_; }
    void SetStartSize(float size);
    float StartRotation() const { return start_rotation_; }
    void SetStartRotation(float radians);
    Color StartColor() const { return start_color_; }
    void SetStartColor(Color color) { start_color_ = color; }
    int MaxParticles() const { return max_particles_; }
    void SetMaxParticles(int count);

    // ---- what it was asked ----
    const std::vector<std::string>& Calls() const { return calls_.All(); }
    bool WasCalled(std::string_view call) const { return calls_.Contains(call); }
    void ClearCalls() { calls_.Clear(); }

    void Bind(Binder& b) override;
    void Update() override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Restart();
    void Spawn();
    void Sanitize();
    void RecordCall(std::string call) { calls_.Add(std::move(call)); }

    float duration_ = 5;
    bool loop_ = true;
    bool play_on_awake_ = true;
    float emission_rate_ = 10;
    float start_lifetime_ = 5;
    float start_speed_ = 5;
    float start_size_ = 10;
    float start_rotation_ = 0;
    Color start_color_ = Color::White();
    int max_particles_ = 1000;

    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emit_credit_ = 0;  // fractional particles owed by the emission rate
    std::vector<Particle> particles_;
    CallRecord calls_;
};

}  // namespace engine

/*
 * Simulates particles frame by frame: Update ages and moves the live ones, drops the expired, then
 * turns the emission rate into births through Spawn. Restart raises playing_ and emitting_; a
 * cycle that does not loop lowers emitting_ at its end, and playing_ follows once no particle is
 * left. Stop lowers both at once, and paused_ makes Update return before it touches anything. Bind
 * exposes the raw fields, so Awake brings them within the limits the setters apply.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Binder.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace engine {
namespace {

// NaN and infinities from a layout become `fallback`; the rest is clamped.
float Clean(float value, float min, float max, float fallback) {
    // Comparisons with NaN are false, so std::clamp alone would hand a NaN back.
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, min, max);
}

// Above zero, because Update divides the cycle time by the duration with fmod.
constexpr float kMinDuration = 0.05f;
constexpr float kLargest = 1e6f;

}  // namespace

void ParticleSystem::Bind(Binder& b) {
    b.Value("duration", duration_);
    b.Value("loop", loop_);
    b.Value("playOnAwake", play_on_awake_);
    b.Value("emissionRate", emission_rate_);
    b.Value("startLifetime", start_lifetime_);
    b.Value("startSpeed", start_speed_);
    b.Value("startSize", start_size_);
    b.Value("startRotation", start_rotation_);
    b.Value("startColor", start_color_);
    b.Value("maxParticles", max_particles_);
    b.Operation("Play", &ParticleSystem::Play);
    // Stop takes an optional mode, so it binds through a call.
    b.Operation("Stop", [this] { Stop(); });
}

// Repeats the setters' limits for values that came in through Bind. A lifetime of -2 becomes 0,
// while NaN becomes 5.
void ParticleSystem::Sanitize() {
    duration_ = Clean(duration_, kMinDuration, kLargest, 5);
    emission_rate_ = Clean(emission_rate_, 0, kLargest, 0);
    start_lifetime_ = Clean(start_lifetime_, 0, kLargest, 5);
    start_speed_ = Clean(start_speed_, -kLargest, kLargest, 0);
    start_size_ = Clean(start_size_, 0, kLargest, 0);
    start_rotation_ = Clean(start_rotation_, -kLargest, kLargest, 0);
    max_particles_ = std::clamp(max_particles_, 0, kMaxParticlesLimit);
}

void ParticleSystem::Awake() {
    Sanitize();
}

void ParticleSystem::OnEnable() {
    if (!play_on_awake_) return;
    // Particles left from before the system was disabled do not carry over into the new run.
    particles_.clear();
    Restart();
}

// ---- control ---------------------------------------------------------------------

void ParticleSystem::Restart() {
    playing_ = true;
    emitting_ = true;
    paused_ = false;
    time_ = 0;
    emit_credit_ = 0;
}

void ParticleSystem::Play() {
    RecordCall("Play");
    // A paused system that is still playing continues with its time and credit intact. One that
    // was stopped and then paused while its last particles flew falls through to Restart.
    if (paused_) {
        paused_ = false;
        if (playing_) return;
    }
    if (playing_) return;
    Restart();
}

void ParticleSystem::Stop(ParticleStop mode) {
    RecordCall(mode == ParticleStop::EmittingAndClear ? "Stop:clear" : "Stop");
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    time_ = 0;
    emit_credit_ = 0;
    if (mode == ParticleStop::EmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause() {
    RecordCall("Pause");
    // With nothing playing and no particle alive, the call is recorded but sets no flag.
    if (IsAlive()) paused_ = true;
}

void ParticleSystem::Clear() {
    RecordCall("Clear");
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    RecordCall("Emit:" + std::to_string(count));
    // Measured once before the loop, since Spawn changes the count. With 998 of 1000 alive,
    // Emit(5) adds 2; a negative count or a full system adds none.
    int room = max_particles_ - ParticleCount();
    for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleSystem::Spawn() {
    float angle = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    Particle particle;
    particle.velocity = Vec2(std::cos(angle), std::sin(angle)) * start_speed_;
    particle.lifetime = start_lifetime_;
    particle.size = start_size_;
    particle.rotation = start_rotation_;
    particle.color = start_color_;
    particles_.push_back(particle);
}

void ParticleSystem::Update() {
    if (paused_) return;
    const float dt = GetWorld().GetTime().DeltaTime();

    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.position += particle.velocity * dt;
    }
    // Done before the births, so the expired free their room in the same frame. A newborn is first
    // aged in the next Update, so even a lifetime of 0 lasts until then.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        // A system that does not loop emits only up to the end of its duration.
        float active = loop_ ? dt : std::clamp(duration_ - time_, 0.0f, dt);
        // The fraction carries over between frames: at 10 per second and a step of 0.25, 2.5 are
        // owed, so 2 are born and 0.5 stays; the next step makes 3.
        emit_credit_ += emission_rate_ * active;
        float whole = std::floor(emit_credit_);
        emit_credit_ -= whole;
        // Capped while still a float, because converting one beyond int's range is undefined.
        int births = static_cast<int>(std::min(whole, static_cast<float>(kMaxParticlesLimit)));
        // Births that find no room are dropped, not owed for later.
        births = std::min(births, max_particles_ - ParticleCount());
        for (int i = 0; i < births; ++i) Spawn();

        time_ += dt;
        if (time_ >= duration_) {
            if (loop_) {
                // Keeps the overshoot, so cycles do not drift: with a duration of 5, a time of 5.2
                // becomes 0.2.
                time_ = std::fmod(time_, duration_);
            } else {
                time_ = duration_;
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// ---- properties ---------------------------------------------------------------------

void ParticleSystem::SetDuration(float seconds) {
    duration_ = Clean(seconds, kMinDuration, kLargest, 5);
}
void ParticleSystem::SetEmissionRate(float per_second) {
    emission_rate_ = Clean(per_second, 0, kLargest, 0);
}
void ParticleSystem::SetStartLifetime(float seconds) {
    start_lifetime_ = Clean(seconds, 0, kLargest, 5);
}
void ParticleSystem::SetStartSpeed(float units_per_second) {
    start_speed_ = Clean(units_per_second, -kLargest, kLargest, 0);
}
void ParticleSystem::SetStartSize(float size) {
    start_size_ = Clean(size, 0, kLargest, 0);
}
void ParticleSystem::SetStartRotation(float radians) {
    start_rotation_ = Clean(radians, -kLargest, kLargest, 0);
}
void ParticleSystem::SetMaxParticles(int count) {
    max_particles_ = std::clamp(count, 0, kMaxParticlesLimit);
}

}  // namespace engine

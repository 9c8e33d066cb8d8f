/*
 * Drives a particle emitter through a hand-stepped World and checks how many particles live, when
 * emission ends and which calls get recorded. The fixture seeds the shared random source and
 * builds one emitter at 10 particles a second with a 2 second lifetime, so expected counts follow
 * from rate and elapsed time. Tests change settings first, then play, step and read. The same-seed
 * test builds worlds of its own, so the fixture's emitter plays no part in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/ParticleSystem.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystemTest() {
        Random::Seed(7);
        system = world.CreateNode("Light")->AddComponent<ParticleSystem>();
        // The default is to play on awake, which would start emission without the test's own Play.
        system->SetPlayOnAwake(false);
        system->SetEmissionRate(10);
        system->SetStartLifetime(2);
    }
    World world;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
    system->Play();
    world.StepSeconds(1);
    EXPECT_NEAR(system->ParticleCount(), 10, 1);
    // After 5 s about 50 particles were born, but those from the first 3 s have outlived their 2
    // s, which leaves about 20.
    world.StepSeconds(4);
    // Births and deaths balance at rate x lifetime.
    EXPECT_NEAR(system->ParticleCount(), 20, 1);
    for (const Particle& p : system->Particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [this] {
        // Seeding inside the lambda puts both runs at the same random state; seeding once outside
        // would let the second run continue the first one's sequence.
        Random::Seed(42);
        World other;
        auto* emitter = other.CreateNode("Sparkle")->AddComponent<ParticleSystem>();
        other.StepSeconds(0.5);
        std::vector<float> xs;
        for (const Particle& p : emitter->Particles()) xs.push_back(p.position.x);
        return xs;
    };
    std::vector<float> first = run();
    EXPECT_FALSE(first.empty());  // plays on awake by default
    EXPECT_EQ(first, run());
}

TEST_F(ParticleSystemTest, AOneOffSystemStopsEmittingAtItsDurationThenEnds) {
    system->SetLoop(false);
    system->SetDuration(1);
    system->SetStartLifetime(0.5f);
    system->Play();
    world.StepSeconds(0.5);
    EXPECT_TRUE(system->IsEmitting());
    // The clock now reads 1.1 s: emission ended at 1 s, while a particle born just before that
    // lives until about 1.5 s. The last step, to 1.7 s, outlasts it.
    world.StepSeconds(0.6);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());  // its last particles still fly
    EXPECT_GT(system->ParticleCount(), 0);
    world.StepSeconds(0.6);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StopPauseClearAndEmitAreRecorded) {
    system->Play();
    world.StepSeconds(1);
    int count = system->ParticleCount();
    system->Pause();
    world.StepSeconds(1);
    EXPECT_EQ(system->ParticleCount(), count);
    EXPECT_FALSE(system->IsPlaying());
    system->Play();  // resumes
    EXPECT_TRUE(system->IsEmitting());

    system->Stop();
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsAlive());  // the live particles run out
    // The oldest particles are about 1.5 s old here, still short of their 2 s lifetime.
    world.StepSeconds(0.5);
    EXPECT_GT(system->ParticleCount(), 0);
    system->Stop(ParticleStop::EmittingAndClear);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());

    system->SetMaxParticles(5);
    // The cap of 5 limits what is born, while the record keeps the requested 8.
    system->Emit(8);
    EXPECT_EQ(system->ParticleCount(), 5);
    system->Clear();
    EXPECT_EQ(system->Calls(),
              (Strings{"Play", "Pause", "Play", "Stop", "Stop:clear", "Emit:8", "Clear"}));
}

TEST_F(ParticleSystemTest, BadSettingsAreKeptInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    system->SetDuration(0);
    EXPECT_GT(system->Duration(), 0.0f);
    // NaN fails every ordered comparison, so a plain min/max clamp could let it through; the
    // expected result is a rate of 0.
    system->SetEmissionRate(nan);
    EXPECT_EQ(system->EmissionRate(), 0.0f);
    system->SetStartSize(-3);
    EXPECT_EQ(system->StartSize(), 0.0f);
    system->SetMaxParticles(1 << 30);
    EXPECT_EQ(system->MaxParticles(), ParticleSystem::kMaxParticlesLimit);
    system->SetStartRotation(1.5f);
    system->SetStartColor(Color{1, 0, 0, 1});
    system->Emit(1);
    EXPECT_EQ(system->Particles()[0].rotation, 1.5f);
    EXPECT_EQ(system->Particles()[0].color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace engine

#include "engine/Random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

// xoshiro256** (Blackman and Vigna): small, fast and well distributed; its
// state is filled from the seed by splitmix64 so that any seed, 0 included,
// gives a good state.
class Generator {
  public:
    Generator() {
        std::random_device device;
        std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        Seed(seed);
    }

    void Seed(std::uint64_t seed) {
        for (auto& word : state_) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t Next() {
        const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = RotateLeft(state_[3], 45);
        return result;
    }

  private:
    static std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state_[4];
};

std::mutex& GeneratorMutex() {
    static std::mutex mutex;
    return mutex;
}

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::lock_guard lock(GeneratorMutex());
    TheGenerator().Seed(seed);
}

std::uint64_t Random::Next() {
    std::lock_guard lock(GeneratorMutex());
    return TheGenerator().Next();
}

int Random::Range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Values below 2^64 mod span would make the low results more likely;
    // drawing again when one comes up keeps every result equally likely.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t x = Next();
    while (x < threshold) x = Next();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine

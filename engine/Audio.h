#pragma once

// Sound output (to be completed).

namespace engine {

class World;

class AudioSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}

private:
    [[maybe_unused]] World& world_;
};

}  // namespace engine

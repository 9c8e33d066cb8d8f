#include "engine/Input.h"

#include "engine/World.h"

namespace engine {

struct InputSystem::QueuedEvent {};
struct InputSystem::PointerState {};

InputSystem::InputSystem(World& world) : world_(world) {}
InputSystem::~InputSystem() = default;
void InputSystem::Process() {}

}  // namespace engine

#pragma once

// Turns SDL's mouse, touch and keyboard events into the world's input
// (engine/Input.h). Positions become screen pixels with y up, in the
// renderer's output (a HiDPI window has more pixels than window points):
//   mouse (left button)     Press / Move / Release with kMousePointerId; the
//                           mouse events SDL makes up from touches are ignored,
//                           since the touches themselves arrive
//   touch                   Press / Move / Release with pointer ids 0, 1, 2 ...
//                           (the lowest id free when the finger went down)
//   typed text              InputSystem::Type; Return submits, Backspace
//                           removes the last character of the selected field

#include <SDL.h>

#include <vector>

#include "engine/Math.h"

namespace engine {

class World;

class SdlPointerInput {
  public:
    // Queues what the event means for `world`. `window_size` is the window in
    // its own coordinates, `output_size` in pixels. True when the event asks
    // the client to quit.
    bool Handle(const SDL_Event& event, World& world, Vec2 window_size, Vec2 output_size);

    // Touches currently down.
    int FingersDown() const { return static_cast<int>(fingers_.size()); }

  private:
    struct Finger {
        SDL_FingerID finger = 0;
        int pointer_id = 0;
    };
    // The pointer id of a finger; a new finger takes the lowest free id.
    int PointerFor(SDL_FingerID finger, bool pressing);
    void Forget(SDL_FingerID finger);

    std::vector<Finger> fingers_;
};

}  // namespace engine

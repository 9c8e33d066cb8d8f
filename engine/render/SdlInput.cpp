/*
 * Translates one SDL event at a time into calls on the world's InputSystem. Handle scales mouse
 * positions from window to output units, flips y, and passes press, move and release on with a
 * pointer id. The fingers that are down are kept in fingers_ from FINGERDOWN to FINGERUP, so a
 * touch keeps its id for its whole life.
 */
#include "engine/render/SdlInput.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"

namespace engine {

int SdlPointerInput::PointerFor(SDL_FingerID finger, bool pressing) {
    for (const Finger& f : fingers_) {
        if (f.finger == finger) return f.pointer_id;
    }
    // A motion or lift of a finger that was not seen going down gets a negative id, which Handle
    // drops by its id >= 0 test.
    if (!pressing) return -2;
    // With ids 0 and 2 in use the search stops at 1.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const Finger& f) { return f.pointer_id == id; })) {
        ++id;
    }
    fingers_.push_back({finger, id});
    return id;
}

void SdlPointerInput::Forget(SDL_FingerID finger) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.finger == finger; });
}

bool SdlPointerInput::Handle(const SDL_Event& event, World& world, Vec2 window_size,
                             Vec2 output_size) {
    InputSystem& input = world.Input();
    // A window 800 wide with an output of 1600 gives a factor of 2; a window size of zero falls
    // back to 1.
    const float sx = window_size.x > 0 ? output_size.x / window_size.x : 1.0f;
    const float sy = window_size.y > 0 ? output_size.y / window_size.y : 1.0f;
    auto mouse_point = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * sx, output_size.y - static_cast<float>(y) * sy};
    };
    auto finger_point = [&](const SDL_TouchFingerEvent& f) {
        // SDL gives touch positions as fractions of the window, so only the output size matters
        // here.
        return Vec2{f.x * output_size.x, (1.0f - f.y) * output_size.y};
    };

    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input.Press(mouse_point(event.button.x, event.button.y), kMousePointerId);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input.Release(mouse_point(event.button.x, event.button.y), kMousePointerId);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.Move(mouse_point(event.motion.x, event.motion.y), kMousePointerId);
            }
            break;
        case SDL_FINGERDOWN:
            input.Press(finger_point(event.tfinger), PointerFor(event.tfinger.fingerId, true));
            break;
        case SDL_FINGERMOTION:
            if (int id = PointerFor(event.tfinger.fingerId, false); id >= 0) {
                input.Move(finger_point(event.tfinger), id);
            }
            break;
        case SDL_FINGERUP:
            if (int id = PointerFor(event.tfinger.fingerId, false); id >= 0) {
                // The id is released before it is forgotten, after which the next finger may take
                // it.
                input.Release(finger_point(event.tfinger), id);
                Forget(event.tfinger.fingerId);
            }
            break;
        case SDL_TEXTINPUT:
            input.Type(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                input.Submit();
            } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
                if (auto* field = dynamic_cast<InputField*>(input.Selected())) field->Backspace();
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace engine

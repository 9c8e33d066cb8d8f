#pragma once

// Whether the screen may sleep. The start-up scene and some tables ask for it
// to stay awake; the window layer listens to Changed and tells the display
// (the screensaver is inhibited while the flag is set). Headless and in tests
// the flag is simply recorded.

#include "engine/Event.h"

namespace engine {

class ScreenAwake {
  public:
    void SetKeepAwake(bool keep_awake) {
        if (keep_awake == keep_awake_) return;
        keep_awake_ = keep_awake;
        Changed.Invoke(keep_awake_);
    }
    bool KeepAwake() const { return keep_awake_; }

    Event<bool> Changed;

  private:
    bool keep_awake_ = false;
};

}  // namespace engine

#pragma once

// The client's start-up and frame loop, behind main().
//
// RunClient loads the deployment settings, configures the network clients,
// opens the renderer (a window, or offscreen with --headless), loads the
// first scene and runs frames at the target frame rate with the real time
// that passed as each frame's delta, until the window closes, --frames
// frames have run or the --script has ended. It returns the process exit code:
//   0 done; 1 the renderer or the first scene could not start, or (headless)
//   a later scene could not be built; 2 bad command line, settings or script
//   file; 3 --check-server failed; 4 no window could
//   be opened (no usable display: try --headless); 5 a --script step failed
//   (the log says which line, and what was there instead).

#include "app/CommandLine.h"

namespace velkora {

int RunClient(const AppOptions& options);

// Registers every component type the client's scenes name: the engine's
// widgets and effects and each screen folder's. RunClient calls it; so do
// programs that load the client's scenes without running it (benchmarks).
void RegisterClientComponents();

}  // namespace velkora

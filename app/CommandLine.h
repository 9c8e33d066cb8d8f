#pragma once

// The velkora command line. UsageText (printed by --help) describes each
// option in a line or two, as below.
//
//   velkora [--settings FILE] [--scene NAME] [--assets DIR]
//           [--headless] [--frames N] [--screenshot FILE] [--size WxH]
//           [--fps N] [--fixed-step] [--dump-tree] [--check-server]
//           [--script FILE] [--startup-report] [--frame-report FILE]
//           [--full-redraw]
//
//   --settings FILE    deployment settings (see app/Settings.h)
//   --scene NAME       the first scene: "Main" is the game (the shell, then the
//                      lobby); the default "Sample" is the engine's sample screen
//   --assets DIR       the assets folder (scenes, prefabs, sprites, sounds, fonts)
//   --headless         no window, no display needed: draws offscreen
//   --frames N         stop after N frames (headless default: 3)
//   --screenshot FILE  write a PNG of the last frame
//   --size WxH         window or offscreen size in pixels (headless default
//                      1706x960, the reference canvas)
//   --fps N            target frame rate (default 60)
//   --fixed-step       every frame advances exactly 1/fps, without waiting
//                      (reproducible runs)
//   --dump-tree        print the node tree with its texts when the run ends
//   --check-server     download the server-address document of the settings
//                      and open the game-server connection it names, then log
//                      how that went; a failure ends the run at once with
//                      status 3 and its reason, and the run ends with 0 only
//                      when the server answered
//   --script FILE      run the steps of FILE (app/Script.h) and end when they
//                      end; with --headless on a fixed frame step. --frames
//                      then only caps the run (a script still running fails)
//   --startup-report   log each start-up milestone (lobby loaded, connected,
//                      signed in, balance shown) with its frame and the time
//                      since main, and end the run once the balance is shown
//   --frame-report FILE  write every frame's update and render time to FILE
//                      and log them per phase against the floor measured in
//                      the same run (app/FrameReport.h)
//   --full-redraw      headless: redraw every frame whole (for comparing with
//                      the partial redraw)

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velkora {

struct AppOptions {
    std::optional<std::filesystem::path> settings_file;
    std::string scene = "Sample";
    std::optional<std::filesystem::path> assets_dir;
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;
    int width = 0;  // 0: the default size
    int height = 0;
    int fps = 60;
    bool fixed_step = false;
    bool dump_tree = false;
    bool check_server = false;
    std::optional<std::filesystem::path> script;
    bool startup_report = false;
    std::optional<std::filesystem::path> frame_report;
    bool full_redraw = false;
    std::optional<std::filesystem::path> frame_clock;
    bool help = false;
};

// Parses the arguments after the program name. False with `error` set (the
// bad argument and what is expected) when they do not parse.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& options,
                      std::string& error);

// The usage text.
std::string UsageText();

}  // namespace velkora

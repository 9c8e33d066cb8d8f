/*
 * Turns the arguments into an AppOptions and holds the text that --help describes.
 * ParseCommandLine walks the list once, left to right, writing each option into the caller's
 * struct as soon as it is read. The first bad argument ends the walk with a message in error, and
 * options read before it stay set. Numbers go through ParseInt, which checks form and range
 * together, while paths and scene names are stored as given.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace velkora {
namespace {

// Accepts text only if all of it is one decimal number within low and high, both included.
// from_chars skips no spaces and takes no plus sign, and it reports empty or overflowing text
// through result. value is written only on success, so a caller's default survives a refusal.
bool ParseInt(const std::string& text, int low, int high, int& value) {
    int parsed = 0;
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops quietly at the first character that is not a digit: "60fps" gives 60 with
    // end at the 'f'. Comparing end with the end of the text is what refuses it.
    if (result != std::errc() || end != text.data() + text.size()) return false;
    if (parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

}  // namespace

std::string UsageText() {
    // Neighbouring literals join into one string, so every line needs its own \n. The defaults and
    // ranges quoted here are typed by hand: a change to AppOptions, to kDefaultHeadlessFrames or
    // to the limits in ParseCommandLine must be repeated here.
    return "usage: velkora [--settings FILE] [--scene NAME] [--assets DIR]\n"
           "               [--headless] [--frames N] [--screenshot FILE] [--size WxH]\n"
           "               [--fps N] [--fixed-step] [--dump-tree] [--check-server]\n"
           "               [--script FILE] [--startup-report] [--frame-report FILE]\n"
           "               [--full-redraw] [--frame-clock FILE]\n"
           "\n"
           "  --settings FILE    deployment settings (JSON: server-address document, country\n"
           "                     look-up, version and bundle addresses, trusted CA file)\n"
           "  --scene NAME       the first scene; \"Main\" is the game (the shell, then the\n"
           "                     lobby); the default, \"Sample\", is the engine's sample screen\n"
           "  --assets DIR       the assets folder (scenes, prefabs, sprites, sounds, fonts)\n"
           "  --headless         no window and no display needed: draws offscreen\n"
           "  --frames N         stop after N frames (headless default: 3)\n"
           "  --screenshot FILE  write a PNG of the last frame when the run ends\n"
           "  --size WxH         window or offscreen size in pixels (default 1706x960)\n"
           "  --fps N            target frame rate, 1 to 1000 (default 60)\n"
           "  --fixed-step       every frame advances exactly 1/fps, without waiting\n"
           "  --dump-tree        print the node tree with its texts when the run ends\n"
           "  --check-server     download the server-address document, open the game-server\n"
           "                     connection it names and log how that went\n"
           "  --script FILE      run the steps of FILE (waits, taps, typing, screenshots,\n"
           "                     checks) and end when they end; --frames then only caps it\n"
           "  --startup-report   log each start-up milestone with its frame and time, and\n"
           "                     end once the signed-in balance is shown\n"
           "  --frame-report FILE  write every frame's update and render time to FILE, and log\n"
           "                     them per phase against a full-screen copy timed in the run\n"
           "  --full-redraw      headless: redraw every frame whole (to compare with the\n"
           "                     partial redraw)\n"
           "  --frame-clock FILE  headless, with --script: publish the frame clock in FILE\n"
           "                     for a local peer whose waits follow it (velkora-peer\n"
           "                     --frame-clock FILE); waits then run in real time only\n"
           "                     while the network is busy (a frame just sent, an answer\n"
           "                     owed) or a timed push is due\n"
           "  --help, -h         print this text\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& options,
                      std::string& error) {
    // The loop goes by index because value() moves i past the argument it consumes. A repeated
    // option overwrites the earlier one, so the last wins.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            // In "--frames --headless" the second word counts as a missing value, not as the value
            // of --frames. Only a double dash is refused here: "--frames -5" gets through and
            // fails later on ParseInt's lower limit.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad argument behind it still makes the whole call
            // fail.
            options.help = true;
        } else if (arg == "--settings") {
            if (!value(v)) return false;
            options.settings_file = v;
        } else if (arg == "--scene") {
            if (!value(v)) return false;
            options.scene = v;
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            options.assets_dir = v;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            // Parsed into a local because options.frames is an optional: left empty, it lets
            // RunClient choose the limit. Zero is refused since RunClient uses 0 for "no limit".
            int frames = 0;
            if (!value(v)) return false;
            if (!ParseInt(v, 1, 100000000, frames)) {
                error = "--frames takes a whole number of frames, at least 1";
                return false;
            }
            options.frames = frames;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            options.screenshot = v;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // Splits at the first lowercase x: "1706x960" gives 1706 and 960. "x960" fails on its
            // empty left half and "800x600x2" on the right half "600x2". Both halves must pass
            // before either option is written, so width and height change together.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 16384, w) ||
                !ParseInt(v.substr(x + 1), 16, 16384, h)) {
                error = "--size takes WIDTHxHEIGHT in pixels, like 1706x960";
                return false;
            }
            options.width = w;
            options.height = h;
        } else if (arg == "--fps") {
            if (!value(v)) return false;
            // Can write straight into the option, as ParseInt leaves it alone on failure. The
            // lower limit of 1 matters because RunClient divides by fps to get the frame time.
            if (!ParseInt(v, 1, 1000, options.fps)) {
                error = "--fps takes a frame rate from 1 to 1000";
                return false;
            }
        } else if (arg == "--fixed-step") {
            options.fixed_step = true;
        } else if (arg == "--dump-tree") {
            options.dump_tree = true;
        } else if (arg == "--check-server") {
            options.check_server = true;
        } else if (arg == "--script") {
            if (!value(v)) return false;
            options.script = v;
        } else if (arg == "--startup-report") {
            options.startup_report = true;
        } else if (arg == "--frame-report") {
            if (!value(v)) return false;
            options.frame_report = v;
        } else if (arg == "--full-redraw") {
            options.full_redraw = true;
        } else if (arg == "--frame-clock") {
            if (!value(v)) return false;
            options.frame_clock = v;
        } else {
            // Words without a dash end up here too, since no option takes a positional argument.
            error = "unknown argument " + arg;
            return false;
        }
    }
    // Only single arguments have been judged. How options combine is settled in RunClient, which
    // for example ignores --frame-clock with a warning unless the run is headless and scripted.
    return true;
}

}  // namespace velkora

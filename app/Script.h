#pragma once

// --script FILE: a short list of steps that drives the running client the
// way a player would, against the real scenes and server link. Used by
// `make run DEMO=name`, by the app-level tests and to reproduce a fault.
//
// One step a line; `#` starts a comment line; blank lines are skipped. A
// node path or a text with spaces or quotes is written in double quotes,
// with \" and \\ inside. Paths are node paths from a root ("Lobby/Center/Games/TLMN").
//
//   wait SECONDS                       let that much frame-clock time pass
//   wait-until PATH [within SECONDS]   until the node exists and is shown
//   wait-until PATH "TEXT" [within S]  until it is shown with that text
//   wait-until PATH clickable [within S]  until a tap would reach it and act
//   wait-until PATH picture "NAME" [within S]  until its Image shows that sprite
//   wait-until scene NAME [within S]   until NAME is the active scene
//   click PATH                         tap the centre of the node
//   drag PATH TARGET                   press the node's centre, move onto the
//                                      centre of TARGET and let go there
//   type PATH "TEXT"                   tap an input field, then type TEXT
//   screenshot FILE                    write a PNG of the last frame
//   dump [FILE]                        write the node tree (stdout without FILE)
//   open SCENE                         load a scene, as a screen the client
//                                      does not have yet (the table list) would
//   expect PATH "TEXT"                 the node is shown with exactly TEXT
//   expect PATH shown | hidden         the node is shown (active) or not
//   expect PATH clickable              a tap at its centre would reach it and
//                                      its widget is switched on
//   expect PATH picture "NAME"         the node is shown and its Image shows
//                                      the sprite NAME (a card's face after a deal)
//   expect scene NAME                  NAME is the active scene
//   report NAME                        the frames from here on are reported
//                                      as NAME by --frame-report (a phase to
//                                      measure: a still lobby, a deal)
//
// A node's text is what its Text shows (mark-up removed), or an input
// field's text. What a script types into a password or pin field (or at a
// field that is not there), or expects of one, is masked in the log and in
// failures. `wait-until` gives up after 10 s of frame time unless `within`
// says otherwise; a headless script run paces those waits at the real frame
// rate, so the server has real time to answer, and a `wait` too while a
// request is unanswered; it runs every other step on the fixed frame clock,
// as fast as it can. With --frame-clock the local peer's timed pushes follow
// the frame clock, and a wait-until is paced only while the network is busy
// (a download, the connection opening, an answer owed to a frame the peer has
// not read yet) or a push has just fallen due.
//
// A click fails, naming what lies on top, when the node's centre is covered
// by something else; the tap is never delivered to whatever covers it. It
// fails too when the node's widget is switched off: a script waits for the
// server's answer that turns a button on with `wait-until PATH clickable`. A
// failed step reads "FILE:LINE: step: what was there instead". A failed
// expect is noted and the script goes on, so one run shows every covered
// button; any other failed step ends the run. Either way the run fails.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class World;
}  // namespace engine

namespace velkora {

struct ScriptStep {
    enum class Kind { Wait, WaitUntil, Click, Drag, Type, Screenshot, Dump, Expect, Open, Report };
    // What a wait-until or an expect looks at.
    enum class Check { Shown, Hidden, Clickable, Text, Picture, Scene };

    Kind kind = Kind::Wait;
    Check check = Check::Shown;
    int line = 0;
    std::string source_text;  // the line as written, for the log and errors
    std::string path;         // node path, the scene name for Check::Scene, or a report's name
    std::string text;         // the text or sprite to see, or the text to type
    double seconds = 0;       // wait: how long; wait-until: how long at most
    std::filesystem::path file;
};

struct Script {
    std::string source;  // the file name, for messages
    std::vector<ScriptStep> steps;
};

// Reads the steps of `text`. False with `error` ("SOURCE:LINE: what is
// wrong and what is expected") when a line does not parse.
bool ParseScript(std::string_view text, const std::string& source, Script& script,
                 std::string& error);
// The same for a file.
bool LoadScript(const std::filesystem::path& file, Script& script, std::string& error);

// Runs a script against a world, frame by frame: after each World::Step the
// loop calls Advance with that frame's delta, and the runner carries out
// every step that can run now, up to the next one that needs frames (a wait,
// or the frame that delivers a tap).
class ScriptRunner {
  public:
    struct Outputs {
        // Writes a PNG of the last frame; false when it could not.
        std::function<bool(const std::filesystem::path&)> screenshot;
        // Where `dump` without a file writes.
        std::ostream* dump = nullptr;
        // True while a request to the server still waits for its answer
        // (may be empty: no server).
        std::function<bool()> awaiting_server;
    };

    ScriptRunner(Script script, engine::World& world, Outputs outputs);

    void Advance(double frame_seconds);

    bool Done() const { return stopped_ || next_ >= script_.steps.size(); }
    bool Failed() const { return !failures_.empty(); }
    // One line per failed step: "FILE:LINE: step: what was there instead".
    const std::vector<std::string>& Failures() const { return failures_; }
    // True while a wait-until waits for something from outside the frame
    // clock (a server answer), or a wait runs while a request is still
    // unanswered: the loop then runs frames at the real rate, so the answer a
    // fixed wait after a tap counts on has real time to come.
    bool WaitingForOutside() const;
    // The name of the last `report` step run; empty before the first.
    const std::string& ReportName() const { return report_name_; }

  private:
    // Runs one step; false when it needs more frames first.
    bool Run(const ScriptStep& step);
    bool RunClick(const ScriptStep& step);
    bool RunDrag(const ScriptStep& step);
    bool RunType(const ScriptStep& step);
    // "" when the check holds, otherwise what is there instead.
    std::string CheckProblem(const ScriptStep& step) const;
    // Notes the failure; a step other than expect also ends the run.
    void Fail(const ScriptStep& step, const std::string& what);
    // The step's line for the log and failures, with the text masked where it
    // goes into (or is expected of) a password or pin field, or is typed at a
    // field that is not there.
    std::string LoggedSource(const ScriptStep& step) const;

    Script script_;
    engine::World& world_;
    Outputs outputs_;
    std::size_t next_ = 0;
    int phase_ = 0;         // 0: the current step has not begun; then per step
    double elapsed_ = 0;    // frame time spent in the current step
    std::vector<std::string> failures_;
    bool stopped_ = false;
    std::string report_name_;
};

// What a node shows for a script: its Text's visible text, or an input
// field's text; nullopt when it has neither.
std::optional<std::string> ShownText(const engine::Node& node);

}  // namespace velkora

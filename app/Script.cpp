/*
 * Parses a line-based script into steps and carries them out against a running world. Text goes
 * through Trimmed, Tokenize and ParseStep into a Script, which ScriptRunner then works through,
 * one Advance call per frame. The runner's state is the index next_, the progress phase_ and the
 * time elapsed_ within the current step; the last two start again at 0 for each step. Run returns
 * true when a step is finished, and false when it needs another frame or has ended the run. Checks
 * and taps look their nodes up by path when they run, so no node pointer is kept between frames.
 */
#include "app/Script.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/TreeDump.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace velkora {
namespace {

constexpr double kDefaultWaitLimitSeconds = 10.0;
constexpr double kLongestWaitSeconds = 3600.0;
// Frame deltas are floats: a wait of 0.5 s at 60 fps ends on its 30th frame.
constexpr double kTimeSlack = 1e-4;

// The quoted flag outlives the quotes themselves, so that ParseStep can tell the keyword shown
// from the text "shown".
struct Token {
    std::string value;
    bool quoted = false;
};

// Splits a line at spaces; "..." is one token, with \" and \\ inside.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token token;
        // A quote opens a quoted token only at a token's start; in the middle of a bare word it is
        // an ordinary character. The closing quote ends the token at once, so "a"b gives two
        // tokens.
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.value += line[i++];
                } else {
                    token.value += c;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed; end it with \"";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') token.value += line[i++];
        }
        // Also reached for "", which gives an empty token and still counts as an argument.
        tokens.push_back(std::move(token));
    }
    return true;
}

// The number must fill the whole text, so "0.5s" is refused. On failure `seconds` keeps its old
// value.
bool ParseSeconds(const std::string& text, double& seconds) {
    double value = 0;
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result != std::errc() || end != text.data() + text.size()) return false;
    // Written as a negated range so that NaN, which from_chars accepts and which fails both
    // comparisons, is refused as well.
    if (!(value >= 0 && value <= kLongestWaitSeconds)) return false;
    seconds = value;
    return true;
}

bool IsWord(const Token& token, std::string_view word) {
    return !token.quoted && token.value == word;
}

// Reads one step from its tokens (the first is the step's name).
bool ParseStep(const std::vector<Token>& tokens, ScriptStep& step, std::string& error) {
    // Needs at least one token. ParseScript ensures it by skipping lines that are empty after
    // trimming.
    const std::string& name = tokens[0].value;
    const std::size_t count = tokens.size();
    // Counts include the step's name, so "click PATH" is 2 and "dump [FILE]" is 1 to 2.
    auto expect_count = [&](std::size_t low, std::size_t high, const char* form) {
        if (count >= low && count <= high) return true;
        error = "write it as: " + std::string(form);
        return false;
    };
    if (name == "wait") {
        step.kind = ScriptStep::Kind::Wait;
        if (!expect_count(2, 2, "wait SECONDS")) return false;
        if (!ParseSeconds(tokens[1].value, step.seconds)) {
            error = "wait takes seconds from 0 to 3600, like 0.5";
            return false;
        }
        return true;
    }
    if (name == "wait-until" || name == "expect") {
        const bool wait = name == "wait-until";
        step.kind = wait ? ScriptStep::Kind::WaitUntil : ScriptStep::Kind::Expect;
        const char* form = wait ? "wait-until PATH [\"TEXT\" | shown | hidden | clickable | "
                                  "picture \"NAME\"] [within SECONDS], or "
                                  "wait-until scene NAME [within SECONDS]"
                                : "expect PATH \"TEXT\", expect PATH shown|hidden|clickable, "
                                  "expect PATH picture \"NAME\", or expect scene NAME";
        // `end` is the number of tokens left once a trailing "within SECONDS" is taken off. For
        // wait-until A "x" within 20 the count is 5 and `end` becomes 3, so the tests below see
        // the same shape with or without a limit.
        std::size_t end = count;
        // An expect gets this value too, but it checks once and does not read it.
        step.seconds = kDefaultWaitLimitSeconds;
        if (wait && count >= 2 && IsWord(tokens[count - 2], "within")) {
            if (!ParseSeconds(tokens[count - 1].value, step.seconds)) {
                error = "within takes seconds from 0 to 3600, like 20";
                return false;
            }
            end = count - 2;
        }
        // Picture is the one form with a fourth token, so the upper limit below rises to 4 for it
        // alone.
        const bool picture = end == 4 && IsWord(tokens[2], "picture");
        if (end < 2 || end > (picture ? 4 : 3)) {
            error = std::string("write it as: ") + form;
            return false;
        }
        // Only the bare word means the scene check; a root node of that name can still be reached
        // by writing its path in quotes.
        if (IsWord(tokens[1], "scene")) {
            if (end != 3) {
                error = std::string("name the scene: ") + form;
                return false;
            }
            step.check = ScriptStep::Check::Scene;
            step.path = tokens[2].value;
            return true;
        }
        step.path = tokens[1].value;
        // A wait-until with a path alone means shown. An expect has no such default and must name
        // its check.
        if (end == 2) {
            if (!wait) {
                error = std::string("say what to expect: ") + form;
                return false;
            }
            step.check = ScriptStep::Check::Shown;
        } else if (IsWord(tokens[2], "shown")) {
            step.check = ScriptStep::Check::Shown;
        } else if (IsWord(tokens[2], "hidden")) {
            step.check = ScriptStep::Check::Hidden;
        } else if (IsWord(tokens[2], "clickable")) {
            step.check = ScriptStep::Check::Clickable;
        } else if (picture && tokens[3].quoted) {
            // An unquoted picture name matches neither this branch nor the text one, as tokens[2]
            // is then the bare word picture, so it ends in the double-quotes error.
            step.check = ScriptStep::Check::Picture;
            step.text = tokens[3].value;
        } else if (tokens[2].quoted) {
            step.check = ScriptStep::Check::Text;
            step.text = tokens[2].value;
        } else {
            error = "write the text in double quotes: " + std::string(form);
            return false;
        }
        return true;
    }
    if (name == "click") {
        step.kind = ScriptStep::Kind::Click;
        if (!expect_count(2, 2, "click PATH")) return false;
        step.path = tokens[1].value;
        return true;
    }
    if (name == "drag") {
        step.kind = ScriptStep::Kind::Drag;
        if (!expect_count(3, 3, "drag PATH TARGET")) return false;
        step.path = tokens[1].value;
        // The drop target travels in `text`, and RunDrag looks it up as a second node path.
        step.text = tokens[2].value;
        return true;
    }
    if (name == "type") {
        step.kind = ScriptStep::Kind::Type;
        if (!expect_count(3, 3, "type PATH \"TEXT\"")) return false;
        step.path = tokens[1].value;
        step.text = tokens[2].value;
        return true;
    }
    if (name == "screenshot") {
        step.kind = ScriptStep::Kind::Screenshot;
        if (!expect_count(2, 2, "screenshot FILE")) return false;
        step.file = tokens[1].value;
        return true;
    }
    if (name == "dump") {
        step.kind = ScriptStep::Kind::Dump;
        if (!expect_count(1, 2, "dump [FILE]")) return false;
        if (count == 2) step.file = tokens[1].value;
        return true;
    }
    if (name == "open") {
        step.kind = ScriptStep::Kind::Open;
        if (!expect_count(2, 2, "open SCENE")) return false;
        step.path = tokens[1].value;
        return true;
    }
    if (name == "report") {
        step.kind = ScriptStep::Kind::Report;
        if (!expect_count(2, 2, "report NAME")) return false;
        step.path = tokens[1].value;
        return true;
    }
    error = "unknown step \"" + name +
            "\"; the steps are wait, wait-until, click, drag, type, screenshot, dump, expect, open "
            "and report";
    return false;
}

std::string Trimmed(std::string_view line) {
    // The carriage return goes too, so scripts with Windows line ends parse the same.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return std::string(line);
}

}  // namespace

bool ParseScript(std::string_view text, const std::string& source, Script& script,
                 std::string& error) {
    script.source = source;
    // Steps from an earlier parse are dropped. After a failed parse the script holds just the
    // steps before the bad line.
    script.steps.clear();
    int line_number = 0;
    std::size_t start = 0;
    // With <= the piece after the last newline is read too; when it is empty it is skipped below.
    // For "a\nb", of size 3, start goes 0, 2, 4 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        ++line_number;
        // A # counts as a comment only at the start of the trimmed line; later in a line it is
        // part of a token. Skipped lines still raise line_number, so messages match the file.
        if (line.empty() || line.front() == '#') continue;
        std::vector<Token> tokens;
        ScriptStep step;
        std::string problem;
        if (!Tokenize(line, tokens, problem) || !ParseStep(tokens, step, problem)) {
            error = source + ":" + std::to_string(line_number) + ": " + problem;
            return false;
        }
        step.line = line_number;
        step.source_text = line;
        script.steps.push_back(std::move(step));
    }
    return true;
}

bool LoadScript(const std::filesystem::path& file, Script& script, std::string& error) {
    // Binary mode passes the bytes on unchanged; Trimmed deals with carriage returns.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file.string() + "; check the path";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), file.string(), script, error);
}

std::optional<std::string> ShownText(const engine::Node& node) {
    // Text comes first, so a node that has both components shows its Text, not the field's
    // content.
    if (const auto* text = node.GetComponent<engine::Text>()) return text->VisibleText();
    if (const auto* field = node.GetComponent<engine::InputField>()) return field->GetText();
    return std::nullopt;
}

namespace {

// Why a tap at the node's centre would do nothing, or empty when it would act:
// the centre lies off the screen (a player cannot reach it), something covers
// it, or the widget is switched off (a bet level, a send button before the
// server's answer turns it on).
std::string TapProblem(engine::World& world, const engine::Node& node) {
    const engine::Vec2 centre = engine::InputSystem::CentreOf(node);
    // Positions exactly on an edge still count as on the screen.
    if (centre.x < 0 || centre.y < 0 || centre.x > engine::kReferenceWidth ||
        centre.y > engine::kReferenceHeight) {
        return "its centre (" + std::to_string(static_cast<int>(centre.x)) + ", " +
               std::to_string(static_cast<int>(centre.y)) + ") lies off the screen (" +
               std::to_string(static_cast<int>(engine::kReferenceWidth)) + " x " +
               std::to_string(static_cast<int>(engine::kReferenceHeight)) + ")";
    }
    std::string problem = world.Input().ClickProblem(node);
    if (!problem.empty()) return problem;
    // A node without a Selectable passes here: being on the screen and free of a click problem is
    // then enough.
    const auto* widget = node.GetComponent<engine::Selectable>();
    if (widget && !widget->IsInteractable()) return "it is switched off (not interactable)";
    return {};
}

// A password or pin field: what a script types into it or expects of it is
// never written out, as the field itself shows it masked.
bool IsSecretField(const engine::Node* node) {
    const auto* field = node ? node->GetComponent<engine::InputField>() : nullptr;
    if (!field) return false;
    const engine::ContentType type = field->GetContentType();
    return type == engine::ContentType::Password || type == engine::ContentType::Pin;
}

constexpr const char* kMaskedText = "\"******\"";

}  // namespace

std::string ScriptRunner::LoggedSource(const ScriptStep& step) const {
    // A typed text, or one a wait-until or an expect looks for. Typing at a
    // field that is not there (yet) may have been meant for a password field.
    const bool typed = step.kind == ScriptStep::Kind::Type;
    // `check` keeps its default, Shown, for steps other than wait-until and expect, so a click or
    // drag leaves here without a node lookup.
    if (!typed && step.check != ScriptStep::Check::Text) return step.source_text;
    const engine::Node* node = world_.FindNode(step.path);
    if (!IsSecretField(node) && !(typed && !node)) return step.source_text;
    const std::string verb = step.source_text.substr(0, step.source_text.find(' '));
    // Tokenize has already removed the path's quotes and escapes, so a path with a space, quote or
    // backslash, or an empty one, has to be quoted again.
    const bool plain_path =
        step.path.find_first_of(" \"\\") == std::string::npos && !step.path.empty();
    return verb + " " + (plain_path ? step.path : QuotedText(step.path)) + " " + kMaskedText;
}

ScriptRunner::ScriptRunner(Script script, engine::World& world, Outputs outputs)
    : script_(std::move(script)), world_(world), outputs_(std::move(outputs)) {}

// In phase 0 the current step has not run yet, so there is nothing to wait for. The callback may
// be empty, hence the test before calling it.
bool ScriptRunner::WaitingForOutside() const {
    if (Done() || phase_ == 0) return false;
    switch (script_.steps[next_].kind) {
        case ScriptStep::Kind::WaitUntil: return true;
        case ScriptStep::Kind::Wait: return outputs_.awaiting_server && outputs_.awaiting_server();
        default: return false;
    }
}

void ScriptRunner::Advance(double frame_seconds) {
    if (Done()) return;
    // A step that starts during this call has used no frame time, so the delta counts only for one
    // begun in an earlier call. A wait therefore starts at 0 and gets its first delta on the next
    // call.
    if (phase_ > 0) elapsed_ += frame_seconds;
    while (!Done()) {
        const ScriptStep& step = script_.steps[next_];
        // Logs a step once. This relies on Run: when it returns false, it has either raised phase_
        // above 0 or stopped the run through Fail. A new step kind must keep to that, or its line
        // is logged on every frame.
        if (phase_ == 0) {
            engine::Log::Info("Script " + script_.source + ":" + std::to_string(step.line) + ": " +
                              LoggedSource(step));
        }
        if (!Run(step)) return;
        ++next_;
        phase_ = 0;
        // Time beyond a step's end is dropped, not carried over to the next step.
        elapsed_ = 0;
    }
}

void ScriptRunner::Fail(const ScriptStep& step, const std::string& what) {
    // The line goes through LoggedSource, because this string is both logged and kept in
    // failures_. `what` is added as it is, so callers must mask any secret in it themselves, as
    // CheckProblem does.
    std::string failure =
        script_.source + ":" + std::to_string(step.line) + ": " + LoggedSource(step) + ": " + what;
    engine::Log::Error("Script step failed: " + failure);
    failures_.push_back(std::move(failure));
    // With stopped_ set, Done is true and the loop in Advance ends. Advance does not step past the
    // failed step, as Run returns false for it.
    if (step.kind != ScriptStep::Kind::Expect) stopped_ = true;
}

std::string ScriptRunner::CheckProblem(const ScriptStep& step) const {
    // Must come before the node lookup, since `path` holds a scene name here and not a node path.
    if (step.check == ScriptStep::Check::Scene) {
        if (world_.ActiveSceneName() == step.path) return {};
        return "the active scene is " + QuotedText(world_.ActiveSceneName());
    }
    const engine::Node* node = world_.FindNode(step.path);
    // Applies to every node check, hidden included: a node that does not exist is a problem, not a
    // hidden node.
    if (!node) return world_.MissingNodeMessage(step.path);
    const bool shown = node->ActiveInHierarchy();
    switch (step.check) {
        case ScriptStep::Check::Shown:
            // ActiveSelf tells a node switched off itself from one that is off because of a
            // parent.
            return shown ? std::string() : node->ActiveSelf() ? "it is hidden (a parent is inactive)"
                                                              : "it is hidden";
        case ScriptStep::Check::Hidden:
            return shown ? "it is shown" : std::string();
        case ScriptStep::Check::Clickable:
            return TapProblem(world_, *node);
        case ScriptStep::Check::Text: {
            const std::optional<std::string> text = ShownText(*node);
            if (!text) return "it has no Text or InputField to show a text";
            // Masked before either message below is built, so that a password field's content gets
            // into neither.
            const std::string quoted = IsSecretField(node) ? kMaskedText : QuotedText(*text);
            // Tested before the text, so a hidden node fails even when its text matches.
            if (!shown) return "it is hidden (its text is " + quoted + ")";
            if (*text == step.text) return {};
            return IsSecretField(node)
                       ? "it holds another text (a password field's text is not shown)"
                       : "it shows " + quoted;
        }
        case ScriptStep::Check::Picture: {
            const auto* image = node->GetComponent<engine::Image>();
            if (!image) return "it has no Image to show a picture";
            if (!shown) return "it is hidden (its picture is " + QuotedText(image->ActiveSprite()) + ")";
            return image->ActiveSprite() == step.text
                       ? std::string()
                       : "it shows the picture " + QuotedText(image->ActiveSprite());
        }
        // Already answered at the top of the method.
        case ScriptStep::Check::Scene:
            break;
    }
    return {};
}

bool ScriptRunner::RunClick(const ScriptStep& step) {
    if (phase_ > 0) return true;  // the frame since delivered the tap
    engine::Node* node = world_.FindNode(step.path);
    if (!node) {
        Fail(step, world_.MissingNodeMessage(step.path));
        return false;
    }
    // Checked before the press, so a tap that would land on a covering node is not sent. There is
    // no retry: a script that has to wait for the node puts a wait-until first.
    const std::string problem = TapProblem(world_, *node);
    if (!problem.empty()) {
        Fail(step, "cannot click it: " + problem);
        return false;
    }
    const engine::Vec2 centre = engine::InputSystem::CentreOf(*node);
    world_.Input().PressAtCanvas(centre);
    world_.Input().ReleaseAtCanvas(centre);
    // Returning false with phase_ at 1 lets a frame pass; the next Advance finds the step done.
    // RunType builds on this value as well.
    phase_ = 1;
    return false;
}

bool ScriptRunner::RunDrag(const ScriptStep& step) {
    if (phase_ > 0) return true;  // the frame since delivered the drag
    engine::Node* node = world_.FindNode(step.path);
    engine::Node* target = world_.FindNode(step.text);
    if (!node || !target) {
        // Names the dragged node if that is missing, even when the target is missing too.
        Fail(step, world_.MissingNodeMessage(node ? step.text : step.path));
        return false;
    }
    // Only the start of the drag must be tappable; the target just has to exist.
    const std::string problem = TapProblem(world_, *node);
    if (!problem.empty()) {
        Fail(step, "cannot drag it: " + problem);
        return false;
    }
    world_.Input().DragOnCanvas(engine::InputSystem::CentreOf(*node), engine::InputSystem::CentreOf(*target), 8);
    phase_ = 1;
    return false;
}

// Takes three calls: phase 0 taps the field, phase 1 checks the focus and sends the text, phase 2
// finishes. Each gap is a frame in which the input can take effect.
bool ScriptRunner::RunType(const ScriptStep& step) {
    if (phase_ == 2) return true;  // the frame since delivered the text
    if (phase_ == 0) {
        engine::Node* node = world_.FindNode(step.path);
        // A missing node is let through on purpose, as RunClick reports it with the world's own
        // message.
        if (node && !node->GetComponent<engine::InputField>()) {
            Fail(step, "it has no InputField to type into");
            return false;
        }
        return RunClick(step);
    }
    // Looked up again, because the frame in between may have changed the tree.
    engine::Node* node = world_.FindNode(step.path);
    const auto* field = node ? node->GetComponent<engine::InputField>() : nullptr;
    if (!field || !field->IsFocused()) {
        Fail(step, "the tap did not start an edit (is the field interactable?)");
        return false;
    }
    world_.Input().Type(step.text);
    phase_ = 2;
    return false;
}

bool ScriptRunner::Run(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::Wait:
            phase_ = 1;
            // "wait 0" ends in the call that starts it, as 0 plus the slack is already enough.
            return elapsed_ + kTimeSlack >= step.seconds;
        case ScriptStep::Kind::WaitUntil: {
            // The check comes before the time limit, so a condition that already holds costs no
            // frame, and one that comes true on the last frame still passes.
            const std::string problem = CheckProblem(step);
            if (problem.empty()) return true;
            // The phase test gives even "within 0" one frame before it fails.
            if (phase_ > 0 && elapsed_ + kTimeSlack >= step.seconds) {
                std::ostringstream waited;
                waited << "still not so after " << step.seconds << " s: " << problem;
                Fail(step, waited.str());
                return false;
            }
            phase_ = 1;
            return false;
        }
        case ScriptStep::Kind::Expect: {
            const std::string problem = CheckProblem(step);
            if (!problem.empty()) Fail(step, problem);
            // True even after a failure, so that the run moves on to the next step.
            return true;
        }
        case ScriptStep::Kind::Click:
            return RunClick(step);
        case ScriptStep::Kind::Drag:
            return RunDrag(step);
        case ScriptStep::Kind::Type:
            return RunType(step);
        case ScriptStep::Kind::Screenshot: {
            // An unset screenshot callback counts as a failure, not as a step to skip.
            if (!outputs_.screenshot || !outputs_.screenshot(step.file)) {
                Fail(step, "the screenshot could not be written to " + step.file.string());
                return false;
            }
            return true;
        }
        case ScriptStep::Kind::Open:
            // The load happens at the end of this frame; a later wait-until sees the scene.
            world_.LoadScene(step.path);
            return true;
        case ScriptStep::Kind::Report:
            report_name_ = step.path;
            return true;
        case ScriptStep::Kind::Dump: {
            if (step.file.empty()) {
                // Uses the stream from Outputs when one is set, otherwise standard output.
                DumpTree(world_, outputs_.dump ? *outputs_.dump : std::cout);
                return true;
            }
            std::ofstream out(step.file);
            if (out) DumpTree(world_, out);
            if (!out) {
                Fail(step, "the tree could not be written to " + step.file.string());
                return false;
            }
            return true;
        }
    }
    return true;
}

}  // namespace velkora

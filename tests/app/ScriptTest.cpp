// The --script steps: how a script file reads, and how the runner drives a
// world on the fixed frame clock and says what was there when a step fails.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/SampleControl.h"
#include "engine/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace velkora {
namespace {

using Kind = ScriptStep::Kind;
using Check = ScriptStep::Check;

// EXPECT is used because ASSERT needs a function returning void. A script that fails to parse is
// therefore still returned, and callers check its size before they index into it.
Script Parsed(const std::string& text) {
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript(text, "t.script", script, error)) << error;
    return script;
}

TEST(ScriptParseTest, ReadsEveryStep) {
    const Script script = Parsed(
        "# sign in, then look\n"
        "\n"
        "wait 0.5\n"
        "wait-until Lobby/SignedInMark\n"
        "  wait-until \"Shell/Panels/My Panel\" \"Xin chào \\\"bạn\\\"\" within 20\r\n"
        "wait-until scene TableList within 3\n"
        "click Lobby/Center/Games/TLMN\n"
        "type Shell/NameInput \"demo user\"\n"
        "screenshot out/a.png\n"
        "dump\n"
        "dump out/tree.txt\n"
        "expect Lobby/Notice \"\"\n"
        "expect Lobby/Mailbox hidden\n"
        "expect Lobby/Mailbox \"shown\"\n"
        "expect scene Lobby\n"
        "wait-until Shell/Panels/ReportPanel hidden within 5\n"
        "wait-until ManBoard/HandArea/Row/Card12 picture \"3\" within 5\n"
        "report lobby-still\n");
    // Eighteen lines less the comment and the blank one leave 16 steps. The check is an ASSERT
    // because the lines below index up to s[15].
    ASSERT_EQ(script.steps.size(), 16u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s[0].seconds, 0.5);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, Kind::WaitUntil);
    EXPECT_EQ(s[1].check, Check::Shown);
    EXPECT_DOUBLE_EQ(s[1].seconds, 10.0) << "the default limit";
    EXPECT_EQ(s[2].path, "Shell/Panels/My Panel");
    EXPECT_EQ(s[2].check, Check::Text);
    // The parsed text has its escaped quotes resolved, while source_text below keeps the
    // backslashes as written. The indentation and the carriage return at the end of that line are
    // gone from source_text.
    EXPECT_EQ(s[2].text, "Xin chào \"bạn\"");
    EXPECT_DOUBLE_EQ(s[2].seconds, 20.0);
    EXPECT_EQ(s[2].source_text,
              "wait-until \"Shell/Panels/My Panel\" \"Xin chào \\\"bạn\\\"\" within 20");
    EXPECT_EQ(s[3].check, Check::Scene);
    // A scene check has no node, so path carries the scene name instead.
    EXPECT_EQ(s[3].path, "TableList");
    EXPECT_EQ(s[4].kind, Kind::Click);
    EXPECT_EQ(s[5].kind, Kind::Type);
    EXPECT_EQ(s[5].text, "demo user");
    EXPECT_EQ(s[6].file, "out/a.png");
    // A dump without a file name is valid and leaves file empty, which sends the tree to the
    // runner's output stream.
    EXPECT_TRUE(s[7].file.empty());
    EXPECT_EQ(s[8].file, "out/tree.txt");
    EXPECT_EQ(s[9].check, Check::Text);
    // An empty quoted text is a real expectation, that the node shows nothing, and so it still
    // gives a Text check.
    EXPECT_EQ(s[9].text, "");
    EXPECT_EQ(s[10].check, Check::Hidden);
    EXPECT_EQ(s[11].check, Check::Text) << "a quoted word is a text, not a keyword";
    EXPECT_EQ(s[12].kind, Kind::Expect);
    EXPECT_EQ(s[12].check, Check::Scene);
    EXPECT_EQ(s[13].kind, Kind::WaitUntil);
    EXPECT_EQ(s[13].check, Check::Hidden);
    EXPECT_DOUBLE_EQ(s[13].seconds, 5.0);
    EXPECT_EQ(s[14].check, Check::Picture);
    // A picture check keeps the picture's name in text, next to the node in path.
    EXPECT_EQ(s[14].text, "3");
    EXPECT_DOUBLE_EQ(s[14].seconds, 5.0);
    EXPECT_EQ(s[15].kind, Kind::Report);
    // The name of a report goes into path, since the step points at no node.
    EXPECT_EQ(s[15].path, "lobby-still");
}

TEST(ScriptParseTest, OpenNamesTheSceneToLoad) {
    const Script script = Parsed("open TLMN\n");
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].kind, Kind::Open);
    EXPECT_EQ(script.steps[0].path, "TLMN");
}

TEST(ScriptParseTest, ABadLineNamesItsNumberAndTheForm) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each error holds a part of the expected message. "wait -1" and "wait 1s" share the range
    // message, so a malformed number is reported like one out of range. A missing number after
    // "within" gives the form of the step, while a word there gives a message about seconds.
    for (const Case& c : {
             Case{"jump A/B", "t.script:2: unknown step \"jump\""},
             Case{"wait", "wait SECONDS"},
             Case{"wait -1", "from 0 to 3600"},
             Case{"wait 1s", "from 0 to 3600"},
             Case{"wait-until A within", "wait-until PATH"},
             Case{"wait-until A within soon", "within takes seconds"},
             Case{"wait-until A \"x\" extra", "wait-until PATH"},
             Case{"wait-until scene", "name the scene"},
             Case{"wait-until A demo", "double quotes"},
             Case{"expect A", "say what to expect"},
             Case{"expect A visible", "double quotes"},
             Case{"expect A picture 3", "double quotes"},
             Case{"expect A picture", "double quotes"},
             Case{"click", "click PATH"},
             Case{"type A", "type PATH \"TEXT\""},
             Case{"expect A \"open", "not closed"},
             Case{"dump a b", "dump [FILE]"},
             Case{"open", "open SCENE"},
             Case{"report", "report NAME"},
         }) {
        SCOPED_TRACE(c.line);
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(std::string("wait 1\n") + c.line + "\n", "t.script", script, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // rfind with position 0 matches at the very start, so this tests a prefix and not just a
        // mention somewhere.
        EXPECT_EQ(error.rfind("t.script:2: ", 0), 0u) << error;
    }
    Script script;
    std::string error;
    EXPECT_FALSE(LoadScript("no/such/file.script", script, error));
    EXPECT_NE(error.find("no/such/file.script"), std::string::npos) << error;
}

// Runs scripts against the sample scene, a frame at a time, as the client's
// loop does.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterSampleComponents(engine::ComponentRegistry::Global());
        t.LoadScene("Sample");
    }

    // Runs until the script ends; returns the frames it took.
    int Run(const std::string& text, int frame_limit = 2000) {
        // The callbacks and the stream pointer refer to this fixture's members, so a runner works
        // only as long as the fixture lives. The screenshot callback writes no file: it notes the
        // path and reports success.
        runner = std::make_unique<ScriptRunner>(
            Parsed(text), t.GetWorld(),
            ScriptRunner::Outputs{[this](const std::filesystem::path& file) {
                                      screenshots.push_back(file.string());
                                      return true;
                                  },
                                  &dumped, [this] { return awaiting_server; }});
        int frames = 0;
        // A first call with no time passed lets the script begin before any frame is stepped, so
        // steps that need no frame add nothing to the count.
        runner->Advance(0);
        paced.clear();
        // The limit ends a script that would never finish. The default of 2000 frames is about 33
        // seconds at 60 frames a second.
        while (!runner->Done() && frames < frame_limit) {
            // The pacing is asked before the step, so each entry tells how the frame about to run
            // would be timed.
            paced.push_back(runner->WaitingForOutside());
            t.Step();
            ++frames;
            // The runner gets the same fixed slice each frame however long the frame really took,
            // which makes the frame counts in these tests exact.
            runner->Advance(1.0 / engine::TestWorld::kFramesPerSecond);
        }
        return frames;
    }
    // The failures of a script that must fail, one a line.
    std::string FailureOf(const std::string& text) {
        Run(text);
        EXPECT_TRUE(runner->Failed());
        return Failures();
    }
    // Reads the runner of the latest run, so it needs a runner to have been made first.
    std::string Failures() const {
        std::string lines;
        for (const std::string& failure : runner->Failures()) lines += failure + "\n";
        return lines;
    }

    // Declared ahead of runner and therefore destroyed after it, since the runner works on this
    // world.
    engine::TestWorld t;
    std::unique_ptr<ScriptRunner> runner;
    // Paths and dumped text pile up over the runs of one test; of the recorded results, Run clears
    // just paced.
    std::vector<std::string> screenshots;
    std::ostringstream dumped;
    // The runner asks for this through a callback, so a test sets it here and the runner sees the
    // current value.
    bool awaiting_server = false;
    // Per frame of the last Run: whether the loop would pace it at the real rate.
    std::vector<bool> paced;
};

TEST_F(ScriptRunnerTest, DrivesTheScreenOnTheFrameClock) {
    const int frames = Run(
        "type Canvas/Panel/NameInput \"Lan Anh\"\n"
        "click Canvas/Panel/AddButton\n"
        "expect \"Canvas/Panel/List/Lan Anh/Label\" \"Lan Anh\"\n"
        "click Canvas/Panel/OptionToggle\n"
        "wait-until Canvas/Panel/Status \"Option off\"\n"
        "wait 0.5\n"
        "screenshot out/sample.png\n"
        "dump\n"
        "expect Canvas/Panel/List/RowTemplate hidden\n"
        "expect Canvas/Panel/AddButton clickable\n"
        "wait-until Canvas/Panel/NameInput clickable\n"
        "report sample-still\n"
        "expect scene Sample\n");
    ASSERT_FALSE(runner->Failed()) << Failures();
    EXPECT_TRUE(runner->Done());
    // The name given by the report step remains readable after the script has ended.
    EXPECT_EQ(runner->ReportName(), "sample-still");
    // A tap and the typing take a frame each, the click and toggle one each,
    // and half a second is 30 frames at 60 fps.
    EXPECT_EQ(frames, 2 + 1 + 1 + 30);
    EXPECT_EQ(screenshots, std::vector<std::string>{"out/sample.png"});
    // The dump step names no file, so its tree lands in this stream. It comes after the toggle was
    // clicked, hence the changed label.
    EXPECT_NE(dumped.str().find("Status  Text \"Option off\""), std::string::npos) << dumped.str();
}

TEST_F(ScriptRunnerTest, AFailedStepSaysWhatWasThere) {
    struct Case {
        const char* script;
        const char* failure;
    };
    for (const Case& c : {
             Case{"expect Canvas/Panel/Status \"Option off\"",
                  "t.script:1: expect Canvas/Panel/Status \"Option off\": it shows \"Option on\""},
             Case{"expect Canvas/Panel/Nope shown",
                  "No node \"Canvas/Panel/Nope\": \"Canvas/Panel\" exists and its children: "
                  "Title, NameInput"},
             Case{"expect Canvas/Panel/List/RowTemplate/Label \"Row\"",
                  "it is hidden (its text is \"Row\")"},
             Case{"expect Canvas/Panel shown\nexpect Canvas/Panel hidden", "t.script:2:"},
             Case{"expect Canvas/Panel \"x\"", "it has no Text or InputField"},
             Case{"expect Canvas/Panel/AddButton picture \"3\"", "it shows the picture \"\""},
             Case{"expect Canvas/Panel/Status picture \"3\"", "it has no Image"},
             Case{"expect scene Lobby", "the active scene is \"Sample\""},
             Case{"wait-until Canvas/Panel/Status \"Option off\" within 0.5",
                  "still not so after 0.5 s: it shows \"Option on\""},
             Case{"click Canvas/Panel/List/RowTemplate", "cannot click it: it is hidden"},
             Case{"expect Canvas/Panel/List/RowTemplate clickable", "it is hidden"},
             Case{"type Canvas/Panel/AddButton \"x\"", "it has no InputField"},
         }) {
        SCOPED_TRACE(c.script);
        EXPECT_NE(FailureOf(c.script).find(c.failure), std::string::npos) << Failures();
    }
}

TEST_F(ScriptRunnerTest, WhatGoesIntoAPasswordFieldIsMaskedInTheLogAndFailures) {
    // Both content types must mask, so the same script runs against each of them on the same
    // field.
    for (const engine::ContentType type :
         {engine::ContentType::Password, engine::ContentType::Pin}) {
        SCOPED_TRACE(std::string(engine::ToString(type)));
        auto* field = t.Get<engine::InputField>("Canvas/Panel/NameInput");
        // Empties what the previous round typed, so that the text found after the run proves this
        // round's typing.
        field->SetText("");
        field->SetContentType(type);
        // The log keeps growing over the rounds. Its length now marks where this round's part
        // begins.
        const std::size_t logged_before = t.Logs().Text().size();
        Run("type Canvas/Panel/NameInput \"246810\"\n"
            "expect Canvas/Panel/NameInput \"246810\"\n"
            "expect Canvas/Panel/NameInput \"135797\"\n"
            "wait-until Canvas/Panel/NameInput \"135799\" within 0.1\n");
        EXPECT_EQ(field->GetText(), "246810") << "the text itself is typed";
        ASSERT_EQ(runner->Failures().size(), 2u) << Failures();
        const std::string written = t.Logs().Text().substr(logged_before) + Failures();
        // The second and third texts were never in the field. They are merely expected by the
        // script, yet they must be masked as well, as a script would normally hold the real one.
        for (const char* secret : {"246810", "135797", "135799"}) {
            EXPECT_EQ(written.find(secret), std::string::npos) << secret << " in " << written;
        }
        EXPECT_NE(written.find("t.script:1: type Canvas/Panel/NameInput \"******\""),
                  std::string::npos)
            << written;
        EXPECT_NE(
            Failures().find(
                "t.script:3: expect Canvas/Panel/NameInput \"******\": it holds another text"),
            std::string::npos)
            << Failures();
    }
    // Nor is a text typed at a field that is not there, which may be one.
    Run("type Canvas/Panel/PinInput \"864200\"\n");
    // With no node found there is no content type to look at, so the runner has to mask the text
    // anyway. The whole log can be searched, since this number is used nowhere else in the test.
    EXPECT_EQ((t.Logs().Text() + Failures()).find("864200"), std::string::npos) << Failures();
    EXPECT_NE(Failures().find("type Canvas/Panel/PinInput \"******\": No node"), std::string::npos)
        << Failures();
    // An ordinary field's text is written as it stands.
    t.Get<engine::InputField>("Canvas/Panel/NameInput")
        ->SetContentType(engine::ContentType::Standard);
    Run("type Canvas/Panel/NameInput \"Lan\"\n");
    EXPECT_TRUE(t.Logs().Contains("type Canvas/Panel/NameInput \"Lan\"")) << t.Logs().Text();
}

TEST_F(ScriptRunnerTest, AFailedExpectGoesOnAndAnyOtherStepEndsTheRun) {
    Run("expect Canvas/Panel hidden\n"
        "expect Canvas/Panel/Status \"Option off\"\n"
        "click Canvas/Panel/Nope\n"
        "click Canvas/Panel/AddButton\n");
    EXPECT_TRUE(runner->Done());
    ASSERT_EQ(runner->Failures().size(), 3u) << Failures();
    EXPECT_EQ(runner->Failures()[2].rfind("t.script:3: click Canvas/Panel/Nope: No node", 0), 0u);
    // A click on the button adds a row even when no name was typed, as the clickable test at the
    // end shows, so a count of 0 proves that the last line did not run.
    EXPECT_EQ(t.Get<engine::SampleControl>("Canvas")->RowCount(), 0) << "line 4 did not run";
}

TEST_F(ScriptRunnerTest, AClickNeverReachesWhatCoversTheButton) {
    // The cover is a sibling of the panel, created after it, and at 2000 x 2000 it is larger than
    // the 1706 x 960 screen.
    engine::Node* cover = t->CreateNode("Cover", t.Find("Canvas"));
    cover->AddComponent<engine::Image>();
    cover->SetSizeDelta({2000, 2000});
    t.Step();
    // Both steps meet the same obstacle: the failed expect does not end the script, so the click
    // is tried too. They give the same reason, with "cannot click it" added for the click.
    const std::string failure =
        FailureOf("expect Canvas/Panel/AddButton clickable\nclick Canvas/Panel/AddButton");
    const std::string covered = "\"Canvas/Cover\" lies on top of (";
    EXPECT_NE(failure.find("t.script:1: expect Canvas/Panel/AddButton clickable: " + covered),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find("t.script:2: click Canvas/Panel/AddButton: cannot click it: " + covered),
              std::string::npos)
        << failure;
    // One more frame gives a tap sent by mistake the time to reach the button before the rows are
    // counted.
    t.Step();
    EXPECT_EQ(t.Get<engine::SampleControl>("Canvas")->RowCount(), 0) << "no tap was sent";
}

// A button pushed above the top of the screen is out of a player's reach,
// however nothing covers it there.
TEST_F(ScriptRunnerTest, AButtonOffTheScreenIsNotClickable) {
    engine::Node* add = t.Find("Canvas/Panel/AddButton");
    // Up is positive, and 2000 is more than twice the screen's height of 960, so the button's
    // centre leaves the screen at the top.
    add->SetAnchoredPosition(add->AnchoredPosition() + engine::Vec2{0, 2000});
    t.Step();
    const std::string failure =
        FailureOf("expect Canvas/Panel/AddButton clickable\nclick Canvas/Panel/AddButton");
    EXPECT_NE(failure.find("t.script:1: expect Canvas/Panel/AddButton clickable: its centre ("),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find("t.script:2: click Canvas/Panel/AddButton: cannot click it: its centre ("),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find("lies off the screen (1706 x 960)"), std::string::npos) << failure;
    t.Step();
    EXPECT_EQ(t.Get<engine::SampleControl>("Canvas")->RowCount(), 0) << "no tap was sent";
}

// A fixed wait runs on the frame clock as fast as it can, unless a request
// still waits for its answer: then it runs at the real rate, so the answer a
// wait after a tap counts on has real time to come. Its length in frames stays.
TEST_F(ScriptRunnerTest, AWaitRunsAtTheRealRateOnlyWhileARequestIsUnanswered) {
    for (const bool unanswered : {false, true}) {
        SCOPED_TRACE(unanswered ? "a request unanswered" : "nothing unanswered");
        awaiting_server = unanswered;
        // 0.5 s at 60 frames a second is 30 frames in both rounds; the pending request changes the
        // pace and not the length.
        EXPECT_EQ(Run("wait 0.5\n"), 30);
        // front() on an empty vector is undefined, so an empty list must end the test first.
        ASSERT_FALSE(paced.empty());
        EXPECT_EQ(paced.front(), unanswered);
    }
    awaiting_server = false;
    // Nothing turns the option off, so this runs into its limit. Its failure is expected and not
    // checked, because the pace of the first frame is what matters.
    Run("wait-until Canvas/Panel/Status \"Option off\" within 0.2\n");
    ASSERT_FALSE(paced.empty());
    EXPECT_TRUE(paced.front()) << "a wait-until always waits at the real rate";
}

// A button the server's answer turns on: `clickable` waits for the switch,
// and a click on a switched-off button fails at once instead of being lost.
TEST_F(ScriptRunnerTest, ClickableWaitsForTheWidgetToBeSwitchedOn) {
    auto* add = t.Get<engine::Button>("Canvas/Panel/AddButton");
    add->SetInteractable(false);
    // The button is present, visible and uncovered here, so being switched off is the single
    // reason left to report.
    EXPECT_NE(FailureOf("click Canvas/Panel/AddButton")
                  .find("t.script:1: click Canvas/Panel/AddButton: cannot click it: it is switched off"),
              std::string::npos)
        << Failures();
    EXPECT_NE(FailureOf("expect Canvas/Panel/AddButton clickable").find("it is switched off"),
              std::string::npos)
        << Failures();

    int frame = 0;
    // The loop is written out instead of calling Run because the button has to change in the
    // middle of the script. The outputs can stay empty, as the script takes no screenshot and
    // dumps nothing.
    runner = std::make_unique<ScriptRunner>(
        Parsed("wait-until Canvas/Panel/AddButton clickable within 1\nclick Canvas/Panel/AddButton\n"),
        t.GetWorld(), ScriptRunner::Outputs{});
    runner->Advance(0);
    // Sixty frames equal the step's own limit of one second, so the loop cannot outlast the wait
    // by much.
    for (; !runner->Done() && frame < 60; ++frame) {
        // Frame 20 is a third of a second in, well inside the limit, so the wait has to hold for a
        // while and then let go.
        if (frame == 20) add->SetInteractable(true);  // the answer arrives
        t.Step();
        runner->Advance(1.0 / engine::TestWorld::kFramesPerSecond);
    }
    // The script may be done as soon as the tap is sent, so one more frame lets the button handle
    // it.
    t.Step();
    EXPECT_FALSE(runner->Failed()) << Failures();
    // The wait and the click must both end within a few frames of frame 20. A wait that missed the
    // switch would run to 60.
    EXPECT_LT(frame, 25) << "the wait ended once the button was on";
    EXPECT_EQ(t.Get<engine::SampleControl>("Canvas")->RowCount(), 1) << "the tap reached the button";
}

}  // namespace
}  // namespace velkora

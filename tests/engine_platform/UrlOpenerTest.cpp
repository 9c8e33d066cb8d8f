/*
 * Checks how a link is sorted into a browser launch, an SMS shown by the app or a refusal, and how
 * the program behind a launch is started. The link rules run against a recording opener that keeps
 * links and messages in lists. The launch itself is tested with the system opener and a script in
 * place of the browser, which writes down its arguments for the test to read back. Each log
 * capture is created before the call whose message it has to hold.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/platform/Process.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(UrlOpener, OpensWebLinksShowsSmsAndRefusesTheRest) {
    struct Case {
        const char* link;
        OpenResult result;
    };
    const Case cases[] = {
        {"https://example.com/event?id=1", OpenResult::Opened},
        {"HTTP://example.com", OpenResult::Opened},
        {"  https://example.com/page \r\n", OpenResult::Opened},  // server text with blanks
        {"https://example.com/a b", OpenResult::Opened},          // one argument, never split
        {"sms:8079?body=NAP 10000", OpenResult::ShownAsSms},
        {"SMS:8079", OpenResult::ShownAsSms},
        {"sms:not-a-number?body=x", OpenResult::Refused},
        {"sms:?body=x", OpenResult::Refused},
        {"file:///etc/passwd", OpenResult::Refused},
        {"javascript:alert(1)", OpenResult::Refused},
        {"intent://scan/#Intent;scheme=zxing;end", OpenResult::Refused},
        {"--help", OpenResult::Refused},
        {"https://", OpenResult::Refused},
        {"https:///path", OpenResult::Refused},
        {"https://exa\nmple.com", OpenResult::Refused},
        {"example.com", OpenResult::Refused},
        {"", OpenResult::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // A fresh opener and log for each link keep the counts at 0 or 1 and stop one refusal from
        // satisfying the next link's check.
        RecordingUrlOpener opener;
        LogCapture log;
        EXPECT_EQ(opener.Open(c.link), c.result);
        EXPECT_EQ(opener.browser_links.size(), c.result == OpenResult::Opened ? 1u : 0u);
        EXPECT_EQ(opener.sms_messages.size(), c.result == OpenResult::ShownAsSms ? 1u : 0u);
        if (c.result == OpenResult::Refused) {
            EXPECT_TRUE(log.Contains("Refused"));
        }
    }
}

TEST(UrlOpener, RefusalLogNamesTheSchemeButNotTheLink) {
    RecordingUrlOpener opener;
    LogCapture log;
    opener.Open("ftp://host/private-token-123");
    EXPECT_TRUE(log.Contains("'ftp'"));
    EXPECT_FALSE(log.Contains("private-token-123"));
    log.Clear();
    // The text before the colon holds a line break, so logging it as the scheme would write a
    // second line that looks like a genuine error.
    opener.Open("evil\n[error] forged line:x");
    EXPECT_FALSE(log.Contains("forged"));
}

// %2B decodes to + and %25 to %, while the bare % followed by a blank stays as it is. In the same
// way & separates parameters in foo=1&body=x but belongs to the text in "10% & hơn".
TEST(UrlOpener, ParsesSmsLinks) {
    struct Case {
        const char* link;
        const char* number;
        const char* body;
    };
    const Case cases[] = {
        {"sms:8079?body=VK XT 123456", "8079", "VK XT 123456"},
        {"sms:8079?body=VK MK tên tôi", "8079", "VK MK tên tôi"},
        {"sms:+84912345678", "+84912345678", ""},
        {"sms://8079?body=a", "8079", "a"},
        {"sms:%2B8079?body=NAP%2010%25", "+8079", "NAP 10%"},
        {"sms:8079?body=giảm 10% & hơn", "8079", "giảm 10% & hơn"},  // unescaped text stays whole
        {"sms:8079?foo=1&body=x", "8079", "x"},
        {"sms:8079?body=a%0Ab%07c", "8079", "a\nbc"},  // a bell is not text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        auto message = ParseSmsLink(c.link);
        // Leaves the test on failure, because the next lines dereference the optional.
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->number, c.number);
        EXPECT_EQ(message->body, c.body);
    }
    for (const char* bad : {"sms:", "sms:abc", "sms:80;79", "tel:8079", "sms:80%0A79"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseSmsLink(bad).has_value());
    }
}

TEST(UrlOpener, SmsGoesToTheShellsHandler) {
    RecordingUrlOpener opener;
    std::vector<SmsMessage> shown;
    opener.SetSmsHandler([&](const SmsMessage& m) { shown.push_back(m); });
    EXPECT_EQ(opener.Open("sms:8079?body=VK XT 42"), OpenResult::ShownAsSms);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (SmsMessage{"8079", "VK XT 42"}));

    // The real opener without a handler cannot show it and says so.
    SystemUrlOpener system("xdg-open", [](const std::vector<std::string>&, std::string*) {
        ADD_FAILURE() << "an sms: link must not start a program";
        return false;
    });
    LogCapture log;
    // Failed rather than Refused: the link is valid, but there is nothing to show it with.
    EXPECT_EQ(system.Open("sms:8079?body=x"), OpenResult::Failed);
    EXPECT_TRUE(log.Contains("no SMS handler"));
}

// A stand-in for xdg-open that writes each argument it got on a line of its
// own, so the test sees exactly what the program received.
class FakeBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        script_ = scratch_.Path() / "fake-open";
        // Mode 0755 lets the file be executed directly. $0 is the script's own path, so the output
        // lands beside it as fake-open.args, where Arguments() looks.
        ASSERT_TRUE(WriteFileAtomically(
            script_, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n",
            0755));
    }

    // The fallback text tells a script that never ran from one that ran without arguments and left
    // an empty file.
    std::string Arguments() const {
        return ReadWholeFile(script_.string() + ".args").value_or("<not run>");
    }

    ScratchFolder scratch_;
    fs::path script_;
};

TEST_F(FakeBrowser, TheLinkReachesTheProgramAsOneArgumentWithoutAShell) {
    // A shell on the way would run one of the touch commands in the link and create this file.
    const fs::path marker = scratch_.Path() / "pwned";
    SystemUrlOpener opener(
        script_.string(), [](const std::vector<std::string>& argv, std::string* error) {
            // An optional without a value is unequal to 0, so a program that did not start counts
            // as failed, just like a nonzero exit code.
            return RunProcess(argv, error) == 0;  // wait, so the test can read the result
        });
    const std::string link = "https://example.com/?a=1&b=$(touch " + marker.string() + ");touch " +
                             marker.string() + "|`id` 'q' \"d\"";
    ASSERT_EQ(opener.Open(link), OpenResult::Opened);
    // printf ends each argument with a newline, so a link split at its blanks would show up as
    // several lines.
    EXPECT_EQ(Arguments(), link + "\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(FakeBrowser, AProgramThatCannotStartIsReported) {
    SystemUrlOpener opener((scratch_.Path() / "no-such-program").string());
    LogCapture log;
    EXPECT_EQ(opener.Open("https://example.com"), OpenResult::Failed);
    EXPECT_TRUE(log.Contains("xdg-utils"));
    EXPECT_FALSE(log.Contains("example.com"));
}

// The exit code comes back in an optional that is empty if nothing could be started, as with a
// missing program or an empty argument list. A nonzero code such as 3 is still a result, not a
// start failure.
TEST(Process, RunReportsTheExitCode) {
    EXPECT_EQ(RunProcess({"sh", "-c", "exit 3"}), 3);
    EXPECT_EQ(RunProcess({"true"}), 0);
    std::string error;
    EXPECT_FALSE(RunProcess({"/nonexistent/program"}, &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(RunProcess({}).has_value());
    EXPECT_FALSE(StartProcess({"/nonexistent/program"}));
}

}  // namespace
}  // namespace engine

// Lobby start-up: discovery of the game server, the connection and what
// follows it, the look-ups sign-in needs, and the guest lobby.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetPaths.h"
#include "engine/Audio.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

using test::kCountryUrl;
using test::kDocumentUrl;
using test::kServerAddress;
using test::Reply;

// Adds a way to load a damaged copy of the lobby's layout to the shared lobby fixture. The file on
// disk is read and never written, so the tests cannot affect one another through it.
class LobbyStartupTest : public test::LobbyTest {
  protected:
    // The lobby's own layout, changed by `edit`, loaded as a scene; the
    // load's errors, or "" when it loaded.
    std::string LoadLobbyEdited(const std::function<void(nlohmann::json& lobby)>& edit) {
        std::ifstream in(t.Loader().ScenePath("Lobby"));
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json scene = nlohmann::json::parse(text.str());
        // The edit gets a reference into the parsed scene, so its changes are in the text that is
        // dumped and loaded below. The first root is taken to be the lobby's node.
        edit(scene["roots"][0]);
        engine::LayoutLoader loader(t.GetWorld(), t.Loader().AssetsFolder() / "prefabs");
        // Owns whatever nodes get built and destroys them on return. The caller is left with
        // nothing but the error text.
        std::vector<std::unique_ptr<engine::Node>> roots;
        std::string errors;
        if (!loader.BuildSceneFromText(scene.dump(), "lobby", roots)) {
            for (const auto& error : loader.Errors()) errors += error.ToString() + "\n";
        }
        return errors;
    }
};

TEST_F(LobbyStartupTest, ALobbyLayoutWithoutAPartOrANamedSlotFailsNamingIt) {
    // The unedited layout is loaded first, so an error seen later must come from the edit and not
    // from the layout or from this way of loading it.
    EXPECT_EQ(LoadLobbyEdited([](nlohmann::json&) {}), "") << "the lobby's own layout loads";
    struct Case {
        const char* part;
    };
    // The file is read afresh on each pass, so one part at a time is missing. SCOPED_TRACE adds
    // the part's name to a failure message.
    for (const Case& c : {Case{"LobbyDiscovery"}, Case{"LobbyPots"}, Case{"LobbyGameLaunch"}}) {
        SCOPED_TRACE(c.part);
        const std::string errors = LoadLobbyEdited([&](nlohmann::json& lobby) {
            auto& components = lobby["components"];
            for (auto it = components.begin(); it != components.end(); ++it) {
                if ((*it)["type"] == c.part) {
                    // Erasing makes the iterator invalid, so the loop has to stop here.
                    components.erase(it);
                    break;
                }
            }
        });
        // For LobbyPots the text looked for is "LobbyControl.LobbyPots: the lobby's node needs a
        // LobbyPots component before LobbyControl". The message has to name both the part and the
        // order in which the components must stand.
        EXPECT_NE(
            errors.find(std::string("LobbyControl.") + c.part + ": the lobby's node needs a " +
                        c.part + " component before LobbyControl"),
            std::string::npos)
            << errors;
    }
    const std::string lone = LoadLobbyEdited([](nlohmann::json& lobby) {
        // The innermost braces are a key and its value, the next pair makes them one object, and
        // the outer pair is the array's list. The node is left with LobbyPots as its single
        // component.
        lobby["components"] = nlohmann::json::array({{{"type", "LobbyPots"}}});
    });
    EXPECT_NE(lone.find("works only beside a LobbyControl"), std::string::npos) << lone;
    const std::string errors = LoadLobbyEdited([](nlohmann::json& lobby) {
        for (auto& component : lobby["components"]) {
            // Slots are keyed by their number written as a string, so "21" removes one binding and
            // leaves the others. The error must give both the number and the slot's name, Notice.
            if (component["type"] == "LobbyControl") component["refs"]["lobbyTxtList"].erase("21");
        }
    });
    EXPECT_NE(errors.find("LobbyControl.lobbyTxtList[21]: the slot Notice is not bound"),
              std::string::npos)
        << errors;
}

TEST_F(LobbyStartupTest, DiscoversTheServerConnectsAndAsksTheStartUpQuestions) {
    LobbyControl* lobby = StartConnected();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->uri, kServerAddress);
    EXPECT_EQ(Socket()->ConnectedUrl(), kServerAddress);
    EXPECT_EQ(SentNames({"IP_LOOKUP.URL", "LOST_PWD.URL", "XPOT.INFO"}),
              (std::vector<std::string>{"IP_LOOKUP.URL", "LOST_PWD.URL", "XPOT.INFO"}));
    EXPECT_EQ(CountSent("APP.MAINTAIN"), 0) << "the check waits a second";

    // The server names the page to ask and the lobby then downloads the country code from it,
    // which is why steps are needed before the check.
    Push(Reply("IP_LOOKUP.URL").Unicode(kCountryUrl));
    t.Step(2);
    EXPECT_EQ(lobby->countryCode, "VN") << "the line break is trimmed";
    EXPECT_EQ(Shell()->countryCode, "VN");
    Push(Reply("LOST_PWD.URL").Unicode("https://help.example/lost"));
    EXPECT_EQ(lobby->forgetPassURL, "https://help.example/lost");

    // Just past the one-second wait. APP.MAINTAIN must not have been sent before this point.
    t.StepSeconds(1.1);
    ASSERT_EQ(CountSent("APP.MAINTAIN"), 1);
    core::IncomingPacket maintain = SentOf("APP.MAINTAIN")[0];
    EXPECT_EQ(maintain.ReadUnicodeString(), "android");
    EXPECT_EQ(maintain.ReadUnicodeString(), "Z730V2_ANDROID");
    // This answer lets start-up go on. The version question is checked without a step in between,
    // so it has to be sent while the reply is being handled.
    Push(Reply("APP.MAINTAIN").Unicode("0").Unicode("0").Unicode(""));
    ASSERT_EQ(CountSent("APP.NEW_VERSION"), 1);
    core::IncomingPacket version = SentOf("APP.NEW_VERSION")[0];
    EXPECT_EQ(version.ReadUnicodeString(), "android");
    EXPECT_EQ(version.ReadUnicodeString(), "Z730V2_ANDROID");
    EXPECT_EQ(version.ReadUnicodeString(), platform.info.app_identifier);
    EXPECT_EQ(version.ReadUnicodeString(), platform.info.app_version);
}

TEST_F(LobbyStartupTest, AGuestSeesGrowingCountersAndTheGuestButtons) {
    StartConnected();
    const std::string counter = "Lobby/Right/Side/Board/Game0/Pot100";
    EXPECT_EQ(t.GetText(counter), "535,051");
    EXPECT_FALSE(t.IsActive("Lobby/Bottom/BottomBar/CashOut"));
    EXPECT_TRUE(t.IsActive("Lobby/Top/TopBar/GuestButtons"));
    EXPECT_FALSE(t.IsActive("Lobby/Top/TopBar/Settings"));
    LobbyControl* lobby = LobbyControl::instance.Get();
    // Long enough for two of the one-second growths but not for a third.
    t.StepSeconds(2.6);
    // Tab 3 of the board: the counters grow by 50 a second, each step
    // counted up on the text.
    EXPECT_EQ(lobby->fakePotTables[0][0], 535051 + 2 * 50);
    // The stored value is already 535051 + 100 = 535151, while the text is still counting towards
    // it. Anything from the first growth's 535101 up to 535151 is therefore right.
    const std::int64_t shown = core::AppUtils::ParseGrouped(t.GetText(counter));
    EXPECT_GE(shown, 535101);
    EXPECT_LE(shown, 535151);
}

TEST_F(LobbyStartupTest, TheLobbyMusicPlays) {
    StartConnected();
    EXPECT_TRUE(t.Audio().IsPlaying("background_1"))
        << "the lobby asks for \"background\", which the shell's list must name";
}

// Every button of the lobby and of the shell's panels and dialogs says what it
// does: in words, or with a picture of its own (the emoticons). The event rows
// are filled in per event, so only their template is empty.
TEST_F(LobbyStartupTest, EveryButtonHasItsText) {
    StartClient();
    for (const char* root : {"Lobby", "Shell"}) {
        // Inactive nodes are included, since most panels and dialogs are closed at this point and
        // their buttons would otherwise be missed.
        for (engine::Button* button :
             t.Find(root)->GetComponentsInChildren<engine::Button>(/*include_inactive=*/true)) {
            engine::Node& node = button->GetNode();
            if (node.Name() == "EventRowTemplate") continue;
            const engine::Image* face = node.GetComponent<engine::Image>();
            // A picture counts if its file is really there. A sprite name without a matching png
            // would leave the button blank on the screen.
            bool labelled = face && !face->Sprite().empty() &&
                            std::filesystem::is_regular_file(engine::AssetsDirectory() / "sprites" /
                                                             (face->Sprite() + ".png"));
            // One text that is not empty is enough, anywhere below the button and even on an
            // inactive node.
            for (engine::Text* text : node.GetComponentsInChildren<engine::Text>(true)) {
                labelled = labelled || !text->GetText().empty();
            }
            EXPECT_TRUE(labelled) << node.Path() << " has no text";
        }
    }
}

// One way in which the server document can be unusable. The name becomes the last part of the
// test's name, so it has to be made of characters that gtest accepts there.
struct FailedDocument {
    const char* name;
    engine::FakeHttpResponse response;
};

class DiscoveryFailureTest : public test::LobbyTest,
                             public ::testing::WithParamInterface<FailedDocument> {};

// Whatever is wrong with the document, the outcome must be the same: no socket, one message, and
// an Ok that starts discovery again.
TEST_P(DiscoveryFailureTest, OffersARetryAndConnectsWhenTheRetrySucceeds) {
    net->FakeHttp().SetResponse(kDocumentUrl, GetParam().response);
    StartClient();
    EXPECT_EQ(net->CreatedWebSocketCount(), 0) << "nothing is connected to";
    EXPECT_FALSE(core::AppUtils::Connected);
    EXPECT_TRUE(t.IsActive("Shell/Dialogs/SimpleConfirm")) << "the player is offered a retry";
    EXPECT_EQ(t.GetText("Shell/Dialogs/SimpleConfirm/Message"), LobbyControl::kDiscoveryFailedText);

    // Replaces the bad answer before Ok is clicked, because the click starts the new download.
    net->FakeHttp().SetResponse(kDocumentUrl,
                                engine::FakeHttpResponse::Ok(std::string(kServerAddress)));
    t.Click("Shell/Dialogs/SimpleConfirm/Buttons/Ok");
    t.Step(2);
    ASSERT_EQ(net->CreatedWebSocketCount(), 1);
    EXPECT_EQ(Socket()->ConnectedUrl(), kServerAddress);
}

// The first two fail as downloads, the others as texts. "PathBeforeScheme" holds both the path and
// a wss address, but in the wrong order. "HostWithPath" starts and ends like a game server
// address, yet has a path and a query in between, so matching the two ends alone would connect to
// the wrong host.
INSTANTIATE_TEST_SUITE_P(
    Documents, DiscoveryFailureTest,
    ::testing::Values(
        FailedDocument{"DownloadFails", engine::FakeHttpResponse::NetworkFailure("refused")},
        FailedDocument{"ErrorStatus", engine::FakeHttpResponse::Status(404, "gone")},
        FailedDocument{"NoAddress", engine::FakeHttpResponse::Ok("maintenance, come back later")},
        FailedDocument{"PathBeforeScheme",
                       engine::FakeHttpResponse::Ok("/ws/gameServer wss://game.example")},
        FailedDocument{"HostWithPath",
                       engine::FakeHttpResponse::Ok("wss://evil.example/x?/ws/gameServer")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyStartupTest, TheServerAddressDocumentIsLoggedByItsSizeAndAddressOnly) {
    // The address stands among other lines, so discovery has to pick it out of the text. The note
    // above it is what must not reach the log.
    const std::string document =
        "Velkora\nstaff note: rotate key 7f3a-PRIVATE\n" + std::string(kServerAddress) + "\n";
    net->FakeHttp().SetResponse(kDocumentUrl, engine::FakeHttpResponse::Ok(document));
    // Debug messages are let through, since a dump of the document would most likely be logged at
    // that level. The level is set back to Info right after the start so that it does not carry
    // over to other tests.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    StartConnected();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    EXPECT_FALSE(t.Logs().Contains("PRIVATE")) << t.Logs().Text();
    // The size is that of the whole document, line breaks included, not the length of the address.
    EXPECT_TRUE(t.Logs().Contains("Bytes : " + std::to_string(document.size()) + ", game server " +
                                  kServerAddress))
        << t.Logs().Text();
}

TEST_F(LobbyStartupTest, AnInsecureDocumentAddressIsNeverFetched) {
    // Must be changed before the client starts and looks the address up. With http in place of
    // https no request may be made at all, and the player is still offered the retry.
    LobbySettings::ServerAddressUrl = "http://config.example/server-address.txt";
    StartClient();
    EXPECT_TRUE(net->FakeHttp().Requests().empty());
    EXPECT_TRUE(t.IsActive("Shell/Dialogs/SimpleConfirm"));
}

TEST_F(LobbyStartupTest, ALobbyMadeWhileConnectedSendsNothingAtStart) {
    StartConnected();
    Socket()->ClearSent();
    // Loads the lobby a second time while the socket is open, as when a player comes back from a
    // game. It must use the existing connection: still one socket, and none of the start-up
    // questions sent again.
    t->LoadScene("Lobby");
    t.Step(3);
    EXPECT_EQ(net->CreatedWebSocketCount(), 1);
    EXPECT_TRUE(Socket()->Sent().empty());
    EXPECT_NE(LobbyControl::instance.Get(), nullptr);
}

// ---- country look-up ---------------------------------------------------------------

TEST_F(LobbyStartupTest, TheCountryLookUpFallsBackToThePublicService) {
    LobbyControl* lobby = StartConnected();
    // The page named by the server fails with a 500. The "VN" expected below can then come from
    // the public service, which the last recorded request confirms.
    net->FakeHttp().SetResponse("https://server-geo.example/ip",
                                engine::FakeHttpResponse::Status(500));
    Push(Reply("IP_LOOKUP.URL").Unicode("https://server-geo.example/ip"));
    t.Step(3);
    EXPECT_EQ(lobby->countryCode, "VN");
    EXPECT_EQ(net->FakeHttp().Requests().back(), kCountryUrl);
}

TEST_F(LobbyStartupTest, TheCountryCallbackRunsOnEveryOutcome) {
    LobbyControl* lobby = StartConnected();
    // Differs from the "VN" that the fake service normally gives, so a look-up that wrongly
    // succeeded would show.
    lobby->countryCode = "US";
    // Counts over all three look-ups and is not reset, so the values 1, 2 and 3 show that each one
    // answers exactly once.
    int calls = 0;
    std::string code;
    const auto callback = [&](const std::string& found) {
        ++calls;
        code = found;
    };

    // Both downloads fail: the code it had.
    net->FakeHttp().SetResponse(kCountryUrl, engine::FakeHttpResponse::NetworkFailure("down"));
    net->FakeHttp().SetResponse("https://server-geo.example/ip",
                                engine::FakeHttpResponse::NetworkFailure("down"));
    lobby->getCountryCodeURL(callback);
    Push(Reply("IP_LOOKUP.URL").Unicode("https://server-geo.example/ip"));
    t.Step(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, "US");

    // An error reply: the handler never runs, the time-out answers.
    lobby->getCountryCodeURL(callback);
    // The leading byte 1 makes this an error, so no page address arrives and no download begins.
    // The callback must not run yet; the time-out is left to end the look-up.
    Push(test::Frame("IP_LOOKUP.URL").Byte(1).Unicode("Lỗi hệ thống"));
    EXPECT_EQ(calls, 1);
    // The extra half second goes just past the time-out, which then hands over the code the lobby
    // already had.
    t.StepSeconds(LobbySettings::CountryLookupTimeoutSeconds + 0.5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(code, "US");

    // A body that is not a country code is not taken.
    net->FakeHttp().SetResponse(kCountryUrl, engine::FakeHttpResponse::Ok("<html>busy</html>"));
    // The server names a plain http page and the public service answers with HTML, so neither may
    // give a code. The callback still has to run, with "US" unchanged.
    lobby->getCountryCodeURL(callback);
    Push(Reply("IP_LOOKUP.URL").Unicode("http://plain.example/ip"));
    t.Step(4);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(code, "US");
}

// Each look-up answers its own callers: an older one ending later, or timing
// out, never hands play-now an older code nor overwrites a newer one.
class CountryLookUpOrderTest : public test::LobbyTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(CountryLookUpOrderTest, EachLookUpAnswersItsOwnCallers) {
    // Both orders share the start and the final checks: two look-ups run at once, and "SG" from
    // the newer one must win whichever ends first.
    const bool older_ends_first = GetParam();
    LobbyControl* lobby = StartConnected();
    lobby->countryCode = "US";
    // The start-up look-up's page hangs.
    Push(Reply("IP_LOOKUP.URL").Unicode("https://slow.example/ip"));
    std::vector<std::string> answers;
    // Asked while the older look-up is still waiting for its page. This caller belongs to the new
    // look-up and must not be given the older one's result.
    lobby->getCountryCodeURL([&](const std::string& code) { answers.push_back(code); });
    net->FakeHttp().SetResponse("https://geo2.example/ip", engine::FakeHttpResponse::Ok("SG"));
    if (older_ends_first) {
        // No answer was set for the slow page, so its request stays open until Complete ends it by
        // hand. That lets the test choose when "JP" arrives.
        net->FakeHttp().Complete("https://slow.example/ip", engine::FakeHttpResponse::Ok("JP"));
        t.Step(2);
        EXPECT_TRUE(answers.empty()) << "the older look-up is not this caller's";
        Push(Reply("IP_LOOKUP.URL").Unicode("https://geo2.example/ip"));
        t.Step(3);
    } else {
        Push(Reply("IP_LOOKUP.URL").Unicode("https://geo2.example/ip"));
        t.Step(3);
        // The older page ends after the newer one has been answered. Its "JP" must neither call
        // back nor replace "SG".
        net->FakeHttp().Complete("https://slow.example/ip", engine::FakeHttpResponse::Ok("JP"));
        t.Step(2);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"SG"}));
    EXPECT_EQ(lobby->countryCode, "SG");
    // Waits past the time-out of both look-ups. A timer left running after its look-up was
    // answered would add a second entry to the answers.
    t.StepSeconds(LobbySettings::CountryLookupTimeoutSeconds + 0.5);
    EXPECT_EQ(answers.size(), 1u) << "a time-out after the answer changes nothing";
    EXPECT_EQ(lobby->countryCode, "SG");
}

// Bool() runs the test with false and with true, and the function turns the two values into
// readable test names.
INSTANTIATE_TEST_SUITE_P(Orders, CountryLookUpOrderTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "OlderEndsFirst" : "NewerEndsFirst");
});

}  // namespace
}  // namespace lobby

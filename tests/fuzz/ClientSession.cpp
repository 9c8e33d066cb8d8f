/*
 * Boots the client against fake HTTP and a fake socket, then plays the server's side of the
 * conversation. The constructor brings the lobby up and opens its socket; AnswerStartUp and SignIn
 * then push canned replies through Deliver, as a fuzz target does with its own frames. Connection,
 * queue and signed-in state live in process-wide statics, which is why sessions must not overlap
 * and are reset at both ends.
 */
#include "tests/fuzz/ClientSession.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/Random.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbySettings.h"
#include "shell/RegisterShell.h"
#include "tables/RegisterTables.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {
namespace {

constexpr const char* kDocumentUrl = "https://config.example/server-address.txt";
constexpr const char* kCountryUrl = "https://geo.example/country";
constexpr const char* kLoginPanel = "Shell/Panels/SignInPanels/LoginPanel";

// The frame's layout is just the order of these writes, so adding or moving one shifts what the
// login handler reads after it.
std::vector<std::uint8_t> LoginReply() {
    core::OutgoingPacket packet("LOGIN_EX");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteInt64(4242);
    packet.WriteString("");
    packet.WriteUnicodeString("");
    packet.WriteUnicodeString("");
    packet.WriteByte(0);
    packet.WriteByte(0);
    packet.WriteByte(0);
    packet.WriteInt32(0);
    return packet.ToBytes();
}

std::vector<std::uint8_t> ProfileReply() {
    core::OutgoingPacket packet("PLAYER_PROFILE");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteString("demo");
    packet.WriteUnicodeString("demo");
    packet.WriteString("");
    packet.WriteByte(0);
    packet.WriteString("");
    packet.WriteUnicodeString("");
    packet.WriteInt64(1250000);
    packet.WriteInt64(20);
    packet.WriteString("0900000000");
    return packet.ToBytes();
}

// Aborting makes a broken set-up stop the run loudly, instead of letting inputs pass without
// having exercised the client.
[[noreturn]] void HarnessFault(engine::TestWorld& world, const char* what) {
    std::fprintf(stderr, "fuzz harness: %s (scene %s):\n%s\n", what,
                 world->ActiveSceneName().c_str(), world.Logs().Text().c_str());
    std::abort();
}

}  // namespace

// The connection goes before the queue is emptied, so work queued while it closes would be
// discarded too.
void ResetClientState() {
    core::AppUtils::Connection.reset();
    core::AppUtils::Connected = false;
    core::Loom::DiscardPending();
    core::SessionData::ResetForLogout();
    core::SessionData::GameCode.clear();
}

std::vector<std::uint8_t> TextReply(const char* command, const std::vector<const char*>& texts) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    packet.WriteByte(0);
    for (const char* text : texts) packet.WriteUnicodeString(text);
    return packet.ToBytes();
}

// Must run before the first session: the constructor loads "Main" without registering anything,
// and its fake responses are keyed by the two addresses set here.
void ClientSession::RegisterComponents() {
    SetUpScreens(shell::RegisterShellComponents, lobby::RegisterLobbyComponents,
                 tables::RegisterTableComponents);
    lobby::LobbySettings::ServerAddressUrl = kDocumentUrl;
    lobby::LobbySettings::CountryLookupUrl = kCountryUrl;
}

ClientSession::ClientSession() {
    ResetClientState();
    // A fixed seed lets the same input replay with the same random draws.
    engine::Random::Seed(7);
    net_->FakeHttp().SetResponse(
        kDocumentUrl,
        engine::FakeHttpResponse::Ok("Velkora\nwss://game.example:8443/ws/gameServer\n"));
    net_->FakeHttp().SetResponse(kCountryUrl, engine::FakeHttpResponse::Ok("VN\n"));
    world_.LoadScene("Main");
    // Stops at the first frame that shows the lobby; after 20 frames without it, the check below
    // aborts.
    for (int frame = 0; frame < 20 && world_->ActiveSceneName() != "Lobby"; ++frame) world_.Step();
    world_.Step(2);  // the server-address document arrives and the lobby connects
    engine::FakeWebSocket* socket = net_->LastWebSocket();
    if (world_->ActiveSceneName() != "Lobby" || !socket) {
        HarnessFault(world_, "the lobby did not start");
    }
    socket->PushOpen();
    world_.Step(2);
}

// The body runs before the members are destroyed, so the connection is dropped while the fake
// network and the world still exist.
ClientSession::~ClientSession() {
    ResetClientState();
}

// Without a socket the frame is dropped but time still passes. With `frames` 0 the message only
// waits in the socket for a later step.
void ClientSession::Deliver(const std::vector<std::uint8_t>& frame, int frames) {
    if (engine::FakeWebSocket* socket = net_->LastWebSocket()) socket->PushMessage(frame);
    world_.Step(frames);
}

void ClientSession::AnswerStartUp() {
    Deliver(TextReply("IP_LOOKUP.URL", {kCountryUrl}), 0);
    Deliver(TextReply("LOST_PWD.URL", {"https://help.example/lost"}), 0);
    // The two replies above were pushed without stepping, so they are handled during this wait.
    // The maintenance reply likewise waits for the single default step of the version reply.
    world_.StepSeconds(1.1);
    Deliver(TextReply("APP.MAINTAIN", {"0", "0", ""}), 0);
    Deliver(TextReply("APP.NEW_VERSION", {"0", "0", "", ""}));
}

bool ClientSession::SignIn() {
    world_.Click("Lobby/Top/TopBar/GuestButtons/Login");
    world_.StepSeconds(0.3);
    world_.Type(std::string(kLoginPanel) + "/NameInput", "demo");
    world_.Type(std::string(kLoginPanel) + "/PasswordInput", "demo1234");
    world_.Click(std::string(kLoginPanel) + "/Login");
    world_.Step(2);
    Deliver(LoginReply(), 2);
    Deliver(ProfileReply(), 2);
    // The money transfer and cash-out buttons are shown.
    core::OutgoingPacket buttons("BONUS_BUTTON.SHOW");
    buttons.WriteCommand();
    buttons.WriteByte(0);
    buttons.WriteInt32(1);
    buttons.WriteInt32(1);
    Deliver(buttons.ToBytes(), 2);
    world_.StepSeconds(0.5);
    if (!core::SessionData::LoggedIn) return false;
    const char* window = "Shell/Windows/TaiXiuWindow";
    // The window may not have been created, so it is looked up before its active state is asked
    // for.
    if (world_.TryFind(window) && world_.IsActive(window)) {
        world_.Click(std::string(window) + "/Close");
    }
    return true;
}

}  // namespace fuzz

#pragma once

// The real client as a device starts it, for the targets that feed it a
// server: the shell and the lobby from "Main", the server-address document
// and the country look-up answered by the fake HTTP client, and the one
// connection open over the fake socket. Everything the server says after
// that goes in through the socket, so it takes the path of a real frame:
// inbox, routing by command id and status, main-thread queue, handler.
//
//   fuzz::ClientSession session;        // the lobby, connected
//   session.AnswerStartUp();            // the start-up questions answered
//   session.SignIn();                   // "demo" signed in, profile shown
//   session.Deliver(frame);
//
// One session per input: the constructor clears what the last one left in
// the process-wide session state, and so does the destructor.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"

namespace fuzz {

// Clears the connection, the main-thread queue and the signed-in state.
void ResetClientState();

class ClientSession {
  public:
    ClientSession();
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    engine::TestWorld& World() { return world_; }
    engine::FakeNet& Net() { return *net_.operator->(); }

    // A frame delivered as the server sends it (on the latest connection),
    // and `frames` frames stepped.
    void Deliver(const std::vector<std::uint8_t>& frame, int frames = 1);
    // The replies of a server with nothing to report at start-up.
    void AnswerStartUp();
    // Signs the player "demo" in through the login panel, as a player does,
    // with the server's welcome, profile and the cashier's buttons shown; the
    // window the post-login sequence opens is closed again. False when the
    // client did not take it.
    bool SignIn();

    // The component types of every folder the client is built from.
    static void RegisterComponents();

  private:
    engine::TestPlatform platform_;
    engine::ScopedFakeNet net_;
    engine::TestWorld world_;
};

// A server frame: the command id, a status byte, then Unicode texts.
std::vector<std::uint8_t> TextReply(const char* command, const std::vector<const char*>& texts);

}  // namespace fuzz

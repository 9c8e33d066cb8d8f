/*
 * Runs a WebSocket client on the main thread by handing each connection to a Session on the
 * network thread. Connect replaces the session, Send passes frames to it, and both closing and the
 * end of a connection drop it.
 */
#include "engine/net/BeastWebSocket.h"

#include "engine/Log.h"
#include "engine/net/BeastSession.h"
#include "engine/net/NetworkThread.h"
#include "engine/net/TlsClient.h"
#include "engine/net/Url.h"

namespace engine {

BeastWebSocket::BeastWebSocket(NetSettings settings) : settings_(std::move(settings)) {}

BeastWebSocket::~BeastWebSocket() {
    StopSession();
}

void BeastWebSocket::Connect(const std::string& url) {
    StopSession();
    // Comes before the address check, so that a bad address can be reported through the new
    // connection's poster.
    const Poster poster = BeginConnection();
    const auto parsed = ParseUrl(url);
    if (!parsed || (parsed->scheme != "ws" && parsed->scheme != "wss")) {
        const std::string text = "\"" + url +
                                 "\" is not a ws:// or wss:// address; check the server-address "
                                 "document";
        Log::Warning("WebSocket: " + text);
        poster.Fail(text);
        return;
    }
    if (!thread_) thread_ = NetworkThread::Shared();
    // Stays null for ws, which MakeSession takes as a plain connection.
    std::unique_ptr<boost::asio::ssl::context> tls;
    if (parsed->Secure()) {
        std::string error_text;
        tls = MakeTlsContext(settings_, error_text);
        if (!tls) {
            Log::Warning("WebSocket: " + error_text);
            poster.Fail(error_text);
            return;
        }
    }
    session_ = MakeSession(thread_->Context(), std::move(tls), *parsed, url, settings_, poster);
    session_->Start();
}

bool BeastWebSocket::Send(Bytes bytes) {
    if (State() != WebSocketState::Open || !session_) return false;
    session_->Send(std::move(bytes));
    return true;
}

void BeastWebSocket::Close() {
    StopSession();
    EndConnection();
}

void BeastWebSocket::ConnectionEnded() {
    StopSession();
}

// Does nothing without a session, so the destructor, Connect, Close and ConnectionEnded can call
// it in any state.
void BeastWebSocket::StopSession() {
    if (!session_) return;
    session_->Stop();
    session_.reset();
}

}  // namespace engine

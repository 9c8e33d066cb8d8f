#include "engine/net/BeastWebSocket.h"

#include <openssl/ssl.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/net/BeastSession.h"
#include "engine/net/NetworkThread.h"
#include "engine/net/Url.h"

namespace engine {

namespace ssl = boost::asio::ssl;

namespace {

// Builds the client TLS context: TLS 1.2 or newer, peer verification always
// on, trust from the CA file of the settings or else the system store.
std::unique_ptr<ssl::context> MakeTlsContext(const NetSettings& settings, std::string& error_text) {
    auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    context->set_verify_mode(ssl::verify_peer);
    boost::system::error_code error;
    if (settings.ca_file.empty()) {
        context->set_default_verify_paths(error);
        if (error) {
            error_text = "the system's certificate store could not be loaded (" + error.message() +
                         "); install ca-certificates or name a CA file in the settings";
            return nullptr;
        }
    } else {
        std::error_code missing;
        if (!std::filesystem::is_regular_file(settings.ca_file, missing)) {
            error_text =
                "the CA file " + settings.ca_file + " does not exist; check the CA file setting";
            return nullptr;
        }
        context->load_verify_file(settings.ca_file, error);
        if (error) {
            error_text = "the CA file " + settings.ca_file + " holds no usable certificate (" +
                         error.message() +
                         "); check that it is a PEM file of certificate authorities";
            return nullptr;
        }
    }
    return context;
}

}  // namespace

BeastWebSocket::BeastWebSocket(NetSettings settings) : settings_(std::move(settings)) {}

BeastWebSocket::~BeastWebSocket() {
    StopSession();
}

void BeastWebSocket::Connect(const std::string& url) {
    StopSession();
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
    if (parsed->Secure()) {
        std::string error_text;
        auto tls = MakeTlsContext(settings_, error_text);
        if (!tls) {
            Log::Warning("WebSocket: " + error_text);
            poster.Fail(error_text);
            return;
        }
        session_ =
            MakeTlsSession(thread_->Context(), std::move(tls), *parsed, url, settings_, poster);
    } else {
        session_ = MakePlainSession(thread_->Context(), *parsed, url, settings_, poster);
    }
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

void BeastWebSocket::StopSession() {
    if (!session_) return;
    session_->Stop();
    session_.reset();
}

}  // namespace engine

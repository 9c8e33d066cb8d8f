/*
 * Runs the check as a chain of callbacks: Start validates the document's address and begins the
 * download, the download's handler finds the game server's address and opens the socket, and the
 * socket's handlers report how that went. Every end of the chain goes through Finish, which sets
 * the flags that Done and Succeeded return. Start can return before the outcome is known, so a
 * caller has to poll Done. The handlers capture a bare `this`.
 */
#include "app/ServerCheck.h"

#include "engine/Log.h"
#include "engine/net/Net.h"
#include "lobby/ServerDiscovery.h"

namespace velkora {

ServerCheck::ServerCheck(DeploymentSettings settings) : settings_(std::move(settings)) {}

ServerCheck::~ServerCheck() {
    if (download_ && !download_->IsDone()) download_->Abort();
    if (socket_) socket_->Close();
}

void ServerCheck::Finish(bool ok, const std::string& line) {
    // The first outcome stands. Closing the socket after a success can raise a close event, whose
    // handler calls Finish(false, ...); with done_ set before Close, that call changes nothing.
    if (done_) return;
    done_ = true;
    succeeded_ = ok;
    if (ok) {
        engine::Log::Info("Server check: " + line);
    } else {
        engine::Log::Error("Server check failed: " + line);
    }
    if (socket_) socket_->Close();
}

void ServerCheck::Start() {
    if (const std::optional<std::string> problem =
            lobby::ServerAddressUrlProblem(settings_.server_address_url)) {
        Finish(false, "the setting \"serverAddressUrl\" " + *problem);
        return;
    }
    engine::Log::Info("Server check: reading " + settings_.server_address_url);
    // The whole download gets twice the connect time-out: 30 seconds for a setting of 15.
    download_ = engine::Net::Http().Get(settings_.server_address_url,
                                        {.timeout_seconds = settings_.connect_timeout_seconds * 2});
    download_->OnComplete().Add([this](const engine::HttpTransfer& transfer) {
        if (!transfer.Succeeded()) {
            Finish(false, "the server-address document " + transfer.Url() + " could not be read (" +
                              transfer.Error() + ", status " +
                              std::to_string(transfer.StatusCode()) + ")");
            return;
        }
        const std::optional<std::string> address =
            lobby::FindGameServerAddress(transfer.Text());
        if (!address) {
            Finish(false, "the server-address document " + transfer.Url() +
                              " names no \"wss://.../ws/gameServer\" address");
            return;
        }
        address_ = *address;
        engine::Log::Info("Server check: connecting to " + address_);
        socket_ = engine::Net::CreateWebSocket();
        socket_->OnOpen().Add([this] { Finish(true, "connected to " + address_); });
        socket_->OnError().Add([this](const std::string& error) {
            Finish(false, "the connection to " + address_ + " failed: " + error);
        });
        socket_->OnClose().Add([this](int code, const std::string& reason) {
            Finish(false, "the connection to " + address_ + " closed (" + std::to_string(code) +
                              (reason.empty() ? "" : ", " + reason) + ")");
        });
        // Connect comes after the three handlers are added, so no event can precede them.
        socket_->Connect(address_);
    });
}

}  // namespace velkora

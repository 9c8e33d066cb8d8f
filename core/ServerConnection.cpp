/*
 * Hands a request to the socket of the one server connection. When there is no connection, or
 * building or sending the frame throws, it logs the command's name, queues a Lost failure for the
 * owner and returns false.
 */
#include "core/ServerConnection.h"

#include <exception>

#include "core/AppUtils.h"
#include "core/CommandTable.h"
#include "engine/Log.h"

namespace core::detail {

bool SendRequest(const OutgoingPacket& packet, SocketClient::Handler handler,
                 const engine::Object& owner, Waiting waiting,
                 SocketClient::FailureHandler on_failure) {
    // A lambda, so the command table is searched only on the paths that log a failure.
    const auto name = [&packet] {
        return CommandTable::Instance().NameOf(static_cast<std::uint16_t>(packet.CommandId()));
    };
    ServerConnection* connection = AppUtils::Connection.get();
    if (!connection) {
        engine::Log::Warning(name() + " was not sent: there is no server connection yet");
        SocketClient::QueueFailure(std::move(on_failure), &owner, RequestFailure::Kind::Lost);
        return false;
    }
    // on_failure is passed without std::move, unlike handler, because the catch block still needs
    // it when ToBytes or Send throws.
    try {
        // A false answer has been logged (and told to on_failure) by the
        // socket client already.
        return connection->GetSocket().Send(packet.ToBytes(), std::move(handler), true,
                                            waiting == Waiting::Shown, &owner, on_failure);
    } catch (const std::exception& error) {
        engine::Log::Warning(name() + " was not sent: " + error.what());
        SocketClient::QueueFailure(std::move(on_failure), &owner, RequestFailure::Kind::Lost);
        return false;
    }
}

}  // namespace core::detail

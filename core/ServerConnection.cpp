#include "core/ServerConnection.h"

#include <exception>

#include "core/AppUtils.h"
#include "core/CommandTable.h"
#include "engine/Log.h"

namespace core::detail {

bool SendRequest(const OutgoingPacket& packet, SocketClient::Handler handler,
                 const engine::Object& owner, Waiting waiting) {
    const auto name = [&packet] {
        return CommandTable::Instance().NameOf(static_cast<std::uint16_t>(packet.CommandId()));
    };
    ServerConnection* connection = AppUtils::Connection.get();
    if (!connection) {
        engine::Log::Warning(name() + " was not sent: there is no server connection yet");
        return false;
    }
    try {
        // A false answer has been logged by the socket client already.
        return connection->GetSocket().Send(packet.ToBytes(), std::move(handler), true,
                                            waiting == Waiting::Shown, &owner);
    } catch (const std::exception& error) {
        engine::Log::Warning(name() + " was not sent: " + error.what());
        return false;
    }
}

}  // namespace core::detail

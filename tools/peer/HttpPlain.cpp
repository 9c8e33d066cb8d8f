/*
 * Starts an HttpSession<false> on an accepted socket, held by shared pointer.
 */
#include "tools/peer/HttpSession.h"

namespace peer {

void ServeHttp(boost::asio::ip::tcp::socket socket, Peer::Core* core) {
    std::make_shared<HttpSession<false>>(std::move(socket), core)->Start();
}

}  // namespace peer

/*
 * Starts an HttpSession<true> on an accepted socket, held by shared pointer.
 */
#include "tools/peer/HttpSession.h"

namespace peer {

void ServeHttps(boost::asio::ip::tcp::socket socket, Peer::Core* core) {
    std::make_shared<HttpSession<true>>(std::move(socket), core)->Start();
}

}  // namespace peer

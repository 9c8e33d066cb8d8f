#pragma once

// Settings shared by the WebSocket and HTTP clients. They come from the
// deployment settings file; the defaults suit a player's machine.

#include <cstddef>
#include <string>

#include "engine/Inbox.h"

namespace engine {

struct NetSettings {
    // PEM file of the certificate authorities to trust. Empty: the system's
    // trust store. There is deliberately no setting that turns certificate or
    // host-name checks off.
    std::string ca_file;
    // A WebSocket connect (name look-up, TCP, TLS and WebSocket handshakes) or
    // an HTTP connect that takes longer than this fails with an error event.
    double connect_timeout_seconds = 15.0;
    // An HTTP transfer that receives nothing for this long fails. 0: no limit.
    double http_stall_timeout_seconds = 60.0;
    // Largest WebSocket message and HTTP body accepted; anything larger ends
    // the connection or the transfer with an error instead of exhausting memory.
    std::size_t max_message_bytes = 16u * 1024u * 1024u;
    std::size_t max_http_body_bytes = 512u * 1024u * 1024u;
    // The bound of received frames waiting for the main thread, and how many
    // the frame loop handles per frame (engine/Inbox.h); applied to the main
    // inbox by Net::Configure.
    Inbox::Limits inbox;
};

}  // namespace engine

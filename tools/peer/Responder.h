#pragma once

// What the scenario answers, apart from any transport: the reply frame and
// actions for a received game frame, and the body for an HTTP path. Used on
// the peer's io thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/peer/Scenario.h"

namespace peer {

using Bytes = std::vector<std::uint8_t>;

class Responder {
  public:
    Responder(Scenario scenario, std::string host);

    // Set once the port is bound; "${PORT}" expands to it from then on.
    void SetPort(std::uint16_t port) { port_ = port; }

    // "${PORT}" and "${HOST}" replaced by the bound port and address.
    std::string Expand(const std::string& text) const;

    // The command's id, the status byte when given, then the fields.
    // Throws core::PacketError when a field does not fit its type.
    Bytes BuildFrame(const std::string& command, std::optional<int> status,
                     const std::vector<Field>& fields) const;

    // The first rule that answers this frame (at least two bytes long), using
    // one of its uses; nullptr when none does.
    const Rule* FindRule(const Bytes& frame);

    // The route for a request target: an exact match first, then the path
    // without its query.
    const Route* FindRoute(std::string_view target) const;

    const std::vector<Action>& OnConnect() const { return scenario_.on_connect; }

  private:
    bool Matches(const std::vector<Field>& match, const Bytes& frame) const;

    Scenario scenario_;
    std::string host_;
    std::uint16_t port_ = 0;
    std::vector<int> uses_;  // per rule
};

}  // namespace peer

// Feeds arbitrary text to the reading of the server-address document: an
// address is found only with a plain host between its marks, and the same
// rule checks the document's own address.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lobby/ServerDiscovery.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> address = lobby::FindGameServerAddress(document)) {
        constexpr std::string_view kScheme = "wss://";
        constexpr std::string_view kPath = "/ws/gameServer";
        fuzz::Check(address->starts_with(kScheme) && address->ends_with(kPath));
        const std::string host =
            address->substr(kScheme.size(), address->size() - kScheme.size() - kPath.size());
        fuzz::Check(lobby::IsValidServerHost(host));
        fuzz::Check(lobby::FindGameServerAddress(*address) == address);
    }
    lobby::ServerAddressUrlProblem(document);
    return 0;
}

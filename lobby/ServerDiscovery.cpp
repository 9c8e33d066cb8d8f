#include "lobby/ServerDiscovery.h"

#include <cstddef>

#include "shell/SafeLinks.h"

namespace lobby {
namespace {

constexpr std::string_view kSchemeMark = "wss://";
constexpr std::string_view kPathMark = "/ws/gameServer";

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

bool IsValidPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

}  // namespace

bool IsValidServerHost(std::string_view host) {
    const std::size_t colon = host.find(':');
    const std::string_view name = host.substr(0, colon);
    if (name.empty()) return false;
    for (char c : name) {
        if (!IsHostCharacter(c)) return false;
    }
    if (colon == std::string_view::npos) return true;
    return IsValidPort(host.substr(colon + 1));
}

std::optional<std::string> FindGameServerAddress(std::string_view document) {
    const std::size_t scheme = document.find(kSchemeMark);
    if (scheme == std::string_view::npos) return std::nullopt;
    const std::size_t start = scheme + kSchemeMark.size();
    const std::size_t end = document.find(kPathMark, start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view host = document.substr(start, end - start);
    if (!IsValidServerHost(host)) return std::nullopt;
    return std::string(kSchemeMark) + std::string(host) + std::string(kPathMark);
}

std::optional<std::string> ServerAddressUrlProblem(std::string_view url) {
    if (url.empty()) return "is empty; give the https:// address of the server-address document";
    if (!shell::IsAllowedServerLink(url, shell::ServerLinkKind::SecurePage)) {
        return "must be an https:// address with a host, not \"" + std::string(url) + "\"";
    }
    return std::nullopt;
}

std::optional<std::string> CountryCodeFromText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    const std::string_view code = text.substr(begin, end - begin);
    if (code.empty() || code.size() > 8) return std::nullopt;
    for (const char c : code) {
        if (!IsHostCharacter(c) || c == '.') return std::nullopt;
    }
    return std::string(code);
}

}  // namespace lobby

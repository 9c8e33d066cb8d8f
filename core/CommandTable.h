#pragma once

// The protocol's vocabulary: every command name the client uses and its
// numeric id. Code names commands by their text; only the wire uses the id,
// and the same id serves a request, its reply and a push of that name.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace core {

// Thrown for a command name the table does not know. Names must match the
// table exactly (case and punctuation included).
class UnknownCommandError : public std::runtime_error {
  public:
    explicit UnknownCommandError(std::string_view name);
};

class CommandTable {
  public:
    // The process-wide table, built on first use and kept until the process
    // ends. Both maps are complete once this returns, so lookups never write.
    static CommandTable& Instance();

    // The command's id as decimal text ("302" for "LOGIN"). Throws
    // UnknownCommandError when the name is not in the table.
    const std::string& IdForName(std::string_view name) const;
    // The name of the command with `id`, for log lines: "LOGIN" for 302, and
    // "command 5140" for an id the table does not know.
    std::string NameOf(std::uint16_t id) const;

    // Number of commands in the table.
    std::size_t Size() const { return name_by_id_.size(); }

    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;

  private:
    CommandTable();

    // Adds every command to the id map.
    void Fill();

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    using TextMap = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    TextMap name_by_id_;  // "302" -> "LOGIN"
    TextMap id_by_name_;  // "LOGIN" -> "302"
};

}  // namespace core

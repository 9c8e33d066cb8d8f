#include "tools/peer/TableScenario.h"

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "engine/JsonLimits.h"
#include "tables/TableFrames.h"

namespace peer {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ScenarioError("scenario " + where + ": " + what);
}

// The members a record may have; any other is a typing slip.
void OnlyMembers(const json& record, std::initializer_list<std::string_view> known, const std::string& where) {
    if (!record.is_object()) Fail(where, "a table record is an object, got " + engine::ShortJson(record));
    for (const auto& [key, value] : record.items()) {
        bool listed = false;
        for (std::string_view name : known) listed = listed || key == name;
        if (!listed) Fail(where, "the table record has no member \"" + key + "\"");
    }
}

std::int64_t Number(const json& record, const char* key, std::int64_t fallback, const std::string& where) {
    const auto found = record.find(key);
    if (found == record.end()) return fallback;
    if (!found->is_number_integer()) Fail(where, std::string("\"") + key + "\" is a whole number");
    return found->get<std::int64_t>();
}

std::int32_t Small(const json& record, const char* key, std::int32_t fallback, const std::string& where) {
    return static_cast<std::int32_t>(Number(record, key, fallback, where));
}

bool Flag(const json& record, const char* key, const std::string& where) {
    const auto found = record.find(key);
    if (found == record.end()) return false;
    if (!found->is_boolean()) Fail(where, std::string("\"") + key + "\" is true or false");
    return found->get<bool>();
}

std::string Words(const json& record, const char* key, const std::string& where) {
    const auto found = record.find(key);
    if (found == record.end()) return "";
    if (!found->is_string()) Fail(where, std::string("\"") + key + "\" is a text");
    return found->get<std::string>();
}

std::vector<std::int32_t> Ids(const json& record, const char* key, const std::string& where) {
    std::vector<std::int32_t> ids;
    const auto found = record.find(key);
    if (found == record.end()) return ids;
    if (!found->is_array()) Fail(where, std::string("\"") + key + "\" is a list of whole numbers");
    for (const json& id : *found) {
        if (!id.is_number_integer()) Fail(where, std::string("\"") + key + "\" is a list of whole numbers");
        ids.push_back(id.get<std::int32_t>());
    }
    return ids;
}

void WriteRecord(core::OutgoingPacket& packet, const std::string& command, const json& record,
                 const std::string& where) {
    if (command == "SET_TURN") {
        OnlyMembers(record, {"slot", "duration", "elapsed"}, where);
        tables::WriteSetTurn(packet, {.slot = Small(record, "slot", -1, where),
                                      .duration = Small(record, "duration", 0, where),
                                      .elapsed = Small(record, "elapsed", 0, where)});
    } else if (command == "SLOT_IN_TABLE_CHANGED") {
        OnlyMembers(record, {"nick", "slot", "chip", "third_amount", "extra", "avatar_number", "avatar", "status",
                             "owner", "user_id", "man"},
                    where);
        tables::PlayerEntry entry;
        entry.nick = Words(record, "nick", where);
        entry.slot = Small(record, "slot", -1, where);
        entry.chip = Number(record, "chip", 0, where);
        entry.thirdAmount = Number(record, "third_amount", 0, where);
        entry.extraByte = Small(record, "extra", 0, where);
        entry.avatarNumber = Small(record, "avatar_number", 0, where);
        entry.avatar = Words(record, "avatar", where);
        entry.statusFlag = Flag(record, "status", where);
        entry.owner = Flag(record, "owner", where);
        entry.userId = Number(record, "user_id", 0, where);
        entry.man = Number(record, "man", 0, where);
        tables::WriteSlotChange(packet, entry);
    } else if (command == "OWNER_CHANGED") {
        OnlyMembers(record, {"slot"}, where);
        tables::WriteOwnerChanged(packet, Small(record, "slot", -1, where));
    } else if (command == "KICK_PLAYER") {
        OnlyMembers(record, {"status", "content"}, where);
        tables::WriteKick(packet, {.status = Small(record, "status", 0, where),
                                   .content = Words(record, "content", where)});
    } else if (command == "GAMEOVER") {
        OnlyMembers(record, {"results"}, where);
        std::vector<tables::Result> results;
        const auto found = record.find("results");
        if (found != record.end()) {
            if (!found->is_array()) Fail(where, "\"results\" is a list of records");
            for (const json& item : *found) {
                OnlyMembers(item, {"slot", "rank", "amount"}, where);
                results.push_back({.slot = Small(item, "slot", 0, where),
                                   .rank = Small(item, "rank", 0, where),
                                   .amount = Number(item, "amount", 0, where)});
            }
        }
        tables::WriteGameover(packet, results);
    } else if (command == "SHOW_PLAYER_CARD") {
        OnlyMembers(record, {"slot", "ids"}, where);
        tables::WriteShownHand(packet, {.slot = Small(record, "slot", -1, where), .ids = Ids(record, "ids", where)});
    } else if (command == "SET_PLAYER_ATTR") {
        OnlyMembers(record, {"slot", "icon", "action"}, where);
        tables::WritePlayerAttr(packet, {.slot = Small(record, "slot", -1, where),
                                         .icon = Words(record, "icon", where),
                                         .action = Small(record, "action", 0, where)});
    } else {
        Fail(where, command + " has no table record; spell its \"fields\"");
    }
}

}  // namespace

Field TableFrameField(const std::string& command, const json& record, const std::string& where) {
    core::OutgoingPacket packet(command);
    try {
        WriteRecord(packet, command, record, where);
    } catch (const core::PacketError& error) {
        Fail(where, std::string("the table record does not fit its frame: ") + error.what());
    }
    Field field;
    field.kind = Field::Kind::Written;
    field.written = packet.ToBytes();
    return field;
}

}  // namespace peer

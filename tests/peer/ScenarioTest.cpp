/*
 * Checks how scenario JSON is turned into a `Scenario` and how a `Responder` turns its fields into
 * frames, with no peer or socket running. The loading tests read the demo, inline JSON and small
 * files written to a temporary folder, and look at the parsed rules, routes and actions. The table
 * record tests work by comparison: the same message is described once by a "table" record and once
 * field by field, both are built by one responder, and the bytes must be equal. Input that cannot
 * be accepted has to surface as a `ScenarioError` while loading, before any frame is built.
 */
#include "tools/peer/Scenario.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "tools/peer/Responder.h"

namespace peer {
namespace {

TEST(ScenarioTest, TheDemoScenarioLoads) {
    const Scenario demo = Scenario::FromFile(ScenarioDir() / "demo.json");
    EXPECT_EQ(demo.name, "demo");
    EXPECT_FALSE(demo.routes.empty());
    ASSERT_FALSE(demo.rules.empty());
    EXPECT_EQ(demo.rules.front().command, "IP_LOOKUP.URL");
    // The command name is resolved to its number while loading, so a rule carries both.
    EXPECT_EQ(demo.rules.front().command_id, 1122);
}

// The peer builds a reply the client reads: the longest list a frame can
// carry (built once in minutes, as every text regrew the whole frame) comes
// back whole, with its placeholders expanded.
TEST(ScenarioTest, TheLongestListOfTextsIsBuiltWhole) {
    Field list;
    list.kind = Field::Kind::StringList;
    // Each text differs by its index, running from 0 to 32766, so a lost or misplaced entry can be
    // told from the others.
    for (int i = 0; i < 32767; ++i) list.texts.push_back("bàn ${HOST} số " + std::to_string(i));
    // The second argument is the host that `${HOST}` turns into; the scenario itself has nothing
    // to add.
    Responder responder(Scenario::FromJson(R"({"name": "t", "rules": []})"), "127.0.0.1");
    core::IncomingPacket reply(responder.BuildFrame("CHAT.LOAD", 0, {list}));
    EXPECT_EQ(reply.ReadByte(), 0);
    const std::vector<std::string> texts = reply.ReadStringList();
    // An ASSERT, since `back()` on an empty vector would be undefined.
    ASSERT_EQ(texts.size(), 32767u);
    // The last text has index 32766, one less than the count, and its placeholder is expanded like
    // any other.
    EXPECT_EQ(texts.back(), "bàn 127.0.0.1 số 32766");
    EXPECT_EQ(reply.Remaining(), 0u);
}

TEST(ScenarioTest, ReadsRulesRepliesAndActions) {
    const Scenario scenario = Scenario::FromJson(R"({
      "name": "t",
      "routes": [{"path": "/b", "size": 3, "chunk_delay": 0.5, "drop_after_bytes": 2}],
      "rules": [{"command": "LOGIN", "match": [{"Unicode": "an"}, {"Byte": 1}],
                 "reply": {"error": "Sai"}, "times": 2,
                 "then": [{"wait": 0.25}, {"raw": [1]}, {"close": 4000, "reason": "x"},
                          {"drop": true}, {"stop_answering": true},
                          {"push": "ALERT", "fields": [{"StringList": ["a", "b"]}]}]}]
    })");
    // The order of "match", "fields" and "then" in the JSON is kept, which is why the checks below
    // can go by index.
    const Rule& rule = scenario.rules.at(0);
    EXPECT_EQ(rule.command_id, 302);
    EXPECT_EQ(rule.times, 2);
    ASSERT_EQ(rule.match.size(), 2u);
    EXPECT_EQ(rule.match[1].kind, Field::Kind::Byte);
    ASSERT_TRUE(rule.reply.has_value());
    // "error" is a short form: it is loaded as status 1 with the text as the reply's first field,
    // so building the frame needs no special case.
    EXPECT_EQ(rule.reply->status, 1);
    EXPECT_EQ(rule.reply->fields.at(0).text, "Sai");
    ASSERT_EQ(rule.then.size(), 6u);
    // 0.25 is exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(rule.then[0].seconds, 0.25);
    EXPECT_EQ(rule.then[1].raw, (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(rule.then[2].close_code, 4000);
    EXPECT_EQ(rule.then[3].kind, Action::Kind::Drop);
    EXPECT_EQ(rule.then[4].kind, Action::Kind::StopAnswering);
    EXPECT_EQ(rule.then[5].fields.at(0).texts, (std::vector<std::string>{"a", "b"}));
    const Route& route = scenario.routes.at(0);
    // A route with a "size" and no body gets generated bytes that count up from 0: size 3 gives 0,
    // 1, 2. The string is built from a list because a literal would end at the first zero byte.
    EXPECT_EQ(route.body, std::string({0, 1, 2}));
    EXPECT_EQ(route.drop_after_bytes, 2u);
    // The route names no content type, so this is the default.
    EXPECT_EQ(route.content_type, "application/octet-stream");
}

// An included file's routes and rules follow the including file's own, so the including file
// wins where both answer a command; a file two parts include counts once; a file that includes
// itself is refused, not looped on.
TEST(ScenarioTest, IncludedFilesFollowTheIncludingOnesRules) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("scenario-include-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const char* text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a scenario reads it.
        std::ofstream(dir / name) << text;
    };
    write("part.json", R"({"routes": [{"path": "/b", "body": "b"}],
                           "rules": [{"command": "LOGIN"}, {"command": "APP.MAINTAIN"}]})");
    write("self.json", R"({"include": ["self.json"]})");
    // "rules" and "include" may stand in either order; the file's own rules come first regardless.
    write("left.json", R"({"rules": [{"command": "PONG"}], "include": ["part.json"]})");
    write("right.json", R"({"rules": [{"command": "PING"}], "include": ["part.json"]})");
    // A cycle through two files: loop includes back, and back includes loop. It cannot be found by
    // comparing a file with its direct parent, as self.json could.
    write("loop.json", R"({"include": ["left.json", "back.json"]})");
    write("back.json", R"({"include": ["loop.json"]})");
    // Inline JSON has no file of its own, so `dir` says where its included names are looked up.
    const Scenario whole = Scenario::FromJson(
        R"({"name": "whole", "routes": [{"path": "/a", "body": "a"}],
            "rules": [{"command": "APP.MAINTAIN"}], "include": ["part.json"]})",
        dir);
    ASSERT_EQ(whole.routes.size(), 2u);
    EXPECT_EQ(whole.routes[0].path, "/a");
    EXPECT_EQ(whole.routes[1].path, "/b");
    // Rules for the same command are not merged: APP.MAINTAIN is there twice, once from the
    // including text and once from part.json, which makes 1 + 2 = 3. The including one sits at
    // index 0, ahead of the other, and so is met first.
    ASSERT_EQ(whole.rules.size(), 3u);
    EXPECT_EQ(whole.rules[0].command, "APP.MAINTAIN");
    EXPECT_EQ(whole.rules[1].command, "LOGIN");
    EXPECT_THROW(Scenario::FromFile(dir / "self.json"), ScenarioError);
    EXPECT_THROW(Scenario::FromFile(dir / "loop.json"), ScenarioError);

    // Includes are followed depth first. left.json gives PONG and then part.json's LOGIN and
    // APP.MAINTAIN; right.json adds PING, and its own include of part.json adds nothing, being in
    // already. That also leaves a single route.
    const Scenario both = Scenario::FromJson(R"({"include": ["left.json", "right.json"]})", dir);
    ASSERT_EQ(both.routes.size(), 1u);
    std::vector<std::string> commands;
    for (const auto& rule : both.rules) commands.push_back(rule.command);
    EXPECT_EQ(commands, (std::vector<std::string>{"PONG", "LOGIN", "APP.MAINTAIN", "PING"}));
    std::filesystem::remove_all(dir);
}

TEST(ScenarioTest, AFaultyScenarioIsRefusedWithWhereAndWhat) {
    struct Case {
        const char* json;
        // A piece of the expected message, not the whole, so the wording around it may change. It
        // should still name the offending thing, as "unknown command" does with the command's
        // name.
        const char* message_part;
    } cases[] = {
        {"not json", "not valid JSON"},
        {R"({"rules": [{"command": "login"}]})", "unknown command \"login\""},
        {R"({"rules": [{"reply": {}}]})", "needs \"command\""},
        {R"({"rules": [{"command": "LOGIN", "reply": {"fields": [{"Int": 1}]}}]})",
         "unknown field kind \"Int\""},
        {R"({"rules": [{"command": "LOGIN", "reply": {"fields": [{"Byte": "x"}]}}]})",
         "whole number"},
        {R"({"rules": [{"command": "LOGIN", "then": [{"jump": 1}]}]})", "unknown action"},
        {R"({"rules": [{"command": "LOGIN", "then": [{"push": "NOPE"}]}]})",
         "unknown command \"NOPE\""},
        {R"({"rules": [{"command": "LOGIN", "then": [{"raw": [256]}]}]})", "0..255"},
        {R"({"rules": [{"command": "LOGIN", "match": [{"LongString": "a"}]}]})",
         "LongString cannot be matched"},
        {R"({"routes": [{"path": "x"}]})", "starts with \"/\""},
        {R"({"routes": [{"path": "/a", "body_file": "missing.bin"}]})", "cannot read"},
        {R"({"include": "a.json"})", "list of file names"},
        {R"({"include": ["../demo.json"]})", "plain name"},
        {R"({"include": ["/etc/passwd"]})", "plain name"},
        {R"({"include": ["missing.json"]})", "cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A plain EXPECT_THROW could not look at the text. An exception of another type is not
        // caught here and fails the test as well.
        try {
            Scenario::FromJson(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const ScenarioError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos)
                << error.what();
        }
    }
}

// A push named by its table record goes out as the table framework's writer
// writes it: the same bytes as its fields spelled one by one (what the table
// scenarios sent before they named their records).
TEST(ScenarioTest, TableRecordsGoOutAsTheirSpelledFields) {
    struct Case {
        const char* command;
        // The record as JSON text with named members. Their order does not matter; the record's
        // layout decides the order on the wire.
        const char* record;
        // The same message as a JSON list of fields in wire order, written out by hand, so it
        // holds the layout independently of the record writer.
        const char* fields;
    };
    // Lists go out with a Byte count first: two GAMEOVER results become 2, then slot, rank and
    // amount twice. Booleans become Byte 1 or 0, and an absent member still takes its place, as
    // the empty String in SET_PLAYER_ATTR. A group with "ids" is written as its kind, -1 and the
    // ByteList, while one with a "count" has the count in place of the -1 and no list: kind 1 with
    // 13 cards is 1, 13.
    const Case cases[] = {
        {"SET_TURN", R"({"slot": -2, "duration": 5, "elapsed": 1})",
         R"([{"Byte": -2}, {"Int16": 5}, {"Int16": 1}])"},
        {"SLOT_IN_TABLE_CHANGED",
         R"({"nick": "an", "slot": 1, "chip": 5000, "third_amount": 7, "extra": 2, "avatar_number": 3,
             "avatar": "a.png", "status": true, "owner": false, "user_id": 42, "man": 9})",
         R"([{"String": "an"}, {"Byte": 1}, {"Int64": 5000}, {"Int64": 7}, {"Byte": 2}, {"Int16": 3},
             {"String": "a.png"}, {"Byte": 1}, {"Byte": 0}, {"Int64": 42}, {"Int64": 9}])"},
        {"OWNER_CHANGED", R"({"slot": 3})", R"([{"Byte": 3}])"},
        {"KICK_PLAYER", R"({"status": 1, "content": "Bạn bị mời ra"})", R"([{"Byte": 1}, {"Unicode": "Bạn bị mời ra"}])"},
        {"GAMEOVER", R"({"results": [{"slot": 0, "rank": 1, "amount": 500}, {"slot": 2, "rank": 2, "amount": -500}]})",
         R"([{"Byte": 2}, {"Byte": 0}, {"Byte": 1}, {"Int64": 500}, {"Byte": 2}, {"Byte": 2}, {"Int64": -500}])"},
        {"SHOW_PLAYER_CARD", R"({"slot": 2, "ids": [4, 51]})", R"([{"Byte": 2}, {"ByteList": [4, 51]}])"},
        {"SET_PLAYER_ATTR", R"({"slot": 1, "icon": "tlmn_sam", "action": 1})",
         R"([{"Byte": 1}, {"String": "tlmn_sam"}, {"String": ""}, {"Byte": 1}])"},
        {"START_MATCH",
         R"({"points": [{"slot": 1, "points": 30}],
             "board": [{"slot": 0, "groups": [{"kind": 1, "ids": [2, 15]}]},
                       {"slot": 1, "groups": [{"kind": 1, "count": 13}]}]})",
         R"([{"Byte": 1}, {"Byte": 1}, {"Int32": 30}, {"Byte": 2}, {"Byte": 0}, {"Byte": 1}, {"Byte": 1},
             {"Byte": -1}, {"ByteList": [2, 15]}, {"Byte": 1}, {"Byte": 1}, {"Byte": 1}, {"Byte": 13}])"},
        {"MOVE",
         R"({"ids": [12], "source_slot": 0, "source_line": 1, "target_slot": 2, "target_line": 4,
             "target_index": 3})",
         R"([{"ByteList": [12]}, {"Byte": 0}, {"Byte": 1}, {"Byte": 2}, {"Byte": 4}, {"Byte": 3}])"},
        {"GET_TABLE_DATA_EX",
         R"({"states": [{"id": 5, "name": "turn", "buttons": [{"group": 3, "command": "FIRE", "label": "Đánh",
                         "flag_a": true}]}],
             "server_state": 5, "me": 0, "playing": true, "third_amounts": true,
             "players": [{"slot": 0, "user_id": 7, "nick": "an", "avatar_number": 2, "chip": 900, "man": 9,
                          "third_amount": 4, "owner": true}],
             "turn": {"slot": 0, "duration": 20, "elapsed": 3}, "state": 5,
             "points": [{"slot": 0, "points": -2}], "board": []})",
         R"([{"Byte": 1}, {"Byte": 5}, {"String": "turn"}, {"Byte": 0}, {"Byte": 1}, {"Byte": 3},
             {"String": "FIRE"}, {"Unicode": "Đánh"}, {"Byte": 1}, {"Byte": 0}, {"Byte": 5},
             {"Byte": 0}, {"Byte": 1}, {"Byte": 1}, {"Byte": 0}, {"Int64": 7}, {"String": "an"}, {"Int16": 2},
             {"String": ""}, {"Byte": 0}, {"Int64": 900}, {"Int64": 9}, {"Int64": 4}, {"Byte": 0}, {"Byte": 1},
             {"Byte": 0}, {"Int16": 20}, {"Int16": 3}, {"Byte": 5},
             {"Byte": 1}, {"Byte": 0}, {"Int32": -2}, {"Byte": 0}])"},
        // The games' own boards and moves.
        {"START_MATCH",
         R"({"points": [], "poker_board": {"pot": 7, "entries": [
               {"slot": 0, "groups": [{"kind": 1, "ids": [0, 13]}], "available": 900, "bet": 50, "share": 1},
               {"slot": -1, "groups": [{"kind": 2, "count": 3}]}], "markers": [0, 1, 2]}})",
         R"([{"Byte": 0}, {"Int32": 7}, {"Byte": 2}, {"Byte": 0}, {"Byte": 1}, {"Byte": 1}, {"Byte": -1},
             {"ByteList": [0, 13]}, {"Int32": 900}, {"Int32": 50}, {"Int32": 1}, {"Byte": -1}, {"Byte": 1},
             {"Byte": 2}, {"Byte": 3}, {"Byte": 0}, {"Byte": 1}, {"Byte": 2}])"},
        {"START_MATCH",
         R"({"points": [], "xito_board": {"base_bet": 100, "entries": [
               {"slot": 1, "groups": [{"kind": 1, "count": 2}], "available": 5, "bet": 100, "share": 0}]}})",
         R"([{"Byte": 0}, {"Int32": 100}, {"Byte": 1}, {"Byte": 1}, {"Byte": 1}, {"Byte": 1}, {"Byte": 2},
             {"Int32": 5}, {"Int32": 100}, {"Int32": 0}])"},
        {"START_MATCH",
         R"({"points": [], "xidach_board": {"hands": [{"slot": 2, "ids": [9, 45], "point_icon": "point0",
               "point_content": "15"}], "stakes": [{"slot": 2, "amount": 300}]}})",
         R"([{"Byte": 0}, {"Byte": 1}, {"Byte": 2}, {"ByteList": [9, 45]}, {"String": "point0"}, {"String": "15"},
             {"String": ""}, {"Byte": 1}, {"Byte": 2}, {"Int32": 300}])"},
        {"START_MATCH",
         R"({"points": [{"slot": 0, "points": 0}], "xiangqi_board": {"pieces": [
               {"id": 32, "kind": 33, "square": 33, "face_up": true}, {"id": 8, "kind": 8, "square": -4}],
               "marked": [8], "from": 10, "to": 19}})",
         R"([{"Byte": 1}, {"Byte": 0}, {"Int32": 0}, {"Byte": 2}, {"Byte": 32}, {"Byte": 33}, {"Byte": 33},
             {"Byte": 1}, {"Byte": 8}, {"Byte": 8}, {"Byte": -4}, {"Byte": 0}, {"Byte": 0}, {"Byte": 1}, {"Byte": 8},
             {"Byte": 10}, {"Byte": 19}])"},
        {"MOVE", R"({"from": 19, "to": 22, "reveals": [{"id": 41, "kind": 33}]})",
         R"([{"Byte": 19}, {"Byte": 22}, {"Byte": 1}, {"Byte": 41}, {"Byte": 33}])"},
        {"MOVE",
         R"({"ids": [26], "source_slot": -1, "source_line": 0, "target_slot": 1, "target_line": 1,
             "target_index": 0, "pot_after": 700})",
         R"([{"ByteList": [26]}, {"Byte": -1}, {"Byte": 0}, {"Byte": 1}, {"Byte": 1}, {"Byte": 0}, {"Int32": 700}])"},
    };
    for (const Case& c : cases) {
        // Several cases share a command, such as START_MATCH and MOVE, so a failure message has to
        // be read together with the frames it prints.
        SCOPED_TRACE(c.command);
        // Besides the record, the push spells one more field, Byte 9, to show that "fields" are
        // added after the record's body and do not replace it.
        const std::string named = std::string(R"({"name": "t", "on_connect": [{"push": ")") + c.command +
                                  R"(", "table": )" + c.record + R"(, "fields": [{"Byte": 9}]}]})";
        const std::string spelled = std::string(R"({"name": "t", "on_connect": [{"push": ")") + c.command +
                                    R"(", "fields": )" + c.fields + R"(}]})";
        // Loading already turns the record into plain fields, so from here on both scenarios are
        // handled in the same way.
        const Scenario by_record = Scenario::FromJson(named);
        const Scenario by_fields = Scenario::FromJson(spelled);
        Responder responder(Scenario::FromJson(R"({"name": "t", "rules": []})"), "127.0.0.1");
        // The 9 is appended to the parsed fields, so the expected lists in the table above
        // describe the records alone.
        std::vector<Field> spelled_then_more = by_fields.on_connect.at(0).fields;
        Field nine;
        nine.number = 9;  // a Byte
        spelled_then_more.push_back(nine);
        // A push has no status byte, hence `std::nullopt`; the first field follows the command id
        // directly.
        EXPECT_EQ(responder.BuildFrame(c.command, std::nullopt, by_record.on_connect.at(0).fields),
                  responder.BuildFrame(c.command, std::nullopt, spelled_then_more));
    }
}

// A reply names its record as a push does: the status, then the record's
// body, then any fields spelled after it. A snapshot without "board" ends
// with its match points (the game spells its own board).
TEST(ScenarioTest, AReplyNamesItsTableRecordLikeAPush) {
    // Only "state" is given, so the expected list below shows what absent members become: lists go
    // out as a count of 0, numbers as 0, and the two seats, the player's own and the one whose
    // turn it is, as -1.
    const Scenario named = Scenario::FromJson(
        R"({"name": "t", "rules": [{"command": "GET_TABLE_DATA_EX", "reply": {"status": 0,
            "table": {"state": 6}, "fields": [{"Byte": 9}]}}]})");
    // In order: no states, server state 0, own seat -1, not playing, no players, a turn of -1, 0
    // and 0, state 6, no points, then the extra 9. An empty "board" would have put one more 0
    // before the 9, as it does at the end of the snapshot in the test above.
    const Scenario spelled = Scenario::FromJson(
        R"({"name": "t", "rules": [{"command": "GET_TABLE_DATA_EX", "reply": {"status": 0, "fields": [
            {"Byte": 0}, {"Byte": 0}, {"Byte": -1}, {"Byte": 0}, {"Byte": 0}, {"Byte": -1}, {"Int16": 0},
            {"Int16": 0}, {"Byte": 6}, {"Byte": 0}, {"Byte": 9}]}}]})");
    Responder responder(Scenario::FromJson(R"({"name": "t", "rules": []})"), "127.0.0.1");
    const Reply& by_record = *named.rules.at(0).reply;
    const Reply& by_fields = *spelled.rules.at(0).reply;
    // The status is handed over separately from the fields, so it comes before the record's body
    // in both frames.
    EXPECT_EQ(responder.BuildFrame("GET_TABLE_DATA_EX", by_record.status, by_record.fields),
              responder.BuildFrame("GET_TABLE_DATA_EX", by_fields.status, by_fields.fields));
}

TEST(ScenarioTest, ATableRecordIsRefusedForAnUnknownMemberOrCommand) {
    // A misspelled member is refused, not ignored: "slots" would otherwise leave "slot" at its
    // default and send a plausible but wrong frame.
    EXPECT_THROW(Scenario::FromJson(R"({"name": "t", "on_connect": [{"push": "SET_TURN", "table": {"slots": 1}}]})"),
                 ScenarioError);
    // ALERT has no table record, so even an empty one is refused.
    EXPECT_THROW(Scenario::FromJson(R"({"name": "t", "on_connect": [{"push": "ALERT", "table": {}}]})"),
                 ScenarioError);
    // Member names are checked at every level reached here, down to a group inside a board entry.
    EXPECT_THROW(Scenario::FromJson(R"({"name": "t", "on_connect": [{"push": "START_MATCH",
                                        "table": {"board": [{"slot": 0, "groups": [{"kind": 1, "cards": []}]}]}}]})"),
                 ScenarioError);
    // Replies go through the same check as pushes; a player's name is the member "nick".
    EXPECT_THROW(Scenario::FromJson(R"({"name": "t", "rules": [{"command": "GET_TABLE_DATA_EX",
                                        "reply": {"table": {"players": [{"name": "an"}]}}}]})"),
                 ScenarioError);
    // A record has one board, and a game's board only the members it knows.
    EXPECT_THROW(Scenario::FromJson(R"({"name": "t", "on_connect": [{"push": "START_MATCH",
                                        "table": {"board": [], "xidach_board": {}}}]})"),
                 ScenarioError);
    // "markers" belongs to the poker board, and "base_bet" beside it is accepted, so the one
    // foreign name is enough for refusal.
    EXPECT_THROW(Scenario::FromJson(R"({"name": "t", "on_connect": [{"push": "START_MATCH",
                                        "table": {"xito_board": {"base_bet": 1, "markers": [0]}}}]})"),
                 ScenarioError);
    // MOVE has two layouts, one with "from" and "to" and one with "ids" and the source and target
    // members. Mixing them leaves no single layout to write.
    EXPECT_THROW(Scenario::FromJson(R"({"name": "t", "on_connect": [{"push": "MOVE",
                                        "table": {"from": 1, "to": 2, "ids": [3]}}]})"),
                 ScenarioError);
}

}  // namespace
}  // namespace peer

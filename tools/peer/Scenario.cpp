/*
 * Turns scenario JSON into the routes, connect actions and rules that the peer plays; its checks
 * end in a ScenarioError that names the place. FromJson and FromFile both go to Parse, which reads
 * one document: ParseRoute, ParseActions and ParseRule build the entries out of ParseField and the
 * small typed readers, and AppendIncludes calls Parse again for included files. One Includes
 * object travels through that whole recursion, so loops and repeats are noticed across files. The
 * `where` text grows on the way down, for example to "demo" rule 2 then action 1.
 */
#include "tools/peer/Scenario.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/CommandTable.h"
#include "engine/JsonLimits.h"
#include "tools/peer/TableScenario.h"

namespace peer {

// Does not return, and callers count on that: Member, for one, dereferences its iterator right
// after the check.
void FailScenario(const std::string& where, const std::string& what) {
    throw ScenarioError("scenario " + where + ": " + what);
}

namespace {

using nlohmann::json;

// For keys that must be there. The result points into `object`, so it lives no longer than the
// document. Optional keys are tested with contains first instead, because operator[] on a const
// json requires the key to exist.
const json& Member(const json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) FailScenario(where, std::string("needs \"") + key + "\"");
    return *found;
}

// Goes by the JSON type, not the value: 5 passes, while 5.0 and "5" are refused.
std::int64_t Integer(const json& value, const std::string& where) {
    if (!value.is_number_integer()) FailScenario(where, "expects a whole number, got " + engine::ShortJson(value));
    return value.get<std::int64_t>();
}

std::string Text(const json& value, const std::string& where) {
    if (!value.is_string()) FailScenario(where, "expects a text, got " + engine::ShortJson(value));
    return value.get<std::string>();
}

// Fractions and 0 are accepted; a negative number is refused.
double Seconds(const json& value, const std::string& where) {
    if (!value.is_number() || value.get<double>() < 0) {
        FailScenario(where, "expects a number of seconds, got " + engine::ShortJson(value));
    }
    return value.get<double>();
}

// The single key picks the kind and its value fills the one matching member: number, text, bytes
// or texts. Field::Kind::Written has no name here, so a document cannot ask for it in a field
// list.
Field ParseField(const json& value, const std::string& where) {
    if (!value.is_object() || value.size() != 1) {
        FailScenario(where,
             "a field is an object with one kind, such as {\"Int32\": 5}; got " + engine::ShortJson(value));
    }
    const auto item = value.items().begin();
    const std::string kind = item.key();
    const json& content = item.value();
    Field field;
    if (kind == "Byte" || kind == "Int16" || kind == "Int32" || kind == "Int64") {
        field.kind = kind == "Byte"    ? Field::Kind::Byte
                     : kind == "Int16" ? Field::Kind::Int16
                     : kind == "Int32" ? Field::Kind::Int32
                                       : Field::Kind::Int64;
        field.number = Integer(content, where);
    } else if (kind == "String" || kind == "LongString" || kind == "Unicode") {
        field.kind = kind == "String"       ? Field::Kind::String
                     : kind == "LongString" ? Field::Kind::LongString
                                            : Field::Kind::Unicode;
        field.text = Text(content, where);
    } else if (kind == "ByteList" || kind == "Bytes") {
        field.kind = kind == "Bytes" ? Field::Kind::Bytes : Field::Kind::ByteList;
        if (!content.is_array()) FailScenario(where, kind + " expects a list of numbers");
        for (const auto& item : content)
            field.bytes.push_back(static_cast<std::int32_t>(Integer(item, where)));
    } else if (kind == "StringList") {
        field.kind = Field::Kind::StringList;
        if (!content.is_array()) FailScenario(where, "StringList expects a list of texts");
        for (const auto& item : content) field.texts.push_back(Text(item, where));
    } else {
        FailScenario(where, "unknown field kind \"" + kind +
                        "\"; use Byte, Int16, Int32, Int64, String, LongString, Unicode, ByteList, "
                        "StringList or Bytes");
    }
    return field;
}

std::vector<Field> ParseFields(const json& value, const std::string& where) {
    if (!value.is_array()) FailScenario(where, "fields are a list");
    std::vector<Field> fields;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Messages count from 1: the entry at index 0 is reported as "field 1".
        fields.push_back(ParseField(value[i], where + " field " + std::to_string(i + 1)));
    }
    return fields;
}

// The first key found in the order push, wait, raw, drop, close, stop_answering decides the kind,
// and keys that belong to another kind are ignored: {"wait": 1, "push": "X"} is a push. For drop
// and stop_answering the key alone counts, so {"drop": false} still drops.
Action ParseAction(const json& value, const std::string& where) {
    if (!value.is_object()) FailScenario(where, "an action is an object");
    Action action;
    if (value.contains("push")) {
        action.kind = Action::Kind::Push;
        action.command = Text(value["push"], where);
        // Called for its check, the id is not kept: an unknown name fails while the scenario loads
        // instead of when the push is due.
        CommandIdOf(action.command, where);
        // The order of these three steps is the order of the fields in the action: table, then
        // xocdia, then the listed fields. BuildFrame writes fields in the order it gets them.
        if (value.contains("table")) action.fields.push_back(TableFrameField(action.command, value["table"], where));
        if (value.contains("xocdia")) action.fields.push_back(XocDiaFrameField(action.command, value["xocdia"], where));
        if (value.contains("fields")) {
            for (Field& field : ParseFields(value["fields"], where)) action.fields.push_back(std::move(field));
        }
        if (value.contains("repeat")) {
            const json& repeat = value["repeat"];
            // The type test comes first, so that get is not called on a text or a list, which
            // would throw a json error without the place. 0, 2.5 and 10000001 all fail here.
            if (!repeat.is_number_integer() || repeat.get<std::int64_t>() < 1 ||
                repeat.get<std::int64_t>() > 10'000'000) {
                FailScenario(where, "\"repeat\" is a count from 1 to 10000000, got " +
                                engine::ShortJson(repeat));
            }
            action.repeat = repeat.get<std::size_t>();
        }
    } else if (value.contains("wait")) {
        action.kind = Action::Kind::Wait;
        action.seconds = Seconds(value["wait"], where);
    } else if (value.contains("raw")) {
        action.kind = Action::Kind::Raw;
        if (!value["raw"].is_array()) FailScenario(where, "raw expects a list of byte values");
        for (const auto& item : value["raw"]) {
            const auto byte = Integer(item, where);
            // Checked before the cast, which would otherwise turn 256 into 0 unnoticed.
            if (byte < 0 || byte > 255) FailScenario(where, "raw byte values lie in 0..255");
            action.raw.push_back(static_cast<std::uint8_t>(byte));
        }
    } else if (value.contains("drop")) {
        action.kind = Action::Kind::Drop;
    } else if (value.contains("close")) {
        action.kind = Action::Kind::Close;
        action.close_code = static_cast<int>(Integer(value["close"], where));
        if (value.contains("reason")) action.reason = Text(value["reason"], where);
    } else if (value.contains("stop_answering")) {
        action.kind = Action::Kind::StopAnswering;
    } else {
        FailScenario(where, "unknown action " + engine::ShortJson(value) +
                        "; use push, wait, raw, drop, close or stop_answering");
    }
    return action;
}

std::vector<Action> ParseActions(const json& value, const std::string& where) {
    if (!value.is_array()) FailScenario(where, "actions are a list");
    std::vector<Action> actions;
    for (std::size_t i = 0; i < value.size(); ++i) {
        actions.push_back(ParseAction(value[i], where + " action " + std::to_string(i + 1)));
    }
    return actions;
}

// Resolves the command to its id while loading, so FindRule only compares numbers for each frame.
// Keys that are absent leave the rule's defaults as they are.
Rule ParseRule(const json& value, const std::string& where) {
    if (!value.is_object()) FailScenario(where, "a rule is an object");
    Rule rule;
    rule.command = Text(Member(value, "command", where), where);
    rule.command_id = CommandIdOf(rule.command, where);
    if (value.contains("match")) {
        rule.match = ParseFields(value["match"], where + " match");
        for (const auto& field : rule.match) {
            // Matches answers false for this kind, so the rule would load and then not fire;
            // failing here makes that visible.
            if (field.kind == Field::Kind::LongString) {
                FailScenario(where, "LongString cannot be matched; the protocol has no reader for it");
            }
        }
    }
    if (value.contains("reply")) {
        const auto& reply_json = value["reply"];
        if (!reply_json.is_object()) FailScenario(where, "reply is an object");
        Reply reply;
        if (reply_json.contains("error")) {
            // An error is shorthand for status 1 and one Unicode field. A "status" key is read
            // afterwards and wins: {"error": "No", "status": 5} sends 5 and still carries the
            // text. Table and listed fields are added behind it.
            reply.status = 1;
            Field text;
            text.kind = Field::Kind::Unicode;
            text.text = Text(reply_json["error"], where + " reply");
            reply.fields.push_back(text);
        }
        if (reply_json.contains("status")) {
            reply.status = static_cast<int>(Integer(reply_json["status"], where + " reply"));
        }
        if (reply_json.contains("table")) {
            reply.fields.push_back(TableFrameField(rule.command, reply_json["table"], where + " reply"));
        }
        if (reply_json.contains("fields")) {
            auto fields = ParseFields(reply_json["fields"], where + " reply");
            reply.fields.insert(reply.fields.end(), fields.begin(), fields.end());
        }
        rule.reply = reply;
    }
    if (value.contains("then")) rule.then = ParseActions(value["then"], where + " then");
    if (value.contains("times")) {
        rule.times = static_cast<int>(Integer(value["times"], where));
        // Negative values are kept out because FindRule reads them as no limit; to get that, leave
        // the key out.
        if (rule.times < 0) FailScenario(where, "times is a count of uses, 0 or more");
    }
    return rule;
}

std::string ReadFile(const std::filesystem::path& file, const std::string& where) {
    // Binary mode keeps line ends as they are, so a body has the same bytes as its file.
    std::ifstream in(file, std::ios::binary);
    if (!in) FailScenario(where, "cannot read " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The body comes from the first of "body", "body_file" and "size" that is present; the others are
// then ignored. The whole body is built in memory while loading, so a later change to a body file
// does not show in a loaded scenario.
Route ParseRoute(const json& value, const std::filesystem::path& base_dir,
                 const std::string& where) {
    if (!value.is_object()) FailScenario(where, "a route is an object");
    Route route;
    route.path = Text(Member(value, "path", where), where);
    if (route.path.empty() || route.path.front() != '/') FailScenario(where, "a path starts with \"/\"");
    if (value.contains("status")) route.status = static_cast<int>(Integer(value["status"], where));
    if (value.contains("body")) {
        route.body = Text(value["body"], where);
    } else if (value.contains("body_file")) {
        route.body = ReadFile(base_dir / Text(value["body_file"], where), where);
        // Clearing `expand` also changes the default content type chosen below, from plain text to
        // octet-stream.
        route.expand = false;
    } else if (value.contains("size")) {
        const auto size = Integer(value["size"], where);
        // Must come before the resize: a negative number cast to size_t would ask for an enormous
        // body.
        if (size < 0) FailScenario(where, "size is a count of bytes");
        route.body.resize(static_cast<std::size_t>(size));
        // A fixed pattern, so that a test can check what arrived.
        for (std::size_t i = 0; i < route.body.size(); ++i) {
            // Values run from 0 to 250 and start over, so byte 251 is 0 again and byte 256 is 5.
            // The period does not divide the usual block sizes, so a block that is lost or swapped
            // shows up as a break in the pattern.
            route.body[i] = static_cast<char>(i % 251);
        }
        route.expand = false;
    }
    route.content_type =
        value.contains("content_type")
            ? Text(value["content_type"], where)
            : (route.expand ? "text/plain; charset=utf-8" : "application/octet-stream");
    if (value.contains("chunk_delay")) route.chunk_delay = Seconds(value["chunk_delay"], where);
    if (value.contains("chunk_bytes")) {
        const auto bytes = Integer(value["chunk_bytes"], where);
        if (bytes <= 0) FailScenario(where, "chunk_bytes is at least 1");
        route.chunk_bytes = static_cast<std::size_t>(bytes);
    }
    if (value.contains("location")) route.location = Text(value["location"], where);
    if (value.contains("drop_after_bytes")) {
        const auto bytes = Integer(value["drop_after_bytes"], where);
        // 0 is allowed here, unlike for chunk_bytes, where a chunk of no bytes would make no
        // progress.
        if (bytes < 0) FailScenario(where, "drop_after_bytes is a count of bytes");
        route.drop_after_bytes = static_cast<std::size_t>(bytes);
    }
    return route;
}

}  // namespace

// The table hands out ids as text, while FindRule compares the 16-bit number at the head of a
// frame, so "300" is stored as 300.
std::uint16_t CommandIdOf(const std::string& name, const std::string& where) {
    try {
        return static_cast<std::uint16_t>(
            std::stoi(core::CommandTable::Instance().IdForName(name)));
    } catch (const core::UnknownCommandError&) {
        FailScenario(where, "unknown command \"" + name + "\"; names must match the command table exactly");
    }
}

namespace {

// Included files are plain names beside the including file: no folders, no way out of it.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// The files of one scenario: every one included so far (a file that two parts
// include, such as the demo's entries, counts once), and the ones whose
// includes are being read, outermost first (a file among them would loop).
struct Includes {
    // `seen` only grows, while `open` works as a stack: a name is pushed before its file is parsed
    // and popped after. Each open name is in `seen` as well.
    std::set<std::string> seen;
    std::vector<std::string> open;
};

// Declared ahead because Parse and AppendIncludes call each other.
Scenario Parse(std::string_view text, const std::filesystem::path& base_dir, int depth, Includes& files);

void AppendIncludes(const json& document, const std::filesystem::path& base_dir,
                    const std::string& where, int depth, Includes& files, Scenario& scenario) {
    if (!document.contains("include")) return;
    const auto& includes = document["include"];
    if (!includes.is_array()) FailScenario(where, "include is a list of file names");
    constexpr int kMaxIncludeDepth = 4;
    // The top document has depth 0, so includes may go four levels down; a file at depth 4 loads
    // only if it has no "include" key.
    if (depth >= kMaxIncludeDepth) FailScenario(where, "includes nest too deep (a loop?)");
    for (std::size_t i = 0; i < includes.size(); ++i) {
        const std::string item = where + " include " + std::to_string(i + 1);
        const std::string name = Text(includes[i], item);
        if (!IsPlainFileName(name)) FailScenario(item, "an included file is a plain name beside this one");
        // This test must stay ahead of the one on `seen`: an open file has been seen too, so the
        // other order would skip a loop silently instead of reporting it.
        if (std::find(files.open.begin(), files.open.end(), name) != files.open.end()) {
            FailScenario(item, "\"" + name + "\" includes itself (a loop)");
        }
        // The first include to reach a file decides its place. If a includes b and c, and both
        // include d, the rules come out as a, b, d, c, and c's own include of d adds nothing.
        if (!files.seen.insert(name).second) continue;
        files.open.push_back(name);
        // The same base_dir is handed down, which holds because included names have no folder
        // part. If this throws, the pop below is skipped, but the whole load is given up along
        // with `files`.
        Scenario part = Parse(ReadFile(base_dir / name, item), base_dir, depth + 1, files);
        files.open.pop_back();
        auto append = [](auto& into, auto& from) {
            into.insert(into.end(), std::make_move_iterator(from.begin()),
                        std::make_move_iterator(from.end()));
        };
        // `part` is not used again, so its entries are moved. Being added at the end, included
        // connect actions come after the including file's own, and earlier includes come before
        // later ones.
        append(scenario.routes, part.routes);
        append(scenario.on_connect, part.on_connect);
        append(scenario.rules, part.rules);
    }
}

Scenario Parse(std::string_view text, const std::filesystem::path& base_dir, int depth, Includes& files) {
    std::string problem;
    const json document = engine::ParseBoundedJson(text, &problem);
    // A failed parse shows as a discarded value with the reason in `problem`. The scenario's name
    // is not known yet, so the place is just "text".
    if (document.is_discarded()) FailScenario("text", problem);
    if (!document.is_object()) FailScenario("text", "the top level is an object");
    Scenario scenario;
    scenario.name = document.value("name", std::string("unnamed"));
    const std::string where = "\"" + scenario.name + "\"";
    if (document.contains("routes")) {
        const auto& routes = document["routes"];
        if (!routes.is_array()) FailScenario(where, "routes are a list");
        for (std::size_t i = 0; i < routes.size(); ++i) {
            scenario.routes.push_back(
                ParseRoute(routes[i], base_dir, where + " route " + std::to_string(i + 1)));
        }
    }
    if (document.contains("on_connect")) {
        scenario.on_connect = ParseActions(document["on_connect"], where + " on_connect");
    }
    if (document.contains("rules")) {
        const auto& rules = document["rules"];
        if (!rules.is_array()) FailScenario(where, "rules are a list");
        for (std::size_t i = 0; i < rules.size(); ++i) {
            scenario.rules.push_back(ParseRule(rules[i], where + " rule " + std::to_string(i + 1)));
        }
    }
    // The including file's own routes and rules come first, so they win over an included one's.
    AppendIncludes(document, base_dir, where, depth, files, scenario);
    return scenario;
}

}  // namespace

// There is no file name to register, so the includes start empty. If the text is also a file that
// one of its includes names, that file is read once as an include before the loop is noticed.
Scenario Scenario::FromJson(std::string_view text, const std::filesystem::path& base_dir) {
    Includes files;
    return Parse(text, base_dir, 0, files);
}

Scenario Scenario::FromFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The file counts as seen and open from the start, so an include that leads back to it is
    // reported at once as a loop.
    Includes files{{name}, {name}};
    // For a bare file name parent_path is empty, and joining it with an included name leaves that
    // name as it is, relative to the working directory.
    return Parse(ReadFile(file, name), file.parent_path(), 0, files);
}

std::filesystem::path ScenarioDir() {
    return VELKORA_PEER_SCENARIO_DIR;
}

}  // namespace peer

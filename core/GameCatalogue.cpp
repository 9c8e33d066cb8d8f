/*
 * Holds the catalogue as one constexpr array and answers look-ups by scanning it. Small builder
 * functions make the rows, one builder per kind of game, and leave the fields that do not concern
 * that kind at their defaults. From the rows the compiler derives two arrays, jackpot codes and
 * leaderboard codes by place, and a static_assert stops the build when a place is empty or a code
 * appears twice. Nothing changes at run time, so the pointers and spans handed out stay valid
 * until the program ends.
 */
#include "core/GameCatalogue.h"

namespace core {
namespace {

// A card game of the table list.
constexpr GameRow CardZone(std::string_view code, std::string_view zone, std::string_view title,
                           TableRules table) {
    // Starts from the defaults, so a card zone has jackpot index and leaderboard tab -1 and an
    // empty bundle name; the look-ups for those refuse such values.
    GameRow row;
    row.code = code;
    row.lobby_name = zone;
    row.title = title;
    row.entry = GameEntry::TableList;
    row.scene = "TableList";
    row.table = table;
    return row;
}

// A zone whose scene the lobby loads directly.
constexpr GameRow SceneZone(std::string_view code, std::string_view zone, std::string_view title,
                            std::string_view scene) {
    GameRow row;
    row.code = code;
    row.lobby_name = zone;
    row.title = title;
    row.entry = GameEntry::Scene;
    row.scene = scene;
    return row;
}

// A downloadable game: its scene comes from the bundle of that name.
constexpr GameRow BundleGame(std::string_view code, std::string_view lobby_name,
                             std::string_view caption, std::string_view scene, BundleRow bundle,
                             int jackpot_index) {
    GameRow row;
    row.code = code;
    row.lobby_name = lobby_name;
    row.title = caption;
    row.entry = GameEntry::Bundle;
    row.scene = scene;
    row.bundle = bundle;
    // The bundle games share one pot event; the jackpot index tells them apart.
    row.pot = PotEvent::BirdChestFish;
    row.jackpot_index = jackpot_index;
    return row;
}

// A floating window of the shell.
constexpr GameRow FloatingGame(std::string_view code, GameWindow window, PotEvent pot,
                               int jackpot_index, int leaderboard_tab) {
    // The lobby name stays empty, so FindLobbyGame cannot find a floating game; FindGame finds it
    // by code.
    GameRow row;
    row.code = code;
    row.entry = GameEntry::Window;
    row.window = window;
    row.pot = pot;
    row.jackpot_index = jackpot_index;
    row.leaderboard_tab = leaderboard_tab;
    return row;
}

// A bundle file known by its name only.
constexpr GameRow BundleFile(std::string_view name, std::string_view file) {
    // The bundle name doubles as the code, so the check for duplicate codes covers these rows too.
    // The entry stays None and both version fields are empty.
    GameRow row;
    row.code = name;
    row.bundle = {name, file, "", ""};
    return row;
}

// A game shown on the leaderboard only.
constexpr GameRow LeaderboardGame(std::string_view code, int tab) {
    GameRow row;
    row.code = code;
    row.leaderboard_tab = tab;
    return row;
}

// Fills TableRules by position, so the order here must follow the struct's fields; two swapped
// bools would still compile. The fixed `true` is seat_balances, which every card zone has. Poker's
// Table(9, "Poker", true, false, ...) thus means nine seats, scene built, seat balances taken, and
// no leaving after the match.
constexpr TableRules Table(int capacity, std::string_view scene, bool built, bool leave_after_match,
                           PlayNowForm play_now, CreateForm create, std::int64_t divisor,
                           CreateRow four_players, bool max_bet) {
    return {capacity, scene,  built,   true,         leave_after_match,
            play_now, create, divisor, four_players, max_bet};
}

using enum PlayNowForm;
using enum WindowOpening;

// The bundle games come in the order of their progress views in the lobby
// (chest, fish, bird): the lobby's bundle list follows this table.
constexpr GameRow kRows[] = {
    CardZone("1", "tlmn", "TIẾN LÊN MIỀN NAM",
             Table(4, "TLMN", true, true, FourSeats, CreateForm::SeatChoice, 8, CreateRow::Shown, false)),
    CardZone("xocdia", "xocdia", "XÓC ĐĨA",
             Table(7, "XocDia", true, true, TwoEmptyPairs, CreateForm::AsPlayNow, 100,
                   CreateRow::Hidden, false)),
    CardZone("maubinh", "maubinh", "MẬU BINH",
             Table(4, "MauBinh", true, true, FourSeats, CreateForm::AsPlayNow, 9, CreateRow::Hidden,
                   false)),
    CardZone("0", "phom", "PHỎM",
             Table(4, "Phom", true, true, FourSeats, CreateForm::AsPlayNow, 3, CreateRow::Hidden, false)),
    CardZone("xito", "xito", "XÌ TỐ",
             Table(5, "XiTo", true, true, MaxBet, CreateForm::AsPlayNow, 1, CreateRow::Hidden, true)),
    CardZone("blackjack", "xidach", "XÌ DZÁCH",
             Table(6, "XiDach", true, true, NameAndPassword, CreateForm::AsPlayNow, 3,
                   CreateRow::Hidden, false)),
    CardZone("chan", "chan", "CHẮN",
             Table(4, "Chan", false, true, ChanRules, CreateForm::BetOnly, 0, CreateRow::Unchanged,
                   false)),
    // Poker keeps a player who runs out of money at the table.
    CardZone("poker", "poker", "POKER",
             Table(9, "Poker", true, false, MaxBet, CreateForm::AsPlayNow, 1, CreateRow::Hidden, true)),

    SceneZone("Slot", "slotmachine", "Slot Machine", "SlotMachineScene"),
    SceneZone("xiangqi", "cotuong", "Cờ Tướng", "WaitChessScene"),
    SceneZone("mystery_xiangqi", "coup", "Cờ Úp", "WaitChessScene"),
    SceneZone("chess", "covua", "Cờ Vua", "WaitChessScene"),

    BundleGame("12congiap", "chest", "CHEST", "Chest",
               {"chest", "data-release-android-chest.dlc", "Chest", "VersionChest"}, 0),
    BundleGame("wild", "fish", "FISH", "Fish",
               {"fish", "data-release-android-fish.dlc", "Fish", "VersionFish"}, 2),
    BundleGame("thor_lightning", "Bird", "BIRD", "Bird",
               {"bird", "data-release-android-bird.dlc", "Bird", "VersionBird"}, 1),

    FloatingGame("taixiu", {"TaiXiuWindow", Pop, 0.8f}, PotEvent::None, -1, -1),
    FloatingGame("minipoker", {"MiniPokerWindow", InFront, 1.0f}, PotEvent::MiniPoker, 6, 5),
    FloatingGame("caothap", {"CaoThapWindow", InFront, 1.0f}, PotEvent::CaoThap, -1, 6),
    FloatingGame("daptrung", {"EggBreakWindow", Show, 1.0f}, PotEvent::EggBreak, -1, 4),
    FloatingGame("vongquay", {"LuckyWheelWindow", Show, 1.0f}, PotEvent::LuckyWheel, -1, 9),
    FloatingGame("baucua", {"BauCuaWindow", PopScrolled, 1.0f}, PotEvent::None, -1, -1),
    FloatingGame("timkhobau", {"ZombieWindow", InFront, 1.0f}, PotEvent::Zombie, 3, -1),
    FloatingGame("hurong", {"BxbWindow", InFront, 1.0f}, PotEvent::Bxb, 4, -1),
    FloatingGame("bee", {"OneLineWindow", InFront, 1.0f}, PotEvent::OneLine, 5, -1),

    LeaderboardGame("slotmachine2", 0),
    LeaderboardGame("slotmachine", 1),
    LeaderboardGame("slotmachine4", 2),
    LeaderboardGame("slotmachine3", 3),
    LeaderboardGame("xengfull", 7),
    LeaderboardGame("iquay", 8),

    BundleFile("event", "data-release-android-event.dlc"),
    BundleFile("mnp", "data-release-android-mnp.dlc"),
    BundleFile("xeng", "data-release-android-xeng.dlc"),
    BundleFile("ctn", "data-release-android-avenger.dlc"),
    BundleFile("zda", "data-release-android-zda.dlc"),
    BundleFile("frt", "data-release-android-dragonball.dlc"),
    BundleFile("sl7", "data-release-android-monkeyking.dlc"),
    BundleFile("main", "data-release-android.dlc"),
};

// Turns the table round, from row-to-index into index-to-code: "wild" has jackpot index 2, so
// codes[2] becomes "wild". Rows with -1 or an index of N or more are skipped, and a place no row
// claims stays empty. If two rows claim one place the later code wins here, while FindRow returns
// the earlier row, so indexes must be unique.
template <std::size_t N, typename Index>
constexpr std::array<std::string_view, N> CodesBy(Index index_of) {
    std::array<std::string_view, N> codes{};
    for (const GameRow& row : kRows) {
        const int index = index_of(row);
        if (index >= 0 && static_cast<std::size_t>(index) < N) codes[static_cast<std::size_t>(index)] = row.code;
    }
    return codes;
}

// The order comes from the indexes, not from the table: 12congiap, thor_lightning, wild,
// timkhobau, hurong, bee, minipoker.
constexpr std::array<std::string_view, kJackpotGameCount> kJackpotCodes =
    CodesBy<kJackpotGameCount>([](const GameRow& row) { return row.jackpot_index; });
// Here too the rows lie scattered: tab 4 is daptrung and tab 9 vongquay, both listed above the
// leaderboard-only games.
constexpr std::array<std::string_view, kLeaderboardTabCount> kLeaderboardCodes =
    CodesBy<kLeaderboardTabCount>([](const GameRow& row) { return row.leaderboard_tab; });

// Every board row and every tab is some game's, and no code has two rows.
constexpr bool EveryPlaceFilled() {
    for (std::string_view code : kJackpotCodes) {
        if (code.empty()) return false;
    }
    for (std::string_view code : kLeaderboardCodes) {
        if (code.empty()) return false;
    }
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        // Starting at i + 1 compares each pair once and no row with itself. Only codes are
        // compared: "slotmachine" is a leaderboard code and also the lobby name of the row "Slot",
        // which is no clash.
        for (std::size_t j = i + 1; j < std::size(kRows); ++j) {
            if (kRows[i].code == kRows[j].code) return false;
        }
    }
    return true;
}
static_assert(EveryPlaceFilled(), "a jackpot row or leaderboard tab has no game, or a code has two rows");

// Scans in table order and returns the first match, as a pointer into the static array that
// callers must not delete.
template <typename Match>
const GameRow* FindRow(Match match) {
    for (const GameRow& row : kRows) {
        if (match(row)) return &row;
    }
    return nullptr;
}

}  // namespace

std::span<const GameRow> GameCatalogue() {
    return kRows;
}

// Takes the game code, not the lobby name: "0" finds PHỎM, while "phom" gives null.
const GameRow* FindGame(std::string_view code) {
    return FindRow([code](const GameRow& row) { return row.code == code; });
}

const GameRow* FindLobbyGame(std::string_view lobby_name, GameEntry entry) {
    // Rows without a lobby name hold "", so an empty name with GameEntry::Window would otherwise
    // return "taixiu".
    if (lobby_name.empty()) return nullptr;
    // Both parts must match: "tlmn" with GameEntry::Scene gives null.
    return FindRow([&](const GameRow& row) { return row.entry == entry && row.lobby_name == lobby_name; });
}

const GameRow* FindBundle(std::string_view bundle_name) {
    // Without this, "" would match the first row, a card zone that has no bundle.
    if (bundle_name.empty()) return nullptr;
    return FindRow([bundle_name](const GameRow& row) { return row.bundle.name == bundle_name; });
}

const GameRow* GameAtJackpotIndex(int index) {
    // -1 marks a game that is off the board; searching for it would return the first such row,
    // "1".
    if (index < 0) return nullptr;
    return FindRow([index](const GameRow& row) { return row.jackpot_index == index; });
}

const GameRow* GameAtLeaderboardTab(int tab) {
    // Same reason as for the jackpot index: -1 means no tab. A tab of 10 or more simply matches no
    // row.
    if (tab < 0) return nullptr;
    return FindRow([tab](const GameRow& row) { return row.leaderboard_tab == tab; });
}

const std::array<std::string_view, kJackpotGameCount>& JackpotGameCodes() {
    return kJackpotCodes;
}

const std::array<std::string_view, kLeaderboardTabCount>& LeaderboardGameCodes() {
    return kLeaderboardCodes;
}

std::optional<int> JackpotIndexOf(std::string_view code) {
    const GameRow* row = FindGame(code);
    // An unknown code and a known game off the board give the same empty answer. Index 0 is a real
    // place ("12congiap"), so callers must test the optional itself, not the number in it.
    if (!row || row->jackpot_index < 0) return std::nullopt;
    return row->jackpot_index;
}

}  // namespace core

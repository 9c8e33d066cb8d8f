#pragma once

// The game catalogue: one row per game code, and the only place that says
// what a game is to the rest of the client. The lobby enters a game by its
// row (the card zones through the table list, the chess room and the slot
// machine by their scene, the downloadable games through their bundle, the
// floating games through the shell's window); the table list takes its seats,
// table scene and rule forms from the row; the balance push and the shell's
// not-enough-money offer read its table flags; the pot push fans out to the
// pot events the rows name; the jackpot board and the leaderboard take their
// order from the rows; the bundle rows give the downloadable games their
// files and version-file tags.
//
// Adding a game is one row here plus its own folder (its screen, its layout
// and its demo). Nothing else keeps a list of game codes.
//
// Pure data: constexpr rows and look-ups, no state. A look-up matches its
// text exactly (case matters) and gives null for any other text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace core {

// The session-state pot events a pot push is fanned out to
// (SessionData::AddPotChangedHandler). None: the game listens to no pot.
enum class PotEvent : std::uint8_t {
    None,
    BetPick,
    BirdChestFish,
    CaoThap,
    EggBreak,
    Spare,
    LuckyWheel,
    MiniPoker,
    Zombie,
    Bxb,
    OneLine,
};
inline constexpr std::size_t kPotEventCount = 10;
// The order in which one push raises the events; every event has its own
// reader of the push.
inline constexpr std::array<PotEvent, kPotEventCount> kPotFanOutOrder = {
    PotEvent::BetPick,    PotEvent::BirdChestFish, PotEvent::CaoThap, PotEvent::EggBreak,
    PotEvent::Spare,      PotEvent::LuckyWheel,    PotEvent::MiniPoker, PotEvent::Zombie,
    PotEvent::Bxb,        PotEvent::OneLine};

// How the lobby enters a game.
enum class GameEntry : std::uint8_t {
    None,       // not entered from the lobby (a leaderboard tab, a bundle file)
    TableList,  // a card zone: game code and title stored, then the table list
    Scene,      // a zone whose scene loads directly (chess room, slot machine)
    Bundle,     // a downloadable game: its scene comes from its bundle
    Window,     // a floating window of the shell, shown over any scene
};

// Whether a guest may enter; a guest gets the login form otherwise.
enum class SignInGate : std::uint8_t { SignedIn, Anyone };

// How the shell shows a floating window.
enum class WindowOpening : std::uint8_t {
    InFront,      // shown and put in front of the other windows
    Show,         // shown where it stands among its siblings
    Pop,          // put in front, shrunk and grown back to `scale`
    PopScrolled,  // as Pop, and its list scrolled to the top once shown
};

struct GameWindow {
    // The shell object that is the window (a name of shell/ShellSlots.h's
    // object table); "" for a game without one.
    std::string_view slot;
    WindowOpening opening = WindowOpening::InFront;
    float scale = 1.0f;  // Pop: the scale the window grows back to
};

// The body of CREATE_RULE after the bet index, when a table is made by
// play-now.
enum class PlayNowForm : std::uint8_t {
    BetOnly,          // nothing after the bet index
    TwoEmptyPairs,    // a count of one, then two empty pairs (read so by the server)
    FourSeats,        // name, password, "maxNumberOfSlot" "4"
    NameAndPassword,  // name, password
    ChanRules,        // name, password, "pigType" "1", "restriction" "0"
    MaxBet,           // name, "maxBet" the chosen maximum, password
};

// The body of CREATE_RULE when the player makes a table in the create panel.
enum class CreateForm : std::uint8_t {
    AsPlayNow,   // the play-now form
    SeatChoice,  // name, password, "maxNumberOfSlot" four or two as chosen
    BetOnly,     // the bet index alone
};

// The create panel's optional rows.
enum class CreateRow { Hidden, Shown, Unchanged };

// A card game of the table list. capacity 0: the game has no table list.
struct TableRules {
    int capacity = 0;             // seats of one table
    std::string_view scene;       // the table scene
    bool scene_built = false;     // false: entering stops at the not-ready message
    bool seat_balances = false;   // its tables take seat balances from the balance push
    bool leave_after_match = false;  // not enough money: the table leaves after the match
    PlayNowForm play_now = PlayNowForm::BetOnly;
    CreateForm create = CreateForm::AsPlayNow;
    // The create panel: the suggested bet is the chip balance divided by
    // this (0: the panel suggests nothing and changes no row).
    std::int64_t suggest_divisor = 0;
    CreateRow four_players_row = CreateRow::Unchanged;
    bool max_bet_row = false;
};

// A downloadable bundle. name "" : the game has none.
struct BundleRow {
    std::string_view name;  // "fish": the bundle's own code, also in its document
    std::string_view file;  // "data-release-android-fish.dlc"
    // The tag that marks the game's entry of the version file and the key
    // of its stored version; "" for a bundle the version file does not list.
    std::string_view tag;
    std::string_view version_key;
};

struct GameRow {
    std::string_view code;        // the game code of the wire and SessionData::GameCode
    std::string_view lobby_name;  // what the lobby's buttons pass to enter it ("" none)
    std::string_view title;       // the zone's title, or the caption of a bundle game
    GameEntry entry = GameEntry::None;
    std::string_view scene;       // the scene entering loads (the zone's, or the bundle's)
    SignInGate sign_in = SignInGate::SignedIn;
    TableRules table;
    BundleRow bundle;
    GameWindow window;
    PotEvent pot = PotEvent::None;
    int jackpot_index = -1;    // its row of the jackpot board, -1 none
    int leaderboard_tab = -1;  // its tab of the leaderboard, -1 none
};

// Every row.
std::span<const GameRow> GameCatalogue();

// The row of a game code; null for any other text.
const GameRow* FindGame(std::string_view code);
// The row a lobby button names ("tlmn", "Bird"), of one kind of entry.
const GameRow* FindLobbyGame(std::string_view lobby_name, GameEntry entry);
// The row whose bundle has that name ("fish").
const GameRow* FindBundle(std::string_view bundle_name);
// The row of a jackpot board index, a leaderboard tab.
const GameRow* GameAtJackpotIndex(int index);
const GameRow* GameAtLeaderboardTab(int tab);

// The jackpot board's games, in board order, and the leaderboard's tabs.
inline constexpr std::size_t kJackpotGameCount = 7;
inline constexpr std::size_t kLeaderboardTabCount = 10;
const std::array<std::string_view, kJackpotGameCount>& JackpotGameCodes();
const std::array<std::string_view, kLeaderboardTabCount>& LeaderboardGameCodes();

// The jackpot board index of a game code; nothing for a game not on it.
std::optional<int> JackpotIndexOf(std::string_view code);

}  // namespace core

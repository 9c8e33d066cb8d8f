#pragma once

// The state of one signed-in session, shared by every screen: who the player
// is, the two balances, where the player is heading, values one screen leaves
// for the next scene, and the events through which balance, game-exit and
// mini-game pot pushes reach the screens that listen.
//
// A static holder: there is no instance and it lives for the whole run.
// Everything here is used on the main thread only (push handlers run from
// the main-thread queue).
//
// Handlers are added with the Add...Handler operations, which return a token;
// the matching Remove...Handler takes that token back. Adding the same
// callback twice makes it run twice; removing a token that is unknown or
// already removed does nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameCatalogue.h"
#include "core/IncomingPacket.h"
#include "engine/Event.h"

namespace core {

class SessionData {
  public:
    SessionData() = delete;

    using BalanceChangedHandler = std::function<void(const std::string& kind)>;
    using GameExitHandler = std::function<void(const std::string& game_code, std::int64_t value)>;
    // A pot handler takes no argument: it reads its event's packet field.
    using PotChangedHandler = std::function<void()>;

    // ---- Identity and profile (login reply and PLAYER_PROFILE) ----
    static inline std::int64_t UserId = 0;
    static inline std::string UserName;     // account name (ASCII)
    static inline std::string DisplayName;  // shown when not empty, else UserName
    static inline std::string Avatar;       // kept; pictures are chosen from UserId
    static inline std::string PhoneNumber;
    static inline std::string LoginMethod;  // "log", "fb" or ""
    // The player's own picture once one is loaded: the name of the sprite the
    // renderer draws (a built-in avatar, the fallback, or a downloaded picture
    // the shell registered). Empty until then and after logout.
    static inline std::optional<std::string> AvatarSprite;
    static inline bool AvatarBuiltIn = false;

    // ---- Balances ----
    static inline std::int64_t Chip = 0;          // "Gold", balance kind "chip"
    static inline std::int64_t PreviousChip = 0;  // Chip before its last UpdateBalance
    static inline std::int64_t ManAmount = 0;     // "Man", balance kind "man"

    // ---- Session flags ----
    static inline bool LoggedIn = false;
    static inline bool StoreReviewMode = false;
    static inline bool OpenGiftCodeTab = false;
    static inline bool LuckyStatusReceived = false;
    static inline bool LuckyEventOpen = false;
    static inline std::string LuckyEventTitle;
    static inline std::string LuckyEventText;
    static inline bool LuckyEventButton = false;

    // ---- Navigation hand-over (written by the screen that leaves) ----
    static inline std::string GameCode;
    static inline std::string GameTitle;
    static inline std::string PreviousScene;
    static inline std::int32_t RoomIndex = 0;
    static inline std::string TableId;
    // The password the table list entered the table with ("" for an open table).
    static inline std::string TablePassword;
    static inline std::string TableBet;  // decimal text, or "-N" for bet level N
    static inline std::int64_t TableMaxBet = 0;
    static inline std::int32_t BetLevelIndex = 0;
    static inline std::int32_t ClientMode = 0;
    static inline std::int32_t RequestedClientMode = 0;
    static inline std::string InfoCardUserName;
    static inline std::string PendingNotEnoughMoney;
    static inline std::string PendingTableListMessage;
    static inline std::string WaitingCommandKey;
    // The beautiful-hand command of the current card table ("TLMN.BAIDEP"),
    // written by the table when it starts.
    static inline std::string BaiDepCommand;
    // The table scene that a match replay opens, written by the table that
    // leaves for the replay list.
    static inline std::string ReplayTableScene;

    // ---- Chess hand-over ----
    static inline std::string ChessPlacePath;
    static inline std::string ChessTablePassword;
    static inline std::int32_t ChessGameSeconds = 0;
    static inline std::int32_t ChessTurnSeconds = 0;
    static inline std::string ChessTableMode;  // "play" or "replay"
    static inline std::string ChessMatchKey;   // game code of the match to replay
    static inline std::int64_t ChessMatchId = 0;

    // Status lines of the player info card, chosen by player id modulo 10.
    static const std::array<std::string_view, 10> PlayerStatusLines;
    // The status line for a player id (negative ids wrap to a valid line).
    static std::string_view PlayerStatusLine(std::int64_t player_id);

    // ---- Events ----
    static inline engine::Event<const std::string&> BalanceChanged;
    static inline engine::Event<const std::string&, std::int64_t> GameExitReceived;
    static inline engine::Event<> BirdChestFishPotChanged;
    static inline engine::Event<> BetPickPotChanged;
    static inline engine::Event<> CaoThapPotChanged;
    static inline engine::Event<> EggBreakPotChanged;
    static inline engine::Event<> SparePotChanged;
    static inline engine::Event<> LuckyWheelPotChanged;
    static inline engine::Event<> MiniPokerPotChanged;
    static inline engine::Event<> ZombiePotChanged;
    static inline engine::Event<> BxbPotChanged;
    static inline engine::Event<> OneLinePotChanged;

    // Readers of the last pot push that had a listener, each starting at the
    // pot list: Byte count, then per game Unicode code, Byte n and n pairs of
    // (Int32 bet level, Int32 pot value). Empty until then.
    static inline std::optional<IncomingPacket> BirdChestFishPotChangedPacket;
    static inline std::optional<IncomingPacket> BetPickPotChangedPacket;
    static inline std::optional<IncomingPacket> CaoThapPotChangedPacket;
    static inline std::optional<IncomingPacket> EggBreakPotChangedPacket;
    static inline std::optional<IncomingPacket> SparePotPacket;
    static inline std::optional<IncomingPacket> LuckyWheelPotChangedPacket;
    static inline std::optional<IncomingPacket> MiniPokerPotChangedPacket;
    static inline std::optional<IncomingPacket> ZombiePotChangedPacket;
    static inline std::optional<IncomingPacket> BxbPotChangedPacket;
    static inline std::optional<IncomingPacket> OneLinePotChangedPacket;

    // Stores a balance from a push: kind "chip" moves Chip to PreviousChip
    // and stores amount in Chip, kind "man" stores it in ManAmount, any other
    // kind stores nothing. BalanceChanged is then raised with the kind when
    // it has handlers. The balance is stored even without handlers, so a
    // screen that registers later still reads the server's latest value.
    static void UpdateBalance(std::string_view kind, std::int64_t amount);

    static engine::EventToken AddBalanceChangedHandler(BalanceChangedHandler handler);
    static void RemoveBalanceChangedHandler(engine::EventToken token);
    static engine::EventToken AddGameExitHandler(GameExitHandler handler);
    static void RemoveGameExitHandler(engine::EventToken token);

    // Pot handlers added here each read their event's packet field from the
    // start of the pot list, however many handlers read before them.
    static engine::EventToken AddBirdChestFishPotChangedHandler(PotChangedHandler handler);
    static void RemoveBirdChestFishPotChangedHandler(engine::EventToken token);
    static engine::EventToken AddBetPickPotChangedHandler(PotChangedHandler handler);
    static void RemoveBetPickPotChangedHandler(engine::EventToken token);
    static engine::EventToken AddCaoThapPotChangedHandler(PotChangedHandler handler);
    static void RemoveCaoThapPotChangedHandler(engine::EventToken token);
    static engine::EventToken AddEggBreakPotChangedHandler(PotChangedHandler handler);
    static void RemoveEggBreakPotChangedHandler(engine::EventToken token);
    static engine::EventToken AddLuckyWheelPotChangedHandler(PotChangedHandler handler);
    static void RemoveLuckyWheelPotChangedHandler(engine::EventToken token);
    static engine::EventToken AddMiniPokerPotChangedHandler(PotChangedHandler handler);
    static void RemoveMiniPokerPotChangedHandler(engine::EventToken token);
    static engine::EventToken AddZombiePotChangedHandler(PotChangedHandler handler);
    static void RemoveZombiePotChangedHandler(engine::EventToken token);
    static engine::EventToken AddBxbPotChangedHandler(PotChangedHandler handler);
    static void RemoveBxbPotChangedHandler(engine::EventToken token);
    static engine::EventToken AddOneLinePotChangedHandler(PotChangedHandler handler);
    static void RemoveOneLinePotChangedHandler(engine::EventToken token);

    // Calls every game-exit handler with the push's game code and value.
    static void RaiseGameExit(const std::string& game_code, std::int64_t value);

    // Each takes a reader of its own over one pot push, positioned at the pot
    // list. With at least one handler the reader is stored in the event's
    // packet field and the handlers run in the order they were added;
    // without one nothing is stored and the field keeps its older packet.
    // The lobby raises them in this order for every push.
    static void RaiseBetPickPotChanged(IncomingPacket packet);
    static void RaiseBirdChestFishPotChanged(IncomingPacket packet);
    static void RaiseCaoThapPotChanged(IncomingPacket packet);
    static void RaiseEggBreakPotChanged(IncomingPacket packet);
    static void RaiseSparePotChanged(IncomingPacket packet);
    static void RaiseLuckyWheelPotChanged(IncomingPacket packet);
    static void RaiseMiniPokerPotChanged(IncomingPacket packet);
    static void RaiseZombiePotChanged(IncomingPacket packet);
    static void RaiseBxbPotChanged(IncomingPacket packet);
    static void RaiseOneLinePotChanged(IncomingPacket packet);

    // The same operations by the pot event a game's catalogue row names
    // (core/GameCatalogue.h), so a game reaches its pot without a pair of
    // its own; PotEvent::None has no event (adding gives an empty token,
    // raising does nothing, PotPacket is an always-empty field).
    static engine::EventToken AddPotChangedHandler(PotEvent event, PotChangedHandler handler);
    static void RemovePotChangedHandler(PotEvent event, engine::EventToken token);
    static void RaisePotChanged(PotEvent event, IncomingPacket packet);
    static const std::optional<IncomingPacket>& PotPacket(PotEvent event);

    // Forgets the signed-in player before the client returns to its first
    // scene: identity, balances, session flags and chess hand-over go back
    // to their start values (ChessMatchId to -1), the balance handlers are
    // removed, and the pot packets except Bxb and OneLine are emptied. The
    // navigation hand-over fields and the other handler lists stay.
    static void ResetForLogout();

  private:
    // The reader each pot handler starts from, kept per event while it is
    // raised so that every handler sees the whole pot list.
    struct PotChannel {
        engine::Event<>& event;
        std::optional<IncomingPacket>& packet;
        std::optional<IncomingPacket> start;
    };
    static PotChannel& BirdChestFishChannel();
    static PotChannel& BetPickChannel();
    static PotChannel& CaoThapChannel();
    static PotChannel& EggBreakChannel();
    static PotChannel& SpareChannel();
    static PotChannel& LuckyWheelChannel();
    static PotChannel& MiniPokerChannel();
    static PotChannel& ZombieChannel();
    static PotChannel& BxbChannel();
    static PotChannel& OneLineChannel();
    static PotChannel* ChannelOf(PotEvent event);

    static engine::EventToken AddPotHandler(PotChannel& channel, PotChangedHandler handler);
    static void RaisePot(PotChannel& channel, IncomingPacket packet);
};

}  // namespace core

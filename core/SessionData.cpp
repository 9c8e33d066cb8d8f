/*
 * Stores balances, passes events on to their registered handlers and clears the player's data at
 * logout. A pot push takes the longest path: a Raise function finds its event's channel, RaisePot
 * keeps one reader as the starting point, and the wrapper AddPotHandler put around each handler
 * rewinds the shared packet field to it before that handler runs. The named functions and those
 * taking a PotEvent end in the same channels, so both share one handler list and one packet per
 * event.
 */
#include "core/SessionData.h"

#include <utility>

namespace core {

// Position matters: reordering the entries changes which line a given player shows. Removing one
// without lowering the 10 would leave an empty line at the end.
const std::array<std::string_view, 10> SessionData::PlayerStatusLines = {
    "Nó đang đến, cái lạnh của mùa đông...",  "Vừa đổi thưởng 50k rồi ae...",
    "Cao thủ Mậu Binh đây, solo đê",          "Solo TLMN 10K pm nhé",
    "Đang rảnh quẩy Xóc đĩa đi ae ơi",        "Mình là girl, nhường mình Phỏm nha :v",
    "Vừa chơi được iQuay được 50k nè. Ahhii", "Đập trúng cái hũ 20k. Hên v~ lúa",
    "Thắng lớn slot rồi ae ơi =))",           "Kết bạn với mình nha!!!",
};

std::string_view SessionData::PlayerStatusLine(std::int64_t player_id) {
    const std::int64_t count = static_cast<std::int64_t>(PlayerStatusLines.size());
    // A C++ remainder takes the sign of the id, so count is added and the remainder taken again:
    // -3 gives -3, then 7, then 7, while 13 gives 3, then 13, then 3. count is signed because an
    // unsigned one would turn a negative id into a huge number first.
    const std::int64_t index = ((player_id % count) + count) % count;
    return PlayerStatusLines[static_cast<std::size_t>(index)];
}

void SessionData::UpdateBalance(std::string_view kind, std::int64_t amount) {
    if (kind == "chip") {
        // The old value must be saved before it is overwritten. With Chip at 500, a push of 800
        // leaves 500 and 800; a second push of 800 leaves both at 800.
        PreviousChip = Chip;
        Chip = amount;
    } else if (kind == "man") {
        ManAmount = amount;
    }
    // Raised after the store, so a handler that reads the balance fields sees the new amount.
    if (BalanceChanged.HasHandlers()) BalanceChanged.Invoke(std::string(kind));
}

engine::EventToken SessionData::AddBalanceChangedHandler(BalanceChangedHandler handler) {
    return BalanceChanged.Add(std::move(handler));
}

void SessionData::RemoveBalanceChangedHandler(engine::EventToken token) {
    BalanceChanged.Remove(token);
}

engine::EventToken SessionData::AddGameExitHandler(GameExitHandler handler) {
    return GameExitReceived.Add(std::move(handler));
}

void SessionData::RemoveGameExitHandler(engine::EventToken token) {
    GameExitReceived.Remove(token);
}

void SessionData::RaiseGameExit(const std::string& game_code, std::int64_t value) {
    // Unlike a balance, the code and value are not kept, so a screen that registers after the push
    // never learns of it.
    if (GameExitReceived.HasHandlers()) GameExitReceived.Invoke(game_code, value);
}

// Builds one pot's channel accessor and its add, remove and raise functions from its name. The
// channel is a function-local static that refers to the event and packet field, so it is made on
// first use and callers may keep its address.
#define VELKORA_POT_CHANNEL(Name, Packet)                                                     \
    SessionData::PotChannel& SessionData::Name##Channel() {                                   \
        static PotChannel channel{Name##PotChanged, Packet, std::nullopt};                    \
        return channel;                                                                       \
    }                                                                                         \
    engine::EventToken SessionData::Add##Name##PotChangedHandler(PotChangedHandler handler) { \
        return AddPotHandler(Name##Channel(), std::move(handler));                            \
    }                                                                                         \
    void SessionData::Remove##Name##PotChangedHandler(engine::EventToken token) {             \
        Name##PotChanged.Remove(token);                                                       \
    }                                                                                         \
    void SessionData::Raise##Name##PotChanged(IncomingPacket packet) {                        \
        RaisePot(Name##Channel(), std::move(packet));                                         \
    }

VELKORA_POT_CHANNEL(BirdChestFish, BirdChestFishPotChangedPacket)
VELKORA_POT_CHANNEL(BetPick, BetPickPotChangedPacket)
VELKORA_POT_CHANNEL(CaoThap, CaoThapPotChangedPacket)
VELKORA_POT_CHANNEL(EggBreak, EggBreakPotChangedPacket)
VELKORA_POT_CHANNEL(LuckyWheel, LuckyWheelPotChangedPacket)
VELKORA_POT_CHANNEL(MiniPoker, MiniPokerPotChangedPacket)
VELKORA_POT_CHANNEL(Zombie, ZombiePotChangedPacket)
VELKORA_POT_CHANNEL(Bxb, BxbPotChangedPacket)
VELKORA_POT_CHANNEL(OneLine, OneLinePotChangedPacket)

#undef VELKORA_POT_CHANNEL

// Nothing listens to the spare pot event, so it has no add or remove pair.
SessionData::PotChannel& SessionData::SpareChannel() {
    static PotChannel channel{SparePotChanged, SparePotPacket, std::nullopt};
    return channel;
}

void SessionData::RaiseSparePotChanged(IncomingPacket packet) {
    RaisePot(SpareChannel(), std::move(packet));
}

// A pot built with the macro can be reached by PotEvent only if it also has a case here; otherwise
// the result is nullptr, which the callers treat as no event.
SessionData::PotChannel* SessionData::ChannelOf(PotEvent event) {
    switch (event) {
        case PotEvent::BetPick: return &BetPickChannel();
        case PotEvent::BirdChestFish: return &BirdChestFishChannel();
        case PotEvent::CaoThap: return &CaoThapChannel();
        case PotEvent::EggBreak: return &EggBreakChannel();
        case PotEvent::Spare: return &SpareChannel();
        case PotEvent::LuckyWheel: return &LuckyWheelChannel();
        case PotEvent::MiniPoker: return &MiniPokerChannel();
        case PotEvent::Zombie: return &ZombieChannel();
        case PotEvent::Bxb: return &BxbChannel();
        case PotEvent::OneLine: return &OneLineChannel();
        case PotEvent::None: break;
    }
    return nullptr;
}

// The handler joins the same event as the named functions use, so its token also works with the
// matching named Remove function.
engine::EventToken SessionData::AddPotChangedHandler(PotEvent event, PotChangedHandler handler) {
    PotChannel* channel = ChannelOf(event);
    return channel ? AddPotHandler(*channel, std::move(handler)) : engine::EventToken{};
}

void SessionData::RemovePotChangedHandler(PotEvent event, engine::EventToken token) {
    if (PotChannel* channel = ChannelOf(event)) channel->event.Remove(token);
}

void SessionData::RaisePotChanged(PotEvent event, IncomingPacket packet) {
    if (PotChannel* channel = ChannelOf(event)) RaisePot(*channel, std::move(packet));
}

// kNone is static so that the returned reference stays valid after the call. For a real event the
// reference is to the live field, which changes with the next raise.
const std::optional<IncomingPacket>& SessionData::PotPacket(PotEvent event) {
    static const std::optional<IncomingPacket> kNone;
    const PotChannel* channel = ChannelOf(event);
    return channel ? channel->packet : kNone;
}

// The wrapper holds the channel by reference, which requires a channel that outlives the event's
// handlers, as the static ones do.
engine::EventToken SessionData::AddPotHandler(PotChannel& channel, PotChangedHandler handler) {
    // Handlers of one event share its packet field and every read consumes
    // it; handing each handler a fresh reader keeps a later handler from
    // finding the list already read by an earlier one.
    return channel.event.Add([&channel, handler = std::move(handler)] {
        // start is copied rather than moved because the next handler needs it too. Outside a raise
        // it is empty and the packet field is left alone.
        if (channel.start) channel.packet = channel.start;
        handler();
    });
}

void SessionData::RaisePot(PotChannel& channel, IncomingPacket packet) {
    if (!channel.event.HasHandlers()) return;
    // The copy must come before the move on the next line, which gives the reader away.
    channel.start = packet;
    channel.packet = std::move(packet);
    channel.event.Invoke();
    // Only the starting point is dropped; the packet field stays readable, at whatever position
    // the last handler left it.
    channel.start.reset();
}

void SessionData::ResetForLogout() {
    // TablePassword and WaitingCommandKey are emptied here although the rest of the navigation
    // hand-over, such as GameCode and TableId, keeps its values.
    for (std::string* text : {&ChessPlacePath, &ChessTablePassword, &ChessTableMode, &ChessMatchKey,
                              &UserName, &DisplayName, &Avatar, &LoginMethod, &PhoneNumber,
                              &WaitingCommandKey, &LuckyEventTitle, &LuckyEventText, &TablePassword}) {
        text->clear();
    }
    ChessGameSeconds = 0;
    ChessTurnSeconds = 0;
    // The field begins the run at 0, so its value before any match differs between a fresh start
    // and a logout.
    ChessMatchId = -1;

    AvatarSprite.reset();
    for (bool* flag : {&AvatarBuiltIn, &LoggedIn, &StoreReviewMode, &OpenGiftCodeTab,
                       &LuckyEventOpen, &LuckyStatusReceived, &LuckyEventButton}) {
        *flag = false;
    }

    UserId = 0;
    // Set directly instead of through UpdateBalance, so no handler is told that the balances went
    // to zero.
    Chip = 0;
    PreviousChip = 0;
    ManAmount = 0;

    // A listener that lives on past a logout has to register again to hear of later balances.
    BalanceChanged.RemoveAll();

    for (std::optional<IncomingPacket>* packet :
         {&BirdChestFishPotChangedPacket, &BetPickPotChangedPacket, &CaoThapPotChangedPacket,
          &EggBreakPotChangedPacket, &SparePotPacket, &LuckyWheelPotChangedPacket,
          &MiniPokerPotChangedPacket, &ZombiePotChangedPacket}) {
        packet->reset();
    }
}

}  // namespace core

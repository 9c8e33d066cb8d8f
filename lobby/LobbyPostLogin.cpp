/*
 * Runs the work that follows a login. startPostLogin asks for the profile and registers the
 * session's push handlers; the follow-up requests start in onPlayerProfile, once the profile has
 * been read and stored in SessionData, which later steps and several push handlers share. The
 * ticker joins two replies and a timer: each ends in onTickerPart with the number of its sequence,
 * and the joined lines go to the lobby's LoopText. The handlers named in registerPushHandlers are
 * static and reach screens through hooks and shell instances, so they work in scenes without a
 * lobby.
 */
#include "lobby/LobbyPostLogin.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/AppUtils.h"
#include "core/GameCatalogue.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "core/PlayerProfile.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyInternal.h"
#include "lobby/LobbyPots.h"
#include "lobby/LobbyTables.h"
#include "lobby/LoopText.h"
#include "shell/MoneyManager.h"
#include "shell/PurchaseFlow.h"
#include "shell/ShellAnnouncements.h"
#include "shell/TableController.h"

namespace lobby {

using internal::CommandOnly;
using internal::Shell;

namespace {

// How long the ticker waits for the second of its two replies before it
// shows what it has (a reply with an error status never arrives).
constexpr float kTickerWaitSeconds = 5.0f;

// Game codes whose table screens take seat balances from the balance push.
bool RoutesSeatBalances(const std::string& game_code) {
    // FindGame gives null for a code the catalogue lacks, so an unknown game routes nothing.
    const core::GameRow* row = core::FindGame(game_code);
    return row && row->table.seat_balances;
}

// The standing pushes belong to the session, not to one lobby: they stay
// registered in every scene until the connection ends.
void Resubscribe(const char* command, core::SocketClient::Handler handler,
                 std::string_view tag = {}) {
    core::ServerConnection* connection = core::AppUtils::Connection.get();
    if (!connection) return;
    const std::vector<std::uint8_t> bytes = CommandOnly(command);
    // The earlier registration goes first: registerPushHandlers runs at each login, and a handler
    // left in place would sit beside the new one.
    connection->Unsubscribe(bytes);
    connection->SubscribeForSession(bytes, std::move(handler), tag);
}

}  // namespace

// The two halves of the ticker of one post-login sequence.
struct LobbyPostLogin::PostLoginTicker {
    // Compared with the number a reply or timer carries, to tell this sequence's parts from an
    // older one's.
    std::uint64_t sequence = 0;
    // Unset means not arrived; an empty list means the reply came with no lines. The difference
    // decides whether the ticker is complete.
    std::optional<std::vector<std::string>> honour;
    std::optional<std::vector<std::string>> headlines;
    // Set when the wait ends and not cleared again: from then on a single half is enough to build.
    bool waited = false;
    bool shown = false;
};

// ---- the sequence --------------------------------------------------------------------

void LobbyPostLogin::startPostLogin() {
    // The guest counters end before the server's pots arrive.
    if (LobbyPots* pots = Part<LobbyPots>()) pots->EndGuestCounters();
    // Late replies and timers of the previous login carry the old number. With ticker_ empty until
    // requestLobbyInfo makes a new one, they find nothing to join in between either.
    ++ticker_sequence_;
    ticker_.reset();
    requestPlayerProfile();
    registerPushHandlers();
    // Purchases the server has not credited yet go to it again.
    shell::PurchaseFlow::SendKeptReceipts();
}

// Also the retry after a broken reply, so it starts only the request; ticker_sequence_ and the
// push handlers stay as startPostLogin left them.
void LobbyPostLogin::requestPlayerProfile() {
    core::OutgoingPacket packet = core::PlayerProfile::Request(core::SessionData::UserId);
    core::Request(*this, packet, [](LobbyPostLogin& lobby, core::IncomingPacket& reply) {
        lobby.onPlayerProfile(reply);
    });
}

void LobbyPostLogin::registerPushHandlers() {
    Resubscribe("BALANCE_CHANGED", &LobbyPostLogin::onBalanceChanged);
    Resubscribe("GAME.EXIT", &LobbyPostLogin::onGameExit);
    Resubscribe("MINIGAME.POT_CHANGED", &LobbyPots::onPotChanged);
    Resubscribe("NOTIFY_ALL", &LobbyPostLogin::onNotifyAll);
    Resubscribe("CHAT.MSG", &LobbyPostLogin::onChatMessage);
    Resubscribe("BROADCAST", &LobbyPostLogin::onBroadcast);
    Resubscribe("ALERT", &LobbyPostLogin::onAlert, "ALERT");
    if (core::ServerConnection* connection = core::AppUtils::Connection.get()) {
        connection->SubscribeForSession(CommandOnly("INVITE"), &LobbyPostLogin::onInvite);
    }
}

void LobbyPostLogin::onPlayerProfile(core::IncomingPacket& reply) {
    // Every field is read before any is stored.
    core::PlayerProfile profile;
    try {
        profile = core::PlayerProfile::Read(reply);
    } catch (const core::PacketError& error) {
        // Signed in, but nothing to show: say so and let the player ask again.
        engine::Log::Error(std::string("The profile reply is broken (") + error.what() +
                           "); the player is offered to load it again");
        // The dialog can outlast the lobby, so it holds a Ref and asks again only if the part
        // still exists.
        engine::Ref<LobbyPostLogin> self(this);
        core::AppUtils::ShowConfirm(LobbyControl::kProfileFailedText, [self] {
            if (shell::LoadingControl* shell = Shell()) shell->CloseConfirm();
            if (LobbyPostLogin* post_login = self.Get()) post_login->requestPlayerProfile();
        });
        // None of the follow-up requests below has been sent yet; a good reply to the retry sends
        // them.
        return;
    }

    core::SessionData::UserName = std::move(profile.UserName);
    core::SessionData::DisplayName = std::move(profile.DisplayName);
    core::SessionData::Avatar = std::move(profile.Avatar);
    core::SessionData::Chip = profile.Chip;
    if (shell::MoneyManager* money = shell::MoneyManager::instance.Get()) {
        money->OnLoginUpdateCurrCoin();
    }
    core::SessionData::ManAmount = profile.ManAmount;
    core::SessionData::PhoneNumber = std::move(profile.PhoneNumber);

    checkShowButton();
    // With no stored choice the default 0 gives false, and onInvite lets invitations through; only
    // a stored 1 turns them off.
    LobbyHooks::bandInvitation = engine::Prefs::Default().GetInt("invite", 0) == 1;
    // Reads the name and avatar from SessionData, so it must follow the stores above.
    showProfileBox();
    requestLobbyInfo();
    Lobby().getLobbyPots();
    Lobby().getXpot();
    requestMailAndEvents();
}

void LobbyPostLogin::checkShowButton() {
    shell::LoadingControl* shell = Shell();
    core::OutgoingPacket packet("BONUS_BUTTON.SHOW");
    packet.WriteCommand();
    packet.WriteUnicodeString(core::AppUtils::ClientCode());
    packet.WriteUnicodeString(core::AppUtils::AppVersion());
    packet.WriteUnicodeString(shell ? shell->countryCode : Lobby().countryCode);
    core::Request(*this, packet, [](LobbyPostLogin& lobby, core::IncomingPacket& reply) {
        // Both numbers are read before either button is touched. Only the value 1 shows a button;
        // 0 or anything else leaves it as it was, and setCashButtons is the way to hide it.
        const std::int32_t transfer = reply.ReadInt32();
        const std::int32_t cash_out = reply.ReadInt32();
        // The buttons are only ever shown here, never hidden.
        if (transfer == 1 && lobby.Lobby().button_MoneyTransfer) {
            lobby.Lobby().button_MoneyTransfer->SetActive(true);
        }
        if (cash_out == 1 && lobby.Lobby().button_DoiThuong)
            lobby.Lobby().button_DoiThuong->SetActive(true);
    });
}

void LobbyPostLogin::showProfileBox() {
    if (engine::Text* name = Lobby().Slot(LobbyText::PlayerName)) {
        // Names come from the server: shown as they are, never as mark-up.
        name->SetUntrustedText(core::AppUtils::Ellipsize(core::SessionData::UserName, 9));
    }
    engine::Image* avatar = Lobby().Slot(LobbyImage::Avatar);
    if (!avatar) return;
    StartRoutine(core::AppUtils::LoadImage(
        avatar,
        core::AppUtils::AvatarUrl(core::SessionData::Avatar,
                                  static_cast<std::int32_t>(core::SessionData::UserId)),
        true, false));
    // The layout must keep the avatar exactly two levels below the profile box; another node put
    // in between would make this switch on the wrong one.
    engine::Node* parent = avatar->GetNode().Parent();
    if (engine::Node* box = parent ? parent->Parent() : nullptr) box->SetActive(true);
}

void LobbyPostLogin::requestLobbyInfo() {
    // Asked for until one reply has set the flag, so a return to the lobby does not ask again
    // after that.
    if (!core::SessionData::LuckyStatusReceived) {
        Invoke("requestLuckyStatus", 0.25f, [this] { requestLuckyStatus(); });
    }
    if (engine::Node* shown = Lobby().Slot(LobbyObject::SignedInMark)) shown->SetActive(true);

    // Made before the timer and the two requests, because onTickerPart drops a part that finds no
    // ticker.
    ticker_ = std::make_shared<PostLoginTicker>();
    ticker_->sequence = ticker_sequence_;
    const std::uint64_t sequence = ticker_sequence_;
    // A call with neither half is the sign that the wait is over.
    Invoke("tickerWait", kTickerWaitSeconds,
           [this, sequence] { onTickerPart(sequence, std::nullopt, std::nullopt); });

    core::OutgoingPacket honour("HONOUR");
    honour.WriteCommand();
    core::Request(*this, honour, [sequence](LobbyPostLogin& lobby, core::IncomingPacket& reply) {
        lobby.onTickerPart(sequence, reply.ReadStringList(), std::nullopt);
    });

    core::OutgoingPacket headlines("UTIL.GET_HEADLINES");
    headlines.WriteCommand();
    core::Request(*this, headlines, [sequence](LobbyPostLogin& lobby, core::IncomingPacket& reply) {
        // A count of 0 gives an empty list, which still counts as an arrived half.
        const std::int32_t count = reply.ReadByte();
        std::vector<std::string> lines;
        for (std::int32_t i = 0; i < count; ++i) lines.push_back(reply.ReadUnicodeString());
        lobby.onTickerPart(sequence, std::nullopt, std::move(lines));
    });

    core::OutgoingPacket review("UTIL.STORE_REVIEW_BYPASS_EX");
    review.WriteCommand();
    review.WriteString(core::AppUtils::PlatformName());
    review.WriteString(core::AppUtils::AppVersion());
    review.WriteString(core::AppUtils::ClientCode());
    core::Request(*this, review, [](LobbyPostLogin& lobby, core::IncomingPacket& reply) {
        // Works in both directions: 1 hides the two nodes, another value shows them again.
        core::SessionData::StoreReviewMode = reply.ReadByte() == 1;
        for (LobbyObject slot : {LobbyObject::ReviewHiddenA, LobbyObject::ReviewHiddenB}) {
            if (engine::Node* node = lobby.Lobby().Slot(slot)) {
                node->SetActive(!core::SessionData::StoreReviewMode);
            }
        }
    });
}

// Joins the ticker's two replies. For example, honour at 1 second is held back; at 5 seconds the
// timer shows it alone; headlines at 7 seconds then rebuild the ticker with both. If neither is
// there at 5 seconds nothing is shown, and the first reply after that shows at once.
void LobbyPostLogin::onTickerPart(std::uint64_t sequence,
                                  std::optional<std::vector<std::string>> honour,
                                  std::optional<std::vector<std::string>> headlines) {
    // Parts of an older sequence (a second login) are not mixed in.
    if (!ticker_ || ticker_->sequence != sequence) return;
    const bool arrived = honour.has_value() || headlines.has_value();
    if (honour) ticker_->honour = std::move(honour);
    if (headlines) ticker_->headlines = std::move(headlines);
    if (!arrived) ticker_->waited = true;
    const bool complete = ticker_->honour && ticker_->headlines;
    const bool any = ticker_->honour || ticker_->headlines;
    // Built once both replies are in; after the wait, from what has come,
    // and once more, whole, when the other reply arrives after all. Each
    // build replaces the ticker's lines, so no line shows twice.
    if (!complete && !(ticker_->waited && any)) return;
    // The wait ending after the lines are up brings nothing new, so the ticker is not restarted.
    if (!arrived && ticker_->shown) return;
    // A missing half counts as an empty list. The result is also kept for headlineLines().
    headline_lines_ = BuildTickerLines(ticker_->honour.value_or(std::vector<std::string>{}),
                                       ticker_->headlines.value_or(std::vector<std::string>{}));
    ticker_->shown = true;
    if (LoopText* ticker = Lobby().loopText.Get()) ticker->OnLoginSuccess(headline_lines_);
}

void LobbyPostLogin::requestLuckyStatus() {
    core::OutgoingPacket packet("MINIGAME.LUCKY_STATUS");
    packet.WriteCommand();
    core::Request(*this, packet, [](LobbyPostLogin&, core::IncomingPacket& reply) {
        // All five fields are taken in wire order before SessionData changes, so a reply that
        // throws part way leaves LuckyStatusReceived unset and the status can be asked for again.
        const std::int32_t open = reply.ReadByte();
        const std::int32_t spins = reply.ReadInt32();
        std::string title = reply.ReadUnicodeString();
        std::string text = reply.ReadUnicodeString();
        const std::int32_t button = reply.ReadInt32();
        core::SessionData::LuckyEventTitle = std::move(title);
        core::SessionData::LuckyEventText = std::move(text);
        core::SessionData::LuckyEventButton = button == 1;
        core::SessionData::LuckyEventOpen = open == 1;
        // Set for a closed event too: it marks that an answer came, not that the event is open.
        core::SessionData::LuckyStatusReceived = true;
        if (open == 1) {
            shell::LoadingControl* shell = Shell();
            if (engine::Text* label = shell ? shell->Slot(shell::ShellText::LuckySpins) : nullptr) {
                label->SetText("QUAY : " + std::to_string(spins));
            }
        }
    });
}

void LobbyPostLogin::requestMailAndEvents() {
    // A standing push like the others (it stays when the lobby goes), but its
    // badge is the lobby's that registered it, and only while that one exists.
    engine::Ref<LobbyPostLogin> self(this);
    // Registered again after each profile reply, so the handler's Ref moves on to the part that
    // now owns the badge.
    Resubscribe("PM.UNREAD", [self](core::IncomingPacket& push) {
        const std::int32_t count = push.ReadInt32();
        if (LobbyPostLogin* lobby = self.Get()) lobby->setMailBadge(count);
    });
    core::OutgoingPacket packet("EVENT.LIST");
    packet.WriteCommand();
    core::Request(*this, packet, [](LobbyPostLogin& lobby, core::IncomingPacket& reply) {
        // The badge counts the events the panel would show: one reader of the list for both.
        const std::optional<std::vector<shell::EventEntry>> events = shell::ReadEventList(reply);
        if (!events || events->empty()) return;
        if (engine::Text* text = lobby.Lobby().Slot(LobbyText::EventBadgeCount)) {
            text->SetText(std::to_string(events->size()));
            if (engine::Node* badge = text->GetNode().Parent()) badge->SetActive(true);
        }
    });
}

void LobbyPostLogin::setMailBadge(std::int32_t count) {
    // Stored before the text is looked up, so the count is known even where no badge can show it.
    LobbyHooks::knownUnreadMail = count;
    engine::Text* text = Lobby().Slot(LobbyText::MailBadgeCount);
    if (!text) return;
    engine::Node* badge = text->GetNode().Parent();
    if (count < 1) {
        if (badge) badge->SetActive(false);
        return;
    }
    if (badge) badge->SetActive(true);
    // The text does not give the number: 1 unread mail and 12 both show 1+.
    text->SetText("1+");
}

// Sets both buttons outright, unlike checkShowButton, which can only switch them on.
void LobbyPostLogin::setCashButtons(bool show) {
    if (engine::Node* cash_out = Lobby().button_DoiThuong.Get()) cash_out->SetActive(show);
    if (engine::Node* transfer = Lobby().button_MoneyTransfer.Get()) transfer->SetActive(show);
}

// ---- standing pushes -----------------------------------------------------------------

void LobbyPostLogin::onBalanceChanged(core::IncomingPacket& push) {
    const std::int32_t slot = push.ReadByte();
    const std::int64_t gold = push.ReadInt64();
    const std::int64_t man = push.ReadInt64();
    core::AppUtils::Log("slotId = " + std::to_string(slot) +
                        "  chipBalance = " + std::to_string(gold));
    // A negative slot stands for the player's own balance, not a seat: slot -1 with gold 5000 sets
    // the chip balance to 5000 and tells the profile listeners, while slot 2 leaves the session's
    // balances alone.
    if (slot < 0) {
        core::SessionData::UpdateBalance("chip", gold);
        core::SessionData::UpdateBalance("man", man);
        LobbyHooks::ProfileBalanceChanged.Call(gold, man);
    }
    // Asked for negative slots as well, so a table screen gets both kinds and must tell them apart
    // by the slot.
    if (RoutesSeatBalances(core::SessionData::GameCode)) {
        shell::TableControllers::BalanceChanged(core::SessionData::GameCode, slot, gold, man);
    }
}

void LobbyPostLogin::onGameExit(core::IncomingPacket& push) {
    // The byte is not used, but has to be read to reach the value behind it.
    push.ReadByte();
    const std::int64_t value = push.ReadInt64();
    const std::string game_code = push.ReadUnicodeString();
    core::SessionData::RaiseGameExit(game_code, static_cast<std::int32_t>(value));
}

void LobbyPostLogin::onNotifyAll(core::IncomingPacket& push) {
    push.ReadByte();
    const std::string player = push.ReadUnicodeString();
    const std::string bet = push.ReadUnicodeString();
    const std::string prize = push.ReadUnicodeString();
    const std::string game = push.ReadUnicodeString();
    // Listeners take the game second, though it comes last in the push. A result of 0 means that
    // no listener took the announcement.
    if (LobbyHooks::NotifyAll.Call(player, game, bet, prize) == 0) {
        core::AppUtils::Log("Jackpot announcement (no banner to show it): " + game);
    }
}

void LobbyPostLogin::onChatMessage(core::IncomingPacket& push) {
    push.ReadByte();
    const std::string sender = push.ReadString();
    const std::string text = push.ReadUnicodeString();
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        shell->chatMSGRecv(shell::LoadingControl::CHANNEL_GENERAL, sender, text);
    } else {
        core::AppUtils::Log("General chat line (no chat box to show it)");
    }
}

void LobbyPostLogin::onBroadcast(core::IncomingPacket& push) {
    const std::string sender = push.ReadString();
    const std::string text = push.ReadUnicodeString();
    const std::string emoticon = push.ReadString();
    // The type comes last, so the other fields must be read before the line can be sorted.
    const std::int32_t type = push.ReadByte();
    if (type == kWorldChatLine) {
        if (LobbyHooks::WorldChatLine.Call(sender, text) == 0) {
            core::AppUtils::Log("World chat line (no world chat panel shown)");
        }
        return;
    }
    if (type != shell::LoadingControl::TYPE_EMOTICON &&
        type != shell::LoadingControl::TYPE_QUICK_MESSAGE) {
        return;
    }
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) {
        shell->showBroadcastMessage(type, sender, text, emoticon,
                                    shell::LoadingControl::CHANNEL_TABLE);
    }
}

void LobbyPostLogin::onAlert(core::IncomingPacket& push) {
    const std::string text = push.ReadUnicodeString();
    // Mark-up in the server's text is stripped before it is shown.
    core::AppUtils::ShowMessage(core::AppUtils::StripTags(text), false);
}

void LobbyPostLogin::onInvite(core::IncomingPacket& push) {
    try {
        const std::string inviter = push.ReadString();
        const std::int32_t room = push.ReadByte();
        const std::int32_t table_id = push.ReadInt16();
        const std::string password = push.ReadUnicodeString();
        push.ReadByte();
        const std::int32_t bet_index = push.ReadByte();
        // A refused invitation is dropped here, before any screen sees it.
        if (!LobbyHooks::bandInvitation) {
            // The first hook gets no inviter; the shell's gets the name in front of the same four
            // values.
            LobbyHooks::TableInvitation.Call(bet_index, room, table_id, password);
            shell::LoadingControl::TableInvitationFrom.Call(inviter, bet_index, room, table_id, password);
        }
    } catch (const std::exception& error) {
        // An invitation that cannot be read or handed over is dropped.
        core::AppUtils::Log(std::string("An invitation was dropped: ") + error.what());
    }
}

}  // namespace lobby

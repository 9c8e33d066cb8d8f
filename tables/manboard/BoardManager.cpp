/*
 * Draws a card table on top of TLMNControler and answers its buttons, with server pushes driving
 * the board. A played move goes through recvManMove, which flies the cards to the centre as a
 * group and then takes them from the own hand, a watcher's backs or a seat's count. Hands arrive
 * through ReadManBoard, which serves both the snapshot and the start of a match. myCardList and
 * myCardIds are parallel by index, so a change to the order of one must be matched in the other.
 * seatAttrTexts is indexed by screen seat and carries special result words from their push to the
 * game over.
 */
#include "tables/manboard/BoardManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/Cards.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"
#include "tables/manboard/CardControl.h"
#include "tables/manboard/ManBoardRules.h"
#include "tables/tienlen/TienLenMessages.h"

namespace tables::manboard {

namespace {

// The spacing of a move's cards inside its flying group.
constexpr float kMoveSpacing = 100.0f;

}  // namespace

BoardManager::BoardManager() : TLMNControler(ManTablePolicy()) {
    // Sized before a push can arrive, since recvManSetPlayerAttr and ResultWord index it by seat;
    // the reset at the start of a match refills it at the same size.
    seatAttrTexts.assign(static_cast<std::size_t>(SeatCount()), "");
    OnPush("MOVE", &BoardManager::recvManMove);
    OnPush("SET_CARDS", &BoardManager::recvSetCards);
    OnPush("SELECT_CARDS", &BoardManager::recvSelectCards);
    OnPush("SHOW_PLAYER_CARD", &BoardManager::recvManShowPlayerCard);
    OnPush("SET_PLAYER_ATTR", &BoardManager::recvManSetPlayerAttr);
    OnPush("START_MATCH", &BoardManager::recvManStartMatch);
    OnPush("GAMEOVER", &BoardManager::recvManGameover);
}

bool BoardManager::ClaimInstance() {
    return ClaimSingleton(instance);
}

// A running deal counts as holding cards, whatever the nodes show at that moment. Otherwise one
// active card node with an id at the same index is enough. Nodes beyond the end of myCardIds are
// not looked at, so once recvManGameover has emptied the ids the answer is false unless a deal is
// running.
bool BoardManager::HoldsOwnCards() const {
    if (isDealing) return true;
    for (std::size_t i = 0; i < myCardList.size() && i < myCardIds.size(); ++i) {
        const engine::Node* card = myCardList[i].Get();
        if (card && card->ActiveSelf()) return true;
    }
    return false;
}

// Gives null for an index past the hand, for an empty reference and for a node without a
// CardControl, so a caller needs only one test.
CardControl* BoardManager::CardAt(std::size_t index) const {
    engine::Node* card = index < myCardList.size() ? myCardList[index].Get() : nullptr;
    return card ? card->GetComponent<CardControl>() : nullptr;
}

// ---- the three buttons ------------------------------------------------------

void BoardManager::FireCard() {
    // One flag is pushed per card node, false where CardAt finds nothing, so that flag i still
    // belongs to myCardIds[i]. With three nodes and the first and last raised, the flags are true,
    // false, true.
    std::vector<bool> raised;
    for (std::size_t i = 0; i < myCardList.size(); ++i) {
        const CardControl* card = CardAt(i);
        raised.push_back(card && card->realSelected);
    }
    SendFire(ManBoardRules::RaisedIds(raised, myCardIds), /*single_byte=*/false);
}

void BoardManager::PassTurn() {
    core::OutgoingPacket packet("PASS_TURN");
    packet.WriteCommand();
    core::Request(*this, packet, [](BoardManager&, core::IncomingPacket&) {}, core::Waiting::Silent);
}

void BoardManager::sortCard() {
    core::OutgoingPacket packet("SORT_CARD");
    packet.WriteCommand();
    // The answer only sets sortPending; the sorted ids come separately in SET_CARDS. recvSetCards
    // ignores the list unless the flag is set, so the hand is rearranged only after a sort was
    // answered.
    core::Request(*this, packet, [](BoardManager& table, core::IncomingPacket&) { table.sortPending = true; });
}

// ---- invitations and places -------------------------------------------------

void BoardManager::openInvitePanel(int open) {
    engine::Node* panel = invitePanel.Get();
    if (open != 0) {
        if (panel) {
            // A closing slide that is still running would carry the reopened panel away and then
            // hide it, so it is ended first.
            GetWorld().Tweens().Kill(panel);
            panel->SetAnchoredPosition({0, 0});
            panel->SetActive(true);
        }
        // The shell asks the zone for its players and invites a batch of
        // them, with its own wait between batches and one message per batch.
        if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->sendInvite();
        return;
    }
    if (!panel) return;
    // The callback holds a Ref because the panel can be destroyed during the slide. Hiding waits
    // for the end of the slide, or the movement would not be seen.
    engine::Ref<engine::Node> ref(panel);
    engine::Tweens::AnchoredPosition(panel, kInvitePanelHidden, kInvitePanelSeconds).OnComplete([ref] {
        if (engine::Node* node = ref.Get()) node->SetActive(false);
    });
}

void BoardManager::requestEnterPlace(const std::string& path) {
    core::SessionData::RequestedClientMode = 1;
    // The session's password comes first; the table's own tablePassword is used only when the
    // session has none.
    const std::string& password =
        core::SessionData::TablePassword.empty() ? tablePassword : core::SessionData::TablePassword;
    core::OutgoingPacket packet("ENTER_PLACE");
    packet.WriteCommand();
    packet.WriteString(path);
    packet.WriteUnicodeString(password);
    packet.WriteByte(1);
    core::Request(*this, packet, [](BoardManager& table, core::IncomingPacket&) { table.onPlaceEntered(); });
}

void BoardManager::onPlaceEntered() {
    // The new place's pushes are listened to before its snapshot is asked for.
    destroyHandlers();
    subscribedCommands.clear();
    registerHandler();
    getTableDataEx();
}

// ---- the coin effect --------------------------------------------------------

namespace {
constexpr engine::Vec2 kCoinSource{500, 500};
constexpr float kBurstRadius = 500.0f;
}  // namespace

// Copies the template beside itself, which is why a template without a parent is refused. Null
// makes both coin effects stop at once instead of trying the remaining coins.
engine::Node* BoardManager::MakeCoin() {
    engine::Node* templ = coin.Get();
    if (!templ || !templ->Parent()) return nullptr;
    engine::Node* copy = templ->Clone(templ->Parent());
    copy->SetAnchoredPosition(kCoinSource);
    copy->SetActive(true);
    return copy;
}

// The end of every coin's flight: it shrinks to a quarter of its size within a tenth of a second
// and is then destroyed. The Ref is carried into the second callback too, as the node may
// disappear between the two steps.
void BoardManager::LandCoin(engine::Ref<engine::Node> landed) {
    engine::Node* node = landed.Get();
    if (!node) return;
    engine::Tweens::Scale(node, 0.25f, 0.1f).OnComplete([landed] { engine::Destroy(landed.Get()); });
}

void BoardManager::flyCoins(int mode) {
    // Mode 1 sends all the coins out together in a burst; every other value starts the routine
    // that lets them jump one after another.
    if (mode != 1) {
        StartRoutine(jumpingCoins());
        return;
    }
    for (int i = 0; i < kEffectCoins; ++i) {
        engine::Node* copy = MakeCoin();
        if (!copy) return;
        // A whole number of degrees, turned into radians for the direction.
        const double angle = engine::Random::Range(0, 360) * std::numbers::pi / 180.0;
        // The end point lies on a circle around the source: at 0 degrees it is (1000, 500), at 90
        // degrees (500, 1000).
        const engine::Vec2 to = kCoinSource + engine::Vec2{static_cast<float>(kBurstRadius * std::cos(angle)),
                                                           static_cast<float>(kBurstRadius * std::sin(angle))};
        engine::Ref<engine::Node> ref(copy);
        // Each coin flies a tenth of a second longer than the one before, 0.5 seconds for the
        // first and 0.7 for the third, so they start together but land in turn.
        engine::Tweens::AnchoredPosition(copy, to, 0.5f + 0.1f * static_cast<float>(i))
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([ref] { LandCoin(ref); });
    }
}

engine::Routine BoardManager::jumpingCoins() {
    for (int i = 0; i < kEffectCoins; ++i) {
        // The wait stands before every coin but the first, so the effect begins without delay.
        // MakeCoin looks the template up again after each wait, so a template lost in the meantime
        // just ends the routine.
        if (i > 0) co_await engine::WaitSeconds(0.05f);
        engine::Node* copy = MakeCoin();
        if (!copy) co_return;
        const engine::Vec2 to{static_cast<float>(engine::Random::Range(100, 900)),
                              static_cast<float>(engine::Random::Range(100, 400))};
        engine::Ref<engine::Node> ref(copy);
        engine::Tweens::AnchoredJump(copy, to, 400, 1, 1.0f)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([ref] { LandCoin(ref); });
    }
}

// ---- board data -------------------------------------------------------------

void BoardManager::loadBoardData(core::IncomingPacket& packet) {
    ReadManBoard(packet, false);
    // Only a player seated in a running match gets the buttons; a watcher, or a player waiting for
    // the next match, does not.
    Show(actionPanel.Get(), seats.IsSeated() && seats.isPlaying);
}

// Reads one wire format for two occasions: `deal` is false for the snapshot, which sets the hand
// at once, and true for START_MATCH, which flips it in. Face-up groups matter only for the own
// slot of a seated player in a running match. Face-down groups give a count, for a watcher's backs
// or another seat's badge.
void BoardManager::ReadManBoard(core::IncomingPacket& packet, bool deal) {
    for (const BoardEntry& entry : ReadBoardData(packet, SeatCount(), /*has_centre=*/true)) {
        if (entry.slot == kCentreSlot) continue;
        for (const BoardGroup& group : entry.groups) {
            if (!group.faceDown) {
                if (seats.IsSeated() && entry.slot == seats.mySlot && seats.isPlaying) {
                    if (deal) {
                        flipCards(group.ids);
                    } else {
                        setMyCard(group.ids);
                    }
                }
                continue;
            }
            if (!seats.IsSeated()) {
                // A watcher sees backs only for slot 0. A deal shows the whole row whatever the
                // count says. The snapshot uses the count, raised to 0 first because a negative
                // number cast to size_t would become a huge one.
                if (entry.slot == 0) {
                    ShowWatcherBacks(deal ? player0CardList.size()
                                          : static_cast<std::size_t>(std::max(0, group.count)));
                }
                continue;
            }
            const std::optional<std::int32_t> seat = seatOfSlot(entry.slot);
            // Seat 0 is left out because the player's own cards are drawn from their ids. During a
            // deal the badges are not written here, and a count of 0 or less leaves a badge as it
            // was.
            if (!seat || *seat < 1 || group.count <= 0 || deal) continue;
            if (TableSeat* view = SeatView(*seat)) {
                if (view->hand) view->hand->SetActive(true);
                view->ShowCount(std::to_string(group.count), true);
            }
        }
    }
}

// ---- pushes -----------------------------------------------------------------

engine::Vec3 BoardManager::StartPointOf(std::int32_t seat) const {
    // A move starts where the seat's cards lie: the own hand, another
    // seat's back stack.
    if (seat == 0 && !myCardList.empty()) {
        // The card serves only to reach its row, whose position is the wanted start; with 13 nodes
        // the one at index 6 is asked. If it or its parent is gone, the seat's view is tried next:
        // its hand, then its own node.
        if (const engine::Node* card = myCardList[myCardList.size() / 2].Get()) {
            if (const engine::Node* row = card->Parent()) return row->WorldPosition();
        }
    }
    const TableSeat* view = SeatView(seat);
    if (!view) return {};
    if (view->hand) return view->hand->WorldPosition();
    return view->GetNode().WorldPosition();
}

void BoardManager::MoveCard(const std::vector<std::int32_t>& ids, std::int32_t slot) {
    const std::optional<std::int32_t> seat = seatOfSlot(slot);
    engine::Image* templ = centreCardTemplate.Get();
    engine::Node* moving = centreAnchor ? centreAnchor->Parent() : nullptr;
    // Without a seat, a template, a parent for the flight or a card, the method returns before the
    // earlier moves are touched.
    if (!seat || !templ || !moving || ids.empty()) return;
    EarlierMovesStepUp(0.75f, 0.8f);
    // Each move flies as a group of its own, so a move arriving while the
    // previous one still flies leaves that one alone.
    engine::Node* group = GetWorld().CreateNode("MoveGroup", moving);
    // With both anchors on the parent's corner and no size, the group acts as a point: its
    // anchored position counts from that corner, and its cards' positions count from the group.
    group->SetAnchors({0, 0}, {0, 0});
    group->SetSizeDelta({0, 0});
    const engine::Vec3 from = StartPointOf(*seat);
    group->SetWorldPosition(from);
    group->SetAsLastSibling();
    // The group and its cards join the spawned nodes, which recvManStartMatch destroys, so a
    // flight cut off by a new match does not stay on the table.
    AddSpawned(group);
    std::vector<engine::Ref<engine::Node>> cards;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = MakeCard(templ, group, ids[i]);
        card->SetAnchors({0, 0}, {0, 0});
        // The cards stand at 50, 150, 250 and so on, each in the middle of a cell 100 wide, so n
        // cards fill the stretch from 0 to 100 n.
        card->SetAnchoredPosition({kMoveSpacing * static_cast<float>(i) + kMoveSpacing / 2, 0});
        card->SetLocalScale({1.2f, 1.2f, 1});
        card->SetLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Range(-10, 10))});
        AddSpawned(card);
        cards.emplace_back(card);
    }
    const engine::Vec2 centre = CentrePoint();
    const float n = static_cast<float>(ids.size());
    const float r = static_cast<float>(engine::Random::Range(0, 40));
    const float q = static_cast<float>(engine::Random::Range(-100, -50));
    // Moving the group left by half its width centres the row on the target. Three cards shift it
    // by 150, which puts them at -100, 0 and 100 around the point. The random r and q vary the
    // landing spot from move to move.
    const engine::Vec2 to{centre.x + r - kMoveSpacing / 2 * n, centre.y + q};
    engine::Ref<BoardManager> self(this);
    engine::Ref<engine::Node> group_ref(group);
    engine::Tweens::AnchoredPosition(group, to, kMoveFlightSeconds)
        .SetEase(engine::Ease::OutCirc)
        .OnComplete([self, group_ref, cards] {
            // The table may be gone when the flight ends, so it is reached through a Ref. The card
            // list is captured by value because the local one has ended by then.
            BoardManager* table = self.Get();
            if (!table) return;
            for (std::size_t i = 0; i < cards.size(); ++i) table->LandOnCentre(cards[i].Get(), i == 0, 1.0f);
            // The cards leave the group as they land.
            table->StartRoutine(destroyLater(group_ref, 0.2f));
        });
}

// The Ref is taken by value so that the coroutine owns it across the wait, and the node is looked
// up only afterwards.
engine::Routine BoardManager::destroyLater(engine::Ref<engine::Node> node, float seconds) {
    co_await engine::WaitSeconds(seconds);
    engine::Destroy(node.Get());
}

void BoardManager::recvManMove(core::IncomingPacket& packet) {
    const tienlen::Move move = tienlen::ReadMove(packet, SeatCount());
    if (move.slot < 0) return;
    const std::optional<std::int32_t> seat = seatOfSlot(move.slot);
    if (!seat) {
        engine::Log::Warning("BoardManager: a move of slot " + std::to_string(move.slot) +
                             ", where nobody sits; not drawn");
        return;
    }
    // The flight is set up before the seat's cards are changed, because StartPointOf takes its
    // start from the hand as it still lies.
    MoveCard(move.ids, move.slot);
    if (seats.IsSeated() && move.slot == seats.mySlot) {
        HideOwnPlayedCards(move.ids);
        return;
    }
    if (*seat == 0) {
        // A watcher: as many of the bottom seat's shown backs go as cards
        // were played, as far as there are backs.
        std::size_t left = move.ids.size();
        for (const auto& back : player0CardList) {
            if (left == 0) break;
            if (engine::Image* image = back.Get(); image && image->GetNode().ActiveSelf()) {
                image->GetNode().SetActive(false);
                --left;
            }
        }
    } else if (TableSeat* view = SeatView(*seat)) {
        view->LowerCount(move.ids.size());
    }
    if (TableSeat* view = SeatView(*seat)) view->HideRing();
    ringRunning = false;
}

void BoardManager::recvSetCards(core::IncomingPacket& packet) {
    // These three bytes are not used, but they must be consumed to reach the id list.
    packet.ReadByte();
    packet.ReadByte();
    packet.ReadByte();
    std::vector<std::int32_t> ids = ValidCardIds(packet.ReadByteList(), "SET_CARDS");
    // Reading the flag also clears it, so one answered sort lets in one list. A further SET_CARDS
    // is read and dropped until the next sort is answered.
    const bool apply = std::exchange(sortPending, false);
    if (!apply) return;
    StartRoutine(showSortedHand(std::move(ids)));
}

void BoardManager::recvSelectCards(core::IncomingPacket&) {}

void BoardManager::recvManShowPlayerCard(core::IncomingPacket& packet) {
    const ShownHand show = ReadShowPlayerCard(packet, SeatCount());
    // A negative slot is sorted out before seatOfSlot is asked, and ends like a slot without a
    // seat: nothing is hidden or revealed.
    const std::optional<std::int32_t> seat = show.slot < 0 ? std::nullopt : seatOfSlot(show.slot);
    if (!seat) return;
    // Only the revealed seat's own cards go: the others still hold theirs.
    TableSeat* view = SeatView(*seat);
    // The bottom seat may be the player's own or one a watcher looks at, so both the backs and the
    // hand's nodes are hidden.
    if (*seat == 0) {
        ShowWatcherBacks(0);
        for (const auto& card : myCardList) {
            if (engine::Node* node = card.Get()) node->SetActive(false);
        }
    } else if (view) {
        if (view->hand) view->hand->SetActive(false);
        view->HideBadge();
    }
    engine::Image* templ = centreCardTemplate.Get();
    if (!view || !view->revealArea || !templ) return;
    engine::Node* area = view->revealArea.Get();
    const float scale = *seat == 0 ? 0.9f : 0.8f;
    // The test compares first and decrements after, which lets an unsigned index run down to 0
    // without wrapping: three ids give 2, 1, 0, and an empty list skips the loop. The cards are
    // made in reverse, but RevealPoint still gets each card's own index.
    for (std::size_t i = show.ids.size(); i-- > 0;) {
        engine::Node* card = MakeCard(templ, area, show.ids[i]);
        // The card's pivot and both anchors take the area's pivot, so position (0, 0) is the
        // area's pivot point and the fan's offsets count from there.
        const engine::Vec2 pivot = area->Pivot();
        card->SetPivot(pivot);
        card->SetAnchors(pivot, pivot);
        card->SetLocalScale({scale, scale, 1});
        card->SetLocalEulerAngles({0, 0, 0});
        if (auto* image = card->GetComponent<engine::Image>()) image->SetColor(revealTint);
        const ManBoardRules::Fan fan = ManBoardRules::RevealPoint(view->Side(), show.ids.size(), i);
        card->SetAnchoredPosition(fan.start);
        AddSpawned(card);
        engine::Tweens::AnchoredPosition(card, fan.end, kRevealSeconds);
    }
}

void BoardManager::recvManSetPlayerAttr(core::IncomingPacket& packet) {
    // The icon is known only after parsing, so a copy is parsed. For other icons recvSetPlayerAttr
    // then still finds the original packet unread.
    core::IncomingPacket copy(packet.CloneRemaining());
    const tienlen::PlayerAttr attr = tienlen::ReadPlayerAttr(copy);
    if (attr.icon == "freeze" || attr.icon == "white_win") {
        // These two icons are not drawn now: their word is stored for the seat, and ResultWord
        // shows it at the game over. A slot without a seat is dropped.
        if (const auto seat = seatOfSlot(attr.slot)) {
            seatAttrTexts[static_cast<std::size_t>(*seat)] = tienlen::playerAttrText(attr.icon);
        }
        return;
    }
    recvSetPlayerAttr(packet);
}

void BoardManager::recvManStartMatch(core::IncomingPacket& packet) {
    // Must be set before ReadManBoard, which flips in the own hand only while the match counts as
    // running.
    seats.isPlaying = true;
    if (shell::LoadingControl* shell = shell::LoadingControl::instance.Get()) shell->delCoins();
    PlayUISound("card_start");
    if (!seats.IsSeated()) ShowWatcherBacks(player0CardList.size());
    DestroySpawned();
    ClearMatchTexts();
    // Both lists refer to cards of the finished match, so they are emptied together with the
    // spawned nodes; otherwise the first new move would work on the old ones.
    lastMoveCards.clear();
    earlierMoveCards.clear();
    // Words are emptied but the size is kept, so a special result of the last match cannot show up
    // in this one and the seat index stays valid.
    seatAttrTexts.assign(seatAttrTexts.size(), "");
    ClearRaised();
    // The match points precede the board data in the packet, so these two reads cannot change
    // places.
    loadPlayerMatchPoint(packet);
    ReadManBoard(packet, true);
    // isPlaying was set above, so being seated is the only condition left.
    Show(actionPanel.Get(), seats.IsSeated());
}

void BoardManager::recvManGameover(core::IncomingPacket& packet) {
    // Without ids HoldsOwnCards no longer counts the card nodes, even those still visible, when
    // the base handler runs below.
    myCardIds.clear();
    // Nothing is left to play, sort or pass until the next match.
    Show(actionPanel.Get(), false);
    recvGameover(packet);
}

std::string BoardManager::ResultWord(const Result& result, std::int32_t seat) const {
    // A stored special word takes precedence over the sign of the amount. `seat` must be a screen
    // seat below SeatCount().
    const std::string& special = seatAttrTexts[static_cast<std::size_t>(seat)];
    if (!special.empty()) return special;
    return result.amount > 0 ? "Thắng" : result.amount < 0 ? "Thua" : "Hòa";
}

std::string BoardManager::ResultAmount(std::int64_t amount) const {
    // Grouped like every other amount on screen; a draw shows a bare 0.
    const std::string grouped = core::AppUtils::GroupDigits(std::to_string(amount));
    // to_string already writes the minus of a loss, so only a gain needs its sign added.
    return amount > 0 ? "+" + grouped : grouped;
}

// The strings are the names by which a layout reaches the fields and operations, so changing one
// breaks the layouts that use it, while renaming only the member does not.
void BoardManager::Bind(engine::Binder& b) {
    TLMNControler::Bind(b);
    b.List("myCardList", myCardList);
    b.List("player0CardList", player0CardList);
    b.Ref("invitePanel", invitePanel);
    b.Ref("actionPanel", actionPanel);
    b.Ref("coin", coin);
    b.Value("revealTint", revealTint);
    b.Value("tablePassword", tablePassword);
    b.Operation("FireCard", &BoardManager::FireCard);
    b.Operation("PassTurn", &BoardManager::PassTurn);
    b.Operation("sortCard", &BoardManager::sortCard);
    b.Operation("openInvitePanel", &BoardManager::openInvitePanel);
    b.Operation("requestEnterPlace", &BoardManager::requestEnterPlace);
    b.Operation("flyCoins", &BoardManager::flyCoins);
}

}  // namespace tables::manboard

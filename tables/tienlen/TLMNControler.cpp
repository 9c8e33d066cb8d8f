#include "tables/tienlen/TLMNControler.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "engine/Input.h"
#include "tables/Cards.h"
#include "tables/CardViews.h"
#include "tables/HandRow.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace tables::tienlen {

namespace {

constexpr float kDealInterval = 0.125f;
constexpr int kFlyingBacks = 9;
constexpr const char* kBannerTimer = "hidePlayerAttr";

float TiltDegrees() {
    return static_cast<float>(engine::Random::Range(-10, 10));
}

}  // namespace

TLMNControler::TLMNControler() : TLMNControler(TienLenPolicy()) {}

TLMNControler::TLMNControler(const TablePolicy& policy) : CardTable(policy) {
    OnPush("START_MATCH", &TLMNControler::recvStartMatch);
    OnPush("MOVE", &TLMNControler::recvMove);
    OnPush("CLEAR_CARDS", &TLMNControler::recvClearCards);
    OnPush("SHOW_PLAYER_CARD", &TLMNControler::recvShowPlayerCard);
    OnPush("SET_PLAYER_ATTR", &TLMNControler::recvSetPlayerAttr);
    OnPush("GAMEOVER", &TLMNControler::recvGameover);
}

bool TLMNControler::ClaimInstance() {
    return ClaimSingleton(instance);
}

bool TLMNControler::HoldsOwnCards() const {
    return HandRow::HoldsCards(hand.Get());
}

engine::Vec2 TLMNControler::CentrePoint() const {
    return centreAnchor ? centreAnchor->AnchoredPosition() : engine::Vec2{};
}

// ---- turn actions -----------------------------------------------------------

void TLMNControler::stateBtnsAction(const std::string& action) {
    HandRow* row = hand.Get();
    if (action == "fire") {
        const TableState* state = CurrentState();
        SendFire(row ? row->SelectedIds() : std::vector<std::int32_t>{}, state && state->kind == 1);
    } else if (action == "pass") {
        core::OutgoingPacket packet("PASS_TURN");
        packet.WriteCommand();
        core::Request(
            *this, packet,
            [](TLMNControler& table, core::IncomingPacket&) { table.onStateActionReply("pass"); },
            core::Waiting::Silent);
    } else if (action == "unselect") {
        if (row) row->LowerSelected();
    }
}

void TLMNControler::SendFire(const std::vector<std::int32_t>& ids, bool single_byte) {
    if (ids.empty()) {
        core::AppUtils::ShowMessage(kNothingSelectedText, false);
        return;
    }
    core::OutgoingPacket packet("FIRE_CARD");
    packet.WriteCommand();
    WriteCardSelection(packet, ids, single_byte);
    core::Request(
        *this, packet,
        [](TLMNControler& table, core::IncomingPacket&) { table.onStateActionReply("fire"); },
        core::Waiting::Silent);
}

std::string TLMNControler::ResultWord(const Result& result, std::int32_t) const {
    return rankText(result.rank);
}

void TLMNControler::onStateActionReply(const std::string& action) {
    if (action == "fire") IsAutoDiscard = false;
}

// ---- board data and the deal ------------------------------------------------

void TLMNControler::loadBoardData(core::IncomingPacket& packet) {
    ReadBoard(packet, true);
}

void TLMNControler::ReadBoard(core::IncomingPacket& packet, bool instant) {
    if (!seats.isPlaying) return;
    for (const BoardEntry& entry : ReadBoardData(packet, SeatCount(), /*has_centre=*/true)) {
        std::optional<std::int32_t> seat;
        if (entry.slot != kCentreSlot) {
            seat = seatOfSlot(entry.slot);
            if (!seat) {
                engine::Log::Warning("TLMNControler: the board data's slot " +
                                     std::to_string(entry.slot) + " has no player; not drawn");
                continue;
            }
        }
        for (const BoardGroup& group : entry.groups) {
            if (group.faceDown) {
                if (seat) StartRoutine(dealToSeat(*seat, group.count, instant));
            } else if (seat && *seat == 0 && group.kind == kHandKind) {
                StartRoutine(dealMyHand(group.ids, instant));
            } else if (!seat) {
                LayCentreCards(group.ids);
            }
        }
    }
}

void TLMNControler::LayCentreCards(const std::vector<std::int32_t>& ids) {
    engine::Image* templ = centreCardTemplate.Get();
    engine::Node* holder = lastMoves ? lastMoves->Parent() : nullptr;
    if (!templ || !holder) return;
    for (std::int32_t id : ids) {
        engine::Node* card = MakeCard(templ, templ->GetNode().Parent(), id);
        card->SetLocalEulerAngles({0, 0, TiltDegrees()});
        card->SetParent(holder, engine::KeepWorldPosition::Yes);
        lastMoveCards.emplace_back(card);
        // Tracked like dealt cards, so a new match or the table clearing removes them.
        AddSpawned(card);
    }
}

engine::Node* TLMNControler::MakeCard(engine::Image* templ, engine::Node* parent, std::int32_t face) {
    return CardFromTemplate(templ->GetNode(), parent, face);
}

engine::Routine TLMNControler::dealToSeat(std::int32_t seat, std::int32_t count, bool instant) {
    TableSeat* view = SeatView(seat);
    if (!view) co_return;
    if (instant) {
        if (view->hand) view->hand->SetActive(true);
        view->ShowCount(std::to_string(count), true);
        co_return;
    }
    view->ShowCount(std::to_string(count), false);
    co_await DealBacksToSeat(seat, flyingBack, kFlyingBacks, 0.25f, kDealInterval);
    if (TableSeat* live = SeatView(seat)) {
        if (live->hand) live->hand->SetActive(true);
        if (live->countText && live->countText->GetNode().Parent()) {
            live->countText->GetNode().Parent()->SetActive(true);
        }
    }
}

engine::Routine TLMNControler::dealMyHand(std::vector<std::int32_t> ids, bool instant) {
    HandRow* row = hand.Get();
    engine::Image* templ = handTemplate.Get();
    if (!row || !templ || !row->row) co_return;
    row->SetBlockerShown(true);
    if (instant) {
        for (engine::Node* card : row->LayOut(*templ, ids)) AddSpawned(card);
        co_await engine::WaitSeconds(0.5f);
        if (HandRow* live = hand.Get()) live->SetBlockerShown(false);
        co_return;
    }
    row->Clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        HandRow* live = hand.Get();
        engine::Image* live_templ = handTemplate.Get();
        if (!live || !live_templ) co_return;
        const float turn = 0.125f + 0.01f * static_cast<float>(i);
        AddSpawned(live->DealCard(*live_templ, ids[i], deckPoint, 0.05f, turn, i + 1 == ids.size()));
        co_await engine::WaitSeconds(kDealInterval);
    }
}

// ---- the match --------------------------------------------------------------

void TLMNControler::ClearMatchTexts() {
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        TableSeat* view = SeatView(seat);
        if (!view) continue;
        if (engine::Text* banner = view->banner.Get()) {
            banner->SetText("");
            banner->GetNode().SetActive(false);
        }
        Show(NodeOf(view->amount), false);
    }
}

void TLMNControler::recvStartMatch(core::IncomingPacket& packet) {
    PlayUISound("card_start");
    seats.isPlaying = true;
    DestroySpawned();
    ClearMatchTexts();
    lastMoveCards.clear();
    earlierMoveCards.clear();
    loadPlayerMatchPoint(packet);
    ReadBoard(packet, false);
}

void TLMNControler::recvMove(core::IncomingPacket& packet) {
    const Move move = ReadMove(packet, SeatCount());
    PlayUISound("card_drop");
    if (move.slot < 0) return;
    if (move.slot != seats.mySlot) {
        const std::optional<std::int32_t> seat = seatOfSlot(move.slot);
        if (!seat) {
            engine::Log::Warning("TLMNControler: a move of slot " + std::to_string(move.slot) +
                                 ", where nobody sits; not drawn");
            return;
        }
        otherPlayerMove(move.ids, *seat);
        if (TableSeat* view = SeatView(*seat)) view->LowerCount(move.ids.size());
        return;
    }
    HandRow* row = hand.Get();
    if (IsAutoDiscard && row) {
        row->pendingAction.RemoveAll();
        engine::Ref<TLMNControler> self(this);
        const std::vector<std::int32_t> ids = move.ids;
        row->pendingAction.Add([self, ids] {
            if (TLMNControler* table = self.Get()) table->showOwnMove(ids);
        });
        row->runPendingAction();
        return;
    }
    showOwnMove(move.ids);
}

void TLMNControler::EarlierMovesStepUp(float rise_seconds, float shrink_to) {
    engine::Node* holder = earlierMoves ? earlierMoves->Parent() : nullptr;
    const std::vector<engine::Ref<engine::Node>> moving = lastMoveCards;
    lastMoveCards.clear();
    engine::Ref<TLMNControler> self(this);
    for (const auto& ref : moving) {
        engine::Node* card = ref.Get();
        if (!card) continue;
        if (holder) card->SetParent(holder, engine::KeepWorldPosition::Yes);
        const engine::Vec2 at = card->AnchoredPosition();
        engine::Tweens::AnchoredPosition(card, {at.x, at.y + 90}, rise_seconds).OnComplete([self, ref] {
            if (TLMNControler* table = self.Get()) table->earlierMoveCards.push_back(ref);
        });
        if (shrink_to > 0) engine::Tweens::Scale(card, shrink_to, 1.0f);
    }
}

void TLMNControler::LandOnCentre(engine::Node* card, bool first, float landed_scale) {
    if (!card) return;
    if (first) {
        if (engine::Image* flash = landingFlash.Get()) {
            engine::Node& flash_node = flash->GetNode();
            const engine::Vec2 at = card->AnchoredPosition();
            flash_node.SetAnchoredPosition({at.x - 150, flash_node.AnchoredPosition().y});
            // A flash still fading from the last move starts again from its own colour.
            GetWorld().Tweens().Kill(flash, true);
            const engine::Color colour = flash->Color();
            flash_node.SetActive(true);
            PlayUISound("card_drop");
            engine::Ref<engine::Image> flash_ref(flash);
            engine::Tweens::Color(flash, engine::Color::Clear(), 0.5f)
                .SetEase(engine::Ease::InQuint)
                .OnComplete([flash_ref, colour] {
                    if (engine::Image* f = flash_ref.Get()) {
                        f->GetNode().SetActive(false);
                        f->SetColor(colour);
                    }
                });
        }
    }
    engine::Ref<engine::Node> ref(card);
    engine::Ref<TLMNControler> self(this);
    engine::Tweens::Scale(card, landed_scale, 0.05f).OnComplete([self, ref] {
        TLMNControler* table = self.Get();
        engine::Node* c = ref.Get();
        if (!table || !c) return;
        if (engine::Node* holder = table->lastMoves ? table->lastMoves->Parent() : nullptr) {
            c->SetParent(holder, engine::KeepWorldPosition::Yes);
        }
        table->lastMoveCards.push_back(ref);
    });
}

void TLMNControler::otherPlayerMove(const std::vector<std::int32_t>& ids, std::int32_t seat) {
    TableSeat* view = SeatView(seat);
    engine::Image* templ = centreCardTemplate.Get();
    engine::Node* moving_parent = centreAnchor ? centreAnchor->Parent() : nullptr;
    if (!view || !templ || !moving_parent) return;
    EarlierMovesStepUp();
    const engine::Vec2 c = CentrePoint();
    const float n = static_cast<float>(ids.size());
    const engine::Vec3 start = view->cardTemplate ? view->cardTemplate->GetNode().WorldPosition()
                                                  : view->GetNode().WorldPosition();
    engine::Ref<TLMNControler> self(this);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = MakeCard(templ, moving_parent, ids[i]);
        card->SetLocalScale({1.3333f, 1.3333f, 1});
        card->SetLocalEulerAngles({0, 0, TiltDegrees()});
        card->SetWorldPosition(start);
        AddSpawned(card);
        const engine::Vec2 target{c.x + kMoveStep * static_cast<float>(i) - kMoveStep * n / 2, c.y};
        engine::Ref<engine::Node> ref(card);
        const bool first = i == 0;
        engine::Tweens::AnchoredPosition(card, target, 0.5f).OnComplete([self, ref, first] {
            if (TLMNControler* table = self.Get()) table->LandOnCentre(ref.Get(), first, 1.0f);
        });
    }
}

void TLMNControler::otherPlayerShow(const std::vector<std::int32_t>& ids, std::int32_t seat) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->revealArea || !view->cardTemplate) return;
    engine::Node* area = view->revealArea.Get();
    engine::Image* templ = view->cardTemplate.Get();
    const bool vertical = view->RunsUpwards();
    const engine::Vec2 d = vertical ? engine::Vec2{0, kRevealStep} : engine::Vec2{kRevealStep, 0};
    const float n = static_cast<float>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = MakeCard(templ, area, ids[i]);
        if (engine::Node* border = card->ChildCount() > 0 ? card->Child(0) : nullptr) border->SetActive(false);
        card->SetWorldPosition(templ->GetNode().WorldPosition());
        card->SetLocalScale({0.75f, 0.75f, 1});
        if (vertical) card->SetAsFirstSibling();
        AddSpawned(card);
        const float k = static_cast<float>(i);
        engine::Tweens::AnchoredPosition(card, {d.x * k - d.x * n / 2, d.y * k - d.y * n / 2}, 0.5f);
    }
}

void TLMNControler::showOwnMove(const std::vector<std::int32_t>& ids) {
    IsAutoDiscard = true;
    HandRow* row = hand.Get();
    engine::Node* moving_parent = centreAnchor ? centreAnchor->Parent() : nullptr;
    if (!row || !moving_parent) return;
    row->SetBlockerShown(true);
    EarlierMovesStepUp();
    const engine::Vec2 c = CentrePoint();
    const float n = static_cast<float>(ids.size());
    engine::Ref<TLMNControler> self(this);
    std::size_t moved = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::optional<std::size_t> k = row->IndexOf(ids[i] + 1);
        if (!k) {
            engine::Log::Warning("TLMNControler: the own move's card " + std::to_string(ids[i]) +
                                 " is not in the hand; skipped");
            continue;
        }
        const HandCardView view = row->RemoveAt(*k);
        engine::Node* card = view.card.Get();
        if (!card) continue;
        if (HandCardCtrl* control = card->GetComponent<HandCardCtrl>()) engine::Destroy(control);
        card->SetParent(moving_parent, engine::KeepWorldPosition::Yes);
        const engine::Vec2 target{c.x + kMoveStep * static_cast<float>(i) - kMoveStep * n / 2, c.y};
        engine::Tweens::LocalRotate(card, {0, 0, TiltDegrees()}, 0.5f);
        engine::Ref<engine::Node> ref(card);
        const bool first = moved == 0;
        ++moved;
        engine::Tweens::AnchoredPosition(card, target, 0.5f).OnComplete([self, ref, first] {
            TLMNControler* table = self.Get();
            if (!table) return;
            table->LandOnCentre(ref.Get(), first, 0.75f);
            if (!first) return;
            // The rest of the hand closes up once, when the first card lands.
            HandRow* h = table->hand.Get();
            if (!h) return;
            if (h->Size() == 0) {
                h->SetBlockerShown(false);
            } else {
                engine::Ref<HandRow> hand_ref(h);
                for (std::size_t j = 0; j < h->playerCardList.size(); ++j) {
                    engine::Node* rest = h->playerCardList[j].card.Get();
                    if (!rest) continue;
                    auto tween = engine::Tweens::AnchoredPosition(rest, h->RestPosition(j), 0.25f);
                    if (j + 1 == h->playerCardList.size()) {
                        tween.OnComplete([hand_ref] {
                            if (HandRow* live = hand_ref.Get()) live->SetBlockerShown(false);
                        });
                    }
                }
            }
            h->pendingAction.RemoveAll();
        });
    }
    if (moved == 0) row->SetBlockerShown(false);
}

void TLMNControler::showOwnReveal(const std::vector<std::int32_t>& ids) {
    IsAutoDiscard = true;
    HandRow* row = hand.Get();
    TableSeat* own = SeatView(0);
    if (!row || !own || !own->revealArea) return;
    engine::Node* area = own->revealArea.Get();
    const float n = static_cast<float>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::optional<std::size_t> k = row->IndexOf(ids[i] + 1);
        if (!k) continue;
        const HandCardView view = row->RemoveAt(*k);
        engine::Node* card = view.card.Get();
        if (!card) continue;
        if (HandCardCtrl* control = card->GetComponent<HandCardCtrl>()) engine::Destroy(control);
        card->SetParent(area, engine::KeepWorldPosition::Yes);
        engine::Ref<engine::Node> ref(card);
        const float x = kMoveStep * (static_cast<float>(i) + 1) - kMoveStep * n / 2;
        engine::Tweens::AnchoredPosition(card, {x, 0}, 0.25f).OnComplete([ref] {
            if (engine::Node* c = ref.Get()) engine::Tweens::Scale(c, 0.75f, 0.05f);
        });
    }
    row->pendingAction.RemoveAll();
}

void TLMNControler::recvClearCards(core::IncomingPacket&) {
    DestroyAll(earlierMoveCards);
    DestroyAll(lastMoveCards);
}

void TLMNControler::recvShowPlayerCard(core::IncomingPacket& packet) {
    const ShownHand show = ReadShowPlayerCard(packet, SeatCount());
    if (show.slot < 0) return;
    if (show.slot == seats.mySlot) {
        HandRow* row = hand.Get();
        if (!row) return;
        row->pendingAction.RemoveAll();
        if (row->cardPrepareList.empty() || !row->isDragging) {
            showOwnReveal(show.ids);
            return;
        }
        engine::Ref<TLMNControler> self(this);
        const std::vector<std::int32_t> ids = show.ids;
        row->pendingAction.Add([self, ids] {
            if (TLMNControler* table = self.Get()) table->showOwnReveal(ids);
        });
        row->runPendingAction();
        return;
    }
    const std::optional<std::int32_t> seat = seatOfSlot(show.slot);
    if (!seat) return;
    otherPlayerShow(show.ids, *seat);
    if (TableSeat* view = SeatView(*seat); view && view->hand) view->hand->SetActive(false);
}

void TLMNControler::recvSetPlayerAttr(core::IncomingPacket& packet) {
    const PlayerAttr attr = ReadPlayerAttr(packet);
    if (attr.icon.empty() || attr.icon == "pass_turn" || attr.icon == "bet") return;
    if (attr.action != 0 && attr.action != 2) return;
    if (attr.icon == "freeze") {
        const std::optional<std::int32_t> seat = seatOfSlot(attr.slot);
        TableSeat* view = seat ? SeatView(*seat) : nullptr;
        if (view && view->banner) {
            view->banner->SetText(playerAttrText("freeze"));
            view->banner->GetNode().SetActive(true);
        }
        return;
    }
    PlayUISound("start_match");
    if (engine::Text* banner = specialBanner.Get()) {
        banner->SetText(playerAttrText(attr.icon));
        banner->GetNode().SetActive(true);
    }
    // One timer: a second banner gets its full three seconds.
    CancelInvoke(kBannerTimer);
    engine::Ref<TLMNControler> self(this);
    Invoke(kBannerTimer, kBannerSeconds, [self] {
        if (TLMNControler* table = self.Get()) table->hidePlayerAttr();
    });
}

void TLMNControler::hidePlayerAttr() {
    Show(NodeOf(specialBanner), false);
}

void TLMNControler::recvGameover(core::IncomingPacket& packet) {
    const std::vector<Result> results = ReadGameover(packet, SeatCount());
    StopTurnRing();
    // The game-over lines take the table: a special-hand banner still up goes now.
    CancelInvoke(kBannerTimer);
    hidePlayerAttr();
    std::vector<std::int32_t> winners;
    std::vector<std::int32_t> losers;
    for (const Result& result : results) {
        if (result.amount > 0) winners.push_back(result.slot);
        if (result.amount < 0) losers.push_back(result.slot);
        if (result.slot == seats.mySlot) PlayOwnResultSound(result.amount);
        const std::optional<std::int32_t> seat = seatOfSlot(result.slot);
        TableSeat* view = seat ? SeatView(*seat) : nullptr;
        if (!view) continue;
        if (*seat != 0) {
            view->HideBadge();
            if (view->countText) view->countText->SetText("13");
        }
        const std::string& font = result.amount > 0 ? winFont : lossFont;
        if (engine::Text* banner = view->banner.Get()) {
            if (banner->GetText().empty()) banner->SetText(ResultWord(result, *seat));
            banner->SetFont(font);
            banner->GetNode().SetActive(true);
        }
        if (engine::Text* amount = view->amount.Get()) {
            amount->SetFont(font);
            amount->SetText(ResultAmount(result.amount));
            amount->GetNode().SetActive(true);
        }
    }
    StartRoutine(resultSequence(winners, losers));
    ClearMatchLater(CurrentMatch(), kClearSeconds, &TLMNControler::ClearTable);
}

engine::Routine TLMNControler::resultSequence(std::vector<std::int32_t> winners,
                                             std::vector<std::int32_t> losers) {
    if (regQuit) {
        co_await engine::WaitSeconds(2.0f);
        backToTableList();
        co_return;
    }
    PlayUISound("bet");
    // Coins leave from the middle of the hand's blocker, which spans the canvas.
    engine::Node* container = hand && hand->inputBlocker ? hand->inputBlocker.Get() : nullptr;
    std::vector<std::int32_t> winner_seats;
    std::vector<std::int32_t> loser_seats;
    for (std::int32_t slot : winners) {
        if (const auto seat = seatOfSlot(slot)) winner_seats.push_back(*seat);
    }
    for (std::int32_t slot : losers) {
        if (const auto seat = seatOfSlot(slot)) loser_seats.push_back(*seat);
    }
    FlyResultCoins(loser_seats, winner_seats, container);
    const MatchToken match = CurrentMatch();
    co_await engine::WaitSeconds(1.0f);
    // A match begun meanwhile is playing.
    if (match == CurrentMatch()) seats.isPlaying = false;
}

void TLMNControler::ClearTable() {
    DestroySpawned();
    ClearMatchTexts();
    lastMoveCards.clear();
    earlierMoveCards.clear();
}

void TLMNControler::OnSeatVacated(std::int32_t seat) {
    if (seat == 0) return;
    if (TableSeat* view = SeatView(seat)) {
        view->HideBadge();
        if (view->countText) view->countText->SetText("13");
    }
}

void TLMNControler::Bind(engine::Binder& b) {
    CardTable::Bind(b);
    b.Ref("hand", hand);
    b.Ref("handTemplate", handTemplate);
    b.Ref("flyingBack", flyingBack);
    b.Ref("centreAnchor", centreAnchor);
    b.Ref("lastMoves", lastMoves);
    b.Ref("earlierMoves", earlierMoves);
    b.Ref("centreCardTemplate", centreCardTemplate);
    b.Ref("landingFlash", landingFlash);
    b.Ref("specialBanner", specialBanner);
    b.Value("winFont", winFont);
    b.Value("lossFont", lossFont);
    b.Value("deckPoint", deckPoint);
    b.Operation("stateBtnsAction", &TLMNControler::stateBtnsAction);
    b.Operation("test", &TLMNControler::test);
}

}  // namespace tables::tienlen

#include "tables/poker/PokerController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/CardViews.h"
#include "tables/Cards.h"
#include "tables/TableNodes.h"
#include "tables/TableSeat.h"

namespace tables::poker {

namespace {

// The label colours by style: fold, raise, check, call (a game over: loss,
// win, draw take the first three).
const engine::Color kStyleColours[] = {
    {0.75f, 0.75f, 0.78f, 1}, {1.0f, 0.84f, 0.25f, 1}, {0.55f, 0.85f, 1.0f, 1}, {0.45f, 0.95f, 0.5f, 1}};
const engine::Color kLit{1, 1, 1, 1};
const engine::Color kDimmed{0.6f, 0.6f, 0.6f, 1};

constexpr float kSeatSpacing = 65;
// The player's own cards and the board's are drawn larger than the seats'.
constexpr float kLargeCardScale = 1.5f;
constexpr engine::Vec2 kOwnFirstCard{-56, -48};
constexpr engine::Vec2 kOwnLaterCard{56, -48};
constexpr float kOwnTilt = 10;

std::string Grouped(std::int64_t amount) {
    if (amount < 0) return "-" + core::AppUtils::GroupDigits(std::to_string(-amount));
    return core::AppUtils::GroupDigits(std::to_string(amount));
}

std::vector<std::int32_t> ReadCardIds(core::IncomingPacket& packet) {
    return packet.ReadByteList();
}

}  // namespace

float BoardCardX(std::size_t k, std::size_t m) {
    return -130.0f * static_cast<float>(m / 2) + 130.0f * static_cast<float>(k);
}

ResultWord ResultWordOf(std::int32_t grade) {
    if (grade == 10) return {"Hòa", ActionStyle::Check};
    if (grade == 1) return {"Thắng", ActionStyle::Raise};
    return {"Thua", ActionStyle::Fold};
}

std::string MoneyChangeText(std::int64_t change) {
    if (change >= 1) return "+" + Grouped(change);
    if (change < 0) return Grouped(change);
    return "+0";
}

PokerController::PokerController() : CardTable(PokerPolicy()) {
    OnPush("FOLD", &PokerController::recvFold);
    OnPush("CHECK", &PokerController::recvCheck);
    OnPush("RAISE", &PokerController::recvRaise);
    OnPush("DIVIDE_CHIP", &PokerController::recvDivideChip);
    OnPush("DEAL", &PokerController::recvDeal);
    OnPush("START_MATCH", &PokerController::recvStartMatch);
    OnPush("SHOW_PLAYER_CARD", &PokerController::recvShowPlayerCard);
    OnPush("GAMEOVER", &PokerController::recvGameover);
}

const std::vector<PokerController::PlacedCard>& PokerController::CardsAt(std::int32_t place) const {
    static const std::vector<PlacedCard> kNone;
    const auto it = cards_.find(place);
    return it == cards_.end() ? kNone : it->second;
}

std::optional<std::int32_t> PokerController::SeatFor(std::int32_t slot, const char* what) const {
    std::optional<std::int32_t> seat = seatOfSlot(slot);
    if (!seat) {
        engine::Log::Warning(std::string("PokerController: ") + what + " for slot " + std::to_string(slot) +
                             ", where nobody sits; dropped");
    }
    return seat;
}

// ---- betting -------------------------------------------------------------------

void PokerController::stateBtnAct(const std::string& action) {
    const std::int32_t value = pokerSlider ? static_cast<std::int32_t>(pokerSlider->Value()) : 0;
    if (!SendBetAction(action, value, betUnit)) return;
    if (action == "raise") {
        lastRaise = SliderAmount(static_cast<float>(value), betUnit);
        showToPanel(false);
    }
}

void PokerController::showToPanel(bool open) {
    if (!open) {
        Show(raisePanel, false);
        return;
    }
    const std::optional<std::int64_t> unit = BetUnitOf(core::SessionData::TableBet);
    if (!unit) {
        engine::Log::Warning("PokerController: the table bet \"" + core::SessionData::TableBet +
                             "\" is no amount; the raise panel stays closed");
        return;
    }
    betUnit = *unit;
    const SliderBounds bounds = RaiseBounds(BetVariant::Poker, {.betUnit = betUnit,
                                                                .maxMultiple = core::SessionData::TableMaxBet,
                                                                .balance = core::SessionData::Chip,
                                                                .lastAmount = lastRaise});
    if (engine::Slider* slider = pokerSlider.Get()) {
        slider->SetMinValue(std::min(1, bounds.maximum));
        slider->SetMaxValue(static_cast<float>(bounds.maximum));
        slider->SetWholeNumbers(true);
        slider->SetValueWithoutNotify(static_cast<float>(bounds.value));
    }
    Show(raisePanel, true);
    sliderChanged();
}

void PokerController::sliderChanged() {
    if (!raiseAmountText || !pokerSlider) return;
    raiseAmountText->SetText(Grouped(SliderAmount(pokerSlider->Value(), betUnit)));
}

void PokerController::sliderChaned2(const std::string& direction) {
    engine::Slider* slider = pokerSlider.Get();
    if (!slider) return;
    slider->SetValue(slider->Value() + (direction == "cong" ? 1.0f : -1.0f));
    sliderChanged();
}

void PokerController::ShowLabel(std::int32_t seat, const std::string& text, ActionStyle style, bool shown) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->actionLabel) return;
    engine::Text& label = *view->actionLabel;
    label.SetText(text);
    label.SetColor(kStyleColours[static_cast<int>(style)]);
    if (shown) label.GetNode().SetActive(true);
}

void PokerController::recvFold(core::IncomingPacket& packet) {
    const std::int32_t slot = packet.ReadByte();
    showToPanel(false);
    const std::optional<std::int32_t> seat = SeatFor(slot, "FOLD");
    if (!seat) return;
    foldCards(*seat);
    const ActionLabel label = FoldLabel();
    ShowLabel(*seat, label.text, label.style, label.shown);
}

void PokerController::recvCheck(core::IncomingPacket& packet) {
    const std::int32_t slot = packet.ReadByte();
    showToPanel(false);
    const std::optional<std::int32_t> seat = SeatFor(slot, "CHECK");
    if (!seat) return;
    const ActionLabel label = CheckLabel();
    ShowLabel(*seat, label.text, label.style, label.shown);
}

void PokerController::recvRaise(core::IncomingPacket& packet) {
    const RaisePush raise = ReadRaise(packet);
    showToPanel(false);
    const std::optional<std::int32_t> seat = SeatFor(raise.slot, "RAISE");
    if (!seat) return;
    const RaiseOutcome outcome = RaiseLabel(BetVariant::Poker, raise, maxBet, 0);
    maxBet = outcome.maxBet;
    if (outcome.label) ShowLabel(*seat, outcome.label->text, outcome.label->style, outcome.label->shown);
    PlayUISound("raise");
    TableSeat* view = SeatView(*seat);
    if (!view) return;
    ShowSeatBet(*view, outcome.seatBet);
    // A chip flies from the seat to its chip spot and goes on arrival.
    if (chipTemplate && view->chipSpot && view->avatar) {
        view->chipSpot->SetActive(true);
        engine::Node* chip = chipTemplate->Clone(&view->avatar->GetNode());
        chip->SetAnchoredPosition({0, 0});
        chip->SetParent(view->chipSpot.Get(), engine::KeepWorldPosition::Yes);
        FlyCopy(*chip, *view->chipSpot, kChipFlightSeconds);
        engine::Destroy(chip);
    }
}

void PokerController::ShowSeatBet(TableSeat& view, std::int64_t amount) {
    if (view.betText) view.betText->SetText(Grouped(amount));
    Show(view.betChip, true);
}

void PokerController::ShowPot(std::int64_t amount) {
    potAmount = amount;
    if (potText) potText->SetText(Grouped(amount));
    Show(pot, amount >= 1);
}

void PokerController::collectBetChip(std::int32_t seat) {
    TableSeat* view = SeatView(seat);
    if (!view || !view->betChip || !pot) return;
    const std::int64_t bet =
        view->betText ? core::AppUtils::ParseGrouped(view->betText->GetText()) : 0;
    engine::Ref<PokerController> self(this);
    FlyCopy(*view->betChip, *pot, kPotFlightSeconds, [self, bet] {
        if (self) self->ShowPot(self->potAmount + bet);
    });
    view->betChip->SetActive(false);
}

void PokerController::recvDivideChip(core::IncomingPacket& packet) {
    const DivideChip divide = ReadDivideChip(packet, SeatCount());
    std::optional<std::int32_t> winner;
    for (const PayoutEntry& entry : divide.entries) {
        const std::optional<std::int32_t> seat = SeatFor(entry.slot, "DIVIDE_CHIP");
        if (!seat) continue;
        if (TableSeat* view = SeatView(*seat); view && view->betChip && view->betChip->ActiveSelf()) {
            collectBetChip(*seat);
        }
        if (entry.earnAmount >= 1) winner = *seat;
    }
    // Nobody earned: the pot stays where it is.
    if (winner) payPotLater(*winner, divide.pot);
}

void PokerController::payPotLater(std::int32_t seat, std::int32_t amount) {
    StartRoutine(payPot(seat, amount));
}

engine::Routine PokerController::payPot(std::int32_t seat, std::int32_t amount) {
    co_await engine::WaitSeconds(kPayoutDelaySeconds);
    TableSeat* view = SeatView(seat);
    if (!pot || !view || !view->betChip) co_return;
    engine::Ref<PokerController> self(this);
    FlyCopy(*pot, *view->betChip, kPotFlightSeconds, [self, seat, amount] {
        if (!self) return;
        if (TableSeat* winner = self->SeatView(seat)) self->ShowSeatBet(*winner, amount);
    });
    pot->SetActive(false);
}

// ---- cards -----------------------------------------------------------------------

engine::Node* PokerController::ContainerOf(std::int32_t place) const {
    if (place == kBoardPlace) return boardCards.Get();
    if (place == 0 && ownCards) return ownCards.Get();
    TableSeat* view = SeatView(place);
    return view ? view->revealArea.Get() : nullptr;
}

engine::Node* PokerController::MakeCard(std::int32_t place, std::int32_t id) {
    engine::Node* container = ContainerOf(place);
    if (!container || !cardTemplate) {
        engine::Log::Warning("PokerController: place " + std::to_string(place) +
                             " has no card row or the layout no card template; the card is not drawn");
        return nullptr;
    }
    engine::Node* card = CardFromTemplate(cardTemplate->GetNode(), container, kBackFaceIndex);
    if (auto* image = card->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
    card->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    AddSpawned(card);
    cards_[place].push_back({engine::Ref<engine::Node>(card), id});
    return card;
}

void PokerController::LayOutBoard(float seconds) {
    std::vector<PlacedCard>& board = cards_[kBoardPlace];
    const std::size_t m = board.size();
    for (std::size_t k = 0; k < m; ++k) {
        engine::Node* card = board[k].node.Get();
        if (!card) continue;
        const engine::Vec2 to{BoardCardX(k, m), 0};
        if (seconds <= 0) {
            card->SetAnchoredPosition(to);
        } else {
            engine::Tweens::AnchoredPosition(card, to, seconds + 0.05f * static_cast<float>(k));
        }
    }
}

void PokerController::divideCards(const std::vector<std::int32_t>& ids, std::int32_t place, bool animate) {
    if (place != kBoardPlace && !seats.IsSeat(place)) return;
    const std::size_t already = CardsAt(place).size();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        engine::Node* card = MakeCard(place, ids[i]);
        if (!card) return;
        const std::size_t index = already + i;
        engine::Vec2 to{kSeatSpacing * static_cast<float>(index), 0};
        float tilt = 0;
        if (place == 0) {
            to = index == 0 ? kOwnFirstCard : kOwnLaterCard;
            tilt = index == 0 ? kOwnTilt : -kOwnTilt;
            card->SetLocalScale({kLargeCardScale, kLargeCardScale, 1});
        } else if (place == kBoardPlace) {
            to = {BoardCardX(index, already + ids.size()), 0};
            card->SetLocalScale({kLargeCardScale, kLargeCardScale, 1});
        }
        if (!animate) {
            card->SetAnchoredPosition(to);
            card->SetLocalEulerAngles({0, 0, tilt});
            ShowCardFace(card, ids[i]);
            continue;
        }
        // From the middle of the table, face down, turned over as it lands.
        card->SetParent(boardCards ? boardCards.Get() : card->Parent(), engine::KeepWorldPosition::No);
        card->SetAnchoredPosition({0, 0});
        card->SetParent(ContainerOf(place), engine::KeepWorldPosition::Yes);
        const float flight = 0.5f + 0.05f * static_cast<float>(i);
        engine::Tweens::AnchoredPosition(card, to, flight);
        const std::int32_t id = ids[i];
        FlipCard(card, id, 0.25f + 0.01f * static_cast<float>(i), 0.125f,
                 [ref = engine::Ref<engine::Node>(card), tilt] {
                     if (ref) engine::Tweens::LocalRotate(ref.Get(), {0, 0, tilt}, 0.05f);
                 });
    }
    if (place == kBoardPlace) LayOutBoard(animate ? 0.25f + 0.5f : 0);
}

void PokerController::showCards(const std::vector<std::int32_t>& ids, std::int32_t seat,
                                const std::optional<std::vector<std::int32_t>>& highlight) {
    if (!seats.IsSeat(seat)) return;
    for (PlacedCard& card : cards_[seat]) engine::Destroy(card.node.Get());
    cards_[seat].clear();
    const auto lit = [&](std::int32_t id) {
        return highlight && std::find(highlight->begin(), highlight->end(), id) != highlight->end();
    };
    if (highlight) {
        for (const PlacedCard& card : CardsAt(kBoardPlace)) {
            if (auto* image = card.node ? card.node->GetComponent<engine::Image>() : nullptr) {
                image->SetColor(lit(card.id) ? kLit : kDimmed);
            }
        }
    }
    divideCards(ids, seat, false);
    for (const PlacedCard& card : CardsAt(seat)) {
        if (auto* image = card.node ? card.node->GetComponent<engine::Image>() : nullptr) {
            image->SetColor(highlight && lit(card.id) ? kLit : kDimmed);
        }
    }
}

void PokerController::foldCards(std::int32_t seat) {
    for (const PlacedCard& card : CardsAt(seat)) {
        engine::Node* node = card.node.Get();
        if (!node || !boardCards) continue;
        node->SetParent(boardCards.Get(), engine::KeepWorldPosition::Yes);
        const float angle = static_cast<float>(engine::Random::Range(80, 100));
        engine::Tweens::Scale(node, 0.1f, 0.25f);
        engine::Tweens::LocalRotate(node, {0, 0, angle}, 0.25f);
        engine::Tweens::AnchoredPosition(node, {0, 50}, 0.25f)
            .OnComplete([ref = engine::Ref<engine::Node>(node)] { Show(ref.Get(), false); });
    }
}

void PokerController::recvDeal(core::IncomingPacket& packet) {
    const std::vector<std::int32_t> ids = ReadCardIds(packet);
    (void)packet.ReadInt32();
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        TableSeat* view = SeatView(seat);
        if (view && view->betChip && view->betChip->ActiveSelf()) collectBetChip(seat);
    }
    divideCards(ids, kBoardPlace, true);
}

void PokerController::showSeatMarker(std::int32_t slot, std::size_t marker) {
    if (slot < 0) return;
    const std::optional<std::int32_t> seat = seatOfSlot(slot);
    TableSeat* view = seat ? SeatView(*seat) : nullptr;
    if (!view || !view->marker || marker >= markerNames.size()) return;
    if (auto* text = view->marker->GetComponentInChildren<engine::Text>(true)) text->SetText(markerNames[marker]);
    view->marker->SetActive(true);
}

void PokerController::loadBoardData(core::IncomingPacket& packet) {
    if (seats.isPlaying) readBoard(packet, false);
}

void PokerController::readBoard(core::IncomingPacket& packet, bool animate) {
    (void)packet.ReadInt32();  // the pot as the server counts it; the shares below are shown
    const std::int32_t entries = packet.ReadByte();
    std::int64_t shares = 0;
    for (std::int32_t e = 0; e < entries; ++e) {
        const std::int32_t slot = packet.ReadByte();
        const std::int32_t lines = packet.ReadByte();
        // -1: the board, or a slot where nobody sits.
        const std::int32_t seat = slot < 0 ? -1 : seatOfSlot(slot).value_or(-1);
        for (std::int32_t l = 0; l < lines; ++l) {
            const std::int32_t kind = packet.ReadByte();
            const std::int32_t count = packet.ReadByte();
            if (count >= 0) continue;  // face-down cards: nothing to draw
            const std::vector<std::int32_t> ids = packet.ReadByteList();
            if (slot == -1) {
                divideCards(ids, kBoardPlace, animate);
            } else if (seat == 0 && seats.IsSeated()) {
                if (kind != 1) continue;
                isHaveCard = true;
                divideCards(ids, 0, animate);
            } else if (seat >= 0) {
                divideCards(ids, seat, animate);
            } else {
                engine::Log::Warning("PokerController: board cards for slot " + std::to_string(slot) +
                                     ", where nobody sits; dropped");
            }
        }
        if (slot < 0) continue;
        (void)packet.ReadInt32();
        const std::int64_t round_bet = packet.ReadInt32();
        const std::int64_t share = packet.ReadInt32();
        maxBet = std::max(maxBet, round_bet);
        if (share == 0 && round_bet > 0 && seat >= 0) {
            if (TableSeat* view = SeatView(seat)) ShowSeatBet(*view, round_bet);
        }
        shares += share;
    }
    for (std::size_t marker = 0; marker < 3; ++marker) showSeatMarker(packet.ReadByte(), marker);
    if (shares >= 1) ShowPot(shares);
}

void PokerController::clearTable() {
    for (std::int32_t seat = 0; seat < SeatCount(); ++seat) {
        TableSeat* view = SeatView(seat);
        if (!view) continue;
        if (view->actionLabel) view->actionLabel->GetNode().SetActive(false);
        if (view->amount) view->amount->GetNode().SetActive(false);
        view->ShowBet(0);
        if (view->betText) view->betText->SetText("0");
        Show(view->marker, false);
    }
    potAmount = 0;
    if (potText) potText->SetText("0");
    maxBet = 0;
    DestroySpawned();
    cards_.clear();
    Show(pot, false);
    Show(bestHandBanner, false);
    Show(ownHandBanner, false);
}

void PokerController::recvStartMatch(core::IncomingPacket& packet) {
    PlayUISound("card_start");
    clearTable();
    seats.isPlaying = true;
    coinFlyed = false;
    isHaveCard = false;
    loadPlayerMatchPoint(packet);
    readBoard(packet, true);
}

// ---- the end of a hand -------------------------------------------------------

void PokerController::recvShowPlayerCard(core::IncomingPacket& packet) {
    const std::int32_t best_slot = packet.ReadByte();
    const std::string best_name = packet.ReadUnicodeString();
    const std::optional<std::int32_t> best_seat = seatOfSlot(best_slot);
    if (!best_name.empty() && bestHandText) {
        bestHandText->SetText(best_name);
        Show(bestHandBanner, true);
    }
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t e = 0; e < count; ++e) {
        const std::int32_t slot = packet.ReadByte();
        const std::vector<std::int32_t> ids = packet.ReadByteList();
        const std::vector<std::int32_t> best = packet.ReadByteList();
        const std::string name = packet.ReadUnicodeString();
        const std::optional<std::int32_t> seat = SeatFor(slot, "SHOW_PLAYER_CARD");
        if (!seat) continue;
        showCards(ids, *seat, seat == best_seat ? std::optional(best) : std::nullopt);
        if (*seat == 0 && seats.IsSeated() && !name.empty() && ownHandText) {
            ownHandText->SetText(name);
            Show(ownHandBanner, true);
        }
    }
}

void PokerController::recvGameover(core::IncomingPacket& packet) {
    StopTurnRing();
    std::vector<std::int32_t> winners;
    std::vector<std::int32_t> losers;
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t e = 0; e < count; ++e) {
        const std::int32_t slot = packet.ReadByte();
        const std::int32_t grade = packet.ReadByte();
        const std::int64_t change = packet.ReadInt64();
        const std::optional<std::int32_t> seat = SeatFor(slot, "GAMEOVER");
        if (!seat) continue;
        const ResultWord word = ResultWordOf(grade);
        if (grade == 1) PlayEffectSound(slot == seats.mySlot ? "phom_win" : "lost");
        ShowLabel(*seat, word.text, word.style, true);
        if (TableSeat* view = SeatView(*seat); view && view->actionLabel) {
            engine::Node& label = view->actionLabel->GetNode();
            engine::Tweens::Scale(&label, 1.2f, 1.0f / 5).SetLoops(10, engine::LoopType::Yoyo);
        }
        // An earning of 0 is neither a win nor a loss.
        if (change >= 1) winners.push_back(*seat);
        if (change < 0) losers.push_back(*seat);
        if (TableSeat* view = SeatView(*seat); view && view->amount) {
            engine::Text& text = *view->amount;
            text.SetText(MoneyChangeText(change));
            text.SetColor(kStyleColours[change >= 1 ? 1 : change < 0 ? 0 : 2]);
            engine::Node& node = text.GetNode();
            const engine::Vec2 rest = node.AnchoredPosition();
            node.SetAnchoredPosition({rest.x, rest.y - 100});
            node.SetActive(true);
            engine::Tweens::AnchoredPosition(&node, rest, 1.0f);
        }
    }
    (void)packet.ReadUnicodeString();
    StartRoutine(endOfHand(std::move(winners), std::move(losers)));
    ClearMatchLater(CurrentMatch(), kMatchClearSeconds, &PokerController::clearTable);
}

engine::Routine PokerController::endOfHand(std::vector<std::int32_t> winners, std::vector<std::int32_t> losers) {
    if (regQuit) {
        co_await engine::WaitSeconds(kLeaveAfterGameoverSeconds);
        backToTableList();
        co_return;
    }
    if (core::SessionData::PreviousScene.find("TableList") != std::string::npos) {
        PlayUISound("bet");
        FlyResultCoins(losers, winners);
    }
    co_await engine::WaitSeconds(1.0f);
    coinFlyed = true;
    seats.isPlaying = false;
    isHaveCard = false;
    if (regQuit) {
        co_await engine::WaitSeconds(0.5f);
        backToTableList();
    }
}

// ---- layout ------------------------------------------------------------------------

void PokerController::Bind(engine::Binder& b) {
    CardTable::Bind(b);
    b.Ref("boardCards", boardCards);
    b.Ref("cardTemplate", cardTemplate);
    b.Ref("ownCards", ownCards);
    b.Ref("pot", pot);
    b.Ref("potText", potText);
    b.Ref("chipTemplate", chipTemplate);
    b.Ref("raisePanel", raisePanel);
    b.Ref("pokerSlider", pokerSlider);
    b.Ref("raiseAmountText", raiseAmountText);
    b.Ref("bestHandBanner", bestHandBanner);
    b.Ref("bestHandText", bestHandText);
    b.Ref("ownHandBanner", ownHandBanner);
    b.Ref("ownHandText", ownHandText);
    b.Value("markerNames", markerNames);
    b.Operation("stateBtnAct", &PokerController::stateBtnAct);
    b.Operation("showToPanel", &PokerController::showToPanel);
    b.Operation("sliderChanged", &PokerController::sliderChanged);
    b.Operation("sliderChaned2", &PokerController::sliderChaned2);
}

void PokerController::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    const std::pair<const char*, bool> needed[] = {
        {"boardCards", static_cast<bool>(boardCards)}, {"cardTemplate", static_cast<bool>(cardTemplate)},
        {"pot", static_cast<bool>(pot)},               {"potText", static_cast<bool>(potText)},
        {"raisePanel", static_cast<bool>(raisePanel)}, {"pokerSlider", static_cast<bool>(pokerSlider)}};
    for (const auto& [field, bound] : needed) {
        if (!bound) problems.push_back({field, "not bound"});
    }
    if (stateButtons.size() != 5) {
        problems.push_back({"stateButtons", "five action buttons (fold, call, raise, open, check); " +
                                                std::to_string(stateButtons.size()) + " given"});
    }
}

}  // namespace tables::poker

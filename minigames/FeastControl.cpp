/*
 * Runs the betting window of a dice round: taps edit a local table of stakes, a request confirms
 * them, and server pushes move the round along. Three stake tables carry the state: own_ is what
 * the player edits, confirmed_ is the base the next confirmation is worked out from, and last_ is
 * the table kept for repeating. The first enabling sends the enter request and subscribes to the
 * pushes; the reply then fills in the round in progress. betting_open_ and betInFlight together
 * decide whether a confirmation may leave, and the phase pushes reset them.
 */
#include "minigames/FeastControl.h"

#include <charconv>

#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RowList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "minigames/BauCuaPackets.h"
#include "shell/GameOpeners.h"
#include "shell/LoadingControl.h"

namespace minigames {
namespace {

constexpr const char* kHintText = "Bấm Xác nhận để hoàn tất đặt cược";
constexpr const char* kAcceptedText = "Đặt cửa thành công";
constexpr const char* kNotEnoughText = "Không đủ tiền cược.";
constexpr const char* kShakeTweenId = "shake";
constexpr float kFeastCloseSeconds = 0.2f;
// The chip buttons in layout order; 0 is the other-amount button.
constexpr std::int64_t kChipAmounts[] = {1000, 5000, 10000, 50000, 100000, 1000000, 0, 10000000};

// RegisterHandlers pairs these names with its handler table by index, so a push added, removed or
// moved here needs the same change there.
constexpr const char* kFeastPushes[] = {"BAUCUA.PREPARE",     "BAUCUA.UPDATE_POT",  "BAUCUA.START",
                                   "BAUCUA.COMPLETED",   "BAUCUA.SHOW_RESULT", "BAUCUA.DIVIDE_CHIP",
                                   "BAUCUA.GAMEOVER"};

std::string Short(std::int64_t amount) { return core::AppUtils::ShortMoneyK(amount); }

// Reports a list whose size is not exactly the wanted one and lets the check go on, so one pass
// can report several lists. Two dice, for example, give "needs 3 entries, has 2" under the field
// "dice".
void Need(std::vector<engine::BindingProblem>& problems, const char* field, std::size_t size,
          std::size_t wanted) {
    if (size != wanted) {
        problems.push_back({field, "needs " + std::to_string(wanted) + " entries, has " +
                                       std::to_string(size)});
    }
}

}  // namespace

void BauCuaStripRow::Bind(engine::Binder& b) { b.List("icons", icons); }
void BauCuaHistoryRowView::Bind(engine::Binder& b) { b.List("cells", cells); }

void FeastControl::Bind(engine::Binder& b) {
    b.List("potTexts", potTexts_);
    b.List("ownTexts", ownTexts_);
    b.List("faceButtons", faceButtons_);
    b.List("actionButtons", actionButtons_);
    b.List("chipButtons", chipButtons_);
    b.List("statTexts", statTexts_);
    b.List("dice", dice_);
    b.Value("faceIcons", faceIcons_);
    b.Value("dieFaces", dieFaces_);
    b.Value("selectedColor", selectedColor_);
    b.Value("unselectedColor", unselectedColor_);
    b.Ref("countdownText", countdownText_);
    b.Ref("txtSession", txtSession_);
    b.Ref("noticeText", noticeText_);
    b.Ref("prizeTemplate", prizeTemplate_);
    b.Ref("anotherBetPanel", anotherBetPanel_);
    b.Ref("statsPanel", statsPanel_);
    b.Ref("resultsView", resultsView_);
    b.Ref("guidePanel", guidePanel_);
    b.Ref("historyPanel", historyPanel_);
    b.Ref("prizeContainer", prizeContainer_);
    b.Ref("shaker", shaker_);
    b.Ref("shakerCompanion", shakerCompanion_);
    b.Ref("cover", cover_);
    b.Ref("noticePanel", noticePanel_);
    b.Ref("anotherInput", anotherInput_);
    b.Ref("resultsScroll", resultsScroll_);
    b.Ref("historyRows", historyRows_);
    b.Ref("stripRows", stripRows_);
    b.Value("coverOpen", coverOpen_);
    b.Operation("BetPerElement", &FeastControl::BetPerElement);
    b.Operation("SetBet", &FeastControl::SetBet);
    b.Operation("OpenAnotherBet", &FeastControl::OpenAnotherBet);
    b.Operation("SetAnotherBet", &FeastControl::SetAnotherBet);
    b.Operation("DoAction", &FeastControl::DoAction);
    // These are the words DoAction compares against; another word falls through its chain and does
    // nothing. OnPrepare and OnStart also use "newgame" from code.
    b.Verbs("DoAction", {"rebet", "doublerebet", "delete", "accept", "newgame"});
    b.Operation("OpenHistory", &FeastControl::OpenHistory);
    b.Operation("OpenPer100Times", &FeastControl::OpenPer100Times);
    b.Operation("OpenGuide", &FeastControl::OpenGuide);
    b.Operation("Close", &FeastControl::Close);
    b.Operation("ControllScrollRect", &FeastControl::ControllScrollRect);
}

// The sizes matter because later code indexes faceButtons_, faceIcons_ and dieFaces_ by face
// number without looking at their length. statTexts is left out: OnReportReply stops at the
// shorter of texts and values.
void FeastControl::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    Need(problems, "potTexts", potTexts_.size(), kFaceCount);
    Need(problems, "ownTexts", ownTexts_.size(), kFaceCount);
    Need(problems, "faceButtons", faceButtons_.size(), kFaceCount);
    Need(problems, "actionButtons", actionButtons_.size(), 4);
    Need(problems, "chipButtons", chipButtons_.size(), std::size(kChipAmounts));
    Need(problems, "dice", dice_.size(), 3);
    Need(problems, "faceIcons", faceIcons_.size(), kFaceCount);
    Need(problems, "dieFaces", dieFaces_.size(), kFaceCount);
}

void FeastControl::Awake() {
    ClaimSingleton(instance);
    shell::GameOpeners::FeastScrollToTop.Register(*this, &FeastControl::ControllScrollRect);
}

void FeastControl::OnDestroy() {
    // A zero token means no handler was added, as when the window is destroyed before it was ever
    // enabled.
    if (balance_token_) core::SessionData::RemoveBalanceChangedHandler(balance_token_);
    balance_token_ = 0;
}

void FeastControl::OnEnable() {
    // This runs at every enabling, ahead of the early return, so a window enabled again still gets
    // its place among its siblings.
    GetNode().SetSiblingIndex(shell::LoadingControl::MAX_SIBLING_INDEX);
    if (opened_) return;  // closing only shrinks the window: it opens once
    opened_ = true;
    balance_ = core::SessionData::Chip;
    // Betting counts as open until the server says otherwise. OnEnterReply can clear this flag but
    // does not set it, so it has to start as true.
    betting_open_ = true;
    rebetAllowed = true;
    own_ = {};
    confirmed_ = {};
    SetBet(1000);
    EnterGame();
    // The handler holds a reference and looks the window up at each call, so a call after the
    // window is gone ends at the null test. The token is kept for OnDestroy.
    balance_token_ = core::SessionData::AddBalanceChangedHandler(
        [self = engine::Ref<FeastControl>(this)](const std::string& kind) {
            FeastControl* window = self.Get();
            if (!window || kind != "chip") return;
            // A "chip" notice that leaves the amount as it was does not overwrite balance_, the
            // figure SendBets checks the stakes against.
            if (core::SessionData::Chip != core::SessionData::PreviousChip) {
                window->balance_ = core::SessionData::Chip;
            }
        });
}

// The strip is emptied before the request because OnEnterReply appends the past results to
// whatever rows are there.
void FeastControl::EnterGame() {
    if (engine::RowList* strip = stripRows_.Get()) strip->Clear();
    core::Request(*this, BauCuaEnterRequest(), &FeastControl::OnEnterReply);
    RegisterHandlers();
}

void FeastControl::RegisterHandlers() {
    core::ServerConnection* connection = core::AppUtils::Connection.get();
    if (!connection) return;
    using Handler = void (FeastControl::*)(core::IncomingPacket&);
    constexpr Handler handlers[] = {&FeastControl::OnPrepare,    &FeastControl::OnUpdatePot,
                                    &FeastControl::OnStart,      &FeastControl::OnCompleted,
                                    &FeastControl::OnShowResult, &FeastControl::OnDivideChip,
                                    &FeastControl::OnGameOver};
    // Entry i of one table belongs to entry i of the other: "BAUCUA.PREPARE" at 0 goes to
    // OnPrepare, "BAUCUA.GAMEOVER" at 6 to OnGameOver.
    for (std::size_t i = 0; i < std::size(kFeastPushes); ++i) {
        connection->Subscribe(core::CommandOnly(kFeastPushes[i]), *this, handlers[i]);
    }
}

// Shrinks the node to nothing but leaves it active and subscribed, so the pushes keep updating it.
// Tweens already running on the node are killed first, or an earlier scaling could work against
// this one.
void FeastControl::Close() {
    engine::Ref<FeastControl> self(this);
    GetWorld().Tweens().Kill(&GetNode());
    // The completion runs 0.2 seconds later, when the window may be gone, hence the reference
    // instead of a plain this.
    engine::Tweens::Scale(&GetNode(), 0.0f, kFeastCloseSeconds).OnComplete([self] {
        if (FeastControl* window = self.Get()) window->balance_ = core::SessionData::Chip;
    });
}

void FeastControl::ControllScrollRect() {
    if (engine::ScrollRect* scroll = resultsScroll_.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void FeastControl::OpenGuide(bool open) {
    if (engine::Node* panel = guidePanel_.Get()) panel->SetActive(open);
}

// ---- shown figures -------------------------------------------------------------------

void FeastControl::SetButtons(bool faces, bool actions) {
    for (const auto& button : faceButtons_) {
        if (button) button->SetInteractable(faces);
    }
    for (const auto& button : actionButtons_) {
        if (button) button->SetInteractable(actions);
    }
}

// Faces count from 1 and the texts from 0. A face of 0 gives -1, which turns into a huge unsigned
// index and fails the bounds test, so nothing is written.
void FeastControl::ShowStake(int face, std::int64_t stake) {
    const std::size_t index = static_cast<std::size_t>(face - 1);
    if (index < ownTexts_.size() && ownTexts_[index]) ownTexts_[index]->SetText(Short(stake));
}

void FeastControl::ShowStakes(const FaceStakes& stakes) {
    for (int face = 1; face <= kFaceCount; ++face) ShowStake(face, stakes[face - 1]);
}

void FeastControl::ShowPots(const FaceStakes& pots) {
    for (std::size_t i = 0; i < potTexts_.size() && i < pots.size(); ++i) {
        if (potTexts_[i]) potTexts_[i]->SetText(Short(pots[i]));
    }
}

// Clears the table for a new round but leaves last_ alone, since rebet and doublerebet draw on it.
// confirmed_ is not touched either; OnStart and OnGameOver empty it themselves.
void FeastControl::NewRound() {
    for (const auto& text : potTexts_) {
        if (text) text->SetText("0");
    }
    for (const auto& text : ownTexts_) {
        if (text) text->SetText("0");
    }
    own_ = {};
    betConfirmed = false;
}

void FeastControl::ShowNotice(const std::string& text, float seconds) {
    // The earlier hide routine must end first. With a two-second notice shown at 0 and another at
    // 1.5, the first routine would otherwise hide the second notice at 2 instead of 3.5.
    StopRoutine(notice_);
    if (engine::Text* notice = noticeText_.Get()) notice->SetText(text);
    if (engine::Node* panel = noticePanel_.Get()) panel->SetActive(true);
    notice_ = StartRoutine(HideNoticeLater(seconds));
}

engine::Routine FeastControl::HideNoticeLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (engine::Node* panel = noticePanel_.Get()) panel->SetActive(false);
}

void FeastControl::StartCountdown(int seconds) {
    // Two countdowns running at once would write to the same text in turn, so the old one stops
    // before the new one starts.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown(seconds));
}

// Shows both the starting number and zero: 3 writes 3, 2, 1 and 0 with three waits between them.
// The break at zero saves a last idle second, and a negative start writes nothing.
engine::Routine FeastControl::Countdown(int seconds) {
    for (int left = seconds; left >= 0; --left) {
        if (engine::Text* text = countdownText_.Get()) {
            text->SetText("00:" + core::AppUtils::FormatNumber(left));
        }
        if (left == 0) break;
        co_await engine::WaitSeconds(1.0f);
    }
}

// A face without a value leaves its icon as the new row came with it; the row is still added, so
// the strip keeps its count of rounds.
void FeastControl::AddStripRow(const std::array<std::optional<int>, 3>& faces) {
    engine::RowList* strip = stripRows_.Get();
    if (!strip) return;
    // The strip keeps the last results, newest last.
    std::vector<engine::Node*> rows = strip->Rows();
    // rows.size() - i is the number of rows still left. With 21 rows the first is destroyed, 20
    // remain and the loop stops, so the row added next makes 21 again. An empty strip fails the
    // first test.
    for (std::size_t i = 0; rows.size() - i >= kMostStripRows && i < rows.size(); ++i) {
        GetWorld().DestroyImmediate(rows[i]);
    }
    BauCuaStripRow* row = strip->AddRow<BauCuaStripRow>();
    if (!row) return;
    for (std::size_t i = 0; i < 3 && i < row->icons.size(); ++i) {
        if (faces[i] && row->icons[i]) row->icons[i]->SetSprite(faceIcons_[*faces[i] - 1]);
    }
}

// ---- chips and stakes ------------------------------------------------------------------

void FeastControl::SetBet(int amount) {
    for (std::size_t i = 0; i < chipButtons_.size(); ++i) {
        engine::Button* button = chipButtons_[i].Get();
        engine::Image* look = button ? button->GetNode().GetComponent<engine::Image>() : nullptr;
        if (!look) continue;
        const bool fixed = i < std::size(kChipAmounts) && kChipAmounts[i] > 0;
        look->SetColor(fixed && kChipAmounts[i] == amount ? selectedColor_ : unselectedColor_);
    }
    // Picking a fixed chip drops a half-typed amount and closes its panel, so the panel opens
    // empty the next time.
    if (engine::Node* panel = anotherBetPanel_.Get(); panel && panel->ActiveSelf()) {
        if (engine::InputField* input = anotherInput_.Get()) input->SetText("");
        panel->SetActive(false);
    }
    chip_ = amount;
}

// Opening the panel changes the colours but not chip_: the chip chosen before stays in force until
// SetAnotherBet takes a valid number or clears it.
void FeastControl::OpenAnotherBet() {
    for (std::size_t i = 0; i < chipButtons_.size(); ++i) {
        engine::Button* button = chipButtons_[i].Get();
        engine::Image* look = button ? button->GetNode().GetComponent<engine::Image>() : nullptr;
        const bool fixed = i < std::size(kChipAmounts) && kChipAmounts[i] > 0;
        if (look) look->SetColor(fixed ? unselectedColor_ : selectedColor_);
    }
    if (engine::Node* panel = anotherBetPanel_.Get()) panel->SetActive(true);
}

void FeastControl::SetAnotherBet(int clear) {
    engine::InputField* input = anotherInput_.Get();
    // A nonzero argument empties the field and the chip value but leaves the panel open for
    // typing; zero means take the text and close.
    if (clear != 0) {
        if (input) input->SetText("");
        chip_ = 0;
        return;
    }
    if (input) {
        const std::string& text = input->GetText();
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be one positive 32-bit number. "2500" is taken; "2,500" stops at
        // the comma, and "3000000000" is out of range. A refused text keeps the former chip_, and
        // the panel closes all the same.
        if (!text.empty() && error == std::errc() && end == text.data() + text.size() && value > 0) {
            chip_ = value;
        }
    }
    if (engine::Node* panel = anotherBetPanel_.Get()) panel->SetActive(false);
}

void FeastControl::BetPerElement(std::string code) {
    // The hint comes with the first tap and then stays away until OnGameOver clears hintShown.
    if (!hintShown) {
        ShowNotice(kHintText, 2.0f);
        hintShown = true;
    }
    const std::optional<int> face = FaceOfCode(code);
    // An unknown code or a chip that AddChip turns down ends here, before the shown stake is
    // rewritten.
    if (!face || !AddChip(own_, *face, chip_)) return;
    ShowStake(*face, own_[*face - 1]);
}

void FeastControl::DoAction(std::string action) {
    if (action == "rebet") {
        // The former stakes replace the table instead of being added to it, so pressing twice
        // gives the same result as pressing once.
        own_ = last_;
        ShowStakes(own_);
    } else if (action == "doublerebet") {
        // OnBetReply switches doubling off and the next START switches it on again.
        if (!rebetAllowed) return;
        FaceStakes doubled{};
        for (int face = 1; face <= kFaceCount; ++face) {
            // Doubling is all or nothing: it is built in a separate table, and own_ stays as it
            // was if one staked face is refused. A refusal on a face with no former stake does not
            // count. Stakes of 5,000 and 0 become 10,000 and 0.
            if (!AddChip(doubled, face, 2 * last_[face - 1]) && last_[face - 1] > 0) return;
        }
        own_ = doubled;
        ShowStakes(own_);
    } else if (action == "delete") {
        // Once a bet reply has come in this round, delete goes back to the table kept in last_;
        // before that it empties the table.
        own_ = betConfirmed ? last_ : FaceStakes{};
        ShowStakes(own_);
    } else if (action == "accept") {
        SendBets();
    } else if (action == "newgame") {
        NewRound();
    }
}

void FeastControl::SendBets() {
    if (!betting_open_ || betInFlight) return;
    // The confirmation is worked out from the edited table, the confirmed base and the balance
    // together, so confirmed_ has to be right for the current round before this runs.
    const BauCuaConfirmation confirmation = ConfirmStakes(own_, confirmed_, balance_);
    switch (confirmation.kind) {
        case BauCuaConfirmation::Kind::Nothing: return;
        case BauCuaConfirmation::Kind::NotEnoughMoney:
            core::AppUtils::ShowMessage(kNotEnoughText, false);
            return;
        case BauCuaConfirmation::Kind::Send: break;
    }
    // The lock is set before the request goes out, so an answer handled during the call would
    // still find it set and release it.
    betInFlight = true;
    core::Request(*this, BauCuaBetRequest(confirmation.total, confirmation.stakes),
                  &FeastControl::OnBetReply, &FeastControl::OnBetRefused);
}

void FeastControl::OnBetReply(core::IncomingPacket&) {
    rebetAllowed = false;
    betConfirmed = true;
    last_ = own_;
    confirmed_ = own_;
    ShowNotice(kAcceptedText, 2.0f);
    betInFlight = false;
}

// Just the lock is released. own_ keeps its stakes, so the player can change them or confirm
// again.
void FeastControl::OnBetRefused(const core::RequestFailure&) { betInFlight = false; }

// ---- the round -------------------------------------------------------------------------

void FeastControl::OnEnterReply(core::IncomingPacket& reply) {
    const BauCuaState state = ReadBauCuaEnter(reply);
    // Any phase name containing "bet" counts as betting; in the others the face and action buttons
    // are off from the start.
    const bool betting = state.phase.find("bet") != std::string::npos;
    SetButtons(betting, betting);
    if (!betting) betting_open_ = false;
    ShowPots(state.pots);
    ShowStakes(state.own);
    // What the player already has on the faces this round is what the
    // server has accepted: a confirmation adds to it.
    own_ = state.own;
    confirmed_ = state.own;
    // Results are appended in the order received and AddStripRow trims as it goes, so a long list
    // ends with its last 21 entries on the strip.
    for (const std::string& past : state.past) AddStripRow(ParsePastResult(past));
    if (engine::Text* session = txtSession_.Get()) session->SetText("#" + std::to_string(state.session));
    StartCountdown(state.seconds);
}

void FeastControl::OnPrepare(core::IncomingPacket& push) {
    const int seconds = ReadBauCuaSeconds(push);
    betting_open_ = false;
    // A request still waiting when the next round is prepared must not keep that round locked.
    betInFlight = false;
    SetButtons(false, false);
    if (engine::Node* labels = prizeContainer_.Get()) {
        // Counting down keeps the remaining indexes valid while children are destroyed: with three
        // labels the order is 2, 1, 0. The template may sit among them and is spared, because
        // OnDivideChip clones it every time.
        for (std::size_t i = labels->ChildCount(); i-- > 0;) {
            engine::Node* label = labels->Child(i);
            if (!prizeTemplate_ || label != &prizeTemplate_->GetNode()) GetWorld().DestroyImmediate(label);
        }
    }
    DoAction("newgame");
    StartCountdown(seconds);
}

void FeastControl::OnUpdatePot(core::IncomingPacket& push) { ShowPots(ReadBauCuaPots(push)); }

void FeastControl::OnStart(core::IncomingPacket& push) {
    const auto [seconds, session] = ReadBauCuaStart(push);
    rebetAllowed = true;
    betting_open_ = true;
    betInFlight = false;
    SetButtons(true, true);
    // Stakes of the former round must not count in this one, and the "newgame" action below does
    // not clear them.
    confirmed_ = {};
    if (engine::Node* node = shaker_.Get()) node->SetActive(false);
    if (engine::Node* node = shakerCompanion_.Get()) node->SetActive(false);
    if (engine::Node* cover = cover_.Get()) {
        // OnShowResult slides the cover away and fades it over 0.8 seconds. A slide still running
        // is killed before the position is reset, or it would carry the cover off again; the alpha
        // goes back to 1 for the same new round.
        GetWorld().Tweens().Kill(cover);
        cover->SetAnchoredPosition({0, 0});
        if (auto* look = cover->GetComponent<engine::Image>()) look->SetColor(look->Color().WithAlpha(1));
    }
    DoAction("newgame");
    StartCountdown(seconds);
    if (engine::Text* text = txtSession_.Get()) text->SetText("#" + std::to_string(session));
}

void FeastControl::OnCompleted(core::IncomingPacket& push) {
    const int seconds = ReadBauCuaSeconds(push);
    betting_open_ = false;
    SetButtons(false, false);
    // A redisplay left from an earlier push is stopped, so one copy at a time writes the stakes.
    StopRoutine(redisplay_);
    redisplay_ = StartRoutine(ShowConfirmedLater());
    if (engine::Node* node = shakerCompanion_.Get()) node->SetActive(true);
    if (engine::Node* shaker = shaker_.Get()) {
        shaker->SetActive(true);
        // The identifier picks out the shake alone, so a repeated push restarts it instead of
        // stacking a second one on the same node.
        GetWorld().Tweens().Kill(this, kShakeTweenId);
        engine::Tweens::ShakeAnchoredPosition(shaker, 5.0f, 50, 20, 90).SetId(this, kShakeTweenId);
    }
    StartCountdown(seconds);
}

engine::Routine FeastControl::ShowConfirmedLater() {
    // A bet reply that lands during this short wait still updates confirmed_, and its stakes then
    // stay on the table.
    co_await engine::WaitSeconds(0.2f);
    // Stakes the server did not accept leave the table.
    own_ = confirmed_;
    ShowStakes(confirmed_);
}

void FeastControl::OnShowResult(core::IncomingPacket& push) {
    const std::string text = ReadBauCuaResult(push);
    // Betting is closed before the text is parsed, so a result that cannot be read still locks the
    // window.
    betting_open_ = false;
    SetButtons(false, false);
    const std::optional<std::array<int, 3>> faces = ParseResult(text);
    if (!faces) {
        engine::Log::Warning("BAUCUA.SHOW_RESULT: \"" + text +
                             "\" is not three faces from 1 to 6; the result is not shown");
        return;
    }
    AddStripRow({(*faces)[0], (*faces)[1], (*faces)[2]});
    for (std::size_t i = 0; i < 3 && i < dice_.size(); ++i) {
        // Faces count from 1 and sprites from 0: a result of 1, 4 and 6 takes entries 0, 3 and 5.
        if (dice_[i]) dice_[i]->SetSprite(dieFaces_[(*faces)[i] - 1]);
    }
    if (engine::Node* cover = cover_.Get()) {
        // The cover slides off the plate and fades, so it never hangs over
        // the strip or outside the window.
        engine::Tweens::LocalPosition(cover, {coverOpen_.x, coverOpen_.y, 0}, 0.8f);
        if (auto* look = cover->GetComponent<engine::Image>()) {
            engine::Tweens::Color(look, look->Color().WithAlpha(0), 0.8f);
        }
    }
}

void FeastControl::OnDivideChip(core::IncomingPacket& push) {
    const std::string text = ReadBauCuaPrizes(push);
    betting_open_ = false;
    for (const auto& button : faceButtons_) {
        if (button) button->SetInteractable(false);
    }
    engine::Text* label_template = prizeTemplate_.Get();
    engine::Node* labels = prizeContainer_.Get();
    // Without the template or the container there is nothing to show, but betting and the face
    // buttons are off by now.
    if (!label_template || !labels) return;
    for (const FacePrize& prize : ParsePrizes(text)) {
        engine::Button* face = faceButtons_[static_cast<std::size_t>(prize.face - 1)].Get();
        if (!face) continue;
        engine::Node* label = label_template->GetNode().Clone(labels);
        const engine::Vec2 at = face->GetNode().AnchoredPosition();
        // The face's anchored position is used unchanged, so the labels land on their faces as
        // long as both are laid out from the same origin and anchors.
        label->SetAnchoredPosition(at);
        label->GetComponent<engine::Text>()->SetText("+" + Short(prize.amount));
        label->SetActive(true);
        // Each label rises 20 units in four seconds and then stays; OnPrepare removes it.
        engine::Tweens::AnchoredPositionY(label, at.y + 20, 4.0f).SetEase(engine::Ease::InOutElastic);
    }
}

void FeastControl::OnGameOver(core::IncomingPacket& push) {
    ReadBauCuaGameOver(push);
    hintShown = false;
    betting_open_ = false;
    for (const auto& button : faceButtons_) {
        if (button) button->SetInteractable(false);
    }
    confirmed_ = {};
    // The text keeps the last number it showed until the next phase starts a new countdown.
    StopRoutine(countdown_);
    countdown_ = {};
}

// ---- history and statistics -----------------------------------------------------------

void FeastControl::OpenHistory(bool open) {
    if (engine::Node* panel = historyPanel_.Get()) panel->SetActive(open);
    if (!open) return;
    // Old rows go before the request, since the reply appends; otherwise each opening would list
    // the history again.
    if (engine::RowList* rows = historyRows_.Get()) rows->Clear();
    core::Request(*this, BauCuaHistoryRequest(), &FeastControl::OnHistoryReply);
}

void FeastControl::OnHistoryReply(core::IncomingPacket& reply) {
    const std::vector<BauCuaHistoryRow> rows = ReadBauCuaHistory(reply);
    engine::RowList* list = historyRows_.Get();
    if (!list) return;
    for (const BauCuaHistoryRow& row : rows) {
        BauCuaHistoryRowView* view = list->AddRow<BauCuaHistoryRowView>();
        if (!view) continue;
        // The shorter of cells and columns sets the limit. Index 4, the fifth column, has its
        // digits grouped, and the others are shown as received.
        for (std::size_t i = 0; i < view->cells.size() && i < row.size(); ++i) {
            if (!view->cells[i]) continue;
            view->cells[i]->SetUntrustedText(i == 4 ? core::AppUtils::GroupDigits(row[i]) : row[i]);
        }
    }
}

void FeastControl::OpenPer100Times() {
    engine::Node* stats = statsPanel_.Get();
    if (!stats) return;
    // Statistics and results take turns in view. The report is requested on showing alone, and the
    // former figures stay up until the reply arrives.
    const bool show = !stats->ActiveSelf();
    stats->SetActive(show);
    if (engine::Node* results = resultsView_.Get()) results->SetActive(!show);
    if (show) core::Request(*this, BauCuaReportRequest(), &FeastControl::OnReportReply);
}

void FeastControl::OnReportReply(core::IncomingPacket& reply) {
    const std::vector<std::int32_t> values = ReadBauCuaReport(reply);
    for (std::size_t i = 0; i < values.size() && i < statTexts_.size(); ++i) {
        if (statTexts_[i]) statTexts_[i]->SetText(std::to_string(values[i]));
    }
}

}  // namespace minigames

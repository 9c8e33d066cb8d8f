/*
 * Plays a slot window of five scrolling columns, with its pot, bet levels, glory board and spin
 * history. Showing the window attaches it to the session's pushes, and the first showing asks for
 * the bet levels, without which D_Spin does nothing. D_Spin starts the spin clock; Update steps it
 * every frame, and the clock's events tell when the request goes out, when a column stops and when
 * the spin ends. OnStartReply stores the result and StopColumn later puts it on screen, so the
 * display follows the clock and not the network. spinning_ and waiting_reply_ guard this path:
 * they refuse a second spin and drop a reply when none is awaited.
 */
#include "slots/zombie/SlotZombie.h"

#include <algorithm>
#include <utility>

#include "core/AppUtils.h"
#include "core/PacketError.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/SoundManager.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/TwentyLinePackets.h"

namespace slots::zombie {
namespace {

constexpr const char* kNoMoneyText = "Không đủ tiền cược.";
constexpr float kColumnSpeed = 2800.0f;  // units a second, downwards
constexpr engine::Color kGold{1.0f, 237.0f / 255.0f, 0.0f, 1.0f};
constexpr engine::Color kAutoOnTint{1.0f, 0.92f, 0.016f, 1.0f};
constexpr engine::Color kSelectedTint{0.5f, 0.5f, 0.5f, 1.0f};
const kit::CountUpStyle kWinCount{0.5f, 1.5f, 0.0f};
const kit::CountUpStyle kPanelCount{0.5f, 1.0f, 0.0f};

void UiSound(std::string_view clip) {
    if (shell::SoundManager* sound = shell::SoundManager::instance.Get()) sound->PlayUISound(clip);
}

// Gives one column the timing of a reel set with a single reel, since the clock stops the columns
// one by one. With a pitch of 100 the base is -200, so cells 1, 2 and 3 rest at -100, 0 and 100,
// and the wrap line lies at -300, one pitch under the base.
kit::ReelTiming ColumnTiming(float pitch) {
    kit::ReelTiming timing;
    timing.reels = 1;
    timing.cells = SlotZombie::kCellsPerColumn;
    timing.pitch = pitch;
    // Cells 1 to 3 rest on the three rows around the column's middle.
    timing.restBase = -2.0f * pitch;
    timing.wrapY = timing.restBase - pitch;
    return timing;
}

// The big columns come first, and the win lines are drawn as soon as the last of them has stopped;
// the columns after them use the mini pitch.
bool IsBig(std::size_t column) { return column < kBigColumns; }

// The ring cell of row `row` (0 at the top).
std::size_t RingCellOfRow(std::size_t row) {
    // Ring cells count upwards and rows count downwards: with cells 1 to 3 as the result, row 0 is
    // cell 3 and row 2 is cell 1.
    return SlotZombie::kFirstResultCell + kRows - 1 - row;
}

}  // namespace

// The row's level is not bound from the layout: OnGetInfo sets it, and ShowBetSelection compares
// it with the current bet.
void ZombieBetButton::Bind(engine::Binder& b) {
    b.Ref("button", button);
    b.Ref("face", face);
    b.Ref("label", label);
}

SlotZombie::SlotZombie() = default;
SlotZombie::~SlotZombie() = default;

void SlotZombie::Bind(engine::Binder& b) {
    b.List("columns", columns);
    b.Ref("paylines", paylines);
    b.List("litMarks", litMarks);
    b.Value("symbolNames", symbolNames);
    b.Value("symbolSprites", symbolSprites);
    b.Ref("betButtons", betButtons);
    b.Ref("gloryRows", gloryRows);
    b.Ref("historyRows", historyRows);
    b.Ref("jackpotText", jackpotText);
    b.Ref("winText", winText);
    b.Ref("bigWinText", bigWinText);
    b.Ref("jackpotWinText", jackpotWinText);
    b.Ref("winHolder", winHolder);
    b.Ref("bigWinPanel", bigWinPanel);
    b.Ref("jackpotPanel", jackpotPanel);
    b.Ref("spinningMarker", spinningMarker);
    b.Ref("superSpeedMarker", superSpeedMarker);
    b.Ref("gloryPanel", gloryPanel);
    b.Ref("historyPanel", historyPanel);
    b.Ref("guidePanel", guidePanel);
    b.Ref("spinButton", spinButton);
    b.Ref("autoSpinImage", autoSpinImage);
    b.List("gloryTabs", gloryTabs);
    b.Value("betNormalSprite", betNormalSprite);
    b.Value("betSelectedSprite", betSelectedSprite);
    b.Value("autoSpinOffSprite", autoSpinOffSprite);
    b.Value("autoSpinOnSprite", autoSpinOnSprite);
    b.Value("bigPitch", bigPitch);
    b.Value("miniPitch", miniPitch);
    // The layout finds an operation by its string, so a renamed method must keep the old string
    // here. The bet rows do not use "SetBet": their clicks go through OnBetButton, which refuses
    // them during a spin.
    b.Operation("D_Spin", &SlotZombie::D_Spin);
    b.Operation("SetAutoSpin", &SlotZombie::SetAutoSpin);
    b.Operation("SetSuperSpeed", &SlotZombie::SetSuperSpeed);
    b.Operation("SetBet", &SlotZombie::SetBet);
    b.Operation("OpenGuideZombie", &SlotZombie::OpenGuideZombie);
    b.Operation("ZombieHistory", &SlotZombie::ZombieHistory);
    b.Operation("CloseZombieHistory", &SlotZombie::CloseZombieHistory);
    b.Operation("ZombieGlory", &SlotZombie::ZombieGlory);
    b.Operation("CloseZombieGlory", &SlotZombie::CloseZombieGlory);
    b.Operation("ChangeTypeGlory", &SlotZombie::ChangeTypeGlory);
    b.Operation("Close", &SlotZombie::Close);
}

void SlotZombie::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    const auto need = [&problems](bool bound, const char* field, const std::string& what) {
        if (!bound) problems.push_back({field, what});
    };
    need(columns.size() == kColumns, "columns", "needs the five columns' ReelViews");
    for (std::size_t n = 0; n < columns.size(); ++n) {
        if (columns[n] && columns[n]->CellCount() != kCellsPerColumn) {
            problems.push_back({"columns[" + std::to_string(n) + "]",
                                "a column has " + std::to_string(kCellsPerColumn) + " cells"});
        }
    }
    need(static_cast<bool>(paylines), "paylines", "needs the grid's PaylineLayer");
    if (paylines && paylines->cellCount != static_cast<int>(kGridCells)) {
        problems.push_back({"paylines", "the grid has nine cell anchors"});
    }
    need(litMarks.size() == kGridCells, "litMarks", "needs a lit mark per grid cell");
    // ShowSymbol takes a name's position in symbolNames as the index into symbolSprites, so a
    // shorter picture list would be read past its end.
    need(!symbolNames.empty() && symbolNames.size() == symbolSprites.size(), "symbolSprites",
         "needs one picture per symbol name");
    need(static_cast<bool>(betButtons), "betButtons", "needs the bet buttons' RowList");
    need(static_cast<bool>(spinButton), "spinButton", "needs the spin button");
    // ChangeTypeGlory colours the first text for "pot" and the second for "bigwin", and colours
    // neither unless there are exactly two.
    need(gloryTabs.size() == 2, "gloryTabs", "needs the texts of the two glory tabs");
}

// ---- opening and closing -------------------------------------------------------------------

void SlotZombie::Awake() {
    // A second copy of the window fails to claim the instance and stays without rings; OnEnable,
    // OnDisable and Update therefore test the instance before they do anything.
    if (!ClaimSingleton(instance)) return;
    big_timing_ = ColumnTiming(bigPitch);
    mini_timing_ = ColumnTiming(miniPitch);
    rings_.clear();
    for (std::size_t n = 0; n < kColumns; ++n) {
        rings_.emplace_back(IsBig(n) ? big_timing_ : mini_timing_, 0);
    }
    // Only the cells outside the three result rows get random pictures; the result cells keep what
    // the layout gave them until the first result arrives.
    for (std::size_t n = 0; n < kColumns; ++n) ShuffleFillers(n);
    ShowColumns();
    HideWinDisplays();
}

void SlotZombie::OnEnable() {
    if (instance.Get() != this) return;
    game_exited_ = false;
    // Balance pushes are not followed while the window is hidden, so the copy is refreshed at each
    // showing.
    balance_ = core::SessionData::Chip;
    AddHandlers();
    if (!info_asked_) {
        // The first showing: the window takes its drawing place among the
        // shell's windows and asks for the bet levels.
        info_asked_ = true;
        GetNode().SetSiblingIndex(shell::LoadingControl::WINDOW_SIBLING_INDEX);
        core::Request(*this, InfoRequest(), &SlotZombie::OnGetInfo);
    }
}

void SlotZombie::OnDisable() {
    if (instance.Get() != this) return;
    RemoveHandlers();
    // Hidden in the middle of a spin (a game exit let it close): the window
    // comes back at rest.
    if (spinning_) {
        // The order matters: the clock is stopped and the rings are at rest before the columns are
        // drawn, and EndSpin gets false so that auto-spin cannot start a new spin in a hidden
        // window. EndSpin also clears waiting_reply_, so an answer that comes while the window is
        // hidden is dropped.
        clock_.Fail();
        for (kit::ReelRing& ring : rings_) ring.Rest();
        ShowColumns();
        EndSpin(false);
    }
    StopRoutine(pot_count_);
    StopRoutine(win_count_);
    StopRoutine(panel_count_);
    // The next showing starts on the first bet level again. SetBet turns auto-spin off as well,
    // but it is skipped while the levels are unknown, hence the separate call after it.
    if (levels_.Ready()) SetBet(static_cast<int>(*levels_.Level(0)));
    SwitchAutoSpin(false);
}

// A token of zero means "not attached", so a repeated call adds no second handler. The handlers
// hold a Ref and not a bare pointer, and do nothing once the window is gone.
void SlotZombie::AddHandlers() {
    engine::Ref<SlotZombie> self(this);
    if (!pot_token_) {
        pot_token_ = core::SessionData::AddZombiePotChangedHandler([self] {
            if (SlotZombie* window = self.Get()) window->OnPotPush();
        });
    }
    if (!balance_token_) {
        balance_token_ = core::SessionData::AddBalanceChangedHandler([self](const std::string& kind) {
            if (SlotZombie* window = self.Get()) window->OnBalanceChanged(kind);
        });
    }
    if (!exit_token_) {
        exit_token_ = core::SessionData::AddGameExitHandler(
            [self](const std::string& code, std::int64_t value) {
                if (SlotZombie* window = self.Get()) window->OnGameExit(code, value);
            });
    }
}

void SlotZombie::RemoveHandlers() {
    core::SessionData::RemoveZombiePotChangedHandler(pot_token_);
    core::SessionData::RemoveBalanceChangedHandler(balance_token_);
    core::SessionData::RemoveGameExitHandler(exit_token_);
    // Without the reset AddHandlers would take the old tokens for live ones, and the window would
    // get no pushes at its next showing.
    pot_token_ = balance_token_ = exit_token_ = 0;
}

void SlotZombie::Close() {
    // The window stays open while a spin runs or auto-spin is on, because hiding it would end the
    // spin through OnDisable. Once the server has reported the game's exit it may close at any
    // moment.
    if (spin_accepted_ && !game_exited_ && (spinning_ || auto_spin_)) return;
    GetNode().SetActive(false);
}

void SlotZombie::OnGetInfo(core::IncomingPacket& reply) {
    std::vector<std::int64_t> levels;
    try {
        levels = ReadBetLevels(reply);
    } catch (const core::PacketError& error) {
        // The levels stay unset when the reply is broken, which keeps D_Spin from starting; the
        // error then goes on to the caller.
        engine::Log::Warning(std::string("KEOHOLO.GET_INFO cannot be read: ") + error.what() +
                             "; the window takes no bet.");
        throw;
    }
    levels_.Set(std::move(levels));
    if (engine::RowList* list = betButtons.Get()) {
        list->Clear();
        for (const std::int64_t level : levels_.All()) {
            ZombieBetButton* row = list->AddRow<ZombieBetButton>();
            if (!row) continue;
            row->level = level;
            kit::WriteText(row->label, BetLabel(level));
            if (engine::Button* button = row->button.Get()) {
                engine::Ref<SlotZombie> self(this);
                // The listener captures its level by value, so each button keeps its own bet after
                // the loop has moved on.
                button->OnClick().AddListener([self, level] {
                    if (SlotZombie* window = self.Get()) window->OnBetButton(level);
                });
            }
        }
    }
    // Comes after the rows are built, because SetBet marks the selected row among those in the
    // list.
    SetBet(static_cast<int>(levels_.All().front()));
}

void SlotZombie::OnBetButton(std::int64_t level) {
    // The request goes out some time after D_Spin has compared the balance with bet_, and SendSpin
    // reads bet_ only then. A change in between would send a bet that was not checked.
    if (spinning_) return;
    SetBet(static_cast<int>(level));
}

void SlotZombie::SetBet(int level) {
    bet_ = level;
    ShowBetSelection();
    // The pot of the level chosen, as the pushes left it.
    if (const std::optional<std::int64_t> pot = pots_.Find(bet_)) {
        // A count still running belongs to the level left behind and would write over the new
        // level's pot. When no pot is known for the new level, the text stays as it is.
        StopRoutine(pot_count_);
        last_pot_ = *pot;
        if (engine::Text* text = jackpotText.Get()) kit::ShowCount(*text, last_pot_);
    }
}

// Also turns auto-spin off, so every call of SetBet ends auto-spin, even when the level chosen is
// the current one.
void SlotZombie::ShowBetSelection() {
    SwitchAutoSpin(false);
    engine::RowList* list = betButtons.Get();
    if (!list) return;
    for (engine::Node* row : list->Rows()) {
        auto* view = row->GetComponent<ZombieBetButton>();
        if (!view) continue;
        const bool selected = view->level == bet_;
        if (engine::Image* face = view->face.Get()) {
            face->SetColor(selected ? kSelectedTint : engine::Color::White());
            face->SetSprite(selected ? betSelectedSprite : betNormalSprite);
        }
    }
}

void SlotZombie::OnPotPush() {
    // TakePush gives a value only when there is a pot to show for the current bet; otherwise the
    // text is left alone.
    const std::optional<std::int64_t> found = pots_.TakePush(
        core::SessionData::ZombiePotChangedPacket, kGameCode, "MINIGAME.POT_CHANGED", bet_);
    if (!found) return;
    const std::int64_t pot = *found;
    pot_count_ = kit::StartCountUp(*this, jackpotText.Get(), last_pot_, pot, kit::kPotCountUp);
    // Holds the target of the count, not the figure on screen: if a count from 1000 to 1500 is
    // running and 1700 arrives, the next count starts at 1500.
    last_pot_ = pot;
}

void SlotZombie::OnBalanceChanged(const std::string& kind) {
    if (kind != "chip") return;
    // A chip notice that leaves the amount unchanged does not touch the window's own copy, which
    // is what D_Spin compares with the bet.
    if (core::SessionData::Chip != core::SessionData::PreviousChip) {
        balance_ = core::SessionData::Chip;
    }
}

void SlotZombie::OnGameExit(const std::string& game_code, std::int64_t) {
    if (game_code == kGameCode) game_exited_ = true;
}

// ---- the spin ----------------------------------------------------------------------------

void SlotZombie::D_Spin() {
    // Runs from the spin button, from SetAutoSpin and from EndSpin for the next automatic spin;
    // the test makes a call during a spin harmless to that spin.
    if (spinning_ || !levels_.Ready()) return;
    for (std::size_t n = 0; n < kColumns; ++n) ShuffleFillers(n);
    ShowColumns();
    HideWinDisplays();
    spin_accepted_ = true;
    // A balance equal to the bet is enough: 1000 chips pay for a bet of 1000. A refused spin has
    // already hidden the last win's displays, but its drawn lines and lit cells remain, as they
    // are cleared only further down.
    if (balance_ < bet_) {
        core::AppUtils::ShowMessage(kNoMoneyText, false);
        // Ends an automatic series when the money runs out; Close is then free to hide the window.
        SwitchAutoSpin(false);
        spin_accepted_ = false;
        return;
    }
    if (kit::PaylineLayer* layer = paylines.Get()) layer->Clear();
    for (const auto& mark : litMarks) kit::ShowNode(mark, false);
    UiSound("spin");
    if (engine::Button* button = spinButton.Get()) button->SetInteractable(false);
    kit::ShowNode(spinningMarker, true);
    spinning_ = true;
    // Until SendSpin sets this flag, a late answer to an earlier spin is ignored.
    waiting_reply_ = false;
    // The speed is fixed here for the whole spin, which is why SetSuperSpeed does nothing while
    // spinning_ is set.
    clock_.Start(super_speed_);
}

void SlotZombie::SendSpin() {
    waiting_reply_ = true;
    core::Request(*this, SpinRequest(bet_), &SlotZombie::OnStartReply, &SlotZombie::OnSpinFailed);
}

void SlotZombie::OnStartReply(core::IncomingPacket& reply) {
    if (!spinning_ || !waiting_reply_) return;
    // Cleared before the reply is read, so that a failure reported for the same request afterwards
    // finds nothing to end.
    waiting_reply_ = false;
    // Read into a local first: a reply that breaks off halfway leaves result_ as it was.
    SpinResult read;
    try {
        read = ReadSpinReply(reply);
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("KEOHOLO.START cannot be read: ") + error.what() +
                             "; the columns stop on the symbols they showed.");
        FailSpin();
        throw;  // a broken frame closes the link
    }
    result_ = std::move(read);
    // The upper bound is excluded, as the index drawn in ShuffleFillers also needs, so the clip is
    // one of big_win_1 to big_win_3. It plays when the answer arrives, while the columns may still
    // be moving.
    if (result_.bigWin) UiSound("big_win_" + std::to_string(engine::Random::Range(1, 4)));
    clock_.ReplyArrived(result_.bigWin || result_.jackpot);
}

void SlotZombie::OnSpinFailed(const core::RequestFailure&) {
    if (!spinning_ || !waiting_reply_) return;
    waiting_reply_ = false;
    engine::Log::Info("KEOHOLO.START got no result; the columns stop on the symbols they showed.");
    FailSpin();
}

// The result cells are not redrawn while a column scrolls, so putting the rings to rest brings
// back the previous symbols. Only the columns that Fail reports are put to rest, and the series of
// automatic spins ends.
void SlotZombie::FailSpin() {
    const std::array<bool, kColumns> stopped = clock_.Fail();
    for (std::size_t n = 0; n < kColumns && n < rings_.size(); ++n) {
        if (stopped[n]) rings_[n].Rest();
    }
    ShowColumns();
    SwitchAutoSpin(false);
    EndSpin(false);
}

void SlotZombie::Update() {
    if (instance.Get() != this || !spinning_) return;
    const float seconds = GetWorld().GetTime().DeltaTime();
    // The clock steps first, so a column that stops in this frame is no longer scrolled below. At
    // 60 frames a second a moving column travels about 47 units a frame.
    const SpinClock::Events events = clock_.Step(seconds);
    for (std::size_t n = 0; n < kColumns; ++n) {
        const SpinClock::Phase phase = clock_.ColumnPhase(n);
        if (phase == SpinClock::Phase::Running || phase == SpinClock::Phase::Waiting) {
            rings_[n].Scroll(kColumnSpeed * seconds);
            rings_[n].Wrap();
        }
    }
    if (events.sendRequest) {
        ShuffleFillers(0);
        SendSpin();
    }
    // Columns are handled in rising order, so when several stop in one frame the win lines are
    // still drawn before the final amount appears.
    for (std::size_t n = 0; n < kColumns; ++n) {
        if (events.stopped[n]) StopColumn(n);
    }
    ShowColumns();
    // auto_spin_ is read only now because a jackpot shown by StopColumn has just switched it off.
    // With auto-spin on, the next spin starts within this same call.
    if (events.ended) EndSpin(auto_spin_);
}

void SlotZombie::StopColumn(std::size_t column) {
    ShuffleFillers(column);
    rings_[column].Rest();
    for (std::size_t row = 0; row < kRows; ++row) {
        // The symbols arrive column by column, top row first: column 1, row 2 is entry 5. An entry
        // beyond the end of the list counts as an empty name.
        const std::size_t index = column * kRows + row;
        const std::string& name = index < result_.symbols.size() ? result_.symbols[index] : "";
        ShowSymbol(CellImage(column, RingCellOfRow(row)), name);
    }
    // Both conditions go by the column's index, not by how many columns have stopped. The lines
    // appear with the last big column, the win amount with the last column of all.
    if (column + 1 == kBigColumns) {
        for (const WinLine& line : result_.lines) DrawWinLine(line);
        HighlightWinCells();
    }
    if (column + 1 == kColumns) ShowSpinResult();
}

void SlotZombie::EndSpin(bool chain) {
    // Must be cleared before D_Spin is called, which returns at once while it is set.
    spinning_ = false;
    waiting_reply_ = false;
    if (engine::Button* button = spinButton.Get()) button->SetInteractable(true);
    kit::ShowNode(spinningMarker, false);
    if (chain) D_Spin();
}

void SlotZombie::SetAutoSpin() {
    // Switched on during a spin, it takes effect when that spin ends; switched off, it lets the
    // running spin finish.
    SwitchAutoSpin(!auto_spin_);
    if (auto_spin_ && !spinning_) D_Spin();
}

void SlotZombie::SwitchAutoSpin(bool on) {
    auto_spin_ = on;
    if (engine::Image* image = autoSpinImage.Get()) {
        image->SetColor(on ? kAutoOnTint : engine::Color::White());
        const std::string& sprite = on ? autoSpinOnSprite : autoSpinOffSprite;
        if (!sprite.empty()) image->SetSprite(sprite);
    }
}

void SlotZombie::SetSuperSpeed() {
    if (spinning_) return;
    super_speed_ = !super_speed_;
    kit::ShowNode(superSpeedMarker, super_speed_);
}

// ---- the columns --------------------------------------------------------------------------

engine::Image* SlotZombie::CellImage(std::size_t column, std::size_t ring_cell) const {
    if (column >= columns.size() || !columns[column]) return nullptr;
    const auto& cells = columns[column]->cells;
    if (ring_cell >= cells.size() || !cells[ring_cell]) return nullptr;
    return cells[ring_cell]->GetComponent<engine::Image>();
}

// Finds the picture by the name's place in symbolNames and switches the cell's image on or off, so
// a cell emptied by one result can show a symbol again after the next.
void SlotZombie::ShowSymbol(engine::Image* image, const std::string& name) {
    if (!image) return;
    const auto found = std::find(symbolNames.begin(), symbolNames.end(), name);
    // A name the window has no picture for leaves its cell empty.
    image->SetEnabled(found != symbolNames.end());
    if (found != symbolNames.end()) {
        image->SetSprite(symbolSprites[static_cast<std::size_t>(found - symbolNames.begin())]);
    }
}

void SlotZombie::ShuffleFillers(std::size_t column) {
    if (symbolSprites.empty()) return;
    for (std::size_t cell = 0; cell < kCellsPerColumn; ++cell) {
        // Result cells are skipped: they hold the last result, which a failed spin comes to rest
        // on.
        if (cell >= kFirstResultCell && cell < kFirstResultCell + kRows) continue;
        if (engine::Image* image = CellImage(column, cell)) {
            image->SetEnabled(true);
            image->SetSprite(symbolSprites[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(symbolSprites.size())))]);
        }
    }
}

// The rings hold the positions; a Scroll, Wrap or Rest is seen only after this has passed them to
// the views.
void SlotZombie::ShowColumns() {
    for (std::size_t n = 0; n < columns.size() && n < rings_.size(); ++n) {
        if (kit::ReelView* view = columns[n].Get()) view->Show(rings_[n]);
    }
}

std::string SlotZombie::ColumnPicture(std::size_t column, std::size_t row) const {
    const engine::Image* image = CellImage(column, RingCellOfRow(row));
    return image && image->Enabled() ? image->Sprite() : std::string();
}

std::string SlotZombie::CellPicture(int cell) const {
    if (cell < 1 || cell > static_cast<int>(kGridCells)) return {};
    // Grid cells count from 1, down each column in turn: cell 6 has index 5, which is column 1,
    // row 2, the bottom one.
    const auto index = static_cast<std::size_t>(cell - 1);
    return ColumnPicture(index / kRows, index % kRows);
}

bool SlotZombie::CellLit(int cell) const {
    if (cell < 1 || cell > static_cast<int>(litMarks.size())) return false;
    const engine::Node* mark = litMarks[static_cast<std::size_t>(cell - 1)].Get();
    return mark && mark->ActiveSelf();
}

// ---- the result ---------------------------------------------------------------------------

void SlotZombie::DrawWinLine(const WinLine& line) {
    // Each line's colour follows from the one before, and the last colour carries over from spin
    // to spin.
    last_line_color_ = NextLineColor(last_line_color_);
    if (kit::PaylineLayer* layer = paylines.Get()) {
        layer->DrawThrough(line.cells, LineColor(last_line_color_));
    }
}

void SlotZombie::HighlightWinCells() {
    for (const WinLine& line : result_.lines) {
        for (const int cell : line.cells) {
            // Cell 0 would turn into the largest size_t and fail the test below, as does a number
            // beyond the marks. A cell shared by two lines is simply lit twice.
            const auto index = static_cast<std::size_t>(cell - 1);
            if (index < litMarks.size()) kit::ShowNode(litMarks[index], true);
        }
    }
}

std::size_t SlotZombie::DrawnSegments() const {
    const kit::PaylineLayer* layer = paylines.Get();
    return layer ? layer->DrawnCount() : 0;
}

void SlotZombie::ShowSpinResult() {
    const std::int64_t start = result_.start;
    const std::int64_t win = result_.win;
    // Jackpot is tested first, so a result flagged as both opens only the jackpot panel. Auto-spin
    // stops here, which leaves the panel up until the player starts another spin.
    if (result_.jackpot) {
        kit::ShowNode(jackpotPanel, true);
        panel_count_ = kit::StartCountUp(*this, jackpotWinText.Get(), 0, win, kPanelCount);
        SwitchAutoSpin(false);
    } else if (result_.bigWin) {
        kit::ShowNode(bigWinPanel, true);
        panel_count_ = kit::StartCountUp(*this, bigWinText.Get(), 0, win, kPanelCount);
    }
    if (win < 1) return;
    kit::ShowNode(winHolder, true);
    engine::Text* text = winText.Get();
    if (!text) return;
    // An ordinary win counts up from start, for instance from 200 to 500. With start equal to win,
    // in super speed, or when a panel already counts the amount, the figure appears at once.
    if (win > start && !result_.bigWin && !result_.jackpot && !super_speed_) {
        win_count_ = kit::StartCountUp(*this, text, start, win, kWinCount);
    } else {
        text->SetText(core::AppUtils::GroupDigits(std::to_string(win)));
        // This enlarged scale stays until HideWinDisplays sets it back to one at the next D_Spin.
        text->GetNode().SetLocalScale({1.5f, 1.5f, 1.0f});
    }
}

void SlotZombie::HideWinDisplays() {
    // The counts are stopped before the nodes are hidden, so none goes on writing into a text that
    // the next result will use.
    StopRoutine(win_count_);
    StopRoutine(panel_count_);
    kit::ShowNode(winHolder, false);
    kit::ShowNode(bigWinPanel, false);
    kit::ShowNode(jackpotPanel, false);
    if (engine::Text* text = winText.Get()) text->GetNode().SetLocalScale(engine::Vec3::One());
}

// ---- panels -------------------------------------------------------------------------------

void SlotZombie::OpenGuideZombie(int show) { kit::ShowNode(guidePanel, show != 0); }

void SlotZombie::ZombieGlory() {
    kit::ShowNode(gloryPanel, true);
    if (engine::RowList* rows = gloryRows.Get()) rows->Clear();
    // Emptied along with the rows, so that changing tabs before the answer arrives cannot bring
    // back the old board.
    glory_.clear();
    core::Request(*this, GloryRequest(), &SlotZombie::OnGloryBoard);
}

void SlotZombie::CloseZombieGlory() { kit::ShowNode(gloryPanel, false); }

// One reply carries the records of both tabs; they are kept in glory_, and changing tabs filters
// them without a new request.
void SlotZombie::OnGloryBoard(core::IncomingPacket& reply) {
    glory_ = ReadGloryBoard(reply);
    ChangeTypeGlory("pot");
}

void SlotZombie::ChangeTypeGlory(const std::string& kind) {
    engine::RowList* rows = gloryRows.Get();
    if (rows) rows->Clear();
    // A kind other than these two leaves the list empty and the tab colours unchanged.
    if (kind != "pot" && kind != "bigwin") return;
    const kit::GloryTab tab = kind == "pot" ? kit::GloryTab::Jackpot : kit::GloryTab::BigWin;
    const bool pot = tab == kit::GloryTab::Jackpot;
    if (gloryTabs.size() == 2) {
        if (engine::Text* label = gloryTabs[0].Get()) label->SetColor(pot ? kGold : engine::Color::White());
        if (engine::Text* label = gloryTabs[1].Get()) label->SetColor(pot ? engine::Color::White() : kGold);
    }
    if (!rows) return;
    for (const core::SlotGloryRow& record : glory_) {
        if (!kit::OnGloryTab(record, tab)) continue;
        if (kit::GloryRowView* row = rows->AddRow<kit::GloryRowView>()) row->Show(record);
    }
}

void SlotZombie::ZombieHistory() {
    kit::ShowNode(historyPanel, true);
    if (engine::RowList* rows = historyRows.Get()) rows->Clear();
    // Only the first page is requested.
    core::Request(*this, HistoryPageRequest(1), &SlotZombie::OnHistory);
}

void SlotZombie::CloseZombieHistory() { kit::ShowNode(historyPanel, false); }

void SlotZombie::OnHistory(core::IncomingPacket& reply) {
    const std::vector<core::SlotHistoryRow> entries = core::SlotHistoryRow::ReadPage(reply);
    engine::RowList* rows = historyRows.Get();
    if (!rows) return;
    // Cleared again although opening the panel did so: two quick openings bring two answers, and
    // the second would otherwise add its rows under the first.
    rows->Clear();
    for (const core::SlotHistoryRow& entry : entries) {
        if (kit::HistoryRowView* row = rows->AddRow<kit::HistoryRowView>()) row->Show(entry);
    }
}

}  // namespace slots::zombie

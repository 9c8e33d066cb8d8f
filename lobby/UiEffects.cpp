/*
 * Runs three independent scene effects. The typewriter works frame by frame in Update, from a
 * count of typed characters and two timestamps in game time. The slot guide moves forward only
 * when its buttons call the bound operations, each hiding one step and showing the next. The
 * highlight relies on a delayed call set up at each enabling.
 */
#include "lobby/UiEffects.h"

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace lobby {
namespace {

// Byte offsets where each UTF-8 character of `text` starts, and the end.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character and are skipped. "aé" takes three bytes
        // and gives 0, 1, 3: two characters, and the end as the last entry.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) starts.push_back(at);
    }
    starts.push_back(text.size());
    return starts;
}

std::string RandomPrintable() {
    return std::string(1, static_cast<char>(engine::Random::Range(33, 127)));
}

}  // namespace

// ---- TypeOutScript --------------------------------------------------------------------

void TypeOutScript::Bind(engine::Binder& b) {
    b.Value("On", On_);
    b.Value("FinalText", FinalText);
    b.Value("TotalTypeTime", TotalTypeTime_);
    b.Value("TypeRate", TypeRate_);
    b.Value("RandomCharacterChangeRate", RandomCharacterChangeRate);
}

void TypeOutScript::Awake() {
    instance = this;
    RandomCharactor = RandomPrintable();
}

void TypeOutScript::Show(const std::string& text) {
    shown_ = text;
    if (engine::Text* label = GetComponent<engine::Text>()) label->SetUntrustedText(text);
}

void TypeOutScript::Skip() {
    Show(FinalText);
    On_ = false;
}

void TypeOutScript::Update() {
    const std::vector<std::size_t> starts = CharacterStarts(FinalText);
    const int count = static_cast<int>(starts.size()) - 1;
    // Worked out anew each frame, so a changed text or total time takes effect at once: 2 seconds
    // for 20 characters make 0.1 each. An empty text is left out to avoid dividing by zero.
    if (TotalTypeTime_ != -1 && count > 0) TypeRate_ = TotalTypeTime_ / static_cast<float>(count);
    if (On_) {
        const double now = GetWorld().GetTime().GameTime();
        if (now - LastRandomChangeTime >= RandomCharacterChangeRate) {
            RandomCharactor = RandomPrintable();
            LastRandomChangeTime = now;
        }
        // `i` counts typed characters, so i == count is the whole text, still followed by the
        // random character.
        if (i <= count) {
            Show(FinalText.substr(0, starts[static_cast<std::size_t>(i)]) + RandomCharactor);
        } else {
            On_ = false;
        }
        // At most one character is added here per frame, however long the frame took.
        if (now - LastTypeTime >= TypeRate_) {
            ++i;
            LastTypeTime = now;
        }
        while (i + 1 < count && FinalText[starts[static_cast<std::size_t>(i)]] == ' ') ++i;
        // The whole text plus the random character has just been shown; now the text is left alone
        // and typing stops.
        if (On_ && shown_.size() == FinalText.size() + RandomCharactor.size() &&
            shown_.starts_with(FinalText)) {
            RandomCharactor = RandomPrintable();
            Show(FinalText);
            On_ = false;
        }
    }
    // Runs after the typing step, so the text is blank at the end of this frame. On_ is not
    // touched: a stopped typewriter must also be switched on to type again.
    if (reset) {
        Show("");
        i = 0;
        reset = false;
    }
}

// ---- GuidSlotControl ------------------------------------------------------------------

void GuidSlotControl::Bind(engine::Binder& b) {
    b.List("gojs", gojs);
    b.Operation("OpenChangeBet", &GuidSlotControl::OpenChangeBet);
    b.Operation("ChangeBet", &GuidSlotControl::ChangeBet);
    b.Operation("OpenLineSellect", &GuidSlotControl::OpenLineSellect);
    b.Operation("SellectAllLines", &GuidSlotControl::SellectAllLines);
    b.Operation("Spin", &GuidSlotControl::Spin);
}

void GuidSlotControl::OnEnable() {
    for (const auto& step : gojs) {
        if (step) step->SetActive(false);
    }
    Step(-1, 0);
}

void GuidSlotControl::Step(int hide, int show) {
    // An index outside the list yields null, which lets -1 stand for "no step" and tolerates a
    // scene with fewer objects.
    auto at = [this](int index) -> engine::Node* {
        return index >= 0 && static_cast<std::size_t>(index) < gojs.size()
                   ? gojs[static_cast<std::size_t>(index)].Get()
                   : nullptr;
    };
    if (engine::Node* node = at(hide)) node->SetActive(false);
    if (engine::Node* node = at(show)) node->SetActive(true);
}

void GuidSlotControl::OpenChangeBet() { Step(0, 1); }
void GuidSlotControl::ChangeBet() { Step(1, 2); }
void GuidSlotControl::OpenLineSellect() { Step(2, 3); }
void GuidSlotControl::SellectAllLines() { Step(3, 4); }

void GuidSlotControl::Spin() {
    Step(4, -1);
    engine::Prefs::Default().SetInt(kNeedGuideKey, 2);
    GetNode().SetActive(false);
}

// ---- HighlightSmt ---------------------------------------------------------------------

void HighlightSmt::Bind(engine::Binder& b) {
    b.List("gojs", gojs);
}

void HighlightSmt::OnEnable() {
    // A new showing gets its full three seconds.
    CancelInvoke("hide");
    // The delayed call goes through a reference instead of `this`, and does nothing if the
    // highlight is gone by then.
    engine::Ref<HighlightSmt> self(this);
    Invoke("hide", kShownSeconds, [self] {
        if (HighlightSmt* highlight = self.Get()) {
            if (!highlight->gojs.empty() && highlight->gojs.front()) highlight->gojs.front()->SetActive(false);
        }
    });
}

}  // namespace lobby

#include "lobby/TableCreatePanel.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/TableList.h"
#include "lobby/TableListRules.h"

namespace lobby {

namespace {

constexpr float kBetBubbleThreshold = 6.0f;
constexpr float kMaxBetBubbleThreshold = 2.0f;
constexpr engine::Vec2 kBubbleLeft = {-105, 60};
constexpr engine::Vec2 kBubbleRight = {140, 60};
constexpr int kMaxBetTop = static_cast<int>(std::size(kMaxBetValues)) - 1;

std::string Grouped(std::int64_t amount) {
    return core::AppUtils::GroupDigits(std::to_string(amount));
}

const std::vector<std::int32_t>* ListedAmounts() {
    const TableList* list = TableList::instance.Get();
    return list ? &list->BetAmounts() : nullptr;
}

void SetRowShown(engine::Node* row, CreateRow shown) {
    if (!row || shown == CreateRow::Unchanged) return;
    row->SetActive(shown == CreateRow::Shown);
}

}  // namespace

void TableCreatePanel::Bind(engine::Binder& b) {
    b.List("slider", slider);
    b.List("tog", tog);
    b.List("sliderRtf", sliderRtf);
    b.List("sliderTxt", sliderTxt);
    b.Ref("fourPlayersRow", fourPlayersRow);
    b.Ref("maxBetRow", maxBetRow);
    b.Operation("showCreateTablePanels", &TableCreatePanel::showCreateTablePanels);
    b.Operation("changeSliderValue", &TableCreatePanel::changeSliderValue);
    b.Operation("changeSliderValue2", &TableCreatePanel::changeSliderValue2);
    b.Operation("sliderChanged", &TableCreatePanel::sliderChanged);
    b.Operation("createTalbe", &TableCreatePanel::createTalbe);
}

void TableCreatePanel::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    engine::CheckNamedSlots("slider", slider, kCreateSliderSlots, problems);
    engine::CheckNamedSlots("tog", tog, kCreateToggleSlots, problems);
    engine::CheckNamedSlots("sliderRtf", sliderRtf, kCreateRectSlots, problems);
    engine::CheckNamedSlots("sliderTxt", sliderTxt, kCreateTextSlots, problems);
}

engine::Slider* TableCreatePanel::Slot(CreateSlider slot) const {
    return engine::SlotOf(slider, slot);
}

bool TableCreatePanel::IsOpen() const {
    return GetNode().ActiveSelf();
}

void TableCreatePanel::showCreateTablePanels(bool show) {
    engine::Node* frame = engine::SlotOf(sliderRtf, CreateRect::Frame);
    if (!show) {
        if (!frame) {
            GetNode().SetActive(false);
            return;
        }
        GetWorld().Tweens().Kill(this, "slide");
        engine::Tweens::AnchoredPositionY(frame, kFrameOutY, kSlideSeconds)
            .SetId(this, "slide")
            .OnComplete([panel = engine::Ref<engine::Node>(&GetNode())] {
                if (panel) panel->SetActive(false);
            });
        return;
    }

    const CreatePanelLook look =
        CreatePanelLookOf(core::SessionData::GameCode, core::SessionData::Chip);
    if (engine::Node* row = maxBetRow.Get()) row->SetActive(false);
    SetRowShown(fourPlayersRow.Get(), look.four_players);
    if (engine::Slider* max_bet = Slot(CreateSlider::MaxBet)) {
        max_bet->SetWholeNumbers(true);
        max_bet->SetMinValue(0);
        max_bet->SetMaxValue(kMaxBetTop);
        if (look.max_bet) {
            if (engine::Node* row = maxBetRow.Get()) row->SetActive(true);
            max_bet->SetValueWithoutNotify(kMaxBetTop);
            sliderChanged("cuoctoida");
        }
    }

    const std::vector<std::int32_t>* amounts = ListedAmounts();
    const std::size_t levels = amounts ? amounts->size() : 0;
    if (engine::Slider* bet = Slot(CreateSlider::BetLevel)) {
        bet->SetWholeNumbers(true);
        bet->SetMinValue(0);
        bet->SetMaxValue(static_cast<float>(levels > 0 ? levels - 1 : 0));
        const int suggested = amounts ? SuggestedBetIndex(*amounts, look.suggested_bet) : 0;
        bet->SetValueWithoutNotify(static_cast<float>(suggested));
        ShowBetLevel(suggested);
    }

    GetWorld().Tweens().Kill(this, "slide");
    if (frame) frame->SetAnchoredPosition({frame->AnchoredPosition().x, kFrameOutY});
    GetNode().SetActive(true);
    if (frame) engine::Tweens::AnchoredPositionY(frame, 0.0f, kSlideSeconds).SetId(this, "slide");
}

void TableCreatePanel::changeSliderValue(bool up) {
    if (engine::Slider* bet = Slot(CreateSlider::BetLevel)) bet->SetValue(bet->Value() + (up ? 1.0f : -1.0f));
}

void TableCreatePanel::changeSliderValue2(bool up) {
    if (engine::Slider* max_bet = Slot(CreateSlider::MaxBet)) {
        max_bet->SetValue(max_bet->Value() + (up ? 1.0f : -1.0f));
    }
}

void TableCreatePanel::sliderChanged(const std::string& which) {
    if (which == "chonmuccuoc") {
        const engine::Slider* bet = Slot(CreateSlider::BetLevel);
        ShowBetLevel(bet ? static_cast<int>(bet->Value()) : 0);
    } else if (which == "cuoctoida") {
        const engine::Slider* max_bet = Slot(CreateSlider::MaxBet);
        const float position = max_bet ? max_bet->Value() : 0.0f;
        if (engine::Text* label = engine::SlotOf(sliderTxt, CreateText::MaxBetLabel)) {
            label->SetText(Grouped(MaxBetAt(static_cast<int>(position))));
        }
        FaceBubble(CreateRect::MaxBetBubble, CreateText::MaxBetLabel, position, kMaxBetBubbleThreshold);
    }
}

void TableCreatePanel::ShowBetLevel(int bet_index) {
    const std::vector<std::int32_t>* amounts = ListedAmounts();
    if (engine::Text* label = engine::SlotOf(sliderTxt, CreateText::BetLabel)) {
        const bool listed = amounts && bet_index >= 0 && static_cast<std::size_t>(bet_index) < amounts->size();
        label->SetText(listed ? Grouped((*amounts)[static_cast<std::size_t>(bet_index)]) : "");
    }
    FaceBubble(CreateRect::BetBubble, CreateText::BetLabel, static_cast<float>(bet_index),
               kBetBubbleThreshold);
}

// Near the right end the bubble turns to the left of the handle, so it
// stays inside the panel.
void TableCreatePanel::FaceBubble(CreateRect bubble, CreateText label, float position,
                                  float threshold) {
    const bool left = position > threshold;
    const float facing = left ? 1.0f : -1.0f;
    if (engine::Node* node = engine::SlotOf(sliderRtf, bubble)) {
        const engine::Vec3 scale = node->LocalScale();
        node->SetLocalScale({facing, scale.y, scale.z});
        node->SetAnchoredPosition(left ? kBubbleLeft : kBubbleRight);
    }
    if (engine::Text* text = engine::SlotOf(sliderTxt, label)) {
        const engine::Vec3 scale = text->GetNode().LocalScale();
        text->GetNode().SetLocalScale({facing, scale.y, scale.z});
    }
}

void TableCreatePanel::createTalbe() {
    TableList* list = TableList::instance.Get();
    if (!list) {
        engine::Log::Warning("TableCreatePanel: no table list to create the table from");
        return;
    }
    const engine::Slider* bet = Slot(CreateSlider::BetLevel);
    const engine::Slider* max_bet = Slot(CreateSlider::MaxBet);
    const engine::Toggle* four = engine::SlotOf(tog, CreateToggle::FourPlayers);
    list->CreateFromPanel(bet ? static_cast<int>(bet->Value()) : 0,
                          max_bet ? static_cast<int>(max_bet->Value()) : 0, four && four->IsOn());
}

}  // namespace lobby

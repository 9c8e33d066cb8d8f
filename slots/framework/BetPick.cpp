#include "slots/framework/BetPick.h"

#include <optional>

#include "core/SessionData.h"
#include "engine/Binder.h"
#include "engine/ui/Text.h"
#include "shell/MoneyManager.h"
#include "slots/framework/CountUp.h"
#include "slots/framework/Pots.h"
#include "slots/framework/SlotViews.h"

namespace slots {

void BetPick::Bind(engine::Binder& b) {
    b.Ref("txtGiaTriHu100", txtGiaTriHu100);
    b.Ref("txtGiaTriHu500", txtGiaTriHu500);
    b.Ref("txtGiaTriHu1000", txtGiaTriHu1000);
    b.Ref("txtGiaTriHu10000", txtGiaTriHu10000);
    b.Ref("txtMoney", txtMoney);
}

void BetPick::CheckBindings(std::vector<engine::BindingProblem>& problems) const {
    if (!txtGiaTriHu100 || !txtGiaTriHu500 || !txtGiaTriHu1000 || !txtGiaTriHu10000) {
        problems.push_back({"txtGiaTriHu100", "needs the pot texts of the four levels"});
    }
    if (shows_balance_ && !txtMoney) problems.push_back({"txtMoney", "needs the balance text"});
}

engine::Text* BetPick::LevelText(std::size_t index) const {
    const std::array<const engine::Ref<engine::Text>*, 4> texts = {
        &txtGiaTriHu100, &txtGiaTriHu500, &txtGiaTriHu1000, &txtGiaTriHu10000};
    return index < texts.size() ? texts[index]->Get() : nullptr;
}

void BetPick::OnEnable() {
    engine::Ref<BetPick> self(this);
    token_ = core::SessionData::AddBetPickPotChangedHandler([self] {
        if (BetPick* pick = self.Get()) pick->OnPotChanged();
    });
}

void BetPick::OnDisable() {
    core::SessionData::RemoveBetPickPotChangedHandler(token_);
    token_ = 0;
}

void BetPick::Update() {
    if (!shows_balance_) return;
    if (shell::MoneyManager* money = shell::MoneyManager::instance.Get())
        kit::WriteText(txtMoney, money->FakeCoin());
}

void BetPick::OnPotChanged() {
    std::optional<core::IncomingPacket>& push = core::SessionData::BetPickPotChangedPacket;
    if (!push) return;
    core::IncomingPacket list = *push;  // a copy: every listener reads the push from its start
    const std::optional<std::vector<kit::PotPair>> pairs =
        kit::ReadGamePots(list, kGameCode, "MINIGAME.POT_CHANGED");
    if (!pairs) return;
    for (const kit::PotPair& pair : *pairs) {
        for (std::size_t i = 0; i < kLevels.size(); ++i) {
            if (pair.bet != kLevels[i]) continue;
            engine::Text* text = LevelText(i);
            kit::StartCountUp(*this, text, pots_[i], pair.pot, {kCountSeconds / 2, 1.0f, 0.0f});
            pots_[i] = pair.pot;
        }
    }
}

}  // namespace slots

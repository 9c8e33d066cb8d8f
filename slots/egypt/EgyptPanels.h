#pragma once

// The panels of the Egypt casino-game client:
//
//   SelectBet      the four bet levels of the server (their amounts in short
//                  form: 100, 500, 1K, 10K), trial play, and the way back to
//                  the lobby. Showing it asks the server for the levels
//                  (OpenSelectBetEvent); a choice hides it (CloseSelectBetEvent).
//                  A level the server did not send keeps its button locked.
//   SelectNumLine  the twenty line buttons (each named by its 0-based line),
//                  all / none / odd / even, Save and Cancel; it opens on the
//                  play screen's lines, and Save gives them back in the
//                  buttons' order (CloseSelectNumLineEvent after either).
//   History        the first history page; BirdGlory the glory board with its
//                  jackpot and big-win tabs: UIPanels, whose rows (of
//                  kit::HistoryRowView / GloryRowView) are built each time
//                  they are shown, so rows set while a panel is shown wait
//                  for its next showing.
//   Guide          closes itself.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MiniGameList.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "slots/framework/Betting.h"
#include "slots/framework/MiniGamePanels.h"

namespace engine {
class Button;
class Image;
class Node;
class RowList;
class Text;
}  // namespace engine

namespace slots {

class BirdManager;

class SelectBet final : public engine::Behaviour {
    ENGINE_COMPONENT(SelectBet)
  public:
    static constexpr std::int64_t kTrialBet = 10000;
    static constexpr std::size_t kLevelButtons = 4;

    SelectBet() = default;
    static inline engine::Ref<SelectBet> instanse;

    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    // The levels of a GET_INFO reply, level 1 first.
    void GetResult(const std::vector<std::int64_t>& levels);
    void ChooseLevel(int index);  // 0-based
    void OnClickTrial();
    void OnClickBack();

    bool isTrial = false;
    std::int64_t betSelected = 100;
    const std::vector<std::int64_t>& BetLevels() const { return betLevels; }

    engine::Event<> OpenSelectBetEvent, CloseSelectBetEvent;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Hide();

    engine::Ref<BirdManager> birdManager;
    std::vector<engine::Ref<engine::Text>> txts;     // txt1 .. txt4
    std::vector<engine::Ref<engine::Button>> btns;  // btn1 .. btn4
    std::vector<std::int64_t> betLevels;
};

class SelectNumLine final : public engine::Behaviour {
    ENGINE_COMPONENT(SelectNumLine)
  public:
    static constexpr const char* kSelected = "Selected";
    static constexpr const char* kDeselect = "Deselect";

    SelectNumLine() = default;
    void Bind(engine::Binder& b) override;
    void CheckBindings(std::vector<engine::BindingProblem>& problems) const override;

    void Toggle(int button);
    void SelectAll();
    void DeselectAll();
    void SelectOddNumber();
    void SelectEvenNumber();
    void SaveAndClose();
    void OnClickCancel();

    std::vector<int> listLine;
    bool isSave = false;
    bool ButtonSelected(std::size_t button) const { return choice_.Chosen(static_cast<int>(button)); }

    engine::Event<> CloseSelectNumLineEvent;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Close(bool save);
    void ShowButton(std::size_t button);
    void ShowAll();

    engine::Ref<BirdManager> birdManager;
    std::vector<engine::Ref<engine::Button>> btns;
    std::vector<engine::Ref<engine::Image>> spriteRenderers;
    std::vector<engine::Ref<engine::Text>> txtOfBtns;
    std::vector<std::string> spritesActive, spritesUnactive;
    std::vector<int> lineOfButton_;  // each button's line, from its name
    kit::LineChoice choice_;         // by button
};

class History final : public UIPanel {
    ENGINE_COMPONENT(History)
  public:
    History() = default;
    std::vector<core::SlotHistoryRow> panelLines;

  protected:
    void Show() override;
};

class BirdGlory final : public UIPanel {
    ENGINE_COMPONENT(BirdGlory)
  public:
    BirdGlory() = default;
    void Bind(engine::Binder& b) override;
    void Change_NoHu();
    void Change_ThangLon();

    std::vector<core::SlotGloryRow> panelLines;

  protected:
    void Show() override { ShowTab(true); }

  private:
    void ShowTab(bool jackpots);

    engine::Ref<engine::Node> btnNoHu, btnThangLon;  // their "Mark" child marks the chosen tab
};

class Guide final : public engine::Component {
    ENGINE_COMPONENT(Guide)
  public:
    Guide() = default;
    void Bind(engine::Binder& b) override;
    void Close();
};


}  // namespace slots

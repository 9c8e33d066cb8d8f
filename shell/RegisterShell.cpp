/*
 * Connects the shell's component types to the engine's registry in one pass. Each call passes a
 * type as a template argument, so this is where the component headers come together and where a
 * layout's type name gains a class behind it. The calls are independent: none uses a result of
 * another.
 */
#include "shell/ShellAnnouncements.h"
#include "shell/RegisterShell.h"

#include "engine/ComponentRegistry.h"
#include "shell/ChatBox.h"
#include "shell/CountUp.h"
#include "shell/ChatManager.h"
#include "shell/ChartControl.h"
#include "shell/DatePicker.h"
#include "shell/DialogAnimation.h"
#include "shell/EnterGameControl.h"
#include "shell/FloatingDrag.h"
#include "shell/LoadingControl.h"
#include "shell/MoneyManager.h"
#include "shell/MultiTouch.h"
#include "shell/PlayerInfoCard.h"
#include "shell/PlayerInfoControl.h"
#include "shell/PlayerRow.h"
#include "shell/PmControl.h"
#include "shell/ReportForm.h"
#include "shell/SettingControl.h"
#include "shell/SignInPanels.h"
#include "shell/SmallComponents.h"
#include "shell/SoundManager.h"

namespace shell {

// A new shell component needs its header included above and a line here before a scene or layout
// can name it. The registry is only borrowed for the length of the call.
void RegisterShellComponents(engine::ComponentRegistry& registry) {
    registry.Register<LoadingControl>();
    registry.Register<TextCountUp>();
    registry.Register<TopPlayerRow>();
    // This is the entry behind a layout's {"type": "PlayerRow"}; the refs beside that type are
    // then matched by the component's own Bind.
    registry.Register<PlayerRow>();
    registry.Register<ChatBox>();
    registry.Register<ChatManager>();
    registry.Register<SoundManager>();
    registry.Register<SoundButton>();
    registry.Register<MoneyManager>();
    registry.Register<EnterGameControl>();
    registry.Register<Touchable>();
    registry.Register<MultipleManager>();
    registry.Register<LoadingUIPanel>();
    registry.Register<DisconnectControl>();
    registry.Register<MyScrollView>();
    registry.Register<Other_1>();
    registry.Register<DestroyAfterSeconds>();
    registry.Register<WindowPlaceholder>();
    registry.Register<AssetBundleScene>();
    registry.Register<GUIScript>();
    registry.Register<DialogAnimation>();
    registry.Register<SignInPanels>();
    registry.Register<SettingControl>();
    registry.Register<DatePicker>();
    registry.Register<ChartControl>();
    registry.Register<PlayerInfoCard>();
    registry.Register<ReportForm>();
    // PmControl takes its input from the layout's "pmIpfs" list and offers DoSend and Close to the
    // buttons, so the layout depends on this entry.
    registry.Register<PmControl>();
    registry.Register<ShellAnnouncements>();
    registry.Register<EventRow>();
    registry.Register<PlayerInfoControl>();
    // The floating windows' drag (FloatingDrag.h).
    registry.Register<FatherDrag>();
    registry.Register<FatherDragFeast>();
    registry.Register<FatherDragPoker>();
    registry.Register<FatherDragZombie>();
    registry.Register<FatherDragObject>();
    registry.Register<Draggable>();
    registry.Register<MainDrag>();
    registry.Register<MainDragFeast>();
    registry.Register<MainDragPoker>();
    registry.Register<MainDragZombie>();
    registry.Register<UIDrag>();
    registry.Register<OneLineSlotDrag>();
    registry.Register<GetPointDragTopLeft>();
    registry.Register<GetPointDragTopMid>();
    registry.Register<GetPointDragTopRight>();
    registry.Register<GetPointDragBotLeft>();
    registry.Register<GetPointDragBotMid>();
    registry.Register<GetPointDragBotRight>();
    registry.Register<MinigameDrag>();
    // The qualifier is needed: without it this line would name the shell's own UIDrag, which is
    // registered above.
    registry.Register<utility::UIDrag>();
    registry.Register<DragCorrector>();
    registry.Register<DragThresholdUtil>();
    registry.Register<PressHandler>();
    registry.Register<BtnHoldEvent>();
}

}  // namespace shell

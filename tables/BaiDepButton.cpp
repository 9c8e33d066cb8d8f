/*
 * Sends the event button's two requests, shows their replies and lets the player drag the button
 * about. Each request goes through CommandPacket, so an unknown command ends in a log line and not
 * in an exception. The drag handlers move the node with the pointer and, on release, SnapToEdge
 * picks its resting place; the dragging flag they share tells buttonClick whether a press belongs
 * to a drag.
 */
#include "tables/BaiDepButton.h"

#include "core/AppUtils.h"
#include "core/CommandTable.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tables {

namespace {

// The packet of a command with no fields; null (and a log line) when the
// command table does not know the command.
std::optional<core::OutgoingPacket> CommandPacket(const std::string& command) {
    // Building the packet looks the command up and may throw, so construction and writing both sit
    // inside the try.
    try {
        core::OutgoingPacket packet(command);
        packet.WriteCommand();
        return packet;
    } catch (const core::UnknownCommandError& error) {
        engine::Log::Warning(std::string("Beautiful-hand button: ") + error.what() +
                             " Nothing is sent.");
        return std::nullopt;
    }
}

}  // namespace

void VuaBaiDepController::Awake() {
    // The static reference follows the controller that woke last.
    instance = this;
    canSent = false;
    if (engine::Button* b = button.Get()) b->OnClick().RemoveAllListeners();
}

void VuaBaiDepController::showBaiDep(const std::string& command) {
    if (std::optional<core::OutgoingPacket> packet = CommandPacket(command)) {
        core::Request(*this, *packet, [](core::IncomingPacket& reply) {
            core::AppUtils::ShowMessage(reply.ReadUnicodeString(), false);
        });
    }
    // Cleared even when no packet could be built, so canSent does not tell whether a request went
    // out.
    canSent = false;
}

void VuaBaiDepController::showRule() {
    if (std::optional<core::OutgoingPacket> packet = CommandPacket("BAIDEP.THELE")) {
        core::Request(*this, *packet, &VuaBaiDepController::onRules);
    }
}

void VuaBaiDepController::onRules(core::IncomingPacket& reply) {
    const std::int32_t count = reply.ReadInt32();
    std::string text;
    // A count of zero or less leaves the text empty, which then clears the rules panel.
    for (std::int32_t i = 0; i < count; ++i) text += reply.ReadUnicodeString();
    if (engine::Text* rules = rulesText.Get()) rules->SetText(text);
}

void VuaBaiDepController::PlayCanSentAnim() {
    canSent = false;
    if (engine::Animator* a = animator.Get()) a->SetBool("canSent", false);
}

void VuaBaiDepController::buttonClick() {
    // A click that arrives while the drag is still on leaves canSent as it was.
    if (!dragging) canSent = false;
}

// Half the width serves as the margin on both axes, so the button is treated as a square around
// its centre. With width 100 on a 1706 x 960 screen, a drop at (900, 950) rests at (1656, 910); a
// drop at exactly x = 853 goes left.
engine::Vec2 VuaBaiDepController::SnapToEdge(engine::Vec2 at, float width, engine::Vec2 screen) {
    const float half = width / 2;
    float y = at.y;
    if (y >= screen.y - half) y = screen.y - half;
    if (y <= half) y = half;
    const float x = at.x > screen.x / 2 ? screen.x - half : half;
    return {x, y};
}

void VuaBaiDepController::OnBeginDrag(const engine::PointerEvent&) {
    itemBeginDragged = &GetNode();
    dragStart = GetNode().WorldPosition();
    dragging = true;
}

void VuaBaiDepController::OnDrag(const engine::PointerEvent& event) {
    GetNode().SetWorldPosition({event.canvas_position.x, event.canvas_position.y, 0});
}

void VuaBaiDepController::OnEndDrag(const engine::PointerEvent&) {
    itemBeginDragged.Reset();
    const engine::Vec3 at = GetNode().WorldPosition();
    const float width = GetNode().Size().x;
    // The canvas is the screen here: world units are reference-canvas units.
    const engine::Vec2 rest = SnapToEdge({at.x, at.y}, width, {1706, 960});
    GetNode().SetWorldPosition({rest.x, rest.y, 0});
    dragging = false;
}

void VuaBaiDepController::Bind(engine::Binder& b) {
    b.Ref("button", button);
    b.Ref("animator", animator);
    b.Ref("rulesText", rulesText);
    b.Operation("showBaiDep", &VuaBaiDepController::showBaiDep);
    b.Operation("showRule", &VuaBaiDepController::showRule);
    b.Operation("closeRule", &VuaBaiDepController::closeRule);
    b.Operation("PlayCanSentAnim", &VuaBaiDepController::PlayCanSentAnim);
    b.Operation("buttonClick", &VuaBaiDepController::buttonClick);
}

}  // namespace tables

/*
 * Turns pointer events on one hand card into either a tap, which moves it between the lowered and
 * raised heights, or a held drag, which gives it a new place. A drag runs through OnBeginDrag,
 * OnDrag and OnEndDrag, and finishDrag then passes the start and end places to BoardManager.
 * placeholder_ ties these steps together: while it is set, the card counts as dragged, the click
 * handler ignores it and the board's layout skips it. Taps, drops and the board's layout move the
 * card through FlyTo, so a newer flight takes over from an older one.
 */
#include "tables/manboard/CardControl.h"

#include <vector>

#include "engine/Binder.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "tables/manboard/BoardManager.h"
#include "tables/manboard/ManBoardRules.h"

namespace tables::manboard {

namespace {
constexpr const char* kFlight = "flight";
}  // namespace

void CardControl::Awake() {
    ShowBorder(false);
}

void CardControl::OnDestroy() {
    // The placeholder is a child of the hand container, not of this card, so it would outlive a
    // card destroyed in mid-drag.
    if (engine::Node* placeholder = placeholder_.Get()) engine::Destroy(placeholder);
}

void CardControl::ShowBorder(bool shown) {
    if (engine::Node* node = border.Get()) node->SetActive(shown);
}

void CardControl::SetCatchesPointer(bool on) {
    if (auto* graphic = GetNode().GetComponent<engine::Graphic>()) graphic->SetRaycastTarget(on);
}

void CardControl::FlyTo(engine::Vec2 to, std::function<void()> landed) {
    engine::Node& node = GetNode();
    // Two flights at once would pull the card to two targets. Only the tween with this id is
    // ended; those of DoFade carry no id and run on.
    GetWorld().Tweens().Kill(this, kFlight);
    auto flight = engine::Tweens::AnchoredPosition(&node, to, kFlightSeconds).SetId(this, kFlight);
    if (landed) flight.OnComplete(std::move(landed));
}

// ---- taps -------------------------------------------------------------------

void CardControl::onClickMe() {
    const engine::Vec2 at = GetNode().AnchoredPosition();
    // Both the flag and the height must agree. A card passing y -60 is in neither window, so a
    // second tap during the flight does nothing; one at -88 lies between -90 and -85 and may rise.
    if (!realSelected && ManBoardRules::IsLoweredAtRest(at.y)) {
        realSelected = true;
        FlyTo({at.x, ManBoardRules::kRaisedY});
    } else if (realSelected && ManBoardRules::IsRaisedAtRest(at.y)) {
        realSelected = false;
        FlyTo({at.x, ManBoardRules::kLoweredY});
    }
}

void CardControl::pushCardUp() {
    engine::Ref<CardControl> self(this);
    // Unlike a tap, which sets realSelected before the flight, this sets it on landing, so a fire
    // during the 0.05 s leaves the card out. The Ref covers a card destroyed on the way.
    FlyTo({GetNode().AnchoredPosition().x, ManBoardRules::kRaisedY}, [self] {
        if (CardControl* card = self.Get()) card->realSelected = true;
    });
}

void CardControl::OnPointerClick(const engine::PointerEvent&) {
    // A drag's release is finished by the drag itself.
    if (IsDragged()) return;
    onClickMe();
}

// ---- press, hold and drag ---------------------------------------------------

void CardControl::OnPointerDown(const engine::PointerEvent&) {
    ShowBorder(true);
    pressed_ = true;
}

void CardControl::OnPointerUp(const engine::PointerEvent&) {
    ShowBorder(false);
    // The hold starts from zero at the next press. moved_ is left alone here because OnEndDrag
    // still has to read it.
    drag_allowed_ = false;
    hold_seconds_ = 0;
    pressed_ = false;
}

void CardControl::Update() {
    if (!pressed_) return;
    hold_seconds_ += GetWorld().GetTime().DeltaTime();
    // With frames of 0.1 s the sum passes 0.25 on the third frame, and the drag may carry the card
    // from then on.
    if (hold_seconds_ > kHoldSeconds) drag_allowed_ = true;
}

void CardControl::OnBeginDrag(const engine::PointerEvent& event) {
    engine::Node& node = GetNode();
    engine::Node* home = node.Parent();
    // The card is about to move into its grandparent, so both levels must exist. A placeholder
    // already set means a drag is under way, and starting again would overwrite its home and start
    // index.
    if (!home || !home->Parent() || placeholder_) return;
    ShowBorder(true);
    const engine::Vec3 at = node.WorldPosition();
    // Where the finger took the card: the card keeps under it.
    drag_offset_ = event.press_canvas_position - engine::Vec2{at.x, at.y};
    home_ = home;
    start_index_ = node.SiblingIndex();
    engine::Node* placeholder = GetWorld().CreateNode("Placeholder", home);
    placeholder->SetAnchors(node.AnchorMin(), node.AnchorMax());
    placeholder->SetPivot(node.Pivot());
    placeholder->SetSizeDelta(node.SizeDelta());
    placeholder->SetAnchoredPosition(node.AnchoredPosition());
    // The placeholder takes the card's own index while the card is still beside it. Once the card
    // is lifted out, the container has as many children as before and the others keep their
    // indexes.
    placeholder->SetSiblingIndex(start_index_);
    placeholder_ = placeholder;
    node.SetParent(home->Parent(), engine::KeepWorldPosition::Yes);
    node.SetAsLastSibling();
    SetCatchesPointer(false);
}

void CardControl::OnDrag(const engine::PointerEvent& event) {
    engine::Node* home = home_.Get();
    engine::Node* placeholder = placeholder_.Get();
    // Drag events that come before the hold is long enough are dropped without setting moved_, so
    // a short drag ends as a tap.
    if (!drag_allowed_ || !home || !placeholder) return;
    moved_ = true;
    isSelected = true;
    isClick = false;
    engine::Node& node = GetNode();
    const engine::Vec2 to = event.canvas_position - drag_offset_;
    node.SetWorldPosition({to.x, to.y, 0});
    std::vector<float> child_x;
    child_x.reserve(home->ChildCount());
    for (std::size_t i = 0; i < home->ChildCount(); ++i) child_x.push_back(home->Child(i)->WorldPosition().x);
    const int place = ManBoardRules::PlaceholderPlace(child_x, placeholder->SiblingIndex(), to.x);
    placeholder->SetSiblingIndex(place);
}

void CardControl::OnEndDrag(const engine::PointerEvent&) {
    engine::Node* home = home_.Get();
    engine::Node* placeholder = placeholder_.Get();
    if (!placeholder) return;
    // Read first: once the placeholder is sent to the end, its index no longer tells where the
    // card was dropped.
    const int place = placeholder->SiblingIndex();
    // Out of the container at once, so the card takes exactly its place.
    placeholder->SetAsLastSibling();
    GetWorld().DestroyImmediate(placeholder);
    // IsDragged() is false from here on, so the board's next layout includes this card again.
    placeholder_ = {};
    engine::Node& node = GetNode();
    if (home) {
        node.SetParent(home, engine::KeepWorldPosition::Yes);
        node.SetSiblingIndex(place);
    }
    SetCatchesPointer(true);
    ShowBorder(false);
    // The routine gets its own copy, because moved_ is reset now for the next drag while the
    // routine waits.
    const bool moved = moved_;
    moved_ = false;
    StartRoutine(finishDrag(moved, place));
}

engine::Routine CardControl::finishDrag(bool moved, int place) {
    co_await engine::WaitSeconds(kFinishSeconds);
    if (moved) {
        // OnDrag left isSelected true, so the flip ends at false.
        isSelected = !isSelected;
        realSelected = false;
        FlyTo({GetNode().AnchoredPosition().x, ManBoardRules::kLoweredY});
    } else {
        onClickMe();
    }
    // Called after a tap too, where both places are equal and the order stays. The layout that
    // follows reads realSelected, so that flag has to be settled first.
    BoardManager::changeCardInMyCardList(start_index_, place);
}

// ---- other looks ------------------------------------------------------------

void CardControl::backToDefault(engine::Node* parent) {
    engine::Node& node = GetNode();
    // With a null parent the card stays where it is. Its height and realSelected are not reset
    // here.
    if (parent) node.SetParent(parent, engine::KeepWorldPosition::Yes);
    node.SetLocalScale({1, 1, 1});
    node.SetLocalEulerAngles({0, 0, 0});
    node.SetActive(true);
    SetCatchesPointer(true);
    isFaded = false;
    isClick = false;
    isSelected = false;
}

void CardControl::DoFade() {
    engine::Node& node = GetNode();
    // The rise is relative to the present height: a raised card goes from y -38 to 32.
    engine::Tweens::AnchoredPosition(&node, node.AnchoredPosition() + kFadeOffset, 0.5f)
        .SetEase(engine::Ease::OutCirc);
    engine::Tweens::Scale(&node, 0.75f, 0.5f).SetEase(engine::Ease::OutCirc);
}

void CardControl::Bind(engine::Binder& b) {
    b.Ref("border", border);
    b.Value("realSelected", realSelected);
    b.Operation("onClickMe", &CardControl::onClickMe);
    b.Operation("pushCardUp", &CardControl::pushCardUp);
    b.Operation("DoFade", &CardControl::DoFade);
}

}  // namespace tables::manboard

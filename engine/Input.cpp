/*
 * Turns pointer, text and submit input into handler calls on the node tree. The public calls only
 * queue events; Process later delivers them in order, so callers see no effect until it runs. For
 * pointer events, each delivery updates that pointer's PointerState, hit-tests the tree and then
 * calls the nearest suitable handler from the hit node upwards. Press picks the pressed node and
 * the drag target, moves turn into a drag past a threshold, and release decides between click and
 * drop. Text and submit go to the selected component instead, which SetSelected changes.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// One input waiting for Process. Text events carry no meaningful pointer or position, and Submit
// carries no text either.
struct InputSystem::QueuedEvent {
    enum class Kind { Press, Move, Release, Text, Submit };
    Kind kind = Kind::Press;
    int pointer_id = 0;
    Vec2 position;  // screen
    std::string text;
};

// What one pointer has done since it appeared. Node links are Refs because handlers may destroy
// nodes between or during events, so each use must check Get() for null.
struct InputSystem::PointerState {
    int id = 0;
    bool down = false;
    Vec2 position;
    // The drag threshold is measured from here, not from the previous move, so many tiny moves
    // still add up to a drag.
    Vec2 press_position;
    Vec2 delta;
    Ref<Node> hit;
    std::vector<Ref<Node>> hovered;  // the nodes that got an enter, hit first, then its ancestors
    // The node that is owed an OnPointerUp; cleared early when a different node takes the drag.
    Ref<Node> pressed;
    // Chosen at press and kept until release, so a drag goes on after the pointer leaves the node.
    Ref<Node> drag_target;
    bool dragging = false;
    // True from the press until a drag begins or the pointer is released.
    bool eligible_for_click = false;
};

namespace {

// The enabled components on `node` that implement H and accept pointer events.
template <typename H>
std::vector<std::pair<Ref<Component>, H*>> HandlersOn(const Node* node) {
    // The Ref travels with the interface pointer because H* alone can't tell whether its component
    // still exists; check the Ref before using the handler.
    std::vector<std::pair<Ref<Component>, H*>> out;
    if (!node) return out;
    for (const auto& component : node->Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        H* handler = dynamic_cast<H*>(component.get());
        if (handler && handler->AcceptsPointerEvents()) out.emplace_back(component.get(), handler);
    }
    return out;
}

// The nearest node from `from` upwards that has an H.
template <typename H>
Node* FindHandlerNode(Node* from) {
    // The search includes `from` itself; a null `from` gives null.
    for (Node* n = from; n; n = n->Parent()) {
        if (!HandlersOn<H>(n).empty()) return n;
    }
    return nullptr;
}

// Calls `call` on every H of `node`; a handler that throws is logged and the
// others still run. Components destroyed by an earlier handler are skipped.
template <typename H, typename Call>
bool Execute(Node* node, const char* what, Call&& call) {
    // The list is fixed before the first call, so a component added by a handler isn't called in
    // this pass.
    auto handlers = HandlersOn<H>(node);
    for (auto& [ref, handler] : handlers) {
        Component* component = ref.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        try {
            call(*handler);
        } catch (const std::exception& e) {
            Log::Error(std::string(what) + " of " + std::string(component->TypeName()) + " on \"" +
                       component->GetNode().Path() + "\" failed: " + e.what());
        }
    }
    // Tells whether handlers were found, not whether they succeeded: one that threw or was skipped
    // still counts.
    return !handlers.empty();
}

// The event stops at the nearest node that has an H; ancestors further up don't get it. That node
// is returned even if its handler threw or destroyed itself.
template <typename H, typename Call>
Node* ExecuteHierarchy(Node* from, const char* what, Call&& call) {
    Node* target = FindHandlerNode<H>(from);
    if (target) Execute<H>(target, what, std::forward<Call>(call));
    return target;
}

// The determinant is the factor by which the transform scales area. A scale of 0.001 on both axes
// gives 1e-6 and still counts as visible; 0 on either axis gives 0.
bool IsDegenerate(const Node& node) {
    return std::fabs(node.WorldTransform().Determinant()) < 1e-12f;
}

bool IsHitCandidate(const Node& node, Vec2 canvas) {
    bool has_target = false;
    for (Graphic* graphic : node.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled() && graphic->RaycastTarget()) {
            has_target = true;
            break;
        }
    }
    return has_target && node.ContainsWorldPoint(canvas) && CanvasGroup::AllowsRaycasts(node);
}

// Walks depth first, a parent before its children, so hits come out in tree order and the caller
// must reverse them to get the topmost first. Each early return drops the whole branch.
void CollectHits(const Node& node, Vec2 canvas, std::vector<Node*>& out) {
    if (!node.ActiveInHierarchy() || node.IsDestroyPending()) return;
    // A node scaled to nothing (a window tweened to scale 0 and left shown)
    // covers no point, and neither does anything inside it.
    if (IsDegenerate(node)) return;
    // Outside a mask nothing below it can be hit.
    for (Mask* mask : node.GetComponents<Mask>()) {
        if (mask->Enabled() && !node.ContainsWorldPoint(canvas)) return;
    }
    // A node that isn't a candidate doesn't end the walk, since a child may reach outside its
    // parent's rectangle or have the only raycast target.
    if (IsHitCandidate(node, canvas)) out.push_back(const_cast<Node*>(&node));
    for (const auto& child : node.Children()) CollectHits(*child, canvas, out);
}

bool Contains(const std::vector<Node*>& nodes, const Node* node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {}
// Defined here because destroying the unique_ptrs in pointers_ needs the complete PointerState.
InputSystem::~InputSystem() = default;

// ---- queueing ----------------------------------------------------------------------

void InputSystem::Queue(QueuedEvent event) {
    // An event queued by a handler during Process lands in the next batch, not the running one.
    queue_.push_back(std::move(event));
}

void InputSystem::Press(Vec2 screen, int pointer_id) {
    Queue({QueuedEvent::Kind::Press, pointer_id, screen, {}});
}

void InputSystem::Move(Vec2 screen, int pointer_id) {
    Queue({QueuedEvent::Kind::Move, pointer_id, screen, {}});
}

void InputSystem::Release(Vec2 screen, int pointer_id) {
    Queue({QueuedEvent::Kind::Release, pointer_id, screen, {}});
}

void InputSystem::Drag(Vec2 from, Vec2 to, int steps, int pointer_id) {
    // At least one step keeps the division below valid and makes the last move land on `to`.
    steps = std::max(steps, 1);
    Press(from, pointer_id);
    for (int i = 1; i <= steps; ++i) {
        // From x = 0 to x = 100 in 4 steps, the moves land at 25, 50, 75 and 100; the start itself
        // gets only the press.
        Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), pointer_id);
    }
    Release(to, pointer_id);
}

// True means the press and release were queued, not that the node was clicked: the hit test at
// delivery may find another node on top. ClickProblem explains such cases.
bool InputSystem::Click(Node* node, int pointer_id) {
    if (!node || !node->ActiveInHierarchy()) {
        Log::Warning(node ? "Cannot click \"" + node->Path() + "\": it is hidden; show it first"
                          : std::string("Cannot click a missing node; check its path"));
        return false;
    }
    // The point is fixed now; if the node moves before Process runs, the click lands where it used
    // to be.
    const Vec2 screen = world_.CanvasToScreen(CentreOf(*node));
    Press(screen, pointer_id);
    Release(screen, pointer_id);
    return true;
}

void InputSystem::Type(std::string text) {
    Queue({QueuedEvent::Kind::Text, 0, {}, std::move(text)});
}

void InputSystem::Submit() {
    Queue({QueuedEvent::Kind::Submit, 0, {}, {}});
}

void InputSystem::PressAtCanvas(Vec2 canvas, int pointer_id) {
    Press(world_.CanvasToScreen(canvas), pointer_id);
}

void InputSystem::MoveAtCanvas(Vec2 canvas, int pointer_id) {
    Move(world_.CanvasToScreen(canvas), pointer_id);
}

void InputSystem::ReleaseAtCanvas(Vec2 canvas, int pointer_id) {
    Release(world_.CanvasToScreen(canvas), pointer_id);
}

void InputSystem::DragOnCanvas(Vec2 from, Vec2 to, int steps, int pointer_id) {
    Drag(world_.CanvasToScreen(from), world_.CanvasToScreen(to), steps, pointer_id);
}

// ---- queries -------------------------------------------------------------------------

std::vector<Node*> InputSystem::HitsAtCanvas(Vec2 canvas) const {
    std::vector<Node*> hits;
    for (Node* root : world_.Roots()) CollectHits(*root, canvas, hits);
    std::reverse(hits.begin(), hits.end());  // last drawn first
    return hits;
}

std::vector<Node*> InputSystem::HitsAt(Vec2 screen) const {
    return HitsAtCanvas(world_.ScreenToCanvas(screen));
}

Node* InputSystem::TopHitAtCanvas(Vec2 canvas) const {
    std::vector<Node*> hits = HitsAtCanvas(canvas);
    return hits.empty() ? nullptr : hits.front();
}

// Gives a canvas point, so it must pass through CanvasToScreen before being queued.
Vec2 InputSystem::CentreOf(const Node& node) {
    return WorldPointOfRect(node, {0.5f, 0.5f});
}

// An empty result means that a pointer at the node's centre hits the node or something inside it.
std::string InputSystem::ClickProblem(const Node& node) const {
    if (!node.ActiveInHierarchy()) {
        return node.ActiveSelf() ? "it is hidden (a parent is inactive)" : "it is hidden";
    }
    const Vec2 centre = CentreOf(node);
    const Node* hit = TopHitAtCanvas(centre);
    // A hit on a descendant counts, because handlers are searched upwards from the hit: a label
    // inside a button still leads to the button.
    if (hit && (hit == &node || hit->IsChildOf(&node))) return {};
    char point[64];
    std::snprintf(point, sizeof point, "(%.1f, %.1f)", centre.x, centre.y);
    if (!hit) {
        return std::string("nothing catches the pointer at ") + point +
               "; give it an Image or Text with raycastTarget on";
    }
    return "\"" + hit->Path() + "\" lies on top of " + point;
}

int InputSystem::TouchCount() const {
    return static_cast<int>(touch_order_.size());
}

// The index follows the order of pressing, not the pointer id, and shifts when a finger lifts.
// With fingers 5 and 7 down, index 0 is 5; once 5 lifts, index 0 is 7.
std::optional<Touch> InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return std::nullopt;
    const int id = touch_order_[static_cast<std::size_t>(index)];
    for (const auto& state : pointers_) {
        if (state->id == id)
            return Touch{id, state->position, world_.ScreenToCanvas(state->position)};
    }
    return std::nullopt;
}

bool InputSystem::IsPointerDown(int pointer_id) const {
    for (const auto& state : pointers_) {
        if (state->id == pointer_id) return state->down;
    }
    return false;
}

bool InputSystem::AnyPointerDown() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& s) { return s->down; });
}

// ---- selection -------------------------------------------------------------------------

void InputSystem::SetSelected(Component* component) {
    Component* old = selected_.Get();
    // Selecting the current component again runs no hooks, so an edit in progress isn't restarted.
    if (old == component) return;
    // The new selection is in place before the hooks run, so a hook that asks sees it.
    selected_ = component;
    // dynamic_cast of null gives null, so having no old or no new selection just skips that hook.
    // A throwing OnDeselect doesn't keep OnSelect from running.
    if (auto* handler = dynamic_cast<SelectHandler*>(old)) {
        try {
            handler->OnDeselect();
        } catch (const std::exception& e) {
            Log::Error("OnDeselect of " + std::string(old->TypeName()) + " failed: " + e.what());
        }
    }
    if (auto* handler = dynamic_cast<SelectHandler*>(component)) {
        try {
            handler->OnSelect();
        } catch (const std::exception& e) {
            Log::Error("OnSelect of " + std::string(component->TypeName()) +
                       " failed: " + e.what());
        }
    }
}

// ---- delivery ---------------------------------------------------------------------------

void InputSystem::Process() {
    // A handler that calls Process gets an immediate return; the outer call goes on with its
    // batch.
    if (processing_) return;
    processing_ = true;
    std::vector<QueuedEvent> events;
    // Swapping the queue out lets handlers queue more input without disturbing the loop over this
    // batch.
    events.swap(queue_);
    for (const QueuedEvent& event : events) {
        switch (event.kind) {
            case QueuedEvent::Kind::Press:
                HandlePress(event.pointer_id, event.position);
                break;
            case QueuedEvent::Kind::Move:
                HandleMove(event.pointer_id, event.position);
                break;
            case QueuedEvent::Kind::Release:
                HandleRelease(event.pointer_id, event.position);
                break;
            case QueuedEvent::Kind::Text:
                HandleText(event.text, false);
                break;
            case QueuedEvent::Kind::Submit:
                HandleText({}, true);
                break;
        }
    }
    processing_ = false;
}

// The pointer stays valid while pointers_ grows, since the vector holds unique_ptrs, but it
// dangles once a touch's release erases the state.
InputSystem::PointerState* InputSystem::FindState(int pointer_id) {
    for (auto& state : pointers_) {
        if (state->id == pointer_id) return state.get();
    }
    return nullptr;
}

void InputSystem::UpdatePosition(PointerState& state, Vec2 screen) {
    // Must come before the position is overwritten: going from (10, 10) to (13, 14) gives (3, 4).
    state.delta = screen - state.position;
    state.position = screen;
    last_position_ = screen;
}

// A snapshot with raw node pointers. Later changes to the state don't reach it, so callers build a
// new event after changing what handlers should see.
PointerEvent InputSystem::MakeEvent(const PointerState& state) const {
    PointerEvent event;
    event.pointer_id = state.id;
    event.position = state.position;
    event.canvas_position = world_.ScreenToCanvas(state.position);
    event.press_position = state.press_position;
    event.press_canvas_position = world_.ScreenToCanvas(state.press_position);
    event.delta = state.delta;
    const float scale = world_.CanvasScale();
    // At scale 2 a screen delta of 10 is 5 canvas units. A scale of 0 or less can't be divided by,
    // so the screen delta is passed on unchanged.
    event.canvas_delta = scale > 0 ? state.delta / scale : state.delta;
    event.hit = state.hit.Get();
    event.pressed = state.pressed.Get();
    event.dragged = state.drag_target.Get();
    event.dragging = state.dragging;
    event.eligible_for_click = state.eligible_for_click;
    return event;
}

// Compares the old chain of hovered nodes with the new one and notifies only the difference.
// Moving from one button to its sibling in a panel exits the first and enters the second; the
// panel, in both chains, hears nothing.
void InputSystem::UpdateHover(PointerState& state, Node* hit) {
    state.hit = hit;
    std::vector<Node*> chain;
    for (Node* n = hit; n; n = n->Parent()) chain.push_back(n);
    std::vector<Node*> old;
    for (const Ref<Node>& ref : state.hovered) {
        if (Node* n = ref.Get()) old.push_back(n);
    }
    state.hovered.clear();
    for (Node* n : chain) state.hovered.emplace_back(n);

    const PointerEvent event = MakeEvent(state);
    // Kept as Refs because an exit or enter handler may destroy a node further down the list;
    // Execute does nothing for a null node.
    std::vector<Ref<Node>> exits, enters;
    for (Node* n : old) {
        if (!Contains(chain, n)) exits.emplace_back(n);
    }
    for (Node* n : chain) {
        if (!Contains(old, n)) enters.emplace_back(n);
    }
    for (const Ref<Node>& ref : exits) {
        Execute<PointerExitHandler>(ref.Get(), "OnPointerExit",
                                    [&](PointerExitHandler& h) { h.OnPointerExit(event); });
    }
    for (const Ref<Node>& ref : enters) {
        Execute<PointerEnterHandler>(ref.Get(), "OnPointerEnter",
                                     [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
    }
}

void InputSystem::HandlePress(int pointer_id, Vec2 screen) {
    PointerState* state = FindState(pointer_id);
    if (state && state->down) HandleRelease(pointer_id, state->position);  // a lost release
    // With multi-touch off, a second pointer is remembered as ignored, so that its moves and
    // release are swallowed too.
    if (!multi_touch_enabled_ && AnyPointerDown()) {
        ignored_pointers_.push_back(pointer_id);
        return;
    }
    // Looked up again because the forced release above erases a touch's state.
    state = FindState(pointer_id);
    if (!state) {
        pointers_.push_back(std::make_unique<PointerState>());
        state = pointers_.back().get();
        state->id = pointer_id;
        // Set before UpdatePosition so that a new pointer starts with a zero delta instead of a
        // jump from the origin.
        state->position = screen;
    }
    UpdatePosition(*state, screen);
    if (pointer_id != kMousePointerId) touch_order_.push_back(pointer_id);

    Node* hit = TopHitAtCanvas(world_.ScreenToCanvas(screen));
    UpdateHover(*state, hit);

    // A press outside the selected widget deselects it (an input field ends its edit).
    if (Component* selected = selected_.Get()) {
        // Nodes are compared, not components, and the search climbs from the hit, so pressing a
        // child of the selected field normally keeps the selection.
        if (FindHandlerNode<SelectHandler>(hit) != &selected->GetNode()) SetSelected(nullptr);
    }

    state->down = true;
    state->press_position = screen;
    state->eligible_for_click = true;
    state->dragging = false;
    state->pressed.Reset();
    state->drag_target.Reset();

    // Built after the press fields are reset, so OnPointerDown sees this press's position, but
    // `pressed` and `dragged` are still null in it.
    const PointerEvent event = MakeEvent(*state);
    Node* pressed = ExecuteHierarchy<PointerDownHandler>(
        hit, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(event); });
    // Without a down handler the click target still counts as pressed.
    if (!pressed) pressed = FindHandlerNode<PointerClickHandler>(hit);
    state->pressed = pressed;

    // Independent of `pressed`: on a button in a scrolling list, the button can be pressed while
    // the list becomes the drag target.
    state->drag_target = FindHandlerNode<DragHandler>(hit);
    if (Node* drag = state->drag_target.Get()) {
        // A fresh event, since `pressed` and `dragged` were only just set.
        const PointerEvent drag_event = MakeEvent(*state);
        Execute<InitializePotentialDragHandler>(
            drag, "OnInitializePotentialDrag",
            [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(drag_event); });
    }
}

void InputSystem::HandleMove(int pointer_id, Vec2 screen) {
    if (std::find(ignored_pointers_.begin(), ignored_pointers_.end(), pointer_id) !=
        ignored_pointers_.end()) {
        return;
    }
    PointerState* state = FindState(pointer_id);
    if (!state) {
        // Only the mouse hovers without a press; a touch exists between press and release.
        if (pointer_id != kMousePointerId) return;
        pointers_.push_back(std::make_unique<PointerState>());
        state = pointers_.back().get();
        state->id = pointer_id;
        state->position = screen;
    }
    UpdatePosition(*state, screen);
    UpdateHover(*state, TopHitAtCanvas(world_.ScreenToCanvas(screen)));
    if (!state->down) return;

    Node* drag = state->drag_target.Get();
    // Without a drag target no drag begins, so the press stays eligible for a click however far
    // the pointer travels.
    if (!drag) return;
    if (!state->dragging) {
        // Measured in canvas units, so the threshold scales with the screen: with a threshold of
        // 10 and a canvas scale of 2, the pointer must travel 20 screen units.
        const Vec2 travel =
            world_.ScreenToCanvas(screen) - world_.ScreenToCanvas(state->press_position);
        if (travel.Length() < drag_threshold_) return;
        state->dragging = true;
        // Not restored if the pointer returns to its start, so a press that became a drag can't
        // end as a click.
        state->eligible_for_click = false;
        const PointerEvent begin = MakeEvent(*state);
        Execute<BeginDragHandler>(drag, "OnBeginDrag",
                                  [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
        // The pressed object lets go when another one takes the drag (a button in a list).
        Node* pressed = state->pressed.Get();
        // When the same node is pressed and dragged it keeps the press and gets OnPointerUp at
        // release instead.
        if (pressed && pressed != drag) {
            Execute<PointerUpHandler>(pressed, "OnPointerUp",
                                      [&](PointerUpHandler& h) { h.OnPointerUp(begin); });
            state->pressed.Reset();
        }
    }
    // Read again because OnBeginDrag may have destroyed the target. The move that starts a drag
    // delivers OnDrag as well.
    if (Node* target = state->drag_target.Get()) {
        const PointerEvent event = MakeEvent(*state);
        Execute<DragHandler>(target, "OnDrag", [&](DragHandler& h) { h.OnDrag(event); });
    }
}

void InputSystem::HandleRelease(int pointer_id, Vec2 screen) {
    if (auto it = std::find(ignored_pointers_.begin(), ignored_pointers_.end(), pointer_id);
        it != ignored_pointers_.end()) {
        ignored_pointers_.erase(it);
        return;
    }
    PointerState* state = FindState(pointer_id);
    // A release without a matching press does nothing.
    if (!state || !state->down) return;
    UpdatePosition(*state, screen);
    Node* hit = TopHitAtCanvas(world_.ScreenToCanvas(screen));
    state->hit = hit;
    // Built before the state is cleared, so the up, click, drop and end-drag handlers still see
    // the pressed and dragged nodes and the dragging flag.
    const PointerEvent event = MakeEvent(*state);

    if (Node* pressed = state->pressed.Get()) {
        Execute<PointerUpHandler>(pressed, "OnPointerUp",
                                  [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    }
    // Read again, since OnPointerUp may have destroyed the node.
    Node* pressed = state->pressed.Get();
    Node* click_target = FindHandlerNode<PointerClickHandler>(hit);
    // A click needs the release to lead to the same node as the press: pressing button A and
    // releasing over button B clicks neither.
    if (pressed && pressed == click_target && state->eligible_for_click) {
        Execute<PointerClickHandler>(pressed, "OnPointerClick",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    } else if (state->dragging) {
        ExecuteHierarchy<DropHandler>(hit, "OnDrop", [&](DropHandler& h) { h.OnDrop(event); });
    }
    if (state->dragging) {
        // OnEndDrag follows OnDrop, so the drop target acts before the dragged node cleans up.
        if (Node* drag = state->drag_target.Get()) {
            Execute<EndDragHandler>(drag, "OnEndDrag",
                                    [&](EndDragHandler& h) { h.OnEndDrag(event); });
        }
    }

    // Cleared before the hover update, so enter and exit handlers see a pointer that is no longer
    // pressed or dragging.
    state->down = false;
    state->dragging = false;
    state->eligible_for_click = false;
    state->pressed.Reset();
    state->drag_target.Reset();
    std::erase(touch_order_, pointer_id);
    if (pointer_id == kMousePointerId) {
        UpdateHover(*state, hit);
    } else {
        // A lifted finger hovers nothing.
        UpdateHover(*state, nullptr);
        // Ends the state's life; a later press with this id starts from a new one. The mouse keeps
        // its state so that it can go on hovering.
        std::erase_if(pointers_, [pointer_id](const auto& s) { return s->id == pointer_id; });
    }
}

void InputSystem::HandleText(const std::string& text, bool submit) {
    Component* selected = selected_.Get();
    auto* handler = dynamic_cast<TextInputHandler*>(selected);
    // A null selection also gives a null handler, so `selected` is only dereferenced when it
    // exists.
    if (!handler || !selected->IsActiveAndEnabled()) {
        Log::Warning("Typed text went nowhere: no input field is selected; click one first");
        return;
    }
    // Catching here lets the remaining events of the batch be delivered after a failing text
    // handler.
    try {
        if (submit) {
            handler->OnTextSubmit();
        } else {
            handler->OnTextInput(text);
        }
    } catch (const std::exception& e) {
        Log::Error("Text input of " + std::string(selected->TypeName()) + " failed: " + e.what());
    }
}

}  // namespace engine

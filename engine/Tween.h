#pragma once

// Tweens: a value of a node or a widget moves from where it is to a goal over
// a time, along an easing curve.
//
//   Tweens::Scale(panel, 1.0f, 0.25f).SetEase(Ease::OutBack);                 // pop-in
//   Tweens::Scale(panel, 0.0f, 0.25f).SetEase(Ease::InBack)
//       .OnComplete([panel = Ref<Node>(panel)] { if (panel) panel->SetActive(false); });
//   Tweens::Jump(coin, target, 400, 1, 1.0f).SetEase(Ease::OutCubic).SetId(this, "vol3");
//   Tweens::Value<int64_t>(label, 0, win, 1.5f, [label](int64_t v) { ... }).SetId(this, "count");
//   Tweens::Scale(door, 1.2f, 0.125f).SetLoops(1500, LoopType::Yoyo).SetId(this, "doorPulse");
//   Tweens::LocalRotate(light, {0, 0, -360}, 5, RotateMode::Beyond360)       // a full turn,
//       .SetEase(Ease::Linear).SetLoops(kEndlessLoops);                      // for ever
//   Tweens::ShakeScale(button, 0.25f, 1.0f, 10, 90);
//   Tweens::Color(image, Color::Clear(), 0.3f);  Tweens::Alpha(canvas_group, 0, 0.2f);
//   Tweens::VerticalNormalizedPosition(chat_scroll, 0, 0.25f).SetId(this, "scroll");
//   world.Tweens().Kill(this, "count");  Kill(node);  Kill(node, /*complete=*/true);
//   world.Tweens().IsTweening(node);  PauseAll();  ResumeAll();
//
// Making a tween
//   Every factory in Tweens:: starts the tween at once in the world of its
//   target and returns a TweenHandle; set its options on that handle in the
//   same frame (they read well chained). A missing (null) target gives an
//   empty handle, whose setters do nothing, and a log line.
//
// Time
//   The clock and the curve are separate. A tween's time accumulates in one
//   place (TweenSystem::Advance, the tween stage of the frame) from the frame
//   time of its clock: game time by default, which stands still at time scale
//   0, or real time with SetClock(TweenClock::Real). The effect is then shown
//   for an eased progress computed from that time; effects never see time.
//   A tween's time begins at the frame it was made in: one made in an Update
//   (or a routine, or before the first frame) shows its start in that frame's
//   tween stage and has moved by one frame time in the next frame. A tween
//   made during the tween stage itself (in a callback) starts in the next
//   frame. Under the fixed test clock everything is deterministic (shakes draw
//   from engine::Random, which tests seed).
//
// Start values
//   The value a tween starts from is read when the tween first plays, after its
//   delay, not when it is made; so "place the copy at start, then move it" and
//   "move it, then place it at start" in the same frame both move from start.
//   Value(target, from, to, ...) starts from `from`. SetRelative() makes the
//   goal an offset from the start value.
//
// Curve
//   kDefaultEase (OutQuad) unless SetEase says otherwise; sequences and shakes
//   default to Linear (a sequence's parts carry their own eases, and a shake's
//   fade is built into its path). Eases are the pure functions of Ease.h.
//
// Loops
//   SetLoops(n, type): n passes (kEndlessLoops, -1, for no end). Restart plays
//   each pass from the start, Yoyo plays every second pass backwards (along the
//   mirrored curve), Incremental moves the start and the goal on by the change
//   of one pass each time. OnStepComplete runs after every pass, OnComplete
//   once after the last. At most kMaxPassesPerFrame passes complete in one
//   frame (time beyond them is dropped), so a tiny duration cannot stall the
//   frame.
//
// Ids, targets and control
//   SetId(owner, id) gives a tween a text id that belongs to `owner` (the
//   screen or component that made it, usually `this`): Kill(owner, id) and
//   the other id queries find only the tweens of that owner, so two screens
//   that both call a tween "scaleText" never reach each other's. Ids need not
//   be unique within an owner (a whole group can share one). Kill, Complete,
//   Restart and IsTweening take an owner and an id, or a target.
//   A target that is a Node also answers for the tweens of its components; a
//   component answers for its own. Kill(x) stops at once without callbacks;
//   Kill(x, true) (= Complete(x)) jumps to the end value (the end of the last
//   pass; for an endless tween, of the current pass) and runs OnComplete.
//   Restart(x) rewinds a running tween to its start and replays it, delay and
//   all. IsTweening counts paused tweens too. PauseAll/ResumeAll pause and
//   resume every tween that exists now (tweens made later play). A
//   tween keeps playing while its node is inactive (screens tween a window's
//   scale before they show it).
//
// Targets
//   A tween reaches its target only through a weak handle. When the target is
//   destroyed the tween ends quietly: no callbacks, no more writes. Callbacks
//   are free to destroy targets, start, kill or restart tweens; an exception
//   thrown by one is logged and stops that tween.
//
// Sequences
//   Tweens::Sequence(owner) strings tweens together on one timeline: Append
//   (after everything so far), Join (together with the last appended),
//   Insert (at a time), AppendInterval (a pause), AppendCallback/InsertCallback
//   (a call at a point of the timeline). Each part reads its start value when
//   the timeline reaches it. The sequence is steered as one tween (id, loops,
//   kill, complete); its parts belong to it and cannot be found by id or target
//   on their own. A part whose target is destroyed is skipped; the sequence
//   ends quietly only when its own owner (if any) is destroyed. Build a
//   sequence in the frame it is made; parts must be fresh tweens.
//
// Widgets
//   Colour, alpha and scroll tweens are templates over the widget type:
//   Color(w, ...) uses w->Color()/SetColor(), Alpha(w, ...) uses
//   w->Alpha()/SetAlpha() when the widget has them (CanvasGroup, Image, Text)
//   and the alpha of w->Color() otherwise, NormalizedPosition(w, ...) uses
//   w->NormalizedPosition()/SetNormalizedPosition() (ScrollRect), and
//   VerticalNormalizedPosition/HorizontalNormalizedPosition the accessors of
//   one axis by those names.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class World;
class Node;
class TweenHandle;
class SequenceHandle;

enum class LoopType { Restart, Yoyo, Incremental };
// Which frame time moves a tween: game time (scaled) or real time.
enum class TweenClock { Game, Real };
// How Euler rotations travel. Shortest turns each axis the short way (at most
// 180 degrees) to the goal's angle; Beyond360 moves the angles as plain numbers,
// so a goal of -360 from 0 turns a full circle and larger goals turn several.
// Both read the start angles wrapped into [0, 360), as a renderer would report
// them, so spinning a wheel twice turns it both times.
enum class RotateMode { Shortest, Beyond360 };
// Whether a shake calms down towards its end.
enum class ShakeFade { Out, None };

inline constexpr int kEndlessLoops = -1;
inline constexpr int kMaxPassesPerFrame = 100;

// ---- effects ---------------------------------------------------------------

struct EffectOptions {
    bool relative = false;  // the goal is an offset from the start
    bool snap = false;      // written values are rounded to whole numbers
};

// What a tween does to its target, for an eased progress. The tween system
// owns the time; an effect only reads its start state once and then shows any
// progress it is asked for, forwards or backwards. Write new effects by
// deriving from it and passing them to TweenSystem::Add.
class TweenEffect {
public:
    virtual ~TweenEffect() = default;
    // Reads the start state; called once, when the tween first plays.
    virtual void Begin(const EffectOptions& options) = 0;
    // Shows eased progress `eased` (0: start, 1: goal; eases may overshoot)
    // after `increments` whole passes of an incremental loop.
    virtual void Apply(float eased, int increments, const EffectOptions& options) = 0;
};

// Interpolation, offset and rounding of one value type. Provided for float,
// double, the integer types, Vec2, Vec3 and Color; specialise for others.
template <typename T>
struct TweenValue;

template <std::floating_point T>
struct TweenValue<T> {
    static T Lerp(T a, T b, double t) {
        if (t == 0) return a;
        if (t == 1) return b;
        return static_cast<T>(a + (static_cast<double>(b) - a) * t);
    }
    static T Add(T a, T b) { return a + b; }
    static T Snap(T v) { return std::round(v); }
};

template <std::integral T>
struct TweenValue<T> {
    // Computed in long double and saturated, so a count-up of a large Int64
    // amount neither loses its low digits nor overflows on an overshoot.
    static T Lerp(T a, T b, double t) {
        if (t == 0) return a;
        if (t == 1) return b;
        long double v = static_cast<long double>(a) +
                        (static_cast<long double>(b) - static_cast<long double>(a)) * t;
        return Saturate(std::roundl(v));
    }
    static T Add(T a, T b) {
        return Saturate(static_cast<long double>(a) + static_cast<long double>(b));
    }
    static T Snap(T v) { return v; }

private:
    static T Saturate(long double v) {
        constexpr long double lo = static_cast<long double>(std::numeric_limits<T>::min());
        constexpr long double hi = static_cast<long double>(std::numeric_limits<T>::max());
        if (!(v > lo)) return std::numeric_limits<T>::min();  // also NaN
        if (v >= hi) return std::numeric_limits<T>::max();
        return static_cast<T>(v);
    }
};

template <>
struct TweenValue<Vec2> {
    static Vec2 Lerp(Vec2 a, Vec2 b, double t) {
        return {TweenValue<float>::Lerp(a.x, b.x, t), TweenValue<float>::Lerp(a.y, b.y, t)};
    }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
    static Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }
};

template <>
struct TweenValue<Vec3> {
    static Vec3 Lerp(Vec3 a, Vec3 b, double t) {
        return {TweenValue<float>::Lerp(a.x, b.x, t), TweenValue<float>::Lerp(a.y, b.y, t),
                TweenValue<float>::Lerp(a.z, b.z, t)};
    }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
    static Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(Color a, Color b, double t) {
        using F = TweenValue<float>;
        return {F::Lerp(a.r, b.r, t), F::Lerp(a.g, b.g, t), F::Lerp(a.b, b.b, t),
                F::Lerp(a.a, b.a, t)};
    }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Snap(Color v) { return v; }
};

// A value read through a getter (or given) and written through a setter.
template <typename T>
class ValueEffect final : public TweenEffect {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // Starts from the getter's value when the tween first plays.
    ValueEffect(Getter getter, Setter setter, T to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
    // Starts from `from`.
    ValueEffect(T from, T to, Setter setter) : setter_(std::move(setter)), start_(from), to_(to) {}

    void Begin(const EffectOptions& options) override {
        if (getter_) start_ = getter_();
        end_ = options.relative ? TweenValue<T>::Add(start_, to_) : to_;
    }
    void Apply(float eased, int increments, const EffectOptions& options) override {
        T value = TweenValue<T>::Lerp(start_, end_, static_cast<double>(eased) + increments);
        if (options.snap) value = TweenValue<T>::Snap(value);
        if (setter_) setter_(value);
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T to_{};
    T end_{};
};

// ---- system ----------------------------------------------------------------

// The world's tweens. World advances them once per frame; game code reaches
// them through world.Tweens() and the Tweens:: factories.
class TweenSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The tween stage of the frame.
    void Advance();

    // Starts a tween of `effect` bound to `target` (null: bound to nothing,
    // it then runs to its end whatever happens; prefer a target).
    TweenHandle Add(Object* target, std::unique_ptr<TweenEffect> effect, float duration);
    SequenceHandle AddSequence(Object* target);

    // Each returns how many tweens it affected. An id is looked up among
    // the ids its owner gave (see SetId).
    int Kill(const Object* owner, std::string_view id, bool complete = false);
    // (A literal id must not turn into the `complete` flag of Kill(target).)
    int Kill(const Object* owner, const char* id, bool complete = false) {
        return Kill(owner, std::string_view(id), complete);
    }
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const Object* owner, std::string_view id) { return Kill(owner, id, true); }
    int Complete(const Object* target) { return Kill(target, true); }
    int Restart(const Object* owner, std::string_view id);
    int Restart(const Object* target);
    bool IsTweening(const Object* owner, std::string_view id) const;
    bool IsTweening(const Object* target) const;
    void PauseAll();
    void ResumeAll();

    // Tweens that have not ended (sequence parts not counted).
    std::size_t ActiveCount() const;

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    struct Entry;
    struct Item;
    enum class Placement { Append, Join, Insert };

    Entry* Find(std::uint64_t serial) const;
    Entry& NewEntry(Object* target);
    bool TargetAlive(const Entry& entry) const;
    bool Matches(const Entry& entry, const Object* target) const;
    static bool HasId(const Entry& entry, const Object* owner, std::string_view id);
    template <typename Match>
    int KillWhere(Match&& match, bool complete);
    template <typename Match>
    int RestartWhere(Match&& match);
    template <typename Action>
    void Guarded(Entry& entry, Action&& action);
    // Runs a callback; false (and the tween ended) when it threw.
    bool Call(Entry& entry, const std::function<void()>& callback);

    // The clock: time in, position out.
    void Step(Entry& entry, double dt);
    bool Begin(Entry& entry);
    void MoveTo(Entry& entry, double position, bool fire);
    // True when a callback ended or restarted the tween, or its target went away.
    bool Interrupted(const Entry& entry, std::uint32_t restarts) const;
    double PassDuration(const Entry& entry) const;
    double Span(const Entry& entry) const;
    // The curve: position in a pass in, effect shown.
    void ApplyAt(Entry& entry, int pass, double fraction, bool fire);
    void ApplySequence(Entry& sequence, int pass, double fraction, bool fire);
    void DriveItem(Item& item, double time, bool fire);
    void Rewind(Entry& entry);     // shows the start and plays from it again
    void ShowStart(Entry& entry);  // shows the start; a sequence also resets its calls
    void Finish(Entry& entry, bool fire_step, bool fire_complete);
    void CompleteNow(Entry& entry);
    void RestartNow(Entry& entry);
    void End(Entry& entry);
    void Collect();

    // Building sequences.
    bool CanGrow(const Entry& sequence) const;
    void InsertItem(Entry& sequence, Item item);
    void AddPart(std::uint64_t sequence, std::uint64_t part, Placement placement, float seconds);
    void AddInterval(std::uint64_t sequence, float seconds);
    void AddCallback(std::uint64_t sequence, std::function<void()> callback, Placement placement,
                     float seconds);

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> by_serial_;
    std::uint64_t next_serial_ = 1;
    // > 0 while callbacks may run; ended tweens are removed only at 0, so no
    // caller up the stack is left holding a removed tween.
    int busy_ = 0;
    // Handles hold a weak reference to this, so they go quiet with the world.
    std::shared_ptr<TweenSystem*> self_;
};

// ---- handles ---------------------------------------------------------------

// Names one tween. Cheap to copy and safe to keep: once the tween has ended
// (or its world is gone) every call does nothing and the queries say false.
class TweenHandle {
public:
    TweenHandle() = default;

    // Options; set them in the frame the tween is made.
    TweenHandle& SetEase(Ease ease, const EaseOptions& options = {});
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // An id that belongs to `owner` (see "Ids" above).
    TweenHandle& SetId(const Object* owner, std::string id);
    TweenHandle& SetClock(TweenClock clock);
    TweenHandle& SetRelative();
    TweenHandle& SnapToWholeNumbers();

    // Callbacks, run in the tween stage (or inside Kill/Complete).
    TweenHandle& OnUpdate(std::function<void()> callback);        // after every frame's step
    TweenHandle& OnStepComplete(std::function<void()> callback);  // after every pass
    TweenHandle& OnComplete(std::function<void()> callback);      // after the last pass

    // Control.
    void Pause();
    void Play();
    void Restart();
    void Kill();
    void Complete();

    // Queries.
    bool IsActive() const;   // exists and has not ended
    bool IsPlaying() const;  // active and not paused
    // Seconds of one pass (for a sequence, of its timeline as built so far).
    float Duration() const;
    const std::string& Id() const;
    std::uint64_t Serial() const { return serial_; }
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenSystem;
    friend class SequenceHandle;
    TweenHandle(std::weak_ptr<TweenSystem*> system, std::uint64_t serial)
        : system_(std::move(system)), serial_(serial) {}
    TweenSystem* System() const;
    TweenSystem::Entry* Lookup() const;  // null once the tween has ended
    bool IsPart(const TweenSystem::Entry* entry, const char* what) const;

    std::weak_ptr<TweenSystem*> system_;
    std::uint64_t serial_ = 0;
};

// A timeline of tweens, intervals and calls, played as one tween.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    // After everything so far.
    SequenceHandle& Append(const TweenHandle& part);
    // Together with the part appended last (at the start of the timeline if none).
    SequenceHandle& Join(const TweenHandle& part);
    // At `seconds` from the start of the timeline.
    SequenceHandle& Insert(float seconds, const TweenHandle& part);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float seconds, std::function<void()> callback);

private:
    friend class TweenSystem;
    using TweenHandle::TweenHandle;
};

// ---- factories -------------------------------------------------------------

namespace Tweens {

// The tween system of a target's world (the current world for null), or null.
TweenSystem* SystemOf(const Object* target);
// The empty handle a factory returns for a null target, with a log line.
TweenHandle MissingTarget(std::string_view what);

// Any value, through a getter and a setter.
template <typename T>
TweenHandle To(Object* target, std::type_identity_t<std::function<T()>> getter,
               std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    TweenSystem* system = SystemOf(target);
    if (!system) return {};
    return system->Add(target,
                       std::make_unique<ValueEffect<T>>(std::move(getter), std::move(setter), to),
                       duration);
}

// Any value from `from` to `to`, through a setter (count-ups, custom curves).
template <typename T>
TweenHandle Value(Object* target, T from, T to, float duration,
                  std::type_identity_t<std::function<void(T)>> setter) {
    TweenSystem* system = SystemOf(target);
    if (!system) return {};
    return system->Add(target, std::make_unique<ValueEffect<T>>(from, to, std::move(setter)),
                       duration);
}

// A timeline owned by `owner` (it ends quietly when the owner is destroyed).
SequenceHandle Sequence(Object* owner = nullptr);

// Node geometry. Positions are those of Node: anchored (offset of the pivot
// from the anchors), local (in the parent), world (canvas).
TweenHandle AnchoredPosition(Node* node, Vec2 to, float duration);
TweenHandle AnchoredPositionX(Node* node, float to, float duration);
TweenHandle AnchoredPositionY(Node* node, float to, float duration);
TweenHandle LocalPosition(Node* node, Vec3 to, float duration);
TweenHandle LocalMoveX(Node* node, float to, float duration);
TweenHandle LocalMoveY(Node* node, float to, float duration);
TweenHandle Position(Node* node, Vec3 to, float duration);
TweenHandle Scale(Node* node, Vec3 to, float duration);
TweenHandle Scale(Node* node, float uniform, float duration);  // all three axes
TweenHandle ScaleX(Node* node, float to, float duration);
TweenHandle ScaleY(Node* node, float to, float duration);
TweenHandle LocalRotate(Node* node, Vec3 euler_degrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
TweenHandle Pivot(Node* node, Vec2 to, float duration);
TweenHandle AnchorMin(Node* node, Vec2 to, float duration);
TweenHandle AnchorMax(Node* node, Vec2 to, float duration);
TweenHandle SizeDelta(Node* node, Vec2 to, float duration);

// Moves to `to` while hopping `jumps` times, each arc `height` above the
// straight path. The ease shapes the whole move; every hop is a parabola.
TweenHandle Jump(Node* node, Vec3 to, float height, int jumps, float duration);
TweenHandle LocalJump(Node* node, Vec3 to, float height, int jumps, float duration);
TweenHandle AnchoredJump(Node* node, Vec2 to, float height, int jumps, float duration);

// Shakes around the start value and returns to it exactly. The shake visits
// vibrato x duration points (at least 2), each in a random direction that turns
// from the previous one by 180 degrees plus or minus up to `randomness`
// degrees (0 to 180), at up to `strength` away (per axis for the Vec3 forms),
// shrinking towards the end with ShakeFade::Out. x and y shake; z keeps still.
TweenHandle ShakePosition(Node* node, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90, ShakeFade fade = ShakeFade::Out);
TweenHandle ShakePosition(Node* node, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, ShakeFade fade = ShakeFade::Out);
TweenHandle ShakeAnchoredPosition(Node* node, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, ShakeFade fade = ShakeFade::Out);
TweenHandle ShakeScale(Node* node, float duration, Vec3 strength, int vibrato = 10,
                       float randomness = 90, ShakeFade fade = ShakeFade::Out);
TweenHandle ShakeScale(Node* node, float duration, float strength = 1, int vibrato = 10,
                       float randomness = 90, ShakeFade fade = ShakeFade::Out);

// Widgets (see "Widgets" above).
template <typename W>
TweenHandle Color(W* widget, engine::Color to, float duration) {
    if (!widget) return MissingTarget("Color");
    Ref<W> ref(widget);
    return To<engine::Color>(
        widget, [ref] { return ref ? ref->Color() : engine::Color{}; },
        [ref](engine::Color c) {
            if (ref) ref->SetColor(c);
        },
        to, duration);
}

template <typename W>
TweenHandle Alpha(W* widget, float to, float duration) {
    if (!widget) return MissingTarget("Alpha");
    Ref<W> ref(widget);
    if constexpr (requires(W & w) {
                      w.Alpha();
                      w.SetAlpha(1.0f);
                  }) {
        return To<float>(
            widget, [ref] { return ref ? static_cast<float>(ref->Alpha()) : 0.0f; },
            [ref](float a) {
                if (ref) ref->SetAlpha(a);
            },
            to, duration);
    } else {
        return To<float>(
            widget, [ref] { return ref ? ref->Color().a : 0.0f; },
            [ref](float a) {
                if (ref) ref->SetColor(ref->Color().WithAlpha(a));
            },
            to, duration);
    }
}

template <typename W>
TweenHandle NormalizedPosition(W* scroll,
                               std::decay_t<decltype(std::declval<W&>().NormalizedPosition())> to,
                               float duration) {
    using V = std::decay_t<decltype(std::declval<W&>().NormalizedPosition())>;
    if (!scroll) return MissingTarget("NormalizedPosition");
    Ref<W> ref(scroll);
    return To<V>(
        scroll, [ref] { return ref ? ref->NormalizedPosition() : V{}; },
        [ref](V v) {
            if (ref) ref->SetNormalizedPosition(v);
        },
        to, duration);
}

// One axis of a scroll view (ScrollRect): 0 is the bottom (left), 1 the top (right).
template <typename W>
TweenHandle VerticalNormalizedPosition(W* scroll, float to, float duration) {
    if (!scroll) return MissingTarget("VerticalNormalizedPosition");
    Ref<W> ref(scroll);
    return To<float>(
        scroll,
        [ref] { return ref ? static_cast<float>(ref->VerticalNormalizedPosition()) : 0.0f; },
        [ref](float v) {
            if (ref) ref->SetVerticalNormalizedPosition(v);
        },
        to, duration);
}

template <typename W>
TweenHandle HorizontalNormalizedPosition(W* scroll, float to, float duration) {
    if (!scroll) return MissingTarget("HorizontalNormalizedPosition");
    Ref<W> ref(scroll);
    return To<float>(
        scroll,
        [ref] { return ref ? static_cast<float>(ref->HorizontalNormalizedPosition()) : 0.0f; },
        [ref](float v) {
            if (ref) ref->SetHorizontalNormalizedPosition(v);
        },
        to, duration);
}

}  // namespace Tweens

}  // namespace engine

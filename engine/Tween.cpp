/*
 * Plays timed changes of objects, alone or arranged in sequences. The factories build an effect
 * bound to a node and give it to the world's system, which keeps one entry per tween and returns a
 * handle that finds it by serial. Advance steps the top-level entries each frame: the delay is
 * used up, Begin lets the effect read its start, MoveTo crosses passes, and ApplyAt writes a value
 * or drives a sequence's parts. Ending only marks an entry; Collect frees it once the busy count
 * is zero, so callbacks may end, restart or add tweens mid-frame.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace engine {

// One point of a sequence's timeline: a part (a tween it plays), a pause, or a call.
struct TweenSystem::Item {
    // Parts are driven, callbacks are called once per pass, and an interval does nothing when
    // played: it only makes the timeline longer.
    enum class Kind { Part, Interval, Callback };
    Kind kind = Kind::Part;
    // Seconds from the start of the sequence's pass. It is fixed when the item is inserted and
    // does not move if an earlier part later changes its length.
    double start = 0;
    std::uint64_t part = 0;  // Kind::Part: the part's serial
    // Kind::Interval: its length. Kind::Part: the part's last known span, so
    // the timeline keeps its length after the part ends or its target goes.
    mutable double length = 0;
    std::function<void()> callback;
    bool fired = false;  // Kind::Callback: already called in this pass
};

// The whole state of one tween or sequence. Parts of a sequence are entries of the system too, but
// their `parent` is set, and the frame loop and the bulk operations pass over them: only their
// sequence moves them.
struct TweenSystem::Entry {
    std::uint64_t serial = 0;
    std::string id;
    ObjectId id_owner;  // whose id it is
    Ref<Object> target;
    bool has_target = false;
    ObjectId node_id;  // the node the target is or belongs to

    // What it does: an effect, or a timeline of parts.
    std::unique_ptr<TweenEffect> effect;
    bool is_sequence = false;
    std::vector<Item> items;  // sorted by start; equal starts keep their order
    double last_start = 0;    // where Join puts the next part
    double shown_time = -1;   // the timeline time shown last (-1: none yet)
    // The pass shown last, -1 before the first. ApplySequence compares it with the pass it is
    // asked for to notice that a new one begins.
    int shown_pass = -1;
    Entry* parent = nullptr;  // the sequence this is a part of

    // Options.
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loop_type = LoopType::Restart;
    Ease ease = kDefaultEase;
    EaseOptions ease_options;
    // Read only for top-level entries. A part runs on its sequence's timeline, so its own clock
    // has no effect.
    TweenClock clock = TweenClock::Game;
    EffectOptions options;
    std::function<void()> on_update;
    std::function<void()> on_step_complete;
    std::function<void()> on_complete;

    // State. `position` is the time played past the delay; `pass` the pass it lies in.
    std::int64_t created_frame = 0;
    // Grows until it reaches `delay`; a restart sets it back to 0, so the delay is waited out
    // again.
    double delay_elapsed = 0;
    double position = 0;
    int pass = 0;
    bool begun = false;    // start state read
    bool applied = false;  // shown at least once (sequence parts)
    bool paused = false;
    bool finished = false;  // a part that reached its end in the current pass
    bool ended = false;     // killed or complete; removed after the frame
    // Counts restarts, so that code which has just run a callback can tell that the tween was
    // rewound under it, even though it is still alive.
    std::uint32_t restarts = 0;
};

namespace {

// Names a tween in log messages: by its id when it has one, otherwise by its serial.
std::string Describe(const std::string& id, std::uint64_t serial) {
    if (!id.empty()) return "tween \"" + id + "\"";
    return "tween #" + std::to_string(serial);
}

// Endless tweens count as INT_MAX passes, which lets the callers do plain arithmetic. Zero counts
// as one pass, so the result is at least 1.
int PassCount(int loops) {
    return loops < 0 ? INT_MAX : std::max(1, loops);
}

}  // namespace

// ---- system ----------------------------------------------------------------

TweenSystem::TweenSystem(World& world)
    : world_(world), self_(std::make_shared<TweenSystem*>(this)) {}

// Defined here because Entry is complete only in this source file, and destroying the owned
// entries needs the full type. Handles reach the system through a weak pointer to `self_`, so they
// find nothing once it is gone.
TweenSystem::~TweenSystem() = default;

TweenSystem::Entry* TweenSystem::Find(std::uint64_t serial) const {
    auto it = by_serial_.find(serial);
    return it == by_serial_.end() ? nullptr : it->second;
}

// Serials only count up, so a handle to a tween that was collected does not find a newer one by
// accident. The map keeps plain pointers to heap entries, which stay valid when the vector of
// owners grows.
TweenSystem::Entry& TweenSystem::NewEntry(Object* target) {
    auto entry = std::make_unique<Entry>();
    entry->serial = next_serial_++;
    entry->created_frame = world_.GetTime().FrameCount();
    if (target) {
        entry->target = Ref<Object>(target);
        entry->has_target = true;
        // Remembers the node behind the target, so that a tween made on a component can also be
        // found through that component's node.
        if (auto* node = dynamic_cast<Node*>(target)) {
            entry->node_id = node->Id();
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            entry->node_id = component->GetNode().Id();
        }
    }
    Entry& ref = *entry;
    by_serial_[ref.serial] = &ref;
    entries_.push_back(std::move(entry));
    return ref;
}

// A null effect gives an empty handle and no entry, so every entry that is not a sequence has an
// effect. A negative, infinite or NaN duration becomes 0, and such a tween reaches its end the
// first time it is moved.
TweenHandle TweenSystem::Add(Object* target, std::unique_ptr<TweenEffect> effect, float duration) {
    if (!effect) return {};
    Entry& entry = NewEntry(target);
    entry.effect = std::move(effect);
    entry.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    return TweenHandle(self_, entry.serial);
}

SequenceHandle TweenSystem::AddSequence(Object* target) {
    Entry& entry = NewEntry(target);
    entry.is_sequence = true;
    // Linear, so that timeline time runs evenly and the parts' own easing shows unchanged. Another
    // ease set on the sequence bends the time of all its parts.
    entry.ease = Ease::Linear;
    return SequenceHandle(self_, entry.serial);
}

// A tween made without a target counts as alive for good; one made with a target lives only as
// long as that object.
bool TweenSystem::TargetAlive(const Entry& entry) const {
    return !entry.has_target || entry.target.Get() != nullptr;
}

// Asking with a node also matches tweens made on that node's components. Asking with a component
// matches only the tweens made on that very component.
bool TweenSystem::Matches(const Entry& entry, const Object* target) const {
    if (!target || !entry.has_target) return false;
    if (entry.target.Id() == target->Id()) return true;
    return dynamic_cast<const Node*>(target) && entry.node_id == target->Id();
}

// An id counts only together with its owner, so two components may both use "fade" without
// touching each other's tweens. A null owner matches nothing.
bool TweenSystem::HasId(const Entry& entry, const Object* owner, std::string_view id) {
    return owner && entry.id_owner == owner->Id() && entry.id == id;
}

// ---- queries and control ----------------------------------------------------

template <typename Match>
int TweenSystem::KillWhere(Match&& match, bool complete) {
    // Completing runs callbacks, which may add or end tweens: walk a snapshot.
    std::vector<std::uint64_t> serials;
    // Parts are left out even when their own target matches. Killing by a target therefore leaves
    // alone a part that moves it inside a sequence made for something else.
    for (const auto& entry : entries_) {
        if (!entry->ended && !entry->parent && match(*entry)) serials.push_back(entry->serial);
    }
    int count = 0;
    // Holds back Collect while entries are in use. Calls may nest, and only the outermost one
    // brings the count to zero and frees what has ended.
    ++busy_;
    for (std::uint64_t serial : serials) {
        Entry* entry = Find(serial);
        // Completing an earlier match may have ended this one. It is then neither handled nor
        // counted, so the result is the number of tweens this call ended itself.
        if (!entry || entry->ended) continue;
        ++count;
        if (complete) {
            CompleteNow(*entry);
        } else {
            End(*entry);
        }
    }
    --busy_;
    Collect();
    return count;
}

int TweenSystem::Kill(const Object* owner, std::string_view id, bool complete) {
    return KillWhere([owner, id](const Entry& e) { return HasId(e, owner, id); }, complete);
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([this, target](const Entry& e) { return Matches(e, target); }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const Entry&) { return true; }, complete);
}

// Works like KillWhere: serials are gathered first, then each is looked up again, because
// rewinding one tween may end another. Tweens that have already finished are not brought back.
template <typename Match>
int TweenSystem::RestartWhere(Match&& match) {
    std::vector<std::uint64_t> serials;
    for (const auto& entry : entries_) {
        if (!entry->ended && !entry->parent && match(*entry)) serials.push_back(entry->serial);
    }
    int count = 0;
    ++busy_;
    for (std::uint64_t serial : serials) {
        Entry* entry = Find(serial);
        if (!entry || entry->ended) continue;
        ++count;
        RestartNow(*entry);
    }
    --busy_;
    Collect();
    return count;
}

int TweenSystem::Restart(const Object* owner, std::string_view id) {
    return RestartWhere([owner, id](const Entry& e) { return HasId(e, owner, id); });
}

int TweenSystem::Restart(const Object* target) {
    if (!target) return 0;
    return RestartWhere([this, target](const Entry& e) { return Matches(e, target); });
}

// A tween whose target is gone no longer counts, even before the next frame has had the chance to
// end it. A paused or still delayed one does count.
bool TweenSystem::IsTweening(const Object* owner, std::string_view id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->ended && !e->parent && HasId(*e, owner, id) && TargetAlive(*e);
    });
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->ended && !e->parent && Matches(*e, target) && TargetAlive(*e);
    });
}

// Acts on the tweens that exist now; one made afterwards runs as usual. Parts are skipped because
// they stop with their sequence.
void TweenSystem::PauseAll() {
    for (auto& entry : entries_) {
        if (!entry->parent) entry->paused = true;
    }
}

// Also resumes tweens that were paused one by one through their handles, since both ways set the
// same flag.
void TweenSystem::ResumeAll() {
    for (auto& entry : entries_) {
        if (!entry->parent) entry->paused = false;
    }
}

// A sequence counts as one however many parts it has.
std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const auto& e) { return !e->ended && !e->parent && TargetAlive(*e); }));
}

// ---- the frame ---------------------------------------------------------------

void TweenSystem::Advance() {
    const Time& time = world_.GetTime();
    const std::int64_t frame = time.FrameCount();
    // Keeps Collect from freeing entries during the walk, so indexes and references stay good
    // whatever the callbacks end. A callback that adds a tween may make the vector grow, but the
    // entries themselves stay where they are.
    ++busy_;
    // Tweens added by callbacks during this pass sit beyond `count` and start
    // next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.ended || entry.parent) continue;
        // A tween's time begins in the frame it was made: that frame's time had
        // already passed when it was made.
        double dt = 0;
        if (entry.created_frame != frame) {
            dt = entry.clock == TweenClock::Game ? time.DeltaTime() : time.UnscaledDeltaTime();
        }
        // Run for a time step of 0 too: a tween without a delay then reads and shows its start in
        // the frame it was made, if it was made before this pass.
        Guarded(entry, [&] { Step(entry, dt); });
    }
    --busy_;
    Collect();
}

// Catches what effects throw, so that one failing tween is logged and ended while the others go
// on. An exception from a part passes up to the guard around its top-level sequence, so the whole
// sequence ends.
template <typename Action>
void TweenSystem::Guarded(Entry& entry, Action&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(Describe(entry.id, entry.serial) + " failed and stops: " + e.what());
        End(entry);
    } catch (...) {
        Log::Error(Describe(entry.id, entry.serial) + " failed and stops");
        End(entry);
    }
}

// Returns false only when the callback threw, and the tween has been ended by then. An empty
// callback counts as success. Callers that have more to do must stop on false.
bool TweenSystem::Call(Entry& entry, const std::function<void()>& callback) {
    if (!callback) return true;
    try {
        callback();
        return true;
    } catch (const std::exception& e) {
        Log::Error("A callback of " + Describe(entry.id, entry.serial) + " failed: " + e.what() +
                   "; the tween stops");
    } catch (...) {
        Log::Error("A callback of " + Describe(entry.id, entry.serial) +
                   " failed; the tween stops");
    }
    // A part cannot fail alone: the outermost sequence is ended, and with it all its parts.
    Entry* top = &entry;
    while (top->parent) top = top->parent;
    End(*top);
    return false;
}

// Moves one top-level tween by `dt` seconds of its clock. A lost target ends it without calling
// on_complete. A pause also holds the delay, because it is tested first.
void TweenSystem::Step(Entry& entry, double dt) {
    if (!TargetAlive(entry)) {
        End(entry);
        return;
    }
    if (entry.paused) return;
    if (entry.delay_elapsed < entry.delay) {
        entry.delay_elapsed += dt;
        if (entry.delay_elapsed < entry.delay) return;
        // What is left of the frame after the delay goes into playing. With a delay of 0.5, 0.48
        // already waited and a step of 0.05, the tween starts 0.03 seconds in.
        dt = entry.delay_elapsed - entry.delay;
    }
    // Comes after the delay, so the start value is the one the target has when the motion begins,
    // not when the tween was made.
    if (!Begin(entry)) return;
    MoveTo(entry, entry.position + dt, true);
}

// Reads the start state once. A restart does not clear `begun`, so a restarted tween runs again
// from the start it read the first time.
bool TweenSystem::Begin(Entry& entry) {
    if (entry.begun) return true;
    if (!TargetAlive(entry)) {
        End(entry);
        return false;
    }
    entry.begun = true;
    if (entry.effect) entry.effect->Begin(entry.options);
    return true;
}

// Asked after everything that may have run outside code. If it is true, the caller must return at
// once, since going on would write over the state a restart has just set or touch a target that is
// gone.
bool TweenSystem::Interrupted(const Entry& entry, std::uint32_t restarts) const {
    return entry.ended || entry.restarts != restarts || !TargetAlive(entry);
}

// Length of one pass, without delay or loops. For a sequence it is the furthest end of its items:
// a part of 1 second followed by an interval of 0.5 gives 1.5. It is computed anew at each call,
// so changes to a live part's delay, loops or duration are picked up.
double TweenSystem::PassDuration(const Entry& entry) const {
    if (!entry.is_sequence) return entry.duration;
    double end = 0;
    for (const Item& item : entry.items) {
        if (item.kind == Item::Kind::Part) {
            if (const Entry* part = Find(item.part); part && !part->ended)
                item.length = Span(*part);
        }
        end = std::max(end, item.start + item.length);
    }
    return end;
}

// The time a part takes up on a timeline: a delay of 0.2 and 3 passes of 0.5 seconds make 1.7.
double TweenSystem::Span(const Entry& entry) const {
    return entry.delay + PassCount(entry.loops) * PassDuration(entry);
}

// Brings the tween to `position`, measured from the end of its delay over all passes, and ends it
// when the last pass is done. Passes are crossed one by one, so each shows its end and reports its
// step. With `fire` false values are still written, but no callback runs.
void TweenSystem::MoveTo(Entry& entry, double position, bool fire) {
    const std::uint32_t restarts = entry.restarts;
    const double d = PassDuration(entry);
    const bool endless = entry.loops < 0;
    const int passes = PassCount(entry.loops);

    if (d <= 0) {
        // Passes without length: an endless tween completes one per frame, a
        // finite one all of them at once.
        if (endless) {
            ApplyAt(entry, entry.pass, 1.0, fire);
            if (Interrupted(entry, restarts)) return;
            if (fire && !Call(entry, entry.on_step_complete)) return;
            if (Interrupted(entry, restarts)) return;
            // Stops short of INT_MAX so that the counter of an endless tween cannot overflow.
            if (entry.pass < INT_MAX - 1) ++entry.pass;
            if (fire) Call(entry, entry.on_update);
            return;
        }
        int crossings = 0;
        while (entry.pass < passes - 1) {
            ApplyAt(entry, entry.pass, 1.0, fire);
            if (Interrupted(entry, restarts)) return;
            if (fire && !Call(entry, entry.on_step_complete)) return;
            if (Interrupted(entry, restarts)) return;
            ++entry.pass;
            // Spreads a very high loop count over several calls instead of running every pass's
            // callback in one frame; the next call goes on from the pass reached.
            if (++crossings >= kMaxPassesPerFrame) return;
        }
        ApplyAt(entry, passes - 1, 1.0, fire);
        if (Interrupted(entry, restarts)) return;
        Finish(entry, fire, fire);
        return;
    }

    // The position is kept within the passes there are. With 3 passes of 0.5 seconds the total is
    // 1.5, and at 1.5 the floor gives 3, which pass_of lowers to 2, the last valid pass.
    const double total = endless ? std::numeric_limits<double>::infinity() : passes * d;
    position = std::clamp(position, 0.0, total);
    auto pass_of = [&](double p) {
        double index = std::floor(p / d);
        double last = endless ? static_cast<double>(INT_MAX - 1) : passes - 1;
        return static_cast<int>(std::clamp(index, 0.0, last));
    };

    if (position < entry.position) {
        // Backwards: only sequence parts go back (a yoyo or a rewind of their
        // sequence); nothing fires.
        entry.position = position;
        entry.pass = pass_of(position);
        entry.finished = false;
        ApplyAt(entry, entry.pass, (position - entry.pass * d) / d, false);
        return;
    }

    // For example, with passes of 0.5 seconds, moving from 0.4 to 1.1 gives pass 2: passes 0 and 1
    // each show their end and report a step, then pass 2 is shown at (1.1 - 1.0) / 0.5 = 0.2.
    const int to_pass = pass_of(position);
    int crossings = 0;
    while (entry.pass < to_pass) {
        ApplyAt(entry, entry.pass, 1.0, fire);
        if (Interrupted(entry, restarts)) return;
        if (fire && !Call(entry, entry.on_step_complete)) return;
        if (Interrupted(entry, restarts)) return;
        ++entry.pass;
        if (++crossings >= kMaxPassesPerFrame && entry.pass < to_pass) {
            // The rest of this frame's time is dropped rather than stalling the frame.
            position = entry.pass * d;
            break;
        }
    }
    entry.position = position;
    // The end is shown with a fraction of exactly 1 rather than one computed from the position, so
    // rounding cannot leave the target just short. In this frame on_update is not called; Finish
    // calls on_step_complete and then on_complete.
    if (!endless && position >= total) {
        ApplyAt(entry, passes - 1, 1.0, fire);
        if (Interrupted(entry, restarts)) return;
        Finish(entry, fire, fire);
        return;
    }
    ApplyAt(entry, entry.pass, (position - entry.pass * d) / d, fire);
    if (Interrupted(entry, restarts)) return;
    if (fire) Call(entry, entry.on_update);
}

// Turns a pass and a fraction of it into a value. The odd passes of a yoyo are mirrored before
// easing, so the way back retraces the same curve. An incremental tween hands its pass number to
// the effect: in pass 2 at an eased 0.5, the effects below interpolate with a factor of 2.5.
void TweenSystem::ApplyAt(Entry& entry, int pass, double fraction, bool fire) {
    if (entry.is_sequence) {
        ApplySequence(entry, pass, fraction, fire);
        return;
    }
    double linear = std::clamp(fraction, 0.0, 1.0);
    if (entry.loop_type == LoopType::Yoyo && pass % 2 == 1) linear = 1 - linear;
    const float eased = EaseValue(entry.ease, static_cast<float>(linear), entry.ease_options);
    const int increments = entry.loop_type == LoopType::Incremental ? pass : 0;
    entry.effect->Apply(eased, increments, entry.options);
}

// Shows a sequence at one moment of a pass by working out the timeline time and bringing each item
// to it. Items are taken in order of start when time moves on and in reverse when it moves back.
void TweenSystem::ApplySequence(Entry& sequence, int pass, double fraction, bool fire) {
    const std::uint32_t restarts = sequence.restarts;
    double linear = std::clamp(fraction, 0.0, 1.0);
    const bool yoyo = sequence.loop_type == LoopType::Yoyo;
    if (yoyo && pass % 2 == 1) linear = 1 - linear;
    // Clamped because an ease may overshoot 0 or 1, and the timeline has nothing to show outside
    // its own length.
    const double eased =
        std::clamp(static_cast<double>(
                       EaseValue(sequence.ease, static_cast<float>(linear), sequence.ease_options)),
                   0.0, 1.0);
    const double time = eased * PassDuration(sequence);

    // A new pass of a restarting (or incremental) timeline begins from its start.
    if (sequence.shown_pass >= 0 && pass != sequence.shown_pass && !yoyo) ShowStart(sequence);
    // Set after ShowStart, which resets it to -1. ShowStart also sets the time shown to -1, so a
    // new pass always counts as moving forward.
    sequence.shown_pass = pass;

    const bool forward = time >= sequence.shown_time;
    sequence.shown_time = time;
    if (forward) {
        // Index loop: callbacks may not add items (the sequence has begun), but
        // they may end or restart the sequence.
        for (std::size_t i = 0; i < sequence.items.size(); ++i) {
            Item& item = sequence.items[i];
            if (item.kind == Item::Kind::Callback) {
                if (item.fired || item.start > time) continue;
                // Marked before the call: if the callback restarts the sequence, the rewind clears
                // the mark, and setting it afterwards would make the next pass skip this call.
                item.fired = true;
                if (fire && !Call(sequence, item.callback)) return;
            } else if (item.kind == Item::Kind::Part) {
                DriveItem(item, time, fire);
            }
            if (Interrupted(sequence, restarts)) return;
        }
    } else {
        // Backwards (a yoyo pass): later parts first, so the earliest part's
        // start wins where parts share a value; calls wait for the next pass.
        for (std::size_t i = sequence.items.size(); i-- > 0;) {
            Item& item = sequence.items[i];
            if (item.kind == Item::Kind::Callback) {
                // Going back past a call arms it again, so that the next forward pass of a yoyo
                // makes it once more.
                if (item.start > time) item.fired = false;
            } else if (item.kind == Item::Kind::Part) {
                DriveItem(item, time, false);
            }
            if (Interrupted(sequence, restarts)) return;
        }
    }
}

// Brings one part to the sequence's time. A part that starts at 1.0 with a delay of 0.2 is, at
// time 1.45, at position 0.25. Before its start and past its end the position is held at the
// nearest limit.
void TweenSystem::DriveItem(Item& item, double time, bool fire) {
    Entry* part = Find(item.part);
    if (!part || part->ended) return;
    if (!TargetAlive(*part)) {
        End(*part);  // a part whose target is gone is skipped quietly
        return;
    }
    const double local = time - item.start;
    if (!part->begun) {
        if (local < 0) return;  // not reached yet: its start is read when it is
        // A part reads its start as soon as the timeline reaches it, before its own delay has
        // passed, and shows that start during the delay.
        if (!Begin(*part)) return;
    }
    const double length = PassCount(part->loops) * PassDuration(*part);
    const double position = std::clamp(local - part->delay, 0.0, length);
    const bool at_end = local - part->delay >= length;
    // A part without length has only two states, so `finished` decides: it jumps to its end when
    // time passes it and back to its start when time returns before it.
    if (length <= 0) {
        if (at_end && !part->finished) {
            MoveTo(*part, 0, fire);
        } else if (!at_end && part->finished) {
            part->finished = false;
            part->pass = 0;
            ApplyAt(*part, 0, 0.0, false);
        }
        part->applied = true;
        return;
    }
    // A part whose position has not changed is left alone. Without this a finished part would
    // write its end value in every later frame of the sequence, over anything else that moves the
    // target. `applied` lets the first showing through, when the position is still 0.
    if (part->applied && position == part->position) return;
    part->applied = true;
    MoveTo(*part, position, fire);
}

// Back to the first pass at position 0, with the start shown and no callback called. The start
// values once read are kept.
void TweenSystem::Rewind(Entry& entry) {
    ShowStart(entry);
    entry.position = 0;
    entry.pass = 0;
    entry.finished = false;
}

void TweenSystem::ShowStart(Entry& entry) {
    if (!entry.is_sequence) {
        // A tween that has not begun has no start to show, so its target is not touched.
        if (entry.begun && TargetAlive(entry)) ApplyAt(entry, 0, 0.0, false);
        return;
    }
    // Later parts first, so the earliest part's start wins where parts share a value.
    for (std::size_t i = entry.items.size(); i-- > 0;) {
        Item& item = entry.items[i];
        // Cleared for each call, so that it is made again in the next pass.
        item.fired = false;
        if (item.kind != Item::Kind::Part) continue;
        Entry* part = Find(item.part);
        if (part && !part->ended && part->begun && TargetAlive(*part)) Rewind(*part);
    }
    entry.shown_time = -1;
    entry.shown_pass = -1;
}

// A part is only marked as finished, not ended, because a looping or yoyo sequence will play it
// again; the mark also keeps its callbacks from running twice in a pass. If on_step_complete
// throws, on_complete is not called.
void TweenSystem::Finish(Entry& entry, bool fire_step, bool fire_complete) {
    if (entry.parent) {
        if (entry.finished) return;
        entry.finished = true;
    } else {
        // Ended first, so a callback that asks sees the tween as done.
        End(entry);
    }
    if (fire_step && !Call(entry, entry.on_step_complete)) return;
    if (fire_complete) Call(entry, entry.on_complete);
}

// Jumps to the end, whatever the delay or pause. A plain tween shows its last pass and calls only
// on_complete, not the steps it skipped. Callers raise the busy count around it, as the entry is
// still used after Finish has marked it ended.
void TweenSystem::CompleteNow(Entry& entry) {
    Guarded(entry, [&] {
        if (entry.ended) return;
        if (!TargetAlive(entry)) {
            End(entry);
            return;
        }
        if (!Begin(entry)) return;
        const std::uint32_t restarts = entry.restarts;
        entry.delay_elapsed = entry.delay;
        // An endless tween has no last pass, so it ends with the one it is in.
        const int final_pass = entry.loops < 0 ? entry.pass : PassCount(entry.loops) - 1;
        if (entry.is_sequence) {
            // Play the rest of this pass, so its parts and calls finish in order;
            // a yoyo that ends on the other direction then goes back silently.
            ApplyAt(entry, entry.pass, 1.0, true);
            if (Interrupted(entry, restarts)) return;
            // With 2 yoyo passes, completing in the first plays it to its end; (1 - 0) % 2 is 1,
            // so the timeline then goes back to 0, where the second pass would have ended.
            if (entry.loop_type == LoopType::Yoyo && (final_pass - entry.pass) % 2 != 0) {
                ApplyAt(entry, final_pass, 1.0, false);
                if (Interrupted(entry, restarts)) return;
            }
        } else {
            ApplyAt(entry, final_pass, 1.0, false);
            if (Interrupted(entry, restarts)) return;
        }
        entry.pass = final_pass;
        Finish(entry, false, true);
    });
}

void TweenSystem::RestartNow(Entry& entry) {
    Guarded(entry, [&] {
        if (entry.ended || entry.parent) return;
        Rewind(entry);
        entry.delay_elapsed = 0;
        entry.paused = false;
        // Counts as made in this frame, so a tween restarted by a callback gets a time step of 0
        // if the frame loop still reaches it, and its full delay and duration start next frame.
        entry.created_frame = world_.GetTime().FrameCount();
        ++entry.restarts;
    });
}

// Marks the tween as ended without calling anything. A sequence takes its parts along, so no live
// part is left pointing to a parent that Collect frees. Ending twice does no harm.
void TweenSystem::End(Entry& entry) {
    if (entry.ended) return;
    entry.ended = true;
    if (!entry.is_sequence) return;
    for (Item& item : entry.items) {
        if (item.kind != Item::Kind::Part) continue;
        if (Entry* part = Find(item.part)) End(*part);
    }
}

// The one place where entries are freed. The serial is removed from the map along with its entry,
// so that no lookup can return a dangling pointer.
void TweenSystem::Collect() {
    if (busy_ > 0) return;
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& entry) {
        if (!entry->ended) return false;
        by_serial_.erase(entry->serial);
        return true;
    });
}

// ---- sequences -----------------------------------------------------------------

bool TweenSystem::CanGrow(const Entry& sequence) const {
    // Items may be added only before the first pass is shown. The frame loop begins a sequence
    // without delay even in the frame it was made, so building must be done before that.
    if (sequence.ended) return false;
    if (sequence.begun || sequence.created_frame != world_.GetTime().FrameCount()) {
        Log::Warning("A part added to " + Describe(sequence.id, sequence.serial) +
                     " after it began is ignored; build a sequence in the frame it is made");
        return false;
    }
    return true;
}

void TweenSystem::InsertItem(Entry& sequence, Item item) {
    // Looks for the first item that starts later, so an item with an equal start goes behind those
    // already there and is played after them.
    auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
                               [](double start, const Item& i) { return start < i.start; });
    // Also set by intervals and calls. After a part of 1 second and an appended interval, Join
    // puts the next part at 1.0, alongside the interval.
    sequence.last_start = item.start;
    sequence.items.insert(at, std::move(item));
}

void TweenSystem::AddPart(std::uint64_t sequence_serial, std::uint64_t part_serial,
                          Placement placement, float seconds) {
    // Links an existing tween into a sequence by serial. All checks come before the first change
    // to the timeline, so a refused part leaves the sequence as it was.
    Entry* sequence = Find(sequence_serial);
    if (!sequence || !sequence->is_sequence || !CanGrow(*sequence)) return;
    Entry* part = Find(part_serial);
    if (!part || part->ended) {
        Log::Warning("A tween that has already ended cannot join " +
                     Describe(sequence->id, sequence->serial));
        return;
    }
    bool cycle = false;
    // Walks up from this sequence to the outermost one. Finding the part on the way, or the
    // sequence itself, would make a loop of parents that the other walks would never leave.
    for (const Entry* e = sequence; e; e = e->parent) cycle = cycle || e == part;
    if (cycle || part->parent || part->begun ||
        part->created_frame != world_.GetTime().FrameCount()) {
        Log::Warning("Only a fresh tween (made this frame, in no other sequence) can join " +
                     Describe(sequence->id, sequence->serial) + "; it plays on its own");
        return;
    }
    if (part->loops < 0) {
        Log::Warning("An endless tween in " + Describe(sequence->id, sequence->serial) +
                     " would never let it end; it plays one pass");
        part->loops = 1;
    }
    Item item;
    item.kind = Item::Kind::Part;
    item.part = part->serial;
    switch (placement) {
        case Placement::Append:
            // The end of the timeline as it stands now. If the part before it is made longer
            // afterwards, for example by SetLoops, this start does not move and the two overlap.
            item.start = PassDuration(*sequence);
            break;
        case Placement::Join:
            item.start = sequence->last_start;
            break;
        case Placement::Insert:
            item.start = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
            break;
    }
    // From here on only the sequence drives the part. A pause set earlier is cleared, because Play
    // on a part is refused and ResumeAll skips parts, so nothing could lift it.
    part->parent = sequence;
    part->paused = false;
    InsertItem(*sequence, std::move(item));
}

void TweenSystem::AddInterval(std::uint64_t sequence_serial, float seconds) {
    Entry* sequence = Find(sequence_serial);
    if (!sequence || !sequence->is_sequence || !CanGrow(*sequence)) return;
    Item item;
    item.kind = Item::Kind::Interval;
    // Starts at the current end, so intervals appended one after another add up, and one at the
    // very end lengthens the pass.
    item.start = PassDuration(*sequence);
    item.length = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    InsertItem(*sequence, std::move(item));
}

void TweenSystem::AddCallback(std::uint64_t sequence_serial, std::function<void()> callback,
                              Placement placement, float seconds) {
    Entry* sequence = Find(sequence_serial);
    if (!sequence || !sequence->is_sequence || !CanGrow(*sequence)) return;
    Item item;
    item.kind = Item::Kind::Callback;
    item.callback = std::move(callback);
    // A call has no length. One appended last sits exactly at the end of the timeline and is made
    // when the pass shows its end.
    item.start = placement == Placement::Insert
                     ? (std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0)
                     : PassDuration(*sequence);
    InsertItem(*sequence, std::move(item));
}

// ---- handles ---------------------------------------------------------------------

namespace {

const std::string kNoId;

}  // namespace

// Gives null when the system is gone, the tween was collected or it has ended but still waits for
// Collect. The setters then do nothing, so a handle may be kept and used after its tween.
TweenSystem::Entry* TweenHandle::Lookup() const {
    std::shared_ptr<TweenSystem*> system = system_.lock();
    if (!system) return nullptr;
    TweenSystem::Entry* entry = (*system)->Find(serial_);
    return entry && !entry->ended ? entry : nullptr;
}

TweenSystem* TweenHandle::System() const {
    std::shared_ptr<TweenSystem*> system = system_.lock();
    return system ? *system : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease, const EaseOptions& options) {
    if (auto* e = Lookup()) {
        e->ease = ease;
        e->ease_options = options;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* e = Lookup()) e->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

// Any negative count means endless, and 0 plays one pass. A part is held to one pass instead,
// since a sequence needs an end.
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* e = Lookup()) {
        e->loops = loops < 0 ? kEndlessLoops : std::max(1, loops);
        if (e->parent && e->loops < 0) {
            Log::Warning("An endless tween inside a sequence plays one pass");
            e->loops = 1;
        }
        e->loop_type = type;
    }
    return *this;
}

// Ids are looked up together with their owner, so one without an owner could never be found and is
// refused.
TweenHandle& TweenHandle::SetId(const Object* owner, std::string id) {
    if (!owner) {
        Log::Warning("The tween id \"" + id + "\" was given without an owner; pass the component "
                     "that made the tween (SetId(this, ...))");
        return *this;
    }
    if (auto* e = Lookup()) {
        e->id = std::move(id);
        e->id_owner = owner->Id();
    }
    return *this;
}

TweenHandle& TweenHandle::SetClock(TweenClock clock) {
    if (auto* e = Lookup()) e->clock = clock;
    return *this;
}

// The rotate and jump effects below look at this only in Begin, so it has to be set before the
// tween starts to move.
TweenHandle& TweenHandle::SetRelative() {
    if (auto* e = Lookup()) e->options.relative = true;
    return *this;
}

// Unlike the relative option, this is read by the effects below at each Apply, so it also works on
// a tween that is already running.
TweenHandle& TweenHandle::SnapToWholeNumbers() {
    if (auto* e = Lookup()) e->options.snap = true;
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto* e = Lookup()) e->on_update = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (auto* e = Lookup()) e->on_step_complete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* e = Lookup()) e->on_complete = std::move(callback);
    return *this;
}

void TweenHandle::Pause() {
    if (auto* e = Lookup(); e && !IsPart(e, "Pause")) e->paused = true;
}

void TweenHandle::Play() {
    if (auto* e = Lookup(); e && !IsPart(e, "Play")) e->paused = false;
}

// Works only on a live tween: once it has finished, Lookup gives null and the call does nothing.
// The busy count keeps the entry alive while it is being rewound.
void TweenHandle::Restart() {
    TweenSystem* system = System();
    auto* e = Lookup();
    if (!system || !e || IsPart(e, "Restart")) return;
    ++system->busy_;
    system->RestartNow(*e);
    --system->busy_;
    system->Collect();
}

// Allowed on a part as well, unlike Pause, Play, Restart and Complete. The sequence goes on and
// keeps the last known length of the part as a gap. No callback is called.
void TweenHandle::Kill() {
    TweenSystem* system = System();
    if (auto* e = Lookup(); system && e) {
        system->End(*e);
        system->Collect();
    }
}

// Calls on_complete and ends the tween, where Kill leaves the target as it is and calls nothing.
void TweenHandle::Complete() {
    TweenSystem* system = System();
    auto* e = Lookup();
    if (!system || !e || IsPart(e, "Complete")) return;
    ++system->busy_;
    system->CompleteNow(*e);
    --system->busy_;
    system->Collect();
}

// Expects a live entry; callers test for null first. True means the request is to be dropped, and
// the warning has been logged.
bool TweenHandle::IsPart(const TweenSystem::Entry* entry, const char* what) const {
    if (!entry->parent) return false;
    Log::Warning(std::string(what) +
                 " of a tween inside a sequence is ignored; steer the sequence");
    return true;
}

bool TweenHandle::IsActive() const {
    TweenSystem* system = System();
    auto* e = Lookup();
    return system && e && system->TargetAlive(*e);
}

// Also true while the delay runs. IsActive is asked first because it rules out a null entry before
// the pause flag is read.
bool TweenHandle::IsPlaying() const {
    auto* e = Lookup();
    return IsActive() && !e->paused;
}

// Seconds of one pass, leaving out delay and loops: 2 passes of 0.5 seconds give 0.5. A handle
// without a live tween gives 0.
float TweenHandle::Duration() const {
    TweenSystem* system = System();
    auto* e = Lookup();
    return system && e ? static_cast<float>(system->PassDuration(*e)) : 0.0f;
}

// The reference points into the entry and is valid only until the tween is collected or given
// another id, so copy it to keep it. A handle without a live tween gives a shared empty string.
const std::string& TweenHandle::Id() const {
    auto* e = Lookup();
    return e ? e->id : kNoId;
}

// When the system is gone this and the other builders do nothing but still return the handle, so a
// chain of calls need not be checked at each link.
SequenceHandle& SequenceHandle::Append(const TweenHandle& part) {
    if (TweenSystem* system = System()) {
        system->AddPart(Serial(), part.Serial(), TweenSystem::Placement::Append, 0);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& part) {
    if (TweenSystem* system = System()) {
        system->AddPart(Serial(), part.Serial(), TweenSystem::Placement::Join, 0);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, const TweenHandle& part) {
    if (TweenSystem* system = System()) {
        system->AddPart(Serial(), part.Serial(), TweenSystem::Placement::Insert, seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (TweenSystem* system = System()) system->AddInterval(Serial(), seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (TweenSystem* system = System()) {
        system->AddCallback(Serial(), std::move(callback), TweenSystem::Placement::Append, 0);
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float seconds, std::function<void()> callback) {
    if (TweenSystem* system = System()) {
        system->AddCallback(Serial(), std::move(callback), TweenSystem::Placement::Insert, seconds);
    }
    return *this;
}

// ---- node effects ------------------------------------------------------------------

namespace {

// Brings an angle into [0, 360): -30 becomes 330. Adding 360 to a tiny negative number can round
// to 360 itself, which the last line turns into 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The turn from `from` to `to` the short way, in (-180, 180].
float ShortestTurn(float from, float to) {
    // From 350 to 10 the difference wraps to 20, a turn of 20. From 10 to 350 it wraps to 340,
    // which is over 180 and becomes -20.
    float turn = Wrap360(to - from);
    return turn > 180.0f ? turn - 360.0f : turn;
}

// Turns a node by interpolating its local angles axis by axis. Begin settles where each axis
// starts and ends, according to the mode and the relative option, and Apply only interpolates
// between them.
class RotateEffect final : public TweenEffect {
public:
    RotateEffect(Ref<Node> node, Vec3 to, RotateMode mode) : node_(node), to_(to), mode_(mode) {}

    void Begin(const EffectOptions& options) override {
        Node* node = node_.Get();
        if (!node) return;
        Vec3 angles = node->LocalEulerAngles();
        start_ = {Wrap360(angles.x), Wrap360(angles.y), Wrap360(angles.z)};
        if (options.relative) {
            end_ = start_ + to_;
            exact_end_ = false;
        } else if (mode_ == RotateMode::Shortest) {
            // The end may lie outside 0 to 360 on purpose: from 10 to 350 it is -10, so that plain
            // interpolation takes the short way.
            end_ = start_ + Vec3(ShortestTurn(start_.x, to_.x), ShortestTurn(start_.y, to_.y),
                                 ShortestTurn(start_.z, to_.z));
            exact_end_ = true;
        } else {
            // Takes the angles as given, so from 10 to 350 the node turns 340 degrees, and values
            // over 360 make full turns.
            end_ = to_;
        }
    }

    void Apply(float eased, int increments, const EffectOptions& options) override {
        Node* node = node_.Get();
        if (!node) return;
        // The short way lands on the angles asked for, not on their equivalent
        // the path arrived at (350, not -10).
        Vec3 value =
            exact_end_ && eased == 1 && increments == 0
                ? to_
                : TweenValue<Vec3>::Lerp(start_, end_, static_cast<double>(eased) + increments);
        if (options.snap) value = TweenValue<Vec3>::Snap(value);
        node->SetLocalEulerAngles(value);
    }

private:
    Ref<Node> node_;
    Vec3 to_;
    RotateMode mode_;
    Vec3 start_;
    Vec3 end_;
    bool exact_end_ = false;
};

// Which of a node's three positions a jump reads and writes. Both must use the same one, so
// JumpEffect keeps it and passes it to ReadPosition and WritePosition.
enum class NodeSpace { World, Local, Anchored };

Vec3 ReadPosition(const Node& node, NodeSpace space) {
    switch (space) {
        case NodeSpace::World:
            return node.WorldPosition();
        case NodeSpace::Local:
            return node.LocalPosition();
        case NodeSpace::Anchored:
            break;
    }
    return Vec3(node.AnchoredPosition());
}

void WritePosition(Node& node, NodeSpace space, Vec3 value) {
    switch (space) {
        case NodeSpace::World:
            node.SetWorldPosition(value);
            return;
        case NodeSpace::Local:
            node.SetLocalPosition(value);
            return;
        case NodeSpace::Anchored:
            // The anchored position has only x and y, so the z of the path is dropped.
            node.SetAnchoredPosition(value.XY());
            return;
    }
}

// Moves a node along a straight path with hops added to y. The path and the hops are computed
// separately, so an overshooting ease can carry the node past its target without an extra hop.
class JumpEffect final : public TweenEffect {
public:
    JumpEffect(Ref<Node> node, NodeSpace space, Vec3 to, float height, int jumps)
        : node_(node), space_(space), to_(to), height_(height), jumps_(std::max(1, jumps)) {}

    void Begin(const EffectOptions& options) override {
        Node* node = node_.Get();
        if (!node) return;
        start_ = ReadPosition(*node, space_);
        end_ = options.relative ? start_ + to_ : to_;
    }

    void Apply(float eased, int increments, const EffectOptions& options) override {
        Node* node = node_.Get();
        if (!node) return;
        Vec3 value = TweenValue<Vec3>::Lerp(start_, end_, static_cast<double>(eased) + increments);
        // Each hop is a parabola over its share of the (eased) way: up to
        // `height` half-way, back to the path at its end.
        float progress = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(jumps_);
        // The share of the current hop already done. With 3 jumps at an eased 0.5 the progress is
        // 1.5 and the hop 0.5, so 4 * 0.5 * 0.5 adds the full height; at 0.25 of a hop it is 0.75
        // of it.
        float hop = progress - std::floor(progress);
        if (eased >= 1) hop = 0;
        value.y += 4 * hop * (1 - hop) * height_;
        if (options.snap) value = TweenValue<Vec3>::Snap(value);
        WritePosition(*node, space_, value);
    }

private:
    Ref<Node> node_;
    NodeSpace space_;
    Vec3 to_;
    float height_;
    int jumps_;
    Vec3 start_;
    Vec3 end_;
};

enum class ShakeTarget { WorldPosition, AnchoredPosition, Scale };

// Shakes one property of a node around the value it had at the start. Begin draws a list of
// offsets that starts and ends at zero, and Apply moves along it, so the property comes back to
// where it was.
class ShakeEffect final : public TweenEffect {
public:
    ShakeEffect(Ref<Node> node, ShakeTarget target, float duration, Vec3 strength, int vibrato,
                float randomness, ShakeFade fade)
        : node_(node),
          target_(target),
          duration_(duration),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 0.0f),
          fade_(fade) {}

    void Begin(const EffectOptions&) override {
        Node* node = node_.Get();
        if (!node) return;
        start_ = Read(*node);
        // The path is drawn once, when the shake starts, from the seedable
        // random source: the same seed gives the same shake.
        double wanted = std::max(0, vibrato_) * static_cast<double>(duration_);
        if (!std::isfinite(wanted)) wanted = 2;
        // Vibrato counts segments per second: 10 over 0.5 seconds gives 5 segments and 6 points.
        // At least 2 are needed for one displaced point between the two zeros, and the upper bound
        // limits the memory used.
        const int segments = static_cast<int>(std::clamp(wanted, 2.0, 10000.0));
        points_.assign(1, Vec2{});
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 1; i < segments; ++i) {
            // Each swing goes roughly opposite to the last, off by at most the randomness in
            // degrees. With 0 the node swings back and forth along one line, whose direction is
            // drawn above.
            if (i > 1) angle += 180.0f + Random::Range(-randomness_, randomness_);
            // Shrinks the swings towards the end: with 5 segments the displaced points reach 4/5,
            // 3/5, 2/5 and 1/5 of the strength.
            float reach = fade_ == ShakeFade::Out
                              ? static_cast<float>(segments - i) / static_cast<float>(segments)
                              : 1.0f;
            float radians = angle * std::numbers::pi_v<float> / 180.0f;
            // Offsets are made from the x and y of the strength; its z is not used.
            points_.push_back(
                {std::cos(radians) * strength_.x * reach, std::sin(radians) * strength_.y * reach});
        }
        points_.push_back(Vec2{});
    }

    void Apply(float eased, int, const EffectOptions& options) override {
        Node* node = node_.Get();
        // The list is empty if the node was already gone in Begin.
        if (!node || points_.size() < 2) return;
        const int segments = static_cast<int>(points_.size()) - 1;
        const float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
        // At an eased 0.5 over 5 segments `along` is 2.5, half-way between points 2 and 3. At 1 it
        // would be 5, so the index is held at 4 to keep the next point inside the list.
        const int index = std::min(static_cast<int>(along), segments - 1);
        const Vec2 offset = Vec2::Lerp(points_[static_cast<std::size_t>(index)],
                                       points_[static_cast<std::size_t>(index) + 1],
                                       along - static_cast<float>(index));
        Vec3 value = start_ + Vec3(offset);
        // Puts back exactly the value read at the start, with no offset arithmetic in between.
        if (eased >= 1) value = start_;
        if (options.snap) value = TweenValue<Vec3>::Snap(value);
        Write(*node, value);
    }

private:
    Vec3 Read(const Node& node) const {
        switch (target_) {
            case ShakeTarget::WorldPosition:
                return node.WorldPosition();
            case ShakeTarget::AnchoredPosition:
                return Vec3(node.AnchoredPosition());
            case ShakeTarget::Scale:
                break;
        }
        return node.LocalScale();
    }
    void Write(Node& node, Vec3 value) const {
        switch (target_) {
            case ShakeTarget::WorldPosition:
                node.SetWorldPosition(value);
                return;
            case ShakeTarget::AnchoredPosition:
                node.SetAnchoredPosition(value.XY());
                return;
            case ShakeTarget::Scale:
                node.SetLocalScale(value);
                return;
        }
    }

    Ref<Node> node_;
    ShakeTarget target_;
    // The same duration the tween gets. The effect needs its own copy because Begin is not told
    // the tween's length but has to work out the number of segments.
    float duration_;
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    ShakeFade fade_;
    Vec3 start_;
    std::vector<Vec2> points_;
};

// A tween of one Node property through a reader and a writer.
template <typename T, typename Read, typename Write>
TweenHandle NodeValue(Node* node, std::string_view what, Read read, Write write, T to,
                      float duration) {
    // Tested before the node is used to reach its world. The reader and writer below hold a Ref
    // instead of the pointer, because the node may be destroyed while the tween still exists.
    if (!node) return Tweens::MissingTarget(what);
    Ref<Node> ref(node);
    return node->GetWorld().Tweens().Add(node,
                                         std::make_unique<ValueEffect<T>>(
                                             [ref, read] {
                                                 // A node that is gone reads as a default value, and
                                                 // the writer below then does nothing.
                                                 Node* n = ref.Get();
                                                 return n ? read(*n) : T{};
                                             },
                                             [ref, write](T value) {
                                                 if (Node* n = ref.Get()) write(*n, value);
                                             },
                                             to),
                                         duration);
}

// Adds a ready-made effect to the world of its node. For a null node the effect is dropped and an
// empty handle comes back.
TweenHandle NodeEffect(Node* node, std::string_view what, std::unique_ptr<TweenEffect> effect,
                       float duration, Ease ease = kDefaultEase) {
    if (!node) return Tweens::MissingTarget(what);
    TweenHandle handle = node->GetWorld().Tweens().Add(node, std::move(effect), duration);
    if (ease != kDefaultEase) handle.SetEase(ease);
    return handle;
}

}  // namespace

// ---- factories -------------------------------------------------------------------

namespace Tweens {

// Nodes and components use the world they live in, which matters when there is more than one. A
// null or other target falls back to the current world. The result is null when there is none, so
// callers must test it.
TweenSystem* SystemOf(const Object* target) {
    if (auto* node = dynamic_cast<const Node*>(target)) return &node->GetWorld().Tweens();
    if (auto* component = dynamic_cast<const Component*>(target)) {
        return &component->GetWorld().Tweens();
    }
    if (World* world = World::CurrentOrNull()) return &world->Tweens();
    Log::Error("A tween was made with no world; create an engine::World first");
    return nullptr;
}

// The shared answer to a null target: a warning that names the factory, and an empty handle on
// which further calls do nothing.
TweenHandle MissingTarget(std::string_view what) {
    Log::Warning(std::string(what) +
                 " tween of a missing target ignored; pass a live node or widget");
    return {};
}

// With an owner the sequence ends when the owner goes, even if its parts' targets live on. Without
// one it runs until it finishes or is ended.
SequenceHandle Sequence(Object* owner) {
    TweenSystem* system = SystemOf(owner);
    if (!system) return {};
    return system->AddSequence(owner);
}

TweenHandle AnchoredPosition(Node* node, Vec2 to, float duration) {
    return NodeValue<Vec2>(
        node, "AnchoredPosition", [](const Node& n) { return n.AnchoredPosition(); },
        [](Node& n, Vec2 v) { n.SetAnchoredPosition(v); }, to, duration);
}

// Each write takes the other axis from the node as it is at that moment, so tweens of x and y can
// run side by side without undoing each other. The other single-axis factories work the same way.
TweenHandle AnchoredPositionX(Node* node, float to, float duration) {
    return NodeValue<float>(
        node, "AnchoredPositionX", [](const Node& n) { return n.AnchoredPosition().x; },
        [](Node& n, float v) {
            n.SetAnchoredPosition({v, n.AnchoredPosition().y});
        },
        to, duration);
}

TweenHandle AnchoredPositionY(Node* node, float to, float duration) {
    return NodeValue<float>(
        node, "AnchoredPositionY", [](const Node& n) { return n.AnchoredPosition().y; },
        [](Node& n, float v) {
            n.SetAnchoredPosition({n.AnchoredPosition().x, v});
        },
        to, duration);
}

TweenHandle LocalPosition(Node* node, Vec3 to, float duration) {
    return NodeValue<Vec3>(
        node, "LocalPosition", [](const Node& n) { return n.LocalPosition(); },
        [](Node& n, Vec3 v) { n.SetLocalPosition(v); }, to, duration);
}

TweenHandle LocalMoveX(Node* node, float to, float duration) {
    return NodeValue<float>(
        node, "LocalMoveX", [](const Node& n) { return n.LocalPosition().x; },
        [](Node& n, float v) {
            // Read anew at each write, not once at the start, so y and z keep whatever else has
            // changed them.
            Vec3 p = n.LocalPosition();
            n.SetLocalPosition({v, p.y, p.z});
        },
        to, duration);
}

TweenHandle LocalMoveY(Node* node, float to, float duration) {
    return NodeValue<float>(
        node, "LocalMoveY", [](const Node& n) { return n.LocalPosition().y; },
        [](Node& n, float v) {
            Vec3 p = n.LocalPosition();
            n.SetLocalPosition({p.x, v, p.z});
        },
        to, duration);
}

TweenHandle Position(Node* node, Vec3 to, float duration) {
    return NodeValue<Vec3>(
        node, "Position", [](const Node& n) { return n.WorldPosition(); },
        [](Node& n, Vec3 v) { n.SetWorldPosition(v); }, to, duration);
}

TweenHandle Scale(Node* node, Vec3 to, float duration) {
    return NodeValue<Vec3>(
        node, "Scale", [](const Node& n) { return n.LocalScale(); },
        [](Node& n, Vec3 v) { n.SetLocalScale(v); }, to, duration);
}

// Gives all three axes the same target, so a node whose axes differ at the start ends up evenly
// scaled.
TweenHandle Scale(Node* node, float uniform, float duration) {
    return Scale(node, Vec3(uniform, uniform, uniform), duration);
}

TweenHandle ScaleX(Node* node, float to, float duration) {
    return NodeValue<float>(
        node, "ScaleX", [](const Node& n) { return n.LocalScale().x; },
        [](Node& n, float v) {
            Vec3 s = n.LocalScale();
            n.SetLocalScale({v, s.y, s.z});
        },
        to, duration);
}

TweenHandle ScaleY(Node* node, float to, float duration) {
    return NodeValue<float>(
        node, "ScaleY", [](const Node& n) { return n.LocalScale().y; },
        [](Node& n, float v) {
            Vec3 s = n.LocalScale();
            n.SetLocalScale({s.x, v, s.z});
        },
        to, duration);
}

// Keeps the default ease. The mode matters only for absolute angles: a relative tween adds the
// angles to the start as they are.
TweenHandle LocalRotate(Node* node, Vec3 euler_degrees, float duration, RotateMode mode) {
    return NodeEffect(node, "LocalRotate",
                      std::make_unique<RotateEffect>(Ref<Node>(node), euler_degrees, mode),
                      duration);
}

TweenHandle Pivot(Node* node, Vec2 to, float duration) {
    return NodeValue<Vec2>(
        node, "Pivot", [](const Node& n) { return n.Pivot(); },
        [](Node& n, Vec2 v) { n.SetPivot(v); }, to, duration);
}

TweenHandle AnchorMin(Node* node, Vec2 to, float duration) {
    return NodeValue<Vec2>(
        node, "AnchorMin", [](const Node& n) { return n.AnchorMin(); },
        [](Node& n, Vec2 v) { n.SetAnchorMin(v); }, to, duration);
}

TweenHandle AnchorMax(Node* node, Vec2 to, float duration) {
    return NodeValue<Vec2>(
        node, "AnchorMax", [](const Node& n) { return n.AnchorMax(); },
        [](Node& n, Vec2 v) { n.SetAnchorMax(v); }, to, duration);
}

TweenHandle SizeDelta(Node* node, Vec2 to, float duration) {
    return NodeValue<Vec2>(
        node, "SizeDelta", [](const Node& n) { return n.SizeDelta(); },
        [](Node& n, Vec2 v) { n.SetSizeDelta(v); }, to, duration);
}

// Differs from LocalJump and AnchoredJump only in the position it moves. A jump count below 1 is
// raised to 1 by the effect.
TweenHandle Jump(Node* node, Vec3 to, float height, int jumps, float duration) {
    return NodeEffect(
        node, "Jump",
        std::make_unique<JumpEffect>(Ref<Node>(node), NodeSpace::World, to, height, jumps),
        duration);
}

TweenHandle LocalJump(Node* node, Vec3 to, float height, int jumps, float duration) {
    return NodeEffect(
        node, "LocalJump",
        std::make_unique<JumpEffect>(Ref<Node>(node), NodeSpace::Local, to, height, jumps),
        duration);
}

TweenHandle AnchoredJump(Node* node, Vec2 to, float height, int jumps, float duration) {
    return NodeEffect(
        node, "AnchoredJump",
        std::make_unique<JumpEffect>(Ref<Node>(node), NodeSpace::Anchored, Vec3(to), height, jumps),
        duration);
}

// Asks for a linear ease, as do the other shakes, so that the swings are spread evenly over the
// duration; the fade already comes from the drawn offsets.
TweenHandle ShakePosition(Node* node, float duration, Vec3 strength, int vibrato, float randomness,
                          ShakeFade fade) {
    return NodeEffect(node, "ShakePosition",
                      std::make_unique<ShakeEffect>(Ref<Node>(node), ShakeTarget::WorldPosition,
                                                    duration, strength, vibrato, randomness, fade),
                      duration, Ease::Linear);
}

TweenHandle ShakePosition(Node* node, float duration, float strength, int vibrato, float randomness,
                          ShakeFade fade) {
    return ShakePosition(node, duration, Vec3(strength, strength, strength), vibrato, randomness,
                         fade);
}

// Offsets are in the units of the anchored position, so the strength is a distance there, not in
// world space.
TweenHandle ShakeAnchoredPosition(Node* node, float duration, float strength, int vibrato,
                                  float randomness, ShakeFade fade) {
    return NodeEffect(node, "ShakeAnchoredPosition",
                      std::make_unique<ShakeEffect>(Ref<Node>(node), ShakeTarget::AnchoredPosition,
                                                    duration, Vec3(strength, strength, strength),
                                                    vibrato, randomness, fade),
                      duration, Ease::Linear);
}

TweenHandle ShakeScale(Node* node, float duration, Vec3 strength, int vibrato, float randomness,
                       ShakeFade fade) {
    return NodeEffect(node, "ShakeScale",
                      std::make_unique<ShakeEffect>(Ref<Node>(node), ShakeTarget::Scale, duration,
                                                    strength, vibrato, randomness, fade),
                      duration, Ease::Linear);
}

TweenHandle ShakeScale(Node* node, float duration, float strength, int vibrato, float randomness,
                       ShakeFade fade) {
    return ShakeScale(node, duration, Vec3(strength, strength, strength), vibrato, randomness,
                      fade);
}

}  // namespace Tweens

}  // namespace engine

// The shell's coin and number effects: coins that fly between seats and the
// pot of a card table (the shell draws them because it owns the coin template
// and outlives the table scenes), and a count-up of a number text.

#include <algorithm>
#include <cmath>

#include "core/AppUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "shell/CountUp.h"
#include "shell/LoadingControl.h"

namespace shell {

namespace {

// This gives the volcano's last coin ample time before the sweep: its flight takes 1 second and
// its shrink another 0.1.
constexpr float kCleanUpSeconds = 5.0f;
// CountUp starts the scale tween with the label as owner and this id, and kills it with the same
// pair. If the two differed, the kill would find nothing.
constexpr const char* kScaleTextTweenId = "scaleText";

// Shrinks a coin at the end of its flight and removes it.
void ShrinkAndDestroy(engine::Node* copy, float seconds) {
    // The coin may be destroyed by delCoins while it is still shrinking. This tween is given no id
    // here, so killing by key does not reach it, and the callback must ask the reference whether
    // the node still exists.
    engine::Ref<engine::Node> ref(copy);
    engine::Tweens::Scale(copy, 0.25f, seconds).OnComplete([ref] {
        if (engine::Node* node = ref.Get()) engine::Destroy(node);
    });
}

}  // namespace

// Clones the template beside itself, under the same parent. delCoins counts on both the place and
// the "Clone" in the name when it sweeps leftovers. A null result makes the effects leave their
// launch loop, though they still go on to schedule the clean-up.
engine::Node* LoadingControl::CopyCoin() {
    engine::Node* source = coin.Get();
    if (!source || !source->Parent()) {
        engine::Log::Warning("The shell has no coin template; bind \"coin\" in its layout");
        return nullptr;
    }
    engine::Node* copy = source->Clone(source->Parent());  // "<name>(Clone)"
    copy->SetActive(true);
    return copy;
}

// Files the coin under base plus number and returns the key actually used, which may differ from
// the one asked for. If "line3" is taken, for example, the next try adds a random amount to 3 and
// looks again.
std::string LoadingControl::Register(const std::string& base, int number, engine::Node* copy) {
    if (!effect_objects_) effect_objects_.emplace();
    std::string key = base + std::to_string(number);
    // Two effects at once: the later one's copies move to other numbers.
    for (int attempt = 0; effect_objects_->contains(key); ++attempt) {
        // After a thousand random tries the number grows by one with each attempt, while the map's
        // size stays fixed inside the loop. A finite map must run out of matching keys, so the
        // search ends.
        if (attempt >= 1000) {
            // Every number near this one is taken; count upwards instead.
            key = base + std::to_string(number + 1000 + static_cast<int>(effect_objects_->size()) +
                                        attempt);
        } else {
            key = base + std::to_string(number + engine::Random::Range(500, 1000));
        }
    }
    (*effect_objects_)[key] = copy;
    return key;
}

void LoadingControl::StartCleanUp() {
    StartRoutine(CleanUpLater());
}

engine::Routine LoadingControl::CleanUpLater() {
    co_await engine::WaitSeconds(kCleanUpSeconds);
    delCoins(nullptr);
}

// Picks the effect by name and returns at once, as the coins are launched by a routine over the
// following frames. An unknown kind starts nothing. The unnamed float is ignored, and end, delay
// and container matter only to "line".
void LoadingControl::flyCoins(const std::string& kind, int count, engine::Vec2 start,
                              engine::Vec2 end, float, float delay, engine::Node* container) {
    if (!effect_objects_) effect_objects_.emplace();
    // A negative count becomes zero, so the loops launch nothing and the routine goes straight to
    // scheduling its clean-up.
    count = std::max(count, 0);
    if (kind == "volcano") {
        StartRoutine(Volcano(count, start));
    } else if (kind == "fireWorks") {
        StartRoutine(FireWorks(count, start));
    } else if (kind == "line") {
        StartRoutine(Line(count, start, end, delay, engine::Ref<engine::Node>(container)));
    }
}

// Waits half a second, then launches one coin every 0.05 seconds, so 20 coins take about a second
// to leave. Each lands up to 400 to either side of the start and 100 to 400 below it in y.
engine::Routine LoadingControl::Volcano(int count, engine::Vec2 start) {
    co_await engine::WaitSeconds(0.5f);
    for (int i = 0; i < count; ++i) {
        engine::Node* copy = CopyCoin();
        if (!copy) break;
        copy->SetAnchoredPosition(start);
        const engine::Vec2 target{engine::Random::Range(start.x - 400, start.x + 400),
                                  engine::Random::Range(start.y - 400, start.y - 100)};
        Register("vol", i, copy);
        engine::Ref<engine::Node> ref(copy);
        engine::Tweens::AnchoredJump(copy, target, 400, 1, 1.0f)
            .SetEase(engine::Ease::OutCubic)
            .SetId(this, "vol" + std::to_string(i))
            .OnComplete([ref] {
                // The flight may outlast the node, so the coin is looked up again through the
                // reference before the shrink starts.
                if (engine::Node* node = ref.Get()) ShrinkAndDestroy(node, 0.1f);
            });
        co_await engine::WaitSeconds(0.05f);
    }
    StartCleanUp();
}

// Launches twice count coins to points on a circle of radius 500 around the start. With count 10,
// coins 0 to 10 leave together, then after half a second coins 11 to 19 follow.
engine::Routine LoadingControl::FireWorks(int count, engine::Vec2 start) {
    constexpr float kRadius = 500;
    for (int j = 0; j < 2 * count; ++j) {
        engine::Node* copy = CopyCoin();
        if (!copy) break;
        copy->SetAnchoredPosition(start);
        const double angle = engine::Random::Range(0, 360);  // used as radians
        const engine::Vec2 offset{static_cast<float>(std::cos(angle)) * kRadius,
                                  static_cast<float>(std::sin(angle)) * kRadius};
        Register("fire", j, copy);
        engine::Ref<engine::Node> ref(copy);
        // Later coins fly longer to the same distance, which spreads the burst out: coin 0 takes
        // 0.5 seconds and coin 19 takes 2.4.
        engine::Tweens::AnchoredPosition(copy, start + offset, 0.1f * j + 0.5f)
            .SetEase(engine::Ease::OutCubic)
            .SetId(this, "fire" + std::to_string(j))
            .OnComplete([ref] {
                if (engine::Node* node = ref.Get()) ShrinkAndDestroy(node, 0.25f);
            });
        if (j == count) co_await engine::WaitSeconds(0.5f);
    }
    StartCleanUp();
}

engine::Routine LoadingControl::Line(int count, engine::Vec2 start, engine::Vec2 end, float delay,
                                     engine::Ref<engine::Node> container) {
    // Remembers whether a container was given at all. It can be destroyed during any of the waits,
    // so each later use also tests the reference itself.
    const bool has_container = container.Get() != nullptr;
    co_await engine::WaitSeconds(delay);
    if (has_container && container) container->SetActive(true);
    for (int k = 0; k < count; ++k) {
        engine::Node* copy = CopyCoin();
        if (!copy) break;
        // The parent is set before the position, so that start is applied under the parent the
        // coin will fly in.
        if (has_container && container) copy->SetParent(container.Get());
        // Scatters the landing points by up to 50 each way, so the coins do not all stop on one
        // spot.
        const engine::Vec2 offset{static_cast<float>(engine::Random::Range(-50, 50)),
                                  static_cast<float>(engine::Random::Range(-50, 50))};
        copy->SetAnchoredPosition(start);
        const std::string key = Register("line", k, copy);
        engine::Ref<engine::Node> ref(copy);
        // The id is the key Register returned, not "line" plus k, so delCoins can find this tween
        // even when the coin was filed under another number.
        engine::Tweens::AnchoredPosition(copy, end + offset, 0.5f)
            .SetEase(engine::Ease::OutCubic)
            .SetId(this, key)
            .OnComplete([ref] {
                if (engine::Node* node = ref.Get()) ShrinkAndDestroy(node, 0.1f);
            });
        co_await engine::WaitSeconds(0.05f);
    }
    if (has_container && container) container->SetActive(false);
    StartCleanUp();
}

// Ends the flights on record, hands their coins to a container if one is given, and empties the
// record. With no coins on record it returns before the sweep as well.
void LoadingControl::delCoins(engine::Node* container) {
    if (!effect_objects_ || effect_objects_->empty()) return;
    engine::World& world = GetWorld();
    std::vector<std::string> keys;
    for (const auto& [key, object] : *effect_objects_) keys.push_back(key);
    for (const std::string& key : keys) {
        world.Tweens().Kill(this, key);
        engine::Node* object = (*effect_objects_)[key].Get();
        if (!object) continue;  // already gone at the end of its flight
        // A coin moved to the container leaves the template's parent, so unless the two are the
        // same node the sweep below misses it and the delayed call removes it.
        if (container) object->SetParent(container);
        engine::Ref<engine::Node> ref(object);
        // Without a container the sweep below may destroy the coin first. The delayed call then
        // finds an empty reference and does nothing.
        Invoke("delCoin:" + key, 0.01f, [ref] {
            if (engine::Node* node = ref.Get()) engine::Destroy(node);
        });
    }
    effect_objects_->clear();
    core::AppUtils::Log("LIST : " + std::to_string(effect_objects_->size()), "red");

    engine::Node* source = coin.Get();
    engine::Node* parent = source ? source->Parent() : nullptr;
    if (!parent) return;
    // Walks from the last child to the first, because destroying a child at once shifts the ones
    // after it down and a forward walk would skip some.
    for (std::size_t i = parent->ChildCount(); i-- > 0;) {
        engine::Node* child = parent->Child(i);
        if (child && child != source && child->Name().find("Clone") != std::string::npos) {
            world.DestroyImmediate(child);
        }
    }
}

// ---- number count-up -----------------------------------------------------------------

void LoadingControl::TweenNum(engine::Text* text, std::int64_t from, std::int64_t to,
                              float duration, float scale, float delay) {
    // Begin must come first: it supplies the token that the routine reports with and the value the
    // count starts from, which is used in place of the argument. Attach comes last because it
    // needs the routine's handle.
    const TextCountUps::Start start = TextCountUps::Begin(text, from);
    numberTweenRoutine = StartRoutine(CountUp(engine::Ref<engine::Text>(text), start.token,
                                              start.from, to, duration, scale, delay));
    TextCountUps::Attach(text, start.token, this, numberTweenRoutine);
}

// Only the latest handle is kept, so this stops the count started by the last TweenNum call and no
// earlier one.
void LoadingControl::StopTweenNum() {
    StopRoutine(numberTweenRoutine);
    numberTweenRoutine = {};
}

engine::Routine LoadingControl::CountUp(engine::Ref<engine::Text> text, std::uint64_t token,
                                        std::int64_t from, std::int64_t to, float duration,
                                        float scale, float delay) {
    // Zero and negative values are shown as a plain "0"; only positive ones go through
    // FormatNumber.
    auto show = [&text](std::int64_t value) {
        if (engine::Text* label = text.Get()) {
            label->SetText(value > 0 ? core::AppUtils::FormatNumber(value) : std::string("0"));
        }
    };
    if (delay > 0) co_await engine::WaitSeconds(delay);
    if (!text) {
        TextCountUps::End(text.Get(), token);
        co_return;
    }
    // The scale belongs to the label: another count-up ending never stops it.
    engine::Tweens::Scale(&text->GetNode(), scale, duration * 0.5f)
        .SetId(text.Get(), kScaleTextTweenId);
    double t = 0;
    std::int64_t value = from;
    while (t < duration) {
        // t gains 2 per second of frame time, and the share of the way is t capped at 1. Counting
        // from 0 to 1000, a t of 0.25 shows 250.
        t += static_cast<double>(GetWorld().GetTime().DeltaTime()) * 2.0;
        const long double part = std::min(t, 1.0);
        // Subtracting in long double avoids the overflow that to - from could cause in 64-bit
        // integers when the two are far apart.
        value = static_cast<std::int64_t>(
            std::trunc(static_cast<long double>(from) +
                       (static_cast<long double>(to) - static_cast<long double>(from)) * part));
        show(value);
        TextCountUps::Shown(text.Get(), token, value);
        co_await engine::NextFrame();
        // The label can be destroyed while the routine waits for a frame, so it is tested again
        // before the next use, and the count is closed under its token.
        if (!text) {
            TextCountUps::End(text.Get(), token);
            co_return;
        }
    }
    // A count shorter than 1 s stops before it reaches its goal; it always
    // ends on the goal.
    if (value != to) show(to);
    // The tween is killed before the scale is reset; otherwise its next step could overwrite the
    // reset.
    GetWorld().Tweens().Kill(text.Get(), kScaleTextTweenId);
    text->GetNode().SetLocalScale(engine::Vec3::One());
    TextCountUps::End(text.Get(), token);
    co_await engine::WaitSeconds(0.05f);
}

}  // namespace shell

#include "shell/CountUp.h"

#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace shell {
namespace {

// The record of a text's count-up; null for a missing text or one that never counted.
TextCountUp* RecordOf(const engine::Text* text) {
    return text ? text->GetNode().GetComponent<TextCountUp>() : nullptr;
}

// The record of a count-up by its token: the text's, while that count-up is its current one.
TextCountUp* CurrentRecord(engine::Text* text, std::uint64_t token) {
    TextCountUp* record = RecordOf(text);
    return record && record->token_ == token && token != 0 ? record : nullptr;
}

}  // namespace

bool TextCountUp::Running() const {
    engine::Component* component = owner_.Get();
    return attached_ && component && component->IsRunning(routine_);
}

TextCountUps::Start TextCountUps::Begin(engine::Text* text, std::int64_t from) {
    if (!text) return {0, from};
    TextCountUp* record = RecordOf(text);
    if (!record) record = text->GetNode().AddComponent<TextCountUp>();
    Start start{++record->last_token_, from};
    if (record->token_ != 0 && record->Running()) {
        start.from = record->shown_;
        record->owner_->StopRoutine(record->routine_);
    }
    record->token_ = start.token;
    record->shown_ = start.from;
    record->owner_ = {};
    record->routine_ = {};
    record->attached_ = false;
    return start;
}

void TextCountUps::Attach(engine::Text* text, std::uint64_t token, engine::Component* owner,
                          engine::RoutineHandle routine) {
    TextCountUp* record = CurrentRecord(text, token);
    if (!record) return;  // it ended before its first wait
    record->owner_ = owner;
    record->routine_ = routine;
    record->attached_ = true;
}

void TextCountUps::Shown(engine::Text* text, std::uint64_t token, std::int64_t shown) {
    if (TextCountUp* record = CurrentRecord(text, token)) record->shown_ = shown;
}

void TextCountUps::End(engine::Text* text, std::uint64_t token) {
    if (TextCountUp* record = CurrentRecord(text, token)) {
        record->token_ = 0;
        record->attached_ = false;
        record->owner_ = {};
    }
}

bool TextCountUps::IsCounting(const engine::Text* text) {
    const TextCountUp* record = RecordOf(text);
    return record && record->token_ != 0 && (record->Running() || !record->attached_);
}

}  // namespace shell

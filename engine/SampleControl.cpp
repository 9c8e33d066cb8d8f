/*
 * Connects a layout's nodes, texts and operations to a small list screen. Bind ties the layout's
 * keys to fields and methods; AddRow then clones the bound template beside itself, and ClearRows
 * empties the same parent again.
 */
#include "engine/SampleControl.h"

#include <functional>

#include "engine/Binder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

void SampleControl::Bind(Binder& b) {
    b.Ref("rowTemplate", row_template_);
    b.Ref("statusText", status_text_);
    b.Ref("nameInput", name_input_);
    b.Value("onText", on_text_);
    b.Value("offText", off_text_);
    b.Operation("AddRow", &SampleControl::AddRow);
    b.Operation("ClearRows", &SampleControl::ClearRows);
    b.Operation("SetOption", &SampleControl::SetOption);
}

void SampleControl::AddRow() {
    Node* row_template = row_template_.Get();
    if (!row_template || !row_template->Parent()) {
        Log::Error("SampleControl on \"" + GetNode().Path() +
                   "\" has no row template; bind \"rowTemplate\" in the layout");
        return;
    }
    std::string name = name_input_ ? name_input_->GetText() : std::string();
    // Counts named rows too and is not reset by ClearRows: after three rows and a clear, the next
    // unnamed row is "Row 4", while row_count_ is 1.
    ++rows_made_;
    if (name.empty()) name = "Row " + std::to_string(rows_made_);

    Node* row = row_template->Clone(row_template->Parent());
    row->SetName(name);
    // The template is hidden, so its copy has to be shown explicitly.
    row->SetActive(true);
    if (Node* label = row->Find("Label")) {
        // The name was typed by the player: show it exactly, never as mark-up.
        if (auto* text = label->GetComponent<Text>()) text->SetPlainText(name);
    }
    ++row_count_;
    if (name_input_) name_input_->SetText("");
}

void SampleControl::ClearRows() {
    Node* row_template = row_template_.Get();
    if (!row_template || !row_template->Parent()) return;
    // Destroys all other children of the template's parent, not just those AddRow made, so the
    // template needs a parent of its own.
    for (const auto& child : row_template->Parent()->Children()) {
        if (child.get() != row_template) Destroy(child.get());
    }
    row_count_ = 0;
}

void SampleControl::SetOption(bool on) {
    if (status_text_) status_text_->SetText(on ? on_text_ : off_text_);
}

void RegisterSampleComponents(ComponentRegistry& registry) {
    registry.Register<SampleControl>();
}

}  // namespace engine

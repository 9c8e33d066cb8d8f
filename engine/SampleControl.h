#pragma once

// SampleControl: the controller of the sample scene (assets/scenes/Sample.json),
// a small screen that shows every part of a layout at work: a button that adds
// rows to a list by copying a hidden template row, a toggle that switches a
// status label, and an input field that names the next row. The client runs
// it until the lobby exists; tests click through it.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class ComponentRegistry;
class InputField;
class Node;
class Text;

class SampleControl : public Behaviour {
    ENGINE_COMPONENT(SampleControl)
  public:
    SampleControl() = default;

    // Copies the template row beside it, shown, named after the input
    // field's text (or "Row <n>" when it is empty), and clears the field.
    void AddRow();
    // Destroys every row except the template.
    void ClearRows();
    // Shows the option's state on the status label.
    void SetOption(bool on);
    int RowCount() const { return row_count_; }

    // "rowTemplate", "statusText", "nameInput", "onText", "offText";
    // operations "AddRow", "ClearRows", "SetOption".
    void Bind(Binder& b) override;

  private:
    Ref<Node> row_template_;
    Ref<Text> status_text_;
    Ref<InputField> name_input_;
    std::string on_text_ = "On";
    std::string off_text_ = "Off";
    int row_count_ = 0;
    int rows_made_ = 0;
};

// Registers SampleControl for layouts.
void RegisterSampleComponents(ComponentRegistry& registry);

}  // namespace engine

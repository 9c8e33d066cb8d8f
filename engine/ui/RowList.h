#pragma once

// RowList: the rows of a list, copied from one hidden template row.
//
// The component sits on the list's content node (the template's parent) and
// names its template; a screen asks it for a new row and gets the row's view,
// a component on the template whose own Bind names the row's parts, so a
// copy's parts point into the copy and no code finds them by name:
//
//   class TopPlayerRow : public engine::Component {   // on the template row
//       void Bind(engine::Binder& b) override { b.Ref("rank", rank); b.Ref("nick", nick); }
//     public:
//       engine::Ref<engine::Text> rank, nick;
//   };
//   rows->Clear();
//   for (...) if (TopPlayerRow* row = rows->AddRow<TopPlayerRow>()) row->nick->SetPlainText(name);
//
// The rows are the template's copies this list made, in the order they were
// added; Clear destroys them (at the end of the frame, as every destroy) and
// leaves the template alone. A template without its view fails the load.
//
// A list whose rows come in kinds (a mail and a notice, the two sides of a
// conversation) names its further templates in "rowTemplates", beside the
// first; AddRow(kind) copies the template of that kind (0 the
// "rowTemplate", 1 the first of "rowTemplates", ...), and Clear takes the
// rows of every kind.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {

class RowList final : public Component {
    ENGINE_COMPONENT(RowList)
  public:
    RowList() = default;

    void Bind(Binder& b) override;
    void CheckBindings(std::vector<BindingProblem>& problems) const override;

    // A shown copy of the template of `kind`, last among the list's
    // children; null without that template.
    Node* AddRow(std::size_t kind = 0);
    // The same copy's row view (a component of the template's); null without one.
    template <typename View>
    View* AddRow(std::size_t kind = 0) {
        Node* row = AddRow(kind);
        return row ? row->GetComponent<View>() : nullptr;
    }
    // Destroys every row this list made; the template stays.
    void Clear();
    // The live rows, oldest first.
    std::vector<Node*> Rows() const;
    std::size_t Count() const { return Rows().size(); }
    Node* Template() const { return row_template_.Get(); }
    // For a list built in code; a layout names it as "rowTemplate".
    void SetTemplate(Node* row_template) { row_template_ = row_template; }
    // The template of the next kind, for a list built in code; a layout
    // names them as "rowTemplates".
    void AddKind(Node* kind_template) { more_templates_.emplace_back(kind_template); }

  private:
    Ref<Node> row_template_;
    std::vector<Ref<Node>> more_templates_;  // the further kinds' templates
    std::vector<Ref<Node>> rows_;
};

class Text;

// The row view of a row whose parts are text cells in column order (a table
// row the server sends as texts: an exchange, a policy line, a match in the
// history), on the row template:
//
//   {"type": "CellsRow", "refs": {"cells": [".../Row/Id", ".../Row/Time", ...]}}
class CellsRow final : public Component {
    ENGINE_COMPONENT(CellsRow)
  public:
    CellsRow() = default;
    void Bind(Binder& b) override;
    void CheckBindings(std::vector<BindingProblem>& problems) const override;
    // The text of column `column`, server text (its tags dropped); a column
    // the row lacks is logged and left out.
    void SetCell(std::size_t column, const std::string& text);
    // The text of column `column` (to colour it, say); null for a column the row lacks.
    Text* Cell(std::size_t column) const;

    std::vector<Ref<Text>> cells;
};

}  // namespace engine

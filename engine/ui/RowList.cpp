/*
 * Builds list rows by cloning template nodes. AddRow picks the template by kind and records the
 * copy in rows_, Clear destroys what is recorded there, and Rows reports those still alive.
 * CellsRow is a view for such a row that reaches its texts by column index.
 */
#include "engine/ui/RowList.h"

#include "engine/Binder.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/World.h"

namespace engine {

void RowList::Bind(Binder& b) {
    b.Ref("rowTemplate", row_template_);
    b.List("rowTemplates", more_templates_);
}

void RowList::CheckBindings(std::vector<BindingProblem>& problems) const {
    if (!row_template_) {
        problems.push_back({"rowTemplate", "the list has no row template; point it at the hidden row"});
    }
    for (std::size_t i = 0; i < more_templates_.size(); ++i) {
        if (!more_templates_[i]) {
            problems.push_back({"rowTemplates[" + std::to_string(i) + "]", "every kind names its hidden row"});
        }
    }
}

Node* RowList::AddRow(std::size_t kind) {
    // Kind 0 is the first template and kind k is more_templates_[k - 1]; with two further
    // templates, kind 2 is the last and kind 3 gives null.
    Node* row_template = kind == 0                       ? row_template_.Get()
                         : kind <= more_templates_.size() ? more_templates_[kind - 1].Get()
                                                          : nullptr;
    if (!row_template) return nullptr;
    Node* row = row_template->Clone();
    if (!row) return nullptr;
    row->SetAsLastSibling();
    // The template is hidden, so its copy has to be switched on.
    row->SetActive(true);
    // Rows destroyed elsewhere are forgotten here, so rows_ does not fill up with dead entries.
    std::erase_if(rows_, [](const Ref<Node>& each) { return !each || each->IsDestroyPending(); });
    rows_.emplace_back(row);
    return row;
}

void RowList::Clear() {
    for (const Ref<Node>& row : rows_) {
        if (Node* node = row.Get()) Destroy(node);
    }
    rows_.clear();
}

std::vector<Node*> RowList::Rows() const {
    std::vector<Node*> rows;
    for (const Ref<Node>& row : rows_) {
        Node* node = row.Get();
        // Destruction waits for the end of the frame, so a doomed row can still be reachable and
        // is left out.
        if (node && !node->IsDestroyPending()) rows.push_back(node);
    }
    return rows;
}

void CellsRow::Bind(Binder& b) {
    b.List("cells", cells);
}

void CellsRow::CheckBindings(std::vector<BindingProblem>& problems) const {
    if (cells.empty()) problems.push_back({"cells", "a row names its text cells"});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) problems.push_back({"cells[" + std::to_string(i) + "]", "every cell names its text"});
    }
}

void CellsRow::SetCell(std::size_t column, const std::string& text) {
    // Covers both a column past the end and a cell whose reference is empty.
    if (column >= cells.size() || !cells[column]) {
        Log::Warning("A row has no cell " + std::to_string(column) + "; its text is not shown");
        return;
    }
    cells[column]->SetUntrustedText(text);
}

Text* CellsRow::Cell(std::size_t column) const {
    return column < cells.size() ? cells[column].Get() : nullptr;
}

}  // namespace engine

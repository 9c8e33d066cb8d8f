/*
 * Writes a world's nodes depth first, parents before children, with DumpTree starting at the roots
 * and DumpNode calling itself for each child. QuotedText keeps a text with line breaks on its
 * node's single line.
 */
#include "app/TreeDump.h"

#include <string>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velkora {

// Works byte by byte, so UTF-8 sequences pass through unchanged. The backslash is escaped too,
// which keeps a literal \n in a text distinct from a line break.
std::string QuotedText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

void DumpNode(const engine::Node& node, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.Name();
    if (!node.ActiveSelf()) out << " (inactive)";
    for (const auto& component : node.Components()) {
        out << "  " << component->TypeName();
        if (!component->Enabled()) out << " (disabled)";
        if (const auto* text = dynamic_cast<const engine::Text*>(component.get())) {
            out << ' ' << QuotedText(text->VisibleText());
        } else if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
            if (!image->ActiveSprite().empty()) out << " sprite=" << QuotedText(image->ActiveSprite());
        }
    }
    out << '\n';
    // Inactive nodes are marked but still descended into, so hidden subtrees appear in the dump.
    for (const auto& child : node.Children()) DumpNode(*child, depth + 1, out);
}

void DumpTree(const engine::World& world, std::ostream& out) {
    out << "scene " << world.ActiveSceneName() << '\n';
    // Roots start at depth 1, two spaces in, beneath the scene line.
    for (const engine::Node* root : world.Roots()) DumpNode(*root, 1, out);
}

}  // namespace velkora

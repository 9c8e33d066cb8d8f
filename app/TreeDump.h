#pragma once

// --dump-tree: the node tree as text, one node a line, indented by depth:
//
//   Canvas  SampleControl
//     Panel  Image
//       Title  Text "Sample"
//       RowTemplate (inactive)  Image sprite="row_bg"  Button
//
// Texts show what is on screen (mark-up removed), with line breaks as \n.

#include <ostream>
#include <string>

namespace engine {
class Node;
class World;
}  // namespace engine

namespace velkora {

void DumpTree(const engine::World& world, std::ostream& out);
void DumpNode(const engine::Node& node, int depth, std::ostream& out);
// A text in double quotes as the dump writes it: \n, \" and \\ escaped.
std::string QuotedText(const std::string& text);

}  // namespace velkora

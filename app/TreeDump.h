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

namespace engine {
class Node;
class World;
}  // namespace engine

namespace velkora {

void DumpTree(const engine::World& world, std::ostream& out);
void DumpNode(const engine::Node& node, int depth, std::ostream& out);

}  // namespace velkora

#pragma once
// Checks that a screen reads and taps as it should: every shown UI object of the enabled canvases
// has a rectangle the scene placed, every label and widget lies inside the screen, no two tappable
// widgets overlap so that a tap meant for one could land on the other, and no widget can be
// tapped through a popup or cover that lies over it.

#include <string>
#include <vector>

namespace ms {

class Engine;

// One line per fault, naming the object; empty when the screen is sound.
std::vector<std::string> AuditLayout(const Engine& engine);

}  // namespace ms

#pragma once
// Checks that a screen reads and taps as it should. Placement: every shown UI object of the
// enabled canvases has a rectangle the scene placed, every label and widget lies inside the screen
// and a label's words fit its rectangle. Taps: no two tappable widgets overlap so that a tap meant
// for one could land on the other, and no widget can be tapped through a popup or cover over it.
// Reading: no words are drawn over other words, a popup's words and buttons stand on a backing of
// their own rather than on the screen behind it, every number has a caption beside it, every
// button carries words, and every bar is as long as its value's share of its scale.

#include <string>
#include <vector>

namespace ms {

class Engine;

// One line per fault, naming the object; empty when the screen is sound.
std::vector<std::string> AuditLayout(const Engine& engine);

}  // namespace ms

#pragma once
// What a player's finger can reach, by the engine's one press rule (no full-screen ad, shown,
// enabled and interactable, inside drawn canvases, no blocking panel in front). The bot taps
// through the buttons' own click path, the one the scenario runner's `press` uses.

#include <string_view>
#include <vector>

namespace ms {

class Button;
class Engine;

// True when a tap on the button would reach it.
bool IsPressable(const Engine& engine, const Button& button);
// Every pressable button of the loaded scene and the survivors, in creation order.
std::vector<Button*> PressableButtons(const Engine& engine);
// Taps the pressable button of the object named `name` (or ANCESTOR/NAME); false when there is no
// such button to tap.
bool PressByName(const Engine& engine, std::string_view name);

}  // namespace ms

// What the page's tests (web/test) read of the game, as a tester reads the screen: where a button
// that a finger can reach is, a label's text, a stored value, the saved catalogue, the scene, and
// the moves the autoplay's fighter would make now, for a test that plays a mission with touches
// alone. Nothing here changes the game: the fighter's axes are replaced by the touch controls'
// before the next frame. Linked into the page's program itself, so the browser can call each function by name.

#include <emscripten.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/autoplay/MissionBot.h"
#include "app/autoplay/PlayerPress.h"
#include "app/scenario/Objects.h"
#include "app/web/WebGame.h"
#include "foundation/PrefKeys.h"
#include "kits/TouchAxes.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"
#include "platform/core/RandomStream.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace {

std::string answer;  // what the last call returned, alive until the next call

const char* Answer(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

// The fighter of one mission: begun again when the mission's controller changes.
struct Coach {
  explicit Coach(ms::Engine& engine) : bot(engine, random) {}
  ms::RandomStream random{7};
  ms::MissionBot bot;
  const ms::GameplayControl* mission = nullptr;
};
std::optional<Coach> coach;

}  // namespace

extern "C" {

// "left top width height" in CSS pixels of the button NAME (or ANCESTOR/NAME) when a tap would
// reach it, else "".
EMSCRIPTEN_KEEPALIVE const char* ms_probe_button(const char* name) {
  ms::WebGame* game = ms::WebGame::running();
  if (!game) return Answer("");
  ms::Engine& engine = game->engine();
  for (ms::GameObject* object : ms::scenario::MatchObjects(engine, name)) {
    const ms::Button* button = object->GetComponent<ms::Button>();
    if (!button || !ms::IsPressable(engine, *button)) continue;
    const auto rect = game->CssRect(ms::ScreenRectOf(engine, *object));
    return Answer(fmt::format("{} {} {} {}", rect[0], rect[1], rect[2], rect[3]));
  }
  return Answer("");
}

// The names of every button a tap would reach now, one per line: what a failed test saw.
EMSCRIPTEN_KEEPALIVE const char* ms_probe_buttons() {
  ms::WebGame* game = ms::WebGame::running();
  std::string names;
  if (game)
    for (const ms::Button* button : ms::PressableButtons(game->engine())) names += button->gameObject().name() + "\n";
  return Answer(names);
}

// The text of the label NAME, "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* ms_probe_text(const char* name) {
  ms::WebGame* game = ms::WebGame::running();
  if (!game) return Answer("");
  for (ms::GameObject* object : ms::scenario::MatchObjects(game->engine(), name))
    if (const ms::Text* text = object->GetComponent<ms::Text>()) return Answer(text->text);
  return Answer("");
}

EMSCRIPTEN_KEEPALIVE int ms_probe_pref_int(const char* key, int fallback) {
  ms::WebGame* game = ms::WebGame::running();
  return game ? game->engine().prefs().GetInt(key, fallback) : fallback;
}

// The saved weapon catalogue as the file holds it, "" when there is none yet.
EMSCRIPTEN_KEEPALIVE const char* ms_probe_catalogue() {
  ms::WebGame* game = ms::WebGame::running();
  if (!game) return Answer("");
  const std::string folder = game->engine().prefs().GetString(ms::prefkeys::Persistent);
  if (folder.empty()) return Answer("");
  std::ifstream in(std::filesystem::path(folder) / "Weapons.xml", std::ios::binary);
  return Answer(std::string{std::istreambuf_iterator<char>(in), {}});
}

// 1 when every write of the game so far has been committed to its store's file (none pending for
// the frame's end).
EMSCRIPTEN_KEEPALIVE int ms_probe_store_settled() {
  ms::WebGame* game = ms::WebGame::running();
  return game && !game->engine().prefs().hasPendingWrites();
}

EMSCRIPTEN_KEEPALIVE int ms_probe_scene() {
  ms::WebGame* game = ms::WebGame::running();
  return game ? game->engine().loadedScene() : -1;
}

// "lookX lookY horizontal vertical fire": the touch axes the autoplay's fighter would set now, in
// a mission the touch controls are live for; "" otherwise.
EMSCRIPTEN_KEEPALIVE const char* ms_probe_coach() {
  ms::WebGame* game = ms::WebGame::running();
  const ms::GameplayControl* control = ms::GameplayControl::instance.get();
  if (!game || !control || !game->controls().live()) return Answer("");
  if (!coach || coach->mission != control) {
    coach.emplace(game->engine());
    coach->mission = control;
    const int index = control->levelNumber - 1;
    if (index >= 0 && index < static_cast<int>(control->levelSpawn.size()))
      coach->bot.Begin(control->levelSpawn[index].get());
  }
  coach->bot.Act(false);
  const std::string moves =
      fmt::format("{} {} {} {} {}", ms::TouchAxes::GetAxis(game->engine(), "Mouse X"), ms::TouchAxes::GetAxis(game->engine(), "Mouse Y"),
                  ms::TouchAxes::GetAxis(game->engine(), "Horizontal"), ms::TouchAxes::GetAxis(game->engine(), "Vertical"),
                  ms::TouchAxes::GetAxis(game->engine(), "Fire1"));
  coach->bot.Release();
  return Answer(moves);
}

}  // extern "C"

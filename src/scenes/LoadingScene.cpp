#include "scenes/LoadingScene.h"

#include <sstream>

#include "level/CameraSwitch.h"
#include "level/SpawnPlayer.h"
#include "menus/CircleLoading.h"
#include "menus/LoadingManager.h"
#include "menus/LoadingQuote.h"
#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "platform/ui/Widgets.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes {

namespace {
constexpr std::string_view kQuotesResource = "quotes";
// Shown when the tips file is missing or empty, so the scene still has a quote to rotate.
constexpr std::string_view kFallbackQuote = "Loading...";
constexpr Vector3 kSoldierStand{1.5f, -1, 4};  // in front of the camera, beside the quote

// Behind the loading screen: the scene's camera, the UI camera that takes over the main-camera
// tag once the scene runs, and the soldier, hidden until the first frame so no half-built frame
// shows him.
void BuildBackdrop(Engine& engine) {
  GameObject& scene = engine.CreateObject("MainCamera");
  scene.SetTag("MainCamera");
  scene.AddComponent<Camera>();
  GameObject& ui = engine.CreateObject("UICam");
  ui.SetTag("UICam");
  Camera& uiCamera = ui.AddComponent<Camera>();
  uiCamera.depth = 1;
  uiCamera.clearFlags = CameraClearFlags::Depth;
  ui.AddComponent<CameraSwitch>();

  GameObject& soldier = engine.CreateObject("player");
  soldier.transform().localPosition = kSoldierStand;
  soldier.SetActive(false);
  engine.CreateObject("SpawnPlayer").AddComponent<SpawnPlayer>().player = &soldier;
}

std::vector<std::string> LoadQuotes(Engine& engine) {
  const std::optional<std::string> text = engine.resources().LoadText(kQuotesResource);
  std::vector<std::string> quotes = text ? ParseQuotes(*text) : std::vector<std::string>{};
  if (quotes.empty()) {
    const std::string where = text ? engine.resources().Locate(kQuotesResource).string()
                                   : (engine.resources().root() / "quotes.txt").string();
    engine.log().Warning("No loading quotes in " + where + "; showing \"" + std::string(kFallbackQuote) + "\"");
    quotes.emplace_back(kFallbackQuote);
  }
  return quotes;
}
}  // namespace

std::vector<std::string> ParseQuotes(std::string_view text) {
  std::vector<std::string> quotes;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) quotes.push_back(line);
  }
  return quotes;
}

void BuildLoadingScene(Engine& engine) {
  BuildBackdrop(engine);
  GameObject* root = &MakeCanvas(engine, "LoadingCanvas", 0).gameObject();

  // The title, the spinner turning under it and the quote along the bottom.
  Title(engine, *root, "MISSION SHOOTER");
  GameObject& quoteObject = UiObject(engine, "LoadingQuote", root);
  Span(quoteObject, {0.1f, 0.08f}, {0.9f, 0.3f});
  LoadingQuote& quote = quoteObject.AddComponent<LoadingQuote>();
  quote.Quotes = LoadQuotes(engine);
  quote.LoadingQuoteText = &MakeLabel(engine, "LoadingQuoteText", &quoteObject);
  FillParent(quote.LoadingQuoteText->gameObject());

  PlaceAt(MakeLabel(engine, "LoadingLabel", root, "Loading...").gameObject(), {0.5f, 0.4f},
                    {400, 44});

  GameObject& adPanel = MakePanel(engine, "LoadingAd_Panel", root, false, true);
  Text& adText = MakeLabel(engine, "LoadingAd_PanelText", &adPanel, "Loading Ad");
  PlaceAt(adText.gameObject(), {0.5f, 0.33f}, {700, 60});

  // Over the ad's cover too, so the screen shows it is still busy.
  GameObject& spinner = UiObject(engine, "CircleLoading", root);
  PlaceAt(spinner, {0.5f, 0.55f}, {110, 110});
  spinner.AddComponent<Image>();
  spinner.AddComponent<CircleLoading>();

  LoadingManager& manager = engine.CreateObject("LoadingManager").AddComponent<LoadingManager>();
  manager.waitTime = kLoadingWaitSeconds;
  manager.LoadingAd_Panel = &adPanel;
  manager.LoadingAd_PanelText = &adText;
}

}  // namespace ms::scenes

// The level panel of the main menu: the classic and time-trial lists, each paged in chapters of ten
// missions across the screen with an arrow at either side. A mission's button shows a picture of
// its arena with the enemies it holds (and the time-trial limit), its number below, a badge once it
// is cleared, a frame when it is the one to play next, and a lock while it cannot be played.
#include <optional>
#include <string>
#include <vector>

#include "foundation/MissionModes.h"
#include "menus/LevelController.h"
#include "menus/LevelListMarks.h"
#include "menus/MainMenuUI.h"
#include "platform/core/Engine.h"
#include "scenes/MainMenuSceneParts.h"
#include "scenes/MissionTable.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes::menu {

namespace {

constexpr int kLevelsPerChapter = LevelController::kLevelsPerChapter;
constexpr int kLevelColumns = 5;
constexpr Vector2 kLevelButton{176, 150};
constexpr Vector2 kArrow{64, 120};
// The two arenas a mission is played in, by the parity of its number, as their sky and ground.
constexpr Color kOddSky{0.38f, 0.47f, 0.55f, 1}, kOddGround{0.73f, 0.74f, 0.63f, 1};
constexpr Color kEvenSky{0.37f, 0.48f, 0.4f, 1}, kEvenGround{0.84f, 0.71f, 0.52f, 1};
constexpr Color kClearedColour{0.2f, 0.6f, 0.3f, 1};
constexpr Color kLockShade{0.07f, 0.08f, 0.11f, 1};

// What a list is made of: its fields' names, the references they fill and what its buttons call.
struct ListParts {
  int chapters;
  std::string chapterField;
  std::vector<Ref<GameObject>>& chapterRefs;
  std::string handler;
  void (LevelController::*open)(int);
  std::string lockField;
  std::vector<Ref<GameObject>>& lockRefs;
  std::string imageField;
  std::vector<Ref<Image>>& imageRefs;
  MissionMode mode;
};

// "2 enemies", and for a time trial the limit they must fall in ("2 in 1:30").
std::string Content(const std::optional<MissionTable>& table, int level, bool timeTrial) {
  if (!table || level > static_cast<int>(table->totalEnemies.size())) return {};
  const int enemies = table->totalEnemies[static_cast<std::size_t>(level - 1)];
  if (!timeTrial) return std::to_string(enemies) + (enemies == 1 ? " enemy" : " enemies");
  if (level > static_cast<int>(table->levelTimerAmount.size())) return {};
  const int seconds = table->levelTimerAmount[static_cast<std::size_t>(level - 1)];
  const std::string rest = std::to_string(seconds % 60);
  return std::to_string(enemies) + " in " + std::to_string(seconds / 60) + ":" + (rest.size() < 2 ? "0" : "") + rest;
}

// A strip across the top of a mission's picture that says what state it is in.
GameObject& Mark(Engine& engine, const char* name, GameObject& picture, Color colour, const char* words, Color ink) {
  GameObject& mark = UiObject(engine, name, &picture);
  Span(mark, {0, 0.74f}, {1, 1});
  mark.AddComponent<Image>().color = colour;
  Caption(engine, mark, words, 18).color = ink;
  mark.SetActive(false);
  return mark;
}

void BuildLevelButton(Engine& engine, GameObject& chapter, LevelController& list, const ListParts& parts,
                      LevelListMarks& marks, const std::optional<MissionTable>& table, int level, bool timeTrial) {
  Button& button = HandlerButton(engine, &chapter, list, "LevelController", parts.handler, parts.open, level);
  GameObject& levelButton = button.gameObject();
  const int slot = (level - 1) % kLevelsPerChapter;
  constexpr int rows = (kLevelsPerChapter + kLevelColumns - 1) / kLevelColumns;
  PlaceAt(levelButton,
          {(static_cast<float>(slot % kLevelColumns) + 0.5f) / kLevelColumns,
           0.88f * (1 - (static_cast<float>(slot / kLevelColumns) + 0.5f) / rows)},
          kLevelButton);
  // The picture: the arena's sky over its ground, what the mission asks on a tag across it.
  GameObject& picture = UiObject(engine, Indexed(parts.imageField, level - 1), &levelButton);
  Span(picture, {0.05f, 0.3f}, {0.95f, 0.95f});
  Image& sky = picture.AddComponent<Image>();
  sky.color = level % 2 == 1 ? kOddSky : kEvenSky;
  parts.imageRefs.emplace_back(&sky);
  GameObject& ground = UiObject(engine, "Ground", &picture);
  Span(ground, {0, 0}, {1, 0.45f});
  ground.AddComponent<Image>().color = level % 2 == 1 ? kOddGround : kEvenGround;
  if (const std::string content = Content(table, level, timeTrial); !content.empty()) {
    GameObject& tag = UiObject(engine, "Enemies", &picture);
    Span(tag, {0.1f, 0.3f}, {0.9f, 0.62f});
    tag.AddComponent<Image>().color = kCardColour;
    Caption(engine, tag, content, 18);
  }
  marks.cleared.emplace_back(&Mark(engine, "Cleared", picture, kClearedColour, "CLEARED", Color::White()));
  marks.next.emplace_back(&Mark(engine, "PlayNext", picture, kAccentColour, "PLAY NEXT", kOnAccentColour));
  Span(Caption(engine, levelButton, "Level " + std::to_string(level)).gameObject(), {0, 0}, {1, 0.3f});
  if (level == 1) return;
  // The lock takes the whole button's taps and hides its picture; the number stays readable.
  GameObject& lock = MakeButton(engine, Indexed(parts.lockField, level - 2), &levelButton, "LevelController.LevelLocked",
                                BindHandler(&list, &LevelController::LevelLocked))
                         .gameObject();
  FillParent(lock);
  lock.GetComponent<Image>()->color = Color{0, 0, 0, 0};
  GameObject& shade = UiObject(engine, "Shade", &lock);
  Span(shade, {0.05f, 0.3f}, {0.95f, 0.95f});
  shade.AddComponent<Image>().color = kLockShade;
  Caption(engine, shade, "LOCKED", 22).color = kDimWordsColour;
  parts.lockRefs.emplace_back(&lock);
}

// One list: its chapters of level buttons, and the marks that keep their states in view.
void BuildList(Engine& engine, GameObject& listRoot, LevelController& list, const ListParts& parts,
               const std::optional<MissionTable>& table, bool timeTrial, const std::shared_ptr<Material>& blink) {
  LevelListMarks& marks = listRoot.AddComponent<LevelListMarks>();
  marks.mode = parts.mode;
  marks.nextMaterial = blink;
  for (int c = 0; c < parts.chapters; ++c) {
    GameObject& chapter = UiObject(engine, Indexed(parts.chapterField, c), &listRoot);
    Span(chapter, {0.07f, 0.15f}, {0.93f, 0.82f});
    Span(Caption(engine, chapter, "Chapter " + std::to_string(c + 1) + " of " + std::to_string(parts.chapters), 24)
             .gameObject(),
         {0.3f, 0.9f}, {0.7f, 1});
    parts.chapterRefs.emplace_back(&chapter);
    for (int level = c * kLevelsPerChapter + 1; level <= (c + 1) * kLevelsPerChapter; ++level)
      BuildLevelButton(engine, chapter, list, parts, marks, table, level, timeTrial);
  }
  for (const Ref<Image>& image : parts.imageRefs) marks.images.push_back(image);
}

// A chapter arrow at the side of the list it turns.
GameObject& Arrow(Engine& engine, GameObject* parent, const char* name, const char* handler, bool left,
                  LevelController& list, void (LevelController::*method)()) {
  GameObject& arrow =
      MakeButton(engine, name, parent, std::string("LevelController.") + handler, BindHandler(&list, method)).gameObject();
  PlaceAt(arrow, {left ? 0.035f : 0.965f, 0.47f}, kArrow);
  Caption(engine, arrow, left ? "<" : ">", 48);
  return arrow;
}

// The missions' content for their pictures; without the table the pictures only lack their tags.
std::optional<MissionTable> LoadMissionContent(Engine& engine) {
  try {
    return MissionTable::Load(engine.resources());
  } catch (const MissionTableError& e) {
    engine.log().Warning(std::string(e.what()) + "; the level list shows no mission content");
    return std::nullopt;
  }
}

}  // namespace

void BuildLevelPanel(Engine& engine, GameObject* root, MainMenuUI& menu, LevelController& list) {
  GameObject& levelPanel = Panel(engine, "LevelPanel", root, false);
  menu.LevelPanel = &levelPanel;
  // Back to the modes top left; back to the weapons bottom left.
  GameObject& back =
      HandlerButton(engine, &levelPanel, menu, "MainMenuUI", "OnBackLevels", &MainMenuUI::OnBackLevels).gameObject();
  PlaceAt(back, kBackCorner, kBackButton);
  Caption(engine, back, "Back");
  GameObject& selection = Panel(engine, "LevelSelectionPanel", &levelPanel, true);
  ClearBackdrop(selection);
  list.LevelSelectionPanel = &selection;
  GameObject& weapons =
      HandlerButton(engine, &selection, list, "LevelController", "OnBackLevel", &LevelController::OnBackLevel).gameObject();
  PlaceAt(weapons, {0.12f, 0.1f}, {220, 48});
  Caption(engine, weapons, "Change weapon");

  const std::optional<MissionTable> table = LoadMissionContent(engine);
  GameObject& classic = UiObject(engine, "ClassicLevels", &selection);
  FillParent(classic);
  Title(engine, classic, "Classic missions");
  list.ClassicLevels = &classic;
  list.leftButton = &Arrow(engine, &classic, "leftButton", "OnLeft", true, list, &LevelController::OnLeft);
  list.rightButton = &Arrow(engine, &classic, "rightButton", "OnRight", false, list, &LevelController::OnRight);
  BuildList(engine, classic, list,
            {kClassicMissions / kLevelsPerChapter, "CLASSIC_CHAPTERS", list.CLASSIC_CHAPTERS, "OpenClassicLevel",
             &LevelController::OpenClassicLevel, "locks", list.locks, "LevelsImages", list.LevelsImages,
             MissionMode::Classic},
            table, false, list.BlinkMaterial);

  GameObject& timeTrial = UiObject(engine, "TimeTrialLevels", &selection);
  FillParent(timeTrial);
  Title(engine, timeTrial, "Time trial");
  list.TimeTrialLevels = &timeTrial;
  list.TimeTrialLeftButton = &Arrow(engine, &timeTrial, "TimeTrialLeftButton", "TimeTrialLeftButton", true, list,
                                     &LevelController::OnLeftTimeTrial);
  list.TimeTrialRightButton = &Arrow(engine, &timeTrial, "TimeTrialRightButton", "TimeTrialRightButton", false, list,
                                      &LevelController::OnRightTimeTrial);
  BuildList(engine, timeTrial, list,
            {kTimeTrialMissions / kLevelsPerChapter, "TIME_TRIAL_CHAPTERS", list.TIME_TRIAL_CHAPTERS, "OnTimeTrialLevel",
             &LevelController::OnTimeTrialLevel, "TimeTrialLocks", list.TimeTrialLocks, "TimeTrialLevelsImages",
             list.TimeTrialLevelsImages, MissionMode::TimeTrial},
            table, true, list.BlinkMaterial);
  timeTrial.SetActive(false);
}

}  // namespace ms::scenes::menu

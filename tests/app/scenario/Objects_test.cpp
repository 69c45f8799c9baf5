/*
 * Looks objects up by name or path in a small engine hierarchy and checks the text a failed lookup
 * gives. FindObject must return exactly one object and throws Failure otherwise, while
 * MatchObjects returns the matches and may be empty. The last tests cover the name ranking on its
 * own: edit distance without regard to case, with limits on count and distance.
 */
#include "app/scenario/Objects.h"

#include <gtest/gtest.h>

#include "app/NameSuggestions.h"
#include "app/scenario/Context.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms::scenario {
namespace {

// MainMenu/Panel/OnPlay, PauseCanvas/Buttons/OnMainMenu, WinCanvas/OnMainMenu, Hidden/Child.
class ScenarioObjectsTest : public ::testing::Test {
 protected:
  // Two objects share the name OnMainMenu under different roots, so the bare name is ambiguous and
  // a path is needed to tell them apart. Child itself stays active and is inactive only through
  // its parent, which is the case WhyInactive has to explain.
  ScenarioObjectsTest() {
    GameObject& panel = engine.CreateObject("Panel", &engine.CreateObject("MainMenu"));
    onPlay = &engine.CreateObject("OnPlay", &panel);
    GameObject& buttons = engine.CreateObject("Buttons", &engine.CreateObject("PauseCanvas"));
    pauseMainMenu = &engine.CreateObject("OnMainMenu", &buttons);
    winMainMenu = &engine.CreateObject("OnMainMenu", &engine.CreateObject("WinCanvas"));
    hidden = &engine.CreateObject("Hidden");
    child = &engine.CreateObject("Child", hidden);
    hidden->SetActive(false);
  }

  // The failure's "found" text, or a note that nothing failed.
  std::string FailureOf(std::string_view name) {
    try {
      FindObject(engine, name);
      return "found";
    } catch (const Failure& failure) {
      return failure.found;
    }
  }

  // The engine holds the objects; the pointers below only refer to them and must not be used after
  // an object is destroyed.
  Engine engine{WithHeadlessHost()};
  GameObject* onPlay = nullptr;
  GameObject* pauseMainMenu = nullptr;
  GameObject* winMainMenu = nullptr;
  GameObject* hidden = nullptr;
  GameObject* child = nullptr;
};

TEST_F(ScenarioObjectsTest, FindsByNameOrByAncestorsAtAnyDepth) {
  EXPECT_EQ(&FindObject(engine, "OnPlay"), onPlay);
  EXPECT_EQ(&FindObject(engine, "MainMenu/OnPlay"), onPlay);
  EXPECT_EQ(&FindObject(engine, "PauseCanvas/OnMainMenu"), pauseMainMenu);
  EXPECT_EQ(&FindObject(engine, "PauseCanvas/Buttons/OnMainMenu"), pauseMainMenu);
  EXPECT_EQ(&FindObject(engine, "WinCanvas/OnMainMenu"), winMainMenu);
  EXPECT_EQ(&FindObject(engine, "Child"), child) << "hidden objects are found too";
  EXPECT_TRUE(MatchObjects(engine, "Buttons/PauseCanvas/OnMainMenu").empty()) << "ancestors in path order";
  EXPECT_TRUE(MatchObjects(engine, "OnPlay/OnPlay").empty()) << "an object is not its own ancestor";
}

TEST_F(ScenarioObjectsTest, AnObjectAnswersToItsAliasesAsNameAndAsAncestor) {
  // The parent here is Buttons, so this alias is tested as an ancestor and the next one as the
  // object's own name.
  pauseMainMenu->parent()->AddAlias("ButtonsPanel");
  onPlay->AddAlias("PlayButton");
  EXPECT_EQ(&FindObject(engine, "PlayButton"), onPlay);
  EXPECT_EQ(&FindObject(engine, "MainMenu/PlayButton"), onPlay);
  EXPECT_EQ(&FindObject(engine, "ButtonsPanel/OnMainMenu"), pauseMainMenu);
  EXPECT_EQ(&FindObject(engine, "OnPlay"), onPlay) << "the name still finds it";
  // One letter short of the alias, so suggestions must be drawn from aliases too.
  const std::string found = FailureOf("PlayButon");
  EXPECT_NE(found.find("closest names: PlayButton"), std::string::npos) << found;
}

TEST_F(ScenarioObjectsTest, ANameOfSeveralObjectsIsAnErrorNamingTheirPaths) {
  const std::string found = FailureOf("OnMainMenu");
  EXPECT_NE(found.find("2 objects match 'OnMainMenu'"), std::string::npos) << found;
  EXPECT_NE(found.find("PauseCanvas/Buttons/OnMainMenu, WinCanvas/OnMainMenu"), std::string::npos) << found;
  EXPECT_NE(found.find("ANCESTOR/NAME"), std::string::npos) << found;
}

TEST_F(ScenarioObjectsTest, ANameOfNoObjectListsTheClosestNames) {
  const std::string found = FailureOf("onplya");
  EXPECT_NE(found.find("no object named 'onplya' (closest names: OnPlay,"), std::string::npos) << found;

  // Here the last part of the path does exist, so the message gives its real paths instead of
  // similar names.
  const std::string wrongAncestor = FailureOf("WinCanvas/Child");
  EXPECT_NE(wrongAncestor.find("the objects named Child are Hidden/Child"), std::string::npos) << wrongAncestor;
}

TEST_F(ScenarioObjectsTest, DestroyedObjectsAreGone) {
  engine.Destroy(winMainMenu->parent());
  // Destroy only marks the object; this call removes it, as the end of a frame would not come in
  // this test. The child goes with WinCanvas, which leaves a single OnMainMenu and makes the bare
  // name unambiguous.
  engine.ApplyPendingDestroys();
  EXPECT_EQ(&FindObject(engine, "OnMainMenu"), pauseMainMenu);
  EXPECT_TRUE(MatchObjects(engine, "WinCanvas").empty());
}

TEST_F(ScenarioObjectsTest, SaysWhichObjectHidesAnother) {
  EXPECT_EQ(WhyInactive(*onPlay), "");
  EXPECT_EQ(WhyInactive(*hidden), "Hidden is hidden");
  EXPECT_EQ(WhyInactive(*child), "Child is not active in the hierarchy: its ancestor Hidden is hidden");
}

TEST(NameSuggestions, RanksByEditsIgnoringCase) {
  const std::vector<std::string> names = {"OnPlay", "OnPause", "Options", "WinCanvas", "OnPlay"};
  // OnPlay is in the list twice but is suggested once.
  EXPECT_EQ(ClosestNames("onplay", names), (std::vector<std::string>{"OnPlay", "OnPause", "Options"}));
  EXPECT_EQ(ClosestNames("OnPlya", names, 1), std::vector<std::string>{"OnPlay"});
  // WinCanvas is three insertions away from Canvas, so a name exactly at the distance limit still
  // counts.
  EXPECT_EQ(ClosestNames("Canvas", names, 3, 3), std::vector<std::string>{"WinCanvas"});
  EXPECT_TRUE(ClosestNames("zzzzzzzz", names, 3, 2).empty());
  // Two letters are replaced and a g is added, which makes 3.
  EXPECT_EQ(NameDistance("kitten", "sitting"), 3u);
  EXPECT_EQ(NameDistance("", "abc"), 3u);
  EXPECT_EQ(NameDistance("GOLD", "gold"), 0u);
}

TEST(NameSuggestions, AHugeNameIsComparedByItsFirstCharactersOnly) {
  const std::vector<std::string> names(2000, "OnPlayButtonOfTheMainMenu");
  const std::string huge = "OnPlayButtonOfTheMainMenu" + std::string(100000, 'x');
  EXPECT_EQ(ClosestNames(huge, names, 1), ClosestNames(huge.substr(0, 64), names, 1));
  // The name has 25 characters. Cut to 64, the huge one keeps 64 - 25 = 39 surplus characters,
  // exactly the limit given; uncut it would be 100000 edits away.
  EXPECT_EQ(ClosestNames(huge, names, 1, 39), std::vector<std::string>{"OnPlayButtonOfTheMainMenu"});
}

}  // namespace
}  // namespace ms::scenario

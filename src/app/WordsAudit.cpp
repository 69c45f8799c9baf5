// How a screen's words read: each label's words fit its rectangle, no words are drawn over other
// words, a popup's words and buttons do not stand on what the screen behind it shows, a number
// has a caption beside it, and a button says what it does.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "app/DrawnScreen.h"
#include "app/LayoutAuditChecks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// Words may pass their rectangle or touch other words by a pixel or two of rounding.
constexpr float kSlack = 2;

bool HasDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Digits with signs and separators only ("250", "0 / 4", "00:59:58", "+600"): nothing says what it counts.
bool IsBareNumber(const std::string& text) { return HasDigit(text) && !HasLetter(text); }

UiRect Shrunk(const UiRect& r, float by) { return {r.xMin + by, r.yMin + by, r.xMax - by, r.yMax - by}; }

float Gap(float aMin, float aMax, float bMin, float bMax) { return std::max(bMin - aMax, aMin - bMax); }

std::string Quoted(const DrawnItem& item) { return "\"" + item.text->text + "\""; }

void AuditFit(const DrawnScreen& screen, std::vector<std::string>& faults) {
  for (const DrawnItem& item : screen.items()) {
    if (!item.text) continue;
    const float width = item.words.xMax - item.words.xMin, height = item.words.yMax - item.words.yMin;
    const float roomX = item.rect.xMax - item.rect.xMin, roomY = item.rect.yMax - item.rect.yMin;
    if (width > roomX + kSlack || height > roomY + kSlack)
      faults.push_back(item.object->path() + "'s words " + Quoted(item) + " take " + Describe(item.words) +
                       ", more than its rectangle " + Describe(item.rect));
  }
}

void AuditOverlaps(const DrawnScreen& screen, std::vector<std::string>& faults) {
  const auto& items = screen.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].text) continue;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (!items[j].text) continue;
      const UiRect a = Shrunk(items[i].words, kSlack / 2), b = Shrunk(items[j].words, kSlack / 2);
      if (!Overlap(a, b) || screen.Hidden(items[i], Intersection(a, b))) continue;
      faults.push_back(items[j].object->path() + "'s words " + Quoted(items[j]) + " are drawn over " +
                       items[i].object->path() + "'s " + Quoted(items[i]));
    }
  }
}

// What a popup shows of itself: its words and its widgets.
UiRect Extent(const DrawnItem& item) { return item.text ? item.words : item.rect; }

bool Shows(const DrawnItem& item) { return item.text || item.widget; }

bool HoldsTaps(const GameObject& object) {
  const Image* image = object.GetComponent<Image>();
  return image && image->blocksPresses && image->enabled();
}

// Part of a later popup than `popup` (not one that holds it), which may stand in front of it.
bool InLaterPopup(const GameObject& object, const GameObject& popup) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (HoldsTaps(*o) && o != &popup && !IsAncestor(*o, popup)) return true;
  return false;
}

// The box of what a popup shows of itself, its words and widgets; nullopt when it shows none.
std::optional<UiRect> CardOf(const DrawnScreen& screen, const DrawnItem& popup) {
  const auto& items = screen.items();
  std::optional<UiRect> card;
  for (std::size_t i = popup.order + 1; i < items.size() && IsAncestor(*popup.object, *items[i].object); ++i) {
    if (!Shows(items[i])) continue;
    const UiRect at = Extent(items[i]);
    card = card ? UiRect{std::min(card->xMin, at.xMin), std::min(card->yMin, at.yMin), std::max(card->xMax, at.xMax),
                         std::max(card->yMax, at.yMax)}
                : at;
  }
  return card;
}

// Drawn later on the popup's canvas without belonging to it or to a popup after it: in front of
// its card.
void AuditInFront(const DrawnScreen& screen, const DrawnItem& popup, const UiRect& card,
                  std::vector<std::string>& faults) {
  const auto& items = screen.items();
  std::size_t end = popup.order + 1;
  while (end < items.size() && IsAncestor(*popup.object, *items[end].object)) ++end;
  for (std::size_t i = end; i < items.size(); ++i) {
    const DrawnItem& front = items[i];
    if (!Shows(front) || RootCanvasOf(*front.object) != RootCanvasOf(*popup.object) ||
        InLaterPopup(*front.object, *popup.object))
      continue;
    if (Overlap(Shrunk(Extent(front), kSlack / 2), card))
      faults.push_back(front.object->path() + " stands in front of " + popup.object->path());
  }
}

// What the screen behind shows through the popup's card, named in one fault.
void AuditSeenThrough(const DrawnScreen& screen, const DrawnItem& popup, const UiRect& card,
                      std::vector<std::string>& faults) {
  std::vector<std::string> seenThrough;
  for (std::size_t i = 0; i < popup.order; ++i) {
    const DrawnItem& behind = screen.items()[i];
    if (!Shows(behind) || IsAncestor(*behind.object, *popup.object)) continue;
    const UiRect seen = Shrunk(Extent(behind), kSlack / 2);
    if (Overlap(seen, card) && !screen.Hidden(behind, Intersection(seen, card)))
      seenThrough.push_back(behind.object->path());
  }
  if (seenThrough.empty()) return;
  std::string named = seenThrough.front();
  if (seenThrough.size() > 1) named += " and " + std::to_string(seenThrough.size() - 1) + " more";
  faults.push_back(popup.object->path() + " has no backing panel: the screen behind it shows through it (" + named +
                   ")");
}

// A popup (anything that holds taps from the screen behind it) whose words and widgets lie over
// words or widgets of that screen must hide them under a backing of its own, and nothing of its
// canvas outside it may stand in front of it.
void AuditPopups(const DrawnScreen& screen, std::vector<std::string>& faults) {
  for (const DrawnItem& popup : screen.items()) {
    if (!HoldsTaps(*popup.object)) continue;
    const std::optional<UiRect> card = CardOf(screen, popup);
    if (!card) continue;
    AuditInFront(screen, popup, *card, faults);
    AuditSeenThrough(screen, popup, *card, faults);
  }
}

// A caption beside a number: words level with it a little to its side, or just above or below it.
bool Beside(const UiRect& caption, const UiRect& number) {
  const float line = number.yMax - number.yMin;
  const bool level = Gap(caption.yMin, caption.yMax, number.yMin, number.yMax) < 0;
  const bool inColumn = Gap(caption.xMin, caption.xMax, number.xMin, number.xMax) < 0;
  return (level && Gap(caption.xMin, caption.xMax, number.xMin, number.xMax) <= 2 * line) ||
         (inColumn && Gap(caption.yMin, caption.yMax, number.yMin, number.yMax) <= line);
}

void AuditCaptions(const DrawnScreen& screen, std::vector<std::string>& faults) {
  const auto& items = screen.items();
  for (const DrawnItem& number : items) {
    if (!number.text || !IsBareNumber(number.text->text) || screen.Hidden(number, number.words)) continue;
    const bool captioned = std::any_of(items.begin(), items.end(), [&](const DrawnItem& caption) {
      return caption.text && HasLetter(caption.text->text) && Beside(caption.words, number.words) &&
             !screen.Hidden(caption, caption.words);
    });
    if (!captioned)
      faults.push_back(number.object->path() + " shows the number " + Quoted(number) + " with no caption beside it");
  }
}

// Words on the widget or anything it holds.
bool HasWords(const DrawnScreen& screen, const DrawnItem& widget) {
  const auto& items = screen.items();
  for (std::size_t i = widget.order; i < items.size(); ++i) {
    if (i > widget.order && !IsAncestor(*widget.object, *items[i].object)) break;
    if (items[i].text) return true;
  }
  return false;
}

// A button with no words of its own is drawn with its handler's name on it.
void AuditWordlessButtons(const DrawnScreen& screen, std::vector<std::string>& faults) {
  for (const DrawnItem& item : screen.items())
    if (item.object->GetComponent<Button>() && !HasWords(screen, item))
      faults.push_back(item.object->path() + " is a button with no words on it");
}

}  // namespace

void AuditWords(const DrawnScreen& screen, std::vector<std::string>& faults) {
  AuditFit(screen, faults);
  AuditOverlaps(screen, faults);
  AuditPopups(screen, faults);
  AuditCaptions(screen, faults);
  AuditWordlessButtons(screen, faults);
}

}  // namespace ms

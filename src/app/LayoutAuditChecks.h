#pragma once
// The families of the layout check, each adding its faults to the list: how words read (their
// fit, overlaps, popups' backings, captions of numbers, wordless buttons) and how bars read.

#include <string>
#include <vector>

#include "platform/ui/UiRect.h"

namespace ms {

class DrawnScreen;

void AuditWords(const DrawnScreen& screen, std::vector<std::string>& faults);
void AuditBars(const DrawnScreen& screen, std::vector<std::string>& faults);

// "(x,y)-(x,y)" in whole pixels.
std::string Describe(const UiRect& r);
// Whether words hold a letter, so they can say what they name.
bool HasLetter(const std::string& text);

}  // namespace ms

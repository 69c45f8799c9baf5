#pragma once
// The page's measure of the game in the browser (`?bench=firefight`), the same firefight of
// mission 59 as the native benchmark BM_GameplayFirefightFrame (app/Firefight.h). It steps 11
// blocks of 300 frames alone (the median block's mean per frame), then draws 600 at the phone's
// screen (844 by 390 CSS pixels at three device pixels each), in turns of 30 with every pixel of
// the world and with the world at the scale the page draws it at there (the median and
// 95th percentile of each), and prints them to the console. A measure, not a test; scripts/web.sh
// bench runs it beside the native benchmark.

namespace ms {

// Returns the exit status: 0, or 1 when the page could not draw.
int RunFirefightBench();

}  // namespace ms

#pragma once
// The page's measure of the game in the browser (`?bench=firefight`), the same firefight as the
// native benchmark BM_GameplayFirefightFrame: mission 59 in full play, the player walked into the
// rings and turning, nobody able to die, the automatic fire answering. It steps 300 frames alone
// (their mean), then 300 drawn at the phone's screen (844 by 390 CSS pixels at three device pixels
// each; the drawing's median and 95th percentile), and prints them to the console. A measure, not
// a test.

namespace ms {

// Returns the exit status: 0, or 1 when the page could not draw.
int RunFirefightBench();

}  // namespace ms

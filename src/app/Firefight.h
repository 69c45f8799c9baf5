#pragma once
// The firefight that the game's speed is measured in, natively (bench/) and in the browser
// (?bench=firefight): a classic mission in full play, the player walked 16 units into the rings
// (the near ring then stands within the enemies' range) and turning there, nobody able to die, so
// the enemies turn, look and shoot and the automatic fire answers for as long as it runs.

namespace ms {

class GameSession;

// Starts `mission` in the session's gameplay scene and plays it up to the firefight.
void StartFirefight(GameSession& session, int mission);

}  // namespace ms

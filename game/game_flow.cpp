// The end of play: stopping the play timers, and the follow-up two seconds later. The rest of the
// game's course (new game, switching, pause) arrives with issue #4.
#include "game/game_state.h"

void Zirud::StopPlay() {
    GameStopped = true;
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    Timer3.SetEnabled(false);
}

// Runs once per end of play; spending a bonus switch or showing GAME OVER arrives with issue #4.
void Zirud::ResolveGameOver() {
    Timer5.SetEnabled(false);
}

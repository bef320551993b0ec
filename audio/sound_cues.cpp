// The cues are silent until the media players exist (issue #5); the calls stand where play makes
// its sounds.
#include "audio/sound_cues.h"

void LandingSound() {}
void LinesSound() {}
void BonusSound() {}
void RecordSound() {}

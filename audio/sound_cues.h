// The four sound cues of play. Each plays only while sound is on.
#pragma once

void LandingSound();
void LinesSound();
void BonusSound();
void RecordSound();

// The one random generator of the game. Every random choice takes the whole part of a product with
// Rnd(), so a test that scripts the next values decides exactly which column or colour comes up.
#pragma once

#include <vector>

// A uniform number in [0, 1).
double Rnd();
void Randomize(unsigned long long seed);
// The next calls of Rnd() return these values, in order; then the generator goes on.
void ScriptRandom(std::vector<double> values);

// Expected results committed beside the tests (recorded games' dumps, reference pictures). A test run
// with BRX_UPDATE_FIXTURES=1 (`make fixtures`) writes what it got in their place instead of comparing,
// for a change that was meant; the rewritten files are then reviewed in the commit.
#pragma once

#include <filesystem>
#include <string>

#include "platform/canvas.h"

bool UpdatingFixtures();

// The picture as an RGB PNG file.
void WritePng(const std::filesystem::path& file, const platform::Canvas& canvas);

// A path in the source tree.
std::filesystem::path SourcePath(const std::string& relative);

// Empty when the text equals the committed file; otherwise the differing lines, each under the
// heading ("== ...") of the part it belongs to. Updating writes the file and reports no difference.
std::string CompareWithCommittedText(const std::filesystem::path& file, const std::string& actual);

// Empty when the picture equals the committed PNG pixel for pixel; otherwise says how many pixels
// differ and writes NAME.actual.png and NAME.diff.png beside the reference (the differing pixels red
// on a faded copy of the reference). Updating writes the reference and reports no difference.
std::string CompareWithCommittedPicture(const std::filesystem::path& file, const platform::Canvas& actual);

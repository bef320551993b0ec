// Loading the windows' pictures (PNG files in the picture folder).
#pragma once

#include <string>

#include "platform/canvas.h"

namespace platform {

// Loads PictureFolder()/name; raises GameError when the file is missing or not a readable PNG.
PictureRef LoadPicture(const std::string& name);

} // namespace platform

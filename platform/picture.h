// Loading the windows' pictures (PNG files in the picture folder).
#pragma once

#include <filesystem>
#include <string>

#include "platform/canvas.h"

namespace platform {

// Loads PictureFolder()/name; raises GameError when the file is missing or not a readable PNG.
PictureRef LoadPicture(const std::string& name);
// The same for a picture elsewhere, such as the window icon.
PictureRef LoadPictureFile(const std::filesystem::path& path);

} // namespace platform

// Loading the windows' pictures (JPEG and PNG files in the picture folder).
#pragma once

#include <filesystem>
#include <string>

#include "platform/canvas.h"

namespace platform {

// Loads PictureFolder()/name, a JPEG when the name ends in ".jpg", else a PNG; raises GameError
// when the file is missing or not a readable picture.
PictureRef LoadPicture(const std::string& name);
// The same for a picture elsewhere, such as the window icon.
PictureRef LoadPictureFile(const std::filesystem::path& path);

} // namespace platform

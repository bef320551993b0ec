// Writing a file whole: readers see either the old contents or the new ones, never a part, even when
// the program dies or the disk fills up half way through.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The bytes go to `path` + ".tmp" in the same folder, reach the disk, and only then is that file
// renamed over `path`. A fixed name means a temporary left by a crash is reused, never piled up.
// Raises GameError, saying which file could not be saved and why; `path` is then untouched and the
// temporary file removed.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

} // namespace platform

// Writing a file whole: readers see either the old contents or the new ones, never a part, even when
// the program dies or the disk fills up half way through.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The bytes go to a temporary file of its own in the same folder, created afresh (never through a
// link, never one that is already there, whatever it is), reach the disk, and only then is that file
// renamed over `path`; then the folder's new entry is synced as well. A target without any write
// permission is left alone, since someone marked it so. Raises GameError, saying which file could not
// be saved and why; `path` is then untouched and the temporary file removed. Temporary files of
// `path` that a process which no longer runs left behind (killed in the middle of a save) go first.
void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// The names tried in turn for the temporary file, 0 <= attempt < kTemporaryAttempts: the target's
// name with this process's id and the attempt number, so two copies of the game never meet on one.
constexpr int kTemporaryAttempts = 16;
std::filesystem::path TemporaryName(const std::filesystem::path& path, int attempt);
// The same for another process, for a test that plants things where a running game will write.
std::filesystem::path TemporaryName(const std::filesystem::path& path, int attempt, int processId);

} // namespace platform

// The one reader of the game's text files. Quoted text ends at its closing quote or, when that is
// missing, at the line end, so one broken line cannot swallow the rest.
#include "game/value_reader.h"

#include "platform/error.h"
#include "platform/files.h"

namespace {

constexpr int kPathNotFound = 76;
constexpr int kEnd = -1;
// Far more than a whole figure set written one number a line with generous padding, or ten names and
// scores, however long the names.
constexpr std::size_t kMaxValueFileBytes = 1 << 20;

bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(int c) {
    return c == '\r' || c == '\n';
}
bool EndsValue(int c) {
    return c == ',' || c == kEnd || IsLineEnd(c);
}

std::string Contents(const std::filesystem::path& path, ValueFormat format) {
    try {
        return platform::ReadRegularFile(path, kMaxValueFileBytes);
    } catch (const platform::GameError& error) {
        if (format.missingFolderIsPathNotFound && error.Number == platform::kFileNotFound &&
            path.has_parent_path() && !platform::PathExists(path.parent_path()))
            throw platform::GameError(kPathNotFound, platform::kAppName, "Path not found: " + path.string());
        throw;
    }
}

} // namespace

ValueReader::ValueReader(const std::filesystem::path& path, ValueFormat format)
    : format_(format), bytes_(Contents(path, format)) {}

int ValueReader::Get() {
    if (at_ == bytes_.size()) return kEnd;
    return static_cast<unsigned char>(bytes_[at_++]);
}

// A CR LF pair is one line end.
void ValueReader::EndLine(int c) {
    if (c == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n') ++at_;
}

std::string ValueReader::Next() {
    for (;;) {
        int c = Get();
        while (IsBlank(c)) c = Get();
        if (afterComma_ && (c == kEnd || IsLineEnd(c))) {
            afterComma_ = false;
            EndLine(c);
            return {};
        }
        if (c == kEnd)
            throw platform::GameError(platform::kInputPastEnd, platform::kAppName, "Input past end of file");
        if (IsLineEnd(c)) {
            EndLine(c);
            continue;
        }
        std::string text;
        if (c == '"' && format_.quotedText) {
            for (c = Get(); c != '"' && c != kEnd && !IsLineEnd(c); c = Get()) text += static_cast<char>(c);
            if (c == '"') c = Get();
            // Whatever stands between the closing quote and the comma belongs to no value.
            while (!EndsValue(c)) c = Get();
        } else {
            for (; !EndsValue(c); c = Get()) text += static_cast<char>(c);
            while (!text.empty() && IsBlank(text.back())) text.pop_back();
        }
        afterComma_ = c == ',';
        EndLine(c);
        return text;
    }
}

std::vector<std::string> ValueReader::NextLine() {
    std::vector<std::string> values{Next()};
    while (afterComma_) values.push_back(Next());
    return values;
}

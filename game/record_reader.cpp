// The reader of the record form all the game's written files share. Quoted text ends at its closing
// quote or, when that is missing, at the line end, so one broken line cannot swallow the rest.
#include "game/record_reader.h"

#include <cerrno>

#include "platform/error.h"
#include "platform/files.h"

namespace {

constexpr int kPathNotFound = 76;
// Far more than ten names and scores or six settings can take, however long the names.
constexpr std::size_t kMaxRecordFileBytes = 1 << 20;

bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(int c) {
    return c == '\r' || c == '\n';
}
bool EndsValue(int c) {
    return c == ',' || c == EOF || IsLineEnd(c);
}

std::string Contents(const std::filesystem::path& path) {
    try {
        return platform::ReadRegularFile(path, kMaxRecordFileBytes);
    } catch (const platform::GameError& error) {
        if (error.Number == platform::kFileNotFound && path.has_parent_path() &&
            !platform::PathExists(path.parent_path()))
            throw platform::GameError(kPathNotFound, platform::kAppName, "Path not found: " + path.string());
        throw;
    }
}

} // namespace

RecordReader::RecordReader(const std::filesystem::path& path)
    : path_(path), bytes_(Contents(path)), file_(fmemopen(bytes_.data(), bytes_.size(), "rb")) {
    if (!file_) throw platform::FileError(errno, path.string());
}

int RecordReader::Get() {
    int c = std::fgetc(file_.get());
    if (c == EOF && std::ferror(file_.get())) throw platform::FileError(errno, path_.string());
    return c;
}

// A CR LF pair is one line end.
void RecordReader::EndLine(int c) {
    if (c != '\r') return;
    int next = Get();
    if (next != '\n' && next != EOF) std::ungetc(next, file_.get());
}

std::string RecordReader::Next() {
    for (;;) {
        int c = Get();
        while (IsBlank(c)) c = Get();
        if (afterComma_ && (c == EOF || IsLineEnd(c))) {
            afterComma_ = false;
            EndLine(c);
            return {};
        }
        if (c == EOF)
            throw platform::GameError(platform::kInputPastEnd, platform::kAppName, "Input past end of file");
        if (IsLineEnd(c)) {
            EndLine(c);
            continue;
        }
        std::string text;
        if (c == '"') {
            for (c = Get(); c != '"' && c != EOF && !IsLineEnd(c); c = Get()) text += static_cast<char>(c);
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

std::vector<std::string> RecordReader::NextLine() {
    std::vector<std::string> values{Next()};
    while (afterComma_) values.push_back(Next());
    return values;
}

// Reading, ranking, writing and deleting the top-ten tables, and choosing the table of a game.
// Every write replaces the file whole, so a crash or a full disk never costs the old table.
#include "scoring/top_ten_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "game/board.h"
#include "game/module1.h"
#include "game/value_reader.h"
#include "platform/error.h"
#include "platform/file_descriptor.h"
#include "platform/files.h"
#include "platform/replace_file.h"

namespace {

constexpr int kPuzzle = 2;

std::filesystem::path OnDisk(const std::string& scoreFilePath) {
    return platform::PlayerFolder() / scoreFilePath;
}

std::optional<std::int32_t> WholeNumber(const std::string& text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool Better(int gameType, std::int32_t score, std::int32_t than) {
    return gameType == kPuzzle ? score < than : score > than;
}

// Holds the lock on the topten folder, which every copy of the game takes around a read that leads
// to a write. A copy that holds it only reads and writes one small file, so waiting is short. A lock
// held for longer than that (by a copy stopped in a debugger, or any other program) is waited for no
// more than two seconds, so the game does not hang; then nothing is written, since a write without
// the lock could undo a record the holder is storing.
class TableLock {
  public:
    explicit TableLock(const std::string& scoreFilePath)
        : folder_(open(OnDisk(scoreFilePath).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        for (int waited = 0; folder_.IsOpen() && waited < 2000; waited += 10) {
            if (flock(folder_.Get(), LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // A folder that cannot be opened is no lock to wait for: the read or the write then says why.
    bool Refused() const { return folder_.IsOpen() && !held_; }

  private:
    // Closing it releases the lock.
    platform::FileDescriptor folder_;
    bool held_ = false;
};

platform::GameError TableInUse(const std::string& scoreFilePath) {
    return platform::GameError(platform::kPathAccessError, platform::kAppName,
                               "Could not save " + OnDisk(scoreFilePath).string() +
                                   ": the table is in use by another program");
}

std::string StorableName(const std::string& name) {
    std::string stored;
    for (char c : name) stored += c == '\r' || c == '\n' ? ' ' : static_cast<char>(SanitiseNameCharacter(c));
    return stored;
}

} // namespace

std::string ScoreFileName(int gameType, int figureSet, int extraColors) {
    std::string kind;
    if (gameType == 1)
        kind = "1-" + std::to_string(figureSet);
    else if (gameType == kPuzzle)
        kind = "2-" + std::to_string(extraColors);
    else
        kind = "0-" + std::to_string(figureSet) + "-" + std::to_string(extraColors);
    return "topten/brx" + kind + ".sco";
}

TopTenTable DefaultTopTenTable(int gameType) {
    TopTenTable table;
    table.fill({"Unknown", gameType == kPuzzle ? kColumns * kRows : 0});
    return table;
}

bool ScoreQualifies(int gameType, std::int32_t score, std::int32_t tenthPlaceScore) {
    return Better(gameType, score, tenthPlaceScore);
}

std::optional<TopTenTable> ReadTopTenFile(const std::string& scoreFilePath, int gameType) {
    std::vector<TopTenEntry> kept;
    try {
        ValueReader in(OnDisk(scoreFilePath));
        for (int line = 0; line < 10; ++line) {
            auto values = in.NextLine();
            auto score = values.size() >= 2 ? WholeNumber(values[1]) : std::nullopt;
            // A line whose score cannot be ranked loses its own entry, and no other.
            if (score) kept.push_back({values[0], *score});
        }
    } catch (const platform::GameError& error) {
        if (error.Number == platform::kFileNotFound) return std::nullopt;
        if (error.Number != platform::kInputPastEnd) throw;
    }
    // The kept entries keep their order; default entries, which rank last, fill the table up.
    TopTenTable table = DefaultTopTenTable(gameType);
    std::copy(kept.begin(), kept.end(), table.begin());
    return table;
}

TopTenTable ReadTopTenTable(const std::string& scoreFilePath, int gameType) {
    return ReadTopTenFile(scoreFilePath, gameType).value_or(DefaultTopTenTable(gameType));
}

int PlaceNewScore(TopTenTable& table, int gameType, std::int32_t score, const std::string& name) {
    table[9].Score = score;
    int rank = 10;
    while (rank > 1 && Better(gameType, score, table[rank - 2].Score)) {
        table[rank - 1] = table[rank - 2];
        table[rank - 2] = {name, score};
        --rank;
    }
    return rank;
}

void WriteTopTenTable(const std::string& scoreFilePath, const TopTenTable& table) {
    std::string text;
    for (const auto& entry : table)
        text += '"' + StorableName(entry.Name) + "\"," + std::to_string(entry.Score) + "\r\n";
    platform::ReplaceFileContents(OnDisk(scoreFilePath), text);
}

int StoreNewRecord(const std::string& scoreFilePath, int gameType, const TopTenEntry& record,
                   TopTenTable& table) {
    TableLock lock(scoreFilePath);
    if (lock.Refused()) throw TableInUse(scoreFilePath);
    TopTenTable onDisk = ReadTopTenTable(scoreFilePath, gameType);
    int rank = PlaceNewScore(onDisk, gameType, record.Score, record.Name);
    onDisk[static_cast<size_t>(rank - 1)].Name = record.Name;
    WriteTopTenTable(scoreFilePath, onDisk);
    table = onDisk;
    return rank;
}

bool DeleteTopTenTable(const std::string& scoreFilePath) {
    auto path = OnDisk(scoreFilePath);
    if (!platform::PathExists(path)) return false;
    if (unlink(path.c_str()) != 0) throw platform::FileError(errno, path.string());
    return true;
}

int SanitiseNameCharacter(int typed) {
    return typed == '"' ? '\'' : typed;
}

void BuildScoreFilePath() {
    ScoreFilePath = ScoreFileName(GameTypeSetting, FigureSetSetting, ExtraColorsSetting);
}

// The default table only goes where there is still no table once the lock is held: another copy
// may be writing its record there.
std::optional<platform::GameError> LoadTenthPlaceScore() {
    TenthPlaceScore = 0;
    TableLock lock(ScoreFilePath);
    if (auto table = ReadTopTenFile(ScoreFilePath, GameTypeSetting)) {
        TenthPlaceScore = table->back().Score;
        return std::nullopt;
    }
    auto defaults = DefaultTopTenTable(GameTypeSetting);
    TenthPlaceScore = defaults.back().Score;
    if (lock.Refused()) return TableInUse(ScoreFilePath);
    try {
        WriteTopTenTable(ScoreFilePath, defaults);
    } catch (const platform::GameError& error) {
        return error;
    }
    return std::nullopt;
}

// Reading and writing brx.ini. Fields are read as numbers of any form (2.0 counts as 2), since the
// checks compare numerically; a field that is not a number fails its check like one out of range.
#include "settings/settings_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "game/value_reader.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/replace_file.h"

namespace {

constexpr int kFields = 6;

// Succeeds only when the whole text is one finite number, so "2.0" gives 2 while "2x", an empty
// field, "inf" and "nan" give nothing.
std::optional<double> Number(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// An empty optional equals none of the values, so a field that is not a number takes the fallback.
// A double compares equal to an int numerically, so 2.0 matches 2 but 2.5 matches nothing.
int OneOf(std::optional<double> value, std::initializer_list<int> valid, int fallback) {
    for (int v : valid)
        if (value == v) return v;
    return fallback;
}

// Rounds down before the range test: 9.7 gives 9, but -0.5 floors to -1 and takes the fallback.
int WholeInRange(std::optional<double> value, int low, int high, int fallback) {
    if (!value) return fallback;
    double whole = std::floor(*value);
    return whole >= low && whole <= high ? static_cast<int>(whole) : fallback;
}

} // namespace

std::filesystem::path SettingsFilePath() {
    return platform::PlayerFolder() / "brx.ini";
}

// All six values are read before any is checked. If the file ends early, the whole record falls
// back to the defaults, not just the missing fields.
SettingsRecord ReadSettingsFile(const std::filesystem::path& path) {
    std::array<std::optional<double>, kFields> fields;
    try {
        ValueReader in(path);
        for (auto& field : fields) field = Number(in.Next());
    } catch (const platform::GameError& error) {
        if (error.Number == platform::kFileNotFound || error.Number == platform::kInputPastEnd) return {};
        throw;
    }
    SettingsRecord defaults;
    SettingsRecord record;
    record.GameType = OneOf(fields[0], {0, 1, 2}, defaults.GameType);
    record.FigureSet = OneOf(fields[1], {0, 1, 2}, defaults.FigureSet);
    record.ExtraColors = OneOf(fields[2], {0, 1, 2, 3}, defaults.ExtraColors);
    record.StartLevel = WholeInRange(fields[3], 0, 9, defaults.StartLevel);
    record.NegatedMusic = OneOf(fields[4], {-1, 1}, defaults.NegatedMusic);
    record.NegatedSound = OneOf(fields[5], {-1, 1}, defaults.NegatedSound);
    return record;
}

void WriteSettingsFile(const std::filesystem::path& path, const SettingsRecord& r) {
    std::string line;
    // The order matches the one ReadSettingsFile checks the fields in.
    for (int field : {r.GameType, r.FigureSet, r.ExtraColors, r.StartLevel, r.NegatedMusic, r.NegatedSound}) {
        if (!line.empty()) line.append(1, ',');
        line.append(std::to_string(field));
    }
    line.append("\r\n");
    platform::ReplaceFileContents(path, line);
}

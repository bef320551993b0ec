// The player of recorded games and the state dump it writes.
#include "tests/recorded_game.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "platform/app.h"
#include "platform/keys.h"
#include "scoring/top_ten_window.h"
#include "settings/settings_window.h"
#include "tests/board_text.h"
#include "tests/headless_fixture.h"
#include "windows/help_about.h"

namespace {

// Probe colours for the marks drawn over a cell.
constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kMarkGrey = platform::Rgb(0xC9, 0xC9, 0xC9);

// One cell as the window shows it: '.' empty, '1'..'6' a tile, 'A'..'F' a tile with the player's
// mark, 'a'..'f' a tile with the blocked mark.
char CellText(const Zirud& z, int column, int row) {
    // The board value gives the tile; pixel probes at fixed offsets from the cell's top left tell
    // the marks apart, the player's mark being checked first when both probes match.
    int value = z.Board[column][row];
    const platform::Canvas& image = z.Image();
    int left = CellLeft(column), top = CellTop(row);
    bool playerMark =
        image.Pixel(left + 10, top + 10) == kMarkGrey && image.Pixel(left + 4, top + 7) == kBlack;
    bool blockedMark = image.Pixel(left + 3, top + 3) == kBlack && image.Pixel(left + 17, top + 10) == kBlack;
    // Values outside 0..6 show as '?' so a broken board stands out in the dump.
    if (value < 0 || value > 6) return '?';
    if (value == 0 && !playerMark && !blockedMark) return '.';
    if (playerMark) return static_cast<char>('A' + value - 1);
    if (blockedMark) return static_cast<char>('a' + value - 1);
    return static_cast<char>('0' + value);
}

std::string TimerText(const char* name, const platform::Timer& timer) {
    // Gives, for instance, "Timer1 on 500".
    return std::string(name) + (timer.Enabled() ? " on " : " off ") + std::to_string(timer.Interval());
}

std::string Shown(const char* name, bool shown) {
    // An item not shown adds nothing, so the line lists only what is visible, each with a leading
    // space.
    return shown ? std::string(" ") + name : std::string();
}

void PressKey(Zirud& z, const std::string& name) {
    using namespace platform::key;
    // Named keys for those that have no single character in a recording.
    static const std::vector<std::pair<std::string, int>> named = {
        {"left", kLeft},   {"right", kRight},         {"up", kUp},  {"down", kDown}, {"space", kSpace},
        {"enter", kEnter}, {"backspace", kBackspace}, {"tab", kTab}};
    for (const auto& [word, code] : named)
        if (name == word) {
            platform::headless::KeyDown(z, code);
            // These keys also type a character, so the press follows the key down with the same
            // code.
            if (code == kSpace || code == kEnter || code == kBackspace || code == kTab)
                platform::headless::KeyPress(z, code);
            return;
        }
    if (name.size() != 1) throw std::runtime_error("unknown key: " + name);
    char c = name[0];
    // A lowercase letter sends its uppercase key code then its character: "p" gives KeyDown 'P'
    // then KeyPress 'p'. Other characters, such as '.', send only the character.
    if (c >= 'a' && c <= 'z') platform::headless::KeyDown(z, c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) platform::headless::KeyDown(z, c);
    platform::headless::KeyPress(z, static_cast<unsigned char>(c));
}

void SetValue(Zirud& z, const std::string& name, double value) {
    // Score and SwitchesLeft also update their panel labels so the window agrees with the value;
    // the value is truncated to an int.
    if (name == "Score") {
        Score = static_cast<int>(value);
        z.Label10.SetCaption(std::to_string(Score));
    } else if (name == "SwitchesLeft") {
        z.SwitchesLeft = static_cast<int>(value);
        z.Label13.SetCaption(std::to_string(z.SwitchesLeft));
    } else if (name == "LevelElapsed") {
        z.LevelElapsed = value;
    } else {
        throw std::runtime_error("cannot set " + name);
    }
}

std::string FileDump(const std::filesystem::path& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    // A missing file is reported in the dump instead of failing the run.
    if (!in) return "== file " + name + ": missing\n";
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str(), shown;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) shown += text[i];
    // A final newline is added when the text lacks one, so the next dump header starts on its own
    // line.
    return "== file " + name + "\n" + shown + (shown.empty() || shown.back() != '\n' ? "\n" : "");
}

} // namespace

std::string DumpState(const std::string& label) {
    // MainForm is read, so this needs the program started.
    Zirud& z = *MainForm;
    std::ostringstream out;
    out << "== " << label << " (at " << platform::NowMs() << " ms)\n";
    out << "panel: SCORE " << z.Label10.Caption() << " | LINES " << z.Label14.Caption() << " | FIGURES "
        << z.Label15.Caption() << " | LEVEL " << z.Label12.Caption() << " | BONUS " << z.Label13.Caption()
        << "\n";
    out << "game: type " << z.CurrentGameType << (z.FallingMode ? ", falling" : ", clicks")
        << (GameStopped ? ", stopped" : ", running") << (Paused ? ", paused" : "")
        << (NewRecordPending ? ", record pending" : "") << ", switches " << z.SwitchesLeft << ", next at "
        << z.NextSwitchScore << ", tenth place " << TenthPlaceScore << "\n";
    out << "bars: level " << z.LevelElapsed << "/" << z.LevelDuration << " s, cover " << z.Picture2.Bounds().h
        << " | clicks " << z.ClicksElapsed << "/" << z.ClicksDuration << " s, cover " << z.Picture5.Bounds().h
        << "\n";
    out << "timers: " << TimerText("Timer1", z.Timer1) << ", " << TimerText("Timer2", z.Timer2) << ", "
        << TimerText("Timer3", z.Timer3) << ", " << TimerText("Timer4", z.Timer4) << " tag " << z.Timer4.Tag
        << ", " << TimerText("Timer5", z.Timer5) << "\n";
    out << "shown:" << Shown("switch", z.Image2.Visible()) << Shown("GAME-OVER", z.Image8.Visible())
        << Shown("PAUSE", z.Image11.Visible()) << Shown("Pause-word", z.Image16.Visible())
        << Shown("Settings", SettingsForm && SettingsForm->IsShown())
        << Shown("Form2", TopTenForm && TopTenForm->IsShown())
        << Shown("helpabout", HelpAboutForm && HelpAboutForm->IsShown()) << "\n";
    if (TopTenForm && TopTenForm->IsShown())
        out << "top ten: name box "
            << (TopTenForm->Player.Visible() ? "'" + TopTenForm->Player.Text() + "'" : "hidden") << "\n";
    out << "slots:";
    for (size_t s = 0; s < z.FigureSlots.size(); ++s) {
        const auto& slot = z.FigureSlots[s];
        if (slot.SlotActive)
            out << " " << s << ":figure " << slot.SlotFigure << " at " << slot.SlotCol << "," << slot.SlotRow;
    }
    out << "\n";
    out << "messages: " << platform::headless::MessageBoxes().size() << "\n";
    // Rows and columns are counted from 1; row numbers are padded to two characters so the board
    // lines up.
    for (int r = 1; r <= kRows; ++r) {
        out << (r < 10 ? " " : "") << r << " ";
        for (int c = 1; c <= kColumns; ++c) out << CellText(z, c, r);
        out << "\n";
    }
    return out.str();
}

RecordedGameResult PlayRecordedGame(const std::string& recording,
                                    const std::filesystem::path& programFolder) {
    std::istringstream lines(recording);
    RecordedGameResult result;
    bool started = false;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream words(line);
        std::string command;
        // Blank lines and lines whose first word starts with '#' are skipped; the rest of the
        // line, after the command and its spaces, is kept whole.
        if (!(words >> command) || command[0] == '#') continue;
        std::string rest;
        std::getline(words >> std::ws, rest);
        auto fail = [&](const std::string& why) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + why + ": " + line);
        };
        // Settings and seed take effect only before the program starts; each settings line
        // rewrites brx.ini with a CRLF ending, so only the last one remains.
        if (command == "settings" || command == "seed") {
            if (started) fail("before the first input only");
            if (command == "settings")
                std::ofstream(programFolder / "brx.ini", std::ios::binary) << rest << "\r\n";
            else
                platform::headless::SetClockSeed(std::stoull(rest));
            continue;
        }
        if (!started) {
            // The first other command starts the program; -1 from RunMain means it is still
            // running after its start-up.
            if (RunMain() != -1) fail("the program ended during its start-up");
            started = true;
        }
        Zirud& z = *MainForm;
        std::istringstream args(rest);
        if (command == "key") {
            PressKey(z, rest);
        } else if (command == "type") {
            // Each character goes through PressKey as a one-letter key name, so a space in the
            // text sends only its character.
            for (char c : rest) PressKey(z, std::string(1, c));
        } else if (command == "click") {
            int x = 0, y = 0;
            if (!(args >> x >> y)) fail("click needs x y");
            platform::headless::Click(z, x, y);
        } else if (command == "wait") {
            long long ms = 0;
            if (!(args >> ms)) fail("wait needs milliseconds");
            platform::headless::Advance(ms);
        } else if (command == "paint") {
            int row = 0;
            std::string cells;
            // A painted row must give exactly one cell for each of the kColumns columns.
            if (!(args >> row >> cells) || cells.size() != static_cast<size_t>(kColumns))
                fail("paint row cells");
            PaintRows(z, row, {cells});
        } else if (command == "set") {
            std::string name;
            double value = 0;
            if (!(args >> name >> value)) fail("set name value");
            SetValue(z, name, value);
        } else if (command == "dump") {
            result.dumps += DumpState(rest);
        } else if (command == "file") {
            result.dumps += FileDump(programFolder / rest, rest);
        } else if (command == "picture") {
            // The picture is the whole window as composed, dialogs included, at the window's own
            // size.
            platform::Canvas screen(z.Width(), z.Height());
            z.Compose(screen);
            result.pictures.emplace_back(rest, std::move(screen));
        } else {
            fail("unknown command");
        }
    }
    return result;
}

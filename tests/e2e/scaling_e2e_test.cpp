// The game on a large screen: its windows at a whole factor, clicks mapped back to the game's own
// pixels, the picture pixel for pixel the 1× one enlarged, the pointer grown with it, and F11's
// fullscreen under a window manager.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/picture.h"
#include "tests/e2e/x_session.h"

namespace {

constexpr int kScreenWidth = 2880, kScreenHeight = 1800;

// The 1× picture of a width × height window shown at that factor with its corner at (left, top):
// the top-left pixel of each square.
platform::Canvas Reduced(const platform::Canvas& shot, int factor, int left = 0, int top = 0, int width = 800,
                         int height = 600) {
    platform::Canvas picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, shot.Pixel(left + x * factor, top + y * factor));
    return picture;
}

// Each pixel of the picture a factor × factor square.
platform::Canvas Enlarged(const platform::Canvas& picture, int factor) {
    platform::Canvas large(picture.Width() * factor, picture.Height() * factor);
    for (int y = 0; y < large.Height(); ++y)
        for (int x = 0; x < large.Width(); ++x) large.SetPixel(x, y, picture.Pixel(x / factor, y / factor));
    return large;
}

// The tile shown in a board cell of a 1× picture: 0 empty, 1..6 a colour, -1 none of them.
int TileAt(const platform::Canvas& picture, int column, int row) {
    int left = 205 + 35 * (column - 1) + 1, top = 28 + 20 * (row - 1) + 1;
    static const auto tiles = [] {
        std::array<platform::PictureRef, 7> shipped;
        for (int tile = 0; tile <= 6; ++tile) shipped[tile] = Shipped("tile" + std::to_string(tile) + ".png");
        return shipped;
    }();
    for (int tile = 0; tile <= 6; ++tile)
        if (Differences(picture, *tiles[tile], left, top) == 0) return tile;
    return -1;
}

bool BoardFull(const platform::Canvas& picture) {
    return TileAt(picture, 1, 1) > 0 && TileAt(picture, 15, 28) > 0;
}

using Columns = std::array<int, 16>;

// The tiles of each column (1..15) of a 1× picture: -1 where the cell shows no tile picture.
std::array<std::array<int, 29>, 16> Board(const platform::Canvas& picture) {
    std::array<std::array<int, 29>, 16> board{};
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 28; ++r) board[c][r] = TileAt(picture, c, r);
    return board;
}

Columns EmptyCells(const platform::Canvas& picture) {
    Columns empty{};
    auto board = Board(picture);
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 28; ++r) empty[c] += board[c][r] == 0;
    return empty;
}

// A cell with a same-coloured right-hand neighbour, and how many cells its group has in each column;
// false when the board has no such pair.
bool PairToClick(const platform::Canvas& picture, int& column, int& row, Columns& group) {
    auto board = Board(picture);
    for (column = 1; column < 15; ++column)
        for (row = 1; row <= 28; ++row)
            if (board[column][row] > 0 && board[column][row] == board[column + 1][row]) {
                group = {};
                int colour = board[column][row];
                std::vector<std::pair<int, int>> open{{column, row}};
                board[column][row] = -2;
                while (!open.empty()) {
                    auto [c, r] = open.back();
                    open.pop_back();
                    ++group[c];
                    for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        if (c + dc >= 1 && c + dc <= 15 && r + dr >= 1 && r + dr <= 28 &&
                            board[c + dc][r + dr] == colour) {
                            board[c + dc][r + dr] = -2;
                            open.emplace_back(c + dc, r + dr);
                        }
                }
                return true;
            }
    return false;
}

// The 1× pixel at the middle of a cell.
int CellX(int column) {
    return 205 + 35 * (column - 1) + 17;
}
int CellY(int row) {
    return 28 + 20 * (row - 1) + 10;
}

// Each column has as many more empty cells as the group had cells in it.
bool GroupRemoved(const Columns& before, const Columns& group, const Columns& after) {
    for (int c = 1; c <= 15; ++c)
        if (after[c] != before[c] + group[c]) return false;
    return true;
}

class ScalingE2E : public GameWindowTest {
  protected:
    ScalingE2E() : GameWindowTest(kScreenWidth, kScreenHeight) {
        unsetenv("GDK_SCALE");
        unsetenv("XCURSOR_SIZE");
    }
    ~ScalingE2E() override {
        unsetenv("GDK_SCALE");
        game.reset();
        if (windowManager_ > 0) {
            kill(windowManager_, SIGTERM);
            waitpid(windowManager_, nullptr, 0);
        }
    }

    // Starts the game in that folder and waits for its drawn main window of that size.
    void StartIn(const FreshProgramFolder& in, int width, int height) {
        game = std::make_unique<GameProcess>(in.path());
        window = FindClient(width, height);
        ASSERT_NE(window, 0u) << game->StandardError();
    }

    // A window manager takes the windows into frames of its own: the game's window is found by its
    // title and size anywhere in the tree.
    Window FindClient(int width, int height) {
        Window found = 0;
        WaitUntil(20000, [&] {
            found = ClientIn(DefaultRootWindow(x.display()), width, height);
            return found != 0;
        });
        return found;
    }

    Window ClientIn(Window parent, int width, int height) {
        Window root = 0, up = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(x.display(), parent, &root, &up, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            char* name = nullptr;
            if (XGetWindowAttributes(x.display(), children[i], &a) && a.map_state == IsViewable &&
                a.width == width && a.height == height && XFetchName(x.display(), children[i], &name) &&
                name && std::string(name) == "Brixelle" &&
                x.Screenshot(children[i]).Pixel(width / 2, height / 2) != 0)
                found = children[i];
            if (name) XFree(name);
            if (!found) found = ClientIn(children[i], width, height);
        }
        if (children) XFree(children);
        return found;
    }

    // Waits until the window shows the same picture twice, a moment apart, and returns it.
    platform::Canvas Settled() {
        platform::Canvas last = Shot(), now;
        WaitUntil(5000, [&] {
            Wait(300);
            now = Shot();
            bool same = Differences(now, last, 0, 0) == 0;
            last = now;
            return same;
        });
        return last;
    }

    void StartWindowManager() {
        windowManager_ = fork();
        if (windowManager_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_TRUE(WaitUntil(10000, [&] {
            Atom check = XInternAtom(x.display(), "_NET_SUPPORTING_WM_CHECK", False);
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(x.display(), DefaultRootWindow(x.display()), check, 0, 1, False,
                               AnyPropertyType, &type, &format, &items, &after, &data);
            if (data) XFree(data);
            return items > 0;
        })) << "openbox runs";
    }

    // The pointer to (x, y) of the main window.
    void MoveTo(int wx, int wy) {
        int left = 0, top = 0;
        x.Position(window, left, top);
        std::string move =
            "xdotool mousemove --sync " + std::to_string(left + wx) + " " + std::to_string(top + wy);
        EXPECT_EQ(std::system(move.c_str()), 0);
    }

    // The width of the pointer shown over (x, y) of the main window.
    int PointerWidthAt(int wx, int wy) {
        MoveTo(wx, wy);
        int width = 0;
        WaitUntil(2000, [&] {
            XFixesCursorImage* image = XFixesGetCursorImage(x.display());
            width = image ? image->width : 0;
            if (image) XFree(image);
            return width >= 48;
        });
        return width;
    }

  private:
    pid_t windowManager_ = -1;
};

TEST_F(ScalingE2E, TheLargestFactorWithTheMarginIsTakenAndAClickAtAScaledTilePlays) {
    folder.WriteSettings("2,0,0,0,1,1\r\n");
    // 3× would fill the screen's height to the last pixel: the margin leaves 2×.
    ASSERT_NO_FATAL_FAILURE(StartIn(folder, 1600, 1200));
    int left = 0, top = 0;
    x.Position(window, left, top);
    EXPECT_EQ(left, (kScreenWidth - 1600) / 2);
    EXPECT_EQ(top, (kScreenHeight - 1200) / 2);
    EXPECT_EQ(PointerWidthAt(100, 700), 48) << "the 24-pixel arrow of the pointer theme, at 2×";

    Key("n");
    platform::Canvas board;
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) {
        board = Reduced(s, 2);
        return BoardFull(board);
    })) << "the board fills";
    EXPECT_EQ(Differences(Shot(), Enlarged(board, 2), 0, 0), 0) << "every pixel a 2 × 2 square";
    int column = 0, row = 0;
    Columns group{};
    ASSERT_TRUE(PairToClick(board, column, row, group));
    Columns before = EmptyCells(board);
    // The last window pixel of the square that shows the cell's middle pixel.
    ClickAt(2 * CellX(column) + 1, 2 * CellY(row) + 1);
    EXPECT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) {
        return GroupRemoved(before, group, EmptyCells(Reduced(s, 2)));
    })) << "the clicked group's cells are empty now";

    // No window manager grants fullscreen here: the window stays as it was, drawn whole.
    platform::Canvas windowed = Shot();
    Key("F11");
    Wait(500);
    platform::Canvas after = Shot();
    ASSERT_EQ(after.Width(), 1600);
    EXPECT_EQ(Differences(after, Enlarged(Reduced(after, 2), 2), 0, 0), 0);
    EXPECT_TRUE(Board(Reduced(after, 2)) == Board(Reduced(windowed, 2))) << "the board as it was";
}

TEST_F(ScalingE2E, TheScaledWindowIsTheOneTimesPictureEnlarged) {
    // The help window stands over the main window, and the pointer rests on the close glyph, whose
    // tooltip shows.
    auto helpAndTooltip = [&](int factor) {
        Key("h");
        MoveTo(787 * factor, 10 * factor);
        Wait(1500);
        return Settled();
    };
    folder.WriteSettings("0,0,0,0,1,1\r\n");
    setenv("GDK_SCALE", "1", 1);
    ASSERT_NO_FATAL_FAILURE(StartIn(folder, 800, 600));
    platform::Canvas one = helpAndTooltip(1);
    game.reset();

    unsetenv("GDK_SCALE");
    FreshProgramFolder another("TheScaledWindowIsTheOneTimesPictureEnlarged2");
    another.WriteSettings("0,0,0,0,1,1\r\n");
    ASSERT_NO_FATAL_FAILURE(StartIn(another, 1600, 1200));
    platform::Canvas two = helpAndTooltip(2);
    EXPECT_GT(Shown(one, *Shipped("help.jpg"), 285 + 13, 145 + 10), 0.9) << "the help window is open";
    EXPECT_NE(one.Pixel(787, 30), Shipped("background.jpg")->Pixel(787, 30)) << "the tooltip shows";
    EXPECT_EQ(Differences(two, Enlarged(one, 2), 0, 0), 0);
}

TEST_F(ScalingE2E, F11ShowsTheLargestFactorCentredOnBlackAndBack) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    folder.WriteSettings("2,0,0,0,1,1\r\n");
    ASSERT_NO_FATAL_FAILURE(StartIn(folder, 1600, 1200));
    platform::Canvas picture = Reduced(Settled(), 2);

    Key("F11");
    ASSERT_TRUE(WaitUntil(5000, [&] {
        platform::Canvas s = Shot();
        return s.Width() == kScreenWidth && s.Height() == kScreenHeight &&
               Differences(s, Enlarged(picture, 3), 240, 0) == 0;
    })) << "3× fills the screen's height, centred";
    platform::Canvas full = Shot();
    int black = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int bx = 0; bx < 240; ++bx)
            black += full.Pixel(bx, y) == 0 && full.Pixel(kScreenWidth - 1 - bx, y) == 0;
    EXPECT_EQ(black, 240 * kScreenHeight) << "black on both sides";

    Key("n");
    platform::Canvas board;
    ASSERT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) {
        board = Reduced(s, 3, 240, 0);
        return BoardFull(board);
    })) << "the board fills";
    int column = 0, row = 0;
    Columns group{};
    ASSERT_TRUE(PairToClick(board, column, row, group));
    Columns before = EmptyCells(board), after{};
    ClickAt(240 + 3 * CellX(column) + 2, 3 * CellY(row) + 2);
    EXPECT_TRUE(WaitForScreen(5000, [&](const platform::Canvas& s) {
        after = EmptyCells(Reduced(s, 3, 240, 0));
        return GroupRemoved(before, group, after);
    })) << "a click on the fullscreen picture plays";

    Key("F11");
    EXPECT_TRUE(WaitUntil(5000, [&] {
        platform::Canvas s = Shot();
        return s.Width() == 1600 && s.Height() == 1200 && EmptyCells(Reduced(s, 2)) == after;
    })) << "back to the 2× window";
}

} // namespace

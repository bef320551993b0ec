// The help and about window over the main window: its two views, the links each view lets through,
// a link that cannot be followed, and the two ways it closes.
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "platform/picture.h"
#include "tests/headless_fixture.h"
#include "toolkit/events.h"
#include "windows/help_about.h"

namespace {

using platform::headless::MessageBoxes;
using platform::headless::OpenedWithDesktop;
using Log = std::vector<std::string>;

// The window's corner in the main window, and the middle of its click areas in its own pixels.
constexpr int kLeft = 285, kTop = 145;
constexpr int kCloseX = 337, kCloseY = 22;
constexpr int kWebX = 210, kWebY = 267;
constexpr int kReadmeX = 245, kReadmeY = 309;
constexpr int kTurnX = 60, kTurnY = 309;
const std::string kWebAddress = "https://brixelle.example.org";

class HelpAbout : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        WriteProgramFile("brx.ini", "0,0,0,0,-1,-1\r\n");
        ASSERT_EQ(RunMain(), -1);
    }

    // A point given in the help window's pixels, reached through the main window as the player does.
    void ClickWindow(int x, int y) { platform::headless::Click(*MainForm, kLeft + x, kTop + y); }

    // A running game, paused as the Help and About commands leave it.
    void PausedGame() {
        platform::headless::KeyPress(*MainForm, 'n');
        platform::headless::KeyPress(*MainForm, 'p');
        ASSERT_TRUE(Paused);
    }

    // True when the composed main window shows the picture with its corner at (left, top).
    static bool Shows(const std::string& picture, int left, int top) {
        platform::Canvas screen;
        MainForm->Compose(screen);
        auto page = platform::LoadPicture(picture);
        for (int y = 0; y < page->Height(); ++y)
            for (int x = 0; x < page->Width(); ++x)
                if (screen.Pixel(left + x, top + y) != page->Pixel(x, y)) return false;
        return true;
    }
};

TEST_F(HelpAbout, OneWindowShowsEitherPageOverTheBoard) {
    platform::Canvas before;
    MainForm->Compose(before);

    ShowHelpAbout(true);
    helpabout* window = HelpAboutForm.get();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shows("help.jpg", kLeft + 13, kTop + 10));

    // Asked again in the other view, the open window changes view; there is never a second one.
    ShowHelpAbout(false);
    EXPECT_EQ(HelpAboutForm.get(), window);
    EXPECT_EQ(MainForm->DialogAt(kLeft, kTop), window);
    EXPECT_TRUE(Shows("about.jpg", kLeft, kTop));

    platform::Canvas screen;
    MainForm->Compose(screen);
    const std::pair<int, int> outside[] = {
        {kLeft - 1, kTop}, {kLeft, kTop - 1}, {kLeft + 365, kTop + 327}, {kLeft, kTop + 328}};
    for (auto [x, y] : outside)
        EXPECT_EQ(screen.Pixel(x, y), before.Pixel(x, y)) << "outside the window at " << x << "," << y;
}

TEST_F(HelpAbout, TheHelpPageTurnsOverToTheKeysAndBackAndOpensAtHowToPlay) {
    ShowHelpAbout(true);
    for (const char* side : {"help_keys.jpg", "help.jpg", "help_keys.jpg"}) {
        ClickWindow(kTurnX, kTurnY);
        EXPECT_TRUE(Shows(side, kLeft + 13, kTop + 10)) << side;
    }
    ShowHelpAbout(false);
    ClickWindow(kTurnX, kTurnY);
    EXPECT_TRUE(Shows("about.jpg", kLeft, kTop)) << "the about view has no page to turn";
    ShowHelpAbout(true);
    EXPECT_TRUE(Shows("help.jpg", kLeft + 13, kTop + 10));
}

TEST_F(HelpAbout, EachViewFollowsOnlyTheLinkItShows) {
    const std::string readme = (folder_ / "readme.html").string();
    struct Case {
        bool helpView;
        int x, y;
        Log opened;
        const char* what;
    };
    for (const Case& c : {Case{true, kReadmeX, kReadmeY, {readme}, "extended help, help view"},
                          Case{true, kWebX, kWebY, {}, "web address under the help page"},
                          Case{false, kWebX, kWebY, {kWebAddress}, "web address, about view"},
                          Case{false, kReadmeX, kReadmeY, {}, "no extended-help link in the about view"}}) {
        platform::headless::ForgetDesktopOpenings();
        ShowHelpAbout(c.helpView);
        platform::headless::MouseMove(*MainForm, kLeft + c.x, kTop + c.y);
        EXPECT_EQ(platform::headless::HandPointerShown(), !c.opened.empty()) << c.what;
        ClickWindow(c.x, c.y);
        EXPECT_EQ(OpenedWithDesktop(), c.opened) << c.what;
        ASSERT_NE(HelpAboutForm, nullptr) << c.what << ": a link leaves the window open";
        EXPECT_TRUE(HelpAboutForm->IsShown()) << c.what;
    }
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(HelpAbout, ALinkThatCannotBeFollowedIsReportedAndTheWindowStays) {
    PausedGame();
    ShowHelpAbout(false);
    platform::headless::FailNextOpen(ENOENT);
    ClickWindow(kWebX, kWebY);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].title, "Error");
    EXPECT_EQ(MessageBoxes()[0].text, "Error # 53 was generated by Brixelle\nCould not start xdg-open for " +
                                          kWebAddress + ": No such file or directory");
    ASSERT_NE(HelpAboutForm, nullptr);
    EXPECT_TRUE(HelpAboutForm->IsShown());
    EXPECT_TRUE(Paused);
    EXPECT_FALSE(MainForm->Timer4.Enabled());

    ClickWindow(kWebX, kWebY);
    EXPECT_EQ(OpenedWithDesktop(), Log{kWebAddress}) << "the next click tries again";
}

// The opener started, then failed (a browser refusing to run): the error box says so when it ends,
// whether the window is still open or not, and the game goes on.
TEST_F(HelpAbout, AnOpenerThatFailsAfterItStartedIsReportedWhenItEnds) {
    PausedGame();
    ShowHelpAbout(false);
    ClickWindow(kWebX, kWebY);
    platform::headless::EndLastOpener(0);
    EXPECT_TRUE(MessageBoxes().empty()) << "an opener that succeeds is not reported";

    ClickWindow(kWebX, kWebY);
    ClickWindow(kCloseX, kCloseY);
    ASSERT_EQ(HelpAboutForm, nullptr);
    platform::headless::EndLastOpener(4 << 8);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].title, "Error");
    EXPECT_EQ(MessageBoxes()[0].text, "Error # 75 was generated by Brixelle\nxdg-open could not open " +
                                          kWebAddress + ": it ended with status 4");
    EXPECT_EQ(OpenedWithDesktop(), (Log{kWebAddress, kWebAddress}));
}

TEST_F(HelpAbout, TheCloseGlyphResumesAPausedGameHalfASecondLater) {
    PausedGame();
    // In the help view the glyph lies over the help page, which must not swallow the click.
    ShowHelpAbout(true);
    platform::RunPostedEvents();
    ClickWindow(kCloseX, kCloseY);
    EXPECT_EQ(HelpAboutForm, nullptr);
    EXPECT_EQ(MainForm->DialogAt(kLeft + kCloseX, kTop + kCloseY), nullptr);
    EXPECT_EQ(MainForm->Timer4.Tag, "1");
    platform::headless::Advance(499);
    EXPECT_TRUE(Paused);
    platform::headless::Advance(1);
    EXPECT_FALSE(Paused);
    EXPECT_TRUE(OpenedWithDesktop().empty());
}

TEST_F(HelpAbout, LosingTheFocusClosesItAndTheGameStaysPaused) {
    struct Case {
        void (*lose)();
        const char* what;
    };
    for (const Case& c :
         {Case{[] { platform::headless::Click(*MainForm, 220, 520); }, "a press on the board"},
          Case{[] { platform::headless::FocusLost(*MainForm); }, "another program"}}) {
        PausedGame();
        ShowHelpAbout(true);
        platform::RunPostedEvents();
        c.lose();
        EXPECT_EQ(HelpAboutForm, nullptr) << c.what;
        EXPECT_FALSE(MainForm->Timer4.Enabled()) << c.what;
        platform::headless::Advance(1000);
        EXPECT_TRUE(Paused) << c.what;
    }
}

} // namespace

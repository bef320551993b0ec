// Sound and music as the media players see them: the set-up at start-up, the alternating tracks,
// the keys M and E, the cues and the Settings window's four picks.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "audio/sound_cues.h"
#include "backend/headless/headless.h"
#include "game/game_state.h"
#include "tests/headless_fixture.h"

namespace {

using platform::headless::EndTrack;
using platform::headless::PlayerLog;
using Log = std::vector<std::string>;

// Each test starts from a program run with no brx.ini written, so music and sound start switched
// on and only track zero (MMControl1) has been played.
class SoundMusic : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_EQ(RunMain(), -1);
    }
    Zirud& z() { return *MainForm; }
    // The commands a player received after the ones it already had.
    Log Since(const platform::MediaPlayer& player, size_t mark) {
        const Log& log = PlayerLog(player);
        return Log(log.begin() + static_cast<long>(mark), log.end());
    }
    // The four cue players, in the order of the landing, bonus, lines and record cues, as the
    // table in EachCuePlaysOnItsPlayerAndARepeatRestartsIt pairs them. MMControl1 and MMControl11
    // are the two music tracks and are left out.
    std::array<platform::MediaPlayer*, 4> Cues() {
        return {&z().MMControl2, &z().MMControl3, &z().MMControl4, &z().MMControl10};
    }
    void Key(char character) { platform::headless::KeyPress(z(), character); }
    // Lets the done events that a test queued run.
    void RunEvents() { platform::headless::Advance(0); }
};

TEST_F(SoundMusic, WithoutSettingsMusicStartsOnTrackZeroAndTheCuesSound) {
    EXPECT_EQ(PlayerLog(z().MMControl1), (Log{"Open", "Play"}));
    // The second track is only opened at start-up and waits for the first one's end.
    EXPECT_EQ(PlayerLog(z().MMControl11), (Log{"Open"}));
    for (auto* cue : Cues()) {
        EXPECT_EQ(PlayerLog(*cue), (Log{"Open", "Silent off"}));
        EXPECT_FALSE(cue->Silent());
        EXPECT_FALSE(cue->Notify);
        EXPECT_FALSE(cue->Wait);
    }
    EXPECT_EQ(MusicSetting, 1);
    EXPECT_EQ(SoundSetting, 1);
    EXPECT_EQ(z().MusicTrack, 0);

    auto file = [&](const platform::MediaPlayer& p) { return std::filesystem::path(p.FileName); };
    EXPECT_EQ(file(z().MMControl1), folder_ / "brx0.mid");
    EXPECT_EQ(file(z().MMControl11), folder_ / "brx1.mid");
    EXPECT_EQ(file(z().MMControl2), folder_ / "brx1.wav");
    EXPECT_EQ(file(z().MMControl3), folder_ / "brx3.wav");
    EXPECT_EQ(file(z().MMControl4), folder_ / "brx2.wav");
    EXPECT_EQ(file(z().MMControl10), folder_ / "brx0.wav");
}

// There is no SetUp override here, so the test can write brx.ini before the program starts.
class SoundMusicStoredOff : public HeadlessTest {};

TEST_F(SoundMusicStoredOff, StoredOffStopsTheTrackNotYetPlayingAndMutesTheCues) {
    // The last two fields are 1,1, and the test below shows that they load as MusicSetting and
    // SoundSetting -1.
    WriteProgramFile("brx.ini", "0,0,0,0,1,1\r\n");
    ASSERT_EQ(RunMain(), -1);
    EXPECT_EQ(MusicSetting, -1);
    EXPECT_EQ(SoundSetting, -1);
    EXPECT_EQ(PlayerLog(MainForm->MMControl1), (Log{"Open", "Stop", "Prev"}));
    for (auto* cue :
         {&MainForm->MMControl2, &MainForm->MMControl3, &MainForm->MMControl4, &MainForm->MMControl10})
        EXPECT_EQ(PlayerLog(*cue), (Log{"Open", "Silent on"}));
    // A cue played while muted adds nothing to its player's log.
    LinesSound();
    EXPECT_EQ(PlayerLog(MainForm->MMControl4), (Log{"Open", "Silent on"}));
}

// EndTrack only queues the done event, and RunEvents handles it. The ended track is stopped and
// rewound, and the other one plays. The marks skip what is already logged: Open, Play on
// MMControl1 (2), Open on MMControl11 (1), and then four entries on MMControl1 after the first
// round.
TEST_F(SoundMusic, TheTracksTakeTurnsEachFromItsBeginning) {
    EndTrack(z().MMControl1);
    RunEvents();
    EXPECT_EQ(z().MusicTrack, 1);
    EXPECT_EQ(Since(z().MMControl1, 2), (Log{"Stop", "Prev"}));
    EXPECT_EQ(Since(z().MMControl11, 1), (Log{"Play"}));

    EndTrack(z().MMControl11);
    RunEvents();
    EXPECT_EQ(z().MusicTrack, 0);
    EXPECT_EQ(Since(z().MMControl11, 2), (Log{"Stop", "Prev"}));
    EXPECT_EQ(Since(z().MMControl1, 4), (Log{"Play"}));
}

// With track one playing, m stops and rewinds that track, and M plays it again without changing
// MusicTrack. Its next end still hands over to track zero.
TEST_F(SoundMusic, KeyMStopsAndRewindsTrackOneThenPlaysItAndTrackZeroFollows) {
    EndTrack(z().MMControl1);
    RunEvents();
    size_t mark = PlayerLog(z().MMControl11).size();

    Key('m');
    EXPECT_EQ(MusicSetting, -1);
    EXPECT_EQ(Since(z().MMControl11, mark), (Log{"Stop", "Prev"}));
    Key('M');
    EXPECT_EQ(MusicSetting, 1);
    EXPECT_EQ(Since(z().MMControl11, mark), (Log{"Stop", "Prev", "Play"}));

    size_t zero = PlayerLog(z().MMControl1).size();
    EndTrack(z().MMControl11);
    RunEvents();
    EXPECT_EQ(z().MusicTrack, 0);
    EXPECT_EQ(Since(z().MMControl1, zero), (Log{"Play"}));
}

// The done event runs only after music is off, so MusicTrack stays 0 and track one is never
// played. The second half repeats this after an off, on and off sequence.
TEST_F(SoundMusic, AnEndReportedAfterMusicWasSwitchedOffStartsNothing) {
    EndTrack(z().MMControl1);
    Key('m'); // before the done event runs
    RunEvents();
    EXPECT_EQ(z().MusicTrack, 0);
    EXPECT_EQ(PlayerLog(z().MMControl11), (Log{"Open"}));
    EXPECT_EQ(Since(z().MMControl1, 2), (Log{"Stop", "Prev"}));

    z().MusicOff();
    z().MusicOn();
    EndTrack(z().MMControl1);
    z().MusicOff();
    RunEvents();
    EXPECT_EQ(PlayerLog(z().MMControl11), (Log{"Open"}));
}

TEST_F(SoundMusic, KeyESwitchesTheCuesOffAndOn) {
    Key('e');
    EXPECT_EQ(SoundSetting, -1);
    for (auto* cue : Cues()) {
        EXPECT_TRUE(cue->Silent());
        EXPECT_EQ(PlayerLog(*cue).back(), "Silent on");
    }
    LandingSound();
    LinesSound();
    BonusSound();
    RecordSound();
    for (auto* cue : Cues()) EXPECT_EQ(PlayerLog(*cue), (Log{"Open", "Silent off", "Silent on"}));

    Key('E');
    EXPECT_EQ(SoundSetting, 1);
    LandingSound();
    // The index 3 skips Open, Silent off and Silent on. Unmuting logs Silent off, and the cue then
    // rewinds and plays.
    EXPECT_EQ(Since(z().MMControl2, 3), (Log{"Silent off", "Prev", "Play"}));
    // The keys leave music and sound alone otherwise.
    EXPECT_EQ(MusicSetting, 1);
}

TEST_F(SoundMusic, EachCuePlaysOnItsPlayerAndARepeatRestartsIt) {
    const std::vector<std::pair<void (*)(), platform::MediaPlayer*>> table = {
        {LandingSound, &z().MMControl2},
        {BonusSound, &z().MMControl3},
        {LinesSound, &z().MMControl4},
        {RecordSound, &z().MMControl10},
    };
    for (const auto& [cue, player] : table) {
        cue();
        cue();
        // Each call rewinds with Prev before Play, so a repeat restarts the cue instead of being
        // ignored. The index 2 skips Open and Silent off.
        EXPECT_EQ(Since(*player, 2), (Log{"Prev", "Play", "Prev", "Play"})) << player->FileName;
    }
    // After the forms are unloaded, the test only requires that BonusSound returns.
    UnloadForms();
    BonusSound(); // no main window: nothing to play on, nothing happens
}

TEST_F(SoundMusic, TheSettingsPicksActOnlyOnAChange) {
    z().MusicOn();
    EXPECT_EQ(PlayerLog(z().MMControl1), (Log{"Open", "Play"}));
    // The second MusicOff logs nothing more, and MusicOn when music is already on logs nothing.
    z().MusicOff();
    z().MusicOff();
    EXPECT_EQ(MusicSetting, -1);
    EXPECT_EQ(Since(z().MMControl1, 2), (Log{"Stop", "Prev"}));
    z().MusicOn();
    EXPECT_EQ(Since(z().MMControl1, 2), (Log{"Stop", "Prev", "Play"}));

    int copy = 1;
    // SoundOff also sets the int it is given to -1, and SoundOn sets it to 1. Repeated calls add
    // no log entries.
    z().SoundOff(copy);
    z().SoundOff(copy);
    EXPECT_EQ(copy, -1);
    EXPECT_EQ(SoundSetting, -1);
    for (auto* cue : Cues()) EXPECT_EQ(Since(*cue, 2), (Log{"Silent on"}));
    z().SoundOn(copy);
    z().SoundOn(copy);
    EXPECT_EQ(copy, 1);
    EXPECT_EQ(SoundSetting, 1);
    // Switching on unmutes all four and plays the lines cue as a sample.
    EXPECT_EQ(Since(z().MMControl4, 2), (Log{"Silent on", "Silent off", "Prev", "Play"}));
    EXPECT_EQ(Since(z().MMControl2, 2), (Log{"Silent on", "Silent off"}));
}

} // namespace

// The test backend's media players: nothing sounds; each player records the commands and mute
// changes it was given, and a test says when a track has played to its end.
#include "backend/headless/headless.h"
#include "platform/media_player.h"
#include "toolkit/events.h"

namespace platform {

struct MediaPlayer::Native {
    std::vector<std::string> log;
};

MediaPlayer::MediaPlayer(Form& owner) : owner_(owner), native_(std::make_unique<Native>()) {}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::SetSilent(bool silent) {
    silent_ = silent;
    native_->log.emplace_back(silent ? "Silent on" : "Silent off");
}

void MediaPlayer::Command(const std::string& command) {
    native_->log.push_back(command);
}

namespace headless {

const std::vector<std::string>& PlayerLog(const MediaPlayer& player) {
    return player.Backend().log;
}

void EndTrack(MediaPlayer& player) {
    PostEvent(player.Owner(), [&player] {
        if (player.OnDone) player.OnDone();
    });
}

} // namespace headless
} // namespace platform

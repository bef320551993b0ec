// A hidden media player as a desktop multimedia control offers it: one MIDI or WAV file, a play
// position per player, commands that never block, a per-player mute, and the end of a music track.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Form;

class MediaPlayer {
  public:
    // The end of a track is delivered to the owner's event queue.
    explicit MediaPlayer(Form& owner);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // A path ending in ".mid" is music (the one music stream); any other file is a sound.
    std::string FileName;
    // Asked for the command that follows. Commands always return at once and report nothing of
    // their own, so the only report a player ever makes is the end of a music track.
    bool Notify = false;
    bool Wait = false;

    bool Silent() const { return silent_; }
    // A muted player keeps playing, without sound.
    void SetSilent(bool silent);

    // "Open" loads FileName, "Prev" goes back to the beginning (stopping the player), "Play" plays
    // from the current position, "Stop" holds the position. A player whose file is missing or
    // unreadable takes every command and stays silent; an unknown command does nothing.
    void Command(const std::string& command);

    // A music track has played to its end; runs as an event of the owner's window, never inside a
    // command, and never for a track that a command stopped.
    std::function<void()> OnDone;

    Form& Owner() const { return owner_; }

    // What the backend keeps for a player; each backend defines it.
    struct Native;
    Native& Backend() const { return *native_; }

  private:
    Form& owner_;
    bool silent_ = false;
    std::unique_ptr<Native> native_;
};

} // namespace platform

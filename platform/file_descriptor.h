// An open file descriptor that closes itself. Every file, folder and pipe end the game opens is held
// by one, so no way out of a routine, returned or thrown, leaves it open.
#pragma once

#include <cerrno>
#include <unistd.h>

namespace platform {

class FileDescriptor {
  public:
    // Takes over `fd`, which may be the -1 of a failed open (errno is left as the open set it).
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Closes it now. Returns 0, or the errno of a failed close: for a file just written, the last
    // word on whether its bytes were stored.
    int Close() {
        if (fd_ < 0) return 0;
        int failure = close(fd_) == 0 ? 0 : errno;
        fd_ = -1;
        return failure;
    }

  private:
    int fd_;
};

} // namespace platform

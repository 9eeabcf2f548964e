#pragma once
// Owner of a POSIX file descriptor: closes it when it goes out of scope.

#include <utility>

namespace morvane::platform {

class TUniqueFd {
public:
    TUniqueFd() = default;
    explicit TUniqueFd(int fd) : FFd(fd) {}
    TUniqueFd(TUniqueFd&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    TUniqueFd& operator=(TUniqueFd&& other) noexcept {
        if (this != &other)
            Reset(std::exchange(other.FFd, -1));
        return *this;
    }
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;
    ~TUniqueFd() { Reset(); }

    int Get() const { return FFd; }
    bool IsOpen() const { return FFd >= 0; }

    /// Closes the held descriptor (if any) and takes `fd`.
    void Reset(int fd = -1);

    /// Closes the descriptor now and reports close()'s errno (0 on success);
    /// writes that only fail at close are reported this way.
    int Close();

private:
    int FFd = -1;
};

} // namespace morvane::platform

/*
 * Both ways of closing leave the owner holding either nothing or the new descriptor.
 */
#include "platform/UniqueFd.h"

#include <cerrno>
#include <unistd.h>

namespace morvane::platform {

void TUniqueFd::Reset(int fd) {
    if (FFd >= 0)
        ::close(FFd);
    FFd = fd;
}

int TUniqueFd::Close() {
    if (FFd < 0)
        return 0;
    // The member is emptied first, so the destructor cannot close the number again, even after an
    // error.
    const int result = ::close(std::exchange(FFd, -1));
    return result == 0 ? 0 : errno;
}

} // namespace morvane::platform

/*
 * Asks the system's realtime clock and drops the fraction of a second.
 */
#include "base/clock.h"

#include <ctime>

namespace vt {

std::int64_t now_s() {
    timespec ts{};
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(ts.tv_sec);
}

} // namespace vt

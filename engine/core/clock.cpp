/*
 * Reads the system's realtime clock, dropping fractions of a second; failure gives 0.
 */
#include "core/clock.h"

#include <ctime>

namespace vt {

doc::Date now() {
    timespec ts{};
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0) {
        return doc::Date{0};
    }
    return doc::Date{static_cast<std::int64_t>(ts.tv_sec)};
}

} // namespace vt

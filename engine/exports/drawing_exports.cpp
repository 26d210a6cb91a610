// What the page draws from besides the state array: the special laboratories' frame, the arrows
// on bodies, one body's panel and the problems of the start state. Each answer is JSON in the
// result buffer.

#include "core/arrows.h"
#include "core/frame_description.h"
#include "core/setup_issues.h"
#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "measure/body_details.h"

#include <cstdint>
#include <utility>

VT_EXPORT(lab_frame) void lab_frame() {
    vt::wire::set_result(vt::describe_frame(vt::wire::open_lab()));
}

VT_EXPORT(lab_arrows) void lab_arrows(std::int32_t with_forces) {
    vt::wire::set_result(vt::describe_arrows(vt::wire::open_lab(), with_forces != 0));
}

// A number that is not a body's index answers 1 and leaves the buffer as it was.
VT_EXPORT(lab_details) std::int32_t lab_details(std::int32_t body) {
    if (body < 0) {
        return 1;
    }
    auto details = vt::describe_details(vt::wire::open_lab(), static_cast<std::size_t>(body));
    if (!details) {
        return 1;
    }
    vt::wire::set_result(std::move(*details));
    return 0;
}

VT_EXPORT(lab_setup_issues) void lab_setup_issues() {
    vt::wire::set_result(vt::describe_setup_issues(vt::wire::open_lab()));
}

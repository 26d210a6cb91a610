// The solution checks, run on a copy of the open scene.

#include "document/json_codec.h"
#include "exports/export.h"
#include "exports/open_lab.h"
#include "exports/result_buffer.h"
#include "teaching/solution_checks.h"

VT_EXPORT(lab_run_checks) std::int32_t lab_run_checks() {
    auto run = vt::teaching::run_checks(vt::wire::open_lab().scene());
    if (!run) {
        vt::wire::set_result(
            vt::doc::write_record(vt::doc::SceneCheckFailure{run.error().message}));
    } else {
        vt::wire::set_result(vt::doc::write_record(run->rows));
    }
    return 1;
}

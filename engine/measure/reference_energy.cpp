/*
 * Holds one energy as a baseline, replaced at t = 0 and otherwise answered unchanged.
 */
#include "measure/reference_energy.h"

namespace vt {

double ReferenceEnergy::reference(double timestamp, double total) {
    if (!total_ || timestamp == 0) {
        total_ = total;
    }
    return *total_;
}

} // namespace vt

/*
 * Creates one run object per laboratory and moves its ownership into the given lab, always in the
 * same order; the optics run alone is constructed from the lab itself.
 */
#include "labs/laboratories.h"

#include "labs/circuit/circuit_run.h"
#include "labs/gases/gas_run.h"
#include "labs/liquids/liquid_run.h"
#include "labs/optics/optics_run.h"
#include "labs/waves/wave_run.h"

#include <memory>

namespace vt::labs {

// Each laboratory adds its run here: lab.add_laboratory(std::make_unique<…Run>()).
void attach_laboratories(Lab& lab) {
    lab.add_laboratory(std::make_unique<CircuitRun>());
    lab.add_laboratory(std::make_unique<OpticsRun>(lab));
    lab.add_laboratory(std::make_unique<WaveRun>());
    lab.add_laboratory(std::make_unique<GasRun>());
    lab.add_laboratory(std::make_unique<LiquidRun>());
}

} // namespace vt::labs

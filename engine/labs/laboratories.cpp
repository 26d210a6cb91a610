#include "labs/laboratories.h"

#include "labs/circuit/circuit_run.h"
#include "labs/liquids/liquid_run.h"

#include <memory>

namespace vt::labs {

// Each laboratory adds its run here: lab.add_laboratory(std::make_unique<…Run>()).
void attach_laboratories(Lab& lab) {
    lab.add_laboratory(std::make_unique<CircuitRun>());
    lab.add_laboratory(std::make_unique<LiquidRun>());
}

} // namespace vt::labs

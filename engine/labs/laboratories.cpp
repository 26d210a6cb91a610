#include "labs/laboratories.h"

namespace vt::labs {

// Each laboratory adds its run here: lab.add_laboratory(std::make_unique<…Run>()).
void attach_laboratories(Lab&) {}

} // namespace vt::labs

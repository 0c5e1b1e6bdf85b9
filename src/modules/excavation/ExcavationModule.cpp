#include "modules/excavation/Excavation.h"

namespace orvane::excavation {

void registerModule()
{
    // No screen of this module is registered yet.
}

} // namespace orvane::excavation

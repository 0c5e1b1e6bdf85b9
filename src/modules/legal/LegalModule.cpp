#include "modules/legal/Legal.h"

namespace orvane::legal {

void registerModule()
{
}

} // namespace orvane::legal

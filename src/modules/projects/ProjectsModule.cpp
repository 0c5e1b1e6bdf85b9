#include "ui/ScreenRegistry.h"

namespace orvane::projects {

void registerModule()
{
}

} // namespace orvane::projects

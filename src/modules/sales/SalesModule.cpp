#include "modules/sales/Sales.h"

namespace orvane::sales {

void registerModule() {}

} // namespace orvane::sales

/*
 * Creates the one shared signal object on first use and never deletes it.
 */
#include "core/SessionSignals.h"

namespace orvane {

SessionSignals &SessionSignals::instance()
{
    static SessionSignals *s = new SessionSignals;
    return *s;
}

} // namespace orvane

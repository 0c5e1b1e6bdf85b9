/*
 * Defines the category in one place for every file that logs.
 */
#include "modules/legal/LegalLog.h"

Q_LOGGING_CATEGORY(lcLegal, "orvane.legal")

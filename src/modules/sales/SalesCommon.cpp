/*
 * Defines the logging category lcSales under the name "orvane.sales".
 */
#include "modules/sales/SalesCommon.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSales, "orvane.sales")

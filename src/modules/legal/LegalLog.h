#pragma once

#include <QLoggingCategory>

// The legal module's log lines ("orvane.legal").
Q_DECLARE_LOGGING_CATEGORY(lcLegal)

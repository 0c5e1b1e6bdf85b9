#pragma once

#include <QLoggingCategory>

// The booking-record screens' log lines ("orvane.bookings").
Q_DECLARE_LOGGING_CATEGORY(lcBookings)

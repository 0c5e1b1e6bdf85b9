#pragma once

// The flat chooser of the booking and membership forms: one line per flat of
// the catalogue, ticked when chosen, with its search and a CLOSE that takes
// the choice. Each form keeps its own tap and close handling.

#include "modules/booking/BookingRecords.h"
#include "ui/ChoiceDialog.h"

#include <QList>

namespace orvane::booking {

ui::ChoiceDialog::Options flatPickerOptions(const QList<FlatList> &flats);

} // namespace orvane::booking

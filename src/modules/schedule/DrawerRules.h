#pragma once

// The rules of the activity drawer, apart from its widgets: the Days field,
// the two date pickers of a row, the row checks of "Submit", the frame
// colours of the date boxes, the remark rule and the texts of percentages.

#include "modules/schedule/ScheduleRecords.h"
#include "ui/Theme.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace orvane::schedule {

// An activity's colour: "0xFF" followed by the code's letters and digits,
// read as hexadecimal; the low 32 bits are alpha, red, green and blue. A code
// that does not read gives `fallback`.
QColor activityColour(const std::optional<QString> &code, const QColor &fallback = ui::Theme::color(ui::Role::FaintInk));

// A percentage text as a number; absent or blank counts as 0, other text as nothing.
std::optional<double> percentOf(const std::optional<QString> &text);
// 45 -> "45.0", 45.5 -> "45.5" (the drawer's percentage text when it opens).
QString percentFieldText(double value);
// Two decimals: 0.455 x 100 -> "45.50".
QString twoDecimals(double value);
// "45.50%" when the whole-number part is above 0, else nothing.
QString barPercentText(const std::optional<QString> &consumePercentage);

// One later sibling whose end a longer activity pushes back.
struct MovedSibling {
    QString pmsId;
    QString pmsCategoryName;
    QDate start;
    QDate end;
};
// The JSON text of `updatedPmsListTemp` (dates as "dd-MM-yyyy").
QByteArray movedSiblingsJson(const QList<MovedSibling> &list);

// The Days field of row k changed to `text` (see the drawer): may inherit a
// start from the row above, sets the row's end, and pushes back the ends of
// later rows and siblings of the same parent by the growth. Gives the new
// list of moved siblings (empty when the activity did not grow).
QList<MovedSibling> applyDays(QList<DupliacateDataPms> &rows, int k, const QString &text,
                              const QList<PmsStructure> &nextSiblings, const QDate &today);
// The text the Days field starts with.
QString initialDaysText(const DupliacateDataPms &row);
// The most days row k's Days field takes: its activity, from its start (or
// the day after the row above, which it would take), ends no later than the
// schedule's last day, 1 January 2101, the last day its pickers offer. -1
// when the row has no start to count from (the days then change nothing).
qint64 longestDays(const QList<DupliacateDataPms> &rows, int k);

// Frame colours of a row's date boxes: true = red.
bool startBoxRed(const DupliacateDataPms &row);
bool endBoxRed(const DupliacateDataPms &row); // validateEnddate
// The first row "Submit" refuses, or -1.
int firstIncompleteRow(const QList<DupliacateDataPms> &rows);

struct PickerBounds {
    QDate first;
    QDate initial;
    QDate last;
};
// The start picker of row k: bounds, then the change a chosen day makes
// (the row's end follows its length unless the drawer opened with no end;
// the ancestors in the list only ever start earlier).
PickerBounds startPickerBounds(const DupliacateDataPms &row, const QDate &firstAllowed, const QDate &today);
void applyStartDate(QList<DupliacateDataPms> &rows, int k, const QDate &chosen, const QDate &endAsOpened);
PickerBounds endPickerBounds(const DupliacateDataPms &row, const QDate &startGiven, const QDate &lastAllowed,
                             const QDate &today);
void applyEndDate(QList<DupliacateDataPms> &rows, int k, const QDate &chosen, const QDate &startGiven);

// A remark is required when another work order than the activity's own is chosen.
bool remarkRequired(const std::optional<WorkOrderList> &chosen, const PmsStructure *selected);

} // namespace orvane::schedule

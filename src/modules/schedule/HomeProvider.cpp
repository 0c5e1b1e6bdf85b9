/*
 * Holds what the schedule view and its activity drawer share: the zoom mode, the selected activity
 * and the drawer's field values. Setters store a value and then notify, so listeners read the new
 * state. Selecting an activity fills the drawer fields in one go, while the date pickers write
 * into the fetch provider's flat activity list and then notify both providers.
 */
#include "modules/schedule/HomeProvider.h"

#include "modules/schedule/DrawerRules.h"
#include "modules/schedule/FetchApiProvider.h"
#include "ui/DatePicker.h"

namespace orvane::schedule {

HomeProvider::HomeProvider(QObject *parent) : QObject(parent) {}

void HomeProvider::setZoomMode(const QString &mode)
{
    zoomMode = mode;
    notify();
}

// Loads the drawer from one activity and notifies once at the end, so listeners don't see a
// half-filled selection. A null item is allowed: it gives 0 percent, an unticked box and no work
// order.
void HomeProvider::setSelectedStartDateDrawer(std::shared_ptr<NodeArena> arena, Node *node,
                                              std::shared_ptr<PmsStructure> item, const QString &name, const QDate &end,
                                              const QDate &start)
{
    // A percentage that is absent (or not a number) counts as 0 and shows "0";
    // one that is there shows as the number it reads as ("45" as "45.0").
    const bool given = item && item->consume_percentage && !item->consume_percentage->trimmed().isEmpty();
    const std::optional<double> read = given ? percentOf(item->consume_percentage) : std::nullopt;
    // The text and the fraction come from the same reading: "45" gives the text "45.0" here and
    // 0.45 in workCompletePercentage below.
    const double percent = read.value_or(0.0);
    percentageController = read ? percentFieldText(percent) : QStringLiteral("0");
    checkboxValue = item && item->check_status.value_or(QString()) == QLatin1String("1") ? 1 : 0;
    selectedStartDateDrawer = start;
    drawerStartController = shownDate(start);
    selectedEndDateDrawer = end;
    drawerEndController = shownDate(end);
    // The item is moved from here, so the parameter is null afterwards and later steps must go
    // through selectedItem.
    selectedItem = std::move(item);
    selectedNode = node;
    // The node is a raw pointer; the shared arena is held beside it for as long as this selection
    // lasts.
    m_selectedArena = std::move(arena);
    selectedName = name;
    workCompletePercentage = percent / 100.0;
    // Cleared first, so an activity without a current work order doesn't show that of the previous
    // selection.
    workOrderController.clear();
    workOrderListSelected.reset();
    if (selectedItem) {
        if (const WorkOrderList *wo = selectedItem->currentWorkOrder()) {
            workOrderListSelected = *wo;
            workOrderController = wo->work_order_number.value_or(QString());
        }
    }
    notify();
}

// Drops the selected item and returns the zoom to days. The other drawer fields keep their values
// until the next selection overwrites them.
void HomeProvider::clearData()
{
    selectedItem.reset();
    zoomMode = QStringLiteral("DAYS");
    notify();
}

void HomeProvider::updateCheckboxValue(int value)
{
    checkboxValue = value;
    notify();
}

void HomeProvider::setWorkOrderListSelected(const std::optional<WorkOrderList> &order)
{
    workOrderListSelected = order;
    notify();
}

// Takes a fraction, 0.45 for 45 percent. The text field is separate and isn't updated here;
// setPercentageText does that.
void HomeProvider::setWorkCompletePercentageValue(double fraction)
{
    workCompletePercentage = fraction;
    notify();
}

void HomeProvider::setPercentageText(const QString &text)
{
    percentageController = text;
    notify();
}

void HomeProvider::setWorkOrderText(const QString &text)
{
    workOrderController = text;
    notify();
}

// Opens a picker for the start of the activity at index k in the flat list; an index outside the
// list does nothing.
void HomeProvider::selectStartDateDrawer(QWidget *context, FetchApiProvider *fetch, int k, const QDate &endAsOpened,
                                         const QDate &firstAllowed)
{
    if (!fetch || !fetch->singleDimensionArray || k < 0 || k >= fetch->singleDimensionArray->size())
        return;
    const PickerBounds b = startPickerBounds(fetch->singleDimensionArray->at(k), firstAllowed, QDate::currentDate());
    QPointer<FetchApiProvider> f(fetch);
    QPointer<HomeProvider> self(this);
    ui::showAutoFormatDatePicker(context, b.first, b.initial, b.last, [f, self, k, endAsOpened](std::optional<QDate> day) {
        // The list can be reset or shortened while the picker is open, so its presence and the
        // upper bound are checked again. The lower bound needs no second look, as k is a captured
        // copy.
        if (!day || !f || !self || !f->singleDimensionArray || k >= f->singleDimensionArray->size())
            return;
        applyStartDate(*f->singleDimensionArray, k, *day, endAsOpened);
        // The change lies in the fetch provider's list, but the drawer listens here, so both
        // announce it.
        f->notify();
        self->notify();
    });
}

// The counterpart for the end date: the given start and the last allowed day go into the picker's
// bounds, and the given start is used again when the chosen day is applied.
void HomeProvider::selectEndDateDrawer(QWidget *context, FetchApiProvider *fetch, int k, const QDate &lastAllowed,
                                       const QDate &startGiven)
{
    if (!fetch || !fetch->singleDimensionArray || k < 0 || k >= fetch->singleDimensionArray->size())
        return;
    const PickerBounds b = endPickerBounds(fetch->singleDimensionArray->at(k), startGiven, lastAllowed, QDate::currentDate());
    QPointer<FetchApiProvider> f(fetch);
    QPointer<HomeProvider> self(this);
    ui::showAutoFormatDatePicker(context, b.first, b.initial, b.last, [f, self, k, startGiven](std::optional<QDate> day) {
        if (!day || !f || !self || !f->singleDimensionArray || k >= f->singleDimensionArray->size())
            return;
        applyEndDate(*f->singleDimensionArray, k, *day, startGiven);
        f->notify();
        self->notify();
    });
}

} // namespace orvane::schedule

/*
 * Shows the user's notifications page by page and lets a filter sheet narrow them. The paged list
 * asks for a page through a ticket, fetchNotifications posts the request, and the answer or
 * failure goes back to the list with the same ticket. Ticks in the sheet change m_column at once,
 * but requests read m_applied, which changes only when the filter is applied or reset. Applying
 * stores the sheet's close callback and refreshes the list; the callback runs when a request ends.
 * Replies hold a guarded pointer to the screen, as it may be gone by then.
 */
#include "modules/notifications/NotificationsScreen.h"

#include "core/Preferences.h"
#include "modules/notifications/NotificationRules.h"
#include "modules/notifications/NotificationRecords.h"
#include "ui/FilterDialog.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/RequestRoad.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Stands outside the namespace, because Q_INIT_RESOURCE declares a function that has to be found
// at global scope.
static void initNotificationIcons() { Q_INIT_RESOURCE(notifications); }

namespace orvane::notifications {

namespace {

// One clock for all screens, created on first use and empty until setClock fills it.
std::function<QDateTime()> &clockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// A row is built empty and filled by bind(), so the list can use it again for another
// notification. The age is worked out at binding and does not move on while the row stays as it
// is.
class NotificationRow : public ui::TapFrame {
public:
    explicit NotificationRow(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("notificationRow"));
        // The look is tied to the object name, so the name has to be set before this call.
        ui::setLook(this, ui::CardFrame::look(objectName(), ui::CardFrame::Shape()
                                                                .corners(0)
                                                                .noFillRule()
                                                                .outlined(ui::Role::SoftOutline)
                                                                .edge(QStringLiteral("bottom"))));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(20, 12, 20, 10);
        v->setSpacing(6);
        ui::AppText::Style ms;
        ms.fontSize = 15;
        ms.wrap = true;
        m_msg = new ui::AppText(QString(), ms, this);
        m_msg->setObjectName(QStringLiteral("notificationMsg"));
        v->addWidget(m_msg);
        ui::AppText::Style as;
        as.fontSize = 13;
        as.color = ui::Theme::color(ui::Role::SecondaryInk);
        as.align = Qt::AlignRight | Qt::AlignVCenter;
        m_age = new ui::AppText(QString(), as, this);
        m_age->setObjectName(QStringLiteral("notificationAge"));
        v->addWidget(m_age);
    }
    // Sets both texts and the tap handler each time, so nothing of the notification shown before
    // remains on a reused row.
    void bind(const NotificationList &n, std::function<void()> onTap)
    {
        m_msg->setText(n.msg.value_or(QString()));
        m_age->setText(calDateTime(n.created_at, NotificationsScreen::now()));
        setOnTap(std::move(onTap));
    }

private:
    ui::AppText *m_msg;
    ui::AppText *m_age;
};

void openTarget(const NotificationTarget &t) { t.open(); }

} // namespace

// An empty function brings the system clock back. Rows already bound keep the age they show.
void NotificationsScreen::setClock(std::function<QDateTime()> clock) { clockFunction() = std::move(clock); }

QDateTime NotificationsScreen::now() { return clockFunction() ? clockFunction()() : QDateTime::currentDateTime(); }

// The project context is accepted for the registry's sake but not used: the list covers the user,
// not one project.
NotificationsScreen::NotificationsScreen(const ProjectContext &, QWidget *parent) : QWidget(parent)
{
    // Has to run before updateIcon() below, which draws icons from these resources.
    initNotificationIcons();
    setObjectName(QStringLiteral("NotificationsScreen"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    // A page of the side menu: no way back. The filter stays 40 from the
    // right edge; the title keeps its centre a pixel left of the bar's (the
    // margin at its right).
    auto *header = new ui::HeaderBar(QStringLiteral("NOTIFICATIONS"), false, ui::HeaderBar::Look{QMargins(40, 0, 40, 0), 10, 4}, this);
    header->setObjectName(QStringLiteral("notificationsHeader"));
    ui::AppText::Style ts = header->titleText()->style();
    ts.fontSize = ui::Theme::Size::Subtitle;
    ts.weight = ui::Theme::Weight::Bold;
    header->titleText()->setStyle(ts);
    header->titleText()->setContentsMargins(0, 0, 2, 0);
    m_filterButton = new QToolButton(header);
    m_filterButton->setObjectName(QStringLiteral("notificationsFilter"));
    m_filterButton->setToolTip(QStringLiteral("Filter"));
    m_filterButton->setCursor(Qt::PointingHandCursor);
    m_filterButton->setIconSize(QSize(24, 24));
    m_filterButton->setFixedSize(36, 36);
    connect(m_filterButton, &QToolButton::clicked, this, [this] { openFilter(); });
    header->addWidget(m_filterButton);
    lay->addWidget(header);
    updateIcon();

    m_list = new ui::PagedCardList(nullptr, this);
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    // Every page request shows the loading dialog; the list adds no spinner of its own.
    m_list->setOwnSpinners(false);
    // The cast in the second function holds because the first one creates nothing but
    // NotificationRow. The tap keeps only the row's index and reads the notification when it
    // happens.
    m_list->setRowFactory([](QWidget *parent) -> QWidget * { return new NotificationRow(parent); },
                          [this](QWidget *card, const QVariant &row, int index) {
                              static_cast<NotificationRow *>(card)->bind(row.value<NotificationList>(),
                                                                         [this, index] { openNotification(index); });
                          });
    // Connected before the first refresh, whose page request would otherwise reach nobody.
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this,
            [this](const ui::PageTicket &t) { fetchNotifications(t); });
    lay->addWidget(m_list, 1);

    // Waits for the event loop, so the requests start after the constructor has returned. With
    // this screen as context, the call is dropped if the screen is deleted first.
    QTimer::singleShot(0, this, [this] {
        refresh();
        getNotificationFillter();
    });
}

// Draws the button from m_filterApplied alone, so it has to be called after each change of that
// flag. The icon's colour and the button's fill swap together, which keeps the icon visible in
// both states.
void NotificationsScreen::updateIcon()
{
    m_filterButton->setIcon(ui::icon(m_filterApplied ? QStringLiteral("notifications-filter-applied")
                                                     : QStringLiteral("notifications-filter"),
                                     m_filterApplied ? ui::Theme::color(ui::Role::Primary) : ui::Theme::color(ui::Role::OnPrimary)));
    // Applied, the filter stands on a white square.
    ui::ButtonShape applied = ui::ButtonShape().toolButton().corners(4).pad(-1, -1);
    applied.fill = ui::Role::OnPrimary;
    ui::setLook(m_filterButton, m_filterApplied ? ui::toolButtonLook(applied) : ui::toolButtonLook());
}

// Holds the rows loaded so far, not everything the server has.
QList<NotificationList> NotificationsScreen::notifications() const
{
    QList<NotificationList> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<NotificationList>(i));
    return out;
}

void NotificationsScreen::refresh() { m_list->controller()->refresh(); }

void NotificationsScreen::loadMore() { m_list->controller()->loadMore(); }

// Serves first and later pages alike; the ticket says which one is wanted and goes back with the
// result.
void NotificationsScreen::fetchNotifications(const ui::PageTicket &ticket)
{
    // Every page carries the applied filter, so unfiltered pages never join a filtered list.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("user_type"), QStringLiteral("0")},
                            {QStringLiteral("fliterlist"), fliterlistText(m_applied)},
                            {QStringLiteral("offset"), ticket.offset},
                            {QStringLiteral("limit"), QStringLiteral("20")}};
    // Becomes null when the screen is deleted, so a late reply finds nothing to touch.
    QPointer<NotificationsScreen> self(this);
    const auto finishApply = [self] {
        if (self && self->m_closeSheet) {
            // The member is emptied before the call, so the callback runs once even if closing
            // leads back here.
            const auto close = std::exchange(self->m_closeSheet, {});
            close();
        }
    };
    ui::RequestRoad::post(
        this, kGetNotificationDetails, fields, ui::RoadOptions{},
        [self, ticket, finishApply](const ResponseNotificationResponse &r) {
            if (!self)
                return;
            // An answer without an offset, or repeating the one asked for, is the last page.
            std::optional<QString> next = r.offset;
            // If offset "20" was asked for and "20" comes back, next is emptied and the list is
            // told that no page follows.
            if (next && *next == ticket.offset)
                next.reset();
            self->m_list->deliverRecords(ticket, next, r.notification_list);
            finishApply();
        },
        [self, ticket, finishApply](const ui::RoadFailure &f) {
            if (!self)
                return;
            // The server's refusal of a first page is its "none" (error_code
            // "1"): "No Record Found". No answer at all is no such news: the
            // list says what went wrong and offers Retry.
            if (f.kind == ui::RoadFailure::ServerError && ticket.replace && self->m_list->rowCount() == 0)
                self->m_list->deliverRecords(ticket, std::nullopt, QList<NotificationList>{});
            else
                self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(f));
            // A failure has to end the wait as well, because the sheet's close callback is called
            // from nowhere else after an apply.
            finishApply();
        });
}

// Loads the choices for the sheet. It runs quietly and has no failure handler, so after a failed
// request m_column stays as it was.
void NotificationsScreen::getNotificationFillter()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("login_type"), SessionService::loginType()}};
    QPointer<NotificationsScreen> self(this);
    ui::RequestRoad::post(this, kGetNotificationFillter, fields,
                                                      ui::RoadOptions::quiet(), [self](const NotificationFilterResponse &r) {
                                                          if (!self)
                                                              return;
                                                          // Replaces the whole column, and with it any ticks
                                                          // made since the last load. m_applied is not
                                                          // touched.
                                                          self->m_column = initialColumn(r.notification_fillter);
                                                          // The sheet may have been opened before this answer
                                                          // came, so it gets the new groups now.
                                                          if (self->m_sheet)
                                                              self->m_sheet->setGroups(sheetGroups(self->m_column));
                                                      });
}

// Keeps the order and number of groups and entries, because the dialog reports a tap by these
// indices and tickEntry uses them on the column. Only one level of entries is copied; the groups
// nested in the projects stay behind.
QList<FilterList> NotificationsScreen::sheetGroups(const QList<NotificationFillter> &column)
{
    QList<FilterList> out;
    for (const NotificationFillter &g : column) {
        FilterList f;
        f.name = g.name;
        f.id = g.id;
        f.selectedCount = g.selectedCount;
        for (const NotificationFillter &e : g.details) {
            Detail d;
            d.id = e.id;
            d.name = e.name;
            d.isSelected = e.selected;
            f.details.append(d);
        }
        out.append(f);
    }
    return out;
}

ui::FilterDialog *NotificationsScreen::openFilter()
{
    // At most one sheet at a time. The guarded pointer empties itself once the dialog is deleted,
    // and the next call opens a new one.
    if (m_sheet)
        return m_sheet;
    ui::FilterDialog::Options o;
    o.groupIndex = 0;
    o.reset = ui::FilterDialog::ResetMode::StayOpen;
    o.apply = ui::FilterDialog::ApplyMode::CloseWhenDone;
    o.closeOnOutsideTap = false;
    o.closeOnEscape = true; // the keyboard's back: closes it, applying nothing
    o.windowFraction = QSizeF(0.6, 0.6);
    o.searchField = false; // groups and their check boxes only
    QPointer<NotificationsScreen> self(this);
    // The dialog's groups are replaced as a whole after each tap, since one tick can clear other
    // entries or change which groups exist. m_column stays the source; the dialog only gets a
    // copy.
    o.tick = [self](QList<FilterList> &groups, int group, int value) {
        if (!self)
            return;
        tickEntry(self->m_column, group, value);
        groups = sheetGroups(self->m_column);
    };
    m_sheet = ui::FilterDialog::open(
        this, sheetGroups(m_column), o, {},
        [self](const QList<FilterList> &, const std::function<void()> &close) {
            // Without the screen no request will be sent whose end could close the sheet, so it is
            // closed here.
            if (!self) {
                close();
                return;
            }
            // A snapshot: later ticks change m_column only, and further pages keep using the
            // filter applied last. The namespace is spelled out because the member function of the
            // same name would hide the free one.
            self->m_applied = notifications::appliedFilter(self->m_column);
            if (!self->m_applied.isEmpty())
                self->m_filterApplied = true;
            self->updateIcon();
            // Stored before refresh(), so that the request's reply finds it.
            self->m_closeSheet = close;
            self->refresh();
        },
        [self](ui::FilterDialog *dialog) {
            if (!self)
                return;
            resetColumn(self->m_column);
            self->m_applied.clear();
            self->m_filterApplied = false;
            self->updateIcon();
            // resetColumn may leave fewer groups than before, so the dialog gets the new list and
            // goes back to group 0, which always exists.
            dialog->setGroups(sheetGroups(self->m_column));
            dialog->showGroup(0);
        });
    return m_sheet;
}

void NotificationsScreen::openNotification(int row)
{
    // The index was captured when the row was bound; if the list has become shorter since, the tap
    // is ignored.
    if (row < 0 || row >= m_list->rowCount())
        return;
    openTarget(targetFor(m_list->row<NotificationList>(row)));
}

} // namespace orvane::notifications

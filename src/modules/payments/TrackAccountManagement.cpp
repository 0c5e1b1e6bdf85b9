/*
 * Shows, for one project and tower, how many orders each employee has pending out of those
 * assigned, with a tab for PO and one for WO. Choosing a tab starts a fetch; its answer replaces
 * the rows and records which tab they belong to, and "View" opens the matching order list for that
 * employee. Answers can come late or out of order, so each fetch takes a number and only the
 * newest may change the page.
 */
#include "modules/payments/TrackAccountManagement.h"

#include "modules/payments/PaymentRecords.h"
#include "core/Preferences.h"
#include "ui/CardScroller.h"
#include "ui/HeaderBar.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"
#include "ui/kit/TabStrip.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
QString trackText(const std::optional<QString> &t) { return t.value_or(QString()); }

// Shared by the column heads and the rows, which differ only in weight, so both keep the same size
// and centring.
ui::AppText::Style cellStyle(bool header)
{
    ui::AppText::Style s;
    s.fontSize = 15;
    s.weight = header ? 700 : 400;
    s.align = Qt::AlignCenter;
    return s;
}

// An employee's line: name, pending / assigned and "View". The list reuses
// its lines: setTrack() shows another.
class TrackRow : public QWidget {
public:
    explicit TrackRow(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("trackRow"));
        setFixedHeight(52);
        auto *hl = new QHBoxLayout(this);
        hl->setContentsMargins(8, 0, 8, 0);
        m_name = new ui::AppText(QString(), cellStyle(false), this);
        hl->addWidget(m_name, 1);
        m_counts = new ui::AppText(QString(), cellStyle(false), this);
        hl->addWidget(m_counts, 1);
        // The button sits in a cell of its own: the cell takes an equal share of the width like
        // the other two columns, while the button keeps its fixed size in the middle.
        auto *cell = new QWidget(this);
        auto *cl = new QHBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        m_view = new QPushButton(QStringLiteral("View"), cell);
        // The list's style finds the button by this name, so it has to match the selector set in
        // TrackAccountManagement's constructor.
        m_view->setObjectName(QStringLiteral("trackView"));
        m_view->setCursor(Qt::PointingHandCursor);
        m_view->setFixedSize(90, 32);
        cl->addWidget(m_view, 0, Qt::AlignCenter);
        hl->addWidget(cell, 1);
    }
    void setTrack(const TrackList &t)
    {
        m_name->setText(trackText(t.trans_emp_name));
        // The counts are optional texts and are joined, not calculated: "3" and "10" give "3 /
        // 10", and a missing pending count gives " / 10".
        m_counts->setText(trackText(t.pending_count) + QStringLiteral(" / ") + trackText(t.total_count));
    }
    QPushButton *viewButton() const { return m_view; }

private:
    ui::AppText *m_name;
    ui::AppText *m_counts;
    QPushButton *m_view;
};
} // namespace

TrackAccountManagement::TrackAccountManagement(const ProjectContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("TrackAccountManagement"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_header = new ui::HeaderBar(title(), true, this);
    connect(m_header, &ui::HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_header);

    auto *body = new QWidget(this);
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(40, 14, 40, 0);
    bl->setSpacing(12);
    ui::AppText::Style hs;
    hs.fontSize = 20;
    hs.weight = 700;
    hs.align = Qt::AlignCenter;
    bl->addWidget(new ui::AppText(QStringLiteral("TRACK PO & WO ASSIGN"), hs, body));
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    m_poButton = new QPushButton(QStringLiteral("PO ASSIGN"), body);
    m_woButton = new QPushButton(QStringLiteral("WO ASSIGN"), body);
    for (QPushButton *b : {m_poButton, m_woButton}) {
        ui::TabStrip::styleTab(b, ui::TabStyle::boxed());
        b->setFixedHeight(44);
        tabs->addWidget(b, 1);
    }
    connect(m_poButton, &QPushButton::clicked, this, [this] { chooseTab(true); });
    connect(m_woButton, &QPushButton::clicked, this, [this] { chooseTab(false); });
    bl->addLayout(tabs);

    auto *host = new QWidget(body);
    // The list is added first and stays at index 0, which getTrackAssign() relies on to leave the
    // failure panel.
    m_stack = new QStackedLayout(host);
    // The column heads, then a line for each employee in view, a grey rule
    // under each.
    m_list = new ui::CardScroller(host);
    m_list->setObjectName(QStringLiteral("trackList"));
    m_list->setPadding(QMargins(0, 0, 0, 13));
    m_list->setSpacing(1);
    m_list->setDividers(ui::Theme::color(ui::Role::LedgerBorder));
    // One style for every line's button.
    ui::ButtonShape viewButton = ui::ButtonShape().corners(16).pad(-1, -1).caption(14).hover(ui::Role::RowButtonHover);
    viewButton.selector = QStringLiteral("QPushButton#trackView");
    // Set on the list and not on each button, so rows made later while scrolling take the look
    // without further work.
    ui::setLook(m_list, ui::OutlinedButton::look(viewButton));
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new TrackRow(parent);
            // The row's index is asked for at the click and not kept from its creation, because a
            // reused line may show another employee by then.
            connect(row->viewButton(), &QPushButton::clicked, this, [this, row] { view(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            if (index < m_rows.size())
                static_cast<TrackRow *>(row)->setTrack(m_rows.at(index));
        });
    auto *heads = new QWidget;
    auto *hv = new QVBoxLayout(heads);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(0);
    auto *line = new QWidget(heads);
    line->setObjectName(QStringLiteral("trackHeader"));
    line->setFixedHeight(44);
    auto *hl = new QHBoxLayout(line);
    hl->setContentsMargins(8, 0, 8, 0);
    // Three equal columns with the same side margins as TrackRow, so the heads stand over their
    // values. A change to one layout has to be made in the other.
    for (const QString &c : {QStringLiteral("Employee Name"), QStringLiteral("Pending / Assigned"), QStringLiteral("Action")})
        hl->addWidget(new ui::AppText(c, cellStyle(true), line), 1);
    hv->addWidget(line);
    auto *rule = new QFrame(heads);
    rule->setFixedHeight(1);
    ui::setLook(rule, ui::Look().fill(ui::Role::LedgerBorder).noBorder());
    hv->addWidget(rule);
    m_list->setHeader(heads);
    heads->hide(); // shown with the first answer
    m_stack->addWidget(m_list);
    bl->addWidget(host, 1);
    lay->addWidget(body, 1);

    // Opens on the PO tab and, through it, asks for the first fetch. It comes last because it uses
    // the two buttons made above.
    chooseTab(true);
}

// With project "Green Park" and tower "A" this gives "GREEN PARK - A". Without a tower the dash is
// left out, but the two spaces around it stay at the end.
QString TrackAccountManagement::title() const
{
    return m_context.projectName.toUpper() + QStringLiteral(" ") + (m_context.towerName.isEmpty() ? QString() : QStringLiteral("-"))
           + QStringLiteral(" ") + m_context.towerName.toUpper();
}

// A panel from an earlier failure stays in the stack after a fetch that worked, so the current
// page decides, not the pointer.
bool TrackAccountManagement::failureShown() const { return m_failure && m_stack->currentWidget() == m_failure; }

// Both buttons are set by hand because a click on a checkable button toggles it: tapping the
// chosen tab again would otherwise uncheck it. setChecked() does not emit clicked, so this does
// not call itself. The fetch waits for the event loop and reads m_po when it runs.
void TrackAccountManagement::chooseTab(bool po)
{
    m_po = po;
    m_poButton->setChecked(po);
    m_woButton->setChecked(!po);
    // Also when the tab was chosen already.
    QTimer::singleShot(0, this, [this] { getTrackAssign(); });
}

void TrackAccountManagement::getTrackAssign()
{
    // Kept for this request, since m_po may change before the answer comes.
    const bool po = m_po;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("track_status"), po ? QStringLiteral("0") : QStringLiteral("1")}};
    // If PO goes out as 1 and WO as 2, a late answer to 1 no longer equals m_fetch and is dropped,
    // so PO rows cannot appear under the WO tab. Failures are checked the same way.
    const quint64 ticket = ++m_fetch;
    QPointer<TrackAccountManagement> self(this);
    ui::RequestRoad::post(
        this, kTrackingAssignToList, fields, ui::RoadOptions{},
        [self, ticket, po](const TrackAssignResponse &r) {
            if (!self || ticket != self->m_fetch)
                return;
            self->m_rows = r.track_list;
            // Set together with the rows, so view() knows their kind even when the chosen tab has
            // moved on.
            self->m_rowsPo = po;
            self->m_stack->setCurrentIndex(0);
            self->rebuildRows();
        },
        [self, ticket](const ui::RoadFailure &f) {
            if (!self || ticket != self->m_fetch)
                return;
            // The other tab's rows are never shown under this tab: the failure, with "Retry".
            if (self->m_failure) {
                // The old panel is taken out first, so that at most one is in the stack and the
                // list keeps index 0.
                self->m_stack->removeWidget(self->m_failure);
                self->m_failure->deleteLater();
            }
            QPushButton *retry = nullptr;
            self->m_failure = ui::loadFailurePanel(QStringLiteral("The assignments could not be loaded."), self, &retry);
            ui::setLoadFailureDetail(self->m_failure, ui::RequestRoad::failureText(f));
            // "Retry" fetches for the tab chosen at that moment and takes a new number.
            connect(retry, &QPushButton::clicked, self, &TrackAccountManagement::getTrackAssign);
            self->m_stack->addWidget(self->m_failure);
            self->m_stack->setCurrentWidget(self->m_failure);
        });
}

// Runs after m_rows is replaced. The heads, hidden until the first good answer, are shown even
// when it has no rows.
void TrackAccountManagement::rebuildRows()
{
    m_list->header()->show();
    m_list->setRowCount(int(m_rows.size()));
}

void TrackAccountManagement::view(int row)
{
    // Covers an index that no longer fits the current rows, as after a shorter answer.
    if (row < 0 || row >= m_rows.size())
        return;
    NotificationArgs args;
    args.project_name = m_context.projectName;
    args.project_id = m_context.projectId;
    args.towar_name = m_context.towerName;
    args.response.towar_id = m_context.towerId;
    args.response.assign_to_id = trackText(m_rows.at(row).trans_emp_id);
    // Follows m_rowsPo, not m_po: after a tap on "WO ASSIGN" the PO rows stay until the answer
    // comes, and "View" on one of them must still open the PO list. The flag and the route have to
    // be chosen by the same value.
    args.response.flag_redirect = m_rowsPo ? QString() : QStringLiteral("RequestedNew");
    ui::Navigator::instance().pushNamed(m_rowsPo ? QStringLiteral("/poRequestedViewScreen") : QStringLiteral("/woRequestedViewScreen"), args);
}

} // namespace orvane::payments

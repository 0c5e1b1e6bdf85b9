/*
 * Lists the screen's work orders as tappable lines and records the tapped one in the home
 * provider. The data belongs to the screen: typing makes it fetch, and rebuild() shows whatever
 * workOrderList holds at that moment, so it runs both right after the request and again on the
 * answer. Linking and both buttons end in closeAndReload(), which clears the search, finishes the
 * dialog and asks the screen for the unfiltered list.
 */
#include "modules/schedule/WorkOrderPicker.h"

#include "modules/schedule/ScheduleView.h"
#include "ui/Marks.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::schedule {

namespace {

// A missing company or skill becomes an empty text while the separator stays, so an order with
// neither shows only the bar.
QString companyLine(const WorkOrderList &w)
{
    return w.mst_company_name.value_or(QString()) + QStringLiteral("  |  ") + w.skill_type.value_or(QString());
}

} // namespace

// One work order of the list; a tap links it.
class WorkOrderLine : public QFrame {
public:
    WorkOrderLine(const WorkOrderList &w, bool chosen, QWidget *parent, std::function<void()> onTap)
        : QFrame(parent), m_onTap(std::move(onTap)),
          m_text(w.work_order_number.value_or(QString()) + QLatin1Char('\n') + companyLine(w))
    {
        setObjectName(QStringLiteral("workOrderLine"));
        setCursor(Qt::PointingHandCursor);
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(8, 8, 8, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(scheduleLabel(w.work_order_number.value_or(QString()), 14, 600, Qt::black, this));
        texts->addWidget(scheduleLabel(companyLine(w), 12, 400, Qt::black, this));
        l->addLayout(texts, 1);
        QLabel *mark = chosen ? ui::markLabel(ui::Mark::Check, 20, this) : new QLabel(this);
        if (!chosen) {
            mark->setFixedSize(20, 20);
            ui::setLook(mark, ui::Look().border(1, ui::Role::Outline));
        }
        mark->setObjectName(chosen ? QStringLiteral("checkMark") : QStringLiteral("emptyMark"));
        l->addWidget(mark);
    }
    // What the line shows: the number, then company and skill.
    QString text() const { return m_text; }
    // Runs the same callback as a left-button release, so tapEntry() takes the path of a real
    // click.
    void tap()
    {
        if (m_onTap)
            m_onTap();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }
    void paintEvent(QPaintEvent *e) override
    {
        QFrame::paintEvent(e);
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), Qt::black); // the thin divider under each order
    }

private:
    std::function<void()> m_onTap;
    QString m_text;
};

WorkOrderPicker *WorkOrderPicker::open(ScheduleView *screen)
{
    auto *d = new WorkOrderPicker(screen);
    // Named in full because the static open() above hides QDialog's. It returns at once, without
    // waiting for the dialog to close.
    d->QDialog::open();
    return d;
}

WorkOrderPicker::WorkOrderPicker(ScheduleView *screen)
    : ScheduleDialog(screen, QStringLiteral("Select Work Order"), false), m_screen(screen)
{
    setObjectName(QStringLiteral("WorkOrderPicker"));
    auto *body = new QWidget(card());
    body->setFixedSize(500, 444);
    auto *lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(10);
    m_search = scheduleField(QStringLiteral("Search By Work Order"), body);
    m_search->setObjectName(QStringLiteral("workOrderSearch"));
    m_search->addAction(art::icon(art::Glyph::Search, 18), QLineEdit::LeadingPosition);
    lay->addWidget(m_search);
    m_area = new QScrollArea(body);
    m_area->setFixedHeight(380);
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_listHost = new QWidget(m_area);
    m_listHost->setAutoFillBackground(true);
    QPalette lp = m_listHost->palette();
    lp.setColor(QPalette::Window, Qt::white);
    m_listHost->setPalette(lp);
    m_list = new QVBoxLayout(m_listHost);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // The stretch has to stay the last item: it pushes the lines to the top, and rebuild() inserts
    // in front of it at count() - 1.
    m_list->addStretch(1);
    m_area->setWidget(m_listHost);
    lay->addWidget(m_area);
    m_empty = scheduleLabel(QStringLiteral("No Record Found"), 15, 500, Qt::black, body);
    m_empty->setAlignment(Qt::AlignCenter);
    // As high as the scroll area, so swapping the two leaves the layout still.
    m_empty->setFixedHeight(380);
    lay->addWidget(m_empty);
    content()->addWidget(body);

    // Every change of the text asks again; the newest search's answer wins.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_screen)
            return;
        // The answer can come after the dialog is gone; the guarded pointer is null then and the
        // callback does nothing.
        QPointer<WorkOrderPicker> self(this);
        m_screen->fetchWorkOrders(
            text,
            [self] {
                if (self)
                    self->rebuild();
            },
            true);
        rebuild();
    });
    // Both buttons only close, since the tap on a line has already made the link.
    addButton(QStringLiteral("CLOSE"), [this] { closeAndReload(); });
    addButton(QStringLiteral("ADD"), [this] { closeAndReload(); });
    rebuild();
}

// Knows three states: no list yet leaves the area blank, an empty list shows "No Record Found",
// and a filled one gets a line per order.
void WorkOrderPicker::rebuild()
{
    ui::clearLayout(m_list, 1);
    if (!m_screen)
        return;
    const auto &list = m_screen->workOrderList;
    const bool empty = list && list->isEmpty();
    m_empty->setVisible(empty);
    m_area->setVisible(!empty);
    if (!list)
        return;
    const auto &chosen = m_screen->home()->workOrderListSelected;
    for (int i = 0; i < list->size(); ++i) {
        const WorkOrderList w = list->at(i);
        // Matched by number alone, so the mark survives a fetch that replaces the list.
        const bool isChosen = chosen && chosen->work_order_number == w.work_order_number;
        // The callback holds its own copy of the order and doesn't depend on the list staying as
        // it is.
        m_list->insertWidget(m_list->count() - 1, new WorkOrderLine(w, isChosen, m_listHost, [this, w] { link(w); }));
    }
}

QList<WorkOrderLine *> WorkOrderPicker::lines() const
{
    QList<WorkOrderLine *> out;
    // isHidden() reports an explicit hide, so this also works before the dialog is on screen.
    if (m_area->isHidden())
        return out;
    for (int i = 0; i < m_list->count(); ++i)
        if (auto *line = dynamic_cast<WorkOrderLine *>(m_list->itemAt(i)->widget()))
            out << line;
    return out;
}

QStringList WorkOrderPicker::shownLines() const
{
    QStringList out;
    for (const WorkOrderLine *line : lines())
        out << line->text();
    return out;
}

bool WorkOrderPicker::showsNoRecord() const { return !m_empty->isHidden(); }

bool WorkOrderPicker::tapEntry(int index)
{
    const QList<WorkOrderLine *> shown = lines();
    if (index < 0 || index >= shown.size())
        return false;
    shown.at(index)->tap();
    return true;
}

void WorkOrderPicker::link(const WorkOrderList &order)
{
    if (!m_screen)
        return;
    HomeProvider *home = m_screen->home();
    home->setWorkOrderListSelected(order);
    home->updateCheckboxValue(0); // the percentage becomes read-only
    home->setWorkOrderText(order.work_order_number.value_or(QString()) + QStringLiteral(" \n ") + companyLine(order));
    closeAndReload();
}

void WorkOrderPicker::closeAndReload()
{
    QPointer<ScheduleView> screen(m_screen);
    {
        // Clearing would otherwise emit textChanged and start another search and rebuild. The
        // blocker's scope ends before finish(), while the field still exists.
        const QSignalBlocker quiet(m_search);
        m_search->clear();
    }
    finish();
    // Uses the local pointer, so no member is read after finish(), even if that deletes the
    // dialog.
    if (screen)
        screen->fetchWorkOrders(QString()); // the next opening starts from the whole list
}

} // namespace orvane::schedule

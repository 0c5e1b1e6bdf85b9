/*
 * Shows a project's permission tracking as a three-column table: an employee, a pending and total
 * count, and a button that opens that employee's permission list. The constructor builds the fixed
 * header and an empty scrolling area, then sends the request; the answer replaces m_rows, and the
 * row widgets are rebuilt from it. Header and rows come from the same row builder, which collects
 * their cells in m_cells, so one pass over that list keeps the columns aligned after a rebuild or
 * a resize. A button knows its record by its position in m_rows.
 */
#include "modules/legal/TrackPermission.h"

#include "core/Preferences.h"
#include "modules/legal/LegalWidgets.h"
#include "modules/legal/PermissionListScreen.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::legal {

const QString TrackPermission::opTrack = kProjectPermissionTrackList.name();

TrackPermission::TrackPermission(const QString &projectId, const QString &towerId, const QString &projectName,
                                 const QString &towerName, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_towerId(towerId), m_projectName(projectName), m_towerName(towerName)
{
    setObjectName(QStringLiteral("TrackPermission"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#TrackPermission")).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(bar);

    auto *heading = legalText(QStringLiteral("TRACK PERMISSIONS"), 18, 700, Qt::black, this, Qt::AlignCenter);
    heading->setContentsMargins(0, 14, 0, 14);
    root->addWidget(heading);
    root->addWidget(rule(Qt::black, this));

    // Built before any other row, so its three cells are the first in m_cells; rebuildRows()
    // relies on that.
    m_header = row({QStringLiteral("Employee Name"), QStringLiteral("Pending / Assigned"), QStringLiteral("Action")}, nullptr, true);
    root->addWidget(m_header);
    root->addWidget(rule(Qt::black, this));

    // The rows scroll when there are more than the window holds.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    ui::setLook(scroll, ui::Look(QStringLiteral("QScrollArea")).fill(ui::Role::Surface));
    m_rowsHost = new QWidget(scroll);
    m_rowsHost->setObjectName(QStringLiteral("trackRows"));
    m_rowsHost->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_rowsHost, ui::Look(QStringLiteral("#trackRows")).fill(ui::Role::Surface));
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_rowsHost);
    root->addWidget(scroll, 1);

    // Comes last because the answer is laid out in m_rowsHost and m_rowsLayout, which must exist
    // by then.
    fetch();
}

QString TrackPermission::title() const
{
    // "<PROJECT> - <TOWER>", or the project name and two blanks.
    return m_projectName.toUpper() + QLatin1Char(' ') + (m_towerName.isEmpty() ? QString() : QStringLiteral("-")) +
           QLatin1Char(' ') + m_towerName.toUpper();
}

void TrackPermission::fetch()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_projectId);
    ui::RequestRoad::post(this, kProjectPermissionTrackList, f, ui::RoadOptions{}, [this](const TracklPermissionResponse &r) {
        m_rows = r.permission_tracking_list;
        rebuildRows();
    });
}

// Builds one line of three cells between two equal stretches and adds the cells to m_cells,
// leaving their width to placeColumns(). A button takes the third cell, so its caller passes only
// two texts.
QWidget *TrackPermission::row(const QStringList &texts, QPushButton *button, bool header)
{
    auto *w = new QWidget(header ? this : m_rowsHost);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, header ? 12 : 10, 0, header ? 12 : 10);
    h->setSpacing(0);
    h->addStretch(1);
    for (int c = 0; c < 3; ++c) {
        QWidget *cell;
        if (c == 2 && button) {
            // The button sits inside a cell of its own, so the column width is set on the cell and
            // not on the button.
            cell = new QWidget(w);
            auto *cl = new QHBoxLayout(cell);
            cl->setContentsMargins(0, 0, 0, 0);
            cl->addWidget(button, 0, Qt::AlignCenter);
        } else {
            cell = legalText(texts.value(c), header ? 16 : 15, header ? 600 : 400, Qt::black, w,
                             c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        }
        h->addWidget(cell);
        m_cells.append(cell);
    }
    h->addStretch(1);
    return w;
}

void TrackPermission::rebuildRows()
{
    ui::clearLayout(m_rowsLayout);
    m_viewButtons.clear();
    // Cells of the previous rows must leave the list before placeColumns() walks it again.
    m_cells = m_cells.mid(0, 3); // the header's
    for (int i = 0; i < m_rows.size(); ++i) {
        const PermissionTrackingList &r = m_rows.at(i);
        auto *view = whiteButton(QStringLiteral("View"), QSize(90, 32), ui::Theme::Metric::ButtonRadius, m_rowsHost);
        view->setObjectName(QStringLiteral("viewAssignee"));
        // The position is captured by value; it stays right because the buttons are rebuilt
        // whenever m_rows is replaced.
        connect(view, &QPushButton::clicked, this, [this, i] { openRow(i); });
        m_viewButtons.append(view);
        // Pending "3" and total "8" read "3 / 8"; a missing count leaves its side blank.
        m_rowsLayout->addWidget(row({r.trans_emp_name.value_or(QString()),
                                     r.pending_count.value_or(QString()) + QStringLiteral(" / ") + r.total_count.value_or(QString())},
                                    view, false));
        m_rowsLayout->addWidget(rule(ui::Theme::color(ui::Role::Divider), m_rowsHost));
    }
    // Takes up the spare height, so a few rows stay together at the top.
    m_rowsLayout->addStretch(1);
    // The new cells have no column width yet, and no resize need follow to give them one.
    placeColumns();
}

// At a width of 1000 each column gets 250, and the remaining 250 is shared by the stretches on
// both sides. Below 480 the columns stay at 120.
void TrackPermission::placeColumns()
{
    // Each column is a quarter of the window wide, the three centred.
    const int quarter = qMax(120, width() / 4);
    for (QWidget *cell : std::as_const(m_cells))
        cell->setFixedWidth(quarter);
}

void TrackPermission::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeColumns();
}

void TrackPermission::openRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    const PermissionTrackingList &r = m_rows.at(index);
    ui::Navigator::instance().push(new TrackPermissionList(m_projectId, m_towerId, m_projectName, m_towerName, r.trans_emp_id,
                                                           r.trans_emp_name.value_or(QString())));
}

} // namespace orvane::legal

/*
 * Lists the employees an SOP is assigned to and opens the checklist of the one chosen. The
 * constructor builds the header and a scrolling list with a placeholder text, then defers the
 * first getTrackAssign(). Its answer replaces m_employees, and rebuild() makes the row widgets
 * anew, so m_rows and m_employees run in the same order. view() pushes the checklist and asks for
 * the list again when that page returns.
 */
#include "modules/sop/SopTrackScreen.h"

#include "core/Preferences.h"
#include "modules/sop/SopDetails.h"
#include "modules/sop/SopRecords.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace orvane::sop {

SopTrackScreen::SopTrackScreen(const QString &projectId, const QString &towerId, const QString &projectName,
                               const QString &towerName, const std::optional<QString> &sopId,
                               const std::optional<QString> &sopName, QWidget *parent)
    : SopPage(QStringLiteral("SopTrackScreen"), projectName, towerName, parent), m_projectId(projectId), m_towerId(towerId),
      m_projectName(projectName), m_towerName(towerName), m_sopId(sopId), m_sopName(sopName)
{
    auto *heading = sopText(QStringLiteral("TRACK SOP"), this, 18, 700, Qt::AlignCenter);
    heading->setContentsMargins(0, 12, 0, 12);
    body()->addWidget(heading);
    body()->addWidget(sopTableRow({sopText(QStringLiteral("Employee Name"), this, 15, 700),
                                   sopText(QStringLiteral("Pending / Assigned"), this, 15, 700, Qt::AlignCenter),
                                   sopText(QStringLiteral("Action"), this, 15, 700, Qt::AlignRight | Qt::AlignVCenter)},
                                  this, true));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_list = new QWidget(scroll);
    m_list->setObjectName(QStringLiteral("sopTrack"));
    // A plain QWidget needs this attribute to paint a background that comes from a style sheet.
    m_list->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_list, ui::Look(QStringLiteral("#sopTrack")).fill(ui::Role::Surface));
    auto *v = new QVBoxLayout(m_list);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_empty = sopText(QStringLiteral("No Record Found"), m_list, 16, 500, Qt::AlignCenter);
    m_empty->setContentsMargins(0, 40, 0, 0);
    v->addWidget(m_empty);
    // The placeholder stays first and this stretch last for the life of the list; rebuild() puts
    // the rows between them, and the stretch keeps them at the top when they are few.
    v->addStretch(1);
    scroll->setWidget(m_list);
    body()->addWidget(scroll, 1);
    // Starts the request from the event loop, after construction; it is dropped if the screen is
    // destroyed before then.
    QTimer::singleShot(0, this, [this] { getTrackAssign(); });
}

void SopTrackScreen::getTrackAssign()
{
    // No project id: the tracking list is asked by tower and SOP.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("sop_id"), m_sopId.value_or(QString())},
                            {QStringLiteral("assing_to_id"), QString()}};
    QPointer<SopTrackScreen> self(this);
    // No failure callback is passed, so a failed request leaves m_employees and the rows as they
    // were.
    ui::RequestRoad::post(this, kSopAssignList, fields, ui::RoadOptions{},
                                                 [self](const SopTrackModalResponse &r) {
                                                     if (!self)
                                                         return;
                                                     self->m_employees = r.sop_assign_list;
                                                     self->rebuild();
                                                 });
}

void SopTrackScreen::rebuild()
{
    // Deleting a widget also takes it out of its layout, so only the placeholder and the stretch
    // remain. The list is cleared at once because its pointers now dangle. The deletion is
    // immediate, so this must not run inside a clicked signal of one of these rows' buttons.
    qDeleteAll(m_rows);
    m_rows.clear();
    auto *lay = static_cast<QVBoxLayout *>(m_list->layout());
    m_empty->setVisible(m_employees.isEmpty());
    for (int i = 0; i < m_employees.size(); ++i) {
        const SopAssignList &e = m_employees.at(i);
        // Made without a parent, like the texts below: the layout gives the button to the action
        // cell, and sopTableRow() takes in the cells. Deleting the row therefore deletes them all,
        // with their connections.
        QPushButton *view = sopButton(QStringLiteral("View"), nullptr);
        view->setObjectName(QStringLiteral("sopTrackView"));
        // A captured index is enough here, unlike in SopScreen's recycled rows, because the rows
        // are rebuilt right after m_employees is replaced.
        connect(view, &QPushButton::clicked, this, [this, i] { this->view(i); });
        auto *action = new QWidget;
        auto *al = new QHBoxLayout(action);
        al->setContentsMargins(0, 0, 0, 0);
        al->addStretch(1);
        al->addWidget(view);
        QWidget *row = sopTableRow({sopText(e.trans_emp_name.value_or(QString()), nullptr),
                                    sopText(countPair(e.pending_count, e.total_count), nullptr, 15, 400, Qt::AlignCenter), action},
                                   m_list, false);
        // Index 0 belongs to the placeholder, hidden but still in the layout. With three employees
        // the rows go in at 1, 2 and 3, and the stretch moves from 1 to 4.
        lay->insertWidget(i + 1, row);
        m_rows.append(row);
    }
}

void SopTrackScreen::view(int row)
{
    // Covers a call with an index that the current list does not have.
    if (row < 0 || row >= m_employees.size())
        return;
    QPointer<SopTrackScreen> self(this);
    ui::Navigator::instance().push(new SopDetails(m_projectId, m_towerId, m_projectName, m_towerName, m_sopId, m_sopName,
                                                  m_employees.at(row).trans_emp_id),
                                   [self](const QVariant &) {
                                       if (self)
                                           self->getTrackAssign();
                                   });
}

} // namespace orvane::sop

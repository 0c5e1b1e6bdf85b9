#include "modules/payments/TrackAccountManagement.h"

#include "core/Preferences.h"
#include "ui/HeaderBar.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
QString trackText(const std::optional<QString> &t) { return t.value_or(QString()); }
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
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(44);
        tabs->addWidget(b, 1);
    }
    connect(m_poButton, &QPushButton::clicked, this, [this] { chooseTab(true); });
    connect(m_woButton, &QPushButton::clicked, this, [this] { chooseTab(false); });
    bl->addLayout(tabs);

    auto *host = new QWidget(body);
    m_stack = new QStackedLayout(host);
    auto *scroll = new QScrollArea(host);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_table = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(m_table);
    m_rowsLayout->setContentsMargins(0, 0, 0, 12);
    m_rowsLayout->setSpacing(0);
    scroll->setWidget(m_table);
    m_stack->addWidget(scroll);
    bl->addWidget(host, 1);
    lay->addWidget(body, 1);

    chooseTab(true);
}

QString TrackAccountManagement::title() const
{
    return m_context.projectName.toUpper() + QStringLiteral(" ") + (m_context.towerName.isEmpty() ? QString() : QStringLiteral("-"))
           + QStringLiteral(" ") + m_context.towerName.toUpper();
}

bool TrackAccountManagement::failureShown() const { return m_failure && m_stack->currentWidget() == m_failure; }

void TrackAccountManagement::chooseTab(bool po)
{
    m_po = po;
    const auto look = [](QPushButton *b, bool on) {
        b->setStyleSheet(on ? QStringLiteral("QPushButton{background:#000;color:#fff;border:1px solid #000;font-size:15px;font-weight:600;}")
                            : QStringLiteral("QPushButton{background:#fff;color:#000;border:1px solid #000;font-size:15px;font-weight:600;}"));
    };
    look(m_poButton, po);
    look(m_woButton, !po);
    // Also when the tab was chosen already.
    QTimer::singleShot(0, this, [this] { getTrackAssign(); });
}

void TrackAccountManagement::getTrackAssign()
{
    const bool po = m_po;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("track_status"), po ? QStringLiteral("0") : QStringLiteral("1")}};
    const quint64 ticket = ++m_fetch;
    QPointer<TrackAccountManagement> self(this);
    ui::RequestRoad::post<TrackAssignResponse>(
        this, QStringLiteral("ws-tracking-assign-to-list"), fields, ui::RoadOptions{},
        [self, ticket, po](const TrackAssignResponse &r) {
            if (!self || ticket != self->m_fetch)
                return;
            self->m_rows = r.track_list;
            self->m_rowsPo = po;
            self->m_stack->setCurrentIndex(0);
            self->rebuildRows();
        },
        [self, ticket](const ui::RoadFailure &f) {
            if (!self || ticket != self->m_fetch)
                return;
            // The other tab's rows are never shown under this tab: the failure, with "Retry".
            if (self->m_failure) {
                self->m_stack->removeWidget(self->m_failure);
                self->m_failure->deleteLater();
            }
            QPushButton *retry = nullptr;
            self->m_failure = ui::loadFailurePanel(QStringLiteral("The assignments could not be loaded."), self, &retry);
            ui::setLoadFailureDetail(self->m_failure, ui::RequestRoad::failureText(f));
            connect(retry, &QPushButton::clicked, self, &TrackAccountManagement::getTrackAssign);
            self->m_stack->addWidget(self->m_failure);
            self->m_stack->setCurrentWidget(self->m_failure);
        });
}

void TrackAccountManagement::rebuildRows()
{
    ui::clearLayout(m_rowsLayout);
    const auto addLine = [this](const QStringList &cells, bool header, int row) {
        auto *line = new QWidget(m_table);
        line->setObjectName(header ? QStringLiteral("trackHeader") : QStringLiteral("trackRow"));
        line->setFixedHeight(header ? 44 : 52);
        auto *hl = new QHBoxLayout(line);
        hl->setContentsMargins(8, 0, 8, 0);
        ui::AppText::Style s;
        s.fontSize = 15;
        s.weight = header ? 700 : 400;
        s.align = Qt::AlignCenter;
        for (const QString &c : cells)
            hl->addWidget(new ui::AppText(c, s, line), 1);
        if (header) {
            hl->addWidget(new ui::AppText(QStringLiteral("Action"), s, line), 1);
        } else {
            auto *cell = new QWidget(line);
            auto *cl = new QHBoxLayout(cell);
            cl->setContentsMargins(0, 0, 0, 0);
            auto *viewButton = new QPushButton(QStringLiteral("View"), cell);
            viewButton->setCursor(Qt::PointingHandCursor);
            viewButton->setFixedSize(90, 32);
            viewButton->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #000;border-radius:16px;background:#fff;font-size:14px;}"
                                                     "QPushButton:hover{background:#f0f0f0;}"));
            connect(viewButton, &QPushButton::clicked, this, [this, row] { view(row); });
            cl->addWidget(viewButton, 0, Qt::AlignCenter);
            hl->addWidget(cell, 1);
        }
        m_rowsLayout->addWidget(line);
        auto *rule = new QFrame(m_table);
        rule->setFixedHeight(1);
        rule->setStyleSheet(QStringLiteral("background:#d6d6d6;border:none;"));
        m_rowsLayout->addWidget(rule);
    };
    addLine({QStringLiteral("Employee Name"), QStringLiteral("Pending / Assigned")}, true, -1);
    for (int i = 0; i < m_rows.size(); ++i) {
        const TrackList &t = m_rows.at(i);
        addLine({trackText(t.trans_emp_name), trackText(t.pending_count) + QStringLiteral(" / ") + trackText(t.total_count)}, false, i);
    }
    m_rowsLayout->addStretch();
}

void TrackAccountManagement::view(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    NotificationArgs args;
    args.project_name = m_context.projectName;
    args.project_id = m_context.projectId;
    args.towar_name = m_context.towerName;
    args.response.towar_id = m_context.towerId;
    args.response.assign_to_id = trackText(m_rows.at(row).trans_emp_id);
    args.response.flag_redirect = m_rowsPo ? QString() : QStringLiteral("RequestedNew");
    ui::Navigator::instance().pushNamed(m_rowsPo ? QStringLiteral("/poRequestedViewScreen") : QStringLiteral("/woRequestedViewScreen"), args);
}

} // namespace orvane::payments

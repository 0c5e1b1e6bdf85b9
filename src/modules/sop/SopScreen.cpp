#include "modules/sop/SopScreen.h"

#include "core/Preferences.h"
#include "modules/sop/SopDetails.h"
#include "modules/sop/SopDocsScreen.h"
#include "ui/Navigator.h"
#include "ui/FailurePanel.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace orvane::sop {

SopScreen::SopScreen(const NotificationArgs &args, QWidget *parent)
    : SopPage(QStringLiteral("SopScreen"), args.project_name, args.towar_name, parent), m_projectId(args.project_id),
      m_projectName(args.project_name), m_towerName(args.towar_name), m_towerId(args.response.towar_id),
      m_assigneeId(args.response.assign_to_id.value_or(QString()))
{
    body()->addWidget(sopText(QStringLiteral("S.O.P"), this, 18, 700, Qt::AlignCenter));
    body()->itemAt(0)->widget()->setContentsMargins(0, 10, 0, 10);
    body()->addWidget(sopRule(this));
    body()->addWidget(sopTableRow({sopText(QStringLiteral("Category"), this, 15, 700),
                                   sopText(QStringLiteral("Completed / Total"), this, 15, 700, Qt::AlignCenter),
                                   sopText(QStringLiteral("Action"), this, 15, 700, Qt::AlignRight | Qt::AlignVCenter)},
                                  this, true));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_table = new QWidget(scroll);
    m_table->setObjectName(QStringLiteral("sopTable"));
    m_table->setAttribute(Qt::WA_StyledBackground);
    m_table->setStyleSheet(QStringLiteral("#sopTable{background:#fff;}"));
    auto *v = new QVBoxLayout(m_table);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addStretch(1);
    scroll->setWidget(m_table);
    body()->addWidget(scroll, 1);
    QTimer::singleShot(0, this, [this] { fetchSopList(); });
}

void SopScreen::fetchSopList()
{
    const quint64 asked = ++m_asked;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("assign_to_id"), m_assigneeId}};
    QPointer<SopScreen> self(this);
    ui::RequestRoad::post<SopListResponse>(this, QStringLiteral("ws-sop-list"), fields, ui::RoadOptions::quiet().needsSession(),
                                           [self, asked](const SopListResponse &r) {
                                               // An older answer never replaces a newer one.
                                               if (!self || asked != self->m_asked)
                                                   return;
                                               self->m_sops = r.sop_list;
                                               self->rebuild();
                                           },
                                           [self, asked](const ui::RoadFailure &f) {
                                               // Nothing listed yet and no answer: say so, not an empty table.
                                               if (!self || asked != self->m_asked || !self->m_sops.isEmpty() || !ui::FailurePanel::noAnswer(f))
                                                   return;
                                               ui::FailurePanel::cover(self->m_table->parentWidget()->parentWidget(), f, [self] {
                                                   if (self)
                                                       self->fetchSopList();
                                               }, QStringLiteral("The S.O.P list could not be loaded."));
                                           });
}

void SopScreen::rebuild()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    auto *lay = static_cast<QVBoxLayout *>(m_table->layout());
    for (int i = 0; i < m_sops.size(); ++i) {
        const SopList &s = m_sops.at(i);
        auto *row = new ui::TapFrame(m_table);
        row->setObjectName(QStringLiteral("sopListRow"));
        row->setStyleSheet(QStringLiteral("#sopListRow{background:#fff;border:none;border-bottom:1px solid #e0e0e0;}"));
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(20, 10, 20, 10);
        l->setSpacing(10);
        auto *name = sopText(s.name.value_or(QString()), row, 15, 500);
        name->setObjectName(QStringLiteral("sopName"));
        l->addWidget(name, 1);
        auto *counts = sopText(countPair(s.completed_count, s.total_count), row, 15, 400, Qt::AlignCenter);
        counts->setObjectName(QStringLiteral("sopCounts"));
        l->addWidget(counts, 1);
        auto *action = new QWidget(row);
        auto *al = new QHBoxLayout(action);
        al->setContentsMargins(0, 0, 0, 0);
        al->addStretch(1);
        if (s.pdf_flag.value_or(QString()) == QLatin1String("1")) {
            QPushButton *pdf = sopButton(QStringLiteral("View Pdf"), action);
            pdf->setObjectName(QStringLiteral("viewPdf"));
            connect(pdf, &QPushButton::clicked, this, [this, i] { openDocuments(i); });
            al->addWidget(pdf);
        }
        action->setMinimumHeight(32);
        l->addWidget(action, 1);
        row->setOnTap([this, i] { openDetails(i); });
        lay->insertWidget(i, row);
        m_rows.append(row);
    }
}

void SopScreen::openDetails(int row)
{
    if (row < 0 || row >= m_sops.size())
        return;
    const SopList &s = m_sops.at(row);
    QPointer<SopScreen> self(this);
    ui::Navigator::instance().push(new SopDetails(m_projectId, m_towerId, m_projectName, m_towerName, s.id, s.name, QString()),
                                   [self](const QVariant &) {
                                       if (self)
                                           self->fetchSopList();
                                   });
}

void SopScreen::openDocuments(int row)
{
    if (row < 0 || row >= m_sops.size())
        return;
    const SopList &s = m_sops.at(row);
    QPointer<SopScreen> self(this);
    ui::Navigator::instance().push(new SopDocsScreen(m_projectId, m_towerId, m_projectName, m_towerName, s.name, s.id),
                                   [self](const QVariant &) {
                                       if (self)
                                           self->fetchSopList();
                                   });
}

} // namespace orvane::sop

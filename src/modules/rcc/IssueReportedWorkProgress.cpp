/*
 * Shows a list of slab issues as cards and lets each be resolved on the server. A card's callback
 * leads to resolve(), which asks first, then posts; on success the issue leaves the shared list
 * and rebuild() makes all cards anew. Nothing here watches the list, so a change made by its other
 * holder shows only at the next rebuild().
 */
#include "modules/rcc/IssueReportedWorkProgress.h"

#include "core/Preferences.h"
#include "modules/rcc/IssueCard.h"
#include "modules/rcc/RccCommon.h"
#include "modules/rcc/RccWidgets.h"
#include "modules/rcc/IssueRecords.h"
#include "ui/Alerts.h"
#include "ui/Navigator.h"
#include "ui/TitleBar.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"
#include "ui/SalesKit.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::rcc {

// A null list is replaced by a new empty one, so m_issues is never null and issues() and rebuild()
// can dereference it unchecked.
IssueReportedWorkProgress::IssueReportedWorkProgress(const QString &projectName, const QString &towerName,
                                                     projects::SlabIssueList issues, QWidget *parent)
    : QWidget(parent), m_projectName(projectName), m_towerName(towerName),
      m_issues(issues ? std::move(issues) : std::make_shared<QList<SlabIssueReport>>())
{
    setObjectName(QStringLiteral("IssueReportedWorkProgress"));
    styleRccScreen(this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *header = new ui::TitleBar(title(), this); // centred on a black bar
    connect(header, &ui::TitleBar::backClicked, this, [this] {
        ui::Navigator::instance().popPage(this);
    });
    root->addWidget(header);

    auto *heading = ui::cardLabel(QStringLiteral("ISSUE REPORTED"), 16, 700, Qt::black, this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setContentsMargins(0, 10, 0, 8);
    root->addWidget(heading);
    root->addWidget(ui::divider(this, ui::Theme::color(ui::Role::SoftOutline)));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_host = new QWidget(scroll);
    m_list = new QVBoxLayout(m_host);
    m_list->setContentsMargins(16, 4, 16, 16);
    m_list->setSpacing(0);
    // The stretch stays last and pushes the cards to the top; rebuild() inserts in front of it.
    m_list->addStretch(1);
    scroll->setWidget(m_host);
    root->addWidget(scroll, 1);
    rebuild();
}

QString IssueReportedWorkProgress::title() const
{
    if (m_towerName.isEmpty())
        return m_projectName.toUpper();
    return m_projectName.toUpper() + QStringLiteral(" - ") + m_towerName.toUpper();
}

QList<IssueCard *> IssueReportedWorkProgress::cards() const
{
    // Direct children only, so the search does not descend into the cards themselves.
    return m_host->findChildren<IssueCard *>(QString(), Qt::FindDirectChildrenOnly);
}

void IssueReportedWorkProgress::rebuild()
{
    // Deleting a card also takes it out of the layout, which leaves just the stretch, so inserting
    // at 0, 1, 2 follows the list order.
    qDeleteAll(cards());
    for (int i = 0; i < m_issues->size(); ++i) {
        // The callback keeps a copy of the id rather than an index, since positions shift once an
        // issue is removed.
        const QString id = m_issues->at(i).mst_slab_issuer_report_id.value_or(QString());
        auto *card = new IssueCard(m_issues->at(i), IssueCard::Kind::WorkProgress, [this, id] { resolve(id); }, m_host);
        m_list->insertWidget(i, card);
    }
}

void IssueReportedWorkProgress::resolve(const QString &issueId)
{
    // The screen can be closed while the question or the request is still open; self then turns
    // null and the callbacks can tell.
    QPointer<IssueReportedWorkProgress> self(this);
    ui::PlainDialog::confirm(this, QStringLiteral("Are you sure you want to update issue status as Resolved?"), [self, issueId] {
        if (!self)
            return;
        FormFields fields;
        fields.set(QStringLiteral("user_id"), SessionService::userId());
        fields.set(QStringLiteral("slab_issue_id"), issueId);
        fields.set(QStringLiteral("change_type"), QStringLiteral("0"));
        // A refusal keeps the issue and shows the server's reason.
        ui::RequestRoad::post(
            self, kSlabIssueSlove, fields, ui::RoadOptions{},
            [self, issueId](const ResponseMessageSuccess &) {
                if (!self)
                    return;
                QList<SlabIssueReport> &list = *self->m_issues;
                // Looked up again by id, because the shared list may have changed since the card
                // was made. The search ends at the first match; with no match the list stays as it
                // is.
                for (qsizetype i = 0; i < list.size(); ++i) {
                    if (list.at(i).mst_slab_issuer_report_id.value_or(QString()) == issueId) {
                        list.removeAt(i);
                        break;
                    }
                }
                self->rebuild();
            },
            [self](const ui::RoadFailure &f) { showRefusal(self, f); });
    });
}

} // namespace orvane::rcc

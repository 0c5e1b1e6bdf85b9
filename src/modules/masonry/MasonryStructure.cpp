/*
 * Shows one tower's masonry items as a paged list of cards and opens the screens reached from
 * them. The list's controller asks for a page through fetchPage, and the answer goes back to the
 * list with the ticket it was asked under. Card taps arrive through m_actions as positions, which
 * are looked up in the loaded rows to build the next screen's arguments. The open card is also
 * held as a position, so what a card shows depends on m_open at the time it is bound.
 */
#include "modules/masonry/MasonryStructure.h"

#include "core/Preferences.h"
#include "modules/rcc/Rcc.h"
#include "modules/masonry/MasonryRecords.h"
#include "ui/Look.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/SalesKit.h"
#include "ui/ScreenRegistry.h"
#include "ui/StructureCardKit.h"
#include "ui/TitleBar.h"

#include <QJsonValue>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMasonryList, "orvane.masonry")

namespace orvane::masonry {

MasonryStructure::MasonryStructure(const ProjectContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("MasonryStructure"));
    ui::dressStructureCards(this, {ui::Look(QStringLiteral("#masonryCard[expanded=\"true\"]")).fill(ui::Role::OpenedMasonryCard)});
    m_tower.towar_id = context.towerId;
    m_tower.towar_name = context.towerName;

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(ui::projectTowerTitle(context.projectName, context.towerName), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(m_title);
    auto *band = ui::cardLabel(QStringLiteral("MASONRY"), 18, 700, Qt::black, this);
    band->setContentsMargins(16, 10, 16, 10);
    root->addWidget(band);
    root->addWidget(ui::divider(this, ui::Theme::color(ui::Role::SoftOutline)));

    // Every card is handed the address of this one member. The two issue actions open the same
    // screen and differ only in whether the next page is loaded on return.
    m_actions.toggle = [this](int pos) { toggleCard(pos); };
    m_actions.checklist = [this](int pos) { openChecklist(pos); };
    m_actions.drawingIssues = [this](int pos, int d) { openIssues(pos, d, true); };
    m_actions.warningMark = [this](int pos, int d) { openIssues(pos, d, false); };
    m_actions.revisions = [this](int pos, int d) { openRevisions(pos, d); };
    m_actions.checkItem = [this](int pos, int h, int c) { openCheckItem(pos, h, c); };

    m_list = new ui::PagedCardList(nullptr, this);
    m_list->setEmptyText(QStringLiteral("No Record Found"));
    m_list->setSpacing(0);
    m_list->setContentsPadding(0);
    m_list->controller()->setLimit(QStringLiteral("10"));
    m_list->setRowFactory([this](QWidget *parent) -> QWidget * { return new MasonryCard(&m_actions, parent); },
                          [this](QWidget *card, const QVariant &row, int index) {
                              // Expansion is decided by index, not by masonry id: after a reload,
                              // whichever item now sits at m_open is drawn open.
                              static_cast<MasonryCard *>(card)->bind(row.value<MasonryDetail>(), index, index == m_open);
                          });
    connect(m_list->controller(), &ui::PagedListController::fetchPage, this, &MasonryStructure::fetchPage);
    root->addWidget(m_list, 1);

    // Comes last because the first page request is a signal, which would be lost before fetchPage
    // is connected.
    m_list->controller()->refresh();
}

QList<MasonryDetail> MasonryStructure::items() const
{
    QList<MasonryDetail> out;
    for (int i = 0; i < m_list->rowCount(); ++i)
        out.append(m_list->row<MasonryDetail>(i));
    return out;
}

MasonryDetail MasonryStructure::itemAt(int position) const
{
    // A position outside the loaded rows gives an empty record, so callers see null ids and empty
    // lists instead of reading past the end.
    if (position < 0 || position >= m_list->rowCount())
        return {};
    return m_list->row<MasonryDetail>(position);
}

void MasonryStructure::fetchPage(const ui::PageTicket &ticket)
{
    FormFields fields;
    // A ticket with no offset is sent as "0"; later ones carry the offset that came with an
    // earlier answer.
    fields.set(QStringLiteral("offset"), ticket.offset.isEmpty() ? QStringLiteral("0") : ticket.offset);
    fields.set(QStringLiteral("limit"), m_list->controller()->limit());
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_tower.towar_id.value_or(QString()));
    // Every page, the next ones too, runs under the loading dialog.
    ui::RoadOptions opts;
    // The answer can arrive after the screen is gone; the QPointer is then null and both callbacks
    // do nothing.
    QPointer<MasonryStructure> self(this);
    ui::RequestRoad::post(
        this, kGetProjectMasonryNew, fields, opts,
        [self, ticket](const GetProjectMasonryResponse &page) {
            // A null page.offset means there is no further page.
            if (self)
                self->m_list->deliverRecords(ticket, page.offset, page.masonry_details);
        },
        [self, ticket](const ui::RoadFailure &failure) {
            if (!self)
                return;
            qCInfo(lcMasonryList) << "masonry list not loaded";
            self->m_list->deliverFailure(ticket, ui::RequestRoad::failureText(failure));
        });
}

void MasonryStructure::toggleCard(int position)
{
    if (position < 0 || position >= m_list->rowCount())
        return;
    const int previous = m_open;
    // Must change before the rows are set again, since binding compares against it. With card 2
    // open, tapping 5 makes previous 2 and m_open 5, and both rows are redrawn; tapping 5 again
    // makes m_open -1 and redraws only row 5.
    m_open = previous == position ? -1 : position;
    // Kept for the status page's item number and the revisions title; closing a card sets it too.
    m_masonryNo = textOf(itemAt(position).masonry_no);
    // The open position outlives a reload, so it can lie past the end of a shorter list.
    if (previous >= 0 && previous < m_list->rowCount())
        m_list->setRow(previous, m_list->rowAt(previous));
    if (m_open >= 0)
        m_list->setRow(m_open, m_list->rowAt(m_open));
}

void MasonryStructure::reload() { m_list->controller()->refresh(); }

void MasonryStructure::loadNextPage() { m_list->controller()->loadMore(); }

NotificationArgs MasonryStructure::checkItemArgs(int position, int head, int check) const
{
    const MasonryDetail item = itemAt(position);
    NotificationArgs a;
    a.project_name = m_context.projectName;
    a.project_id = m_context.projectId;
    a.towar_name = m_context.towerName;
    a.response.towar_id = m_context.towerId;
    // A bad head index leaves both head_id and masonry_check_id unset, a bad check index only the
    // latter; the status page then sends them as "".
    if (head >= 0 && head < item.masonry_check.size()) {
        const MasonryCheck &h = item.masonry_check.at(head);
        a.response.head_id = h.head_id;
        if (check >= 0 && check < h.inner_block.size())
            a.response.masonry_check_id = h.inner_block.at(check).check_id;
    }
    a.response.masonry_id = textOf(item.masonry_id);
    a.response.masonry_no = m_masonryNo;
    return a;
}

NotificationArgs MasonryStructure::checklistArgs(int position) const
{
    NotificationArgs a;
    a.project_name = m_context.projectName;
    a.project_id = m_context.projectId;
    a.towar_name = m_context.towerName;
    a.response.towar_id = m_context.towerId;
    // The checklist route receives the masonry id under slab_id; masonry_id stays unset.
    a.response.slab_id = itemAt(position).masonry_id;
    return a;
}

NotificationArgs MasonryStructure::issueArgs(int position, int drawing) const
{
    const MasonryDetail item = itemAt(position);
    // An index outside the drawings gives an empty Drawing, so its ids and title go out as null.
    const Drawing d = drawing >= 0 && drawing < item.drawings.size() ? item.drawings.at(drawing) : Drawing{};
    NotificationArgs a;
    a.project_name = m_context.projectName;
    a.project_id = m_context.projectId;
    a.response.towar_id = m_context.towerId;
    // The masonry id is passed under both slab_id and masonry_id, and the drawing's check id under
    // both slab_check_id and check_id, so either naming finds them.
    a.response.slab_id = textOf(item.masonry_id);
    a.response.slab_check_type = QStringLiteral("0");
    a.response.drawing_id = d.drawing_id;
    a.response.drawing_title = d.drawing_title;
    a.response.slab_check_id = d.masonry_check_id;
    a.response.check_type = QJsonValue(QStringLiteral("0"));
    a.response.head_id = QStringLiteral("0");
    a.response.check_id = d.masonry_check_id;
    a.response.masonry_id = textOf(item.masonry_id);
    return a;
}

void MasonryStructure::openCheckItem(int position, int head, int check)
{
    QPointer<MasonryStructure> self(this);
    ui::Navigator::instance().pushNamed(QStringLiteral("/masonryStatusScreen"), checkItemArgs(position, head, check),
                                        [self](const QVariant &) {
                                            // Coming back reloads from the first page, so a check
                                            // changed on the status page shows its new state; the
                                            // guard covers a list closed in the meantime.
                                            if (self)
                                                self->reload();
                                        });
}

void MasonryStructure::openChecklist(int position)
{
    ui::Navigator::instance().pushNamed(QStringLiteral("/checkListMasonryScreen"), checklistArgs(position));
}

void MasonryStructure::openIssues(int position, int drawing, bool loadOnReturn)
{
    // Stays empty for the warning mark, so returning from there leaves the list as it was.
    ui::Navigator::OnClosed onClosed;
    if (loadOnReturn)
        onClosed = [self = QPointer<MasonryStructure>(this)](const QVariant &) {
            if (self)
                self->loadNextPage();
        };
    ui::Navigator::instance().pushNamed(QStringLiteral("/issueMasonryReportScreen"), issueArgs(position, drawing),
                                        std::move(onClosed));
}

void MasonryStructure::openRevisions(int position, int drawing)
{
    const MasonryDetail item = itemAt(position);
    // Covers a bad position as well, because the empty record has no drawings.
    if (drawing < 0 || drawing >= item.drawings.size())
        return;
    const Drawing &d = item.drawings.at(drawing);
    ProjectContext ctx = m_context;
    // Only the drawing title is put in capitals: number "m-4" and title "Plan a" give "m-4 - PLAN
    // A".
    ui::openScreen(rcc::RevisionArgs{.title = m_masonryNo + QStringLiteral(" - ") + textOf(d.drawing_title).toUpper(),
                                     .type = QStringLiteral("MASONRY"),
                                     .drawingId = textOf(d.drawing_id),
                                     .itemId = textOf(item.masonry_id)},
                   ctx);
}

} // namespace orvane::masonry

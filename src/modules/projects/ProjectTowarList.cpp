/*
 * Shows the towers of one project as a scrolling grid of cards and opens the hub of the tower that
 * is clicked. The first show starts a request; its answer goes through setTowers() into m_towers,
 * and the scroller binds its cards from that list by row number. A request that fails with no
 * towers on show uncovers a panel with a Retry button, which runs the same fetch again. Coming
 * back from the hub empties the list and fetches it afresh.
 */
#include "modules/projects/ProjectTowarList.h"

#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::projects {

ProjectTowarList::ProjectTowarList(const QString &projectId, const QString &projectName, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_projectName(projectName)
{
    setObjectName(QStringLiteral("ProjectTowarList"));
    setAttribute(Qt::WA_StyledBackground, true);
    ui::setLook(this, ui::Look(QStringLiteral("#ProjectTowarList")).fill(ui::Role::Surface));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    m_bar = new TitleBar(projectName, this);
    connect(m_bar, &TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    col->addWidget(m_bar);

    // The heading scrolls with the cards, which exist only for the towers in view.
    m_list = new ui::CardScroller(this);
    m_list->setBackground(Qt::white); // as the page: a scroll moves the pixels
    m_list->setObjectName(QStringLiteral("towerList"));
    m_list->setBindAhead(8);
    // The first function makes an empty card, the second fills it for a row. A card may be bound
    // to another row later, so the click reads card->project() at that moment instead of keeping a
    // tower from when the card was made.
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *card = new ProjectCard(ProjectDetails{}, ProjectCard::Kind::Tower, parent);
            connect(card, &ProjectCard::clicked, this, [this, card] { openTower(card->project()); });
            return card;
        },
        [this](QWidget *card, const QVariant &, int row) {
            // A bind for a row past the end of m_towers is skipped, as at() would be out of range.
            if (row < m_towers.size())
                static_cast<ProjectCard *>(card)->setProject(m_towers.at(row));
        });
    m_list->setGrid(ui::CardScroller::Grid::cells(160, 24));
    m_list->setSpacing(24);
    m_list->setPadding(QMargins(24, 0, 24, 24));
    col->addWidget(m_list, 1);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("towerListContent"));
    ui::setLook(content, ui::Look(QStringLiteral("#towerListContent")).fill(ui::Role::Surface));
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);

    ui::AppText::Style heading;
    heading.fontSize = 18;
    heading.weight = 800;
    heading.align = Qt::AlignCenter;
    auto *title = new ui::AppText(QStringLiteral("Tower List"), heading, content);
    title->setContentsMargins(0, 12, 0, 12);
    body->addWidget(title);
    auto *rule = new QFrame(content);
    rule->setFixedHeight(1);
    ui::setLook(rule, ui::Look().fill(ui::Role::ProjectTowerRule));
    body->addWidget(rule);
    body->addSpacing(24);

    // A request that failed leaves no towers to show: the heading alone would
    // read as a project without towers, so the list says why and offers Retry.
    QPushButton *retry = nullptr;
    m_failure = ui::loadFailurePanel(QStringLiteral("The towers could not be loaded."), content, &retry);
    m_failure->hide();
    connect(retry, &QPushButton::clicked, this, &ProjectTowarList::fetchProjectDetails);
    body->addWidget(m_failure);
    m_list->setHeader(content);
}

QList<ProjectCard *> ProjectTowarList::cards() const { return m_list->cardsOf<ProjectCard>(); }

void ProjectTowarList::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A widget gets another show event when it is hidden and shown again; the flag keeps that from
    // starting a second fetch.
    if (!m_started) {
        m_started = true;
        // After the first frame, as the screen's loading dialog needs its window.
        QTimer::singleShot(0, this, &ProjectTowarList::fetchProjectDetails);
    }
}

void ProjectTowarList::fetchProjectDetails()
{
    FormFields fields;
    fields.set(QStringLiteral("project_id"), m_projectId);
    // A Retry takes the old message away while the new request runs; the failure handler brings it
    // back if needed.
    m_failure->hide();
    ui::RequestRoad::post(
        this, kGetTowerListByProjectiId, fields, ui::RoadOptions{},
        [this](const ProjectTowarListModalResponse &r) { setTowers(r.tower_list); },
        [this](const ui::RoadFailure &f) {
            // The towers on show (none on the first fetch and after a
            // return from the hub) stay as they were.
            if (!m_towers.isEmpty())
                return;
            ui::setLoadFailureDetail(m_failure, ui::RequestRoad::failureText(f));
            m_failure->show();
        });
}

void ProjectTowarList::setTowers(const QList<ProjectDetails> &towers)
{
    // Stored before the row count is set, because binding a card reads m_towers; the other order
    // could fill cards from the old towers.
    m_towers = towers;
    m_list->setRowCount(int(m_towers.size()));
}

void ProjectTowarList::openTower(const ProjectDetails &tower)
{
    // The page may be destroyed while the hub is open, and the callback would then run on a dead
    // object; the guarded pointer turns null instead.
    QPointer<ProjectTowarList> self(this);
    ui::Navigator::instance().push(new WorkProgressList(tower.hubContext()), [self](const QVariant &) {
        if (!self)
            return;
        // Emptied first: with towers still in m_towers, a failed fetch would return early and
        // leave the old cards without a message.
        self->setTowers({});
        self->fetchProjectDetails();
    });
}

} // namespace orvane::projects

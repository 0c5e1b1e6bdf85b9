#include "modules/projects/ProjectTowarList.h"

#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::projects {

ProjectTowarList::ProjectTowarList(const QString &projectId, const QString &projectName, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_projectName(projectName)
{
    setObjectName(QStringLiteral("ProjectTowarList"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#ProjectTowarList{background:#fff;}"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    m_bar = new TitleBar(projectName, this);
    connect(m_bar, &TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    col->addWidget(m_bar);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    col->addWidget(scroll, 1);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("towerListContent"));
    content->setStyleSheet(QStringLiteral("#towerListContent{background:#fff;}"));
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 24);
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
    rule->setStyleSheet(QStringLiteral("background:#d9d9d9;"));
    body->addWidget(rule);
    body->addSpacing(24);

    m_cardsHost = new QWidget(content);
    m_flow = new ui::FlowLayout(m_cardsHost, 24, 24);
    m_flow->setContentsMargins(24, 0, 24, 0);
    body->addWidget(m_cardsHost);

    // A request that failed leaves no towers to show: the heading alone would
    // read as a project without towers, so the list says why and offers Retry.
    QPushButton *retry = nullptr;
    m_failure = ui::loadFailurePanel(QStringLiteral("The towers could not be loaded."), content, &retry);
    m_failure->hide();
    connect(retry, &QPushButton::clicked, this, &ProjectTowarList::fetchProjectDetails);
    body->addWidget(m_failure);
    body->addStretch(1);
    scroll->setWidget(content);
}

QList<ProjectCard *> ProjectTowarList::cards() const
{
    QList<ProjectCard *> out;
    for (const QPointer<ProjectCard> &c : m_cards)
        if (c)
            out << c;
    return out;
}

void ProjectTowarList::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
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
    m_failure->hide();
    ui::RequestRoad::post<ProjectTowarListModalResponse>(
        this, operation(), fields, ui::RoadOptions{},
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
    m_towers = towers;
    m_flow->clearAll();
    m_cards.clear();
    for (const ProjectDetails &tower : m_towers) {
        auto *card = new ProjectCard(tower, ProjectCard::Kind::Tower, m_cardsHost);
        connect(card, &ProjectCard::clicked, this, [this, tower] { openTower(tower); });
        m_flow->addWidget(card);
        m_cards << card;
    }
    m_cardsHost->updateGeometry();
}

void ProjectTowarList::openTower(const ProjectDetails &tower)
{
    QPointer<ProjectTowarList> self(this);
    ui::Navigator::instance().push(new WorkProgressList(tower.hubContext()), [self](const QVariant &) {
        if (!self)
            return;
        self->setTowers({});
        self->fetchProjectDetails();
    });
}

} // namespace orvane::projects

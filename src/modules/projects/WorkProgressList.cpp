/*
 * Shows a project's modules as tiles and opens the module behind a tapped one. The first show
 * event starts a fetch; its answer goes to setAnswer(), which rebuilds the tiles, and a tap is
 * resolved by tapTile() through the tile's rule into a route, a screen or a setup dialog. Closing
 * a module can start another fetch, which brings the tiles up to date. Two members steer this
 * cycle: m_generation drops outdated replies, and m_answer, once set, keeps a failed refresh from
 * replacing the tiles.
 */
#include "modules/projects/WorkProgressList.h"

#include "core/Preferences.h"
#include "modules/budget/Budget.h"
#include "modules/projects/Artwork.h"
#include "modules/projects/GridList.h"
#include "modules/projects/HubTiles.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/TeamListView.h"
#include "modules/rcc/Rcc.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/ScreenRegistry.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPushButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcProjects)

namespace orvane::projects {

WorkProgressList::WorkProgressList(const ProjectContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    // Only this page's own copy is changed. The modules are opened with m_context, so they get
    // this origin whatever the caller had put there.
    m_context.origin = QStringLiteral("Project");
    setObjectName(QStringLiteral("WorkProgressList"));
    // A QWidget subclass needs this attribute to paint a background that comes from a style sheet.
    setAttribute(Qt::WA_StyledBackground, true);
    ui::setLook(this, ui::Look(QStringLiteral("#WorkProgressList")).fill(ui::Role::Surface));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    m_bar = new TitleBar(titleFor(m_context), this);
    connect(m_bar, &TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    m_overview = new ui::BarButton(QStringLiteral("Overview"), m_bar, {},
                                   ui::BarButton::defaultShape()
                                       .tall(34)
                                       .caption(ui::Theme::Size::Body, ui::Theme::Weight::SemiBold)
                                       .hover(ui::Role::OverviewButtonHover));
    m_overview->setObjectName(QStringLiteral("overviewButton"));
    // Stays hidden until an answer arrives; setAnswer() decides its visibility anew each time.
    m_overview->hide();
    connect(m_overview, &QPushButton::clicked, this, &WorkProgressList::openOverview);
    m_bar->addAction(m_overview);
    col->addWidget(m_bar);

    // The order in which pages are added matters: index 0 is the waiting page and index 1 the
    // tiles, and both are selected by number elsewhere. The failure page comes last and is
    // selected by pointer. A new page put in front of these would shift the numbers.
    m_body = new QStackedWidget(this);
    col->addWidget(m_body, 1);

    // Before the first good answer: the running figure, nothing else.
    auto *waiting = new QWidget(m_body);
    auto *waitCol = new QVBoxLayout(waiting);
    auto *animation = new ui::BusyAnimation(false, waiting);
    animation->setFixedSize(64, 64);
    waitCol->addWidget(animation, 0, Qt::AlignCenter);
    m_body->addWidget(waiting);

    auto *scroll = new QScrollArea(m_body);
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("hubContent"));
    ui::setLook(content, ui::Look(QStringLiteral("#hubContent")).fill(ui::Role::Surface));
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 24);
    body->setSpacing(0);

    auto *header = new QWidget(content);
    header->setFixedHeight(40);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 0, 16, 0);
    ui::AppText::Style hs;
    hs.fontSize = 16;
    hs.weight = 700;
    hs.align = Qt::AlignCenter;
    m_team = new IconButton([](QPainter &p, const QRectF &r) { art::drawPeopleIcon(p, r, Qt::black); }, 36,
                            QStringLiteral("Team List"), header);
    m_team->setObjectName(QStringLiteral("teamButton"));
    connect(m_team, &QPushButton::clicked, this, &WorkProgressList::openTeamList);
    // An empty gap as wide as the team button balances that button on the right, so the stretched
    // caption is centred in the whole row and not only in the space left over.
    headerRow->addSpacing(m_team->width());
    headerRow->addWidget(new ui::AppText(QStringLiteral("WORK PROGRESS"), hs, header), 1);
    headerRow->addWidget(m_team);
    body->addWidget(header);
    auto *divider = new QFrame(content);
    divider->setFixedHeight(1);
    ui::setLook(divider, ui::Look().fill(ui::Role::Divider));
    body->addWidget(divider);
    body->addSpacing(16);

    m_cardsHost = new QWidget(content);
    m_flow = new ui::FlowLayout(m_cardsHost, 16, 16);
    m_flow->setContentsMargins(16, 0, 16, 0);
    m_flow->setCentred(true);
    body->addWidget(m_cardsHost);
    body->addStretch(1);
    scroll->setWidget(content);
    m_body->addWidget(scroll);

    // A first answer that does not come says so; a later one (the refresh on
    // the return from a module) keeps the tiles on show.
    QPushButton *retry = nullptr;
    // The panel hands its button back through the last argument, so this call must come before the
    // connect.
    m_failure = ui::loadFailurePanel(QStringLiteral("The project's modules could not be loaded."), m_body, &retry);
    connect(retry, &QPushButton::clicked, this, [this] {
        // Goes back to the waiting page first, so the old failure is not on show while the new
        // request runs.
        m_body->setCurrentIndex(0);
        fetchProjectWorkProgressList();
    });
    m_body->addWidget(m_failure);
    m_body->setCurrentIndex(0);
}

// For example "Lake View" with tower "b2" gives "LAKE VIEW - B2"; an empty tower name leaves no
// trailing dash.
QString WorkProgressList::titleFor(const ProjectContext &context)
{
    if (context.towerName.isEmpty())
        return context.projectName.toUpper();
    return context.projectName.toUpper() + QStringLiteral(" - ") + context.towerName.toUpper();
}

QList<GridList *> WorkProgressList::tiles() const
{
    QList<GridList *> out;
    // The entries are guarded pointers that turn null when a tile is deleted, so callers get live
    // tiles only.
    for (const QPointer<GridList> &t : m_tiles)
        if (t)
            out << t;
    return out;
}

void WorkProgressList::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Show events come again whenever the page reappears, for instance after being covered. The
    // flag lets only the first one fetch; later refreshes come from the callbacks given to the
    // opened modules.
    if (!m_started) {
        m_started = true;
        fetchProjectWorkProgressList();
    }
}

void WorkProgressList::fetchProjectWorkProgressList()
{
    const std::optional<QString> mobile = Preferences::instance().getString(PrefKey::mobileNo);
    if (!mobile)
        return;
    FormFields fields;
    fields.set(QStringLiteral("user_id"), *mobile);
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("login_type"), SessionService::loginType());
    // Each request remembers the number it was sent with. If fetch 1 is still running when fetch 2
    // starts, the member is 2, and the reply carrying 1 is ignored even if it arrives last.
    const quint64 generation = ++m_generation;
    ui::RequestRoad::post(
        this, kProjectManagementWeb, fields, ui::RoadOptions::quiet(), [this, generation](const ProjectManagementResponse &r) {
            // Only the answer to the latest fetch is shown.
            if (generation == m_generation)
                setAnswer(r);
        },
        [this, generation](const ui::RoadFailure &f) {
            // An outdated failure is ignored too: fetch 1 failing late must not cover the page
            // while fetch 2 is still on its way. With an answer already held, the failure is
            // passed over without a message.
            if (generation != m_generation || m_answer)
                return;
            ui::setLoadFailureDetail(m_failure, ui::RequestRoad::failureText(f));
            m_body->setCurrentWidget(m_failure);
        });
}

void WorkProgressList::setAnswer(const ProjectManagementResponse &answer)
{
    // From here on a failed fetch no longer switches to the failure page, as the error handler
    // checks this member.
    m_answer = answer;
    m_overview->setVisible(answer.showsOverview());
    // The tiles are made anew: the view stays where the user left it (the
    // tile just used in view) and the focus on the tile in the same place.
    const int keptScroll = m_scroll->verticalScrollBar()->value();
    int focusedTile = -1;
    // Focus may sit on a tile or on a child inside it; both count as that tile. Focus within the
    // third tile gives 2, and focus elsewhere leaves -1.
    if (QWidget *f = QApplication::focusWidget())
        for (int i = 0; i < m_tiles.size(); ++i)
            if (m_tiles.at(i) && (m_tiles.at(i) == f || m_tiles.at(i)->isAncestorOf(f)))
                focusedTile = i;
    if (focusedTile >= 0)
        setFocus(Qt::OtherFocusReason); // not handed on through the tiles going away
    m_flow->clearAll();
    m_tiles.clear();
    for (const ProjectStructure &item : answer.activeItems()) {
        auto *tile = new GridList(item, m_context.projectName, m_context.towerName, m_cardsHost);
        // The tile is the sender, so the captured pointer cannot outlive it: the connection goes
        // when the tile is deleted.
        connect(tile, &GridList::tapped, this, [this, tile] { tapTile(tile); });
        connect(tile, &GridList::issueTapped, this, [this, tile] { openIssues(tile); });
        m_flow->addWidget(tile);
        m_tiles << tile;
    }
    m_cardsHost->updateGeometry();
    m_body->setCurrentIndex(1);
    // Laid out now, so the kept place is inside the new range.
    QCoreApplication::sendPostedEvents(m_cardsHost, QEvent::LayoutRequest);
    // The inner host is laid out before the content around it, whose height depends on the host's.
    QCoreApplication::sendPostedEvents(m_scroll->widget(), QEvent::LayoutRequest);
    // The scroll bar clips the value to its range: a kept 900 with a new maximum of 600 ends at
    // 600.
    m_scroll->verticalScrollBar()->setValue(keptScroll);
    // The focus is given back only if this page still holds it, so a widget that took it meanwhile
    // keeps it. When the list has shrunk, say index 4 with three tiles left, the focus stays on
    // the page.
    if (focusedTile >= 0 && focusedTile < m_tiles.size() && hasFocus())
        m_tiles.at(focusedTile)->setFocus(Qt::OtherFocusReason);
    // Sent last, so listeners find the stored answer, the new tiles and the scroll position in
    // place.
    Q_EMIT answerApplied();
}

// The flag is stored as the text "false", not as a boolean. tapTile() calls this just before it
// opens a module whose rule asks for it.
void WorkProgressList::requestPurchaseOrderNavigate()
{
    Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("false"));
}

void WorkProgressList::showSetupDialog(const QString &title)
{
    ui::PlainDialog::show(this, setupDialogText(title));
}

void WorkProgressList::tapTile(GridList *tile)
{
    const ProjectStructure &item = tile->item();
    const QString title = item.titleText();
    if (title.isEmpty())
        return;
    const std::optional<TileRule> rule = tileRuleFor(item);
    // A tile without a rule gets the setup dialog, and so does one whose rule needs a setup that
    // is not done. A rule with needsSetup off skips the isSetupDone() test.
    if (!rule || (rule->needsSetup && !item.isSetupDone())) {
        showSetupDialog(title);
        return;
    }
    // The callback runs when the module closes, by which time this page may have been deleted; the
    // guarded pointer then makes it do nothing.
    QPointer<WorkProgressList> self(this);
    std::function<void()> onClosed;
    if (rule->refreshOnReturn)
        onClosed = [self] {
            if (self)
                self->fetchProjectWorkProgressList();
        };

    if (rule->target == TileRule::Target::Route) {
        // Checked before the redirect flag is written, so a route that cannot be opened leaves the
        // preference untouched. The screen branch below keeps the same order.
        if (!ui::RouteRegistry::instance().contains(rule->route)) {
            showSetupDialog(title);
            return;
        }
        if (rule->writesRedirectFlag)
            requestPurchaseOrderNavigate();
        NotificationArgs args = m_context.toArgs();
        // Set on the local arguments only; m_context stays as it was for the next tap.
        if (rule->supplyNavigation)
            args.response.navigation_flag = QStringLiteral("Project");
        ui::Destination{.kind = ui::Destination::Kind::Route, .route = rule->route, .args = args}.open(std::move(onClosed));
        return;
    }

    if (!rule->screen.isRegistered()) {
        qCInfo(lcProjects).noquote() << "no module screen for the tile" << title;
        showSetupDialog(title);
        return;
    }
    if (rule->writesRedirectFlag)
        requestPurchaseOrderNavigate();
    rule->screen.open(m_context, std::move(onClosed));
}

// Unlike tapTile(), this refetches on every close, without asking a rule, so the tiles can follow
// changes made to the issues. The tile titled "Permissions" has no issue page and ignores the tap.
void WorkProgressList::openIssues(GridList *tile)
{
    if (tile->item().titleText() == QLatin1String("Permissions"))
        return;
    QPointer<WorkProgressList> self(this);
    ui::openScreen(rcc::HubIssuesArgs{.issues = tile->issues()}, m_context, [self] {
        if (self)
            self->fetchProjectWorkProgressList();
    });
}

// No closing callback is passed, so returning from the overview does not refetch; the same holds
// for the team list.
void WorkProgressList::openOverview()
{
    ui::openScreen(budget::OverviewArgs{}, m_context);
}

void WorkProgressList::openTeamList()
{
    ui::Navigator::instance().push(new TeamListView(m_context.projectId, m_context.projectName, m_context.towerName));
}

} // namespace orvane::projects

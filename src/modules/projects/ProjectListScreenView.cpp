/*
 * Shows the user's projects for one role at a time as scrolling cards, and opens a project's tower
 * list or hub on a click. The first showEvent() starts a fetch: startFetch() posts the request,
 * applyAnswer() stores the answer and settles the role, and rebuild() lays out the page from
 * m_loaded, m_empty, m_failed and the window width. Code that changes this state calls rebuild()
 * afterwards, and code that replaces m_projects also sets m_cardsDirty so that the cards are bound
 * again. Each request sent takes a new m_generation, and answers to earlier ones are dropped.
 */
#include "modules/projects/ProjectListScreenView.h"

#include "core/Preferences.h"
#include "core/Version.h"
#include "modules/projects/Artwork.h"
#include "modules/projects/ProjectCard.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/ProjectWidgets.h"
#include "modules/projects/RoleSwitch.h"
#include "modules/projects/UpdateNotice.h"
#include "modules/projects/WorkProgressList.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "modules/chat/Chat.h"
#include "ui/ScreenRegistry.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcProjects, "orvane.projects")

namespace orvane::projects {

namespace {

// The limit itself counts as narrow: a window 600 px wide gets the two-column grid, one of 601 px
// the wide rows.
constexpr int kNarrowWidth = 600;
constexpr int kGridSpacing = 8;

// One value for the whole process, so it applies to every instance of the screen until it is set
// again; an empty optional means applicationVersion() is used.
std::optional<QString> &installedVersionOverride()
{
    static std::optional<QString> v;
    return v;
}

// Anything but the text "1" becomes "0", so a flag preference is written with one of these two
// values whatever the server sends.
QString flagValue(const std::optional<QString> &v) { return textOf(v) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"); }

// A black round floating button with the white chat bubble.
class ChatButton : public QPushButton {
public:
    explicit ChatButton(QWidget *parent) : QPushButton(parent)
    {
        setObjectName(QStringLiteral("chatButton"));
        setAccessibleName(QStringLiteral("Chat"));
        setToolTip(QStringLiteral("Chat"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(56, 56);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::Theme::color(ui::Role::ProjectChatButtonShadow));
        // Shadow and disc are both 52 px circles. The shadow is drawn first and lies 3 px lower,
        // so a thin crescent of it shows below the disc.
        p.drawEllipse(QRectF(rect()).adjusted(2, 4, -2, 0));
        p.setBrush(ui::Theme::color(isDown() ? ui::Role::PrimaryPressed : ui::Role::Primary));
        p.drawEllipse(QRectF(rect()).adjusted(2, 1, -2, -3));
        art::drawChatIcon(p, QRectF(15, 13, 26, 26), ui::Theme::color(ui::Role::OnPrimary));
    }
};

} // namespace

ProjectListScreenView::ProjectListScreenView(Callback callback, QWidget *parent)
    : QWidget(parent), m_callback(std::move(callback))
{
    setObjectName(QStringLiteral("ProjectListScreenView"));
    setAttribute(Qt::WA_StyledBackground, true);
    ui::setLook(this, ui::Look(QStringLiteral("#ProjectListScreenView")).fill(ui::Role::Surface));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page scrolls as a whole: the role switch (and the loading, empty
    // and failure states) above the cards, which only exist for the rows in view.
    m_list = new ui::CardScroller(this);
    m_list->setBackground(Qt::white); // as the page: a scroll moves the pixels
    m_list->setObjectName(QStringLiteral("projectList"));
    m_list->setBindAhead(8);
    // One factory for each of the two layouts, keyed by the card's kind; the setKindOf() function
    // below picks between them.
    for (const ProjectCard::Kind kind : {ProjectCard::Kind::Wide, ProjectCard::Kind::Grid}) {
        m_list->setRowFactory(
            [this, kind](QWidget *parent) {
                auto *card = new ProjectCard(ProjectDetails{}, kind, parent);
                // The record is read at click time and not captured, because a recycled card shows
                // different projects over its life.
                connect(card, &ProjectCard::clicked, this, [this, card] { openProject(card->project()); });
                return card;
            },
            [this](QWidget *card, const QVariant &, int row) {
                // m_projects can shrink before rebuild() gives the list its new row count; a row
                // past the end keeps what it showed.
                if (row < m_projects.size())
                    static_cast<ProjectCard *>(card)->setProject(m_projects.at(row));
            },
            int(kind));
    }
    // Reads m_narrow at call time, so rebuild() sets that member before it makes the list bind its
    // rows again.
    m_list->setKindOf([this](int) { return int(m_narrow ? ProjectCard::Kind::Grid : ProjectCard::Kind::Wide); });
    m_list->setGrid(ui::CardScroller::Grid::cells(145, 24));
    m_list->setSpacing(24);
    outer->addWidget(m_list);

    m_content = new QWidget(m_list->viewport()); // made where it is shown: not restyled again
    m_content->setObjectName(QStringLiteral("projectListContent"));
    ui::setLook(m_content, ui::Look(QStringLiteral("#projectListContent")).fill(ui::Role::Surface));
    auto *col = new QVBoxLayout(m_content);
    col->setContentsMargins(24, 24, 24, 0);
    col->setSpacing(0);

    m_switchRow = new QWidget(m_content);
    auto *switchLine = new QHBoxLayout(m_switchRow);
    switchLine->setContentsMargins(0, 0, 0, 24);
    m_switch = new RoleSwitch(m_switchRow);
    switchLine->addStretch(1);
    switchLine->addWidget(m_switch);
    switchLine->addStretch(1);
    connect(m_switch, &RoleSwitch::segmentChosen, this, &ProjectListScreenView::chooseSegment);
    col->addWidget(m_switchRow);

    m_loadingArea = new QWidget(m_content);
    m_loadingArea->setObjectName(QStringLiteral("loadingArea"));
    auto *loadingLine = new QHBoxLayout(m_loadingArea);
    loadingLine->setContentsMargins(0, 0, 0, 0);
    m_animation = new ui::BusyAnimation(false, m_loadingArea);
    m_animation->setFixedSize(100, 100);
    loadingLine->addWidget(m_animation, 0, Qt::AlignCenter);
    col->addWidget(m_loadingArea, 0, Qt::AlignHCenter);

    m_emptyText = new QLabel(QStringLiteral("No Project Found"), m_content);
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setContentsMargins(40, 40, 40, 40);
    col->addWidget(m_emptyText);
    m_list->setHeader(m_content);

    m_chatButton = new ChatButton(this);
    connect(m_chatButton, &QPushButton::clicked, this, &ProjectListScreenView::openChat);

    // Comes last because rebuild() uses the widgets made above without null checks; only the
    // failure panel, made on first need, is tested there.
    rebuild();
}

ProjectListScreenView::~ProjectListScreenView() = default;

void ProjectListScreenView::setInstalledVersionForTesting(std::optional<QString> version)
{
    installedVersionOverride() = std::move(version);
}

// True means installedVersion is lower than applicationVersion(). A dotted part that is not an
// integer, as in "2.x" or an empty string, gives nullopt, so callers must handle three outcomes.
std::optional<bool> ProjectListScreenView::isUpdateAvailable(const QString &installedVersion)
{
    const QStringList parts = installedVersion.trimmed().split(QLatin1Char('.'));
    for (const QString &part : parts) {
        bool ok = false;
        part.toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return compareVersions(installedVersion.trimmed(), applicationVersion()) < 0;
}

// Tests the button's own hidden flag, so the result also holds while the screen itself is not on
// display.
bool ProjectListScreenView::chatShown() const { return !m_chatButton->isHidden(); }

QList<ProjectCard *> ProjectListScreenView::cards() const { return m_list->cardsOf<ProjectCard>(); }

void ProjectListScreenView::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Show events come again after a hide or a minimise; the guard lets just the first one start
    // the fetch and the version check.
    if (!m_versionChecked) {
        m_versionChecked = true;
        fetchProjectDetails();
        checkVersion();
    }
}

// ---------------------------------------------------------------- fetch

void ProjectListScreenView::fetchProjectDetails()
{
    // Allows this fetch one role move. Retry and the repeat in applyAnswer() go straight to
    // startFetch(), so they keep the count.
    m_roleMoves = 0;
    startFetch();
}

void ProjectListScreenView::startFetch()
{
    const std::optional<QString> mobile = Preferences::instance().getString(PrefKey::mobileNo);
    if (!mobile)
        return; // not signed in: the screen stays in its loading state
    if (m_failed) { // asked again: the animation while it is on its way
        m_failed = false;
        rebuild();
    }
    // Kept with the request because the stored role can change before the answer comes;
    // applyAnswer() compares the two.
    const QString sentRole = SessionService::loginType();
    // If a role switch during request 4 starts request 5, answer 4 finds m_generation at 5 and is
    // dropped, so it cannot overwrite the list of the new role.
    const quint64 generation = ++m_generation;
    FormFields fields;
    fields.set(QStringLiteral("user_id"), *mobile);
    fields.set(QStringLiteral("device_name"), QStringLiteral("IOS"));
    fields.set(QStringLiteral("device_id"), QString());
    fields.set(QStringLiteral("login_type"), sentRole);
    ui::RequestRoad::post(
        this, kGetNewProjectsDetails, fields, ui::RoadOptions::quiet(),
        [this, generation, sentRole](const GetProjectListResponse &r) {
            if (generation != m_generation)
                return; // a later request (role switch, return from the hub) is under way
            applyAnswer(r, sentRole);
        },
        [this, generation](const ui::RoadFailure &f) {
            if (generation != m_generation)
                return;
            if (f.kind == ui::RoadFailure::ServerError) {
                // An error answer with code "1" counts as an empty list: the page shows "No
                // Project Found" and no Retry. Other errors, and bodies that do not parse, fall
                // through to the failure handling below.
                auto parsed = parseEnvelope<GetProjectListResponse>(f.body);
                if (parsed && errorCodeOf(parsed.value()) == QLatin1String("1")) {
                    m_projects.clear();
                    m_cardsDirty = true;
                    m_loaded = true;
                    m_empty = true;
                    rebuild();
                    return;
                }
            }
            // What shows stays; with nothing shown yet, Retry instead of an endless animation.
            if (!m_loaded)
                showFailure(ui::RequestRoad::failureText(f));
        });
}

void ProjectListScreenView::showFailure(const QString &why)
{
    // The panel is built on the first failure and reused, with a new detail text each time. It
    // sits right below the loading area, and rebuild() shows at most one of the two.
    if (!m_failure) {
        QPushButton *retry = nullptr;
        m_failure = ui::loadFailurePanel(QStringLiteral("The projects could not be loaded."), m_content, &retry);
        m_failure->setObjectName(QStringLiteral("projectListFailure"));
        static_cast<QVBoxLayout *>(m_content->layout())->insertWidget(m_content->layout()->indexOf(m_loadingArea) + 1, m_failure);
        connect(retry, &QPushButton::clicked, this, &ProjectListScreenView::startFetch);
    }
    ui::setLoadFailureDetail(m_failure, why);
    m_failed = true;
    rebuild();
}

// The order matters: the answer is stored, the role is settled and written, the preferences go
// out, and only then is the list shown or fetched again.
void ProjectListScreenView::applyAnswer(const GetProjectListResponse &r, const QString &sentRole)
{
    m_chat = textOf(r.developer_chat_active);
    m_projects = r.project_details;
    m_cardsDirty = true;
    m_myContracts = r.contractor_active;
    m_group = r.group_flag;
    m_supplier = r.supplier_active;
    m_accountManagement = r.account_mag_active;
    m_orderHistory = r.order_history_tab_active;
    m_masterDashboard = r.master_dashboard_flag;
    m_roles = RoleRules::fromFlags(textOf(r.is_developer), textOf(r.is_consultant), textOf(r.is_contractor));
    // Without user details, the name, picture, designation and acquisition tab of an earlier
    // answer are kept.
    if (!r.user_details.isEmpty()) {
        const UserDetails &user = r.user_details.first();
        m_userName = user.user_name;
        m_userProfile = textOf(user.user_profile);
        m_designation = textOf(user.desingnation);
        m_acquisitionTab = textOf(r.acquisition_tab);
    }

    // The role rules: a role chosen here is kept while the user holds it,
    // otherwise the first held role is taken.
    if (!m_chosenRole.isEmpty() && !m_roles.roles().contains(m_chosenRole))
        m_chosenRole.clear();
    const QString role = m_roles.decide(m_chosenRole);
    // A negative position, for a role without a segment, selects the first segment.
    m_selectedSegment = qMax(0, m_roles.positionOf(role));
    if (!role.isEmpty())
        Preferences::instance().setString(PrefKey::loginType, role);

    updateForDeveloperConsultant();

    // Suppose the request went out for role X, which the user no longer holds, and decide() gives
    // Y: the list is fetched once more for Y. The count stops a loop, because a second answer that
    // moves the role again is shown as it is.
    if (!role.isEmpty() && role != sentRole && m_roleMoves == 0) {
        // This answer lists the projects of the role the request was sent
        // with; fetch those of the role now stored before showing any.
        ++m_roleMoves;
        qCInfo(lcProjects) << "role moved by the answer; fetching the list for the stored role";
        // m_projects already holds the other role's list; with m_loaded false, rebuild() gives the
        // scroller no rows, so none of it shows.
        m_loaded = false;
        rebuild();
        startFetch();
        return;
    }
    m_loaded = true;
    m_empty = false;
    rebuild();
}

// Runs for each answer applied, including one whose list is about to be fetched again, so the
// callback and the signal can come twice in one load.
void ProjectListScreenView::updateForDeveloperConsultant()
{
    Preferences &prefs = Preferences::instance();
    const auto writeText = [&prefs](const QString &key, const QString &value) {
        // An empty text leaves the stored value in place, unlike the flags below, which are
        // overwritten each time.
        if (!value.isEmpty())
            prefs.setString(key, value);
    };
    writeText(PrefKey::userName, m_userName);
    writeText(PrefKey::acquisitionTab, m_acquisitionTab);
    writeText(PrefKey::desingnation, m_designation);
    writeText(PrefKey::userProfile, m_userProfile);
    prefs.setString(PrefKey::mycontract, flagValue(m_myContracts));
    prefs.setString(PrefKey::groupFlag, flagValue(m_group));
    prefs.setString(PrefKey::accountmanagment, flagValue(m_accountManagement));
    prefs.setString(PrefKey::statusofsupply, flagValue(m_supplier));
    prefs.setString(PrefKey::masterDashboardFlag, flagValue(m_masterDashboard));
    prefs.setString(PrefKey::orderhistory, flagValue(m_orderHistory));
    if (m_callback)
        m_callback();
    Q_EMIT preferencesUpdated();
}

void ProjectListScreenView::chooseSegment(int index)
{
    // An index without a role changes nothing, neither the selection nor the stored role.
    const QString role = m_roles.roleAt(index);
    if (role.isEmpty())
        return;
    m_selectedSegment = index;
    m_loaded = false;
    m_chosenRole = role;
    // Stored before the fetch starts, since the request is made for the stored role.
    Preferences::instance().setString(PrefKey::loginType, role);
    rebuild();
    fetchProjectDetails();
}

// ---------------------------------------------------------------- navigation

void ProjectListScreenView::openProject(const ProjectDetails &project)
{
    // Returning from the tower list leaves this page as it was, as that push has no return
    // handler; returning from the hub fetches the projects again.
    if (project.opensTowerList()) {
        ui::Navigator::instance().push(new ProjectTowarList(textOf(project.project_id), textOf(project.project_name)));
        return;
    }
    // This screen may be destroyed while the hub is open; the guarded pointer is then null and the
    // return handler does nothing.
    QPointer<ProjectListScreenView> self(this);
    ui::Navigator::instance().push(new WorkProgressList(project.hubContext()), [self](const QVariant &) {
        if (!self)
            return;
        // The old cards go and the animation shows at once, before the new request is sent. A
        // failure of that request then finds m_loaded false and brings up Retry.
        self->m_projects.clear();
        self->m_cardsDirty = true;
        self->m_loaded = false;
        self->rebuild();
        self->fetchProjectDetails();
    });
}

void ProjectListScreenView::openChat()
{
    // The chat module registers its screen; without it nothing opens.
    ui::openScreen(chat::ChatArgs{}, ProjectContext::sideMenu());
}

void ProjectListScreenView::checkVersion()
{
    const QString installed = installedVersionOverride().value_or(applicationVersion());
    const std::optional<bool> older = isUpdateAvailable(installed);
    // The notice needs a definite true; a version that cannot be read counts as no update.
    if (older && *older)
        UpdateNotice::show(this, applicationVersion(), installed);
}

// ---------------------------------------------------------------- view

void ProjectListScreenView::rebuild()
{
    // The width of the window decides, not that of this widget, so the layout follows the window
    // even where the page fills just part of it.
    const bool narrow = window() && window()->width() <= kNarrowWidth;
    const int margin = narrow ? 16 : 24;
    m_content->layout()->setContentsMargins(margin, margin, margin, 0);
    m_switchRow->layout()->setContentsMargins(0, 0, 0, margin);
    m_list->setPadding(QMargins(margin, 0, margin, margin));

    m_switch->setSegments(m_roles.segments());
    m_switch->setCurrentIndex(m_selectedSegment);
    m_switchRow->setVisible(m_roles.switchShown());

    m_loadingArea->setVisible(!m_loaded && !m_failed);
    if (m_failure)
        m_failure->setVisible(!m_loaded && m_failed);
    // Window height less 100, but at least 160: a window 800 px high gives 700, one 200 px high
    // gives 160.
    m_loadingArea->setFixedSize(500, qMax(160, (window() ? window()->height() : height()) - 100));

    QFont f(ui::appFontFamily());
    f.setPixelSize(16);
    f.setBold(!narrow);
    m_emptyText->setFont(f);
    m_emptyText->setVisible(m_loaded && m_empty);

    // The cards: a two-column grid in a narrow window, rows of 145 px cards
    // otherwise. Crossing the width only binds the cards in view again.
    const bool showCards = m_loaded && !m_empty;
    const bool narrowChanged = narrow != m_narrow;
    if (narrowChanged) {
        // Set before the list binds again below, because the kind function reads it to choose
        // between wide and grid cards.
        m_narrow = narrow;
        m_list->setGrid(narrow ? ui::CardScroller::Grid::shared([](int) { return 2; }, kGridSpacing)
                               : ui::CardScroller::Grid::cells(145, 24));
        m_list->setSpacing(narrow ? kGridSpacing : 24);
    }
    const int rows = showCards ? int(m_projects.size()) : 0;
    // The dirty flag covers equal counts: 12 projects replaced by 12 others must still be bound
    // again. When only the layout changed, the records are the same, so the scroll position is
    // kept.
    if (m_cardsDirty || rows != m_list->rowCount()) {
        m_cardsDirty = false;
        m_list->setRowCount(rows);
    } else if (narrowChanged) {
        m_list->setRowCount(rows, ui::CardScroller::Scroll::Keep);
    }
    m_chatButton->setVisible(m_chat == QLatin1String("1"));
    placeChatButton();
}

void ProjectListScreenView::placeChatButton()
{
    const int margin = 24;
    // Keeps the button 24 px from the right and bottom edges: in an 800 x 600 page its corner
    // lands at 720, 520.
    m_chatButton->move(width() - m_chatButton->width() - margin, height() - m_chatButton->height() - margin);
    // The list is a sibling that fills the page, so the button has to be raised to stay on top of
    // it.
    m_chatButton->raise();
}

void ProjectListScreenView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Margins, loading area and chat button follow each resize; the list's grid and rows stay
    // untouched unless the narrow limit is crossed or new rows are waiting.
    rebuild();
}

} // namespace orvane::projects

/*
 * Shows the signed-in shell: one page area, steered by a menu column on wide windows and by an app
 * bar with a drawer on narrow ones. Both menus are built from allEntries, filtered by flags that
 * fetchUserDetails copies from Preferences into m_state. Page changes go through jumpTo, which
 * makes the page if needed, drops the one being left and moves the selection along. Changes in
 * Preferences are gathered into one refresh on the next turn of the event loop, except during a
 * logout. Resizing ends in applyLayout, which picks between the two layouts.
 */
#include "SideMenuScreen.h"

#include "CmsPageHtml.h"
#include "MyProfileView.h"
#include "SessionStore.h"
#include "Widgets.h"
#include "core/NotificationArgs.h"
#include "core/Preferences.h"
#include "modules/accounts/Accounts.h"
#include "modules/budget/Budget.h"
#include "modules/contracts/Contracts.h"
#include "modules/excavation/Excavation.h"
#include "modules/legal/Legal.h"
#include "modules/notifications/Notifications.h"
#include "modules/projects/Projects.h"
#include "modules/purchase/Purchase.h"
#include "ui/Navigator.h"
#include "ui/Alerts.h"
#include "ui/FocusOrder.h"
#include "ui/FocusRing.h"
#include "ui/ScreenRegistry.h"
#include "ui/kit/Kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcSigninUi)

namespace orvane::signin {

using ui::AppText;

namespace {

// A wide-menu entry: icon and title, the selected one highlighted.
class MenuEntryButton : public QPushButton {
public:
    MenuEntryButton(const QString &text, art::Icon icon, QWidget *parent) : QPushButton(text, parent), m_icon(icon)
    {
        // The shared sheet finds the entries by this object name, so it must match the selector in
        // menuEntryLook.
        setObjectName(QStringLiteral("menuEntry"));
        setCursor(Qt::PointingHandCursor);
        // A click must not toggle the button by itself. The highlight follows the screen's
        // selection, which updateSelectionLook hands out.
        setCheckable(false);
        setMinimumHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setIconSize(QSize(22, 22));
        setSelected(false);
    }
    // The look comes from the entries' one look (menuEntryLook), by the
    // "selectedLook" property: one sheet for all entries instead of one each.
    void setSelected(bool selected)
    {
        // m_iconSet lets the constructor's first call through. The look starts as false and is set
        // to false, so without it the button would never get its first icon.
        const bool changed = m_selectedLook != selected || !m_iconSet;
        m_selectedLook = selected;
        if (!changed)
            return;
        m_iconSet = true;
        // The sheet's text colour does not reach an icon, so the icon is made again in the ink
        // that suits the new state.
        setIcon(art::icon(m_icon, ui::Theme::color(selected ? ui::Role::OnPrimary : ui::Role::StrongInk), 22));
        setProperty("selectedLook", selected);
        // A style sheet tests a property when the widget is polished, so changing it later has no
        // effect until the widget is polished again. A button not yet polished picks the value up
        // by itself.
        if (testAttribute(Qt::WA_WState_Polished)) {
            style()->unpolish(this);
            style()->polish(this);
            update();
        }
    }
    bool isSelectedLook() const { return m_selectedLook; }

private:
    art::Icon m_icon;
    bool m_selectedLook = false;
    bool m_iconSet = false;
};

// The wide menu's entries: plain, hovered, and the selected one in black.
QList<ui::Look> menuEntryLook()
{
    ui::ButtonShape shape = ui::LinkButton::defaultShape()
                                .corners(8)
                                .pad(0, 14)
                                .alignLeft()
                                .caption(ui::Theme::Size::Field)
                                .inAppFamily()
                                .hover(ui::Role::SignInMenuHover)
                                .whenProperty(QStringLiteral("selectedLook"), ui::Role::Primary, ui::Role::OnPrimary,
                                              ui::Theme::Weight::SemiBold);
    // The selector names the buttons, not the widget that carries the sheet. The look is set once
    // on their container and also reaches entries made later.
    shape.selector = QStringLiteral("QPushButton#menuEntry");
    return ui::LinkButton::look(shape, ui::Role::StrongInk);
}

// Makes the row's look only; the caller connects the click. The logout row differs in its ink,
// which is used for the icon and the text alike.
QPushButton *drawerRow(const QString &text, art::Icon icon, bool isLogout, QWidget *parent)
{
    // The leading spaces keep the title clear of its icon.
    auto *b = new QPushButton(QStringLiteral("    ") + text, parent);
    b->setObjectName(QStringLiteral("drawerRow"));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(48);
    const ui::Role ink = isLogout ? ui::Role::Danger : ui::Role::SignInDrawerInk;
    const QColor c = ui::Theme::color(ink);
    b->setIcon(art::icon(icon, c, 24));
    b->setIconSize(QSize(24, 24));
    ui::setLook(b, ui::LinkButton::look(ui::LinkButton::defaultShape()
                                            .corners(-1)
                                            .pad(0, 16)
                                            .alignLeft()
                                            .caption(ui::Theme::Size::Field, ui::Theme::Weight::Medium)
                                            .hover(ui::Role::Tint),
                                        ink));
    return b;
}

// The drawer's scrim: a tap outside the panel closes it.
class DrawerScrim : public QWidget {
public:
    explicit DrawerScrim(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("drawer")); }
    std::function<void()> onOutside;
    // Lets the scrim tell a tap on the panel from one beside it. While it is null, every press
    // counts as outside.
    QWidget *panel = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), ui::Theme::color(ui::Role::SignInDrawerScrim));
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // A press on the panel that no child takes is passed up to the scrim, so arriving here
        // does not yet mean the tap was outside. The position is in the scrim's coordinates, the
        // same as the panel's geometry.
        const bool onPanel = panel && panel->geometry().contains(e->position().toPoint());
        if (!onPanel && onOutside)
            onOutside();
        // Accepting stops the press from travelling on to the screen that owns the drawer.
        e->accept();
    }
};

// Paints its own background and a two-pixel line at the bottom. At the height of 56 the line fills
// rows 54 and 55, which the bar's layout keeps free with its bottom margin of 2.
class WhiteAppBar : public QWidget {
public:
    explicit WhiteAppBar(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("appBar")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // elevation 1: a soft line under the bar
        p.fillRect(QRect(0, height() - 2, width(), 1), ui::Theme::color(ui::Role::SignInBarShadow));
        p.fillRect(QRect(0, height() - 1, width(), 1), ui::Theme::color(ui::Role::SignInBarSoftShadow));
    }
};

} // namespace

// The one source for both menus, in the order they are shown. An empty flag key means the entry is
// always shown; otherwise the stored flag decides. The first icon is for the wide menu and the
// second for the drawer, and Project Vault uses two different ones. The Logout entry must stay in
// the list, because fillDrawer uses it without a test.
const QList<SideMenuScreen::Entry> &SideMenuScreen::allEntries()
{
    using I = art::Icon;
    static const QList<Entry> entries = {
        {QStringLiteral("Master Dashboard"), MasterDashboardPage, PrefKey::masterDashboardFlag, I::Dashboard, I::Dashboard},
        {QStringLiteral("My Projects"), ProjectListPage, {}, I::Home, I::Home},
        {QStringLiteral("My Contracts"), ContractsPage, PrefKey::mycontract, I::SaveAs, I::SaveAs},
        {QStringLiteral("Account Management"), AccountManagementPage, PrefKey::accountmanagment, I::Ballot, I::Ballot},
        {QStringLiteral("Status of Supplies"), StatusOfSupplyPage, PrefKey::statusofsupply, I::Shipping, I::Shipping},
        {QStringLiteral("Notifications"), NotificationsPage, {}, I::Notifications, I::Notifications},
        {QStringLiteral("Order History"), OrderHistoryPage, PrefKey::orderhistory, I::ListAlt, I::ListAlt},
        {QStringLiteral("Project Vault"), VaultPage, PrefKey::acquisitionTab, I::Notifications, I::Folder},
        {QStringLiteral("About Us"), AboutUsPage, {}, I::Info, I::Info},
        {QStringLiteral("Logout"), logoutEntry, {}, I::ExitToApp, I::Logout},
    };
    return entries;
}

// Maps a page number to the screen to open there. It reads m_state for the contracts page, so the
// state must be loaded first. About Us and the profile are not listed because createPage builds
// them itself.
ui::ScreenDoor SideMenuScreen::screenOf(int page) const
{
    switch (page) {
    case ProjectListPage: return projects::ProjectListArgs{};
    case ContractsPage:
        // The categories for a user in contract groups, else every contractor.
        if (m_state.groupFlag == QLatin1String("1"))
            return contracts::ContractCategoriesArgs{};
        return contracts::ContractorsArgs{};
    case AccountManagementPage: return accounts::AccountManagementArgs{};
    case StatusOfSupplyPage: return purchase::SupplyStatusArgs{};
    case OrderHistoryPage: return excavation::OrderHistoryArgs{};
    case NotificationsPage: return notifications::NotificationListArgs{};
    case VaultPage: return legal::VaultArgs{};
    case MasterDashboardPage: return budget::MasterDashboardArgs{};
    default: return {};
    }
}

// Builds both layouts at once, and applyLayout later shows the one that fits. The order at the end
// matters: the stored state is read before the first page is opened, since the menus and the
// choice of contracts screen depend on it.
SideMenuScreen::SideMenuScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SideMenuScreen"));
    auto *root = whitePage(this);

    // Narrow layout: app bar with the menu button.
    m_appBar = new WhiteAppBar(this);
    m_appBar->setFixedHeight(56);
    auto *barLay = new QHBoxLayout(m_appBar);
    barLay->setContentsMargins(8, 0, 16, 2);
    auto *menuButton = new QPushButton(m_appBar);
    menuButton->setObjectName(QStringLiteral("menuButton"));
    menuButton->setAccessibleName(QStringLiteral("Open navigation menu"));
    menuButton->setIcon(art::icon(art::Icon::Menu, Qt::black, 24));
    menuButton->setIconSize(QSize(24, 24));
    menuButton->setFixedSize(44, 44);
    menuButton->setCursor(Qt::PointingHandCursor);
    ui::setLook(menuButton, iconPushButtonLook(22, ui::Role::Ink, ui::Role::SignInMenuButtonHover));
    connect(menuButton, &QPushButton::clicked, this, &SideMenuScreen::openDrawer);
    ui::FocusOrder::markNavigation(menuButton);
    barLay->addWidget(menuButton);
    AppText::Style ts;
    ts.fontSize = 20;
    ts.weight = 700;
    barLay->addWidget(new AppText(QStringLiteral("Orvane"), ts, m_appBar), 1);
    root->addWidget(m_appBar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    root->addLayout(body, 1);

    // Wide layout: the menu column.
    m_menuColumn = new QWidget(this);
    m_menuColumn->setObjectName(QStringLiteral("menuColumn"));
    m_menuColumn->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_menuColumn, ui::Look(QStringLiteral("#menuColumn"))
                                  .fill(ui::Role::Surface)
                                  .border(QStringLiteral("right"), 1, ui::Role::SignInMenuBorder));
    // Tab goes through the page first (the project cards), then the menu.
    ui::FocusOrder::markNavigation(m_menuColumn);
    auto *colLay = new QVBoxLayout(m_menuColumn);
    colLay->setContentsMargins(0, 0, 1, 0); // room for the border line
    colLay->setSpacing(0);
    auto *scroll = new QScrollArea(m_menuColumn);
    m_menuScroll = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *menuContent = new QWidget;
    // The filter waits for this widget's layout requests, which tell that the entries may need a
    // different column width.
    menuContent->installEventFilter(this);
    menuContent->setObjectName(QStringLiteral("menuContent"));
    ui::setLook(menuContent, ui::Look(QStringLiteral("#menuContent")).fill(ui::Role::Surface));
    auto *menuLay = new QVBoxLayout(menuContent);
    menuLay->setContentsMargins(0, 0, 0, 12);
    menuLay->setSpacing(0);
    m_header = new QWidget(menuContent);
    m_header->setObjectName(QStringLiteral("menuHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    // A plain widget has no clicked signal, so eventFilter turns a mouse release on the header
    // into opening the profile.
    m_header->installEventFilter(this);
    ui::FocusRing::makeTappable(m_header, [this] { openProfile(); }); // the keyboard's way to the profile
    m_headerLay = new QVBoxLayout(m_header);
    m_headerLay->setContentsMargins(0, 0, 0, 0);
    m_headerLay->setSpacing(0);
    menuLay->addWidget(m_header);
    m_wideEntries = new QWidget(menuContent);
    ui::setLook(m_wideEntries, menuEntryLook());
    auto *entriesLay = new QVBoxLayout(m_wideEntries);
    entriesLay->setContentsMargins(10, 0, 10, 0);
    entriesLay->setSpacing(4);
    menuLay->addWidget(m_wideEntries);
    menuLay->addStretch();
    scroll->setWidget(menuContent);
    colLay->addWidget(scroll);
    body->addWidget(m_menuColumn);

    // The page area: pages change only through the menu.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pageArea"));
    // An empty page to fall back on when a screen cannot be made, so the area does not go on
    // showing something else.
    m_blank = new QWidget(m_pages);
    m_pages->addWidget(m_blank);
    body->addWidget(m_pages, 1);

    // The drawer, over everything, closed at first.
    auto *scrim = new DrawerScrim(this);
    scrim->onOutside = [this] { closeDrawer(); };
    m_drawer = scrim;
    m_drawer->hide();
    // The panel is a child of the scrim and is in no layout. openDrawer and applyLayout set its
    // geometry by hand.
    m_drawerPanel = new QWidget(m_drawer);
    scrim->panel = m_drawerPanel;
    m_drawerPanel->setObjectName(QStringLiteral("drawerPanel"));
    m_drawerPanel->setAutoFillBackground(true);
    ui::setLook(m_drawerPanel, ui::Look(QStringLiteral("#drawerPanel")).fill(ui::Role::Surface));
    auto *panelLay = new QVBoxLayout(m_drawerPanel);
    panelLay->setContentsMargins(0, 0, 0, 0);
    panelLay->setSpacing(0);
    m_drawerHeader = new QWidget(m_drawerPanel);
    m_drawerHeader->setObjectName(QStringLiteral("drawerHeader"));
    m_drawerHeader->setFixedHeight(200);
    ui::setLook(m_drawerHeader, ui::Look(QStringLiteral("#drawerHeader")).fill(ui::Role::Primary));
    m_drawerHeader->setAttribute(Qt::WA_StyledBackground);
    // Only installs the layout. fillDrawer fetches it with layout() and fills it, so it must exist
    // and must be a QVBoxLayout.
    new QVBoxLayout(m_drawerHeader);
    panelLay->addWidget(m_drawerHeader);
    auto *rowsScroll = new QScrollArea(m_drawerPanel);
    rowsScroll->setFrameShape(QFrame::NoFrame);
    rowsScroll->setWidgetResizable(true);
    m_drawerRows = new QWidget;
    m_drawerRows->setObjectName(QStringLiteral("drawerRows"));
    ui::setLook(m_drawerRows, ui::Look(QStringLiteral("#drawerRows")).fill(ui::Role::Surface));
    auto *rowsLay = new QVBoxLayout(m_drawerRows);
    rowsLay->setContentsMargins(0, 8, 0, 8);
    rowsLay->setSpacing(0);
    rowsScroll->setWidget(m_drawerRows);
    panelLay->addWidget(rowsScroll, 1);

    // The project list (and anything else) writes the flags; follow them.
    connect(&Preferences::instance(), &Preferences::changed, this, [this](const QString &key) {
        static const QStringList watched = {PrefKey::userName, PrefKey::desingnation, PrefKey::profileImg,
                                            PrefKey::userProfile, PrefKey::groupFlag, PrefKey::mycontract,
                                            PrefKey::accountmanagment, PrefKey::statusofsupply,
                                            PrefKey::masterDashboardFlag, PrefKey::orderhistory, PrefKey::acquisitionTab};
        if (SessionStore::signingOut())
            return; // the shell stays as it was until the sign-in road replaces it
        // An empty key counts as a change to everything. Other keys matter only when the menus or
        // the headers show them or the contracts page depends on them.
        if (key.isEmpty() || watched.contains(key))
            scheduleRefresh();
    });

    // Must come before jumpTo. It loads the flags and the grouping and also makes the wide menu's
    // buttons.
    fetchUserDetails();
    // The first page; without a project list in this build the area stays blank.
    m_pages->setCurrentWidget(m_blank);
    // Set by hand because jumpTo leaves the selection alone when no screen can be made. My
    // Projects is then still highlighted over the blank area.
    m_selected = ProjectListPage;
    jumpTo(ProjectListPage);
    updateSelectionLook();
    applyLayout();
}

SideMenuScreen::~SideMenuScreen() = default;

// A flag missing from the map counts as off, so a flagged entry stays hidden until its flag is
// known to be set.
bool SideMenuScreen::entryShown(const Entry &e) const
{
    return e.flagKey.isEmpty() || m_state.flags.value(e.flagKey, false);
}

QStringList SideMenuScreen::visibleEntries() const
{
    QStringList out;
    for (const Entry &e : allEntries())
        if (entryShown(e))
            out << e.text;
    return out;
}

// Counts shown entries only, so the result moves with the flags. With no flags set, My Projects is
// 0 and Notifications is 1; turning on the master dashboard makes them 1 and 2. A page without a
// shown entry gives nothing.
std::optional<int> SideMenuScreen::menuIndexForPage(int page) const
{
    int i = 0;
    for (const Entry &e : allEntries()) {
        if (!entryShown(e))
            continue;
        if (e.page == page)
            return i;
        ++i;
    }
    return std::nullopt;
}

// Gives -1 when nothing is selected and also when the selected entry has since been hidden.
int SideMenuScreen::selectedEntry() const
{
    if (!m_selected)
        return -1;
    return menuIndexForPage(*m_selected).value_or(-1);
}

void SideMenuScreen::fetchUserDetails()
{
    const Preferences &prefs = Preferences::instance();
    // The new state is gathered beside the old one so that the two can be compared before m_state
    // is replaced.
    UserState s;
    s.userName = prefs.stringOr(PrefKey::userName);
    // Keeps a designation that was never stored apart from one stored as an empty string.
    if (prefs.contains(PrefKey::desingnation))
        s.designation = prefs.stringOr(PrefKey::desingnation);
    s.profileImg = prefs.stringOr(PrefKey::profileImg);
    s.userProfile = prefs.stringOr(PrefKey::userProfile);
    for (const Entry &e : allEntries())
        if (!e.flagKey.isEmpty())
            s.flags.insert(e.flagKey, prefs.flag(e.flagKey));
    s.groupFlag = prefs.stringOr(PrefKey::groupFlag, QStringLiteral("0"));

    // The contracts page depends on the grouping; a change makes it anew.
    const bool groupingChanged = m_loaded && s.groupFlag != m_state.groupFlag;
    // The project list stores the flags again at every load: the wide menu is
    // made anew only when an entry comes or goes.
    const bool entriesChanged = !m_loaded || s.flags != m_state.flags;
    // Stored before the contracts page is made again, because screenOf reads the grouping from
    // m_state. With the old state it would open the old screen once more.
    m_state = s;
    m_loaded = true;
    if (groupingChanged && m_pageWidgets.value(ContractsPage)) {
        // Taken out of the map first; otherwise jumpTo would find the old widget and show it
        // again. If the page was on show and cannot be made anew, the blank page takes its place.
        QWidget *old = m_pageWidgets.take(ContractsPage);
        m_pages->removeWidget(old);
        old->deleteLater();
        if (m_currentPage == ContractsPage && !jumpTo(ContractsPage))
            m_pages->setCurrentWidget(m_blank);
    }
    rebuildHeader();
    if (entriesChanged)
        rebuildWideMenu();
    rebuildDrawer(); // its header shows the name too; made when next opened
}

// Several keys written in a row lead to one refresh: the first queues it and the others find
// m_refreshQueued set. The refresh runs after the code that is writing has returned, so it reads
// the finished set of values.
void SideMenuScreen::scheduleRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh runs, so that a change made during it can queue another one.
        m_refreshQueued = false;
        refreshFlags();
    });
}

// The selection is matched to the current page afterwards, since the refresh may have shown or
// hidden that page's entry.
void SideMenuScreen::refreshFlags()
{
    fetchUserDetails();
    syncSideMenuToPage(m_currentPage);
}

void SideMenuScreen::rebuildHeader()
{
    ui::clearLayout(m_headerLay);
    m_headerLay->addSpacing(25);
    auto *avatar = new ProfileAvatar(ProfileAvatar::Look::Header, m_header);
    avatar->setFileName(m_state.profileImg);
    m_headerLay->addWidget(avatar, 0, Qt::AlignHCenter);
    m_headerLay->addSpacing(10);
    AppText::Style s;
    s.fontSize = 16;
    s.align = Qt::AlignCenter;
    // Empty parts are skipped altogether, so a user without a designation gets no blank line.
    for (const QString &t : {m_state.userName, m_state.designation.value_or(QString()), m_state.userProfile})
        if (!t.isEmpty()) {
            auto *label = new AppText(t, s, m_header);
            // Lets clicks on the text fall through to the header, where the event filter waits for
            // them.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_headerLay->addWidget(label);
        }
    m_headerLay->addSpacing(10);
    auto *divider = new QFrame(m_header);
    divider->setFixedHeight(1);
    ui::setLook(divider, ui::Look().fill(ui::Role::SignInMenuDivider));
    auto *divRow = new QHBoxLayout;
    divRow->setContentsMargins(8, 0, 8, 0);
    divRow->addWidget(divider);
    m_headerLay->addLayout(divRow);
    m_headerLay->addSpacing(10);
}

void SideMenuScreen::rebuildWideMenu()
{
    auto *lay = static_cast<QVBoxLayout *>(m_wideEntries->layout());
    ui::clearLayout(lay);
    // The layout has just been cleared of the old buttons, so the list must not keep pointers to
    // them.
    m_wideButtons.clear();
    for (const Entry &e : allEntries()) {
        if (!entryShown(e))
            continue;
        auto *b = new MenuEntryButton(e.text, e.icon, m_wideEntries);
        // updateSelectionLook reads this number back to find the button of the selected page.
        b->setProperty("page", e.page);
        connect(b, &QPushButton::clicked, this, [this, e] { chooseEntry(e); });
        lay->addWidget(b);
        m_wideButtons << b;
    }
    // New buttons start unselected, so the highlight has to be handed out again after each
    // rebuild.
    updateSelectionLook();
}

// The drawer (the narrow layout's menu) is closed at first and on a wide
// window never opens: its header and rows are made when it is first opened
// (or asked for), and made anew after a change only when it is open then.
void SideMenuScreen::rebuildDrawer()
{
    m_drawerStale = true;
    if (drawerOpen())
        fillDrawer();
}

// Fills the drawer on demand, so a caller never gets stale rows even if the drawer was never
// opened. The const_cast is needed because this getter is const while filling changes the widgets.
QWidget *SideMenuScreen::drawer() const
{
    if (m_drawerStale)
        const_cast<SideMenuScreen *>(this)->fillDrawer();
    return m_drawer;
}

void SideMenuScreen::fillDrawer()
{
    m_drawerStale = false;
    // The drawer's header: black band, white avatar, name ("User" when none), designation.
    QLayout *dl = m_drawerHeader->layout();
    ui::clearLayout(dl);
    auto *dlay = static_cast<QVBoxLayout *>(dl);
    dlay->setContentsMargins(16, 16, 16, 16);
    dlay->setSpacing(0);
    dlay->addStretch();
    auto *dAvatar = new ProfileAvatar(ProfileAvatar::Look::Drawer, m_drawerHeader);
    dAvatar->setFileName(m_state.profileImg);
    dlay->addWidget(dAvatar, 0, Qt::AlignHCenter);
    dlay->addSpacing(12);
    AppText::Style ns;
    ns.fontSize = 18;
    ns.weight = 700;
    ns.color = ui::Theme::color(ui::Role::OnPrimary);
    ns.align = Qt::AlignCenter;
    dlay->addWidget(new AppText(m_state.userName.isEmpty() ? QStringLiteral("User") : m_state.userName, ns, m_drawerHeader));
    if (m_state.designation && !m_state.designation->isEmpty()) {
        AppText::Style ds;
        ds.fontSize = 14;
        ds.color = ui::Theme::color(ui::Role::SignInDrawerDesignation);
        ds.align = Qt::AlignCenter;
        dlay->addSpacing(4);
        dlay->addWidget(new AppText(*m_state.designation, ds, m_drawerHeader));
    }
    dlay->addStretch();

    auto *lay = static_cast<QVBoxLayout *>(m_drawerRows->layout());
    ui::clearLayout(lay);
    // Logout is set aside in the loop and added last, under the divider. The pointer leads into
    // the static list and stays valid after the loop.
    const Entry *logout = nullptr;
    for (const Entry &e : allEntries()) {
        if (e.page == logoutEntry) {
            logout = &e;
            continue;
        }
        if (!entryShown(e))
            continue;
        QPushButton *row = drawerRow(e.text, e.drawerIcon, false, m_drawerRows);
        const int page = e.page;
        connect(row, &QPushButton::clicked, this, [this, page] {
            // _navigateAndClose: close the drawer, then jump.
            closeDrawer();
            // Goes straight to jumpTo without looking for Logout, which has its own row below and
            // never gets this handler.
            jumpTo(page);
        });
        lay->addWidget(row);
    }
    auto *divider = new QFrame(m_drawerRows);
    divider->setFixedHeight(1);
    ui::setLook(divider, ui::Look().fill(ui::Role::Divider));
    lay->addSpacing(4);
    lay->addWidget(divider);
    lay->addSpacing(4);
    QPushButton *out = drawerRow(logout->text, logout->drawerIcon, true, m_drawerRows);
    connect(out, &QPushButton::clicked, this, [this] {
        closeDrawer();
        showLogoutDialog();
    });
    lay->addWidget(out);
    lay->addStretch();
}

void SideMenuScreen::updateSelectionLook()
{
    // The cast holds because rebuildWideMenu puts nothing but MenuEntryButton objects into this
    // list. Without a selection all entries are drawn plain.
    for (QPushButton *b : std::as_const(m_wideButtons))
        static_cast<MenuEntryButton *>(b)->setSelected(m_selected && b->property("page").toInt() == *m_selected);
}

void SideMenuScreen::chooseEntry(const Entry &e)
{
    if (e.page == logoutEntry) {
        // Logout takes the highlight while the page on show stays the same. The next
        // syncSideMenuToPage gives the highlight back to the page's own entry. Returning here
        // matters, as jumpTo would treat the number as a page.
        m_selected = logoutEntry;
        updateSelectionLook();
        showLogoutDialog();
        return;
    }
    // An entry whose module is not part of this build opens nothing.
    jumpTo(e.page);
}

// Makes the page, adds it to the stack and files it under its number. The two pages made here
// without a parent get one from addWidget. On failure nothing is filed, so the next visit tries
// again.
QWidget *SideMenuScreen::createPage(int page)
{
    QWidget *w = nullptr;
    switch (page) {
    case AboutUsPage:
        w = new CmsPageHtml(QStringLiteral("1"), QStringLiteral("SideMenu"));
        break;
    case ProfilePage:
        w = new MyProfileView;
        break;
    default: {
        const ui::ScreenDoor door = screenOf(page);
        w = door.create(ProjectContext::sideMenu(), m_pages);
        if (!w) {
            qCInfo(lcSigninUi).noquote() << "side menu: no screen registered for" << door.screen();
            return nullptr;
        }
        break;
    }
    }
    m_pages->addWidget(w);
    m_pageWidgets.insert(page, w);
    return w;
}

bool SideMenuScreen::jumpTo(int page)
{
    // Keeps the number in range: a negative one becomes 0 and one past the end becomes the last
    // page.
    page = qBound(0, page, PageCount - 1);
    QWidget *w = m_pageWidgets.value(page);
    if (!w)
        w = createPage(page);
    // Leaves before anything is changed, so a failed jump keeps the current page, its state and
    // the selection. This is why the new page is made before the old one is dropped.
    if (!w)
        return false; // no screen there: nothing opens
    // A page that is not shown keeps no state: the one we leave goes, and is
    // made anew (and asks the server again) the next time it is shown.
    const bool changed = page != m_currentPage || m_pages->currentWidget() != w;
    if (page != m_currentPage)
        dropPage(m_currentPage);
    m_currentPage = page;
    m_pages->setCurrentWidget(w);
    syncSideMenuToPage(page);
    // Choosing the page already on show changes nothing, and the focus then stays where the user
    // left it.
    if (changed)
        ui::Navigator::instance().placeFocusAsShown(this); // typing goes to the new screen's first field
    return true;
}

void SideMenuScreen::dropPage(int page)
{
    // Taking the widget out of the map is what makes jumpTo build a new one next time. A page that
    // was never made gives null, and nothing is done.
    QWidget *old = m_pageWidgets.take(page);
    if (!old)
        return;
    m_pages->removeWidget(old);
    // removeWidget neither deletes the page nor takes away its parent, so it is hidden by hand
    // until deleteLater removes it. The delayed delete lets event handling under way on the page
    // finish first.
    old->hide();
    old->deleteLater();
}

void SideMenuScreen::syncSideMenuToPage(int page)
{
    // Pages without an entry (the profile) leave the selection where it is.
    if (menuIndexForPage(page))
        m_selected = page;
    updateSelectionLook();
}

void SideMenuScreen::openProfile()
{
    // The profile is made anew each time, so it shows what is stored now.
    if (m_currentPage != ProfilePage)
        dropPage(ProfilePage);
    else if (QWidget *old = m_pageWidgets.take(ProfilePage)) {
        m_pages->removeWidget(old);
        old->deleteLater();
    }
    // By now no profile is left in the map, so jumpTo has to make one, even when the profile was
    // already on show.
    jumpTo(ProfilePage);
}

// Both menus come here. Nothing is cleared until the user confirms; after that, SessionStore does
// the clearing and replaces this screen later.
void SideMenuScreen::showLogoutDialog()
{
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure you want to logout?"), [this] {
        SessionStore::logout(this, SessionStore::LogoutFrom::SideMenu);
    });
}

// Asks for real visibility, so the answer is also false while the whole screen is hidden.
bool SideMenuScreen::drawerOpen() const { return m_drawer->isVisible(); }

void SideMenuScreen::openDrawer()
{
    // A wide window has the menu column, so the request is ignored there.
    if (m_wide)
        return;
    if (m_drawerStale)
        fillDrawer();
    m_drawer->setGeometry(rect());
    // The panel is 304 wide but leaves at least 56 of the scrim free for the tap that closes it. A
    // screen 400 wide gives 304 and one 320 wide gives 264.
    m_drawerPanel->setGeometry(0, 0, qMin(304, width() - 56), height());
    m_drawer->show();
    // Brings the drawer above the page area and the bar, which are its siblings.
    m_drawer->raise();
}

// Hides the drawer but keeps its contents, so it opens again without a rebuild unless something
// has changed.
void SideMenuScreen::closeDrawer() { m_drawer->hide(); }

bool SideMenuScreen::eventFilter(QObject *obj, QEvent *ev)
{
    // The entries are made and styled from the event loop: the column follows
    // what they need once they have laid out.
    if (m_wide && m_menuScroll && obj == m_menuScroll->widget() && ev->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, [this] {
            // Tested again because the window may have become narrow between the request and this
            // call.
            if (m_wide)
                fitMenuColumn();
        });
    if (obj == m_header && ev->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(ev);
        // A press dragged off the header and released elsewhere does not open the profile, and
        // neither does another mouse button. All releases on the header end here, whether they
        // open it or not.
        if (me->button() == Qt::LeftButton && m_header->rect().contains(me->position().toPoint()))
            openProfile();
        return true;
    }
    return QWidget::eventFilter(obj, ev);
}

void SideMenuScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    applyLayout();
}

void SideMenuScreen::fitMenuColumn()
{
    // A fifth of the window or so; never narrower than the entries with room
    // for the column's scroll bar beside them, so a short window's scroll bar
    // covers no entry and the entries never scroll sideways.
    const int needed = m_menuScroll->widget()->minimumSizeHint().width() + m_menuScroll->verticalScrollBar()->sizeHint().width() + 1;
    // At a width of 1200 the share is 266.67, rounded to 267. If the entries need 280, the column
    // becomes 280.
    const int w = qMax(qRound(width() / 4.5), needed);
    // The width is set only when it differs, as this runs on each wide resize and after layout
    // requests, and setting it causes more layout work.
    if (m_menuColumn->width() != w || m_menuColumn->minimumWidth() != w)
        m_menuColumn->setFixedWidth(w);
}

void SideMenuScreen::applyLayout()
{
    // A window exactly narrowMax wide still counts as narrow. The flag is set first because
    // openDrawer and eventFilter go by it too.
    m_wide = width() > narrowMax;
    m_appBar->setVisible(!m_wide);
    m_menuColumn->setVisible(m_wide);
    if (m_wide) {
        fitMenuColumn();
        // A drawer left open would cover the wide layout, where openDrawer does nothing.
        closeDrawer();
    } else if (drawerOpen()) {
        // An open drawer is in no layout, so it must be fitted to the new size here, with the same
        // sums as in openDrawer.
        m_drawer->setGeometry(rect());
        m_drawerPanel->setGeometry(0, 0, qMin(304, width() - 56), height());
    }
    // Place the columns for this width now, not after the next paint: a page
    // first painted with the old column widths would be painted twice.
    if (layout())
        layout()->activate();
}

} // namespace orvane::signin

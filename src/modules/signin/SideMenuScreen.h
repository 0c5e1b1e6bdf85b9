#pragma once

#include "Art.h"
#include "ui/ScreenRegistry.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::signin {

class ProfileAvatar;

// The signed-in shell: a menu beside a page area of ten pages (an app bar and
// a drawer when the window is 600 px wide or less). Which entries exist is
// decided by the user's flags in the preferences, re-read whenever they change.
class SideMenuScreen : public QWidget {
    Q_OBJECT
public:
    explicit SideMenuScreen(QWidget *parent = nullptr);
    ~SideMenuScreen() override;

    // The pages, by index; every menu entry jumps to one of them.
    enum Page {
        ProjectListPage = 0,
        ContractsPage = 1,
        AccountManagementPage = 2,
        StatusOfSupplyPage = 3,
        OrderHistoryPage = 4,
        AboutUsPage = 5,
        ProfilePage = 6,
        NotificationsPage = 7,
        VaultPage = 8,
        MasterDashboardPage = 9,
        PageCount = 10,
    };
    static constexpr int logoutEntry = -1;

    struct Entry {
        QString text;
        int page;        // logoutEntry for "Logout"
        QString flagKey; // empty: always shown
        art::Icon icon;
        art::Icon drawerIcon;
    };
    // Every entry in menu order, shown or not.
    static const QList<Entry> &allEntries();
    // The module screen of a page (a null door for the pages this module
    // draws itself); the contracts page follows the user's group flag.
    ui::ScreenDoor screenOf(int page) const;

    static constexpr int narrowMax = 600;

    // What a person sees and does.
    QStringList visibleEntries() const;
    int currentPage() const { return m_currentPage; }
    // Position of the selected entry among the visible ones, -1 when none.
    int selectedEntry() const;
    bool isWide() const { return m_wide; }
    bool isLoaded() const { return m_loaded; }
    // The page widget shown for a page index, nullptr when it is not shown (a
    // page is made each time it is shown and goes when another one is) or has no screen.
    QWidget *pageWidget(int page) const { return m_pageWidgets.value(page); }
    QWidget *headerWidget() const { return m_header; }
    // The drawer with its header and rows (made now if they are not yet).
    QWidget *drawer() const;
    bool drawerOpen() const;
    void openDrawer();
    void closeDrawer();

    // Position of a page among the visible entries, nothing when no entry leads there.
    std::optional<int> menuIndexForPage(int page) const;

public Q_SLOTS:
    // Reads the user's keys and flags again and rebuilds both menus in place;
    // the current page stays.
    void refreshFlags();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    struct UserState {
        QString userName;
        std::optional<QString> designation;
        QString profileImg;
        QString userProfile;
        QHash<QString, bool> flags;
        QString groupFlag = QStringLiteral("0");
    };
    void fetchUserDetails();
    bool entryShown(const Entry &e) const;
    void rebuildWideMenu();
    void rebuildDrawer();
    void rebuildHeader();
    void fillDrawer();
    void applyLayout();
    void fitMenuColumn();
    void chooseEntry(const Entry &e);
    bool jumpTo(int page);
    QWidget *createPage(int page);
    void dropPage(int page);
    void syncSideMenuToPage(int page);
    void updateSelectionLook();
    void showLogoutDialog();
    void openProfile();
    void scheduleRefresh();

    UserState m_state;
    bool m_loaded = false;
    bool m_wide = true;
    bool m_refreshQueued = false;
    bool m_drawerStale = true; // the drawer's header and rows wait for its first opening
    int m_currentPage = ProjectListPage;
    // The selected entry, by its page (logoutEntry for Logout); none = nothing highlighted.
    std::optional<int> m_selected;

    QWidget *m_appBar = nullptr;
    QWidget *m_menuColumn = nullptr;
    QScrollArea *m_menuScroll = nullptr;
    QWidget *m_header = nullptr;
    QVBoxLayout *m_headerLay = nullptr;
    QWidget *m_wideEntries = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_blank = nullptr;
    QHash<int, QPointer<QWidget>> m_pageWidgets;
    QList<QPushButton *> m_wideButtons;

    QWidget *m_drawer = nullptr;      // the scrim covering the shell
    QWidget *m_drawerPanel = nullptr; // the white panel inside it
    QWidget *m_drawerRows = nullptr;
    QWidget *m_drawerHeader = nullptr;
};

} // namespace orvane::signin

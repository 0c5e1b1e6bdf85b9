#pragma once

#include "modules/projects/ProjectRecords.h"
#include "modules/projects/RoleRules.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace orvane::ui {
class BusyAnimation;
class CardScroller;
}

namespace orvane::projects {

class RoleSwitch;
class ProjectCard;

// "My Projects": the signed-in user's projects as cards, the role switch for
// users with two or three roles, the menu flags written to the preferences,
// the chat button and the update notice.
//
// The projects shown always belong to the role shown and stored: when the
// answer moves the stored role (a new screen starts in the first held role),
// the list is fetched once more for that role before it is shown; an answer to
// a superseded request (an earlier role switch) is dropped.
class ProjectListScreenView : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    explicit ProjectListScreenView(Callback callback = {}, QWidget *parent = nullptr);
    ~ProjectListScreenView() override;

    static QString operation() { return kGetNewProjectsDetails.name(); }

    bool isLoaded() const { return m_loaded; }
    // The list could not be loaded: its failure panel with Retry shows.
    bool failureShown() const { return m_failure && m_failure->isVisible(); }
    bool isEmpty() const { return m_empty; }
    bool switchShown() const { return m_roles.switchShown(); }
    int selectedSegment() const { return m_selectedSegment; }
    QString chosenRole() const { return m_chosenRole; }
    const QList<ProjectDetails> &projects() const { return m_projects; }
    bool chatShown() const;
    RoleSwitch *roleSwitch() const { return m_switch; }
    // The cards that exist now, for the rows in view (and a few below), in order.
    QList<ProjectCard *> cards() const;
    ui::CardScroller *list() const { return m_list; }
    bool narrowLayout() const { return m_narrow; }

    // The update notice's test: true when the installed version is older than
    // the built-in one, compared part by part as numbers (2.5.10 is newer than
    // 2.5.4, 2.6.0 too). nullopt when the installed text is not a version.
    static std::optional<bool> isUpdateAvailable(const QString &installedVersion);
    // The version the notice compares (normally the application's own); tests set it.
    static void setInstalledVersionForTesting(std::optional<QString> version);

public Q_SLOTS:
    void fetchProjectDetails();

Q_SIGNALS:
    // The role and the menu flags have been written: the side menu re-reads them.
    void preferencesUpdated();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void startFetch();
    void applyAnswer(const GetProjectListResponse &r, const QString &sentRole);
    void updateForDeveloperConsultant();
    void chooseSegment(int index);
    void openProject(const ProjectDetails &project);
    void openChat();
    void checkVersion();
    void rebuild();
    void placeChatButton();
    void showFailure(const QString &why);

    Callback m_callback;
    // Screen state.
    bool m_loaded = false;
    bool m_empty = false;
    int m_selectedSegment = 0;
    QString m_chosenRole;
    QList<ProjectDetails> m_projects;
    RoleRules m_roles;
    std::optional<QString> m_myContracts, m_group, m_accountManagement, m_supplier, m_orderHistory,
        m_masterDashboard;
    QString m_chat = QStringLiteral("0");
    QString m_userName, m_acquisitionTab, m_designation, m_userProfile;
    // Request bookkeeping.
    quint64 m_generation = 0;
    int m_roleMoves = 0;
    bool m_versionChecked = false;

    // Widgets.
    ui::CardScroller *m_list = nullptr;
    QWidget *m_content = nullptr; // above the cards
    QWidget *m_switchRow = nullptr;
    RoleSwitch *m_switch = nullptr;
    QWidget *m_loadingArea = nullptr;
    QWidget *m_failure = nullptr; // made at the first failure
    bool m_failed = false;
    ui::BusyAnimation *m_animation = nullptr;
    QLabel *m_emptyText = nullptr;
    QPushButton *m_chatButton = nullptr;
    bool m_narrow = false;
    bool m_cardsDirty = false;
};

} // namespace orvane::projects

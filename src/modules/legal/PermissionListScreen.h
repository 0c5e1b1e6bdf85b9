#pragma once

// The permission register of a project or tower and its twin, the list of the
// permissions assigned to one employee. One class, two variants:
//
// Register (Permissions, route "/permissions"): the "Track" button, the
// category lists regrouped (flagged first behind the first two), the card-level
// "Upload" on the first two cards of the tabs "0" and "1", the "LOD" link and
// the assignee line as the server switches them, the assignment dialog.
//
// Assignee (TrackPermissionList): the same fetch with the assignee's id, the
// answer's order everywhere, "PERMISSIONS - <NAME>", PDF uploads only, and the
// two approved-plan permissions open their documents on a tap.
//
// Every card action changes the card's permission in place; only a filter
// choice and an assignment fetch the list again (quietly). Only the answer
// to the newest fetch is applied.

#include "core/NotificationArgs.h"
#include "modules/legal/PermissionRecords.h"
#include "modules/legal/PermissionRules.h"
#include "ui/CardScroller.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace orvane::ui {
class AppText;
class ChoiceDialog;
class TitleBar;
}

namespace orvane::legal {

class PermissionCard;
struct PermissionCardView;

class PermissionListScreen : public QWidget {
    Q_OBJECT
public:
    enum class Variant { Register, Assignee };
    struct Setup {
        Variant variant = Variant::Register;
        QString projectId;
        QString towerId;
        QString projectName;
        QString towerName;
        std::optional<QString> assigneeId; // the assignee's list: "0" is sent when absent
        QString assigneeName;
    };

    explicit PermissionListScreen(const Setup &setup, QWidget *parent = nullptr);

    Variant variant() const { return m_setup.variant; }
    const Setup &setup() const { return m_setup; }
    QString title() const;
    QString heading() const;

    // State, as the screen shows it.
    QString statusFilter() const { return m_filter; }
    QString selectedTab() const { return m_selectedTab; }
    int expandedCard() const { return m_expanded; }
    QString searchText() const;
    bool answered() const { return m_answered; }
    const QList<PermissionDetail> &permissions() const { return m_items; }
    const QList<SelectDetail> &tabs() const { return m_tabs; }
    // The permissions on show in order (nothing before the first answer, or on
    // a category tab without a list).
    std::optional<QList<PermissionDetail>> shownPermissions() const;
    // The cards that exist now, for the permissions in view (and a few below), in order.
    QList<PermissionCard *> cards() const;
    ui::CardScroller *list() const { return m_list; }
    bool showsNoRecord() const;
    bool tabBarShown() const;
    QList<QPushButton *> tabButtons() const { return m_tabButtons; }
    QLineEdit *searchField() const { return m_search; }
    QPushButton *trackButton() const { return m_track; }

    // What a person does.
    void fetch(bool withLoading);
    void chooseTab(int index);
    void setSearchText(const QString &text);
    ui::ChoiceDialog *openFilter();
    void chooseFilter(const QString &id);
    void tapCard(int position);
    void openTracking();

    // The card actions (the card at `position` of the shown list).
    ui::ChoiceDialog *openStatusDialog(int position);
    QWidget *openExpiryDialog(int position);
    // subIndex -1: the card-level button (the first sub-permission).
    void startUpload(int position, int subIndex);
    ui::ChoiceDialog *openAssignDialog(int position);
    ui::ChoiceDialog *openLodList(int position);
    QWidget *openDocuments(int position, int subIndex);

    // The operations, in order.
    static const QString opList, opStatus, opRemark, opUpload, opAssign;

private:
    // A permission followed across fetches: its place in this answer, or else
    // its trans_project_per_id in a newer one.
    struct PermissionRef {
        quint64 answer = 0;
        int index = -1;
        QString transId;
    };

    void buildUi();
    void applyAnswer(const ProjectPermissionResponse &answer);
    void showList(const std::optional<QList<int>> &positions);
    void rebuildTabs();
    void rebuildCards(ui::CardScroller::Scroll scroll);
    PermissionCardView viewOf(const PermissionDetail &p, int position) const;
    bool firstTwoOfMainTabs(int position) const;
    std::optional<QList<int>> sourceForTab() const;
    PermissionRef refAt(int position) const;
    PermissionDetail *resolve(const PermissionRef &ref);
    void permissionChanged();
    QStringList uploadTypes(bool cardLevel) const;
    void upload(const PermissionRef &ref, int subIndex, const QString &path);
    ui::ChoiceDialog *openStatusFor(const PermissionRef &ref);
    void postStatus(const PermissionRef &ref, const QString &code, const QPointer<ui::ChoiceDialog> &dialog);
    void postRemark(const PermissionRef &ref, const std::optional<QDate> &date, const QString &remark);
    // `done` learns whether the server took the assignment (HTTP 200 or 201).
    void postAssign(const PermissionRef &ref, const QString &assignee, std::function<void(bool)> done);

    Setup m_setup;
    QString m_filter;
    std::optional<QString> m_userTrack = QStringLiteral("0");
    std::optional<QString> m_lodFlag = QStringLiteral("0");
    QList<PermissionDetail> m_items;
    PermissionGroups m_groups;
    std::optional<QList<int>> m_shown;
    QList<SelectDetail> m_tabs;
    QList<AssingToList> m_employees;
    QString m_selectedTab = QStringLiteral("0");
    int m_expanded = -1;
    bool m_answered = false;
    bool m_firstFetch = true;
    quint64 m_fetchGeneration = 0;
    quint64 m_answerGeneration = 0;
    QString m_chosenFile;
    bool m_statusBusy = false;

    ui::TitleBar *m_bar = nullptr;
    QPushButton *m_track = nullptr;
    ui::AppText *m_heading = nullptr;
    QLineEdit *m_search = nullptr;
    ui::CardScroller *m_list = nullptr;
    ui::AppText *m_noRecord = nullptr;
    QWidget *m_tabBar = nullptr;
    QHBoxLayout *m_tabLayout = nullptr;
    QList<QPushButton *> m_tabButtons;
};

// The register, on the route "/permissions": the route's NotificationArgs give
// project_id, project_name, towar_name and response.towar_id.
class Permissions : public PermissionListScreen {
    Q_OBJECT
public:
    explicit Permissions(const NotificationArgs &args, QWidget *parent = nullptr);
};

// One assignee's permissions (opened by the tracking screen and the task dashboard).
class TrackPermissionList : public PermissionListScreen {
    Q_OBJECT
public:
    TrackPermissionList(const QString &projectId, const QString &towerId, const QString &projectName,
                        const QString &towerName, const std::optional<QString> &assigneeId, const QString &assigneeName,
                        QWidget *parent = nullptr);
};

} // namespace orvane::legal

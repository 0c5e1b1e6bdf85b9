#pragma once

// The construction-schedule screen of one project (or one tower of it): the
// black app bar (back, title, the spreadsheet export, "Change Template" and
// the zoom), a body that is either the template form or the Gantt chart, and
// the activity drawer that slides in from the right. It owns its state:
// every opening starts with no activity selected, zoom "DAYS" and no tree.

#include "core/NotificationArgs.h"
#include "modules/schedule/DrawerRules.h"
#include "modules/schedule/FetchApiProvider.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::schedule {

class ActivityDrawer;
class ExamplesView;
class TemplateForm;
class WorkOrderPicker;

class ScheduleView : public QWidget {
    Q_OBJECT
public:
    ScheduleView(const ProjectContext &context, bool isSetupPending, QWidget *parent = nullptr);
    ~ScheduleView() override;

    // ---- the screen's state ----
    bool isSetupPending = false;
    QList<MovedSibling> updatedPmsListTemp;
    bool showDrawerError = false;
    QString drawerErrorText;
    std::optional<QList<WorkOrderList>> workOrderList;
    std::optional<QList<ProjectDefaultLsit>> savedTemplates;
    std::optional<QList<ProjectDefaultLsit>> defaultTemplates;
    std::optional<ProjectDefaultLsit> selectedTemplate;
    bool showSelectTemplateError = false;
    bool isChangeTemplate = false;

    const ProjectContext &context() const { return m_context; }
    HomeProvider *home() const { return m_home; }
    FetchApiProvider *fetch() const { return m_fetch; }
    ExamplesView *chart() const { return m_chart; }
    ActivityDrawer *drawer() const { return m_drawer; }
    TemplateForm *templateForm() const { return m_form; }
    QString titleText() const;
    // "PROJECT" or "PROJECT - TOWER".
    QString projectHeading() const;
    // The spreadsheet of the current template; empty without one.
    QUrl exportUrl() const;
    QToolButton *exportButton() const { return m_export; }
    QPushButton *changeTemplateButton() const { return m_changeTemplate; }
    QPushButton *zoomButton(const QString &mode) const;

    // ---- operations ----
    void getProjectPms();
    // Saves the form's template with `defaultFlag`; the chart comes back once the server took it.
    void setProjectPms(const QString &defaultFlag, std::function<void(bool ok)> done = {});
    void deleteProjectPms(const QString &templateId);
    // The chooser's list; a newer search's answer always wins over an older one's.
    // A refused answer empties the list only for a change of the search text
    // (`searchChange`); otherwise the previous list stays.
    void fetchWorkOrders(const QString &searchText, std::function<void()> loaded = {}, bool searchChange = false);
    void changeTemplate();
    void showBody();
    WorkOrderPicker *selectWorkOrderModal();

    void openDrawer();
    void closeDrawer();
    bool isDrawerOpen() const;

    // The drawer's "View WO": the work-order lane's preview, when it is there.
    bool viewWorkOrder(const WorkOrderList &order);

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    QWidget *buildAppBar();
    void refreshAppBar();
    void placeDrawer();
    void goBack();

    ProjectContext m_context;
    HomeProvider *m_home = nullptr;
    FetchApiProvider *m_fetch = nullptr;
    ui::AppText *m_title = nullptr;
    QToolButton *m_export = nullptr;
    QPushButton *m_changeTemplate = nullptr;
    QList<QPushButton *> m_zoom;
    QStackedWidget *m_body = nullptr;
    ExamplesView *m_chart = nullptr;
    TemplateForm *m_form = nullptr;
    QWidget *m_scrim = nullptr;
    ActivityDrawer *m_drawer = nullptr;
    int m_workOrderSeq = 0;
};

} // namespace orvane::schedule

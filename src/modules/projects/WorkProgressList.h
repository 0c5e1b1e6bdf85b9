#pragma once

#include "core/NotificationArgs.h"
#include "modules/projects/ProjectStructure.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;
class QStackedWidget;

class QScrollArea;

namespace orvane::ui { class FlowLayout; }

namespace orvane::projects {

class GridList;
class TitleBar;

// The project hub: one tile per active module of the project (the tile table
// is in HubTiles.h), the "Overview" button when the backend enables it and the
// team list behind the people icon of the "WORK PROGRESS" row.
class WorkProgressList : public QWidget {
    Q_OBJECT
public:
    explicit WorkProgressList(const ProjectContext &context, QWidget *parent = nullptr);

    static QString operation() { return kProjectManagementWeb.name(); }

    const ProjectContext &context() const { return m_context; }
    const std::optional<ProjectManagementResponse> &answer() const { return m_answer; }
    QList<GridList *> tiles() const;
    TitleBar *titleBar() const { return m_bar; }
    QPushButton *overviewButton() const { return m_overview; }
    QPushButton *teamButton() const { return m_team; }
    // The title: the project name in capitals, " - " and the tower name in capitals when there is one.
    static QString titleFor(const ProjectContext &context);

public Q_SLOTS:
    void fetchProjectWorkProgressList();

Q_SIGNALS:
    // A good answer has been stored and the tiles rebuilt.
    void answerApplied();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void setAnswer(const ProjectManagementResponse &answer);
    void tapTile(GridList *tile);
    void openIssues(GridList *tile);
    void openOverview();
    void openTeamList();
    void showSetupDialog(const QString &title);
    void requestPurchaseOrderNavigate();

    ProjectContext m_context;
    std::optional<ProjectManagementResponse> m_answer;
    quint64 m_generation = 0;
    bool m_started = false;

    TitleBar *m_bar;
    QPushButton *m_overview;
    QStackedWidget *m_body;
    QWidget *m_failure; // the first answer failed: why, and "Retry"
    QWidget *m_cardsHost;
    QScrollArea *m_scroll;
    ui::FlowLayout *m_flow;
    QPushButton *m_team;
    QList<QPointer<GridList>> m_tiles;
};

} // namespace orvane::projects

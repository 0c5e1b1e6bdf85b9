#pragma once

#include "modules/projects/ProjectRecords.h"

#include <QPointer>
#include <QWidget>

namespace orvane::ui { class CardScroller; }

namespace orvane::projects {

class ProjectCard;
class TitleBar;

// The towers of a project organised in towers; a click opens the hub for the tower.
class ProjectTowarList : public QWidget {
    Q_OBJECT
public:
    ProjectTowarList(const QString &projectId, const QString &projectName, QWidget *parent = nullptr);

    static QString operation() { return kGetTowerListByProjectiId.name(); }

    const QList<ProjectDetails> &towers() const { return m_towers; }
    // The cards that exist now, for the towers in view (and a few below), in order.
    QList<ProjectCard *> cards() const;
    ui::CardScroller *list() const { return m_list; }
    TitleBar *titleBar() const { return m_bar; }

public Q_SLOTS:
    void fetchProjectDetails();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void setTowers(const QList<ProjectDetails> &towers);
    void openTower(const ProjectDetails &tower);

    QString m_projectId;
    QString m_projectName;
    QList<ProjectDetails> m_towers;
    TitleBar *m_bar;
    ui::CardScroller *m_list;
    QWidget *m_failure; // under the heading when the towers could not be loaded
    bool m_started = false;
};

} // namespace orvane::projects

#pragma once

#include "modules/projects/ProjectStructure.h"
#include "ui/ProgressRing.h"

#include <QWidget>

class QLabel;

namespace orvane::projects {

// One tile of the project hub (180 x 230): the picture, the progress ring of
// the three modules that have one, the title (an orange information sign
// before it when the module is not set up), the description and the red
// issue line.
class GridList : public QWidget {
    Q_OBJECT
public:
    GridList(const ProjectStructure &item, const QString &projectName, const QString &towerName,
             QWidget *parent = nullptr);

    const ProjectStructure &item() const { return m_item; }
    QString pictureName() const;
    bool ringShown() const { return m_ring != nullptr; }
    ui::ProgressRing *ring() const { return m_ring; }
    QString ringLabel() const;
    bool setupSignShown() const { return m_setupSign != nullptr; }
    // The issue line's text, "" when the tile has none.
    QString issueText() const;
    QWidget *issueLine() const { return m_issueLine; }
    // The hub's list of this tile's issues (shared with the issue screen).
    SlabIssueList issues() const { return m_issues; }

    static bool hasRing(const QString &title);

Q_SIGNALS:
    void tapped();
    void issueTapped();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ProjectStructure m_item;
    SlabIssueList m_issues;
    QString m_projectName;
    QString m_towerName;
    ui::ProgressRing *m_ring = nullptr;
    QLabel *m_ringLabel = nullptr;
    QWidget *m_setupSign = nullptr;
    QWidget *m_issueLine = nullptr;
    QLabel *m_issueLabel = nullptr;
    bool m_pressed = false;
};

} // namespace orvane::projects

#pragma once

#include "modules/projects/ProjectRecords.h"

#include <QWidget>

namespace orvane::projects {

class ProjectImage;
class ClampedText;

// One project (or tower) card: the picture, then the project name, the tower
// name when there is one and the place name; the whole card is clickable.
// The lists recycle their cards: setProject() shows another record.
class ProjectCard : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        Wide,  // project list, wide window: 145 wide, picture 185 high
        Tower, // tower list: 160 wide, picture 200 high
        Grid,  // project list, narrow window: a grid cell, picture in the upper three fifths
    };
    ProjectCard(const ProjectDetails &project, Kind kind, QWidget *parent = nullptr);

    const ProjectDetails &project() const { return m_project; }
    void setProject(const ProjectDetails &project);
    ProjectImage *image() const { return m_image; }
    // Grid cards take the size of their cell.
    void setCellSize(const QSize &size);
    QSize sizeHint() const override;
    // A grid card is as wide as three quarters of its height.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    ProjectDetails m_project;
    Kind m_kind;
    ProjectImage *m_image;
    ClampedText *m_name;
    ClampedText *m_tower;
    ClampedText *m_place;
    bool m_pressed = false;
};

} // namespace orvane::projects

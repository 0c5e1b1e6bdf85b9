#include "modules/projects/ProjectCard.h"

#include "modules/projects/ProjectWidgets.h"
#include "ui/FocusRing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvane::projects {

namespace {
const QColor kGrey(0x75, 0x75, 0x75);
}

ProjectCard::ProjectCard(const ProjectDetails &project, Kind kind, QWidget *parent)
    : QWidget(parent), m_project(project), m_kind(kind)
{
    setObjectName(QStringLiteral("projectCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(textOf(project.project_name));
    ui::FocusRing::ringOnFocus(this);
    setAttribute(Qt::WA_Hover);

    auto *col = new QVBoxLayout(this);
    col->setSpacing(4);
    const bool grid = kind == Kind::Grid;
    m_image = new ProjectImage(project.project_img_name, grid ? 10 : 12, grid, this);
    col->addWidget(m_image);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setContentsMargins(grid ? 8 : 0, 4, grid ? 8 : 0, grid ? 8 : 2);
    const Qt::Alignment align = grid ? Qt::AlignLeft : Qt::AlignHCenter;
    const int nameSize = grid ? 14 : 16;
    const int towerSize = grid ? 12 : 16;
    const int placeSize = grid ? 11 : 14;
    auto *name = new ClampedText(textOf(project.project_name), nameSize, 700, Qt::black, grid ? 2 : 3, align, this);
    name->setObjectName(QStringLiteral("projectName"));
    texts->addWidget(name);
    if (!project.tower_name.isEmpty()) {
        auto *tower = new ClampedText(project.tower_name, towerSize, 400, Qt::black, 1, align, this);
        tower->setObjectName(QStringLiteral("towerName"));
        texts->addWidget(tower);
    }
    auto *place = new ClampedText(textOf(project.place_name), placeSize, 400, kGrey, 1, align, this);
    place->setObjectName(QStringLiteral("placeName"));
    texts->addWidget(place);
    texts->addStretch(1);
    col->addLayout(texts, 1);

    if (grid) {
        col->setContentsMargins(0, 0, 0, 0);
    } else {
        col->setContentsMargins(0, 0, 0, 0);
        const int w = kind == Kind::Tower ? 160 : 145;
        const int h = kind == Kind::Tower ? 200 : 185;
        m_image->setFixedSize(w, h);
        setFixedWidth(w);
    }
}

void ProjectCard::setCellSize(const QSize &size)
{
    if (m_kind != Kind::Grid)
        return;
    setFixedSize(size);
    m_image->setFixedSize(size.width(), size.height() * 3 / 5);
}

QSize ProjectCard::sizeHint() const
{
    if (m_kind == Kind::Grid)
        return size();
    return {width(), layout()->heightForWidth(width()) > 0 ? layout()->heightForWidth(width())
                                                            : layout()->sizeHint().height()};
}

void ProjectCard::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void ProjectCard::mouseReleaseEvent(QMouseEvent *e)
{
    const bool was = m_pressed;
    m_pressed = false;
    update();
    if (was && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}

void ProjectCard::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
        Q_EMIT clicked();
    else
        QWidget::keyPressEvent(e);
}

void ProjectCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == Kind::Grid) {
        p.setPen(QPen(QColor(0xE3, 0xE3, 0xE3), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 10, 10);
    }
    if (underMouse() || m_pressed || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, m_pressed ? 26 : 12));
        p.drawRoundedRect(r, 10, 10);
    }
}

} // namespace orvane::projects

/*
 * Draws one project or tower card and turns a left click or a press of Return, Enter or Space into
 * clicked(). The constructor builds empty child widgets sized for the card's kind, then
 * setProject() fills them; a recycled card goes through setProject() again. Wide and Tower cards
 * keep a fixed width and picture size, while a Grid card takes its size from its cell through
 * setCellSize() and resizeEvent().
 */
#include "modules/projects/ProjectCard.h"

#include "modules/projects/ProjectWidgets.h"
#include "ui/FocusRing.h"
#include "ui/Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace orvane::projects {

namespace {
const QColor kGrey = ui::Theme::color(ui::Role::MutedInk);
}

ProjectCard::ProjectCard(const ProjectDetails &project, Kind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("projectCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    ui::FocusRing::ringOnFocus(this);
    // Makes the card repaint as the pointer enters and leaves, which the underMouse() test in
    // paintEvent() depends on.
    setAttribute(Qt::WA_Hover);

    auto *col = new QVBoxLayout(this);
    col->setSpacing(4);
    const bool grid = kind == Kind::Grid;
    m_image = new ProjectImage(QString(), grid ? 10 : 12, grid, this);
    col->addWidget(m_image);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setContentsMargins(grid ? 8 : 0, 4, grid ? 8 : 0, grid ? 8 : 2);
    const Qt::Alignment align = grid ? Qt::AlignLeft : Qt::AlignHCenter;
    const int nameSize = grid ? 14 : 16;
    const int towerSize = grid ? 12 : 16;
    const int placeSize = grid ? 11 : 14;
    m_name = new ClampedText(QString(), nameSize, 700, Qt::black, grid ? 2 : 3, align, this);
    m_name->setObjectName(QStringLiteral("projectName"));
    texts->addWidget(m_name);
    m_tower = new ClampedText(QString(), towerSize, 400, Qt::black, 1, align, this);
    m_tower->setObjectName(QStringLiteral("towerName"));
    texts->addWidget(m_tower);
    m_place = new ClampedText(QString(), placeSize, 400, kGrey, 1, align, this);
    m_place->setObjectName(QStringLiteral("placeName"));
    texts->addWidget(m_place);
    texts->addStretch(1);
    col->addLayout(texts, 1);

    col->setContentsMargins(0, 0, 0, 0);
    if (grid) {
        // As wide as the cell, three fifths of its height (set as it is sized).
        m_image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    } else {
        const int w = kind == Kind::Tower ? 160 : 145;
        const int h = kind == Kind::Tower ? 200 : 185;
        m_image->setFixedSize(w, h);
        setFixedWidth(w);
    }
    setProject(project);
}

void ProjectCard::setProject(const ProjectDetails &project)
{
    m_project = project;
    // A recycled card may be rebound between press and release; clearing the press keeps that
    // release from emitting clicked() for a record the user did not press.
    m_pressed = false;
    // Named by its project; a tower card says its tower (and each card its
    // place) as its description.
    setAccessibleName(textOf(project.project_name));
    QStringList about;
    if (!project.tower_name.isEmpty())
        about << project.tower_name;
    if (!textOf(project.place_name).isEmpty())
        about << textOf(project.place_name);
    setAccessibleDescription(about.join(QStringLiteral(", ")));
    m_image->setFileName(project.project_img_name);
    m_name->setText(textOf(project.project_name));
    m_tower->setText(project.tower_name);
    // A hidden tower line takes no room, so the place moves up under the name.
    m_tower->setVisible(!project.tower_name.isEmpty());
    m_place->setText(textOf(project.place_name));
    update();
}

void ProjectCard::setCellSize(const QSize &size)
{
    if (m_kind != Kind::Grid)
        return;
    setFixedSize(size);
    // A 150 x 200 cell gives a 150 x 120 picture; the texts get the rest.
    m_image->setFixedSize(size.width(), size.height() * 3 / 5);
}

bool ProjectCard::hasHeightForWidth() const { return m_kind == Kind::Grid || QWidget::hasHeightForWidth(); }

int ProjectCard::heightForWidth(int width) const
{
    if (m_kind == Kind::Grid)
        return int(width / 0.75);
    return QWidget::heightForWidth(width);
}

// Also covers a grid card resized by other means than setCellSize(); the height test leaves the
// layout alone when the picture already fits.
void ProjectCard::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A grid card's picture fills the upper three fifths of its cell.
    if (m_kind == Kind::Grid && m_image->height() != height() * 3 / 5)
        m_image->setFixedHeight(height() * 3 / 5);
}

QSize ProjectCard::sizeHint() const
{
    if (m_kind == Kind::Grid)
        return size();
    // A layout without height-for-width reports -1 here, and its plain size hint then supplies the
    // height.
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
    // Dragging off the card before the release cancels the click. The state is cleared before the
    // signal, whose slot may rebind this card.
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
    // The half-pixel inset centres the 1 px border on whole pixels, so it is drawn crisp and is
    // not clipped at the edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == Kind::Grid) {
        p.setPen(QPen(ui::Theme::color(ui::Role::CardBorder), 1));
        p.setBrush(ui::Theme::color(ui::Role::Card));
        p.drawRoundedRect(r, 10, 10);
    }
    // Laid over the grid card's own fill; a press outranks hover and focus in the choice of
    // colour.
    if (underMouse() || m_pressed || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(ui::Theme::color(m_pressed ? ui::Role::ProjectCardPressed : ui::Role::ProjectCardHover));
        p.drawRoundedRect(r, 10, 10);
    }
}

} // namespace orvane::projects

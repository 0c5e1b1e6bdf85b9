/*
 * Builds and runs one tile of the hub: picture, title, description and, where they apply, a
 * progress ring, a setup sign and a line of issues. The constructor makes the child widgets once
 * from the given item, and parts that do not apply stay null, which the accessors and the event
 * filter allow for. A click or key press on the tile ends in tapped(), while the issue line is
 * watched by eventFilter and ends in issueTapped(). The press state set by the mouse handlers is
 * shared with paintEvent, which draws the card behind the children.
 */
#include "modules/projects/GridList.h"

#include "modules/projects/Artwork.h"
#include "modules/projects/ProjectWidgets.h"
#include "ui/FocusRing.h"
#include "ui/PlainText.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvane::projects {

namespace {
constexpr int kTileWidth = 180;
constexpr int kTileHeight = 230;
constexpr int kPicture = 100;

// The pixmap holds twice the pixels but reports its size in device-independent units, so the label
// can be fixed at size x size. The parent owns the label.
QLabel *iconLabel(void (*draw)(QPainter &, const QRectF &, const QColor &), int size, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setPixmap(art::iconPixmap(draw, size, color));
    l->setFixedSize(size, size);
    return l;
}
} // namespace

// ---------------------------------------------------------------- GridList

bool GridList::hasRing(const QString &title)
{
    // Whole titles, case included. For other tiles m_ring and m_ringLabel are never made, and
    // ringLabel() returns an empty string.
    return title == QLatin1String("R.C.C Structure") || title == QLatin1String("Masonry")
        || title == QLatin1String("Permissions");
}

// Keeps its own copies of the item and of its issue list, so the tile does not follow later
// changes to the caller's item.
GridList::GridList(const ProjectStructure &item, const QString &projectName, const QString &towerName, QWidget *parent)
    : QWidget(parent), m_item(item), m_issues(std::make_shared<QList<SlabIssueReport>>(item.issue_details)),
      m_projectName(projectName), m_towerName(towerName)
{
    setObjectName(QStringLiteral("hubTile"));
    setProperty("title", item.titleText());
    setFixedSize(kTileWidth, kTileHeight);
    setCursor(Qt::PointingHandCursor);
    // Lets the tile take focus by Tab as well as by click; keyPressEvent and the focus outline
    // depend on it.
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the tile when the pointer enters or leaves, which the hover colour in
    // paintEvent needs.
    setAttribute(Qt::WA_Hover);
    setAccessibleName(item.titleText());
    ui::FocusRing::ringOnFocus(this);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(6, 14, 6, 8);
    col->setSpacing(6);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("tilePicture"));
    picture->setPixmap(art::tilePicture(item.titleText(), kPicture, 2.0));
    picture->setFixedSize(kPicture, kPicture);
    col->addWidget(picture, 0, Qt::AlignHCenter);

    if (hasRing(item.titleText())) {
        // Over the picture's top-right corner, the label beside the ring.
        m_ring = new ui::ProgressRing(item.completeValue(), this); // green on grey
        m_ringLabel = ui::plainLabel(item.completeLabel(), this);
        m_ringLabel->setObjectName(QStringLiteral("ringLabel"));
        QFont f(ui::appFontFamily());
        f.setPixelSize(11);
        f.setWeight(QFont::DemiBold);
        m_ringLabel->setFont(f);
        ui::setLook(m_ringLabel, ui::Look().ink(ui::Role::Ink).clear());
        // The ring and its label are in no layout, so the label must get its size here before its
        // height is used to place it.
        m_ringLabel->adjustSize();
        // The picture is centred, so its right edge is at (180 + 100) / 2 = 140. The ring goes to
        // x 126 and the label to x 152, centred in a band 24 high from y 8: a label 14 high lands
        // at y 13.
        const int pictureRight = (kTileWidth + kPicture) / 2;
        m_ring->move(pictureRight - 14, 8);
        m_ringLabel->move(pictureRight + 12, 8 + (24 - m_ringLabel->height()) / 2);
    }

    // The title line.
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    // Equal stretches on both sides keep the sign and the title together in the middle of the
    // tile.
    titleRow->addStretch(1);
    if (!item.isSetupDone()) {
        auto *sign = iconLabel(art::drawInfoIcon, 16, ui::Theme::color(ui::Role::ProjectTileNotice), this);
        sign->setObjectName(QStringLiteral("setupSign"));
        sign->setToolTip(QStringLiteral("Not set up"));
        m_setupSign = sign;
        titleRow->addWidget(sign, 0, Qt::AlignVCenter);
    }
    auto *title = ui::plainLabel(item.titleText(), this);
    title->setObjectName(QStringLiteral("tileTitle"));
    QFont tf(ui::appFontFamily());
    tf.setPixelSize(15);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    // As wide as the text on one line, wrapping only when the tile is too narrow.
    const int room = kTileWidth - 16 - (m_setupSign ? 20 : 0);
    // The room is 164, or 144 beside the sign, which takes 16 plus 4 of spacing. A text 90 wide
    // gets a label of 94; one of 200 gets the full room and wraps.
    title->setFixedWidth(qMin(room, QFontMetrics(tf).horizontalAdvance(item.titleText()) + 4));
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    col->addLayout(titleRow);

    auto *desc = new ClampedText(textOf(item.discription), 13, 400, ui::Theme::color(ui::Role::DarkInk), 2, Qt::AlignHCenter, this);
    desc->setObjectName(QStringLiteral("tileDescription"));
    col->addWidget(desc);
    // Takes up the spare height, so the issue line sits at the bottom whatever the length of the
    // texts above.
    col->addStretch(1);

    // With no issues the line is never made: m_issueLine stays null and issueText() is empty.
    if (const int count = item.issueCount(); count > 0) {
        m_issueLine = new QWidget(this);
        m_issueLine->setObjectName(QStringLiteral("issueLine"));
        m_issueLine->setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(m_issueLine);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addStretch(1);
        row->addWidget(iconLabel(art::drawWarningIcon, 14, ui::Theme::color(ui::Role::Danger), m_issueLine));
        // Only the wording differs: a count of 3 reads "3 Permissions Expired " here and "3 issues
        // Reported " on other tiles. The closing space is part of what issueText() returns.
        const bool permissions = item.titleText() == QLatin1String("Permissions");
        m_issueLabel = new QLabel(QString::number(count) + QLatin1Char(' ')
                                      + (permissions ? QStringLiteral("Permissions Expired") : QStringLiteral("issues Reported"))
                                      + QLatin1Char(' '),
                                  m_issueLine);
        m_issueLabel->setObjectName(QStringLiteral("issueText"));
        QFont f(ui::appFontFamily());
        f.setPixelSize(11);
        f.setWeight(QFont::DemiBold);
        m_issueLabel->setFont(f);
        ui::setLook(m_issueLabel, ui::Look().ink(ui::Role::Danger));
        row->addWidget(m_issueLabel);
        row->addStretch(1);
        m_issueLine->installEventFilter(this);
        // The filter watches the line alone, so its icon and text let the mouse through to it.
        // This must follow the adding of both, as findChildren sees only the children that exist
        // by now.
        for (QWidget *w : m_issueLine->findChildren<QWidget *>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(m_issueLine);
    }
    // Widgets made later lie above earlier siblings, so the ring and its label are lifted once the
    // rest is in place.
    if (m_ring) {
        m_ring->raise();
        m_ringLabel->raise();
    }
}

QString GridList::pictureName() const { return art::tilePictureName(m_item.titleText()); }
QString GridList::ringLabel() const { return m_ringLabel ? m_ringLabel->text() : QString(); }
QString GridList::issueText() const { return m_issueLabel ? m_issueLabel->text() : QString(); }

// Handles the issue line's presses and releases by returning true, which stops them there.
// issueTapped() needs a left release inside the line, so dragging off before letting go cancels
// it; other events take the normal path.
bool GridList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_issueLine) {
        // The issue line takes its own clicks: they never reach the tile.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && m_issueLine->rect().contains(me->position().toPoint()))
                Q_EMIT issueTapped();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GridList::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void GridList::mouseReleaseEvent(QMouseEvent *e)
{
    // The flag is read and then cleared before anything else, so a release outside the tile drops
    // the pressed look without a tap, and a slot of tapped() finds the tile already unpressed.
    const bool was = m_pressed;
    m_pressed = false;
    update();
    if (was && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT tapped();
}

// Gives the keyboard the same result as a click. Other keys go to the base class, which leaves
// them unhandled so that the parent can have them.
void GridList::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
        Q_EMIT tapped();
    else
        QWidget::keyPressEvent(e);
}

void GridList::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 wide outline on pixel centres, from 0.5 to 179.5 across, so
    // it is neither blurred nor cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ui::Theme::color(hasFocus() ? ui::Role::ProjectTileFocusOutline : ui::Role::ProjectTileOutline), 1));
    // Pressed takes precedence over hover, since the pointer is normally over the tile during a
    // press.
    p.setBrush(ui::Theme::color(m_pressed ? ui::Role::ProjectTilePressed
                                          : (underMouse() ? ui::Role::ProjectTileHover : ui::Role::Card)));
    p.drawRoundedRect(r, 12, 12);
}

} // namespace orvane::projects

/*
 * Builds a scrolling column whose items sit between two stretches, and rescales its
 * StatusAnimation pictures to the height that is left. Subclasses fill the column from top to
 * bottom through addLogo and addItem. Each resize of the scroll viewport passes through
 * eventFilter to fitPictures, which measures the column and resizes the pictures found in it.
 */
#include "shell/StatusPage.h"

#include "shell/StatusAnimation.h"
#include "ui/Alerts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::shell {

QWidget *centredTextRow(QLabel *label, int maxWidth, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    label->setMaximumWidth(qMin(maxWidth, label->maximumWidth()));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lay->addStretch(1);
    // The large factor gives the label nearly the whole row until its maximum width stops it; the
    // stretches share the rest. An 800 px row with a 640 px label leaves 80 px on each side.
    lay->addWidget(label, 1000);
    lay->addStretch(1);
    return row;
}

namespace {
// The scrolling column of a status page, painted in the page's own colour
// whatever palette or style sheet it inherits.
class StatusPageFill : public QWidget {
public:
    StatusPageFill(QColor color, QWidget *parent) : QWidget(parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_color);
    }

private:
    QColor m_color;
};
} // namespace

StatusPage::StatusPage(QColor background, QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = m_scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = m_content = new StatusPageFill(background, scroll);
    scroll->setWidget(content);
    content->setPalette(pal);
    scroll->setPalette(pal);
    outer->addWidget(scroll);
    // eventFilter reads m_scroll, so that has to be set before this.
    scroll->viewport()->installEventFilter(this);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    m_column->addStretch(1);
}

void StatusPage::addItem(QWidget *w, int spacingBefore)
{
    // Items go between the two stretches, so the column stays centred.
    Qt::Alignment align = Qt::AlignHCenter;
    if (auto *label = qobject_cast<QLabel *>(w); label && label->wordWrap()) {
        // The row takes the label's place and gets no alignment, so it fills the column's width
        // and the label can wrap within it.
        w = centredTextRow(label, 640, this);
        align = {};
    }
    // Index of the lower stretch, so new items land just above it; in an empty column this is 1.
    const int at = m_column->count() - 1;
    if (spacingBefore > 0) {
        m_column->insertSpacing(at, spacingBefore);
        m_column->insertWidget(at + 1, w, 0, align);
    } else {
        m_column->insertWidget(at, w, 0, align);
    }
}

bool StatusPage::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_scroll->viewport() && e->type() == QEvent::Resize)
        fitPictures();
    // The event is passed on, so the scroll area still handles its own resize.
    return QWidget::eventFilter(watched, e);
}

void StatusPage::fitPictures()
{
    const QList<StatusAnimation *> pictures = m_content->findChildren<StatusAnimation *>();
    if (pictures.isEmpty())
        return;
    const int width = m_scroll->viewport()->width();
    const int room = m_scroll->viewport()->height();
    int pictureHeights = 0;
    int fullHeights = 0;
    for (StatusAnimation *a : pictures) {
        pictureHeights += a->height();
        fullHeights += a->fullSize().height();
    }
    // Height of everything but the pictures. Taking off their current heights, not the full ones,
    // keeps the result independent of the scale applied last time.
    const int others = m_column->totalHeightForWidth(width) - pictureHeights;
    // With 600 px of room, 300 px of other items and one 400 px picture, f is 0.75. With 400 px of
    // room it would be 0.25 and is held at 0.4, and the column scrolls.
    const qreal f = qBound(0.4, qreal(room - others) / qMax(1, fullHeights), 1.0);
    for (StatusAnimation *a : pictures) {
        const QSize s = (QSizeF(a->fullSize()) * f).toSize();
        // An unchanged size is skipped, which avoids needless layout work.
        if (a->size() != s)
            a->setFixedSize(s);
    }
}

QLabel *StatusPage::addLogo(int size)
{
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedSize(size, size);
    logo->setAlignment(Qt::AlignCenter);
    const qreal dpr = devicePixelRatioF();
    QPixmap pm = ui::appLogo(int(size * dpr));
    // Scaled in device pixels: a size of 170 at ratio 2 gives up to 340 pixels a side, and the
    // ratio set next shows them as 170.
    pm = pm.scaled(QSize(size, size) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pm.setDevicePixelRatio(dpr);
    logo->setPixmap(pm);
    addItem(logo);
    return logo;
}

} // namespace orvane::shell

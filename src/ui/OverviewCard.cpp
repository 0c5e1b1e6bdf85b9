/*
 * Draws a dashboard card as a fixed-size frame with a title, a clipped content area, a link strip
 * and a separate shadow widget, and builds the gradient-marker rows used as headings. placeParts()
 * positions the card's parts by hand from its size, and fitContent() makes the content as tall as
 * its layout needs. Both are driven by events: resizes, layout requests caught by the event
 * filter, and the show event. The shadow is a sibling of the card, so moves, hiding, restacking
 * and a change of parent are passed on to it through followShadow().
 */
#include "ui/OverviewCard.h"
#include "ui/Look.h"

#include "ui/kit/CardFrame.h"
#include "ui/kit/RunText.h"
#include "ui/kit/WholeText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {
constexpr int kTitleTop = 10;
constexpr int kTitleHeight = 30;
} // namespace

HeadingMarker::HeadingMarker(QWidget *parent, int side) : QWidget(parent), m_side(side)
{
    setFixedSize(side, side);
}

QColor HeadingMarker::topColor() { return Theme::color(Role::MarkerTop); }
QColor HeadingMarker::bottomColor() { return Theme::color(Role::MarkerBottom); }

void HeadingMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, topColor());
    g.setColorAt(1, bottomColor());
    p.fillRect(rect(), g);
}

namespace {
// A marker beside a heading that wraps between words: the marker stands
// beside the first line, and a centred heading (marker and lines) stands in
// the middle of the row, as narrow as its widest line.
class MarkerRowLayout : public QLayout {
public:
    MarkerRowLayout(QWidget *parent, HeadingMarker *marker, QLabel *label, bool centred)
        : QLayout(parent), m_label(label), m_centred(centred)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(8);
        addChildWidget(marker);
        addChildWidget(label);
        // The order is fixed: the methods below read item 0 as the marker and item 1 as the label.
        m_items << new QWidgetItem(marker) << new QWidgetItem(label);
        // Centres the marker on the first text line: a 26 px line and a 20 px marker give 3, a
        // marker taller than the line gives 0.
        m_markerTop = qMax(0, (QFontMetrics(label->font()).height() - marker->height()) / 2);
    }
    // The items are the layout's own; the two widgets belong to the row and go with it.
    ~MarkerRowLayout() override { qDeleteAll(m_items); }
    void addItem(QLayoutItem *item) override { m_items << item; }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override
    {
        const QSize l = m_items.at(1)->sizeHint();
        return {markerSide() + spacing() + l.width(), qMax(m_markerTop + markerSide(), l.height())};
    }
    QSize minimumSize() const override
    {
        const QSize l = m_items.at(1)->minimumSize();
        return {markerSide() + spacing() + l.width(), qMax(m_markerTop + markerSide(), l.height())};
    }
    int heightForWidth(int width) const override
    {
        return qMax(m_markerTop + markerSide(), m_label->heightForWidth(labelWidth(width)));
    }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        const int lw = labelWidth(r.width());
        const int total = markerSide() + spacing() + lw;
        // Centred in a 300 px row, a 20 px marker, the 8 px space and a 120 px label take 148, so
        // the heading starts 76 px in. With too little room it starts at the left edge.
        const int x = m_centred ? r.x() + qMax(0, (r.width() - total) / 2) : r.x();
        m_items.at(0)->setGeometry(QRect(x, r.y() + m_markerTop, markerSide(), markerSide()));
        const int labelX = x + markerSide() + spacing();
        // A label that is not centred takes all the room to the right edge; right() is the last
        // pixel inside, hence the + 1.
        const int labelW = m_centred ? lw : qMax(lw, r.right() + 1 - labelX);
        m_items.at(1)->setGeometry(QRect(labelX, r.y(), labelW, m_label->heightForWidth(labelW)));
    }

private:
    int markerSide() const { return m_items.at(0)->sizeHint().width(); }
    // The label's width in a row `width` wide: its whole text where it fits,
    // otherwise its widest line wrapped in the room.
    int labelWidth(int width) const
    {
        // The room never falls below the label's minimum, which also keeps the bounds of qBound()
        // below in order.
        const int least = m_items.at(1)->minimumSize().width();
        const int room = qMax(least, width - markerSide() - spacing());
        const int whole = m_items.at(1)->sizeHint().width();
        if (whole <= room)
            return whole;
        const QMargins m = m_label->contentsMargins();
        const int inner = qMax(1, room - m.left() - m.right());
        // The text is measured without the label's margins, which are added back at the end. A
        // label of another kind is not measured by line and gets the whole room.
        int lines = 0;
        if (auto *runs = qobject_cast<RunText *>(m_label))
            lines = runs->linesWidth(inner);
        else if (auto *text = qobject_cast<AppText *>(m_label))
            lines = QFontMetrics(text->font()).boundingRect(QRect(0, 0, inner, 1 << 16), Qt::TextWordWrap, text->fullText()).width();
        else
            return room;
        // The widest line gets 2 px to spare: 90 px of text without margins asks for 92, kept
        // between the minimum and the room.
        return qBound(least, lines + 2 + m.left() + m.right(), room);
    }
    QList<QLayoutItem *> m_items;
    QLabel *m_label;
    bool m_centred;
    int m_markerTop = 0;
};
} // namespace

QWidget *markerHeading(const QString &text, const AppText::Style &style, QWidget *parent, bool centred, int markerSide)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("markerHeading"));
    // A heading too long for its row wraps between words; centred, each line is.
    AppText::Style s = style;
    if (centred)
        s.align = (s.align & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter;
    auto *label = new AppText(text, s, row);
    label->setObjectName(QStringLiteral("headingText"));
    keepWordsWhole(label);
    new MarkerRowLayout(row, new HeadingMarker(row, markerSide), label, centred);
    return row;
}

QWidget *markerRow(QLabel *label, QWidget *parent, bool centred, int markerSide)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("markerHeading"));
    label->setParent(row);
    new MarkerRowLayout(row, new HeadingMarker(row, markerSide), label, centred);
    return row;
}

CardShadow::CardShadow(QWidget *card) : QWidget(card->parentWidget()), m_card(card)
{
    setObjectName(QStringLiteral("cardShadow"));
    // The shadow reaches past the card and would otherwise take clicks meant for its neighbours.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    follow();
}

void CardShadow::follow()
{
    // Comes first, because stackUnder() works only between children of one parent.
    if (parentWidget() != m_card->parentWidget())
        setParent(m_card->parentWidget());
    // Without a parent the shadow would become a window of its own.
    if (!parentWidget()) {
        hide();
        return;
    }
    // A 300 x 820 card at (100, 50) gets a 316 x 836 shadow at (92, 45): 8 px more on each side, 5
    // above and 11 below.
    setGeometry(m_card->geometry().adjusted(-kBlur, -kBlur + kOffsetY, kBlur, kBlur + kOffsetY));
    // Asks for visibility relative to the parent, so a shadow made while the parent is still
    // hidden appears together with it.
    setVisible(m_card->isVisibleTo(parentWidget()));
    stackUnder(m_card);
}

void CardShadow::paintEvent(QPaintEvent *)
{
    if (m_cache.size() != size()) {
        // Rings of falling strength around the card's rounded outline give a
        // soft edge without a blur pass.
        m_cache = QPixmap(size());
        m_cache.fill(Qt::transparent);
        QPainter p(&m_cache);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF card = QRectF(rect()).adjusted(kBlur, kBlur, -kBlur, -kBlur);
        // From the widest ring inwards: the alpha grows from about 4 at i = 8 to about 32 at i =
        // 1, and the rings overlap, so the shade builds up towards the card.
        for (int i = kBlur; i >= 1; --i) {
            const qreal strength = 1.0 - qreal(i) / (kBlur + 1);
            QColor shade = Theme::color(Role::CardShadow);
            shade.setAlpha(int(36 * strength));
            p.setBrush(shade);
            p.drawRoundedRect(card.adjusted(-i, -i, i, i), 8 + i, 8 + i);
        }
    }
    QPainter(this).drawPixmap(0, 0, m_cache);
}

OverviewCard::OverviewCard(const QString &title, int windowWidth, int gapBelowTitle, QWidget *parent)
    : QFrame(parent), m_windowWidth(windowWidth), m_contentTop(kTitleTop + kTitleHeight + gapBelowTitle)
{
    setObjectName(QStringLiteral("overviewCard"));
    setAttribute(Qt::WA_StyledBackground);
    setLook(this, CardFrame::look(QStringLiteral("overviewCard"),
                                  CardShape().filled(Role::Primary).outlined(Role::DisabledInk).corners(8)));
    // A 1200 px window gives 350; below 150 px the formula turns negative and the width stays 0.
    setFixedSize(qMax(0, widthFor(windowWidth)), kHeight);

    AppText::Style ts;
    ts.fontSize = 20;
    ts.weight = 600;
    ts.color = Qt::white;
    ts.align = Qt::AlignCenter;
    m_title = new AppText(title, ts, this);
    m_title->setObjectName(QStringLiteral("cardTitle"));

    // The content area cuts off at the card's foot what does not fit; the
    // content itself is as tall as it needs, so nothing in it is squeezed.
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("cardContentArea"));
    markClipsAtFoot(m_area);
    m_content = new QWidget(m_area);
    m_content->setObjectName(QStringLiteral("cardContent"));
    // No layout manages the content inside its area, so the card itself must hear when the
    // content's layout asks for a new size.
    m_content->installEventFilter(this);

    m_strip = new QFrame(this);
    m_strip->setObjectName(QStringLiteral("viewMoreStrip"));
    m_strip->setAttribute(Qt::WA_StyledBackground);
    setLook(m_strip, CardFrame::look(QStringLiteral("viewMoreStrip"), CardShape().filled(Role::Primary).noBorderRule().corners(14)));
    auto *sl = new QHBoxLayout(m_strip);
    sl->setContentsMargins(0, 0, 0, 0);
    AppText::Style ls;
    ls.fontSize = 14;
    ls.color = Theme::color(Role::FaintInk);
    ls.underline = true;
    ls.align = Qt::AlignCenter;
    m_link = new AppText(QStringLiteral("View More"), ls, m_strip);
    m_link->setObjectName(QStringLiteral("viewMoreLink"));
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->installEventFilter(this);
    sl->addStretch(1);
    sl->addWidget(m_link);
    sl->addStretch(1);
    placeParts();
    followShadow();
}

// The shadow is a child of the card's parent and would outlive the card. If the parent has deleted
// it first, the QPointer is null and the delete does nothing.
OverviewCard::~OverviewCard() { delete m_shadow.data(); }

void OverviewCard::followShadow()
{
    if (!m_shadow && parentWidget())
        m_shadow = new CardShadow(this);
    if (m_shadow)
        m_shadow->follow();
}

bool OverviewCard::event(QEvent *e)
{
    const bool done = QFrame::event(e);
    switch (e->type()) {
    case QEvent::Show:
        fitContent(); // the content's layout may not have asked yet
        followShadow();
        break;
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        followShadow();
        break;
    default:
        break;
    }
    return done;
}

// Moves only the strip; the content area keeps its height and runs on beneath it.
void OverviewCard::setViewMoreTop(int top)
{
    m_viewMoreTop = top;
    placeParts();
}

int OverviewCard::viewMoreTop() const { return m_strip->y(); }

void OverviewCard::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    placeParts();
}

bool OverviewCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        const bool done = QFrame::eventFilter(watched, event);
        fitContent();
        return done;
    }
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        // A release outside the link, after dragging off it, is no click.
        if (me->button() == Qt::LeftButton && m_link->rect().contains(me->position().toPoint())) {
            Q_EMIT viewMoreClicked();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void OverviewCard::placeParts()
{
    const int w = width();
    m_title->setGeometry(0, kTitleTop, w, kTitleHeight);
    // The 1 px inset keeps the area off the card's outermost pixels: a 350 px card with the
    // content at 50 gets an area of 348 x 769.
    m_area->setGeometry(1, m_contentTop, qMax(0, w - 2), qMax(0, height() - m_contentTop - 1));
    fitContent();
    m_strip->setGeometry(1, m_viewMoreTop, qMax(0, w - 2), kViewMoreHeight);
    m_strip->raise();
}

int OverviewCard::contentNeed(int width) const
{
    // Without a layout the need is 0 and fitContent() falls back on the area's height.
    QLayout *l = m_content->layout();
    if (!l)
        return 0;
    return l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height();
}

void OverviewCard::fitContent()
{
    const int w = m_area->width();
    // In a 769 px area, content that needs 900 becomes 900 tall and its last 131 px are cut off;
    // content that needs 400 fills the area.
    const int h = qMax(m_area->height(), contentNeed(w));
    if (m_content->geometry() != QRect(0, 0, w, h))
        m_content->setGeometry(0, 0, w, h);
}

} // namespace orvane::ui

#include "ui/OverviewCard.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace orvane::ui {

namespace {
constexpr int kTitleTop = 10;
constexpr int kTitleHeight = 30;
} // namespace

HeadingMarker::HeadingMarker(QWidget *parent, int side) : QWidget(parent), m_side(side)
{
    setFixedSize(side, side);
}

QColor HeadingMarker::topColor() { return QColor(0x1e, 0x63, 0xe9); }
QColor HeadingMarker::bottomColor() { return QColor(0xe5, 0x39, 0x35); }

void HeadingMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, topColor());
    g.setColorAt(1, bottomColor());
    p.fillRect(rect(), g);
}

QWidget *markerHeading(const QString &text, const AppText::Style &style, QWidget *parent, bool centred, int markerSide)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("markerHeading"));
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(8);
    if (centred)
        lay->addStretch(1);
    lay->addWidget(new HeadingMarker(row, markerSide), 0, Qt::AlignVCenter);
    auto *label = new AppText(text, style, row);
    label->setObjectName(QStringLiteral("headingText"));
    lay->addWidget(label, centred ? 0 : 1);
    if (centred)
        lay->addStretch(1);
    return row;
}

CardShadow::CardShadow(QWidget *card) : QWidget(card->parentWidget()), m_card(card)
{
    setObjectName(QStringLiteral("cardShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    follow();
}

void CardShadow::follow()
{
    if (parentWidget() != m_card->parentWidget())
        setParent(m_card->parentWidget());
    if (!parentWidget()) {
        hide();
        return;
    }
    setGeometry(m_card->geometry().adjusted(-kBlur, -kBlur + kOffsetY, kBlur, kBlur + kOffsetY));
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
        for (int i = kBlur; i >= 1; --i) {
            const qreal strength = 1.0 - qreal(i) / (kBlur + 1);
            p.setBrush(QColor(0x9e, 0x9e, 0x9e, int(36 * strength)));
            p.drawRoundedRect(card.adjusted(-i, -i, i, i), 8 + i, 8 + i);
        }
    }
    QPainter(this).drawPixmap(0, 0, m_cache);
}

int OverviewCard::widthInWindow(int windowWidth)
{
    const int third = widthFor(windowWidth);
    if (third >= kNarrowest)
        return third;
    const int row = windowWidth - 2 * kPageMargin - kScrollBar;
    const int columns = qMax(1, (row + kGap) / (kNarrowest + kGap));
    return qMax(kNarrowest, (row - (columns - 1) * kGap) / columns);
}

OverviewCard::OverviewCard(const QString &title, int windowWidth, int gapBelowTitle, QWidget *parent)
    : QFrame(parent), m_windowWidth(windowWidth), m_contentTop(kTitleTop + kTitleHeight + gapBelowTitle)
{
    setObjectName(QStringLiteral("overviewCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#overviewCard{background:#000;border:1px solid #8a8a8a;border-radius:8px;}"));
    setFixedSize(qMax(0, widthFor(windowWidth)), kHeight);

    AppText::Style ts;
    ts.fontSize = 20;
    ts.weight = 600;
    ts.color = Qt::white;
    ts.align = Qt::AlignCenter;
    m_title = new AppText(title, ts, this);
    m_title->setObjectName(QStringLiteral("cardTitle"));

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("cardContent"));

    m_strip = new QFrame(this);
    m_strip->setObjectName(QStringLiteral("viewMoreStrip"));
    m_strip->setAttribute(Qt::WA_StyledBackground);
    m_strip->setStyleSheet(QStringLiteral("#viewMoreStrip{background:#000;border-radius:14px;}"));
    auto *sl = new QHBoxLayout(m_strip);
    sl->setContentsMargins(0, 0, 0, 0);
    AppText::Style ls;
    ls.fontSize = 14;
    ls.color = QColor(0x9e, 0x9e, 0x9e);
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
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        followShadow();
        break;
    default:
        break;
    }
    return done;
}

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
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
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
    m_content->setGeometry(1, m_contentTop, qMax(0, w - 2), qMax(0, height() - m_contentTop - 1));
    m_strip->setGeometry(1, m_viewMoreTop, qMax(0, w - 2), kViewMoreHeight);
    m_strip->raise();
}

} // namespace orvane::ui

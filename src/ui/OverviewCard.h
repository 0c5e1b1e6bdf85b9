#pragma once

// The frame of a dashboard module card (the project overview's budget, RCC,
// purchase, contract, permission and sales cards, the tenant and lead
// dashboards): a black card W / 3 - 50 wide (W the window width; see
// widthInWindow() for a window too narrow for three cards) and 820 high, a
// grey border, rounded corners and a shadow; the title centred at the top; a
// content area that does not scroll (what does not fit is cut off); and a
// black "View More" strip near the foot, over the content.
//
//     auto *card = new OverviewCard(QStringLiteral("BUDGET"), windowWidth, 10, parent);
//     auto *lay = new QVBoxLayout(card->content());
//     ...
//     connect(card, &OverviewCard::viewMoreClicked, ...);
//
// HeadingMarker is the 20 x 20 square with a vertical blue-to-red gradient
// that stands before every heading of these cards; markerHeading() is the
// row of a marker and a heading text.

#include "ui/kit/Kit.h"

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace orvane::ui {

class HeadingMarker : public QWidget {
    Q_OBJECT
public:
    explicit HeadingMarker(QWidget *parent = nullptr, int side = 20);
    QSize sizeHint() const override { return {m_side, m_side}; }
    // The gradient's ends, top and bottom.
    static QColor topColor();
    static QColor bottomColor();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_side;
};

// A marker, 8 px of space and `text` in `style`; centred rows stand in the
// middle of their width.
QWidget *markerHeading(const QString &text, const AppText::Style &style, QWidget *parent = nullptr,
                       bool centred = false, int markerSide = 20);

// The soft grey shadow under an overview card: the card keeps it beside
// itself in its parent, just beneath it, and paints it once per size (a
// graphics effect would repaint it with every frame of the charts inside).
class CardShadow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBlur = 8;    // how far the shadow spreads beyond the card
    static constexpr int kOffsetY = 3; // and how far down it falls
    explicit CardShadow(QWidget *card);
    // Follows the card: same parent, around its frame, just beneath it.
    void follow();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QWidget *m_card;
    QPixmap m_cache;
};

class OverviewCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeight = 820;
    static constexpr int kViewMoreTop = 784; // from the top of the card
    static constexpr int kViewMoreHeight = 34;

    // The card's width for a window `windowWidth` wide (W / 3 - 50).
    static int widthFor(int windowWidth) { return windowWidth / 3 - 50; }
    // The cards' larger sizes apply to windows wider than 1184.
    static bool isWide(int windowWidth) { return windowWidth > 1184; }

    // The overview page lays its cards out in a row 24 in from either side,
    // 24 apart, beside its scroll bar.
    static constexpr int kPageMargin = 24;
    static constexpr int kGap = 24;
    static constexpr int kScrollBar = 16;
    // From this width on every card shows its texts whole.
    static constexpr int kNarrowest = 470;
    // The width a card takes on the overview page of a window `windowWidth`
    // wide: W / 3 - 50 where that is at least kNarrowest; in a narrower
    // window the cards share the page's row in as many columns as fit at
    // that width, each as wide as the row then allows (two columns in a
    // 1100 px window, one in an 800 px one), instead of cutting their texts.
    static int widthInWindow(int windowWidth);
    // The window width to build a card for so that it is widthInWindow()
    // wide and every size it takes from the window follows that width.
    static int layoutWidthFor(int windowWidth) { return 3 * (widthInWindow(windowWidth) + 50); }

    // `gapBelowTitle`: the space between the title and the content area.
    OverviewCard(const QString &title, int windowWidth, int gapBelowTitle = 10, QWidget *parent = nullptr);
    ~OverviewCard() override;

    QString title() const { return m_title->fullText(); }
    int windowWidth() const { return m_windowWidth; }
    // The area under the title; give it a layout. It is cut off at the card's foot.
    QWidget *content() const { return m_content; }
    // The top of the content area, from the top of the card.
    int contentTop() const { return m_contentTop; }
    // Moves the "View More" strip (its top, from the top of the card).
    void setViewMoreTop(int top);
    int viewMoreTop() const;
    AppText *viewMoreLink() const { return m_link; }
    // What a tap on "View More" does.
    void tapViewMore() { Q_EMIT viewMoreClicked(); }
    CardShadow *shadow() const { return m_shadow; }

Q_SIGNALS:
    void viewMoreClicked();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeParts();
    void followShadow();
    QPointer<CardShadow> m_shadow; // made once the card has a parent
    int m_windowWidth;
    int m_contentTop;
    int m_viewMoreTop = kViewMoreTop;
    AppText *m_title;
    QWidget *m_content;
    QFrame *m_strip;
    AppText *m_link;
};

} // namespace orvane::ui

#pragma once

// The frame of a dashboard module card (the project overview's budget, RCC,
// purchase, contract, permission and sales cards, the tenant and lead
// dashboards): a black card W / 3 - 50 wide (W the window width) and 820
// high, a grey border, rounded corners and a shadow; the title centred at
// the top; a content area that does not scroll (what does not fit is cut
// off at the card's foot, and only there: every text in it is laid out
// whole, wrapping between words); and a black "View More" strip near the
// foot, over the content.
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
// A heading too long for its row wraps between words, the marker beside its
// first line; a centred one stands as narrow as its widest line.
QWidget *markerHeading(const QString &text, const AppText::Style &style, QWidget *parent = nullptr,
                       bool centred = false, int markerSide = 20);
// The same row for a text of one's own (an AppText or a RunText that wraps
// between words), which moves into the row.
QWidget *markerRow(QLabel *label, QWidget *parent, bool centred = false, int markerSide = 20);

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

    // `gapBelowTitle`: the space between the title and the content area.
    OverviewCard(const QString &title, int windowWidth, int gapBelowTitle = 10, QWidget *parent = nullptr);
    ~OverviewCard() override;

    QString title() const { return m_title->fullText(); }
    int windowWidth() const { return m_windowWidth; }
    // What the card shows under the title; give it a layout. It is as tall as
    // its layout needs (at least the content area) and the content area cuts
    // it off at the card's foot.
    QWidget *content() const { return m_content; }
    // The area under the title, down to the card's foot, that holds the
    // content and cuts it off there (marked so: ui::clipsAtFootOnPurpose).
    QWidget *contentArea() const { return m_area; }
    // The content area's width and height.
    int contentWidth() const { return m_area->width(); }
    int contentHeight() const { return m_area->height(); }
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
    // The height the content's layout needs at `width`.
    int contentNeed(int width) const;
    void fitContent();
    QPointer<CardShadow> m_shadow; // made once the card has a parent
    int m_windowWidth;
    int m_contentTop;
    int m_viewMoreTop = kViewMoreTop;
    AppText *m_title;
    QWidget *m_area;
    QWidget *m_content;
    QFrame *m_strip;
    AppText *m_link;
};

} // namespace orvane::ui

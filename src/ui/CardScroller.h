#pragma once

// A scrolling list of cards that makes widgets only for the rows in view: the
// one mechanism behind every list of server rows whose rows are real widgets
// (cards with buttons, tiles, expandable rows). The paged card list
// (ui::PagedCardList) is this list behind a paging controller; a screen whose
// rows come in one answer uses it directly.
//
// A row factory makes an empty card and a binder fills it from a row (the
// binder must set everything: a recycled card still shows the previous
// row). Rows are records (QVariant) or, with setRowCount(), just their
// positions, the screen keeping the records: the binder reads its own list.
// Keep per-row state such as "expanded" with the records and call
// updateRow(): the card is bound again and measured again. A card whose
// layout changes by itself (it grows while it opens) is measured again too.
//
//     auto *list = new CardScroller(this);
//     list->setRowFactory([](QWidget *parent) { return new TowerCard(parent); },
//                         [this](QWidget *card, const QVariant &, int row) {
//                             static_cast<TowerCard *>(card)->setTower(m_towers.at(row));
//                         });
//     list->setGrid(CardScroller::Grid::cells(160, 24)); // as many 160 px cards per line as fit
//     list->setRowCount(m_towers.size());
//
// Each card is measured once at the width it is shown at (heightForWidth, or
// its size hint): a measured card keeps its height until its row, its own
// layout or the width changes. Rows not yet measured stand at the average
// height of their kind; when rows above the view are measured the rows in
// view stay where they are.
//
// Beside one card per line, a grid: several cards per line, their number
// from the width (fixed-width cards from the left, or the width shared out
// between a number of columns); each line is as high as its highest card.
// Rows of another kind can take a line of their own (a heading between
// groups). A header widget above the rows scrolls with them.
//
// On the keyboard the list is its cards: Tab walks them in row order (the
// header's controls first) and goes on into the next rows, which scroll in;
// Tab from the page enters at the first row, Shift+Tab at the last. The list
// itself is no Tab stop (a click on it takes the focus, so the page keys
// scroll it). The card holding the focus keeps its widget while it is off
// screen. The focus brings its card into view, a card higher than the view
// only as far as the widget it reaches needs to be seen, and a click never
// scrolls the list: the button pressed stays under the pointer for its
// release.

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <functional>

namespace orvane::ui {

class CardScroller : public QAbstractScrollArea {
    Q_OBJECT
public:
    using Create = std::function<QWidget *(QWidget *parent)>;
    using Bind = std::function<void(QWidget *card, const QVariant &row, int index)>;
    using KindOf = std::function<int(int index)>;

    // How the cards share a line. The default: one card across the width.
    struct Grid {
        // Cards per line for the width inside the padding (at least 1).
        std::function<int(int width)> columns;
        // 0: the cards of a line share its width; otherwise each card is this
        // wide and the line starts at the left.
        int cellWidth = 0;
        int columnSpacing = 0;

        // As many cards of `width` per line as fit, `spacing` apart.
        static Grid cells(int width, int spacing);
        // `columns(width)` cards per line sharing the width, `spacing` apart.
        static Grid shared(std::function<int(int width)> columns, int spacing);
    };

    enum class Scroll {
        ToTop, // new rows: the list starts at the top
        Keep,  // the same list changed: it stays where it is
    };

    explicit CardScroller(QWidget *parent = nullptr);
    ~CardScroller() override;

    // The cards of rows of `kind` (0 unless setKindOf says otherwise).
    void setRowFactory(Create create, Bind bind, int kind = 0);
    // The kind of each row, asked when rows are set or updated.
    void setKindOf(KindOf kindOf);
    // Rows of `kind` take a line of their own across the width.
    void setFullWidth(int kind, bool on = true);
    void setGrid(const Grid &grid);
    // The space between lines.
    void setSpacing(int px);
    int spacing() const { return m_spacing; }
    // The colour behind the cards; invalid (the default): none, what is
    // behind the list shows through.
    void setBackground(const QColor &colour);
    // A rule of `colour` across the list in the spacing under every line (the
    // last one's in the bottom padding); an invalid colour: none. Inset: the
    // rule spans the rows only, inside the left and right padding.
    enum class Rule { Across, Inset };
    void setDividers(const QColor &colour, Rule rule = Rule::Across);
    // The space around the rows (under the header).
    void setPadding(const QMargins &padding);
    void setPadding(int px) { setPadding(QMargins(px, px, px, px)); }
    QMargins padding() const { return m_padding; }
    // A widget above the rows, as wide as the list, that scrolls with them
    // (the list takes it over); its height follows its layout.
    void setHeader(QWidget *header);
    QWidget *header() const { return m_header; }
    // Beyond the rows in view, up to `rows` further rows below get their
    // cards while the program is idle, so they are ready when they scroll in.
    void setBindAhead(int rows);

    // Rows as records.
    void setRows(const QList<QVariant> &rows, Scroll scroll = Scroll::ToTop);
    void appendRows(const QList<QVariant> &rows);
    // Changes a row's record; its card (if it has one) is bound again.
    void setRow(int row, const QVariant &value);
    // Rows by position only: the binder is given an empty record and the
    // row's position.
    void setRowCount(int count, Scroll scroll = Scroll::ToTop);
    // `more` rows added after the last (by position).
    void addRows(int more);
    // The row's record (or what the screen keeps for it) changed: its card is
    // bound again and measured again.
    void updateRow(int row);
    // Every row may have changed: every card is bound again.
    void updateRows();

    int rowCount() const { return m_count; }
    const QVariant &rowAt(int row) const;

    // The card showing `row`, or null when the row has none now.
    QWidget *cardForRow(int row) const { return m_bound.value(row); }
    // The row a card (or a widget inside one) shows, or -1.
    int rowOf(const QWidget *widget) const;
    // The cards that exist for rows now, in row order.
    QList<QWidget *> cards() const;
    template <class T>
    QList<T *> cardsOf() const
    {
        QList<T *> out;
        for (QWidget *w : cards())
            if (auto *t = qobject_cast<T *>(w))
                out.append(t);
        return out;
    }
    // How many card widgets exist (bound or kept for reuse).
    int cardWidgetCount() const;
    // The row at the top of the view.
    void scrollToRow(int row);
    // Scrolls as little as needed to show the whole row (its top when it is
    // higher than the view).
    void ensureRowVisible(int row);
    // Scrolls as little as needed to show `w`, a widget on a card or the
    // header (its top when it is higher than the view).
    void ensureWidgetVisible(QWidget *w);
    // The row's place in the content (null rect when out of range).
    QRect rowRect(int row);
    int columnCount() const { return m_metrics.columns; }
    // Brings every card up to date now (otherwise it happens on the next
    // turn of the event loop).
    void layoutRows();

    // The keyboard, for the page's Tab order: moves the focus one stop on
    // (back) within the list, scrolling the row it reaches into view; false
    // when the focus is not in the list or is at its end (its start).
    bool moveFocus(bool next);
    // Gives the first stop of the list (the header's, else the first row's)
    // or the last row's last stop the focus, scrolled in; false when the list
    // has none.
    bool enterFocus(bool first);
    // The Tab stops of a card (or of the header), in the order Tab visits
    // them.
    QList<QWidget *> focusStops(QWidget *card) const;

Q_SIGNALS:
    // Cards were bound, released or moved (after a layout).
    void cardsLaidOut();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;
    bool viewportEvent(QEvent *ev) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Factory {
        Create create;
        Bind bind;
    };
    struct Metrics {
        int width = -1;   // inside the padding
        int columns = 1;
        int cellWidth = 0; // of a card that shares a line
        int cellStep = 0;
        bool operator==(const Metrics &) const = default;
    };

    void scheduleLayout();
    void resetRows(int count, Scroll scroll);
    void refreshKinds(int from);
    int kindAt(int row) const { return m_kinds.isEmpty() ? 0 : m_kinds.at(row); }
    bool fullWidth(int row) const { return m_fullWidthKinds.contains(kindAt(row)); }
    Metrics metricsFor(int viewportWidth) const;
    void buildLines(int fromLine);
    int lineOf(int row) const;
    int lineHeight(int line) const;
    bool lineMeasured(int line) const;
    int heightOf(int row) const;
    void ensureOffsets();
    void placeLinesFrom(int line);
    int measureHeader();
    int measure(QWidget *card, int row);
    int widthOf(int row) const;
    int xOf(int row) const;
    QWidget *takeFree(int kind);
    void release(int row);
    void bindRow(int row);
    bool holdsFocus(QWidget *card) const;
    void prebind();
    void orderTabs();
    bool focusRow(int row, bool first);
    // The first row from `row` on (or back) whose card takes the focus.
    bool focusFirstRowFrom(int row, bool forward);
    void showFocused(QWidget *w);
    void scrollToShow(const QRect &r);

    QHash<int, Factory> m_factories;
    KindOf m_kindOf;
    QList<int> m_fullWidthKinds;
    Grid m_grid;
    int m_spacing = 10;
    QMargins m_padding{12, 12, 12, 12};
    QColor m_background;
    QColor m_dividers;
    Rule m_rule = Rule::Across;
    QPointer<QWidget> m_header;
    int m_headerHeight = 0;
    int m_bindAhead = 0;

    int m_count = 0;
    bool m_indexed = false; // rows by position: m_rows stays empty
    QList<QVariant> m_rows;
    QList<int> m_kinds;      // empty while every row is of kind 0
    QList<int> m_heights;    // -1 not measured; <= -2 measured at an older width (the estimate is -h - 2)
    QList<int> m_lineFirst;  // the first row of each line
    QList<int> m_lineTop;    // the top of each line in the content
    int m_placedLines = 0;   // lines whose top is known
    Metrics m_metrics;
    bool m_linesDirty = true;

    QHash<int, QWidget *> m_bound;      // row -> its card
    QHash<int, QList<QWidget *>> m_free; // kind -> cards kept for reuse
    QHash<const QWidget *, int> m_kindOfCard;
    QHash<int, std::pair<qint64, int>> m_measured; // kind -> sum and number of measured heights
    int m_anchorRow = 0;   // the row at the top of the view, and how far the view is into it
    int m_anchorDelta = 0;
    int m_viewEnd = 0;     // after the rows in view
    int m_aheadEnd = 0;    // after the rows bound ahead
    QMetaObject::Connection m_focusWatch;
    QTimer m_relayout;
    QTimer m_ahead;
    bool m_inLayout = false;
    bool m_orderDirty = false;
};

} // namespace orvane::ui

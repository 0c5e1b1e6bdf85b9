#pragma once

// Lists that load page by page ("pull to refresh / load more"), driven by a
// PagedListController. Two ways to show the rows, one behaviour:
//
// PagedListView: model/view. Rows are records kept in a PagedListModel (one
// QVariant per row); a delegate paints them (PaintedRowDelegate takes a paint
// function and a row height, or set any QAbstractItemDelegate). No widget per
// row, so tens of thousands of rows stay smooth. Use it for plain lists.
//
//     auto *list = new PagedListView(nullptr, this);            // makes its own controller
//     list->setDelegate(new PaintedRowDelegate(64, paintSlab, list));
//     connect(list->controller(), &PagedListController::fetchPage, this, [this](const PageTicket &t) {
//         RequestRoad::post<SlabList>(this, "ws-op", fieldsFor(t), RoadOptions::quiet(),
//             [this, t](const SlabList &r) { list->deliverRecords(t, r.Response.offset, r.Response.data); },
//             [this, t](const RoadFailure &) { list->deliverFailure(t); });
//     });
//     list->controller()->refresh();
//
// PagedCardList: rows that are real widgets (expandable cards with buttons),
// in a ui::CardScroller (see there): only the rows on screen have a widget;
// widgets are recycled as the list scrolls, so a row factory makes an empty
// card and a binder fills it from a row's record (the binder must set
// everything: a recycled card still shows the previous row). Keep per-row
// state such as "expanded" in the record and change it with setRow(); the
// card is bound again and re-measured. A card whose layout changes (it grows
// when expanded) is re-measured by itself.
//
// Both: a load-more when scrolled near the end (after a short delay, 100 ms),
// refresh() (also F5, or a wheel pull past the top; both gestures and the
// load-more can be off while a search is shown), an empty text, the failure
// panel (ui::FailurePanel, with its "Retry") when the first page failed, and a "Retry" strip at the bottom when a
// later page failed. Answers for a superseded request are dropped by deliver().

#include "ui/PagedListController.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QListView;
class QPushButton;
class QScrollBar;
class QStackedLayout;

namespace orvane::ui {

class AppText;
class RingSpinner;

// The rows of a paged list: one record per row, as a QVariant.
class PagedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { RowRole = Qt::UserRole + 1 };
    using TextOf = std::function<QString(const QVariant &row)>;

    explicit PagedListModel(QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // What DisplayRole (and the accessible text) gives for a row.
    void setTextOf(TextOf textOf) { m_textOf = std::move(textOf); }
    void resetRows(const QList<QVariant> &rows);
    void appendRows(const QList<QVariant> &rows);
    void setRow(int row, const QVariant &value);
    const QVariant &rowAt(int row) const { return m_rows.at(row); }
    template <class T>
    T row(int i) const { return m_rows.at(i).value<T>(); }

private:
    QList<QVariant> m_rows;
    TextOf m_textOf;
};

// A delegate of a paint function and a fixed row height.
class PaintedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index)>;
    PaintedRowDelegate(int rowHeight, Painter painter, QObject *parent = nullptr);
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int rowHeight() const { return m_height; }

private:
    int m_height;
    Painter m_painter;
};

// The behaviour both list kinds share.
class PagedListBase : public QWidget {
    Q_OBJECT
public:
    enum class State {
        Loading, // nothing shown yet, the first page is on its way
        Rows,    // rows on screen
        Empty,   // the answer had no rows: the empty text
        Failed,  // the first page failed: the message and "Retry"
    };

    PagedListController *controller() const { return m_controller; }

    // The screen hands over the answer for `ticket`: the page's rows and the
    // server's next offset. Returns false (and changes nothing) for an answer
    // to a superseded request.
    bool deliver(const PageTicket &ticket, const std::optional<QString> &nextOffset, const QList<QVariant> &rows);
    template <class T>
    bool deliverRecords(const PageTicket &ticket, const std::optional<QString> &nextOffset, const QList<T> &rows)
    {
        QList<QVariant> v;
        v.reserve(rows.size());
        for (const T &r : rows)
            v.append(QVariant::fromValue(r));
        return deliver(ticket, nextOffset, v);
    }
    // The request of `ticket` failed; the rows on screen stay. A failed first
    // page shows `why` above "Retry": pass RequestRoad::failureText(failure),
    // so the list says what happened (empty: a general sentence).
    void deliverFailure(const PageTicket &ticket, const QString &why = QString());
    // The request of `ticket` was answered with nothing to change: the rows on
    // screen and the next page stay as they were (a pull whose answer is
    // empty, on a screen that keeps its list then). False when stale.
    bool keepRows(const PageTicket &ticket);
    // Empties the list at once (a screen whose restart must not leave the old
    // rows on show until the new answer comes).
    void clearRows();
    // Puts rows kept from an earlier visit on screen while the first page is
    // on its way; that answer replaces them as any first page does.
    void showKeptRows(const QList<QVariant> &rows);
    template <class T>
    void showKeptRecords(const QList<T> &rows)
    {
        QList<QVariant> v;
        v.reserve(rows.size());
        for (const T &r : rows)
            v.append(QVariant::fromValue(r));
        showKeptRows(v);
    }

    virtual int rowCount() const = 0;
    virtual const QVariant &rowAt(int row) const = 0;
    virtual void setRow(int row, const QVariant &value) = 0;

    State state() const { return m_state; }
    void setEmptyText(const QString &text);
    QString emptyText() const;
    // Time between the trigger and the request of a refresh or load-more.
    void setTriggerDelay(int ms) { m_delayMs = qMax(0, ms); }
    // How close to the end (pixels) a load-more is triggered.
    void setLoadMoreThreshold(int px) { m_threshold = qMax(0, px); }
    // Whether a pull past the top (or F5) reloads the list; on by default. A
    // list that shows one page of search results turns it off meanwhile.
    void setPullEnabled(bool on) { m_pullEnabled = on; }
    bool pullEnabled() const { return m_pullEnabled; }
    // Whether a pull, F5 and a load-more work while a search is shown (the
    // controller's search text is not empty); on by default. A list whose
    // search result is one page, neither refreshed nor extended, turns it off.
    void setPagingWhileSearching(bool on) { m_pagingWhileSearching = on; }
    bool pagingWhileSearching() const { return m_pagingWhileSearching; }
    // Whether the user's paging gestures act now (the two switches above).
    bool pullActive() const;
    bool loadMoreActive() const;
    // Whether the list shows its own spinners (first page, next page); on by
    // default. A screen whose page requests show the loading dialog turns
    // them off, so one indicator shows while a page is on its way.
    void setOwnSpinners(bool on);
    bool ownSpinners() const { return m_ownSpinners; }
    // The "Retry" strip shown when a later page failed (null otherwise).
    bool showsMoreRetry() const;
    bool showsMoreSpinner() const;
    // Whether the list is waiting for a page or is about to ask for one by
    // itself: a request in flight, a refresh or load-more trigger pending, or
    // a page just delivered whose fill of the view is still to be measured.
    bool isFetching() const;

public Q_SLOTS:
    // Reload from the top after the trigger delay (what a pull does: nothing
    // while pulls are off); the ticket is marked as pulled.
    void refresh();
    void refreshNow();

Q_SIGNALS:
    void stateChanged(orvane::ui::PagedListBase::State state);
    void rowsChanged();

protected:
    PagedListBase(PagedListController *controller, QWidget *parent);
    // Subclasses hand over their scrolling widget once.
    void setContent(QAbstractScrollArea *content);
    virtual void resetRows(const QList<QVariant> &rows) = 0;
    virtual void appendRows(const QList<QVariant> &rows) = 0;
    // Runs any layout the new rows still wait for.
    virtual void settleLayout() {}
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void resizeEvent(QResizeEvent *e) override;
    // Checks whether the end is near and schedules a load-more.
    void checkNearEnd();

private:
    void updateState();
    void placeFooter();
    void onFetch(const PageTicket &ticket);

    QPointer<PagedListController> m_controller;
    QAbstractScrollArea *m_content = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_statusPage = nullptr;
    RingSpinner *m_spinner = nullptr;
    AppText *m_statusText = nullptr;
    QWidget *m_footer = nullptr;
    RingSpinner *m_footerSpinner = nullptr;
    QPushButton *m_footerRetry = nullptr;
    QString m_emptyText;
    State m_state = State::Loading;
    bool m_pendingReplace = true;
    bool m_failedReplace = false;
    QString m_failureText;
    int m_delayMs = 100;
    int m_threshold = 240;
    int m_pull = 0;
    bool m_pullEnabled = true;
    bool m_pagingWhileSearching = true;
    bool m_ownSpinners = true;
    QTimer m_loadMoreTimer;
    QTimer m_refreshTimer;
    QTimer m_pullReset;
    int m_measuresPending = 0;
};

// Model/view paged list (see the top of this file).
class PagedListView : public PagedListBase {
    Q_OBJECT
public:
    explicit PagedListView(PagedListController *controller = nullptr, QWidget *parent = nullptr);

    QListView *listView() const { return m_view; }
    PagedListModel *model() const { return m_model; }
    // The view takes no ownership unless the delegate's parent is the view.
    void setDelegate(QAbstractItemDelegate *delegate);
    // Every row the same height (the fast path); on by default.
    void setUniformRowHeights(bool on);

    int rowCount() const override { return m_model->rowCount(); }
    const QVariant &rowAt(int row) const override { return m_model->rowAt(row); }
    void setRow(int row, const QVariant &value) override { m_model->setRow(row, value); }

Q_SIGNALS:
    void rowClicked(int row);

protected:
    void resetRows(const QList<QVariant> &rows) override;
    void appendRows(const QList<QVariant> &rows) override;
    void settleLayout() override;

private:
    QListView *m_view;
    PagedListModel *m_model;
};

class CardScroller;

// Widget-row paged list with recycled cards (see the top of this file).
class PagedCardList : public PagedListBase {
    Q_OBJECT
public:
    using Create = std::function<QWidget *(QWidget *parent)>;
    using Bind = std::function<void(QWidget *card, const QVariant &row, int index)>;

    explicit PagedCardList(PagedListController *controller = nullptr, QWidget *parent = nullptr);

    void setRowFactory(Create create, Bind bind);
    void setSpacing(int px);
    void setContentsPadding(int px);

    int rowCount() const override;
    const QVariant &rowAt(int row) const override;
    // Changes a row's record; its card (if on screen) is bound again and re-measured.
    void setRow(int row, const QVariant &value) override;
    template <class T>
    T row(int i) const { return rowAt(i).value<T>(); }

    // The card showing `row`, or null when the row is off screen.
    QWidget *cardForRow(int row) const;
    // How many card widgets exist (they are recycled: about a screenful).
    int cardWidgetCount() const;
    void scrollToRow(int row);
    QAbstractScrollArea *scrollArea() const;
    CardScroller *scroller() const;

protected:
    void resetRows(const QList<QVariant> &rows) override;
    void appendRows(const QList<QVariant> &rows) override;

private:
    QList<QVariant> rows() const;
    CardScroller *m_scroller;
};

} // namespace orvane::ui

#pragma once

// The timeline beside the schedule tree, custom painted: the header row of
// weeks, months or years, the 44-high strip of date cells with the grey band
// of the selected activity, and one bar per row the tree shows, at the same
// height as that row (rows of a branch that is opening or closing included).
// Only the visible days and rows are painted.

#include "modules/schedule/FetchApiProvider.h"
#include "modules/schedule/GanttCalendar.h"
#include "ui/tree/AnimatedTreeView.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QStaticText>
#include <QStringList>
#include <QTimer>

namespace orvane::schedule {

class GanttTimeline : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int topBand = 74;  // header row and date strip
    static constexpr int stripTop = 30;
    static constexpr int stripHeight = 44;
    static constexpr int barHeight = 20;
    static constexpr int fillMs = 2000;

    GanttTimeline(FetchApiProvider *fetch, HomeProvider *home, ui::AnimatedTreeView *tree, QWidget *parent = nullptr);

    double dayWidth() const;
    const GanttCalendar &calendar() const { return m_calendar; }
    // Where a row's bar is drawn now (viewport coordinates); empty when it has none or is not shown.
    QRectF barRect(const Node *node) const;
    // The selection band in content coordinates (x, width).
    QRectF bandRect() const;
    QString percentTextOf(const Node *node) const;
    int contentWidth() const;
    void scrollToX(double x);

    // A header cell's text: the first of `forms` (longest first) that fits
    // `cellWidth` at 14 px, or set down to 11 px; failing all, the last form
    // shortened with "…". The text and its pixel size.
    static QPair<QString, int> headerFit(const QStringList &forms, double cellWidth);
    // A week's header texts, longest first: "Monday, 5 January 2026",
    // "Mon, 5 Jan 2026", "5 Jan 2026", "5 Jan", "5".
    static QStringList weekHeaderForms(const QDate &weekStart);

Q_SIGNALS:
    void barTapped(Node *node);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    void refresh();
    void updateRanges();
    void paintHeader(QPainter &p, int hOff, int width);
    void paintStrip(QPainter &p, int hOff, int width);
    void paintRows(QPainter &p, int hOff);
    // The header row and the date strip, drawn again only when what they show
    // changes (a sideways scroll, the zoom, the span, the selected band): a
    // scroll down the rows puts the same picture back.
    const QPixmap &topBandPicture(int hOff, int width);
    Node *barAt(const QPoint &pos) const;
    double fillOf(const Node *node, double target);
    // Texts are laid out once and drawn from the cache afterwards.
    const QStaticText &laidOut(const QString &text, int px, int weight);
    void drawText(QPainter &p, const QRectF &cell, const QString &text, int px, int weight, Qt::Alignment align, qreal topGap = 0);
    void makeLabels();

    QPointer<FetchApiProvider> m_fetch;
    QPointer<HomeProvider> m_home;
    QPointer<ui::AnimatedTreeView> m_tree;
    GanttCalendar m_calendar;
    std::optional<QDate> m_calStart, m_calEnd;
    struct Fill {
        double from = 0;
        double to = 0;
        qint64 startedMs = 0;
    };
    mutable QHash<const Node *, Fill> m_fills;
    qint64 m_fillsUntilMs = 0; // the last running fill ends then
    QHash<QString, QStaticText> m_texts;
    struct BandKey {
        int hOff = -1;
        int width = -1;
        QString zoom;
        std::optional<QDate> start, end;
        QRectF band;
        qreal dpr = 0;
        bool operator==(const BandKey &) const = default;
    };
    BandKey m_bandKey;
    QPixmap m_bandPicture;
    QHash<QString, QPair<QString, int>> m_fits; // header text and width: the text shown and its size
    QList<QStringList> m_weekLabels; // one per week: "Monday, 5 January 2026", then shorter forms
    QStringList m_monthLabels; // one per month span, "15 - 31 Jan"
    QStringList m_yearLabels;  // one per year, "1 Dec - 31 Dec"
    QElapsedTimer m_clock;
    QTimer m_fillTicker;
    Node *m_pressed = nullptr;
    bool m_syncing = false;
};

} // namespace orvane::schedule

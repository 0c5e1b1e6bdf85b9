#pragma once

// The PDF and chart views stand on Qt Pdf and Qt Charts, large libraries that
// most starts never use. They live in a library of their own,
// liborvane_viewers.so beside the program, which is loaded when the first
// document or chart is made; the program itself does not link Qt Pdf or Qt
// Charts. These are the views it makes; PdfViewer and ChartView wrap them.
// The interfaces are header-only: the viewer library links Qt alone.

#include "ui/charts/ChartData.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QChart;
class QChartView;
class QIODevice;
class QPdfDocument;
class QPdfView;
class QWidget;

namespace orvane::ui {

enum class ChartKind { Column, Bar, Pie, GroupedColumns, Spline };

// What a chart shows: the points (or, for grouped columns, categories and series).
struct ChartRequest {
    ChartKind kind = ChartKind::Column;
    QList<ChartData> points;
    QStringList categories;
    QList<ChartSeries> series;
    ChartOptions options;
    QString fontFamily; // the program's font
};

// A chart drawn by the viewer library (a Qt Charts view).
class ChartSurface {
public:
    virtual ~ChartSurface() = default;
    virtual QWidget *widget() = 0;
    virtual QChart *chart() const = 0;
    virtual QChartView *chartView() = 0;
    virtual QStringList dataLabelTexts() const = 0;
    virtual QString tooltipFor(int point, int series) const = 0;
    virtual QString shownTooltip() const = 0;
    virtual void showTooltip(int point, int series, const QPoint &globalPos) = 0;
    virtual void hideTooltip() = 0;
    virtual std::pair<double, double> valueAxisRange() const = 0;
    virtual QStringList categoryLabels() const = 0;
};

// A PDF document and its view (Qt Pdf), drawn by the viewer library.
class PdfSurface {
public:
    enum class State { Loading, Ready, Error };
    virtual ~PdfSurface() = default;
    virtual QWidget *widget() = 0;
    virtual QPdfView *view() const = 0;
    virtual QPdfDocument *document() const = 0;
    // Opens a local file; false (with the reader's error number) when it cannot.
    virtual bool loadFile(const QString &path, int *error) = 0;
    // Reads the document from `device`, which stays open while it is shown.
    virtual void loadDevice(QIODevice *device) = 0;
    virtual void close() = 0;
    virtual State state() const = 0;
    virtual int error() const = 0;
    virtual int pageCount() const = 0;
    // All pages in one scroll, or one page at a time.
    virtual void setMultiPage(bool multiPage) = 0;
    virtual void setZoomFactor(qreal factor) = 0;
    virtual int currentPage() const = 0;
    virtual void jumpTo(int page) = 0;

    std::function<void()> onStateChanged; // the document's state changed
    std::function<void()> onPageChanged;  // the page shown changed
};

// The viewer library's entry, `orvane_viewer_entry()`.
struct ViewerEntry {
    int version = 0;
    ChartSurface *(*makeChart)(const ChartRequest &request, QWidget *parent) = nullptr;
    PdfSurface *(*makePdf)(QWidget *parent) = nullptr;
};
inline constexpr int viewerEntryVersion = 1;

// The viewer library, loaded on the first call (beside the program, else in
// the build tree it was built in). nullptr when it cannot be loaded, which the
// log says once.
const ViewerEntry *viewerLibrary();

} // namespace orvane::ui

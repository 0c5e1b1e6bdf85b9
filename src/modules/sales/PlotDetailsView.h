#pragma once

// The plots picked on the plot map: each plot's name, its direction
// photographs (HorizontalListView, a click opens FullScreenImageDisplay) and
// its description, and the booking of the picked plots as on the map.
// Opened with PlotDetailsArgs (Sales.h): the membership flag and the plot
// map's own selection list, which this page never changes.

#include "core/NotificationArgs.h"
#include "modules/sales/PlotRecords.h"
#include "modules/sales/SalesRules.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;
class QLabel;

namespace orvane::ui {
class AppText;
class ZoomImageView;
}

namespace orvane::sales {

// A photograph's address: the media folder "images/plot-direction-img"
// immediately followed by the server's name (no "/" put between them).
QUrl plotPhotoUrl(const QString &name);

// A row of photograph tiles (150 x 200, cropped to fill, caption under each)
// in a strip 250 high that scrolls sideways.
class HorizontalListView : public QWidget {
    Q_OBJECT
public:
    HorizontalListView(const QList<plotimages::Images> &images, const QString &projectName, QWidget *parent = nullptr);
    QList<QWidget *> tiles() const { return m_tiles; }
    void openPhoto(int index);

private:
    QList<plotimages::Images> m_images;
    QString m_projectName;
    QList<QWidget *> m_tiles;
};

// The photographs one per page, paged sideways from a first one, each in a
// zoom-and-pan view over its caption.
class FullScreenImageDisplay : public QWidget {
    Q_OBJECT
public:
    FullScreenImageDisplay(const QList<plotimages::Images> &images, int first, const QString &title, QWidget *parent = nullptr);
    int current() const { return m_index; }
    int count() const { return int(m_images.size()); }
    QUrl currentUrl() const;
    void showPage(int index);
    void next() { showPage(m_index + 1); }
    void previous() { showPage(m_index - 1); }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QList<plotimages::Images> m_images;
    int m_index = -1;
    ui::ZoomImageView *m_view = nullptr;
    ui::AppText *m_caption = nullptr;
    QWidget *m_prev = nullptr;
    QWidget *m_next = nullptr;
    quint64 m_loads = 0;
};

class PlotDetailsView : public QWidget {
    Q_OBJECT
public:
    PlotDetailsView(const ProjectContext &context, const QString &membershipFlag, const plots::Selection &selection,
                    QWidget *parent = nullptr);

    bool loaded() const { return m_loaded; }
    const QList<plotimages::PlotDetail> &details() const { return m_details; }
    QList<HorizontalListView *> strips() const { return m_strips; }
    void getPlotingDetails();
    void proceedForBooking();

private:
    void apply(const QList<plotimages::PlotDetail> &details);

    ProjectContext m_context;
    QString m_membership;
    plots::Selection m_selection;
    bool m_loaded = false;
    QList<plotimages::PlotDetail> m_details;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_listHost = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_bottom = nullptr;
    QList<HorizontalListView *> m_strips;
};

} // namespace orvane::sales

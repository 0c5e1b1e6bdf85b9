#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QTimer>
#include <QWidget>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QStackedLayout;

namespace orvane::ui {

class ViewerTitleBar;

// A painted loading placeholder: a white box whose grey band sweeps across.
class Shimmer : public QWidget {
    Q_OBJECT
public:
    explicit Shimmer(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {600, 300}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    QTimer m_timer;
    qint64 m_start = 0;
};

// A pan-and-zoom picture: fits the whole image in the view (contain, centred)
// until the user zooms (wheel or keys) or drags it; a double click fits again.
class ZoomImageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit ZoomImageView(QWidget *parent = nullptr);
    void setImage(const QImage &image);
    QImage image() const { return m_image; }
    // The current scale relative to the image's own pixels.
    qreal scaleFactor() const;
    qreal fitScale() const;
    void zoomBy(qreal factor);
    void fit();
    bool isFitted() const { return m_fitted; }

protected:
    void wheelEvent(QWheelEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QGraphicsScene *m_scene;
    QGraphicsPixmapItem *m_item = nullptr;
    QImage m_image;
    bool m_fitted = true;
};

// The full-window page that shows one image from the backend: title bar with
// back and download, the image (from the image cache) in a pan-and-zoom view,
// a shimmer while it loads, "Failed to load image" with "Retry" when it cannot
// be loaded, and "No Record Found" when there is no address at all.
class ImagePreviewViewer : public QWidget {
    Q_OBJECT
public:
    enum class Status { NoAddress, Loading, Ready, Failed };

    explicit ImagePreviewViewer(const QString &title = {}, const QString &url = {}, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString url() const { return m_url; }
    Status status() const { return m_status; }
    ZoomImageView *imageView() const { return m_view; }
    ViewerTitleBar *titleBar() const { return m_bar; }

    // Loads the address again (what "Retry" does).
    void retry();
    // The download action: nothing without an address; the system opener gets
    // the address, and when it refuses a snack bar says so.
    void download();

Q_SIGNALS:
    void loaded();
    void failed();

private:
    void load();
    void setStatus(Status s);

    QString m_title;
    QString m_url;
    Status m_status = Status::Loading;
    quint64 m_attempt = 0;
    ViewerTitleBar *m_bar;
    QStackedLayout *m_stack;
    QWidget *m_emptyPage;
    QWidget *m_loadingPage;
    QWidget *m_errorPage;
    ZoomImageView *m_view;
};

} // namespace orvane::ui

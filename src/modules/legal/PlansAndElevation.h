#pragma once

// The plan and elevation files of a project or tower as a grid: pictures as
// thumbnails (through the image cache, a shimmer while they load, a red
// refresh icon when they cannot be loaded), PDF files as the PDF sheet and
// videos as a camera. A tap opens a picture in the image viewer, a PDF in the
// PDF viewer and a video in the system's player ("Could not launch video"
// when it cannot). The grid has one column per 180 px of width.

#include "modules/legal/LegalRecords.h"
#include "modules/legal/LegalRules.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QList>
#include <QUrl>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace orvane::ui { class CardScroller; }

namespace orvane::legal {

class PlanTile;

class PlansAndElevation : public QWidget {
    Q_OBJECT
public:
    PlansAndElevation(const QString &projectId, const QString &towerId, const QString &projectName, const QString &towerName,
                      QWidget *parent = nullptr);

    enum class Body { Loading, Grid, NoRecord, Failed };
    Body body() const;
    QString title() const;
    const QList<PlansElevation> &files() const { return m_files; }
    // The tiles that exist now, for the files in view (and a few below), in order.
    QList<PlanTile *> tiles() const;
    int columns() const;
    ui::CardScroller *list() const { return m_list; }
    // What "Retry" does.
    void retry();
    // A tap on tile `index`.
    void openTile(int index);

    static QUrl mediaUrlOf(const PlansElevation &file);
    static const QString opPlans;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fetch();
    void show(const QList<PlansElevation> &files);
    void applyGrid();

    QString m_projectId, m_towerId, m_projectName, m_towerName;
    QList<PlansElevation> m_files;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_failurePanel = nullptr; // no answer: why, and Retry
    ui::CardScroller *m_list = nullptr;
    int m_gridColumns = 0;
    int m_tileWidth = 0;
};

// One file of the grid, as wide as four fifths of its height. The grid
// recycles its tiles: setFile() shows another file of the same kind.
class PlanTile : public QFrame {
    Q_OBJECT
public:
    enum class Picture { Loading, Shown, Failed, NotAPicture };
    PlanTile(const PlansElevation &file, PlanKind kind, QWidget *parent = nullptr);

    void setFile(const PlansElevation &file);
    const PlansElevation &file() const { return m_file; }
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    PlanKind kind() const { return m_kind; }
    Picture pictureState() const { return m_state; }
    QString caption() const;
    // Asks for the picture again (the red refresh icon).
    void reloadPicture();

Q_SIGNALS:
    void tapped();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QRect innerRect() const;
    QRect pictureRect() const;
    QRect captionRect() const;
    int captionHeight() const;
    void showState();
    void placeChildren();

    PlansElevation m_file;
    PlanKind m_kind;
    Picture m_state = Picture::NotAPicture;
    quint64 m_attempt = 0;
    QImage m_image;
    mutable QPixmap m_scaled; // m_image fitted into the picture's box
    mutable QSize m_scaledFor;
    mutable int m_captionHeight = -1;
    mutable int m_captionWidth = -1;
    mutable int m_captionAdvance = 0;
    mutable bool m_captionOneLine = false;
    QWidget *m_shimmer = nullptr;  // while the picture is on its way
    QWidget *m_failed = nullptr;  // the refresh icon, when it could not be loaded
};

} // namespace orvane::legal

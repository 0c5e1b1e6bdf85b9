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
#include <QList>
#include <QUrl>
#include <QWidget>

class QGridLayout;
class QLabel;
class QStackedLayout;
class QStackedWidget;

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
    QList<PlanTile *> tiles() const { return m_tiles; }
    int columns() const { return m_columns; }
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
    void placeTiles();

    QString m_projectId, m_towerId, m_projectName, m_towerName;
    QList<PlansElevation> m_files;
    QList<PlanTile *> m_tiles;
    int m_columns = 0;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_failurePanel = nullptr; // no answer: why, and Retry
    QWidget *m_gridHost = nullptr;
    QGridLayout *m_grid = nullptr;
};

// One file of the grid.
class PlanTile : public QFrame {
    Q_OBJECT
public:
    enum class Picture { Loading, Shown, Failed, NotAPicture };
    PlanTile(const PlansElevation &file, PlanKind kind, QWidget *parent = nullptr);

    PlanKind kind() const { return m_kind; }
    Picture pictureState() const { return m_state; }
    QString caption() const;
    // Asks for the picture again (the red refresh icon).
    void reloadPicture();

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void showPicture();
    PlansElevation m_file;
    PlanKind m_kind;
    Picture m_state = Picture::NotAPicture;
    quint64 m_attempt = 0;
    QImage m_image;
    QWidget *m_pictureBox = nullptr;
    QStackedLayout *m_pictureStack = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_caption = nullptr;
};

} // namespace orvane::legal

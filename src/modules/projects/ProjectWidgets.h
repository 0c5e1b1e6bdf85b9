#pragma once

// Small controls the project screens share: the flowing layout of cards, the
// black title bar, the cached project image and a painted icon button.

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "ui/FlowLayout.h"
#include "ui/HeaderBar.h"
#include <functional>

class QHBoxLayout;

namespace orvane::projects {

// A button that paints an icon (and an optional caption) with a drawing function.
class IconButton : public QPushButton {
    Q_OBJECT
public:
    using Draw = std::function<void(QPainter &, const QRectF &)>;
    IconButton(Draw draw, int size, const QString &accessibleName, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Draw m_draw;
};

// The black bar over the project screens: the painted back arrow, the centred
// white title, actions at the right.
class TitleBar : public ui::HeaderBar {
    Q_OBJECT
public:
    explicit TitleBar(const QString &title, QWidget *parent = nullptr);
    void addAction(QWidget *w) { addWidget(w); }
    QPushButton *backButton() const { return m_back; }

private:
    static Look barLook();
    IconButton *m_back = nullptr;
};

// A project picture from the media folder "images/project-img", loaded once
// per process and kept in memory: a spinner while loading, an error sign when
// it fails, a drawn placeholder when the record names no picture. Cropped to
// fill, with rounded corners (all four, or the upper two).
class ProjectImage : public QWidget {
    Q_OBJECT
public:
    enum class State { Placeholder, Loading, Loaded, Failed };
    ProjectImage(const QString &fileName, int radius, bool upperCornersOnly = false, QWidget *parent = nullptr);
    ~ProjectImage() override;

    State state() const { return m_state; }
    QUrl url() const { return m_url; }
    // Shows another picture (a card bound to another row); a late answer for
    // the previous one is dropped.
    void setFileName(const QString &fileName);

    // The folder of the project pictures on the backend.
    static QString mediaFolder() { return QStringLiteral("images/project-img"); }
    // Forgets every cached picture (tests).
    static void clearCache();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void start();
    void finished(bool ok, const QImage &image);
    QUrl m_url;
    int m_radius;
    bool m_upperOnly;
    State m_state = State::Placeholder;
    QImage m_image;
    QTimer m_spin;
    int m_angle = 0;
};

// A text of at most `maxLines` lines, cut with an ellipsis; text() keeps the
// whole text. Pixel font size fixed.
class ClampedText : public QLabel {
    Q_OBJECT
public:
    ClampedText(const QString &text, int pixelSize, int weight, const QColor &color, int maxLines,
                Qt::Alignment align = Qt::AlignHCenter, QWidget *parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QStringList lines(int width) const;
    QStringList layOut(int width) const;
    int m_maxLines;
    Qt::Alignment m_align;
    // The lines at the last widths asked for (a card is measured and painted
    // many times at the same one); kept with the text and font they were
    // made from, so a new text or font is laid out afresh.
    struct Laid {
        QString text;
        QFont font;
        int width = 0;
        QStringList lines;
    };
    mutable QList<Laid> m_laid;
};

} // namespace orvane::projects

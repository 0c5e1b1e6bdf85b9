/*
 * Turns captions, sizes and colours into finished widgets and pixmaps, so that the screens using
 * them look alike. The widgets are created under the parent the caller passes, so Qt frees them
 * with that parent, and the functions keep no state between calls. Fixed pictures and the chevron
 * are rendered by the ui layer, while the dash and the waiting tile are painted here. localPicture
 * reads a file from disk and falls back to one of the fixed pictures when it cannot be decoded.
 */
#include "ScreenParts.h"

#include "ui/Marks.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace orvane::rccchecks {

// The buttons are appended to `buttons` in caption order, after whatever the list already holds,
// so a caller can connect them by position. A null `buttons` is accepted; the buttons then exist
// only as children of the bar.
QWidget *bottomBar(const QStringList &captions, QList<QPushButton *> *buttons, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("bottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(bar, ui::Look(QStringLiteral("#bottomBar")).fill(ui::Role::Primary));
    bar->setFixedHeight(40);
    auto *lay = new QHBoxLayout(bar);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // A line goes before each caption except the first, so three captions give three buttons and
    // two lines.
    for (int i = 0; i < captions.size(); ++i) {
        if (i > 0) {
            auto *line = new QFrame(bar);
            line->setFixedWidth(1);
            ui::setLook(line, ui::Look().fill(ui::Role::OnPrimary));
            lay->addWidget(line);
        }
        auto *b = new ui::PrimaryButton(captions.at(i), bar, {},
                                        ui::ButtonShape()
                                            .tall(40)
                                            .corners(0)
                                            .pad(0, 0)
                                            .text(ui::Theme::Size::Field, ui::Theme::Weight::SemiBold)
                                            .pressed(ui::Role::DarkBarHover)
                                            .whenDisabled(ui::Role::Primary, ui::Role::DarkBarDisabledInk));
        lay->addWidget(b);
        if (buttons)
            buttons->append(b);
    }
    return bar;
}

QFrame *divider(QWidget *parent, const QColor &color)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    ui::setLook(line, ui::Look().fill(color).noBorder());
    return line;
}

ui::AppText *boldText(const QString &text, qreal size, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = 600;
    return new ui::AppText(text, s, parent);
}

ui::Look noteFieldLook()
{
    return ui::Look(QStringLiteral("QPlainTextEdit"))
        .border(1, ui::Role::Outline)
        .radius(6)
        .padding(3)
        .fill(ui::Role::Surface)
        .on(QStringLiteral(":focus"), ui::Look().border(1.5, ui::Role::Primary));
}

QPushButton *outlineLink(const QString &text, QWidget *parent, int fontSize)
{
    auto *b = new ui::OutlinedButton(text, parent, {},
                                     ui::ButtonShape()
                                         .tall(0)
                                         .corners(12)
                                         .pad(4, 12)
                                         .text(fontSize)
                                         .pressed(ui::Role::OutlinePressed)
                                         .whenDisabled(std::nullopt, ui::Role::Primary, ui::Role::Primary));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

// The icon size equals the box, so the picture may fill the whole button. A caller that wants a
// margin sets a smaller icon size afterwards, as the status screen does with an 80 px camera in a
// 120 px box.
PictureButton::PictureButton(const QPixmap &picture, QSize box, QWidget *parent) : QPushButton(parent)
{
    setFixedSize(box);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    ui::setLook(this, ui::LinkButton::look(ui::LinkButton::defaultShape().corners(-1), ui::Role::Ink));
    setIconSize(box);
    setPicture(picture);
}

void PictureButton::setPicture(const QPixmap &picture) { setIcon(QIcon(picture)); }

namespace Pictures {

// The fixed pictures are the shared SVG files; only the dash and the waiting
// box, which follow their size, are painted here.
QPixmap addFile(int size) { return ui::picturePixmap(ui::Pictures::addFile(), size); }
QPixmap pdf(int size) { return ui::picturePixmap(ui::Pictures::pdf(), size); }
QPixmap videoCamera(int size) { return ui::picturePixmap(ui::Pictures::video(), size); }
QPixmap closeMark(int size) { return ui::picturePixmap(ui::Pictures::remove(), size); }
QPixmap broken(int size) { return ui::picturePixmap(ui::Pictures::noImage(), size); }

QPixmap chevron(bool up, int size)
{
    // The icon is requested at twice the size and then marked with a pixel ratio of 2, which keeps
    // it sharp on dense displays. For size 24 that is a request for 48, laid out as 24.
    QPixmap pm = ui::iconPixmap(up ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down"), size * 2, Qt::black);
    pm.setDevicePixelRatio(2.0);
    return pm;
}

QPixmap dash(int width)
{
    QPixmap pm(width, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::Theme::color(ui::Role::DashInk), 2, Qt::SolidLine, Qt::RoundCap));
    // The ends stay 2 px inside the pixmap because the round caps of the 2 px pen reach 1 px
    // further. With width 20 the line runs from 2 to 18 and its ink from 1 to 19, so nothing is
    // clipped.
    p.drawLine(QPointF(2, 6), QPointF(width - 2, 6));
    return pm;
}

QPixmap waiting(int size)
{
    QPixmap pm(size, size);
    pm.fill(ui::Theme::color(ui::Role::WaitingTile));
    return pm;
}

} // namespace Pictures

QPixmap localPicture(const QString &path, QSize box)
{
    QImageReader reader(path);
    // Must be set before read(), which then applies the orientation stored in the file; otherwise
    // a photo taken sideways would be shown sideways.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A missing or undecodable file gives a null image. The replacement is sized by the shorter
    // side so that it fits the box: 80 for a box of 120 by 80.
    if (image.isNull())
        return Pictures::broken(qMin(box.width(), box.height()));
    // Expanding makes the picture cover the box on both sides, and the overhang is then cut
    // equally from both ends. A 400 by 200 picture for a 140 by 140 box becomes 280 by 140, and
    // the crop starts at x = 70, y = 0.
    const QImage scaled = image.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2, box.width(), box.height());
    return QPixmap::fromImage(scaled.copy(crop));
}

} // namespace orvane::rccchecks

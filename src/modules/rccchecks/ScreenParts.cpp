#include "ScreenParts.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace orvane::rccchecks {

QWidget *bottomBar(const QStringList &captions, QList<QPushButton *> *buttons, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("bottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#bottomBar{background:#000;}"));
    bar->setFixedHeight(40);
    auto *lay = new QHBoxLayout(bar);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    for (int i = 0; i < captions.size(); ++i) {
        if (i > 0) {
            auto *line = new QFrame(bar);
            line->setFixedWidth(1);
            line->setStyleSheet(QStringLiteral("background:#fff;"));
            lay->addWidget(line);
        }
        auto *b = new QPushButton(captions.at(i), bar);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedHeight(40);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont f(ui::appFontFamily());
        f.setPixelSize(16);
        f.setWeight(QFont::DemiBold);
        b->setFont(f);
        b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;}"
                                        "QPushButton:pressed{background:#222;}QPushButton:disabled{color:#888;}"));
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
    line->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(color.name()));
    return line;
}

ui::AppText *boldText(const QString &text, qreal size, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = 600;
    return new ui::AppText(text, s, parent);
}

QPushButton *outlineLink(const QString &text, QWidget *parent, int fontSize)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    QFont f(ui::appFontFamily());
    f.setPixelSize(fontSize);
    b->setFont(f);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#fff;color:#000;border:1px solid #000;border-radius:12px;"
                                    "padding:4px 12px;}QPushButton:pressed{background:#eee;}"));
    return b;
}

PictureButton::PictureButton(const QPixmap &picture, QSize box, QWidget *parent) : QPushButton(parent)
{
    setFixedSize(box);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;padding:0;}"));
    setIconSize(box);
    setPicture(picture);
}

void PictureButton::setPicture(const QPixmap &picture) { setIcon(QIcon(picture)); }

namespace Pictures {


QPixmap addFile(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal m = size * 0.06;
    QRectF box(m, m, size - 2 * m, size - 2 * m);
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), qMax(1.0, size / 70.0), Qt::DashLine));
    p.drawRoundedRect(box, size * 0.08, size * 0.08);
    // A cloud with an arrow pointing up into it.
    const qreal cx = size / 2.0, cy = size * 0.44, r = size * 0.13;
    QPainterPath cloud;
    cloud.addEllipse(QPointF(cx - r * 1.05, cy + r * 0.25), r * 0.85, r * 0.85);
    cloud.addEllipse(QPointF(cx, cy - r * 0.2), r * 1.15, r * 1.15);
    cloud.addEllipse(QPointF(cx + r * 1.1, cy + r * 0.3), r * 0.8, r * 0.8);
    cloud.addRoundedRect(QRectF(cx - r * 1.9, cy + r * 0.2, r * 3.8, r * 0.9), r * 0.45, r * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.drawPath(cloud.simplified());
    p.setPen(QPen(Qt::white, qMax(1.5, size / 40.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(cx, cy + r * 0.9), QPointF(cx, cy - r * 0.5));
    p.drawLine(QPointF(cx, cy - r * 0.5), QPointF(cx - r * 0.45, cy));
    p.drawLine(QPointF(cx, cy - r * 0.5), QPointF(cx + r * 0.45, cy));
    // A plus under the cloud.
    p.setPen(QPen(QColor(0x22, 0x22, 0x22), qMax(1.5, size / 45.0), Qt::SolidLine, Qt::RoundCap));
    const qreal py = size * 0.74, pr = size * 0.07;
    p.drawLine(QPointF(cx - pr, py), QPointF(cx + pr, py));
    p.drawLine(QPointF(cx, py - pr), QPointF(cx, py + pr));
    return pm;
}

QPixmap pdf(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size * 0.62, h = size * 0.8;
    const qreal x = (size - w) / 2, y = (size - h) / 2, fold = w * 0.28;
    QPainterPath page;
    page.moveTo(x, y);
    page.lineTo(x + w - fold, y);
    page.lineTo(x + w, y + fold);
    page.lineTo(x + w, y + h);
    page.lineTo(x, y + h);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x44, 0x44, 0x44), qMax(1.0, size / 60.0)));
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath corner;
    corner.moveTo(x + w - fold, y);
    corner.lineTo(x + w - fold, y + fold);
    corner.lineTo(x + w, y + fold);
    p.setBrush(QColor(0xdd, 0xdd, 0xdd));
    p.drawPath(corner);
    p.setPen(QPen(QColor(0xbb, 0xbb, 0xbb), qMax(1.0, size / 80.0)));
    for (int i = 0; i < 3; ++i) {
        const qreal ly = y + h * (0.3 + 0.1 * i);
        p.drawLine(QPointF(x + w * 0.15, ly), QPointF(x + w * 0.85, ly));
    }
    const QRectF band(x - size * 0.06, y + h * 0.6, w + size * 0.12, h * 0.24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc6, 0x28, 0x28));
    p.drawRoundedRect(band, size * 0.03, size * 0.03);
    QFont f(ui::appFontFamily());
    f.setPixelSize(qMax(6, int(band.height() * 0.7)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, QStringLiteral("PDF"));
    return pm;
}

QPixmap videoCamera(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x22));
    const QRectF body(size * 0.16, size * 0.33, size * 0.46, size * 0.34);
    p.drawRoundedRect(body, size * 0.06, size * 0.06);
    QPolygonF lens;
    lens << QPointF(size * 0.64, size * 0.45) << QPointF(size * 0.84, size * 0.34) << QPointF(size * 0.84, size * 0.66)
         << QPointF(size * 0.64, size * 0.55);
    p.drawPolygon(lens);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(size * 0.27, size * 0.42), size * 0.035, size * 0.035);
    return pm;
}

QPixmap closeMark(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(QPen(Qt::white, qMax(1.5, size / 10.0), Qt::SolidLine, Qt::RoundCap));
    const qreal a = size * 0.32, b = size * 0.68;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(b, a), QPointF(a, b));
    return pm;
}

QPixmap chevron(bool up, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, qMax(1.5, size / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal l = size * 0.25, r = size * 0.75, top = size * 0.38, bottom = size * 0.62;
    if (up) {
        p.drawLine(QPointF(l, bottom), QPointF(size / 2.0, top));
        p.drawLine(QPointF(size / 2.0, top), QPointF(r, bottom));
    } else {
        p.drawLine(QPointF(l, top), QPointF(size / 2.0, bottom));
        p.drawLine(QPointF(size / 2.0, bottom), QPointF(r, top));
    }
    return pm;
}

QPixmap dash(int width)
{
    QPixmap pm(width, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 140), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 6), QPointF(width - 2, 6));
    return pm;
}

QPixmap broken(int size)
{
    QPixmap pm(size, size);
    pm.fill(QColor(0xee, 0xee, 0xee));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), qMax(1.0, size / 50.0)));
    p.setBrush(Qt::NoBrush);
    const QRectF frame(size * 0.25, size * 0.28, size * 0.5, size * 0.44);
    p.drawRect(frame);
    QPolygonF hills;
    hills << QPointF(frame.left(), frame.bottom()) << QPointF(frame.left() + frame.width() * 0.35, frame.top() + frame.height() * 0.45)
          << QPointF(frame.left() + frame.width() * 0.55, frame.top() + frame.height() * 0.7)
          << QPointF(frame.left() + frame.width() * 0.75, frame.top() + frame.height() * 0.5) << QPointF(frame.right(), frame.bottom());
    p.drawPolyline(hills);
    p.setPen(QPen(QColor(0xc6, 0x28, 0x28), qMax(1.5, size / 30.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(size * 0.2, size * 0.8), QPointF(size * 0.8, size * 0.2));
    return pm;
}

QPixmap waiting(int size)
{
    QPixmap pm(size, size);
    pm.fill(QColor(0xf0, 0xf0, 0xf0));
    return pm;
}

} // namespace Pictures

QPixmap localPicture(const QString &path, QSize box)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return Pictures::broken(qMin(box.width(), box.height()));
    const QImage scaled = image.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2, box.width(), box.height());
    return QPixmap::fromImage(scaled.copy(crop));
}

} // namespace orvane::rccchecks

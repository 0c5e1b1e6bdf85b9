#pragma once

// The pictures of the project screens, drawn with QPainter: the project image
// placeholder and its error sign, the hub's tile pictures, and the small icons
// (chat, people, information, warning, search, chevron, member placeholder).

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace orvane::projects::art {

// The tile picture chosen by a module item's title, named after the picture
// set it stands for ("icon1", "icon8", ..., "legal_icon", "icon4" for any
// other title). "Profit & Loss" shares "legal_icon" with "Legal".
QString tilePictureName(const QString &title);
// That picture, size x size device-independent pixels.
QPixmap tilePicture(const QString &title, int size, qreal dpr = 1.0);

// Drawn into `r` on an existing painter.
void drawProjectPlaceholder(QPainter &p, const QRectF &r);
void drawImageError(QPainter &p, const QRectF &r);
void drawChatIcon(QPainter &p, const QRectF &r, const QColor &color);
void drawPeopleIcon(QPainter &p, const QRectF &r, const QColor &color);
void drawInfoIcon(QPainter &p, const QRectF &r, const QColor &color);
void drawWarningIcon(QPainter &p, const QRectF &r, const QColor &color);
void drawSearchIcon(QPainter &p, const QRectF &r, const QColor &color);
void drawCloseIcon(QPainter &p, const QRectF &r, const QColor &color);
void drawChevron(QPainter &p, const QRectF &r, const QColor &color, qreal angleDegrees);
void drawBackArrow(QPainter &p, const QRectF &r, const QColor &color);
void drawMemberPlaceholder(QPainter &p, const QRectF &r);

// The same as pixmaps, for buttons and labels.
QPixmap iconPixmap(void (*draw)(QPainter &, const QRectF &, const QColor &), int size, const QColor &color);


} // namespace orvane::projects::art

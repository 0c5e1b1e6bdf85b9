#pragma once

// The parts of the sales and booking pages: the sales pictures, texts, bars
// and buttons, and the page frame (black title bar over a body).

#include "ui/Theme.h"
#include <QColor>
#include <QPushButton>

class QFrame;
class QVBoxLayout;

namespace orvane::ui {

class AppText;
class TitleBar;

// The sales pictures (assets/sales) registered with the icons of the theme.
void ensureSalesArt();

// A text of a pixel size, weight and colour (one line, ellipsis; or wrapped).
AppText *salesText(const QString &text, qreal px, int weight = 400, const QColor &colour = Qt::black,
                   QWidget *parent = nullptr, bool wrap = false,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A one-pixel line.
QFrame *divider(QWidget *parent, const QColor &colour = Theme::color(Role::Divider));
// A black bar with a white caption (bottom bars, dialog buttons).
QPushButton *blackBar(const QString &text, int height, QWidget *parent, int fontPx = 17);
// A rounded button with a border and caption of one colour on a clear background.
QPushButton *outlineButton(const QString &text, const QColor &colour, QWidget *parent, int fontPx = 14);

// The frame of a sales page: the black title bar with its back arrow (which
// closes `screen`) above `body`. Returns the bar.
TitleBar *pageFrame(QWidget *screen, const QString &title, QWidget *body);
// The running figure in the middle of an area.
QWidget *busyPage(QWidget *parent);

} // namespace orvane::ui

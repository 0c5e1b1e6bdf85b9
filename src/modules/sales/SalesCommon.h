#pragma once

// Pieces the sales screens share: opening another module's screen by its
// argument struct, the sales pictures, texts, bars and buttons, and the page
// frame (black title bar over a body).

#include "core/NotificationArgs.h"
#include "modules/booking/Booking.h"
#include "modules/bookings/Bookings.h"
#include "modules/sales/Sales.h"
#include "modules/tenants/Tenants.h"
#include "ui/Navigator.h"
#include "ui/ScreenRegistry.h"

#include <QColor>
#include <QPushButton>

class QFrame;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class TitleBar;
}

namespace orvane::sales {

// The module's pictures (assets/sales) registered with the icons of the theme.
void ensureSalesArt();

// Opens the screen of an argument struct with the context; false, and a log
// line naming the screen, when no module provides it.
using ui::openScreen;

// A text of a pixel size, weight and colour (one line, ellipsis; or wrapped).
ui::AppText *salesText(const QString &text, qreal px, int weight = 400, const QColor &colour = Qt::black,
                       QWidget *parent = nullptr, bool wrap = false,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A one-pixel line.
QFrame *divider(QWidget *parent, const QColor &colour = QColor(0xE0, 0xE0, 0xE0));
// A black bar with a white caption (bottom bars, dialog buttons).
QPushButton *blackBar(const QString &text, int height, QWidget *parent, int fontPx = 17);
// A rounded button with a border and caption of one colour on a clear background.
QPushButton *outlineButton(const QString &text, const QColor &colour, QWidget *parent, int fontPx = 14);


// The frame of a sales page: the black title bar with its back arrow (which
// closes `screen`) above `body`. Returns the bar.
ui::TitleBar *pageFrame(QWidget *screen, const QString &title, QWidget *body);
// The running figure in the middle of an area.
QWidget *busyPage(QWidget *parent);

} // namespace orvane::sales

#pragma once

// The one look of the client: palette, style sheet, font and icons.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QApplication;

namespace orvane::ui {

// Applies the palette, the application font and assets/theme.qss to the whole
// application. Safe to call more than once.
void applyTheme(QApplication &app);

// The theme's style sheet text (as compiled into the program).
QString themeStyleSheet();

// One of our icons (assets/icons/<name>.svg) at `size` pixels square, drawn in
// `color` (an invalid colour keeps the icon's own colours, e.g. the red error icon).
// An unknown name gives a null pixmap.
QPixmap iconPixmap(const QString &name, int size, const QColor &color = QColor());
QIcon icon(const QString &name, const QColor &color = QColor());
bool hasIcon(const QString &name);

// Makes sure the compiled-in assets are registered (static library resources).
void ensureAssets();

} // namespace orvane::ui

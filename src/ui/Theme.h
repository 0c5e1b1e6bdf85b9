#pragma once

// The one look of the client: palette, style sheet, font and icons.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QApplication;

namespace orvane::ui {

// A colour by what it is for (src/ui/ThemeRoles.inc lists them with their values).
enum class Role {
#define ORVANE_ROLE(name, value) name,
#include "ui/ThemeRoles.inc"
#undef ORVANE_ROLE
};

// The one place the look is named: the colour roles, the type scale and the
// metrics shared by more than one screen. Screens and the kit ask for these by
// name; assets/theme.qss writes a role as @lowerCamelName (@primary, @mutedInk).
class Theme {
public:
    static QColor color(Role role);
    // The role as a style sheet value: #rrggbb, or rgba(...) when it is see-through.
    static QString css(Role role);
    // The role's name in the style sheets ("mutedInk").
    static QString name(Role role);
    // `qss` with every @role replaced by its value (an unknown name stays as it is).
    static QString resolve(const QString &qss);
    // A colour as a style sheet value (for colours that come with the data).
    static QString css(const QColor &color);

    // The type scale: text sizes in pixels and weights.
    struct Size {
        static constexpr qreal Micro = 10;
        static constexpr qreal Tiny = 11;
        static constexpr qreal Caption = 12;
        static constexpr qreal Small = 13;
        static constexpr qreal Body = 14;
        static constexpr qreal Medium = 15;
        static constexpr qreal Field = 16;   // fields and failure messages
        static constexpr qreal Button = 17;  // the full-width buttons
        static constexpr qreal Subtitle = 18; // title bars, card headings
        static constexpr qreal Title = 20;   // page titles
        static constexpr qreal Headline = 22;
        static constexpr qreal Display = 24;
    };
    struct Weight {
        static constexpr int Regular = 400;
        static constexpr int Medium = 500;
        static constexpr int SemiBold = 600;
        static constexpr int Bold = 700;
    };
    // The application font at `px` pixels and `weight` (100..900).
    static QFont font(qreal px, int weight = Weight::Regular);

    // Shared metrics, in pixels.
    struct Metric {
        static constexpr int CardRadius = 10;      // ui::Card
        static constexpr int CardPadding = 12;
        static constexpr int LabelColumn = 300;    // the title column of detail rows
        static constexpr int ButtonHeight = 50;    // full-width buttons
        static constexpr int ButtonRadius = 8;
        static constexpr int SmallButtonRadius = 6;
        static constexpr int FieldRadius = 5;
        static constexpr int BarHeight = 56;       // title and header bars
        static constexpr int ToolbarHeight = 44;
        static constexpr int RowHeight = 40;
        static constexpr int Thumbnail = 100;      // picture tiles
        static constexpr int LargeThumbnail = 140;
        static constexpr int Icon = 24;
        static constexpr int SmallIcon = 18;
        static constexpr int Hairline = 1;         // dividers
    };
};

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

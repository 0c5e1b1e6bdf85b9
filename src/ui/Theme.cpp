/*
 * Turns compiled-in assets and a table of named colours into the application's look. Start-up
 * calls applyTheme, which sets palette and font, then reads the style sheet and has Theme::resolve
 * replace its @names with colour values. Icons take a separate path: an icon engine picks size and
 * colour at paint time and gets its pixels from iconPixmap, which renders the SVG and keeps the
 * result in a cache shared by all callers. Functions that read assets register the resources
 * first, so they work in any order.
 */
#include "ui/Theme.h"

#include "ui/PlainText.h"
#include "ui/SvgRender.h"
#include "ui/kit/Kit.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

// Stays outside the namespace because Q_INIT_RESOURCE declares the resource's init function in the
// scope where it is used, and inside orvane::ui the link would fail.
static void initAssetsResource() { Q_INIT_RESOURCE(assets); }

namespace orvane::ui {

void ensureAssets()
{
    // A function-local static runs its initialiser on the first call only, so repeated calls cost
    // almost nothing.
    static const bool once = [] {
        initAssetsResource();
        return true;
    }();
    Q_UNUSED(once);
}

static QString iconPath(const QString &name) { return QStringLiteral(":/orvane/icons/%1.svg").arg(name); }

bool hasIcon(const QString &name)
{
    ensureAssets();
    return QFile::exists(iconPath(name));
}

QPixmap iconPixmap(const QString &name, int size, const QColor &color)
{
    ensureAssets();
    static QHash<QString, QPixmap> cache;
    // The key holds everything that changes the pixels, alpha included: size 24 in opaque black
    // ends in "|24|#ff000000", and an invalid colour ends in "|own".
    const QString key = name % QLatin1Char('|') % QString::number(size) % QLatin1Char('|') %
                        (color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("own"));
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    if (size <= 0)
        return {};
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is cached and returned. A failed
        // render leaves early, so it is not cached and the next call tries again.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        if (!renderSvg(iconPath(name), &p, QRectF(0, 0, size, size)))
            return {};
        if (color.isValid()) {
            // Every icon is drawn in black; paint the wanted colour through its shape.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(pm.rect(), color);
        }
    }
    cache.insert(key, pm);
    return pm;
}

namespace {
// Renders the icon sharp at whatever size a button asks for.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QString name, QColor color) : m_name(std::move(name)), m_color(color) {}
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const int side = qMin(rect.width(), rect.height());
        // Rendering in device pixels keeps the icon sharp: a side of 24 at ratio 1.5 asks for 36
        // pixels, still drawn 24 wide.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QColor c = m_color;
        // Disabled replaces the colour's own alpha with 100. An icon without a colour becomes
        // translucent black, losing its own colours in this state.
        if (mode == QIcon::Disabled)
            c = c.isValid() ? QColor(c.red(), c.green(), c.blue(), 100) : QColor(0, 0, 0, 90);
        QPixmap pm = iconPixmap(m_name, qRound(side * dpr), c);
        // Changes this copy only; the cached pixmap is implicitly shared and keeps its ratio of 1.
        pm.setDevicePixelRatio(dpr);
        const QRect target(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawPixmap(target, pm);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, pm.rect(), mode, state);
        return pm;
    }
    QIconEngine *clone() const override { return new SvgIconEngine(m_name, m_color); }

private:
    QString m_name;
    QColor m_color;
};
} // namespace

QIcon icon(const QString &name, const QColor &color)
{
    if (!hasIcon(name))
        return {};
    // QIcon takes ownership of the engine.
    return QIcon(new SvgIconEngine(name, color));
}

QString themeStyleSheet()
{
    ensureAssets();
    QFile f(QStringLiteral(":/orvane/theme.qss"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Theme::resolve(QString::fromUtf8(f.readAll()));
}

void applyTheme(QApplication &app)
{
    ensureAssets();
    QPalette pal;
    const QColor white(Qt::white), black(Qt::black);
    pal.setColor(QPalette::Window, white);
    pal.setColor(QPalette::Base, white);
    pal.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf5, 0xf5));
    pal.setColor(QPalette::WindowText, black);
    pal.setColor(QPalette::Text, black);
    pal.setColor(QPalette::ButtonText, black);
    pal.setColor(QPalette::Button, white);
    pal.setColor(QPalette::Highlight, black);
    pal.setColor(QPalette::HighlightedText, white);
    pal.setColor(QPalette::PlaceholderText, QColor(0x75, 0x75, 0x75));
    pal.setColor(QPalette::ToolTipBase, QColor(0x22, 0x22, 0x22));
    pal.setColor(QPalette::ToolTipText, white);
    pal.setColor(QPalette::Link, black);
    // These follow the general colours because setColor without a group writes all groups and
    // would overwrite them.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8a, 0x8a, 0x8a));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8a, 0x8a, 0x8a));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8a, 0x8a, 0x8a));
    app.setPalette(pal);

    QFont font(appFontFamily());
    font.setPixelSize(14);
    app.setFont(font);
    app.setStyleSheet(themeStyleSheet());
    // Labels show their text as plain text unless they ask for markup.
    installPlainTextGuard(app);
}

} // namespace orvane::ui

namespace orvane::ui {

namespace {
struct RoleEntry {
    const char *name;
    QRgb value;
};
// Built from the same list as the Role enum, so int(role) is the index of its entry here; both
// must keep the same order.
constexpr RoleEntry kRoles[] = {
#define ORVANE_ROLE(n, v) {#n, v},
#include "ui/ThemeRoles.inc"
#undef ORVANE_ROLE
};

QString lowerCamel(const char *name)
{
    QString s = QString::fromLatin1(name);
    if (!s.isEmpty())
        s[0] = s.at(0).toLower();
    return s;
}

const QHash<QString, int> &roleIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < int(std::size(kRoles)); ++i)
            h.insert(lowerCamel(kRoles[i].name), i);
        return h;
    }();
    return index;
}
} // namespace

QColor Theme::color(Role role) { return QColor::fromRgba(kRoles[int(role)].value); }

QString Theme::css(const QColor &c)
{
    // Alpha is written as 0 to 255, which Qt style sheets accept: black at alpha 90 gives
    // rgba(0,0,0,90).
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString Theme::css(Role role) { return css(color(role)); }

QString Theme::name(Role role) { return lowerCamel(kRoles[int(role)].name); }

QString Theme::resolve(const QString &qss)
{
    // The text between the roles is copied a run at a time (the theme's sheet
    // is resolved on every start, before the first page).
    QString out;
    out.reserve(qss.size() + qss.size() / 8);
    const auto &index = roleIndex();
    qsizetype from = 0;
    for (qsizetype at = qss.indexOf(QLatin1Char('@')); at >= 0; at = qss.indexOf(QLatin1Char('@'), at + 1)) {
        qsizetype end = at + 1;
        while (end < qss.size() && qss.at(end).isLetterOrNumber())
            ++end;
        const auto it = index.constFind(QStringView(qss).sliced(at + 1, end - at - 1).toString());
        // An unknown name leaves `from` where it was, so its text goes out unchanged with the next
        // run.
        if (it == index.constEnd())
            continue;
        out += QStringView(qss).sliced(from, at - from);
        out += css(Role(*it));
        from = end;
        // The loop searches from at + 1, which is `end`. In "a:@primary;" at is 2 and end is 10,
        // so copying and searching both resume at the semicolon.
        at = end - 1;
    }
    out += QStringView(qss).sliced(from);
    return out;
}

QFont Theme::font(qreal px, int weight)
{
    QFont f(appFontFamily());
    f.setPixelSize(qMax(1, qRound(px))); // pixels: the system text scale does not apply
    f.setWeight(QFont::Weight(qBound(100, weight, 900)));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

} // namespace orvane::ui

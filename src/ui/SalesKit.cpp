/*
 * Builds the shared widgets of the sales pages: texts, rules, two button styles, a page frame and
 * a busy page. Each builder returns a new widget under the parent it is given, and pageFrame()
 * also loads the pictures and ties the back arrow to the Navigator. The only state kept here is
 * the flag that makes the picture loading run once.
 */
#include "ui/SalesKit.h"
#include "ui/Look.h"

#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QLayout>
#include <QVBoxLayout>

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function, which inside
// orvane::ui would be looked up under the wrong name and fail to link.
static void initSalesArt() { Q_INIT_RESOURCE(sales); }

namespace orvane::ui {

void ensureSalesArt()
{
    // The initialiser of a function-local static runs on the first call only, so later calls cost
    // next to nothing and callers need not check whether the pictures are already loaded.
    static const bool once = [] {
        ensureAssets();
        initSalesArt();
        return true;
    }();
    Q_UNUSED(once);
}

AppText *salesText(const QString &text, qreal px, int weight, const QColor &colour, QWidget *parent, bool wrap,
                   Qt::Alignment align)
{
    AppText::Style s;
    s.align = align;
    s.fontSize = px;
    s.weight = weight;
    s.color = colour;
    s.wrap = wrap;
    return new AppText(text, s, parent);
}

QFrame *divider(QWidget *parent, const QColor &colour)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    setLook(line, Look().fill(colour).noBorder());
    return line;
}

QPushButton *blackBar(const QString &text, int height, QWidget *parent, int fontPx)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Square; grey with its white caption while disabled; a dotted outline, not the style's, while focused.
    setLook(b, PrimaryButton::look(ButtonShape().corners(-1).pad(0, 14).caption(fontPx, Theme::Weight::Medium)
                                       .whenDisabled(Role::MutedInk, Role::OnPrimary).whenFocused(Role::Outline)));
    return b;
}

QPushButton *outlineButton(const QString &text, const QColor &colour, QWidget *parent, int fontPx)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    // White on a dark bar is the kit's bar button, black on a page its outlined
    // button without a fill; another colour is drawn the same way in it.
    const ButtonShape shape = ButtonShape().clearFill().corners(Theme::Metric::SmallButtonRadius).pad(5, 12)
                                  .caption(fontPx, Theme::Weight::SemiBold).pressed(Role::PressedVeil);
    // The comparison is exact and includes alpha, so a half-transparent white takes the last
    // branch, not the bar button's look.
    if (colour == QColor(Qt::white))
        setLook(b, BarButton::look(shape));
    else if (colour == QColor(Qt::black))
        setLook(b, OutlinedButton::look(ButtonShape(shape).inked(Role::Ink)));
    else
        setLook(b, Look(QStringLiteral("QPushButton")).clear().ink(colour).border(1, colour).radius(shape.radius)
                       .padding(shape.padV, shape.padH).font(fontPx, Theme::Weight::SemiBold)
                       .on(QStringLiteral(":pressed"), Look().fill(Role::PressedVeil)));
    return b;
}

TitleBar *pageFrame(QWidget *screen, const QString &title, QWidget *body)
{
    ensureSalesArt();
    // Installs the layout on `screen` itself, so the screen must not have a layout yet; Qt refuses
    // a second one.
    auto *root = new QVBoxLayout(screen);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new TitleBar(title, screen);
    // `screen` is also the context object, so the connection ends with it and the lambda never
    // runs on a deleted page.
    QObject::connect(bar, &ViewerTitleBar::backClicked, screen, [screen] { Navigator::instance().popPage(screen); });
    root->addWidget(bar);
    if (body)
        root->addWidget(body, 1);
    // A plain QWidget does not paint its own background by default. Auto-fill paints the palette's
    // Window colour, which is why that role is set to white below.
    screen->setAutoFillBackground(true);
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, Qt::white);
    screen->setPalette(pal);
    return bar;
}

QWidget *busyPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *l = new QVBoxLayout(page);
    // Equal stretches above and below share the spare height and keep the figure in the vertical
    // middle.
    l->addStretch(1);
    l->addWidget(new BusyAnimation(false, page), 0, Qt::AlignCenter);
    l->addStretch(1);
    return page;
}

} // namespace orvane::ui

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

static void initSalesArt() { Q_INIT_RESOURCE(sales); }

namespace orvane::ui {

void ensureSalesArt()
{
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
    setThemedStyle(line, QStringLiteral("background:%1;border:none;").arg(colour.name()));
    return line;
}

QPushButton *blackBar(const QString &text, int height, QWidget *parent, int fontPx)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setThemedStyle(b, QStringLiteral("QPushButton{background:@primary;color:@onPrimary;border:none;font-size:%1px;font-weight:500;padding:0 14px;}"
                                    "QPushButton:disabled{background:@mutedInk;}"
                                    "QPushButton:focus{outline:none;border:1px dotted @outline;}")
                         .arg(fontPx));
    return b;
}

QPushButton *outlineButton(const QString &text, const QColor &colour, QWidget *parent, int fontPx)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    setThemedStyle(b, QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;border-radius:6px;"
                                    "padding:5px 12px;font-size:%2px;font-weight:600;}"
                                    "QPushButton:pressed{background:@pressedVeil;}")
                         .arg(colour.name())
                         .arg(fontPx));
    return b;
}

TitleBar *pageFrame(QWidget *screen, const QString &title, QWidget *body)
{
    ensureSalesArt();
    auto *root = new QVBoxLayout(screen);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new TitleBar(title, screen);
    QObject::connect(bar, &ViewerTitleBar::backClicked, screen, [screen] { Navigator::instance().popPage(screen); });
    root->addWidget(bar);
    if (body)
        root->addWidget(body, 1);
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
    l->addStretch(1);
    l->addWidget(new BusyAnimation(false, page), 0, Qt::AlignCenter);
    l->addStretch(1);
    return page;
}

} // namespace orvane::ui

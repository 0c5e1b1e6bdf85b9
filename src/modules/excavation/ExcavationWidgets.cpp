/*
 * Builds the small widgets that the excavation pages are put together from, and hands out the
 * module's icons. The widget makers create their piece under the parent passed in, so Qt's parent
 * ownership frees it and the caller only has to place it. slabHeading() is composed from text()
 * and rule(), while art() keeps its icons in a cache that lasts as long as the program.
 */
#include "modules/excavation/ExcavationWidgets.h"

#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Q_INIT_RESOURCE declares an external function, so it has to be used outside any namespace; moved
// into orvane::excavation it would not link.
static void initExcavationArt() { Q_INIT_RESOURCE(excavation); }

namespace orvane::excavation {

ui::AppText *text(const QString &value, qreal size, QWidget *parent, int weight, const QColor &color, Qt::Alignment align)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.color = color;
    s.align = align;
    return new ui::AppText(value, s, parent);
}

QPushButton *blackBox(const QString &caption, QWidget *parent, int height)
{
    // Square corners; disabled it greys and keeps its white caption.
    return new ui::PrimaryButton(caption, parent, {},
                                 ui::ButtonShape()
                                     .tall(height)
                                     .plainWidth()
                                     .corners(0)
                                     .pad(0, 24)
                                     .caption(16, ui::Theme::Weight::SemiBold)
                                     .whenDisabled(ui::Role::ActionDisabled, ui::Role::OnPrimary));
}

QPushButton *titleBarButton(const QString &caption, QWidget *parent)
{
    return new ui::BarButton(caption, parent, {}, ui::BarButton::defaultShape().tall(34).caption(ui::Theme::Size::Body, ui::Theme::Weight::SemiBold));
}

QFrame *rule(QWidget *parent, const QColor &color, bool vertical)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::NoFrame);
    if (vertical)
        f->setFixedWidth(1);
    else
        f->setFixedHeight(1);
    // With NoFrame the frame itself draws nothing, so the line shows only because its background
    // is filled with the palette's Window colour.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, color);
    f->setPalette(p);
    return f;
}

QWidget *slabHeading(const QString &slabNo, QWidget *parent, QWidget *leading)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *row = new QWidget(box);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(16, 10, 16, 10);
    auto *title = text(slabNo + QStringLiteral(" - Excavation"), 18, row, 600, Qt::black, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("slabHeading"));
    // The title stays centred on the row whatever sits at the left.
    auto *left = new QWidget(row);
    auto *ll = new QHBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    if (leading)
        ll->addWidget(leading);
    ll->addStretch(1);
    auto *right = new QWidget(row);
    // Equal widths on both sides are what centre the title; widening one alone shifts it by half
    // the difference.
    left->setFixedWidth(60);
    right->setFixedWidth(60);
    h->addWidget(left);
    h->addWidget(title, 1);
    h->addWidget(right);
    v->addWidget(row);
    v->addWidget(rule(box));
    return box;
}

void whiteBackground(QWidget *w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

QIcon art(const QString &name)
{
    // The initialiser runs once, on the first call, so the resources are registered before the
    // first ":/orvane/excavation/" path is looked up.
    static const bool ready = [] {
        initExcavationArt();
        return true;
    }();
    Q_UNUSED(ready);
    // One icon per picture: every new icon of a file caches its own rendered pixmaps in Qt's pixmap cache.
    static QHash<QString, QIcon> icons;
    // A name without a picture is cached too. The table has no lock, so call this from the GUI
    // thread.
    auto it = icons.find(name);
    if (it == icons.end())
        it = icons.insert(name, QIcon(QStringLiteral(":/orvane/excavation/%1.svg").arg(name)));
    return *it;
}

} // namespace orvane::excavation

/*
 * Builds the small widgets the lead screens share and makes plain widgets react to a tap. The
 * builders return new widgets parented to the caller's parent and styled through ui::Look or a kit
 * shape. They attach no action of their own: a picker box opens something only once onTap() or
 * another event filter is set on it, and a button only once its click is connected.
 */
#include "LeadWidgets.h"

#include "ui/PlainText.h"
#include "ui/Look.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Q_INIT_RESOURCE must not be used inside a namespace, so this helper stands outside orvane::leads
// and is called from within it.
static void initLeadArt() { Q_INIT_RESOURCE(leads); }

namespace orvane::leads {

namespace {

// Runs a callback on mouse release for widgets that have no click signal. The watched widget is
// its parent, so the filter is deleted with it and nobody has to keep the pointer.
class LeadTapFilter : public QObject {
public:
    LeadTapFilter(QWidget *w, std::function<void()> tap) : QObject(w), m_tap(std::move(tap)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // An event filter sees mouse events before the widget does, even when it is disabled, so
        // the enabled state has to be checked here. The cast holds because the filter is installed
        // only on the QWidget given to the constructor.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QWidget *>(watched)->isEnabled()) {
            m_tap();
            // True ends the handling here, so the widget itself never gets the release.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_tap;
};

} // namespace

void onTap(QWidget *widget, std::function<void()> tap) { new LeadTapFilter(widget, std::move(tap)); }

void ensureLeadArt()
{
    // The static's initialiser runs on the first call only, which makes later calls cheap and lets
    // every builder that needs a picture call this freely.
    static const bool once = [] {
        ui::ensureAssets();
        initLeadArt();
        return true;
    }();
    Q_UNUSED(once);
}

QString leadText(const std::optional<QString> &v) { return v.value_or(QString()); }

ui::AppText *leadLabel(const QString &text, qreal size, QWidget *parent, int weight, const QColor &color)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.color = color;
    return new ui::AppText(text, s, parent);
}

QLabel *capsule(const QString &text, ui::Role background, QWidget *parent)
{
    auto *l = ui::plainLabel(text, parent);
    l->setObjectName(QStringLiteral("leadCapsule"));
    ui::setLook(l, ui::Look(QStringLiteral("QLabel")).fill(background).ink(ui::Role::Ink).radius(11).padding(2, 12));
    return l;
}

QPushButton *leadButton(const QString &text, bool black, QWidget *parent)
{
    // 38 high, corners of 4, a bold caption of the size around it.
    const ui::ButtonShape shape =
        ui::ButtonShape().tall(38).plainWidth().corners(4).pad(0, 16).caption(0, ui::Theme::Weight::Bold);
    // Both kinds copy one shape, so their size and corners stay equal; they differ in class and in
    // the colours used while disabled. The empty handler leaves the click to the caller.
    if (black)
        return new ui::PrimaryButton(text, parent, {}, ui::ButtonShape(shape).whenDisabled(std::nullopt, ui::Role::OnPrimary));
    return new ui::OutlinedButton(text, parent, {},
                                  ui::ButtonShape(shape).whenDisabled(std::nullopt, ui::Role::Primary, ui::Role::Primary));
}

QLineEdit *pickerBox(const QString &hint, const QString &iconName, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setPlaceholderText(hint);
    e->setReadOnly(true);
    e->setFixedHeight(40);
    e->setMinimumWidth(180);
    e->setCursor(Qt::PointingHandCursor);
    // Read-only and without focus, the field can't be typed into or reached by Tab; its text
    // changes only through setText() or clear().
    e->setFocusPolicy(Qt::NoFocus);
    e->addAction(ui::icon(iconName, ui::Theme::color(ui::Role::DarkInk)), QLineEdit::TrailingPosition);
    ui::setLook(e, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(5).padding(0, 10).fill(ui::Role::Surface).ink(ui::Role::Ink));
    return e;
}

QWidget *contactChip(const QString &iconName, const QString &value, QWidget *parent, const QString &name)
{
    // The resources must be registered before iconPixmap() is asked for one of the lead pictures
    // further down.
    ensureLeadArt();
    auto *chip = new QWidget(parent);
    chip->setObjectName(name);
    chip->setAttribute(Qt::WA_StyledBackground);
    // The look is built for the same name the chip was given as object name; change both together
    // or the style no longer finds the chip.
    ui::setLook(chip, ui::CardFrame::look(name, ui::CardFrame::Shape().corners(14).outlined(ui::Role::Outline)));
    auto *lay = new QHBoxLayout(chip);
    lay->setContentsMargins(8, 3, 12, 3);
    lay->setSpacing(6);
    auto *pic = new QLabel(chip);
    pic->setPixmap(ui::iconPixmap(iconName, 20));
    pic->setFixedSize(20, 20);
    lay->addWidget(pic);
    auto *text = leadLabel(value, 16, chip);
    text->setObjectName(QStringLiteral("chipValue"));
    lay->addWidget(text);
    return chip;
}

QWidget *leadRow(const QString &title, QWidget *control, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("leadRow"));
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 4, 0, 4);
    lay->setSpacing(0);
    auto *t = leadLabel(title, 16, row);
    t->setObjectName(QStringLiteral("rowTitle"));
    t->setFixedWidth(300);
    lay->addWidget(t);
    lay->addSpacing(10);
    auto *dash = new QLabel(row);
    dash->setPixmap(ui::iconPixmap(QStringLiteral("minus"), 18, ui::Theme::color(ui::Role::IconInk)));
    dash->setFixedSize(18, 18);
    lay->addWidget(dash, 0, Qt::AlignVCenter);
    lay->addSpacing(10);
    // The row takes the control over from whatever parent it had, so it is deleted with the row.
    // It starts 338 px from the left (300 + 10 + 18 + 10) and stretches over the rest.
    control->setParent(row);
    lay->addWidget(control, 1);
    return row;
}

} // namespace orvane::leads

/*
 * Builds the small widgets of the structure cards and assembles them into title, drawing and check
 * rows. The builders leave colours and borders largely to one style sheet: they set an object name
 * or the rccTone property, and structureCardLooks() holds the rules that match, so a name changed
 * on one side must change on the other. The sheet reaches a widget once it is set on an ancestor,
 * with structureCardStyleSheet() or dressStructureCards(). Status strings such as "0" and "1" are
 * compared literally.
 */
#include "ui/StructureCardKit.h"
#include "ui/Look.h"

#include <algorithm>

#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

namespace orvane::ui {

QLabel *cardLabel(const QString &text, int px, int weight, const QColor &color, QWidget *parent)
{
    auto *l = plainLabel(text, parent);
    QFont f(appFontFamily());
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    // Black gets neither a property nor a sheet of its own, so such a label keeps the colour it
    // inherits.
    if (color != Qt::black) {
        // The screen's style sheet colours the usual tones by property, so a
        // long list holds no style sheet per label; other tones get their own.
        static const Role tones[] = {Role::Danger, Role::Link, Role::FaintInk, Role::DarkInk, Role::MutedInk, Role::OnPrimary};
        // The match is by the resolved colour, and the first role with that colour gives its name.
        // This list must agree with the one in structureCardLooks(): a role found only here would
        // set a property that no rule colours.
        const auto tone = std::find_if(std::begin(tones), std::end(tones), [&](Role r) { return Theme::color(r) == color; });
        if (tone != std::end(tones))
            l->setProperty("rccTone", Theme::name(*tone));
        else
            setLook(l, Look().ink(color));
    }
    // Without text interaction the label ignores mouse presses, so they go on to the row around it
    // and count as a tap there.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QPushButton *cardOutlineButton(const QString &text, const QString &style, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(style);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QToolButton *cardMarkButton(const QIcon &icon, int size, const QString &accessibleName, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("rccMark"));
    b->setIcon(icon);
    b->setIconSize(QSize(size, size));
    // The icon gets 3 pixels on each side: a 20 pixel icon makes a button of 26 x 26, the width
    // drawingRow() gives its plain marks.
    b->setFixedSize(size + 6, size + 6);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(accessibleName);
    setPlainToolTip(b, accessibleName);
    return b;
}

QLabel *cardArrow(int size, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setPixmap(iconPixmap(QStringLiteral("chevron-right"), size, CardTone::darkGrey()));
    l->setFixedSize(size, size);
    return l;
}

namespace {
// The rules structureCardStyleSheet() stands for.
QList<Look> structureCardLooks()
{
    QList<Look> looks;
    // The outlined buttons: black, red and green, each its caption's colour,
    // in the application's family wherever the screen sets another.
    const QString family = QLatin1Char('\'') + appFontFamily() + QLatin1Char('\'');
    // The object name picks the caption's colour; these are the names cardOutlineButton() takes as
    // its style.
    const std::pair<const char *, Role> outlines[] = {{"QPushButton#rccOutline", Role::Ink},
                                                      {"QPushButton#rccOutlineRed", Role::Danger},
                                                      {"QPushButton#rccOutlineGreen", Role::BrightSuccess}};
    for (const auto &[selector, role] : outlines) {
        ButtonShape shape = ButtonShape().corners(Theme::Metric::SmallButtonRadius).pad(5, 12)
                                .caption(Theme::Size::Small, Theme::Weight::SemiBold).inked(role).hover(Role::OutlineHover);
        shape.selector = selector;
        looks << OutlinedButton::look(shape, Role::Surface)
              << Look(QString::fromLatin1(selector)).set(QStringLiteral("font-family"), family);
    }
    // The marks: nothing but their icon (toolButtonLook's rule, written for the
    // marks by name so that the screen's one sheet dresses them all).
    looks << Look(QStringLiteral("QToolButton#rccMark")).noBorder().clear();
    // Labels in one of the usual tones, by property (a long list holds no style sheet per label).
    for (Role tone : {Role::Danger, Role::Link, Role::FaintInk, Role::DarkInk, Role::MutedInk, Role::OnPrimary})
        looks << Look(QStringLiteral("QLabel[rccTone=\"%1\"]").arg(Theme::name(tone))).ink(tone);
    // drawingRow() sets its name itself, but checkRow() takes one from its caller, so a check row
    // has this frame only when it is called "slabCheckRow".
    for (const QString &row : {QStringLiteral("drawingRow"), QStringLiteral("slabCheckRow")})
        looks << CardFrame::look(row, CardShape().filled(Role::Surface).outlined(Role::RowBorder).corners(6))
                     .on(QStringLiteral(":hover"), Look().borderColor(Role::SoftOutline));
    return looks;
}
} // namespace

QString structureCardStyleSheet() { return lookText(structureCardLooks()); }

void dressStructureCards(QWidget *root, const QList<Look> &screenLooks)
{
    // Of two rules with equal specificity the later one wins, so a screen can override the shared
    // looks by naming the same selector.
    setLook(root, structureCardLooks() + screenLooks);
}

bool completionDone(const QString &completTitle, const QString &completStatus)
{
    // An empty status shows the difference: without a headline it is not "0" and counts as done,
    // with a headline it is not "1" and counts as open.
    if (completTitle.isEmpty())
        return completStatus != QLatin1String("0");
    return completStatus == QLatin1String("1");
}

QHBoxLayout *cardTitleRow(const QString &number, const QString &completTitle, const QString &completStatus,
                          QWidget *parent)
{
    // The layout has no parent yet: the caller has to add it to a layout or set it on a widget.
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(cardLabel(number, 17, 700, Qt::black, parent));
    if (completTitle.isEmpty()) {
        // Either this stretch or the headline's stretch factor takes the spare width, which keeps
        // the mark at the right edge.
        title->addStretch(1);
    } else {
        auto *mid = cardLabel(completTitle, 14, 600, CardTone::blue(), parent);
        mid->setObjectName(QStringLiteral("completTitle"));
        mid->setAlignment(Qt::AlignCenter);
        title->addWidget(mid, 1);
    }
    const bool done = completionDone(completTitle, completStatus);
    auto *status = markLabel(done ? Mark::Check : Mark::Circle, 22, parent);
    status->setObjectName(done ? QStringLiteral("slabDone") : QStringLiteral("slabOpen"));
    title->addWidget(status);
    return title;
}

QHBoxLayout *drawingsHeader(QWidget *parent)
{
    auto *head = new QHBoxLayout;
    head->addWidget(cardLabel(QStringLiteral("VERIFIED"), 13, 700, CardTone::darkGrey(), parent));
    head->addSpacing(24);
    // The stretch factor keeps both captions at the left and pushes whatever the caller adds to
    // the right end.
    head->addWidget(cardLabel(QStringLiteral("DRAWINGS"), 13, 700, CardTone::darkGrey(), parent), 1);
    return head;
}

TapFrame *drawingRow(const DrawingRowSpec &spec, QWidget *parent)
{
    auto *row = new TapFrame(parent);
    row->setObjectName(QStringLiteral("drawingRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(10, 6, 10, 6);
    h->setSpacing(10);
    // A report takes precedence: with submitReport "1" the value of verify is not looked at, and
    // no verified mark appears.
    if (spec.submitReport == QLatin1String("1")) {
        auto *warn = cardMarkButton(markIcon(Mark::Warning), 20, QStringLiteral("Issues"), row);
        warn->setObjectName(QStringLiteral("drawingIssueMark"));
        // The fallback is chosen while the row is built and the callback is copied, so `spec` need
        // not outlive this call.
        QObject::connect(warn, &QToolButton::clicked, row, [cb = spec.onWarning ? spec.onWarning : spec.onIssues] {
            if (cb)
                cb();
        });
        h->addWidget(warn);
    } else {
        const bool verified = spec.verify == QLatin1String("1");
        auto *mark = markLabel(verified ? Mark::BlueCheck : Mark::Circle, 20, row);
        mark->setObjectName(verified ? QStringLiteral("drawingVerified") : QStringLiteral("drawingUnverified"));
        mark->setContentsMargins(3, 0, 3, 0);
        // The 20 pixel mark plus 3 on each side is 26 wide, like the warning button, so titles
        // line up in rows of either kind.
        mark->setFixedSize(26, 20);
        h->addWidget(mark);
    }
    // There are three cases: "0" greys the title, "1" adds the button and the check, and any other
    // value, empty included, gives a black title without a button.
    const bool inactive = spec.issuse == QLatin1String("0");
    auto *t = cardLabel(spec.title, 14, 500, inactive ? CardTone::grey() : QColor(Qt::black), row);
    t->setObjectName(QStringLiteral("drawingTitle"));
    h->addWidget(t, 1);
    const bool hasIssues = spec.issuse == QLatin1String("1");
    // The button is made even for rows that don't show it, because its size hint tells how much
    // room to reserve.
    auto *b = cardOutlineButton(QStringLiteral("Issues"), QStringLiteral("rccOutline"), row);
    if (hasIssues) {
        QObject::connect(b, &QPushButton::clicked, row, [cb = spec.onIssues] {
            if (cb)
                cb();
        });
        h->addWidget(b);
    } else if (spec.reserveIssuesRoom) {
        h->addSpacing(b->sizeHint().width());
        delete b;
    } else {
        delete b;
    }
    auto *end = markLabel(hasIssues ? Mark::Check : Mark::Circle, 20, row);
    end->setObjectName(hasIssues ? QStringLiteral("drawingEndDone") : QStringLiteral("drawingEndOpen"));
    h->addWidget(end);
    h->addWidget(cardArrow(18, row));
    // An inactive row gets no tap handler unless openWhenInactive is set; its warning mark still
    // works, being a button of its own.
    if (!inactive || spec.openWhenInactive)
        row->setOnTap([cb = spec.onRevisions] {
            if (cb)
                cb();
        });
    return row;
}

TapFrame *checkRow(const QString &title, bool done, const QString &objectName, std::function<void()> onTap,
                       QWidget *parent)
{
    auto *row = new TapFrame(parent);
    row->setObjectName(objectName);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(10, 8, 10, 8);
    h->addWidget(cardLabel(title, 14, 500, Qt::black, row), 1);
    auto *mark = markLabel(done ? Mark::Check : Mark::Circle, 20, row);
    mark->setObjectName(done ? QStringLiteral("checkDone") : QStringLiteral("checkOpen"));
    h->addWidget(mark);
    h->addWidget(cardArrow(18, row));
    row->setOnTap(std::move(onTap));
    return row;
}

} // namespace orvane::ui

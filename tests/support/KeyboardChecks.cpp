#include "KeyboardChecks.h"

#include "ui/FocusOrder.h"
#include "ui/FocusRing.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace orvane::testing {

namespace {

using ui::FocusOrder;

bool onPage(const QWidget *page, const QWidget *w) { return w && (w == page || page->isAncestorOf(w)); }

// What a person could put the focus on: shown, enabled, taking the focus.
bool focusable(const QWidget *w, Qt::FocusPolicy needed)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & needed) == needed && !w->focusProxy() && w->width() > 0
        && w->height() > 0;
}

// A container that shows no focus and does nothing on Enter.
bool bareContainer(const QWidget *w)
{
    if (qobject_cast<const QScrollArea *>(w) || qobject_cast<const QScrollBar *>(w) || qobject_cast<const QStackedWidget *>(w)
        || qobject_cast<const QSplitter *>(w))
        return true;
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !(label->textInteractionFlags() & (Qt::LinksAccessibleByKeyboard | Qt::TextSelectableByKeyboard));
    if (auto *box = qobject_cast<const QGroupBox *>(w))
        return !box->isCheckable();
    const QByteArray cls = w->metaObject()->className();
    return (cls == "QWidget" || cls == "QFrame") && !ui::FocusRing::isTappable(w);
}

// `a` stands before `b`: on the branches of their nearest common container,
// above it, or on the same row (level for more than half the lower one's
// height) to its left.
bool standsBefore(const QWidget *a, const QWidget *b)
{
    if (a == b)
        return false;
    if (a->isAncestorOf(b))
        return true;
    if (b->isAncestorOf(a))
        return false;
    const QWidget *ca = a;
    while (ca->parentWidget() && !ca->parentWidget()->isAncestorOf(b))
        ca = ca->parentWidget();
    const QWidget *common = ca->parentWidget();
    const QWidget *cb = b;
    while (cb->parentWidget() && cb->parentWidget() != common)
        cb = cb->parentWidget();
    const QRect ra = ca->geometry();
    const QRect rb = cb->geometry();
    const int overlap = qMin(ra.bottom(), rb.bottom()) - qMax(ra.top(), rb.top()) + 1;
    if (overlap * 2 > qMin(ra.height(), rb.height()))
        return ra.left() != rb.left() ? ra.left() < rb.left() : ra.top() < rb.top();
    return ra.top() < rb.top();
}

// Content first, then the navigation, the back arrow last.
int rank(const QWidget *w) { return FocusOrder::isBackArrow(w) ? 2 : FocusOrder::isNavigation(w) ? 1 : 0; }

bool comesBefore(const QWidget *a, const QWidget *b)
{
    return rank(a) != rank(b) ? rank(a) < rank(b) : standsBefore(a, b);
}

void pressTab(QWidget *window, bool back)
{
    QWidget *to = QApplication::focusWidget();
    QTest::keyClick(to ? to : window, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
}

QString names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (const QWidget *w : widgets)
        out << describeWidget(w);
    return out.join(QStringLiteral(", "));
}

} // namespace

QString describeWidget(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString text;
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text().isEmpty() ? button->accessibleName() : button->text();
    else if (auto *line = qobject_cast<const QLineEdit *>(w))
        text = line->placeholderText();
    else if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        text = plain->placeholderText();
    else if (auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    if (text.isEmpty())
        text = w->accessibleName();
    QString out = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
    if (!w->objectName().isEmpty())
        out += QLatin1Char('#') + w->objectName();
    if (!text.isEmpty())
        out += QStringLiteral(" \"") + text.simplified().left(40) + QLatin1Char('"');
    return out;
}

QString firstFieldFocusProblem(QWidget *page)
{
    if (!page || !page->isVisible())
        return QStringLiteral("the page is not on screen");
    QList<QWidget *> fields;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->window() == page->window() && FocusOrder::isTypingField(w) && focusable(w, Qt::ClickFocus))
            fields << w;
    if (fields.isEmpty())
        return {};
    QWidget *first = fields.first();
    for (QWidget *f : std::as_const(fields))
        if (standsBefore(f, first))
            first = f;
    QWidget *focus = page->window()->focusWidget();
    if (focus == page->window())
        focus = nullptr;
    if (!onPage(page, focus))
        return QStringLiteral("the focus is on %1, not on the page, whose first field is %2").arg(describeWidget(focus), describeWidget(first));
    QWidget *named = FocusOrder::namedFocusOnShow(page);
    if (focus == first || (named && focus == named))
        return {};
    if (!FocusOrder::isTypingField(focus))
        return QStringLiteral("the focus is on %1, not in a field; the first field is %2").arg(describeWidget(focus), describeWidget(first));
    return QStringLiteral("the focus is in %1, not in the first field %2").arg(describeWidget(focus), describeWidget(first));
}

QString tabChainProblem(QWidget *page)
{
    if (!page || !page->isVisible())
        return QStringLiteral("the page is not on screen");
    QWidget *window = page->window();
    QList<QWidget *> controls;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->window() == window && focusable(w, Qt::TabFocus) && !bareContainer(w))
            controls << w;
    if (controls.isEmpty())
        return {};
    const QPointer<QWidget> start = QApplication::focusWidget();
    QStringList problems;

    // Round the page: every landing, until the first one comes again.
    QList<QWidget *> cycle;
    QList<QWidget *> noFocusShown;
    const int limit = int(controls.size()) * 2 + 10;
    for (int i = 0; i < limit; ++i) {
        pressTab(window, false);
        QWidget *at = QApplication::focusWidget();
        if (!onPage(page, at)) {
            problems << QStringLiteral("Tab leaves the page for %1").arg(describeWidget(at));
            break;
        }
        if (!cycle.isEmpty() && at == cycle.first())
            break;
        if (cycle.contains(at)) {
            problems << QStringLiteral("Tab comes back to %1 before it has been round").arg(describeWidget(at));
            break;
        }
        cycle << at;
        if (!FocusOrder::isTypingField(at) && ui::FocusRing::ringed() != at)
            noFocusShown << at;
    }
    QList<QWidget *> bare, missing;
    for (QWidget *w : std::as_const(cycle))
        if (bareContainer(w))
            bare << w;
    for (QWidget *w : std::as_const(controls))
        if (!cycle.contains(w))
            missing << w;
    if (!missing.isEmpty())
        problems << QStringLiteral("Tab never reaches %1").arg(names(missing));
    if (!bare.isEmpty())
        problems << QStringLiteral("Tab stops on %1, which shows no focus and does nothing on Enter").arg(names(bare));
    noFocusShown.removeIf([&](QWidget *w) { return bare.contains(w); });
    if (!noFocusShown.isEmpty())
        problems << QStringLiteral("Tab reaches %1 without showing the focus").arg(names(noFocusShown));

    // In page order: round the cycle, one step back to the start only.
    QStringList backwards;
    for (qsizetype i = 0; cycle.size() > 1 && i < cycle.size(); ++i) {
        QWidget *from = cycle.at(i);
        QWidget *to = cycle.at((i + 1) % cycle.size());
        if (comesBefore(to, from))
            backwards << QStringLiteral("%1 to %2").arg(describeWidget(from), describeWidget(to));
    }
    if (backwards.size() > 1)
        problems << QStringLiteral("Tab goes back up the page: %1").arg(backwards.join(QStringLiteral("; ")));

    // Shift+Tab: the same stops the other way.
    if (problems.isEmpty() && cycle.size() > 1) {
        cycle.first()->setFocus(Qt::TabFocusReason);
        for (qsizetype i = cycle.size() - 1; i >= 0; --i) {
            pressTab(window, true);
            if (QApplication::focusWidget() != cycle.at(i)) {
                problems << QStringLiteral("Shift+Tab from %1 goes to %2, not to %3")
                                .arg(describeWidget(cycle.at((i + 1) % cycle.size())), describeWidget(QApplication::focusWidget()),
                                     describeWidget(cycle.at(i)));
                break;
            }
        }
    }

    if (start)
        start->setFocus(Qt::OtherFocusReason);
    return problems.join(QStringLiteral("; "));
}

} // namespace orvane::testing

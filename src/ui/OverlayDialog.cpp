#include "ui/OverlayDialog.h"

#include "ui/Theme.h"

#include "ui/FocusOrder.h"
#include "ui/Navigator.h"
#include "ui/TapAccessible.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace orvane::ui {

// ---- WindowPicture -------------------------------------------------------------

WindowPicture::WindowPicture(QObject *parent) : QObject(parent)
{
    m_again = new QTimer(this);
    m_again->setSingleShot(true);
    m_again->setInterval(40); // a running figure beneath redraws often: one picture per few frames
    connect(m_again, &QTimer::timeout, this, &WindowPicture::refresh);
}

void WindowPicture::follow(QWidget *window)
{
    m_window = window;
    if (!window) {
        stop();
        return;
    }
    if (!m_watching) {
        m_watching = true;
        qApp->installEventFilter(this);
    }
    refresh();
}

void WindowPicture::stop()
{
    if (m_watching) {
        m_watching = false;
        qApp->removeEventFilter(this);
    }
    m_again->stop();
}

void WindowPicture::refresh()
{
    if (!m_window || m_taking)
        return;
    m_taking = true; // the grab repaints the window: those paints are not changes
    m_picture = m_window->grab();
    m_taking = false;
    Q_EMIT changed();
}

bool WindowPicture::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_taking && m_window && watched->isWidgetType() && !m_again->isActive()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w == m_window || w->window() == m_window)
            m_again->start();
    }
    return QObject::eventFilter(watched, event);
}

// ---- OverlayDialog -------------------------------------------------------------

QWidget *OverlayDialog::ownerFor(QWidget *context)
{
    for (QWidget *w = context; w; w = w->parentWidget())
        if (auto *dialog = qobject_cast<OverlayDialog *>(w))
            return dialog->m_opener;
    return context;
}

OverlayDialog::OverlayDialog(QWidget *context, QSize standAloneSize) : QDialog(context ? context->window() : nullptr)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted: the window's picture, dimmed
    setModal(true);
    if (QWidget *window = parentWidget()) {
        setGeometry(window->geometry());
        window->installEventFilter(this);
        m_picture = new WindowPicture(this);
        connect(m_picture, &WindowPicture::changed, this, qOverload<>(&QWidget::update));
    } else {
        resize(standAloneSize);
    }
    if (QWidget *owner = ownerFor(context)) {
        m_opener = owner;
        // Not a child of the opener (it covers the whole window), so the tie is made here.
        connect(owner, &QObject::destroyed, this, &OverlayDialog::openerGone);
    }
    // Shown only while its page is the page on top; gone with its page.
    Navigator &nav = Navigator::instance();
    connect(&nav, &Navigator::currentChanged, this, &OverlayDialog::followPages);
    connect(&nav, &Navigator::pageClosed, this, [this](QWidget *page) {
        if (page && page == m_page)
            openerGone();
    });
}

QWidget *OverlayDialog::page()
{
    // Known once the opener stands on a page of the navigator (a page may open
    // a dialog before it is pushed); kept, so a page taken off the stack
    // never counts as on top again.
    if (!m_page && m_opener)
        m_page = Navigator::instance().pageOf(m_opener);
    return m_page;
}

bool OverlayDialog::pageOnTop()
{
    QWidget *p = page();
    return !p || Navigator::instance().current() == p;
}

void OverlayDialog::setVisible(bool visible)
{
    if (visible && !m_abandoned && !pageOnTop()) {
        // Another page is over this dialog's page: it waits, as it is, until
        // its page is on top again.
        m_waiting = true;
        if (isVisible()) {
            QDialog::setVisible(false);
            handKeysToWindow();
        }
        return;
    }
    if (!visible)
        m_waiting = false; // closed or finished: it never comes back
    QDialog::setVisible(visible);
}

bool OverlayDialog::event(QEvent *e)
{
    const bool handled = QDialog::event(e);
    // A waiting dialog that closes (it is hidden already) stays closed.
    if (e->type() == QEvent::Close && e->isAccepted())
        m_waiting = false;
    return handled;
}

void OverlayDialog::followPages()
{
    if (m_abandoned)
        return;
    if (pageOnTop()) {
        if (m_waiting) {
            m_waiting = false;
            QDialog::setVisible(true);
            comeForward();
        }
    } else if (isVisible()) {
        // Hidden, not closed: whatever was typed in it stays.
        m_waiting = true;
        QDialog::setVisible(false);
        handKeysToWindow();
    }
}

void OverlayDialog::comeForward()
{
    // Shown again, it keeps its old place in the window stack, beneath a
    // window raised meanwhile (without a window manager nothing raises it):
    // it is raised over its window and takes the keys, the dialog it was
    // opened from beneath it.
    if (QWidget *under = parentWidget(); under && under->isVisible() && qobject_cast<OverlayDialog *>(under))
        under->raise();
    raise();
    activateWindow();
}

void OverlayDialog::handKeysToWindow()
{
    // Stepping aside for the page over its own, it leaves the keys to the
    // window: without a window manager nothing else would move them off a
    // window that is no longer shown.
    if (QWidget *under = parentWidget(); under && under->isVisible() && QApplication::activeWindow() != under)
        under->activateWindow();
}

void OverlayDialog::openerGone()
{
    if (m_abandoned)
        return;
    m_abandoned = true;
    m_waiting = false;
    // Nothing of the dialog may reach the page that has gone: no callback, no signal.
    blockSignals(true);
    dropCallbacks();
    if (m_picture)
        m_picture->stop();
    hide();
    deleteLater(); // not at once: the page may be going from within one of this dialog's own handlers
}

QSize OverlayDialog::cardRoom() const
{
    constexpr int kMargin = 12; // the dimmed window shows around the card
    // Over a window: that window's area (the window itself is kept on its
    // screen); alone: the screen's area less its panels and task bars.
    QSize room;
    if (const QWidget *window = parentWidget())
        room = window->size();
    else if (const QScreen *screen = this->screen())
        room = screen->availableGeometry().size();
    else
        room = size();
    return room.shrunkBy(QMargins(kMargin, kMargin, kMargin, kMargin)).expandedTo(QSize(0, 0));
}

void OverlayDialog::setScrimAlpha(int alpha)
{
    m_scrimAlpha = qBound(0, alpha, 255);
    update();
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPixmap under = windowPicture();
    if (under.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawPixmap(0, 0, under);
    QColor scrim = Theme::color(Role::Scrim);
    scrim.setAlpha(m_scrimAlpha);
    p.fillRect(rect(), scrim);
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_overlayCard && !m_overlayCard->geometry().contains(event->position().toPoint()))
        outsideTapped();
    else
        QDialog::mousePressEvent(event);
}

void OverlayDialog::setConfirmButton(QAbstractButton *button)
{
    m_confirm = button;
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setDefault(true);
}

QAbstractButton *OverlayDialog::confirmButton() const { return m_confirm; }

void OverlayDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is the keyboard's tap outside; QDialog would reject().
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        escapePressed();
        return;
    }
    // Enter that no field or button took: the dialog's one action.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && m_confirm) {
        event->accept();
        if (!event->isAutoRepeat() && m_confirm->isVisible() && m_confirm->isEnabled())
            m_confirm->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OverlayDialog::showEvent(QShowEvent *event)
{
    // Where the focus was: in the window beneath, where that window keeps it
    // while no window is active (another dialog has just closed).
    QWidget *f = QApplication::focusWidget();
    if (!f && parentWidget())
        f = parentWidget()->window()->focusWidget();
    if (f && f->window() != this && !m_focusBefore) {
        m_focusBefore = f;
        m_focusPlace = FocusOrder::placeOf(f);
    }
    QDialog::showEvent(event);
    if (QWidget *window = parentWidget())
        setGeometry(window->geometry());
    if (m_picture)
        m_picture->follow(parentWidget());
    nameForAssistiveTechnology();
    focusCard();
}

void OverlayDialog::hideEvent(QHideEvent *event)
{
    if (m_picture)
        m_picture->stop();
    QDialog::hideEvent(event);
    // Closed (not waiting for its page): the focus goes back where it was.
    if (!m_waiting && !m_abandoned)
        giveFocusBack();
}

void OverlayDialog::giveFocusBack()
{
    const FocusOrder::Place place = m_focusPlace;
    m_focusPlace = {};
    m_focusBefore = nullptr;
    QPointer<QWidget> ownPage(page());
    QWidget *back = FocusOrder::atPlace(place);
    QPointer<QWidget> had(back ? back->window()->focusWidget() : nullptr);
    const bool hadOne = had;
    // Once the window system has taken this window away (it may leave no
    // window active without a window manager): the window it came from is
    // active again, with the focus where it was, unless another dialog has
    // taken over meanwhile or something there was given the focus already (a
    // page the dialog opened). Where it was is looked for then: the dialog's
    // answer may have rebuilt the control, or a list given its cards to
    // other rows.
    QMetaObject::invokeMethod(
        qApp,
        [place, ownPage, had, hadOne] {
            QWidget *to = FocusOrder::atPlace(place);
            if (!to || !to->isVisible() || !to->isEnabled()) {
                // Nothing of it is left: the page's own rule places it, so
                // the keys do not go nowhere.
                QWidget *top = Navigator::instance().current();
                if (!top || top != ownPage || !top->isVisible())
                    return;
                if (QWidget *now = top->window()->focusWidget(); now && now != top->window() && now->isVisible() && top->isAncestorOf(now))
                    to = now; // the page placed it already
                else
                    to = FocusOrder::focusOnShow(top);
                if (!to)
                    to = top;
            }
            QWidget *window = to->window();
            QWidget *active = QApplication::activeWindow();
            if (active && active != window && active->isVisible())
                return; // another window (a dialog opened meanwhile) has the keys
            // Qt hands the focus on by itself when what held it goes or hides:
            // that is no choice of anyone's.
            const bool handedOn = hadOne && (!had || !had->isVisible() || !had->isEnabled());
            QWidget *now = window->focusWidget();
            const bool elsewhere = now && now != had && now != window && now->isVisible() && !handedOn;
            if (active != window)
                window->activateWindow();
            if (!elsewhere) {
                to->setFocus(Qt::OtherFocusReason);
                FocusOrder::bringIntoView(to); // before its window is active again, which moves nothing
            }
        },
        Qt::QueuedConnection);
}

QAbstractButton *OverlayDialog::defaultButton() const
{
    QWidget *card = m_overlayCard;
    if (!card)
        return nullptr;
    const auto usable = [card](QAbstractButton *b) { return b && b->isVisible() && b->isEnabled() && card->isAncestorOf(b) && (b->focusPolicy() & Qt::TabFocus); };
    if (usable(m_confirm))
        return m_confirm;
    QAbstractButton *first = nullptr;
    for (QWidget *w : FocusOrder::tabStops(card)) {
        auto *push = qobject_cast<QPushButton *>(w);
        if (push && push->isDefault() && usable(push))
            return push;
        if (!first && push && usable(push))
            first = push;
    }
    return first;
}

void OverlayDialog::nameForAssistiveTechnology()
{
    // Named by its title (the card's first text), the rest of its texts
    // (the message) as its description, unless the dialog named itself.
    QWidget *card = m_overlayCard;
    if (!card || !accessibleName().isEmpty())
        return;
    QStringList texts = TapAccessible::textsOf(card);
    if (!windowTitle().isEmpty())
        texts.prepend(windowTitle());
    if (texts.isEmpty())
        return;
    setAccessibleName(texts.takeFirst());
    if (accessibleDescription().isEmpty())
        setAccessibleDescription(texts.join(QLatin1Char('\n')));
}

void OverlayDialog::focusCard()
{
    QWidget *card = m_overlayCard;
    if (!card)
        return;
    // A dialog that chose its own focus (a field to type in) keeps it; else
    // its first field, else the card itself.
    if (QWidget *f = focusWidget(); f && (f == card || card->isAncestorOf(f)))
        return;
    if (QWidget *field = FocusOrder::firstField(card)) {
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Without a field: its default button (what Enter runs), else its first
    // button, so a screen reader starts on something it can name and press.
    if (QAbstractButton *button = defaultButton()) {
        button->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The card holds it (Escape and Enter reach the dialog) without being a
    // Tab stop of its own: Tab goes on to its buttons.
    if (card->focusPolicy() == Qt::NoFocus)
        card->setFocusPolicy(Qt::ClickFocus);
    card->setFocus(Qt::PopupFocusReason);
}

bool OverlayDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        // The card first: a card that shrinks with a smaller window lets the
        // dialog shrink to it.
        windowChanged();
        setGeometry(parentWidget()->geometry());
        if (m_picture && isVisible())
            m_picture->refresh();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvane::ui

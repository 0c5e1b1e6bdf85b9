#include "ui/FocusRing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace orvane::ui {

namespace {

const char *const kTappable = "orvaneTappable";

bool isEnter(const QKeyEvent *k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isSpace(const QKeyEvent *k) { return k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier; }

// What gets the ring: buttons and tappable tiles and cards (fields and lists
// show their focus by their own border).
bool takesRing(const QWidget *w)
{
    return w && (qobject_cast<const QAbstractButton *>(w) || w->property(kTappable).toBool());
}

// Runs a tappable widget's tap on Enter or Space.
class TapKeys : public QObject {
public:
    TapKeys(QWidget *owner, std::function<void()> tap) : QObject(owner), m_tap(std::move(tap))
    {
        setObjectName(QStringLiteral("tapKeys"));
    }
    void setTap(std::function<void()> tap) { m_tap = std::move(tap); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == parent()) {
            auto *k = static_cast<QKeyEvent *>(event);
            if ((isEnter(k) || isSpace(k)) && !k->isAutoRepeat() && m_tap) {
                auto tap = m_tap; // the tap may rebuild the widget's parent
                tap();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_tap;
};

// The ring: a child of the focused widget over its whole area, drawn inside
// its edge (so no parent clips it), letting every click through. Its colour,
// width and corner come from the theme's "#focusRing" rule (qproperty-...),
// which no page's own style sheet overrides.
class RingOverlay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor ringColor MEMBER m_color)
    Q_PROPERTY(int ringWidth MEMBER m_width)
    Q_PROPERTY(int ringRadius MEMBER m_radius)
public:
    explicit RingOverlay(QWidget *target) : QWidget(target)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        target->installEventFilter(this);
        setGeometry(target->rect());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (watched == parent() && event->type() == QEvent::ChildAdded)
            raise();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        ensurePolished();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_color, m_width));
        p.setBrush(Qt::NoBrush);
        const qreal half = m_width / 2.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), m_radius, m_radius);
    }

private:
    QColor m_color = QColor(0x1e, 0x88, 0xe5);
    int m_width = 2;
    int m_radius = 6;
};

class RingFilter : public QObject {
public:
    QPointer<RingOverlay> frame;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn: {
            auto *w = qobject_cast<QWidget *>(watched);
            const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
            const bool byKeyboard = why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason;
            if (w && byKeyboard && takesRing(w))
                ring(w);
            else if (w && !w->isWindow())
                ring(nullptr);
            break;
        }
        case QEvent::FocusOut:
            if (frame && frame->parent() == watched && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
                && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                ring(nullptr);
            break;
        case QEvent::KeyPress: {
            // Enter on a focused button outside a dialog: what Space does.
            auto *k = static_cast<QKeyEvent *>(event);
            if (!isEnter(k) || k->isAutoRepeat())
                break;
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (!button || !button->hasFocus() || !button->isEnabled())
                break;
            if (auto *push = qobject_cast<QPushButton *>(button); push && (push->autoDefault() || push->isDefault()))
                break; // a dialog's button: Qt clicks it itself
            if (!qobject_cast<QPushButton *>(button) && !qobject_cast<QToolButton *>(button))
                break;
            button->click();
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void ring(QWidget *w)
    {
        if (frame && frame->parent() == w)
            return;
        if (frame) {
            frame->hide();
            frame->deleteLater();
            frame = nullptr;
        }
        if (w)
            frame = new RingOverlay(w);
    }
};

RingFilter *&ringFilter()
{
    static RingFilter *filter = nullptr;
    return filter;
}

} // namespace

void FocusRing::install()
{
    RingFilter *&filter = ringFilter();
    if (filter || !qApp)
        return;
    filter = new RingFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

void FocusRing::makeTappable(QWidget *widget, std::function<void()> tap)
{
    if (!widget)
        return;
    auto *keys = static_cast<TapKeys *>(widget->findChild<QObject *>(QStringLiteral("tapKeys"), Qt::FindDirectChildrenOnly));
    if (!tap) {
        widget->setProperty(kTappable, false);
        widget->setFocusPolicy(Qt::NoFocus);
        if (keys)
            keys->setTap({});
        return;
    }
    widget->setProperty(kTappable, true);
    widget->setFocusPolicy(Qt::TabFocus);
    if (keys)
        keys->setTap(std::move(tap));
    else
        widget->installEventFilter(new TapKeys(widget, std::move(tap)));
}

void FocusRing::ringOnFocus(QWidget *widget)
{
    if (widget)
        widget->setProperty(kTappable, true);
}

QWidget *FocusRing::ringed()
{
    RingFilter *filter = ringFilter();
    if (!filter || !filter->frame || !filter->frame->isVisible())
        return nullptr;
    return filter->frame->parentWidget();
}

} // namespace orvane::ui

#include "FocusRing.moc"

#include "ui/CustomLoading.h"

#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/kit/Kit.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {
// The box the running figure is played in: 64 high in the column, while the
// figure itself is laid out 100 high and spills over the box's top and bottom.
// The figure is a sibling kept centred on the box, so nothing clips it.
class FigureBox : public QWidget {
public:
    FigureBox(QWidget *figure, QWidget *parent) : QWidget(parent), m_figure(figure)
    {
        setObjectName(QStringLiteral("busyBox"));
        setFixedSize(100, 64);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void moveEvent(QMoveEvent *) override { place(); }
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void place()
    {
        if (!m_figure)
            return;
        QRect r(QPoint(0, 0), m_figure->size());
        r.moveCenter(geometry().center());
        m_figure->setGeometry(r);
        m_figure->raise();
    }
    QPointer<QWidget> m_figure;
};
} // namespace

// The cover child of a window: covers it, follows its size and swallows all
// input meant for the window while it is up. One per window and kind; the
// loading dialog one per page of the navigator too: it belongs to the page
// its request was made for, steps aside (input included) while another page
// is pushed over that page, and is back when its page is on top again.
class LoadingCover : public QWidget {
public:
    enum Kind { Dialog, Overlay };

    static QWidget *hostOf(QWidget *context)
    {
        if (!context)
            return nullptr;
        QWidget *w = context->window();
        return w ? w : context;
    }

    // The navigator's page `context` stands on (none: not on one, or the overlay).
    static QWidget *pageFor(const QWidget *context, Kind kind)
    {
        return kind == Dialog && context ? Navigator::instance().pageOf(context) : nullptr;
    }

    // The live cover of this kind on `host` for `page`, if any.
    static LoadingCover *find(QWidget *host, Kind kind, const QWidget *page = nullptr)
    {
        if (!host)
            return nullptr;
        // A cast by the C++ type: the cover has no meta-object of its own, so
        // findChildren<LoadingCover *>() would hand back any child widget.
        for (QObject *child : host->children())
            if (auto *c = dynamic_cast<LoadingCover *>(child);
                c && c->m_kind == kind && c->m_count > 0 && !c->m_forward && c->page() == page)
                return c;
        return nullptr;
    }
    // The cover `context` hides or counts: its page's; for a context on no
    // page (the window itself) the window's own, else any page's.
    static LoadingCover *findFor(QWidget *context, Kind kind)
    {
        QWidget *host = hostOf(context);
        QWidget *page = pageFor(context, kind);
        if (LoadingCover *c = find(host, kind, page))
            return c;
        if (page || !host)
            return nullptr;
        for (QObject *child : host->children())
            if (auto *c = dynamic_cast<LoadingCover *>(child); c && c->m_kind == kind && c->m_count > 0 && !c->m_forward)
                return c;
        return nullptr;
    }

    static LoadingCover *acquire(QWidget *context, Kind kind, bool dark)
    {
        QWidget *host = hostOf(context);
        if (!host)
            return nullptr;
        LoadingCover *cover = find(host, kind, pageFor(context, kind));
        if (!cover)
            cover = new LoadingCover(host, kind, dark, context);
        cover->m_count++;
        cover->raise();
        return cover;
    }

    // Follows the forwarding chain to the cover that holds the count now.
    LoadingCover *live()
    {
        LoadingCover *c = this;
        while (c && c->m_forward)
            c = c->m_forward;
        return c;
    }

    void release()
    {
        LoadingCover *c = live();
        if (!c || c->m_count <= 0)
            return;
        if (--c->m_count == 0)
            c->finish();
    }

    int count() const { return m_count; }

    // The page it belongs to (null: the whole window), known once its
    // context stands on a page of the navigator; kept, so a page taken off
    // the stack never counts as on top again.
    QWidget *page()
    {
        if (!m_pageKnown && m_kind == Dialog && m_context) {
            m_page = Navigator::instance().pageOf(m_context);
            m_pageKnown = m_page != nullptr;
        }
        return m_page;
    }
    // Its page is the page on top (or it belongs to no page).
    bool pageOnTop()
    {
        QWidget *p = page();
        return !m_pageKnown || (p && Navigator::instance().current() == p);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (m_count <= 0 || m_forward || m_standingAside)
            return false;
        QWidget *host = parentWidget();
        if (obj == host) {
            if (ev->type() == QEvent::Resize) {
                setGeometry(host->rect());
                raise();
            } else if (ev->type() == QEvent::ParentChange && host->window() != host) {
                // The screen we were shown for has just been put into a window.
                migrate(host->window());
            } else if (ev->type() == QEvent::ChildAdded) {
                // A page added later must not cover us.
                QMetaObject::invokeMethod(this, [this] { raise(); }, Qt::QueuedConnection);
            }
        }
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::NativeGesture:
        case QEvent::Gesture: {
            // The widget the event is meant for (a shortcut object counts as its widget's).
            QObject *o = obj;
            while (o && !o->isWidgetType())
                o = o->parent();
            auto *w = static_cast<QWidget *>(o);
            if (w && host && w->window() == host->window()) {
                if (ev->type() == QEvent::ShortcutOverride)
                    ev->accept(); // "we take this key": no shortcut of the screen fires
                return true;      // the screen underneath gets nothing, Escape included
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        if (m_kind == Overlay) {
            QPainter p(this);
            p.fillRect(rect(), Theme::color(Role::VeilLight));
        }
        // The loading dialog leaves the screen unchanged underneath.
    }

private:
    LoadingCover(QWidget *host, Kind kind, bool dark, QWidget *context) : QWidget(host), m_kind(kind), m_context(context)
    {
        setObjectName(kind == Dialog ? QStringLiteral("LoadingDialog") : QStringLiteral("LoadingOverlay"));
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
        auto *lay = new QVBoxLayout(this);
        lay->setAlignment(Qt::AlignCenter);
        lay->setSpacing(0);
        if (kind == Dialog) {
            auto *anim = new BusyAnimation(dark, this);
            anim->setObjectName(QStringLiteral("busyAnimation"));
            anim->setFixedSize(100, 100);
            lay->addWidget(new FigureBox(anim, this), 0, Qt::AlignHCenter);
            AppText::Style cs;
            cs.fontSize = 12;
            cs.color = Qt::white;
            cs.weight = 600;
            cs.height = 1.5;
            lay->addWidget(new AppText(QString(), cs, this), 0, Qt::AlignHCenter);
        } else {
            auto *ring = new RingSpinner(Qt::black, this);
            ring->setObjectName(QStringLiteral("ringSpinner"));
            lay->addWidget(ring, 0, Qt::AlignCenter);
        }
        qApp->installEventFilter(this);
        attachTo(host);
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->window() == host->window())
            m_focusBefore = focus;
        setFocus();
        if (kind == Dialog) {
            connect(&Navigator::instance(), &Navigator::currentChanged, this, [this] { followPages(); });
            followPages();
        }
    }

    // Aside while another page stands over its page; back with its page.
    void followPages()
    {
        if (m_count <= 0 || m_forward)
            return;
        const bool aside = !pageOnTop();
        if (aside == m_standingAside)
            return;
        m_standingAside = aside;
        if (aside) {
            if (QWidget *focus = QApplication::focusWidget(); focus == this)
                clearFocus();
            hide();
            return;
        }
        if (QWidget *host = parentWidget())
            setGeometry(host->rect());
        show();
        raise();
        setFocus();
    }

    ~LoadingCover() override { qApp->removeEventFilter(this); }

    void attachTo(QWidget *host)
    {
        host->installEventFilter(this);
        setGeometry(host->rect());
        if (m_standingAside)
            return;
        show();
        raise();
    }

    void migrate(QWidget *window)
    {
        QWidget *old = parentWidget();
        old->removeEventFilter(this);
        if (LoadingCover *there = find(window, m_kind, page())) {
            // The window already shows one: hand our count over to it.
            there->m_count += m_count;
            m_count = 0;
            m_forward = there;
            hide();
            setParent(there);
            return;
        }
        setParent(window);
        attachTo(window);
        if (!m_standingAside)
            setFocus();
        followPages();
    }

    void finish()
    {
        hide();
        if (m_focusBefore && m_focusBefore->isVisible())
            m_focusBefore->setFocus(Qt::OtherFocusReason);
        deleteLater();
    }

    Kind m_kind;
    QPointer<QWidget> m_context; // what it was shown for
    QPointer<QWidget> m_page;
    bool m_pageKnown = false;
    bool m_standingAside = false;
    int m_count = 0;
    QPointer<LoadingCover> m_forward;
    QPointer<QWidget> m_focusBefore;
};

void CustomLoading::progressDialog(QWidget *context, bool show, bool dark)
{
    if (show) {
        LoadingCover::acquire(context, LoadingCover::Dialog, dark);
        return;
    }
    // A hide with nothing shown does nothing.
    if (LoadingCover *c = LoadingCover::findFor(context, LoadingCover::Dialog))
        c->release();
}

int CustomLoading::depth(QWidget *context)
{
    LoadingCover *c = LoadingCover::findFor(context, LoadingCover::Dialog);
    return c ? c->count() : 0;
}

LoadingGuard::LoadingGuard(QWidget *context, bool dark)
{
    m_cover = LoadingCover::acquire(context, LoadingCover::Dialog, dark);
    m_active = !m_cover.isNull();
}

LoadingGuard::LoadingGuard(LoadingGuard &&other) noexcept : m_cover(other.m_cover), m_active(other.m_active)
{
    other.m_active = false;
}

LoadingGuard &LoadingGuard::operator=(LoadingGuard &&other) noexcept
{
    if (this != &other) {
        hide();
        m_cover = other.m_cover;
        m_active = other.m_active;
        other.m_active = false;
    }
    return *this;
}

void LoadingGuard::hide()
{
    if (m_active && m_cover)
        m_cover->release();
    m_active = false;
}

void LoadingOverlay::show(QWidget *context) { LoadingCover::acquire(context, LoadingCover::Overlay, false); }

void LoadingOverlay::hide(QWidget *context)
{
    if (LoadingCover *c = LoadingCover::find(LoadingCover::hostOf(context), LoadingCover::Overlay))
        c->release();
}

int LoadingOverlay::depth(QWidget *context)
{
    LoadingCover *c = LoadingCover::find(LoadingCover::hostOf(context), LoadingCover::Overlay);
    return c ? c->count() : 0;
}

} // namespace orvane::ui

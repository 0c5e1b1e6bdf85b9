#include "ui/CustomLoading.h"

#include "ui/BusyAnimation.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane::ui {

// The overlay child of a window: covers it, follows its size and swallows all
// input meant for the window while it is up.
class LoadingOverlay : public QWidget {
public:
    LoadingOverlay(QWidget *window, bool dark) : QWidget(window), m_window(window)
    {
        setObjectName(QStringLiteral("LoadingOverlay"));
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
        auto *lay = new QVBoxLayout(this);
        lay->setAlignment(Qt::AlignCenter);
        m_anim = new BusyAnimation(dark, this);
        m_anim->setFixedSize(100, 100);
        lay->addWidget(m_anim, 0, Qt::AlignHCenter);
        auto *caption = new QLabel(this);
        caption->setStyleSheet(QStringLiteral("color: white; font-size: 12px; font-weight: 600;"));
        lay->addWidget(caption, 0, Qt::AlignHCenter);
        window->installEventFilter(this);
        qApp->installEventFilter(this);
        setGeometry(window->rect());
        raise();
        show();
        setFocus();
    }
    ~LoadingOverlay() override { qApp->removeEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (obj == m_window && ev->type() == QEvent::Resize) {
            setGeometry(m_window->rect());
            raise();
            return false;
        }
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride: {
            auto *w = qobject_cast<QWidget *>(obj);
            if (w && w->window() == m_window)
                return true; // the screen underneath gets nothing, Escape included
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_window;
    BusyAnimation *m_anim;
};

static QHash<QWidget *, QPointer<LoadingOverlay>> &overlays()
{
    static QHash<QWidget *, QPointer<LoadingOverlay>> h;
    return h;
}

static QWidget *windowOf(QWidget *context)
{
    if (!context)
        return nullptr;
    QWidget *w = context->window();
    return w ? w : context;
}

void CustomLoading::progressDialog(QWidget *context, bool show, bool dark)
{
    QWidget *window = windowOf(context);
    if (!window)
        return;
    auto &map = overlays();
    QPointer<LoadingOverlay> overlay = map.value(window);
    if (show) {
        if (!overlay) {
            overlay = new LoadingOverlay(window, dark);
            map.insert(window, overlay);
            QObject::connect(window, &QObject::destroyed, [window] { overlays().remove(window); });
        }
        ++overlay->count;
        overlay->raise();
        return;
    }
    // A hide with nothing shown does nothing.
    if (!overlay || overlay->count <= 0)
        return;
    if (--overlay->count == 0) {
        map.remove(window);
        overlay->hide();
        overlay->deleteLater();
    }
}

int CustomLoading::depth(QWidget *context)
{
    QWidget *window = windowOf(context);
    const QPointer<LoadingOverlay> overlay = overlays().value(window);
    return overlay ? overlay->count : 0;
}

LoadingGuard::LoadingGuard(QWidget *context, bool dark) : m_window(windowOf(context))
{
    if (m_window) {
        CustomLoading::progressDialog(m_window, true, dark);
        m_active = true;
    }
}

LoadingGuard::LoadingGuard(LoadingGuard &&other) noexcept : m_window(other.m_window), m_active(other.m_active)
{
    other.m_active = false;
}

LoadingGuard &LoadingGuard::operator=(LoadingGuard &&other) noexcept
{
    if (this != &other) {
        hide();
        m_window = other.m_window;
        m_active = other.m_active;
        other.m_active = false;
    }
    return *this;
}

void LoadingGuard::hide()
{
    if (m_active && m_window)
        CustomLoading::progressDialog(m_window, false);
    m_active = false;
}

} // namespace orvane::ui

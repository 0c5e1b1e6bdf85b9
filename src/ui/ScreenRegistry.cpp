/*
 * Looks up a screen's factory by key, lets it build the page from type-erased arguments and pushes
 * that page on the Navigator. ScreenDoor holds a key with its arguments for later use, and
 * Destination chooses between such a door, a named route and nothing. Failure comes back as a null
 * page or false.
 */
#include "ui/ScreenRegistry.h"

#include "ui/Navigator.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNav)

namespace orvane::ui {

ScreenRegistry &ScreenRegistry::instance()
{
    static ScreenRegistry r;
    return r;
}

void ScreenRegistry::addErased(Key key, Erased factory) { m_factories.insert(key, std::move(factory)); }

QWidget *ScreenRegistry::create(Key key, const char *screen, const void *args, const ProjectContext &context, QWidget *parent) const
{
    const auto it = m_factories.constFind(key);
    // A key registered with an empty function counts as missing too, since calling it would throw.
    if (it == m_factories.constEnd() || !*it) {
        qCInfo(lcNav).noquote() << "no module screen registered for" << screen;
        return nullptr;
    }
    return (*it)(args, context, parent);
}

bool openScreen(ScreenRegistry::Key key, const char *screen, const void *args, const ProjectContext &context,
                std::function<void(const QVariant &)> onClosed)
{
    // The page is built before anything is pushed, so when no factory gives one, navigation stays
    // as it was and `onClosed` is never called.
    QWidget *page = ScreenRegistry::instance().create(key, screen, args, context, Navigator::instance().host());
    if (!page)
        return false;
    Navigator::instance().push(page, std::move(onClosed));
    return true;
}

QWidget *ScreenDoor::create(const ProjectContext &context, QWidget *parent) const
{
    if (!m_args)
        return nullptr;
    return ScreenRegistry::instance().create(m_key, m_screen, m_args.get(), context, parent);
}

bool ScreenDoor::open(const ProjectContext &context, std::function<void()> onClosed) const
{
    if (!m_args)
        return false;
    std::function<void(const QVariant &)> closed;
    // Wrapped only when set: a lambda around an empty function would itself look callable and
    // throw when the page closes. The page's result value is dropped.
    if (onClosed)
        closed = [onClosed = std::move(onClosed)](const QVariant &) { onClosed(); };
    return openScreen(m_key, m_screen, m_args.get(), context, std::move(closed));
}

bool Destination::open(std::function<void()> onClosed) const
{
    switch (kind) {
    case Kind::Nothing:
        return false;
    case Kind::Screen:
        return screen.open(context, std::move(onClosed));
    case Kind::Route: {
        Navigator::OnClosed closed;
        if (onClosed)
            closed = [onClosed = std::move(onClosed)](const QVariant &) { onClosed(); };
        return Navigator::instance().pushNamed(route, args, std::move(closed));
    }
    }
    // Reached only if `kind` holds a value outside the three cases, as each of them returns.
    return false;
}

} // namespace orvane::ui

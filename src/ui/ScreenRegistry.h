#pragma once

#include "core/NotificationArgs.h"
#include "ui/ScreenArgs.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

namespace orvane::ui {

namespace detail {
// One object per argument type: its address is the type's key in the registry.
template <class A>
inline const char screenTag = 0;
} // namespace detail

// The callback of a closed page: with its result when the arguments declare
// one (ScreenArgs.h), without anything otherwise.
template <class A>
struct ScreenClosedOf {
    using type = std::function<void(const ScreenResult<A> &)>;
};
template <class A>
    requires std::is_void_v<ScreenResult<A>>
struct ScreenClosedOf<A> {
    using type = std::function<void()>;
};
template <class A>
using OnScreenClosed = typename ScreenClosedOf<A>::type;

// Module screens that other modules open (hub tiles, side-menu pages, buttons
// to another module's screen). The owner module declares the screen's argument
// struct in its public header and registers the screen for that type at
// start-up; an opener builds the struct, so the compiler checks every door.
// A type nobody registered opens nothing (logged with the screen's name), so a
// caller can tell "no module screen" apart and behave accordingly.
class ScreenRegistry {
public:
    using Key = const void *;

    template <class A>
    static Key keyOf()
    {
        return &detail::screenTag<std::remove_cvref_t<A>>;
    }

    static ScreenRegistry &instance();

    // Registers the screen of `A`. The factory takes (const A &, const
    // ProjectContext &) or, to make the screen inside the stack that will show
    // it, (const A &, const ProjectContext &, QWidget *parent): a finished
    // screen moved there has all its widgets restyled once more. A factory may
    // return null (nothing opens).
    template <ScreenArguments A, class F>
    void add(F factory)
    {
        if constexpr (std::is_invocable_r_v<QWidget *, F &, const A &, const ProjectContext &, QWidget *>) {
            addErased(keyOf<A>(), [factory = std::move(factory)](const void *args, const ProjectContext &context, QWidget *parent) {
                return factory(*static_cast<const A *>(args), context, parent);
            });
        } else {
            static_assert(std::is_invocable_r_v<QWidget *, F &, const A &, const ProjectContext &>,
                          "a screen factory takes (const Args &, const ProjectContext &[, QWidget *parent])");
            addErased(keyOf<A>(), [factory = std::move(factory)](const void *args, const ProjectContext &context, QWidget *) {
                return factory(*static_cast<const A *>(args), context);
            });
        }
    }
    template <ScreenArguments A>
    bool contains() const
    {
        return contains(keyOf<A>());
    }
    // nullptr when no screen is registered for `A`. `parent` goes to factories that take one.
    template <ScreenArguments A>
    QWidget *create(const A &args, const ProjectContext &context = {}, QWidget *parent = nullptr) const
    {
        return create(keyOf<A>(), A::screen, &args, context, parent);
    }
    template <ScreenArguments A>
    void remove()
    {
        m_factories.remove(keyOf<A>());
    }
    void clear() { m_factories.clear(); }

    // The same by key, for ScreenDoor (`args` points at the key's argument type).
    bool contains(Key key) const { return m_factories.contains(key); }
    QWidget *create(Key key, const char *screen, const void *args, const ProjectContext &context, QWidget *parent) const;

private:
    using Erased = std::function<QWidget *(const void *args, const ProjectContext &context, QWidget *parent)>;
    void addErased(Key key, Erased factory);

    QHash<Key, Erased> m_factories;
};

// Builds the screen of `key` and pushes it on the navigator; false (logged)
// when no module registered it. `onClosed` runs with the page's result.
bool openScreen(ScreenRegistry::Key key, const char *screen, const void *args, const ProjectContext &context,
                std::function<void(const QVariant &)> onClosed);

template <class A>
std::function<void(const QVariant &)> closedCallback(OnScreenClosed<A> onClosed)
{
    if (!onClosed)
        return {};
    if constexpr (std::is_void_v<ScreenResult<A>>)
        return [onClosed = std::move(onClosed)](const QVariant &) { onClosed(); };
    else
        return [onClosed = std::move(onClosed)](const QVariant &result) { onClosed(result.value<ScreenResult<A>>()); };
}

// Opens the screen of `args` on the navigator with `context`; false (logged)
// when no module registered it. `onClosed` runs when the page is popped, with
// its result when the arguments declare one.
template <ScreenArguments A>
bool openScreen(const A &args, const ProjectContext &context = {}, OnScreenClosed<A> onClosed = {})
{
    return openScreen(ScreenRegistry::keyOf<A>(), A::screen, &args, context, closedCallback<A>(std::move(onClosed)));
}

// A screen of another module with its arguments, kept to open later: what a
// hub tile, a side-menu entry, a task tile or a notification leads to. Made
// from the argument struct (implicitly, so a table can name it as a value).
class ScreenDoor {
public:
    ScreenDoor() = default;
    template <ScreenArguments A>
    ScreenDoor(A args)
        : m_key(ScreenRegistry::keyOf<A>()), m_screen(A::screen), m_args(std::make_shared<const A>(std::move(args)))
    {
    }

    bool isNull() const { return !m_args; }
    // The screen's name, as its arguments give it ("" for none).
    QString screen() const { return m_screen ? QString::fromLatin1(m_screen) : QString(); }
    bool isRegistered() const { return m_args && ScreenRegistry::instance().contains(m_key); }
    // The arguments when the door leads to the screen of `A`, else null.
    template <ScreenArguments A>
    const A *args() const
    {
        return m_key == ScreenRegistry::keyOf<A>() ? static_cast<const A *>(m_args.get()) : nullptr;
    }

    // null when the door is null or its screen is not registered.
    QWidget *create(const ProjectContext &context, QWidget *parent = nullptr) const;
    // Pushes the screen on the navigator; false when nothing opened.
    bool open(const ProjectContext &context, std::function<void()> onClosed = {}) const;

private:
    ScreenRegistry::Key m_key = nullptr;
    const char *m_screen = nullptr;
    std::shared_ptr<const void> m_args;
};

// Where a tile or a notification leads: a module screen with its context, a
// named route with its argument, or nowhere.
struct Destination {
    enum class Kind { Nothing, Screen, Route };
    Kind kind = Kind::Nothing;
    ScreenDoor screen{};      // for a screen, with its arguments
    ProjectContext context{}; // for a screen
    QString route{};          // for a route
    NotificationArgs args{};  // for a route

    // Opens it; false when nothing opened (nowhere, or not registered).
    bool open(std::function<void()> onClosed = {}) const;
};

} // namespace orvane::ui

#pragma once

// What a module hands to a screen of another module: one struct per screen,
// declared by the screen's own module in its public header, holding exactly
// what the screen reads, in the types it reads them. The struct names its
// screen (for the log) and, when the page hands a value back as it closes,
// its result type:
//
//   struct LeasePreviewArgs {
//       static constexpr const char *screen = "LeasePreview";
//       ui::Needed<QString> flatBuyerId;   // the opener must give it
//       QString mode{};                    // may be left out
//   };
//
// An opener names what it gives (`LeasePreviewArgs{.flatBuyerId = id}`); the
// members it may leave out start from `{}` or their own default.
//
// ui::ScreenRegistry (ScreenRegistry.h) opens a screen by its argument type,
// so a misspelt field, a value of the wrong type or a needed value left out
// is a compile error on the opener's line. Headers of arguments stay free of
// widgets: an opener includes the argument header of the other module, never
// its screens.

#include <concepts>
#include <type_traits>
#include <utility>

namespace orvane::ui {

// A value the opener has to give: it has no default, so leaving it out of
// the argument struct's initializer does not compile.
template <class T>
class Needed {
public:
    Needed(const T &value) : m_value(value) {}
    Needed(T &&value) : m_value(std::move(value)) {}
    template <class U>
        requires(!std::same_as<std::remove_cvref_t<U>, Needed> && !std::same_as<std::remove_cvref_t<U>, T>
                 && std::constructible_from<T, U &&>)
    Needed(U &&value) : m_value(std::forward<U>(value))
    {
    }

    const T &value() const { return m_value; }
    operator const T &() const { return m_value; }
    const T &operator*() const { return m_value; }
    const T *operator->() const { return &m_value; }

private:
    T m_value;
};

// An argument struct: a class naming its screen.
template <class A>
concept ScreenArguments = std::is_class_v<A> && std::copy_constructible<A> && requires {
    { A::screen } -> std::convertible_to<const char *>;
};

// The value a page hands back when it closes: `A::Result`, or none (void).
template <class A>
struct ScreenResultOf {
    using type = void;
};
template <class A>
    requires requires { typename A::Result; }
struct ScreenResultOf<A> {
    using type = typename A::Result;
};
template <class A>
using ScreenResult = typename ScreenResultOf<A>::type;

} // namespace orvane::ui

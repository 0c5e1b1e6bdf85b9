#pragma once

#include <QPointer>
#include <QWidget>

namespace orvane::ui {

class LoadingCover;

// The modal busy indication over a window (a running figure over the unchanged
// screen). Shows and hides are counted per window: two shows need two hides,
// and a hide only ever removes a loading indication, never a page or another
// dialog; a hide with nothing shown does nothing. While it shows, the window
// takes no input at all: no click, no key (Escape and back included), no wheel.
// It follows the window's size. Alerts and dialogs opened over the window stay
// usable.
//
// A show made for a screen that is not on screen yet (for example from its
// constructor, before the navigator shows it) moves to the screen's window as
// soon as the screen gets one.
class CustomLoading {
public:
    // Shows (show = true) or hides the loading dialog over `context`'s window;
    // dark selects the figure for dark screens.
    static void progressDialog(QWidget *context, bool show, bool dark = false);
    // How many shows are outstanding on `context`'s window.
    static int depth(QWidget *context);
    static bool isShowing(QWidget *context) { return depth(context) > 0; }
};

class CustomLoadingDark {
public:
    static void progressDialog(QWidget *context, bool show) { CustomLoading::progressDialog(context, show, true); }
};

// A show that hides itself exactly once: when hide() is called or when it is
// destroyed. It hides the very indication it showed, even when that has moved
// to another window since.
class LoadingGuard {
public:
    LoadingGuard() = default;
    explicit LoadingGuard(QWidget *context, bool dark = false);
    ~LoadingGuard() { hide(); }
    LoadingGuard(LoadingGuard &&other) noexcept;
    LoadingGuard &operator=(LoadingGuard &&other) noexcept;
    LoadingGuard(const LoadingGuard &) = delete;
    LoadingGuard &operator=(const LoadingGuard &) = delete;
    void hide();
    bool active() const { return m_active; }

private:
    QPointer<LoadingCover> m_cover;
    bool m_active = false;
};

// The application root's global loading overlay: a centred black ring spinner
// (50 px across, line 5 px, one turn per 1200 ms) over the home page. Screens
// show and hide it on demand. Same rules as the loading dialog (counted per
// window, a hide only removes its own, input blocked), counted on its own.
class LoadingOverlay {
public:
    static void show(QWidget *context);
    static void hide(QWidget *context);
    static int depth(QWidget *context);
    static bool isShowing(QWidget *context) { return depth(context) > 0; }
};

} // namespace orvane::ui

#pragma once

#include <QPointer>
#include <QWidget>

namespace orvane::ui {

class LoadingOverlay;

// The modal busy indication over a window. Shows and hides are counted per
// window: two shows need two hides, and a hide only ever removes a loading
// indication, never a page or another dialog.
class CustomLoading {
public:
    // Shows the loading dialog over `context`'s window; dark selects the variant for dark screens.
    static void progressDialog(QWidget *context, bool show, bool dark = false);
    // How many shows are outstanding on `context`'s window.
    static int depth(QWidget *context);
    static bool isShowing(QWidget *context) { return depth(context) > 0; }
};

class CustomLoadingDark {
public:
    static void progressDialog(QWidget *context, bool show) { CustomLoading::progressDialog(context, show, true); }
};

// A show that hides itself exactly once: when hide() is called or when it is destroyed.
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
    QPointer<QWidget> m_window;
    bool m_active = false;
};

} // namespace orvane::ui

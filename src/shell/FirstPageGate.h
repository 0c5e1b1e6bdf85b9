#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace orvane::shell {

// Runs `job` once the paint under way has ended and the window's picture is
// flushed: the event loop's next "about to wait" comes right after that (it
// comes before every turn, pending work or not; a zero timer instead would come
// after whatever else is queued). From the window's thread, while `context` lives.
void whenPaintEnded(QObject *context, std::function<void()> job);

// Work that the first page does not need waits until that page is on screen:
// whenOpen() runs its job once the first real page (the home page the start
// decision chose) has been painted, or at the latest `fallbackMs` after
// start-up opened the watch (a window that starts hidden, or an update page in
// place of the application root, paints no home page).
class FirstPageGate : public QObject {
public:
    static FirstPageGate &instance();
    explicit FirstPageGate(QObject *parent = nullptr);

    // Starts watching the paints of the application (once; later calls do nothing).
    // `isFirstPage` says whether a painted object is the first real page.
    void watch(std::function<bool(QObject *)> isFirstPage, int fallbackMs = 1500);
    // Runs `job` once the gate is open: at once when it already is, else when
    // the event loop is first idle after the first page's paint (while `context` lives).
    void whenOpen(QObject *context, std::function<void()> job);
    bool isOpen() const { return m_open; }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void open();

    std::function<bool(QObject *)> m_isFirstPage;
    QTimer m_fallback;
    bool m_watching = false;
    bool m_open = false;
    struct Job {
        QPointer<QObject> context;
        std::function<void()> run;
    };
    QList<Job> m_jobs;
};

} // namespace orvane::shell

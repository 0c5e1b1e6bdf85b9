#pragma once

// The failure panel laid over a page's content when its first request failed:
// the error icon, what could not be loaded, the failure's reason (the one text
// RequestRoad::failureText gives) and "Retry". It covers the content area it
// is given (and follows its size), so a page that failed never shows an empty
// body or its "none" text. Retry takes the panel away and runs the page's
// own fetch again.
//
//     [self](const ui::RoadFailure &f) {
//         if (self && self->m_rows.isEmpty())
//             ui::FailurePanel::cover(self->m_body, f, [self] { if (self) self->fetch(); });
//     }

#include "ui/RequestRoad.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QPushButton;

namespace orvane::ui {

class FailurePanel : public QWidget {
    Q_OBJECT
public:
    // Lays the panel over `area` (or updates the one already there).
    static FailurePanel *cover(QWidget *area, const RoadFailure &failure, std::function<void()> retry,
                               const QString &message = QString());
    // The same with the reason already written out (a list that was handed
    // RequestRoad::failureText); an empty `detail` shows none.
    static FailurePanel *cover(QWidget *area, const QString &detail, std::function<void()> retry,
                               const QString &message = QString());
    // Takes the panel off `area`, if it has one.
    static void uncover(QWidget *area);
    // The panel over `area`, null when none shows.
    static FailurePanel *of(QWidget *area);
    // Whether the failure left the page without any answer to show (no
    // connection, another HTTP status, an unreadable body); a server's
    // refusal is its answer (often its "none"), and a request not sent for
    // want of a session is no failure to report.
    static bool noAnswer(const RoadFailure &failure)
    {
        return failure.kind == RoadFailure::Transport || failure.kind == RoadFailure::HttpStatus
            || failure.kind == RoadFailure::Unreadable;
    }

    QPushButton *retryButton() const { return m_retry; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FailurePanel(QWidget *area);
    // One failure shows one "Retry": a panel inside an area that is covered
    // already waits hidden under it, and shows when the outer one goes.
    static bool coveredAbove(const QWidget *area);
    static void showWaitingUnder(QWidget *area);
    void takeAway();

    QWidget *m_panel = nullptr;
    QPushButton *m_retry = nullptr;
    std::function<void()> m_onRetry;
};

} // namespace orvane::ui

#pragma once

#include "ui/OverlayDialog.h"
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace orvane::ui {

// The fade every message alert appears and disappears with (200 ms, no slide
// or scale). Exposed so that other overlays can share it.
constexpr int fadeAlertDurationMs = 200;

// The transition of every message alert: a plain fade of fadeAlertDurationMs,
// in (0 to 1) or out (1 to 0). `apply` receives each opacity step, `finished`
// runs once at the end. The animation belongs to `owner` and deletes itself.
QVariantAnimation *fadeAlertAnimation(QObject *owner, bool fadeIn, std::function<void(qreal)> apply,
                                      std::function<void()> finished = {});

// The app-wide message alert: logo above an optional bold title and a centred
// message (a long one scrolls inside the alert), black buttons, a black overlay
// at 87 % behind; fades in and out. A tap on the overlay (or Escape) closes only
// the alert: a button's action runs from its button alone. An alert whose
// screen forbids that (setDismissible(false)) stays until a button is pressed.
// It covers its window and follows it when the window moves or is resized.
// Always opened non-blocking (open()), so nothing waits in a nested loop.
class MessageAlert : public OverlayDialog {
    Q_OBJECT
public:
    // A plain message with "CLOSE".
    static MessageAlert *show(QWidget *context, const QString &message, std::function<void()> onClose = {});
    // A plain message with one button of another caption ("OKAY").
    static MessageAlert *single(QWidget *context, const QString &message, const QString &buttonText,
                                std::function<void()> onClose = {});
    // A confirmation with "NO" and "YES" (or the captions given).
    static MessageAlert *confirm(QWidget *context, const QString &message, std::function<void()> onYes,
                                 std::function<void()> onNo = {}, const QString &noText = QStringLiteral("NO"),
                                 const QString &yesText = QStringLiteral("YES"));

    QString message() const { return m_message; }
    QStringList buttonTexts() const { return m_buttons; }
    // Presses the button with this caption, as a click would.
    bool press(const QString &caption);

    // A bold title over the message (empty: none). Returns the alert.
    MessageAlert *setTitle(const QString &title);
    QString title() const { return m_title; }
    // Whether a tap outside or Escape closes the alert (default: yes).
    MessageAlert *setDismissible(bool dismissible);
    bool dismissible() const { return m_dismissible; }

    // The card holding logo, message and buttons (tests, screenshots).
    QWidget *card() const { return m_card; }
    // The scrolling area around the message.
    QScrollArea *messageArea() const { return m_messageArea; }
    qreal fade() const { return m_fade; }

public Q_SLOTS:
    // Closed from outside (no button): no action runs.
    void reject() override;

protected:
    void outsideTapped() override;
    void showEvent(QShowEvent *e) override;
    void windowChanged() override;
    void dropCallbacks() override;

private:
    MessageAlert(QWidget *context, const QString &message, const QStringList &buttons,
                 QList<std::function<void()>> actions);
    void finishWith(const std::function<void()> &action);
    void setFade(qreal f);
    void fitMessage();
    QWidget *m_card = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_text = nullptr;
    QScrollArea *m_messageArea = nullptr;
    qreal m_fade = 0.0;
    QString m_message;
    QString m_title;
    QStringList m_buttons;
    QList<std::function<void()>> m_actions;
    bool m_dismissible = true;
    bool m_done = false;
};

// The plain rounded dialog: bold centred message, black 250 px buttons
// ("Okay"; "No" and "Yes"); a tap outside (or Escape) closes it without
// running either action, unless its screen says otherwise (setDismissible(false)).
class PlainDialog : public OverlayDialog {
    Q_OBJECT
public:
    static PlainDialog *show(QWidget *context, const QString &message, std::function<void()> onOkay = {},
                             const QString &okayText = QStringLiteral("Okay"));
    static PlainDialog *confirm(QWidget *context, const QString &message, std::function<void()> onYes,
                                std::function<void()> onNo = {});

    QString message() const { return m_message; }
    QStringList buttonTexts() const { return m_buttons; }
    bool press(const QString &caption);
    QWidget *card() const { return m_card; }
    PlainDialog *setDismissible(bool dismissible);
    bool dismissible() const { return m_dismissible; }

public Q_SLOTS:
    void reject() override;

protected:
    void outsideTapped() override;
    void dropCallbacks() override;

private:
    PlainDialog(QWidget *context, const QString &message, const QStringList &buttons,
                QList<std::function<void()>> actions);
    void finishWith(int index);
    QWidget *m_card = nullptr;
    QString m_message;
    QStringList m_buttons;
    QList<std::function<void()>> m_actions;
    bool m_dismissible = true;
    bool m_done = false;
};

// The logo of the application as a pixmap of the given height.
QPixmap appLogo(int height);

} // namespace orvane::ui

#pragma once

#include "ui/OverlayDialog.h"
#include <QString>
#include <QStringList>
#include <functional>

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

// The app-wide message alert: logo above a centred message, black buttons,
// a black overlay at 87 % behind; a tap on the overlay (or Escape) closes it
// as "CLOSE" / "NO" would; fades in and out. It covers its window and follows
// it when the window moves or is resized.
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

    // The card holding logo, message and buttons (tests, screenshots).
    QWidget *card() const { return m_card; }
    qreal fade() const { return m_fade; }

public Q_SLOTS:
    void reject() override;

protected:
    void outsideTapped() override;
    void showEvent(QShowEvent *e) override;

private:
    MessageAlert(QWidget *context, const QString &message, const QStringList &buttons,
                 QList<std::function<void()>> actions, std::function<void()> onDismiss);
    void finishWith(const std::function<void()> &action);
    void setFade(qreal f);
    QWidget *m_card = nullptr;
    qreal m_fade = 0.0;
    QString m_message;
    QStringList m_buttons;
    QList<std::function<void()>> m_actions;
    std::function<void()> m_onDismiss;
    bool m_done = false;
};

// The plain rounded dialog: bold centred message, black 250 px buttons
// ("Okay"; "No" and "Yes"); a tap outside (or Escape) closes it without
// running either action.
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

public Q_SLOTS:
    void reject() override;

protected:
    void outsideTapped() override;

private:
    PlainDialog(QWidget *context, const QString &message, const QStringList &buttons,
                QList<std::function<void()>> actions);
    void finishWith(int index);
    QWidget *m_card = nullptr;
    QString m_message;
    QStringList m_buttons;
    QList<std::function<void()>> m_actions;
    bool m_done = false;
};

// The logo of the application as a pixmap of the given height.
QPixmap appLogo(int height);

} // namespace orvane::ui

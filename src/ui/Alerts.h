#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

namespace orvane::ui {

// The app-wide message alert: logo above a centred message, black buttons,
// a dark overlay behind; a tap on the overlay closes it; fades in and out.
// Always opened non-blocking (open()), so nothing waits in a nested loop.
class MessageAlert : public QDialog {
    Q_OBJECT
public:
    // A plain message with "CLOSE".
    static MessageAlert *show(QWidget *context, const QString &message, std::function<void()> onClose = {});
    // A confirmation with "NO" and "YES" (or the captions given).
    static MessageAlert *confirm(QWidget *context, const QString &message, std::function<void()> onYes,
                                 std::function<void()> onNo = {}, const QString &noText = QStringLiteral("NO"),
                                 const QString &yesText = QStringLiteral("YES"));

    QString message() const { return m_message; }
    QStringList buttonTexts() const { return m_buttons; }
    // Presses the button with this caption, as a click would.
    bool press(const QString &caption);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    MessageAlert(QWidget *context, const QString &message, const QStringList &buttons,
                 QList<std::function<void()>> actions, std::function<void()> onDismiss);
    void finishWith(const std::function<void()> &action);
    QWidget *m_card = nullptr;
    QString m_message;
    QStringList m_buttons;
    QList<std::function<void()>> m_actions;
    std::function<void()> m_onDismiss;
    bool m_done = false;
};

// The plain rounded dialog: bold centred message, black 250 px buttons
// ("Okay"; "No" and "Yes"); a tap outside closes it.
class PlainDialog : public QDialog {
    Q_OBJECT
public:
    static PlainDialog *show(QWidget *context, const QString &message, std::function<void()> onOkay = {},
                             const QString &okayText = QStringLiteral("Okay"));
    static PlainDialog *confirm(QWidget *context, const QString &message, std::function<void()> onYes,
                                std::function<void()> onNo = {});

    QString message() const { return m_message; }
    QStringList buttonTexts() const { return m_buttons; }
    bool press(const QString &caption);

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    PlainDialog(QWidget *context, const QString &message, const QStringList &buttons,
                QList<std::function<void()>> actions);
    QWidget *m_card = nullptr;
    QString m_message;
    QStringList m_buttons;
    QList<std::function<void()>> m_actions;
    bool m_done = false;
};

// The logo of the application as a pixmap of the given height.
QPixmap appLogo(int height);

} // namespace orvane::ui

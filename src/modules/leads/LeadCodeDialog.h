#pragma once

#include "ui/OverlayDialog.h"

#include <QString>
#include <QTimer>
#include <functional>

class QLabel;

namespace orvane::ui {
class OtpField;
}

namespace orvane::leads {

// The one-time-code dialog of the lead form's phone and e-mail: title, notice,
// four code boxes, "Didn't receive the code" with the seconds left (30 .. 1)
// or " Resend", the refusal in red, and the "Verify OTP" bar. Its one
// countdown timer lives and stops with the dialog. A tap outside closes it.
// It opens with the focus in the code boxes, and Enter there is "Verify OTP".
// When the code could not be asked for (no connection), the reason shows in
// red and " Retry" asks again at once.
class LeadCodeDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;  // "Mobile Number Verification"
        QString notice; // "You will receive an SMS or Call shortly"
    };
    // The check: the typed code; the dialog shows what `done` is told
    // (nullopt: verified, the dialog closes; a text: shown in red, "" for none).
    using Check = std::function<void(LeadCodeDialog *dialog, const QString &code)>;
    using Resend = std::function<void()>;

    static LeadCodeDialog *open(QWidget *context, const Texts &texts, Check check, Resend resend);

    // The countdown's step (1 s; tests make it shorter).
    static void setTickMs(int ms);
    static int tickMs();

    QString title() const { return m_texts.title; }
    int countdown() const { return m_countdown; }
    bool isCounting() const { return m_timer.isActive(); }
    QString countdownText() const; // " 30" ... " 1", " Resend" (" Retry" when the code was not sent)
    QString errorText() const;
    QString codeMessage() const; // "Please enter OTP code." while the code is too short after a try
    ui::OtpField *codeField() const { return m_code; }

    void setCode(const QString &code);
    void verify();
    void resend();
    // What the check reports.
    void showRefusal(const QString &message);
    // The code was not sent: `reason` in red, and " Retry" (instead of the
    // countdown) runs `retry`, the countdown starting again.
    void codeNotSent(const QString &reason, std::function<void()> retry);
    bool offersRetry() const { return bool(m_retry); }
    void verified();

protected:
    void outsideTapped() override { close(); }
    void closeEvent(QCloseEvent *e) override;

private:
    LeadCodeDialog(QWidget *context, const Texts &texts, Check check, Resend resend);
    void tick();
    void updateCountdown();

    Texts m_texts;
    Check m_check;
    Resend m_resend;
    std::function<void()> m_retry;
    int m_countdown = 30;
    QTimer m_timer;
    ui::OtpField *m_code = nullptr;
    QLabel *m_codeMessage = nullptr;
    QLabel *m_countdownLabel = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace orvane::leads

#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace orvane::ui {
class OtpField;
}

namespace orvane::signin {

// What the first sign-in step hands to the code step.
struct OtpRequest {
    QString name;
    QString mobileNo;    // ten characters, without the prefix
    QString companyName; // for sending the code again
    QString requestId;
    QString userType;
};

// The second sign-in step: the code the backend sent, checked by the backend;
// on success the user's keys are stored and the shell replaces the sign-in road.
class VerifyOtpScreen : public QWidget {
    Q_OBJECT
public:
    VerifyOtpScreen(const OtpRequest &request, std::function<void()> onBack, QWidget *parent = nullptr);

    ui::OtpField *codeField() const { return m_code; }
    QString enteredCode() const { return m_enteredCode; }
    const OtpRequest &request() const { return m_request; }
    // The message under the code field, "" when none shows.
    QString codeError() const;

private:
    // Shows "Please enter OTP code." while fewer than three digits are entered.
    bool validateCode();
    void onVerifyPressed();
    void verify();
    void resend();

    OtpRequest m_request;
    std::function<void()> m_onBack;
    QString m_enteredCode;
    ui::OtpField *m_code = nullptr;
    QLabel *m_codeError = nullptr;
    QPushButton *m_verify = nullptr;
    QPushButton *m_resend = nullptr;
};

} // namespace orvane::signin

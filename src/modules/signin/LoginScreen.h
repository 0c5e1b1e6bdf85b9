#pragma once

#include "VerifyOtpScreen.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QStackedWidget;

namespace orvane::signin {

class LabelledField;

// The sign-in form: name, mobile number and company; the backend sends a
// one-time code, and the same place then shows the code entry.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(QWidget *parent = nullptr);

    static inline const QString mobilePrefix = QStringLiteral("+91 - ");

    bool inCodeStep() const { return m_verify != nullptr; }
    VerifyOtpScreen *codeStep() const { return m_verify; }
    LabelledField *nameField() const { return m_name; }
    LabelledField *mobileField() const { return m_mobile; }
    LabelledField *companyField() const { return m_company; }

    // The checks of the form fields: the error text, or nothing when it passes.
    static std::optional<QString> checkName(const QString &text);
    static std::optional<QString> checkMobile(const QString &text);
    // The mobile number as sent: every prefix removed.
    static QString mobileDigits(const QString &text);

private:
    QWidget *buildForm();
    void validateAndSave();
    void showCodeStep(const QString &requestId, const QString &userType);
    void backToForm();

    QStackedWidget *m_stack;
    QPointer<QWidget> m_form;
    QPointer<VerifyOtpScreen> m_verify;
    LabelledField *m_name = nullptr;
    LabelledField *m_mobile = nullptr;
    LabelledField *m_company = nullptr;
    QPushButton *m_signIn = nullptr;
    // Saved when "SIGN IN" is pressed, kept until the next press.
    QString m_fullname, m_mobilenumber, m_companyname;
};

} // namespace orvane::signin

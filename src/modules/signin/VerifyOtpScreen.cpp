/*
 * Shows the code step of sign-in and trades the entered code for a stored session. The code field
 * feeds m_enteredCode, which the length checks and the VERIFY request both read. The request
 * details live in m_request: they go out with VERIFY, and a RESEND answer can replace the request
 * id and user type in them, so a later check uses the newer values. An accepted check stores the
 * user first and then asks the navigator to replace the sign-in pages with the dashboard.
 */
#include "VerifyOtpScreen.h"

#include "ui/OtpField.h"
#include "SessionStore.h"
#include "SigninRecords.h"
#include "Widgets.h"
#include "ui/Alerts.h"
#include "ui/LogoView.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcSigninUi)

namespace orvane::signin {

using ui::AppText;

// The request is copied into m_request, so resend() can change it without touching the caller's.
// onBack may be empty; BACK then does nothing.
VerifyOtpScreen::VerifyOtpScreen(const OtpRequest &request, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_request(request), m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("VerifyOtpScreen"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(14);

    auto *logo = new ui::LogoView(200, this);
    lay->addWidget(logo, 0, Qt::AlignHCenter);

    AppText::Style title;
    title.fontSize = 20;
    title.weight = 700;
    title.align = Qt::AlignCenter;
    lay->addWidget(new AppText(QStringLiteral("Mobile Number Verification"), title, this));
    AppText::Style sub;
    sub.fontSize = 16;
    sub.align = Qt::AlignCenter;
    sub.color = ui::Theme::color(ui::Role::SignInSubtitle);
    lay->addWidget(new AppText(QStringLiteral("You will receive an SMS or Call shortly"), sub, this));
    lay->addSpacing(6);

    // The 4 must agree with the length test in onVerifyPressed(), or a full field could not be
    // sent.
    m_code = new ui::OtpField(4, this);
    lay->addWidget(m_code, 0, Qt::AlignHCenter);
    m_codeError = ui::plainLabel(QString(), this);
    m_codeError->setObjectName(QStringLiteral("fieldError"));
    m_codeError->setAlignment(Qt::AlignCenter);
    ui::setLook(m_codeError, ui::Look().ink(ui::Role::DeepDanger).font(ui::Theme::Size::Caption));
    m_codeError->hide();
    lay->addWidget(m_codeError);
    // The copy is taken before the check because validateCode() reads m_enteredCode, not the
    // field.
    connect(m_code, &ui::OtpField::textChanged, this, [this](const QString &code) {
        m_enteredCode = code;
        validateCode();
    });
    // Filling the last place sends nothing by itself; the request waits for VERIFY or Enter.
    connect(m_code, &ui::OtpField::completed, this, [] { qCInfo(lcSigninUi) << "Completed"; });

    auto *resendRow = new QHBoxLayout;
    resendRow->setSpacing(0);
    resendRow->addStretch();
    resendRow->addWidget(wholeText(QStringLiteral("Didn't receive the code? "), sub, this));
    m_resend = new QPushButton(QStringLiteral("RESEND"), this);
    m_resend->setObjectName(QStringLiteral("resendButton"));
    m_resend->setCursor(Qt::PointingHandCursor);
    m_resend->setFlat(true);
    ui::setLook(m_resend, ui::LinkButton::look(ui::LinkButton::defaultShape()
                                                   .corners(-1)
                                                   .pad(4, 6)
                                                   .caption(ui::Theme::Size::Field, ui::Theme::Weight::Bold)
                                                   .underlinedOnHover()
                                                   .whenDisabled(std::nullopt, ui::Role::SignInResendDisabled),
                                               ui::Role::Ink));
    connect(m_resend, &QPushButton::clicked, this, [this] { resend(); });
    resendRow->addWidget(m_resend);
    resendRow->addStretch();
    lay->addLayout(resendRow);
    lay->addSpacing(6);

    m_verify = new ui::SimpleButton(QStringLiteral("VERIFY"), this, [this] { onVerifyPressed(); });
    // Enter in the code field is VERIFY (as the button: not while a check is out).
    connect(m_code, &ui::OtpField::returnPressed, m_verify, &QPushButton::click);
    lay->addWidget(m_verify);
    auto *back = new ui::BorderButton(QStringLiteral("BACK"), this, [this] {
        if (m_onBack)
            m_onBack();
    }, ui::Role::SoftTint);
    lay->addWidget(back);
    lay->addStretch();
    m_code->setFocus();
}

// isVisibleTo() asks whether the label would show if this screen did, so the answer is right even
// before the screen is on display.
QString VerifyOtpScreen::codeError() const { return m_codeError->isVisibleTo(this) ? m_codeError->text() : QString(); }

// The message and the sending use different lengths. "12" shows the message, "123" clears it but
// VERIFY still shakes the field, and "1234" is sent.
bool VerifyOtpScreen::validateCode()
{
    const bool ok = m_enteredCode.size() >= 3;
    m_codeError->setText(ok ? QString() : QStringLiteral("Please enter OTP code."));
    m_codeError->setVisible(!ok);
    return ok;
}

void VerifyOtpScreen::onVerifyPressed()
{
    // Called for the message, not the result: if nothing has been typed, textChanged has not run
    // and the message would still be hidden.
    validateCode();
    if (m_enteredCode.size() != 4) {
        m_code->shake();
        return;
    }
    verify();
}

// The fields are read from m_request at the moment of the press, so an id that came with a resend
// is the one sent.
void VerifyOtpScreen::verify()
{
    const FormFields fields{
        {QStringLiteral("nick_name"), m_request.name},
        {QStringLiteral("mobile_no"), m_request.mobileNo},
        {QStringLiteral("request_id"), m_request.requestId},
        {QStringLiteral("code"), m_enteredCode},
        {QStringLiteral("user_type"), m_request.userType},
    };
    ui::RequestRoad::post(
        this, kMobileNoWithOtpLogin, fields, ui::RoadOptions().alert().button(m_verify),
        [this](const VerifyOtpResponse &answer) {
            if (answer.user_details.isEmpty()) {
                // Accepted, but nobody to sign in: say what the server said and store nothing.
                showServerMessage(this, answer.msg.value_or(QString()));
                return;
            }
            // The first entry of the answer is the user; the user type comes from the request,
            // since verify() takes none from the answer.
            SessionStore::storeSignedIn(answer.user_details.first(), m_request.userType);
            // build() can give no screen. The user is stored by then, but this page stays and the
            // log has the only trace.
            QWidget *shell = ui::RouteRegistry::instance().build(QStringLiteral("/dashboard"), nullptr, ui::Navigator::instance().host());
            if (shell)
                ui::Navigator::instance().resetTo(shell);
            else
                qCWarning(lcSigninUi) << "no screen for the signed-in shell";
        },
        [](const ui::RoadFailure &f) {
            if (f.kind == ui::RoadFailure::ServerError)
                qCInfo(lcSigninUi) << "-------------------";
        });
}

// Asks for another code with name, number and company. The old request id is not sent, because the
// answer may bring its own.
void VerifyOtpScreen::resend()
{
    const FormFields fields{
        {QStringLiteral("nick_name"), m_request.name},
        {QStringLiteral("mobile_no"), m_request.mobileNo},
        {QStringLiteral("company_name"), m_request.companyName},
    };
    ui::RequestRoad::post(this, kMobileNoExit, fields, ui::RoadOptions().alert().button(m_resend).repeats(),
                                            [this](const LoginOtpResponse &answer) {
                                                // A new code may come with a new request.
                                                if (answer.request_id && !answer.request_id->isEmpty())
                                                    m_request.requestId = *answer.request_id;
                                                // The type is taken whenever it is present, while
                                                // the id above must also be non-empty; an empty id
                                                // would spoil the next check.
                                                if (answer.user_type)
                                                    m_request.userType = *answer.user_type;
                                                showSnackBar(this, QStringLiteral("OTP code resend successfully."));
                                            });
}

} // namespace orvane::signin

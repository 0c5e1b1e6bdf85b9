/*
 * Runs the sign-in in two steps inside one stack: a form, then the entry of a one-time code. SIGN
 * IN validates the fields, saves their values in members and posts them; an answer with a request
 * id opens a VerifyOtpScreen built from those saved values and that id. The code screen gets a
 * callback that leads back to a newly built form. buildForm() points the field members at the
 * widgets it makes, so they refer to the latest form.
 */
#include "LoginScreen.h"

#include "CmsPageHtml.h"
#include "RequestAccessForm.h"
#include "SigninRecords.h"
#include "VerifyOtpScreen.h"
#include "Widgets.h"
#include "ui/Alerts.h"
#include "ui/LogoView.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvane::signin {

using ui::AppText;

LoginScreen::LoginScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginScreen"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // The stack has to exist before buildForm() runs, which uses it as the parent of the form.
    m_stack = new QStackedWidget(this);
    lay->addWidget(m_stack);
    m_form = buildForm();
    m_stack->addWidget(m_form);
}

std::optional<QString> LoginScreen::checkName(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Name can't be empty");
    return std::nullopt;
}

// Works on a copy, since remove() changes the string in place. "+91 - 9876543210" gives
// "9876543210", and a prefix pasted in twice goes as well.
QString LoginScreen::mobileDigits(const QString &text)
{
    QString rest = text;
    rest.remove(mobilePrefix);
    return rest;
}

// A field holding just the prefix counts as empty and gets the first message. A damaged prefix is
// not recognised and stays in the count: "+91 -9876543210" leaves 15 characters and is refused.
std::optional<QString> LoginScreen::checkMobile(const QString &text)
{
    const QString rest = mobileDigits(text);
    if (rest.isEmpty())
        return QStringLiteral("Mobile Number should not be empty");
    if (rest.size() != 10)
        return QStringLiteral("Mobile Number must be of 10 digit");
    return std::nullopt;
}

// A line of text followed by an underlined link.
static QWidget *linkLine(const QString &lead, const QString &link, std::function<void()> onTap, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // This stretch and the one after the link share the spare width, which keeps the text and the
    // link together in the middle.
    lay->addStretch();
    AppText::Style s;
    s.fontSize = 14;
    lay->addWidget(wholeText(lead, s, row));
    auto *l = new TextLink(link, 14, row);
    // The row is the context object, so the connection ends with it. The action is copied into the
    // lambda because the parameter is gone by the time of a click.
    QObject::connect(l, &TextLink::clicked, row, [onTap] { onTap(); });
    lay->addWidget(l);
    lay->addStretch();
    return row;
}

// Builds a complete form and returns it without adding it to the stack; the caller adds it and
// stores it in m_form. Each call overwrites m_name, m_mobile, m_company and m_signIn, so nothing
// may keep using them for an earlier form.
QWidget *LoginScreen::buildForm()
{
    // Made inside the stack it is shown in: moving a finished form there would
    // restyle every one of its widgets again.
    auto *form = new QWidget(m_stack);
    form->setObjectName(QStringLiteral("signInForm"));
    auto *lay = new QVBoxLayout(form);
    lay->setContentsMargins(0, 0, 0, 0);
    // Close enough that the whole form (logo to the two links) fits the
    // default window's height without a scroll bar.
    lay->setSpacing(6);

    auto *logo = new ui::LogoView(200, form);
    lay->addWidget(logo, 0, Qt::AlignHCenter);

    m_name = new LabelledField(QStringLiteral("Name"), QStringLiteral("Enter name"), form);
    m_name->setObjectName(QStringLiteral("nameField"));
    m_name->field()->setFieldValidator(&LoginScreen::checkName);
    lay->addWidget(m_name);

    m_mobile = new LabelledField(QStringLiteral("Mobile Number"), QStringLiteral("Enter mobile number"), form);
    m_mobile->setObjectName(QStringLiteral("mobileField"));
    m_mobile->field()->setText(mobilePrefix);
    m_mobile->field()->setKeptPrefix(mobilePrefix); // entering the field never selects it
    m_mobile->field()->setFieldValidator(&LoginScreen::checkMobile);
    lay->addWidget(m_mobile);

    m_company = new LabelledField(QStringLiteral("Company Name"), QStringLiteral("Enter company name(Optional)"), form);
    m_company->setObjectName(QStringLiteral("companyField"));
    lay->addWidget(m_company);

    // Sets the path through the form: name, mobile number, company. The company field has no next
    // field; its submission presses SIGN IN instead.
    m_name->field()->setNextField(m_mobile->field());
    m_mobile->field()->setNextField(m_company->field());

    lay->addSpacing(6);
    m_signIn = new ui::SimpleButton(QStringLiteral("SIGN IN"), form, [this] { validateAndSave(); });
    // Enter in the last field is SIGN IN (as the button: not while a request is out).
    connect(m_company->field(), &ui::FloatTextInputField::submitted, m_signIn, &QPushButton::click);
    lay->addWidget(m_signIn);

    AppText::Style centred;
    centred.fontSize = 16;
    centred.align = Qt::AlignCenter;
    lay->addWidget(new AppText(QStringLiteral("OR"), centred, form));
    lay->addWidget(new AppText(QStringLiteral("Do you want to register as a Developer?"), centred, form));
    lay->addWidget(new ui::SimpleButton(QStringLiteral("REGISTER AS A DEVELOPER"), form,
                                        [] { ui::Navigator::instance().push(new RequestAccessForm); }));
    lay->addSpacing(4);
    // "4" selects the terms, and "3" below the privacy policy. Being opened from "Home" rather
    // than "SideMenu" keeps the back arrow on the page.
    lay->addWidget(linkLine(QStringLiteral("By signing, you agree to our "), QStringLiteral("Terms & Conditions"), [] {
        ui::Navigator::instance().push(new CmsPageHtml(QStringLiteral("4"), QStringLiteral("Home")));
    }, form));
    lay->addWidget(linkLine(QStringLiteral("and "), QStringLiteral("Privacy Policy"), [] {
        ui::Navigator::instance().push(new CmsPageHtml(QStringLiteral("3"), QStringLiteral("Home")));
    }, form));
    lay->addStretch();
    return form;
}

void LoginScreen::validateAndSave()
{
    // Every field shows its own message; the first failure does not hide the others.
    const bool nameOk = !m_name->field()->validate();
    // validate() returns the error text or nothing, hence the negation. Both calls stand on their
    // own lines because joining them with && would skip the second after a failed name.
    const bool mobileOk = !m_mobile->field()->validate();
    if (!nameOk || !mobileOk)
        return;
    // Saved before the request goes out, because the code step is built from these members when
    // the answer arrives. Text edited in the meantime therefore cannot make it differ from what
    // was sent.
    m_fullname = m_name->field()->text();
    m_mobilenumber = mobileDigits(m_mobile->field()->text());
    m_companyname = m_company->field()->text();

    const FormFields fields{
        {QStringLiteral("nick_name"), m_fullname},
        {QStringLiteral("mobile_no"), m_mobilenumber},
        {QStringLiteral("company_name"), m_companyname},
    };
    ui::RequestRoad::post(this, kMobileNoExit, fields, ui::RoadOptions().alert().button(m_signIn).repeats(),
                                            [this](const LoginOtpResponse &answer) {
                                                // A missing id and an empty one are treated alike:
                                                // the server's message is shown and the form stays.
                                                const QString requestId = answer.request_id.value_or(QString());
                                                if (requestId.isEmpty()) {
                                                    // Without a request the code could never be checked.
                                                    showServerMessage(this, answer.msg.value_or(QString()));
                                                    return;
                                                }
                                                showCodeStep(requestId, answer.user_type.value_or(QString()));
                                            });
}

// Does nothing while a code step is open, so a second answer cannot stack another one on top. The
// form stays in the stack behind it until backToForm() replaces it.
void LoginScreen::showCodeStep(const QString &requestId, const QString &userType)
{
    if (m_verify)
        return;
    // Filled by position, so this order must match the fields of OtpRequest.
    const OtpRequest request{m_fullname, m_mobilenumber, m_companyname, requestId, userType};
    m_verify = new VerifyOtpScreen(request, [this] { backToForm(); }, m_stack);
    m_stack->addWidget(m_verify);
    m_stack->setCurrentWidget(m_verify);
}

// Called by the code screen through its callback. The new form is added and made current before
// the old pages leave, so the stack does not switch to a page that is about to go.
void LoginScreen::backToForm()
{
    // The form comes back new: empty fields, the mobile field with its prefix only.
    QWidget *old = m_form;
    m_form = buildForm();
    m_stack->addWidget(m_form);
    m_stack->setCurrentWidget(m_form);
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
    if (m_verify) {
        m_stack->removeWidget(m_verify);
        // Deleted later, not at once, because the callback can still be running inside this very
        // screen.
        m_verify->deleteLater();
        // The QPointer would clear itself only when the deletion happens. Clearing it now makes
        // inCodeStep() false at once and lets showCodeStep() open a new step.
        m_verify = nullptr;
    }
}

} // namespace orvane::signin

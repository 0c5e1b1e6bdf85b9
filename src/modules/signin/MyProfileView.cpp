/*
 * Shows the signed-in user's details from the stored preferences and offers logout and account
 * deletion. One table pairs each caption with its preference key; the constructor builds the
 * labels from it, and fetchMyProfile() fills them by looking them up under names made from the
 * same captions. Both buttons ask for confirmation first. Logout then goes straight to
 * SessionStore, while deletion posts the stored mobile number and ends in the same logout once the
 * request succeeds.
 */
#include "MyProfileView.h"

#include "SessionStore.h"
#include "SigninRecords.h"
#include "Widgets.h"
#include "core/Preferences.h"
#include "ui/Alerts.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcSigninUi)

namespace orvane::signin {

using ui::AppText;

namespace {
// The caption is both the visible heading and, after "value_", the object name of the value label.
// The key says which preference fills it.
struct Group {
    QString caption;
    QString key;
};
// The order here is the order on the page. The list is built at the first call and then shared, so
// a new row needs only an entry here to be shown, filled and found by valueOf().
const QList<Group> &groups()
{
    static const QList<Group> g = {
        {QStringLiteral("NAME"), PrefKey::userName},
        {QStringLiteral("DESIGNATION"), PrefKey::desingnation},
        {QStringLiteral("PROFILE"), PrefKey::userProfile},
        {QStringLiteral("COMPANY NAME"), PrefKey::companyName},
        {QStringLiteral("MOBILE NUMBER"), PrefKey::mobileNo},
    };
    return g;
}

QPushButton *barButton(const QString &text, QWidget *parent)
{
    // The page's full-width black bar: square, no padding of its own.
    return new ui::PrimaryButton(text, parent, {},
                                 ui::ButtonShape()
                                     .corners(-1)
                                     .pad(-1, -1)
                                     .caption(ui::Theme::Size::Field, ui::Theme::Weight::Bold)
                                     .whenDisabled(ui::Role::PreviewButtonDisabled, ui::Role::OnPrimary));
}
} // namespace

QString MyProfileView::logoutQuestion() { return QStringLiteral("Are you sure, you want to logout?."); }

QString MyProfileView::deleteQuestion()
{
    return QStringLiteral("Are you sure, you want to delete the account?\n(Recommend to delete only after the management's approval.)");
}

MyProfileView::MyProfileView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MyProfileView"));
    auto *lay = whitePage(this);
    lay->addWidget(new BlackAppBar(QStringLiteral("MY PROFILE"), false, 18, this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the scroll area. The stretches on both sides then hold the 300
    // pixel column in the middle.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("profileContent"));
    ui::setLook(content, ui::Look(QStringLiteral("#profileContent")).fill(ui::Role::Surface));
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(80, 30, 80, 30);
    outer->addStretch();
    m_groups = new QWidget(content);
    m_groups->setFixedWidth(300);
    auto *col = new QVBoxLayout(m_groups);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_avatar = new ProfileAvatar(ProfileAvatar::Look::Header, m_groups);
    col->addWidget(m_avatar, 0, Qt::AlignHCenter);
    col->addSpacing(25);
    AppText::Style label;
    label.fontSize = 16;
    label.weight = 700;
    AppText::Style value;
    value.fontSize = 16;
    value.wrap = true;
    for (int i = 0; i < groups().size(); ++i) {
        // The gap goes before each group but the first, which already has the 25 pixels below the
        // avatar.
        if (i > 0)
            col->addSpacing(25);
        col->addWidget(new AppText(groups()[i].caption, label, m_groups));
        col->addSpacing(10);
        auto *v = new AppText(QString(), value, m_groups);
        // The name fetchMyProfile() and valueOf() search for, for example "value_NAME". Changing
        // the pattern here means changing it in both of them.
        v->setObjectName(QStringLiteral("value_") + groups()[i].caption);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        col->addWidget(v);
    }
    col->addStretch();
    outer->addWidget(m_groups);
    outer->addStretch();
    scroll->setWidget(content);
    lay->addWidget(scroll, 1);

    // The bar sits in the page's layout, not in the scrolled content, so the two buttons stay in
    // view however long the values are.
    auto *bar = new QWidget(this);
    auto *barLay = new QHBoxLayout(bar);
    barLay->setContentsMargins(0, 0, 0, 0);
    barLay->setSpacing(5);
    m_delete = barButton(QStringLiteral("DELETE ACCOUNT"), bar);
    connect(m_delete, &QPushButton::clicked, this, [this] { askDelete(); });
    barLay->addWidget(m_delete);
    QPushButton *logout = barButton(QStringLiteral("LOGOUT"), bar);
    connect(logout, &QPushButton::clicked, this, [this] { askLogout(); });
    barLay->addWidget(logout);
    lay->addWidget(bar);

    // Comes last because it writes into the avatar and labels made above; a label not yet there
    // would be skipped without notice.
    fetchMyProfile();
}

// Reads local preferences and sends no request. It runs once, from the constructor, so a
// preference changed later does not reach a view that already exists.
void MyProfileView::fetchMyProfile()
{
    const Preferences &prefs = Preferences::instance();
    m_avatar->setFileName(prefs.stringOr(PrefKey::profileImg));
    for (const Group &g : groups())
        if (auto *v = m_groups->findChild<AppText *>(QStringLiteral("value_") + g.caption))
            v->setText(prefs.stringOr(g.key));
}

// The caption must match the table exactly, capitals included. An unknown one gives an empty
// string, the same as a group without a value.
QString MyProfileView::valueOf(const QString &caption) const
{
    auto *v = m_groups->findChild<AppText *>(QStringLiteral("value_") + caption);
    return v ? v->fullText() : QString();
}

void MyProfileView::askLogout()
{
    ui::MessageAlert::confirm(this, logoutQuestion(), [this] {
        SessionStore::logout(this, SessionStore::LogoutFrom::Profile);
    });
}

void MyProfileView::askDelete()
{
    ui::MessageAlert::confirm(this, deleteQuestion(), [this] { submitDeleteAccount(); });
}

// Runs after the user has confirmed. The number is read from the preferences again, not taken from
// the label on the page.
void MyProfileView::submitDeleteAccount()
{
    const std::optional<QString> mobile = Preferences::instance().getString(PrefKey::mobileNo);
    // A missing and an empty number both stop here, before anything is sent, since the number is
    // the only field that names the account.
    if (!mobile || mobile->isEmpty()) {
        qCInfo(lcSigninUi) << "account deletion skipped: nobody is signed in";
        return;
    }
    // A confirmed deletion signs out, with no message over the sign-out; a
    // refusal or a failure is told and leaves the user signed in.
    ui::RequestRoad::post(
        this, kMobileNoDetactiveOtp, FormFields{{QStringLiteral("mobile_no"), *mobile}},
        ui::RoadOptions::quiet().alert().button(m_delete), [this](const ResponseSubmitDeactivateAccount &) {
            // The content of the answer is not looked at; arriving in this handler is enough.
            // Signing out the same way as the LOGOUT button keeps a single path for ending the
            // session.
            SessionStore::logout(this, SessionStore::LogoutFrom::Profile);
        });
}

} // namespace orvane::signin

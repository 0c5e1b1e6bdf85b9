/*
 * Builds the page for one sales lead and sends its follow-up. The constructor puts the shared
 * LeadSession on the lead's project, lays out card, form and history, then fills the form; the
 * filling comes last because it writes to fields made by the earlier steps. A choice or date
 * picker shows text in its field while the matching id or date is kept in the session. An update
 * is validated first, then sent with values read partly from the fields and partly from the
 * session. Callbacks that may run after the page has gone guard it, or the field they write, with
 * a QPointer.
 */
#include "SalesLeadDeatilsPage.h"

#include "LeadRules.h"
#include "LeadSession.h"
#include "LeadWidgets.h"
#include "Leads.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/booking/Booking.h"
#include "modules/leads/SalesLeadRecords.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/DatePicker.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcLeadDetails, "orvane.leads.details")

namespace orvane::leads {

namespace {


// Calls `tap` when the (read-only) widget is released under the mouse.
class TapWatcher : public QObject {
public:
    // The widget becomes the watcher's parent, so Qt deletes the two together; that is why callers
    // can create one with new and keep no pointer to it.
    TapWatcher(QWidget *w, std::function<void()> tap) : QObject(w), m_tap(std::move(tap)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            m_tap();
            // Returning true ends the event here, so the widget does not handle the release
            // itself. Other events return false and reach it as usual.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_tap;
};

// Starts hidden and empty. A hidden widget takes no room in a layout, so the form has no gap under
// a field until its rule is broken.
QLabel *ruleMessage(QWidget *parent)
{
    auto *l = ui::plainLabel(QString(), parent);
    l->setObjectName(QStringLiteral("ruleMessage"));
    ui::setLook(l, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Danger).font(13));
    l->hide();
    return l;
}

// Text and visibility change together: an empty message hides the label. The error getters read
// the hidden state back as "the rule holds", so a rule message should be changed through this
// function.
void showRule(QLabel *label, const QString &message)
{
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

// A picker field with its rule message under it.
QWidget *withMessage(QWidget *field, QLabel *message, QWidget *parent)
{
    // The box becomes the parent of both field and message. setNotifyOn() depends on this: it
    // hides the parent of the notify field, which takes the message along.
    auto *box = new QWidget(parent);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    field->setParent(box);
    l->addWidget(field);
    message->setParent(box);
    l->addWidget(message);
    return box;
}

} // namespace

SalesLeadDeatilsPage::SalesLeadDeatilsPage(const Arguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("SalesLeadDeatilsPage"));
    ensureLeadArt();
    // Must name the same project and tower as the page, because loadReferenceLists() drops an
    // answer when the session's ids differ from the ones it was asked for.
    LeadSession::instance().useProject(m_args.projectId, m_args.towarId);
    const bool editable = canEdit();
    // Two levels of access: UPDATE and the booking button need an editable lead, while Edit and
    // the download also need unmasked contacts. An editable but masked lead therefore gets the
    // bottom bar without Edit or the download button.
    const bool offerEditing = editable && !masked();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(title(), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    // m_edit stays null when editing is not offered, so users of editButton() must check it. The
    // download button differs: it is created in either case and hidden.
    if (offerEditing) {
        m_edit = new ui::BarButton(QStringLiteral("Edit"), m_title, [this] { edit(); },
                                   ui::BarButton::defaultShape().tall(32).inheritsFont());
        m_edit->setObjectName(QStringLiteral("leadEdit"));
        m_title->addWidget(m_edit);
    }
    root->addWidget(m_title);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("leadDetailsStrip"));
    // A plain QWidget needs this attribute to paint a styled background, which the strip's bottom
    // border belongs to.
    strip->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(strip, ui::Look(QStringLiteral("#leadDetailsStrip")).border(QStringLiteral("bottom"), 1, ui::Role::SoftOutline));
    auto *sl = new QHBoxLayout(strip);
    sl->setContentsMargins(20, 8, 20, 8);
    sl->addStretch(1);
    sl->addWidget(leadLabel(QStringLiteral("LEAD DETAILS"), 18, strip, 700));
    sl->addStretch(1);
    m_download = new QToolButton(strip);
    m_download->setObjectName(QStringLiteral("leadPdf"));
    m_download->setIcon(ui::icon(QStringLiteral("download"), Qt::black));
    m_download->setIconSize(QSize(26, 26));
    m_download->setAutoRaise(true);
    m_download->setCursor(Qt::PointingHandCursor);
    m_download->setToolTip(QStringLiteral("Download"));
    m_download->setVisible(offerEditing);
    connect(m_download, &QToolButton::clicked, this, [this] { openPdf(); });
    sl->addWidget(m_download);
    root->addWidget(strip);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("leadDetailsBody"));
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(24, 12, 24, 16);
    bl->setSpacing(2);
    buildCard(body, bl);
    buildForm(body, bl);
    auto *divider = new QFrame(body);
    divider->setFixedHeight(2);
    ui::setLook(divider, ui::Look(QStringLiteral("QFrame")).fill(ui::Role::Ink));
    bl->addSpacing(10);
    bl->addWidget(divider);
    bl->addSpacing(6);
    buildHistory(body, bl);
    bl->addStretch(1);
    // The body is handed over after its layout is filled; QScrollArea expects the layout to be in
    // place before setWidget() is called.
    scroll->setWidget(body);
    root->addWidget(scroll, 1);

    // For a lead that cannot be edited the whole bar is left out, and m_update and m_booking stay
    // null. update() tests for that.
    if (editable) {
        auto *bar = new QWidget(this);
        auto *hl = new QHBoxLayout(bar);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->setSpacing(0);
        // Two square black bars side by side, a white rule between them; UPDATE's caption fades while it is sent.
        const ui::ButtonShape shape =
            ui::ButtonShape().tall(54).plainWidth().corners(-1).pad(-1, -1).caption(17, ui::Theme::Weight::SemiBold);
        // The right edge is added to a copy of the shared shape, so the rule between the buttons
        // is drawn once, by UPDATE, and the booking button keeps the plain shape.
        m_update = new ui::PrimaryButton(QStringLiteral("UPDATE"), bar, [this] { update(); },
                                         ui::ButtonShape(shape).edge(QStringLiteral("right"), 1, ui::Role::OnPrimary)
                                             .whenDisabled(ui::Role::Primary, ui::Role::FaintInk));
        m_booking = new ui::PrimaryButton(QStringLiteral("PROCEED FOR BOOKING"), bar, [this] { proceedForBooking(); }, shape);
        hl->addWidget(m_update, 1);
        hl->addWidget(m_booking, 1);
        root->addWidget(bar);
    }

    // Runs after buildForm(), since it writes to the interest, status and notify fields without
    // testing them for null.
    setStartValues();
}

SalesLeadDeatilsPage::~SalesLeadDeatilsPage()
{
    // The message belongs to the window: it must not stay over the next screen,
    // and its "CLOSE" must not try to close this page again.
    delete m_updatedAlert.data();
    // The session outlives the page, so whatever stays in it is seen by the next lead. buildForm()
    // would put a left-over remark or revisit date straight into that lead's fields. The status id
    // and the notify text are not emptied here; setStartValues() overwrites both.
    LeadSession &s = LeadSession::instance();
    s.updateRemark.clear();
    s.controllerRevisitdate.clear();
    s.leadIntrestId.clear();
    s.leadAssignToId.clear();
    s.leadRevisitDate.reset();
    s.leadNotifyOn = false;
}

QString SalesLeadDeatilsPage::title() const { return leadScreenTitle(m_args.projectName, m_args.towarName); }

bool SalesLeadDeatilsPage::canEdit() const { return m_args.lead.canEdit(); }

// Without a list answer there is nothing that asks for masking, so the contacts are shown in full.
bool SalesLeadDeatilsPage::masked() const { return m_args.listAnswer && m_args.listAnswer->masksContacts(); }

// The one place that decides between the full and the masked form of a phone or e-mail. The card
// and the booking form both take their contacts from here, so they agree.
QString SalesLeadDeatilsPage::contact(const std::optional<QString> &value) const
{
    return masked() ? maskedContact(leadText(value)) : leadText(value);
}

// ---- the card -----------------------------------------------------------------------

void SalesLeadDeatilsPage::buildCard(QWidget *parent, QVBoxLayout *into)
{
    const SalesLead &lead = m_args.lead;
    auto *top = new QHBoxLayout;
    top->addWidget(leadLabel(leadText(lead.lead_buyer_name), 20, parent, 700), 1);
    if (lead.lead_intrested)
        top->addWidget(capsule(*lead.lead_intrested, ui::Role::LeadInterestCapsule, parent));
    into->addLayout(top);

    // A lead without a creation time shows today's date instead of an empty row.
    const QDate created = lead.lead_buyer_created_at ? lead.lead_buyer_created_at->date() : QDate::currentDate();
    into->addWidget(ui::rowThreeText(QStringLiteral("Created Date"), englishDate(created, QString::fromLatin1(kDashDate)), {}, parent));

    auto *followed = new QWidget(parent);
    auto *fl = new QHBoxLayout(followed);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(6);
    auto *timer = new QLabel(followed);
    timer->setPixmap(ui::iconPixmap(QStringLiteral("leads-timer"), 18, ui::Theme::color(ui::Role::DarkInk)));
    fl->addWidget(timer);
    fl->addWidget(leadLabel(leadText(lead.lead_buyer_updated_at), 16, followed));
    fl->addStretch(1);
    // The capsule needs text as well as a value, so an empty source adds none. The interest
    // capsule above asks only whether a value is present.
    if (!leadText(lead.lead_source).isEmpty())
        fl->addWidget(capsule(*lead.lead_source, ui::Role::LeadSourceCapsule, followed));
    into->addWidget(leadRow(QStringLiteral("Last Followed"), followed, parent));

    // Builds one contact row and returns its chip, so that the caller can add behaviour to it. The
    // e-mail row uses this for its cursor and tap; the phone row ignores the result. Everything is
    // captured by reference, which holds because the lambda is used only inside this method.
    const auto contactRow = [&](const QString &title, const QString &iconName, const QString &value, bool verified,
                                const QString &name) {
        auto *box = new QWidget(parent);
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(8);
        QWidget *chip = contactChip(iconName, value, box, name);
        l->addWidget(chip);
        if (verified)
            l->addWidget(ui::markLabel(ui::Mark::BlueCheck, 20, box));
        l->addStretch(1);
        into->addWidget(leadRow(title, box, parent));
        return chip;
    };
    contactRow(QStringLiteral("Contact No"), QStringLiteral("leads-whatsapp"), contact(lead.lead_buyer_phone),
               leadText(lead.sms_verify) == QLatin1String("1"), QStringLiteral("leadPhoneChip"));
    QWidget *mail = contactRow(QStringLiteral("Email"), QStringLiteral("leads-email"), contact(lead.lead_buyer_email),
                               leadText(lead.email_verify) == QLatin1String("1"), QStringLiteral("leadEmailChip"));
    // The cursor follows what a tap does: mailTo() returns at once while the contacts are masked,
    // so a pointing hand would promise too much.
    mail->setCursor(masked() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    new TapWatcher(mail, [this] { mailTo(); });

    // The list order is the order on the card. Rows are added for missing values too, so the card
    // keeps the same lines from lead to lead.
    const QList<std::pair<QString, std::optional<QString>>> rows{
        {QStringLiteral("Requirement"), lead.lead_requirement},
        {QStringLiteral("Current Owner"), lead.current_owner},
        {QStringLiteral("Current Configuration"), lead.current_configuration},
        {QStringLiteral("Carpet Area"), lead.area_range_name},
        {QStringLiteral("Budget"), lead.lead_budget_value},
        {QStringLiteral("Source"), lead.lead_source},
        {QStringLiteral("Sub Source"), lead.sub_source_name},
        {QStringLiteral("Campaign"), lead.campaign},
        {QStringLiteral("Ethnicity"), lead.ethinicity_id_name},
        {QStringLiteral("Nationality"), lead.nationality},
        {QStringLiteral("City"), lead.lead_location},
        {QStringLiteral("Residential Area"), lead.region_name},
        {QStringLiteral("Pincode"), lead.pincode},
        {QStringLiteral("Lead Stage"), lead.lead_stage_id_name}};
    for (const auto &[label, value] : rows)
        into->addWidget(ui::rowThreeText(label, leadText(value), {}, parent));
    // An exact, case-sensitive match on the stage's name, not its id. If the server words the
    // stage differently, the Lost Reason row does not appear.
    if (leadText(lead.lead_stage_id_name) == QLatin1String("Not interested"))
        into->addWidget(ui::rowThreeText(QStringLiteral("Lost Reason"), leadText(lead.lost_reason_name), {}, parent));
    into->addWidget(ui::rowThreeText(QStringLiteral("Src. Manger"), leadText(lead.source_manager_name), {}, parent));
    into->addWidget(ui::rowThreeText(QStringLiteral("Closing Manger"), leadText(lead.closing_manager_name), {}, parent));
}

// ---- the follow-up form -------------------------------------------------------------

void SalesLeadDeatilsPage::buildForm(QWidget *parent, QVBoxLayout *into)
{
    LeadSession &s = LeadSession::instance();
    m_interest = pickerBox(QStringLiteral("Please Select Interest"), QStringLiteral("chevron-down"), parent);
    m_interest->setObjectName(QStringLiteral("leadInterest"));
    m_interestError = ruleMessage(parent);
    into->addWidget(leadRow(QStringLiteral("Interest"), withMessage(m_interest, m_interestError, parent), parent));
    // The picker fields open their dialog through a TapWatcher on the field itself, so a tap
    // anywhere on the box counts, not just one on its icon.
    new TapWatcher(m_interest, [this] { openInterest(); });

    m_status = pickerBox(QString(), QStringLiteral("chevron-down"), parent);
    m_status->setObjectName(QStringLiteral("leadStatus"));
    into->addWidget(leadRow(QStringLiteral("Status"), m_status, parent));
    new TapWatcher(m_status, [this] { openStatus(); });

    m_revisit = dateBox(QStringLiteral("Select Revisit Date"), parent);
    m_revisit->setObjectName(QStringLiteral("leadRevisit"));
    m_revisit->setText(s.controllerRevisitdate);
    into->addWidget(leadRow(QStringLiteral("Revisit Date"), m_revisit, parent));
    new TapWatcher(m_revisit, [this] { pickRevisitDate(); });

    m_assign = pickerBox(QStringLiteral("Select Assign To"), QStringLiteral("chevron-down"), parent);
    m_assign->setObjectName(QStringLiteral("leadAssign"));
    into->addWidget(leadRow(QStringLiteral("Assign To"), m_assign, parent));
    new TapWatcher(m_assign, [this] { openAssignee(); });

    m_remark = new QPlainTextEdit(parent);
    m_remark->setObjectName(QStringLiteral("leadRemark"));
    m_remark->setPlaceholderText(QStringLiteral("Remark..."));
    m_remark->setFixedHeight(80);
    ui::setLook(m_remark, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::Outline).radius(5).fill(ui::Role::Surface).ink(ui::Role::Ink));
    m_remark->setPlainText(s.updateRemark);
    // Each keystroke is copied to the session, which keeps the draft outside the widget.
    // Connecting after setPlainText() avoids writing the restored text straight back.
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this] { LeadSession::instance().updateRemark = m_remark->toPlainText(); });
    m_remarkError = ruleMessage(parent);
    into->addWidget(leadRow(QStringLiteral("Remark"), withMessage(m_remark, m_remarkError, parent), parent));

    auto *notify = new QWidget(parent);
    auto *nl = new QHBoxLayout(notify);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(10);
    m_notifyBox = new QCheckBox(notify);
    m_notifyBox->setObjectName(QStringLiteral("leadNotifyOn"));
    nl->addWidget(m_notifyBox, 0, Qt::AlignVCenter);
    m_notify = dateBox(QStringLiteral("Select Notify Date"), notify);
    m_notify->setObjectName(QStringLiteral("leadNotify"));
    m_notifyError = ruleMessage(notify);
    auto *notifyField = withMessage(m_notify, m_notifyError, notify);
    notifyField->setObjectName(QStringLiteral("leadNotifyField"));
    notifyField->setFixedWidth(260);
    nl->addWidget(notifyField);
    nl->addStretch(1);
    // A click on the box and a call to setNotifyOn() end in the same method, so session, check
    // mark and field stay in step whichever side starts the change.
    connect(m_notifyBox, &QCheckBox::toggled, this, [this](bool on) { setNotifyOn(on); });
    new TapWatcher(m_notify, [this] { pickNotifyDate(); });
    into->addWidget(leadRow(QStringLiteral("Notify On"), notify, parent));
}

// Copies the lead's present values into both the fields and the session. Both are needed: the user
// sees the text, while the update sends the interest and status ids from the session.
void SalesLeadDeatilsPage::setStartValues()
{
    LeadSession &s = LeadSession::instance();
    const SalesLead &lead = m_args.lead;
    m_interest->setText(leadText(lead.lead_intrested));
    // A non-empty notify date in the lead's latest follow-up switches the notification on. An
    // empty one leaves the session's switch as it was.
    const QString notify = lead.latestDetail(QStringLiteral("sales_notify"));
    s.controllerdate = notify;
    if (!notify.isEmpty()) {
        s.leadNotifyOn = true;
        const QDate day = QDate::fromString(notify, QString::fromLatin1(kDashDate));
        // Text that does not parse is still shown in the field, but the picker's date is left
        // alone, so leadNotifyDate does not receive an invalid date.
        if (day.isValid())
            s.leadNotifyDate = day;
    }
    loadReferenceLists();
    s.leadIntrestId = leadInterestId(lead.lead_intrested);
    s.leadStatusId = leadText(lead.lead_buyer_status);
    // A status the server does not name leaves the field empty.
    m_status->setText(leadStatusName(lead.lead_buyer_status));
    m_notify->setText(s.controllerdate);
    m_notifyBox->setChecked(s.leadNotifyOn);
    // Needed although the box was just set: toggled is emitted only on a change. With the switch
    // off, the new box is already unchecked, no signal comes, and the notify field would stay
    // visible without this call.
    setNotifyOn(s.leadNotifyOn);
}

// Fetches the lists behind the assignee picker and puts them into the session rather than into the
// page.
void SalesLeadDeatilsPage::loadReferenceLists()
{
    FormFields fields{{QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString())},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("towar_id"), m_args.towarId}};
    // Copied by value so that the answer can be compared with the project and tower it was asked
    // for. If the session has moved to another project by then, the answer is dropped and that
    // project's lists are not overwritten.
    const QString project = m_args.projectId, tower = m_args.towarId;
    ui::RequestRoad::post(this, kSalesLeadDefault, fields, ui::RoadOptions::quiet(),
                                                  [project, tower](const ResponseSalesLeadDefaultFilter &answer) {
                                                      LeadSession &s = LeadSession::instance();
                                                      if (s.projectId() == project && s.towerId() == tower)
                                                          s.detailsLists.take(answer);
                                                  });
}

// Shared radio dialog for interest, status and assignee. A choice writes the id to heldId and the
// name to the field. heldId must point to storage that outlives the dialog; the callers pass
// members of the LeadSession, not of the page.
void SalesLeadDeatilsPage::openChoice(const QString &title, const QList<AreaRangeList> &choices, QString *heldId,
                                      QLineEdit *field)
{
    if (!canEdit())
        return;
    ui::ChoiceDialog::Options o;
    o.title = title;
    o.mark = ui::ChoiceMark::Radio;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = {QStringLiteral("CLOSE")};
    o.contentSize = QSize(400, 240);
    o.lineFontSize = 20;
    // Lines are added in the order of choices, because the callback uses the line number as an
    // index into its own copy of that list. An entry without an id compares as an empty string, so
    // it is marked while no id is held.
    for (const AreaRangeList &c : choices)
        o.lines.append(ui::ChoiceDialog::Line(leadText(c.name), c.id.value_or(QString()) == *heldId));
    QPointer<QLineEdit> target(field);
    ui::ChoiceDialog::open(
        this, o,
        [choices, heldId, target](ui::ChoiceDialog *d, int line) {
            *heldId = leadText(choices.at(line).id);
            // The id is stored even if the field has gone; only the visible text depends on the
            // page.
            if (target)
                target->setText(leadText(choices.at(line).name));
            // Finishing waits for the next turn of the event loop, so the dialog is not closed
            // from inside its own callback. With the dialog as context, the timer does nothing if
            // it has already been destroyed.
            QTimer::singleShot(0, d, [d] { d->finish(); });
            return true;
        },
        {});
}

void SalesLeadDeatilsPage::openInterest()
{
    openChoice(QStringLiteral("Select Interest"), m_args.interests, &LeadSession::instance().leadIntrestId, m_interest);
}

void SalesLeadDeatilsPage::openStatus()
{
    openChoice(QStringLiteral("Select Status"), leadStatusChoices(), &LeadSession::instance().leadStatusId, m_status);
}

// The employees are repacked as id and name pairs because openChoice() takes that type. They come
// from the lists last stored in the session, so the dialog has no lines while those are empty.
void SalesLeadDeatilsPage::openAssignee()
{
    QList<AreaRangeList> users;
    for (const AssingUserList &u : LeadSession::instance().detailsLists.assingUserList)
        users.append(AreaRangeList{u.trans_emp_id, u.trans_emp_name});
    openChoice(QStringLiteral("Lead Assign To"), users, &LeadSession::instance().leadAssignToId, m_assign);
}

// Passes the held date to the picker, or today if none is held. An answer without a date changes
// nothing, so the earlier choice stands.
void SalesLeadDeatilsPage::pickRevisitDate()
{
    if (!canEdit())
        return;
    QPointer<SalesLeadDeatilsPage> self(this);
    const QDate today = QDate::currentDate();
    ui::showAutoFormatDatePicker(this, today, LeadSession::instance().leadRevisitDate.value_or(today), QDate(2101, 1, 1),
                                 [self](std::optional<QDate> d) {
                                     if (self && d)
                                         self->setRevisitDate(*d);
                                 });
}

void SalesLeadDeatilsPage::pickNotifyDate()
{
    QPointer<SalesLeadDeatilsPage> self(this);
    const QDate today = QDate::currentDate();
    ui::showAutoFormatDatePicker(this, today, LeadSession::instance().leadNotifyDate.value_or(today), QDate(2101, 1, 1),
                                 [self](std::optional<QDate> d) {
                                     if (self && d)
                                         self->setNotifyDate(*d);
                                 });
}

// Keeps the day in two forms: the date goes to the picker the next time it opens, and the
// formatted text is what the field shows and the update sends.
void SalesLeadDeatilsPage::setRevisitDate(const QDate &day)
{
    LeadSession &s = LeadSession::instance();
    s.leadRevisitDate = day;
    s.controllerRevisitdate = englishDate(day, QString::fromLatin1(kDashDate));
    m_revisit->setText(s.controllerRevisitdate);
}

// Same pairing as for the revisit date, except that the update takes the text from the field
// itself, so the field must be set here too.
void SalesLeadDeatilsPage::setNotifyDate(const QDate &day)
{
    LeadSession &s = LeadSession::instance();
    s.leadNotifyDate = day;
    s.controllerdate = englishDate(day, QString::fromLatin1(kDashDate));
    m_notify->setText(s.controllerdate);
}

// Switching off hides the field but keeps its text, so switching on again brings the same date
// back.
void SalesLeadDeatilsPage::setNotifyOn(bool on)
{
    LeadSession::instance().leadNotifyOn = on;
    // setChecked() emits toggled, which calls this method again. By then the box already equals
    // on, so the test fails and the recursion ends after one extra pass.
    if (m_notifyBox->isChecked() != on)
        m_notifyBox->setChecked(on);
    m_notify->parentWidget()->setVisible(on);
    // With the notification off the date is no longer required, so a message from an earlier
    // attempt must not be reported by notifyError().
    if (!on)
        showRule(m_notifyError, QString());
}

// isHidden() reflects the label's own state, whereas isVisible() would also be false while the
// page itself is not on screen. The getters therefore work before the page is shown.
QString SalesLeadDeatilsPage::interestError() const { return m_interestError->isHidden() ? QString() : m_interestError->text(); }
QString SalesLeadDeatilsPage::remarkError() const { return m_remarkError->isHidden() ? QString() : m_remarkError->text(); }
QString SalesLeadDeatilsPage::notifyError() const { return m_notifyError->isHidden() ? QString() : m_notifyError->text(); }

// All three rules are worked out before a message is set, so the user sees every problem at once.
// With an interest chosen, an empty remark and the notification off, only the remark message
// appears and the result is false. Text is not trimmed, so a remark of spaces passes. Status,
// revisit date and assignee are not checked.
bool SalesLeadDeatilsPage::validate()
{
    const bool interest = !m_interest->text().isEmpty();
    const bool remark = !m_remark->toPlainText().isEmpty();
    const bool notify = !LeadSession::instance().leadNotifyOn || !m_notify->text().isEmpty();
    showRule(m_interestError, interest ? QString() : QStringLiteral("(Interest Cannot Be Empty)"));
    showRule(m_remarkError, remark ? QString() : QStringLiteral("(Remark Cannot Be Empty)"));
    showRule(m_notifyError, notify ? QString() : QStringLiteral("(Notify Cannot Be Empty)"));
    return interest && remark && notify;
}

// The way to send an update: the button test comes first, so a second call during a request
// neither sends again nor changes the messages.
void SalesLeadDeatilsPage::update()
{
    if (!m_update || !m_update->isEnabled())
        return; // no update for this lead, or one is on its way
    if (!validate())
        return;
    sendUpdate();
}

// Expects validate() to have passed. An assignee or revisit date that was not chosen goes out as
// an empty field.
void SalesLeadDeatilsPage::sendUpdate()
{
    LeadSession &s = LeadSession::instance();
    FormFields fields;
    fields.set(QStringLiteral("user_id"), Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()));
    fields.set(QStringLiteral("project_id"), m_args.projectId);
    fields.set(QStringLiteral("towar_id"), m_args.towarId);
    fields.set(QStringLiteral("lead_buyer_comment"), m_remark->toPlainText());
    fields.set(QStringLiteral("sales_lead_id"), leadText(m_args.lead.mst_sales_lead_id));
    fields.set(QStringLiteral("lead_buyer_intrest"), s.leadIntrestId);
    fields.set(QStringLiteral("lead_buyer_status"), s.leadStatusId);
    // The switch decides, not the text: the hidden field may still hold a date, and this sends an
    // empty value for it when the notification is off.
    fields.set(QStringLiteral("lead_notify"), s.leadNotifyOn ? m_notify->text() : QString());
    fields.set(QStringLiteral("assignto_id"), s.leadAssignToId);
    fields.set(QStringLiteral("revisit_date"), s.controllerRevisitdate);
    QPointer<SalesLeadDeatilsPage> self(this);
    // The request is given the UPDATE button, whose disabled state is what update() reads as a
    // request under way.
    ui::RequestRoad::post(
        this, kSalesLeadUpdate, fields, ui::RoadOptions().button(m_update), [self](const ResponseSalesLeadDefaultFilter &) {
            if (!self)
                return;
            // Cleared on success before the test for the page on show, so a covered page loses its
            // notify date too. If the switch is still on, the next update fails validation until a
            // date is picked again.
            LeadSession::instance().controllerdate.clear();
            self->m_notify->clear();
            // Only the page on show reports: a page already closed (or covered by
            // another screen) would put the message, and its closing, over a
            // screen that did not ask. Nothing closes it then, so it stays
            // ready for another update.
            if (ui::Navigator::instance().current() != self.data()) {
                ui::RequestRoad::renew(self->m_update);
                return;
            }
            // The message is remembered so that the destructor can remove it. Its own callback
            // checks self again, as the page may go while the message is open.
            self->m_updatedAlert = ui::MessageAlert::show(self, QStringLiteral("Successfully updated a lead details"), [self] {
                if (self)
                    ui::Navigator::instance().popPage(self);
            });
        });
}

// ---- the history --------------------------------------------------------------------

void SalesLeadDeatilsPage::buildHistory(QWidget *parent, QVBoxLayout *into)
{
    const SalesLead &lead = m_args.lead;
    for (qsizetype i = 0; i < lead.details.size(); ++i) {
        auto *block = new QWidget(parent);
        block->setObjectName(QStringLiteral("followUpBlock"));
        auto *l = new QVBoxLayout(block);
        l->setContentsMargins(0, 6, 0, 6);
        l->setSpacing(0);
        const auto value = [&](const char *key) { return lead.detailValue(i, QString::fromLatin1(key)); };
        // Labels count from 1 while the details count from 0, so the entry at index 0 gets
        // followUpLabel(1). This row has to stay first in the block, because historyLabels() takes
        // the first row title it finds.
        l->addWidget(ui::rowThreeText(followUpLabel(int(i) + 1), value("sales_lead_comment"), {}, block));
        auto *dated = new QWidget(block);
        auto *dl = new QHBoxLayout(dated);
        dl->setContentsMargins(0, 0, 0, 0);
        dl->addWidget(leadLabel(value("trans_lead_updated_at"), 16, dated), 1);
        dl->addWidget(leadLabel(value("approved_user"), 16, dated, 400, ui::Theme::color(ui::Role::MutedInk)));
        l->addWidget(leadRow(QStringLiteral("Dated On"), dated, block));
        const QString notify = value("sales_notify");
        ui::RowThreeTextOptions red;
        // The notify date turns to the danger colour once notifyDateHasBegun() holds for it, and
        // is black otherwise.
        red.titleValueColor = notifyDateHasBegun(notify) ? ui::Theme::color(ui::Role::Danger) : QColor(Qt::black);
        QWidget *notifyRow = ui::rowThreeText(QStringLiteral("Notify On"), notify, red, block);
        notifyRow->setObjectName(QStringLiteral("followUpNotify"));
        l->addWidget(notifyRow);
        l->addWidget(ui::rowThreeText(QStringLiteral("Revisit On"), value("revisit_date"), {}, block));
        l->addWidget(ui::rowThreeText(QStringLiteral("Assign To"), value("assignto_name"), {}, block));
        auto *rule = new QFrame(block);
        rule->setFixedHeight(1);
        ui::setLook(rule, ui::Look(QStringLiteral("QFrame")).fill(ui::Role::SalesSoftRule));
        l->addSpacing(6);
        l->addWidget(rule);
        into->addWidget(block);
        m_history.append(block);
    }
}

// Reads the labels back from the widgets, one per block. A block without a title is skipped, so
// positions match historyBlock() only while each block has one.
QStringList SalesLeadDeatilsPage::historyLabels() const
{
    QStringList out;
    for (QWidget *b : m_history)
        if (auto *t = b->findChild<ui::AppText *>(QStringLiteral("rowTitle")))
            out << t->text();
    return out;
}

// QList::value() gives a null pointer for an index out of range, so callers can probe past the end
// but must check the result.
QWidget *SalesLeadDeatilsPage::historyBlock(int index) const { return m_history.value(index); }

// ---- what it opens ------------------------------------------------------------------

ProjectContext SalesLeadDeatilsPage::context(bool towerName) const
{
    ProjectContext ctx;
    ctx.projectId = m_args.projectId;
    ctx.towerId = m_args.towarId;
    ctx.projectName = m_args.projectName;
    if (towerName)
        ctx.towerName = m_args.towarName;
    return ctx;
}

void SalesLeadDeatilsPage::edit()
{
    // Repeats the condition under which the button is offered, because the method is public and
    // can be called without it.
    if (!canEdit() || masked())
        return;
    QPointer<SalesLeadDeatilsPage> self(this);
    ui::openScreen(AddSalesLeadArgs{.clientAccess = m_args.clientAccess.value_or(QString()), .editLead = m_args.lead}, context(true),
                   [self](const QString &result) {
                       // The lead form's back arrow and its save close the details as well.
                       if (self && result == QLatin1String("leave-details"))
                           QTimer::singleShot(0, self, [self] {
                               if (self)
                                   ui::Navigator::instance().popPage(self);
                           });
                   });
}

void SalesLeadDeatilsPage::openPdf()
{
    // The same condition that decides whether the download button is visible, so a direct call
    // cannot open the PDF of a masked lead.
    if (!canEdit() || masked())
        return;
    ui::openScreen(LeadPdfArgs{.leadId = m_args.lead.mst_sales_lead_id}, context(true));
}

// Masking does not stop a booking, unlike Edit and the PDF. The phone and e-mail pass through
// contact(), so for a masked lead the booking form receives the masked text and not the real
// values.
void SalesLeadDeatilsPage::proceedForBooking()
{
    if (!canEdit())
        return;
    const SalesLead &lead = m_args.lead;
    ui::openScreen(booking::BookaSaleFormArgs{.mode = QStringLiteral("BookNewSale"),
                                              .buyerName = leadText(lead.lead_buyer_name),
                                              .emailId = contact(lead.lead_buyer_email),
                                              .mobileNumber = contact(lead.lead_buyer_phone),
                                              .salesLeadId = leadText(lead.mst_sales_lead_id),
                                              .salesLeadBrokerName = leadText(lead.broker_name)},
                   context(false));
}

void SalesLeadDeatilsPage::mailTo()
{
    // Takes the full address rather than contact(), since a masked one would be useless to a mail
    // program. That makes the masked() test below essential: without it a tap would reveal the
    // hidden address.
    const QString address = leadText(m_args.lead.lead_buyer_email);
    if (masked() || address.isEmpty())
        return;
    ui::SystemOpener::openMail(address);
}

} // namespace orvane::leads

/*
 * Builds the form for a new or an existing sales lead, checks it and sends it. build() makes every
 * control once and files it by name: inputs in m_fields, rule messages in m_rules, rows that can
 * hide in m_rows. The texts stay in the inputs, while the ids behind them stay in m_ids under
 * their request keys, so a pick has to change both. Assignee and revisit date live in LeadSession
 * instead and outlast the page. save() runs the rules, and leadFields() gathers texts, ids and
 * session values for the request. Answers arrive later, so their callbacks check a QPointer to the
 * page first.
 */
#include "AddSalesLeadPage.h"

#include "LeadCodeDialog.h"
#include "LeadCustomDialog.h"
#include "LeadFormRules.h"
#include "LeadRules.h"
#include "LeadWidgets.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "ui/Alerts.h"
#include "ui/CardDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/DatePicker.h"
#include "ui/FailurePanel.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/Look.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include "modules/leads/LeadDashboardRecords.h"
#include "modules/leads/LeadFormRecords.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcLeadForm, "orvane.leads.form")

namespace orvane::leads {

namespace {


// The stored mobile number is what the requests send as user_id. Without one this is empty, so the
// requests that need a user ask hasUser() first.
QString formUser() { return Preferences::instance().getString(PrefKey::mobileNo).value_or(QString()); }

// One picker of the form: its dialog and the choice it keeps.
struct PickerSpec {
    QString title;
    // names and values run in parallel: line i shows names[i] and keeps values[i].
    QStringList names;
    QStringList values;
    bool tick = false;          // a tap toggles (else: a tap chooses and closes)
    bool closeAfterTap = true;  // tick lists that stay open redraw their marks
    int height = 340;
    // The caption "ADD CUSTOM" has a meaning of its own: openPicker() answers it with the dialog
    // for a custom value.
    QStringList buttons;
    // What a tick list keeps after the chosen line is tapped again.
    QString emptyValue = QStringLiteral("0");
    int fontSize = 16;
    bool search = false;
};

// Appends to both lists for every entry, with empty text for a missing name or id, so their
// indexes stay in step.
void namesOf(const QList<AreaRangeList> &list, PickerSpec &s)
{
    for (const AreaRangeList &e : list) {
        s.names << e.name.value_or(QString());
        s.values << e.id.value_or(QString());
    }
}

// Besides the names this sets the manner shared by the three staff pickers: a tap toggles, and the
// list stays open until CLOSE.
void staffOf(const QList<AssingUserList> &list, PickerSpec &s)
{
    for (const AssingUserList &e : list) {
        s.names << e.trans_emp_name.value_or(QString());
        s.values << e.trans_emp_id.value_or(QString());
    }
    s.tick = true;
    s.closeAfterTap = false;
    s.fontSize = 20;
    s.buttons = {QStringLiteral("CLOSE")};
}

// "Verify" beside the phone and e-mail fields: a semi-bold text action.
ui::ButtonShape verifyShape()
{
    // updateVerifyControls() starts from this shape again when it changes the ink, so the button
    // keeps its form.
    return ui::LinkButton::defaultShape().corners(-1).pad(0, 10).caption(0, ui::Theme::Weight::SemiBold);
}

// The label starts hidden and empty; showRules() gives it a text and shows it when its input
// breaks a rule.
QLabel *formRule(QWidget *parent)
{
    auto *l = ui::plainLabel(QString(), parent);
    l->setObjectName(QStringLiteral("ruleMessage"));
    ui::setLook(l, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Danger).font(13));
    l->hide();
    return l;
}

} // namespace

AddSalesLeadPage::AddSalesLeadPage(const Arguments &args, QWidget *parent) : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("AddSalesLeadPage"));
    ensureLeadArt();
    // What the request carries while nothing is picked: "0" for these keys, an empty text for
    // those of the second loop. Between them the loops create the keys that openPicker() later
    // takes addresses of.
    for (const char *key : {"ethinicity_id", "sub_source_id", "lead_stage_id", "lost_reason_id", "area_range_id",
                            "lead_source_manage", "lead_closing_manager"})
        m_ids[QString::fromLatin1(key)] = QStringLiteral("0");
    for (const char *key : {"lead_buyer_intrest", "broker_id", "lead_buyer_flat", "lead_buyer_budget_id", "lead_buyer_source_id",
                            "location_id", "region_id", "nationality", "campaign", "current_owner", "current_configuration"})
        m_ids[QString::fromLatin1(key)] = QString();
    // One empty row has to exist before build(), which draws the alternate numbers.
    m_alternate = {AlternatePhone{QString()}};
    build();
    // The lead's own values (or the fresh alternate row) after the first frame.
    QTimer::singleShot(0, this, [this] {
        // Edit mode needs the lead in m_args.dataEdit, because prefill() reads it without a check.
        if (addMode()) {
            m_alternate = {AlternatePhone{QString()}};
            rebuildAlternates();
        } else {
            prefill();
        }
    });
}

AddSalesLeadPage::~AddSalesLeadPage() = default;

LeadReferenceLists &AddSalesLeadPage::lists() const
{
    // Lists handed in by the caller are used in place, so a custom value added here shows up there
    // too. The cast lets this const method return the page's own lists for the same kind of
    // change.
    return m_args.lists ? *m_args.lists : const_cast<LeadReferenceLists &>(m_ownLists);
}

// The pickers for current configuration, campaign and nationality read these lists; the others
// read lists().
LeadReferenceLists &AddSalesLeadPage::detailsLists() const { return LeadSession::instance().detailsLists; }

QString AddSalesLeadPage::title() const { return leadScreenTitle(m_args.projectName, m_args.towarName); }

QString AddSalesLeadPage::heading() const { return addMode() ? QStringLiteral("ADD LEAD") : QStringLiteral("EDIT LEAD"); }

bool AddSalesLeadPage::hasUser() const { return Preferences::instance().getString(PrefKey::mobileNo).has_value(); }

// ---- building -----------------------------------------------------------------------

QLineEdit *AddSalesLeadPage::picker(const QString &objectName, const QString &hint)
{
    // One name serves as object name, as key in m_fields and as the argument that tells
    // openPicker() which list to show.
    QLineEdit *e = pickerBox(hint, QStringLiteral("chevron-down"), m_body);
    e->setObjectName(objectName);
    m_fields.insert(objectName, e);
    onTap(e, [this, objectName] { openPicker(objectName); });
    return e;
}

QLineEdit *AddSalesLeadPage::typed(const QString &objectName, const QString &hint, bool digits)
{
    auto *e = new QLineEdit(m_body);
    e->setObjectName(objectName);
    e->setPlaceholderText(hint);
    e->setFixedHeight(40);
    ui::setLook(e, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::SoftOutline).radius(5).padding(0, 10).fill(ui::Role::Surface).ink(ui::Role::Ink).font(13));
    // The pattern accepts up to ten digits, so a number still being typed is valid. Whether it is
    // complete is decided by its length in onPhoneChanged() and verifyPhone().
    if (digits) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), e));
        e->setMaxLength(10);
    }
    m_fields.insert(objectName, e);
    return e;
}

// Puts an input and its hidden message into one box, so the message appears right under the input.
// showRules() looks the label up under ruleName.
QWidget *AddSalesLeadPage::withRule(QWidget *input, const QString &ruleName)
{
    auto *box = new QWidget(m_body);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    input->setParent(box);
    l->addWidget(input);
    QLabel *rule = formRule(box);
    l->addWidget(rule);
    m_rules.insert(ruleName, rule);
    return box;
}

QWidget *AddSalesLeadPage::row(const QString &label, bool required, QWidget *input, const QString &name)
{
    auto *r = new QWidget(m_body);
    auto *l = new QHBoxLayout(r);
    l->setContentsMargins(0, 4, 0, 4);
    l->setSpacing(10);
    // The label goes in as an argument of the markup, and the red star belongs to the pattern
    // around it.
    auto *t = ui::richLabel(ui::markup(required ? QString(QStringLiteral("%1<span style=\"color:") + ui::Theme::css(ui::Role::Danger) + QStringLiteral("\">*</span>")) : QStringLiteral("%1"), label), r);
    t->setObjectName(QStringLiteral("formLabel"));
    ui::setLook(t, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Ink).font(16));
    t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    t->setContentsMargins(0, 10, 0, 0);
    // A fifth of the page, but at least 160 px: 200 at a width of 1000, 160 at 700. resizeEvent()
    // uses the same formula.
    t->setFixedWidth(std::max(160, width() / 5));
    m_labels.append(t);
    l->addWidget(t);
    input->setParent(r);
    l->addWidget(input, 1);
    // The row lands at the end of the body. Callers that want it elsewhere, such as the bank block
    // and the alternate numbers, move it afterwards by giving it a new parent and layout.
    m_body->layout()->addWidget(r);
    // Only named rows can be shown or hidden later.
    if (!name.isEmpty())
        m_rows.insert(name, r);
    return r;
}

void AddSalesLeadPage::build()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_title = new ui::TitleBar(title(), this);
    connect(m_title, &ui::TitleBar::backClicked, this, [this] { goBack(); });
    root->addWidget(m_title);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("leadFormStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(strip, ui::Look(QStringLiteral("#leadFormStrip")).border(QStringLiteral("bottom"), 1, ui::Role::SoftOutline));
    auto *sl = new QHBoxLayout(strip);
    sl->setContentsMargins(20, 8, 20, 8);
    auto *client = new ui::OutlinedButton(QStringLiteral("CLIENT FORM"), strip, [this] { openClientForm(); },
                                          ui::ButtonShape().tall(34).pad(0, 14).plainWidth().inheritsFont()
                                              .whenDisabled(ui::Role::Card, ui::Role::Primary, ui::Role::Primary));
    // An empty counterweight as wide as the CLIENT FORM button, which keeps the heading in the
    // middle of the strip.
    auto *balance = new QWidget(strip);
    balance->setFixedWidth(client->sizeHint().width());
    sl->addWidget(balance);
    sl->addStretch(1);
    sl->addWidget(leadLabel(heading(), 18, strip, 700));
    sl->addStretch(1);
    sl->addWidget(client);
    root->addWidget(strip);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_body = new QWidget(scroll);
    m_body->setObjectName(QStringLiteral("leadFormBody"));
    auto *bl = new QVBoxLayout(m_body);
    bl->setContentsMargins(24, 12, 24, 20);
    bl->setSpacing(2);
    // A press on the free area of the form ends the city and area suggestions; see eventFilter().
    m_body->installEventFilter(this);

    // 1, 2: owner and funding type.
    const auto tiles = [this](const QStringList &texts, QList<QRadioButton *> &into, std::function<void(const QString &)> set) {
        auto *box = new QWidget(m_body);
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        // The group makes the tiles of one question exclude each other.
        auto *group = new QButtonGroup(box);
        for (const QString &t : texts) {
            auto *b = new QRadioButton(t, box);
            ui::setLook(b, ui::Look(QStringLiteral("QRadioButton")).ink(ui::Role::Ink).font(15));
            group->addButton(b);
            into.append(b);
            // clicked comes from the user and not from setChecked(), so the setter can tick the
            // tiles without being called again.
            connect(b, &QRadioButton::clicked, this, [set, t] { set(t); });
            l->addWidget(b, 1);
        }
        // With the stretch as a third part, two tiles are laid out like the first two of three.
        if (texts.size() < 3)
            l->addStretch(1);
        return box;
    };
    row(QStringLiteral("Owner Type"), false,
        tiles({QStringLiteral("End Buyer"), QStringLiteral("Investor")}, m_ownerTiles, [this](const QString &t) { setOwnerType(t); }));
    row(QStringLiteral("Funding Type"), false,
        tiles({QStringLiteral("Self Funding"), QStringLiteral("Bank Funding"), QStringLiteral("Sell to Asset")}, m_fundingTiles,
              [this](const QString &t) { setFundingType(t); }));
    // The tiles exist by now, so the setters can tick the ones that match the members' starting
    // values.
    setOwnerType(m_ownerType);
    setFundingType(m_fundingType);

    // 3: name and age.
    auto *nameAge = new QWidget(m_body);
    auto *nal = new QHBoxLayout(nameAge);
    nal->setContentsMargins(0, 0, 0, 0);
    nal->addWidget(withRule(typed(QStringLiteral("leadFullName"), QStringLiteral("Enter Full Name")), QStringLiteral("fullName")), 3);
    nal->addWidget(leadLabel(QStringLiteral("Age"), 16, nameAge), 0, Qt::AlignTop);
    nal->addWidget(typed(QStringLiteral("leadAge"), QStringLiteral("Enter Age")), 1, Qt::AlignTop);
    row(QStringLiteral("Full Name"), true, nameAge);

    // 4: phone with Verify.
    auto *phone = new QWidget(m_body);
    auto *pl = new QHBoxLayout(phone);
    pl->setContentsMargins(0, 0, 0, 0);
    QLineEdit *phoneField = typed(QStringLiteral("leadPhone"), QStringLiteral("Enter Phone No"), true);
    pl->addWidget(withRule(phoneField, QStringLiteral("phone")), 1);
    m_phoneVerify = new ui::LinkButton(QStringLiteral("Verify"), phone, [this] { verifyPhone(); }, verifyShape(), ui::Role::FaintInk);
    m_phoneVerify->setObjectName(QStringLiteral("phoneVerify"));
    m_phoneVerify->setFlat(true);
    pl->addWidget(m_phoneVerify, 0, Qt::AlignTop);
    m_phoneCheck = ui::markLabel(ui::Mark::BlueCheck, 24, phone);
    pl->addWidget(m_phoneCheck, 0, Qt::AlignTop);
    row(QStringLiteral("Phone No"), true, phone);
    // onPhoneChanged() reaches the notice label and the e-mail controls, which are made further
    // down. Until they exist, nothing in build() may change the text of this field.
    connect(phoneField, &QLineEdit::textChanged, this, [this](const QString &t) { onPhoneChanged(t); });

    // 5, 6: alternate phones and the duplicate notice.
    m_alternateBox = new QWidget(m_body);
    new QVBoxLayout(m_alternateBox);
    m_alternateBox->layout()->setContentsMargins(0, 0, 0, 0);
    m_body->layout()->addWidget(m_alternateBox);
    m_noticeLabel = ui::plainLabel(QString(), m_body);
    m_noticeLabel->setObjectName(QStringLiteral("duplicateNotice"));
    ui::setLook(m_noticeLabel, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Danger).font(12));
    m_noticeLabel->hide();
    m_body->layout()->addWidget(m_noticeLabel);

    // 7: e-mail with Verify.
    auto *email = new QWidget(m_body);
    auto *el = new QHBoxLayout(email);
    el->setContentsMargins(0, 0, 0, 0);
    QLineEdit *emailField = typed(QStringLiteral("leadEmail"), QStringLiteral("Enter Email Address (Optional)"));
    el->addWidget(emailField, 1);
    m_emailVerify = new ui::LinkButton(QStringLiteral("Verify"), email, [this] { verifyEmail(); }, verifyShape(), ui::Role::Ink);
    m_emailVerify->setObjectName(QStringLiteral("emailVerify"));
    m_emailVerify->setFlat(true);
    el->addWidget(m_emailVerify);
    m_emailCheck = ui::markLabel(ui::Mark::BlueCheck, 24, email);
    el->addWidget(m_emailCheck);
    row(QStringLiteral("Email"), false, email);
    connect(emailField, &QLineEdit::textChanged, this, [this](const QString &t) { onEmailChanged(t); });

    // 8: requirement or flat.
    auto *req = new QWidget(m_body);
    auto *rl = new QHBoxLayout(req);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(withRule(picker(QStringLiteral("leadBhk"), QStringLiteral("Select BHK")), QStringLiteral("requirement")), 1);
    rl->addWidget(leadLabel(QStringLiteral("Or "), 16, req), 0, Qt::AlignTop);
    rl->addWidget(withRule(picker(QStringLiteral("leadFlat"), QStringLiteral("Select Flat")), QStringLiteral("flat")), 1);
    row(QStringLiteral("Requirement "), true, req);

    row(QStringLiteral("Current Owner "), false, picker(QStringLiteral("leadCurrentOwner"), QStringLiteral("Select Current Owner")));
    row(QStringLiteral("Current Configuration  "), false,
        picker(QStringLiteral("leadCurrentConfiguration"), QStringLiteral("Select Current Configuration ")));
    row(QStringLiteral("Carpet Area"), false, picker(QStringLiteral("leadCarpetArea"), QStringLiteral("Enter Carpet Area")));
    row(QStringLiteral("Budget "), true, withRule(picker(QStringLiteral("leadBudget"), QStringLiteral("Enter Budget In Rupees")), QStringLiteral("budget")));

    auto *source = new QWidget(m_body);
    auto *srl = new QHBoxLayout(source);
    srl->setContentsMargins(0, 0, 0, 0);
    srl->addWidget(withRule(picker(QStringLiteral("leadSource"), QStringLiteral("Select Source")), QStringLiteral("source")), 1);
    srl->addWidget(leadLabel(QStringLiteral("Sub "), 16, source), 0, Qt::AlignTop);
    srl->addWidget(picker(QStringLiteral("leadSubSource"), QStringLiteral("Select Sub Source")), 1, Qt::AlignTop);
    row(QStringLiteral("Source "), true, source);

    row(QStringLiteral("Campaign "), false, picker(QStringLiteral("leadCampaign"), QStringLiteral("Select Campaign")));
    row(QStringLiteral("Ethnicity "), false, picker(QStringLiteral("leadEthnicity"), QStringLiteral("Select Ethnicity")));
    row(QStringLiteral("Nationality "), false, picker(QStringLiteral("leadNationality"), QStringLiteral("Select Nationality")));

    // 17: city and residential area with their suggestions.
    auto *place = new QWidget(m_body);
    auto *plc = new QHBoxLayout(place);
    plc->setContentsMargins(0, 0, 0, 0);
    // The list is returned through the reference, so one helper fills both m_cityList and
    // m_areaList.
    const auto suggestBox = [this](QLineEdit *field, QListWidget *&list) {
        auto *box = new QWidget(m_body);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        field->setParent(box);
        l->addWidget(field);
        list = new QListWidget(box);
        list->setFixedHeight(110);
        ui::setLook(list, ui::Look(QStringLiteral("QListWidget")).border(1, ui::Role::Outline).radius(6).fill(ui::Role::Surface).ink(ui::Role::Ink).font(16)
                              .on(QStringLiteral("::item"), ui::Look().border(QStringLiteral("bottom"), 1, ui::Role::Divider).padding(4)));
        // Stays hidden until updateSuggestions() has something to offer.
        list->hide();
        l->addWidget(list);
        return box;
    };
    QLineEdit *city = typed(QStringLiteral("leadCity"), QStringLiteral("Select City"));
    QLineEdit *area = typed(QStringLiteral("leadArea"), QStringLiteral("Select Residential Area"));
    plc->addWidget(suggestBox(city, m_cityList), 1, Qt::AlignTop);
    plc->addWidget(leadLabel(QStringLiteral("Residential Area "), 16, place), 0, Qt::AlignTop);
    plc->addWidget(suggestBox(area, m_areaList), 1, Qt::AlignTop);
    row(QStringLiteral("City "), false, place);
    // textEdited reports typing and not setText(), so prefilling or picking a city does not wipe
    // the area. Typing does: the area, its id and the loaded regions belonged to the former city.
    connect(city, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_cityFilter = t;
        m_cityShown = true;
        m_fields.value(QStringLiteral("leadArea"))->clear();
        m_regions.clear();
        m_ids[QStringLiteral("region_id")] = QString();
        updateSuggestions();
    });
    connect(area, &QLineEdit::textEdited, this, [this](const QString &) {
        // A typed area has no id of its own; "0" stands until a suggestion is picked or the full
        // name is recognised.
        m_ids[QStringLiteral("region_id")] = QStringLiteral("0");
        m_areaShown = true;
        updateSuggestions();
    });
    // The row in the list is also the index into the suggestions, because pickCity() computes them
    // again in the same order.
    connect(m_cityList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { pickCity(m_cityList->row(item)); });
    connect(m_areaList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { pickArea(m_areaList->row(item)); });

    row(QStringLiteral("Pincode "), false, typed(QStringLiteral("leadPincode"), QStringLiteral("Enter Pincode")));
    row(QStringLiteral("Lead Stage"), false, picker(QStringLiteral("leadStage"), QStringLiteral("Select Lead Stage")));
    row(QStringLiteral("Lost Reason "), true,
        withRule(picker(QStringLiteral("leadLostReason"), QStringLiteral("Select Lost Reason")), QStringLiteral("lostReason")),
        QStringLiteral("lostReason"));
    row(QStringLiteral("Interest "), true, withRule(picker(QStringLiteral("leadInterest"), QStringLiteral("Select Interest")), QStringLiteral("interest")));
    row(QStringLiteral("Select CP"), false, picker(QStringLiteral("leadCp"), QStringLiteral("Select CP")), QStringLiteral("cp"));

    QLineEdit *revisit = dateBox(QStringLiteral("Select Revisit Date"), m_body);
    revisit->setObjectName(QStringLiteral("leadRevisit"));
    // The date is held in LeadSession, so a form opened later starts with the one picked before.
    revisit->setText(LeadSession::instance().controllerRevisitdate);
    m_fields.insert(revisit->objectName(), revisit);
    onTap(revisit, [this] {
        pickDate(QDate::currentDate(), QDate(2101, 1, 1), LeadSession::instance().leadRevisitDate,
                 [this](const QDate &d) { setRevisitDate(d); });
    });
    row(QStringLiteral("Revisit Date"), false, revisit, QStringLiteral("revisit"));
    row(QStringLiteral("Assign To"), false, picker(QStringLiteral("leadAssign"), QStringLiteral("Select Assign To")), QStringLiteral("assign"));
    row(QStringLiteral("Src. Manager"), false, picker(QStringLiteral("leadSourceManager"), QStringLiteral("Select Source Manager")));
    row(QStringLiteral("Closing Manager"), false, picker(QStringLiteral("leadClosingManager"), QStringLiteral("Select Closing Manager")));

    // Not a QLineEdit and so not in m_fields; save() and leadFields() read it through m_remark.
    m_remark = new QPlainTextEdit(m_body);
    m_remark->setObjectName(QStringLiteral("leadRemark"));
    m_remark->setFixedHeight(80);
    ui::setLook(m_remark, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::SoftOutline).radius(5).fill(ui::Role::Surface).ink(ui::Role::Ink).font(13));
    row(QStringLiteral("Remark "), true, withRule(m_remark, QStringLiteral("remark")), QStringLiteral("remark"));

    auto *notify = new QWidget(m_body);
    auto *nl = new QHBoxLayout(notify);
    nl->setContentsMargins(0, 0, 0, 0);
    m_notifyBox = new QCheckBox(notify);
    m_notifyBox->setObjectName(QStringLiteral("leadNotifyOn"));
    nl->addWidget(m_notifyBox, 0, Qt::AlignTop);
    QLineEdit *notifyField = picker(QStringLiteral("leadNotify"), QStringLiteral("Select Notify Date"));
    QWidget *notifyBox = withRule(notifyField, QStringLiteral("notify"));
    notifyBox->setParent(notify);
    notifyBox->setFixedWidth(260);
    nl->addWidget(notifyBox);
    nl->addStretch(1);
    // Matches the box, which starts unticked.
    notifyBox->hide();
    // Unticking also hides a message about the missing date, since the date is no longer asked
    // for.
    connect(m_notifyBox, &QCheckBox::toggled, this, [this, notifyBox](bool on) {
        m_notifyOn = on;
        notifyBox->setVisible(on);
        if (!on)
            m_rules.value(QStringLiteral("notify"))->hide();
    });
    row(QStringLiteral("Notify On"), false, notify, QStringLiteral("notify"));

    QLineEdit *created = dateBox(QStringLiteral("Please Select Date"), m_body);
    created->setObjectName(QStringLiteral("leadDate"));
    m_fields.insert(created->objectName(), created);
    onTap(created, [this] {
        // The choice is yesterday or today.
        pickDate(QDate::currentDate().addDays(-1), QDate::currentDate(), m_createdPicked, [this](const QDate &d) { setCreatedDate(d); });
    });
    row(QStringLiteral("Date"), false, created);

    // 30: bank details (edit mode).
    auto *bank = new QWidget(m_body);
    auto *bkl = new QVBoxLayout(bank);
    bkl->setContentsMargins(0, 10, 0, 0);
    auto *bankTitle = ui::richLabel(QStringLiteral("<u><b>Bank Details</b></u>"), bank);
    ui::setLook(bankTitle, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Ink).font(17));
    bkl->addWidget(bankTitle);
    m_body->layout()->addWidget(bank);
    // The block is filed as one row, so updateConditionalRows() hides the title and all five
    // inputs together.
    m_rows.insert(QStringLiteral("bank"), bank);
    const QList<std::pair<QString, QString>> bankRows{{QStringLiteral("Bank Name "), QStringLiteral("Enter Bank Name")},
                                                      {QStringLiteral("Account Holder "), QStringLiteral("Enter Account Holder")},
                                                      {QStringLiteral("Account No. "), QStringLiteral("Enter Account No.")},
                                                      {QStringLiteral("IFSC Code "), QStringLiteral("Enter IFSC Code")},
                                                      {QStringLiteral("Branch Name "), QStringLiteral("Enter Branch Name")}};
    // Runs in parallel with bankRows: name i belongs to the caption and hint i.
    const QStringList bankNames{QStringLiteral("leadBankName"), QStringLiteral("leadBankHolder"), QStringLiteral("leadBankAccount"),
                                QStringLiteral("leadBankIfsc"), QStringLiteral("leadBankBranch")};
    for (int i = 0; i < bankRows.size(); ++i) {
        QWidget *r = row(bankRows.at(i).first, false, typed(bankNames.at(i), bankRows.at(i).second));
        // row() has put the line into the form's body; the new parent takes it out of that layout,
        // and the next line places it in the block.
        r->setParent(bank);
        bkl->addWidget(r);
    }
    // Takes the spare height, so the rows stay together at the top.
    static_cast<QVBoxLayout *>(m_body->layout())->addStretch(1);
    scroll->setWidget(m_body);
    root->addWidget(scroll, 1);

    // The square black bar across the foot; its caption fades while the lead is sent.
    m_save = new ui::PrimaryButton(QStringLiteral("SAVE"), this, [this] { save(); },
                                   ui::ButtonShape().tall(54).plainWidth().corners(-1).pad(-1, -1)
                                       .caption(18, ui::Theme::Weight::SemiBold).whenDisabled(ui::Role::Primary, ui::Role::FaintInk));
    m_save->setObjectName(QStringLiteral("leadSave"));
    root->addWidget(m_save);

    // These three bring the form into its starting state and come last because they use controls
    // and rows from all over build().
    rebuildAlternates();
    updateConditionalRows();
    updateVerifyControls();
}

void AddSalesLeadPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int w = std::max(160, width() / 5);
    for (QWidget *l : m_labels)
        l->setFixedWidth(w);
}

// An unknown name gives null.
QLineEdit *AddSalesLeadPage::field(const QString &name) const { return m_fields.value(name); }

QList<QLineEdit *> AddSalesLeadPage::alternateFields() const
{
    // Finds the inputs by object name in the present rows. After a row is added or removed they
    // change on the next turn of the event loop, when the rebuild runs.
    return m_alternateBox->findChildren<QLineEdit *>(QStringLiteral("leadAlternate"));
}

bool AddSalesLeadPage::rowShown(const QString &name) const
{
    // Asks whether the row itself was hidden. isVisible() would also be false while the page is
    // not on the screen.
    QWidget *r = m_rows.value(name);
    return r && !r->isHidden();
}

QStringList AddSalesLeadPage::messages() const
{
    // Collects the messages now showing, from the top of the form to the bottom.
    QStringList out;
    for (const char *name : {"fullName", "phone", "requirement", "flat", "budget", "source", "lostReason", "interest", "remark", "notify"}) {
        QLabel *l = m_rules.value(QString::fromLatin1(name));
        if (l && !l->isHidden() && !l->text().isEmpty())
            out << l->text();
    }
    return out;
}

QString AddSalesLeadPage::choice(const QString &requestKey) const
{
    // The assignee is the one choice kept in LeadSession instead of m_ids.
    if (requestKey == QLatin1String("assignto_id"))
        return LeadSession::instance().leadAssignToId;
    return m_ids.value(requestKey);
}

// Decides which rows the form shows. It reads the text of the stage field, so it has to run after
// that text has changed.
void AddSalesLeadPage::updateConditionalRows()
{
    m_rows.value(QStringLiteral("lostReason"))->setVisible(stageAsksLostReason(m_fields.value(QStringLiteral("leadStage"))->text()));
    // Without brokers there is nothing to pick, so the row goes.
    m_rows.value(QStringLiteral("cp"))->setVisible(!lists().brokerFilters.isEmpty());
    // These four are asked for a new lead, the bank block for an existing one.
    for (const char *name : {"revisit", "assign", "remark", "notify"})
        m_rows.value(QString::fromLatin1(name))->setVisible(addMode());
    m_rows.value(QStringLiteral("bank"))->setVisible(!addMode());
}

// ---- owner, funding, prefill --------------------------------------------------------

void AddSalesLeadPage::setOwnerType(const QString &text)
{
    // Keeps the text and ticks the tile that bears it. A text that matches no tile is still kept.
    m_ownerType = text;
    for (QRadioButton *b : m_ownerTiles)
        b->setChecked(b->text() == text);
}

void AddSalesLeadPage::setFundingType(const QString &text)
{
    m_fundingType = text;
    for (QRadioButton *b : m_fundingTiles)
        b->setChecked(b->text() == text);
}

// Copies the stored lead into inputs, ids and members. Setting phone and e-mail runs their change
// handlers, which compare with the same stored lead and therefore keep its verification and skip
// the duplicate check.
void AddSalesLeadPage::prefill()
{
    const SalesLead &d = *m_args.dataEdit;
    const auto text = [](const std::optional<QString> &v) { return v.value_or(QString()); };
    // The name has to be one that build() filed; the field is used without a check.
    const auto set = [this](const char *name, const QString &value) { m_fields.value(QString::fromLatin1(name))->setText(value); };
    setOwnerType(ownerTypeOf(d.buyer_type_id_fk));
    setFundingType(fundingTypeOf(d.funding_type_id_fk));
    // Without a valid stored date m_createdPicked stays as it was, and the field shows today if
    // that is empty.
    if (d.lead_buyer_created_at && d.lead_buyer_created_at->isValid())
        m_createdPicked = d.lead_buyer_created_at->date();
    set("leadDate", englishDate(m_createdPicked.value_or(QDate::currentDate()), QString::fromLatin1(kDashDate)));
    set("leadPincode", text(d.pincode));
    set("leadCurrentOwner", text(d.current_owner));
    set("leadCurrentConfiguration", text(d.current_configuration));
    set("leadCampaign", text(d.campaign));
    set("leadNationality", text(d.nationality));
    m_ids[QStringLiteral("current_owner")] = text(d.current_owner_id_fk);
    m_ids[QStringLiteral("current_configuration")] = text(d.current_configuration_id_fk);
    m_ids[QStringLiteral("nationality")] = text(d.nationality_id_fk);
    m_ids[QStringLiteral("campaign")] = text(d.campaign_id_fk);
    // The stored list may be empty; rebuildAlternates() then draws the add icon alone.
    m_alternate = d.alternate_phone;
    rebuildAlternates();
    set("leadAge", text(d.age));
    set("leadBankName", text(d.lead_bank_name));
    set("leadBankHolder", text(d.lead_bank_account_holder_name));
    set("leadBankAccount", text(d.lead_bank_account_no));
    set("leadBankIfsc", text(d.lead_bank_ifsc));
    set("leadBankBranch", text(d.lead_bank_branch));
    // The stored contacts keep their verification.
    m_phoneVerified = text(d.sms_verify).isEmpty() ? QStringLiteral("0") : *d.sms_verify;
    m_emailVerified = text(d.email_verify).isEmpty() ? QStringLiteral("0") : *d.email_verify;
    set("leadEmail", text(d.lead_buyer_email));
    set("leadPhone", text(d.lead_buyer_phone));
    m_ids[QStringLiteral("area_range_id")] = text(d.area_range_id_fk);
    set("leadCarpetArea", text(d.area_range_name));
    m_ids[QStringLiteral("lead_buyer_budget_id")] = text(d.lead_budget_id_fk);
    set("leadBudget", text(d.lead_budget_value));
    m_ids[QStringLiteral("lead_buyer_source_id")] = text(d.lead_source_id_fk);
    set("leadSource", text(d.lead_source));
    m_ids[QStringLiteral("sub_source_id")] = text(d.sub_source_id_fk);
    set("leadSubSource", text(d.sub_source_name));
    m_ids[QStringLiteral("ethinicity_id")] = text(d.ethinicity_id_fk);
    set("leadEthnicity", text(d.ethinicity_id_name));
    m_cityFilter = text(d.location_id_fk);
    set("leadCity", text(d.lead_location));
    // Loads the regions of the stored city, so that the area can be changed without typing the
    // city again.
    getRegionList(d.location_id_fk.value_or(QStringLiteral("0")));
    m_ids[QStringLiteral("location_id")] = d.location_id_fk.value_or(QStringLiteral(" "));
    m_ids[QStringLiteral("lead_source_manage")] = d.lead_source_manager_id.value_or(QStringLiteral("0"));
    m_ids[QStringLiteral("lead_closing_manager")] = d.lead_closing_manager_id.value_or(QStringLiteral("0"));
    set("leadSourceManager", text(d.source_manager_name));
    set("leadClosingManager", text(d.closing_manager_name));
    // lead_requirement serves two fields: with flat id "0" it is the BHK choice, with another id
    // the name of that flat.
    if (d.lead_flat_id_fk == QStringLiteral("0")) {
        set("leadBhk", text(d.lead_requirement));
        m_requirementChoice = text(d.lead_requirement);
    } else {
        set("leadFlat", text(d.lead_requirement));
        m_ids[QStringLiteral("lead_buyer_flat")] = d.lead_flat_id_fk.value_or(QStringLiteral("0"));
    }
    m_ids[QStringLiteral("lead_stage_id")] = text(d.lead_stage_id_fk);
    set("leadStage", text(d.lead_stage_id_name));
    // The lead stores its interest as a name, while the request wants an id, so the id is looked
    // up in the list.
    for (const AreaRangeList &i : lists().intrestFilters)
        if (d.lead_intrested && i.name == d.lead_intrested)
            m_ids[QStringLiteral("lead_buyer_intrest")] = text(i.id); // the last of equal names wins
    set("leadInterest", text(d.lead_intrested));
    m_ids[QStringLiteral("broker_id")] = text(d.broker_id_fk);
    set("leadCp", text(d.broker_name));
    set("leadFullName", text(d.lead_buyer_name));
    set("leadArea", text(d.region_name));
    // The area field listens to textEdited, so filling it above has not touched this id.
    m_ids[QStringLiteral("region_id")] = text(d.region_id_fk);
    m_ids[QStringLiteral("lost_reason_id")] = text(d.lost_reason_id_fk);
    set("leadLostReason", text(d.lost_reason_name));
    // Runs after the stage has its text, which decides about the lost reason.
    updateConditionalRows();
    updateVerifyControls();
}

// ---- pickers ------------------------------------------------------------------------

void AddSalesLeadPage::openPicker(const QString &name)
{
    LeadReferenceLists &l = lists();
    PickerSpec s;
    QString *held = nullptr;
    std::function<void()> after;
    // The constructor has created each key asked for here, so taking the address adds no entry.
    const auto ids = [this](const char *key) { return &m_ids[QString::fromLatin1(key)]; };
    if (name == QLatin1String("leadBhk")) {
        s.title = QStringLiteral("Select Requirement");
        // A requirement has no id; its text is both what is shown and what is kept.
        s.names = s.values = l.requirementFilter;
        s.buttons = {QStringLiteral("ADD CUSTOM"), QStringLiteral("CLOSE")};
        held = &m_requirementChoice;
        // A requirement replaces a flat, so the flat's id and text are dropped together.
        after = [this] {
            m_ids[QStringLiteral("lead_buyer_flat")].clear();
            m_fields.value(QStringLiteral("leadFlat"))->clear();
        };
    } else if (name == QLatin1String("leadFlat")) {
        s.title = QStringLiteral("Select Flat");
        for (const FlatDetail &f : l.flatDetails) {
            s.names << f.flat_name.value_or(QString());
            s.values << f.flat_id.value_or(QString());
        }
        s.buttons = {QStringLiteral("OKAY")};
        held = ids("lead_buyer_flat");
        // The other way round: a flat drops the requirement.
        after = [this] {
            m_requirementChoice.clear();
            m_fields.value(QStringLiteral("leadBhk"))->clear();
        };
    } else if (name == QLatin1String("leadCurrentOwner")) {
        s.title = QStringLiteral("Select Current Owner ");
        namesOf(l.currentOwner, s);
        s.height = 240;
        s.buttons = {QStringLiteral("CLOSE")};
        held = ids("current_owner");
    } else if (name == QLatin1String("leadCurrentConfiguration")) {
        s.title = QStringLiteral("Select Current Configuration  ");
        namesOf(detailsLists().currentConfiguration, s);
        s.height = 240;
        s.buttons = {QStringLiteral("CLOSE")};
        held = ids("current_configuration");
    } else if (name == QLatin1String("leadCarpetArea")) {
        s.title = QStringLiteral("Select Carpet Area Req");
        namesOf(l.areaRangeList, s);
        s.buttons = {QStringLiteral("ADD CUSTOM"), QStringLiteral("OKAY")};
        held = ids("area_range_id");
    } else if (name == QLatin1String("leadBudget")) {
        s.title = QStringLiteral("Select Budget");
        namesOf(l.rangeList, s);
        s.buttons = {QStringLiteral("OKAY")};
        held = ids("lead_buyer_budget_id");
    } else if (name == QLatin1String("leadSource")) {
        s.title = QStringLiteral("Select Source");
        namesOf(l.sourceList, s);
        s.buttons = {QStringLiteral("OKAY")};
        held = ids("lead_buyer_source_id");
    } else if (name == QLatin1String("leadSubSource")) {
        s.title = QStringLiteral("Select Sub Source");
        namesOf(l.subSources, s);
        s.buttons = {QStringLiteral("OKAY")};
        held = ids("sub_source_id");
    } else if (name == QLatin1String("leadCampaign")) {
        s.title = QStringLiteral("Select Campaign");
        namesOf(detailsLists().campaign, s);
        s.height = 240;
        s.buttons = {QStringLiteral("CLOSE")};
        held = ids("campaign");
    } else if (name == QLatin1String("leadEthnicity")) {
        s.title = QStringLiteral("Select Ethnicity");
        namesOf(l.ethnicity, s);
        s.height = 240;
        s.buttons = {QStringLiteral("CLOSE")};
        held = ids("ethinicity_id");
    } else if (name == QLatin1String("leadNationality")) {
        s.title = QStringLiteral("Select Nationality ");
        namesOf(detailsLists().nationality, s);
        s.height = 240;
        s.buttons = {QStringLiteral("CLOSE")};
        held = ids("nationality");
    } else if (name == QLatin1String("leadStage")) {
        s.title = QStringLiteral("Select Lead Stage");
        namesOf(l.leadStage, s);
        // A second tap on the chosen stage takes it back to "0". The list still closes after each
        // tap, since closeAfterTap keeps its default.
        s.tick = true;
        s.buttons = {QStringLiteral("CLOSE")};
        held = ids("lead_stage_id");
        after = [this] { updateConditionalRows(); };
    } else if (name == QLatin1String("leadLostReason")) {
        s.title = QStringLiteral("Select Lost Reason");
        namesOf(l.lostReason, s);
        s.buttons = {QStringLiteral("ADD CUSTOM"), QStringLiteral("CLOSE")};
        held = ids("lost_reason_id");
    } else if (name == QLatin1String("leadInterest")) {
        s.title = QStringLiteral("Select Interest");
        namesOf(l.intrestFilters, s);
        s.height = 240;
        s.buttons = {QStringLiteral("CLOSE")};
        held = ids("lead_buyer_intrest");
    } else if (name == QLatin1String("leadCp")) {
        s.title = QStringLiteral("Channel Partner's");
        for (const BrokerList &b : l.brokerFilters) {
            s.names << b.company_name.value_or(QString());
            s.values << b.broker_id.value_or(QString());
        }
        s.tick = true;
        s.closeAfterTap = false;
        s.search = true;
        // No broker is an empty text here and not "0", the same as the constructor's starting
        // value.
        s.emptyValue = QString();
        s.buttons = {QStringLiteral("CLOSE")};
        held = ids("broker_id");
    } else if (name == QLatin1String("leadAssign")) {
        s.title = QStringLiteral("Lead Assign To");
        staffOf(l.assingUserList, s);
        // The choice goes straight into LeadSession, where leadFields() reads it.
        held = &LeadSession::instance().leadAssignToId;
    } else if (name == QLatin1String("leadSourceManager")) {
        s.title = QStringLiteral("Lead Source Manager");
        staffOf(l.assingUserList, s);
        held = ids("lead_source_manage");
    } else if (name == QLatin1String("leadClosingManager")) {
        s.title = QStringLiteral("Closing Manager");
        staffOf(l.assingUserList, s);
        held = ids("lead_closing_manager");
    } else if (name == QLatin1String("leadNotify")) {
        // No list behind this one: it opens the calendar and leaves before the dialog code.
        pickDate(QDate::currentDate(), QDate(2101, 1, 1), m_notifyPicked, [this](const QDate &d) { setNotifyDate(d); });
        return;
    } else {
        return;
    }

    ui::ChoiceDialog::Options o;
    o.title = s.title;
    o.mark = s.tick ? ui::ChoiceMark::CheckCircle : ui::ChoiceMark::Radio;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = s.buttons;
    o.lineFontSize = s.fontSize;
    // The search field needs 44 px more: 340 + 44 = 384 for the broker list.
    o.contentSize = QSize(400, s.height + (s.search ? 44 : 0));
    if (s.search) {
        o.search.shown = true;
        o.search.label = QStringLiteral("Search by Name");
        o.search.hint = QStringLiteral("Search by Name");
        o.search.clearButton = true;
        o.search.height = 36;
    }
    // The line that carries the kept value starts marked. Each branch that gets here has set
    // `held`.
    for (int i = 0; i < s.names.size(); ++i)
        o.lines.append(ui::ChoiceDialog::Line(s.names.at(i), s.values.at(i) == *held));
    QPointer<QLineEdit> field(m_fields.value(name));
    QPointer<AddSalesLeadPage> self(this);
    // A copy for the callback, which runs after this method has returned.
    const PickerSpec spec = s;
    ui::ChoiceDialog::open(
        this, o,
        [spec, held, field, after, self](ui::ChoiceDialog *d, int line) {
            // `held` may point into the page, so it is not touched once the page is gone.
            if (!self)
                return false;
            const QString value = spec.values.at(line);
            bool marked = true;
            // With "3" held in a tick list, tapping "3" empties the choice and the field, and
            // tapping "5" replaces it. In a radio list, tapping the chosen line again keeps it.
            if (spec.tick && value == *held) {
                *held = spec.emptyValue;
                if (field)
                    field->clear();
                marked = false;
            } else {
                *held = value;
                if (field)
                    field->setText(spec.names.at(line));
            }
            // Comes after the field has its new text, because updateConditionalRows() reads the
            // stage from there.
            if (after)
                after();
            // The dialog is still handling the tap, so it is finished on the next turn of the
            // event loop. As the timer's context it also cancels the call if it is destroyed
            // before.
            if (!spec.tick || spec.closeAfterTap)
                QTimer::singleShot(0, d, [d] { d->finish(); });
            return marked;
        },
        [self, name](const QString &caption) {
            // The other captions need nothing further from the form.
            if (self && caption == QLatin1String("ADD CUSTOM"))
                self->openCustom(name);
        });
}

// ---- custom values ------------------------------------------------------------------

void AddSalesLeadPage::openCustom(const QString &pickerName)
{
    // Opens the entry dialog for one of the three pickers with "ADD CUSTOM". A requirement is
    // taken at once; a lost reason or carpet area goes to the server first, which gives it an id.
    QPointer<AddSalesLeadPage> self(this);
    if (pickerName == QLatin1String("leadBhk")) {
        LeadCustomDialog::open(
            this, &m_requirementEntry, [self](const QString &e) { return self ? requirementDuplicate(self->lists().requirementFilter, e) : QString(); },
            [self](LeadCustomDialog *d, const QString &entry) {
                if (!self)
                    return;
                // A requirement is the device's own until the lead is saved.
                self->lists().requirementFilter.append(entry);
                // Repeats what a pick from the list does: set the requirement, clear the flat.
                self->m_requirementChoice = entry;
                self->m_fields.value(QStringLiteral("leadBhk"))->setText(entry);
                self->m_ids[QStringLiteral("lead_buyer_flat")].clear();
                self->m_fields.value(QStringLiteral("leadFlat"))->clear();
                // The text being entered is a member handed to the dialog by address; it is
                // emptied once the entry has been taken.
                self->m_requirementEntry.clear();
                d->close();
            });
        return;
    }
    // Whatever is not the lost reason is the carpet area here, as the requirement has already
    // returned.
    const bool lost = pickerName == QLatin1String("leadLostReason");
    LeadCustomDialog::open(
        this, &m_customEntry,
        [self, lost](const QString &e) {
            if (!self)
                return QString();
            return lost ? lostReasonDuplicate(self->lists().lostReason, e) : carpetAreaDuplicate(self->lists().areaRangeList, e);
        },
        [self, lost](LeadCustomDialog *d, const QString &entry) {
            // "6" and "7" have to match the test in addOtherLead(), which files the answer by this
            // type.
            if (self)
                self->addOtherLead(lost ? QStringLiteral("6") : QStringLiteral("7"), entry, d);
        });
}

// Sends a custom lost reason or carpet area and chooses it once the server has named its id. The
// dialog is handed along so that it closes on success and stays open otherwise.
void AddSalesLeadPage::addOtherLead(const QString &typeId, const QString &entry, QPointer<LeadCustomDialog> dialog)
{
    if (!hasUser())
        return;
    FormFields fields{{QStringLiteral("user_id"), formUser()},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("type_id"), typeId},
                      {QStringLiteral("type_name"), entry}};
    QPointer<AddSalesLeadPage> self(this);
    ui::RequestRoad::Interpreter read = [self, typeId, entry, dialog](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = laedOtherAddFromJson(r.body);
        // Separates a body that cannot be read from one that is readable but has no Response; both
        // are failures.
        if (!parsed || !parsed->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        const LaedOtherAddResponse &a = *parsed->Response;
        // A missing code reads as an empty text and therefore counts as a refusal.
        if (a.error_code.value_or(QString()) != QLatin1String("0"))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, a.msg.value_or(QString()), r.body};
        if (!a.id) // an entry the server does not name cannot be chosen
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, QStringLiteral("Response.id: none"), r.body};
        // The entry exists on the server by now; with the page gone there is just nothing left to
        // update.
        if (!self)
            return std::nullopt;
        const AreaRangeList added{QString::number(*a.id), entry};
        // List, id and field change together, so the new entry is marked when the picker is opened
        // next.
        if (typeId == QLatin1String("6")) {
            self->lists().lostReason.append(added);
            self->m_ids[QStringLiteral("lost_reason_id")] = *added.id;
            self->m_fields.value(QStringLiteral("leadLostReason"))->setText(entry);
        } else {
            self->lists().areaRangeList.append(added);
            self->m_ids[QStringLiteral("area_range_id")] = *added.id;
            self->m_fields.value(QStringLiteral("leadCarpetArea"))->setText(entry);
        }
        // Reached on success alone; after a failure the entered text is still there.
        self->m_customEntry.clear();
        if (dialog)
            dialog->close();
        return std::nullopt;
    };
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kLeadOtherAdd, fields), ui::RoadOptions(),
                         std::move(read), {});
}

// ---- phone, alternates, e-mail ------------------------------------------------------

void AddSalesLeadPage::rebuildAlternates()
{
    auto *lay = static_cast<QVBoxLayout *>(m_alternateBox->layout());
    // takeAt() hands the item over without its widget, so both are deleted here.
    while (QLayoutItem *item = lay->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto iconButton = [this](const QString &icon, QWidget *parent) {
        auto *b = new QToolButton(parent);
        b->setIcon(ui::icon(icon, Qt::black));
        b->setIconSize(QSize(22, 22));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    if (m_alternate.isEmpty()) {
        // A lead stored without alternate numbers: the add icon alone.
        auto *box = new QWidget(m_alternateBox);
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        QToolButton *add = iconButton(QStringLiteral("plus"), box);
        add->setObjectName(QStringLiteral("alternateAdd"));
        connect(add, &QToolButton::clicked, this, [this] { addAlternatePhone(); });
        l->addWidget(add);
        l->addStretch(1);
        // row() appends to the body, and the next two lines move the result into the box of the
        // alternates.
        QWidget *r = row(QStringLiteral("Alternate Phone No"), false, box);
        r->setParent(m_alternateBox);
        lay->addWidget(r);
        return;
    }
    for (int i = 0; i < m_alternate.size(); ++i) {
        auto *box = new QWidget(m_alternateBox);
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        auto *e = new QLineEdit(box);
        e->setObjectName(QStringLiteral("leadAlternate"));
        e->setPlaceholderText(QStringLiteral("Enter Alternate Phone No"));
        e->setFixedHeight(40);
        e->setMaxLength(10);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), e));
        ui::setLook(e, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::SoftOutline).radius(5).padding(0, 10).fill(ui::Role::Surface).ink(ui::Role::Ink).font(13));
        e->setText(m_alternate.at(i).mobilenumber.value_or(QString()));
        // Typing goes into m_alternate at once, so a rebuild or a save needs no look at the
        // inputs. The index is checked because a row keeps its old one between a removal and the
        // rebuild that follows.
        connect(e, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            if (i < m_alternate.size())
                m_alternate[i].mobilenumber = t;
        });
        l->addWidget(e, 1);
        // The first row carries the add button, the later ones a remove button, so the first
        // cannot be taken away.
        QToolButton *b = iconButton(i == 0 ? QStringLiteral("plus") : QStringLiteral("minus"), box);
        b->setObjectName(i == 0 ? QStringLiteral("alternateAdd") : QStringLiteral("alternateRemove"));
        if (i == 0)
            connect(b, &QToolButton::clicked, this, [this] { addAlternatePhone(); });
        else
            connect(b, &QToolButton::clicked, this, [this, i] { removeAlternatePhone(i); });
        l->addWidget(b);
        // Only the first row has a caption; the others keep an empty label of the same width,
        // which lines the inputs up.
        QWidget *r = row(i == 0 ? QStringLiteral("Alternate Phone No") : QString(), false, box);
        r->setParent(m_alternateBox);
        lay->addWidget(r);
    }
}

void AddSalesLeadPage::addAlternatePhone()
{
    m_alternate.append(AlternatePhone{std::nullopt});
    // Waits until the click has been handled, because the rebuild deletes the button that sent it.
    QTimer::singleShot(0, this, [this] { rebuildAlternates(); });
}

void AddSalesLeadPage::removeAlternatePhone(int index)
{
    // Index 0 is the row with the add button and stays.
    if (index <= 0 || index >= m_alternate.size())
        return;
    m_alternate.removeAt(index);
    // Delayed for the same reason as in addAlternatePhone().
    QTimer::singleShot(0, this, [this] { rebuildAlternates(); });
}

// Runs at every change of the phone text, typed or set. It decides whether the number is to be
// looked up, and whether an earlier verification still applies.
void AddSalesLeadPage::onPhoneChanged(const QString &text)
{
    const std::optional<QString> stored = m_args.dataEdit ? m_args.dataEdit->lead_buyer_phone : std::nullopt;
    // False for a new lead, which has no stored number to compare with.
    const bool sameAsStored = stored && *stored == text;
    // Nine digits ask nothing and drop the notice; the tenth starts the check. The lead's own
    // number is left out, since it is already on record for this lead.
    if (text.size() == 10 && !sameAsStored)
        checkDuplicatePhone(text);
    else
        m_duplicateNotice.clear();
    // Typing the stored number again brings its stored verification back; another number starts at
    // "0".
    if (sameAsStored) {
        const QString own = m_args.dataEdit->sms_verify.value_or(QString());
        m_phoneVerified = own.isEmpty() ? QStringLiteral("0") : own;
    } else {
        m_phoneVerified = QStringLiteral("0");
    }
    updateVerifyControls();
}

// The e-mail follows the same rule for its verification and has no duplicate check.
void AddSalesLeadPage::onEmailChanged(const QString &text)
{
    const std::optional<QString> stored = m_args.dataEdit ? m_args.dataEdit->lead_buyer_email : std::nullopt;
    if (stored && *stored == text) {
        const QString own = m_args.dataEdit->email_verify.value_or(QString());
        m_emailVerified = own.isEmpty() ? QStringLiteral("0") : own;
    } else {
        m_emailVerified = QStringLiteral("0");
    }
    updateVerifyControls();
}

void AddSalesLeadPage::checkDuplicatePhone(const QString &number)
{
    // Without a user or a project the request would lack what it asks about, so the number goes
    // unchecked.
    if (!hasUser() || m_args.projectId.isEmpty())
        return;
    FormFields fields{{QStringLiteral("user_id"), formUser()},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("towar_id"), m_args.towarId},
                      {QStringLiteral("phone_no"), number}};
    QPointer<AddSalesLeadPage> self(this);
    ui::RequestRoad::Interpreter read = [self, number](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = leadReplyFromJson(r.body);
        if (!parsed)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
        // An answer about a number the field no longer holds says nothing.
        if (self && parsed->Response && parsed->Response->error_code == QStringLiteral("2") &&
            self->m_fields.value(QStringLiteral("leadPhone"))->text() == number) {
            self->m_duplicateNotice = parsed->Response->msg.value_or(QString());
            // Shows the notice at once; while it stands, save() refuses the form.
            self->updateVerifyControls();
        }
        return std::nullopt;
    };
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kLeadPhoneExit, fields), ui::RoadOptions::quiet(),
                         std::move(read), {});
}

// Brings Verify buttons, check marks and the notice in line with the members. Whoever changes
// m_phoneVerified, m_emailVerified or m_duplicateNotice calls it afterwards.
void AddSalesLeadPage::updateVerifyControls()
{
    const QString phone = m_fields.value(QStringLiteral("leadPhone"))->text();
    // Ready changes the ink alone. The button can still be clicked with a short number, and
    // verifyPhone() then explains what is missing.
    const bool ready = m_duplicateNotice.isEmpty() && phone.size() == 10;
    // Button and check mark exclude each other, and any flag other than "0" counts as verified.
    m_phoneVerify->setVisible(m_phoneVerified == QLatin1String("0"));
    m_phoneCheck->setVisible(m_phoneVerified != QLatin1String("0"));
    // As high as the phone field beside it.
    ui::setLook(m_phoneVerify, ui::LinkButton::look(verifyShape().atLeast(40), ready ? ui::Role::Ink : ui::Role::FaintInk));
    m_phoneVerify->setProperty("ready", ready);
    m_emailVerify->setVisible(m_emailVerified == QLatin1String("0"));
    m_emailCheck->setVisible(m_emailVerified != QLatin1String("0"));
    m_noticeLabel->setText(m_duplicateNotice);
    m_noticeLabel->setVisible(!m_duplicateNotice.isEmpty());
}

void AddSalesLeadPage::verifyPhone()
{
    // The notice under the field already says why this number cannot go on.
    if (!m_duplicateNotice.isEmpty())
        return;
    const QString phone = m_fields.value(QStringLiteral("leadPhone"))->text();
    if (phone.size() != 10) {
        // The centred message over a black CLOSE bar across the card.
        ui::CardDialog::Options o;
        o.width = 380;
        o.radius = 8;
        o.bodyMargins = QMargins(24, 28, 24, 24);
        o.buttonsFill = true;
        o.buttonMargins = QMargins(0, 0, 0, 0);
        o.buttonHeight = 48;
        o.objectName = QStringLiteral("phoneLengthAlert");
        auto *d = new ui::CardDialog(this, o);
        ui::AppText::Style st;
        st.fontSize = 16;
        st.align = Qt::AlignCenter;
        st.wrap = true;
        d->body()->addWidget(new ui::AppText(QStringLiteral("Mobile Number should be 10 digits."), st, d->bodyWidget()));
        d->addButton(QStringLiteral("CLOSE"), {}, ui::CardDialog::ButtonLook::black(), true);
        d->present();
        return;
    }
    // The dialog opens before the request, because requestCode() takes m_codeDialog as the place
    // to report a failure.
    openCodeDialog(true);
    requestCode(true, phone, false);
}

void AddSalesLeadPage::verifyEmail()
{
    const QString email = m_fields.value(QStringLiteral("leadEmail"))->text();
    // With an empty field the click does nothing.
    if (email.isEmpty())
        return;
    openCodeDialog(false);
    requestCode(false, email, false);
}

// Picks the operation for the contact and sends it. `again` matters for a phone, whose repeat
// sends the number alone and so needs no signed-in user.
void AddSalesLeadPage::requestCode(bool phone, const QString &contact, bool again)
{
    // A phone's code sent again has an operation of its own; an e-mail's is asked for anew.
    ui::RequestRoad::Sender send;
    if (phone && again)
        send = ui::RequestRoad::formSender(kResendOtp, FormFields{{QStringLiteral("mobile_no"), contact}});
    else if (!hasUser())
        return;
    else if (phone)
        send = ui::RequestRoad::formSender(kLeadSmsOtpRequest,
                                           FormFields{{QStringLiteral("user_id"), formUser()}, {QStringLiteral("mobile_no"), contact}});
    else
        send = ui::RequestRoad::formSender(kLeadEmailOtpRequest,
                                           FormFields{{QStringLiteral("user_id"), formUser()},
                                                      {QStringLiteral("email_id"), contact},
                                                      {QStringLiteral("project_id"), m_args.projectId},
                                                      {QStringLiteral("towar_id"), m_args.towarId}});
    // What the server answers is not read; a code that could not be asked
    // for says why in the dialog, which offers to ask again.
    QPointer<AddSalesLeadPage> self(this);
    // Remembers the dialog this request belongs to; if it has been closed and another opened, a
    // late failure does not turn up in the new one.
    QPointer<LeadCodeDialog> dialog = m_codeDialog;
    ui::RequestRoad::run(this, std::move(send), ui::RoadOptions::quiet(), [](const HttpResponse &r) { return ui::RequestRoad::statusFailure(r); },
                         [self, dialog, phone, contact, again](const ui::RoadFailure &f) {
                             // Failures other than a missing answer are not shown in the dialog.
                             if (!self || !dialog || !ui::FailurePanel::noAnswer(f))
                                 return;
                             dialog->codeNotSent(ui::RequestRoad::failureText(f), [self, phone, contact, again] {
                                 // The retry passes the same arguments, so a failed repeat is
                                 // tried as a repeat.
                                 if (self)
                                     self->requestCode(phone, contact, again);
                             });
                         });
}

void AddSalesLeadPage::openCodeDialog(bool phone)
{
    if (m_codeDialog)
        m_codeDialog->close(); // one dialog, one countdown
    // The contact is fixed when the dialog opens. Checking and sending again use this value even
    // if the field is edited meanwhile.
    const QString contact = m_fields.value(phone ? QStringLiteral("leadPhone") : QStringLiteral("leadEmail"))->text();
    LeadCodeDialog::Texts texts;
    texts.title = phone ? QStringLiteral("Mobile Number Verification") : QStringLiteral("E-mail Verification");
    texts.notice = phone ? QStringLiteral("You will receive an SMS or Call shortly") : QStringLiteral("You will receive an E-mail shortly");
    QPointer<AddSalesLeadPage> self(this);
    m_codeDialog = LeadCodeDialog::open(
        this, texts,
        [self, phone, contact](LeadCodeDialog *d, const QString &code) {
            if (self)
                self->checkCode(phone, contact, code, d);
        },
        [self, phone, contact] {
            // From the dialog it is a repeat, hence true; the first request comes from
            // verifyPhone() or verifyEmail().
            if (self)
                self->requestCode(phone, contact, true);
        });
}

// Sends the entered code and reports the result to the dialog. The flag in the form changes only
// after the server has accepted the code.
void AddSalesLeadPage::checkCode(bool phone, const QString &contact, const QString &code, QPointer<LeadCodeDialog> dialog)
{
    if (!hasUser())
        return;
    // A lead that is not stored yet has no id and sends an empty one.
    const QString leadId = m_args.dataEdit ? m_args.dataEdit->mst_sales_lead_id.value_or(QString()) : QString();
    FormFields fields;
    fields.set(QStringLiteral("user_id"), formUser());
    if (phone) {
        fields.set(QStringLiteral("mobile_no"), contact);
        fields.set(QStringLiteral("code"), code);
        fields.set(QStringLiteral("lead_id"), leadId);
        fields.set(QStringLiteral("project_id"), m_args.projectId);
        fields.set(QStringLiteral("towar_id"), m_args.towarId);
    } else {
        fields.set(QStringLiteral("code"), code);
        fields.set(QStringLiteral("email_id"), contact);
        fields.set(QStringLiteral("project_id"), m_args.projectId);
        fields.set(QStringLiteral("towar_id"), m_args.towarId);
        fields.set(QStringLiteral("lead_id"), leadId);
    }
    QPointer<AddSalesLeadPage> self(this);
    ui::RequestRoad::Interpreter read = [self, phone, contact, dialog](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = leadReplyFromJson(r.body);
        if (!parsed || !parsed->Response)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed ? QStringLiteral("Response: null") : parsed.error(), r.body};
        const LeadReplyResponse &a = *parsed->Response;
        // A wrong code is an ordinary answer: the dialog shows the server's text, and the request
        // does not count as failed.
        if (a.error_code.value_or(QString()) != QLatin1String("0")) {
            if (dialog)
                dialog->showRefusal(a.msg.value_or(QString()));
            return std::nullopt;
        }
        if (!self)
            return std::nullopt;
        // A code proves the contact it was sent for, not what the field holds now.
        const QString now = self->m_fields.value(phone ? QStringLiteral("leadPhone") : QStringLiteral("leadEmail"))->text();
        if (now == contact) {
            (phone ? self->m_phoneVerified : self->m_emailVerified) = QStringLiteral("1");
            self->updateVerifyControls();
        }
        // The dialog hears of the success in both cases, as the code itself was right.
        if (dialog)
            dialog->verified();
        return std::nullopt;
    };
    ui::RequestRoad::run(this,
                         ui::RequestRoad::formSender(phone ? kLeadOtpVerify : kLeadEmailOtpVerify, fields),
                         ui::RoadOptions::quiet(), std::move(read), [dialog](const ui::RoadFailure &f) {
                             // No answer: the dialog says why; "Verify OTP" tries again.
                             if (dialog && ui::FailurePanel::noAnswer(f))
                                 dialog->showRefusal(ui::RequestRoad::failureText(f));
                         });
}

// ---- city and residential area ------------------------------------------------------

void AddSalesLeadPage::updateSuggestions()
{
    const QString cityText = m_fields.value(QStringLiteral("leadCity"))->text();
    const QList<AreaRangeList> cities = citySuggestions(lists().location, m_cityFilter);
    // Refilled even while hidden, so that its rows agree with what pickCity() computes.
    m_cityList->clear();
    for (const AreaRangeList &c : cities)
        m_cityList->addItem(c.name.value_or(QString()));
    m_cityList->setVisible(!cityText.isEmpty() && !cities.isEmpty() && m_cityShown);
    const QString areaText = m_fields.value(QStringLiteral("leadArea"))->text();
    const QList<RegionList> areas = areaSuggestions(m_regions, m_cityFilter, areaText);
    m_areaList->clear();
    for (const RegionList &r : areas)
        m_areaList->addItem(r.name.value_or(QString()));
    m_areaList->setVisible(!areaText.isEmpty() && !areas.isEmpty() && m_areaShown);
}

void AddSalesLeadPage::pickCity(int suggestion)
{
    // The same call as in updateSuggestions(), so the index of the clicked row fits.
    const QList<AreaRangeList> cities = citySuggestions(lists().location, m_cityFilter);
    if (suggestion < 0 || suggestion >= cities.size())
        return;
    const AreaRangeList c = cities.at(suggestion);
    // Has to come before updateSuggestions(), which would otherwise show the list again.
    m_cityShown = false;
    m_ids[QStringLiteral("location_id")] = c.id.value_or(QString());
    m_fields.value(QStringLiteral("leadCity"))->setText(c.name.value_or(QString()));
    // The former area belongs to the former city.
    m_fields.value(QStringLiteral("leadArea"))->clear();
    updateSuggestions();
    // Fetches the regions from which the area suggestions of this city are made.
    getRegionList(c.id.value_or(QStringLiteral("0")));
}

void AddSalesLeadPage::pickArea(int suggestion)
{
    // Computed before the field changes, because its text is part of the filter.
    const QList<RegionList> areas =
        areaSuggestions(m_regions, m_cityFilter, m_fields.value(QStringLiteral("leadArea"))->text());
    if (suggestion < 0 || suggestion >= areas.size())
        return;
    // A copy, so the region stays available while the form is changed.
    const RegionList r = areas.at(suggestion);
    m_areaShown = false;
    m_fields.value(QStringLiteral("leadArea"))->setText(r.name.value_or(QString()));
    m_ids[QStringLiteral("region_id")] = r.id.value_or(QString());
    updateSuggestions();
}

// Ends both suggestion lists and takes over a name that was typed in full instead of being picked.
void AddSalesLeadPage::tapElsewhere()
{
    if (m_cityShown) {
        m_cityShown = false;
        QLineEdit *city = m_fields.value(QStringLiteral("leadCity"));
        // A name typed out in full counts as picked.
        for (const AreaRangeList &c : lists().location) {
            // Compares without regard to case and then writes the list's own spelling: typing
            // "PUNE" where the list has "Pune" leaves "Pune". The loop goes on after a match, so
            // the last of equal names wins.
            if (c.name && c.name->toLower() == city->text().toLower()) {
                city->setText(*c.name);
                m_ids[QStringLiteral("location_id")] = c.id.value_or(QString());
                m_fields.value(QStringLiteral("leadArea"))->clear();
                getRegionList(c.id.value_or(QStringLiteral("0")));
            }
        }
    }
    // The areas follow the same rule, matched against the regions loaded so far.
    if (m_areaShown) {
        m_areaShown = false;
        QLineEdit *area = m_fields.value(QStringLiteral("leadArea"));
        for (const RegionList &r : m_regions) {
            if (r.name && r.name->toLower() == area->text().toLower()) {
                area->setText(*r.name);
                m_ids[QStringLiteral("region_id")] = r.id.value_or(QString());
            }
        }
    }
    updateSuggestions();
}

bool AddSalesLeadPage::eventFilter(QObject *watched, QEvent *event)
{
    // Widgets in the form that take the press themselves do not pass it on, so this means labels
    // and free space. The event is only watched and goes its normal way.
    if (watched == m_body && event->type() == QEvent::MouseButtonPress)
        tapElsewhere();
    return QWidget::eventFilter(watched, event);
}

// Loads the regions of a city. Callers pass "0" when the city has no id.
void AddSalesLeadPage::getRegionList(const QString &locationId)
{
    if (!hasUser() || m_args.projectId.isEmpty())
        return;
    FormFields fields{{QStringLiteral("user_id"), formUser()},
                      {QStringLiteral("project_id"), m_args.projectId},
                      {QStringLiteral("towar_id"), m_args.towarId},
                      {QStringLiteral("location_id"), locationId}};
    QPointer<AddSalesLeadPage> self(this);
    ui::RequestRoad::post(this, kLeadRegionList, fields, ui::RoadOptions(),
                                                      [self](const ResponseRegionListResponse &a) {
                                                          if (!self)
                                                              return;
                                                          self->m_regions = a.region_list;
                                                          // The area may have been typed into while the
                                                          // request was under way, so the suggestions are
                                                          // worked out again.
                                                          self->updateSuggestions();
                                                      });
}

// ---- dates --------------------------------------------------------------------------

void AddSalesLeadPage::pickDate(const QDate &first, const QDate &last, const std::optional<QDate> &held,
                                std::function<void(const QDate &)> set)
{
    QPointer<AddSalesLeadPage> self(this);
    // Opens on the date held so far, or on today. A held date outside the range also gives today:
    // a lead created last week, with yesterday and today to choose from, opens on today. The
    // ranges used here all contain today.
    QDate initial = held.value_or(QDate::currentDate());
    if (initial < first || initial > last)
        initial = QDate::currentDate();
    ui::showAutoFormatDatePicker(this, first, initial, last, [self, set](std::optional<QDate> d) {
        // Closing the calendar without a date leaves the old one in place.
        if (self && d)
            set(*d);
    });
}

void AddSalesLeadPage::setCreatedDate(const QDate &day)
{
    // The date is what the calendar opens on next time; the text in the field is what the request
    // sends.
    m_createdPicked = day;
    m_fields.value(QStringLiteral("leadDate"))->setText(englishDate(day, QString::fromLatin1(kDashDate)));
}

void AddSalesLeadPage::setNotifyDate(const QDate &day)
{
    // Kept in two forms as well: the date for the calendar, the text for the rules and the
    // request.
    m_notifyPicked = day;
    m_fields.value(QStringLiteral("leadNotify"))->setText(englishDate(day, QString::fromLatin1(kDashDate)));
}

void AddSalesLeadPage::setRevisitDate(const QDate &day)
{
    // Both forms go into LeadSession. leadFields() sends the session's text, and the field merely
    // mirrors it.
    LeadSession &s = LeadSession::instance();
    s.leadRevisitDate = day;
    s.controllerRevisitdate = englishDate(day, QString::fromLatin1(kDashDate));
    m_fields.value(QStringLiteral("leadRevisit"))->setText(s.controllerRevisitdate);
}

// ---- leaving, client form -----------------------------------------------------------

void AddSalesLeadPage::goBack()
{
    // In edit mode the details under the form close too.
    ui::Navigator::instance().popPage(this, addMode() ? QVariant() : QVariant(QStringLiteral("leave-details")));
}

void AddSalesLeadPage::openClientForm()
{
    // A project without a client form has an empty address, and the button then does nothing.
    if (m_args.clientAccess.isEmpty())
        return;
    ui::SystemOpener::open(QUrl(m_args.clientAccess));
}

// ---- SAVE ---------------------------------------------------------------------------

void AddSalesLeadPage::showRules(const LeadFormMessages &m)
{
    const QList<std::pair<const char *, QString>> rules{{"fullName", m.fullName}, {"phone", m.phone},       {"requirement", m.requirement},
                                                        {"flat", m.flat},         {"budget", m.budget},     {"source", m.source},
                                                        {"lostReason", m.lostReason}, {"interest", m.interest}, {"remark", m.remark},
                                                        {"notify", m.notify}};
    // Sets all ten messages each time, so those of rules now kept disappear. Each name has to be
    // one that withRule() filed in build(), since the label is used without a check.
    for (const auto &[name, message] : rules) {
        QLabel *l = m_rules.value(QString::fromLatin1(name));
        l->setText(message);
        l->setVisible(!message.isEmpty());
    }
}

// Checks the form and passes it on. The overlay goes up first, so each way out of a save has to
// take it down again: here after a broken rule, in addNewSalesLead() for the rest.
void AddSalesLeadPage::save()
{
    if (!m_save->isEnabled())
        return; // a save is on its way
    ui::LoadingOverlay::show(this);
    // The rules get plain copies of the texts, so checkLeadForm() needs no access to the widgets.
    LeadFormTexts t;
    const auto text = [this](const char *name) { return m_fields.value(QString::fromLatin1(name))->text(); };
    t.fullName = text("leadFullName");
    t.phone = text("leadPhone");
    t.requirement = text("leadBhk");
    t.flat = text("leadFlat");
    t.budget = text("leadBudget");
    t.source = text("leadSource");
    t.stage = text("leadStage");
    t.lostReason = text("leadLostReason");
    t.interest = text("leadInterest");
    t.remark = m_remark->toPlainText();
    t.notify = text("leadNotify");
    t.addMode = addMode();
    t.notifyOn = m_notifyOn;
    const LeadFormMessages m = checkLeadForm(t);
    // Runs before the decision, so a form that passes also loses its old messages.
    showRules(m);
    // A number reported as a duplicate stops the save even when every field is filled.
    if (!m.passes() || !m_duplicateNotice.isEmpty()) {
        ui::LoadingOverlay::hide(this);
        ui::MessageAlert::show(this, QStringLiteral("Please fill all mandatory field"));
        return;
    }
    addNewSalesLead();
}

// Collects the request from three sources: texts from the inputs, ids from m_ids, assignee and
// revisit date from LeadSession. Several choices go out twice, as the text shown and as the id
// behind it.
FormFields AddSalesLeadPage::leadFields() const
{
    const auto text = [this](const char *name) { return m_fields.value(QString::fromLatin1(name))->text(); };
    const auto id = [this](const char *key) { return m_ids.value(QString::fromLatin1(key)); };
    const LeadSession &s = LeadSession::instance();
    FormFields f;
    // The two tile questions are kept as texts and turned into codes here.
    f.set(QStringLiteral("buyer_type"), buyerTypeCode(m_ownerType));
    f.set(QStringLiteral("funding_type"), fundingTypeCode(m_fundingType));
    f.set(QStringLiteral("user_id"), formUser());
    f.set(QStringLiteral("project_id"), m_args.projectId);
    f.set(QStringLiteral("towar_id"), m_args.towarId);
    f.set(QStringLiteral("lead_buyer_name"), text("leadFullName"));
    f.set(QStringLiteral("lead_buyer_phone"), text("leadPhone"));
    f.set(QStringLiteral("lead_buyer_email_id"), text("leadEmail"));
    // Empty when a flat was picked; lead_buyer_flat then carries the choice.
    f.set(QStringLiteral("lead_requirement"), text("leadBhk"));
    f.set(QStringLiteral("lead_buyer_budget"), text("leadBudget"));
    f.set(QStringLiteral("lead_buyer_source"), text("leadSource"));
    f.set(QStringLiteral("lead_buyer_intrest"), id("lead_buyer_intrest"));
    // Remark and notify date have no row in edit mode, so they go out empty there.
    f.set(QStringLiteral("lead_buyer_comment"), addMode() ? m_remark->toPlainText() : QString());
    f.set(QStringLiteral("broker_id"), id("broker_id"));
    f.set(QStringLiteral("lead_buyer_flat"), id("lead_buyer_flat"));
    f.set(QStringLiteral("lead_source_manage"), id("lead_source_manage"));
    f.set(QStringLiteral("lead_closing_manager"), id("lead_closing_manager"));
    f.set(QStringLiteral("email_verify"), m_emailVerified);
    f.set(QStringLiteral("sms_verify"), m_phoneVerified);
    f.set(QStringLiteral("bank_name"), text("leadBankName"));
    f.set(QStringLiteral("bank_account_holder_name"), text("leadBankHolder"));
    f.set(QStringLiteral("bank_account_no"), text("leadBankAccount"));
    f.set(QStringLiteral("bank_ifsc"), text("leadBankIfsc"));
    f.set(QStringLiteral("bank_branch"), text("leadBankBranch"));
    f.set(QStringLiteral("lead_buyer_location"), text("leadCity"));
    f.set(QStringLiteral("lead_buyer_notify"), addMode() ? text("leadNotify") : QString());
    f.set(QStringLiteral("assignto_id"), s.leadAssignToId);
    f.set(QStringLiteral("ethinicity_id"), id("ethinicity_id"));
    // The same request serves new and existing leads: a new one sends an empty id, an existing one
    // its own.
    f.set(QStringLiteral("mst_sales_lead_id"),
          addMode() || !m_args.dataEdit ? QString() : m_args.dataEdit->mst_sales_lead_id.value_or(QString()));
    f.set(QStringLiteral("sub_source_id"), id("sub_source_id"));
    f.set(QStringLiteral("revisit_date"), s.controllerRevisitdate);
    f.set(QStringLiteral("location_id"), id("location_id"));
    f.set(QStringLiteral("lead_stage_id"), id("lead_stage_id"));
    f.set(QStringLiteral("lost_reason_id"), id("lost_reason_id"));
    f.set(QStringLiteral("area_range_name"), text("leadCarpetArea"));
    f.set(QStringLiteral("area_range_id"), id("area_range_id"));
    f.set(QStringLiteral("lead_buyer_budget_id"), id("lead_buyer_budget_id"));
    f.set(QStringLiteral("lead_buyer_source_id"), id("lead_buyer_source_id"));
    f.set(QStringLiteral("lead_buyer_region"), text("leadArea"));
    f.set(QStringLiteral("region_id"), id("region_id"));
    f.set(QStringLiteral("age"), text("leadAge"));
    // Taken from m_alternate, which typing keeps up to date.
    f.set(QStringLiteral("alternate_phone"), alternatePhoneText(m_alternate));
    f.set(QStringLiteral("nationality"), id("nationality"));
    f.set(QStringLiteral("campaign"), id("campaign"));
    f.set(QStringLiteral("current_owner"), id("current_owner"));
    f.set(QStringLiteral("current_configuration"), id("current_configuration"));
    f.set(QStringLiteral("pincode"), text("leadPincode"));
    f.set(QStringLiteral("lead_created_date"), text("leadDate"));
    return f;
}

void AddSalesLeadPage::addNewSalesLead()
{
    if (!hasUser()) {
        ui::LoadingOverlay::hide(this); // nobody signed in: nothing to send
        return;
    }
    QPointer<AddSalesLeadPage> self(this);
    // Naming the button in the options ties it to this request; save() tests its enabled state to
    // turn away a second press.
    ui::RequestRoad::post(
        this, kSalesLeadAdd, leadFields(), ui::RoadOptions::quiet().button(m_save),
        [self](const ResponseAddLeadDetailsResponse &) {
            if (!self)
                return;
            ui::LoadingOverlay::hide(self);
            // The page is left after OKAY, so the message is read before the form goes.
            ui::MessageAlert::single(self, QStringLiteral("Lead Added Successfully"), QStringLiteral("OKAY"), [self] {
                if (self)
                    self->goBack();
            });
        },
        [self](const ui::RoadFailure &) {
            // Whatever went wrong, the overlay goes and the form keeps its values.
            if (self)
                ui::LoadingOverlay::hide(self);
        });
}

} // namespace orvane::leads

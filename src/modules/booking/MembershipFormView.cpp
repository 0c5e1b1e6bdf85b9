/*
 * Collects the details of a membership booking and either reserves the flats at once or hands the
 * data to the payment terms screen. The constructor shows a waiting page and requests the flat
 * catalogue; the reply fills the members and builds the form, while a failure puts a retry panel
 * in its place. The values live in m_texts, keyed by row label, and the widgets mirror them, so
 * checks and requests read the map rather than the controls. Selected flats are held twice: as
 * flags in m_flatList, and as m_selectedFlatIds, which the checks and the reservation use.
 */
#include "modules/booking/MembershipFormView.h"

#include "core/FormFields.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/booking/BookingCalculation.h"
#include "modules/booking/FlatPicker.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/CalendarDateDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "modules/paymentterms/Paymentterms.h"
#include "modules/booking/BookingRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapAccessible.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QRegularExpressionValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QStackedWidget>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMembership, "orvane.booking.membership")

namespace orvane::booking {

namespace {

// Each label is at once the caption on screen, the key into m_texts, m_edits and m_dates, and the
// "memberRow" property by which eventFilter() recognises a tapped row. Rewording one here carries
// through, but a date label must keep "D.O.B" in it or be compared by name there, as the
// anniversary is, or its calendar no longer opens.
const QString kName = QStringLiteral("Member Name *");
const QString kDob = QStringLiteral("Member D.O.B *");
const QString kSpouse = QStringLiteral("Spouse Name");
const QString kSpouseDob = QStringLiteral("Spouse D.O.B");
const QString kChild1 = QStringLiteral("Child1");
const QString kChild1Dob = QStringLiteral("Child1 D.O.B");
const QString kChild2 = QStringLiteral("Child2");
const QString kChild2Dob = QStringLiteral("Child2 D.O.B");
const QString kFlats = QStringLiteral("Flat Number");
const QString kMobile = QStringLiteral("Mobile Number *");
const QString kEmail = QStringLiteral("Email *");
const QString kAnniversary = QStringLiteral("Anniversary Date");
const QString kResidential = QStringLiteral("Residential Address *");
const QString kCorrespondence = QStringLiteral("Correspondence Address *");
const QString kWeddingYear = QStringLiteral("Expected Wedding Year");
const QString kPeriod = QStringLiteral("Membership Period *");
const QString kAmount = QStringLiteral("Membership Amount *");
const QString kAadhar = QStringLiteral("Aadhar No. *");
const QString kRemark = QStringLiteral("Remark");

// Decides the control and its input rules in buildForm(): Line is free single-line text, Date a
// read-only line filled from the calendar, Flats a read-only block filled from the picker, Mobile
// a line limited to ten digits, and Block free multi-line text.
enum class RowKind { Line, Date, Flats, Mobile, Block };

// One row of the form; the label doubles as the key of its value, so it must be unique among the
// rows.
struct MemberRow {
    QString label, hint;
    RowKind kind;
};

const QList<MemberRow> &memberRows()
{
    // The order here is the order on screen. checkProblem() tests its fields in the same sequence,
    // so moving a row means moving its check too if the first message is to point at the topmost
    // gap.
    static const QList<MemberRow> rows = {
        {kName, QStringLiteral("Enter Member Name"), RowKind::Line},
        {kDob, QStringLiteral("Select Member Date of Birth"), RowKind::Date},
        {kSpouse, QStringLiteral("Enter Spouse Name"), RowKind::Line},
        {kSpouseDob, QStringLiteral("Select Spouse Date of Birth"), RowKind::Date},
        {kChild1, QStringLiteral("Enter Child1 Name"), RowKind::Line},
        {kChild1Dob, QStringLiteral("Select Child1 Date of Birth"), RowKind::Date},
        {kChild2, QStringLiteral("Enter Child2 Name"), RowKind::Line},
        {kChild2Dob, QStringLiteral("Select Child2 Date of Birth"), RowKind::Date},
        {kFlats, QStringLiteral("Enter Flat No"), RowKind::Flats},
        {kMobile, QStringLiteral("Enter mobile number"), RowKind::Mobile},
        {kEmail, QStringLiteral("Enter email address"), RowKind::Line},
        {kAnniversary, QStringLiteral("Select Anniversary Date"), RowKind::Date},
        {kResidential, QStringLiteral("Enter Residential Address"), RowKind::Block},
        {kCorrespondence, QStringLiteral("Enter Correspondence Address"), RowKind::Block},
        {kWeddingYear, QStringLiteral("Enter Expected Wedding Year"), RowKind::Line},
        {kPeriod, QStringLiteral("Enter Membership Period"), RowKind::Line},
        {kAmount, QStringLiteral("Enter Membership Amount"), RowKind::Line},
        {kAadhar, QStringLiteral("Enter Aadhar Number"), RowKind::Line},
        {kRemark, QStringLiteral("Enter Remark"), RowKind::Block},
    };
    return rows;
}

// Treats an absent value and an empty one alike, which lets callers compare or test the text
// without looking at the optional first.
QString memberText(const std::optional<QString> &v) { return v.value_or(QString()); }

// A plain decimal number ("10000", "12.5"): the GST row reads nothing else.
std::optional<double> plainDecimal(const QString &text)
{
    // Accepts an optional minus and digits with at most one point, so "12." and ".5" pass, while
    // "1,000", a leading currency sign or empty text give nullopt.
    static const QRegularExpression plain(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

} // namespace

bool isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(([^<>()[\\]\\\\.,;:\\s@\\\"]+(\\.[^<>()[\\]\\\\.,;:\\s@\\\"]+)*)|(\\\".+\\\"))@((\\[[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\])|(([a-zA-Z\\-0-9]+\\.)+[a-zA-Z]{2,}))$"));
    return pattern.match(text).hasMatch();
}

const QStringList &MembershipFormView::textLabels()
{
    // Built once from memberRows(), so a row added there shows up here without further work, in
    // the same order.
    static const QStringList labels = [] {
        QStringList l;
        for (const MemberRow &r : memberRows())
            l << r.label;
        return l;
    }();
    return labels;
}

MembershipFormView::MembershipFormView(const ProjectContext &context, const Arguments &args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(args)
{
    setObjectName(QStringLiteral("MembershipFormView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    layout->addWidget(bar);
    // The arrow and Escape close the form, loaded or not: a failed catalogue
    // load must not keep the user on its panel.
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut acts only while the focus is in this form or one of its children, so Escape
    // pressed in another page or window does not close it.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Escape clicks the back button instead of popping the page itself, which keeps a single way
    // out of the form.
    connect(escape, &QShortcut::activated, bar->backButton(), &QToolButton::click);
    m_stack = new QStackedWidget(this);
    auto *waiting = new QWidget(m_stack);
    auto *waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->addWidget(new ui::BusyAnimation(false, waiting), 0, Qt::AlignCenter);
    // The waiting page is added first and so holds index 0. fetchDefaultSalesMgtDropdown() returns
    // to it by that number, and the clean-up loops start at index 1 to leave it in place.
    m_stack->addWidget(waiting);
    layout->addWidget(m_stack, 1);
    fetchDefaultSalesMgtDropdown();
    // Prefilling writes members, not widgets; buildForm() later copies them into the controls. It
    // therefore has to be done before the catalogue reply is handled, or the form would come up
    // without the request's values.
    if (m_args.mode == QLatin1String("Reserve") && m_args.flatBuyerRequest)
        prefill();
}

QString MembershipFormView::title() const { return m_context.projectName.toUpper() + QStringLiteral(" BOOK A SALE"); }

void MembershipFormView::prefill()
{
    // The caller must have checked that flatBuyerRequest is set, as the constructor does; it is
    // dereferenced here without another test.
    const sales::FlatBuyerRequest &r = *m_args.flatBuyerRequest;
    // An absent or empty value leaves m_texts without an entry, so the field shows its hint and
    // the required-field checks still see it as missing.
    auto fill = [this](const QString &label, const std::optional<QString> &v) {
        if (!memberText(v).isEmpty())
            m_texts[label] = *v;
    };
    // "0" means Gold, and anything else, a missing flag included, means Silver. The reservation
    // and the payment terms entry write the same code back, so the three places must change
    // together.
    m_memberType = memberText(r.flag_investor) == QLatin1String("0") ? QStringLiteral("Gold") : QStringLiteral("Silver");
    fill(kRemark, r.flat_booking_remark);
    fill(kName, r.flat_buyer_name);
    fill(kEmail, r.flat_buyer_email);
    fill(kMobile, r.flat_buyer_number);
    // The area arrives as display text: "1,250 SqFt" loses its unit, comma and space and is read
    // as 1250. Text that still is no number counts as 0.
    m_flatAreaValue = parseNumber(withoutAll(memberText(r.flat_area), {u"SqFt", u",", u" "})).value_or(0);
    m_finishingTypeText = memberText(r.finshing_type) == QLatin1String("1") ? QStringLiteral("Raw") : QStringLiteral("Finished");
    // The amount is stripped to a bare number and formatted again for display. If it cannot be
    // read, the field is left empty rather than showing a wrong sum.
    if (const auto v = parseNumber(withoutAll(memberText(r.flat_value), {u"\u20B9", u",", u" "})))
        m_texts[kAmount] = currencyFormat(*v);
    // The GST is taken from the request as stored. Writing the amount into m_texts above does not
    // run amountChanged(), so this figure stands until the user edits the amount.
    m_gstValue = parseNumber(memberText(r.flat_gst_value)).value_or(0);
    fill(kAadhar, r.aadhar_no);
    if (memberText(r.flat_total_without_gst) != QLatin1String("0"))
        m_totalValue = parseNumber(memberText(r.flat_total_without_gst)).value_or(0);
    // The personal details come from the first member entry; further entries are not read. Without
    // one, these fields stay blank and the required ones among them must be filled in by hand.
    if (r.member_details && !r.member_details->isEmpty()) {
        const sales::MemberDetail &m = r.member_details->first();
        fill(kDob, m.member_dob);
        fill(kSpouse, m.spouse_name);
        fill(kSpouseDob, m.spouse_dob);
        fill(kChild1, m.child_name_1);
        fill(kChild1Dob, m.child_1_dob);
        fill(kChild2, m.child_name_2);
        fill(kChild2Dob, m.child_2_dob);
        fill(kAnniversary, m.wedding_aniversary);
        fill(kResidential, m.residential_address);
        fill(kCorrespondence, m.correspndence_address);
        fill(kWeddingYear, m.exprected_wedding_year);
        fill(kPeriod, m.member_ship_period);
    }
}

// ---- the catalogue ------------------------------------------------------

void MembershipFormView::fetchDefaultSalesMgtDropdown()
{
    // Back to the waiting page, which matters on a retry, when the failure panel is the page on
    // show.
    m_stack->setCurrentIndex(0);
    const bool reserve = m_args.mode == QLatin1String("Reserve") && m_args.flatBuyerRequest;
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    // The buyer id accompanies the request only when an existing reservation is being taken up;
    // otherwise the field is still sent, but empty.
    fields.set(QStringLiteral("buyer_id"), reserve ? memberText(m_args.flatBuyerRequest->flat_buyer_id) : QString());
    fields.set(QStringLiteral("gst_flag"), QStringLiteral("1"));
    // Exactly one of two roads leads on from here: applyFlatList() stores the reply and builds the
    // form, or loadFailed() shows the reason with a way to try again.
    ui::RequestRoad::post(
        this, kGetFlatListByProject, fields, ui::RoadOptions::quiet(),
        [this](const ResponseGetFlatListByProject &r) { applyFlatList(r); },
        [this](const ui::RoadFailure &f) { loadFailed(ui::RequestRoad::failureText(f)); });
}

void MembershipFormView::loadFailed(const QString &why)
{
    // A failed load offers "Retry" instead of an indicator that never ends.
    QPushButton *retry = nullptr;
    QWidget *panel = ui::loadFailurePanel(why, m_stack, &retry);
    // Clears whatever stands above the waiting page, so repeated failures do not pile up panels.
    // removeWidget() takes a page out of the stack without deleting it, hence the separate
    // deleteLater(), which waits for the event loop and so does not destroy a widget that may
    // still be handling an event.
    while (m_stack->count() > 1) {
        QWidget *old = m_stack->widget(1);
        m_stack->removeWidget(old);
        old->deleteLater();
    }
    m_stack->addWidget(panel);
    m_stack->setCurrentWidget(panel);
    // The retry runs the same request again, so a second failure comes back here and a success
    // replaces this panel with the form.
    connect(retry, &QPushButton::clicked, this, [this] { fetchDefaultSalesMgtDropdown(); });
}

void MembershipFormView::applyFlatList(const ResponseGetFlatListByProject &r)
{
    // The order matters from here on: the catalogue is stored, then the flags are set on the
    // stored copy, then the ids and area are drawn from those flags, and last the form is built
    // from the result.
    m_flatList = r.flat_list;
    m_percentages = r.percentagate;
    // Flats handed in by the opener are ticked on top of those the server already flagged, and the
    // field lists both kinds in catalogue order. Without an id list the flat text is left as it
    // is.
    if (m_args.flatNoIds) {
        QStringList names;
        for (FlatList &f : m_flatList) {
            if (m_args.flatNoIds->contains(memberText(f.flat_id)))
                f.isSelected = true;
            if (f.isSelected.value_or(false))
                names << memberText(f.inventry_flat_name);
        }
        m_texts[kFlats] = names.join(QStringLiteral(", "));
    }
    m_added.clear();
    m_oneTime.clear();
    // Entry 0 goes to m_added and each later one to m_oneTime: with three entries, the first fills
    // m_added and the other two are joined in m_oneTime. Both lists are emptied above so that
    // another load would not double the charges.
    for (int g = 0; g < r.custom_charges.size(); ++g)
        (g == 0 ? m_added : m_oneTime) << r.custom_charges.at(g);
    // A reservation keeps the ids stored in the request, and the area stays as prefill() read it.
    // In modes other than the two handled here neither is touched, and they are set when the flat
    // picker closes.
    if (m_args.mode == QLatin1String("Reserve") && m_args.flatBuyerRequest) {
        m_selectedFlatIds.clear();
        for (const auto &f : m_args.flatBuyerRequest->selected_flat.value_or(QList<FlatList>{}))
            m_selectedFlatIds << memberText(f.flat_id);
    } else if (m_args.mode == QLatin1String("InventoryNew")) {
        // The flats chosen on the inventory count as chosen, as if the picker had been closed.
        m_flatAreaValue = 0;
        m_selectedFlatIds.clear();
        for (const FlatList &f : std::as_const(m_flatList)) {
            if (!f.isSelected.value_or(false))
                continue;
            m_flatAreaValue += parseNumber(memberText(f.flat_area)).value_or(0);
            m_selectedFlatIds << memberText(f.flat_id);
        }
    }
    m_loaded = true;
    buildForm();
}

// ---- the form -----------------------------------------------------------

void MembershipFormView::buildForm()
{
    // The map must hold no pointer to controls of an earlier page, since that page is deleted
    // further down; it is refilled row by row as the new controls are made.
    m_edits.clear();
    auto *page = new QWidget(m_stack);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(24, 16, 24, 16);
    rows->setSpacing(10);
    // Captures the local layout and body by reference, so it may be used only while buildForm()
    // runs. The fixed caption width lines the controls up in one column, and the GST row below
    // repeats the same 230.
    auto addRow = [&](const QString &label, QWidget *control) {
        auto *line = new QHBoxLayout;
        auto *caption = ui::plainLabel(label, body);
        caption->setFixedWidth(230);
        ui::setLook(caption, ui::Look().font(15));
        ui::TapAccessible::nameByCaption(caption, control, label);
        line->addWidget(caption, 0, Qt::AlignTop);
        line->addWidget(control, 1);
        rows->addLayout(line);
    };

    auto *types = new QWidget(body);
    auto *typesLayout = new QHBoxLayout(types);
    typesLayout->setContentsMargins(0, 0, 0, 0);
    m_gold = new QRadioButton(QStringLiteral("Gold"), types);
    m_silver = new QRadioButton(QStringLiteral("Silver"), types);
    auto *group = new QButtonGroup(types);
    group->addButton(m_gold);
    group->addButton(m_silver);
    (m_memberType == QLatin1String("Gold") ? m_gold : m_silver)->setChecked(true);
    // Listening to Gold alone is enough, because the group is exclusive: choosing Silver unchecks
    // Gold, and toggled(false) stores "Silver". The initial choice is set before this connection,
    // so it does not write the member back.
    connect(m_gold, &QRadioButton::toggled, this, [this](bool on) { m_memberType = on ? QStringLiteral("Gold") : QStringLiteral("Silver"); });
    typesLayout->addWidget(m_gold);
    typesLayout->addWidget(m_silver);
    typesLayout->addStretch();
    addRow(QStringLiteral("Membership Type"), types);

    for (const MemberRow &row : memberRows()) {
        const QString label = row.label;
        QWidget *control = nullptr;
        if (row.kind == RowKind::Block || row.kind == RowKind::Flats) {
            auto *edit = new QPlainTextEdit(body);
            edit->setPlaceholderText(row.hint);
            // The stored text goes in before textChanged is connected, so filling the field does
            // not count as an edit.
            edit->setPlainText(m_texts.value(label));
            edit->setFixedHeight(76);
            if (row.kind == RowKind::Flats) {
                edit->setReadOnly(true);
                // In a QPlainTextEdit the mouse events reach the viewport, not the edit itself, so
                // the filter has to sit there. The viewport has no "memberRow" property, which is
                // why eventFilter() looks at its parent.
                edit->viewport()->installEventFilter(this);
                // One to six lines high, as many as the chosen flats' names take.
                auto fit = [edit](const QSizeF &size) {
                    // A plain text document reports its height in lines, not pixels. Three lines
                    // of names give three line spacings plus margins and frame; nine are cut to
                    // six, and the scroll bar then appears for the rest.
                    const int lines = std::clamp(int(size.height()), 1, 6);
                    edit->setVerticalScrollBarPolicy(int(size.height()) > 6 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
                    const int height = lines * edit->fontMetrics().lineSpacing() + 2 * int(edit->document()->documentMargin())
                                       + 2 * edit->frameWidth() + 4;
                    edit->setFixedHeight(height);
                    // The row around the field (with its arrow) grows and shrinks with it.
                    if (QWidget *frame = edit->parentWidget(); frame && frame->objectName() == QLatin1String("flatNumberRow"))
                        frame->setFixedHeight(height);
                };
                connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, edit, fit);
                // Sizes the field for the text it already holds, since the signal reports later
                // changes only. The field still sits directly in the body here, so the part of
                // fit() that resizes the surrounding row finds nothing yet; that row copies the
                // height when it is made.
                fit(edit->document()->documentLayout()->documentSize());
            } else {
                // textChanged also fires on setPlainText(), and setText() relies on this: for a
                // block it changes the control and leaves it to this handler to update m_texts.
                connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, label] { m_texts[label] = edit->toPlainText(); });
            }
            control = edit;
        } else {
            auto *edit = new QLineEdit(body);
            edit->setPlaceholderText(row.hint);
            edit->setText(m_texts.value(label));
            if (row.kind == RowKind::Mobile) {
                edit->setMaxLength(10);
                // Zero to ten digits are allowed, so the field can be emptied and typed into step
                // by step. That the number is complete is tested in checkProblem().
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), edit));
            }
            if (row.kind == RowKind::Date) {
                // No typing, so no edit handler either: pickDate() writes both the text and
                // m_texts for these rows.
                edit->setReadOnly(true);
                edit->installEventFilter(this);
            } else {
                // textEdited reports the user's edits but not setText(), so filling the field from
                // code does not recalculate the GST. The text must be stored before
                // amountChanged(), which reads the amount from m_texts.
                connect(edit, &QLineEdit::textEdited, this, [this, label](const QString &t) {
                    m_texts[label] = t;
                    if (label == kAmount)
                        amountChanged();
                });
            }
            control = edit;
        }
        // The label travels with the control, so one event filter can serve the tappable rows
        // without knowing the widgets.
        control->setProperty("memberRow", label);
        m_edits.insert(label, control);
        if (row.kind == RowKind::Flats) {
            // The field with its down-arrow; a tap on either opens the flat picker.
            auto *frame = new QWidget(body);
            frame->setObjectName(QStringLiteral("flatNumberRow"));
            // setFixedHeight() sets the minimum and the maximum alike, so the minimum already
            // gives the final height before any layout has run.
            frame->setFixedHeight(control->minimumHeight()); // the field's own fixed height
            auto *h = new QHBoxLayout(frame);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(4);
            control->setParent(frame);
            h->addWidget(control, 1);
            auto *arrow = new QLabel(frame);
            arrow->setObjectName(QStringLiteral("flatNumberArrow"));
            arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-down"), 20, Qt::black));
            // The arrow carries the same label as the field, so a tap on it takes the same path
            // through eventFilter().
            arrow->setProperty("memberRow", label);
            arrow->installEventFilter(this);
            h->addWidget(arrow, 0, Qt::AlignVCenter);
            addRow(label, frame);
            // The wrapped row has been added with its frame; falling through would add the bare
            // control a second time and pull it out of that frame.
            continue;
        }
        addRow(label, control);
    }
    // The GST label and amount are created empty and get their text at the end of buildForm();
    // afterwards amountChanged() refreshes the amount.
    m_gstLabel = ui::plainLabel(QString(), body);
    m_gstAmount = new QLabel(body);
    m_gstAmount->setObjectName(QStringLiteral("gstValue"));
    auto *gstLine = new QHBoxLayout;
    m_gstLabel->setFixedWidth(230);
    gstLine->addWidget(m_gstLabel);
    gstLine->addWidget(m_gstAmount, 1);
    rows->addLayout(gstLine);
    rows->addStretch();
    scroll->setWidget(body);
    pageLayout->addWidget(scroll, 1);

    auto *divider = new QFrame(page);
    divider->setFrameShape(QFrame::HLine);
    pageLayout->addWidget(divider);
    m_total = new QLabel(page);
    m_total->setContentsMargins(24, 8, 24, 8);
    ui::setLook(m_total, ui::Look().font(16, 600));
    pageLayout->addWidget(m_total);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    // Square black bars with semi-bold captions; grey while the reservation is sent.
    const ui::ButtonShape shape = ui::ButtonShape().tall(0).plainWidth().corners(-1).pad(-1, -1)
                                      .caption(0, ui::Theme::Weight::SemiBold)
                                      .whenDisabled(ui::Role::MembershipButtonDisabled, ui::Role::OnPrimary);
    // Kept as a member because the reservation request is given this button to act on while it is
    // under way.
    m_reserve = new ui::PrimaryButton(QStringLiteral("RESERVE"), page, [this] { reserve(); }, shape);
    m_proceed = new ui::PrimaryButton(QStringLiteral("PROCEED"), page, [this] { proceed(); }, shape);
    for (QPushButton *b : {m_reserve, m_proceed}) {
        b->setMinimumHeight(48);
        buttons->addWidget(b, 1);
    }
    pageLayout->addLayout(buttons);

    // The failure panel or an older form goes only once the new page is complete; the waiting page
    // at index 0 stays for the next load.
    while (m_stack->count() > 1) {
        QWidget *old = m_stack->widget(1);
        m_stack->removeWidget(old);
        old->deleteLater();
    }
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    // A percentage of "18" reads "GST Value (18%)"; without percentages from the server the number
    // is simply left out.
    m_gstLabel->setText(QStringLiteral("GST Value (") + (m_percentages ? memberText(m_percentages->gst_per) : QString()) + QStringLiteral("%)"));
    m_gstAmount->setText(currencyFormat(m_gstValue));
    m_total->setText(QStringLiteral("Total Value (Excl. G.S.T) : ") + currencyFormat(m_totalValue));
}

bool MembershipFormView::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on release, with whichever mouse button; other events go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        // A watched widget without the property is taken for the viewport of the flat field, and
        // its parent, the edit, is asked instead. Date lines and the arrow carry the label
        // themselves.
        QObject *row = watched;
        if (auto *w = qobject_cast<QWidget *>(watched); w && !w->property("memberRow").isValid() && w->parentWidget())
            row = w->parentWidget();
        const QString label = row->property("memberRow").toString();
        // Returning true ends the event here, so the control does not handle the release as well.
        // A widget without a label gives an empty string, which matches neither case.
        if (label == kFlats) {
            openFlatPicker();
            return true;
        }
        if (label.contains(QLatin1String("D.O.B")) || label == kAnniversary) {
            openDatePicker(label);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString MembershipFormView::text(const QString &label) const { return m_texts.value(label); }

void MembershipFormView::setText(const QString &label, const QString &value)
{
    // Gives null for an unknown label or before the form is built; both casts then fail and the
    // value goes straight into the map, from which buildForm() takes it later.
    QWidget *w = m_edits.value(label);
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setFocus();
        line->selectAll();
        line->insert(value); // as typing would: filters and edits apply
        // Stores what the field accepted, not what was passed in, because the length limit or the
        // validator may have refused some of it.
        m_texts[label] = line->text();
        if (label == kAmount)
            amountChanged();
        return;
    }
    // The read-only flat field is passed over here, so for that label only the map changes; the
    // flat selection itself is not affected.
    if (auto *block = qobject_cast<QPlainTextEdit *>(w); block && !block->isReadOnly()) {
        block->setPlainText(value);
        return;
    }
    m_texts[label] = value;
}

void MembershipFormView::setMemberType(const QString &type)
{
    // The radio buttons exist only once the form is built. Checking one may already set
    // m_memberType through the toggled handler, but the assignment below is still needed for a
    // call made earlier, so that buildForm() picks the right button.
    if (m_gold && m_silver)
        (type == QLatin1String("Gold") ? m_gold : m_silver)->setChecked(true);
    m_memberType = type;
}

QString MembershipFormView::gstRowText() const { return m_gstAmount ? m_gstAmount->text() : QString(); }

void MembershipFormView::amountChanged()
{
    // Reset first, so an amount or percentage that cannot be read leaves 0 instead of the GST of
    // the previous amount. With "10000" and 18 percent the result is 10000 * 18 / 100 = 1800;
    // "10,000" is no plain decimal and gives 0.
    m_gstValue = 0;
    const auto amount = plainDecimal(m_texts.value(kAmount));
    const auto percent = m_percentages ? parseNumber(memberText(m_percentages->gst_per)) : std::nullopt;
    if (amount && percent)
        m_gstValue = *amount * *percent / 100;
    if (m_gstAmount)
        m_gstAmount->setText(currencyFormat(m_gstValue));
}

// ---- pickers --------------------------------------------------------------

void MembershipFormView::openDatePicker(const QString &label)
{
    // Opens on the day last picked in this row, or on today if none has been picked.
    const QDate initial = m_dates.value(label, QDate::currentDate());
    // Leaving the calendar without a day yields nullopt and changes nothing. The limits match
    // those in pickDate(), so a day the calendar offers is not turned down there.
    ui::CalendarDateDialog::show(this, QDate(1800, 1, 1), initial, QDate(2101, 1, 1), [this, label](std::optional<QDate> day) {
        if (day)
            pickDate(label, *day);
    });
}

void MembershipFormView::pickDate(const QString &label, const QDate &day)
{
    // Both limits are themselves allowed. They are tested again here because this method does not
    // depend on the calendar having been the caller.
    if (day < QDate(1800, 1, 1) || day > QDate(2101, 1, 1))
        return;
    if (m_dates.contains(label) && m_dates.value(label) == day)
        return;
    m_dates[label] = day;
    // Day first, with leading zeros: 5 March 1990 becomes "05-03-1990". This text is also what the
    // requests send, so changing the format changes the data and not just the display.
    m_texts[label] = day.toString(QStringLiteral("dd-MM-yyyy"));
    if (auto *line = qobject_cast<QLineEdit *>(m_edits.value(label)))
        line->setText(m_texts[label]);
}

void MembershipFormView::openFlatPicker()
{
    // The options are a snapshot of the flags at this moment. Their lines follow m_flatList one to
    // one, which is what allows the tapped line to be used as an index; the catalogue must not be
    // reordered while the dialog is open.
    ui::ChoiceDialog::Options options = flatPickerOptions(m_flatList);
    options.contentSize = QSize(500, 404);
    ui::ChoiceDialog::open(
        this, options,
        [this](ui::ChoiceDialog *, int line) {
            if (line < 0 || line >= m_flatList.size())
                return false;
            toggleFlat(line);
            // Hands the flat's new state back to the dialog, read after the toggle.
            return m_flatList.at(line).isSelected.value_or(false);
        },
        [this](const QString &) { closeFlatPicker(); });
}

void MembershipFormView::toggleFlat(int index)
{
    if (index < 0 || index >= m_flatList.size())
        return;
    // An unset flag counts as not chosen, so the first tap selects the flat. The names are rebuilt
    // from the whole list rather than patched, which keeps them in catalogue order whatever the
    // order of taps. The area and m_selectedFlatIds wait for closeFlatPicker().
    FlatList &flat = m_flatList[index];
    flat.isSelected = !flat.isSelected.value_or(false);
    QStringList names;
    for (const FlatList &f : std::as_const(m_flatList))
        if (f.isSelected.value_or(false))
            names << memberText(f.flat_name);
    m_texts[kFlats] = names.join(QStringLiteral(", "));
    // The new text changes the document size, and with it the height of the field and its row.
    if (auto *block = qobject_cast<QPlainTextEdit *>(m_edits.value(kFlats)))
        block->setPlainText(m_texts[kFlats]);
}

void MembershipFormView::closeFlatPicker()
{
    // Summed afresh from zero, so opening and closing the picker again does not add up: flats of
    // 650 and 720 give 1370 each time. A flat whose area cannot be read adds 0 but is still
    // chosen.
    m_flatAreaValue = 0;
    m_selectedFlatIds.clear();
    for (const FlatList &f : std::as_const(m_flatList)) {
        if (!f.isSelected.value_or(false))
            continue;
        m_flatAreaValue += parseNumber(memberText(f.flat_area)).value_or(0);
        m_selectedFlatIds << memberText(f.flat_id);
    }
}

// ---- checks and actions -------------------------------------------------

std::optional<QString> MembershipFormView::checkProblem() const
{
    // Reports the first problem from the top of the form down, or nullopt when the form may be
    // sent. Both buttons go through it, and each length or format test follows the test for empty,
    // so a blank field gets the simpler message.
    const auto t = [this](const QString &label) { return m_texts.value(label); };
    if (t(kName).isEmpty())
        return QStringLiteral("Please enter member name");
    if (t(kDob).isEmpty())
        return QStringLiteral("Please enter member date of birth");
    // Looks at the ids, not at the names shown in the field, because the ids are what the
    // reservation is built from.
    if (m_selectedFlatIds.isEmpty())
        return QStringLiteral("Please select flat no from a flat list.");
    if (t(kMobile).isEmpty())
        return QStringLiteral("Please enter mobile number.");
    // Typed numbers cannot exceed ten digits in this field, so for them this test amounts to
    // exactly ten.
    if (t(kMobile).size() < 10)
        return QStringLiteral("Mobile number should be 10 digit.");
    if (t(kEmail).isEmpty())
        return QStringLiteral("Please enter email address.");
    if (!isValidEmail(t(kEmail)))
        return QStringLiteral("Please enter valid email address format.");
    if (t(kResidential).isEmpty())
        return QStringLiteral("Please enter Residential Address.");
    if (t(kCorrespondence).isEmpty())
        return QStringLiteral("Please enter Correspondence Address.");
    if (t(kPeriod).isEmpty())
        return QStringLiteral("Please enter membership period.");
    if (t(kAmount).isEmpty())
        return QStringLiteral("Please enter membership amount.");
    if (t(kAadhar).isEmpty())
        return QStringLiteral("Please enter Aadhar No.");
    if (t(kAadhar).size() < 12)
        return QStringLiteral("Please enter valid Aadhar No.");
    return std::nullopt;
}

void MembershipFormView::reserve()
{
    if (const auto problem = checkProblem()) {
        ui::MessageAlert::show(this, *problem);
        return;
    }
    // Nothing is sent until the question is answered with yes; the request then reads the form's
    // values as they are at that moment.
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure, you want to reserve a flat?."), [this] { webServiceForReserveBooking(); });
}

void MembershipFormView::webServiceForReserveBooking()
{
    // One reservation at a time: a second YES while one runs sends nothing.
    if (m_reserving)
        return;
    // Turns the ids back into full records, in the order of the ids. The inner loop stops at the
    // first match, so a repeated catalogue entry is not sent twice, and an id missing from the
    // catalogue is dropped.
    QList<FlatList> flats;
    for (const QString &id : std::as_const(m_selectedFlatIds))
        for (const FlatList &f : std::as_const(m_flatList))
            if (memberText(f.flat_id) == id) {
                flats << f;
                break;
            }
    // The amount may carry display formatting from prefill(); "₹10,000" is sent as "10000".
    const QString amount = withoutAll(m_texts.value(kAmount), {u"\u20B9", u","});
    const bool reserveMode = m_args.mode == QLatin1String("Reserve") && m_args.flatBuyerRequest;
    const auto t = [this](const QString &label) { return m_texts.value(label); };
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("buyer_name"), t(kName));
    fields.set(QStringLiteral("flat_area"), QStringLiteral("1"));
    fields.set(QStringLiteral("rate_put"), QStringLiteral("1"));
    // The same bare amount serves as flat value here and as total value below; the GST is not
    // added in but sent in its own field.
    fields.set(QStringLiteral("flat_value"), amount);
    fields.set(QStringLiteral("flat_market_value"), QString());
    fields.set(QStringLiteral("brokerage_value"), QStringLiteral("0"));
    fields.set(QStringLiteral("sd_value"), QStringLiteral("0"));
    fields.set(QStringLiteral("gst_value"), doubleText(m_gstValue));
    fields.set(QStringLiteral("total_value"), amount);
    fields.set(QStringLiteral("finshing_type"), QStringLiteral("1"));
    fields.set(QStringLiteral("payment_term_type"), QStringLiteral("0"));
    fields.set(QStringLiteral("payment_term_json"), QString());
    fields.set(QStringLiteral("buyer_email"), t(kEmail));
    fields.set(QStringLiteral("buyer_number"), t(kMobile));
    fields.set(QStringLiteral("podium_id"), QString());
    fields.set(QStringLiteral("no_of_park"), QString());
    fields.set(QStringLiteral("flatList"), QString::fromUtf8(toJsonText(flats)));
    fields.set(QStringLiteral("flat_booking_status"), QStringLiteral("3"));
    fields.set(QStringLiteral("customer_charges"), QString());
    fields.set(QStringLiteral("flag_investor"), m_memberType == QLatin1String("Gold") ? QStringLiteral("0") : QStringLiteral("1"));
    fields.set(QStringLiteral("aadhar_no"), t(kAadhar));
    fields.set(QStringLiteral("pan_no"), QString());
    // A reservation taken up again names its buyer record; in other modes the id goes out empty.
    fields.set(QStringLiteral("flat_buyer_id"), reserveMode ? memberText(m_args.flatBuyerRequest->flat_buyer_id) : QString());
    fields.set(QStringLiteral("parkinglist"), QString());
    fields.set(QStringLiteral("broker_id"), QString());
    fields.set(QStringLiteral("broker_percentage"), QString());
    fields.set(QStringLiteral("flag_stump_cal"), QString());
    fields.set(QStringLiteral("lead_id"), QString());
    fields.set(QStringLiteral("flat_remark"), t(kRemark));
    fields.set(QStringLiteral("flat_funding_type"), QString());
    fields.set(QStringLiteral("member_dob"), t(kDob));
    fields.set(QStringLiteral("spouse_name"), t(kSpouse));
    fields.set(QStringLiteral("spouse_dob"), t(kSpouseDob));
    fields.set(QStringLiteral("child_name_1"), t(kChild1));
    fields.set(QStringLiteral("child_1_dob"), t(kChild1Dob));
    fields.set(QStringLiteral("child_name_2"), t(kChild2));
    fields.set(QStringLiteral("child_2_dob"), t(kChild2Dob));
    fields.set(QStringLiteral("wedding_aniversary"), t(kAnniversary));
    fields.set(QStringLiteral("residential_address"), t(kResidential));
    fields.set(QStringLiteral("correspndence_address"), t(kCorrespondence));
    fields.set(QStringLiteral("exprected_wedding_year"), t(kWeddingYear));
    fields.set(QStringLiteral("member_ship_period"), t(kPeriod));
    fields.set(QStringLiteral("member_aadhar_no"), t(kAadhar));
    // Set just before the request and cleared in both its callbacks. If either forgot to, the
    // guard at the top would block further reservations from this form.
    m_reserving = true;
    // A refusal keeps the form as it was, without a message.
    ui::RequestRoad::post(
        this, kSetFlatMemberBook, fields, ui::RoadOptions().button(m_reserve),
        [this](const ResponseMessageSuccess &) {
            m_reserving = false;
            ui::MessageAlert::show(this, QStringLiteral("Successfully updated your flat details."),
                                   [this] { ui::Navigator::instance().popPage(this); });
        },
        [this](const ui::RoadFailure &) { m_reserving = false; });
}

// The amount without rupee sign, commas and spaces, as the payment terms entry needs it: "₹
// 10,000" becomes "10000".
QString MembershipFormView::plainAmount() const { return withoutAll(m_texts.value(kAmount), {u"\u20B9", u",", u" "}); }

PaymentTermsView MembershipFormView::paymentTermsEntry() const
{
    const auto t = [this](const QString &label) { return m_texts.value(label); };
    QList<FlatList> flats;
    // Takes the flats by their flags, so they come in catalogue order.
    for (const FlatList &f : std::as_const(m_flatList))
        if (f.isSelected.value_or(false))
            flats << f;
    QList<CustomCharge> charges;
    // The chosen charges of both groups, as the server flagged them (the form
    // has no charge controls); an unchosen one-time charge is not billed.
    for (const auto *group : {&m_added, &m_oneTime})
        for (const CustomCharge &c : *group)
            if (c.selected.value_or(QString()) == QLatin1String("true"))
                charges << c;
    PaymentTermsView e;
    e.totalValue = plainAmount();                                    // 1
    e.arrCharges = sharedList(charges);                              // 2
    e.flatList = sharedList(flats);                                  // 3
    e.arrSelectedParkingList = sharedList<ParkingList>();            // 4
    e.buyerEmail = t(kEmail);                                        // 5
    e.ratePerSqft = 1;                                               // 6
    // The summed area of the flats goes in as a number, while the rate and the area text are fixed
    // at 1, so the amount entered stands as the value.
    e.flatAreaNumber = m_flatAreaValue;                              // 7
    e.buyerMobileNumber = t(kMobile);                                // 8
    e.buyerName = t(kName);                                          // 9
    e.flagInvestor = m_memberType == QLatin1String("Gold") ? QStringLiteral("0") : QStringLiteral("1"); // 10
    e.fundingType = QStringLiteral("Self Funding");                  // 12
    // Percentage and value are both "0" here; the GST worked out from the amount travels in
    // strGSTValue below.
    e.gstPercentage = QStringLiteral("0");                           // 13
    e.gstValue = QStringLiteral("0");                                // 14
    e.projectId = m_context.projectId;                               // 15
    e.projectName = m_context.projectName;                           // 16
    e.strBuyerID = m_args.strBuyerID;                                // 20
    // Filled by prefill(), so it reflects the finishing type of the request being taken up.
    e.strFinishingTypeSelected = m_finishingTypeText;                // 21
    e.flatArea = QStringLiteral("1");                                // 22
    e.flatValue = plainAmount();                                     // 23
    e.strGSTValue = doubleText(m_gstValue);                          // 24
    e.rateText = QStringLiteral("1");                                // 29
    e.strRemark = t(kRemark);                                        // 30
    e.strSDValue = QStringLiteral("0");                              // 31
    e.strStampDutyFlag = QStringLiteral("0");                        // 33
    e.towarId = m_context.towerId;                                   // 36
    // This form only ever books a membership: the inventory and the plot map
    // open it without the flag, and with "0" the preview would send the
    // membership as a flat sale, without its member values.
    e.memberShipform = QStringLiteral("1");
    // The member values are copied as text straight from the form. A new row needs a line here and
    // one in webServiceForReserveBooking(), since the two roads share no list of fields.
    e.member_dob = t(kDob);
    e.spouse_name = t(kSpouse);
    e.spouse_dob = t(kSpouseDob);
    e.child_name_1 = t(kChild1);
    e.child_1_dob = t(kChild1Dob);
    e.child_name_2 = t(kChild2);
    e.child_2_dob = t(kChild2Dob);
    e.wedding_aniversary = t(kAnniversary);
    e.residential_address = t(kResidential);
    e.correspndence_address = t(kCorrespondence);
    e.exprected_wedding_year = t(kWeddingYear);
    e.member_ship_period = t(kPeriod);
    e.member_aadhar_no = t(kAadhar);
    return e;
}

void MembershipFormView::proceed()
{
    // The same checks as for a reservation, but no question is asked, because nothing is sent from
    // here.
    if (const auto problem = checkProblem()) {
        ui::MessageAlert::show(this, *problem);
        return;
    }
    // If the screen cannot be opened, the form stays as it is and the failure goes to the log
    // alone.
    if (!ui::openScreen(paymentterms::PaymentTermsViewArgs{.entry = paymentTermsEntry()}))
        qCWarning(lcMembership) << "the payment terms are not available";
}

} // namespace orvane::booking

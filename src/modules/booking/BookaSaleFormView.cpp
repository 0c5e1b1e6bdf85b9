/*
 * Runs the entry form for booking a flat: buyer, flats, sale or lease figures, parking, charges,
 * broker and taxes, then reserving, rejecting or going on to the buyer step. Edits go into
 * m_texts, m_buyers and m_f; booking::recalculate works on m_f and showFigures writes the figures
 * back to the widgets. Changes of structure go through rebuild, which makes the form anew from
 * that state. In mode "Reserve Avail" the payment details must be applied before the flat list, so
 * a list that comes early waits in m_pendingFlatList.
 */
#include "modules/booking/BookaSaleFormView.h"

#include "core/FormFields.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/booking/FlatPicker.h"
#include "modules/booking/BookingRecords.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/ParkingPlacePicker.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/SalesDialog.h"
#include "ui/SalesKit.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/TapAccessible.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QButtonGroup>
#include <cmath>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::booking {

namespace {

// One fixed width for the captions keeps the fields to their right aligned in a single column.
constexpr int kCaptionWidth = 230;

// The fallback stands in for an absent value, not for an empty one: a present but empty text comes
// back empty even when the fallback is "0".
QString textOr(const std::optional<QString> &v, const QString &fallback = {}) { return v.value_or(fallback); }

// Flags are texts in these records. Exactly "true" counts as set, while "false", an empty text and
// an absent value all count as not set.
bool isTrue(const std::optional<QString> &v) { return v.value_or(QString()) == QLatin1String("true"); }

// A caption in the left column, with a red star for what the booking needs.
QLabel *captionLabel(const QString &text, bool required, QWidget *parent)
{
    auto *l = ui::richLabel(ui::markup(required ? QString(QStringLiteral("%1<span style='color:") + ui::Theme::css(ui::Role::Danger) + QStringLiteral("'> *</span>")) : QStringLiteral("%1"), text), parent);
    l->setFixedWidth(kCaptionWidth);
    ui::setLook(l, ui::Look().font(15).ink(ui::Role::Ink));
    return l;
}

// The outlined boxes that open a chooser (parking places, other charges).
ui::CardShape outlinedBox()
{
    return ui::CardShape().corners(4).noFillRule().outlined(ui::Role::SoftOutline);
}

// Reacts to the loss of keyboard focus of a field.
class FocusOutWatcher : public QObject {
public:
    // The watcher is made a child of the field it watches, so the two are destroyed together and
    // the callback cannot outlive the field.
    FocusOutWatcher(QObject *parent, std::function<void()> onFocusOut) : QObject(parent), m_onFocusOut(std::move(onFocusOut)) {}

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        // The callback runs before the field handles the event itself. The base class then returns
        // false, so the field still loses its focus in the normal way.
        if (e->type() == QEvent::FocusOut && m_onFocusOut)
            m_onFocusOut();
        return QObject::eventFilter(obj, e);
    }

private:
    std::function<void()> m_onFocusOut;
};

QString joined(const QStringList &names) { return names.join(QStringLiteral(", ")); }

// Cuts a typed count down to a whole number: "2.7" gives 2, and an empty or unreadable text gives
// 0, so that no parking place can be picked without a count.
int wholeCount(const QString &text)
{
    const auto n = parseNumber(text);
    return n ? int(*n) : 0;
}

} // namespace

// Sets up the pages and asks for the flat list, then fills the state according to the mode. Modes
// other than "Reserve Avail" show the form at once and are completed when the list arrives;
// "Reserve Avail" keeps the busy page until its payment details are there.
BookaSaleFormView::BookaSaleFormView(const ProjectContext &context, const Arguments &args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(args)
{
    static const QStringList kModes{"InventoryNew", "Reserve Avail", "Reserve", "Inventory"};
    // A mode that is not one of the four names becomes "BookNewSale", so the later comparisons
    // deal with five known texts.
    m_mode = kModes.contains(args.mode) ? args.mode : QStringLiteral("BookNewSale");
    // Both modes dereference the booking record in prefill further down, so a missing record is
    // replaced by an empty one here.
    if (!m_args.flatBuyerRequest && (m_mode == QLatin1String("Reserve") || m_mode == QLatin1String("Inventory")))
        m_args.flatBuyerRequest = sales::emptyFlatBuyerRequest();

    // The order of the pages matters, since they are chosen by index elsewhere: 0 is the busy
    // page, 1 the form and 2 the failure panel.
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(ui::busyPage(m_stack));
    auto *formPage = new QWidget(m_stack);
    auto *formLayout = new QVBoxLayout(formPage);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    m_scroll = new QScrollArea(formPage);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    formLayout->addWidget(m_scroll, 1);
    // The foot sits outside the scroll area, so the total and the two actions stay in view while
    // the form scrolls. buildForm refills it.
    m_foot = new QWidget(formPage);
    new QVBoxLayout(m_foot);
    m_foot->layout()->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(m_foot);
    m_stack->addWidget(formPage);
    m_stack->addWidget(new QWidget(m_stack)); // the failure panel
    m_bar = ui::pageFrame(this, title(), m_stack);

    // Set-up.
    FlatBuyerInfo first;
    // The caller's buyer list is shared through its pointer, not copied, so names edited here are
    // seen by whoever else holds that list. Without one, a new list starts with the name handed
    // in.
    first.buyer_name = m_args.buyerName;
    m_buyers = m_args.buyerContactDetails ? m_args.buyerContactDetails : std::make_shared<QList<FlatBuyerInfo>>(QList{first});
    // A booking without buyers hands an empty list: the form still has its first
    // buyer, whom the name, e-mail and mobile fields write into.
    if (m_buyers->isEmpty())
        m_buyers->append(first);
    if (!m_args.salesLeadId.isEmpty())
        m_leadId = m_args.salesLeadId;
    m_buyerIdArg = m_args.strBuyerID;
    // Asked for in all modes and before the branches below. In "Reserve Avail" this makes two
    // requests whose answers may come in either order, which the answer handler has to sort out.
    fetchDefaultSalesMgtDropdown();
    m_texts[QStringLiteral("remark")] = QString();
    // Returning here leaves m_loaded unset, so a call of rebuild does nothing until
    // applyPaymentDetails has filled the state.
    if (m_mode == QLatin1String("Reserve Avail")) {
        fetchBookingPaymentDetails();
        return;
    }
    if (!m_args.salesLeadBrokerName.isEmpty())
        m_texts[QStringLiteral("brokerName")] = m_args.salesLeadBrokerName;
    if (m_mode == QLatin1String("Reserve") || m_mode == QLatin1String("Inventory")) {
        // The record's GST percentage is taken too, so the general percentage of the flat list
        // does not replace it unless the record holds an empty text.
        prefill(*m_args.flatBuyerRequest, true);
    } else if (m_mode == QLatin1String("InventoryNew")) {
        // The flats were chosen before this screen opened. Their summed area arrives as a bare
        // text and gets the same " SqFt" ending that closeFlatPicker writes.
        m_f.selectedFlatIds = m_args.flatNoIds.value_or(QStringList());
        m_f.area = m_args.totalflatAreaCount + QStringLiteral(" SqFt");
    } else {
        if (!m_args.buyerName.isEmpty())
            m_texts[QStringLiteral("buyerName")] = m_args.buyerName;
        if (!m_args.emailId.isEmpty())
            m_texts[QStringLiteral("email")] = m_args.emailId;
        if (!m_args.mobileNumber.isEmpty())
            m_texts[QStringLiteral("mobile")] = m_args.mobileNumber;
    }
    // Opens the gate in rebuild; it has to be set before the call, or the busy page would stay.
    m_loaded = true;
    rebuild();
}

BookaSaleFormView::~BookaSaleFormView() = default;

QString BookaSaleFormView::title() const { return ui::projectTowerTitle(m_context.projectName, m_args.towarName); }

// Gives a copy, and an empty record where there is no booking, so callers can read its fields
// without testing for one.
FlatBuyerRequest BookaSaleFormView::record() const
{
    return m_args.flatBuyerRequest ? *m_args.flatBuyerRequest : FlatBuyerRequest{};
}

// Reserving is for sales: booking type "1" or a filled monthly lease rules it out. showFigures
// colours the button by this test and reserve repeats it.
bool BookaSaleFormView::reserveEnabled() const
{
    return m_f.bookingType != QLatin1String("1") && m_f.monthlyLease.isEmpty();
}

// Gives null for a row the current form doesn't have. The widgets are replaced by rebuild, so the
// pointer shouldn't be kept across one.
QLineEdit *BookaSaleFormView::field(const QString &name) const { return m_fields.value(name); }

// ---- loads ------------------------------------------------------------

void BookaSaleFormView::fetchDefaultSalesMgtDropdown()
{
    // The buyer's id goes along just for the two modes that work on a reserved booking; the others
    // send the field empty.
    const bool withBuyer = m_mode == QLatin1String("Reserve") || m_mode == QLatin1String("Reserve Avail");
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("buyer_id"), withBuyer ? m_args.flatbuyerid : QString());
    fields.set(QStringLiteral("gst_flag"), QStringLiteral("1"));
    ui::RequestRoad::post(
        this, kGetFlatListByProject, fields, ui::RoadOptions::quiet(),
        [this](const ResponseGetFlatListByProject &r) {
            // A reserved flat's list needs its booking record: after the payment details.
            if (m_mode == QLatin1String("Reserve Avail") && !m_paymentDetailsApplied) {
                // Parked until applyPaymentDetails takes it up. Applied now, it would look for the
                // booking's flats, broker and charges in a record that isn't there yet.
                m_pendingFlatList = r;
                return;
            }
            applyFlatList(r);
        },
        [this](const ui::RoadFailure &f) {
            if (f.kind == ui::RoadFailure::ServerError)
                updaterecords(); // an answer that refused still ends as the list's last step
        });
}

// Brings the stored booking for "Reserve Avail". It is also what Retry calls, so it first goes
// back to the busy page in place of the failure panel.
void BookaSaleFormView::fetchBookingPaymentDetails()
{
    m_stack->setCurrentIndex(0);
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("flat_buyer_id"), m_args.flatbuyerid);
    ui::RequestRoad::post(
        this, kGetBuyerPaymentsDetails, fields, ui::RoadOptions::quiet(),
        [this](const ResponseGetBuyerPaymentsDetails &r) {
            // applyPaymentDetails takes the first record without looking, so an empty list or an
            // empty first entry has to be turned away here and ends on the failure panel.
            if (r.flat_buyer_details.isEmpty() || !r.flat_buyer_details.first()) {
                // "0" without a booking record: nothing to fill the form with.
                paymentDetailsFailed(ui::RequestRoad::failureText(ui::RoadFailure{ui::RoadFailure::Unreadable, 200, {}, {}}));
                return;
            }
            applyPaymentDetails(r);
        },
        [this](const ui::RoadFailure &f) { paymentDetailsFailed(ui::RequestRoad::failureText(f)); });
}

// Swaps a new failure panel into page 2 and shows it. The panel carries its own Retry button,
// which starts the load again.
void BookaSaleFormView::paymentDetailsFailed(const QString &why)
{
    QPushButton *retry = nullptr;
    QWidget *panel = ui::loadFailurePanel(why, m_stack, &retry);
    // The old page is fetched before the insertion moves it to index 3. Removing it from the stack
    // does not delete it, hence the deleteLater; afterwards the stack has three pages again and
    // index 2 is still the failure panel.
    QWidget *old = m_stack->widget(2);
    m_stack->insertWidget(2, panel);
    m_stack->removeWidget(old);
    old->deleteLater();
    connect(retry, &QPushButton::clicked, this, [this] {
        fetchBookingPaymentDetails();
        // A flat list that has already arrived is still waiting and is used as it is; it is asked
        // for again when none is waiting.
        if (!m_pendingFlatList)
            fetchDefaultSalesMgtDropdown();
    });
    m_stack->setCurrentIndex(2);
}

// Turns the stored booking into the form's state and then applies a flat list that came earlier.
// The list may also come later, in which case the form is shown now and rebuilt at that point.
void BookaSaleFormView::applyPaymentDetails(const ResponseGetBuyerPaymentsDetails &r)
{
    m_args.flatBuyerRequest = r.flat_buyer_details.first();
    m_args.customCharges = r.custom_charges;
    // The GST percentage is left out here, so that applyFlatList can take it from the list's
    // percentages if none is set.
    prefill(*m_args.flatBuyerRequest, false);
    m_f.totalOtherCharges = 0;
    *m_buyers = r.buyer_contact_details;
    // The answer's buyers have just been written into the shared list. An empty answer still gets
    // one blank buyer, because the email and mobile fields write to index 0 without checking.
    if (m_buyers->isEmpty())
        m_buyers->append(FlatBuyerInfo{});
    m_f.selectedFlatIds = m_args.flatNoIds.value_or(QStringList());
    m_texts[QStringLiteral("brokerName")] = textOr(m_args.flatBuyerRequest->broker_name);
    // From here on a flat list is applied as soon as it arrives. Both flags must be set before
    // applyFlatList, whose closing rebuild would otherwise do nothing.
    m_paymentDetailsApplied = true;
    m_loaded = true;
    if (m_pendingFlatList) {
        // A copy is needed, because the reset on the next line destroys the stored answer while
        // applyFlatList works on a reference.
        const ResponseGetFlatListByProject list = *m_pendingFlatList;
        m_pendingFlatList.reset();
        applyFlatList(list); // rebuilds
        return;
    }
    rebuild();
}

// Copies a booking record into the form's state. Most values are taken if the record has a text
// for them, so an empty field doesn't wipe what the arguments brought; the widgets are not
// touched, and the caller rebuilds afterwards.
void BookaSaleFormView::prefill(const FlatBuyerRequest &rec, bool withGst)
{
    // An absent percentage becomes "0", which is not empty and therefore stays when the flat list
    // brings a general percentage.
    if (withGst)
        m_f.gstPercent = textOr(rec.flat_gst_percentage, QStringLiteral("0"));
    // The broker's name decides whether the record has a broker; the id and percentage are read
    // along with it.
    if (!textOr(rec.broker_name).isEmpty()) {
        m_brokerId = textOr(rec.broker_id_fk);
        m_texts[QStringLiteral("brokerPercent")] = textOr(rec.broker_percentage);
    }
    // The amount goes through a number, so it is shown in the form's own money format. Text that
    // cannot be read as money leaves the market value alone.
    if (!textOr(rec.flat_market_value).isEmpty())
        if (const auto v = moneyNumber(*rec.flat_market_value))
            m_f.marketValue = currencyFormat(*v);
    // The basis is 0 for the agreement value and 1 for the market value, the order of the rows in
    // tapStampDuty. A text that is no number gives 0.
    if (!textOr(rec.flag_stump_cal).isEmpty())
        m_f.stampDutyBasis = rec.flag_stump_cal->toInt();
    // Just "0" means an end buyer; an absent or different flag gives "Investor".
    // webServiceForReserveBooking writes the same flag back.
    m_buyerType = textOr(rec.flag_investor) == QLatin1String("0") ? QStringLiteral("End Buyer") : QStringLiteral("Investor");
    const QString funding = textOr(rec.flat_funding_type);
    // Anything other than "0" and "2", an absent value included, is shown as "Bank Funding", which
    // goes back to the server as "1".
    m_fundingType = funding == QLatin1String("0")   ? QStringLiteral("Self Funding")
                    : funding == QLatin1String("2") ? QStringLiteral("Sell to Asset")
                                                    : QStringLiteral("Bank Funding");
    // Stores a text under its field name if the record has one. The names must match those used in
    // buildForm and showFigures, or the value would not reach a field.
    auto take = [&](const char *name, const std::optional<QString> &v) {
        if (!textOr(v).isEmpty())
            m_texts[QString::fromLatin1(name)] = *v;
    };
    take("remark", rec.flat_booking_remark);
    take("buyerName", rec.flat_buyer_name);
    take("email", rec.flat_buyer_email);
    take("mobile", rec.flat_buyer_number);
    const QString area = textOr(rec.flat_area);
    m_f.area = area;
    // This is the caption alone. The matching catalogue entry, whose id is sent when reserving, is
    // looked up by applyFlatList once the list is known.
    m_finishingText = textOr(rec.finshing_type) == QLatin1String("1") ? QStringLiteral("Raw") : QStringLiteral("Finished");
    m_texts[QStringLiteral("finishing")] = m_finishingText;
    // The rate is kept as a plain number without the rupee sign, commas and spaces: "₹ 5,200"
    // becomes "5200".
    m_f.rate = withoutAll(textOr(rec.flat_rate_cal), {u"\u20B9", u",", u" "});
    if (const auto v = moneyNumber(textOr(rec.flat_value)))
        m_f.agreementValue = currencyFormat(*v);
    const QString parking = textOr(rec.no_of_parking);
    // An empty count and "0" both mean a booking without parking and leave the flag and the count
    // as they were.
    if (!parking.isEmpty() && parking != QLatin1String("0")) {
        m_f.includeParking = true;
        m_f.parkingCount = parking;
    }
    m_podiumId = textOr(rec.flat_id_fk);
    // These are the form's own copies of the booked places. They serve for the serial numbers
    // until applyFlatList swaps them for the podiums' records.
    m_selectedParkings.clear();
    for (const ParkingList &p : rec.parking_list.value_or(QList<ParkingList>()))
        m_selectedParkings << std::make_shared<ParkingList>(p);
    updateParkingNo();
    m_f.defaultGstValue = parseNumber(textOr(rec.flat_gst_value)).value_or(0);
    const QString stamp = textOr(rec.flat_stamp_duty_value);
    // The duty is kept twice: as a number for calculating and display, and as the record's text,
    // which is what reserving sends in sd_value.
    if (!stamp.isEmpty() && stamp != QLatin1String("0")) {
        m_f.stampDutyOn = true;
        m_f.stampDutyValue = parseNumber(stamp).value_or(0);
        m_f.stampDutyValueText = stamp;
    }
    const QString tds = textOr(rec.flat_tds_value);
    if (!tds.isEmpty() && tds != QLatin1String("0")) {
        m_f.tdsOn = true;
        m_f.tdsValue = parseNumber(tds).value_or(0);
    }
    const QString total = textOr(rec.flat_total_without_gst);
    if (!total.isEmpty() && total != QLatin1String("0"))
        m_f.totalValue = parseNumber(total).value_or(0);
}

// Merges the server's lists with what the booking and the arguments already chose. The order
// counts: lists first, then places, flats and charges are ticked, then the figures are calculated,
// and the rebuild comes last.
void BookaSaleFormView::applyFlatList(const ResponseGetFlatListByProject &r)
{
    // An answer without an error code reads as an empty text and so counts as a refusal; the form
    // is then redrawn with what it has.
    if (textOr(r.error_code) != QLatin1String("0")) {
        updaterecords();
        return;
    }
    readFields();
    const FlatBuyerRequest rec = record();
    m_f.bookingType = textOr(r.booking_type);
    const std::optional<Percentagate> pct = r.percentagate;
    // The general percentage fills a gap and doesn't overrule one that is set already. The floor
    // type may still replace it further down.
    if (m_f.gstPercent.isEmpty())
        m_f.gstPercent = pct ? textOr(pct->gst_per, QStringLiteral("0")) : QStringLiteral("0");
    m_averagePrice = textOr(r.average_price);
    m_finishing = r.finishing_book_list;
    m_podiums = r.podium_list;
    m_flats = r.flat_list;
    m_brokers = r.borker_list;
    // The lead brings its broker by name, so the company name is compared with the list to find
    // the percentage and the broker's record.
    if (!m_args.salesLeadBrokerName.isEmpty()) {
        for (const BorkerList &b : std::as_const(m_brokers)) {
            if (textOr(b.company_name) == m_args.salesLeadBrokerName) {
                m_texts[QStringLiteral("brokerPercent")] = textOr(b.brokerage_percent);
                m_selectedBroker = b;
            }
        }
    }
    m_f.percentages = pct;
    // The sum is the figure after the slash beside the parking count: podiums with 3 and 2 places
    // available give "/ 5". Text that is no number adds 0.
    m_availableParking = 0;
    for (const PodiumList &p : std::as_const(m_podiums))
        m_availableParking += p.available.toInt();
    // The chosen places become the podiums' own records.
    QList<sales::ParkingSlot> relinked;
    // Places are matched by id and replaced by the podium's shared record, so that a tick set in
    // the picker and the one kept here are the same object. tapSlot relies on this when it removes
    // a place by its pointer. A place that no podium lists drops out.
    for (const sales::ParkingSlot &chosen : std::as_const(m_selectedParkings))
        for (const PodiumList &p : std::as_const(m_podiums))
            for (const sales::ParkingSlot &slot : p.parking_list)
                if (slot && slot->mst_parking_id == chosen->mst_parking_id) {
                    slot->selected = QStringLiteral("true");
                    relinked << slot;
                }
    m_selectedParkings = relinked;
    if (!m_flats.isEmpty()) {
        // The booking's flats are ticked by id, so the flat picker opens with them marked.
        QStringList recordIds;
        for (const FlatList &f : rec.selected_flat.value_or(QList<FlatList>()))
            recordIds << textOr(f.flat_id);
        for (FlatList &f : m_flats)
            if (recordIds.contains(textOr(f.flat_id)))
                f.isSelected = true;
        // Flats handed over by the screen before are ticked in addition to those of the record,
        // and the names shown cover both.
        if (m_args.flatNoIds) {
            const QStringList &ids = *m_args.flatNoIds;
            for (FlatList &f : m_flats) {
                if (!ids.contains(textOr(f.flat_id)))
                    continue;
                f.isSelected = true;
                // The floor type is taken over for a single flat, as several flats may differ in
                // it. It selects the GST percentage below.
                if (ids.size() == 1)
                    m_args.floor_type_id = textOr(f.floor_type_id);
            }
            QStringList names;
            for (const FlatList &f : std::as_const(m_flats))
                if (f.isSelected.value_or(false))
                    names << textOr(f.inventry_flat_name);
            m_texts[QStringLiteral("flatNumbers")] = joined(names);
            // One flat of floor type "1" takes commertial_percentage and one of type "6"
            // residential_percentage, replacing the percentage set so far. With a
            // commertial_percentage of "12" the GST field shows 12; with two flats the earlier
            // percentage stays.
            if (ids.size() == 1 && m_args.floor_type_id == QLatin1String("1"))
                m_f.gstPercent = pct ? textOr(pct->commertial_percentage, QStringLiteral("0")) : QStringLiteral("0");
            else if (ids.size() == 1 && m_args.floor_type_id == QLatin1String("6"))
                m_f.gstPercent = pct ? textOr(pct->residential_percentage, QStringLiteral("0")) : QStringLiteral("0");
        }
    }
    // Finds the catalogue entry for the booking's finishing id. The test for a present id keeps an
    // entry without an id from matching a booking without one.
    for (const FinishingBookList &fin : std::as_const(m_finishing))
        if (rec.finshing_type && fin.mst_finishing_id == rec.finshing_type)
            m_selectedFinishing = fin;
    m_added.clear();
    m_oneTime.clear();
    // Group 0 holds the charges added to the flat's value, and later groups are gathered as
    // one-time charges. Each charge gets its own shared object, which the dialog's rows and m_f
    // then work on together.
    for (int g = 0; g < r.custom_charges.size(); ++g)
        for (const CustomCharge &c : r.custom_charges.at(g))
            (g == 0 ? m_added : m_oneTime) << std::make_shared<CustomCharge>(c);
    if (m_mode == QLatin1String("Reserve") || m_mode == QLatin1String("Inventory") || m_mode == QLatin1String("Reserve Avail")) {
        // For an existing booking the record's flats replace the ids from the arguments, even if
        // the record names none.
        m_f.selectedFlatIds.clear();
        const QList<FlatList> chosen = rec.selected_flat.value_or(QList<FlatList>());
        // The names shown are replaced if the record has flats; otherwise the text set above
        // stays.
        if (!chosen.isEmpty()) {
            QStringList names;
            for (const FlatList &f : chosen) {
                names << textOr(f.flat_name);
                m_f.selectedFlatIds << textOr(f.flat_id);
            }
            m_texts[QStringLiteral("flatNumbers")] = joined(names);
        }
        // The broker of the booking comes after the lead's broker, so its name and percentage win
        // where both exist.
        if (!textOr(rec.broker_name).isEmpty()) {
            m_brokerId = textOr(rec.broker_id_fk);
            m_texts[QStringLiteral("brokerName")] = textOr(rec.broker_name);
            m_texts[QStringLiteral("brokerPercent")] = textOr(rec.broker_percentage);
        }
        const CustomChargeGroups groups = rec.custom_charges.value_or(CustomChargeGroups());
        if (!groups.isEmpty()) {
            m_f.totalOtherCharges = 0;
            // Charges of the booking are matched by charges_id against the charges added to the
            // flat's value. A match is ticked and takes the booked amount over the catalogue's.
            for (const QList<CustomCharge> &group : groups)
                for (const CustomCharge &c : group)
                    for (const auto &mine : std::as_const(m_added))
                        if (mine->charges_id == c.charges_id) {
                            mine->selected = QStringLiteral("true");
                            mine->value = c.value;
                        }
        }
    }
    if (m_args.customCharges) {
        const CustomChargeGroups &given = *m_args.customCharges;
        // Charges handed over as arguments or payment details are matched by their own id instead.
        // value() gives an empty group where the list is shorter, so a single group is fine.
        for (const CustomCharge &c : given.value(0))
            for (const auto &mine : std::as_const(m_added))
                if (mine->id == c.id)
                    mine->selected = QStringLiteral("true");
        for (const CustomCharge &c : given.value(1))
            for (const auto &mine : std::as_const(m_oneTime))
                if (mine->id == c.id) {
                    // A one-time charge takes over its amount and its total as well as the tick,
                    // while the first group takes the tick and keeps its amount.
                    mine->selected = QStringLiteral("true");
                    mine->value = c.value;
                    mine->total_value = c.total_value;
                }
    }

    m_f.flats = m_flats;
    // m_f holds plain pointers into the shared charges of m_added and m_oneTime. Whoever refills
    // those lists must refill these too, or they would point at deleted charges.
    m_f.addedCharges.clear();
    m_f.oneTimeCharges.clear();
    for (const auto &c : std::as_const(m_added))
        m_f.addedCharges << c.get();
    for (const auto &c : std::as_const(m_oneTime))
        m_f.oneTimeCharges << c.get();
    m_f.selectedParkingCount = int(m_selectedParkings.size());
    // Flats, ticks, percentages and the parking count have to be in place by now, since the
    // calculation reads them from m_f.
    booking::recalculate(m_f);
    // The booking's broker is matched by company name, so the broker picker opens with that line
    // marked.
    for (const BorkerList &b : std::as_const(m_brokers)) {
        if (!textOr(rec.broker_name).isEmpty() && textOr(b.company_name) == textOr(rec.broker_name))
            m_selectedBroker = b;
    }
    updateParkingNo();
    updaterecords(); // rebuilds
}

// ---- figures ------------------------------------------------------------

void BookaSaleFormView::readFields()
{
    // The widgets write m_texts and m_f as they change; nothing to pull.
    m_f.selectedParkingCount = int(m_selectedParkings.size());
    // m_flats and the copy in m_f are separate values, so a flat ticked in the picker reaches the
    // calculation through this line. That is why the method runs before booking::recalculate.
    m_f.flats = m_flats;
}

// Updates the figures in the widgets that exist, without a rebuild, so the field being edited and
// its focus survive. If rows have to appear or go, rebuild is needed.
void BookaSaleFormView::recalculate()
{
    readFields();
    booking::recalculate(m_f);
    showFigures();
}

// The names of the ticked charges are worked out first, because rebuild writes them into the
// "Other Charges" box.
void BookaSaleFormView::updaterecords()
{
    m_otherChargeNames = chosenChargeNames(m_f);
    rebuild();
}

// Writes the state into the current form. It may be called at any time, as rows and labels that
// the form lacks are skipped.
void BookaSaleFormView::showFigures()
{
    auto put = [this](const QString &name, const QString &text) {
        // A field that already shows the text is left alone, since setting it again would move the
        // cursor of someone typing. The blocker keeps the change from raising the field's signals.
        if (QLineEdit *e = m_fields.value(name); e && e->text() != text) {
            const QSignalBlocker block(e);
            e->setText(text);
        }
    };
    put(QStringLiteral("area"), m_f.area);
    put(QStringLiteral("rate"), m_f.rate);
    put(QStringLiteral("agreement"), m_f.agreementValue);
    put(QStringLiteral("market"), m_f.marketValue);
    put(QStringLiteral("yearly"), m_f.yearlyLease);
    put(QStringLiteral("monthly"), m_f.monthlyLease);
    put(QStringLiteral("gstPercent"), m_f.gstPercent);
    put(QStringLiteral("parkingCount"), m_f.parkingCount);
    put(QStringLiteral("otherCharges"), m_f.totalOtherChargesText);
    // These names are the keys under which buildForm registers its fields. For an end buyer there
    // is no "buyerName" field and the entry is passed over.
    for (const char *name : {"buyerName", "email", "mobile", "flatNumbers", "finishing", "brokerName", "brokerPercent"})
        put(QString::fromLatin1(name), m_texts.value(QString::fromLatin1(name)));
    if (m_total)
        m_total->setText(currencyFormat(m_f.totalValue));
    // Rounding to two places is for display; m_f.gstValue keeps its full precision for later sums.
    if (m_gstAmount)
        m_gstAmount->setText(currencyFormat(roundHalfUp(m_f.gstValue, 2)));
    // The amount stays in m_f while the box is off, so the label has to be emptied by the flag,
    // not by the value. TDS works the same way.
    if (m_stampAmount)
        m_stampAmount->setText(m_f.stampDutyOn ? currencyFormat(m_f.stampDutyValue) : QString());
    if (m_tdsAmount)
        m_tdsAmount->setText(m_f.tdsOn ? currencyFormat(m_f.tdsValue) : QString());
    if (m_reserve) {
        // The button is greyed by colour and remains clickable, which is why reserve tests the
        // same condition before it does anything.
        const bool on = reserveEnabled();
        // Greyed until the booking may be reserved, and the same while it is sent.
        const ui::Role fill = on ? ui::Role::Primary : ui::Role::FaintInk;
        ui::setLook(m_reserve, ui::PrimaryButton::look(ui::ButtonShape().corners(-1).pad(-1, -1).caption(17)
                                                           .roles(fill, ui::Role::OnPrimary).whenDisabled(fill, ui::Role::OnPrimary)));
    }
    // Counts what is typed against the ten digits the field accepts: seven digits show "7/10".
    if (m_mobileCounter)
        m_mobileCounter->setText(QStringLiteral("%1/10").arg(m_texts.value(QStringLiteral("mobile")).size()));
}

// Makes the text of serial numbers from the chosen places, "P1, P2" for two of them. The label
// exists while parking is included; otherwise the text waits for the next rebuild.
void BookaSaleFormView::updateParkingNo()
{
    QStringList serials;
    for (const sales::ParkingSlot &s : std::as_const(m_selectedParkings))
        serials << textOr(s->parking_serial_no);
    m_parkingNumbers = joined(serials);
    if (m_parkingNumbersLabel)
        m_parkingNumbersLabel->setText(m_parkingNumbers);
}

// ---- the screen -----------------------------------------------------------

void BookaSaleFormView::rebuild()
{
    // Before the first data is in, a call is ignored and the busy page stays up.
    if (!m_loaded)
        return;
    // The position is read before the old form goes and set again afterwards, so a tick far down
    // doesn't throw the user back to the top.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // takeWidget hands the form over to this method, which must then dispose of it.
    QWidget *old = m_scroll->takeWidget();
    // The pointers are dropped before the new form is built, so that nothing writes into widgets
    // about to be deleted; rows missing from the new form stay null.
    m_fields.clear();
    m_total = m_gstAmount = m_stampAmount = m_tdsAmount = m_otherNames = m_parkingNumbersLabel = m_mobileCounter = nullptr;
    m_reserve = m_proceed = nullptr;
    m_remark = nullptr;
    if (old) {
        // Deletion is put off to the event loop because rebuild is often called from the click of
        // a button inside this very form.
        old->hide();
        old->deleteLater();
    }
    QWidget *form = buildForm();
    m_scroll->setWidget(form);
    form->show();
    m_scroll->verticalScrollBar()->setValue(scrolled);
    m_stack->setCurrentIndex(1);
    // Several fields are created empty, the rate and the area among them, and get their text here.
    showFigures();
}

// Creates a field and registers it under its name, by which showFigures and field() find it. A
// name must be unique within one form, since a second field would take the first one's entry. The
// layout it is added to gives it its parent.
QLineEdit *BookaSaleFormView::valueField(const QString &name, const QString &hint)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setMinimumHeight(36);
    m_fields.insert(name, e);
    return e;
}

// Creates the whole form from the current state, with small helpers for the recurring kinds of
// row. Booking type, buyer type and the parking flag decide which rows exist, so a change to one
// of them needs a rebuild. The foot is refilled here too, although it isn't part of the returned
// page.
QWidget *BookaSaleFormView::buildForm()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Two modes get a heading of their own, and rejecting is offered for a reserved flat.
    if (m_mode == QLatin1String("Inventory")) {
        auto *head = ui::salesText(QStringLiteral("AVAILABLE INVENTORY"), 17, 600, Qt::black, page, false, Qt::AlignCenter);
        head->setMinimumHeight(44);
        outer->addWidget(head);
        outer->addWidget(ui::divider(page, Qt::black));
    } else if (m_mode == QLatin1String("Reserve")) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 8, 16, 8);
        row->addStretch(1);
        row->addWidget(ui::salesText(QStringLiteral("RESERVED INVENTORY"), 17, 600, Qt::black, page, false, Qt::AlignCenter));
        row->addStretch(1);
        auto *rejectButton = ui::outlineButton(QStringLiteral("REJECT"), Qt::black, page);
        rejectButton->setObjectName(QStringLiteral("rejectButton"));
        connect(rejectButton, &QPushButton::clicked, this, &BookaSaleFormView::reject);
        row->addWidget(rejectButton);
        outer->addLayout(row);
        outer->addWidget(ui::divider(page, Qt::black));
    }

    auto *panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("formPanel"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(80, 16, 80, 16);
    v->setSpacing(14);
    // Puts a caption to the left of a field. The caption is aligned to the top, so it stays beside
    // the first line of a tall field such as the buyer names.
    auto row = [&](const QString &caption, bool required, QWidget *fieldWidget) {
        auto *h = new QHBoxLayout;
        h->setSpacing(12);
        QLabel *label = captionLabel(caption, required, panel);
        // The helper gets the caption, its label and the field together, since the label stands
        // apart from the field it describes.
        ui::TapAccessible::nameByCaption(label, fieldWidget, caption);
        h->addWidget(label, 0, Qt::AlignTop);
        h->addWidget(fieldWidget, 1);
        v->addLayout(h);
    };
    // Hands back the layout to fill, and through the pointer the widget that goes into the row.
    auto hbox = [&](QWidget **host) {
        *host = new QWidget(panel);
        auto *h = new QHBoxLayout(*host);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        return h;
    };
    auto textField = [&](const QString &name, const QString &hint) {
        QLineEdit *e = valueField(name, hint);
        e->setText(m_texts.value(name));
        // textEdited comes from the user's typing and not from setText, so showFigures can fill
        // the field without the value being stored again.
        connect(e, &QLineEdit::textEdited, this, [this, name](const QString &t) { m_texts[name] = t; });
        return e;
    };
    // A field that opens a chooser. The text is held under the same name as for typed fields, so
    // the chooser changes m_texts and showFigures displays it.
    auto tapField = [&](const QString &name, const QString &hint, std::function<void()> onTap) {
        auto *frame = new ui::TapFrame(panel);
        frame->setObjectName(name + QStringLiteral("Box"));
        auto *h = new QHBoxLayout(frame);
        h->setContentsMargins(0, 0, 0, 0);
        QLineEdit *e = valueField(name, hint);
        e->setReadOnly(true);
        e->setText(m_texts.value(name));
        // The line edit lets the mouse through and takes no focus, so a tap on the text reaches
        // the frame that opens the chooser.
        e->setAttribute(Qt::WA_TransparentForMouseEvents);
        e->setFocusPolicy(Qt::NoFocus);
        h->addWidget(e, 1);
        auto *arrow = new QLabel(frame);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-down"), 20, Qt::black));
        h->addWidget(arrow);
        frame->setOnTap(std::move(onTap));
        return frame;
    };
    auto radios = [&](const QStringList &choices, const QString &current, const QString &objectPrefix,
                      std::function<void(const QString &)> onChoose) {
        QWidget *host = nullptr;
        auto *h = hbox(&host);
        for (const QString &c : choices) {
            auto *r = new QRadioButton(c, host);
            r->setObjectName(objectPrefix + c);
            // Without the automatic exclusion a click changes just the button that was clicked.
            // The handlers store the choice and rebuild, which draws one button checked again,
            // including after a second click on the same one.
            r->setAutoExclusive(false);
            r->setChecked(c == current);
            connect(r, &QRadioButton::clicked, this, [onChoose, c] { onChoose(c); });
            h->addWidget(r);
        }
        h->addStretch(1);
        return host;
    };

    // Buyer.
    row(QStringLiteral("Buyer's  Type"), false,
        radios({QStringLiteral("End Buyer"), QStringLiteral("Investor")}, m_buyerType, QStringLiteral("buyerType:"),
               [this](const QString &c) { setBuyerType(c); }));
    row(QStringLiteral("Funding Type"), false,
        radios({QStringLiteral("Self Funding"), QStringLiteral("Bank Funding"), QStringLiteral("Sell to Asset")}, m_fundingType,
               QStringLiteral("fundingType:"), [this](const QString &c) { setFundingType(c); }));
    // An investor has one name, kept in m_texts. End buyers are rows of m_buyers, and this list is
    // what the buyer step receives.
    if (m_buyerType == QLatin1String("Investor")) {
        row(QStringLiteral("Buyer's Name"), false, textField(QStringLiteral("buyerName"), QStringLiteral("Enter Buyer Name")));
    } else {
        auto *names = new QWidget(panel);
        auto *nv = new QVBoxLayout(names);
        nv->setContentsMargins(0, 0, 0, 0);
        nv->setSpacing(10);
        for (int i = 0; i < m_buyers->size(); ++i) {
            auto *h = new QHBoxLayout;
            const QString name = QStringLiteral("buyer%1").arg(i);
            QLineEdit *e = valueField(name, QStringLiteral("Enter Buyer Name"));
            e->setText(m_buyers->at(i).buyer_name);
            connect(e, &QLineEdit::textEdited, this, [this, i](const QString &t) {
                // The handler knows its row by index, so the index is checked in case the list has
                // become shorter.
                if (i < m_buyers->size())
                    (*m_buyers)[i].buyer_name = t;
            });
            h->addWidget(e, 1);
            auto *b = ui::iconButton(i == 0 ? QStringLiteral("plus-circle") : QStringLiteral("minus-circle"),
                                     i == 0 ? QStringLiteral("Add buyer") : QStringLiteral("Remove buyer"), 26, Qt::black, names);
            b->setObjectName(i == 0 ? QStringLiteral("addBuyer") : QStringLiteral("removeBuyer%1").arg(i));
            // The first row adds a buyer and the others remove themselves. The first one has no
            // remove button because email and mobile belong to it.
            connect(b, &QToolButton::clicked, this, [this, i] { i == 0 ? addBuyer() : removeBuyer(i); });
            h->addWidget(b);
            nv->addLayout(h);
        }
        row(QStringLiteral("Buyer's Name"), true, names);
    }
    {
        QLineEdit *email = valueField(QStringLiteral("email"), QStringLiteral("Enter email address (Optional)"));
        email->setText(m_texts.value(QStringLiteral("email")));
        connect(email, &QLineEdit::textEdited, this, [this](const QString &t) {
            // Kept twice: the text feeds the field and the requests, and the first buyer carries
            // it on to the buyer step. The index is valid because the list is kept from becoming
            // empty.
            m_texts[QStringLiteral("email")] = t;
            (*m_buyers)[0].emailid = t;
        });
        row(QStringLiteral("Email"), false, email);
        auto *mobileHost = new QWidget(panel);
        auto *mv = new QVBoxLayout(mobileHost);
        mv->setContentsMargins(0, 0, 0, 0);
        mv->setSpacing(2);
        QLineEdit *mobile = valueField(QStringLiteral("mobile"), QStringLiteral("Enter mobile number"));
        mobile->setText(m_texts.value(QStringLiteral("mobile")));
        connect(mobile, &QLineEdit::textEdited, this, [this, mobile](const QString &typed) {
            // Digits only, at most ten: whatever else is typed or pasted drops out.
            QString digits;
            for (QChar c : typed)
                if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 10)
                    digits += c;
            // The field is rewritten when something dropped out, "98765-43210" becoming
            // "9876543210". Correct input is left alone, so the cursor doesn't jump.
            if (digits != typed) {
                const QSignalBlocker block(mobile);
                mobile->setText(digits);
            }
            m_texts[QStringLiteral("mobile")] = digits;
            (*m_buyers)[0].mobile_number = digits;
            // Updates the digit counter under the field.
            showFigures();
        });
        mv->addWidget(mobile);
        m_mobileCounter = ui::salesText(QString(), 12, 400, ui::Theme::color(ui::Role::MutedInk), mobileHost, false, Qt::AlignRight);
        mv->addWidget(m_mobileCounter);
        row(QStringLiteral("Mobile Number"), true, mobileHost);
    }

    // Flats and values.
    row(QStringLiteral("Flat Number"), true, tapField(QStringLiteral("flatNumbers"), QStringLiteral("Enter Flat No"), [this] { openFlatPicker(); }));
    {
        QLineEdit *area = valueField(QStringLiteral("area"), QStringLiteral("Area"));
        // The area comes from the chosen flats and cannot be typed.
        area->setReadOnly(true);
        row(QStringLiteral("Flat Area"), true, area);
    }
    row(QStringLiteral("Finishing Type"), true,
        tapField(QStringLiteral("finishing"), QStringLiteral("Select finishing type"), [this] { openFinishingPicker(); }));
    // Booking type "1" has no sale rows and type "0" has no lease row; another value shows both
    // groups.
    if (m_f.bookingType != QLatin1String("1")) {
        QLineEdit *rate = valueField(QStringLiteral("rate"), QStringLiteral("Enter Rate Per Sq.Ft."));
        connect(rate, &QLineEdit::textEdited, this, [this](const QString &t) {
            // A typed rate makes the old agreement value and the lease figures obsolete, so they
            // are emptied at once. The new agreement value is worked out when Enter is pressed or
            // the field loses focus.
            m_f.rate = t;
            m_f.agreementValue.clear();
            m_f.yearlyLease.clear();
            m_f.monthlyLease.clear();
            showFigures();
        });
        connect(rate, &QLineEdit::returnPressed, this, &BookaSaleFormView::submitRate);
        // Leaving the field by Tab or by a click elsewhere calculates just as Enter does. The
        // watcher belongs to the field and goes with it at the next rebuild.
        rate->installEventFilter(new FocusOutWatcher(rate, [this] { recalculate(); }));
        row(QStringLiteral("Rate Per Sq.Ft."), false, rate);
        QLineEdit *agreement = valueField(QStringLiteral("agreement"), QStringLiteral("Enter flat agreement value"));
        // Half-typed amounts are stored without calculating, because a result written back into
        // the field would disturb the typing.
        connect(agreement, &QLineEdit::textEdited, this, [this](const QString &t) { m_f.agreementValue = t; });
        connect(agreement, &QLineEdit::returnPressed, this, &BookaSaleFormView::submitAgreement);
        agreement->installEventFilter(new FocusOutWatcher(agreement, [this] { recalculate(); }));
        row(QStringLiteral("Flat Agreement Value"), false, agreement);
        QLineEdit *market = valueField(QStringLiteral("market"), QStringLiteral("Enter flat market value"));
        // This field has no focus watcher: a typed market value is stored, and Enter starts the
        // calculation.
        connect(market, &QLineEdit::textEdited, this, [this](const QString &t) { m_f.marketValue = t; });
        connect(market, &QLineEdit::returnPressed, this, &BookaSaleFormView::submitMarket);
        row(QStringLiteral("Flat Market Value"), false, market);
    }
    if (m_f.bookingType != QLatin1String("0")) {
        QWidget *host = nullptr;
        auto *h = hbox(&host);
        QLineEdit *yearly = valueField(QStringLiteral("yearly"), QStringLiteral("Yearly Value"));
        QLineEdit *monthly = valueField(QStringLiteral("monthly"), QStringLiteral("Monthly Value"));
        // A lease takes the yearly amount as the total and empties the sale figures. With 120000 a
        // year and 18 per cent GST the tax is 21600. An unreadable percentage leaves the GST
        // amount as it was.
        auto lease = [this](double yearlyValue) {
            m_f.agreementValue.clear();
            m_f.rate.clear();
            m_f.totalValue = yearlyValue;
            if (const auto g = parseNumber(m_f.gstPercent.trimmed()))
                m_f.gstValue = m_f.totalValue * *g / 100;
            showFigures();
        };
        // The yearly and monthly fields fill each other: 120000 a year gives 10000 a month, kept
        // with two decimals. Text that is empty or no number is stored but leaves the other field
        // alone.
        connect(yearly, &QLineEdit::textEdited, this, [this, lease](const QString &t) {
            m_f.yearlyLease = t;
            if (t.isEmpty())
                return;
            const auto y = parseNumber(t);
            if (!y)
                return;
            m_f.monthlyLease = fixedText(*y / 12, 2);
            lease(*y);
        });
        connect(monthly, &QLineEdit::textEdited, this, [this, lease](const QString &t) {
            m_f.monthlyLease = t;
            if (t.isEmpty()) {
                // An emptied monthly value can make reserving possible again, so the button's
                // colour has to be refreshed here.
                showFigures();
                return;
            }
            const auto m = parseNumber(t);
            if (!m)
                return;
            m_f.yearlyLease = fixedText(*m * 12, 2);
            // The total is taken from the exact product, not from the rounded text in the yearly
            // field.
            lease(*m * 12);
        });
        h->addWidget(yearly, 1);
        h->addWidget(ui::salesText(QStringLiteral("/"), 18, 700, Qt::black, host));
        h->addWidget(monthly, 1);
        row(QStringLiteral("Lease"), false, host);
    }

    // Parking.
    {
        auto *host = new QWidget(panel);
        auto *pv = new QVBoxLayout(host);
        pv->setContentsMargins(0, 0, 0, 0);
        pv->setSpacing(6);
        auto *box = new QCheckBox(host);
        box->setObjectName(QStringLiteral("includeParking"));
        // The box shows the flag in the state. Clicking flips the box by itself, and
        // tapIncludeParking then decides and rebuilds, which puts the box back if the change was
        // refused.
        box->setChecked(m_f.includeParking);
        if (m_podiums.isEmpty() && !m_f.includeParking)
            ui::setLook(box, ui::Look(QStringLiteral("QCheckBox::indicator")).border(2, ui::Role::Outline));
        connect(box, &QCheckBox::clicked, this, [this] { tapIncludeParking(); });
        pv->addWidget(box, 0, Qt::AlignLeft);
        // The count, the average price and the places appear once parking is included; without
        // these rows the pointers and fields stay unset.
        if (m_f.includeParking) {
            auto *h = new QHBoxLayout;
            QLineEdit *count = valueField(QStringLiteral("parkingCount"), QStringLiteral("Enter Parking Count"));
            // The count is taken as typed, and the figures follow on Enter.
            connect(count, &QLineEdit::textEdited, this, [this](const QString &t) { m_f.parkingCount = t; });
            connect(count, &QLineEdit::returnPressed, this, &BookaSaleFormView::submitParkingCount);
            h->addWidget(count, 1);
            h->addWidget(ui::salesText(QStringLiteral("/ %1").arg(m_availableParking), 15, 500, Qt::black, host));
            pv->addLayout(h);
            pv->addWidget(ui::salesText(QStringLiteral("(Avg. Parking Price: ") +
                                               currencyFormat(parseNumber(m_averagePrice).value_or(0)) + QStringLiteral(")"),
                                           14, 400, Qt::black, host));
            auto *places = new ui::TapFrame(host);
            places->setObjectName(QStringLiteral("parkingPlaces"));
            ui::setLook(places, ui::CardFrame::look(QStringLiteral("parkingPlaces"), outlinedBox()));
            auto *ppv = new QVBoxLayout(places);
            ppv->addWidget(ui::salesText(QStringLiteral("Select Parking Place"), 13, 400, ui::Theme::color(ui::Role::MutedInk), places));
            // The label is remembered so that a tap in the parking picker can update the numbers
            // without a rebuild.
            m_parkingNumbersLabel = ui::salesText(m_parkingNumbers, 15, 500, Qt::black, places, true);
            ppv->addWidget(m_parkingNumbersLabel);
            places->setOnTap([this] { openParkingPicker(); });
            pv->addWidget(places);
        }
        row(QStringLiteral("Include Parking"), false, host);
    }

    // Other charges, broker, GST.
    {
        auto *box = new ui::TapFrame(panel);
        box->setObjectName(QStringLiteral("otherChargesBox"));
        ui::setLook(box, ui::CardFrame::look(QStringLiteral("otherChargesBox"), outlinedBox()));
        auto *bv = new QVBoxLayout(box);
        bv->addWidget(ui::salesText(QStringLiteral("Select Other Charges"), 13, 400, ui::Theme::color(ui::Role::MutedInk), box));
        m_otherNames = ui::salesText(m_otherChargeNames, 15, 500, Qt::black, box, true);
        bv->addWidget(m_otherNames);
        box->setOnTap([this] { openOtherCharges(); });
        row(QStringLiteral("Other Charges"), false, box);
        QLineEdit *total = valueField(QStringLiteral("otherCharges"), QStringLiteral("Rs. 0"));
        // The sum comes from the ticked charges and is changed through the dialog above.
        total->setReadOnly(true);
        row(QStringLiteral("Total Other Charges"), false, total);
        row(QStringLiteral("Select CP"), false, tapField(QStringLiteral("brokerName"), QStringLiteral("Select CP"), [this] { openBrokerPicker(); }));
        row(QStringLiteral("Broker Percentage"), false, textField(QStringLiteral("brokerPercent"), QStringLiteral("Enter broker percentage")));
        QWidget *host = nullptr;
        auto *h = hbox(&host);
        QLineEdit *gst = valueField(QStringLiteral("gstPercent"), QStringLiteral("Enter GST percentage"));
        gst->setFixedWidth(200);
        connect(gst, &QLineEdit::textEdited, this, [this](const QString &t) {
            m_f.gstPercent = t;
            // The GST amount follows the typing directly from the total: 5 per cent of 5000000 is
            // 250000. While the text is no number, the last amount stays.
            if (const auto g = parseNumber(t.trimmed()))
                m_f.gstValue = m_f.totalValue * *g / 100;
            showFigures();
        });
        h->addWidget(gst);
        m_gstAmount = ui::salesText(QString(), 15, 500, Qt::black, host);
        m_gstAmount->setObjectName(QStringLiteral("gstAmount"));
        h->addWidget(m_gstAmount, 1);
        row(QStringLiteral("GST Percentage"), false, host);
    }

    // Stamp duty and TDS.
    {
        auto *h = new QHBoxLayout;
        // The percentages arrive with the flat list. Until then the caption has empty brackets
        // around the percent sign.
        const QString stamp = m_f.percentages ? textOr(m_f.percentages->stamp_durty) : QString();
        const QString tds = m_f.percentages ? textOr(m_f.percentages->tds_percentage) : QString();
        auto *stampCaption = captionLabel(QStringLiteral("Stamp Duty Value (") + stamp + QStringLiteral("%)"), false, panel);
        h->addWidget(stampCaption);
        auto *stampBox = new QCheckBox(panel);
        stampBox->setObjectName(QStringLiteral("stampDutyBox"));
        stampBox->setChecked(m_f.stampDutyOn);
        // The click is a request to change. tapStampDuty may refuse it or ask for the basis first,
        // and the rebuild that follows draws the state as it then is.
        connect(stampBox, &QCheckBox::clicked, this, [this] { tapStampDuty(); });
        h->addWidget(stampBox);
        m_stampAmount = ui::salesText(QString(), 15, 500, Qt::black, panel);
        m_stampAmount->setObjectName(QStringLiteral("stampAmount"));
        h->addWidget(m_stampAmount, 1);
        auto *tdsCaption = captionLabel(QStringLiteral("TDS Value (") + tds + QStringLiteral("%)"), false, panel);
        tdsCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(tdsCaption);
        auto *tdsBox = new QCheckBox(panel);
        tdsBox->setObjectName(QStringLiteral("tdsBox"));
        tdsBox->setChecked(m_f.tdsOn);
        connect(tdsBox, &QCheckBox::clicked, this, [this] { tapTds(); });
        h->addWidget(tdsBox);
        m_tdsAmount = ui::salesText(QString(), 15, 500, Qt::black, panel);
        m_tdsAmount->setObjectName(QStringLiteral("tdsAmount"));
        h->addWidget(m_tdsAmount, 1);
        // The unticked boxes get their own outline as long as there is no agreement value; for a
        // sale, tapStampDuty refuses the tick in that state.
        if (m_f.agreementValue.isEmpty()) {
            for (QCheckBox *b : {stampBox, tdsBox})
                if (!b->isChecked())
                    ui::setLook(b, ui::Look(QStringLiteral("QCheckBox::indicator")).border(2, ui::Role::Outline));
        }
        v->addLayout(h);
    }

    // Remark.
    m_remark = new QPlainTextEdit(panel);
    m_remark->setObjectName(QStringLiteral("remark"));
    m_remark->setPlaceholderText(QStringLiteral("Enter Remark"));
    m_remark->setPlainText(m_texts.value(QStringLiteral("remark")));
    m_remark->setFixedHeight(80);
    // Connected after the text is set, so filling the field doesn't count as an edit.
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this] { m_texts[QStringLiteral("remark")] = m_remark->toPlainText(); });
    row(QStringLiteral("Remark"), false, m_remark);
    v->addStretch(1);
    outer->addWidget(panel, 1);

    // The foot under the scrolling panel: total and the two actions.
    while (QLayoutItem *item = m_foot->layout()->takeAt(0)) {
        // The foot isn't inside the scroll area, so rebuild has not removed its old content.
        // takeAt gives up the layout item, which is deleted at once, while the widget waits for
        // the event loop because its buttons may be the ones being clicked.
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto *foot = new QWidget(m_foot);
    auto *fv = new QVBoxLayout(foot);
    fv->setContentsMargins(0, 0, 0, 0);
    fv->setSpacing(0);
    fv->addWidget(ui::divider(foot, Qt::black));
    auto *totalRow = new QHBoxLayout;
    totalRow->setContentsMargins(16, 8, 16, 8);
    totalRow->addWidget(ui::salesText(QStringLiteral("Total Value (Excl. G.S.T) : "), 16, 600, Qt::black, foot));
    totalRow->addStretch(1);
    m_total = new QLabel(foot);
    m_total->setObjectName(QStringLiteral("totalValue"));
    ui::setLook(m_total, ui::Look().font(16, 600).ink(ui::Role::Ink));
    totalRow->addWidget(m_total);
    fv->addLayout(totalRow);
    auto *bars = new QHBoxLayout;
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(2);
    m_reserve = ui::blackBar(QStringLiteral("RESERVE"), 45, foot);
    m_reserve->setObjectName(QStringLiteral("reserveButton"));
    connect(m_reserve, &QPushButton::clicked, this, &BookaSaleFormView::reserve);
    m_proceed = ui::blackBar(QStringLiteral("PROCEED"), 45, foot);
    m_proceed->setObjectName(QStringLiteral("proceedButton"));
    connect(m_proceed, &QPushButton::clicked, this, &BookaSaleFormView::proceed);
    bars->addWidget(m_reserve, 1);
    bars->addWidget(m_proceed, 1);
    fv->addLayout(bars);
    m_foot->layout()->addWidget(foot);
    foot->show();

    // The two calculated, read-only fields get a tint that sets them apart from those one can type
    // in.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        if (it.key() == QLatin1String("area") || it.key() == QLatin1String("otherCharges"))
            ui::setLook(it.value(), ui::Look().fill(ui::Role::SoftTint));
    return page;
}

// ---- buyer rows -------------------------------------------------------------

void BookaSaleFormView::setBuyerType(const QString &type)
{
    // The rebuild is needed because the two types have different name rows.
    m_buyerType = type;
    rebuild();
}

// The stored text is what counts; the rebuild draws the three buttons to match it.
void BookaSaleFormView::setFundingType(const QString &type)
{
    m_fundingType = type;
    rebuild();
}

// The new blank row is drawn at the end. As the list is shared, its other holders see the added
// buyer too.
void BookaSaleFormView::addBuyer()
{
    m_buyers->append(FlatBuyerInfo{});
    rebuild();
}

// Index 0 is refused, since the email and mobile fields write into the first buyer. After a
// removal the rows have to be rebuilt, because their handlers hold the old indexes.
void BookaSaleFormView::removeBuyer(int index)
{
    if (index <= 0 || index >= m_buyers->size())
        return;
    m_buyers->removeAt(index);
    rebuild();
}

// ---- pickers ----------------------------------------------------------------

void BookaSaleFormView::openFlatPicker()
{
    ui::ChoiceDialog::open(
        this, flatPickerOptions(m_flats),
        [this](ui::ChoiceDialog *, int line) {
            // The line numbers the flats in their order in m_flats, from which the picker's
            // options were made. A line outside it is turned down.
            if (line < 0 || line >= m_flats.size())
                return false;
            // Other flats mean other parking places, so parking is switched off and has to be
            // included anew for the new choice.
            m_f.includeParking = false;
            FlatList &flat = m_flats[line];
            flat.isSelected = !flat.isSelected.value_or(false);
            QStringList chosen;
            for (const FlatList &f : std::as_const(m_flats))
                if (f.isSelected.value_or(false))
                    chosen << textOr(f.flat_name);
            m_texts[QStringLiteral("flatNumbers")] = joined(chosen);
            // Rate, agreement and market value were entered for the former flats and are emptied
            // so that they cannot be carried over to a different area.
            m_f.rate.clear();
            m_f.agreementValue.clear();
            m_f.marketValue.clear();
            showFigures();
            // Returns the flat's state after the tap: true if it has just been ticked.
            return *flat.isSelected;
        },
        [this](const QString &) { closeFlatPicker(); });
}

// Runs when the picker closes and turns the ticks into the list of ids and the summed area.
// Ticking alone doesn't update these two, and the checks before reserving and proceeding look at
// the ids.
void BookaSaleFormView::closeFlatPicker()
{
    double area = 0;
    m_f.selectedFlatIds.clear();
    for (const FlatList &f : std::as_const(m_flats)) {
        if (!f.isSelected.value_or(false))
            continue;
        // Areas are added up as numbers, so flats of 850 and 900 give 1750 SqFt. An unreadable
        // area counts as 0.
        area += parseNumber(textOr(f.flat_area)).value_or(0);
        m_f.selectedFlatIds << textOr(f.flat_id);
    }
    m_f.area = doubleText(area) + QStringLiteral(" SqFt");
    rebuild();
}

// Offers the finishing types with the current one marked. One may be chosen, and tapping the
// chosen one again takes the choice back.
void BookaSaleFormView::openFinishingPicker()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Unit Type");
    QStringList names;
    QList<bool> marks;
    for (const FinishingBookList &f : std::as_const(m_finishing)) {
        names << textOr(f.mst_finishing_name);
        marks << (m_selectedFinishing && m_selectedFinishing->mst_finishing_id == f.mst_finishing_id);
    }
    o.lines = ui::ChoiceDialog::linesOf(names, marks);
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.search.shown = true;
    o.search.label = o.search.hint = QStringLiteral("Search Unit Type");
    o.buttons = {QStringLiteral("CLOSE")};
    ui::ChoiceDialog::open(
        this, o,
        [this](ui::ChoiceDialog *, int line) {
            if (line < 0 || line >= m_finishing.size())
                return false;
            const FinishingBookList &f = m_finishing.at(line);
            // The comparison is by id, so it also recognises an entry that applyFlatList selected
            // from the booking.
            if (m_selectedFinishing && m_selectedFinishing->mst_finishing_id == f.mst_finishing_id) {
                m_selectedFinishing.reset();
                m_finishingText.clear();
            } else {
                m_selectedFinishing = f;
                m_finishingText = textOr(f.mst_finishing_name);
            }
            // The text goes to m_texts for the field, while m_finishingText is what the buyer step
            // receives.
            m_texts[QStringLiteral("finishing")] = m_finishingText;
            showFigures();
            return m_selectedFinishing.has_value();
        },
        {});
}

// Offers the brokers in the same way. The choice has three parts that belong together: the record
// for the mark, the id for the requests and checks, and the name for the field.
void BookaSaleFormView::openBrokerPicker()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select CP");
    QStringList names;
    QList<bool> marks;
    for (const BorkerList &b : std::as_const(m_brokers)) {
        names << textOr(b.company_name);
        marks << (m_selectedBroker && m_selectedBroker->broker_id == b.broker_id);
    }
    o.lines = ui::ChoiceDialog::linesOf(names, marks);
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.search.shown = true;
    o.search.label = QStringLiteral("Search CP");
    o.search.hint = QStringLiteral("Search CP  ");
    o.buttons = {QStringLiteral("CLOSE")};
    o.contentSize = QSize(500, 404);
    ui::ChoiceDialog::open(
        this, o,
        [this](ui::ChoiceDialog *, int line) {
            if (line < 0 || line >= m_brokers.size())
                return false;
            const BorkerList &b = m_brokers.at(line);
            if (m_selectedBroker && m_selectedBroker->broker_id == b.broker_id) {
                m_selectedBroker.reset();
                // With an empty id, the checks no longer demand a broker percentage.
                m_brokerId.clear();
                m_texts[QStringLiteral("brokerName")].clear();
            } else {
                m_selectedBroker = b;
                m_brokerId = textOr(b.broker_id);
                m_texts[QStringLiteral("brokerName")] = textOr(b.company_name);
                // The broker's own percentage is suggested in the field, where it can still be
                // changed by hand.
                m_texts[QStringLiteral("brokerPercent")] = textOr(b.brokerage_percent);
            }
            showFigures();
            return m_selectedBroker.has_value();
        },
        {});
}

// ---- other charges ------------------------------------------------------------

void BookaSaleFormView::openOtherCharges()
{
    // The amounts in the dialog depend on the number, area and floor of the chosen flats, so at
    // least one flat must be there first.
    if (m_f.selectedFlatIds.isEmpty()) {
        ui::MessageAlert::show(this, QStringLiteral("Please select flat no from a flat list."));
        return;
    }
    // With both lists empty there would be nothing to show but headings.
    if (m_added.isEmpty() && m_oneTime.isEmpty()) {
        ui::MessageAlert::show(this, QStringLiteral("Please set other charges from admin panel."));
        return;
    }
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A column 300 wide that scrolls; the scroll bar stands beside it.
    constexpr int kColumn = 300;
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar is permanently shown and its width added, so the column keeps its full 300
    // and the rows don't shift.
    scroll->setFixedSize(kColumn + scroll->verticalScrollBar()->sizeHint().width(), 420);
    bodyLayout->addWidget(scroll, 0, Qt::AlignHCenter);

    // The rows are drawn again after a tick, refilling the amounts from the charges.
    auto draw = std::make_shared<std::function<void()>>();
    *draw = [this, scroll, weak = std::weak_ptr<std::function<void()>>(draw)] {
        // The position is kept over the redraw, so ticking a lower row doesn't move the list.
        const int scrolled = scroll->verticalScrollBar()->value();
        auto *host = new QWidget;
        host->setFixedWidth(kColumn);
        auto *v = new QVBoxLayout(host);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        // The area text carries its unit and separators, which are stripped before it is read:
        // "1,750 SqFt" counts as 1750.
        const double area = parseNumber(withoutAll(m_f.area, {u"SqFt", u",", u" "})).value_or(0);
        const int n = int(m_f.selectedFlatIds.size());
        // Floor number times value times area, summed over the chosen flats. With a value of 10, a
        // flat of 800 on floor 3 and one of 1000 on floor 5 give 24000 and 50000, together 74000.
        // The break counts a flat once per id.
        auto floorRise = [this](double value) {
            double sum = 0;
            for (const QString &id : std::as_const(m_f.selectedFlatIds))
                for (const FlatList &f : std::as_const(m_flats))
                    if (textOr(f.flat_id) == id) {
                        sum += parseNumber(textOr(f.floor_number)).value_or(0) * value * parseNumber(textOr(f.flat_area)).value_or(0);
                        break;
                    }
            return sum;
        };
        // Pass 0 draws the charges added to the flat's value and pass 1 the one-time charges; the
        // rules for amounts and typing below differ by this number.
        for (int list = 0; list < 2; ++list) {
            const auto &charges = list == 0 ? m_added : m_oneTime;
            auto *header = ui::salesText(list == 0 ? QStringLiteral("Added to Flat Value") : QStringLiteral("One Time Charges"), 15, 600,
                                            Qt::white, host);
            ui::setLook(header, ui::Look().fill(ui::Role::DarkInk).padding(6));
            v->addWidget(header);
            for (int i = 0; i < charges.size(); ++i) {
                const std::shared_ptr<CustomCharge> c = charges.at(i);
                auto *rowWidget = new QWidget(host);
                rowWidget->setObjectName(QStringLiteral("chargeRow%1_%2").arg(list).arg(i));
                rowWidget->setFixedHeight(120);
                auto *rv = new QVBoxLayout(rowWidget);
                auto *top = new QHBoxLayout;
                auto *tick = new QToolButton(rowWidget);
                tick->setObjectName(QStringLiteral("tick"));
                tick->setAutoRaise(true);
                tick->setIcon(ui::markIcon(isTrue(c->selected) ? ui::Mark::Check : ui::Mark::Circle));
                tick->setIconSize(QSize(24, 24));
                // The rows hold the redraw function weakly. A strong pointer here would make the
                // function own itself through the widgets' handlers.
                connect(tick, &QToolButton::clicked, this, [this, c, weak] {
                    // The tick is set on the shared charge, which m_f points to as well, so the
                    // recalculation sees it without further copying.
                    c->selected = isTrue(c->selected) ? QStringLiteral("false") : QStringLiteral("true");
                    recalculate();
                    if (auto d = weak.lock())
                        (*d)();
                });
                top->addWidget(tick);
                top->addWidget(ui::salesText(textOr(c->name), 15, 500, Qt::black, rowWidget), 1);
                rv->addLayout(top);
                auto *second = new QHBoxLayout;
                second->setContentsMargins(30, 0, 6, 0);
                second->addWidget(ui::salesText(QStringLiteral("\u20B9"), 15, 500, Qt::black, rowWidget));
                auto *amount = new QLineEdit(rowWidget);
                amount->setObjectName(QStringLiteral("amount"));
                amount->setFixedWidth(120);
                amount->setPlaceholderText(QStringLiteral("Rs. 0"));
                // Added charges are shown as formatted money where the value is a number. One-time
                // charges keep the plain text, which the calculation below reads back from this
                // field.
                if (list == 0)
                    amount->setText(parseNumber(textOr(c->value)) ? currencyFormatWothoutSymbol(*parseNumber(textOr(c->value)))
                                                                  : textOr(c->value));
                else
                    amount->setText(textOr(c->value));
                second->addWidget(amount);
                second->addWidget(ui::salesText(textOr(c->unit), 13, 400, Qt::black, rowWidget));
                second->addStretch(1);
                // The amount the row shows.
                const double value = parseNumber(textOr(c->value, list == 0 ? QString() : QStringLiteral("0"))).value_or(0);
                double shown = 0;
                // The order of the cases decides: floor rise by its charge id, then parking by its
                // name, then the charges per flat or per area, and last the plain product of area
                // and value.
                if (textOr(c->charges_id) == QLatin1String("3")) {
                    shown = floorRise(value);
                } else if (textOr(c->name) == QLatin1String("Parking")) {
                    // A parking charge of 200000 with a count of 2 shows 400000. With an empty or
                    // unreadable count it is shown once.
                    const auto count = parseNumber(m_f.parkingCount);
                    shown = m_f.parkingCount.isEmpty() || !count ? value : value * *count;
                } else if (list == 0 && textOr(c->calculated) == QLatin1String("1")) {
                    // Charged per flat with its GST on top: two flats at 50000 make 100000, and 18
                    // per cent GST brings it to 118000.
                    shown = n * value + n * value * parseNumber(textOr(c->charges_gst)).value_or(0) / 100;
                } else if (list == 1 && textOr(c->collected) == QLatin1String("1")) {
                    // One-time charges go by area if the unit says so, otherwise by flat. An
                    // amount of 2500 for two flats makes 5000, with 18 per cent GST 5900, rounded
                    // to two decimals.
                    const double base = parseNumber(amount->text().isEmpty() ? QStringLiteral("0") : amount->text()).value_or(0);
                    const double x = textOr(c->unit) == QLatin1String("per Sq.ft.")
                                         ? base * parseNumber(withoutAll(m_f.area.isEmpty() ? QStringLiteral("0") : m_f.area, {u"SqFt"})).value_or(0)
                                         : base * n;
                    shown = parseNumber(fixedText(x + parseNumber(textOr(c->charges_gst)).value_or(0) * x / 100, 2)).value_or(0);
                } else {
                    // The remaining charges are taken per unit of area: 50 on an area of 1000
                    // shows 50000.
                    shown = area * value;
                }
                auto *shownLabel = ui::salesText(currencyFormat(shown), 14, 500, Qt::black, rowWidget);
                shownLabel->setObjectName(QStringLiteral("shownAmount"));
                rv->addLayout(second);
                // The amount the row comes to, under its field (the column is narrow).
                auto *third = new QHBoxLayout;
                third->setContentsMargins(30, 0, 6, 0);
                third->addStretch(1);
                third->addWidget(shownLabel);
                rv->addLayout(third);
                // Commas and spaces are removed, so "1,50,000" is stored as "150000", and an
                // emptied field leaves the last value standing. Added charges recalculate the form
                // behind the dialog while typing. The rows aren't redrawn here, as that would
                // replace the field in use.
                connect(amount, &QLineEdit::textEdited, this, [this, c, list](const QString &t) {
                    if (!t.isEmpty())
                        c->value = withoutAll(t, {u",", u" "});
                    if (list == 0)
                        recalculate();
                });
                if (list == 1)
                    connect(amount, &QLineEdit::returnPressed, this, [this, weak] {
                        // One-time charges are calculated on Enter. The rows are then redrawn to
                        // show the new amount, with the old ones, this field included, deleted
                        // later.
                        recalculate();
                        if (auto d = weak.lock())
                            (*d)();
                    });
                v->addWidget(rowWidget);
                v->addWidget(ui::divider(host));
            }
        }
        v->addStretch(1);
        // The first drawing finds no old content. Later ones take it out before the new widget
        // goes in, and delete it from the event loop since one of its buttons may have started the
        // redraw.
        QWidget *old = scroll->takeWidget();
        if (old)
            old->deleteLater();
        scroll->setWidget(host);
        scroll->verticalScrollBar()->setValue(scrolled);
    };
    (*draw)();
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("OTHER CHARGES");
    o.closeOnOutsideTap = false;
    o.width = 0; // as the column needs
    o.objectName = QStringLiteral("otherChargesDialog");
    m_dialog = ui::SalesDialog::open(this, o, body);
    // Both callbacks hold the redraw function strongly, which keeps it alive for the rows' weak
    // pointers.
    for (const QString &caption : {QStringLiteral("CANCEL"), QStringLiteral("SUBMIT")})
        m_dialog->addButton(caption, [this, draw] {
            // The rebuild comes first and shows the new names; the figures are then calculated and
            // written into the new fields.
            updaterecords();
            recalculate();
        });
    // Empties the function when the dialog is done, which releases what it had captured.
    connect(m_dialog, &QDialog::finished, body, [draw] { *draw = nullptr; });
}

// ---- parking ----------------------------------------------------------------

void BookaSaleFormView::tapIncludeParking()
{
    // The ticks on the places are cleared first, because the places are chosen anew from the flats
    // below.
    for (const PodiumList &p : std::as_const(m_podiums))
        for (const sales::ParkingSlot &s : p.parking_list)
            if (s)
                s->selected.clear();
    if (m_texts.value(QStringLiteral("flatNumbers")).isEmpty()) {
        rebuild(); // the box shows the flag as it was
        return;
    }
    // The suggested count is the sum over the chosen flats: one flat with 1 place and another with
    // 2 give 3. An unreadable number adds 0.
    double sum = 0;
    QList<sales::FlatListParkingList> gathered;
    for (const FlatList &f : std::as_const(m_flats)) {
        if (!f.isSelected.value_or(false))
            continue;
        sum += parseNumber(textOr(f.inventy_parking_number, QStringLiteral("0"))).value_or(0);
        gathered += f.parking_list;
    }
    // The flats name their places by id, and the podiums' shared records with the same ids are
    // ticked and collected. The picker then shows these as chosen.
    m_selectedParkings.clear();
    for (const sales::FlatListParkingList &own : std::as_const(gathered))
        for (const PodiumList &p : std::as_const(m_podiums))
            for (const sales::ParkingSlot &s : p.parking_list)
                if (s && s->mst_parking_id == own.mst_parking_id) {
                    s->selected = QStringLiteral("true");
                    m_selectedParkings << s;
                }
    updateParkingNo();
    m_f.parkingCount = wholeNumberText(sum);
    // Without podiums there are no places to offer, so the flag isn't flipped and the rebuild
    // returns the box to its former state.
    if (m_podiums.isEmpty()) {
        rebuild();
        return;
    }
    const bool wasOn = m_f.includeParking;
    // The charge with charges_id "4" follows the box, ticked when parking is switched on and
    // unticked when it is switched off. The break ends the search in that list after the first
    // match.
    for (const auto *list : {&m_added, &m_oneTime})
        for (const auto &c : *list)
            if (textOr(c->charges_id) == QLatin1String("4")) {
                c->selected = wasOn ? QStringLiteral("false") : QStringLiteral("true");
                break;
            }
    m_f.includeParking = !wasOn;
    if (wasOn) {
        m_parkingNumbers.clear();
        m_f.parkingCount.clear();
    }
    // The charge's tick has just changed, so the names are collected again before the form is
    // rebuilt.
    m_otherChargeNames = chosenChargeNames(m_f);
    readFields();
    booking::recalculate(m_f);
    rebuild();
}

void BookaSaleFormView::submitParkingCount() { recalculate(); }

void BookaSaleFormView::openParkingPicker()
{
    // The count limits how many places may be picked, so without one the picker isn't opened.
    if (m_f.parkingCount.isEmpty())
        return;
    // The podium list is copied, but its places are shared records, so a tap in the picker changes
    // the same objects the form uses.
    m_pickerPodiums = m_podiums;
    m_pickerOwnFlat.reset();
    // The edited booking's own flat is noted so that the places it already holds stay selectable.
    // For a new booking this remains unset.
    if (m_args.flatBuyerRequest)
        m_pickerOwnFlat = textOr(record().flat_id_fk);
    auto *picker = new ui::ParkingPlacePicker(parkingSections());
    m_picker = picker;
    connect(picker, &ui::ParkingPlacePicker::slotTapped, this, [this](int podium, int place) {
        // Indexes outside the lists give an empty place, which tapSlot ignores.
        tapSlot(m_pickerPodiums.value(podium).parking_list.value(place));
    });
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("SELECT PARKING PLACE");
    o.objectName = QStringLiteral("parkingDialog");
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(360);
    scroll->setWidget(picker);
    m_dialog = ui::SalesDialog::open(this, o, scroll);
    // Taps take effect immediately, so OK has nothing left to do.
    m_dialog->addButton(QStringLiteral("OK"), [] {});
}

// Picks a place or gives it back. A place and its entry in m_selectedParkings change together,
// which the picker and the check before proceeding depend on.
void BookaSaleFormView::tapSlot(const sales::ParkingSlot &slot)
{
    if (!slot)
        return;
    // For places a non-empty text counts as chosen, so giving one back clears the text instead of
    // writing "false" as the charges do.
    if (slot->selected.isEmpty()) {
        // With a count of 2 and two places chosen, a third tap changes nothing and shows the
        // message. One of the chosen places has to be given back first.
        if (m_selectedParkings.size() < wholeCount(m_f.parkingCount)) {
            slot->selected = QStringLiteral("true");
            m_selectedParkings << slot;
        } else {
            ui::PlainDialog::show(m_dialog ? static_cast<QWidget *>(m_dialog.data()) : this,
                                  QStringLiteral("Parking Allocation should be Equal to Entered Parking Count."), {},
                                  QStringLiteral("Close"));
        }
    } else {
        slot->selected.clear();
        // Removal compares pointers, which works because the list holds the podiums' own records.
        m_selectedParkings.removeAll(slot);
    }
    // The picker draws from sections that are plain values, so it has to be given new ones after a
    // change.
    if (m_picker)
        m_picker->setSections(parkingSections());
    updateParkingNo();
}

QList<ui::ParkingPlacePicker::Section> BookaSaleFormView::parkingSections() const
{
    // A place allotted to a flat ("0": to none) is taken, unless it is the edited booking's own.
    QList<ui::ParkingPlacePicker::Section> sections;
    for (const PodiumList &podium : std::as_const(m_pickerPodiums)) {
        ui::ParkingPlacePicker::Section section{textOr(podium.flat_name), podium.available, {}};
        for (const sales::ParkingSlot &slot : podium.parking_list) {
            if (!slot) {
                // An empty record still takes up a position, shown as taken. Leaving it out would
                // shift the following places, and a tap would reach the wrong record.
                section.places.append({QString(), true, false});
                continue;
            }
            const QString holder = textOr(slot->inventry_allocated_id);
            // Holder "0" is free. With the booking's own flat "57", holder "57" is free too, and
            // holder "58" is taken.
            const bool taken = holder != QLatin1String("0") && (!m_pickerOwnFlat || holder != *m_pickerOwnFlat);
            section.places.append({textOr(slot->parking_serial_no), taken, !slot->selected.isEmpty()});
        }
        sections.append(section);
    }
    return sections;
}

// ---- stamp duty, TDS ------------------------------------------------------------

void BookaSaleFormView::tapStampDuty()
{
    // A lease has its own way of switching the duty, as it has no agreement value to go by.
    if (m_f.isLease()) {
        toggleLeaseStampDuty(m_f);
        rebuild();
        return;
    }
    if (m_f.agreementValue.isEmpty()) {
        rebuild(); // the box stays as it was
        return;
    }
    // Switching off needs no question: the flag is cleared before the calculation, so the figures
    // leave the duty out.
    if (m_f.stampDutyOn) {
        m_f.stampDutyOn = false;
        readFields();
        booking::recalculate(m_f);
        rebuild();
        return;
    }
    // Without a market value there is nothing to choose between, so the duty is switched on
    // without asking for the basis.
    if (m_f.marketValue.isEmpty()) {
        m_f.stampDutyOn = true;
        readFields();
        booking::recalculate(m_f);
        rebuild();
        return;
    }
    // What the duty is taken on.
    m_f.stampDutyOn = true;
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(16, 12, 16, 12);
    // The list is shared with the click handlers because it is still being filled when the first
    // one is connected, and a click has to update both marks.
    auto marks = std::make_shared<QList<QToolButton *>>();
    const QStringList captions{QStringLiteral("Flat Agreement Value"), QStringLiteral("Flat Market Value")};
    // The row number is the stored basis: 0 for the agreement value, 1 for the market value.
    // Reserving sends it as flag_stump_cal.
    for (int basis = 0; basis < 2; ++basis) {
        auto *h = new QHBoxLayout;
        auto *mark = new QToolButton(body);
        mark->setObjectName(QStringLiteral("basis%1").arg(basis));
        mark->setAutoRaise(true);
        mark->setIconSize(QSize(24, 24));
        *marks << mark;
        connect(mark, &QToolButton::clicked, this, [this, basis, marks] {
            m_f.stampDutyBasis = basis;
            m_f.stampDutyOn = true;
            for (int i = 0; i < marks->size(); ++i)
                marks->at(i)->setIcon(ui::markIcon(i == m_f.stampDutyBasis ? ui::Mark::Check : ui::Mark::Circle));
            // The form behind the dialog shows the effect of the basis at once.
            recalculate();
        });
        h->addWidget(mark);
        h->addWidget(ui::salesText(captions.at(basis), 15, 500, Qt::black, body), 1);
        v->addLayout(h);
    }
    for (int i = 0; i < marks->size(); ++i)
        marks->at(i)->setIcon(ui::markIcon(i == m_f.stampDutyBasis ? ui::Mark::Check : ui::Mark::Circle));
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Calculate Stamp Duty On");
    o.closeOnOutsideTap = false;
    o.width = 380;
    o.objectName = QStringLiteral("basisDialog");
    m_dialog = ui::SalesDialog::open(this, o, body);
    // Closing the dialog rebuilds the form, which draws the duty's box from the flag.
    for (const QString &caption : {QStringLiteral("Close"), QStringLiteral("Submit")})
        m_dialog->addButton(caption, [this] {
            m_otherChargeNames = chosenChargeNames(m_f);
            readFields();
            booking::recalculate(m_f);
            rebuild();
        });
    // Calculates with the basis marked at present, so the amount is already right if the user
    // doesn't change it.
    recalculate();
}

// toggleTds decides from m_f whether the box may change; the rebuild makes the checkbox show the
// outcome.
void BookaSaleFormView::tapTds()
{
    toggleTds(m_f);
    rebuild();
}

// ---- value rows -------------------------------------------------------------

void BookaSaleFormView::submitRate()
{
    // An empty rate also empties the agreement value and ends there, without a calculation.
    if (m_f.rate.isEmpty()) {
        m_f.agreementValue.clear();
        showFigures();
        return;
    }
    // Without an area the rate has nothing to apply to, so the calculation waits until flats are
    // chosen.
    if (!m_f.area.isEmpty())
        recalculate();
}

// The counterpart of submitRate: an emptied agreement value empties the rate.
void BookaSaleFormView::submitAgreement()
{
    if (m_f.agreementValue.isEmpty()) {
        m_f.rate.clear();
        showFigures();
        return;
    }
    // A sale value replaces a lease, so the lease fields are emptied before the calculation. This
    // also makes reserving possible again unless the booking type forbids it.
    m_f.yearlyLease.clear();
    m_f.monthlyLease.clear();
    if (!m_f.area.isEmpty())
        recalculate();
}

// As with the agreement value, the lease figures go first. An empty market value is calculated
// too.
void BookaSaleFormView::submitMarket()
{
    m_f.yearlyLease.clear();
    m_f.monthlyLease.clear();
    recalculate();
}

// ---- PROCEED ------------------------------------------------------------------

std::optional<QString> proceedProblem(const ProceedInput &in)
{
    // The checks run in a fixed order and the first problem is returned, so the user sees one
    // message at a time. This one holds for leases as well as sales.
    if (in.selectedFlats == 0)
        return QStringLiteral("Please select flat no from a flat list.");
    // A lease (or a typed monthly value) with an empty rate skips the sale's checks.
    const bool skipSale = in.rate.isEmpty() && (in.bookingType == QLatin1String("1") || !in.monthlyLease.isEmpty());
    if (!skipSale) {
        if (in.rate.isEmpty())
            return QStringLiteral("Please enter Rate per SqFt.");
        if (in.agreement.isEmpty())
            return QStringLiteral("Please enter flat agreement value.");
        if (in.mobile.isEmpty())
            return QStringLiteral("Please enter mobile number.");
        if (in.mobile.size() < 10)
            return QStringLiteral("Mobile number should be 10 digit.");
        // Without a broker the parking count is checked; with one, his percentage is checked
        // instead.
        if (in.brokerId.isEmpty()) {
            if (in.includeParking && in.parkingCount.isEmpty())
                return QStringLiteral("Please enter no. of parking required.");
        } else if (in.brokerPercent.isEmpty()) {
            return QStringLiteral("Please enter broker percentage");
        }
    }
    // Outside the sale's checks, so it holds for leases too. A count of "2" agrees with two
    // places, and so does "1.5", which is rounded up.
    if (in.chosenParkings > 0) {
        // An empty or unreadable count cannot match the chosen places either.
        const auto count = parseNumber(in.parkingCount);
        if (!count || std::ceil(*count) != double(in.chosenParkings))
            return QStringLiteral("Parking Allocation should be Equal to Entered Parking Count");
    }
    return std::nullopt;
}

// Gathers the state into the arguments of the next page. Flats, charges and places go over as
// copies of the chosen ones, while an end buyer's list is handed over as the shared list itself.
BuyerDetailsViewEndBuyer::Arguments BookaSaleFormView::buyerStepArguments() const
{
    // Leaves the bare figure: "₹ 45,00,000" becomes "4500000".
    auto money = [](const QString &t) { return withoutAll(t, {u"\u20B9", u",", u" "}); };
    const bool endBuyer = m_buyerType == QLatin1String("End Buyer");
    BuyerDetailsViewEndBuyer::Arguments a;
    a.stampDutyPercentage = m_f.percentages ? textOr(m_f.percentages->stamp_durty, QStringLiteral("0")) : QStringLiteral("0");
    if (endBuyer) {
        // The same list as in this form, so changes to the buyers on one page are seen on the
        // other.
        a.buyers = m_buyers;
    } else {
        FlatBuyerInfo one; // every other field the empty text
        one.buyer_name = m_texts.value(QStringLiteral("buyerName"));
        one.emailid = m_texts.value(QStringLiteral("email"));
        a.buyers = sharedList<FlatBuyerInfo>({one});
    }
    a.flatNumbers = m_texts.value(QStringLiteral("flatNumbers"));
    a.projectId = m_context.projectId;
    a.towarId = m_context.towerId;
    a.projectName = m_context.projectName;
    a.buyerName = m_texts.value(QStringLiteral("buyerName"));
    a.buyerEmail = m_texts.value(QStringLiteral("email"));
    a.buyerMobile = m_texts.value(QStringLiteral("mobile"));
    // The same flag as in the booking record: "0" for an end buyer, "1" for an investor.
    a.buyerTypeFlag = endBuyer ? QStringLiteral("0") : QStringLiteral("1");
    // The unit is taken off before reading; an unreadable area is passed on as 0.
    a.totalArea = moneyNumber(withoutAll(m_f.area, {u"SqFt"})).value_or(0);
    a.parkingCount = m_f.parkingCount;
    a.finishingType = m_finishingText;
    a.podiumId = m_podiumId;
    a.leadId = m_leadId;
    a.rate = moneyNumber(m_f.rate).value_or(0);
    a.flatValue = money(m_f.agreementValue);
    a.flatArea = money(m_f.area);
    a.defaultGstValue = doubleText(m_f.defaultGstValue);
    a.stampDutyValue = endBuyer ? doubleText(m_f.stampDutyValue) : m_f.stampDutyValueText;
    a.totalValue = doubleText(m_f.totalValue);
    a.marketValue = money(m_f.marketValue);
    a.stampDutyBasis = QString::number(m_f.stampDutyBasis);
    a.buyerRecordId = m_buyerIdArg;
    a.brokerId = m_brokerId;
    a.brokerPercentage = withoutAll(m_texts.value(QStringLiteral("brokerPercent")), {u"%", u",", u" "});
    QList<CustomCharge> charges;
    // The groups are joined into one list here, the added charges ahead of the one-time ones.
    for (const auto *list : {&m_added, &m_oneTime})
        for (const auto &c : *list)
            if (isTrue(c->selected))
                charges << *c;
    a.charges = sharedList(charges);
    QList<FlatList> flats;
    for (const FlatList &f : m_flats)
        if (f.isSelected.value_or(false))
            flats << f;
    a.flats = sharedList(flats);
    QList<ParkingList> parkings;
    for (const sales::ParkingSlot &p : m_selectedParkings)
        if (p)
            parkings << *p;
    a.parkings = sharedList(parkings);
    a.fundingType = m_fundingType;
    a.remark = m_texts.value(QStringLiteral("remark"));
    a.towarName = m_args.towarName;
    a.tdsPercentage = m_f.percentages ? textOr(m_f.percentages->tds_percentage, QStringLiteral("0")) : QStringLiteral("0");
    // The calculated amount may still be there after the box is cleared, so the flag decides and
    // "0" is sent when it is off.
    a.tdsValue = m_f.tdsOn ? doubleText(m_f.tdsValue) : QStringLiteral("0");
    a.gstPercentage = m_f.gstPercent;
    a.gstValue = doubleText(m_f.gstValue);
    a.monthlyLease = m_f.monthlyLease;
    a.yearlyLease = m_f.yearlyLease;
    return a;
}

// Copies what the check needs into a plain ProceedInput, so that the rules in proceedProblem
// depend on no widget.
void BookaSaleFormView::proceed()
{
    ProceedInput in;
    in.selectedFlats = int(m_f.selectedFlatIds.size());
    in.rate = m_f.rate;
    in.agreement = m_f.agreementValue;
    in.mobile = m_texts.value(QStringLiteral("mobile"));
    in.bookingType = m_f.bookingType;
    in.monthlyLease = m_f.monthlyLease;
    in.brokerId = m_brokerId;
    in.includeParking = m_f.includeParking;
    in.parkingCount = m_f.parkingCount;
    in.brokerPercent = m_texts.value(QStringLiteral("brokerPercent"));
    in.chosenParkings = int(m_selectedParkings.size());
    // With a problem the user stays on the form, and the loading overlay is taken away before the
    // message appears.
    if (const auto problem = proceedProblem(in)) {
        ui::Navigator::instance().hideLoadingOverlay();
        ui::MessageAlert::show(this, *problem);
        return;
    }
    ui::Navigator::instance().push(new BuyerDetailsViewEndBuyer(buyerStepArguments()));
}

// ---- RESERVE, REJECT ----------------------------------------------------------

bool BookaSaleFormView::checkReserve()
{
    const QString mobile = m_texts.value(QStringLiteral("mobile"));
    QString message;
    // The first problem found is the one reported. Reserving asks for less than proceeding: the
    // rate, the agreement value and the number of chosen places aren't checked.
    if (m_f.selectedFlatIds.isEmpty())
        message = QStringLiteral("Please select flat no from a flat list.");
    else if (mobile.isEmpty())
        message = QStringLiteral("Please enter mobile number.");
    else if (mobile.size() < 10)
        message = QStringLiteral("Mobile number should be 10 digit.");
    else if (m_brokerId.isEmpty() && m_f.includeParking && m_f.parkingCount.isEmpty())
        message = QStringLiteral("Please enter no. of parking required.");
    else if (!m_brokerId.isEmpty() && m_texts.value(QStringLiteral("brokerPercent")).isEmpty())
        message = QStringLiteral("Please enter broker percentage");
    if (message.isEmpty())
        return true;
    ui::MessageAlert::show(this, message);
    return false;
}

// Sending takes three steps: the test of the booking type, the check of the input, and the user's
// confirmation. The request starts from the confirmation.
void BookaSaleFormView::reserve()
{
    if (!reserveEnabled() || ui::RequestRoad::isSpent(m_reserve))
        return; // a lease, or reserved already
    if (!checkReserve())
        return;
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure, you want to reserve a flat?."),
                              [this] { webServiceForReserveBooking(); });
}

// Sends the current state as a reservation. The lists of flats, charges, places and buyers travel
// as JSON texts within the form fields.
void BookaSaleFormView::webServiceForReserveBooking()
{
    auto money = [](const QString &t) { return withoutAll(t, {u"\u20B9", u","}); };
    QList<FlatList> chosenFlats;
    // The ticks in m_flats decide which flats are sent.
    for (const FlatList &f : std::as_const(m_flats))
        if (f.isSelected.value_or(false))
            chosenFlats << f;
    QList<std::shared_ptr<CustomCharge>> chosenCharges;
    for (const auto *list : {&m_added, &m_oneTime})
        for (const auto &c : *list)
            if (isTrue(c->selected))
                chosenCharges << c;
    // In these two modes the stored booking's id goes along in flat_buyer_id; in the others that
    // field is sent empty.
    const bool withBooking = m_mode == QLatin1String("Reserve") || m_mode == QLatin1String("Reserve Avail");
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("buyer_name"), m_texts.value(QStringLiteral("buyerName")));
    fields.set(QStringLiteral("flat_area"), m_f.area);
    fields.set(QStringLiteral("rate_put"), money(m_f.rate));
    fields.set(QStringLiteral("flat_value"), money(m_f.agreementValue));
    fields.set(QStringLiteral("flat_market_value"), money(m_f.marketValue));
    fields.set(QStringLiteral("brokerage_value"), QStringLiteral("0"));
    fields.set(QStringLiteral("sd_value"), m_f.stampDutyValueText);
    fields.set(QStringLiteral("total_value"), doubleText(m_f.totalValue));
    // The id comes from the selected catalogue entry, not from the caption in the field, and is
    // empty when none is selected.
    fields.set(QStringLiteral("finshing_type"), m_selectedFinishing ? textOr(m_selectedFinishing->mst_finishing_id) : QString());
    fields.set(QStringLiteral("payment_term_type"), QStringLiteral("0"));
    fields.set(QStringLiteral("payment_term_json"), QString());
    fields.set(QStringLiteral("buyer_email"), m_texts.value(QStringLiteral("email")));
    fields.set(QStringLiteral("buyer_number"), m_texts.value(QStringLiteral("mobile")));
    fields.set(QStringLiteral("podium_id"), m_podiumId);
    fields.set(QStringLiteral("no_of_park"), m_f.parkingCount);
    fields.set(QStringLiteral("flatList"), QString::fromUtf8(toJsonText(chosenFlats)));
    fields.set(QStringLiteral("flat_booking_status"), QStringLiteral("3"));
    fields.set(QStringLiteral("customer_charges"), QString::fromUtf8(toJsonText(chosenCharges)));
    fields.set(QStringLiteral("flag_investor"), m_buyerType == QLatin1String("End Buyer") ? QStringLiteral("0") : QStringLiteral("1"));
    fields.set(QStringLiteral("aadhar_no"), QString());
    fields.set(QStringLiteral("pan_no"), QString());
    fields.set(QStringLiteral("flat_buyer_id"), withBooking ? textOr(record().flat_buyer_id) : QString());
    fields.set(QStringLiteral("parkinglist"), QString::fromUtf8(toJsonText(m_selectedParkings)));
    fields.set(QStringLiteral("broker_id"), m_brokerId);
    fields.set(QStringLiteral("broker_percentage"), m_texts.value(QStringLiteral("brokerPercent")));
    fields.set(QStringLiteral("flag_stump_cal"), QString::number(m_f.stampDutyBasis));
    fields.set(QStringLiteral("lead_id"), m_leadId);
    fields.set(QStringLiteral("flat_remark"), m_texts.value(QStringLiteral("remark")));
    // The reverse of the mapping in prefill, with "Bank Funding" as the remaining case; the two
    // must be changed together.
    fields.set(QStringLiteral("flat_funding_type"), m_fundingType == QLatin1String("Self Funding")    ? QStringLiteral("0")
                                                    : m_fundingType == QLatin1String("Sell to Asset") ? QStringLiteral("2")
                                                                                                      : QStringLiteral("1"));
    fields.set(QStringLiteral("arr_buyer_flatlist"), QString::fromUtf8(toJsonText(*m_buyers)));
    fields.set(QStringLiteral("tds_percentage"),
               m_f.percentages ? textOr(m_f.percentages->tds_percentage, QStringLiteral("0")) : QStringLiteral("0"));
    fields.set(QStringLiteral("tds_value"), m_f.tdsOn ? doubleText(m_f.tdsValue) : QStringLiteral("0"));
    fields.set(QStringLiteral("gst_percentage"), m_f.gstPercent);
    // Rounded to two decimals for sending, as in the label beside the percentage.
    fields.set(QStringLiteral("gst_value"), fixedText(m_f.gstValue, 2));
    // A refusal keeps the form as it was, without a message.
    ui::RequestRoad::post(this, kSetFlatBookNew, fields,
                                                  ui::RoadOptions().button(m_reserve), [this](const ResponseMessageSuccess &) {
                                                      // The page closes after the user has dismissed the
                                                      // message, as popPage is run by the alert.
                                                      ui::MessageAlert::show(this, QStringLiteral("Successfully updated your flat details."),
                                                                             [this] { ui::Navigator::instance().popPage(this); });
                                                  });
}

void BookaSaleFormView::reject()
{
    // The button is built in this mode alone, and the test keeps a direct call from rejecting in
    // another.
    if (m_mode != QLatin1String("Reserve"))
        return;
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Are you sure you want to reject this booking?");
    o.darkTitle = false;
    o.objectName = QStringLiteral("rejectDialog");
    // The title is the whole question, so the body is a thin empty strip.
    auto *body = new QWidget;
    body->setFixedHeight(8);
    m_dialog = ui::SalesDialog::open(this, o, body);
    // The answer may arrive after the dialog has gone. The guarded copy stays with this dialog
    // even if m_dialog is later given another one.
    QPointer<ui::SalesDialog> dialog = m_dialog;
    m_dialog->addButton(QStringLiteral("NO"), [] {});
    QPushButton *yes = m_dialog->addButton(
        QStringLiteral("YES"),
        [this, dialog] {
            FormFields fields;
            fields.set(QStringLiteral("user_id"), SessionService::userId());
            fields.set(QStringLiteral("project_id"), m_context.projectId);
            fields.set(QStringLiteral("towar_id"), m_context.towerId);
            fields.set(QStringLiteral("flat_buyer_id"), m_args.flatbuyerid);
            fields.set(QStringLiteral("status"), QStringLiteral("2"));
            fields.set(QStringLiteral("flat_id_fk"), m_args.flatidfk);
            // The question stays open while the request runs; its YES sends once.
            ui::RequestRoad::post(this, kSetFlatStatus, fields,
                                                          ui::RoadOptions().button(dialog ? dialog->button(QStringLiteral("YES")) : nullptr),
                                                          [this, dialog](const ResponseMessageSuccess &) {
                                                              // The dialog is finished before its page is popped,
                                                              // because it was opened on this page.
                                                              if (dialog)
                                                                  dialog->finish();
                                                              ui::Navigator::instance().popPage(this);
                                                          });
        },
        false);
    Q_UNUSED(yes);
}

} // namespace orvane::booking

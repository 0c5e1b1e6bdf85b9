/*
 * Runs the lease payment-term step around one LeaseState. The screen first asks for a tenure, from
 * a list or typed, then for the start date, increments and unit in the tenure dialog. Each dialog
 * writes its answer into the state and calls rebuild(), which derives the rows, sums, texts and
 * visible buttons from it. The entry record stays as it was given. The preview step joins both,
 * taking the booking's fields from the entry and the schedule's figures from the state.
 */
#include "modules/paymentterms/SetLeasepaymenttermsview.h"

#include "core/Format.h"
#include "core/TypedCount.h"
#include "modules/paymentterms/LeaseSchedule.h"
#include "modules/paymentterms/LeaseScheduleTable.h"
#include "modules/paymentterms/BookingPreviewView.h"
#include "modules/paymentterms/TenureDialog.h"
#include "ui/PlainText.h"
#include "ui/SalesDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/Navigator.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::paymentterms {

namespace {

ui::AppText *leaseText(const QString &text, qreal size, int weight, QWidget *parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.align = align;
    s.wrap = wrap;
    return new ui::AppText(text, s, parent);
}

// Makes a plain widget tappable: installed as an event filter, it runs the callback on a mouse
// button release and swallows that event. Other events pass on to the widget.
class LeaseTap : public QObject {
public:
    LeaseTap(QObject *parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            m_f();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_f;
};

// Only the number 1 takes the singular: "1" gives "1 Year" and "3" gives "3 Years". Text that is
// not a number counts as 0 and so takes the plural.
QString yearsText(const QString &n)
{
    return n + (parseNumber(n).value_or(0) == 1 ? QStringLiteral(" Year") : QStringLiteral(" Years"));
}

} // namespace

// Builds the widgets once, mostly without their changing texts, and leaves the first fill to
// rebuild() at the end. The widgets that rebuild() touches must all exist by then.
SetLeasepaymenttermsview::SetLeasepaymenttermsview(const booking::SetLeasepaymenttermsview &entry, QWidget *parent)
    : QWidget(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("SetLeasepaymenttermsview"));
    // The schedule is worked out from the state alone, so the yearly value and the G.S.T rate have
    // to be copied into it before the first rebuild().
    m_state.yearlyLeaseValue = entry.yearlyLeaseValue;
    m_state.gstPercentage = entry.gstPercentage;

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *cl = new QVBoxLayout(content);
    // Ties the content's minimum and maximum size to its layout, so the content follows when the
    // table appears or grows inside the scroll area.
    cl->setSizeConstraint(QLayout::SetMinAndMaxSize);
    cl->setContentsMargins(24, 16, 24, 16);
    cl->setSpacing(14);
    cl->addWidget(leaseText(QStringLiteral("SET PAYMENT TERMS (LEASE)"), 18, 700, content, Qt::AlignCenter));

    auto *figures = new QWidget(content);
    figures->setObjectName(QStringLiteral("leaseFigures"));
    figures->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(figures, ui::CardFrame::look(QStringLiteral("leaseFigures"), ui::CardFrame::Shape().corners(6).outlined(ui::Role::Ink)));
    auto *fl = new QHBoxLayout(figures);
    auto *area = new QVBoxLayout;
    area->addWidget(leaseText(QStringLiteral("FLAT AREA"), 13, 700, figures, Qt::AlignCenter));
    area->addWidget(leaseText(entry.flatArea, 15, 500, figures, Qt::AlignCenter));
    fl->addLayout(area, 1);
    auto *total = new QVBoxLayout;
    total->addWidget(leaseText(QStringLiteral("TOTAL VALUE"), 13, 700, figures, Qt::AlignCenter));
    // Created empty because the total depends on the state; rebuild() writes it.
    m_total = leaseText(QString(), 15, 500, figures, Qt::AlignCenter);
    total->addWidget(m_total);
    total->addWidget(leaseText(QStringLiteral("(Excl. G.S.T)"), 12, 400, figures, Qt::AlignCenter));
    fl->addLayout(total, 1);
    cl->addWidget(figures);

    auto *tenureRow = new QHBoxLayout;
    tenureRow->addWidget(leaseText(QStringLiteral("Lease Tenure (Years):"), 15, 600, content));
    m_tenureBox = ui::plainLabel(QString(), content);
    m_tenureBox->setObjectName(QStringLiteral("tenureBox"));
    m_tenureBox->setMinimumSize(220, 38);
    m_tenureBox->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so a filter catches the tap. The label is the filter's
    // parent, which ends both together.
    m_tenureBox->installEventFilter(new LeaseTap(m_tenureBox, [this] { showYearSelectionDialog(); }));
    tenureRow->addWidget(m_tenureBox);
    tenureRow->addStretch(1);
    cl->addLayout(tenureRow);

    // This button and the banner below open the same dialog. rebuild() shows at most one of them:
    // this one while a tenure is chosen but has no schedule, the banner once there is a schedule.
    m_setDetails = new ui::PrimaryButton(QStringLiteral("Set Tenure Details"), content, [this] { showTenureDialog(); },
                                         ui::ButtonShape()
                                             .tall(40)
                                             .plainWidth()
                                             .corners(ui::Theme::Metric::SmallButtonRadius)
                                             .pad(0, 18)
                                             .caption(15, ui::Theme::Weight::SemiBold));
    cl->addWidget(m_setDetails, 0, Qt::AlignLeft);
    m_banner = new ui::OutlinedButton(QString(), content, [this] { showTenureDialog(); },
                                      ui::ButtonShape()
                                          .tall(40)
                                          .plainWidth()
                                          .corners(ui::Theme::Metric::SmallButtonRadius)
                                          .pad(0, 18)
                                          .caption(15)
                                          .inked(ui::Role::Ink)
                                          .outlined(ui::Role::IncrementNoticeOutline),
                                      ui::Role::IncrementNotice);
    m_banner->setObjectName(QStringLiteral("incrementBanner"));
    cl->addWidget(m_banner, 0, Qt::AlignLeft);

    m_table = new LeaseScheduleTable(content);
    m_table->hide();
    cl->addWidget(m_table);
    cl->addStretch(1);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);

    auto *preview = new ui::PrimaryButton(QStringLiteral("PREVIEW BOOKING"), this, [this] { previewBooking(); },
                                          ui::ButtonShape()
                                              .tall(46)
                                              .plainWidth()
                                              .corners(-1)
                                              .pad(-1, -1)
                                              .caption(16, ui::Theme::Weight::SemiBold));
    preview->setObjectName(QStringLiteral("leasePreviewBar"));
    root->addWidget(preview);
    rebuild();
}

QString SetLeasepaymenttermsview::title() const
{
    return ui::projectTowerTitle(m_entry.projectName, m_entry.towarName);
}

// An empty tenure means that none is chosen yet. rebuild() tests the same condition to draw the
// placeholder in the faint ink.
QString SetLeasepaymenttermsview::tenureBoxText() const
{
    return m_state.tenure.isEmpty() ? QStringLiteral("Select Duration") : yearsText(m_state.tenure);
}

// Reads m_sumAmount, so with a schedule it is right only after the sums are made. rebuild()
// therefore adds them up before it sets the total label.
QString SetLeasepaymenttermsview::totalValueText() const
{
    // With a schedule, the sum of its amounts (the rows on screen, not walked again).
    return formatINR(m_state.scheduleSet ? m_sumAmount : leaseTotalValue(m_state));
}

QList<QStringList> SetLeasepaymenttermsview::tableTexts() const
{
    QList<QStringList> out;
    if (!m_state.scheduleSet)
        return out;
    for (int i = 0; i < m_table->lineCount(); ++i)
        out.append(m_table->lineCells(i));
    return out;
}

// Brings the whole screen in line with m_state and has to follow each change of it. The order
// matters: the table lets go of the old rows, the rows and sums are made anew, and then the texts
// and visibility that depend on them are set.
void SetLeasepaymenttermsview::rebuild()
{
    m_table->setTable({}, 0, {}, {}); // it reads m_rows
    m_rows.clear();
    // Cleared on both paths, so a state without a schedule leaves no sums behind from an earlier
    // one.
    m_sumAmount = m_sumGst = m_sumTotal = 0;
    if (m_state.scheduleSet) {
        m_rows = generateLeaseSchedule(m_state);
        for (const LeaseRow &r : std::as_const(m_rows)) {
            m_sumAmount += r.amount;
            m_sumGst += r.gst;
            m_sumTotal += r.grandTotal;
        }
    }
    m_total->setText(totalValueText());
    // The two leading spaces are only an indent inside the box and stay out of tenureBoxText().
    m_tenureBox->setText(QStringLiteral("  ") + tenureBoxText());
    ui::setLook(m_tenureBox, ui::Look(QStringLiteral("QLabel")).border(1, ui::Role::Outline).radius(5).fill(ui::Role::Surface).font(15)
                                 .ink(m_state.tenure.isEmpty() ? ui::Role::FaintInk : ui::Role::Ink));
    m_setDetails->setVisible(!m_state.tenure.isEmpty() && !m_state.scheduleSet);
    m_banner->setVisible(m_state.scheduleSet);
    m_banner->setText(leaseBannerText(m_state));

    m_table->setVisible(m_state.scheduleSet);
    // Without a schedule the table stays as emptied above, and the banner, being hidden, needs no
    // new size.
    if (!m_state.scheduleSet)
        return;
    // The unit changes only the wording of two header cells here; the rows already follow it from
    // generateLeaseSchedule(). The rate is put in as text, so a gstPercentage of "18" reads "G.S.T
    // (18%)".
    const bool monthly = m_state.monthly();
    const QStringList header{monthly ? QStringLiteral("Month") : QStringLiteral("Year"), QStringLiteral("Date Range"),
                             monthly ? QStringLiteral("Monthly") : QStringLiteral("Yearly"),
                             QStringLiteral("G.S.T (") + m_entry.gstPercentage + QStringLiteral("%)"), QStringLiteral("Grand Total")};
    // The empty second cell stands under the date range, which has no sum, and keeps the three
    // sums under their own columns.
    const QStringList total{QStringLiteral("Total"), QString(), formatINR(m_sumAmount), formatINR(m_sumGst), formatINR(m_sumTotal)};
    // The table gets a row count and a function instead of finished cells. The function reads
    // m_rows by index through `this`, so the list must not change until setTable() has been called
    // again.
    m_table->setTable(header, int(m_rows.size()),
                      [this](int i) {
                          const LeaseRow &r = m_rows.at(i);
                          return QStringList{r.yearLabel, r.dateRange, formatINR(r.amount), formatINR(r.gst), formatINR(r.grandTotal)};
                      },
                      total);
    // The banner's text varies with the state, so its size is fitted again after the text is set.
    m_banner->adjustSize();
}

// Offers 1 to 10 years. A tap on a line takes effect at once, without waiting for "OK"; a longer
// tenure goes through "Add Custom".
void SetLeasepaymenttermsview::showYearSelectionDialog()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Tenure");
    for (int i = 1; i <= 10; ++i)
        o.lines.append(ui::ChoiceDialog::Line(yearsText(QString::number(i))));
    o.mark = ui::ChoiceMark::None;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.buttons = {QStringLiteral("Add Custom"), QStringLiteral("OK")};
    o.closeOnOutsideTap = false;
    o.contentSize = QSize(400, 300);
    // The callbacks hold a guarded pointer, because the screen may be gone by the time the dialog
    // answers. It turns null then, and the state is left alone.
    QPointer<SetLeasepaymenttermsview> self(this);
    m_years = ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *d, int line) {
            if (self) {
                self->m_state.chooseTenure(QString::number(line + 1));
                self->rebuild();
            }
            d->finish();
            return false;
        },
        [self](const QString &caption) {
            // "OK" has no work of its own here, since a tapped line has already been stored.
            if (self && caption == QLatin1String("Add Custom"))
                self->showCustomYearDialog();
        });
}

// Asks for a tenure the list does not offer. The value is checked on "Save" and reaches the state
// only if it is within the limits.
void SetLeasepaymenttermsview::showCustomYearDialog()
{
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(20, 16, 20, 8);
    auto *field = new QLineEdit(body);
    field->setObjectName(QStringLiteral("customYears"));
    field->setPlaceholderText(QStringLiteral("Enter Years"));
    // The pattern keeps out everything but digits, yet it also accepts empty text and numbers of
    // any length. The range check on "Save" is still needed for those.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setMinimumHeight(36);
    l->addWidget(field);
    auto *message = new QLabel(QStringLiteral("Please enter a valid year"), body);
    message->setObjectName(QStringLiteral("customYearsMessage"));
    ui::setLook(message, ui::Look().ink(ui::Role::Danger));
    // Hidden until a save is refused; the refused text stays in the field to be corrected.
    message->hide();
    l->addWidget(message);
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Enter Custom Year");
    o.closeOnOutsideTap = false;
    m_custom = ui::SalesDialog::open(this, o, body);
    m_custom->addButton(QStringLiteral("Cancel"), {});
    QPointer<SetLeasepaymenttermsview> self(this);
    QPointer<ui::SalesDialog> d(m_custom);
    m_custom->addButton(QStringLiteral("Save"), [self, d, field, message] {
        // A whole number of years of at least 1 that a lease starting on its
        // first day can end within (its schedule is made row by row).
        const TypedCount n = readTypedCount(field->text(), 1, longestTenure());
        if (!n.within()) {
            message->show();
            return;
        }
        // The count was read into `n` beforehand, so nothing of the dialog's is needed once it is
        // finished.
        if (d)
            d->finish();
        if (self) {
            // Stored from the parsed number and not from the typed text, so leading zeros do not
            // reach the state.
            self->m_state.chooseTenure(QString::number(n.value));
            self->rebuild();
        }
    }, false);
}

// Needs a tenure, because the dialog makes its increment rows and its end date from it. The
// details already saved are passed in, so opening it from the banner edits them instead of
// starting over.
void SetLeasepaymenttermsview::showTenureDialog()
{
    if (m_state.tenure.isEmpty())
        return;
    QPointer<SetLeasepaymenttermsview> self(this);
    // The dialog hands its values over only through this callback, which runs on a successful
    // save. Closing it in another way leaves the state and the schedule as they are.
    m_tenure = TenureDialog::open(this, m_state.tenure, m_state.startDate, m_state.increments, m_state.unit,
                                  [self](const QDate &start, const QMap<int, QString> &incs, const QString &unit) {
                                      if (!self)
                                          return;
                                      self->m_state.saveTenure(start, incs, unit);
                                      self->rebuild();
                                  });
}

// Gathers the preview's arguments and pushes the preview; nothing is written back to the entry or
// the state. Most fields are copied from the entry as they are. The structure type, G.S.T total,
// payment-term JSON, tenure details and total value are worked out from the state, so they match
// the details last saved. A new field has to be added here by hand to reach the preview.
void SetLeasepaymenttermsview::previewBooking()
{
    const booking::SetLeasepaymenttermsview &e = m_entry;
    BookingPreviewView::Arguments a;
    a.isLease = true;
    a.arrAadharFilesUpload = e.arrAadharFilesUpload;
    a.arrBuyerDetails = e.arrBuyerDetails;
    a.arrCharges = e.arrCharges;
    a.arrPanFilesUpload = e.arrPanFilesUpload;
    a.flatList = e.flatList;
    a.ratePerSqft = e.ratePerSqft;
    a.arrSelectedParkingList = e.arrSelectedParkingList;
    a.arr_buyer_flatlist = e.arr_buyer_flatlist;
    a.buyerEmail = e.buyerEmail;
    a.buyerMobileNumber = e.buyerMobileNumber;
    a.buyerName = e.buyerName;
    a.flagInvestor = e.flagInvestor;
    // Passes the unit on as a code: "1" for a monthly schedule and "2" for any other.
    a.flatStructureType = m_state.monthly() ? QStringLiteral("1") : QStringLiteral("2");
    a.fundingType = e.fundingType;
    a.gstPercentage = e.gstPercentage;
    // This is the lease's G.S.T from the state. The strGSTValue set further down is the entry's
    // own value, and the two must not be swapped.
    a.gstValue = leaseGstTotalText(m_state);
    a.leaseMonth = e.leaseMonth;
    a.paymentTermJson = leasePaymentTermJson(m_state);
    a.leaseYear = e.leaseYear;
    a.projectId = e.projectId;
    a.projectName = e.projectName;
    a.stampduty = e.stampduty;
    a.strAadharCardNo = e.strAadharCardNo;
    // The address is optional in the entry. An absent one becomes empty text, so the preview
    // cannot tell it from a blank one.
    a.strAddress = e.strAddress.value_or(QString());
    a.strBrokerIDSelected = e.strBrokerIDSelected;
    a.strBrokerPercentage = e.strBrokerPercentage;
    a.strBuyerID = e.strBuyerID;
    a.strFinishingTypeSelected = e.strFinishingTypeSelected;
    a.flatArea = e.flatArea;
    a.flatValue = e.flatValue;
    a.strGSTValue = e.strGSTValue;
    a.strMarketValue = e.strMarketValue;
    a.strNoOfParking = e.strNoOfParking;
    a.strPanCardNo = e.strPanCardNo;
    a.strParkingID = e.strParkingID;
    a.strRemark = e.strRemark;
    a.strSDValue = e.strSDValue;
    a.strSalesLeadId = e.strSalesLeadId;
    a.strStampDutyFlag = e.strStampDutyFlag;
    a.tdsPercentage = e.tdsPercentage;
    a.tdsValue = e.tdsValue;
    a.tenureDetails = leaseTenureDetails(m_state);
    // The total comes from the lease state, while flatValue above stays the figure the entry came
    // with.
    a.totalValue = leaseTotalText(m_state);
    a.towarId = e.towarId;
    a.towarName = e.towarName;
    a.flowPages = 3; // this step, the buyer step and the booking form
    ui::Navigator::instance().push(new BookingPreviewView(a));
}

} // namespace orvane::paymentterms

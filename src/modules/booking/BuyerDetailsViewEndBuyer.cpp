/*
 * Builds a scrolling form of buyer blocks above two buttons, and packs the booking arguments
 * together with what was typed into the record that opens the next screen. The constructor seeds
 * one detail list, then the blocks are built from shared lists, and every edit goes straight back
 * into those lists. That makes the widgets disposable: picking a document stores the file, throws
 * all blocks away and builds them again without losing typed text. The buyer type flag decides
 * which list the blocks follow, the buyers or the booked flats, and this choice has to match
 * wherever a block index is used. The buttons read the same lists when tapped, so no separate save
 * step exists.
 */
#include "modules/booking/BuyerDetailsViewEndBuyer.h"

#include "core/Format.h"
#include "ui/Navigator.h"
#include "modules/paymentterms/Paymentterms.h"
#include "ui/PlainText.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/TapAccessible.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcBuyerStep, "orvane.booking.buyers")

namespace orvane::booking {

namespace {

// An unset optional becomes an empty string, so the field then shows its placeholder hint.
QString optText(const std::optional<QString> &v)
{
    return v.value_or(QString());
}

QLineEdit *buyerField(const QString &hint, const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setPlaceholderText(hint);
    e->setText(text);
    e->setCursorPosition(int(text.size()));
    e->setMinimumHeight(40);
    ui::setLook(e, ui::Look(QStringLiteral("QLineEdit")).fill(ui::Role::Tint).border(1, ui::Role::Outline).radius(4).padding(0, 8).font(14));
    return e;
}

// The button gets an empty action here; docRow connects the click, because only there are the
// block index and document kind known.
QPushButton *documentButton(const QString &caption, QWidget *parent)
{
    return new ui::PrimaryButton(caption, parent, {},
                                 ui::ButtonShape().sized(200, 40).plainWidth().corners(4).pad(-1, -1).caption(0, ui::Theme::Weight::SemiBold));
}

} // namespace

// The order matters: the lists must exist before anything counts them, m_details must be filled
// before the blocks read it, and m_list must exist before rebuild() adds to it.
BuyerDetailsViewEndBuyer::BuyerDetailsViewEndBuyer(const Arguments &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_details(sharedList<BuyerListDetail>()), m_aadhar(sharedList<BuyerUploadFiles>()),
      m_pan(sharedList<BuyerUploadFiles>())
{
    setObjectName(QStringLiteral("BuyerDetailsViewEndBuyer"));
    // blockCount() and buildBlock() dereference these two lists without a null check, so a missing
    // one becomes an empty list, which gives zero blocks. Only this object's copy of the arguments
    // changes. The charges and parkings are just passed on and stay as they came.
    if (!m_args.buyers)
        m_args.buyers = sharedList<FlatBuyerInfo>();
    if (!m_args.flats)
        m_args.flats = sharedList<FlatList>();
    // The first buyer record: in End Buyer mode the typed values travel in the buyers list.
    if (!investor()) {
        BuyerListDetail d;
        d.buyer_name = m_args.buyerName;
        d.mobile_number = m_args.buyerMobile;
        d.emailid = m_args.buyerEmail;
        d.flatNo = m_args.flatNumbers;
        d.index = QStringLiteral("0");
        // Assigning QString() gives the optional members an empty string instead of leaving them
        // unset.
        d.address = d.flatArea = d.flat_id = d.pan = d.aadhar = d.panfileName = d.aadharfileName = QString();
        m_details->append(d);
    } else {
        // One record is made per flat, in the same order, so position i means the same flat in
        // m_details and in m_args.flats. With three flats the records get index "0", "1" and "2".
        // buildBlock() reads both lists with one index, so neither may be reordered or change
        // length on its own.
        for (qsizetype i = 0; i < m_args.flats->size(); ++i) {
            const FlatList &f = m_args.flats->at(i);
            BuyerListDetail d;
            d.mobile_number = f.mobile_number;
            d.emailid = f.emailid;
            d.address = f.address;
            d.aadhar = f.aadhar;
            d.flatNo = f.flat_name;
            d.flatArea = f.flat_area;
            d.flat_id = f.flat_id;
            d.index = QString::number(i);
            // The flat supplies contact data, address and Aadhaar number, but the buyer's name,
            // the PAN and both file names start empty.
            d.buyer_name = d.pan = d.panfileName = d.aadharfileName = QString();
            m_details->append(d);
        }
    }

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
    m_list = new QVBoxLayout(content);
    // The content widget's size limits follow the layout, so the scroll range adapts when
    // rebuild() swaps in blocks of another height, and the rows are not squeezed below their
    // minimum.
    m_list->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_list->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(2);
    for (const QString &caption : {QStringLiteral("SKIP FOR NOW"), QStringLiteral("SET PAYMENT TERMS")}) {
        // The action is derived from the caption: one starting with "SKIP" runs skipForNow(), the
        // other setPaymentTerms(). Rewording the start of the first caption would silently change
        // what its button does.
        const bool skip = caption.startsWith(QLatin1String("SKIP"));
        bl->addWidget(new ui::PrimaryButton(caption, bottom, [this, skip] { skip ? skipForNow() : setPaymentTerms(); },
                                            ui::ButtonShape().tall(50).plainWidth().corners(-1).pad(-1, -1)
                                                .caption(16, ui::Theme::Weight::Bold)),
                      1);
    }
    root->addWidget(bottom);
    rebuild();
}

QString BuyerDetailsViewEndBuyer::title() const
{
    return ui::projectTowerTitle(m_args.projectName, m_args.towarName);
}

// An Investor booking with three flats and one buyer gives 3 blocks; the same lists for an End
// Buyer give 1.
int BuyerDetailsViewEndBuyer::blockCount() const
{
    return int(investor() ? m_args.flats->size() : m_args.buyers->size());
}

// Replaces the whole container instead of updating fields, and reads all values back from the
// lists. Any QLineEdit obtained earlier from field() is destroyed here and must be looked up
// again.
void BuyerDetailsViewEndBuyer::rebuild()
{
    // On the first call m_blocks is null and the delete does nothing. Later, deleting the
    // container also takes it out of m_list, so old and new blocks do not stack up.
    delete m_blocks;
    m_blocks = new QWidget;
    auto *v = new QVBoxLayout(m_blocks);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (int i = 0; i < blockCount(); ++i)
        v->addWidget(buildBlock(i));
    m_list->addWidget(m_blocks);
    // After a pick the page may already be on screen, and a child added to a visible parent is not
    // shown at once by itself.
    m_blocks->show();
}

// Returns a block without a parent; adding it to the layout in rebuild() gives it one. The helper
// lambdas capture locals by reference because they run only during this call, whereas the handlers
// connected to signals outlive it and capture by value.
QWidget *BuyerDetailsViewEndBuyer::buildBlock(int index)
{
    auto *block = new QWidget;
    // field() finds the block by this name, so both places must use the same pattern.
    block->setObjectName(QStringLiteral("buyerBlock%1").arg(index));
    auto *grid = new QGridLayout(block);
    grid->setContentsMargins(80, 16, 80, 16);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, 230);
    grid->setColumnStretch(1, 1);
    // Next free grid row. Each helper fills this row and then advances it, so right after a call
    // row - 1 is the row just added; the hidden address captions and the mobile counter depend on
    // that.
    int row = 0;
    auto label = [&](const QString &text, bool heading = false) {
        auto *l = ui::plainLabel(text, block);
        ui::setLook(l, heading ? ui::Look().weight(700).set(QStringLiteral("text-decoration"), QStringLiteral("underline")).font(15) : ui::Look().font(14));
        return l;
    };
    auto addRow = [&](const QString &text, QWidget *w) {
        QLabel *caption = label(text);
        ui::TapAccessible::nameByCaption(caption, w, text);
        grid->addWidget(caption, row, 0);
        grid->addWidget(w, row++, 1);
    };
    QPointer<BuyerDetailsViewEndBuyer> self(this);
    // Adds a captioned field whose edits go to the given setter. The label text doubles as object
    // name, which is what field() searches for, so changing a label also changes the lookup key.
    auto bound = [&](const QString &labelText, const QString &hint, const QString &value, std::function<void(const QString &)> write) {
        auto *e = buyerField(hint, value, block);
        e->setObjectName(labelText);
        // buyerField() has already set the initial text, so filling the form does not write back.
        // Later changes do, including those made by code through setText().
        connect(e, &QLineEdit::textChanged, this, [write](const QString &t) { write(t); });
        addRow(labelText, e);
        return e;
    };
    // Adds a row without a caption in column 0. Just the Investor blocks get a label for the file
    // name; the End Buyer calls pass an empty name.
    auto docRow = [&](const QString &caption, bool aadhaar, const QString &name) {
        auto *w = new QWidget(block);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        QPushButton *b = documentButton(caption, w);
        connect(b, &QPushButton::clicked, this, [this, index, aadhaar] { pickDocument(index, aadhaar); });
        h->addWidget(b);
        if (investor()) {
            auto *n = ui::plainLabel(name, w);
            n->setObjectName(aadhaar ? QStringLiteral("aadharFileName") : QStringLiteral("panFileName"));
            h->addWidget(n);
        }
        h->addStretch(1);
        grid->addWidget(w, row++, 1);
    };

    if (!investor()) {
        // The setters hold their own handle on the list, so it stays alive as long as they do.
        // They also compare the index with the current size on each edit, and an edit for a record
        // that is gone is dropped.
        SharedList<FlatBuyerInfo> buyers = m_args.buyers;
        // Takes a pointer to a member and returns the setter for it: in block 1,
        // write(&FlatBuyerInfo::pan) gives a function that stores its text in the pan of
        // (*buyers)[1].
        auto write = [buyers, index](QString FlatBuyerInfo::*member) {
            return [buyers, index, member](const QString &t) {
                if (index < buyers->size())
                    (*buyers)[index].*member = t;
            };
        };
        // This reference serves just to fill the fields now. The setters keep the index instead,
        // since a reference into the list could dangle once the list grows.
        const FlatBuyerInfo &b = m_args.buyers->at(index);
        // Every End Buyer block shows the same combined flat numbers; the field is read-only and
        // has no setter.
        auto *flat = buyerField(QString(), m_args.flatNumbers, block);
        flat->setReadOnly(true);
        addRow(QStringLiteral("Flat Number"), flat);
        bound(QStringLiteral("Buyer's Name"), QStringLiteral("Enter Buyer Name"), b.buyer_name, write(&FlatBuyerInfo::buyer_name));
        bound(QStringLiteral("Email"), QStringLiteral("Enter Email Address"), b.emailid, write(&FlatBuyerInfo::emailid));
        bound(QStringLiteral("Mobile Number"), QStringLiteral("Enter Mobile Number"), b.mobile_number, write(&FlatBuyerInfo::mobile_number));
        bound(QStringLiteral("Adhar Card No."), QStringLiteral("Enter Adhar Card No. (Optional)"), b.aadhar, write(&FlatBuyerInfo::aadhar));
        docRow(QStringLiteral("Upload Aadhaar Card"), true, QString());
        bound(QStringLiteral("Pan Card No."), QStringLiteral("Enter Pan Card No. (Optional)"), b.pan, write(&FlatBuyerInfo::pan));
        docRow(QStringLiteral("Upload Pan Card"), false, QString());
        bound(QStringLiteral("GST No."), QStringLiteral("Enter GST No."), b.gstno, write(&FlatBuyerInfo::gstno));
        bound(QStringLiteral("Address"), QStringLiteral("Flat No./Building"), b.address, write(&FlatBuyerInfo::address));
        // The object name set by bound() is replaced, so this field is found as "address1" and not
        // as "Address 2".
        bound(QStringLiteral("Address 2"), QStringLiteral("Area/Street/Location"), b.address1, write(&FlatBuyerInfo::address1))->setObjectName(QStringLiteral("address1"));
        // Hides the caption just added, so the address lines read as one group under "Address". A
        // widget hidden explicitly stays hidden when its parent is shown.
        grid->itemAtPosition(row - 1, 0)->widget()->setVisible(false);
        bound(QStringLiteral("Address 3"), QStringLiteral("City / State / Pin Code"), b.address2, write(&FlatBuyerInfo::address2))->setObjectName(QStringLiteral("address2"));
        grid->itemAtPosition(row - 1, 0)->widget()->setVisible(false);
        grid->addWidget(label(QStringLiteral("Bank Details"), true), row++, 0);
        bound(QStringLiteral("Bank Name"), QStringLiteral("Enter Bank Name"), b.bank_name, write(&FlatBuyerInfo::bank_name));
        bound(QStringLiteral("Account Holder"), QStringLiteral("Enter Account Holder"), b.bank_account_holder_name, write(&FlatBuyerInfo::bank_account_holder_name));
        bound(QStringLiteral("Account No."), QStringLiteral("Enter Account No."), b.bank_account_no, write(&FlatBuyerInfo::bank_account_no));
        bound(QStringLiteral("IFSC Code"), QStringLiteral("Enter IFSC Code"), b.bank_ifsc, write(&FlatBuyerInfo::bank_ifsc));
        bound(QStringLiteral("Branch Name"), QStringLiteral("Enter Branch Name"), b.bank_branch, write(&FlatBuyerInfo::bank_branch));
    } else {
        SharedList<BuyerListDetail> details = m_details;
        // Same scheme as for the End Buyer, but the members are optional: clearing a field stores
        // an empty string and does not return the member to unset.
        auto write = [details, index](std::optional<QString> BuyerListDetail::*member) {
            return [details, index, member](const QString &t) {
                if (index < details->size())
                    (*details)[index].*member = t;
            };
        };
        const BuyerListDetail &d = m_details->at(index);
        auto *flat = buyerField(QString(), optText(m_args.flats->at(index).inventry_flat_name), block);
        flat->setReadOnly(true);
        addRow(QStringLiteral("Flat Number"), flat);
        bound(QStringLiteral("Buyer's Name"), QStringLiteral("Enter Buyer Name"), optText(d.buyer_name), write(&BuyerListDetail::buyer_name));
        bound(QStringLiteral("Email"), QStringLiteral("Enter Email Address"), optText(d.emailid), write(&BuyerListDetail::emailid));
        QLineEdit *mobile = bound(QStringLiteral("Mobile Number"), QStringLiteral("Enter Buyer Mobile Number"), optText(d.mobile_number),
                                  write(&BuyerListDetail::mobile_number));
        // The validator refuses typed characters other than digits, but does not filter text that
        // was already set. The length limit does act on existing text: a prefilled value of 12
        // characters is cut to its first ten.
        mobile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), mobile));
        mobile->setMaxLength(10);
        mobile->setInputMethodHints(Qt::ImhDigitsOnly);
        // Created after the length limit, so it counts the shortened text; seven characters show
        // as "7/10".
        auto *counter = new QLabel(QStringLiteral("%1/10").arg(mobile->text().size()), block);
        counter->setObjectName(QStringLiteral("mobileCounter"));
        connect(mobile, &QLineEdit::textChanged, counter, [counter](const QString &t) { counter->setText(QStringLiteral("%1/10").arg(t.size())); });
        grid->addWidget(counter, row - 1, 2);
        bound(QStringLiteral("Aadhaar Card No."), QStringLiteral("Enter Aadhar Card Number"), optText(d.aadhar), write(&BuyerListDetail::aadhar));
        docRow(QStringLiteral("Upload Aadhaar Card"), true, optText(d.aadharfileName));
        bound(QStringLiteral("Pan Card No."), QStringLiteral("Enter Pan Card Number"), optText(d.pan), write(&BuyerListDetail::pan));
        docRow(QStringLiteral("Upload Pan Card"), false, optText(d.panfileName));
        bound(QStringLiteral("Address"), QStringLiteral("Enter buyer full address"), optText(d.address), write(&BuyerListDetail::address));
        // The five bank rows of an investor are bound to nothing and never sent: left out.
    }
    auto *rule = new QFrame(block);
    rule->setFrameShape(QFrame::HLine);
    ui::setLook(rule, ui::Look().ink(ui::Role::Ink));
    // Spans three columns because the mobile counter of an Investor block sits in column 2.
    grid->addWidget(rule, row++, 0, 1, 3);
    return block;
}

// Returns null before the first build, for an unknown block and for an unknown label. Names match
// exactly, so block 1 is not confused with block 10. The pointer is valid until the next
// rebuild().
QLineEdit *BuyerDetailsViewEndBuyer::field(int block, const QString &labelText) const
{
    if (!m_blocks)
        return nullptr;
    QWidget *b = m_blocks->findChild<QWidget *>(QStringLiteral("buyerBlock%1").arg(block));
    return b ? b->findChild<QLineEdit *>(labelText) : nullptr;
}

void BuyerDetailsViewEndBuyer::pickDocument(int block, bool aadhaar)
{
    // The picker's callback may run after this page is gone, so it holds a guarded pointer and
    // checks it first.
    QPointer<BuyerDetailsViewEndBuyer> self(this);
    ui::FilePicker::pick(this, aadhaar ? QStringLiteral("Upload Aadhaar Card") : QStringLiteral("Upload Pan Card"),
                         QStringLiteral("Documents (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG *.pdf)"), false,
                         [self, block, aadhaar](const QStringList &paths) {
                             // An empty selection changes nothing; of several paths the first is
                             // taken.
                             if (!self || paths.isEmpty())
                                 return;
                             const QFileInfo info(paths.first());
                             // The block index is stored with the file, as both upload lists hold
                             // the files of all blocks together. Picking again for the same block
                             // appends another entry and keeps the earlier one.
                             BuyerUploadFiles f{info.fileName(), block, info.absoluteFilePath(), info.size()};
                             (aadhaar ? self->m_aadhar : self->m_pan)->append(f);
                             // Only Investor blocks display the name. Without the mode check an
                             // End Buyer's block 0 would also match, since m_details holds one
                             // record there.
                             if (self->investor() && block < self->m_details->size())
                                 ((*self->m_details)[block].*(aadhaar ? &BuyerListDetail::aadharfileName : &BuyerListDetail::panfileName)) = f.name;
                             self->rebuild();
                         });
}

// The lists go in as shared handles, while the single values are copied from the booking
// arguments. Edits made in the blocks therefore reach the next screen through the lists, not
// through buyerName, buyerEmail or buyerMobileNumber.
PaymentTermsView BuyerDetailsViewEndBuyer::paymentTermsEntry() const
{
    const Arguments &a = m_args;
    // An Investor booking without flats has no detail record, and first() must not be called on an
    // empty list; an empty record stands in.
    const BuyerListDetail first = m_details->isEmpty() ? BuyerListDetail{} : m_details->first();
    PaymentTermsView e;
    e.totalValue = a.totalValue;
    e.arrCharges = a.charges;
    e.flatList = a.flats;
    e.arrSelectedParkingList = a.parkings;
    e.buyerEmail = a.buyerEmail;
    e.ratePerSqft = a.rate;
    e.flatAreaNumber = a.totalArea;
    e.buyerMobileNumber = a.buyerMobile;
    e.buyerName = a.buyerName;
    e.flagInvestor = a.buyerTypeFlag;
    e.extraText = a.flatNumbers;
    e.fundingType = a.fundingType;
    e.gstPercentage = a.gstPercentage;
    e.gstValue = a.gstValue;
    e.projectId = a.projectId;
    e.projectName = a.projectName;
    e.strAadharCardNo = first.aadhar.value_or(QString());
    e.strBrokerIDSelected = a.brokerId;
    e.strBrokerPercentage = a.brokerPercentage;
    e.strBuyerID = a.buyerRecordId;
    e.strFinishingTypeSelected = a.finishingType;
    e.flatArea = a.flatArea;
    e.flatValue = a.flatValue;
    // Two GST amounts travel side by side: the default one goes here, the other into gstValue
    // above.
    e.strGSTValue = a.defaultGstValue;
    e.strMarketValue = a.marketValue;
    e.strNoOfParking = a.parkingCount;
    e.strPanCardNo = first.pan.value_or(QString());
    e.strParkingID = a.podiumId;
    // The same rate is passed twice, as a number in ratePerSqft and as text here.
    e.rateText = doubleText(a.rate);
    e.strRemark = a.remark;
    e.strSDValue = a.stampDutyValue;
    e.strSalesLeadId = a.leadId;
    e.strStampDutyFlag = a.stampDutyBasis;
    e.tdsPercentage = a.tdsPercentage;
    e.tdsValue = a.tdsValue;
    e.towarId = a.towarId;
    e.towarName = a.towarName;
    e.arr_buyer_flatlist = a.buyers;
    e.arrBuyerDetails = m_details;
    e.arrAadharFilesUpload = m_aadhar;
    e.arrPanFilesUpload = m_pan;
    // Passed on as it is, so an unset address stays unset, unlike the PAN and Aadhaar numbers,
    // which are turned into empty strings.
    e.strAddress = first.address;
    return e;
}

// Mirrors paymentTermsEntry() for the lease schedule, so a value needed by both screens has to be
// added in both methods. The stamp duty percentage and the monthly and yearly lease go only into
// this record.
SetLeasepaymenttermsview BuyerDetailsViewEndBuyer::leaseEntry() const
{
    const Arguments &a = m_args;
    const BuyerListDetail first = m_details->isEmpty() ? BuyerListDetail{} : m_details->first();
    SetLeasepaymenttermsview e;
    // The names cross here: the booking's totalValue fills yearlyLeaseValue, while its yearlyLease
    // goes into leaseYear below.
    e.yearlyLeaseValue = a.totalValue;
    e.gstPercentage = a.gstPercentage;
    e.flatArea = a.flatArea;
    e.projectName = a.projectName;
    e.towarName = a.towarName;
    e.projectId = a.projectId;
    e.towarId = a.towarId;
    e.leaseYear = a.yearlyLease;
    e.leaseMonth = a.monthlyLease;
    e.buyerName = a.buyerName;
    e.buyerEmail = a.buyerEmail;
    e.buyerMobileNumber = a.buyerMobile;
    e.flagInvestor = a.buyerTypeFlag;
    e.strPanCardNo = first.pan.value_or(QString());
    e.strAadharCardNo = first.aadhar.value_or(QString());
    e.strAddress = first.address;
    e.ratePerSqft = a.rate;
    e.flatValue = a.flatValue;
    e.strMarketValue = a.marketValue;
    e.strGSTValue = a.defaultGstValue;
    e.strSDValue = a.stampDutyValue;
    e.stampduty = a.stampDutyPercentage;
    e.strStampDutyFlag = a.stampDutyBasis;
    e.tdsPercentage = a.tdsPercentage;
    e.tdsValue = a.tdsValue;
    e.strFinishingTypeSelected = a.finishingType;
    e.fundingType = a.fundingType;
    e.strRemark = a.remark;
    e.strNoOfParking = a.parkingCount;
    e.strParkingID = a.podiumId;
    e.strSalesLeadId = a.leadId;
    e.strBuyerID = a.buyerRecordId;
    e.strBrokerIDSelected = a.brokerId;
    e.strBrokerPercentage = a.brokerPercentage;
    e.flatList = a.flats;
    e.arrCharges = a.charges;
    e.arrSelectedParkingList = a.parkings;
    e.arr_buyer_flatlist = a.buyers;
    e.arrPanFilesUpload = m_pan;
    e.arrAadharFilesUpload = m_aadhar;
    e.arrBuyerDetails = m_details;
    return e;
}

void BuyerDetailsViewEndBuyer::setPaymentTerms()
{
    // The test is on the text, not on an amount: "0" still counts as a lease, and only an empty
    // string leads to the payment terms.
    if (!m_args.yearlyLease.isEmpty()) {
        // A failed opening is just logged; the method returns either way and does not fall back to
        // the payment terms.
        if (!ui::openScreen(paymentterms::SetLeaseTermsArgs{.entry = leaseEntry()}))
            qCWarning(lcBuyerStep) << "the lease schedule is not available";
        return;
    }
    skipForNow();
}

// Skipping discards nothing: whatever was typed or picked so far is in the lists and goes along.
// setPaymentTerms() also ends here for a booking without a yearly lease, so a change affects both
// buttons.
void BuyerDetailsViewEndBuyer::skipForNow()
{
    if (!ui::openScreen(paymentterms::PaymentTermsViewArgs{.entry = paymentTermsEntry()}))
        qCWarning(lcBuyerStep) << "the payment terms are not available";
}

} // namespace orvane::booking

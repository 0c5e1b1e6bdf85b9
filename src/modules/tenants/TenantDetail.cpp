/*
 * Shows one tenant's areas and amounts as a form, saves them, or carries them on to the payment
 * terms. The constructor builds the form hidden and a zero timer requests the tenant; fill()
 * writes the answer into the inputs and sets m_filled, without which update() and proceed() do
 * nothing. A user's edit goes through edited(), which lets the allotment functions work out the
 * linked amounts and writes them back. The chosen parking lives in m_selection, which
 * ParkingDialog changes through tapSlot(). Both buttons run checkFields() before they go on.
 */
#include "modules/tenants/TenantDetail.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/booking/PaymentTermsEntry.h"
#include "ui/Alerts.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "modules/paymentterms/Paymentterms.h"
#include "modules/sales/SalesHomeRecords.h"
#include "modules/tenants/RehabTenantRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/Theme.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The receipt screen logs under the same category name, so one filter rule covers both.
Q_LOGGING_CATEGORY(lcTenantDetail, "orvane.tenants")

namespace orvane::tenants {

namespace {
// A label passed to addInput() is at once the visible text, the input's object name and the key in
// m_inputs and m_errors, so changing one also changes what lookups by name must use. kSelect keys
// only an error label, and kNotANumber is a message.
const QString kFoc = QStringLiteral("FOC (Free of Cost Area)");
const QString kFocPct = QStringLiteral("FOC (%)");
const QString kMhada = QStringLiteral("MHADA Carpet Area");
const QString kArea = QStringLiteral("Purchased Area");
const QString kTotal = QStringLiteral("Total Proposed Area");
const QString kCost = QStringLiteral("Purchased Cost");
const QString kRate = QStringLiteral("Purchased Rate Per Sqft");
const QString kAdjusted = QStringLiteral("Amount Adjusted");
const QString kBalance = QStringLiteral("Total Consideration Value (Balance)");
const QString kParking = QStringLiteral("No. of Parking");
const QString kSelect = QStringLiteral("Select Parking");
const QString kGst = QStringLiteral("GST (%)");
const QString kFees = QStringLiteral("Registration Fees");
const QString kNotANumber = QStringLiteral("Enter a number");

ui::AppText *detailText(const QString &text, qreal size, QWidget *parent, int weight = 400, const QColor &c = Qt::black)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.color = c;
    return new ui::AppText(text, s, parent);
}

// An absent value and an empty one look the same on the page.
QString optText(const std::optional<QString> &v) { return v.value_or(QString()); }

// The popup of the podiums and their slots.
class ParkingDialog : public ui::OverlayDialog {
public:
    ParkingDialog(TenantDetail *editor, const QList<sales::PodiumList> &podiums, const QString &flatId, QWidget *window)
        : ui::OverlayDialog(window, QSize(640, 480)), m_editor(editor), m_flatId(flatId)
    {
        setObjectName(QStringLiteral("parkingDialog"));
        // The dialog frees itself when it closes. openParking() makes a new one for each opening
        // and keeps no pointer to it.
        setAttribute(Qt::WA_DeleteOnClose);
        m_card = new ui::CardFrame(QStringLiteral("parkingCard"), ui::CardFrame::Shape().corners(8).noBorder(), this);
        m_card->setAttribute(Qt::WA_StyledBackground);
        auto *v = new QVBoxLayout(m_card);
        auto *title = detailText(QStringLiteral("SELECT PARKING PLACE"), 17, m_card, 700);
        // The style is copied, changed and set back whole, so the size and weight given to
        // detailText() stay.
        title->setStyle([title] {
            auto st = title->style();
            st.align = Qt::AlignCenter;
            return st;
        }());
        v->addWidget(title);
        auto *rule = new QFrame(m_card);
        rule->setFixedHeight(1);
        ui::setLook(rule, ui::Look().fill(ui::Role::Ink));
        v->addWidget(rule);
        auto *scroll = new QScrollArea(m_card);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto *list = new QWidget(scroll);
        auto *lv = new QVBoxLayout(list);
        for (const sales::PodiumList &podium : podiums) {
            // The podium's name at the left, "Available: " and its count at the right.
            auto *header = new QPushButton(list);
            header->setObjectName(QStringLiteral("podiumHeader"));
            // The button itself has no text, since its texts are child widgets; without this name
            // a screen reader would have nothing to read.
            header->setAccessibleName(optText(podium.flat_name) + QStringLiteral(" Available: ") + podium.available);
            header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            header->setMinimumHeight(40);
            header->setCursor(Qt::PointingHandCursor);
            // A card that opens: its texts are laid out on it.
            ui::setLook(header, ui::CardFrame::look(QStringLiteral("podiumHeader"), ui::CardFrame::Shape()
                                                                                       .corners(6)
                                                                                       .filled(ui::Role::SoftTint)
                                                                                       .outlined(ui::Role::SoftOutline)));
            auto *hl = new QHBoxLayout(header);
            hl->setContentsMargins(10, 6, 10, 6);
            hl->addWidget(detailText(optText(podium.flat_name), 15, header, 600), 1);
            hl->addWidget(detailText(QStringLiteral("Available: ") + podium.available, 15, header, 500));
            lv->addWidget(header);
            auto *slots = new QWidget(list);
            auto *sv = new QVBoxLayout(slots);
            sv->setContentsMargins(16, 0, 0, 0);
            for (const sales::ParkingSlot &slot : podium.parking_list) {
                auto *row = new ui::LinkButton(QString(), slots, {}, ui::LinkButton::defaultShape().corners(-1).pad(6, 6).alignLeft());
                row->setObjectName(QStringLiteral("slotRow"));
                row->setAccessibleName(optText(slot->parking_serial_no));
                row->setFlat(true);
                row->setMinimumHeight(34);
                // The serial number at the left, the slot's mark at the right.
                auto *rl = new QHBoxLayout(row);
                rl->setContentsMargins(6, 4, 6, 4);
                auto *serial = detailText(optText(slot->parking_serial_no), 15, row);
                serial->setObjectName(QStringLiteral("slotSerial"));
                rl->addWidget(serial, 1);
                auto *mark = new QLabel(row);
                mark->setObjectName(QStringLiteral("slotMark"));
                rl->addWidget(mark);
                // Widget and slot are kept as a pair so that refreshRows() can bring each row up
                // to date after a tap.
                m_rows.append({row, slot});
                connect(row, &QPushButton::clicked, this, [this, slot] { tapped(slot); });
                sv->addWidget(row);
            }
            // The slots start folded. Each header toggles only its own box, so several podiums can
            // be open at once.
            slots->setVisible(false);
            connect(header, &QToolButton::clicked, slots, [slots] { slots->setVisible(!slots->isVisible()); });
            lv->addWidget(slots);
        }
        lv->addStretch(1);
        scroll->setWidget(list);
        v->addWidget(scroll, 1);
        m_bar = new ui::CardFrame(QStringLiteral("parkingShortBar"),
                                  ui::CardFrame::Shape().corners(4).filled(ui::Role::Danger).noBorderRule(), m_card);
        m_bar->setAttribute(Qt::WA_StyledBackground);
        auto *bh = new QHBoxLayout(m_bar);
        bh->addWidget(detailText(QStringLiteral("Parking allocation should not be less than parking count."), 14, m_bar, 500,
                                 Qt::white),
                      1);
        auto *closeBar = new ui::LinkButton(QStringLiteral("CLOSE"), m_bar, {},
                                            ui::LinkButton::defaultShape().corners(-1).pad(-1, -1).caption(0, ui::Theme::Weight::Bold),
                                            ui::Role::OnPrimary);
        // Only CLOSE hides the bar again; tapping more slots leaves it in view.
        connect(closeBar, &QPushButton::clicked, m_bar, &QWidget::hide);
        bh->addWidget(closeBar);
        m_bar->hide();
        v->addWidget(m_bar);
        auto *ok = new ui::SimpleButton(QStringLiteral("OK"), m_card, [this] {
            // The count is read from the page's input at the moment of the press. When it is
            // refused the dialog stays open and the bar gives the reason.
            if (parking::okAllowed(m_editor->selection(), m_editor->input(kParking)->text()))
                accept();
            else
                m_bar->show();
        });
        ok->setFixedWidth(200);
        v->addWidget(ok, 0, Qt::AlignHCenter);
        auto *outer = new QVBoxLayout(this);
        outer->addStretch(1);
        outer->addWidget(m_card, 0, Qt::AlignHCenter);
        outer->addStretch(1);
        setCard(m_card);
        // Sets the first size and the first marks. Both calls rely on what was built above:
        // windowChanged() needs m_card and refreshRows() needs m_rows, so slots chosen earlier
        // show as chosen from the start.
        windowChanged();
        refreshRows();
    }

protected:
    void windowChanged() override
    {
        const QSize w = parentWidget() ? parentWidget()->window()->size() : size();
        // Half the window's width and two thirds of its height, but at least 360 by 300. A window
        // of 1200 by 900 gives 600 by 600; one of 600 by 420 gives 360 by 300.
        m_card->setFixedSize(qMax(360, w.width() / 2), qMax(300, int(w.height() / 1.5)));
    }
    // Taps have already gone into the editor's selection through tapSlot(), and nothing here takes
    // them back.
    void outsideTapped() override { reject(); }

private:
    void tapped(const sales::ParkingSlot &slot)
    {
        if (m_editor->tapSlot(slot) == parking::TapResult::TooMany) {
            // reject() closes a dialog that deletes itself, so the editor is first put in a local
            // QPointer and the lines after reject() use nothing else. The message then stands on
            // the page, not on the closed dialog.
            QPointer<TenantDetail> editor(m_editor);
            reject();
            if (editor)
                ui::PlainDialog::show(editor, QStringLiteral("Parking allocation cannot exceed the parking count."), {},
                                      QStringLiteral("OK"));
            return;
        }
        refreshRows();
    }
    void refreshRows()
    {
        for (const auto &[row, slot] : std::as_const(m_rows)) {
            // Two separate signs: the mark tells whether the slot's selected text is filled, the
            // serial's colour what checkParkingAlocated() says for this flat. A faint row is not
            // disabled; a tap on it still goes to tapSlot(), which decides.
            const bool taken = parking::checkParkingAlocated(*slot, m_flatId);
            row->setAccessibleName(optText(slot->parking_serial_no));
            if (auto *mark = row->findChild<QLabel *>(QStringLiteral("slotMark")))
                mark->setPixmap(ui::markIcon(slot->selected.isEmpty() ? ui::Mark::Circle : ui::Mark::Check).pixmap(20, 20));
            if (auto *serial = row->findChild<ui::AppText *>(QStringLiteral("slotSerial"))) {
                auto st = serial->style();
                st.color = taken ? ui::Theme::color(ui::Role::FaintInk) : QColor(Qt::black);
                serial->setStyle(st);
            }
        }
    }
    // Not owned: openParking() passes the page that opens the dialog.
    TenantDetail *m_editor;
    QString m_flatId;
    QFrame *m_card = nullptr;
    QFrame *m_bar = nullptr;
    QList<std::pair<QPushButton *, sales::ParkingSlot>> m_rows;
};

} // namespace

TenantDetail::TenantDetail(const ProjectContext &context, const Args &args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(args)
{
    setObjectName(QStringLiteral("TenantDetail"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    QToolButton *info = bar->addAction(QStringLiteral("info"), QStringLiteral("INFO"));
    info->setObjectName(QStringLiteral("infoButton"));
    connect(info, &QToolButton::clicked, this, &TenantDetail::openInfo);
    lay->addWidget(bar);
    auto *heading = detailText(QStringLiteral("TENANT DETAILS"), 17, this, 700);
    heading->setStyle([heading] {
        auto st = heading->style();
        st.align = Qt::AlignCenter;
        return st;
    }());
    heading->setFixedHeight(40);
    lay->addWidget(heading);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_rows = new QWidget(scroll);
    // Made before the inputs, because addInput() places it in the row of kParking.
    m_available = detailText(QString(), 15, m_rows, 600);
    m_available->setObjectName(QStringLiteral("totalAvailable"));
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(40, 8, 40, 16);
    rows->setSpacing(6);
    for (const QString &label : {QStringLiteral("Tenant Name"), QStringLiteral("Email"), QStringLiteral("Mobile Number"),
                                 QStringLiteral("Flat Number"), QStringLiteral("Opted"), QStringLiteral("Residential"),
                                 QStringLiteral("Existing Area")}) {
        auto *row = new QHBoxLayout;
        auto *l = detailText(label, 15, m_rows, 500);
        l->setFixedWidth(300);
        row->addWidget(l);
        // The value in a disabled box; its hint shows while it is empty.
        auto *value = new QLineEdit(m_rows);
        value->setObjectName(QStringLiteral("readOnlyValue"));
        value->setEnabled(false);
        value->setFixedHeight(36);
        value->setPlaceholderText(label == QLatin1String("Email")           ? QStringLiteral("Enter Email")
                                  : label == QLatin1String("Mobile Number") ? QStringLiteral("Enter Number")
                                                                            : QStringLiteral("Enter Text"));
        row->addWidget(value, 1);
        // fill() finds each box by this label, so the texts there must match these exactly; for a
        // key that is missing, value() returns a null pointer.
        m_readOnly.insert(label, value);
        rows->addLayout(row);
    }
    // The two FOC inputs share one row.
    auto *focRow = new QHBoxLayout;
    // focRow is not on the page yet. The first call adds it, the second finds it already filled
    // and only appends its own label and input.
    addInput(rows, kFoc, QStringLiteral("Enter FOC (Free of Cost Area)"), m_rows, focRow);
    focRow->addSpacing(16);
    addInput(rows, kFocPct, QStringLiteral("Enter FOC (%)"), m_rows, focRow);
    for (const auto &[label, hint] :
         QList<std::pair<QString, QString>>{{kMhada, QStringLiteral("Enter MHADA Carpet Area")},
                                            {kArea, QStringLiteral("Enter Purchase Area")},
                                            {kTotal, QStringLiteral("Enter Total Proposed Area")},
                                            {kCost, QStringLiteral("Enter Purchase Cost")},
                                            {kRate, QStringLiteral("Enter Purchase Rate Per Sqft")},
                                            {kAdjusted, QStringLiteral("Enter Amount Adjusted")},
                                            {kBalance, QStringLiteral("Enter Total Consideration Value")},
                                            {kParking, QStringLiteral("Enter No. of Parking")}})
        addInput(rows, label, hint, m_rows);

    auto *selectRow = new QHBoxLayout;
    auto *selectLabel = detailText(kSelect, 15, m_rows, 500);
    selectLabel->setFixedWidth(300);
    selectRow->addWidget(selectLabel);
    m_selectParking = new QLineEdit(m_rows);
    m_selectParking->setObjectName(QStringLiteral("selectParking"));
    // The box only displays the selection's text; the choice itself is made in the popup.
    m_selectParking->setReadOnly(true);
    m_selectParking->setPlaceholderText(kSelect);
    m_selectParking->addAction(ui::icon(QStringLiteral("chevron-down")), QLineEdit::TrailingPosition);
    // Releases of the mouse on the box go to eventFilter(), which opens the popup.
    m_selectParking->installEventFilter(this);
    selectRow->addWidget(m_selectParking, 1);
    rows->addLayout(selectRow);
    // This row is not built by addInput(), so its error label is made and registered by hand.
    // Without the entry in m_errors, showError() would drop the message of the parking check.
    auto *selectError = ui::plainLabel(QString(), m_rows);
    ui::setLook(selectError, ui::Look().ink(ui::Role::Danger));
    selectError->hide();
    m_errors.insert(kSelect, selectError);
    rows->addWidget(selectError);

    // The GST value stands after its input.
    m_gstShown = detailText(QString(), 15, m_rows, 600);
    m_gstShown->setObjectName(QStringLiteral("gstValue"));
    auto *gstRow = new QHBoxLayout;
    // gstRow must still be empty here: addInput() adds a shared row to the page only when its
    // count is 0. The spacing and the value label therefore follow the call; added before it, they
    // would keep the row off the page.
    addInput(rows, kGst, QStringLiteral("Enter GST percentage"), m_rows, gstRow);
    gstRow->addSpacing(12);
    gstRow->addWidget(m_gstShown);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(detailText(QStringLiteral("Stamp Duty Value (6%)"), 15, m_rows, 500));
    m_stamp = new QCheckBox(m_rows);
    m_stamp->setObjectName(QStringLiteral("stampBox"));
    boxes->addWidget(m_stamp);
    m_stampShown = detailText(QString(), 15, m_rows);
    boxes->addWidget(m_stampShown);
    boxes->addSpacing(30);
    m_tdsLabel = detailText(QString(), 15, m_rows, 500);
    boxes->addWidget(m_tdsLabel);
    m_tds = new QCheckBox(m_rows);
    m_tds->setObjectName(QStringLiteral("tdsBox"));
    boxes->addWidget(m_tds);
    m_tdsShown = detailText(QString(), 15, m_rows);
    boxes->addWidget(m_tdsShown);
    boxes->addStretch(1);
    rows->addLayout(boxes);
    // clicked comes only from the user, not from setChecked(), so fill() can set both boxes
    // without running these handlers.
    connect(m_stamp, &QCheckBox::clicked, this, [this] { redraw(); });
    connect(m_tds, &QCheckBox::clicked, this, [this](bool ticked) {
        QString n = m_inputs.value(kBalance)->text();
        // A TDS rate that is absent or not a number counts as 0. The result is empty when no
        // amount can be worked out.
        const auto v = allotment::tdsValue(n, strictNumber(m_tdsper.value_or(QStringLiteral("0"))).value_or(0));
        if (!v) {
            m_tds->setChecked(!ticked); // the balance is no number: nothing changes
            return;
        }
        // The amount is stored when the box is ticked and also when it is cleared; redraw() shows
        // it and saveFields() sends it only while the box is ticked.
        m_tdsValue = v->toDouble();
        redraw();
    });

    addInput(rows, kFees, QStringLiteral("Enter Registration Fees"), m_rows);
    auto *remarkRow = new QHBoxLayout;
    auto *remarkLabel = detailText(QStringLiteral("Remark"), 15, m_rows, 500);
    remarkLabel->setFixedWidth(300);
    remarkRow->addWidget(remarkLabel, 0, Qt::AlignTop);
    m_remark = new QPlainTextEdit(m_rows);
    m_remark->setObjectName(QStringLiteral("remark"));
    m_remark->setPlaceholderText(QStringLiteral("Enter Remark"));
    m_remark->setFixedHeight(72);
    remarkRow->addWidget(m_remark, 1);
    rows->addLayout(remarkRow);
    rows->addStretch(1);
    scroll->setWidget(m_rows);
    lay->addWidget(scroll, 1);
    m_rows->hide(); // until a tenant has been read

    // The bottom bar.
    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("tenantBottom"));
    auto *bv = new QVBoxLayout(bottom);
    bv->setContentsMargins(40, 6, 40, 10);
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(detailText(QStringLiteral("Total Value (Excl. G.S.T) : "), 16, bottom, 600));
    totalRow->addWidget(detailText(QStringLiteral("₹"), 16, bottom, 600));
    m_balanceCopy = new QLineEdit(bottom);
    m_balanceCopy->setObjectName(QStringLiteral("balanceCopy"));
    m_balanceCopy->setReadOnly(true);
    m_balanceCopy->setPlaceholderText(QStringLiteral("Enter Total Consideration Value"));
    totalRow->addWidget(m_balanceCopy, 1);
    bv->addLayout(totalRow);
    auto *buttons = new QHBoxLayout;
    m_updateButton = new ui::SimpleButton(QStringLiteral("UPDATE"), bottom, [this] { update(); });
    m_proceedButton = new ui::SimpleButton(QStringLiteral("PROCEED"), bottom, [this] { proceed(); });
    buttons->addWidget(m_updateButton);
    buttons->addWidget(m_proceedButton);
    bv->addLayout(buttons);
    lay->addWidget(bottom);
    // textChanged also fires for setText(), so the copy follows what fill() and writeFields()
    // write, not just typing. The link runs one way, as the copy is read-only.
    connect(m_inputs.value(kBalance), &QLineEdit::textChanged, m_balanceCopy, &QLineEdit::setText);

    redraw();
    // Waits until the constructor has returned before the request is sent. The free slots are
    // counted from the caller's podiums, so that number does not depend on the answer.
    QTimer::singleShot(0, this, [this] {
        getRehabTenent();
        m_totalAvailable = parking::totalAvailable(m_args.podiums);
        m_available->setText(parking::totalAvailableText(m_totalAvailable));
    });
}

// Builds the label, the input and a hidden error line, and registers the last two under the label.
// The first label of a row is 300 wide so that the inputs line up below each other; a further
// label in a shared row takes its natural width.
QLineEdit *TenantDetail::addInput(QVBoxLayout *lay, const QString &label, const QString &hint, QWidget *parent,
                                  QHBoxLayout *sharedRow)
{
    // A row of its own, or the next input of a row the caller shares (added
    // to the page with its first input).
    const bool first = !sharedRow || sharedRow->count() == 0;
    QHBoxLayout *row = sharedRow ? sharedRow : new QHBoxLayout;
    auto *l = detailText(label, 15, parent, 500);
    if (first)
        l->setFixedWidth(300);
    row->addWidget(l);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(label);
    edit->setPlaceholderText(hint);
    edit->setFixedHeight(36);
    row->addWidget(edit, 1);
    if (label == kParking)
        row->addWidget(m_available); // "/ 12.0": the slots still free
    if (first)
        lay->addLayout(row);
    // The error line goes to the page, not into the row, so the errors of both FOC inputs appear
    // below their common row.
    auto *error = ui::plainLabel(QString(), parent);
    ui::setLook(error, ui::Look().ink(ui::Role::Danger));
    error->hide();
    lay->addWidget(error);
    m_inputs.insert(label, edit);
    m_errors.insert(label, error);
    // Only the user's own edits recompute; what an operation writes does not.
    connect(edit, &QLineEdit::textEdited, this, [this, label] { edited(label); });
    return edit;
}

QString TenantDetail::title() const { return ui::projectTowerTitle(m_context.projectName, m_context.towerName); }

QString TenantDetail::totalAvailableText() const { return m_available->fullText(); }

QString TenantDetail::errorOf(const QString &label) const
{
    QLabel *l = m_errors.value(label);
    // isHidden() asks about the label's own state. isVisible() would also be false whenever the
    // page itself is not shown, and the error would seem to be missing.
    return l && !l->isHidden() ? l->text() : QString();
}

QString TenantDetail::gstValueText() const { return m_gstShown->fullText(); }
QString TenantDetail::stampValueText() const { return m_stampShown->fullText(); }
QString TenantDetail::tdsValueText() const { return m_tdsShown->fullText(); }

bool TenantDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_selectParking && event->type() == QEvent::MouseButtonRelease) {
        // Returning true ends the event here, so the line edit does not handle the release as
        // well.
        openParking();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

double TenantDetail::existingArea() const
{
    // Before fill() there is no tenant and the area is 0; an absent area is read as "0" too.
    return m_tenant ? lenientNumber(m_tenant->tenant_exit_area.value_or(QStringLiteral("0"))) : 0.0;
}

AllotmentFields TenantDetail::fieldTexts() const
{
    const auto t = [this](const QString &l) { return m_inputs.value(l)->text(); };
    // The values are matched to the members of AllotmentFields by position, so this order must
    // follow the order of that type. The MHADA area, parking, GST and fees take no part in the
    // calculation and are not included.
    return {t(kFoc), t(kFocPct), t(kArea), t(kRate), t(kCost), t(kAdjusted), t(kBalance), t(kTotal)};
}

void TenantDetail::writeFields(const AllotmentFields &f)
{
    const auto set = [this](const QString &l, const QString &v) {
        // A text that is already right is not set again, because setText() would move the cursor
        // to the end of the box the user is typing in. setText() emits no textEdited, so these
        // writes do not come back into edited().
        if (m_inputs.value(l)->text() != v)
            m_inputs.value(l)->setText(v);
    };
    set(kFoc, f.focArea);
    set(kFocPct, f.focPercent);
    set(kArea, f.purchasedArea);
    set(kRate, f.rate);
    set(kCost, f.cost);
    set(kAdjusted, f.adjusted);
    set(kBalance, f.balance);
    set(kTotal, f.totalProposed);
}

void TenantDetail::edited(const QString &label)
{
    // The chosen function works on f, a copy of the texts, and the page changes only at
    // writeFields(). The branch depends on which input the user typed in, since that one is the
    // given value and the others follow from it. Parking, the MHADA area and the fees reach the
    // last branch and change nothing else.
    AllotmentFields f = fieldTexts();
    const double e = existingArea();
    if (label == kFoc)
        allotment::updateFromFocArea(e, f);
    else if (label == kFocPct)
        allotment::updateFromFocPercentage(e, f);
    else if (label == kArea || label == kRate)
        allotment::recalculateFromPurchaseAreaAndRate(e, f);
    else if (label == kCost)
        allotment::updateFromPurchaseCost(f);
    else if (label == kAdjusted)
        allotment::updateFromAdjustedAmount(f);
    else if (label == kBalance)
        allotment::updateFromTotalConsideration(f);
    else if (label == kGst) {
        // With an empty balance, or when gstValue() gives no result, m_gstValue keeps its last
        // amount and redraw() shows that again. The branch returns before writeFields() because
        // GST is not among the linked fields.
        const QString balance = m_inputs.value(kBalance)->text();
        if (!balance.isEmpty())
            if (const auto v = allotment::gstValue(balance, m_inputs.value(kGst)->text()))
                m_gstValue = *v;
        redraw();
        return;
    } else {
        return;
    }
    writeFields(f);
}

std::optional<QString> TenantDetail::stampDutyAmount() const
{
    // Worked out afresh from the balance at each call and not stored, so redraw(), the checks and
    // the saved fields use the balance as it stands. A rate that is absent or not a number counts
    // as 0; an empty result means there is no amount.
    return allotment::stampDuty(m_inputs.value(kBalance)->text(),
                                strictNumber(m_stampper.value_or(QStringLiteral("0"))).value_or(0));
}

void TenantDetail::redraw()
{
    // Only the texts change here. The GST and TDS amounts come from m_gstValue and m_tdsValue, so
    // a caller that changes either must set it before this call.
    m_gstShown->setText(currencyFormat(roundHalfUp(m_gstValue, 2)));
    if (m_stamp->isChecked()) {
        const auto s = stampDutyAmount();
        // No amount leaves the text empty instead of showing a zero that was never worked out.
        m_stampShown->setText(s ? currencyFormat(s->toDouble()) : QString());
    } else {
        m_stampShown->setText(QString());
    }
    // A rate of "1" reads "TDS Value (1%)"; an absent one reads "TDS Value (0%)", as it does
    // before the answer arrives.
    m_tdsLabel->setText(QStringLiteral("TDS Value (") + m_tdsper.value_or(QStringLiteral("0")) + QStringLiteral("%)"));
    m_tdsShown->setText(m_tds->isChecked() ? currencyFormat(m_tdsValue) : QString());
}

void TenantDetail::getRehabTenent()
{
    // The keys belong to the request and keep their spelling, "tenent_id" and "towar_id" included.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("tenent_id"), m_args.tenantId},
                            {QStringLiteral("flat_id"), m_args.flatId},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    // The page may be gone when the answer comes; the QPointer is then null and fill() is not
    // called.
    QPointer<TenantDetail> self(this);
    ui::RequestRoad::post(this, kGetRehabTenent, fields, ui::RoadOptions{},
                                                  [self](const GetRehabTenantResponse &r) {
                                                      if (self)
                                                          self->fill(r);
                                                  });
}

void TenantDetail::fill(const GetRehabTenantResponse &r)
{
    if (r.tenent_details.isEmpty() || r.flat_details.isEmpty()) {
        qCInfo(lcTenantDetail) << "the answer holds no tenant or no flat";
        return; // nothing to fill; UPDATE and PROCEED stay inert
    }
    // Only the first tenant and the first flat are used. They are copied into m_tenant and m_flat
    // because saveFields(), proceed() and existingArea() need them long after the answer is gone.
    const TenentDetail &t = r.tenent_details.first();
    const FlatDetail &flat = r.flat_details.first();
    m_tenant = t;
    m_flat = flat;
    const auto in = [this](const QString &l) { return m_inputs.value(l); };
    // GST percent: "0" prefills 5, absent 0.
    in(kGst)->setText(!t.tenant_gst_percentage ? QStringLiteral("0")
                      : *t.tenant_gst_percentage == QLatin1String("0") ? QStringLiteral("5")
                                                                          : *t.tenant_gst_percentage);
    // Must follow the line that fills the GST input, since it reads the percentage back from
    // there, with the prefilled 5 in place of "0". If no amount can be worked out, the value is 0.
    m_gstValue = allotment::gstValue(t.balance_consideration.value_or(QStringLiteral("0")), in(kGst)->text()).value_or(0);
    // The saved duty decides only the tick: "250" ticks the box, while "0", an absent value or a
    // text that is no number leaves it clear. The amount shown is worked out again from the
    // balance and m_stampper.
    m_stamp->setChecked(strictNumber(t.tenant_stampduty.value_or(QStringLiteral("0"))).value_or(0) > 0);
    in(kFees)->setText(optText(t.registration_fees));
    if (r.gst_stump_duty) {
        m_stampper = r.gst_stump_duty->stamp_durty;
        m_tdsper = r.gst_stump_duty->tds_percentage;
        m_gstRate = r.gst_stump_duty->gst_per;
    } else {
        // Without rates in the answer the old ones are cleared, so the readers fall back to "0"
        // instead of using rates from an earlier fill.
        m_stampper.reset();
        m_tdsper.reset();
        m_gstRate.reset();
    }
    // These writes emit no textEdited, so the saved figures appear as the server sent them and
    // nothing is recomputed, even where they do not add up.
    in(kFocPct)->setText(optText(t.tenent_foc_area_perc));
    in(kFoc)->setText(optText(t.tenent_foc_area));
    in(kMhada)->setText(optText(t.tenent_mahad_area));
    in(kArea)->setText(optText(t.tenent_purchase_area));
    in(kCost)->setText(optText(t.proposed_consideration));
    in(kRate)->setText(optText(t.proposed_rate_per_sqft));
    in(kAdjusted)->setText(optText(t.tenent_lamp_adjusted));
    in(kBalance)->setText(optText(t.balance_consideration));
    m_remark->setPlainText(optText(t.tenant_remark));
    in(kTotal)->setText(optText(t.tenant_proposed_area));
    in(kParking)->setText(optText(flat.inventy_parking_number));
    // A blank amount skips the block and an absent one becomes 0, which fails the test below;
    // either way the box and m_tdsValue stay as they are.
    if (!(t.tenant_tds_amount && t.tenant_tds_amount->trimmed().isEmpty())) {
        const double tds = strictNumber(t.tenant_tds_amount.value_or(QStringLiteral("0"))).value_or(0);
        if (tds > 0) {
            // An amount of "1500" with the flag "1" ticks the box and stores 1500. With another
            // flag the amount is still stored, but the box is clear and redraw() shows nothing.
            m_tds->setChecked(t.tenant_flag_opt == QStringLiteral("1"));
            m_tdsValue = tds;
        }
    }
    // Joins the parking in the answer with the podiums the caller gave, which are the same podiums
    // the popup lists.
    m_selection = parking::preselect(r.parking_list, m_args.podiums);
    m_selectParking->setText(m_selection.text());

    m_readOnly.value(QStringLiteral("Tenant Name"))->setText(optText(t.tenant_name));
    m_readOnly.value(QStringLiteral("Email"))->setText(optText(t.email));
    m_readOnly.value(QStringLiteral("Mobile Number"))->setText(optText(t.mobile));
    m_readOnly.value(QStringLiteral("Flat Number"))->setText(optText(flat.inventry_flat_name));
    // Any value other than "1" reads as Transit; the Residential box below treats its value the
    // same way.
    m_readOnly.value(QStringLiteral("Opted"))->setText(t.obtain == QStringLiteral("1") ? QStringLiteral("Rental")
                                                                                        : QStringLiteral("Transit"));
    m_readOnly.value(QStringLiteral("Residential"))
        ->setText(t.user_residnt == QStringLiteral("1") ? QStringLiteral("Residential") : QStringLiteral("Non Residential"));
    m_readOnly.value(QStringLiteral("Existing Area"))->setText(optText(t.tenant_exit_area));
    // Set only now that m_tenant, m_flat and the inputs hold their values, because update() and
    // proceed() take this flag as proof of that.
    m_filled = true;
    m_rows->show();
    redraw();
}

void TenantDetail::showError(const QString &label, const QString &message)
{
    // An empty message hides the label, and a label without an entry in m_errors is passed over.
    if (QLabel *l = m_errors.value(label)) {
        l->setText(message);
        l->setVisible(!message.isEmpty());
    }
}

bool TenantDetail::checkFields()
{
    // Clears the messages of the last press, those set by update() and proceed() included, so that
    // only current ones remain.
    for (QLabel *l : std::as_const(m_errors))
        l->hide();
    bool ok = true;
    if (m_inputs.value(kBalance)->text().isEmpty()) {
        showError(kBalance, QStringLiteral("Total Consideration Value Cannot be Empty"));
        ok = false;
    }
    if (m_inputs.value(kParking)->text().isEmpty()) {
        showError(kParking, QStringLiteral("Enter No. of Parking"));
        ok = false;
    }
    // Does not stop at the first failure: each check sets its own message, so the user sees all
    // the problems after one press.
    if (const auto message = parking::countCheck(m_inputs.value(kParking)->text(), m_selection)) {
        showError(kSelect, *message);
        ok = false;
    }
    return ok;
}

FormFields TenantDetail::saveFields() const
{
    const auto in = [this](const QString &l) { return m_inputs.value(l)->text(); };
    // Null slots are left out. The chosen ones travel as one JSON text in "parking_id", so an
    // empty selection still sends the text of an empty list.
    QList<sales::ParkingList> chosen;
    for (const sales::ParkingSlot &s : m_selection.slots)
        if (s)
            chosen << *s;
    // A clear box sends "0". A ticked box without an amount is stopped by update() before this
    // point, so the "0" used further down for a missing amount is only a fallback.
    const auto stamp = m_stamp->isChecked() ? stampDutyAmount() : std::optional<QString>(QStringLiteral("0"));
    // The keys are fixed by the request and keep their spelling. "inventy_parking_number" carries
    // the reference from m_args, not the count typed on the page, and "tenant_exit_area" goes back
    // as it was received because its box cannot be edited.
    return FormFields{{QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("inventy_parking_number"), m_args.parkingReference},
                      {QStringLiteral("tenent_id"), m_args.tenantId},
                      {QStringLiteral("flat_id"), m_args.flatId},
                      {QStringLiteral("parking_id"), QString::fromUtf8(toJsonText(chosen))},
                      {QStringLiteral("project_id"), m_context.projectId},
                      {QStringLiteral("towar_id"), m_context.towerId},
                      {QStringLiteral("tenant_exit_area"), m_tenant ? optText(m_tenant->tenant_exit_area) : QString()},
                      {QStringLiteral("tenant_proposed_area"), in(kTotal)},
                      {QStringLiteral("tenent_foc_area"), in(kFoc)},
                      {QStringLiteral("tenent_mahad_area"), in(kMhada)},
                      {QStringLiteral("tenent_purchase_area"), in(kArea)},
                      {QStringLiteral("proposed_rate_per_sqft"), in(kRate)},
                      {QStringLiteral("tenent_lamp_adjusted"), in(kAdjusted)},
                      {QStringLiteral("balance_consideration"), in(kBalance)},
                      {QStringLiteral("proposed_consideration"), in(kCost)},
                      {QStringLiteral("stampper"), m_stampper.value_or(QStringLiteral("0"))},
                      {QStringLiteral("stampduty"), stamp.value_or(QStringLiteral("0"))},
                      {QStringLiteral("remark"), m_remark->toPlainText()},
                      {QStringLiteral("registration_fees"), in(kFees)},
                      {QStringLiteral("foc_percentage"), in(kFocPct)},
                      {QStringLiteral("tdsvalue"),
                       m_tds->isChecked() ? allotment::shortestDecimalText(m_tdsValue) : QStringLiteral("0.0")},
                      {QStringLiteral("tdsper"), m_tdsper.value_or(QStringLiteral("0"))},
                      {QStringLiteral("gst_percentage"), in(kGst)}};
}

void TenantDetail::update()
{
    if (!m_filled || !checkFields())
        return;
    // Without this test saveFields() would turn the missing amount into "0" and the tenant would
    // be saved without the duty that was ticked.
    if (m_stamp->isChecked() && !stampDutyAmount()) {
        showError(kBalance, kNotANumber); // the stamp duty cannot be worked out
        return;
    }
    QPointer<TenantDetail> self(this);
    // The answer to the question comes later, when the page may already be closed, so the callback
    // checks self. The fields are read in updateRehabTenent(), after the user has agreed.
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure you want to submit tenant details?"), [self] {
        if (self)
            self->updateRehabTenent();
    });
}

void TenantDetail::updateRehabTenent()
{
    QPointer<TenantDetail> self(this);
    ui::RequestRoad::post(
        this, sales::home::kSetRehabTenent, saveFields(), ui::RoadOptions::withAlert().button(m_updateButton).bodyNotRead(),
        [self](const ResponseMessageSuccess &) {
            if (!self)
                return;
            // The alert is put off until the request's handler has returned. The page is the
            // timer's context, so nothing is shown if it goes away first, and the alert's callback
            // checks self again before it pops the page.
            QTimer::singleShot(0, self, [self] {
                ui::MessageAlert::show(self, QStringLiteral("You have Successfully Updated Tenant Details."), [self] {
                    if (self)
                        ui::Navigator::instance().popPage(self);
                });
            });
        });
}

void TenantDetail::proceed()
{
    if (!m_filled || !checkFields())
        return;
    const auto in = [this](const QString &l) { return m_inputs.value(l)->text(); };
    // The amounts the payment terms read as numbers must be numbers.
    bool numbers = true;
    // The loop runs to the end instead of returning at once, so that each of the three wrong
    // amounts gets its message.
    for (const QString &l : {kArea, kRate, kBalance})
        if (!strictNumber(in(l))) {
            showError(l, kNotANumber);
            numbers = false;
        }
    // The amount is needed only while the box is ticked; with a clear box an empty result does not
    // hold the user back.
    const auto stamp = stampDutyAmount();
    if (!numbers || (m_stamp->isChecked() && !stamp))
        return;
    // Nothing is saved on this path. The entry takes the texts as they stand on the page, so edits
    // that were not sent with UPDATE go along to the next screen.
    booking::PaymentTermsViewTenant e;
    e.totalValue = in(kBalance);
    sales::FlatList flat;
    // m_flat and m_tenant hold values here, because fill() sets both before m_filled and the first
    // test of this method requires that flag.
    flat.flat_name = m_flat->inventry_flat_name;
    flat.flat_id = m_flat->mst_inventry_flat_id;
    flat.isSelected = false;
    e.flatList = {flat};
    e.balanceConsideration = in(kBalance);
    e.tenantName = optText(m_tenant->tenant_name);
    e.flatId = m_args.flatId;
    // The loop above has already required the rate and the area to be numbers, so the 0 is not
    // reached for either.
    e.ratePerSqft = strictNumber(in(kRate)).value_or(0);
    e.flatArea = strictNumber(in(kArea)).value_or(0);
    // The three GST entries have different sources: this amount uses the rate from the server,
    // gstPercentage is the text of the input, and gstValue is the amount held in m_gstValue.
    e.gstAmount = allotment::gstAmount(in(kBalance), strictNumber(m_gstRate.value_or(QStringLiteral("0"))).value_or(0))
                      .value_or(QString());
    e.gstPercentage = in(kGst);
    e.gstValue = allotment::shortestDecimalText(m_gstValue);
    e.parkingNumber = in(kParking);
    e.projectId = m_context.projectId;
    e.projectName = m_context.projectName;
    e.proposedConsideration = in(kCost);
    e.proposedRatePerSqft = in(kRate);
    // A clear box gives an empty text here, where saveFields() sends "0".
    e.stampDuty = m_stamp->isChecked() ? stamp.value_or(QString()) : QString();
    e.flatValue = in(kBalance);
    e.tdsPercentage = m_tdsper.value_or(QStringLiteral("0"));
    // A clear box gives "0" here, where saveFields() sends "0.0".
    e.tdsValue = m_tds->isChecked() ? allotment::shortestDecimalText(m_tdsValue) : QStringLiteral("0");
    e.exitArea = optText(m_tenant->tenant_exit_area);
    e.proposedArea = in(kTotal);
    e.focArea = in(kFoc);
    e.tenantId = optText(m_tenant->tenant_id);
    e.amountAdjusted = in(kAdjusted);
    e.mahadArea = in(kMhada);
    e.purchaseArea = in(kArea);
    e.towarId = m_context.towerId;
    e.towarName = m_context.towerName;
    // When the screen cannot be opened the user stays on this page with the inputs untouched, and
    // only the log tells of it.
    if (!ui::openScreen(paymentterms::PaymentTermsViewTenantArgs{.entry = e}, m_context))
        qCInfo(lcTenantDetail) << "the tenant payment terms are not available";
}

void TenantDetail::openParking()
{
    // Each tap is checked against the count, so the popup does not open until one has been
    // entered.
    if (m_inputs.value(kParking)->text().isEmpty())
        return;
    auto *d = new ParkingDialog(this, m_args.podiums, m_args.flatId, this);
    d->open();
}

parking::TapResult TenantDetail::tapSlot(const sales::ParkingSlot &slot)
{
    // The popup's way to change m_selection. The count is read anew for each tap, and the box on
    // the page is updated at once, before the popup closes. TooMany is only passed back; the
    // dialog closes itself and shows the message.
    const parking::TapResult r = parking::tap(m_selection, slot, m_args.flatId, m_inputs.value(kParking)->text());
    m_selectParking->setText(m_selection.text());
    return r;
}

void TenantDetail::openInfo()
{
    // By rules 5 and 3 an area of 100 at a rate of 5000 costs 500000, and 50000 adjusted leaves a
    // balance of 450000. The text is fixed and takes nothing from the allotment functions, so a
    // change to their rules must be made here as well.
    const QString text = QStringLiteral(
        "1. Existing Area + Free of Cost (FOC) + Purchased Area = Total Proposed Area\n"
        "2. Total Proposed Area - Free of Cost (FOC) = Purchased Area\n"
        "3. Purchased Cost - Amount Adjusted = Total Consideration Value (Balance)\n"
        "4. Purchased Cost ÷  Purchase Area = Purchased Rate Per Sq. ft\n"
        "5. Purchased Area  × Purchased Rate Per Sq. ft = Purchased Cost\n"
        "6. Total Consideration Value (Balance) + Amount Adjusted = Purchased Cost\n"
        "7. Stamp duty will be Calculated on Total Consideration Value (Balance)");
    // Seven rules: the text scrolls inside the alert when the window is low.
    ui::MessageAlert::show(this, text)->setTitle(QStringLiteral("INFO"));
}

} // namespace orvane::tenants

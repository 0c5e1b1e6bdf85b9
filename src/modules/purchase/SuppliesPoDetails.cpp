/*
 * Records deliveries against one purchase order: it shows the order, a card for each challan and
 * an entry card for the next one. What is typed or picked goes into m_entry, showEntry writes it
 * back to the card, and orderFields packs it for the three requests that add a challan, complete
 * the order or mark it as partly delivered. The first load brings the lists and the two flags;
 * adding a challan replaces the grades and the challans. After a change to m_challans, rebuildList
 * and refreshBar have to follow. A confirmed question starts its request through a zero timer,
 * once the dialog's callback has returned.
 */
#include "modules/purchase/SuppliesPoDetails.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/purchase/ChallanCards.h"
#include "modules/purchase/PurchaseRoad.h"
#include "modules/purchase/PurchaseWidgets.h"
#include "modules/purchase/SupplyRules.h"
#include "modules/purchase/UploadChallanofPo.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/ChoiceDialog.h"
#include "ui/DatePicker.h"
#include "ui/Navigator.h"
#include "modules/payments/Payments.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/TapFrame.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::purchase {

namespace {
QWidget *detailsRule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    ui::setLook(line, ui::Look().fill(ui::Role::LedgerBorder).noBorder());
    return line;
}

// Values wrap by default, while the labels are made with wrapping off so that a narrow column does
// not break them.
ui::AppText *detailsText(const QString &text, int size, int weight, QWidget *parent, bool wrap = true, bool underline = false)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = weight;
    s.wrap = wrap;
    s.underline = underline;
    return new ui::AppText(text, s, parent);
}

// Turns a missing field into an empty text, so the callers can join and compare it without a test
// of their own. An id that is missing therefore looks like an empty one, which is why the pickers
// test for an empty id before they mark a line.
QString orText(const std::optional<QString> &t) { return t.value_or(QString()); }

// The pickers of the entry card share one look.
ui::ChoiceDialog::Options pickerOptions(const QString &title, const QString &search)
{
    // Holds what the grade, contractor and work order pickers have in common; the caller adds the
    // lines and their marks. One text serves as both label and hint of the search field.
    ui::ChoiceDialog::Options o;
    o.title = title;
    o.mark = ui::ChoiceMark::CheckCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.search.shown = true;
    o.search.label = search;
    o.search.hint = search;
    o.search.minChars = 3;
    o.windowFraction = QSizeF(2.0 / 3.0, 2.0 / 3.0);
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    return o;
}
} // namespace

// Keeps copies of the context and the order, so the page does not depend on the list it was opened
// from. It builds everything on the waiting figure and asks for the challans last, when the
// widgets that applyLoad fills exist.
SuppliesPoDetails::SuppliesPoDetails(const ProjectContext &context, const RccBookingHistory &order, QWidget *parent)
    : QWidget(parent), m_context(context), m_order(order)
{
    setObjectName(QStringLiteral("SuppliesPoDetails"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#SuppliesPoDetails")).fill(ui::Role::Surface));
    // The three texts are worked out once from the order handed in, and before the columns further
    // down that show them.
    m_poQuantity = quantityLinesText(order.order_details, LineQuantity::Ordered);
    m_delivered = quantityLinesText(order.order_details, LineQuantity::Delivered);
    m_grades = purchase::gradesText(order.order_details);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { leave(); });
    lay->addWidget(bar);

    // Index 0 of this stack is the waiting figure and index 1 the list. Later code switches by
    // number, so the order of adding has to stay. The bottom bar lies outside the stack and is
    // visible with either.
    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    auto *waiting = new QWidget(body);
    auto *wl = new QVBoxLayout(waiting);
    wl->setAlignment(Qt::AlignCenter);
    wl->addWidget(new ui::BusyAnimation(false, waiting), 0, Qt::AlignCenter);
    m_stack->addWidget(waiting);

    // The order's details above the challans scroll with them; a card for
    // each challan in view, then the entry card of one more.
    m_list = new ui::CardScroller(body);
    m_list->setObjectName(QStringLiteral("detailsScroll"));
    m_list->setBackground(Qt::white);
    m_list->setPadding(QMargins(24, 12, 24, 20));
    m_list->setSpacing(14);
    // Made without a parent because the list receives it through setHeader further down, after it
    // has been filled.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("detailsPage"));
    auto *pl = new QVBoxLayout(page);
    pl->setContentsMargins(24, 10, 24, 0);
    pl->setSpacing(12);

    auto *strip = new QHBoxLayout;
    // An empty box as wide as the VIEW PO button, 110 on either side, keeps the heading in the
    // middle.
    auto *balance = new QWidget(page);
    balance->setFixedWidth(110);
    strip->addWidget(balance);
    ui::AppText::Style ss;
    ss.fontSize = 18;
    ss.weight = 700;
    ss.align = Qt::AlignCenter;
    strip->addWidget(new ui::AppText(QStringLiteral("UPDATE PROGRESS"), ss, page), 1);
    QPushButton *viewPoButton = framedButton(QStringLiteral("VIEW PO"), page);
    viewPoButton->setObjectName(QStringLiteral("viewPo"));
    viewPoButton->setFixedWidth(110);
    connect(viewPoButton, &QPushButton::clicked, this, [this] { viewPo(); });
    strip->addWidget(viewPoButton);
    pl->addLayout(strip);
    pl->addWidget(detailsRule(page));

    auto *head = new QGridLayout;
    head->setHorizontalSpacing(12);
    head->setVerticalSpacing(8);
    const QList<QPair<QString, QString>> left = {{QStringLiteral("P.O. No."), orText(order.po_no)},
                                                 {QStringLiteral("P.O. Date"), orText(order.po_created_at)},
                                                 {QStringLiteral("Slab No"), orText(order.slab_name)}};
    const QList<QPair<QString, QString>> right = {{QStringLiteral("Booking Type"), orText(order.grade_name)},
                                                  {QStringLiteral("Project Name"), orText(order.project_name)},
                                                  {QStringLiteral("Vendor Name"), orText(order.vender_name)}};
    // Each grid row takes one pair from the left list and one from the right, so both lists need
    // an entry for each of the three rows; at() must not be called beyond the end.
    for (int i = 0; i < 3; ++i) {
        head->addWidget(detailsText(left.at(i).first, 15, 600, page, false), i, 0);
        head->addWidget(detailsText(QStringLiteral(": ") + left.at(i).second, 15, 400, page), i, 1);
        head->addWidget(detailsText(right.at(i).first, 15, 600, page, false), i, 2);
        head->addWidget(detailsText(QStringLiteral(": ") + right.at(i).second, 15, 400, page), i, 3);
    }
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    head->setColumnMinimumWidth(0, 110);
    head->setColumnMinimumWidth(2, 130);
    pl->addLayout(head);
    pl->addWidget(detailsRule(page));

    auto *quantities = new QHBoxLayout;
    quantities->setSpacing(16);
    const auto column = [page](const QString &label, const QString &value, bool underline) {
        auto *box = new QWidget(page);
        auto *bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(4);
        bl->addWidget(detailsText(label, 15, 700, box, false, underline));
        bl->addWidget(detailsText(value, 15, 400, box));
        return box;
    };
    quantities->addWidget(column(QStringLiteral("P.O. Quantity"), m_poQuantity, false), 1);
    quantities->addWidget(column(QStringLiteral("Grades"), m_grades, false), 1);
    auto *deliveredBox = new ui::TapFrame(page);
    deliveredBox->setObjectName(QStringLiteral("deliveredColumn"));
    auto *dl = new QVBoxLayout(deliveredBox);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(column(QStringLiteral("Delivered Quantity"), m_delivered, true));
    // The labels would otherwise take the mouse events themselves and a tap on the text would not
    // reach the frame. The loop has to run after the column is added, because it only touches
    // children that exist by then.
    for (QWidget *child : deliveredBox->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    deliveredBox->setOnTap([this] { openOrderDetails(); });
    quantities->addWidget(deliveredBox, 1);
    pl->addLayout(quantities);
    pl->addWidget(detailsRule(page));

    m_list->setHeader(page);
    // The entry card is made here and not by the row factory, so that wireEntry, showEntry and
    // refreshBar can use it before the list has asked for it. It stays hidden on the page until
    // then.
    m_entryCard = new ChallanEntryCard(this);
    m_entryCard->hide();
    // Tells the two kinds of row apart by position: with three challans, rows 0 to 2 are challan
    // cards and row 3 is the entry card. With none, row 0 is the entry card.
    m_list->setKindOf([this](int row) { return row < m_challans.size() ? 0 : 1; });
    // The card is filled from m_challans by row number and not from the value the list passes. The
    // row count therefore has to match m_challans before the list fills cards.
    m_list->setRowFactory([](QWidget *parent) { return new ChallanCard(parent); },
                          [this](QWidget *card, const QVariant &, int row) {
                              static_cast<ChallanCard *>(card)->setChallan(m_challans.at(row));
                          });
    // One entry card, the last row: the list keeps it while it is out of view
    // and gives it back when it comes in again, with what was typed.
    m_list->setRowFactory(
        [this](QWidget *parent) {
            m_entryCard->setParent(parent);
            return static_cast<QWidget *>(m_entryCard);
        },
        [](QWidget *, const QVariant &, int) {}, 1);
    // No challans are loaded yet, so the single row is the entry card.
    m_list->setRowCount(1);
    m_stack->addWidget(m_list);
    lay->addWidget(body, 1);

    // The bar hands its buttons back in the order of the captions, which is what the two fixed
    // indexes below rely on.
    QList<QPushButton *> buttons;
    lay->addWidget(blackBottomBar({QStringLiteral("PARTIALLY DELIVERED"), QStringLiteral("ORDER COMPLETE")}, &buttons, this, 48));
    m_partial = buttons.at(0);
    m_partial->setObjectName(QStringLiteral("partiallyDelivered"));
    m_complete = buttons.at(1);
    m_complete->setObjectName(QStringLiteral("orderComplete"));
    connect(m_partial, &QPushButton::clicked, this, [this] { partiallyDelivered(); });
    connect(m_complete, &QPushButton::clicked, this, [this] { orderComplete(); });
    // Both decide the order: once one has succeeded, neither sends again.
    ui::RequestRoad::decideTogether({m_partial, m_complete});

    // wireEntry needs the entry card and refreshBar needs the two bottom buttons, so both calls
    // stand after the building. With no challans yet, PARTIALLY DELIVERED starts disabled.
    wireEntry();
    refreshBar();
    m_stack->setCurrentIndex(0);
    fetchtPurchaseOrderChallanByOrder();
}

QString SuppliesPoDetails::title() const { return m_context.projectName.toUpper(); }

// The fields shared by the three requests that change the order. They differ here only in the
// operation, which goes into the JSON text with the entry as it stands at the moment of the call,
// so m_entry must not be cleared before this has run.
FormFields SuppliesPoDetails::orderFields(ChallanOperation operation) const
{
    return FormFields{{QStringLiteral("user_id"), SessionService::userId()},
                      {QStringLiteral("order_id"), orText(m_order.order_id)},
                      {QStringLiteral("project_id"), m_context.projectId},
                      {QStringLiteral("towar_id"), m_context.towerId},
                      {QStringLiteral("supplier_details_json"), supplierDetailsJson(m_entry, operation)}};
}

void SuppliesPoDetails::leave() { ui::Navigator::instance().popPage(this); }

// The function given as onClose runs after the message, which the two order decisions use to leave
// the page only once their success has been shown. Calls without it just show the text.
void SuppliesPoDetails::showMessage(const QString &title, const QString &message, std::function<void()> onClose)
{
    PurchaseDialog::message(this, title, message, std::move(onClose));
}

// ---- the load ----------------------------------------------------------------------

void SuppliesPoDetails::fetchtPurchaseOrderChallanByOrder()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("order_id"), orText(m_order.order_id)}};
    // The page can be closed while the request is under way; the QPointer then reads as null and
    // the answer is dropped.
    QPointer<SuppliesPoDetails> self(this);
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kGetChalanByOrder, fields), ui::RoadOptions::quiet(),
                         rootInterpreter<GetPoChallanByOrder>(&getPoChallanByOrderFromJson,
                                                              [self](const ResponseGetPoChallanByOrder &answer) {
                                                                  if (self)
                                                                      self->applyLoad(answer);
                                                              }),
                         {});
}

// Takes over the full answer to the first load. The members are set before rebuildList, which
// counts m_challans, and before refreshBar, which reads the flags. m_entry is not changed, only
// written to the card again.
void SuppliesPoDetails::applyLoad(const ResponseGetPoChallanByOrder &answer)
{
    m_sopFlag = orText(answer.sop_challan_flag);
    m_completeFlag = orText(answer.order_complet_flag);
    m_gradeList = answer.grade_details;
    m_contractors = answer.contractor_list;
    m_challans = answer.chalan_details;
    m_loaded = true;
    // Shown first: the rows are laid out once, at the list's own size.
    m_stack->setCurrentIndex(1);
    rebuildList();
    showEntry();
    refreshBar();
}

// The row count is one more than the number of challans, because the entry card follows them: no
// challans give 1 row, four give 5. This has to run after every change to m_challans, as the card
// functions read that list by row.
void SuppliesPoDetails::rebuildList()
{
    // The same page with another answer: it stays where it was.
    m_list->setRowCount(int(m_challans.size()) + 1, ui::CardScroller::Scroll::Keep);
    Q_EMIT challansChanged();
}

// Lays out first, so the answer fits the present scroll position. It holds the cards the list has
// at that moment and not one for each challan, so an index in it is not a challan's row.
QList<ChallanCard *> SuppliesPoDetails::challanCards() const
{
    m_list->layoutRows();
    return m_list->cardsOf<ChallanCard>();
}

// Scrolls the row into view before asking for its card, because the list makes cards for rows in
// view. Calling this therefore moves the page. A row outside the challans, such as that of the
// entry card, gives null.
ChallanCard *SuppliesPoDetails::challanCard(int row)
{
    if (row < 0 || row >= m_challans.size())
        return nullptr;
    m_list->ensureRowVisible(row);
    m_list->layoutRows();
    return qobject_cast<ChallanCard *>(m_list->cardForRow(row));
}

// The entry card is the last row. After it has been brought into view and laid out, the bar goes
// to its end so that the foot of the card shows too; the maximum is read after the layout, which
// can change it.
void SuppliesPoDetails::showEntryCard()
{
    m_list->ensureRowVisible(m_list->rowCount() - 1);
    m_list->layoutRows();
    m_list->verticalScrollBar()->setValue(m_list->verticalScrollBar()->maximum());
}

// PARTIALLY DELIVERED needs at least one challan, ORDER COMPLETE needs the server's flag "1", and
// the same-challan chip is off at flag "2". The methods behind these controls test the same
// conditions again, so a change to a rule has to be made in both places.
void SuppliesPoDetails::refreshBar()
{
    m_partial->setEnabled(!m_challans.isEmpty());
    m_complete->setEnabled(m_completeFlag == QLatin1String("1"));
    m_entryCard->setSameChallanActive(m_sopFlag != QLatin1String("2"));
}

// ---- the entry card ---------------------------------------------------------------

void SuppliesPoDetails::wireEntry()
{
    // Connects the entry card once. Typed fields write straight into m_entry, while pickers and
    // chips change m_entry first and then have showEntry update the card.
    ChallanEntryCard *c = m_entryCard;
    connect(c->gradeField(), &PickerField::tapped, this, [this] { openGradePicker(); });
    // textEdited reports typing only and not setText, so what showEntry writes into these line
    // edits does not come back here as input.
    connect(c->quantityField(), &QLineEdit::textEdited, this, [this](const QString &t) { m_entry.quantity = t; });
    connect(c->vehicleField(), &QLineEdit::textEdited, this, [this](const QString &t) { m_entry.vehicle = t; });
    connect(c->challanNoField(), &QLineEdit::textEdited, this, [this](const QString &t) { m_entry.challanNo = t; });
    // QPlainTextEdit has no signal for typing alone, so this also runs when showEntry sets the
    // text. That ends there, because the handler only stores the text and does not call showEntry.
    connect(c->remarkField(), &QPlainTextEdit::textChanged, this, [this] { m_entry.remark = m_entryCard->remarkField()->toPlainText(); });
    connect(c->sameVehicleChip(), &QPushButton::clicked, this, [this] { sameVehicle(); });
    connect(c->sameChallanChip(), &QPushButton::clicked, this, [this] { sameChallan(); });
    connect(c->deliveryDateField(), &PickerField::tapped, this, [this] { openDeliveryDate(); });
    // The two rows share one contractor in the entry, told apart by the consume type: "1" stands
    // for the stock-out row and "0" for the handover row.
    connect(c->stockOutField(), &PickerField::tapped, this, [this] { openContractorPicker(QStringLiteral("1")); });
    connect(c->handoverField(), &PickerField::tapped, this, [this] { openContractorPicker(QStringLiteral("0")); });
    connect(c->workOrderField(), &PickerField::tapped, this, [this] { openWorkOrderPicker(); });
    connect(c->uploadButton(), &QPushButton::clicked, this, [this] { uploadChallan(); });
    connect(c->addMoreButton(), &QPushButton::clicked, this, [this] { updateAndAddMore(); });
}

// Writes the whole entry to the card and is called after each change made by code. It is the one
// direction from m_entry to the card, so it can be repeated at will.
void SuppliesPoDetails::showEntry()
{
    ChallanEntryCard *c = m_entryCard;
    c->gradeField()->setText(m_entry.gradeName);
    c->remainingText()->setText(m_entry.remaining);
    // Setting a text moves the cursor to the end and clears the undo history, so a field whose
    // text already matches is left alone. The same holds for the other typed fields here.
    if (c->quantityField()->text() != m_entry.quantity)
        c->quantityField()->setText(m_entry.quantity);
    if (c->vehicleField()->text() != m_entry.vehicle)
        c->vehicleField()->setText(m_entry.vehicle);
    if (c->challanNoField()->text() != m_entry.challanNo)
        c->challanNoField()->setText(m_entry.challanNo);
    c->deliveryDateField()->setText(m_entry.deliveryDate);
    // At most one of the two rows shows the contractor: with consume type "1" the name stands
    // under stock out and handover is emptied, with "0" the other way round, and without a type
    // both are empty.
    c->stockOutField()->setText(m_entry.consumeType == QLatin1String("1") ? m_entry.companyName : QString());
    c->handoverField()->setText(m_entry.consumeType == QLatin1String("0") ? m_entry.companyName : QString());
    c->workOrderField()->setText(m_entry.workOrderNumber);
    if (c->remarkField()->toPlainText() != m_entry.remark)
        c->remarkField()->setPlainText(m_entry.remark);
}

ui::ChoiceDialog *SuppliesPoDetails::openGradePicker()
{
    // Without grades there is nothing to choose, so no dialog opens and the caller gets null. The
    // other two pickers do the same with their lists.
    if (m_gradeList.isEmpty())
        return nullptr;
    ui::ChoiceDialog::Options o = pickerOptions(QStringLiteral("SELECT GRADE"), QStringLiteral("Search Grade"));
    for (const GradeDetail &g : std::as_const(m_gradeList))
        o.lines.append(ui::ChoiceDialog::Line(orText(g.grade_type_name),
                                              !m_entry.gradeId.isEmpty() && orText(g.grade_type_id) == m_entry.gradeId));
    QPointer<SuppliesPoDetails> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *, int line) {
            if (self)
                self->chooseGrade(line);
            return true; // a grade can be changed, not cleared
        },
        {});
}

void SuppliesPoDetails::chooseGrade(int index)
{
    if (index < 0 || index >= m_gradeList.size())
        return;
    const GradeDetail &g = m_gradeList.at(index);
    m_entry.gradeId = orText(g.grade_type_id);
    m_entry.gradeName = orText(g.grade_type_name);
    // The remaining amount is kept as a finished text for the card: a quantity of "12.5" with the
    // unit "MT" gives "/ 12.5 MT".
    m_entry.remaining = QStringLiteral("/ ") + orText(g.remaining_qty) + QLatin1Char(' ') + orText(g.casting_unit_name);
    showEntry();
}

// Serves both contractor rows. A line is marked only when the entry's contractor was chosen under
// this same row, so a contractor taken for stock out does not appear marked in the handover
// picker.
ui::ChoiceDialog *SuppliesPoDetails::openContractorPicker(const QString &consumeType)
{
    if (m_contractors.isEmpty())
        return nullptr;
    ui::ChoiceDialog::Options o = pickerOptions(QStringLiteral("SELECT CONTRACTOR"), QStringLiteral("Search Contractor"));
    for (const ContractorList &c : std::as_const(m_contractors))
        o.lines.append(ui::ChoiceDialog::Line(orText(c.mst_company_name), m_entry.consumeType == consumeType
                                                                                  && !m_entry.companyId.isEmpty()
                                                                                  && orText(c.mst_company_id) == m_entry.companyId));
    QPointer<SuppliesPoDetails> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, consumeType](ui::ChoiceDialog *, int line) {
            if (!self)
                return false;
            self->chooseContractor(consumeType, line);
            // Tells the dialog whether the tapped line is now the chosen one. Tapping the chosen
            // contractor again clears the consume type, so "1" no longer matches and the answer is
            // false; a different contractor sets it, and the answer is true.
            return self->m_entry.consumeType == consumeType;
        },
        {});
}

void SuppliesPoDetails::chooseContractor(const QString &consumeType, int index)
{
    if (index < 0 || index >= m_contractors.size())
        return;
    const ContractorList &c = m_contractors.at(index);
    // Remembered before the entry changes, to see afterwards whether the contractor is another
    // one. Moving company "7" from stock out to handover leaves the id at "7", so its work order
    // is kept; going from "7" to "9" drops it.
    const QString before = m_entry.companyId;
    // Both the row and the company have to match for a tap to count as taking the choice back. The
    // same company under the other row goes to the else branch and moves there.
    if (m_entry.consumeType == consumeType && m_entry.companyId == orText(c.mst_company_id)) {
        m_entry.consumeType.clear(); // the same contractor again under the same row: no contractor
        m_entry.companyId.clear();
        m_entry.companyName.clear();
    } else {
        m_entry.consumeType = consumeType;
        m_entry.companyId = orText(c.mst_company_id);
        m_entry.companyName = orText(c.mst_company_name);
    }
    // A work order belongs to its contractor: another contractor, or none, drops it.
    if (m_entry.companyId != before || m_entry.companyId.isEmpty()) {
        m_entry.workOrderId.clear();
        m_entry.workOrderNumber.clear();
    }
    showEntry();
    // Asked for after every choice, a cleared one too, when the company id goes out empty. The
    // entry has to be up to date by now, since the request reads the id from it.
    fetchWorkOrderNoWithContractor();
}

void SuppliesPoDetails::fetchWorkOrderNoWithContractor()
{
    // Each request gets the next number and its answer is compared with the latest. If request 1
    // for one contractor is answered after request 2 for another, 1 no longer equals 2 and the
    // answer is dropped, so the list cannot belong to the earlier contractor.
    const quint64 request = ++m_woRequest;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("company_id"), m_entry.companyId}};
    QPointer<SuppliesPoDetails> self(this);
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kGetContractorByWoList, fields),
                         ui::RoadOptions::quiet(),
                         rootInterpreter<GetContractorNo>(&getContractorNoFromJson,
                                                          [self, request](const ResponseGetContractorNo &answer) {
                                                              // Only the answer for the latest contractor counts.
                                                              if (self && request == self->m_woRequest)
                                                                  self->m_workOrders = answer.wo_list;
                                                          }),
                         {});
}

ui::ChoiceDialog *SuppliesPoDetails::openWorkOrderPicker()
{
    if (m_workOrders.isEmpty())
        return nullptr;
    ui::ChoiceDialog::Options o = pickerOptions(QStringLiteral("SELECT WORK ORDER NO."), QStringLiteral("Search Work Order No."));
    for (const WoList &w : std::as_const(m_workOrders))
        o.lines.append(ui::ChoiceDialog::Line(orText(w.work_order_number),
                                              !m_entry.workOrderId.isEmpty() && orText(w.work_order_id) == m_entry.workOrderId));
    // The dialog keeps the list it was opened with, because an answer arriving meanwhile can
    // replace m_workOrders. A line number would then point to another work order than the one the
    // user tapped.
    const QList<WoList> shown = m_workOrders;
    QPointer<SuppliesPoDetails> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, shown](ui::ChoiceDialog *, int line) {
            if (!self || line < 0 || line >= shown.size())
                return false;
            self->m_entry.workOrderId = orText(shown.at(line).work_order_id);
            self->m_entry.workOrderNumber = orText(shown.at(line).work_order_number);
            self->showEntry();
            return true;
        },
        {});
}

// Chooses by index in the present m_workOrders and not in a list a dialog has kept, so it suits
// callers that have just read that list. An index out of range changes nothing.
void SuppliesPoDetails::chooseWorkOrder(int index)
{
    if (index < 0 || index >= m_workOrders.size())
        return;
    m_entry.workOrderId = orText(m_workOrders.at(index).work_order_id);
    m_entry.workOrderNumber = orText(m_workOrders.at(index).work_order_number);
    showEntry();
}

// Takes the vehicle text from chalan_type of the last challan in the list. The test for an empty
// list is needed because last() must not be called on one.
void SuppliesPoDetails::sameVehicle()
{
    if (m_challans.isEmpty())
        return;
    m_entry.vehicle = orText(m_challans.last().chalan_type);
    showEntry();
}

// Repeats the chip's own condition, flag "2", so that a direct call does not fill the number
// either when the chip is inactive.
void SuppliesPoDetails::sameChallan()
{
    if (m_challans.isEmpty() || m_sopFlag == QLatin1String("2"))
        return;
    m_entry.challanNo = orText(m_challans.last().challan_no);
    showEntry();
}

void SuppliesPoDetails::openDeliveryDate()
{
    const QDate today = QDate::currentDate();
    QPointer<SuppliesPoDetails> self(this);
    // Only the past week up to today is offered: on the 15th that is the 8th to the 15th. If the
    // picker ends without a date, the one already in the entry stays.
    ui::showAutoFormatDatePicker(this, today.addDays(-7), today, today, [self](std::optional<QDate> d) {
        if (self && d)
            self->setDeliveryDate(*d);
    });
}

// The entry keeps the date as text in the kDashDate format and not as a QDate, so the card shows
// exactly the text the entry holds.
void SuppliesPoDetails::setDeliveryDate(const QDate &date)
{
    m_entry.deliveryDate = englishDate(date, QString::fromLatin1(kDashDate));
    showEntry();
}

// ---- the three actions ------------------------------------------------------------

void SuppliesPoDetails::updateAndAddMore()
{
    // The entry is checked before the question is asked, so the user confirms only what can be
    // sent. The check sees the challans already entered as well as the order, and the first
    // problem found ends the action with the entry unchanged.
    if (auto problem = challanProblem(m_entry, m_order, m_challans, m_sopFlag, LimitText::ThreeDecimals)) {
        showMessage(QString(), *problem);
        return;
    }
    PurchaseDialog::Options o;
    o.title = QStringLiteral("Update Order");
    o.message = QStringLiteral("Are you sure, you want to update? Once updated it cannot be amended!");
    o.buttons = {QStringLiteral("NO"), QStringLiteral("YES")};
    QPointer<SuppliesPoDetails> self(this);
    // Either button returns true here. For YES the request is put off with a zero timer, so that
    // it starts from the event loop and not from inside the dialog's callback; the page is tested
    // again then, as it may have gone in between.
    PurchaseDialog::open(this, o, [self](PurchaseDialog *, const QString &caption) {
        if (self && caption == QLatin1String("YES"))
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->submitPurchaseOrderAddMore();
            });
        return true;
    });
}

void SuppliesPoDetails::submitPurchaseOrderAddMore()
{
    // Showing the waiting figure takes the entry card out of reach while the request runs. m_entry
    // itself stays filled, because the fields are built from it below and a failure has to bring
    // it back.
    m_loaded = false;
    m_stack->setCurrentIndex(0);
    QPointer<SuppliesPoDetails> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kSetChalanByOrder, orderFields(ChallanOperation::Add)),
        ui::RoadOptions{},
        rootInterpreter<GetPoChallanByOrder>(&getPoChallanByOrderFromJson,
                                             [self](const ResponseGetPoChallanByOrder &answer) {
                                                 if (!self)
                                                     return;
                                                 // The new lists; the contractors and the two flags stay as loaded.
                                                 self->m_gradeList = answer.grade_details;
                                                 self->m_challans = answer.chalan_details;
                                                 // The entry is cleared only here, once the server
                                                 // has accepted it. The showEntry below then empties
                                                 // the card for the next challan; without it the old
                                                 // texts would stay visible over an empty entry.
                                                 self->m_entry = ChallanEntry{};
                                                 self->m_loaded = true;
                                                 // The order of applyLoad again: the list is shown
                                                 // first, then its rows are counted anew, then the
                                                 // entry and the bar follow the new data.
                                                 self->m_stack->setCurrentIndex(1);
                                                 self->rebuildList();
                                                 self->showEntry();
                                                 self->refreshBar();
                                                 // The message waits for the event loop, so the
                                                 // handler of the answer finishes before a dialog
                                                 // opens.
                                                 QTimer::singleShot(0, self, [self] {
                                                     if (self)
                                                         self->showMessage(QStringLiteral("Purchase Order"),
                                                                           QStringLiteral("Order received successfully."));
                                                 });
                                                 // One second later the page scrolls to the emptied
                                                 // entry card, which a newly added challan has pushed
                                                 // further down, so the next one can be typed.
                                                 QTimer::singleShot(1000, self, [self] {
                                                     if (self)
                                                         self->showEntryCard();
                                                 });
                                             }),
        [self](const ui::RoadFailure &failure) {
            if (!self)
                return;
            // The card stays as typed; the page leaves its loading state.
            self->m_loaded = true;
            // Nothing was replaced, so no rebuild is needed: going back to the list shows the same
            // cards and the same entry.
            self->m_stack->setCurrentIndex(1);
            self->showMessage(QString(), ui::RequestRoad::failureText(failure));
        });
}

// Completes the order, with or without a last challan. A blank entry is fine when there are
// challans already; an entry that has been started must pass the full check, since it is sent
// along with the request.
void SuppliesPoDetails::orderComplete()
{
    if (m_completeFlag != QLatin1String("1"))
        return;
    if (m_entry.isBlank()) {
        // With nothing typed and no challan there is no delivery to complete, so the user is sent
        // to the first field. With two challans and a blank entry this is passed over and the
        // question follows.
        if (m_challans.isEmpty()) {
            showMessage(QString(), QStringLiteral("Please select grade."));
            return;
        }
    } else if (auto problem = challanProblem(m_entry, m_order, m_challans, m_sopFlag, LimitText::Shortest)) {
        showMessage(QString(), *problem);
        return;
    }
    PurchaseDialog::Options o;
    o.title = QStringLiteral("Purchase Order");
    o.message = QStringLiteral("Are you sure you want to complete this purchase order?");
    o.fieldLabel = QStringLiteral("Write Your Remarks");
    o.fieldLines = 10;
    o.hint = QStringLiteral("Enter remarks");
    // The remark survives the dialog: after NO, the next opening shows what was typed before.
    o.text = m_completionRemark;
    o.buttons = {QStringLiteral("NO"), QStringLiteral("YES")};
    o.width = 520;
    QPointer<SuppliesPoDetails> self(this);
    PurchaseDialog *d = PurchaseDialog::open(this, o, [self](PurchaseDialog *, const QString &caption) {
        if (self && caption == QLatin1String("YES"))
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->submitPurchaseOrderComplete();
            });
        return true;
    });
    // The answer callback gets only the caption of the button, so the remark is stored with each
    // edit. By the time YES starts the request, m_completionRemark holds the full text.
    connect(d, &PurchaseDialog::textEdited, this, [this](const QString &t) { m_completionRemark = t; });
}

void SuppliesPoDetails::submitPurchaseOrderComplete()
{
    FormFields fields = orderFields(ChallanOperation::Complete);
    // The remark of the completion dialog goes in beside the shared fields and is separate from
    // the remark of the entry, which is part of m_entry.
    fields.set(QStringLiteral("remark"), m_completionRemark);
    QPointer<SuppliesPoDetails> self(this);
    // The request is tied to its button, which is one of the two joined by decideTogether in the
    // constructor. That pairing keeps the other decision from being sent after this one has
    // succeeded.
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kCompleteChalanByOrder, fields), ui::RoadOptions{}.button(m_complete),
                         rootInterpreter<MessageSuccess>(&messageSuccessFromJson,
                                                         [self](const ResponseMessageSuccess &) {
                                                             QTimer::singleShot(0, self, [self] {
                                                                 if (self)
                                                                     self->showMessage(QStringLiteral("Purchase Order"),
                                                                                       QStringLiteral("You have successfully updated order status."),
                                                                                       [self] {
                                                                                           // The page can be gone by the time the message is
                                                                                           // closed, so it is tested once more. Leaving it also
                                                                                           // makes the status list reload when the page was
                                                                                           // opened from there.
                                                                                           if (self)
                                                                                               self->leave();
                                                                                       });
                                                             });
                                                         }),
                         [self](const ui::RoadFailure &failure) {
                             if (self)
                                 self->showMessage(QString(), ui::RequestRoad::failureText(failure));
                         });
}

// Asks before the order is marked as partly delivered. The test for challans matches the button's
// state set in refreshBar and also covers a direct call.
void SuppliesPoDetails::partiallyDelivered()
{
    if (m_challans.isEmpty())
        return;
    PurchaseDialog::Options o;
    o.title = QStringLiteral("Purchase Order");
    o.message = QStringLiteral("Are you sure, you want to deliver this order as partial?");
    o.buttons = {QStringLiteral("NO"), QStringLiteral("YES")};
    QPointer<SuppliesPoDetails> self(this);
    PurchaseDialog::open(this, o, [self](PurchaseDialog *, const QString &caption) {
        if (self && caption == QLatin1String("YES"))
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->webserviceForSendNotification();
            });
        return true;
    });
}

// Despite the name, this sends the partial delivery of the order, with ChallanOperation::Partial
// in the shared fields. Success is shown first and closing that message leaves the page; a failure
// only shows its text and the user stays here.
void SuppliesPoDetails::webserviceForSendNotification()
{
    QPointer<SuppliesPoDetails> self(this);
    ui::RequestRoad::run(this,
                         ui::RequestRoad::formSender(kSetPartialChalanByOrder, orderFields(ChallanOperation::Partial)),
                         ui::RoadOptions{}.button(m_partial),
                         rootInterpreter<MessageSuccess>(&messageSuccessFromJson,
                                                         [self](const ResponseMessageSuccess &) {
                                                             QTimer::singleShot(0, self, [self] {
                                                                 if (self)
                                                                     self->showMessage(QStringLiteral("Purchase Order"),
                                                                                       QStringLiteral("Order has been partially delivered successfully."),
                                                                                       [self] {
                                                                                           if (self)
                                                                                               self->leave();
                                                                                       });
                                                             });
                                                         }),
                         [self](const ui::RoadFailure &failure) {
                             if (self)
                                 self->showMessage(QString(), ui::RequestRoad::failureText(failure));
                         });
}

// ---- elsewhere ---------------------------------------------------------------------

PurchaseDialog *SuppliesPoDetails::openOrderDetails()
{
    // The table is built without a parent and handed to the dialog as its content below. Its
    // figures come from m_order, the copy the page was opened with.
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("orderDetailsTable"));
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);
    const QStringList heads = {QStringLiteral("Grade"), QStringLiteral("PO Qty"), QStringLiteral("Del Qty"), QStringLiteral("Rmng. Qty")};
    for (int c = 0; c < heads.size(); ++c)
        grid->addWidget(detailsText(heads.at(c), 15, 700, table, false), 0, c);
    // Row 0 holds the headings, so the lines start at 1. After the loop r is the first free row
    // and takes the totals: three lines fill rows 1 to 3 and the total stands in row 4. An order
    // without lines has its total in row 1.
    int r = 1;
    for (const OrderDetail &line : std::as_const(m_order.order_details)) {
        // The unit carries its own leading blank, so a quantity of "10" and the unit "MT" join to
        // "10 MT". The same unit serves the ordered, delivered and remaining amounts of a line.
        const QString unit = QLatin1Char(' ') + orText(line.casting_unit_name);
        grid->addWidget(detailsText(orText(line.grade_type_name), 15, 400, table), r, 0);
        grid->addWidget(detailsText(orText(line.order_quantity) + unit, 15, 400, table), r, 1);
        grid->addWidget(detailsText(orText(line.delivery_quantity) + unit, 15, 400, table), r, 2);
        grid->addWidget(detailsText(remainingText(line.order_quantity, line.delivery_quantity) + unit, 15, 400, table), r, 3);
        ++r;
    }
    // The totals are the order's own figures and not a sum over the lines above, and they are
    // shown without a unit. Only the remaining amount is worked out here, from the ordered and
    // delivered totals.
    grid->addWidget(detailsText(QStringLiteral("Total"), 15, 700, table, false), r, 0);
    grid->addWidget(detailsText(orText(m_order.order_quantity), 15, 700, table), r, 1);
    grid->addWidget(detailsText(orText(m_order.delivery_quantity), 15, 700, table), r, 2);
    grid->addWidget(detailsText(remainingText(m_order.order_quantity, m_order.delivery_quantity), 15, 700, table), r, 3);
    PurchaseDialog::Options o;
    o.title = QStringLiteral("Order Details");
    o.content = table;
    o.buttons = {QStringLiteral("CLOSE")};
    o.width = 620;
    o.fullWidthBar = true;
    return PurchaseDialog::open(this, o);
}

// Opens the preview by the order's id and passes the P.O. number with it. A missing value goes on
// as an empty text.
void SuppliesPoDetails::viewPo()
{
    ui::openScreen(payments::PoPreviewArgs{.orderId = orText(m_order.order_id), .poNo = orText(m_order.po_no)}, m_context);
}

// The upload page gets the project and the order id but nothing from m_entry, so what has been
// typed on the entry card stays here untouched.
void SuppliesPoDetails::uploadChallan()
{
    ui::Navigator::instance().push(new UploadChallanofPo(m_context.projectId, m_context.projectName, orText(m_order.order_id)));
}

} // namespace orvane::purchase

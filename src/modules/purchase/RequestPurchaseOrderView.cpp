/*
 * Runs the form on which a user lists materials for a purchase order, from loading its defaults to
 * handing a checked request to the preview. The constructor builds the form behind a loading page
 * and asks for the types and slabs, and the answer or a failure decides which page shows. Each
 * material lives twice, as a record in m_rows and as a card at the same index in m_cards, so
 * additions and removals must touch both. User edits go into the record first and are then shown
 * on the card. Date and slab choices are shared by the rows, while type, unit, quantity and price
 * belong to one row. Work that finishes later holds a row's id, not its index, because rows can be
 * removed meanwhile.
 */
#include "modules/purchase/RequestPurchaseOrderView.h"

#include "core/CitiesService.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/RequirementRules.h"
#include "modules/purchase/PurchaseOrderPreview.h"
#include "modules/purchase/PurchaseRoad.h"
#include "modules/purchase/PurchaseRowCard.h"
#include "modules/purchase/PurchaseRules.h"
#include "modules/purchase/PurchaseWidgets.h"
#include "modules/accounts/AccountRecords.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "modules/purchase/PurchaseRecords.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/ChoiceDialog.h"
#include "ui/DatePicker.h"
#include "ui/Navigator.h"
#include "ui/PickedFilesStrip.h"
#include "ui/RequirementChoosers.h"
#include "ui/Seams.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::purchase {

namespace {

// The fixed height keeps the layout from stretching the frame, so the fill colour appears as a
// line one pixel high.
QWidget *thinRule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    ui::setLook(line, ui::Look().fill(ui::Role::LedgerBorder).noBorder());
    return line;
}

ui::AppText *formHeading(const QString &text, int size, QWidget *parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = 700;
    s.align = align;
    return new ui::AppText(text, s, parent);
}
} // namespace

// Order matters here: the stack gets its loading and failure pages first, the first row is stored
// before buildForm() makes cards from m_rows, and the request goes out last, when each page it may
// switch to exists.
RequestPurchaseOrderView::RequestPurchaseOrderView(const ProjectContext &context, std::optional<Preselection> preselection,
                                                   QWidget *parent)
    : QWidget(parent), m_context(context), m_preselection(std::move(preselection))
{
    // A new request has nothing submitted yet: a redirect left by an earlier
    // submission (the supplies page does not pass the hub, which clears it)
    // must not close this form when its preview closes.
    Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("false"));
    setObjectName(QStringLiteral("RequestPurchaseOrderView"));
    // A plain QWidget subclass paints a style sheet background only with this attribute set. The
    // look is bound to the object name, so the fill applies to this page and is not inherited by
    // its children.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#RequestPurchaseOrderView")).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { backToScreen(); });
    lay->addWidget(bar);

    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    lay->addWidget(body, 1);

    // Pages are addressed by position: loading is 0, failure 1, and the form becomes 2 when
    // buildForm() adds it. body() and each setCurrentIndex() call rely on this order.
    auto *loadingPage = new QWidget(body);
    auto *ll = new QVBoxLayout(loadingPage);
    ll->setAlignment(Qt::AlignCenter);
    ll->addWidget(new ui::BusyAnimation(false, loadingPage), 0, Qt::AlignCenter);
    m_stack->addWidget(loadingPage);

    // The failure page starts with an empty layout, because showFailure() throws the old layout
    // away before it fills the page.
    m_failurePage = new QWidget(body);
    new QVBoxLayout(m_failurePage);
    m_stack->addWidget(m_failurePage);

    // The first row is there from the start; its id is "0".
    POformDataArrayList first;
    first.id = QStringLiteral("0");
    m_rows.append(first);

    buildForm();
    m_stack->setCurrentIndex(0);
    fetchDefaultPurchaseOrderCreate();
}

RequestPurchaseOrderView::~RequestPurchaseOrderView() = default;

QString RequestPurchaseOrderView::title() const
{
    return ui::projectTowerTitle(m_context.projectName, m_context.towerName);
}

// Translates the stack's position into a state. An index other than 1 or 2, including the -1 of an
// empty stack, counts as loading.
RequestPurchaseOrderView::Body RequestPurchaseOrderView::body() const
{
    switch (m_stack->currentIndex()) {
    case 1: return Body::Failed;
    case 2: return Body::Form;
    default: return Body::Loading;
    }
}

// Builds the form page once and appends it to the stack as index 2. The rows already in m_rows get
// their cards at the very end, when the cards' layout exists.
void RequestPurchaseOrderView::buildForm()
{
    m_formPage = new QWidget(m_stack->parentWidget());
    auto *fl = new QVBoxLayout(m_formPage);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);

    auto *header = new QWidget(m_formPage);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(24, 10, 24, 10);
    m_invite = framedButton(QStringLiteral("INVITE VENDOR"), header);
    m_invite->setObjectName(QStringLiteral("inviteVendor"));
    m_invite->setFixedWidth(170);
    connect(m_invite, &QPushButton::clicked, this, [this] { inviteVendor(); });
    // An empty widget as wide as the invite button (170) stands on the left, so the heading is
    // centred on the page and not on the space left beside the button.
    auto *balance = new QWidget(header);
    balance->setFixedWidth(170);
    hl->addWidget(balance);
    hl->addWidget(formHeading(QStringLiteral("REQUEST PURCHASE ORDER"), 18, header, Qt::AlignCenter), 1);
    hl->addWidget(m_invite);
    fl->addWidget(header);
    fl->addWidget(thinRule(m_formPage));

    auto *scroll = new QScrollArea(m_formPage);
    scroll->setObjectName(QStringLiteral("requestScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("requestContent"));
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(24, 16, 24, 20);
    auto *column = new QWidget(content);
    // The column takes the available width up to 1040. On a wider window the stretches on either
    // side share what is left, which keeps the column in the middle.
    column->setMaximumWidth(1040);
    auto *cl = new QVBoxLayout(column);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(16);
    auto *cards = new QWidget(column);
    m_cardsLayout = new QVBoxLayout(cards);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(16);
    cl->addWidget(cards);

    cl->addWidget(formHeading(QStringLiteral("Upload"), 16, column));
    ui::PickedFilesStrip::Options fo;
    fo.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};
    fo.tileSide = 100;
    fo.dialogCaption = QStringLiteral("Upload");
    m_files = new ui::PickedFilesStrip(fo, column);
    m_files->setObjectName(QStringLiteral("uploadDocImg"));
    cl->addWidget(m_files);

    cl->addWidget(formHeading(QStringLiteral("Other Remarks"), 16, column));
    m_remark = new QPlainTextEdit(column);
    m_remark->setObjectName(QStringLiteral("remarkField"));
    m_remark->setPlaceholderText(QStringLiteral("Enter Remark"));
    // Tab moves the focus to the next control; by default a QPlainTextEdit would insert a tab
    // character into the remark.
    m_remark->setTabChangesFocus(true);
    QFont rf(ui::appFontFamily());
    rf.setPixelSize(15);
    m_remark->setFont(rf);
    // Room for four lines of text plus 18 pixels for padding and outline: with a line spacing of
    // 20 the box is 4 * 20 + 18 = 98 high.
    m_remark->setFixedHeight(QFontMetrics(rf).lineSpacing() * 4 + 18);
    ui::setLook(m_remark, remarkBoxLook(4));
    cl->addWidget(m_remark);

    m_addMore = new ui::BorderButton(QStringLiteral("ADD MORE REQUEST"), column, [this] { addMoreRequest(); });
    m_addMore->setObjectName(QStringLiteral("addMoreRequest"));
    cl->addWidget(m_addMore);
    cl->addStretch();
    outer->addStretch();
    outer->addWidget(column, 100);
    outer->addStretch();
    scroll->setWidget(content);
    fl->addWidget(scroll, 1);

    auto *bottom = new QWidget(m_formPage);
    auto *bl = new QHBoxLayout(bottom);
    bl->setContentsMargins(24, 10, 24, 12);
    m_previewButton = new ui::SimpleButton(QStringLiteral("PREVIEW PURCHASE ORDER"), bottom, [this] { previewPurchaseOrder(); });
    m_previewButton->setObjectName(QStringLiteral("previewPurchaseOrder"));
    bl->addWidget(m_previewButton);
    fl->addWidget(bottom);
    m_stack->addWidget(m_formPage);

    // These cards must follow the order of m_rows, since from here on a card and its record find
    // each other by index alone.
    for (const POformDataArrayList &row : std::as_const(m_rows))
        addCard(row);
}

// ---- the default list ------------------------------------------------------------

void RequestPurchaseOrderView::fetchDefaultPurchaseOrderCreate()
{
    // Retry comes through here as well, so the loading page replaces the failure panel while the
    // new request runs.
    m_stack->setCurrentIndex(0);
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    // The answer can arrive after the page is gone. The QPointer turns null then, and both
    // handlers do nothing.
    QPointer<RequestPurchaseOrderView> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kGetFinishingDefaultList, fields), ui::RoadOptions::quiet(),
        rootInterpreter<PurchaseDefaultOrderRequest>(&purchaseDefaultOrderRequestFromJson,
                                                     [self](const ResponsePurchaseDefaultOrderRequest &answer) {
                                                         if (self)
                                                             self->applyDefaultList(answer);
                                                     }),
        [self](const ui::RoadFailure &failure) {
            if (self)
                self->showFailure(failure);
        });
}

void RequestPurchaseOrderView::showFailure(const ui::RoadFailure &failure)
{
    // The form cannot be filled without the types and slabs: say so, with Retry.
    delete m_failurePage->layout();
    // The old panel is collected before the new one is created; collected afterwards, the new
    // panel would be scheduled for deletion too. Deleting a layout leaves its widgets in place, so
    // they need this separate step.
    const auto children = m_failurePage->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children)
        w->deleteLater();
    // Qt refuses a second layout on a widget that still has one, which is why the old layout is
    // deleted outright and not with deleteLater().
    auto *l = new QVBoxLayout(m_failurePage);
    QPushButton *retry = nullptr;
    QWidget *panel = ui::loadFailurePanel(ui::RequestRoad::failureText(failure), m_failurePage, &retry);
    panel->setObjectName(QStringLiteral("defaultListFailure"));
    l->addWidget(panel);
    // The button is new for each failure, so it is connected anew; the connection ends with the
    // button when its panel is deleted.
    connect(retry, &QPushButton::clicked, this, [this] { fetchDefaultPurchaseOrderCreate(); });
    m_stack->setCurrentIndex(1);
}

// Takes the types and slabs as the lists that the choosers index into. The slab search and its
// result are reset with them, because positions kept from an older list could point at other
// slabs.
void RequestPurchaseOrderView::applyDefaultList(const ResponsePurchaseDefaultOrderRequest &answer)
{
    m_types = answer.finishing_type_list;
    m_slabs = answer.slab_details;
    m_shownSlabs.clear();
    // With no search all slabs are shown, so the list holds each position: three slabs give 0, 1,
    // 2.
    for (int i = 0; i < m_slabs.size(); ++i)
        m_shownSlabs << i;
    m_slabSearch.clear();
    m_customTypeAllowed = answer.custome_btn_active.value_or(QString());
    // m_loaded is still false during the first successful answer only, so a later answer could not
    // overwrite what the user has chosen. A preselection without a type name is skipped as a
    // whole, its slab included.
    if (!m_loaded && m_preselection && !m_preselection->typeName.isEmpty())
        preselect();
    m_loaded = true;
    m_stack->setCurrentIndex(2);
    // Emitted last, when the lists, the preselected row and the visible page are all in place for
    // a listener.
    Q_EMIT loaded();
}

// Fills row 0 from the slab and type the page was opened with. Either may be missing from the
// lists; the other is still applied. It needs m_slabs and m_types filled and row 0 present.
void RequestPurchaseOrderView::preselect()
{
    // Row 0 takes the slab and the type once; later choices hold.
    m_selected.clear();
    for (int i = 0; i < m_slabs.size(); ++i) {
        // The second test matters for an empty slab name: a slab without a name reads as an empty
        // string and would otherwise count as a match. The type search below guards a missing id
        // in the same way.
        if (m_slabs.at(i).slab_name.value_or(QString()) == m_preselection->slabName && m_slabs.at(i).slab_name) {
            m_slabs[i].selected = QStringLiteral("1");
            // The slab name is also kept as the common text, so rows added later start with it.
            m_commonRequirementFor = m_slabs.at(i).name();
            m_rows[0].casting_for = m_commonRequirementFor;
            m_selected << i;
            break;
        }
    }
    for (int t = 0; t < m_types.size(); ++t) {
        if (m_types.at(t).finishing_id.value_or(QString()) != m_preselection->typeId || !m_types.at(t).finishing_id)
            continue;
        const FinishingTypeList &type = m_types.at(t);
        // Two ids are set together: m_lastTypeId marks the line in the type chooser, and
        // m_currentTypeId is the type a custom unit will be added to.
        m_lastTypeId = m_currentTypeId = type.id();
        m_rows[0].grade_type_name = type.name();
        m_rows[0].grade_id = type.id();
        m_preselectedType = t;
        // The units that came with the type serve until the grade lookup below replaces them with
        // its own list.
        m_units = type.finishing_unit;
        showRow(0);
        fetchGradeDescription(0, type.id());
        break;
    }
    // Needed when no type matched: the slab text written into row 0 would otherwise not reach the
    // card.
    showRow(0);
}

// ---- the grade description -----------------------------------------------------

void RequestPurchaseOrderView::fetchGradeDescription(int index, const QString &selectedRequirementTypeIds,
                                                     std::function<void(bool)> done)
{
    // Each lookup takes the next number, and only the answer carrying the latest number is
    // applied. If lookup 4 is overtaken by lookup 5, the late answer to 4 finds 4 != 5 and leaves
    // the units and descriptions alone, so a slow answer cannot bring back those of an earlier
    // type.
    const quint64 request = ++m_gradeRequest;
    // The row is remembered by id, since its index may shift or vanish before the answer comes. An
    // index out of range gives the id of a default record here and does not crash.
    const QString rowId = m_rows.value(index).id;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("grade_id"), selectedRequirementTypeIds}};
    QPointer<RequestPurchaseOrderView> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kGetGradeByDescription, fields), ui::RoadOptions::quiet(),
        rootInterpreter<GradeDescription>(&gradeDescriptionFromJson,
                                          [self, request, rowId, done](const ResponseGradeDescription &answer) {
                                              if (!self)
                                                  return;
                                              // Only the newest lookup speaks for the form.
                                              const bool newest = request == self->m_gradeRequest;
                                              if (newest)
                                                  self->applyGradeDescription(rowId, answer);
                                              // `done` runs after the answer has been applied, so
                                              // it sees the new units and descriptions. It also
                                              // runs for an overtaken or failed lookup, with
                                              // false; the callers in this class ignore the flag
                                              // and work with whatever lists are held by then.
                                              if (done)
                                                  done(newest);
                                          }),
        [self, done](const ui::RoadFailure &) {
            if (self && done)
                done(false);
        });
}

// Units and descriptions are shared by the whole form and are replaced even if the row has been
// removed meanwhile; only the part that concerns the row is skipped then.
void RequestPurchaseOrderView::applyGradeDescription(const QString &rowId, const ResponseGradeDescription &answer)
{
    m_units = answer.finishing_unit;
    m_descriptions = answer.similar_description;
    // lookUpDescriptions() reads its suggestions from this service, so the texts must be replaced
    // before its callback runs.
    CitiesService::replaceFrom(descriptionTexts(answer.similar_description));
    const int index = indexOfRow(rowId);
    if (index < 0)
        return;
    // The type's default unit, while the user has chosen none for the row:
    // its id goes to the row and its name to the unit field; the row's unit
    // name stays empty (and is sent so) until the user picks a unit.
    const FinishingUnit *flagged = nullptr;
    // If several units are marked as default, the last one that has an id wins. The id is required
    // because it is dereferenced below. The pointer goes into m_units, so that list must not
    // change until the pointer has been used.
    for (const FinishingUnit &u : std::as_const(m_units))
        if (u.isDefault() && u.unit_id)
            flagged = &u;
    POformDataArrayList &row = m_rows[index];
    // For a default unit with id "7" and name "Bag", the row gets casting_unit "7" and an empty
    // casting_unit_name, while "Bag" goes into m_defaultUnitShown for showRow() to display. Once
    // the user has picked a unit its name is not empty, and later lookups leave it alone.
    if (flagged && row.casting_unit_name.isEmpty()) {
        row.casting_unit = *flagged->unit_id;
        m_defaultUnitShown.insert(row.id, flagged->unit_name.value_or(QString()));
        m_currentUnitId = row.casting_unit;
        showRow(index);
    }
    Q_EMIT gradeDescriptionApplied(index);
}

// ---- rows ----------------------------------------------------------------------

PurchaseRowCard *RequestPurchaseOrderView::addCard(const POformDataArrayList &row)
{
    // The record is not read from the argument: showRow() below takes it from m_rows. It must
    // therefore be appended there before this call, at the index the new card is about to get.
    Q_UNUSED(row);
    // Whether this is the first card is decided by m_cards being empty, so the card has to be
    // created before it is appended.
    auto *card = new PurchaseRowCard(m_cards.isEmpty(), m_cardsLayout->parentWidget());
    m_cards.append(card);
    m_cardsLayout->addWidget(card);
    card->show();
    wireCard(card);
    showRow(int(m_cards.size()) - 1);
    return card;
}

// Connects a card's controls to the row handlers. Only textEdited is used for the text fields: it
// reports the user's edits and not a setText() from code, so writing a value back to a field does
// not call its handler again.
void RequestPurchaseOrderView::wireCard(PurchaseRowCard *card)
{
    QPointer<PurchaseRowCard> c(card);
    // The index is looked up when a signal fires, not when it is connected, because removing a row
    // moves the later cards up. A card that has been taken out gives -1, which the handlers that
    // work on one row reject.
    auto at = [this, c] { return c ? indexOfCard(c) : -1; };
    connect(card->typeField(), &PickerField::tapped, this, [this, at] { openRequirementType(at()); });
    connect(card->descriptionField(), &QLineEdit::textEdited, this, [this, at](const QString &t) { typeDescription(at(), t); });
    connect(card->lookupTimer(), &QTimer::timeout, this, [this, at] { lookUpDescriptions(at()); });
    connect(card->completer(), qOverload<const QString &>(&QCompleter::activated), this,
            [this, at](const QString &t) { pickSuggestion(at(), t); });
    connect(card->brandField(), &QLineEdit::textEdited, this, [this, at](const QString &t) { typeBrand(at(), t); });
    connect(card->requirementForField(), &QLineEdit::textEdited, this,
            [this, at](const QString &t) { typeRequirementFor(at(), t); });
    connect(card->selectSlabButton(), &QPushButton::clicked, this, [this, at] { openSelectSlab(at()); });
    connect(card->dateField(), &PickerField::tapped, this, [this, at] { openRequirementDate(at()); });
    connect(card->quantityField(), &QLineEdit::textEdited, this, [this, at](const QString &t) { typeQuantity(at(), t); });
    connect(card->unitField(), &PickerField::tapped, this, [this, at] { openUnitType(at()); });
    // No index is passed: a custom unit belongs to the type in m_currentTypeId, which the whole
    // form shares, and not to the row whose button was clicked.
    connect(card->customUnitButton(), &QPushButton::clicked, this, [this] { openCustomUnit(); });
    connect(card->unitPriceField(), &QLineEdit::textEdited, this, [this, at](const QString &t) { typeUnitPrice(at(), t); });
    // These two buttons may be absent from a card, so each is tested before it is connected.
    if (card->addAsPreviousButton())
        connect(card->addAsPreviousButton(), &QPushButton::clicked, this, [this, at] { addAsPrevious(at()); });
    if (card->removeButton())
        connect(card->removeButton(), &QToolButton::clicked, this, [this, at] { removeRow(at()); });
}

int RequestPurchaseOrderView::indexOfCard(const PurchaseRowCard *card) const
{
    for (int i = 0; i < m_cards.size(); ++i)
        if (m_cards.at(i) == card)
            return i;
    return -1;
}

// Turns a remembered id back into the present index, or -1 when the row has been removed in the
// meantime. Callbacks go through here before they touch m_rows.
int RequestPurchaseOrderView::indexOfRow(const QString &rowId) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == rowId)
            return i;
    return -1;
}

// Copies a whole record to its card. An index out of range, -1 included, yields a null card and
// the call does nothing.
void RequestPurchaseOrderView::showRow(int index)
{
    PurchaseRowCard *card = m_cards.value(index);
    if (!card || index >= m_rows.size())
        return;
    const POformDataArrayList &row = m_rows.at(index);
    PurchaseRowCard::showText(card->typeField(), row.grade_type_name);
    PurchaseRowCard::showText(card->descriptionField(), row.description);
    PurchaseRowCard::showText(card->brandField(), row.brand_supplier_name);
    PurchaseRowCard::showText(card->requirementForField(), row.casting_for);
    // The date comes from the shared m_commonDate in its display format, not from the row's
    // casting_date, which holds the format that is sent.
    PurchaseRowCard::showText(card->dateField(), commonRequirementDate());
    PurchaseRowCard::showText(card->quantityField(), row.quantity);
    // A unit id without a name means that the type's default applies, so the name kept beside the
    // row is shown. Without an id and a name the field is empty.
    PurchaseRowCard::showText(card->unitField(), row.casting_unit_name.isEmpty() && !row.casting_unit.isEmpty()
                                                     ? m_defaultUnitShown.value(row.id)
                                                     : row.casting_unit_name);
    PurchaseRowCard::showText(card->unitPriceField(), row.unit_price);
    PurchaseRowCard::showText(card->totalField(), row.total_amount);
}

// Adds a row only while the present descriptions pass the duplicate check. The new row starts with
// the shared date and slab text; its other fields stay as a new record has them.
void RequestPurchaseOrderView::addMoreRequest()
{
    if (hasDuplicateDescription(m_rows)) {
        ui::MessageAlert::show(this, QStringLiteral("Entered Description is Already Added"));
        return;
    }
    // The counter only grows, so an id is not used again after a removal. If the counter stands at
    // 2 and row "2" is removed, the next row is "3", and a late answer for "2" finds no row.
    ++m_rowCounter;
    POformDataArrayList row;
    row.casting_date = m_commonDate ? englishDate(*m_commonDate, QString::fromLatin1(kDashDate)) : QString();
    row.casting_for = m_commonRequirementFor;
    row.id = QString::number(m_rowCounter);
    m_rows.append(row);
    addCard(row);
}

void RequestPurchaseOrderView::removeRow(int index)
{
    // Row 0 cannot be removed, so the form keeps at least one row and preselect() can rely on it.
    if (index <= 0 || index >= m_rows.size())
        return;
    m_rows.removeAt(index);
    PurchaseRowCard *card = m_cards.takeAt(index);
    // The click that leads here comes from a button on this very card, so the card must outlive
    // the signal. It is hidden at once and deleted when control is back in the event loop.
    card->hide();
    card->deleteLater();
}

// Copies type, unit and brand from the row above. Description, quantity and price stay as they
// are, and so does the total. The first row has nothing above it and is refused.
void RequestPurchaseOrderView::addAsPrevious(int index)
{
    if (index <= 0 || index >= m_rows.size())
        return;
    // A copy and not a reference: the non-const access on the next line may detach the list and
    // move its elements.
    const POformDataArrayList previous = m_rows.at(index - 1);
    POformDataArrayList &row = m_rows[index];
    row.grade_id = previous.grade_id;
    row.grade_type_name = previous.grade_type_name;
    // The unit travels whole (id and name), so the row never sends one unit's id with another's name.
    row.casting_unit = previous.casting_unit;
    row.casting_unit_name = previous.casting_unit_name;
    // If the previous row still uses its type's default unit, its unit name is empty. The
    // displayed name has to be copied too, or this row would hold a unit id and show an empty
    // field.
    m_defaultUnitShown.insert(row.id, m_defaultUnitShown.value(previous.id));
    row.brand_supplier_name = previous.brand_supplier_name;
    showRow(index);
}

// Clears what depends on the type: unit and description. Callers do this before they look up the
// new type, because applyGradeDescription() sets a default unit only while the unit name is empty.
// The index is not checked here.
void RequestPurchaseOrderView::clearTypeDependents(int index)
{
    POformDataArrayList &row = m_rows[index];
    row.casting_unit_name.clear();
    row.casting_unit.clear();
    m_defaultUnitShown.remove(row.id);
    row.description.clear();
    showRow(index);
}

// Recomputes the total from the quantity and price texts as they stand in the record, so callers
// store the new text first. They also check the index, which is used unchecked here.
void RequestPurchaseOrderView::updateTotal(int index)
{
    POformDataArrayList &row = m_rows[index];
    row.total_amount = rowTotalText(row.quantity, row.unit_price);
    PurchaseRowCard::showText(m_cards.at(index)->totalField(), row.total_amount);
}

void RequestPurchaseOrderView::typeQuantity(int index, const QString &text)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].quantity = text;
    PurchaseRowCard::showText(m_cards.at(index)->quantityField(), text);
    updateTotal(index);
}

void RequestPurchaseOrderView::typeUnitPrice(int index, const QString &text)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].unit_price = text;
    PurchaseRowCard::showText(m_cards.at(index)->unitPriceField(), text);
    updateTotal(index);
}

void RequestPurchaseOrderView::typeBrand(int index, const QString &text)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].brand_supplier_name = text;
    PurchaseRowCard::showText(m_cards.at(index)->brandField(), text);
}

// Each keystroke restarts the timer, so a lookup is sent only after a pause. Going from "abc" back
// to "ab" stops a timer that is still running, and no lookup follows for the short text.
void RequestPurchaseOrderView::typeDescription(int index, const QString &text)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].description = text;
    PurchaseRowCard *card = m_cards.at(index);
    PurchaseRowCard::showText(card->descriptionField(), text);
    // Suggestions for an empty text (everything) and from three characters.
    if (text.isEmpty() || text.size() >= 3)
        card->lookupTimer()->start();
    else
        card->lookupTimer()->stop();
}

// Runs when the timer fires. The lookup refreshes the description list first, and the suggestions
// are then taken for the text in the field at that moment, which may be longer than it was when
// the request left.
void RequestPurchaseOrderView::lookUpDescriptions(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    QPointer<PurchaseRowCard> card(m_cards.at(index));
    QPointer<RequestPurchaseOrderView> self(this);
    fetchGradeDescription(index, m_rows.at(index).grade_id, [self, card](bool) {
        if (self && card)
            card->offerSuggestions(CitiesService::getSuggestions(card->descriptionField()->text()));
    });
}

void RequestPurchaseOrderView::pickSuggestion(int index, const QString &text)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].description = text;
    // A lookup may still be waiting from the typing before the choice; stopped here, it cannot
    // offer suggestions again over the text just picked.
    m_cards.at(index)->lookupTimer()->stop();
    PurchaseRowCard::showText(m_cards.at(index)->descriptionField(), text);
}

// ---- requirement type ------------------------------------------------------------

ui::ChoiceDialog *RequestPurchaseOrderView::openRequirementType(int index)
{
    if (index < 0 || index >= m_rows.size())
        return nullptr;
    // The dialog does not block, so the row could be gone when a line is chosen. The id is
    // resolved only then, and chooseType() ignores the -1 of a missing row.
    const QString rowId = m_rows.at(index).id;
    QList<ui::RequirementTypeLine> lines;
    for (const FinishingTypeList &t : std::as_const(m_types))
        lines.append({t.name(), t.count.value_or(QString()), !m_lastTypeId.isEmpty() && t.id() == m_lastTypeId});
    const ui::ChoiceDialog::Options o = ui::requirementTypeChooser(lines, QStringLiteral("Available Vendors ("),
                                                                   m_customTypeAllowed == QLatin1String("1"));
    QPointer<RequestPurchaseOrderView> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, rowId](ui::ChoiceDialog *, int line) {
            if (!self)
                return false;
            self->chooseType(self->indexOfRow(rowId), line);
            return true;
        },
        [self, rowId](const QString &caption) {
            if (self && caption == QLatin1String("ADD CUSTOM TYPE"))
                self->openCustomType(self->indexOfRow(rowId));
        });
}

// Gives the row a type from m_types. The old unit and description are cleared before the lookup,
// so the new type's default unit can take their place. Choosing the same type again clears them as
// well.
void RequestPurchaseOrderView::chooseType(int index, int typeIndex)
{
    if (index < 0 || index >= m_rows.size() || typeIndex < 0 || typeIndex >= m_types.size())
        return;
    const FinishingTypeList type = m_types.at(typeIndex);
    m_lastTypeId = m_currentTypeId = type.id();
    m_rows[index].grade_id = type.id();
    m_rows[index].grade_type_name = type.name();
    clearTypeDependents(index);
    fetchGradeDescription(index, type.id());
}

// Asks for a new type name. SUBMIT checks the name against the known types and returns false on a
// problem, which keeps the dialog and the typed text; CLOSE and a valid name return true and close
// it.
PurchaseDialog *RequestPurchaseOrderView::openCustomType(int index)
{
    if (index < 0 || index >= m_rows.size())
        return nullptr;
    const QString rowId = m_rows.at(index).id;
    m_customTypeText.clear();
    PurchaseDialog::Options o;
    o.title = QStringLiteral("Enter Requirement Type");
    o.hint = QStringLiteral("Enter Requirement Type");
    o.fieldLines = 1;
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("SUBMIT")};
    QPointer<RequestPurchaseOrderView> self(this);
    PurchaseDialog *d = PurchaseDialog::open(this, o, [self, rowId](PurchaseDialog *dialog, const QString &caption) {
        if (!self || caption != QLatin1String("SUBMIT"))
            return true;
        const QString text = dialog->text();
        if (const auto problem = customTypeProblem(typeNames(self->m_types), text)) {
            ui::MessageAlert::show(dialog, *problem);
            return false;
        }
        self->m_customTypeText = text;
        self->submitAddCustomRequirementType(self->indexOfRow(rowId), text);
        return true;
    });
    connect(d, &PurchaseDialog::textEdited, this, [this](const QString &t) { m_customTypeText = t; });
    return d;
}

void RequestPurchaseOrderView::submitAddCustomRequirementType(int index, const QString &name)
{
    if (index < 0 || index >= m_rows.size())
        return;
    const QString rowId = m_rows.at(index).id;
    const FormFields fields = customTypeFields(m_context.projectId, m_context.towerId, name);
    QPointer<RequestPurchaseOrderView> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(accounts::kSetPoGrade, fields), ui::RoadOptions{},
        rootInterpreter<PurchaseDefaultOrderRequest>(
            &purchaseDefaultOrderRequestFromJson, [self, rowId, name](const ResponsePurchaseDefaultOrderRequest &answer) {
                if (!self)
                    return;
                // The answer brings the whole list of types, which replaces the old one even if
                // the row has been removed by now.
                self->m_types = answer.finishing_type_list;
                const int row = self->indexOfRow(rowId);
                for (const FinishingTypeList &t : std::as_const(self->m_types)) {
                    // The answer does not say which entry is new, so it is found by name. Case is
                    // ignored: a typed "tiles" finds an entry that came back as "Tiles".
                    if (t.name().compare(name, Qt::CaseInsensitive) != 0)
                        continue;
                    self->m_lastTypeId = self->m_currentTypeId = t.id();
                    if (row >= 0) {
                        self->m_rows[row].grade_id = t.id();
                        self->m_rows[row].grade_type_name = t.name();
                    }
                    break;
                }
                self->m_customTypeText.clear();
                if (row < 0)
                    return;
                self->clearTypeDependents(row);
                self->fetchGradeDescription(row, self->m_currentTypeId);
            }),
        {});
}

// ---- requirement for -------------------------------------------------------------

void RequestPurchaseOrderView::typeRequirementFor(int index, const QString &text)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index].casting_for = text;
    PurchaseRowCard::showText(m_cards.at(index)->requirementForField(), text);
    m_selected = chooseSlabsFromText(m_slabs, m_shownSlabs, text);
}

// Opens the slab list with the current choices marked. A tap toggles a slab at once through
// chooseSlab(), and the handler answers with the line's new state.
ui::ChoiceDialog *RequestPurchaseOrderView::openSelectSlab(int index)
{
    if (index < 0 || index >= m_rows.size())
        return nullptr;
    const QString rowId = m_rows.at(index).id;
    // The search and the list it left stay from one opening to the next.
    const ui::ChoiceDialog::Options o
        = ui::slabChooser(slabNames(m_slabs), slabChoices(m_slabs), m_slabSearch, m_shownSlabs);
    QPointer<RequestPurchaseOrderView> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, rowId](ui::ChoiceDialog *, int line) {
            if (!self)
                return false;
            self->chooseSlab(self->indexOfRow(rowId), line);
            return self->m_slabs.value(line).isSelected();
        },
        {},
        [self](const QString &text, const QList<int> &shown) {
            if (!self)
                return;
            self->m_slabSearch = text;
            self->m_shownSlabs = shown;
        });
}

// Toggles one slab: "1" becomes "0" and anything not selected becomes "1". The selection is then
// rebuilt from the flags and its names are written to the rows. Only the slab index is checked,
// since the row index plays no part in the result.
void RequestPurchaseOrderView::chooseSlab(int index, int slabIndex)
{
    if (slabIndex < 0 || slabIndex >= m_slabs.size())
        return;
    SlabDetail &slab = m_slabs[slabIndex];
    slab.selected = slab.isSelected() ? QStringLiteral("0") : QStringLiteral("1");
    m_selected = chosenSlabs(m_slabs, m_shownSlabs);
    updateRequirementFor(slabNamesText(m_slabs, m_selected), index);
}

// Replaces the text in every row, including text typed by hand, and keeps it for rows added later.
void RequestPurchaseOrderView::updateRequirementFor(const QString &text, int index)
{
    Q_UNUSED(index);
    m_commonRequirementFor = text;
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].casting_for = text;
        PurchaseRowCard::showText(m_cards.at(i)->requirementForField(), text);
    }
}

// Turns the selected positions into records for the preview. Positions outside the present list
// are skipped.
QList<SlabDetail> RequestPurchaseOrderView::selectedSlabRecords() const
{
    QList<SlabDetail> out;
    for (int i : m_selected)
        if (i >= 0 && i < m_slabs.size())
            out << m_slabs.at(i);
    return out;
}

// ---- date ------------------------------------------------------------------------

QString RequestPurchaseOrderView::commonRequirementDate() const
{
    return m_commonDate ? englishDate(*m_commonDate, QString::fromLatin1(kShortMonthDate)) : QString();
}

// The date holds for the whole request, so the index of the tapped row is not needed.
void RequestPurchaseOrderView::openRequirementDate(int index)
{
    Q_UNUSED(index);
    const QDateTime now = QDateTime::currentDateTime();
    QPointer<RequestPurchaseOrderView> self(this);
    ui::showAutoFormatDatePicker(this, firstRequirementDate(now), now, lastRequirementDate(now),
                                 [self](std::optional<QDate> date) {
                                     if (self && date)
                                         self->setRequirementDate(*date);
                                 });
}

// One date is kept in two forms: each record gets the dashed text that is sent, each card the
// short month text. m_commonDate is set first because commonRequirementDate() reads it.
void RequestPurchaseOrderView::setRequirementDate(const QDate &date)
{
    m_commonDate = date;
    const QString wire = englishDate(date, QString::fromLatin1(kDashDate));
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].casting_date = wire;
        PurchaseRowCard::showText(m_cards.at(i)->dateField(), commonRequirementDate());
    }
}

// ---- unit ------------------------------------------------------------------------

void RequestPurchaseOrderView::openUnitType(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    // The marked line in the dialog comes from m_currentUnitId, which may still belong to another
    // row. The text in this row's field corrects it: if the field shows "Bag" and that unit has id
    // "7", the dialog opens with "Bag" marked. This also works for a default unit, whose name is
    // on the card but not in the record.
    const QString shown = m_cards.at(index)->unitField()->text();
    if (!shown.isEmpty())
        for (const FinishingUnit &u : std::as_const(m_units))
            if (u.unit_name.value_or(QString()) == shown)
                m_currentUnitId = u.unit_id.value_or(QString());
    const QString rowId = m_rows.at(index).id;
    QPointer<RequestPurchaseOrderView> self(this);
    // The units are fetched again for this row's type, as m_units may hold those of another row.
    // The dialog opens from the callback, so it also opens after a failed lookup if units are
    // still held.
    fetchGradeDescription(index, m_rows.at(index).grade_id, [self, rowId](bool) {
        // Two quick taps start two lookups; the second callback finds the dialog already open and
        // does not open another.
        if (!self || self->m_units.isEmpty() || self->m_unitDialog)
            return;
        const int row = self->indexOfRow(rowId);
        if (row < 0)
            return;
        ui::ChoiceDialog::Options o;
        o.title = QStringLiteral("SELECT UNIT TYPE");
        o.mark = ui::ChoiceMark::FilledCircle;
        o.selection = ui::ChoiceDialog::Selection::Single;
        o.search.shown = true;
        o.search.label = QStringLiteral("Search Unit Type");
        o.search.hint = QStringLiteral("Search Unit Type");
        o.search.minChars = 3;
        o.windowFraction = QSizeF(2.0 / 3.0, 2.0 / 3.0);
        o.buttons = {QStringLiteral("OK")};
        o.fullWidthButtons = true;
        for (const FinishingUnit &u : std::as_const(self->m_units))
            o.lines.append(ui::ChoiceDialog::Line(u.unit_name.value_or(QString()),
                                                  u.unit_id && *u.unit_id == self->m_currentUnitId));
        // The dialog answers with a line number, which is only valid for the list it was built
        // from. m_units can be replaced while the dialog is open, so the choice is resolved
        // against this copy.
        const QList<FinishingUnit> units = self->m_units;
        self->m_unitDialog = ui::ChoiceDialog::open(
            self, o,
            [self, rowId, units](ui::ChoiceDialog *, int line) {
                if (!self)
                    return false;
                self->chooseUnitFrom(units, self->indexOfRow(rowId), line);
                return true;
            },
            {});
    });
}

void RequestPurchaseOrderView::chooseUnit(int index, int unitIndex) { chooseUnitFrom(m_units, index, unitIndex); }

// Takes the list as an argument, so a choice can be resolved against the units that were on
// display. Both indices are checked; a removed row arrives as -1 and is ignored.
void RequestPurchaseOrderView::chooseUnitFrom(const QList<FinishingUnit> &units, int index, int unitIndex)
{
    if (index < 0 || index >= m_rows.size() || unitIndex < 0 || unitIndex >= units.size())
        return;
    const FinishingUnit &unit = units.at(unitIndex);
    m_currentUnitId = unit.unit_id.value_or(QString());
    // Storing the name marks the unit as the user's own choice: from now on a lookup does not put
    // the default in its place.
    m_rows[index].casting_unit_name = unit.unit_name.value_or(QString());
    m_rows[index].casting_unit = unit.unit_id.value_or(QString());
    showRow(index);
}

PurchaseDialog *RequestPurchaseOrderView::openCustomUnit()
{
    // The new unit is sent with the id of the current type, so without a type there is nothing to
    // attach it to.
    if (m_currentTypeId.isEmpty()) {
        ui::MessageAlert::show(this, QStringLiteral("Please select requirement type first."));
        return nullptr;
    }
    PurchaseDialog::Options o;
    o.title = QStringLiteral("Add Custom Unit");
    o.hint = QStringLiteral("Enter custom unit");
    // The last entry is offered again, so after a rejected name the user can correct it and need
    // not retype it.
    o.text = m_customUnitText;
    o.fieldLines = 1;
    o.buttons = {QStringLiteral("CANCEL"), QStringLiteral("ADD UNIT")};
    o.closeOnOutsideTap = false;
    QPointer<RequestPurchaseOrderView> self(this);
    PurchaseDialog *d = PurchaseDialog::open(this, o, [self](PurchaseDialog *, const QString &caption) {
        // The dialog closes at once and the check follows a second later on the page. By then the
        // text is read from m_customUnitText, not from the dialog, so the textEdited connection
        // below has to keep that member up to date. With the page as context, the timer does not
        // fire once the page is gone.
        if (self && caption == QLatin1String("ADD UNIT"))
            QTimer::singleShot(1000, self, [self] {
                if (self)
                    self->addCustomUnitLater();
            });
        return true;
    });
    connect(d, &PurchaseDialog::textEdited, this, [this](const QString &t) { m_customUnitText = t; });
    return d;
}

// Checks the entry after the dialog has closed: it must not be empty and must not equal a unit
// name already in m_units. The comparison is exact, so "bag" is accepted beside "Bag".
void RequestPurchaseOrderView::addCustomUnitLater()
{
    if (m_customUnitText.isEmpty()) {
        ui::MessageAlert::show(this, QStringLiteral("Please enter unit"));
        return;
    }
    for (const FinishingUnit &u : std::as_const(m_units)) {
        if (u.unit_name.value_or(QString()) == m_customUnitText) {
            ui::MessageAlert::show(this, QStringLiteral("Entered unit has already exists. Please enter new unit or select from a unit list."));
            return;
        }
    }
    submitAddCustomUnit();
}

void RequestPurchaseOrderView::submitAddCustomUnit()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("grade_id"), m_currentTypeId},
                            {QStringLiteral("unit_name"), m_customUnitText},
                            {QStringLiteral("type_grade"), QStringLiteral("0")}};
    QPointer<RequestPurchaseOrderView> self(this);
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kSetGradeUnit, fields), ui::RoadOptions{},
                         rootInterpreter<GetFinishingUnit>(&getFinishingUnitFromJson,
                                                           [self](const ResponseGetFinishingUnit &answer) {
                                                               if (!self)
                                                                   return;
                                                               // The list now holds the new unit, but no row is
                                                               // switched to it; the user still picks it through
                                                               // the unit field.
                                                               self->m_units = answer.finishing_unit;
                                                               // The message waits for the next turn of the event
                                                               // loop, so the handling of the answer is finished
                                                               // before it appears.
                                                               QTimer::singleShot(0, self, [self] {
                                                                   if (self)
                                                                       ui::MessageAlert::show(self, QStringLiteral("Unit added successfully"));
                                                               });
                                                           }),
                         {});
}

// ---- the rest of the form --------------------------------------------------------

QString RequestPurchaseOrderView::remark() const { return m_remark->toPlainText(); }

QStringList RequestPurchaseOrderView::pickedFiles() const { return m_files->paths(); }

// Returns false without opening anything when the project has no link or only blanks; otherwise
// the result of the system opener is passed on.
bool RequestPurchaseOrderView::inviteVendor()
{
    const QString link = m_context.vendorMagicLink.trimmed();
    if (link.isEmpty())
        return false;
    return ui::SystemOpener::open(QUrl(link));
}

void RequestPurchaseOrderView::previewPurchaseOrder()
{
    // All rows are checked before anything is shown, so the user gets one message and not one per
    // row. The text for the requirement is read from the card's field, the rest from the record.
    std::optional<QString> pending;
    for (int i = 0; i < m_rows.size(); ++i)
        if (auto problem = rowProblem(m_rows.at(i), m_cards.at(i)->requirementForField()->text()))
            pending = problem; // a later row's message replaces an earlier one's
    if (pending) {
        ui::MessageAlert::show(this, *pending);
        return;
    }
    const double total = requestTotal(m_rows);
    if (hasDuplicateDescription(m_rows)) {
        ui::MessageAlert::show(this, QStringLiteral("Entered Description is Already Added"));
        return;
    }
    // The request carries the form's values into the preview. The form itself stays on the
    // navigator's stack beneath it, so closing the preview brings back the rows as they were.
    PurchaseOrderPreview::Request request;
    request.projectId = m_context.projectId;
    request.towerId = m_context.towerId;
    request.projectName = m_context.projectName;
    request.rowsJson = materialListJson(m_rows);
    request.remarks = remark();
    request.totalAmount = total;
    request.selectedSlabs = selectedSlabRecords();
    request.documents = pickedFiles();
    QPointer<RequestPurchaseOrderView> self(this);
    // The callback runs when the preview page closes, whatever the reason, and checkNavigation()
    // then decides whether this form closes too.
    ui::Navigator::instance().push(new PurchaseOrderPreview(request), [self](const QVariant &) {
        if (self)
            self->checkNavigation();
    });
}

// The preference is the signal: only the text "true" closes the form, while a missing or other
// value leaves it open for more edits. The constructor resets it to "false", so a value found here
// was set after this form was opened.
void RequestPurchaseOrderView::checkNavigation()
{
    if (Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress) == QLatin1String("true"))
        backToScreen();
}

void RequestPurchaseOrderView::backToScreen() { ui::Navigator::instance().popPage(this); }

} // namespace orvane::purchase

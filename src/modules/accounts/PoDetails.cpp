/*
 * Shows one purchase order for editing and decision, with a card for each item, the uploads,
 * remarks and a bar of two actions. An order that is still open can be rejected or approved; a
 * locked one can be assigned to a person or sent to vendors for a quote. The constructor shows a
 * spinner and queues the fetches, whose answers fill the rows and lists and rebuild the body.
 * Edits go from a card into its row by a stable row key, and refreshCard() writes the row back.
 * The sending methods build their forms from these rows, and a successful decision closes the
 * screen.
 */
#include "modules/accounts/PoDetails.h"

#include "core/CitiesService.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/RequirementRules.h"
#include "core/Settings.h"
#include "modules/accounts/AccountsWidgets.h"
#include "modules/accounts/PoDetailsRules.h"
#include "modules/accounts/PoItemCard.h"
#include "net/UploadContentType.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "modules/accounts/VendorQuoteDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/DatePicker.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/OverlayDialog.h"
#include "ui/PickedFilesStrip.h"
#include "ui/PlainText.h"
#include "ui/RemoteImage.h"
#include "ui/RequirementChoosers.h"
#include "ui/RequestRoad.h"
#include "modules/payments/Payments.h"
#include "modules/accounts/AccountRecords.h"
#include "modules/accounts/PoDetailsRecords.h"
#include "modules/purchase/PurchaseRecords.h"
#include "ui/ScreenRegistry.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QCompleter>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::accounts {

// The title of the order's approval, rejection and their outcomes.
static const QString kPoAlertTitle = QStringLiteral("Purchase Order");

using purchase::FinishingTypeList;
using purchase::FinishingUnit;
using purchase::POformDataArrayList;
using purchase::SlabDetail;

namespace {

// From here on an absent field and an empty one look the same. A missing purchase_user_track, for
// example, becomes an empty string, which differs from "0" and so leaves ASSIGN TO enabled.
QString detailsText(const std::optional<QString> &t) { return t.value_or(QString()); }

// An answer the screen does not read: HTTP 200/201 is enough, unless the
// body is the server's refusal.
ui::RequestRoad::Interpreter poDetailsAcknowledged(std::function<void()> done)
{
    // The body is not turned into a record; done runs once the acknowledgement is accepted, and
    // takes over whatever the caller captured in it.
    return ui::RequestRoad::acknowledgement(std::move(done));
}

// A card with an optional black title bar, an optional heading, a line of
// "label [field] suffix", and black buttons side by side. The handler says
// whether a button closes the dialog.
class PoInputDialog : public ui::OverlayDialog {
public:
    struct Options {
        QString barTitle;  // on black across the top
        QString heading;   // bold, over the field
        QString label;     // before the field
        QString suffix;    // after the field
        QString hint;
        QString text;
        int fieldWidth = 0; // 0: the whole line
        QStringList buttons;
        int cardWidth = 460;
        int cardHeight = 0; // 0: as tall as its content; else the content stands centred in it
    };
    using Handler = std::function<bool(PoInputDialog *, const QString &caption)>;

    // Builds the card from top to bottom: the bar or a small gap, then the heading, the field line
    // and the buttons. onEdit may be empty, and so may handler, in which case every button closes
    // the dialog.
    PoInputDialog(QWidget *window, const Options &o, Handler handler, std::function<void(const QString &)> onEdit)
        : ui::OverlayDialog(window), m_handler(std::move(handler))
    {
        setObjectName(QStringLiteral("PoInputDialog"));
        m_card = new ui::CardFrame(QStringLiteral("poInputCard"), ui::CardFrame::Shape().noBorderRule(), this);
        m_card->setFixedWidth(o.cardWidth);
        if (o.cardHeight > 0)
            m_card->setFixedHeight(o.cardHeight);
        setCard(m_card);
        auto *lay = new QVBoxLayout(m_card);
        lay->setContentsMargins(0, 0, 0, 16);
        lay->setSpacing(12);
        if (!o.barTitle.isEmpty()) {
            auto *bar = ui::plainLabel(o.barTitle, m_card);
            bar->setWordWrap(true);
            bar->setAlignment(Qt::AlignCenter);
            // Only the two upper corners are rounded, because the bar lies flush with the top edge
            // of the card, whose layout has no margin there.
            ui::setLook(bar, ui::Look().fill(ui::Role::Primary).ink(ui::Role::OnPrimary).font(16, ui::Theme::Weight::SemiBold).padding(14)
                                  .set(QStringLiteral("border-top-left-radius"), ui::Look::pixels(10))
                                  .set(QStringLiteral("border-top-right-radius"), ui::Look::pixels(10)));
            lay->addWidget(bar);
        } else {
            lay->addSpacing(8);
        }
        auto *inner = new QVBoxLayout;
        inner->setContentsMargins(20, 0, 20, 0);
        inner->setSpacing(12);
        if (!o.heading.isEmpty()) {
            ui::AppText::Style hs;
            hs.fontSize = 18;
            hs.weight = 700;
            inner->addWidget(new ui::AppText(o.heading, hs, m_card));
        }
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        ui::AppText::Style ls;
        ls.fontSize = 15;
        if (!o.label.isEmpty())
            line->addWidget(new ui::AppText(o.label, ls, m_card));
        m_field = new QLineEdit(o.text, m_card);
        m_field->setObjectName(QStringLiteral("inputField"));
        m_field->setPlaceholderText(o.hint);
        m_field->setFixedHeight(44);
        ui::setLook(m_field, ui::Look(QStringLiteral("QLineEdit")).fill(ui::Role::ReadOnlyFill).border(1, ui::Role::SoftOutline).radius(6)
                                  .padding(0, 10).font(15).ink(ui::Role::Ink));
        if (o.fieldWidth > 0)
            m_field->setFixedWidth(o.fieldWidth);
        // A fixed field takes no stretch and the stretch added after it keeps the line to the
        // left; otherwise the field takes the rest of the line. The credit limit uses 200 pixels,
        // the custom type uses 0 and so fills its line.
        line->addWidget(m_field, o.fieldWidth > 0 ? 0 : 1);
        if (!o.suffix.isEmpty())
            line->addWidget(new ui::AppText(o.suffix, ls, m_card));
        if (o.fieldWidth > 0)
            line->addStretch();
        inner->addLayout(line);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        for (const QString &caption : o.buttons) {
            // The caption is captured by value, since the loop variable is gone when the button is
            // pressed. It is also what the handler uses to tell the buttons apart, so a changed
            // caption needs a changed handler.
            auto *b = new ui::SimpleButton(caption, m_card, [this, caption] { press(caption); });
            b->setFixedHeight(42);
            buttons->addWidget(b, 1);
        }
        inner->addLayout(buttons);
        if (o.cardHeight > 0)
            lay->addStretch(1);
        lay->addLayout(inner);
        if (o.cardHeight > 0)
            lay->addStretch(1);
        // textEdited reports typing but not text set by the program, so the text the dialog opens
        // with is not reported back to the caller.
        if (onEdit)
            connect(m_field, &QLineEdit::textEdited, this, [onEdit](const QString &t) { onEdit(t); });
        // Places the card before the dialog is first shown. A virtual call made in a constructor
        // runs this class's version, which is the one wanted here.
        windowChanged();
    }

    QLineEdit *field() const { return m_field; }
    QString text() const { return m_field->text(); }
    // The return value says whether the press was taken, not whether the dialog closed: a handler
    // that refuses to close still gives true. After closing has begun, a further press gives false
    // and does not reach the handler.
    bool press(const QString &caption)
    {
        if (m_done)
            return false;
        // The handler may cause this dialog to be destroyed, and m_handler with it. The copy keeps
        // the running function alive, and self shows afterwards whether the members may still be
        // touched.
        const Handler handler = m_handler;
        QPointer<PoInputDialog> self(this);
        const bool closes = !handler || handler(this, caption);
        if (self && closes) {
            m_done = true;
            close();
        }
        return true;
    }

protected:
    // Does nothing on purpose, so a tap beside the card does not throw away what was typed; the
    // buttons decide when the dialog closes.
    void outsideTapped() override {}
    // The size has to be settled first because the position is worked out from it. In a window
    // 1000 wide a card of 460 is placed at x = (1000 - 460) / 2 = 270.
    void windowChanged() override
    {
        m_card->adjustSize();
        m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
    }

private:
    QWidget *m_card = nullptr;
    QLineEdit *m_field = nullptr;
    Handler m_handler;
    // Set just before close(), so a second press during closing cannot run the handler again and
    // send something twice.
    bool m_done = false;
};

// Gets no tap handler here, since the constructor connects the click itself and picks the action
// by caption. The disabled colours are used when refreshBottomBar() switches ASSIGN TO off.
QPushButton *poBarButton(const QString &caption, QWidget *parent)
{
    return new ui::PrimaryButton(caption, parent, {},
                                 ui::ButtonShape()
                                     .plainWidth()
                                     .corners(-1)
                                     .pad(-1, -1)
                                     .caption(15, ui::Theme::Weight::Bold)
                                     .whenDisabled(ui::Role::ActionDisabled, ui::Role::OnPrimary));
}

// The fixed caption width lines the values up under one another within a grid column; a long value
// wraps in the remaining width.
QWidget *poLabelValue(const QString &label, const QString &value, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    ui::AppText::Style ls;
    ls.fontSize = 15;
    ls.weight = 600;
    auto *caption = new ui::AppText(label, ls, w);
    caption->setFixedWidth(130);
    ui::AppText::Style vs;
    vs.fontSize = 15;
    vs.wrap = true;
    l->addWidget(caption);
    l->addWidget(new ui::AppText(value, vs, w), 1);
    return w;
}

} // namespace

// Takes a copy of the order as the list showed it. The header details, the item lines and the
// stored documents come from that copy, while people, types, slabs and vendors come from the
// requests queued at the end.
PoDetails::PoDetails(const ProjectContext &context, const RccBookingHistory &order, QWidget *parent)
    : QWidget(parent), m_context(context), m_order(order)
{
    setObjectName(QStringLiteral("PoDetails"));
    // Just the text "1" counts as checked; an absent flag or another value starts the toggle as
    // unchecked.
    m_checked = detailsText(order.po_verify_flag) == QLatin1String("1");
    // The approval status decides two things at once: whether the order can still be edited and
    // decided, and whether the vendor list is needed.
    const PoDetailsMode mode = poDetailsModeOf(detailsText(order.po_approve_status));
    m_locked = mode.locked;
    m_remarks = QString();

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_header = new HeaderBar(title(), true, this);
    connect(m_header, &HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_header);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    lay->addWidget(m_scroll, 1);
    m_bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(m_bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(2);
    // The two pairs exclude each other. The methods behind them test m_locked again, so a call
    // that does not come from the bar is refused in the wrong mode too.
    const QStringList captions = m_locked ? QStringList{QStringLiteral("ASSIGN TO"), QStringLiteral("GET VENDOR QUOTE")}
                                          : QStringList{QStringLiteral("REJECT PO"), QStringLiteral("OK TO ORDER")};
    for (const QString &caption : captions) {
        QPushButton *b = poBarButton(caption, m_bottom);
        m_bottomButtons << b;
        bl->addWidget(b, 1);
        // The captions double as keys: this dispatch compares them, and bottomButton() finds a
        // button by the same text for the requests and for refreshBottomBar(). Renaming one means
        // changing it in all these places, or the tap falls through to getVendorQuote().
        connect(b, &QPushButton::clicked, this, [this, caption] {
            if (caption == QLatin1String("REJECT PO"))
                rejectPo();
            else if (caption == QLatin1String("OK TO ORDER"))
                okToOrder();
            else if (caption == QLatin1String("ASSIGN TO"))
                assignTo();
            else
                getVendorQuote();
        });
    }
    lay->addWidget(m_bottom);
    // The two submits decide the same order: once one has succeeded, neither
    // sends again (no rejection of the order just approved).
    ui::RequestRoad::decideTogether({m_bottomButtons.value(0), m_bottomButtons.value(1)});
    // Puts up the spinner, because buildBody() shows the full content only after m_loaded has been
    // set by the first fetch.
    buildBody();

    // Zero timers start the requests from the event loop, after the constructor has returned. The
    // two answers may come in either order; m_requisitionAnswered settles which list of people
    // stays.
    if (mode.fetchVendors)
        QTimer::singleShot(0, this, [this] { fetchPurchaseOrderRequistion(); });
    QTimer::singleShot(0, this, [this] { fetchDefaultPurchaseOrderCreate(); });
}

QString PoDetails::title() const { return m_context.projectName.toUpper() + QStringLiteral(" - PO ASSIGNED"); }

// Gives nullptr for a caption of the other mode, so a caller that uses the button directly has to
// test for it, as refreshBottomBar() does.
QPushButton *PoDetails::bottomButton(const QString &caption) const
{
    for (QPushButton *b : m_bottomButtons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Turns the stored indexes into slabs and skips those outside the list. The result follows
// m_selectedSlabs, where a newly chosen slab is appended, so it need not be in list order.
QList<SlabDetail> PoDetails::selectedSlabs() const
{
    QList<SlabDetail> out;
    for (int i : m_selectedSlabs)
        if (i >= 0 && i < m_slabs.size())
            out << m_slabs.at(i);
    return out;
}

// Rows move when one above them is removed, but their keys do not. With keys 5, 6 and 7, removing
// the middle row leaves key 7 at row 1, while key 6 now gives -1, which the callers take as a row
// that is gone.
int PoDetails::rowOfKey(int key) const { return int(m_rowKeys.indexOf(key)); }

// ---- requests --------------------------------------------------------------------

void PoDetails::fetchDefaultPurchaseOrderCreate()
{
    // The server expects the key in this spelling, towar_id; the other requests of this screen use
    // it too.
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId}};
    // The answer can arrive after the user has left the screen. The guarded pointer is then null
    // and the callbacks return before touching a member.
    QPointer<PoDetails> self(this);
    ui::RequestRoad::post(
        this, purchase::kGetFinishingDefaultList, fields, ui::RoadOptions::quiet(),
        [self](const purchase::ResponsePurchaseDefaultOrderRequest &answer) {
            if (!self)
                return;
            // The project's defaults stand in for the order's own people only
            // until its requisition has answered.
            if (!self->m_requisitionAnswered) {
                self->m_assignees = answer.assing_to_list;
                self->m_purchaseUserTrack = detailsText(answer.purchase_user_track);
            }
            self->m_types = answer.finishing_type_list;
            self->m_slabs = answer.slab_details;
            purchase::fillSelected(self->m_slabs);
            // Until a search narrows it, the list of shown slabs holds every index. chooseSlab()
            // builds the Requirement For text from this list, so it has to be refilled whenever
            // m_slabs is replaced.
            self->m_shownSlabs.clear();
            for (int i = 0; i < self->m_slabs.size(); ++i)
                self->m_shownSlabs << i;
            // Without requirement types no rows are built here, and the body then has no item
            // cards. addMore() also needs an existing row to copy from.
            if (!self->m_types.isEmpty()) {
                const PoDetailsRows built = rowsOfOrder(self->m_order);
                self->m_rows = built.rows;
                self->m_units = built.units;
                self->m_remarks = built.remarks;
                self->m_requirementDate = detailsText(self->m_order.casting_date);
                self->m_typeTexts.clear();
                self->m_rowKeys.clear();
                // m_rows, m_typeTexts and m_rowKeys run in parallel, one entry per item. The last
                // two are filled from the order lines, so rowsOfOrder() has to return a row for
                // each line in the same order; buildCards() reads a key for each row.
                for (const polist::OrderDetail &line : std::as_const(self->m_order.order_details)) {
                    self->m_typeTexts << line.grade_name;
                    self->m_rowKeys << self->m_nextKey++;
                }
            }
            // Finds the slabs to start with from the order's Requirement For text. It has to come
            // after the new slab list is in place, because the result is kept as indexes into it.
            self->m_selectedSlabs = preselectSlabs(self->m_slabs, detailsText(self->m_order.casting_for));
            // Must be set before the rebuild, or buildBody() would put up the spinner again.
            self->m_loaded = true;
            self->buildBody();
        },
        [self](const ui::RoadFailure &failure) {
            if (!self)
                return;
            // Never the endless spinner: say why and offer the fetch again.
            QWidget *content = new QWidget;
            auto *l = new QVBoxLayout(content);
            QPushButton *retry = nullptr;
            QWidget *panel = ui::loadFailurePanel(ui::RequestRoad::failureText(failure), content, &retry);
            l->addWidget(panel);
            connect(retry, &QPushButton::clicked, self, [self] {
                if (!self)
                    return;
                self->buildBody();
                self->fetchDefaultPurchaseOrderCreate();
            });
            // The scroll area owns its widget and deletes the one it replaces, so the spinner goes
            // away with this call.
            self->m_scroll->setWidget(content);
            self->m_body = content;
        });
}

// Fetches the people, the tracking flag and the vendors that belong to this order; the constructor
// asks for it just when the mode needs vendors. No failure handler is given, and a failed fetch
// leaves the lists as they were.
void PoDetails::fetchPurchaseOrderRequistion()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("order_id"), detailsText(m_order.order_id)}};
    QPointer<PoDetails> self(this);
    ui::RequestRoad::post(
        this, kPoRequisition, fields, ui::RoadOptions::quiet(),
        [self](const requisition::ResponseGetPoRequistionForm &answer) {
            if (!self)
                return;
            // The order's own people win in both cases. If this answer comes first, the flag keeps
            // the defaults from replacing them; if it comes second, it overwrites the defaults.
            self->m_requisitionAnswered = true;
            self->m_assignees = answer.assing_to_list;
            self->m_purchaseUserTrack = detailsText(answer.purchase_user_track);
            // No other answer fills this list, so the vendor dialog has no lines until this one
            // has arrived.
            self->m_vendors = answer.vender_list;
            // The flag that enables ASSIGN TO may just have changed, and nothing else here redraws
            // the bar, since the body is not rebuilt.
            self->refreshBottomBar();
        });
}

// Loads the units and description suggestions for m_gradeId, which the caller has to set first.
// The result is not tied to a row: the units and suggestions replace those used by all the cards.
void PoDetails::fetchGradeDescription()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("grade_id"), m_gradeId}};
    QPointer<PoDetails> self(this);
    ui::RequestRoad::post(
        this, purchase::kGetGradeByDescription, fields, ui::RoadOptions::quiet(),
        [self](const purchase::ResponseGradeDescription &answer) {
            if (!self)
                return;
            self->m_finishingUnits = answer.finishing_unit;
            CitiesService::replaceFrom(purchase::descriptionTexts(answer.similar_description));
            // An answer without units keeps the earlier names, so the unit field does not become
            // disabled because of it.
            if (!answer.finishing_unit.isEmpty()) {
                QStringList names;
                for (const FinishingUnit &u : answer.finishing_unit) {
                    const QString n = u.unit_name.value_or(QString());
                    // A unit name is offered once even if the server lists it twice: Bag, Kg, Bag
                    // becomes Bag, Kg. m_finishingUnits keeps the full list, which openUnitType()
                    // searches for the id.
                    if (!names.contains(n))
                        names << n;
                }
                self->m_units = names;
            }
            // Each card is refreshed, not just the one that asked, because whether a unit can be
            // picked depends on the shared list of names.
            for (int i = 0; i < self->m_rows.size(); ++i)
                self->refreshCard(i);
        });
}

// ---- body ------------------------------------------------------------------------

void PoDetails::buildBody()
{
    // Builds a fresh widget and hands it to the scroll area, which then deletes the former one.
    // Whatever must outlive a rebuild, such as rows, type texts and remarks, therefore lives in
    // members of the screen and not in the fields.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("poDetailsBody"));
    auto *lay = new QVBoxLayout(content);
    lay->setContentsMargins(20, 16, 20, 20);
    lay->setSpacing(14);
    // These pointers lead into the old body, which setWidget() deletes below. Clearing them first
    // lets other methods see that a part is absent, as in the spinner state, instead of using a
    // deleted widget.
    m_cards.clear();
    m_viewPo = nullptr;
    m_checkToggle = nullptr;
    m_addMore = nullptr;
    m_remarksField = nullptr;
    m_picked = nullptr;
    m_storedTiles.clear();
    m_cardsLayout = nullptr;
    // The spinner version stops here with no cards and no fields; the pointers cleared above stay
    // null until the first fetch succeeds.
    if (!m_loaded) {
        lay->addStretch();
        lay->addWidget(new ui::RingSpinner(Qt::black, content), 0, Qt::AlignCenter);
        lay->addStretch();
        m_scroll->setWidget(content);
        m_body = content;
        return;
    }
    auto *heading = new QHBoxLayout;
    ui::AppText::Style hs;
    hs.fontSize = 18;
    hs.weight = 700;
    heading->addWidget(new ui::AppText(QStringLiteral("PO DETAILS"), hs, content));
    heading->addStretch();
    m_viewPo = new ui::PrimaryButton(QStringLiteral("VIEW PO"), content, [this] { viewPo(); },
                                     ui::ButtonShape()
                                         .tall(36)
                                         .plainWidth()
                                         .roles(ui::Role::ViewPoFill, ui::Role::OnPrimary)
                                         .caption(0, ui::Theme::Weight::SemiBold));
    heading->addWidget(m_viewPo);
    lay->addLayout(heading);

    auto *columns = new QGridLayout;
    columns->setHorizontalSpacing(24);
    columns->setVerticalSpacing(6);
    columns->addWidget(poLabelValue(QStringLiteral("P.O. No."), detailsText(m_order.po_no), content), 0, 0);
    columns->addWidget(poLabelValue(QStringLiteral("P.O. Status"), poStatusText(detailsText(m_order.po_status)), content), 1, 0);
    columns->addWidget(poLabelValue(QStringLiteral("Slab No"), detailsText(m_order.slab_name), content), 2, 0);
    columns->addWidget(poLabelValue(QStringLiteral("Booking Type"), detailsText(m_order.grade_name), content), 0, 1);
    columns->addWidget(poLabelValue(QStringLiteral("Project Name"), detailsText(m_order.project_name), content), 1, 1);
    columns->addWidget(poLabelValue(QStringLiteral("Requested By"), detailsText(m_order.raised_by), content), 2, 1);
    lay->addLayout(columns);

    m_cardsLayout = new QVBoxLayout;
    m_cardsLayout->setSpacing(12);
    lay->addLayout(m_cardsLayout);
    // Has to be set before buildCards(), which makes each card a child of m_body. The layout is
    // needed by then too, as buildCards() returns at once without one.
    m_body = content;
    buildCards();

    lay->addWidget(buildUploadSection(content));

    ui::AppText::Style ls;
    ls.fontSize = 16;
    ls.weight = 600;
    lay->addWidget(new ui::AppText(QStringLiteral("Other Remarks"), ls, content));
    m_remarksField = new QPlainTextEdit(content);
    m_remarksField->setObjectName(QStringLiteral("remarksField"));
    m_remarksField->setPlaceholderText(QStringLiteral("Enter Other Remarks"));
    m_remarksField->setPlainText(m_remarks);
    // Room for three lines of text in the field's font plus 24 pixels: with a line spacing of 20
    // this gives 20 * 3 + 24 = 84.
    m_remarksField->setFixedHeight(m_remarksField->fontMetrics().lineSpacing() * 3 + 24);
    m_remarksField->setEnabled(!m_locked);
    ui::setLook(m_remarksField, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::SoftOutline).radius(6).font(15).fill(ui::Role::Surface));
    // Connected after the text was filled in, so the filling does not echo back. Keeping m_remarks
    // up to date lets the text survive a rebuild, and it is what approval and rejection send.
    connect(m_remarksField, &QPlainTextEdit::textChanged, this, [this] { m_remarks = m_remarksField->toPlainText(); });
    lay->addWidget(m_remarksField);

    auto *actions = new QHBoxLayout;
    // A locked order gets no such button, so m_addMore stays null in that mode.
    if (!m_locked) {
        m_addMore = new ui::SimpleButton(QStringLiteral("Add More"), content, [this] { addMore(); });
        m_addMore->setFixedSize(160, 40);
        actions->addWidget(m_addMore);
    }
    actions->addStretch();
    // Offered in both modes, since checking an order is separate from deciding it. The caption and
    // the mark both come from m_checked, and sendVerification() later changes the two together.
    m_checkToggle = new ui::LinkButton(m_checked ? QStringLiteral("Checked") : QStringLiteral("Check"), content, {},
                                       ui::LinkButton::defaultShape().corners(-1).pad(-1, -1).caption(16, ui::Theme::Weight::SemiBold),
                                       ui::Role::Ink);
    m_checkToggle->setObjectName(QStringLiteral("checkToggle"));
    m_checkToggle->setIcon(QIcon(ui::choiceMarkPixmap(ui::ChoiceMark::CheckBox, m_checked, 22)));
    m_checkToggle->setIconSize(QSize(22, 22));
    m_checkToggle->setFlat(true);
    connect(m_checkToggle, &QPushButton::clicked, this, &PoDetails::toggleCheck);
    actions->addWidget(m_checkToggle);
    lay->addLayout(actions);
    lay->addStretch();
    m_scroll->setWidget(content);
    // The tracking flag may have come with the same answer that caused this rebuild, so the bar is
    // brought up to date along with the body.
    refreshBottomBar();
}

QWidget *PoDetails::buildUploadSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *l = new QVBoxLayout(section);
    l->setContentsMargins(0, 0, 0, 0);
    ui::AppText::Style ls;
    ls.fontSize = 16;
    ls.weight = 600;
    l->addWidget(new ui::AppText(QStringLiteral("Upload"), ls, section));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // The row reads: the upload button, the stored documents, then the files
    // picked here (the strip's own add tile stays hidden).
    auto *upload = new QPushButton(section);
    upload->setObjectName(QStringLiteral("uploadButton"));
    upload->setAccessibleName(QStringLiteral("Upload"));
    upload->setToolTip(QStringLiteral("Upload"));
    upload->setCursor(Qt::PointingHandCursor);
    upload->setFlat(true);
    upload->setFixedSize(100, 100);
    upload->setIcon(QIcon(ui::picturePixmap(ui::Pictures::addFile(), 100)));
    upload->setIconSize(QSize(100, 100));
    ui::setLook(upload, ui::LinkButton::look(ui::LinkButton::defaultShape().corners(-1)));
    row->addWidget(upload, 0, Qt::AlignBottom);
    m_uploadButton = upload;
    for (const QString &name : std::as_const(m_order.po_document)) {
        const ui::DocumentKind kind = ui::DocumentOpener::kindOf(name);
        const QUrl url = Settings::instance().mediaUrl(QStringLiteral("images/po-document"), name);
        // The extension decides the tile, in lower case so that "plan.JPG" counts as jpg. Pictures
        // get a thumbnail and a PDF gets an icon; a file of another kind gets no tile and is not
        // added to m_storedTiles.
        const QString ext = ui::DocumentOpener::extensionOf(name).toLower();
        if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("png")) {
            auto *image = new ui::RemoteImage(url, QSize(100, 100), section);
            image->setObjectName(QStringLiteral("storedDocument"));
            connect(image, &ui::RemoteImage::clicked, this, [name, url] { ui::DocumentOpener::openImage(name, url); });
            row->addWidget(image);
            m_storedTiles << name;
        } else if (ext == QLatin1String("pdf")) {
            auto *pdf = new QToolButton(section);
            pdf->setObjectName(QStringLiteral("storedDocument"));
            ui::setPlainToolTip(pdf, name);
            pdf->setIcon(QIcon(ui::picturePixmap(ui::Pictures::pdf(), 100)));
            pdf->setIconSize(QSize(100, 100));
            pdf->setAutoRaise(true);
            pdf->setCursor(Qt::PointingHandCursor);
            connect(pdf, &QToolButton::clicked, this, [name, url] { ui::DocumentOpener::openPdf(name, url); });
            row->addWidget(pdf);
            m_storedTiles << name;
        }
        Q_UNUSED(kind);
    }
    const QStringList kept = m_picked ? m_picked->paths() : QStringList();
    m_picked = new ui::PickedFilesStrip(section);
    // The lambda holds the strip it was made for and not m_picked, which a later rebuild points
    // elsewhere. The strip is also the context of the connection, so the connection ends with it.
    const auto hideAddTile = [strip = m_picked] {
        if (strip->addButton())
            strip->addButton()->hide();
    };
    connect(m_picked, &ui::PickedFilesStrip::changed, m_picked, hideAddTile);
    m_picked->setPaths(kept);
    // Needed once by hand for the first display, besides the connection above that hides the tile
    // again after a change.
    hideAddTile();
    // The large button stands in for the strip's hidden tile: picking and the list of paths stay
    // in the strip, where sendApproval() reads them.
    connect(upload, &QPushButton::clicked, m_picked, &ui::PickedFilesStrip::pick);
    row->addWidget(m_picked, 1);
    l->addLayout(row);
    return section;
}

// Makes one card per row in row order, so that a card and its row share an index; refreshCard()
// depends on this.
void PoDetails::buildCards()
{
    if (!m_cardsLayout)
        return;
    for (PoItemCard *c : std::as_const(m_cards)) {
        // Hidden at once because deleteLater() waits for the event loop, and the old card would
        // otherwise stay visible beside the new ones until then.
        c->hide();
        c->deleteLater();
    }
    m_cards.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        // The first card is told that it is the first, while addMore() passes false. This goes
        // with removeRow(), which refuses row 0.
        auto *card = new PoItemCard(i == 0, m_locked, m_body);
        m_cardsLayout->addWidget(card);
        m_cards << card;
        // The card is connected by key and not by index, since the index goes stale as soon as a
        // row above it is removed.
        connectCard(card, m_rowKeys.at(i));
        refreshCard(i);
    }
}

// Carries edits from the card into its row. The key is looked up afresh on each signal: the text
// handlers drop an edit whose row is gone, and the methods that open a chooser make their own
// check of the row they are given.
void PoDetails::connectCard(PoItemCard *card, int key)
{
    QPointer<PoDetails> self(this);
    connect(card->typeField(), &QPushButton::clicked, this, [this, key] { openRequirementType(rowOfKey(key)); });
    // textEdited is sent for typing alone, so the text that refreshCard() writes into the field
    // does not come back as an edit.
    connect(card->descriptionField(), &QLineEdit::textEdited, this, [this, key, card](const QString &t) {
        const int row = rowOfKey(key);
        if (row < 0)
            return;
        m_rows[row].description = t;
        // Starting a timer that is already running begins its interval anew, so quick typing puts
        // off the lookup instead of causing one per letter.
        card->lookupTimer()->start();
    });
    connect(card->lookupTimer(), &QTimer::timeout, this,
            [card] { card->offerSuggestions(CitiesService::getSuggestions(card->descriptionField()->text())); });
    // A picked suggestion is not typing and does not arrive through textEdited, so the row has to
    // be updated here as well.
    connect(card->completer(), qOverload<const QString &>(&QCompleter::activated), this, [this, key, card](const QString &t) {
        const int row = rowOfKey(key);
        if (row < 0)
            return;
        m_rows[row].description = t;
        PoItemCard::showText(card->descriptionField(), t);
    });
    connect(card->brandField(), &QLineEdit::textEdited, this, [this, key](const QString &t) {
        const int row = rowOfKey(key);
        if (row >= 0)
            m_rows[row].brand_supplier_name = t;
    });
    // Typing here changes this row alone, whereas choosing a slab writes the same text into every
    // row and replaces what was typed.
    connect(card->requirementForField(), &QLineEdit::textEdited, this, [this, key](const QString &t) {
        const int row = rowOfKey(key);
        if (row >= 0)
            m_rows[row].casting_for = t;
    });
    connect(card->selectSlabButton(), &QPushButton::clicked, this, [this, key] { openSelectSlab(rowOfKey(key)); });
    connect(card->dateField(), &QPushButton::clicked, this, [this, key] { openRequirementDate(rowOfKey(key)); });
    // Quantity and unit price share one handler; the flag says which of the two was edited, true
    // for the quantity.
    connect(card->quantityField(), &QLineEdit::textEdited, this, [this, key](const QString &t) { editNumber(key, true, t); });
    connect(card->unitPriceField(), &QLineEdit::textEdited, this, [this, key](const QString &t) { editNumber(key, false, t); });
    connect(card->unitField(), &QPushButton::clicked, this, [this, key] { openUnitType(rowOfKey(key)); });
    connect(card->unitClearButton(), &QToolButton::clicked, this, [this, key] { clearUnit(rowOfKey(key)); });
    // Not every card has this button, so it is tested before connecting.
    if (card->removeButton())
        connect(card->removeButton(), &QToolButton::clicked, this, [this, key] { removeRow(rowOfKey(key)); });
}

// Writes the row into its card, one way only. The check against m_cards matters because rows can
// exist while no cards do, for instance between filling the rows and rebuilding the body.
void PoDetails::refreshCard(int row)
{
    if (row < 0 || row >= m_rows.size() || row >= m_cards.size())
        return;
    PoItemCard *c = m_cards.at(row);
    const POformDataArrayList &r = m_rows.at(row);
    PoItemCard::showPicked(c->typeField(), m_typeTexts.value(row));
    PoItemCard::showText(c->descriptionField(), r.description);
    PoItemCard::showText(c->brandField(), r.brand_supplier_name);
    PoItemCard::showText(c->requirementForField(), r.casting_for);
    // The date comes from the screen and not from the row, so all cards show the same one.
    PoItemCard::showPicked(c->dateField(), m_requirementDate);
    PoItemCard::showText(c->quantityField(), r.quantity);
    PoItemCard::showPicked(c->unitField(), r.casting_unit_name);
    // With no unit names there is nothing to choose from; fetchGradeDescription() refreshes the
    // cards when names arrive.
    c->unitField()->setEnabled(!m_locked && !m_units.isEmpty());
    c->unitClearButton()->setVisible(!m_locked && !r.casting_unit_name.isEmpty());
    PoItemCard::showText(c->unitPriceField(), r.unit_price);
    PoItemCard::showText(c->totalField(), r.total_amount);
}

// Just the value "0" switches assigning off, and assignTo() tests the same condition. For an order
// that can still be decided the button does not exist and nothing happens.
void PoDetails::refreshBottomBar()
{
    if (QPushButton *assign = bottomButton(QStringLiteral("ASSIGN TO")))
        assign->setEnabled(m_purchaseUserTrack != QLatin1String("0"));
}

// Stores the typed number as cutToTwoDecimals() returns it and works out the row's total again
// from both numbers, whichever of them changed.
void PoDetails::editNumber(int key, bool quantity, const QString &typed)
{
    const int row = rowOfKey(key);
    if (row < 0)
        return;
    const QString kept = cutToTwoDecimals(typed);
    POformDataArrayList &r = m_rows[row];
    (quantity ? r.quantity : r.unit_price) = kept;
    r.total_amount = editedRowTotal(r.quantity, r.unit_price);
    // Writes the kept text back, so the field shows what will be sent and not what was typed, and
    // the total follows on each keystroke.
    refreshCard(row);
}

// ---- requirement type ------------------------------------------------------------

ui::ChoiceDialog *PoDetails::openRequirementType(int row)
{
    // The row may be -1 when its key is no longer known; then no dialog opens and the caller gets
    // nullptr.
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    // The dialog stays open for a while and rows may be removed meanwhile, so the callbacks keep
    // the key and look the row up again.
    const int key = m_rowKeys.at(row);
    QList<ui::RequirementTypeLine> lines;
    // The marked line is the type chosen last on this screen, on whichever row that was; while no
    // type has been chosen, no line is marked.
    for (const FinishingTypeList &t : std::as_const(m_types))
        lines.append({t.name(), t.count.value_or(QString()), !m_selectedTypeId.isEmpty() && t.id() == m_selectedTypeId});
    const ui::ChoiceDialog::Options o = ui::requirementTypeChooser(lines, QStringLiteral("Available Vendors("), true);
    QPointer<PoDetails> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, key](ui::ChoiceDialog *dialog, int line) {
            dialog->finish();
            if (!self)
                return false;
            const int r = self->rowOfKey(key);
            if (r < 0 || line < 0 || line >= self->m_types.size())
                return false;
            const FinishingTypeList type = self->m_types.at(line);
            // Both are set before fetchGradeDescription(), which sends m_gradeId; m_selectedTypeId
            // is what marks the line when the chooser opens again.
            self->m_selectedTypeId = self->m_gradeId = type.id();
            self->m_rows[r].grade_id = type.id();
            self->m_rows[r].grade_type_name = type.name();
            // The card shows this text and not grade_type_name from the row, so the two have to be
            // changed together.
            self->m_typeTexts[r] = type.name();
            self->refreshCard(r);
            self->fetchGradeDescription();
            return true;
        },
        [self, key](const QString &caption) {
            if (self && caption == QLatin1String("ADD CUSTOM TYPE"))
                self->openCustomType(self->rowOfKey(key));
        });
}

ui::OverlayDialog *PoDetails::openCustomType(int row)
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const int key = m_rowKeys.at(row);
    PoInputDialog::Options o;
    o.heading = QStringLiteral("Enter Requirement Type");
    o.hint = QStringLiteral("Enter Requirement Type");
    o.buttons = {QStringLiteral("CLOSE"), QStringLiteral("SUBMIT")};
    o.cardWidth = 500;
    o.cardHeight = 300;
    QPointer<PoDetails> self(this);
    auto *d = new PoInputDialog(
        this, o,
        [self, key](PoInputDialog *dialog, const QString &caption) {
            // CLOSE, or a press after the screen has gone, simply closes the dialog without
            // sending.
            if (!self || caption != QLatin1String("SUBMIT"))
                return true;
            const QString text = dialog->text();
            // A refused name is explained over the dialog, and false keeps it open so the text can
            // be corrected. The check compares against the types known at the moment of the press.
            if (const auto problem = customTypeProblem(purchase::typeNames(self->m_types), text)) {
                ui::MessageAlert::show(dialog, *problem);
                return false;
            }
            // Returning true closes the dialog at once, before the server has answered; the row
            // shows the name when the answer arrives.
            self->submitAddCustomRequirementType(key, text);
            return true;
        },
        {});
    d->open();
    return d;
}

// Sends the new type and reads the answer itself, because the row is updated in two steps: the
// name after an accepted HTTP status, the id after the new type list has been read. Returning a
// failure reports the request as failed, nullopt as done.
void PoDetails::submitAddCustomRequirementType(int rowKey, const QString &name)
{
    const FormFields fields = purchase::customTypeFields(m_context.projectId, m_context.towerId, name);
    QPointer<PoDetails> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kSetPoGrade, fields), ui::RoadOptions::quiet(),
        [self, rowKey, name](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (auto f = ui::RequestRoad::statusFailure(r))
                return f;
            // With the screen gone there is nothing to update, and this is not reported as a
            // failure.
            if (!self)
                return std::nullopt;
            // The row that asked shows the new name once the server took it;
            // a row removed meanwhile is left alone.
            const int row = self->rowOfKey(rowKey);
            if (row >= 0) {
                self->m_typeTexts[row] = name;
                self->refreshCard(row);
            }
            auto root = purchase::purchaseDefaultOrderRequestFromJson(r.body);
            // Two cases share one failure kind: a body that does not parse, described by its parse
            // error, and one that parses but carries no response.
            if (!root || !root->Response)
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, root ? QStringLiteral("Response: null") : root.error(), r.body};
            const purchase::ResponsePurchaseDefaultOrderRequest &answer = *root->Response;
            if (!isSuccess(answer))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, messageOf(answer), r.body};
            self->m_types = answer.finishing_type_list;
            for (const FinishingTypeList &t : std::as_const(self->m_types)) {
                // The answer's list is searched for the name just sent, to learn its id. Case is
                // ignored, so "cement" finds "Cement"; the row then takes the spelling from the
                // list, and the first match ends the search.
                if (t.name().compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                self->m_selectedTypeId = self->m_gradeId = t.id();
                if (row >= 0) {
                    self->m_rows[row].grade_id = t.id();
                    self->m_rows[row].grade_type_name = t.name();
                }
                break;
            }
            if (row >= 0) {
                // The unit and description were entered for the previous type, so the row starts
                // again without them.
                self->m_rows[row].casting_unit_name.clear();
                self->m_rows[row].casting_unit.clear();
                self->m_rows[row].description.clear();
                self->refreshCard(row);
            }
            self->fetchGradeDescription();
            return std::nullopt;
        },
        {});
}

// ---- requirement for -------------------------------------------------------------

ui::ChoiceDialog *PoDetails::openSelectSlab(int row)
{
    // The slabs are chosen for the order as a whole, so it makes no difference which card opened
    // the dialog.
    Q_UNUSED(row);
    // The last search text and the lines it left visible are passed back in, so the dialog opens
    // again as it was left.
    ui::ChoiceDialog::Options o
        = ui::slabChooser(purchase::slabNames(m_slabs), purchase::slabChoices(m_slabs), m_slabSearch, m_shownSlabs);
    o.closeOnOutsideTap = false;
    QPointer<PoDetails> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *, int line) {
            if (!self)
                return false;
            self->chooseSlab(line);
            // Tells the dialog whether the line is now marked, read from the slab after the toggle
            // so that mark and data agree. value() gives a default slab for an index outside the
            // list.
            return self->m_slabs.value(line).isSelected();
        },
        {},
        [self](const QString &text, const QList<int> &shown) {
            if (!self)
                return;
            // Stored on each report from the search, because chooseSlab() uses the shown lines
            // while the dialog is still open.
            self->m_slabSearch = text;
            self->m_shownSlabs = shown;
        });
}

// Flips one slab and keeps its flag and m_selectedSlabs in step: the flag drives the marks and the
// text, the index list is what the approval sends.
void PoDetails::chooseSlab(int slabIndex)
{
    if (slabIndex < 0 || slabIndex >= m_slabs.size())
        return;
    SlabDetail &slab = m_slabs[slabIndex];
    if (slab.isSelected()) {
        slab.selected = QStringLiteral("0");
        m_selectedSlabs.removeAll(slabIndex);
    } else {
        slab.selected = QStringLiteral("1");
        m_selectedSlabs << slabIndex;
    }
    QStringList names;
    // The text follows the order of the shown list, not the order of tapping. With the full list,
    // tapping the third slab and then the first stores indexes 2, 0 but names the first slab
    // first.
    for (int i : std::as_const(m_shownSlabs))
        if (i >= 0 && i < m_slabs.size() && m_slabs.at(i).isSelected())
            names << m_slabs.at(i).name();
    updateRequirementFor(names.join(QStringLiteral(", ")));
}

// Writes the text into every row, including rows where something else was typed, and refreshes
// each card.
void PoDetails::updateRequirementFor(const QString &text)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].casting_for = text;
        refreshCard(i);
    }
}

// ---- date ------------------------------------------------------------------------

void PoDetails::openRequirementDate(int row)
{
    // One date applies to the whole order, so the row that was tapped does not matter.
    Q_UNUSED(row);
    if (m_locked)
        return;
    // The picker is given today and a range from 1 January twenty years back to 1 January twenty
    // years ahead.
    const QDate today = QDate::currentDate();
    QPointer<PoDetails> self(this);
    ui::showAutoFormatDatePicker(this, QDate(today.year() - 20, 1, 1), today, QDate(today.year() + 20, 1, 1),
                                 [self](std::optional<QDate> date) {
                                     // No date comes back when the picker is left without a
                                     // choice, and the present date then stays.
                                     if (self && date)
                                         self->setRequirementDate(*date);
                                 });
}

// Keeps the date in two forms: the short one for the cards and the dashed one in each row for
// sending. The dashed form is made by reading the shown text back, so both describe the same day;
// if that fails, the given date is used.
void PoDetails::setRequirementDate(const QDate &date)
{
    m_requirementDate = englishDate(date, QString::fromLatin1(kShortMonthDate));
    const QDate back = parseEnglishDate(m_requirementDate, QString::fromLatin1(kShortMonthDate)).value_or(date);
    const QString wire = englishDate(back, QString::fromLatin1(kDashDate));
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].casting_date = wire;
        refreshCard(i);
    }
}

// ---- unit ------------------------------------------------------------------------

ui::ChoiceDialog *PoDetails::openUnitType(int row)
{
    if (row < 0 || row >= m_rows.size() || m_locked || m_units.isEmpty())
        return nullptr;
    const int key = m_rowKeys.at(row);
    // Asks again for the units of this row's type, as m_units may come from another row. The
    // dialog does not wait: it opens with the present names, and the answer serves the next
    // opening.
    m_gradeId = m_rows.at(row).grade_id;
    if (!m_gradeId.isEmpty())
        fetchGradeDescription();
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Unit Type");
    o.mark = ui::ChoiceMark::FilledCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.search.shown = true;
    o.search.label = QStringLiteral("Select Unit Type");
    o.search.hint = QStringLiteral("Select Unit Type");
    o.windowFraction = QSizeF(0.5, 0.6);
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    // The fetch started above can replace m_units while the dialog is open. The callback gets a
    // line number, which has to be looked up in the list that was actually shown.
    const QStringList units = m_units;
    for (const QString &u : units)
        o.lines.append(ui::ChoiceDialog::Line(u, u == m_rows.at(row).casting_unit_name));
    QPointer<PoDetails> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, key, units](ui::ChoiceDialog *dialog, int line) {
            dialog->finish();
            if (!self)
                return false;
            const int r = self->rowOfKey(key);
            if (r < 0 || line < 0 || line >= units.size())
                return false;
            const QString name = units.at(line);
            self->m_rows[r].casting_unit_name = name;
            // The dialog knows names alone, so the id is looked up by name; when two units share a
            // name, the first one's id is taken.
            for (const FinishingUnit &u : std::as_const(self->m_finishingUnits)) {
                if (u.unit_name.value_or(QString()) == name) {
                    self->m_rows[r].casting_unit = u.unit_id.value_or(QString());
                    break;
                }
            }
            self->refreshCard(r);
            return true;
        },
        {});
}

void PoDetails::clearUnit(int row)
{
    if (row < 0 || row >= m_rows.size() || m_locked)
        return;
    // Name and id are cleared together, so the row does not send an id for a unit that is no
    // longer shown.
    m_rows[row].casting_unit_name.clear();
    m_rows[row].casting_unit.clear();
    refreshCard(row);
}

// ---- rows ------------------------------------------------------------------------

bool PoDetails::duplicateShown()
{
    // Tests and reports in one step: true means the alert is already up and the caller should
    // stop, as addMore() and okToOrder() do.
    if (!hasDuplicateDescription(m_rows))
        return false;
    ui::MessageAlert::show(this, QStringLiteral("Entered Description is Already Added"));
    return true;
}

void PoDetails::addMore()
{
    // The order matters: the duplicate check comes last because it shows an alert, which should
    // not appear when nothing could be added anyway.
    if (m_locked || m_rows.isEmpty() || duplicateShown())
        return;
    // A reference into m_rows, good until the list changes; the values are copied from it before
    // the new row is appended.
    const POformDataArrayList &last = m_rows.last();
    POformDataArrayList r;
    r.total_amount = QStringLiteral("0");
    // Date and Requirement For are carried over from the last row, since both are normally set for
    // the whole order; type, description, unit and numbers start empty.
    r.casting_date = last.casting_date;
    r.casting_for = last.casting_for;
    // The number of rows before adding, so the id matches the new row's position counted from
    // zero: with two rows present it is "2".
    r.id = QString::number(m_rows.size());
    m_rows << r;
    m_typeTexts << QString();
    // The counter goes on rising and is not turned back by a removal, so a callback still holding
    // an old key cannot reach a newer row.
    m_rowKeys << m_nextKey++;
    // Adds a single card instead of rebuilding them all, which leaves the other cards and their
    // focus alone. Row, type text, key and card must all be in place before refreshCard().
    auto *card = new PoItemCard(false, m_locked, m_body);
    m_cardsLayout->addWidget(card);
    m_cards << card;
    connectCard(card, m_rowKeys.last());
    refreshCard(int(m_rows.size()) - 1);
}

// The first row stays, so the order keeps at least one item; -1, for a key that is gone, is turned
// away by the same test.
void PoDetails::removeRow(int row)
{
    if (row <= 0 || row >= m_rows.size())
        return;
    // The three lists and the cards are shortened at the same index. Missing one would shift the
    // later entries, and edits would land in the wrong row.
    m_rows.removeAt(row);
    m_typeTexts.removeAt(row);
    m_rowKeys.removeAt(row);
    PoItemCard *card = m_cards.takeAt(row);
    card->hide();
    // The click on this card's own remove button is still being handled here, so the card may be
    // deleted only after control is back in the event loop.
    card->deleteLater();
}

// ---- approval and rejection -------------------------------------------------------

void PoDetails::okToOrder()
{
    if (m_locked)
        return;
    // Problems in the rows are reported before the credit limit is asked for, one at a time: first
    // a problem found in a row, then repeated descriptions.
    if (const auto problem = approvalRowProblem(m_rows)) {
        ui::MessageAlert::show(this, *problem);
        return;
    }
    if (duplicateShown())
        return;
    PoInputDialog::Options o;
    o.barTitle = QStringLiteral("Are you Sure, You want to Update an Order?");
    o.label = QStringLiteral("Credit Limit");
    o.suffix = QStringLiteral("Days");
    o.hint = QStringLiteral("Enter Credit Limit");
    // Filled from the screen and written back on each edit below, so a limit typed before pressing
    // NO is there again when the dialog is next opened.
    o.text = m_creditLimit;
    o.fieldWidth = 200;
    o.buttons = {QStringLiteral("NO"), QStringLiteral("YES")};
    QPointer<PoDetails> self(this);
    auto *d = new PoInputDialog(
        this, o,
        [self](PoInputDialog *, const QString &caption) {
            // The sending waits for the next turn of the event loop, so the dialog has begun to
            // close before sendApproval() runs and possibly shows an alert. NO just closes.
            if (self && caption == QLatin1String("YES"))
                QTimer::singleShot(0, self, [self] {
                    if (self)
                        self->sendApproval();
                });
            return true;
        },
        [self](const QString &t) {
            if (self)
                self->m_creditLimit = t;
        });
    // Replaces the general name given by the constructor, so this dialog can be found apart from
    // the custom type one.
    d->setObjectName(QStringLiteral("ApprovalDialog"));
    d->open();
}

// Sends the decision as a multipart body because files may go with it. The fields are read from
// the screen at this moment, so edits made up to the confirmation are included.
void PoDetails::sendApproval()
{
    MultipartBody body;
    body.setBearerToken(Settings::instance().values().uploadToken);
    body.addField(QStringLiteral("user_id"), SessionService::userId());
    body.addField(QStringLiteral("order_id"), detailsText(m_order.order_id));
    body.addField(QStringLiteral("project_id"), m_context.projectId);
    body.addField(QStringLiteral("towar_id"), m_context.towerId);
    // This value makes it an approval; sendRejection() posts "2" to the same operation.
    body.addField(QStringLiteral("po_approve_status"), QStringLiteral("1"));
    body.addField(QStringLiteral("supplier_for"), QStringLiteral("2"));
    body.addField(QStringLiteral("remarks"), m_remarks);
    body.addField(QStringLiteral("booking_details_json"), purchase::materialListJson(m_rows));
    body.addField(QStringLiteral("slab_id"), QString());
    // Sends the selected slabs themselves, taken from the stored indexes, apart from the
    // Requirement For text inside each row.
    body.addField(QStringLiteral("slab_selected"), purchase::slabSelectedJson(selectedSlabs()));
    body.addField(QStringLiteral("credit_limit"), creditLimitToSend(m_creditLimit));
    const QStringList files = m_picked ? m_picked->paths() : QStringList();
    for (const QString &path : files) {
        const QString name = QFileInfo(path).fileName();
        // The files share one repeated field name. If one cannot be read, the method stops before
        // sending, so the order is not approved without a document the user had attached.
        if (!body.addLocalFile(QStringLiteral("po_document[]"), path, uploadContentType(name))) {
            ui::MessageAlert::show(this, QStringLiteral("The file %1 could not be read.").arg(name));
            return;
        }
    }
    QPointer<PoDetails> self(this);
    ui::RequestRoad::run(
        this, ui::RequestRoad::multipartSender(kPoApprovedByUser, body),
        ui::RoadOptions().button(bottomButton(QStringLiteral("OK TO ORDER"))),
        [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            auto root = approval::poApprovedByUserFromJson(r.body);
            // An unreadable body, an envelope without a response and a refusal by the server all
            // end as the same failure with a fixed text.
            if (!root || !root->Response || !isSuccess(*root->Response))
                return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, QStringLiteral("Invalid Input."), r.body};
            if (self)
                self->showDecided(QStringLiteral("Request status updated successfully."), kPoAlertTitle);
            return std::nullopt;
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            // A transport failure gets its own description, as the input is not to blame for it;
            // the other failures show the fixed text.
            ui::MessageAlert::show(self, f.kind == ui::RoadFailure::Transport ? ui::RequestRoad::failureText(f)
                                                                             : QStringLiteral("Invalid Input."))
                ->setTitle(kPoAlertTitle);
        });
}

void PoDetails::rejectPo()
{
    // Unlike okToOrder(), this does not check the rows first: an order with incomplete or repeated
    // items can still be rejected, and a plain confirmation is enough.
    if (m_locked)
        return;
    QPointer<PoDetails> self(this);
    ui::MessageAlert::confirm(this, QStringLiteral("Are you sure you want to reject purchase order?"), [self] {
        if (self)
            self->sendRejection();
    })->setTitle(kPoAlertTitle);
}

// Posts an ordinary form, since no files go with a rejection. Remarks and item rows are sent as
// they stand, the slab selection is left out, and the credit limit is a fixed "0" whatever was
// typed.
void PoDetails::sendRejection()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("order_id"), detailsText(m_order.order_id)},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("po_approve_status"), QStringLiteral("2")},
                            {QStringLiteral("supplier_for"), QStringLiteral("2")},
                            {QStringLiteral("remarks"), m_remarks},
                            {QStringLiteral("booking_details_json"), purchase::materialListJson(m_rows)},
                            {QStringLiteral("credit_limit"), QStringLiteral("0")}};
    QPointer<PoDetails> self(this);
    ui::RequestRoad::post(
        this, kPoApprovedByUser, fields,
        ui::RoadOptions::withAlert().button(bottomButton(QStringLiteral("REJECT PO"))), [self](const ResponseMessageSuccess &) {
            if (self)
                self->showDecided(QStringLiteral("Request status updated successfully."), kPoAlertTitle);
        });
}

// ---- check, assignment, vendor quotes ----------------------------------------------

void PoDetails::toggleCheck()
{
    // The state to move to, fixed when the question is asked. m_checked itself changes after the
    // server has accepted, so a refused confirmation or a failed request leaves the toggle as it
    // was.
    const bool check = !m_checked;
    QPointer<PoDetails> self(this);
    ui::MessageAlert::confirm(this,
                              QStringLiteral("Are you sure, You want to ") + (check ? QStringLiteral("check") : QStringLiteral("uncheck"))
                                  + QStringLiteral(" this PO?"),
                              [self, check] {
                                  if (self)
                                      self->sendVerification(check);
                              });
}

void PoDetails::sendVerification(bool check)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("order_id"), detailsText(m_order.order_id)},
                            {QStringLiteral("po_verify_flag"), check ? QStringLiteral("1") : QStringLiteral("0")}};
    QPointer<PoDetails> self(this);
    // Checking can be undone with the same button, so this request asks for repeats(), which the
    // approval, rejection and assignment do not.
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kSetPoVerifyFlag, fields),
                         ui::RoadOptions::withAlert().button(m_checkToggle).repeats(), poDetailsAcknowledged([self, check] {
                             if (!self)
                                 return;
                             self->m_checked = check;
                             // The toggle is changed in place, without rebuilding the body. The
                             // pointer is null while the body shows its spinner.
                             if (self->m_checkToggle) {
                                 self->m_checkToggle->setText(check ? QStringLiteral("Checked") : QStringLiteral("Check"));
                                 self->m_checkToggle->setIcon(QIcon(ui::choiceMarkPixmap(ui::ChoiceMark::CheckBox, check, 22)));
                             }
                             // Closed by its OK alone.
                             ui::PlainDialog::show(self,
                                                   QStringLiteral("Successfully ") + (check ? QStringLiteral("checked") : QStringLiteral("unchecked"))
                                                       + QStringLiteral(" this PO."),
                                                   {}, QStringLiteral("OK"))
                                 ->setDismissible(false);
                         }),
                         {});
}

ui::ChoiceDialog *PoDetails::assignTo()
{
    // Repeats the condition that enables the button, so a direct call cannot open the dialog when
    // assigning is switched off.
    if (!m_locked || m_purchaseUserTrack == QLatin1String("0"))
        return nullptr;
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("Select Assign To");
    o.mark = ui::ChoiceMark::CheckCircle;
    o.selection = ui::ChoiceDialog::Selection::Single;
    o.search.shown = true;
    o.search.label = QStringLiteral("Search");
    o.search.hint = QStringLiteral("Search");
    o.contentSize = QSize(400, 300);
    o.buttons = {QStringLiteral("SUBMIT")};
    for (const AssingToList &a : std::as_const(m_assignees))
        o.lines.append(ui::ChoiceDialog::Line(detailsText(a.trans_emp_name),
                                              !m_assigneeId.isEmpty() && detailsText(a.trans_emp_id) == m_assigneeId));
    // The requisition's answer may replace m_assignees while the dialog is open. The copy keeps
    // the line numbers matched to the people shown.
    const QList<AssingToList> people = m_assignees;
    QPointer<PoDetails> self(this);
    return ui::ChoiceDialog::open(
        this, o,
        [self, people](ui::ChoiceDialog *, int line) {
            if (!self || line < 0 || line >= people.size())
                return false;
            // Kept on the screen, so the choice is marked again when the dialog is next opened;
            // the request reads it from here after the confirmation.
            self->m_assigneeId = detailsText(people.at(line).trans_emp_id);
            return true;
        },
        [self](const QString &caption) {
            if (!self || caption != QLatin1String("SUBMIT"))
                return;
            ui::MessageAlert::confirm(self, QStringLiteral("Are you sure you want to assign this PO?"), [self] {
                if (self)
                    self->sendAssignment();
            });
        });
}

void PoDetails::sendAssignment()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("order_id"), detailsText(m_order.order_id)},
                            {QStringLiteral("assign_to_id"), m_assigneeId}};
    QPointer<PoDetails> self(this);
    // Success closes the screen straight away without a message, unlike the decisions that go
    // through showDecided().
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kSetPoAssignTo, fields),
                         ui::RoadOptions::withAlert().button(bottomButton(QStringLiteral("ASSIGN TO"))), poDetailsAcknowledged([self] {
                             if (self)
                                 self->closeScreen();
                         }),
                         {});
}

VendorQuoteDialog *PoDetails::getVendorQuote()
{
    if (!m_locked)
        return nullptr;
    QStringList names;
    for (const requisition::VenderList &v : std::as_const(m_vendors))
        names << detailsText(v.select_name);
    // Both callbacks work with this copy, so a line number keeps its meaning even if a late answer
    // replaces m_vendors.
    const QList<requisition::VenderList> vendors = m_vendors;
    QPointer<PoDetails> self(this);
    return VendorQuoteDialog::open(
        this, names,
        [self, vendors](int line) {
            if (line < 0 || line >= vendors.size())
                return VendorQuoteDialog::Mark::Open;
            const requisition::VenderList &v = vendors.at(line);
            // Tested first, so a vendor who was already asked keeps that mark even if the id is
            // also among the chosen ones.
            if (v.alreadyAsked())
                return VendorQuoteDialog::Mark::Asked;
            if (v.send_status.value_or(QString()) == QLatin1String("0") && self
                && self->m_chosenVendors.contains(detailsText(v.select_id)))
                return VendorQuoteDialog::Mark::Chosen;
            return VendorQuoteDialog::Mark::Open;
        },
        [self, vendors](VendorQuoteDialog *dialog, int line) {
            if (!self || line < 0 || line >= vendors.size())
                return;
            const requisition::VenderList &v = vendors.at(line);
            // Only a vendor whose status is "0" can be chosen; for another one the tap is
            // explained and the choice stays unchanged.
            if (v.send_status.value_or(QString()) != QLatin1String("0")) {
                ui::MessageAlert::show(dialog, QStringLiteral("Already PO Quote is being send."));
                return;
            }
            // Chosen ids are kept on the screen and not in the dialog, so closing and reopening it
            // keeps the marks, and sendVendorQuote() sends them from there.
            toggleVendor(self->m_chosenVendors, detailsText(v.select_id));
        },
        [self] {
            if (self)
                self->sendVendorQuote();
        });
}

// Sends the chosen ids as one JSON text for this order. Success ends through showDecided(), so the
// screen closes after the message, as it does after an approval.
void PoDetails::sendVendorQuote()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("order_id"), detailsText(m_order.order_id)},
                            {QStringLiteral("vender_arr"), vendorArrayJson(m_chosenVendors)}};
    QPointer<PoDetails> self(this);
    ui::RequestRoad::post(
        this, kSendVenderRequisition, fields,
        ui::RoadOptions::withAlert().button(bottomButton(QStringLiteral("GET VENDOR QUOTE"))), [self](const ResponseMessageSuccess &) {
            if (self)
                self->showDecided(QStringLiteral("Request for Quote is being send successfully."), QStringLiteral("PO Vendor Quote"));
        });
}

void PoDetails::showDecided(const QString &message, const QString &title)
{
    // The order is decided: the screen closes however the message does
    // (CLOSE, Escape, a tap beside it), so nothing of it is decided twice.
    ui::MessageAlert *alert = ui::MessageAlert::show(this, message);
    alert->setTitle(title);
    QPointer<PoDetails> self(this);
    ui::RequestRoad::afterMessage(alert, [self] {
        if (self)
            self->closeScreen();
    });
}

void PoDetails::viewPo()
{
    // The kind of the argument record selects the screen to open; it is told the order's id and
    // number and fetches nothing from here.
    ui::openScreen(payments::PoPreviewArgs{.orderId = detailsText(m_order.order_id), .poNo = detailsText(m_order.po_no)}, m_context);
}

// Reached from the end of a message and from a successful assignment. The flag lets the first call
// through and drops later ones, so the page is not popped twice.
void PoDetails::closeScreen()
{
    if (m_closing)
        return;
    m_closing = true;
    ui::Navigator::instance().popPage(this);
}

} // namespace orvane::accounts

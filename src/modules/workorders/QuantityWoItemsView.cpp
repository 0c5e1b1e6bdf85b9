/*
 * Edits the rows of a quantity work order, with the data in m_items and the widgets that show it
 * in m_rows, one index meaning the same row in both. Fields write typed text back to m_items
 * through closures that carry the row's index, so adding or removing a row changes m_items first
 * and then has rebuildRows make new cards with fresh indices. A contractor's unit takes another
 * path: the picker's callbacks or the custom unit reply write the item and then the field. Work
 * leaves the screen through preview, which checks the rows, or saveDraft, which only asks for
 * confirmation.
 */
#include "QuantityWoItemsView.h"

#include "CustomUnitDialog.h"
#include "WoPicker.h"
#include "WoRequestPreview.h"
#include "WoRules.h"
#include "WoSubmission.h"
#include "WoWidgets.h"
#include "core/Preferences.h"
#include "modules/purchase/PurchaseOrderRecords.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/InputFormatters.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace orvane::workorders {


namespace {


// The property selectors let a field change its appearance without being given a new look: grey is
// set on the total price, and error is switched by showError during validateRows.
QLineEdit *itemField(const QString &hint, QWidget *parent)
{
    auto *f = new QLineEdit(parent);
    f->setPlaceholderText(hint);
    f->setAccessibleName(hint);
    f->setMinimumHeight(40);
    ui::setLook(f, woFieldLook(QStringLiteral("QLineEdit"), 6)
                       .padding(6, 10)
                       .fill(ui::Role::Surface)
                       .font(ui::Theme::Size::Medium)
                       .on(QStringLiteral(":focus"), woFocusLook())
                       .on(QStringLiteral("[grey=\"true\"]"), ui::Look().fill(ui::Role::WorkOrderLockedField).ink(ui::Role::DarkInk))
                       .on(QStringLiteral("[error=\"true\"]"), ui::Look().border(1.5, ui::Role::Danger)));
    return f;
}

// Starts hidden, and a hidden label takes no room in its layout, so a card grows only when
// showError reveals a message.
QLabel *errorLabel(QWidget *parent)
{
    auto *l = ui::plainLabel(QString(), parent);
    ui::setLook(l, ui::Look().ink(ui::Role::Danger).font(ui::Theme::Size::Small));
    l->hide();
    return l;
}

// Stacks a caption, the field and its error line, and makes both widgets its children. error may
// be null: the quantity and unit pair passes null because their error labels already sit inside
// the pair. The stretch at the end holds the field under its caption when a neighbouring cell
// grows taller, as the quantity cell does when an error appears.
QWidget *labelled(const QString &label, QWidget *field, QLabel *error, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    ui::AppText::Style s;
    s.fontSize = 15;
    s.weight = 600;
    l->addWidget(new ui::AppText(label, s, w));
    field->setParent(w);
    l->addWidget(field);
    if (error) {
        error->setParent(w);
        l->addWidget(error);
    }
    l->addStretch();
    return w;
}

// Returns true when the field passes, so validateRows can fold the results together. The message
// is set either way and only its visibility follows failing, so the same call raises an error and
// takes it away again.
bool showError(QLabel *label, QWidget *field, const QString &text, bool failing)
{
    label->setText(text);
    label->setVisible(failing);
    // Qt does not evaluate property selectors again when a dynamic property changes. Without the
    // unpolish and polish the red border would neither appear nor go away on a field already on
    // screen.
    field->setProperty("error", failing);
    field->style()->unpolish(field);
    field->style()->polish(field);
    return !failing;
}

} // namespace

QuantityWoItemsView::QuantityWoItemsView(const WizardContext &ctx, const WoRequestHeader &header, QWidget *parent)
    : WizardScreen(ctx, QStringLiteral("QuantityWoItemsView"), parent), m_header(header)
{
    // One empty row exists from the start and removeRow refuses index 0, so the list does not
    // become empty and validateRows has at least one row to check.
    m_items.append(QtyWoItems{});

    auto *page = new QWidget(this);
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *head = new QWidget(page);
    auto *hl = new QHBoxLayout(head);
    hl->setContentsMargins(24, 14, 24, 10);
    QPushButton *inviteB = inviteButton(m_ctx.consultant() ? QStringLiteral("INVITE CONSULTANT") : QStringLiteral("INVITE CONTRACTOR"), head);
    connect(inviteB, &QPushButton::clicked, this, &QuantityWoItemsView::invite);
    auto *spacer = new QWidget(head);
    // As wide as the invite button at the other end, so the stretched heading is centred in the
    // whole bar and not just in the space beside the button.
    spacer->setFixedWidth(inviteB->sizeHint().width());
    hl->addWidget(spacer);
    hl->addWidget(woHeading(QStringLiteral("WORK ORDER QUANTITY"), 18, head), 1);
    hl->addWidget(inviteB);
    lay->addWidget(head);
    lay->addWidget(new WoStepIndicator(1, page));
    lay->addWidget(woDivider(page));

    auto *scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("itemRows"));
    auto *il = new QVBoxLayout(inner);
    il->setContentsMargins(32, 14, 32, 14);
    il->setSpacing(14);
    // The cards get a host and a layout of their own because rebuildRows clears that whole layout.
    // ADD MORE REQUEST sits outside it and stays in place.
    auto *rowsHost = new QWidget(inner);
    m_rowsLayout = new QVBoxLayout(rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(14);
    il->addWidget(rowsHost);
    auto *more = new ui::BorderButton(QStringLiteral("ADD MORE REQUEST"), inner, [this] { addMoreRequest(); });
    more->setObjectName(QStringLiteral("addMoreRequest"));
    more->setFixedSize(220, 40);
    QFont mf = more->font();
    mf.setPixelSize(15); // the caption fits the 220 wide button
    more->setFont(mf);
    il->addWidget(more, 0, Qt::AlignHCenter);
    il->addStretch();
    scroll->setWidget(inner);
    woWhite(scroll);
    lay->addWidget(scroll, 1);

    auto *bar = new QWidget(page);
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(24, 8, 24, 12);
    bl->setSpacing(16);
    m_draft = new ui::SimpleButton(QStringLiteral("SAVE AS DRAFT"), bar, [this] { saveDraft(); });
    m_preview = new ui::SimpleButton(QStringLiteral("PREVIEW WORK ORDER"), bar, [this] { preview(); });
    bl->addWidget(m_draft);
    bl->addWidget(m_preview);
    lay->addWidget(bar);
    body()->addWidget(page, 1);
    rebuildRows();
}

// Throws the cards away and makes them again from m_items, which keeps the indices in the closures
// right: when row 1 of three is removed, the old row 2 gets a card whose closures say 1. The
// pointers in m_rows belong to the old cards and are dropped with them, so a RowWidgets taken from
// row() must not be used after a rebuild. Error marks do not carry over, since the labels are new.
void QuantityWoItemsView::rebuildRows()
{
    ui::clearLayout(m_rowsLayout);
    m_rows.clear();
    const bool consultant = m_ctx.consultant();
    QWidget *host = m_rowsLayout->parentWidget();
    for (int i = 0; i < m_items.size(); ++i) {
        const QtyWoItems &item = m_items.at(i);
        RowWidgets rw;
        auto *card = new QFrame(host);
        card->setObjectName(QStringLiteral("itemCard"));
        ui::setLook(card, ui::CardFrame::look(QStringLiteral("itemCard"),
                                              ui::CardFrame::Shape().outlined(ui::Role::Outline)));
        rw.card = card;
        auto *cl = new QVBoxLayout(card);
        cl->setContentsMargins(16, 10, 12, 14);
        cl->setSpacing(8);
        auto *top = new QHBoxLayout;
        top->addStretch();
        // The first card gets no remove button, in step with removeRow, which refuses index 0.
        if (i > 0) {
            QToolButton *close = ui::iconButton(QStringLiteral("close"), QStringLiteral("Remove item"), 22, Qt::black, card);
            close->setObjectName(QStringLiteral("removeItem"));
            connect(close, &QToolButton::clicked, this, [this, i] { removeRow(i); });
            top->addWidget(close);
        }
        cl->addLayout(top);

        rw.description = new QPlainTextEdit(card);
        rw.description->setObjectName(QStringLiteral("description"));
        rw.description->setPlaceholderText(QStringLiteral("Enter Remark"));
        // Tab moves on to the next field instead of typing a tab character into the description.
        rw.description->setTabChangesFocus(true);
        QFont f(ui::appFontFamily());
        f.setPixelSize(15);
        rw.description->setFont(f);
        // Three lines of this font plus 18 pixels, so the height follows the font: a line spacing
        // of 20 gives 20 * 3 + 18 = 78.
        rw.description->setFixedHeight(QFontMetrics(f).lineSpacing() * 3 + 18);
        ui::setLook(rw.description, woFieldLook(QStringLiteral("QPlainTextEdit"), 6)
                                        .padding(3)
                                        .fill(ui::Role::Surface)
                                        .on(QStringLiteral(":focus"), woFocusLook())
                                        .on(QStringLiteral("[error=\"true\"]"), ui::Look().border(1.5, ui::Role::Danger)));
        // Stored text goes in before the signal is connected, here and in the fields below, so
        // filling a card neither writes back to m_items nor recalculates a total.
        rw.description->setPlainText(item.wo_casting_for);
        // This signal carries no text, unlike QLineEdit's, so the closure holds the editor and
        // reads from it. It copies the pointer because rw is a local of this loop.
        connect(rw.description, &QPlainTextEdit::textChanged, this, [this, i, d = rw.description] {
            if (i < m_items.size())
                m_items[i].wo_casting_for = d->toPlainText();
        });
        rw.descriptionError = errorLabel(card);
        cl->addWidget(labelled(QStringLiteral("Add Description"), rw.description, rw.descriptionError, card));

        auto *line = new QHBoxLayout;
        line->setSpacing(12);
        rw.quantity = itemField(QStringLiteral("Enter Quantity"), card);
        rw.quantity->setObjectName(QStringLiteral("quantity"));
        rw.quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        ui::setInputFormatters(rw.quantity, {new ui::LeadingDecimalFilter(2, ui::LeadingDecimalFilter::Leading::AtLeastOneDigit)});
        rw.quantity->setText(item.wo_quantity);
        connect(rw.quantity, &QLineEdit::textChanged, this, [this, i](const QString &t) {
            if (i >= m_items.size())
                return;
            // The item must hold the new text before updateTotal runs, since that reads the
            // quantity from m_items and not from the field.
            m_items[i].wo_quantity = t;
            updateTotal(i);
        });
        rw.quantityError = errorLabel(card);

        // Both kinds of field end up in rw.unit as a QLineEdit, so validateRows reads either one
        // the same way. Typing a unit sets wo_unit only; the handler leaves selectedUnitId alone.
        if (consultant) {
            rw.unit = itemField(QStringLiteral("Enter Unit Type"), card);
            // The typed unit's field carries the same down-arrow, without a function.
            QAction *arrow = rw.unit->addAction(QIcon(ui::iconPixmap(QStringLiteral("chevron-down"), 22, ui::Theme::color(ui::Role::DarkInk))),
                                                QLineEdit::TrailingPosition);
            arrow->setObjectName(QStringLiteral("unitArrow"));
            rw.unit->setText(item.wo_unit);
            connect(rw.unit, &QLineEdit::textChanged, this, [this, i](const QString &t) {
                if (i < m_items.size())
                    m_items[i].wo_unit = t;
            });
        } else {
            auto *unit = new TapField(QStringLiteral("Enter Unit Type"), card);
            unit->setText(item.wo_unit);
            // No text handler is connected to this field, so code that sets its text has to write
            // the item as well, as the picker's choose callback and submitAddCustomUnit do.
            connect(unit, &TapField::tapped, this, [this, i] { openUnitPicker(i); });
            rw.unit = unit;
        }
        rw.unit->setObjectName(QStringLiteral("unit"));
        rw.unitError = errorLabel(card);
        // The quantity and its unit side by side under "Quantity", each with its own error.
        auto *pair = new QWidget(card);
        auto *pl = new QGridLayout(pair);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->setHorizontalSpacing(12);
        pl->setVerticalSpacing(4);
        pl->addWidget(rw.quantity, 0, 0);
        pl->addWidget(rw.unit, 0, 1);
        pl->addWidget(rw.quantityError, 1, 0);
        pl->addWidget(rw.unitError, 1, 1);
        line->addWidget(labelled(QStringLiteral("Quantity"), pair, nullptr, card), 2);

        rw.unitPrice = itemField(QStringLiteral("Enter Unit Price (Optional)"), card);
        rw.unitPrice->setObjectName(QStringLiteral("unitPrice"));
        rw.unitPrice->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        ui::setInputFormatters(rw.unitPrice, {new ui::LeadingDecimalFilter(2, ui::LeadingDecimalFilter::Leading::AtLeastOneDigit)});
        rw.unitPrice->setText(item.wo_unit_price);
        connect(rw.unitPrice, &QLineEdit::textChanged, this, [this, i](const QString &t) {
            if (i >= m_items.size())
                return;
            m_items[i].wo_unit_price = t;
            updateTotal(i);
        });
        line->addWidget(labelled(QStringLiteral("Unit Price"), rw.unitPrice, nullptr, card), 1);

        rw.total = itemField(QStringLiteral("Total Price"), card);
        rw.total->setObjectName(QStringLiteral("totalPrice"));
        rw.total->setReadOnly(true);
        rw.total->setProperty("grey", true);
        // An empty total shows as 0 in the field only; total_amount itself stays empty.
        rw.total->setText(item.total_amount.isEmpty() ? QStringLiteral("0") : item.total_amount);
        line->addWidget(labelled(QStringLiteral("Total Price"), rw.total, nullptr, card), 1);
        cl->addLayout(line);

        m_rowsLayout->addWidget(card);
        m_rows.append(rw);
    }
}

// The caller has to check i against m_items first, as both text handlers do. Setting the total's
// text starts no further update, because nothing is connected to that field.
void QuantityWoItemsView::updateTotal(int i)
{
    QtyWoItems &item = m_items[i];
    item.total_amount = itemTotal(item.wo_quantity, item.wo_unit_price);
    if (i < m_rows.size())
        m_rows[i].total->setText(item.total_amount.isEmpty() ? QStringLiteral("0") : item.total_amount);
}

// The new item goes to the end, so the rows before it keep their indices. What was typed in them
// survives the rebuild because the handlers have already stored it in m_items.
void QuantityWoItemsView::addMoreRequest()
{
    m_items.append(QtyWoItems{});
    rebuildRows();
}

void QuantityWoItemsView::removeRow(int i)
{
    // Index 0 is refused along with those out of range: with three rows, only 1 and 2 can go.
    if (i <= 0 || i >= m_items.size())
        return;
    m_items.removeAt(i);
    rebuildRows();
}

void QuantityWoItemsView::openUnitPicker(int i)
{
    if (i < 0 || i >= m_items.size())
        return;
    QPointer<QuantityWoItemsView> self(this);
    // Reads m_header.gradeUnits at each call, so a unit added by submitAddCustomUnit is there the
    // next time the list is asked for. A unit without a name gets an empty one.
    auto unitsOf = [self]() {
        QList<PickEntry> out;
        if (!self)
            return out;
        for (const GradeUnit &u : self->m_header.gradeUnits)
            out.append(PickEntry{u.unit_name.value_or(QString()), u.unit_id, -1});
        return out;
    };
    // The search starts empty at every opening and does not outlive the dialog.
    auto shown = std::make_shared<QList<PickEntry>>(unitsOf());
    PickerSpec spec;
    spec.title = QStringLiteral("Select Unit Type");
    spec.searchLabel = QStringLiteral("Search Unit Type");
    spec.minChars = 1;
    spec.buttons = {QStringLiteral("ADD CUSTOM UNIT"), QStringLiteral("CLOSE")};
    // shown and setShown work on one list through the shared_ptr, and their closures keep it alive
    // after this method has returned.
    spec.shown = [shown] { return *shown; };
    spec.setShown = [shown](const QList<PickEntry> &l) { *shown = l; };
    spec.base = unitsOf;
    // An empty selectedUnitId matches nothing. Without that test a unit with no id would look
    // chosen in a row where nothing was picked, since its missing id also reads as an empty
    // string.
    spec.isChosen = [self, i](const PickEntry &e) {
        return self && i < self->m_items.size() && !self->m_items.at(i).selectedUnitId.isEmpty() &&
               e.id.value_or(QString()) == self->m_items.at(i).selectedUnitId;
    };
    // Picking the unit with id 7 in a fresh row stores 7 and its name, picking 7 again empties
    // both, and picking 9 instead replaces them. The item is written first and the field then
    // repeats wo_unit.
    spec.choose = [self, i](const PickEntry &e) {
        if (!self || i >= self->m_items.size())
            return;
        QtyWoItems &item = self->m_items[i];
        // The row's own unit again clears it.
        if (!item.selectedUnitId.isEmpty() && e.id.value_or(QString()) == item.selectedUnitId) {
            item.selectedUnitId.clear();
            item.wo_unit.clear();
        } else {
            item.selectedUnitId = e.id.value_or(QString());
            item.wo_unit = e.name;
        }
        if (i < self->m_rows.size())
            self->m_rows[i].unit->setText(item.wo_unit);
    };
    // The caption is all that tells the buttons apart, so it must match the text in spec.buttons
    // exactly. CLOSE does nothing in this callback.
    spec.onButton = [self, i](const QString &caption) {
        if (self && caption == QLatin1String("ADD CUSTOM UNIT"))
            self->openCustomUnitDialog(i);
    };
    openPicker(this, spec);
}

// The row index travels with the callback, so the name typed in the dialog comes back to the row
// the picker was opened for.
void QuantityWoItemsView::openCustomUnitDialog(int i)
{
    QStringList names;
    for (const GradeUnit &u : std::as_const(m_header.gradeUnits))
        names.append(u.unit_name.value_or(QString()));
    QPointer<QuantityWoItemsView> self(this);
    CustomUnitDialog::open(this, names, [self, i](const QString &name) {
        if (self)
            self->submitAddCustomUnit(i, name);
    });
}

// Adds the unit on the server and fills the row only when a successful reply arrives, so until
// then the item and the unit list stay as they were.
void QuantityWoItemsView::submitAddCustomUnit(int i, const QString &name)
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_ctx.projectId},
                            {QStringLiteral("towar_id"), m_ctx.towarId},
                            {QStringLiteral("grade_id"), m_header.consultantTypeId},
                            {QStringLiteral("unit_name"), name},
                            {QStringLiteral("type_grade"), QStringLiteral("1")}};
    QPointer<QuantityWoItemsView> self(this);
    ui::RequestRoad::post<ResponseAddCustomUnit>(
        this, purchase::kSetGradeUnit, fields, ui::RoadOptions::withAlert(), [self, i, name](const ResponseAddCustomUnit &r) {
            // r is only a reference to the reply, so its list is copied here before the rest is
            // put off to a later turn of the event loop.
            const QList<GradeUnit> units = r.grade_unit;
            QTimer::singleShot(0, self, [self, i, name, units] {
                if (!self)
                    return;
                // The list is replaced before the row is checked, so the new unit can be picked
                // elsewhere even when row i has been removed in the meantime.
                self->m_header.gradeUnits = units;
                if (i >= self->m_items.size())
                    return;
                QtyWoItems &item = self->m_items[i];
                item.wo_unit = name;
                // The request sends only a name, so the id has to be looked up by that name in the
                // returned list. The first match wins.
                for (const GradeUnit &u : units) {
                    if (u.unit_name.value_or(QString()) == name) {
                        item.selectedUnitId = u.unit_id.value_or(QString());
                        break;
                    }
                }
                if (i < self->m_rows.size())
                    self->m_rows[i].unit->setText(name);
            });
        });
}

// The &= evaluates its right side even when ok is already false, so one pass marks all failing
// fields: a row with neither description nor quantity shows both messages at once, where && would
// stop at the first. A message stays while the user types and goes at the next passing check or
// rebuild.
bool QuantityWoItemsView::validateRows()
{
    bool ok = true;
    for (int i = 0; i < m_rows.size() && i < m_items.size(); ++i) {
        const RowWidgets &rw = m_rows.at(i);
        const QtyWoItems &item = m_items.at(i);
        ok &= showError(rw.descriptionError, rw.description, QStringLiteral("(Description Cannot Be Empty)"),
                        item.wo_casting_for.isEmpty());
        ok &= showError(rw.quantityError, rw.quantity, QStringLiteral("(Quantity Cannot Be Empty)"), item.wo_quantity.isEmpty());
        ok &= showError(rw.unitError, rw.unit, QStringLiteral("(Unit Type Cannot Be Empty)"), rw.unit->text().isEmpty());
    }
    return ok;
}

// When the check fails, the marks set by validateRows are the only feedback. Nothing is sent from
// here; the items and their sum go on to the review.
void QuantityWoItemsView::preview()
{
    if (!validateRows())
        return;
    pushNext(new QuantityWoReviewView(m_ctx, m_header, itemsTotal(m_items), m_items));
}

// Does not call validateRows, so a draft may hold empty fields. The body is built after the user
// confirms, from the rows as they are then. Sending, the success message and closing the wizard
// follow one another as callbacks, and each checks the view again because it may be gone by the
// time it runs.
void QuantityWoItemsView::saveDraft()
{
    QPointer<QuantityWoItemsView> self(this);
    ui::MessageAlert::confirm(
        this,
        QStringLiteral("Are you sure, you want to save the draft? \nYou can upload the saved draft on backend through excel."),
        [self] {
            if (!self)
                return;
            MultipartBody body;
            QString unreadable;
            // On false, unreadable names the file for the message, and the method returns before
            // anything is sent.
            if (!quantitySubmission(body, self->m_ctx, self->m_header, itemsTotal(self->m_items), self->m_items, true,
                                    &unreadable)) {
                ui::MessageAlert::show(self, QStringLiteral("The file %1 could not be read.").arg(unreadable));
                return;
            }
            sendSubmission(self, kSetWoByQuantity, body, self->m_draft, [self] {
                if (self)
                    showSubmitted(self, QStringLiteral("Request submitted successfully"), [self] {
                        if (self)
                            WizardScreen::closeWizard(self);
                    });
            });
        },
        {}, QStringLiteral("CLOSE"), QStringLiteral("SUBMIT"));
}

// The constructor uses the same consultant test for the button's caption, so caption and link have
// to change together.
void QuantityWoItemsView::invite()
{
    openInvitation(m_ctx.consultant() ? m_ctx.consultantMagicLink : m_ctx.contractorMagicLink);
}

} // namespace orvane::workorders

/*
 * Builds one row of the request form from top to bottom in a single vertical layout, then offers
 * two small services on it: showing description suggestions and setting a field's text silently.
 * No signal is connected here, so the buttons, pickers, completer and lookup timer do nothing
 * until the owner of the card wires them through the accessors. Suggestions come in through
 * offerSuggestions, which fills the model shared with the completer and decides whether the popup
 * opens.
 */
#include "modules/purchase/PurchaseRowCard.h"

#include "modules/purchase/PurchaseWidgets.h"
#include "ui/InputFormatters.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "ui/kit/WholeText.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::purchase {

// The flag is used only while building: it decides whether the top line exists, and so whether its
// two button pointers stay null. Later code has to test those pointers before use.
PurchaseRowCard::PurchaseRowCard(bool first, QWidget *parent) : QFrame(parent)
{
    // The same name is handed to CardFrame::look below, so change both together.
    setObjectName(QStringLiteral("purchaseRowCard"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("purchaseRowCard"), ui::CardFrame::Shape().outlined(ui::Role::LedgerRowBorder)));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(18, 10, 18, 16);
    lay->setSpacing(10);

    if (first) {
        lay->addSpacing(4);
    } else {
        auto *top = new QHBoxLayout;
        top->setContentsMargins(0, 0, 0, 0);
        m_addAsPrevious = new ui::LinkButton(QStringLiteral("Add as Previous"), this, {},
                                             ui::LinkButton::defaultShape().corners(-1).pad(4, 0).caption(15, ui::Theme::Weight::SemiBold).underlined());
        m_addAsPrevious->setObjectName(QStringLiteral("addAsPrevious"));
        m_addAsPrevious->setFlat(true);
        top->addWidget(m_addAsPrevious);
        top->addStretch();
        m_remove = ui::iconButton(QStringLiteral("close"), QStringLiteral("Remove this request"), 22, Qt::black, this);
        m_remove->setObjectName(QStringLiteral("removeRow"));
        top->addWidget(m_remove);
        lay->addLayout(top);
    }

    m_type = new PickerField(QStringLiteral("Select Requirement Type"), true, this);
    m_type->setObjectName(QStringLiteral("typeField"));
    lay->addWidget(formLine(QStringLiteral("Requirement Type"), {m_type}, this));

    m_description = formField(QStringLiteral("Enter Description"), this);
    m_description->setObjectName(QStringLiteral("descriptionField"));
    m_suggestions = new QStringListModel(this);
    m_completer = new QCompleter(m_suggestions, this);
    // The popup lists the whole model whatever the field contains, so the choice of matching
    // entries must already be made in the list handed to offerSuggestions.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Attached with setWidget and not with QLineEdit::setCompleter, so the field does not drive
    // the completer itself: typing opens no popup, and picking an entry changes the text only if a
    // handler of the completer's activated signal does it.
    m_completer->setWidget(m_description);
    // Starting a running timer again restarts its wait. With a start at each keystroke, keys at 0,
    // 200 and 400 ms give a single timeout at about 700 ms.
    m_lookup = new QTimer(this);
    m_lookup->setSingleShot(true);
    m_lookup->setInterval(300);
    lay->addWidget(formLine(QStringLiteral("Description / Sub type"), {m_description}, this));

    m_brand = formField(QStringLiteral("Enter Brand Name (Optional)"), this);
    m_brand->setObjectName(QStringLiteral("brandField"));
    lay->addWidget(formLine(QStringLiteral("Brand"), {m_brand}, this));

    m_requirementFor = formField(QStringLiteral("Enter requirement for"), this);
    m_requirementFor->setObjectName(QStringLiteral("requirementForField"));
    m_selectSlab = framedButton(QStringLiteral("SELECT SLAB"), this);
    m_selectSlab->setObjectName(QStringLiteral("selectSlab"));
    m_selectSlab->setMinimumWidth(160);
    lay->addWidget(formLine(QStringLiteral("Requirement For"), {m_requirementFor, m_selectSlab}, this));

    m_date = new PickerField(QStringLiteral("Select Requirement Date"), false, this);
    m_date->setObjectName(QStringLiteral("dateField"));
    m_date->addAction(ui::icon(QStringLiteral("calendar"), Qt::black), QLineEdit::TrailingPosition);
    lay->addWidget(formLine(QStringLiteral("Requirement Date"), {m_date}, this));

    m_quantity = formField(QStringLiteral("Enter Quantity"), this);
    m_quantity->setObjectName(QStringLiteral("quantityField"));
    ui::keepPlaceholderWhole(m_quantity);
    // The hint only influences on-screen keyboards; the formatter on the next line is what applies
    // the limit of three decimals that the row's record expects.
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    ui::setInputFormatters(m_quantity, {new ui::DecimalTextInputFormatter(3)});
    m_unit = new PickerField(QStringLiteral("Select Unit Type"), true, this);
    m_unit->setObjectName(QStringLiteral("unitField"));
    m_unit->setFixedWidth(220);
    m_customUnit = framedButton(QStringLiteral("ADD CUSTOM UNIT"), this);
    m_customUnit->setObjectName(QStringLiteral("customUnit"));
    // Polishing first applies the style, so the size hint below is measured with the final font
    // and padding. A hint of 185 then gives a minimum width of 185, and one of 140 gives 160.
    m_customUnit->ensurePolished();
    m_customUnit->setMinimumWidth(qMax(160, m_customUnit->sizeHint().width()));
    // On a narrow window the unit and its button go under the quantity.
    lay->addWidget(formLine(QStringLiteral("Quantity"), {new ui::FoldingRow(m_quantity, {m_unit, m_customUnit}, this)}, this));

    m_unitPrice = formField(QStringLiteral("Enter Unit Price (Optional)"), this);
    m_unitPrice->setObjectName(QStringLiteral("unitPriceField"));
    m_unitPrice->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    ui::setInputFormatters(m_unitPrice, {new ui::DecimalTextInputFormatter(3)});
    lay->addWidget(formLine(QStringLiteral("Unit Price"), {m_unitPrice}, this));

    m_total = greyField(QStringLiteral("Total Price"), this);
    m_total->setObjectName(QStringLiteral("totalField"));
    lay->addWidget(formLine(QStringLiteral("Total Price"), {m_total}, this));
}

// The model is replaced even when no popup opens, so offeredSuggestions reports the latest list
// and an earlier one never lingers.
void PurchaseRowCard::offerSuggestions(const QStringList &suggestions)
{
    m_suggestions->setStringList(suggestions);
    if (suggestions.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    // An answer can arrive after the user has moved to another field; the popup must not open over
    // the form then.
    if (m_description->hasFocus())
        m_completer->complete();
}

QStringList PurchaseRowCard::offeredSuggestions() const { return m_suggestions->stringList(); }

// Since the field emits no textChanged, whatever depends on the new text, such as a total, has to
// be updated by the caller.
void PurchaseRowCard::showText(QLineEdit *field, const QString &text)
{
    // Setting an equal text again would still move the cursor to the end and drop the selection
    // and undo history.
    if (field->text() == text)
        return;
    // Blocks the field's signals until the function returns, then restores their previous state.
    const QSignalBlocker block(field);
    field->setText(text);
}

} // namespace orvane::purchase

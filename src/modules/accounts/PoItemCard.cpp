/*
 * Builds one material row as a column of captioned lines and hands its inputs out through getters.
 * The card connects no signals itself: the owner listens to the fields, starts the lookup timer
 * and writes values back with showText and showPicked. Picker boxes are push buttons that carry
 * their value in dynamic properties, so their text has to go through showPicked and pickedText.
 * Suggestions travel from the owner through offerSuggestions into the model behind the
 * description's completer.
 */
#include "modules/accounts/PoItemCard.h"

#include "ui/Marks.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::accounts {

namespace {

// One look for the text inputs, with its own colours for the disabled state, which is what a
// locked card shows on the fields it turns off.
ui::Look itemFieldLook()
{
    return ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::SoftOutline).radius(6).padding(0, 10).font(15)
        .fill(ui::Role::Surface).ink(ui::Role::Ink)
        .on(QStringLiteral(":disabled"), ui::Look().ink(ui::Role::SecondaryInk).fill(ui::Role::SoftTint));
}

QLineEdit *itemLineEdit(const QString &hint, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setPlaceholderText(hint);
    e->setFixedHeight(45);
    ui::setLook(e, itemFieldLook());
    return e;
}

QPushButton *itemPickerBox(const QString &hint, bool dropDown, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    // The hint has to be stored before the showPicked call at the end, which reads it back as the
    // caption of an empty box.
    b->setProperty("hint", hint);
    b->setFixedHeight(45);
    b->setCursor(Qt::PointingHandCursor);
    // Drawn as a read-only field: the kit's outlined shape, its caption the value or the hint.
    ui::setLook(b, ui::OutlinedButton::look(ui::ButtonShape()
                                                .corners(6)
                                                .padEach(0, dropDown ? 28 : 10, 0, 10)
                                                .caption(15)
                                                .alignLeft()
                                                .outlined(ui::Role::SoftOutline)
                                                .whenProperty(QStringLiteral("empty"), std::nullopt, ui::Role::FaintInk)
                                                .whenDisabled(std::nullopt, ui::Role::SecondaryInk, ui::Role::SoftOutline),
                                            ui::Role::ReadOnlyFill, ui::Role::Ink));
    // The arrow is a separate label laid over the button's right end; the wider padding of 28
    // instead of 10 keeps a long caption from running under it.
    if (dropDown) {
        auto *arrow = new QLabel(QStringLiteral("\u25BE"), b);
        ui::setLook(arrow, ui::Look().ink(ui::Role::DarkInk).font(16).clear().noBorder());
        auto *l = new QHBoxLayout(b);
        l->setContentsMargins(0, 0, 10, 0);
        l->addStretch();
        l->addWidget(arrow);
    }
    // Starts the box as empty, so that the hint and both properties are in place before the owner
    // sets a value.
    PoItemCard::showPicked(b, QString());
    return b;
}

// Adding the input to the layout makes the new row its parent, whatever parent it was created
// with. The input takes the spare width; the optional second widget keeps its own size.
QWidget *itemLine(const QString &label, QWidget *input, QWidget *parent, QWidget *second = nullptr)
{
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    ui::AppText::Style s;
    s.fontSize = 15;
    s.weight = 600;
    auto *caption = new ui::AppText(label, s, row);
    caption->setFixedSize(230, 40);
    l->addWidget(caption);
    l->addWidget(input, 1);
    if (second)
        l->addWidget(second);
    return row;
}

} // namespace

PoItemCard::PoItemCard(bool first, bool locked, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PoItemCard"));
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("PoItemCard"), ui::CardFrame::Shape().outlined(ui::Role::Outline)));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(14, 10, 14, 14);
    lay->setSpacing(8);
    // The first card gets no close button and m_remove stays null, so callers must test
    // removeButton() before they connect to it.
    if (!first) {
        auto *top = new QHBoxLayout;
        top->addStretch();
        m_remove = new QToolButton(this);
        m_remove->setObjectName(QStringLiteral("removeRow"));
        m_remove->setToolTip(QStringLiteral("Remove"));
        m_remove->setIcon(QIcon(ui::picturePixmap(ui::Pictures::remove(), 24)));
        m_remove->setIconSize(QSize(24, 24));
        m_remove->setAutoRaise(true);
        m_remove->setCursor(Qt::PointingHandCursor);
        top->addWidget(m_remove);
        lay->addLayout(top);
    }
    m_type = itemPickerBox(QStringLiteral("Select Requirement Type"), true, this);
    lay->addWidget(itemLine(QStringLiteral("Requirement Type"), m_type, this));

    m_description = itemLineEdit(QStringLiteral("Enter Description"), this);
    m_suggestions = new QStringListModel(this);
    m_completer = new QCompleter(m_suggestions, this);
    // Unfiltered, because the owner decides which suggestions fit; the completer shows the whole
    // list even where an entry does not begin with the typed text.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_description->setCompleter(m_completer);
    // Only set up here, not started. Starting a running timer begins its 1000 ms anew, so an owner
    // that restarts it at each key gets one timeout after a second's pause.
    m_lookup = new QTimer(this);
    m_lookup->setSingleShot(true);
    m_lookup->setInterval(1000);
    lay->addWidget(itemLine(QStringLiteral("Description / Sub type"), m_description, this));

    m_brand = itemLineEdit(QStringLiteral("Enter Brand Name"), this);
    lay->addWidget(itemLine(QStringLiteral("Brand"), m_brand, this));

    m_requirementFor = itemLineEdit(QStringLiteral("Enter requirement for"), this);
    m_selectSlab = new ui::PrimaryButton(QStringLiteral("SELECT SLAB"), this, {},
                                         ui::ButtonShape()
                                             .sized(120, 45)
                                             .corners(ui::Theme::Metric::SmallButtonRadius)
                                             .pad(0, 0)
                                             .caption(13, ui::Theme::Weight::Bold));
    lay->addWidget(itemLine(QStringLiteral("Requirement For"), m_requirementFor, this, m_selectSlab));

    m_date = itemPickerBox(QStringLiteral("Select Requirement Date"), false, this);
    lay->addWidget(itemLine(QStringLiteral("Requirement Date"), m_date, this));

    // itemLine takes a single input, so quantity, unit and clear button are first joined in a
    // widget of their own. Quantity and unit share the width equally.
    auto *quantityRow = new QWidget(this);
    auto *ql = new QHBoxLayout(quantityRow);
    ql->setContentsMargins(0, 0, 0, 0);
    ql->setSpacing(8);
    m_quantity = itemLineEdit(QStringLiteral("Enter Quantity"), quantityRow);
    m_unit = itemPickerBox(QStringLiteral("Select Unit Type"), true, quantityRow);
    m_unitClear = new QToolButton(quantityRow);
    m_unitClear->setObjectName(QStringLiteral("clearUnit"));
    m_unitClear->setText(QStringLiteral("\u2715"));
    m_unitClear->setToolTip(QStringLiteral("Clear unit"));
    m_unitClear->setAutoRaise(true);
    ql->addWidget(m_quantity, 1);
    ql->addWidget(m_unit, 1);
    ql->addWidget(m_unitClear);
    lay->addWidget(itemLine(QStringLiteral("Quantity"), quantityRow, this));

    m_unitPrice = itemLineEdit(QStringLiteral("Enter Unit Price (Optional)"), this);
    lay->addWidget(itemLine(QStringLiteral("Unit Price"), m_unitPrice, this));

    m_total = itemLineEdit(QStringLiteral("Total Price"), this);
    // Read-only rather than disabled: the total can still be selected and copied, and the second
    // look only replaces the fill of the common one.
    m_total->setReadOnly(true);
    ui::setLook(m_total, {itemFieldLook(), ui::Look(QStringLiteral("QLineEdit")).fill(ui::Role::ReadOnlyFill)});
    lay->addWidget(itemLine(QStringLiteral("Total Price"), m_total, this));

    // The casts give the braced list one element type, which the loop needs. Requirement type,
    // brand, date and the slab and close buttons are not in the list, so locking leaves them
    // enabled here.
    for (QWidget *w : {static_cast<QWidget *>(m_description), static_cast<QWidget *>(m_requirementFor),
                       static_cast<QWidget *>(m_quantity), static_cast<QWidget *>(m_unit), static_cast<QWidget *>(m_unitClear),
                       static_cast<QWidget *>(m_unitPrice)})
        w->setEnabled(!locked);
}

QStringList PoItemCard::offeredSuggestions() const { return m_suggestions->stringList(); }

void PoItemCard::offerSuggestions(const QStringList &suggestions)
{
    // The model is replaced even when the popup stays shut, so an empty list clears old
    // suggestions. The popup opens only while the description still has the focus; otherwise a
    // late answer would pop up over another field.
    m_suggestions->setStringList(suggestions);
    if (m_description->hasFocus() && !suggestions.isEmpty())
        m_completer->complete();
}

void PoItemCard::showPicked(QPushButton *box, const QString &text)
{
    // The value is kept apart from the caption, so pickedText returns an empty text for an unset
    // box and not its hint.
    box->setProperty("picked", text);
    box->setProperty("empty", text.isEmpty());
    box->setText(text.isEmpty() ? box->property("hint").toString() : text);
    // A style sheet does not notice a changed property by itself; without this the box would keep
    // the ink of its previous empty or filled state.
    box->style()->unpolish(box);
    box->style()->polish(box);
}

QString PoItemCard::pickedText(const QPushButton *box) { return box->property("picked").toString(); }

void PoItemCard::showText(QLineEdit *field, const QString &text)
{
    // Setting an equal text would still move the cursor to the end, which would disturb someone
    // typing in the middle while the row's value is written back. setText emits textChanged but
    // not textEdited, so only handlers of the latter can tell typing from this.
    if (field->text() == text)
        return;
    field->setText(text);
    field->setCursorPosition(int(text.size()));
}

} // namespace orvane::accounts

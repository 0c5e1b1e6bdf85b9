/*
 * Lays out two cards of captioned form lines for a challan: one that displays a record and one for
 * typing a new entry. The display card builds its read-only controls once and keeps them in a map
 * under their captions; setChallan() refills them and valueOf() reads them back by the same
 * captions. The entry card only arranges its inputs and buttons and gives them object names.
 * Filling its pickers and reacting to its buttons is not done here.
 */
#include "modules/purchase/ChallanCards.h"

#include "modules/purchase/PurchaseWidgets.h"
#include "ui/InputFormatters.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::purchase {

namespace {
ui::CardFrame::Shape challanCardShape() { return ui::CardFrame::Shape().outlined(ui::Role::LedgerRowBorder); }

// A rounded choice chip: grey, outlined, 34 high and as wide as its caption.
QPushButton *chip(const QString &text, QWidget *parent)
{
    return new ui::OutlinedButton(text, parent, {},
                                  ui::ButtonShape()
                                      .tall(34)
                                      .plainWidth()
                                      .corners(17)
                                      .pad(0, 14)
                                      .caption(14)
                                      .inked(ui::Role::Ink)
                                      .outlined(ui::Role::Outline)
                                      .hover(ui::Role::ChipHover)
                                      .whenDisabled(ui::Role::SoftTint, ui::Role::ChipDisabledInk, ui::Role::ChipDisabledOutline),
                                  ui::Role::ChipFill);
}

// Serves both cards: the entry card leaves the box editable, while the display card makes it
// read-only, for which the look below has colours of its own.
QPlainTextEdit *remarkBox(const QString &hint, int lines, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setPlaceholderText(hint);
    // Tab moves on to the next control instead of typing a tab character, so the form can be
    // walked by keyboard.
    box->setTabChangesFocus(true);
    QFont f(ui::appFontFamily());
    f.setPixelSize(15);
    box->setFont(f);
    // Measured with the same font the box uses, so exactly the wanted number of lines decides the
    // height: a line spacing of 20 and 4 lines give 20 * 4 + 18 = 98 px.
    box->setFixedHeight(QFontMetrics(f).lineSpacing() * lines + 18);
    ui::setLook(box, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::Outline).radius(6).padding(4).fill(ui::Role::Surface)
                        .on(QStringLiteral(":focus"), ui::Look().border(2, ui::Role::Primary))
                        .on(QStringLiteral("[readOnly=\"true\"]"), ui::Look().fill(ui::Role::ReadOnlyFill).ink(ui::Role::ReadOnlyInk)
                                                                       .borderColor(ui::Role::ReadOnlyOutline)));
    return box;
}
} // namespace

namespace {
// This list sets the order of the rows, the keys of m_values and, by position, which value
// setChallan() puts where. A label added, removed or moved here needs the same change in the
// values list there, or the texts land in the wrong rows. The constructor also compares against
// "Remark" and "Quantity" by spelling.
const QStringList kChallanLabels = {QStringLiteral("Grade"),        QStringLiteral("Quantity"),     QStringLiteral("Vehicle No."),
                                    QStringLiteral("Challan No."),  QStringLiteral("Delivery On."), QStringLiteral("Stock Out"),
                                    QStringLiteral("Handover To"),  QStringLiteral("Work Order No."), QStringLiteral("Remark")};
} // namespace

ChallanCard::ChallanCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("challanCard"));
    setAttribute(Qt::WA_StyledBackground);
    // The name passed to the look repeats the object name set above; the two must stay equal for
    // the frame to apply.
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("challanCard"), challanCardShape()));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(18, 10, 18, 14);
    lay->setSpacing(8);
    m_edited = ui::plainLabel(QString(), this);
    m_edited->setObjectName(QStringLiteral("editedBy"));
    m_edited->setAlignment(Qt::AlignRight);
    ui::setLook(m_edited, ui::Look().ink(ui::Role::MutedInk).font(14));
    // A hidden widget takes no room in the layout, so the card starts directly with its first row
    // until a record names an editor.
    m_edited->setVisible(false);
    lay->addWidget(m_edited);

    // Every label gets one control that is stored in m_values: a text box for the remark, a line
    // field for the rest. The quantity row also carries the unit, which stays out of the map, so
    // valueOf("Quantity") returns the amount without it.
    for (const QString &label : kChallanLabels) {
        QList<QWidget *> controls;
        if (label == QLatin1String("Remark")) {
            QPlainTextEdit *box = remarkBox(QString(), 4, this);
            box->setReadOnly(true);
            controls << box;
            m_values.insert(label, box);
        } else {
            QLineEdit *field = greyField(QString(), this);
            controls << field;
            m_values.insert(label, field);
            if (label == QLatin1String("Quantity")) {
                ui::AppText::Style us;
                us.fontSize = 15;
                m_unit = new ui::AppText(QString(), us, this);
                m_unit->setObjectName(QStringLiteral("challanUnit"));
                m_unit->setMinimumWidth(120);
                controls << m_unit;
            }
        }
        lay->addWidget(formLine(label, controls, this, 150));
    }
}

// Delegates first, so all controls exist before setChallan() writes to them.
ChallanCard::ChallanCard(const ChalanDetail &challan, QWidget *parent) : ChallanCard(parent) { setChallan(challan); }

// Can be called again with another record: each control is written every time, and a missing value
// becomes an empty text, so nothing of the previous record remains.
void ChallanCard::setChallan(const ChalanDetail &c)
{
    const QString edited = c.edited_name.value_or(QString());
    // An editor called "Site Office" gives "(Edited By- Site Office)". A missing or empty name
    // clears the text and hides the line, without leaving empty brackets.
    m_edited->setText(edited.isEmpty() ? QString() : QStringLiteral("(Edited By- ") + edited + QStringLiteral(")"));
    m_edited->setVisible(!edited.isEmpty());
    const QString type = c.stock_consume_type.value_or(QString());
    const QString company = c.company_name.value_or(QString());
    // The entries follow kChallanLabels one by one. The company name lands in one row at most:
    // type "1" puts it in "Stock Out", type "0" in "Handover To", and with another or missing type
    // both rows stay empty.
    const QStringList values = {c.grad_name.value_or(QString()),
                                c.chalan_quantity.value_or(QString()),
                                c.chalan_type.value_or(QString()),
                                c.challan_no.value_or(QString()),
                                c.delivery_date.value_or(QString()),
                                type == QLatin1String("1") ? company : QString(),
                                type == QLatin1String("0") ? company : QString(),
                                c.work_order_number.value_or(QString()),
                                c.stock_remark.value_or(QString())};
    for (int i = 0; i < kChallanLabels.size(); ++i) {
        QWidget *w = m_values.value(kChallanLabels.at(i));
        // The map holds plain widgets, so the cast finds out which kind this row has and which
        // setter fits.
        if (auto *f = qobject_cast<QLineEdit *>(w)) {
            f->setText(values.at(i));
        } else if (auto *b = qobject_cast<QPlainTextEdit *>(w)) {
            b->setPlainText(values.at(i));
        }
    }
    // Written on its own because the unit label is not in m_values.
    m_unit->setText(c.casting_unit_name.value_or(QString()));
}

// Takes a caption exactly as in kChallanLabels, for example "Delivery On." with its full stop. An
// unknown one looks up a null pointer, both casts fail and the result is an empty text.
QString ChallanCard::valueOf(const QString &label) const
{
    QWidget *w = m_values.value(label);
    if (auto *f = qobject_cast<QLineEdit *>(w))
        return f->text();
    if (auto *b = qobject_cast<QPlainTextEdit *>(w))
        return b->toPlainText();
    return QString();
}

// isVisibleTo() asks whether the line would show if the card did. The result is therefore right
// even before the card is on screen, where isVisible() would still say no.
QString ChallanCard::editedLine() const { return m_edited->isVisibleTo(this) ? m_edited->text() : QString(); }

// The outer frame has no border of its own. It stacks the outlined box with the form lines above
// the two buttons, which therefore sit outside the outline.
ChallanEntryCard::ChallanEntryCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("challanEntryCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(12);
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("challanEntryBox"));
    card->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("challanEntryBox"), ui::CardFrame::Shape().outlined(ui::Role::Primary, 1.5)));
    auto *lay = new QVBoxLayout(card);
    lay->setContentsMargins(18, 14, 18, 14);
    lay->setSpacing(10);

    m_grade = new PickerField(QStringLiteral("Select Grade"), true, card);
    m_grade->setObjectName(QStringLiteral("gradeField"));
    lay->addWidget(formLine(QStringLiteral("Grade"), {m_grade}, card, 150));

    m_quantity = formField(QStringLiteral("Enter Quantity"), card);
    m_quantity->setObjectName(QStringLiteral("challanQuantity"));
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The input hint only steers on-screen keyboards and does not filter a hardware one, so the
    // formatter is needed as well.
    ui::setInputFormatters(m_quantity, {new ui::DecimalTextInputFormatter(3)});
    ui::AppText::Style rs;
    rs.fontSize = 15;
    rs.weight = 600;
    m_remaining = new ui::AppText(QString(), rs, card);
    m_remaining->setObjectName(QStringLiteral("remainingText"));
    // The label starts empty; the minimum width reserves its place beside the quantity field from
    // the start.
    m_remaining->setMinimumWidth(170);
    lay->addWidget(formLine(QStringLiteral("Quantity"), {m_quantity, m_remaining}, card, 150));

    m_vehicle = formField(QStringLiteral("Enter Vehicle No"), card);
    m_vehicle->setObjectName(QStringLiteral("vehicleField"));
    m_sameVehicle = chip(QStringLiteral("Same Vehicle"), card);
    lay->addWidget(formLine(QStringLiteral("Vehicle No."), {m_vehicle, m_sameVehicle}, card, 150));

    m_challanNo = formField(QStringLiteral("Enter Challan No."), card);
    m_challanNo->setObjectName(QStringLiteral("challanNoField"));
    m_sameChallan = chip(QStringLiteral("Same Challan"), card);
    lay->addWidget(formLine(QStringLiteral("Challan No."), {m_challanNo, m_sameChallan}, card, 150));

    m_date = new PickerField(QStringLiteral("Select Delivery Date"), false, card);
    m_date->setObjectName(QStringLiteral("deliveryDateField"));
    m_date->addAction(ui::icon(QStringLiteral("calendar"), Qt::black), QLineEdit::TrailingPosition);
    lay->addWidget(formLine(QStringLiteral("Delivery Date"), {m_date}, card, 150));

    m_stockOut = new PickerField(QStringLiteral("Select Contractor (Optional)"), true, card);
    m_stockOut->setObjectName(QStringLiteral("stockOutField"));
    lay->addWidget(formLine(QStringLiteral("Stock Out"), {m_stockOut}, card, 150));
    // Shares its placeholder with the stock-out picker above, so the object names are what tells
    // the two apart.
    m_handover = new PickerField(QStringLiteral("Select Contractor (Optional)"), true, card);
    m_handover->setObjectName(QStringLiteral("handoverField"));
    lay->addWidget(formLine(QStringLiteral("Handover To"), {m_handover}, card, 150));
    m_workOrder = new PickerField(QStringLiteral("Select Work Order No. (Optional)"), true, card);
    m_workOrder->setObjectName(QStringLiteral("workOrderField"));
    lay->addWidget(formLine(QStringLiteral("Work Order No."), {m_workOrder}, card, 150));

    m_remark = remarkBox(QStringLiteral("Enter Remark"), 4, card);
    m_remark->setObjectName(QStringLiteral("challanRemark"));
    lay->addWidget(formLine(QStringLiteral("Remark."), {m_remark}, card, 150));
    outer->addWidget(card);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    m_upload = new ui::BorderButton(QStringLiteral("UPLOAD CHALLAN"), this);
    m_upload->setObjectName(QStringLiteral("uploadChallan"));
    // The doubled ampersand shows as a single one, since Qt takes a lone one in a button text as a
    // shortcut marker. text() still returns both.
    m_addMore = new ui::SimpleButton(QStringLiteral("UPDATE && ADD MORE"), this);
    m_addMore->setObjectName(QStringLiteral("updateAddMore"));
    buttons->addWidget(m_upload, 1);
    buttons->addWidget(m_addMore, 1);
    outer->addLayout(buttons);
}

// Switches the "Same Challan" chip alone; the "Same Vehicle" chip and the challan number field
// keep their state.
void ChallanEntryCard::setSameChallanActive(bool active) { m_sameChallan->setEnabled(active); }

} // namespace orvane::purchase

/*
 * Provides two display widgets that create their texts once in the constructor and change them in
 * place afterwards. TwoTextRow lays out a label, a value and a note from the left and puts added
 * widgets at the right end. AmountBar keeps its cells, labels and amounts in three arrays that
 * share one index, and setCell() updates all three for that index.
 */
#include "modules/sales/PartnerRows.h"

#include "modules/sales/SalesCommon.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::sales {

TwoTextRow::TwoTextRow(const QString &label, const QString &subTitle, QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 10, 0, 0);
    h->setSpacing(0);
    auto *cell = new QWidget(this);
    // With a fixed width, the dashes and values of rows stacked under each other line up whatever
    // the length of their labels.
    cell->setFixedWidth(200);
    auto *cv = new QVBoxLayout(cell);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(1);
    m_label = salesText(label, 16, 400, Qt::black, cell, true);
    cv->addWidget(m_label);
    // No pointer to the subtitle is kept, so it can be given only here, not changed later.
    if (!subTitle.isEmpty())
        cv->addWidget(salesText(subTitle, 14, 400, ui::Theme::color(ui::Role::MutedInk), cell));
    h->addWidget(cell, 0, Qt::AlignVCenter);
    h->addSpacing(25);
    h->addWidget(salesText(QStringLiteral("-"), 16, 400, Qt::black, this), 0, Qt::AlignVCenter);
    h->addSpacing(35);
    m_value = salesText(QString(), 16, 500, Qt::black, this, true);
    h->addWidget(m_value, 0, Qt::AlignVCenter);
    h->addSpacing(10);
    m_note = salesText(QString(), 14, 400, ui::Theme::color(ui::Role::MutedInk), this);
    m_note->hide();
    h->addWidget(m_note, 0, Qt::AlignVCenter);
    // Must stay the last item the constructor adds: addTrailing() appends after it, which pushes
    // those widgets to the right end.
    h->addStretch(1);
}

void TwoTextRow::setLabel(const QString &label) { m_label->setText(label); }

// The style is read, changed in its colour alone and set again, so size and weight stay. A call
// without a colour turns an earlier coloured value black again.
void TwoTextRow::setValue(const QString &value, const QColor &colour)
{
    ui::AppText::Style s = m_value->style();
    s.color = colour;
    m_value->setStyle(s);
    m_value->setText(value);
}

void TwoTextRow::setNote(const QString &note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

QString TwoTextRow::value() const { return m_value->fullText(); }
// isHidden() reports the explicit hide of setNote(), so the note can be read even before the row
// is on screen, when isVisible() would still be false.
QString TwoTextRow::note() const { return m_note->isHidden() ? QString() : m_note->fullText(); }

QPushButton *TwoTextRow::addButton(const QString &caption)
{
    auto *b = outlineButton(caption, Qt::black, this, 14);
    // "Documents" gives the name "documentsButton"; a space inside a caption stays in the name.
    b->setObjectName(caption.toLower() + QStringLiteral("Button"));
    addTrailing(b);
    return b;
}

void TwoTextRow::addTrailing(QWidget *w)
{
    // The row becomes the owner, so the widget is deleted with it. The cast below relies on the
    // layout the constructor set.
    w->setParent(this);
    static_cast<QHBoxLayout *>(layout())->addWidget(w, 0, Qt::AlignVCenter);
}

AmountBar::AmountBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("amountBar"));
    // Without this attribute a QWidget subclass does not paint the background and border of its
    // style sheet. The cells need it too.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, {ui::Look(QStringLiteral("#amountBar")).border(QStringLiteral("top"), 1, ui::Role::Ink).fill(ui::Role::Surface),
                       ui::Look(QStringLiteral("#amountCell")).border(QStringLiteral("right"), 1, ui::Role::Ink),
                       ui::Look(QStringLiteral("#amountCell[highlighted=\"true\"]")).fill(ui::Role::Primary)});
    setFixedHeight(50);
    auto *h = new QHBoxLayout(this);
    // The 1 px at the top leaves the bar's border line uncovered by the cells.
    h->setContentsMargins(0, 1, 0, 0);
    h->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto *cell = new QWidget(this);
        cell->setObjectName(QStringLiteral("amountCell"));
        cell->setAttribute(Qt::WA_StyledBackground);
        auto *v = new QVBoxLayout(cell);
        v->setContentsMargins(4, 3, 4, 3);
        v->setSpacing(1);
        m_labels[i] = salesText(QString(), 13, 500, Qt::black, cell, false, Qt::AlignCenter);
        m_amounts[i] = salesText(QString(), 15, 700, Qt::black, cell, false, Qt::AlignCenter);
        v->addWidget(m_labels[i]);
        v->addWidget(m_amounts[i]);
        m_cells[i] = cell;
        h->addWidget(cell, 1);
    }
}

void AmountBar::setCell(int index, const QString &label, const QString &amount, const QColor &amountColour, bool highlighted)
{
    if (index < 0 || index > 2)
        return;
    // Qt does not apply a property selector anew when the property changes, so the cell is
    // unpolished and polished to gain or lose the highlighted fill.
    m_cells[index]->setProperty("highlighted", highlighted);
    m_cells[index]->style()->unpolish(m_cells[index]);
    m_cells[index]->style()->polish(m_cells[index]);
    ui::AppText::Style s = m_labels[index]->style();
    s.color = highlighted ? QColor(Qt::white) : QColor(Qt::black);
    m_labels[index]->setStyle(s);
    m_labels[index]->setText(label);
    ui::AppText::Style a = m_amounts[index]->style();
    // The highlight wins over the given colour: red with highlighted set shows a white label and a
    // white amount, red without it a black label and a red amount.
    a.color = highlighted ? QColor(Qt::white) : amountColour;
    m_amounts[index]->setStyle(a);
    m_amounts[index]->setText(amount);
}

// An index outside 0 to 2 gives an empty text here and false below, matching setCell(), which
// ignores it.
QString AmountBar::amount(int index) const { return index >= 0 && index < 3 ? m_amounts[index]->fullText() : QString(); }
bool AmountBar::isHighlighted(int index) const
{
    return index >= 0 && index < 3 && m_cells[index]->property("highlighted").toBool();
}

} // namespace orvane::sales

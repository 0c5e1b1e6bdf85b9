/*
 * Shows a small entry dialog whose text lives in a string of the caller. Each edit is written
 * through to that string, and ADD runs the caller's check first and hands the entry on only when
 * no refusal comes back. The dialog does not close itself after ADD; that is left to the caller's
 * function, which gets the dialog pointer for it.
 */
#include "LeadCustomDialog.h"
#include "ui/Look.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "ui/PlainText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::leads {

// `text` is read at once and written for as long as the dialog lives, so it must not be null and
// must outlive the dialog.
LeadCustomDialog *LeadCustomDialog::open(QWidget *context, QString *text, Check check, Add add)
{
    auto *d = new LeadCustomDialog(context, text, std::move(check), std::move(add));
    d->QDialog::open();
    return d;
}

LeadCustomDialog::LeadCustomDialog(QWidget *context, QString *text, Check check, Add add)
    : ui::OverlayDialog(context, QSize(440, 260)), m_text(text), m_check(std::move(check)),
      m_add(std::move(add))
{
    setObjectName(QStringLiteral("LeadCustomDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("customCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(card, ui::CardFrame::look(QStringLiteral("customCard"), ui::CardFrame::Shape().corners(0).noBorder()));
    card->setFixedWidth(400);
    // Only the width is set by hand; the height follows the layout, so the card grows by a line
    // when the error shows.
    card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCard(card);
    auto *cl = new QVBoxLayout(card);
    cl->setContentsMargins(0, 0, 0, 16);
    cl->setSpacing(10);
    auto *title = new QLabel(QStringLiteral("ADD CUSTOM"), card);
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(44);
    ui::setLook(title, ui::Look(QStringLiteral("QLabel")).fill(ui::Role::Primary).ink(ui::Role::OnPrimary).font(17, 600));
    cl->addWidget(title);
    m_field = new QLineEdit(card);
    m_field->setObjectName(QStringLiteral("customEntry"));
    m_field->setPlaceholderText(QStringLiteral("Please Enter Remark"));
    m_field->setFixedHeight(40);
    ui::setLook(m_field, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::Outline).radius(5).padding(0, 10).ink(ui::Role::Ink).fill(ui::Role::Surface));
    // Filled in before the connection below, so the first text is not written back to where it
    // came from.
    m_field->setText(*m_text);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &t) { *m_text = t; });
    m_error = ui::plainLabel(QString(), card);
    ui::setLook(m_error, ui::Look(QStringLiteral("QLabel")).ink(ui::Role::Danger).font(13));
    m_error->hide();
    auto *fieldBox = new QVBoxLayout;
    fieldBox->setContentsMargins(16, 6, 16, 0);
    fieldBox->addWidget(m_field);
    fieldBox->addWidget(m_error);
    cl->addLayout(fieldBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The caption doubles as the button's identity: press() compares against these same strings,
    // so a renamed button must be renamed there too.
    for (const QString caption : {QStringLiteral("CLOSE"), QStringLiteral("ADD")}) {
        auto *b = new ui::PrimaryButton(caption, card, [this, caption] { press(caption); },
                                        ui::ButtonShape().sized(120, 38).plainWidth().corners(4).pad(-1, -1)
                                            .caption(0, ui::Theme::Weight::SemiBold));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    cl->addLayout(buttons);
    outer->addWidget(card);
}

QString LeadCustomDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

// Returns whether the caption names a button, not whether the entry was accepted: a refused ADD
// still gives true.
bool LeadCustomDialog::press(const QString &caption)
{
    if (caption == QLatin1String("CLOSE")) {
        close();
        return true;
    }
    if (caption != QLatin1String("ADD"))
        return false;
    add();
    return true;
}

void LeadCustomDialog::add()
{
    const QString entry = m_field->text();
    // Without a check each entry counts as accepted, the empty one included.
    const QString refusal = m_check ? m_check(entry) : QString();
    m_error->setText(refusal);
    m_error->setVisible(!refusal.isEmpty());
    // Stays the last step, since the caller's function may close the dialog, which deletes itself
    // after closing.
    if (refusal.isEmpty() && m_add)
        m_add(this, entry);
}

} // namespace orvane::leads

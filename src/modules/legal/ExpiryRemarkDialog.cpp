/*
 * Collects a date and a remark in a card dialog and hands both to a callback. A tap on the field
 * or on its calendar icon goes to pickDate, and the answer returns through datePicked into m_date.
 * That member is what submit reads; the text in the field is for display. When the preset asks for
 * a date, both the button's state and submit itself hold the dialog back until there is one.
 */
#include "modules/legal/ExpiryRemarkDialog.h"

#include "modules/legal/LegalWidgets.h"
#include "modules/legal/PermissionRules.h"
#include "ui/DatePicker.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::legal {

namespace {
ui::CardDialog::Options expiryDialogOptions()
{
    ui::CardDialog::Options o = legalDialogOptions(QStringLiteral("Set Expiry Date & Remark"), true);
    o.bodyMargins = QMargins(30, 20, 30, 20);
    o.buttonMargins = QMargins(30, 10, 30, 24);
    return o;
}
} // namespace

ExpiryRemarkDialog::ExpiryRemarkDialog(QWidget *context, const Preset &preset, Submit submit)
    : ui::CardDialog(context, expiryDialogOptions()), m_date(preset.date),
      m_needsDate(preset.submitNeedsDate), m_onSubmit(std::move(submit))
{
    setObjectName(QStringLiteral("ExpiryRemarkDialog"));
    QVBoxLayout *v = body();
    v->addWidget(legalText(QStringLiteral("Expiry Date:"), 15, 600, Qt::black, card()));
    m_dateField = new QLineEdit(card());
    m_dateField->setObjectName(QStringLiteral("expiryDateField"));
    m_dateField->setReadOnly(true);
    m_dateField->setPlaceholderText(QStringLiteral("Select Start Date"));
    m_dateField->setText(preset.dateText);
    m_dateField->setCursor(Qt::PointingHandCursor);
    m_dateField->setFixedHeight(44);
    ui::setLook(m_dateField, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::SoftOutline).radius(6).padding(0, 10).font(15));
    auto *calendar = m_dateField->addAction(ui::icon(QStringLiteral("calendar"), ui::Theme::color(ui::Role::DarkInk)), QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, [this] { pickDate(); });
    // QLineEdit has no clicked signal, so taps on it are read from its mouse releases in
    // eventFilter. The calendar icon comes in through its action instead.
    m_dateField->installEventFilter(this);
    v->addWidget(m_dateField);

    v->addSpacing(6);
    v->addWidget(legalText(QStringLiteral("Add Remark:"), 15, 600, Qt::black, card()));
    m_remark = new QPlainTextEdit(card());
    m_remark->setObjectName(QStringLiteral("remarkField"));
    m_remark->setPlaceholderText(QStringLiteral("Please Enter Title"));
    m_remark->setPlainText(preset.remark);
    ui::setLook(m_remark, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::SoftOutline).radius(6).padding(6).font(15));
    // Room for six lines; more scroll.
    m_remark->setFixedHeight(m_remark->fontMetrics().lineSpacing() * 6 + 20);
    v->addWidget(m_remark);

    addButton(QStringLiteral("CLOSE"), [this] { finish(); });
    m_submit = addButton(QStringLiteral("SUBMIT"), [this] { this->submit(); });
    m_submit->setObjectName(QStringLiteral("expirySubmit"));
    // Goes by the preset's date, not its text: a field that shows text but has no date still
    // leaves SUBMIT disabled when a date is needed.
    m_submit->setEnabled(!m_needsDate || m_date.has_value());
}

bool ExpiryRemarkDialog::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == m_dateField && ev->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(ev)->button() == Qt::LeftButton) {
        pickDate();
        return true;
    }
    return ui::CardDialog::eventFilter(obj, ev);
}

ui::AutoFormatDatePickerDialog *ExpiryRemarkDialog::pickDate()
{
    const QDate initial = m_date.value_or(QDate::currentDate());
    // The guarded pointer drops an answer that arrives after this dialog is gone. An empty answer
    // keeps the date chosen before.
    QPointer<ExpiryRemarkDialog> self(this);
    return ui::showAutoFormatDatePicker(this, QDate(2000, 1, 1), initial, QDate(2101, 1, 1), [self](std::optional<QDate> picked) {
        if (self && picked)
            self->datePicked(*picked);
    });
}

void ExpiryRemarkDialog::datePicked(const QDate &date)
{
    // Picking the date already held changes nothing, so a preset text such as 05-03-2026 stays in
    // that form and does not turn into 2026/3/5.
    if (m_date == date)
        return;
    m_date = date;
    m_dateField->setText(expiryFieldText(date));
    m_submit->setEnabled(true);
}

void ExpiryRemarkDialog::submit()
{
    // submit is public and can be called without the button, so the date rule is checked again
    // here, and a finished dialog does not submit twice.
    if (finished() || (m_needsDate && !m_date))
        return;
    // Everything the callback needs is copied before finish(), so no member is touched after the
    // dialog has closed.
    const std::optional<QDate> date = m_date;
    const QString remark = m_remark->toPlainText();
    Submit onSubmit = m_onSubmit;
    finish();
    if (onSubmit)
        onSubmit(date, remark);
}

} // namespace orvane::legal

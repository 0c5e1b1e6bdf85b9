/*
 * Collects two dates and a remark and passes them to the Submit callback. A click on a date field
 * or its calendar icon opens a picker; the answer goes to initiatedPicked or notifyPicked, which
 * update the stored date, the shown text and the error label together. submit() shows an error
 * under each empty field, or closes the dialog and then calls the callback. Sending the values is
 * left to that callback.
 */
#include "modules/legal/NotifyDateDialog.h"

#include "core/Format.h"
#include "modules/legal/LegalWidgets.h"
#include "ui/DatePicker.h"
#include "ui/PlainText.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::legal {

namespace {
QString shownDate(const QDate &d) { return englishDate(d, QStringLiteral("dd/MM/yyyy")); }

ui::CardDialog::Options notifyDialogOptions()
{
    ui::CardDialog::Options o = legalDialogOptions(QStringLiteral("Set Notify Date & Remark"), true);
    o.width = 580;
    o.bodyMargins = QMargins(30, 20, 30, 12);
    o.bodySpacing = 6;
    o.buttonMargins = QMargins(30, 6, 30, 24);
    return o;
}
} // namespace

NotifyDateDialog::NotifyDateDialog(QWidget *context, Submit submit)
    : ui::CardDialog(context, notifyDialogOptions()), m_onSubmit(std::move(submit))
{
    setObjectName(QStringLiteral("NotifyDateDialog"));
    QVBoxLayout *v = body();

    v->addWidget(legalText(QStringLiteral("Initiated Date"), 15, 600, Qt::black, card()));
    m_initiatedField = dateField(QStringLiteral("Select Initiated Date"));
    m_initiatedField->setObjectName(QStringLiteral("initiatedDateField"));
    v->addWidget(m_initiatedField);
    m_initiatedError = errorLabel();
    v->addWidget(m_initiatedError);

    v->addWidget(legalText(QStringLiteral("Notify Date"), 15, 600, Qt::black, card()));
    m_notifyField = dateField(QStringLiteral("Select Notify Date"));
    m_notifyField->setObjectName(QStringLiteral("notifyDateField"));
    v->addWidget(m_notifyField);
    m_notifyError = errorLabel();
    v->addWidget(m_notifyError);

    v->addWidget(legalText(QStringLiteral("Add Remark"), 15, 600, Qt::black, card()));
    m_remark = new QPlainTextEdit(card());
    m_remark->setObjectName(QStringLiteral("legalRemarkField"));
    m_remark->setPlaceholderText(QStringLiteral("Add Remark"));
    ui::setLook(m_remark, ui::Look(QStringLiteral("QPlainTextEdit")).border(1, ui::Role::SoftOutline).radius(6).padding(6).font(15));
    // Room for four lines plus 20 px: with a line spacing of 18 the field is 92 high. A longer
    // remark scrolls and is still handed over in full.
    m_remark->setFixedHeight(m_remark->fontMetrics().lineSpacing() * 4 + 20);
    v->addWidget(m_remark);

    addButton(QStringLiteral("CLOSE"), [this] { finish(); });
    // Written with this-> because the constructor's parameter submit hides the method of the same
    // name.
    addButton(QStringLiteral("Submit"), [this] { this->submit(); })->setObjectName(QStringLiteral("notifySubmit"));
}

QLineEdit *NotifyDateDialog::dateField(const QString &hint)
{
    auto *f = new QLineEdit(card());
    // Typing is blocked so that the text comes from a picked date and stays in step with
    // m_initiated or m_notify.
    f->setReadOnly(true);
    f->setPlaceholderText(hint);
    f->setCursor(Qt::PointingHandCursor);
    f->setFixedHeight(44);
    ui::setLook(f, ui::Look(QStringLiteral("QLineEdit")).border(1, ui::Role::SoftOutline).radius(6).padding(0, 10).font(15));
    auto *calendar = f->addAction(ui::icon(QStringLiteral("calendar"), ui::Theme::color(ui::Role::DarkInk)), QLineEdit::TrailingPosition);
    // The field is compared when the icon is pressed, not while connecting: dateField() runs
    // before its result is stored in m_initiatedField or m_notifyField.
    connect(calendar, &QAction::triggered, this, [this, f] {
        if (f == m_initiatedField)
            pickInitiated();
        else
            pickNotify();
    });
    // A line edit has no clicked signal, so its mouse releases are caught in eventFilter().
    f->installEventFilter(this);
    return f;
}

QLabel *NotifyDateDialog::errorLabel()
{
    auto *l = ui::plainLabel(QString(), card());
    ui::setLook(l, ui::Look().ink(ui::Role::LegalAlert).font(13));
    l->hide();
    return l;
}

// isHidden() reads the label's own hidden flag, so the result is right even before the dialog is
// on screen, where isVisible() would be false.
QString NotifyDateDialog::initiatedError() const { return m_initiatedError->isHidden() ? QString() : m_initiatedError->text(); }
QString NotifyDateDialog::notifyError() const { return m_notifyError->isHidden() ? QString() : m_notifyError->text(); }

bool NotifyDateDialog::eventFilter(QObject *obj, QEvent *ev)
{
    if ((obj == m_initiatedField || obj == m_notifyField) && ev->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(ev)->button() == Qt::LeftButton) {
        if (obj == m_initiatedField)
            pickInitiated();
        else
            pickNotify();
        // The release is consumed here, so the line edit does not handle it as well.
        return true;
    }
    return ui::CardDialog::eventFilter(obj, ev);
}

ui::AutoFormatDatePickerDialog *NotifyDateDialog::pickInitiated()
{
    // The range runs from 1 January 2000 to today. The picker starts at the date already chosen
    // or, the first time, at today.
    const QDate today = QDate::currentDate();
    QPointer<NotifyDateDialog> self(this);
    return ui::showAutoFormatDatePicker(this, QDate(2000, 1, 1), m_initiated.value_or(today), today,
                                        [self](std::optional<QDate> d) {
                                            // The answer may come after this dialog is gone, or
                                            // without a date; in both cases nothing is changed.
                                            if (self && d)
                                                self->initiatedPicked(*d);
                                        });
}

ui::AutoFormatDatePickerDialog *NotifyDateDialog::pickNotify()
{
    // The opposite range to pickInitiated: today is the earliest date and 1 January 2101 the
    // latest.
    const QDate today = QDate::currentDate();
    QPointer<NotifyDateDialog> self(this);
    return ui::showAutoFormatDatePicker(this, today, m_notify.value_or(today), QDate(2101, 1, 1), [self](std::optional<QDate> d) {
        if (self && d)
            self->notifyPicked(*d);
    });
}

void NotifyDateDialog::initiatedPicked(const QDate &date)
{
    // An unset optional never equals a date, so the first pick always goes through.
    if (m_initiated == date)
        return;
    m_initiated = date;
    m_initiatedField->setText(shownDate(date));
    m_initiatedError->hide();
}

void NotifyDateDialog::notifyPicked(const QDate &date)
{
    m_notify = date;
    m_notifyField->setText(shownDate(date));
    m_notifyError->hide();
}

bool NotifyDateDialog::submit()
{
    // A second press after closing must not hand the values over twice.
    if (finished())
        return false;
    // Both fields are checked on each call, so one press marks both when both are empty, and a
    // field that has since been filled loses its error.
    m_initiatedError->setText(QStringLiteral("(Initiated Date Cannot Be Empty)"));
    m_initiatedError->setVisible(m_initiatedField->text().isEmpty());
    m_notifyError->setText(QStringLiteral("(Notify Date Cannot Be Empty)"));
    m_notifyError->setVisible(m_notifyField->text().isEmpty());
    if (!m_initiated || !m_notify)
        return false;
    const QDate initiated = *m_initiated;
    const QDate notify = *m_notify;
    const QString remark = m_remark->toPlainText();
    // The callback is copied like the values above, so nothing is read from the dialog's members
    // once finish() has closed it.
    Submit onSubmit = m_onSubmit;
    finish();
    if (onSubmit)
        onSubmit(initiated, notify, remark);
    return true;
}

} // namespace orvane::legal

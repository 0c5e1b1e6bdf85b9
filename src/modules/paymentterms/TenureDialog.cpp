#include "modules/paymentterms/TenureDialog.h"

#include "modules/paymentterms/LeaseSchedule.h"
#include "ui/PlainText.h"
#include "ui/SalesDialog.h"
#include "ui/CalendarDateDialog.h"
#include "ui/kit/Kit.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::paymentterms {

namespace {

QString tenureDateText(const std::optional<QDate> &d)
{
    return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Select Date");
}

QString unitStyle(bool chosen)
{
    return chosen ? QStringLiteral("QPushButton{background:#000;color:#fff;border:1px solid #000;border-radius:5px;padding:6px 16px;font-weight:600;}")
                  : QStringLiteral("QPushButton{background:#fff;color:#000;border:1px solid #000;border-radius:5px;padding:6px 16px;font-weight:600;}");
}

class TenureTap : public QObject {
public:
    TenureTap(QObject *parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            m_f();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_f;
};

} // namespace

TenureDialog *TenureDialog::open(QWidget *context, const QString &selectedTenure, const std::optional<QDate> &startDate,
                                 const QMap<int, QString> &increments, const QString &durationUnit, OnSave onSave)
{
    auto *body = new TenureDialog(selectedTenure, startDate, increments, durationUnit, std::move(onSave));
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Set Tenure Details");
    o.closeOnOutsideTap = true;
    o.width = 480;
    o.objectName = QStringLiteral("TenureDialog");
    body->m_dialog = ui::SalesDialog::open(context, o, body);
    QPointer<TenureDialog> self(body);
    body->m_dialog->addButton(QStringLiteral("Cancel"), {});
    body->m_dialog->addButton(QStringLiteral("Save"), [self] {
        if (self)
            self->save();
    }, false);
    return body;
}

TenureDialog::TenureDialog(const QString &selectedTenure, const std::optional<QDate> &startDate,
                           const QMap<int, QString> &increments, const QString &durationUnit, OnSave onSave)
    : m_start(startDate), m_unit(durationUnit), m_onSave(std::move(onSave))
{
    bool ok = false;
    m_years = selectedTenure.trimmed().toInt(&ok);
    if (!ok || m_years < 1)
        m_years = 1;
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(20, 14, 20, 6);
    v->setSpacing(10);
    auto bold = [this](const QString &t) { return new ui::AppText(t, ui::AppText::Style{15, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, 600}, this); };
    v->addWidget(bold(QStringLiteral("Selected Lease Year : ") + QString::number(m_years) + (m_years == 1 ? QStringLiteral(" Year") : QStringLiteral(" Years"))));

    auto *dates = new QGridLayout;
    dates->addWidget(bold(QStringLiteral("Start Date :")), 0, 0);
    m_startLabel = ui::plainLabel(QString(), this);
    m_startLabel->setObjectName(QStringLiteral("startDate"));
    m_startLabel->setCursor(Qt::PointingHandCursor);
    m_startLabel->installEventFilter(new TenureTap(m_startLabel, [this] { pickStartDate(); }));
    dates->addWidget(m_startLabel, 0, 1);
    dates->addWidget(bold(QStringLiteral("End Date :")), 1, 0);
    m_endLabel = ui::plainLabel(QString(), this);
    m_endLabel->setObjectName(QStringLiteral("endDate"));
    dates->addWidget(m_endLabel, 1, 1);
    dates->setColumnStretch(1, 1);
    v->addLayout(dates);

    v->addWidget(bold(QStringLiteral("Increments (Year - %):")));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(m_years > 1 ? std::min(180, 40 * (m_years - 1)) : 8);
    auto *rows = new QWidget(scroll);
    auto *rl = new QGridLayout(rows);
    rl->setContentsMargins(0, 0, 8, 0);
    for (int y = 2; y <= m_years; ++y) {
        auto *label = new QLabel(tenureOrdinal(y) + QStringLiteral(" Year"), rows);
        auto *field = new QLineEdit(rows);
        field->setPlaceholderText(QStringLiteral("%"));
        field->setText(increments.value(y));
        field->setFixedWidth(120);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(field, &QLineEdit::textChanged, field, [field](const QString &t) {
            const QString kept = leadingDecimal(t);
            if (kept != t) {
                const int cursor = std::min(field->cursorPosition(), int(kept.size()));
                field->setText(kept);
                field->setCursorPosition(cursor);
            }
        });
        rl->addWidget(label, y - 2, 0);
        rl->addWidget(field, y - 2, 1);
        m_fields.insert(y, field);
        m_labels.insert(y, label);
    }
    rl->setColumnStretch(2, 1);
    rl->setRowStretch(m_years, 1); // the rows stand at the top
    scroll->setWidget(rows);
    v->addWidget(scroll);

    auto *units = new QHBoxLayout;
    units->addWidget(bold(QStringLiteral("Duration :")));
    m_monthly = new QPushButton(QStringLiteral("Monthly"), this);
    m_yearly = new QPushButton(QStringLiteral("Yearly"), this);
    connect(m_monthly, &QPushButton::clicked, this, [this] { chooseUnit(QStringLiteral("Monthly")); });
    connect(m_yearly, &QPushButton::clicked, this, [this] { chooseUnit(QStringLiteral("Yearly")); });
    units->addWidget(m_monthly);
    units->addWidget(m_yearly);
    units->addStretch(1);
    v->addLayout(units);
    refresh();
}

std::optional<QDate> TenureDialog::endDate() const
{
    if (!m_start)
        return std::nullopt;
    return addLeaseYears(*m_start, m_years);
}

QStringList TenureDialog::rowLabels() const
{
    QStringList out;
    for (QLabel *l : m_labels)
        out << l->text();
    return out;
}

QString TenureDialog::startText() const
{
    return tenureDateText(m_start);
}

QString TenureDialog::endText() const
{
    return tenureDateText(endDate());
}

void TenureDialog::refresh()
{
    const QString dim = QStringLiteral("color:#9e9e9e;font-size:15px;");
    const QString dark = QStringLiteral("color:#000;font-size:15px;");
    m_startLabel->setText(startText());
    m_startLabel->setStyleSheet(m_start ? dark : dim);
    m_endLabel->setText(endText());
    m_endLabel->setStyleSheet(m_start ? dark : dim);
    m_monthly->setStyleSheet(unitStyle(m_unit == QLatin1String("Monthly")));
    m_yearly->setStyleSheet(unitStyle(m_unit == QLatin1String("Yearly")));
}

void TenureDialog::setStartDate(const QDate &date)
{
    m_start = date;
    refresh();
}

void TenureDialog::pickStartDate()
{
    QPointer<TenureDialog> self(this);
    ui::CalendarDateDialog::show(this, QDate(2020, 1, 1), m_start.value_or(QDate::currentDate()), QDate(2100, 1, 1),
                                 [self](std::optional<QDate> day) {
                                     if (self && day)
                                         self->setStartDate(*day);
                                 });
}

void TenureDialog::chooseUnit(const QString &unit)
{
    m_unit = unit;
    refresh();
}

void TenureDialog::save()
{
    if (!m_start) {
        ui::SnackBar::showMessage(this, QStringLiteral("Please select a start date"), 4000);
        return;
    }
    QMap<int, QString> incs;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        incs.insert(it.key(), it.value()->text());
    const OnSave onSave = m_onSave;
    const QDate start = *m_start;
    const QString unit = m_unit;
    QPointer<ui::SalesDialog> d = m_dialog;
    if (d)
        d->finish();
    if (onSave)
        onSave(start, incs, unit);
}

void TenureDialog::cancel()
{
    if (m_dialog)
        m_dialog->finish();
}

} // namespace orvane::paymentterms

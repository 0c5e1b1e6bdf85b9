#pragma once

// The payment-term step of a lease: choose a tenure (1 to 10 years or a
// custom number), set its details in the tenure dialog, see the monthly or
// yearly schedule with G.S.T and grand totals, and "PREVIEW BOOKING" opens
// the lease preview with the schedule as JSON text and the tenure details.
// It sends nothing itself.

#include "modules/booking/PaymentTermsEntry.h"
#include "modules/paymentterms/LeaseSchedule.h"

#include "ui/SalesDialog.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

#include "ui/ChoiceDialog.h"

namespace orvane::ui {
class AppText;
}

namespace orvane::paymentterms {

class LeaseScheduleTable;
class TenureDialog;

class SetLeasepaymenttermsview : public QWidget {
    Q_OBJECT
public:
    explicit SetLeasepaymenttermsview(const booking::SetLeasepaymenttermsview &entry, QWidget *parent = nullptr);

    QString title() const;
    const LeaseState &state() const { return m_state; }
    const booking::SetLeasepaymenttermsview &entry() const { return m_entry; }
    QString tenureBoxText() const;
    QString totalValueText() const;
    // The table's cells row by row (header first, the closing row last); empty without a schedule.
    QList<QStringList> tableTexts() const;
    LeaseScheduleTable *table() const { return m_table; }

    // What taps do.
    void showYearSelectionDialog();
    void showCustomYearDialog();
    void showTenureDialog();
    void previewBooking();
    QPointer<ui::ChoiceDialog> yearDialog() const { return m_years; }
    QPointer<ui::SalesDialog> customDialog() const { return m_custom; }
    QPointer<TenureDialog> tenureDialog() const { return m_tenure; }

private:
    void rebuild();

    booking::SetLeasepaymenttermsview m_entry;
    LeaseState m_state;
    ui::AppText *m_total = nullptr;
    QLabel *m_tenureBox = nullptr;
    QPushButton *m_setDetails = nullptr;
    QPushButton *m_banner = nullptr;
    LeaseScheduleTable *m_table = nullptr;
    // The schedule on screen (made once per change of the state) and its sums.
    QList<LeaseRow> m_rows;
    double m_sumAmount = 0, m_sumGst = 0, m_sumTotal = 0;
    QPointer<ui::ChoiceDialog> m_years;
    QPointer<ui::SalesDialog> m_custom;
    QPointer<TenureDialog> m_tenure;
};

} // namespace orvane::paymentterms

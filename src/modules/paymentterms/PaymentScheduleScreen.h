#pragma once

// The payment-term step's screen, shared by the sale (and membership) step
// and the rehab-tenant step: header, advance line, the two modes, the row
// blocks (drag to reorder), the totals line and "PREVIEW BOOKING". The
// templates and payment titles load once when the screen opens; a new
// payment title goes to ws-set-sales-type. The subclass says what the
// preview is opened with.

#include "modules/paymentterms/PaymentSchedule.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class ChoiceDialog;
class TitleBar;
}

namespace orvane::paymentterms {

class ScheduleRowsArea;

class PaymentScheduleScreen : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString title;
        QString projectId, towarId;
        QString totalValue;
        QString areaText; // under "FLAT AREA"
        double ratePerSqft = 0;
        ScheduleOptions options;
    };

    PaymentScheduleScreen(const Setup &setup, QWidget *parent = nullptr);

    QString title() const { return m_setup.title; }
    PaymentSchedule &schedule() { return m_schedule; }
    const PaymentSchedule &schedule() const { return m_schedule; }
    bool isLoaded() const { return m_schedule.isLoaded(); }

    // The fields of row `row`: "title", "remark", "percentage", "amount".
    QLineEdit *rowField(int row, const QString &which) const;
    int shownRows() const { return int(m_blocks.size()); }
    QLineEdit *advanceAmountField() const { return m_advanceAmount; }
    QLineEdit *advanceRemarkField() const { return m_advanceRemark; }
    QString totalPercentText() const;
    QString totalAmountText() const;
    QString differenceText() const; // "" when the totals match

    // What taps do.
    void submitAdvance();
    void tapCustom();
    void tapSlab();
    void openTemplateChooser();
    void openTitleChooser(int row);
    void openDatePicker(int row);
    void tapAdd(int row);
    void tapRemove(int row);
    void dropRow(int from, int to);
    void previewBooking();
    // The custom-title step ("ADD CUSTOM").
    void showTextFieldAlert();

    QPointer<ui::ChoiceDialog> openChooser() const { return m_chooser; }

protected:
    // "PREVIEW BOOKING" passed its checks: open the preview with these rows.
    virtual void openPreview(const QList<MasoryRow> &rows) = 0;
    bool slabMode() const { return m_schedule.mode() == PaymentSchedule::Mode::Slab; }

private:
    void webServiceForGetBuyerList();
    void webServiceForAddNewPayment(const QString &title);
    void updateContent();
    void refreshValues(QLineEdit *editing);
    void showTotals();
    QWidget *buildBlock(int row);

    Setup m_setup;
    PaymentSchedule m_schedule;
    ui::TitleBar *m_bar = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QLineEdit *m_advanceAmount = nullptr;
    QLineEdit *m_advanceRemark = nullptr;
    QPushButton *m_customTab = nullptr;
    QPushButton *m_slabTab = nullptr;
    QWidget *m_templateBar = nullptr;
    ui::AppText *m_templateName = nullptr;
    ScheduleRowsArea *m_rowsArea = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<QWidget *> m_blocks;
    ui::AppText *m_totalPercent = nullptr;
    ui::AppText *m_totalAmount = nullptr;
    ui::AppText *m_difference = nullptr;
    QPointer<ui::ChoiceDialog> m_chooser;
    // The chooser's search and the custom title, kept between openings where the variant says so.
    QString m_titleSearch;
    std::optional<QList<int>> m_titleShown;
    QString m_customTitle;
};

} // namespace orvane::paymentterms

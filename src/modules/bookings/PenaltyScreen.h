#pragma once

// The penalties charged on the instalments of one booking. A penalty that is
// not yet approved or declined opens the action dialog: decline, hold or
// approve it; the confirmed change is reported and the list fetched again.

#include "core/FormFields.h"
#include "core/NotificationArgs.h"
#include "modules/bookings/BookingsRecords.h"
#include "ui/OverlayDialog.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace orvane::bookings {

// "Approve Payment": the penalty's amount and instalment, "DECLINE", "HOLD",
// "APPROVE". Only its close icon dismisses it. While a change is being sent
// the three buttons are disabled, so a second tap sends nothing.
class PenaltyActionDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    using OnChoice = std::function<void(PenaltyActionDialog *dialog, const QString &status)>;
    static PenaltyActionDialog *show(QWidget *context, const PenaltyDetail &penalty, OnChoice onChoice);
    QString text() const { return m_text; }
    bool press(const QString &caption);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

private:
    PenaltyActionDialog(QWidget *window, const PenaltyDetail &penalty, OnChoice onChoice);
    QString m_text;
    QList<QPushButton *> m_buttons;
    OnChoice m_onChoice;
    bool m_busy = false;
};

class PenaltyScreen : public QWidget {
    Q_OBJECT
public:
    PenaltyScreen(const ProjectContext &context, const QString &flatBuyerId, QWidget *parent = nullptr);

    const QList<PenaltyDetail> &penalties() const { return m_rows; }
    QList<QWidget *> rowWidgets() const { return m_rowWidgets; }
    // A tap on a row: the action dialog for a penalty that can still change.
    void tapRow(int row);
    void viewPdf(int row);
    void fetch();

private:
    void rebuild();
    void submit(PenaltyActionDialog *dialog, const PenaltyDetail &penalty, const QString &status);
    FormFields baseFields() const;

    ProjectContext m_context;
    QString m_flatBuyerId;
    QList<PenaltyDetail> m_rows;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<QWidget *> m_rowWidgets;
};

} // namespace orvane::bookings

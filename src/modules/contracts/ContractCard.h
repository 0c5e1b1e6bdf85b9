#pragma once

// The card of one contract in the contractor and company lists: company,
// work-order number (or the number of work orders of a grouped company),
// project, type, amount due and status, with the progress ring and the
// VIEW WO / VIEW BOQ / VIEW INVOICE buttons where the row allows them.

#include "ContractRecords.h"
#include "ui/TapFrame.h"

class QPushButton;

namespace orvane::ui {
class AppText;
class ProgressRing;
}

namespace orvane::contracts {

// What a card shows, from either list's row.
struct ContractCardData {
    bool consultant = false;
    QString companyName;
    QString numberLabel; // "Work Order Number" or "No. of Work Order"
    QString numberValue;
    QString projectName;
    QString contractType;
    double dueAmount = 0;
    bool dueAlwaysRed = false; // the company list: always red
    bool open = true;
    QString pendingInvoice;
    QString totalInvoice;
    bool ring = false;
    double ringShare = 0;
    QString ringLabel;
    bool viewWo = false;
    bool viewBoq = false;
    bool viewInvoice = false;

    static ContractCardData of(const contractor::ContractList &row);
    static ContractCardData of(const company::ContractList &row);
};

class ContractCard : public ui::TapFrame {
    Q_OBJECT
public:
    explicit ContractCard(QWidget *parent = nullptr);
    void bind(const ContractCardData &data, int row);
    int row() const { return m_row; }
    QStringList lineTexts() const; // every text on the card, top to bottom
    QPushButton *viewWoButton() const { return m_viewWo; }
    QPushButton *viewBoqButton() const { return m_viewBoq; }
    QPushButton *viewInvoiceButton() const { return m_viewInvoice; }
    ui::ProgressRing *ring() const { return m_ring; }
    QString ringText() const;

Q_SIGNALS:
    void opened(int row);
    void viewWo(int row);
    void viewBoq(int row);
    void viewInvoice(int row);

private:
    int m_row = -1;
    QList<ui::AppText *> m_labels;
    QList<ui::AppText *> m_values;
    ui::ProgressRing *m_ring = nullptr;
    ui::AppText *m_ringText = nullptr;
    QWidget *m_ringBox = nullptr;
    QPushButton *m_viewWo = nullptr;
    QPushButton *m_viewBoq = nullptr;
    QPushButton *m_viewInvoice = nullptr;
    ui::AppText *m_pending = nullptr;
};

} // namespace orvane::contracts

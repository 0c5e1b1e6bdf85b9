#pragma once

#include <QWidget>

namespace orvane::accounts {

// The quotation a vendor returned for an order: asks for its file name and
// address, then shows it in the PDF viewer (which takes this page's place).
class QuotePdf : public QWidget {
    Q_OBJECT
public:
    explicit QuotePdf(const QString &orderId, QWidget *parent = nullptr);
    void fetchPoVendorQuotationPdf();
    QString orderId() const { return m_orderId; }

private:
    QString m_orderId;
    QWidget *m_body = nullptr;    // the spinner, or why the quotation could not be had
    QWidget *m_spinner = nullptr;
};

} // namespace orvane::accounts

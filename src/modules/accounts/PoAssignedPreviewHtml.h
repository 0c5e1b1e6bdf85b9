#pragma once

#include "core/FormFields.h"
#include "core/NotificationArgs.h"
#include "modules/accounts/PoListRecords.h"
#include "modules/accounts/PoPreviewRecords.h"
#include "ui/PdfViewer.h"

#include <QPointer>
#include <QWidget>

class QListView;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace orvane::ui {
class HeaderBar;
}

namespace orvane::accounts {

using HeaderBar = ui::HeaderBar;

// One price change of the strip: "Cement : 2.5%", the arrow (up when the
// price rose), "Avg: Rs 380, (PO-0045)".
struct PriceCell {
    QString left;
    bool up = false;
    QString right;
};
PriceCell priceCellOf(const PriceStructure &p);

// An assigned (or issued) purchase order as its PDF: for an authorised
// approver of an assigned order, "SIGN PURCHASE ORDER DIGITALLY" (after the
// budget warnings) and "REJECT PURCHASE ORDER" (with a remark); the price
// changes of its items in an endless strip; the PDF's download when issued.
class PoAssignedPreviewHtml : public QWidget {
    Q_OBJECT
public:
    PoAssignedPreviewHtml(const ProjectContext &context, const QString &orderId, const QString &poNo, const QString &status,
                          const ArrPoDoc &document, QWidget *parent = nullptr);

    QString title() const;
    QString documentUrl() const { return m_documentUrl; }
    bool downloadShown() const;
    bool priceStripShown() const;
    bool actionBandShown() const;
    bool isZoomed() const { return m_zoomed; }
    int documentWidth() const { return m_zoomed ? 940 : 700; }
    const QList<PriceStructure> &priceChanges() const { return m_prices; }
    QString remark() const { return m_remark; }
    ui::PdfViewer *viewer() const { return m_viewer; }
    QListView *priceStrip() const { return m_strip; }

    void wsPurchaseOrderPreviewHtml();
    void toggleZoom();
    bool download();
    // The taps on the band.
    void signTapped();
    void rejectTapped();
    void wsPurchaseOrderSignDigitally();
    void wsPurchaseOrderReject(const QString &remark);

private:
    void rebuild();
    void changeStatus(const FormFields &fields, bool signing);
    void confirmSigning();

    ProjectContext m_context;
    QString m_orderId;
    QString m_poNo;
    QString m_status;
    ArrPoDoc m_document;
    bool m_zoomed = false;
    bool m_loaded = false;
    QString m_documentUrl;
    QString m_orderPdf;
    std::optional<QString> m_authorize = QStringLiteral("0");
    QString m_signature;
    QString m_budgetNotSet;
    QString m_overBudget;
    QList<PriceStructure> m_prices;
    QString m_remark;

    HeaderBar *m_header = nullptr;
    QToolButton *m_download = nullptr;
    QWidget *m_body = nullptr;
    QPointer<QWidget> m_spinner; // while the order is on its way
    QVBoxLayout *m_bodyLayout = nullptr;
    QPointer<ui::PdfViewer> m_viewer;
    QWidget *m_bottom = nullptr;
    QVBoxLayout *m_bottomLayout = nullptr;
    // The action band's two buttons: a status change that succeeded spends both.
    QPointer<QPushButton> m_sign;
    QPointer<QPushButton> m_reject;
    QListView *m_strip = nullptr;
};

} // namespace orvane::accounts

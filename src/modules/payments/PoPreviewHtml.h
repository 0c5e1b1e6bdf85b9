#pragma once

#include "core/NotificationArgs.h"
#include "ui/PdfViewer.h"

#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace orvane::payments {

// The server's PDF of one purchase order, read only: view, zoom, download.
// The server's temporary file is left alone (no removal request).
class PoPreviewHtml : public QWidget {
    Q_OBJECT
public:
    PoPreviewHtml(const ProjectContext &context, const QString &orderId, const QString &poNo, QWidget *parent = nullptr);

    QString title() const;
    QString documentUrl() const { return m_url; }
    bool failureShown() const;
    ui::PdfViewer *viewer() const { return m_viewer; }
    void wspurchaseorderpreview();

private:
    ProjectContext m_context;
    QString m_orderId;
    QString m_poNo;
    QString m_url;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_failure = nullptr;
    QPointer<ui::PdfViewer> m_viewer;
};

} // namespace orvane::payments

#pragma once

#include "CheckListRecords.h"

#include <QDialog>
#include <QFrame>

namespace orvane::rccchecks {

// A frame that reports a click anywhere on it.
class ClickFrame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
};

// "View Documents": the files attached to a saved checklist, as tiles; a PDF
// opens in the PDF viewer, anything else in the image preview. A tap outside
// the card or "OKAY" closes it.
class DocumentsDialog : public QDialog {
    Q_OBJECT
public:
    static DocumentsDialog *show(QWidget *context, const QList<SlabCheckDocument> &documents);
    QList<ClickFrame *> tiles() const { return m_tiles; }

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    DocumentsDialog(QWidget *context, const QList<SlabCheckDocument> &documents);
    QWidget *m_card = nullptr;
    QList<ClickFrame *> m_tiles;
};

} // namespace orvane::rccchecks

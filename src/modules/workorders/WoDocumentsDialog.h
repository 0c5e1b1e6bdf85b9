#pragma once

// "WORK ORDER'S": the documents of a work order, each its file name
// (underlined) with "(created_at)" at the right end, and "OK". A tap on a
// document hands its index back; OK or a tap outside close the dialog.

#include "WoListRecords.h"

#include "ui/CardDialog.h"
#include <functional>

namespace orvane::workorders {

class WoDocumentsDialog : public ui::CardDialog {
    Q_OBJECT
public:
    using OnDocument = std::function<void(WoDocumentsDialog *dialog, int index)>;
    static WoDocumentsDialog *open(QWidget *context, const QList<ArrWoDoc> &documents, OnDocument onDocument);

    int documentCount() const { return int(m_rows.size()); }
    QWidget *documentRow(int index) const { return m_rows.value(index); }
    void tapDocument(int index);

private:
    WoDocumentsDialog(QWidget *context, const QList<ArrWoDoc> &documents, OnDocument onDocument);
    OnDocument m_onDocument;
    QList<QWidget *> m_rows;
};

} // namespace orvane::workorders

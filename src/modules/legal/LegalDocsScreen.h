#pragma once

// The sub-documents of one legal item: one row each with its name, status,
// start, end and last-update dates, a tick when a document is uploaded and red
// dates when it is expiring; a row with a document opens it in the PDF viewer.
// Fetched once ("ws-get-project-sub-legal", the first 20).

#include "modules/legal/LegalRecords.h"

#include <QList>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace orvane::legal {

class LegalDocsScreen : public QWidget {
    Q_OBJECT
public:
    // `itemName` titles the page (the legal item's name; "LEGAL DOCUMENTS" without one).
    LegalDocsScreen(const QString &projectId, const QString &towerId, const QString &legalId,
                    const QString &itemName = QString(), QWidget *parent = nullptr);

    QString title() const;
    const QList<SubLegalDetail> &documents() const { return m_documents; }
    QList<QWidget *> rows() const { return m_rows; }
    enum class Body { Loading, List, Empty, Failed };
    Body body() const;
    // A tap on row `index`.
    void openRow(int index);
    void retry();

    static const QString opSubLegal;

private:
    void fetch();
    void rebuild();

    QString m_projectId, m_towerId, m_legalId, m_itemName;
    QList<SubLegalDetail> m_documents;
    QList<QWidget *> m_rows;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QWidget *m_rowsHost = nullptr;
};

} // namespace orvane::legal

#pragma once

#include "modules/sop/SopRecords.h"
#include "modules/sop/SopWidgets.h"

namespace orvane::ui {
class CardScroller;
}

namespace orvane::sop {

// The documents users submitted for one SOP: who, the file and its date, and
// "View", which opens the document in the PDF viewer.
class SopDocsScreen : public SopPage {
    Q_OBJECT
public:
    SopDocsScreen(const QString &projectId, const QString &towerId, const QString &projectName, const QString &towerName,
                  const std::optional<QString> &sopName, const std::optional<QString> &sopId, QWidget *parent = nullptr);

    void fetchSopDetails();
    // "View" of a row; false when the document has no web address or name.
    bool view(int row);
    const QList<SopListDetail> &documents() const { return m_documents; }
    // The rows that exist now, for the documents in view (and a few below), in order.
    QList<QWidget *> rows() const;
    ui::CardScroller *list() const { return m_list; }
    // Whether a document can be opened: a name and an http or https address.
    static bool canView(const SopListDetail &document);

private:
    void rebuild();

    QString m_projectId, m_towerId;
    std::optional<QString> m_sopName, m_sopId;
    QList<SopListDetail> m_documents;
    ui::CardScroller *m_list = nullptr;
};

} // namespace orvane::sop

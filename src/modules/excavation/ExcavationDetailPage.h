#pragma once

#include "modules/excavation/ExcavationRecords.h"

#include <QList>
#include <QWidget>

namespace orvane::excavation {

// One vehicle entry of the log in full, from the entry alone (nothing is
// fetched), with a tile per challan document: a PDF opens in the PDF viewer,
// anything else in the image viewer.
class ExcavationDetailPage : public QWidget {
    Q_OBJECT
public:
    ExcavationDetailPage(const QString &projectName, const QString &towerName, const QString &slabNo,
                         const FinalExcavalionList &entry, QWidget *parent = nullptr);

    const FinalExcavalionList &entry() const { return m_entry; }
    // The document tiles in list order (property "document": the name).
    QList<QWidget *> tiles() const { return m_tiles; }
    // A tap on tile `index`.
    void openDocument(int index);

private:
    FinalExcavalionList m_entry;
    QList<QWidget *> m_tiles;
};

} // namespace orvane::excavation

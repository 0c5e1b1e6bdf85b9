#pragma once

// The document page of one booking or of one rehab tenant: it fetches the
// holder's documents once and shows a fixed list of tiles; a tile opens a
// letter in the PDF viewer, a list of documents, the architect certificates
// or, for a tenant, the rent receipts. A tile whose document is missing does
// nothing.

#include "core/NotificationArgs.h"
#include "modules/bookings/Bookings.h"
#include "modules/bookings/BookingsRecords.h"

#include <QWidget>

namespace orvane::bookings {

class ViewDocumentsView : public QWidget {
    Q_OBJECT
public:
    using Arguments = DocumentsArgs;

    ViewDocumentsView(const ProjectContext &context, const Arguments &args, QWidget *parent = nullptr);

    QString band() const;
    QStringList tiles() const;
    // Whether a tile's label is grey.
    bool tileIsGrey(int tile) const;
    // A tap on a tile; false when it does nothing.
    bool tapTile(int tile);
    bool isFetched() const { return m_fetched; }

private:
    void fetch();

    ProjectContext m_context;
    Arguments m_args;
    bool m_fetched = false;
    // The booking's documents.
    QString m_allotName;
    QString m_bankLetter;
    QString m_possession;
    QList<FlatBuyer> m_demand;
    QList<FlatBuyer> m_invoice;
    QList<ArchCertificate> m_certificates;
    // The tenant's.
    TenantDoc m_tenant;
};

} // namespace orvane::bookings

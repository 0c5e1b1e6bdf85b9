#pragma once

// The documents of one kind that the document page has fetched: a booking's
// demand notes or invoices, or one of a rehab tenant's document lists. A tap
// opens the document.

#include "core/NotificationArgs.h"
#include "modules/bookings/BookingsRecords.h"

#include <QWidget>

namespace orvane::ui { class CardScroller; }

namespace orvane::bookings {

class DocumentListView : public QWidget {
    Q_OBJECT
public:
    // kind: "Demand", "Invoice" or the tenant kind; title: the band of a tenant list.
    DocumentListView(const ProjectContext &context, const QString &kind, const QList<FlatBuyer> &bookingDocuments,
                     const QList<Consent> &tenantDocuments, const QString &title, QWidget *parent = nullptr);

    QString band() const { return m_band; }
    int entryCount() const;
    bool showsEmptyText() const { return entryCount() == 0; }
    // Whether an entry's thumbnail is the PDF picture.
    bool showsPdfPicture(int entry) const;
    void openEntry(int entry);
    // Entries are made for the documents in view only (null: no documents).
    ui::CardScroller *list() const { return m_list; }

private:
    enum class EntryKind { BookingPdf, BookingPicture, Tenant };
    QWidget *makeEntry(EntryKind kind, QWidget *parent);
    void bindEntry(QWidget *entry, int row);

    ui::CardScroller *m_list = nullptr;
    QString m_kind;
    QString m_band;
    QList<FlatBuyer> m_booking;
    QList<Consent> m_tenant;
};

// The architect certificates of a booking, grouped by slab, each opened in
// the PDF viewer from the address the server gave.
class ArchitectCertiListing : public QWidget {
    Q_OBJECT
public:
    explicit ArchitectCertiListing(const QList<ArchCertificate> &groups, QWidget *parent = nullptr);

    QStringList groupHeaders() const;
    bool isExpanded(int group) const;
    void toggleGroup(int group);
    QStringList shownDetails(int group) const;
    void openDetail(int group, int detail);

private:
    QList<ArchCertificate> m_groups;
    QList<QWidget *> m_bodies;
};

} // namespace orvane::bookings

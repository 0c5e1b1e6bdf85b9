/*
 * Two screens that list documents and open the tapped one through ui::DocumentOpener.
 * DocumentListView shows either booking documents or tenant documents, chosen by its kind, in a
 * scroller that reuses entries: makeEntry() builds the widgets, bindEntry() fills them for a row,
 * and openEntry() handles the tap. ArchitectCertiListing builds its whole list at once, with a
 * foldable group of certificates under each slab. Both receive their data in the constructor and
 * send no request for the lists themselves.
 */
#include "modules/bookings/DocumentListView.h"

#include "core/Settings.h"
#include "modules/bookings/BookingsWidgets.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/RemoteImage.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::bookings {

namespace {

// The label is fixed to a square of `side`, so the texts beside it start at the same place in each
// entry.
QLabel *pdfPicture(QWidget *parent, int side)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("pdfPicture"));
    l->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), side));
    l->setFixedSize(side, side);
    return l;
}

// Returns the scroll area and hands back the layout of its inner widget through `layout`, which
// must not be null. The caller adds its rows there, and a stretch at the end if they should stay
// at the top.
QScrollArea *scrollingColumn(QWidget *parent, QVBoxLayout **layout)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *inner = new QWidget(area);
    *layout = new QVBoxLayout(inner);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    area->setWidget(inner);
    return area;
}

} // namespace

// The kind decides which of the two lists is read; the other is stored but not shown. `title` is
// used for tenant documents only, as the other kinds have fixed headings.
DocumentListView::DocumentListView(const ProjectContext &context, const QString &kind, const QList<FlatBuyer> &bookingDocuments,
                                   const QList<Consent> &tenantDocuments, const QString &title, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_booking(bookingDocuments), m_tenant(tenantDocuments)
{
    setObjectName(QStringLiteral("DocumentListView"));
    const bool tenant = kind == kTenantKind;
    // "Demand" gives DEMAND NOTES; a kind that is neither that nor the tenant kind gives INVOICES.
    m_band = tenant ? title : kind == QLatin1String("Demand") ? QStringLiteral("DEMAND NOTES") : QStringLiteral("INVOICES");
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *band = bookingText(m_band, 17, 700, Qt::black, body, false, Qt::AlignCenter);
    band->setObjectName(QStringLiteral("documentBand"));
    band->setFixedHeight(44);
    v->addWidget(band);
    v->addWidget(hLine(body, Qt::black));
    if (entryCount() == 0) {
        v->addWidget(bookingText(QStringLiteral("No Record Found"), 16, 500, Qt::black, body, false, Qt::AlignCenter), 1);
    } else {
        // An entry for each document in view, a rule between entries.
        m_list = new ui::CardScroller(body);
        m_list->setObjectName(QStringLiteral("documentEntries"));
        m_list->setPadding(0);
        m_list->setSpacing(0);
        // One factory per kind of entry, since a reused entry keeps its widgets: one built with
        // the PDF picture has no slot for a thumbnail. The number registered here must be the one
        // setKindOf() returns for the row.
        for (const EntryKind kind : {EntryKind::BookingPdf, EntryKind::BookingPicture, EntryKind::Tenant})
            m_list->setRowFactory([this, kind](QWidget *parent) { return makeEntry(kind, parent); },
                                  [this](QWidget *entry, const QVariant &, int row) { bindEntry(entry, row); }, int(kind));
        // The kind is worked out per row, so one booking list can mix PDF entries and picture
        // entries.
        m_list->setKindOf([this](int row) {
            return int(m_kind == kTenantKind ? EntryKind::Tenant : showsPdfPicture(row) ? EntryKind::BookingPdf : EntryKind::BookingPicture);
        });
        // The count is given last, when the list already knows how to make, fill and sort its rows
        // into kinds.
        m_list->setRowCount(entryCount());
        v->addWidget(m_list, 1);
    }
    pageFrame(this, pageTitle(context), body);
}

// An entry: the PDF picture or the document's thumbnail, its texts, and the
// rule under it (none under the last). The list reuses its entries: bindEntry() sets every text.
QWidget *DocumentListView::makeEntry(EntryKind kind, QWidget *parent)
{
    // The object names given in here are how bindEntry() finds the parts again. It uses what it
    // finds without a null check, so a renamed part must be renamed there too.
    auto *entry = new ui::TapFrame(parent);
    entry->setObjectName(QStringLiteral("documentEntry"));
    auto *column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *h = new QHBoxLayout;
    h->setContentsMargins(30, 10, 30, 10);
    h->setSpacing(16);
    column->addLayout(h);
    if (kind == EntryKind::Tenant) {
        h->addWidget(pdfPicture(entry, 48));
        auto *name = bookingText(QString(), 15, 500, Qt::black, entry);
        name->setObjectName(QStringLiteral("documentName"));
        h->addWidget(name, 1);
    } else {
        if (kind == EntryKind::BookingPdf)
            h->addWidget(pdfPicture(entry, 64));
        else {
            // The thumbnail comes in with the document's address.
            auto *slot = new QWidget(entry);
            slot->setObjectName(QStringLiteral("thumbnailSlot"));
            // The slot keeps its size while it is empty, so the texts do not shift when a
            // thumbnail is put in or replaced.
            slot->setFixedSize(64, 64);
            auto *sl = new QVBoxLayout(slot);
            sl->setContentsMargins(0, 0, 0, 0);
            h->addWidget(slot);
        }
        h->addWidget(new CardLines(entry, 120), 1);
    }
    // The row is looked up at the moment of the tap. The entry may by then show another document
    // than when it was made, so a row captured here could open the wrong one. A negative row means
    // there is nothing to open.
    entry->setOnTap([this, entry] {
        if (const int row = m_list->rowOf(entry); row >= 0)
            openEntry(row);
    });
    auto *rule = hLine(entry);
    rule->setObjectName(QStringLiteral("documentRule"));
    column->addWidget(rule);
    return entry;
}

// Fills an entry for a row, whatever it showed before. The parts it looks for depend on the kind,
// so the entry must come from the factory of that row's kind.
void DocumentListView::bindEntry(QWidget *entry, int row)
{
    if (row < 0 || row >= entryCount())
        return;
    // With three entries, rows 0 and 1 show their rule and row 2 does not, as 2 + 1 is not below
    // 3. It is set each time because an entry may have been the last one before.
    entry->findChild<QWidget *>(QStringLiteral("documentRule"))->setVisible(row + 1 < entryCount());
    if (m_kind == kTenantKind) {
        entry->findChild<ui::AppText *>(QStringLiteral("documentName"))->setText(textOf(m_tenant.at(row).document_name));
        return;
    }
    const FlatBuyer &d = m_booking.at(row);
    if (!showsPdfPicture(row)) {
        // A thumbnail is asked for when its entry comes into view; one that
        // showed another document goes with its late answer.
        const QUrl address = bookingDocumentAddress(m_kind, textOf(d.view_pdf));
        auto *slot = entry->findChild<QWidget *>(QStringLiteral("thumbnailSlot"));
        auto *thumb = slot->findChild<ui::RemoteImage *>();
        // The thumbnail is kept when the address is the same, so binding an entry again to its
        // document does not start another load. Otherwise the old one, which may be null, is
        // deleted, which also removes it from the layout.
        if (!thumb || thumb->url() != address) {
            delete thumb;
            thumb = new ui::RemoteImage(address, 64, slot);
            thumb->setObjectName(QStringLiteral("documentThumbnail"));
            slot->layout()->addWidget(thumb);
        }
    }
    // The empty middle value is the note of the line. The count is three each time, so CardLines
    // makes its rows at the first binding and reuses them afterwards.
    entry->findChild<CardLines *>()->setLines({{QStringLiteral("Title."), {}, textOf(d.title)},
                                               {QStringLiteral("Amount Due"), {}, amountText(d.amount_due)},
                                               {QStringLiteral("Date"), {}, textOf(d.due_date)}});
}

int DocumentListView::entryCount() const { return int(m_kind == kTenantKind ? m_tenant.size() : m_booking.size()); }

// Tenant documents count as PDFs without a look at their names. For bookings, value() returns an
// empty record for an index out of range, where at() would not be allowed.
bool DocumentListView::showsPdfPicture(int entry) const
{
    if (m_kind == kTenantKind)
        return true;
    return ui::DocumentOpener::isPdf(textOf(m_booking.value(entry).view_pdf));
}

// An index out of range or a document without a file name does nothing. A tenant document opens as
// a PDF from the tenant folder, while a booking document is opened by the kind its file name
// shows.
void DocumentListView::openEntry(int entry)
{
    if (entry < 0 || entry >= entryCount())
        return;
    if (m_kind == kTenantKind) {
        const QString name = textOf(m_tenant.at(entry).document_name);
        if (!name.isEmpty())
            ui::DocumentOpener::openPdf(name, Settings::instance().mediaUrl(QStringLiteral("images/tenant-document"), name));
        return;
    }
    const QString name = textOf(m_booking.at(entry).view_pdf);
    if (name.isEmpty())
        return;
    // Uses the same address function as the thumbnail in bindEntry(), so the picture opened is the
    // one shown in the list.
    ui::DocumentOpener::open(ui::DocumentOpener::kindOf(name), name, bookingDocumentAddress(m_kind, name));
}

// Builds a header and a folded box of certificates for each group. The box of group g is entry g
// of m_bodies, and the tap handlers keep g and d as indexes into m_groups, so the two lists must
// stay in the same order.
ArchitectCertiListing::ArchitectCertiListing(const QList<ArchCertificate> &groups, QWidget *parent) : QWidget(parent), m_groups(groups)
{
    setObjectName(QStringLiteral("ArchitectCertiListing"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    if (m_groups.isEmpty()) {
        // Nothing is coming: say so instead of spinning.
        v->addWidget(bookingText(QStringLiteral("No Record Found"), 16, 500, Qt::black, body, false, Qt::AlignCenter), 1);
    } else {
        QVBoxLayout *list = nullptr;
        v->addWidget(scrollingColumn(body, &list), 1);
        const QStringList headers = groupHeaders();
        for (int g = 0; g < m_groups.size(); ++g) {
            // Made without a parent; adding it to the layout hands it to the scrolling widget. The
            // same goes for the box below.
            auto *head = new ui::TapFrame;
            head->setObjectName(QStringLiteral("slabHeader"));
            auto *hh = new QHBoxLayout(head);
            hh->setContentsMargins(30, 12, 30, 12);
            hh->addWidget(bookingText(headers.at(g), 16, 600, Qt::black, head), 1);
            auto *arrow = new QLabel(head);
            arrow->setObjectName(QStringLiteral("groupArrow"));
            arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-down"), 20, Qt::black));
            hh->addWidget(arrow);
            list->addWidget(head);
            auto *detailsBox = new QWidget;
            auto *dv = new QVBoxLayout(detailsBox);
            dv->setContentsMargins(50, 0, 30, 8);
            const QStringList details = shownDetails(g);
            for (int d = 0; d < details.size(); ++d) {
                auto *line = new ui::TapFrame(detailsBox);
                line->setObjectName(QStringLiteral("certificateLine"));
                auto *lh = new QHBoxLayout(line);
                lh->setContentsMargins(0, 4, 0, 4);
                lh->addWidget(pdfPicture(line, 32));
                lh->addWidget(bookingText(details.at(d), 14, 400, Qt::black, line), 1);
                line->setOnTap([this, g, d] { openDetail(g, d); });
                dv->addWidget(line);
            }
            // Groups start folded. An explicit hide() holds when the screen is shown later, as
            // showing a parent leaves such children hidden.
            detailsBox->hide();
            list->addWidget(detailsBox);
            m_bodies << detailsBox;
            // The arrow is chosen after the toggle, so isExpanded() already gives the new state:
            // up for an open group, down for a folded one.
            head->setOnTap([this, g, arrow] {
                toggleGroup(g);
                arrow->setPixmap(ui::iconPixmap(isExpanded(g) ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down"), 20, Qt::black));
            });
            // A rule goes between groups, so none follows the last.
            if (g + 1 < m_groups.size())
                list->addWidget(hLine(body));
        }
        list->addStretch(1);
    }
    pageFrame(this, QStringLiteral("Architect Certificates"), body);
}

// The replacement text is for a missing name; a name that is present but empty stays empty. There
// is one header per group, in order, which the constructor relies on when it reads headers.at(g).
QStringList ArchitectCertiListing::groupHeaders() const
{
    QStringList out;
    for (const ArchCertificate &g : m_groups)
        out << (g.slab_name ? *g.slab_name : QStringLiteral("No Slab Name"));
    return out;
}

// Asks isHidden() and not isVisible(), because isVisible() is false for an open group too while
// the screen itself is not on show. An unknown group counts as folded.
bool ArchitectCertiListing::isExpanded(int group) const
{
    return group >= 0 && group < m_bodies.size() && !m_bodies.at(group)->isHidden();
}

// Passing isHidden() to setVisible() flips the state: a hidden box is shown and a shown one
// hidden. Other groups keep theirs, so several can be open together.
void ArchitectCertiListing::toggleGroup(int group)
{
    if (group >= 0 && group < m_bodies.size())
        m_bodies[group]->setVisible(m_bodies.at(group)->isHidden());
}

// value() gives an empty group for an index out of range, and so an empty list. It returns a copy,
// which the loop keeps alive because it runs directly over a member of it.
QStringList ArchitectCertiListing::shownDetails(int group) const
{
    QStringList out;
    for (const Detail &d : m_groups.value(group).details)
        out << (d.title ? *d.title : QStringLiteral("No File Name"));
    return out;
}

// Both indexes are checked, the group first, since the size of its details can be read only for a
// valid group. A certificate without a title opens under the same replacement text its line shows.
void ArchitectCertiListing::openDetail(int group, int detail)
{
    if (group < 0 || group >= m_groups.size() || detail < 0 || detail >= m_groups.at(group).details.size())
        return;
    const Detail &d = m_groups.at(group).details.at(detail);
    // The address comes from the server as it is: only a web address opens.
    if (const auto url = serverAddress(textOf(d.view_pdf)))
        ui::DocumentOpener::openPdf(d.title ? *d.title : QStringLiteral("No File Name"), *url);
}

} // namespace orvane::bookings

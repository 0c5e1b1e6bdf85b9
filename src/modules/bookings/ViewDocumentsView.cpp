/*
 * Shows a band and a scrolling column of tiles for one holder's documents, and asks the server for
 * those documents as soon as the page is built. The holder's kind decides which request is sent,
 * which members its answer fills and which half of the tap handling runs. Tiles exist before the
 * answer arrives, so a tap works with whatever the members hold at that moment. Labels are the
 * link between drawing and tapping: the tile list is worked out again on a tap and the label at
 * that index picks the action.
 */
#include "modules/bookings/ViewDocumentsView.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/bookings/BookingsWidgets.h"
#include "modules/bookings/DocumentListView.h"
#include "modules/bookings/BookingsRecords.h"
#include "ui/DocumentOpener.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::bookings {

namespace {

// Indexed by tile position, whatever the kind of holder, so documentTiles may return at most seven
// labels; an eighth would read past the end.
const char *const kTileIcons[7] = {"bookings-allotment", "bookings-charges", "bookings-demand-note", "bookings-invoice",
                                   "bookings-bank", "bookings-certificate", "bookings-possession"};

// Returns true once the address was accepted and handed to the viewer, false when nothing was
// opened; tapTile passes this on as its own result.
bool openLetter(const QString &title, const QString &address)
{
    // A letter's address comes from the server as it is: only a web address opens.
    const auto url = serverAddress(address);
    if (!url)
        return false;
    ui::DocumentOpener::openPdf(title, *url);
    return true;
}

} // namespace

// The arguments must be stored before the body runs, because the band, the tile list and the grey
// test all read them while the widgets are made. The request goes out last, when the page is
// complete.
ViewDocumentsView::ViewDocumentsView(const ProjectContext &context, const Arguments &args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(args)
{
    setObjectName(QStringLiteral("ViewDocumentsView"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The local variable hides the method of the same name even inside its own initialiser, so the
    // call needs "this->".
    auto *band = bookingText(this->band(), 17, 700, Qt::black, body, false, Qt::AlignCenter);
    band->setObjectName(QStringLiteral("documentsBand"));
    band->setFixedHeight(48);
    v->addWidget(band);
    v->addWidget(hLine(body, Qt::black));
    auto *area = new QScrollArea(body);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *inner = new QWidget(area);
    auto *list = new QVBoxLayout(inner);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    const QStringList labels = tiles();
    for (int i = 0; i < labels.size(); ++i) {
        auto *tile = new ui::TapFrame(inner);
        tile->setObjectName(QStringLiteral("documentTile"));
        auto *h = new QHBoxLayout(tile);
        h->setContentsMargins(40, 12, 40, 12);
        h->setSpacing(18);
        auto *icon = new QLabel(tile);
        icon->setPixmap(ui::iconPixmap(QString::fromLatin1(kTileIcons[i]), 34, Qt::black));
        h->addWidget(icon);
        // Grey is settled here once, from the arguments alone. The fetched answer does not change
        // it, so a black tile can still have no document behind it.
        h->addWidget(bookingText(labels.at(i), 16, 500, tileIsGrey(i) ? ui::Theme::color(ui::Role::FaintInk) : QColor(Qt::black), tile), 1);
        auto *arrow = new QLabel(tile);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
        h->addWidget(arrow);
        // The tile keeps only its index. tapTile calls tiles() again, which gives the same list
        // because the kind and plot flag do not change after construction.
        tile->setOnTap([this, i] { tapTile(i); });
        list->addWidget(tile);
        list->addWidget(hLine(inner));
    }
    list->addStretch(1);
    area->setWidget(inner);
    v->addWidget(area, 1);
    pageFrame(this, pageTitle(m_context), body);
    fetch();
}

// A holder name "holder" gives "HOLDER - VIEW DOCUMENTS"; without a name only the fixed part
// remains, with its leading space.
QString ViewDocumentsView::band() const
{
    QString out;
    if (!m_args.holderName.isEmpty())
        out = m_args.holderName.toUpper() + QStringLiteral(" -");
    return out + QStringLiteral(" VIEW DOCUMENTS");
}

QStringList ViewDocumentsView::tiles() const { return documentTiles(m_args.kind, m_args.plotFlag); }

// Goes by position, not by label: index 4 is the place of the bank icon. The funding type "1" is
// also what tapTile demands before it opens a bank letter.
bool ViewDocumentsView::tileIsGrey(int tile) const { return tile == 4 && m_args.fundingType != QLatin1String("1"); }

// Runs once, from the constructor. Tenants and bookings use different endpoints and name the
// holder under different keys. No failure handler is given, so after a failed request the members
// stay empty and isFetched() stays false.
void ViewDocumentsView::fetch()
{
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    // The loading dialog closes on every outcome (the road pairs it).
    if (m_args.kind == kTenantKind) {
        f.set(QStringLiteral("towar_id"), m_context.towerId);
        f.set(QStringLiteral("project_id"), m_context.projectId);
        f.set(QStringLiteral("tenant_id"), m_args.holderId);
        ui::RequestRoad::post(this, kProjectTenantDoc, f, ui::RoadOptions{},
                                                       [this](const TenantDocumentsResponse &r) {
                                                           // An answer without a document record becomes an
                                                           // empty one, so tapTile can read its fields without
                                                           // a check.
                                                           m_tenant = r.tenant_doc.value_or(TenantDoc{});
                                                           m_fetched = true;
                                                       });
        return;
    }
    f.set(QStringLiteral("flat_buyer_id"), m_args.holderId);
    f.set(QStringLiteral("towar_id"), m_context.towerId);
    f.set(QStringLiteral("project_id"), m_context.projectId);
    ui::RequestRoad::post(this, kGetFlatDemandInvoiceList, f, ui::RoadOptions{},
                                                   [this](const ResponseGetDocumentList &r) {
                                                       m_bankLetter = textOf(r.bank_letter);
                                                       // This is a file name, from which tapTile builds an
                                                       // address; the bank and possession letters are used
                                                       // as addresses just as they arrive.
                                                       m_allotName = textOf(r.flat_allot_letter);
                                                       m_demand = r.flat_buyer_demand_note;
                                                       m_invoice = r.flat_buyer_invoice_data;
                                                       m_possession = textOf(r.possession_letter);
                                                       m_certificates = r.arch_certificate;
                                                       m_fetched = true;
                                                   });
}

// Chooses by label because the same index can mean another document for another kind or plot flag.
// The texts compared here must therefore match those of documentTiles exactly.
bool ViewDocumentsView::tapTile(int tile)
{
    const QStringList labels = tiles();
    if (tile < 0 || tile >= labels.size())
        return false;
    const QString label = labels.at(tile);
    auto &nav = ui::Navigator::instance();
    if (m_args.kind == kTenantKind) {
        if (label == QLatin1String("Allotment Letter")) {
            // Path and name are joined with nothing between them, so the path must bring its own
            // final slash: "letters/" and "a.pdf" give "letters/a.pdf".
            const QString name = textOf(m_tenant.flat_allot_letter);
            return !name.isEmpty() && openLetter(name, textOf(m_tenant.flat_allot_path) + name);
        }
        if (label == QLatin1String("Compensation Receipt")) {
            if (!m_args.compensation)
                return false;
            return openScreen(tenants::RentReceiptArgs{.tenantId = m_args.holderId}, m_context);
        }
        // Any tenant label not handled so far and not named here shows the personal documents. The
        // list opens even when it is empty.
        const QList<Consent> &docs = label == QLatin1String("Consent") ? m_tenant.consent
                                     : label == QLatin1String("PAAA")  ? m_tenant.paaa
                                     : label == QLatin1String("TOT")   ? m_tenant.tot
                                                                       : m_tenant.personal;
        nav.push(new DocumentListView(m_context, kTenantKind, {}, docs, label));
        return true;
    }
    const bool plot = m_args.plotFlag == QLatin1String("1");
    // Allotment letter and custom charges share one file name and differ only in the media folder,
    // so without that name neither opens.
    if (label == QLatin1String("Allotment Letter"))
        return !m_allotName.isEmpty() &&
               openLetter(m_allotName, Settings::instance().mediaUrl(QStringLiteral("sell-download"), m_allotName).toString());
    if (label == QLatin1String("Custom Charges"))
        return !m_allotName.isEmpty() &&
               openLetter(m_allotName, Settings::instance().mediaUrl(QStringLiteral("custom-charges-download"), m_allotName).toString());
    if (label == QLatin1String("Demand Notes") || label == QLatin1String("Invoices")) {
        // A plot has no demand or invoice list to open; otherwise the list opens even while it is
        // empty.
        if (plot)
            return false;
        const bool demand = label == QLatin1String("Demand Notes");
        nav.push(new DocumentListView(m_context, demand ? QStringLiteral("Demand") : QStringLiteral("Invoice"), demand ? m_demand : m_invoice, {},
                                      QString()));
        return true;
    }
    if (label == QLatin1String("Bank Letter"))
        return m_args.fundingType == QLatin1String("1") && !m_bankLetter.isEmpty() && openLetter(m_bankLetter, m_bankLetter);
    if (label == QLatin1String("Architectural Certificate")) {
        if (m_certificates.isEmpty())
            return false;
        nav.push(new ArchitectCertiListing(m_certificates));
        return true;
    }
    // Needs both values: the allotment name serves as the viewer's title, the possession letter as
    // the address.
    if (label == QLatin1String("Possession Letter"))
        return !m_allotName.isEmpty() && !m_possession.isEmpty() && openLetter(m_allotName, m_possession);
    return false;
}

} // namespace orvane::bookings

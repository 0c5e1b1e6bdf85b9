#include "modules/bookings/DocumentListView.h"

#include "core/Settings.h"
#include "modules/bookings/BookingsWidgets.h"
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

QLabel *pdfPicture(QWidget *parent, int side)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("pdfPicture"));
    l->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), side));
    l->setFixedSize(side, side);
    return l;
}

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

DocumentListView::DocumentListView(const ProjectContext &context, const QString &kind, const QList<FlatBuyer> &bookingDocuments,
                                   const QList<Consent> &tenantDocuments, const QString &title, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_booking(bookingDocuments), m_tenant(tenantDocuments)
{
    setObjectName(QStringLiteral("DocumentListView"));
    const bool tenant = kind == kTenantKind;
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
        QVBoxLayout *list = nullptr;
        v->addWidget(scrollingColumn(body, &list), 1);
        for (int i = 0; i < entryCount(); ++i) {
            auto *entry = new ui::TapFrame;
            entry->setObjectName(QStringLiteral("documentEntry"));
            auto *h = new QHBoxLayout(entry);
            h->setContentsMargins(30, 10, 30, 10);
            h->setSpacing(16);
            if (tenant) {
                h->addWidget(pdfPicture(entry, 48));
                h->addWidget(bookingText(textOf(m_tenant.at(i).document_name), 15, 500, Qt::black, entry), 1);
            } else {
                const FlatBuyer &d = m_booking.at(i);
                if (showsPdfPicture(i)) {
                    h->addWidget(pdfPicture(entry, 64));
                } else {
                    auto *thumb = new ui::RemoteImage(bookingDocumentAddress(m_kind, textOf(d.view_pdf)), 64, entry);
                    thumb->setObjectName(QStringLiteral("documentThumbnail"));
                    h->addWidget(thumb);
                }
                auto *lines = new CardLines(entry, 120);
                lines->setLines({{QStringLiteral("Title."), {}, textOf(d.title)},
                                 {QStringLiteral("Amount Due"), {}, amountText(d.amount_due)},
                                 {QStringLiteral("Date"), {}, textOf(d.due_date)}});
                h->addWidget(lines, 1);
            }
            entry->setOnTap([this, i] { openEntry(i); });
            list->addWidget(entry);
            if (i + 1 < entryCount())
                list->addWidget(hLine(body));
        }
        list->addStretch(1);
    }
    pageFrame(this, pageTitle(context), body);
}

int DocumentListView::entryCount() const { return int(m_kind == kTenantKind ? m_tenant.size() : m_booking.size()); }

bool DocumentListView::showsPdfPicture(int entry) const
{
    if (m_kind == kTenantKind)
        return true;
    return ui::DocumentOpener::isPdf(textOf(m_booking.value(entry).view_pdf));
}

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
    ui::DocumentOpener::open(ui::DocumentOpener::kindOf(name), name, bookingDocumentAddress(m_kind, name));
}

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
            detailsBox->hide();
            list->addWidget(detailsBox);
            m_bodies << detailsBox;
            head->setOnTap([this, g, arrow] {
                toggleGroup(g);
                arrow->setPixmap(ui::iconPixmap(isExpanded(g) ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down"), 20, Qt::black));
            });
            if (g + 1 < m_groups.size())
                list->addWidget(hLine(body));
        }
        list->addStretch(1);
    }
    pageFrame(this, QStringLiteral("Architect Certificates"), body);
}

QStringList ArchitectCertiListing::groupHeaders() const
{
    QStringList out;
    for (const ArchCertificate &g : m_groups)
        out << (g.slab_name ? *g.slab_name : QStringLiteral("No Slab Name"));
    return out;
}

bool ArchitectCertiListing::isExpanded(int group) const
{
    return group >= 0 && group < m_bodies.size() && !m_bodies.at(group)->isHidden();
}

void ArchitectCertiListing::toggleGroup(int group)
{
    if (group >= 0 && group < m_bodies.size())
        m_bodies[group]->setVisible(m_bodies.at(group)->isHidden());
}

QStringList ArchitectCertiListing::shownDetails(int group) const
{
    QStringList out;
    for (const Detail &d : m_groups.value(group).details)
        out << (d.title ? *d.title : QStringLiteral("No File Name"));
    return out;
}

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

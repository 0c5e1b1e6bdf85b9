/*
 * Shows the SOPs of a project or tower in a list of recycled rows and opens an SOP's checklist or
 * documents from them. Construction lays out the page and schedules the first fetch. An answer
 * fills m_sops, and rebuild() gives its size to the list, whose callbacks then read m_sops by row
 * index for a row's kind and contents. When a page pushed from here returns, the list is fetched
 * again, so the counts take in what was done there.
 */
#include "modules/sop/SopScreen.h"

#include "core/Preferences.h"
#include "modules/sop/SopDetails.h"
#include "modules/sop/SopDocsScreen.h"
#include "modules/sop/SopRecords.h"
#include "ui/CardScroller.h"
#include "ui/FailurePanel.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

namespace orvane::sop {

namespace {

// Rows with a "View Pdf" button, and rows without.
constexpr int kPlainRow = 0, kPdfRow = 1;

// An SOP's row: its name, its counts and, for an SOP with documents, "View
// Pdf"; a tap opens the SOP. The list recycles its rows: setSop() shows another.
class SopRow : public ui::TapFrame {
public:
    // Whether the button exists is settled here for the row's whole life, because setSop() changes
    // only the texts. That is why rows with and without it are two kinds, which the list must not
    // swap for one another.
    SopRow(bool withPdf, QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("sopListRow"));
        auto *l = new QHBoxLayout(this);
        // These margins, the spacing and the three equal stretches repeat those of sopTableRow(),
        // which builds the header; change them together or the columns no longer stand under their
        // titles.
        l->setContentsMargins(20, 10, 20, 10);
        l->setSpacing(10);
        m_name = sopText(QString(), this, 15, 500);
        m_name->setObjectName(QStringLiteral("sopName"));
        l->addWidget(m_name, 1);
        m_counts = sopText(QString(), this, 15, 400, Qt::AlignCenter);
        m_counts->setObjectName(QStringLiteral("sopCounts"));
        l->addWidget(m_counts, 1);
        auto *action = new QWidget(this);
        auto *al = new QHBoxLayout(action);
        al->setContentsMargins(0, 0, 0, 0);
        al->addStretch(1);
        if (withPdf) {
            m_pdf = sopButton(QStringLiteral("View Pdf"), action);
            m_pdf->setObjectName(QStringLiteral("viewPdf"));
            al->addWidget(m_pdf);
        }
        action->setMinimumHeight(32);
        l->addWidget(action, 1);
    }
    void setSop(const SopList &s)
    {
        m_name->setText(s.name.value_or(QString()));
        m_counts->setText(countPair(s.completed_count, s.total_count));
    }
    // Null in a row built without the button, so test it before connecting.
    QPushButton *pdf() const { return m_pdf; }

private:
    ui::AppText *m_name;
    ui::AppText *m_counts;
    QPushButton *m_pdf = nullptr;
};

} // namespace

SopScreen::SopScreen(const NotificationArgs &args, QWidget *parent)
    : SopPage(QStringLiteral("SopScreen"), args.project_name, args.towar_name, parent), m_projectId(args.project_id),
      m_projectName(args.project_name), m_towerName(args.towar_name), m_towerId(args.response.towar_id),
      m_assigneeId(args.response.assign_to_id.value_or(QString()))
{
    body()->addWidget(sopText(QStringLiteral("S.O.P"), this, 18, 700, Qt::AlignCenter));
    // Item 0 is the heading added just above, because SopPage hands over an empty body(). Anything
    // inserted before the heading would get this padding in its place.
    body()->itemAt(0)->widget()->setContentsMargins(0, 10, 0, 10);
    body()->addWidget(sopRule(this));
    body()->addWidget(sopTableRow({sopText(QStringLiteral("Category"), this, 15, 700),
                                   sopText(QStringLiteral("Completed / Total"), this, 15, 700, Qt::AlignCenter),
                                   sopText(QStringLiteral("Action"), this, 15, 700, Qt::AlignRight | Qt::AlignVCenter)},
                                  this, true));
    // A row for each SOP in view, a light rule under each.
    m_list = new ui::CardScroller(this);
    m_list->setObjectName(QStringLiteral("sopTable"));
    m_list->setBackground(Qt::white); // as the page: a scroll moves the pixels
    m_list->setPadding(QMargins(0, 0, 0, 1));
    m_list->setSpacing(1);
    m_list->setDividers(ui::Theme::color(ui::Role::Divider));
    m_list->setBindAhead(12);
    // Only the flag "1" gives a PDF row. An unset flag, another value or an index past the end of
    // m_sops gives a plain row.
    m_list->setKindOf([this](int row) {
        return row < m_sops.size() && m_sops.at(row).pdf_flag.value_or(QString()) == QLatin1String("1") ? kPdfRow : kPlainRow;
    });
    for (const int kind : {kPlainRow, kPdfRow})
        m_list->setRowFactory(
            [this, kind](QWidget *parent) {
                auto *row = new SopRow(kind == kPdfRow, parent);
                // The row number is looked up at the tap and not captured, since a recycled widget
                // stands for different SOPs over time. The factory's index would soon point to the
                // wrong one.
                row->setOnTap([this, row] { openDetails(m_list->rowOf(row)); });
                if (row->pdf())
                    connect(row->pdf(), &QPushButton::clicked, this, [this, row] { openDocuments(m_list->rowOf(row)); });
                return row;
            },
            [this](QWidget *row, const QVariant &, int index) {
                if (index < m_sops.size())
                    static_cast<SopRow *>(row)->setSop(m_sops.at(index));
            },
            kind);
    body()->addWidget(m_list, 1);
    // Waits for the event loop, so the constructor has finished before the request starts. With
    // this as context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { fetchSopList(); });
}

void SopScreen::fetchSopList()
{
    // Numbers the request; both callbacks compare their number with the latest. With requests 1
    // and 2 under way m_asked is 2, so answer 1 is dropped whether it comes before or after answer
    // 2, and so is its failure.
    const quint64 asked = ++m_asked;
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_projectId},
                            {QStringLiteral("towar_id"), m_towerId},
                            {QStringLiteral("assign_to_id"), m_assigneeId}};
    // Becomes null when the screen is destroyed, so a callback that comes later returns before it
    // touches a member.
    QPointer<SopScreen> self(this);
    ui::RequestRoad::post(this, kSopList, fields, ui::RoadOptions::quiet(),
                                           [self, asked](const SopListResponse &r) {
                                               // An older answer never replaces a newer one.
                                               if (!self || asked != self->m_asked)
                                                   return;
                                               self->m_sops = r.sop_list;
                                               self->rebuild();
                                           },
                                           [self, asked](const ui::RoadFailure &f) {
                                               // Nothing listed yet and no answer: say so, not an empty table.
                                               if (!self || asked != self->m_asked || !self->m_sops.isEmpty() || !ui::FailurePanel::noAnswer(f))
                                                   return;
                                               // Reached only while m_sops is empty: a failed
                                               // refresh leaves the rows already listed in place.
                                               // The panel's retry goes through fetchSopList() and
                                               // so takes a new number.
                                               ui::FailurePanel::cover(self->m_list, f, [self] {
                                                   if (self)
                                                       self->fetchSopList();
                                               }, QStringLiteral("The S.O.P list could not be loaded."));
                                           });
}

// Keeps the scroll position, so the refresh after a visit to a checklist does not send the user
// back to the top.
void SopScreen::rebuild() { m_list->setRowCount(int(m_sops.size()), ui::CardScroller::Scroll::Keep); }

QList<QWidget *> SopScreen::rows() const { return m_list->cards(); }

void SopScreen::openDetails(int row)
{
    // A row number can be out of date or match no row by the time it arrives; such a call does
    // nothing.
    if (row < 0 || row >= m_sops.size())
        return;
    const SopList &s = m_sops.at(row);
    QPointer<SopScreen> self(this);
    // The empty last argument stands where SopTrackScreen::view() passes an employee's id.
    ui::Navigator::instance().push(new SopDetails(m_projectId, m_towerId, m_projectName, m_towerName, s.id, s.name, QString()),
                                   [self](const QVariant &) {
                                       if (self)
                                           self->fetchSopList();
                                   });
}

void SopScreen::openDocuments(int row)
{
    if (row < 0 || row >= m_sops.size())
        return;
    const SopList &s = m_sops.at(row);
    QPointer<SopScreen> self(this);
    // Here the name goes before the id, the reverse of the SopDetails call above; keep the two
    // orders apart when editing either.
    ui::Navigator::instance().push(new SopDocsScreen(m_projectId, m_towerId, m_projectName, m_towerName, s.name, s.id),
                                   [self](const QVariant &) {
                                       if (self)
                                           self->fetchSopList();
                                   });
}

} // namespace orvane::sop

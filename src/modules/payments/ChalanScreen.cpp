/*
 * Shows the challan reports of one order and opens a report when it is tapped. It has two modes
 * set at construction: the history mode has its own title, a progress indicator in the page and a
 * failure panel with "Retry", while the other has a heading and uses the loading dialog. In both,
 * fetchChallanList fills m_rows and rebuildRows then sets the row count. The list's rows read
 * m_rows by index, so m_rows has to be up to date before the count is set.
 */
#include "modules/payments/ChalanScreen.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/HeaderBar.h"
#include "modules/payments/VendorHistoryRecords.h"
#include "modules/purchase/ChallanRecords.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/RemoteImage.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
QString challanText(const std::optional<QString> &t) { return t.value_or(QString()); }
QUrl reportUrl(const QString &name) { return Settings::instance().mediaUrl(QStringLiteral("images/chalan-report"), name); }

// A report's row: its thumbnail (the PDF picture or the report's picture),
// which opens it, the remark and the date. The list reuses its rows:
// setReport() shows another.
class ChallanRow : public ui::TapFrame {
public:
    explicit ChallanRow(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("challanRow"));
        auto *rl = new QHBoxLayout(this);
        rl->setContentsMargins(0, 10, 0, 10);
        rl->setSpacing(16);
        m_thumb = new ui::TapFrame(this);
        // The list sets the thumbnail's look for all rows by this name, so the two have to stay
        // the same.
        m_thumb->setObjectName(QStringLiteral("challanThumb"));
        m_thumb->setFixedSize(104, 104);
        m_thumb->setCursor(Qt::PointingHandCursor);
        m_thumbLayout = new QVBoxLayout(m_thumb);
        m_thumbLayout->setContentsMargins(2, 2, 2, 2);
        rl->addWidget(m_thumb);
        auto *col = new QVBoxLayout;
        ui::AppText::Style ls;
        ls.fontSize = 15;
        ls.weight = 600;
        col->addWidget(new ui::AppText(QStringLiteral("Remarks"), ls, this));
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.wrap = true;
        m_remarks = new ui::AppText(QString(), vs, this);
        col->addWidget(m_remarks);
        col->addStretch();
        rl->addLayout(col, 1);
        ui::AppText::Style ds;
        ds.fontSize = 13;
        ds.color = ui::Theme::color(ui::Role::MutedInk);
        m_date = new ui::AppText(QString(), ds, this);
        rl->addWidget(m_date, 0, Qt::AlignTop);
    }
    ui::TapFrame *thumb() const { return m_thumb; }

    // The picture is made anew only when there is none yet, when the kind changes or when an image
    // has another name. Going from one PDF to another keeps the label, as its picture does not
    // depend on the file; going from a PDF to an image, or between two images, replaces it. The
    // texts are set each time.
    void setReport(const ChallanReportList &r)
    {
        const bool pdf = ChalanScreen::showsPdfPicture(r);
        const QString name = challanText(r.po_challan_report);
        // A recycled row: the previous report's picture goes at once, and an
        // answer for it can no longer land here.
        if (!m_picture || pdf != m_pdf || (!pdf && name != m_name)) {
            // Deleted at once and not later, which also takes it out of the layout before its
            // successor is added. On a new row the pointer is null and this does nothing.
            delete m_picture;
            if (pdf) {
                auto *pic = new QLabel(m_thumb);
                pic->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), 80));
                pic->setAlignment(Qt::AlignCenter);
                m_picture = pic;
            } else {
                m_picture = new ui::RemoteImage(reportUrl(name), 100, m_thumb);
            }
            // Lets taps pass through the picture to the thumbnail, which holds the tap handler.
            m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_thumbLayout->addWidget(m_picture);
        }
        // Remembered for the comparison at the next call.
        m_pdf = pdf;
        m_name = name;
        m_remarks->setText(challanText(r.po_challan_remarks));
        m_date->setText(ChalanScreen::dateText(r));
    }

private:
    ui::TapFrame *m_thumb;
    QVBoxLayout *m_thumbLayout;
    QWidget *m_picture = nullptr;
    bool m_pdf = false;
    QString m_name;
    ui::AppText *m_remarks;
    ui::AppText *m_date;
};
} // namespace

// Leaves the project id empty, because only the history request sends it. The shared constructor
// starts without a parent, so the parent is set afterwards.
ChalanScreen::ChalanScreen(const QString &projectName, const QString &towerName, const QString &orderId, QWidget *parent)
    : ChalanScreen(false, QString(), projectName, towerName, orderId)
{
    setParent(parent);
}

// The screen is returned without a parent, so the caller has to place it or delete it. No tower
// name is passed, since the title of this mode does not use one.
ChalanScreen *ChalanScreen::viewChallanList(const QString &projectId, const QString &projectName, const QString &orderId)
{
    return new ChalanScreen(true, projectId, projectName, QString(), orderId);
}

// Builds both modes. The body, its state page, the list and the empty text all have to exist
// before rebuildRows() runs at the end.
ChalanScreen::ChalanScreen(bool history, const QString &projectId, const QString &projectName, const QString &towerName,
                           const QString &orderId)
    : QWidget(nullptr), m_projectName(projectName), m_towerName(towerName), m_orderId(orderId), m_projectId(projectId),
      m_history(history)
{
    setObjectName(QStringLiteral("ChalanScreen"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::HeaderBar(title(), true, this);
    connect(bar, &ui::HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);
    ui::AppText::Style hs;
    hs.fontSize = 18;
    hs.weight = 700;
    hs.align = Qt::AlignCenter;
    // In history mode the title bar already says "VIEW CHALLAN", so the heading is left out.
    if (!m_history) {
        auto *heading = new ui::AppText(QStringLiteral("VIEW CHALLAN"), hs, this);
        heading->setFixedHeight(44);
        lay->addWidget(heading);
        auto *rule = new QFrame(this);
        rule->setFixedHeight(1);
        ui::setLook(rule, ui::Look().fill(ui::Role::Primary).noBorder());
        lay->addWidget(rule);
    }
    // The progress indicator or the failure, else the reports, which scroll
    // when they do not fit.
    m_body = new QStackedWidget(this);
    // Added first, which makes it page 0; rebuildRows and showFailure select it by that number.
    auto *state = new QWidget(m_body);
    m_stateLayout = new QVBoxLayout(state);
    m_stateLayout->setContentsMargins(24, 8, 24, 16);
    m_stateLayout->setSpacing(0);
    m_body->addWidget(state);
    // A row for each report in view, a light rule under each.
    m_list = new ui::CardScroller(m_body);
    m_list->setObjectName(QStringLiteral("challanList"));
    m_list->setPadding(QMargins(24, 8, 24, 17));
    m_list->setSpacing(1);
    m_list->setDividers(ui::Theme::color(ui::Role::Divider), ui::CardScroller::Rule::Inset);
    // One style for every row's thumbnail.
    ui::setLook(m_list, ui::CardFrame::look(QStringLiteral("challanThumb"),
                                             ui::CardFrame::Shape().corners(4).outlined(ui::Role::SoftOutline).noFillRule()));
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new ChallanRow(parent);
            // Rows are reused, so the position is asked for at the tap and not kept from the time
            // the row was made.
            row->thumb()->setOnTap([this, row] { openReport(m_list->rowOf(row)); });
            // In history mode a tap anywhere on the row opens the report, not just one on the
            // thumbnail.
            if (m_history)
                row->setOnTap([this, row] { openReport(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            // The list's own value is not used: the report comes from m_rows, and an index beyond
            // its end leaves the row as it is.
            if (index < m_rows.size())
                static_cast<ChallanRow *>(row)->setReport(m_rows.at(index));
        });
    ui::AppText::Style es;
    es.fontSize = 16;
    es.align = Qt::AlignCenter;
    m_empty = new ui::AppText(QStringLiteral("No Record Found"), es);
    m_empty->setMinimumHeight(200);
    m_list->setHeader(m_empty);
    m_empty->hide(); // until an answer without rows
    m_body->addWidget(m_list);
    lay->addWidget(m_body, 1);
    rebuildRows();
    // The request waits for the event loop, so it starts after the constructor has returned, and
    // is dropped if the screen is deleted before that.
    QTimer::singleShot(0, this, [this] { fetchChallanList(); });
}

// For a project "Lake View" the history title reads "LAKE VIEW - VIEW CHALLAN".
QString ChalanScreen::title() const
{
    if (m_history)
        return m_projectName.toUpper() + QStringLiteral(" - VIEW CHALLAN");
    return ui::projectTowerTitle(m_projectName, m_towerName);
}

bool ChalanScreen::showsPdfPicture(const ChallanReportList &r)
{
    return ui::DocumentOpener::isPdf(challanText(r.po_challan_report));
}

// A report with a missing or invalid creation time shows today's date, so the row is never without
// one.
QString ChalanScreen::dateText(const ChallanReportList &r)
{
    const QDate d = r.po_challan_cretated_at && r.po_challan_cretated_at->isValid() ? r.po_challan_cretated_at->date() : QDate::currentDate();
    return englishDate(d, QString::fromLatin1(kShortMonthDate));
}

// Both modes ask the same service, but send different fields and read the answer as different
// record types. The history mode returns early, after its own request.
void ChalanScreen::fetchChallanList()
{
    if (m_history) {
        const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                                {QStringLiteral("project_id"), m_projectId},
                                {QStringLiteral("towar_id"), QString()},
                                {QStringLiteral("order_id"), m_orderId}};
        QPointer<ChalanScreen> self(this);
        // After a failure m_loaded is still false, so a "Retry" swaps the failure panel for the
        // indicator. Once reports have been loaded, they stay in view during a further request.
        if (!m_loaded)
            rebuildRows(); // the centred progress indicator (also after a "Retry")
        // No loading dialog: the body's indicator shows until the first answer.
        ui::RequestRoad::run(
            this, ui::RequestRoad::formSender(purchase::kGetPoChallan, fields), ui::RoadOptions::quiet().needsSession(),
            ui::RequestRoad::interpreter<viewchallan::ResponseGetPoViewChallan>([self](const viewchallan::ResponseGetPoViewChallan &r) {
                if (!self)
                    return;
                // Has to be set before rebuildRows(), which would otherwise show the progress
                // indicator again.
                self->m_loaded = true;
                self->m_failureShown = false;
                // The answer replaces the rows, so a repeated request does not list a report
                // twice.
                self->m_rows.clear();
                for (const viewchallan::ChallanReportList &v : r.challan_report_list) {
                    // The history answer has its own record type, so its fields are copied one by
                    // one into the type the rows use. A field added to the rows has to be added
                    // here too.
                    ChallanReportList c;
                    c.po_challan_report_id = v.po_challan_report_id;
                    c.order_id_fk = v.order_id_fk;
                    c.po_challan_remarks = v.po_challan_remarks;
                    c.po_challan_report = v.po_challan_report;
                    c.po_challan_status = v.po_challan_status;
                    c.po_challan_updated_at = v.po_challan_updated_at;
                    c.po_challan_cretated_at = v.po_challan_cretated_at;
                    self->m_rows << c;
                }
                self->rebuildRows();
            }),
            [self](const ui::RoadFailure &f) {
                // m_loaded is left as it is, so the first successful answer is still awaited after
                // a failure.
                if (self)
                    self->showFailure(ui::RequestRoad::failureText(f));
            });
        return;
    }
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()}, {QStringLiteral("order_id"), m_orderId}};
    QPointer<ChalanScreen> self(this);
    // The loading dialog closes on every outcome, a dropped connection included.
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(purchase::kGetPoChallan, fields), ui::RoadOptions{}.needsSession(),
                         ui::RequestRoad::interpreter<GetChalanListResponse>([self](const GetChalanListResponse &r) {
                             if (!self)
                                 return;
                             // This mode takes the records as they come and leaves m_loaded alone,
                             // which rebuildRows reads only in history mode. A failed request does
                             // not reach this point, and the earlier rows stay.
                             self->m_rows = r.challan_report_list;
                             self->rebuildRows();
                         }),
                         {});
}

// Brings the page in line with m_rows, m_history and m_loaded. It is called at construction,
// before a history request while nothing is loaded, and after each successful answer.
void ChalanScreen::rebuildRows()
{
    // Removes the indicator or failure panel left from before, so that they do not pile up in the
    // state page.
    ui::clearLayout(m_stateLayout);
    if (m_history && !m_loaded) {
        auto *box = new QWidget(m_stateLayout->parentWidget());
        box->setObjectName(QStringLiteral("challanLoading"));
        box->setMinimumHeight(300);
        auto *bl = new QVBoxLayout(box);
        bl->addWidget(new ui::RingSpinner(Qt::black, box, 40, 4), 0, Qt::AlignCenter);
        m_stateLayout->addWidget(box, 1);
        m_body->setCurrentIndex(0);
        // Empties the list behind the indicator, so no rows are kept while nothing is loaded.
        m_list->setRowCount(0);
        return;
    }
    // Chosen by widget, so this does not depend on the order in which the pages were added.
    m_body->setCurrentWidget(m_list);
    m_empty->setVisible(m_rows.isEmpty() && !m_history);
    m_list->setRowCount(int(m_rows.size()));
}

// Shows the reason for a failed history request in place of the list. The panel stays until
// rebuildRows or another failure clears the state page.
void ChalanScreen::showFailure(const QString &detail)
{
    ui::clearLayout(m_stateLayout);
    QPushButton *retry = nullptr;
    // The panel hands its button back through the last argument, which is why the connection can
    // only be made after this call.
    QWidget *panel = ui::loadFailurePanel(QStringLiteral("The challans could not be loaded."), m_stateLayout->parentWidget(), &retry);
    ui::setLoadFailureDetail(panel, detail);
    connect(retry, &QPushButton::clicked, this, &ChalanScreen::fetchChallanList);
    m_stateLayout->addWidget(panel);
    m_body->setCurrentIndex(0);
    m_list->setRowCount(0);
    // Stays set through a "Retry" and is cleared when an answer arrives.
    m_failureShown = true;
}

void ChalanScreen::openReport(int row)
{
    // A position outside m_rows is ignored, for example when the reports were replaced by fewer
    // ones.
    if (row < 0 || row >= m_rows.size())
        return;
    const QString name = challanText(m_rows.at(row).po_challan_report);
    // Upper and lower case are treated alike, so the extension "PDF" opens as a PDF too. Every
    // other extension goes to the image viewer.
    if (ui::DocumentOpener::extensionOf(name).compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        ui::DocumentOpener::openPdf(name, reportUrl(name));
    else
        ui::DocumentOpener::openImage(name, reportUrl(name));
}

} // namespace orvane::payments

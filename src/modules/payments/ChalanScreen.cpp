#include "modules/payments/ChalanScreen.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/HeaderBar.h"
#include "modules/payments/VendorHistoryRecords.h"
#include "ui/BusyAnimation.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/RemoteImage.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
QString challanText(const std::optional<QString> &t) { return t.value_or(QString()); }
QUrl reportUrl(const QString &name) { return Settings::instance().mediaUrl(QStringLiteral("images/chalan-report"), name); }
} // namespace

ChalanScreen::ChalanScreen(const QString &projectName, const QString &towerName, const QString &orderId, QWidget *parent)
    : ChalanScreen(false, QString(), projectName, towerName, orderId)
{
    setParent(parent);
}

ChalanScreen *ChalanScreen::viewChallanList(const QString &projectId, const QString &projectName, const QString &orderId)
{
    return new ChalanScreen(true, projectId, projectName, QString(), orderId);
}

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
    if (!m_history) {
        auto *heading = new ui::AppText(QStringLiteral("VIEW CHALLAN"), hs, this);
        heading->setFixedHeight(44);
        lay->addWidget(heading);
        auto *rule = new QFrame(this);
        rule->setFixedHeight(1);
        rule->setStyleSheet(QStringLiteral("background:#000;border:none;"));
        lay->addWidget(rule);
    }
    // The reports scroll when they do not fit.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(24, 8, 24, 16);
    m_rowsLayout->setSpacing(0);
    scroll->setWidget(rows);
    lay->addWidget(scroll, 1);
    rebuildRows();
    QTimer::singleShot(0, this, [this] { fetchChallanList(); });
}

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

QString ChalanScreen::dateText(const ChallanReportList &r)
{
    const QDate d = r.po_challan_cretated_at && r.po_challan_cretated_at->isValid() ? r.po_challan_cretated_at->date() : QDate::currentDate();
    return englishDate(d, QString::fromLatin1(kShortMonthDate));
}

void ChalanScreen::fetchChallanList()
{
    if (m_history) {
        const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                                {QStringLiteral("project_id"), m_projectId},
                                {QStringLiteral("towar_id"), QString()},
                                {QStringLiteral("order_id"), m_orderId}};
        QPointer<ChalanScreen> self(this);
        if (!m_loaded)
            rebuildRows(); // the centred progress indicator (also after a "Retry")
        // No loading dialog: the body's indicator shows until the first answer.
        ui::RequestRoad::post<viewchallan::ResponseGetPoViewChallan>(
            this, QStringLiteral("ws-get-po-challan"), fields, ui::RoadOptions::quiet().needsSession(),
            [self](const viewchallan::ResponseGetPoViewChallan &r) {
                if (!self)
                    return;
                self->m_loaded = true;
                self->m_failureShown = false;
                self->m_rows.clear();
                for (const viewchallan::ChallanReportList &v : r.challan_report_list) {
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
            },
            [self](const ui::RoadFailure &f) {
                if (self)
                    self->showFailure(ui::RequestRoad::failureText(f));
            });
        return;
    }
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()}, {QStringLiteral("order_id"), m_orderId}};
    QPointer<ChalanScreen> self(this);
    // The loading dialog closes on every outcome, a dropped connection included.
    ui::RequestRoad::post<GetChalanListResponse>(this, QStringLiteral("ws-get-po-challan"), fields, ui::RoadOptions{}.needsSession(),
                                                 [self](const GetChalanListResponse &r) {
                                                     if (!self)
                                                         return;
                                                     self->m_rows = r.challan_report_list;
                                                     self->rebuildRows();
                                                 });
}

void ChalanScreen::rebuildRows()
{
    ui::clearLayout(m_rowsLayout);
    QWidget *host = m_rowsLayout->parentWidget();
    if (m_history && !m_loaded) {
        auto *box = new QWidget(host);
        box->setObjectName(QStringLiteral("challanLoading"));
        box->setMinimumHeight(300);
        auto *bl = new QVBoxLayout(box);
        bl->addWidget(new ui::RingSpinner(Qt::black, box, 40, 4), 0, Qt::AlignCenter);
        m_rowsLayout->addWidget(box, 1);
        return;
    }
    if (m_rows.isEmpty() && !m_history) {
        ui::AppText::Style es;
        es.fontSize = 16;
        es.align = Qt::AlignCenter;
        auto *empty = new ui::AppText(QStringLiteral("No Record Found"), es, host);
        empty->setMinimumHeight(200);
        m_rowsLayout->addWidget(empty);
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        const ChallanReportList &r = m_rows.at(i);
        auto *row = new ui::TapFrame(host);
        row->setObjectName(QStringLiteral("challanRow"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 10, 0, 10);
        rl->setSpacing(16);
        auto *thumb = new ui::TapFrame(row);
        thumb->setObjectName(QStringLiteral("challanThumb"));
        thumb->setFixedSize(104, 104);
        thumb->setCursor(Qt::PointingHandCursor);
        thumb->setStyleSheet(QStringLiteral("#challanThumb{border:1px solid #bdbdbd;border-radius:4px;}"));
        auto *tl = new QVBoxLayout(thumb);
        tl->setContentsMargins(2, 2, 2, 2);
        if (showsPdfPicture(r)) {
            auto *pic = new QLabel(thumb);
            pic->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), 80));
            pic->setAlignment(Qt::AlignCenter);
            pic->setAttribute(Qt::WA_TransparentForMouseEvents);
            tl->addWidget(pic);
        } else {
            auto *img = new ui::RemoteImage(reportUrl(challanText(r.po_challan_report)), 100, thumb);
            img->setAttribute(Qt::WA_TransparentForMouseEvents);
            tl->addWidget(img);
        }
        thumb->setOnTap([this, i] { openReport(i); });
        if (m_history)
            row->setOnTap([this, i] { openReport(i); });
        rl->addWidget(thumb);
        auto *col = new QVBoxLayout;
        ui::AppText::Style ls;
        ls.fontSize = 15;
        ls.weight = 600;
        col->addWidget(new ui::AppText(QStringLiteral("Remarks"), ls, row));
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.wrap = true;
        col->addWidget(new ui::AppText(challanText(r.po_challan_remarks), vs, row));
        col->addStretch();
        rl->addLayout(col, 1);
        ui::AppText::Style ds;
        ds.fontSize = 13;
        ds.color = QColor(0x75, 0x75, 0x75);
        rl->addWidget(new ui::AppText(dateText(r), ds, row), 0, Qt::AlignTop);
        m_rowsLayout->addWidget(row);
        auto *line = new QFrame(host);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background:#e0e0e0;border:none;"));
        m_rowsLayout->addWidget(line);
    }
    m_rowsLayout->addStretch();
}

void ChalanScreen::showFailure(const QString &detail)
{
    ui::clearLayout(m_rowsLayout);
    QPushButton *retry = nullptr;
    QWidget *panel = ui::loadFailurePanel(QStringLiteral("The challans could not be loaded."), m_rowsLayout->parentWidget(), &retry);
    ui::setLoadFailureDetail(panel, detail);
    connect(retry, &QPushButton::clicked, this, &ChalanScreen::fetchChallanList);
    m_rowsLayout->addWidget(panel);
    m_failureShown = true;
}

void ChalanScreen::openReport(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QString name = challanText(m_rows.at(row).po_challan_report);
    if (ui::DocumentOpener::extensionOf(name).compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        ui::DocumentOpener::openPdf(name, reportUrl(name));
    else
        ui::DocumentOpener::openImage(name, reportUrl(name));
}

} // namespace orvane::payments

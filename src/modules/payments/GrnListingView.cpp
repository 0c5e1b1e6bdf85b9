#include "modules/payments/GrnListingView.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/HeaderBar.h"
#include "ui/BusyAnimation.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
QString grnText(const std::optional<QString> &t) { return t.value_or(QString()); }
} // namespace

QString grnDateText(const std::optional<GrnDate> &date)
{
    if (!date || !date->value.isValid())
        return QString();
    QString text = date->value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (date->microseconds > 0)
        text += QStringLiteral("%1").arg(date->microseconds, 3, 10, QLatin1Char('0'));
    return date->value.timeSpec() == Qt::UTC ? text + QLatin1Char('Z') : text;
}

bool GrnDate::fromText(const QString &text, GrnDate &out, QString &why)
{
    // Digits past the millisecond are taken apart, so the time itself reads
    // to the millisecond (cut, not rounded) and the microseconds stay.
    static const QRegularExpression fraction(QStringLiteral("(:\\d\\d[.,]\\d{3})(\\d{1,3})\\d*"));
    QString timeText = text;
    int micro = 0;
    if (const QRegularExpressionMatch m = fraction.match(text); m.hasMatch()) {
        micro = m.captured(2).leftJustified(3, QLatin1Char('0')).toInt();
        timeText.replace(m.capturedStart(0), m.capturedLength(0), m.captured(1));
    }
    const QDateTime at = detail::parseDateTime(timeText);
    if (!at.isValid()) {
        why = QStringLiteral("not a date-time: ") + text;
        return false;
    }
    out.value = at;
    out.microseconds = micro;
    return true;
}

std::optional<QString> GrnDate::toText() const
{
    if (!value.isValid())
        return std::nullopt;
    QString text = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (microseconds > 0)
        text += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return value.timeSpec() == Qt::UTC ? text + QLatin1Char('Z') : text;
}

GrnListingView::GrnListingView(const ProjectContext &context, const QString &orderId, QWidget *parent)
    : QWidget(parent), m_context(context), m_orderId(orderId)
{
    setObjectName(QStringLiteral("GrnListingView"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new ui::HeaderBar(title(), true, this);
    connect(bar, &ui::HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(bar);
    auto *host = new QWidget(this);
    m_stack = new QStackedLayout(host);
    m_spinner = new QWidget(host);
    auto *sl = new QVBoxLayout(m_spinner);
    sl->addWidget(new ui::RingSpinner(Qt::black, m_spinner), 0, Qt::AlignCenter);
    m_stack->addWidget(m_spinner);
    auto *scroll = new QScrollArea(host);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_list = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(m_list);
    m_rowsLayout->setContentsMargins(24, 8, 24, 16);
    m_rowsLayout->setSpacing(0);
    scroll->setWidget(m_list);
    m_stack->addWidget(scroll);
    lay->addWidget(host, 1);
    QTimer::singleShot(0, this, [this] { fetchGRNList(); });
}

QString GrnListingView::title() const { return m_context.projectName.toUpper() + QStringLiteral(" - GOODS RECEIVED NOTE"); }

bool GrnListingView::failureShown() const { return m_failure && m_stack->currentWidget() == m_failure; }

QList<QPair<QString, QString>> GrnListingView::rowLines(const GrnDetail &g)
{
    return {{QStringLiteral("GRN. No."), grnText(g.grn_sr_no)},
            {QStringLiteral("Booking Type"), grnText(g.booking_type)},
            {QStringLiteral("Challan No."), g.challan_no},
            {QStringLiteral("Grades"), grnText(g.grade_name)},
            {QStringLiteral("Generated On"), grnDateText(g.grn_created_date)}};
}

void GrnListingView::fetchGRNList()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("order_id"), m_orderId}};
    m_stack->setCurrentWidget(m_spinner);
    QPointer<GrnListingView> self(this);
    ui::RequestRoad::post<ResponseGetGrnList>(
        this, QStringLiteral("ws-get-grn-details"), fields, ui::RoadOptions::quiet(),
        [self](const ResponseGetGrnList &r) {
            if (!self)
                return;
            self->m_loaded = true;
            self->m_rows = r.grn_details;
            self->rebuildRows();
            self->m_stack->setCurrentIndex(1);
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            // A failed fetch offers "Retry" instead of spinning for the screen's life.
            if (!self->m_failure) {
                QPushButton *retry = nullptr;
                self->m_failure = ui::loadFailurePanel(QStringLiteral("The goods received notes could not be loaded."), self, &retry);
                connect(retry, &QPushButton::clicked, self, &GrnListingView::fetchGRNList);
                self->m_stack->addWidget(self->m_failure);
            }
            ui::setLoadFailureDetail(self->m_failure, ui::RequestRoad::failureText(f));
            self->m_stack->setCurrentWidget(self->m_failure);
        });
}

void GrnListingView::rebuildRows()
{
    ui::clearLayout(m_rowsLayout);
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *row = new ui::TapFrame(m_list);
        row->setObjectName(QStringLiteral("grnRow"));
        row->setCursor(Qt::PointingHandCursor);
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(8, 10, 8, 10);
        auto *col = new QVBoxLayout;
        col->setSpacing(4);
        for (const auto &line : rowLines(m_rows.at(i))) {
            auto *hl = new QHBoxLayout;
            auto *l = new ui::AppText(line.first, 14, row);
            l->setFixedWidth(140);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            hl->addWidget(l);
            auto *v = new ui::AppText(QStringLiteral(": ") + line.second, 14, row);
            v->setAttribute(Qt::WA_TransparentForMouseEvents);
            hl->addWidget(v, 1);
            col->addLayout(hl);
        }
        rl->addLayout(col, 1);
        auto *arrow = new QLabel(row);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(arrow);
        row->setOnTap([this, i] { openNote(i); });
        m_rowsLayout->addWidget(row);
        auto *divider = new QFrame(m_list);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background:#000;border:none;"));
        m_rowsLayout->addWidget(divider);
    }
    m_rowsLayout->addStretch();
}

void GrnListingView::openNote(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Every note opens as a PDF.
    const QString name = grnText(m_rows.at(row).grn_file_name);
    ui::DocumentOpener::openPdf(name, Settings::instance().mediaUrl(QStringLiteral("grn"), name));
}

} // namespace orvane::payments

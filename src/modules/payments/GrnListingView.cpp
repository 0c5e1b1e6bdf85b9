/*
 * Shows the goods received notes of one purchase order as tappable rows, and converts a note's
 * creation time between server text, GrnDate and display text. The constructor builds the header,
 * the spinner and the list, then queues the first fetch. The answer is stored in m_rows, and the
 * list is given only a row count; its bind callback reads each note back from m_rows by index. A
 * tap takes the opposite path, from row widget to index to note to PDF. The spinner, the list and
 * a failure panel share one stack, so one of them shows at a time.
 */
#include "modules/payments/GrnListingView.h"

#include "modules/payments/ChallanGrnRecords.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/HeaderBar.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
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
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

namespace {
QString grnText(const std::optional<QString> &t) { return t.value_or(QString()); }

// A note's row: its lines and an arrow. The list reuses its rows: setNote()
// shows another.
class GrnRow : public ui::TapFrame {
public:
    // The captions come from rowLines() of an empty note, so a line added there gets its caption
    // and value label here without further change. The value labels start blank and are kept in
    // line order for setNote().
    explicit GrnRow(QWidget *parent) : ui::TapFrame(parent)
    {
        setObjectName(QStringLiteral("grnRow"));
        setCursor(Qt::PointingHandCursor);
        auto *rl = new QHBoxLayout(this);
        rl->setContentsMargins(8, 10, 8, 10);
        auto *col = new QVBoxLayout;
        col->setSpacing(4);
        for (const auto &line : GrnListingView::rowLines(GrnDetail{})) {
            auto *hl = new QHBoxLayout;
            auto *l = new ui::AppText(line.first, 14, this);
            l->setFixedWidth(140);
            // The labels let mouse events through, so a press on the text reaches the row beneath
            // and counts as a tap on it.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            hl->addWidget(l);
            auto *v = new ui::AppText(QString(), 14, this);
            v->setAttribute(Qt::WA_TransparentForMouseEvents);
            hl->addWidget(v, 1);
            m_values << v;
            col->addLayout(hl);
        }
        rl->addLayout(col, 1);
        auto *arrow = new QLabel(this);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 22, Qt::black));
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(arrow);
    }
    void setNote(const GrnDetail &g)
    {
        // Lines and value labels are paired by position, which holds because rowLines() gives the
        // same lines in the same order whatever the note contains.
        const auto lines = GrnListingView::rowLines(g);
        for (int i = 0; i < m_values.size() && i < lines.size(); ++i)
            m_values.at(i)->setText(QStringLiteral(": ") + lines.at(i).second);
    }

private:
    QList<ui::AppText *> m_values;
};
} // namespace

QString grnDateText(const std::optional<GrnDate> &date)
{
    if (!date || !date->value.isValid())
        return QString();
    QString text = date->value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Padded to three digits so the value keeps its place: 5 microseconds after ".000" gives
    // ".000005", where a bare "5" would read as half a millisecond. With zero microseconds the
    // text stops at the millisecond.
    if (date->microseconds > 0)
        text += QStringLiteral("%1").arg(date->microseconds, 3, 10, QLatin1Char('0'));
    return date->value.timeSpec() == Qt::UTC ? text + QLatin1Char('Z') : text;
}

bool GrnDate::fromText(const QString &text, GrnDate &out, QString &why)
{
    // Digits past the millisecond are taken apart, so the time itself reads
    // to the millisecond (cut, not rounded) and the microseconds stay.
    static const QRegularExpression fraction(QStringLiteral("(:\\d\\d[.,]\\d{3})(\\d{1,3})\\d*"));
    // For "2024-03-20 12:30:00.123456" the match is ":00.123456"; it is replaced by ":00.123" and
    // 456 is kept apart. Fewer digits are filled on the right, so ".1234" gives 400 microseconds,
    // and digits past the sixth are dropped. Text after the digits, such as a "Z", stays for the
    // parser.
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
    // Written only once the time has parsed, so a failed call leaves the caller's value as it was
    // and fills only the reason.
    out.value = at;
    out.microseconds = micro;
    return true;
}

// The counterpart of fromText(): the same digits put back together, with a "T" between date and
// time where grnDateText() has a space. An invalid time gives no text at all, not an empty one.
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
    // The page order matters: the spinner is page 0 and the list page 1, which the fetch selects
    // by number. The failure panel is added behind them when first needed.
    m_stack = new QStackedLayout(host);
    m_spinner = new QWidget(host);
    auto *sl = new QVBoxLayout(m_spinner);
    sl->addWidget(new ui::RingSpinner(Qt::black, m_spinner), 0, Qt::AlignCenter);
    m_stack->addWidget(m_spinner);
    // A row for each note in view, a black rule under each.
    m_list = new ui::CardScroller(host);
    m_list->setObjectName(QStringLiteral("grnList"));
    m_list->setPadding(QMargins(24, 8, 24, 17));
    m_list->setSpacing(1);
    m_list->setDividers(Qt::black, ui::CardScroller::Rule::Inset);
    m_list->setRowFactory(
        [this](QWidget *parent) {
            auto *row = new GrnRow(parent);
            // The row's index is looked up at the moment of the tap, because a reused row may by
            // then show another note than the one it was made for.
            row->setOnTap([this, row] { openNote(m_list->rowOf(row)); });
            return row;
        },
        [this](QWidget *row, const QVariant &, int index) {
            if (index < m_rows.size())
                static_cast<GrnRow *>(row)->setNote(m_rows.at(index));
        });
    m_stack->addWidget(m_list);
    lay->addWidget(host, 1);
    // The first fetch waits for the event loop, so it runs after the constructor has finished, and
    // it is dropped if the view is destroyed before then.
    QTimer::singleShot(0, this, [this] { fetchGRNList(); });
}

QString GrnListingView::title() const { return m_context.projectName.toUpper() + QStringLiteral(" - GOODS RECEIVED NOTE"); }

// The panel does not exist until a fetch has failed, so the pointer is tested before the
// comparison.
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
    // Set at every fetch, so a Retry replaces the failure panel with the spinner until its own
    // answer comes.
    m_stack->setCurrentWidget(m_spinner);
    // The answer may arrive after the page was closed; the guarded pointer is null by then and
    // both callbacks return without touching the view.
    QPointer<GrnListingView> self(this);
    ui::RequestRoad::post(
        this, kGetGrnDetails, fields, ui::RoadOptions::quiet(),
        [self](const ResponseGetGrnList &r) {
            if (!self)
                return;
            self->m_loaded = true;
            // The rows must be stored before rebuildRows(), which takes its count from them and
            // whose bind callback reads them.
            self->m_rows = r.grn_details;
            self->m_stack->setCurrentIndex(1);
            self->rebuildRows();
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            // A failed fetch offers "Retry" instead of spinning for the screen's life.
            if (!self->m_failure) {
                // Built at the first failure and kept; later failures change only its detail text,
                // so the button is connected once and one click starts one fetch.
                QPushButton *retry = nullptr;
                self->m_failure = ui::loadFailurePanel(QStringLiteral("The goods received notes could not be loaded."), self, &retry);
                connect(retry, &QPushButton::clicked, self, &GrnListingView::fetchGRNList);
                self->m_stack->addWidget(self->m_failure);
            }
            ui::setLoadFailureDetail(self->m_failure, ui::RequestRoad::failureText(f));
            self->m_stack->setCurrentWidget(self->m_failure);
        });
}

void GrnListingView::rebuildRows() { m_list->setRowCount(int(m_rows.size())); }

void GrnListingView::openNote(int row)
{
    // An index outside the current rows, negative ones included, is ignored, so m_rows.at() is
    // reached only with a valid one.
    if (row < 0 || row >= m_rows.size())
        return;
    // Every note opens as a PDF.
    const QString name = grnText(m_rows.at(row).grn_file_name);
    ui::DocumentOpener::openPdf(name, Settings::instance().mediaUrl(QStringLiteral("grn"), name));
}

} // namespace orvane::payments

/*
 * Shows one work order as grouped cost lines, a summary and a totals bar, all built from a single
 * server answer. fetch() checks the answer and its figures, stores them in m_answer and m_figures
 * and calls show(), which empties the content layout and builds it anew. The lists m_groups,
 * m_open, m_groupRows and m_lineRows share one group index, so they have to be refilled together.
 * Taps lead on from there to certification, payments and the debit dialog. A rebuild closes the
 * groups again, while m_expanded keeps the summary as the user left it.
 */
#include "MyContractsDetailView.h"

#include "ContractAmtPaidView.h"
#include "ContractWidgets.h"
#include "WorkOrderQuantification.h"
#include "core/Format.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/DocumentOpener.h"
#include "ui/Navigator.h"
#include "ui/RequestRoad.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"
#include "modules/contracts/ContractRecords.h"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::contracts {


namespace {
// An absent value and an empty one look the same after this call, so code that has to tell them
// apart must test the optional itself.
QString txt(const std::optional<QString> &v) { return v.value_or(QString()); }
const QColor kRedText = ui::Theme::color(ui::Role::Danger);

// The status mark of a line: "1" an outlined black circle, "2" a filled red
// one, "3" a green check in a circle, anything else an empty place.
class DueMark : public QWidget {
public:
    DueMark(const QString &flag, QWidget *parent) : QWidget(parent), m_flag(flag)
    {
        setFixedSize(18, 18);
        setObjectName(QStringLiteral("dueMark"));
        setProperty("flag", flag);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves a 14 by 14 square inside the 18 by 18 widget. The 1.6 wide pen reaches
        // 0.8 beyond the outline, so without the inset the circle would be clipped at the edges.
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (m_flag == QLatin1String("1")) {
            p.setPen(QPen(Qt::black, 1.6));
            p.drawEllipse(r);
        } else if (m_flag == QLatin1String("2")) {
            p.setPen(Qt::NoPen);
            p.setBrush(kRedText);
            p.drawEllipse(r);
        } else if (m_flag == QLatin1String("3")) {
            const QColor green = ui::Theme::color(ui::Role::BrightSuccess);
            p.setPen(QPen(green, 1.6));
            p.drawEllipse(r);
            QPainterPath tick;
            // The points are fractions of the inset square, so the tick scales with it. With edges
            // at 2 and 16 they fall at (5.5, 9), (8.02, 12.08) and (12.92, 6.2). No brush is set
            // in this branch, so the open path is stroked and not filled.
            tick.moveTo(r.left() + r.width() * 0.25, r.center().y());
            tick.lineTo(r.left() + r.width() * 0.43, r.bottom() - r.height() * 0.28);
            tick.lineTo(r.right() - r.width() * 0.22, r.top() + r.height() * 0.3);
            p.drawPath(tick);
        }
    }

private:
    QString m_flag;
};

// The share is a fraction from 0 to 1. QProgressBar ignores a value outside its range, so the
// caller has to keep within it.
QProgressBar *lineBar(double share, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("lineProgress"));
    bar->setRange(0, 1000);
    // The bar takes whole steps, and a thousand of them give tenths of a percent. Adding 0.5
    // rounds to the nearest step: 0.3336 becomes 334.1 and is cut to 334.
    bar->setValue(int(share * 1000 + 0.5));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    ui::setLook(bar, ui::Look(QStringLiteral("QProgressBar")).fill(ui::Role::Divider).noBorder().radius(4)
                        .on(QStringLiteral("::chunk"), ui::Look().fill(ui::Role::BrightSuccess).radius(4)));
    return bar;
}

// Two lines, the figure over its amount.
QWidget *figureCell(const QString &figure, const QString &amount, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    ui::AppText::Style s;
    s.fontSize = 14;
    s.align = Qt::AlignRight | Qt::AlignVCenter;
    l->addWidget(new ui::AppText(figure, s, w));
    s.color = ui::Theme::color(ui::Role::LedgerCaption);
    l->addWidget(new ui::AppText(amount, s, w));
    // This is the width of the heading pairs in show(). The two have to change together, or the
    // figures drift away from their headings.
    w->setFixedWidth(150);
    return w;
}
} // namespace

MyContractsDetailView::MyContractsDetailView(const NotificationArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args)
{
    setObjectName(QStringLiteral("MyContractsDetailView"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::ViewerTitleBar(m_args.project_name.toUpper(), this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_bar);
    m_content = new QWidget;
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_stack = new LoadStack(m_content, this);
    connect(m_stack, &LoadStack::retry, this, &MyContractsDetailView::fetch);
    lay->addWidget(m_stack, 1);
    // The first request waits for the event loop, so whoever creates the page can still connect to
    // answered() first. With the page as context, the call is dropped if the page is deleted
    // before then.
    QTimer::singleShot(0, this, [this] { fetch(); });
}

// Only "0" marks an order measured in percent; another value, or none, means quantities. The
// headings, the figures and the gross total line all take their unit from this.
bool MyContractsDetailView::percentageOrder() const
{
    return txt(m_answer.header_part.wo_type_order) == QLatin1String("0");
}

// An index outside the list answers false, which also covers the time before the first answer,
// when m_open is still empty.
bool MyContractsDetailView::isOpen(int group) const { return group >= 0 && group < m_open.size() && m_open.at(group); }

// Runs for the first load and again for each retry.
void MyContractsDetailView::fetch()
{
    m_stack->showLoading();
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("wo_order_id"), txt(m_args.response.wo_order_id)}};
    // The callbacks may run after the page has been closed, so they hold a guarded pointer that
    // turns null instead of a plain this.
    QPointer<MyContractsDetailView> self(this);
    // Returns a failure, or nullopt once the answer has been accepted. The checks go from the
    // outside in: transport status, readable body, success flag, then the figures.
    auto interpret = [self](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
        if (auto f = ui::RequestRoad::statusFailure(r))
            return f;
        auto parsed = readWorkOrderDetails(r.body);
        if (!parsed) {
            // A body that does not parse as work-order details may still be a refusal from the
            // server, so that is tried before the answer is called unreadable.
            if (auto refusal = ui::RequestRoad::refusalOf(r.body))
                return refusal;
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
        }
        if (!isSuccess(parsed.value()))
            return ui::RoadFailure{ui::RoadFailure::ServerError, r.status, messageOf(parsed.value()), r.body};
        // Every figure must read before anything is shown.
        auto figures = detailFigures(parsed.value());
        // Leaving here keeps m_answer and m_figures as they were, so the two members always belong
        // to the same answer.
        if (!figures)
            return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, figures.error(), r.body};
        if (self) {
            // The move empties the parsed answer, so the checks and the figures that read it have
            // to come before this line.
            self->m_answer = std::move(parsed).value();
            self->m_figures = figures.value();
            self->show();
            Q_EMIT self->answered();
        }
        return std::nullopt;
    };
    // The last argument handles failures, including those returned by interpret. It emits
    // answered() as well, so that signal tells that the request has ended and not that it
    // succeeded.
    ui::RequestRoad::run(this, ui::RequestRoad::formSender(kGetContractorDetails, fields), ui::RoadOptions::quiet().needsSession(), interpret,
                         [self](const ui::RoadFailure &f) {
                             if (!self)
                                 return;
                             self->m_stack->showFailed(ui::RequestRoad::failureText(f));
                             Q_EMIT self->answered();
                         });
}

// Needs m_answer and m_figures from the same answer. The stack keeps showing its loading state
// until the last line, so a half-built page is not seen.
void MyContractsDetailView::show()
{
    ui::clearLayout(m_contentLayout);
    // Both lists hold pointers to rows of the previous build and have to be emptied before new
    // rows are appended, or the group index would point at old widgets.
    m_groupRows.clear();
    m_lineRows.clear();
    m_groups = groupLines(m_answer.contractor_details);
    // One entry per group, all closed, which matches the line rows being hidden as they are
    // created below.
    m_open = QList<bool>(m_groups.size(), false);
    const auto &h = m_answer.header_part;
    const bool pct = percentageOrder();

    auto *scroll = new QScrollArea(m_content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget(scroll);
    auto *pl = new QVBoxLayout(page);
    pl->setContentsMargins(20, 12, 20, 12);
    pl->setSpacing(8);

    ui::AppText::Style ns;
    ns.fontSize = 17;
    ns.weight = 700;
    ns.align = Qt::AlignCenter;
    auto *number = new ui::AppText(txt(m_args.response.wo_order_no), ns, page);
    number->setObjectName(QStringLiteral("woOrderNo"));
    pl->addWidget(number);

    // B.U.A, Rate, Total Value.
    auto *head = new QWidget(page);
    head->setObjectName(QStringLiteral("headerCells"));
    auto *hl = new QHBoxLayout(head);
    hl->setContentsMargins(0, 4, 0, 4);
    QString rate;
    // Three cases are kept apart here: a missing rate shows as a formatted zero, a blank one such
    // as "  " as a bare "0", and the rest as a formatted amount. Passing the value through txt()
    // first would merge the first two.
    if (!h.value_two)
        rate = currencyFormat(0);
    else if (h.value_two->trimmed().isEmpty())
        rate = QStringLiteral("0");
    else
        rate = currencyFormat(amountOf(h.value_two));
    const QList<QPair<QString, QString>> cells{{QStringLiteral("B.U.A"), txt(h.value_one)},
                                               {QStringLiteral("Rate"), rate},
                                               {QStringLiteral("Total Value(100%)"), currencyFormat(amountOf(h.value_total))}};
    for (int i = 0; i < cells.size(); ++i) {
        auto *c = new QWidget(head);
        auto *cl = new QVBoxLayout(c);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(2);
        ui::AppText::Style ls;
        ls.fontSize = 13;
        ls.color = ui::Theme::color(ui::Role::LedgerCaption);
        ls.align = Qt::AlignCenter;
        cl->addWidget(new ui::AppText(cells.at(i).first, ls, c));
        ui::AppText::Style vs;
        vs.fontSize = 15;
        vs.weight = 700;
        vs.align = Qt::AlignCenter;
        auto *v = new ui::AppText(cells.at(i).second, vs, c);
        v->setObjectName(QStringLiteral("headerValue"));
        cl->addWidget(v);
        if (i == 2)
            cl->addWidget(new ui::AppText(QStringLiteral("Tax Inc."), ls, c));
        hl->addWidget(c, 1);
    }
    pl->addWidget(head);

    // Column headings.
    auto *cols = new ui::CardFrame(QStringLiteral("columnHeadings"), ui::CardFrame::Shape().corners(4).filled(ui::Role::Primary).noBorderRule(), page);
    auto *col = new QHBoxLayout(cols);
    col->setContentsMargins(12, 6, 12, 6);
    ui::AppText::Style hs;
    hs.fontSize = 13;
    hs.weight = 700;
    hs.color = Qt::white;
    col->addWidget(new ui::AppText(QStringLiteral("CONTRACT"), hs, cols), 1);
    hs.align = Qt::AlignRight | Qt::AlignVCenter;
    // The order matters, because the loop below takes the headings two at a time: 0 and 1 go over
    // the contract column, 2 and 3 over the completed one. Each pair puts the measure above the
    // cost, as figureCell does with its values.
    const QStringList headings{pct ? QStringLiteral("CONTRACT %") : QStringLiteral("CONTRACT QTY"), QStringLiteral("CONTRACT COST"),
                               pct ? QStringLiteral("COMPLETED %") : QStringLiteral("COMPLETED QTY"), QStringLiteral("COMPLETED COST")};
    for (int i = 0; i < 4; i += 2) {
        auto *pair = new QWidget(cols);
        auto *pv = new QVBoxLayout(pair);
        pv->setContentsMargins(0, 0, 0, 0);
        pv->setSpacing(0);
        for (int j = i; j < i + 2; ++j) {
            auto *t = new ui::AppText(headings.at(j), hs, pair);
            t->setObjectName(QStringLiteral("columnHeading"));
            pv->addWidget(t);
        }
        pair->setFixedWidth(150);
        col->addWidget(pair);
    }
    pl->addWidget(cols);

    // The groups.
    for (int g = 0; g < m_groups.size(); ++g) {
        const auto &lines = m_groups.at(g);
        // Taking the first line requires that a group is never empty. This line also supplies the
        // unit, the mark and the certification note for the whole group.
        const auto &first = lines.first();
        const int n = int(lines.size());
        double contract = 0, contractAmount = 0, done = 0, doneAmount = 0;
        // The group row shows sums over its lines: two lines with 40 and 25 give 65. For a group
        // of one the sums are simply that line's own figures.
        for (const auto &l : lines) {
            contract += amountOf(l.percentage);
            done += amountOf(l.percentage_completed);
            contractAmount += amountOf(l.amount);
            doneAmount += amountOf(l.amount_completed);
        }
        const QString unit = txt(first.wo_unit_name);
        auto *row = new ui::TapFrame(page);
        row->setObjectName(QStringLiteral("groupRow"));
        row->setCursor(Qt::PointingHandCursor);
        row->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(row, ui::CardFrame::look(QStringLiteral("groupRow"), ui::CardFrame::Shape().corners(6).outlined(ui::Role::LedgerRowBorder)));
        auto *rl = new QVBoxLayout(row);
        rl->setContentsMargins(10, 8, 10, 8);
        rl->setSpacing(4);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        // An empty flag becomes "0", for which DueMark paints nothing. The widget still takes up
        // its 18 pixels, so titles with and without a mark start at the same place.
        top->addWidget(new DueMark(txt(first.due_flag).isEmpty() ? QStringLiteral("0") : txt(first.due_flag), row));
        ui::AppText::Style ts;
        ts.fontSize = 15;
        ts.weight = 600;
        // A lone line stands for itself and shows its own name, while a larger group shows the
        // header its lines share.
        auto *title = new ui::AppText(n == 1 ? StringExtension::capitalize(txt(first.name)) : txt(first.header_name), ts, row);
        title->setObjectName(QStringLiteral("groupTitle"));
        top->addWidget(title, 1);
        top->addWidget(figureCell(figureText(contract, pct, unit), currencyFormat(contractAmount), row));
        top->addWidget(figureCell(figureText(done, pct, unit), currencyFormat(doneAmount), row));
        auto *arrow = new QLabel(row);
        arrow->setObjectName(QStringLiteral("groupArrow"));
        arrow->setPixmap(ui::icon(QStringLiteral("chevron-down"), Qt::black).pixmap(20, 20));
        // Every group row ends with its arrow, a one-line group too (down: closed).
        top->addWidget(arrow);
        rl->addLayout(top);
        // In a larger group the progress bars sit on the single lines. The 8 pixels added here
        // equal the height of the bar, so both kinds of row stay about equally tall.
        if (n == 1)
            rl->addWidget(lineBar(progressShare(first.percentage_completed, first.percentage), row));
        else
            rl->addSpacing(8);
        if (partiallyCertified(first)) {
            ui::AppText::Style gs;
            gs.fontSize = 12;
            gs.color = ui::Theme::color(ui::Role::MutedInk);
            auto *partial = new ui::AppText(QStringLiteral("(Partially Certified)"), gs, row);
            partial->setObjectName(QStringLiteral("partiallyCertified"));
            rl->addWidget(partial);
        }
        // The handler captures the index and not the line, so it looks the group up in m_groups at
        // the time of the tap.
        row->setOnTap([this, g] { tapGroup(g); });
        pl->addWidget(row);
        m_groupRows.append(row);

        QList<QWidget *> children;
        if (n > 1) {
            for (int i = 0; i < n; ++i) {
                const auto &l = lines.at(i);
                auto *lr = new ui::TapFrame(page);
                lr->setObjectName(QStringLiteral("lineRow"));
                lr->setCursor(Qt::PointingHandCursor);
                auto *ll = new QVBoxLayout(lr);
                ll->setContentsMargins(36, 4, 10, 6);
                ll->setSpacing(3);
                auto *lt = new QHBoxLayout;
                lt->addWidget(new ui::AppText(txt(l.name), 14, lr), 1);
                lt->addWidget(figureCell(figureText(amountOf(l.percentage), pct, txt(l.wo_unit_name)),
                                         currencyFormat(amountOf(l.amount)), lr));
                lt->addWidget(figureCell(figureText(amountOf(l.percentage_completed), pct, txt(l.wo_unit_name)),
                                         currencyFormat(amountOf(l.amount_completed)), lr));
                // Stands in for the arrow of the group row, 20 pixels wide, and the 8 pixels of
                // spacing before it. Without it the figures would sit to the right of the group's
                // columns.
                lt->addSpacing(28);
                ll->addLayout(lt);
                ll->addWidget(lineBar(progressShare(l.percentage_completed, l.percentage), lr));
                lr->setOnTap([this, g, i] { tapLine(g, i); });
                // Hidden explicitly, so that showing the page later does not reveal the row.
                // tapGroup() makes it visible.
                lr->hide();
                pl->addWidget(lr);
                children.append(lr);
            }
        }
        // A one-line group appends an empty list. Skipping it would shift the entries of the
        // groups that follow, and a tap would open the wrong rows.
        m_lineRows.append(children);
    }

    m_summary = makeSummary(page);
    pl->addWidget(m_summary);
    pl->addStretch();
    // The page already has its layout at this point, which QScrollArea needs in order to size the
    // widget properly.
    scroll->setWidget(page);
    m_contentLayout->addWidget(scroll, 1);

    const auto &t = m_answer.total_bar;
    // The bar goes into the outer layout, below the scroll area, so it stays in view while the
    // lines scroll. Only the Total Paid cell gets a tap handler.
    m_contentLayout->addWidget(totalsBar(
        {{QStringLiteral("Total"), currencyFormat(amountOf(t.total_amount))},
         {QStringLiteral("Work Done"), currencyFormat(amountOf(t.work_done))},
         {QStringLiteral("Total Paid"), currencyFormat(amountOf(t.total_paid)), Qt::black, [this] { openPayments(); }},
         {QStringLiteral("Amount Due"), currencyFormat(amountOf(t.payables)), kRedText}},
        QStringLiteral("Cost to Complete: ") + currencyFormat(m_figures.costToComplete), m_content));
    m_stack->showContent();
}

// Builds the box in the state m_expanded asks for and sets m_summaryMore and m_summaryLines, which
// toggleSummary() and summaryTexts() work with. The caller stores the returned box in m_summary.
QWidget *MyContractsDetailView::makeSummary(QWidget *parent)
{
    const auto &h = m_answer.header_part;
    const bool pct = percentageOrder();
    auto *box = new ui::TapFrame(parent);
    box->setObjectName(QStringLiteral("summary"));
    box->setCursor(Qt::PointingHandCursor);
    box->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(box, ui::CardFrame::look(QStringLiteral("summary"), ui::CardFrame::Shape().corners(6).filled(ui::Role::LedgerPanel).outlined(ui::Role::LedgerRowBorder)));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(14, 8, 14, 8);
    l->setSpacing(4);
    ui::AppText::Style ms;
    ms.fontSize = 14;
    ms.weight = 700;
    ms.align = Qt::AlignCenter;
    auto *toggle = new ui::AppText(QString(), ms, box);
    toggle->setObjectName(QStringLiteral("summaryToggle"));
    l->addWidget(toggle);

    // Makes one row of label, optional control and value. The control may come without a parent,
    // as the debit button does, and is adopted by the row here.
    auto line = [box](const QString &label, const QString &value, const QColor &colour, QWidget *extra = nullptr) {
        auto *w = new QWidget(box);
        w->setObjectName(QStringLiteral("summaryLine"));
        w->setMinimumHeight(30); // the scrolling page would squeeze the lines to their text
        w->setProperty("label", label);
        auto *wl = new QHBoxLayout(w);
        wl->setContentsMargins(0, 0, 0, 0);
        wl->addWidget(new ui::AppText(label, 14, w), 1);
        if (extra) {
            extra->setParent(w);
            wl->addWidget(extra);
        }
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.weight = 600;
        vs.color = colour;
        vs.align = Qt::AlignRight | Qt::AlignVCenter;
        auto *v = new ui::AppText(value, vs, w);
        v->setObjectName(QStringLiteral("summaryValue"));
        v->setMinimumWidth(160);
        wl->addWidget(v);
        return w;
    };

    auto *more = new QWidget(box);
    auto *mlay = new QVBoxLayout(more);
    mlay->setContentsMargins(0, 0, 0, 0);
    mlay->setSpacing(4);
    m_summaryLines.clear();
    m_summaryLines.append(line(QStringLiteral("Sub Total"), currencyFormat(m_figures.subTotal), Qt::black));
    m_summaryLines.append(line(QStringLiteral("Retention"), currencyFormat(amountOf(h.retention_amount)), kRedText));
    QPushButton *details = nullptr;
    // The button exists only when there are debits to list; otherwise a null control is passed and
    // the row shows just its amount.
    if (!m_answer.discount_arr.isEmpty()) {
        details = cardButton(QStringLiteral("VIEW DETAILS"), nullptr);
        details->setObjectName(QStringLiteral("viewDebitDetails"));
        connect(details, &QPushButton::clicked, this, &MyContractsDetailView::openDebits);
    }
    m_summaryLines.append(line(QStringLiteral("Debit"), currencyFormat(m_figures.debitAmount), kRedText, details));
    // The percentage goes into the label as the text received, so "18" reads "GST (18%)". The
    // amount comes from the computed figures and is not worked out from that text.
    m_summaryLines.append(line(QStringLiteral("GST (") + txt(h.gst_percentage) + QStringLiteral("%)"),
                               currencyFormat(m_figures.gstAmount), Qt::black));
    m_summaryLines.append(line(QStringLiteral("TDS (") + txt(h.wo_tds_percentage) + QStringLiteral("%)"),
                               currencyFormat(amountOf(h.wo_tds)), Qt::black));
    // Adding the rows to this layout moves them from the box into the collapsible widget, so
    // hiding that one widget hides them all. The const view keeps the loop from detaching the
    // list.
    for (QWidget *w : std::as_const(m_summaryLines))
        mlay->addWidget(w);
    auto *rule = new QFrame(more);
    rule->setFrameShape(QFrame::HLine);
    ui::setLook(rule, ui::Look().ink(ui::Role::SoftOutline));
    mlay->addWidget(rule);
    l->addWidget(more);
    m_summaryMore = more;
    more->setVisible(m_expanded);

    // Completed comes before contract: 45 done out of 100 puts 45 in front of the slash and 100
    // behind it, followed by the percent sign or "Qty".
    const QString gross = fixedText(m_figures.completedTotal, 2) + QLatin1Char('/') + fixedText(m_figures.contractTotal, 2)
                          + (pct ? QStringLiteral("%") : QStringLiteral(" Qty"));
    auto *grossLine = line(QStringLiteral("Gross Total  ") + gross, currencyFormat(m_figures.grossTotal), Qt::black);
    // Replaces the name the helper gave the row, because summaryTexts() finds it under this one.
    grossLine->setObjectName(QStringLiteral("grossTotal"));
    // This row goes into the box itself and not into the collapsible part, so it stays visible
    // when the summary is folded.
    l->addWidget(grossLine);
    toggle->setText(m_expanded ? QStringLiteral("VIEW LESS \u25BE") : QStringLiteral("VIEW MORE \u25B4"));
    box->setOnTap([this] { toggleSummary(); });
    return box;
}

// Lists the toggle caption, the detail rows if expanded, and the gross total. It goes by
// m_expanded and not by visibility, so the rows are already left out while they are still fading
// away. Before the first answer the list is empty.
QStringList MyContractsDetailView::summaryTexts() const
{
    QStringList out;
    if (!m_summary)
        return out;
    if (auto *t = m_summary->findChild<ui::AppText *>(QStringLiteral("summaryToggle")))
        out.append(t->fullText());
    QList<QWidget *> shown;
    if (m_expanded)
        shown = m_summaryLines;
    if (auto *g = m_summary->findChild<QWidget *>(QStringLiteral("grossTotal")))
        shown.append(g);
    for (QWidget *w : shown) {
        // Direct children are the label and the value, joined as "label | value". A deeper search
        // could also pick up text inside the debit button.
        const auto texts = w->findChildren<ui::AppText *>(QString(), Qt::FindDirectChildrenOnly);
        QStringList parts;
        for (auto *t : texts)
            parts.append(t->fullText());
        out.append(parts.join(QStringLiteral(" | ")));
    }
    return out;
}

// Returns the three header values without their captions or the tax note, since only the values
// carry the name searched for. The list is empty until show() has built the header.
QStringList MyContractsDetailView::headerTexts() const
{
    QStringList out;
    if (auto *h = m_content->findChild<QWidget *>(QStringLiteral("headerCells")))
        for (auto *v : h->findChildren<ui::AppText *>(QStringLiteral("headerValue")))
            out.append(v->fullText());
    return out;
}

// Searches from m_content because the totals bar lies outside the scroll area. If there is no such
// label the result is an empty string.
QString MyContractsDetailView::costText() const
{
    auto *t = m_content->findChild<ui::AppText *>(QStringLiteral("costToComplete"));
    return t ? t->fullText() : QString();
}

void MyContractsDetailView::toggleSummary()
{
    // The flag flips first, so everything below, including the handler at the end of the fade,
    // reads the new state.
    m_expanded = !m_expanded;
    if (auto *t = m_summary->findChild<ui::AppText *>(QStringLiteral("summaryToggle")))
        t->setText(m_expanded ? QStringLiteral("VIEW LESS \u25BE") : QStringLiteral("VIEW MORE \u25B4"));
    // The rows fade in and out over half a second; the effect goes once the fade is over.
    auto *effect = new QGraphicsOpacityEffect(m_summaryMore);
    // The widget takes ownership of the effect and deletes one it already had, so a tap during a
    // fade replaces the running effect.
    m_summaryMore->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", m_summaryMore);
    fade->setDuration(500);
    fade->setStartValue(m_expanded ? 0.0 : 1.0);
    fade->setEndValue(m_expanded ? 1.0 : 0.0);
    // Opening has to show the rows before the fade, or it would run unseen. When closing they stay
    // visible until the fade ends and are hidden in the finished handler.
    if (m_expanded)
        m_summaryMore->show();
    QPointer<QWidget> more(m_summaryMore);
    connect(fade, &QPropertyAnimation::finished, m_summaryMore, [this, more] {
        if (!more)
            return;
        if (!m_expanded)
            more->hide();
        // Passing null deletes the effect, after which the rows are painted directly again.
        more->setGraphicsEffect(nullptr);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void MyContractsDetailView::tapGroup(int group)
{
    if (group < 0 || group >= m_groups.size())
        return;
    // A group of one has no line rows to unfold, so the tap goes straight to certification.
    if (m_groups.at(group).size() == 1) {
        openCertification(m_groups.at(group).first());
        return;
    }
    // The rows already exist and only change visibility. For a closed group of three, the flag
    // becomes true, three rows appear and the arrow turns up.
    m_open[group] = !m_open.at(group);
    for (QWidget *w : m_lineRows.at(group))
        w->setVisible(m_open.at(group));
    if (auto *arrow = m_groupRows.at(group)->findChild<QLabel *>(QStringLiteral("groupArrow")))
        arrow->setPixmap(ui::icon(m_open.at(group) ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down"), Qt::black)
                             .pixmap(20, 20));
}

void MyContractsDetailView::tapLine(int group, int line)
{
    // Both indexes are checked against the current groups, the group first, because the line check
    // reads that group's size.
    if (group < 0 || group >= m_groups.size() || line < 0 || line >= m_groups.at(group).size())
        return;
    openCertification(m_groups.at(group).at(line));
}

// Combines what the page was opened with (project, tower, order number) with the order type from
// the loaded answer, so it depends on a successful fetch.
void MyContractsDetailView::openCertification(const details::ContractorDetail &line)
{
    CertifyArgs a;
    a.projectId = m_args.project_id;
    a.towerId = m_args.response.towar_id;
    a.projectName = m_args.project_name;
    a.woOrderNo = txt(m_args.response.wo_order_no);
    a.lineId = txt(line.trans_id);
    a.woType = txt(m_answer.header_part.wo_type_order);
    a.line = line;
    ui::Navigator::instance().push(new WorkOrderQuantification(a));
}

void MyContractsDetailView::openPayments()
{
    // Passes the order id, the same value fetch() sends, and not the order number shown at the top
    // of the page.
    ui::Navigator::instance().push(new ContractAmtPaidView(m_args.project_id, m_args.response.towar_id,
                                                           m_args.project_name, txt(m_args.response.wo_order_id)));
}

void MyContractsDetailView::openDebits()
{
    if (m_answer.discount_arr.isEmpty())
        return;
    // The total is added up from the same amounts the rows show, so it agrees with them: debits of
    // 1200 and 300 give 1500.
    double sum = 0;
    for (const auto &d : m_answer.discount_arr)
        sum += amountOf(d.discount_amount);
    auto *dlg = new QDialog(window());
    dlg->setObjectName(QStringLiteral("debitDialog"));
    // The dialog frees itself once closed, so no pointer to it is kept.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Total Debit Value"));
    dlg->setMinimumWidth(520);
    auto *l = new QVBoxLayout(dlg);
    l->setContentsMargins(20, 16, 20, 16);
    ui::AppText::Style hs;
    hs.fontSize = 17;
    hs.weight = 700;
    hs.align = Qt::AlignCenter;
    l->addWidget(new ui::AppText(QStringLiteral("Total Debit Value"), hs, dlg));
    for (const auto &d : m_answer.discount_arr) {
        auto *row = new QWidget(dlg);
        row->setObjectName(QStringLiteral("debitRow"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 4, 0, 4);
        rl->addWidget(new ui::AppText(txt(d.discount_description), 14, row), 1);
        auto *doc = cardButton(QStringLiteral("VIEW DOCUMENT"), row);
        // The click comes long after the loop has ended, so the handler captures its own copy of
        // the name instead of a reference into the answer.
        const QString name = txt(d.discount_image);
        connect(doc, &QPushButton::clicked, dlg, [name] {
            ui::DocumentOpener::open(name, Settings::instance().mediaUrl(QStringLiteral("images/discount"), name));
        });
        rl->addWidget(doc);
        ui::AppText::Style vs;
        vs.fontSize = 14;
        vs.align = Qt::AlignRight | Qt::AlignVCenter;
        auto *v = new ui::AppText(currencyFormat(amountOf(d.discount_amount)), vs, row);
        v->setMinimumWidth(130);
        rl->addWidget(v);
        l->addWidget(row);
    }
    auto *total = new QWidget(dlg);
    auto *tl = new QHBoxLayout(total);
    tl->setContentsMargins(0, 8, 0, 8);
    ui::AppText::Style bs;
    bs.fontSize = 15;
    bs.weight = 700;
    tl->addWidget(new ui::AppText(QStringLiteral("Total Debit"), bs, total), 1);
    bs.align = Qt::AlignRight | Qt::AlignVCenter;
    auto *sumText = new ui::AppText(currencyFormat(sum), bs, total);
    sumText->setObjectName(QStringLiteral("totalDebit"));
    tl->addWidget(sumText);
    l->addWidget(total);
    auto *ok = new ui::SimpleButton(QStringLiteral("OK"), dlg, [dlg] { dlg->accept(); });
    l->addWidget(ok);
    dlg->setModal(true);
    // open() returns at once and does not wait for the dialog, which is why it lives on the heap
    // and its result is not read here.
    dlg->open();
}

} // namespace orvane::contracts

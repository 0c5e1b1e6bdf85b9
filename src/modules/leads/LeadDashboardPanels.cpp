/*
 * Builds the dark panels of the lead dashboard: a doughnut with totals, number tiles, tables,
 * share bars and a column chart. The constructors lay out the fixed frame, and setData() puts in
 * the records and may be called again with newer ones. Tables and charts are thrown away and made
 * anew on each call, while the share bars keep their rows so that a changed value can move. The
 * tables sit on one hand-placed grid, ShareTable, which derives column widths from shares of its
 * own width and reports its height back to the layout.
 */
#include "LeadDashboardPanels.h"

#include "LeadWidgets.h"
#include "ui/PlainText.h"
#include "ui/charts/ChartView.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace orvane::leads {

namespace {

// The look of a text on the black panels.
ui::Look panelLook(const QColor &color, int px, bool bold)
{
    ui::Look l(QStringLiteral("QLabel"));
    l.ink(color).font(px);
    if (bold)
        l.weight(700);
    return l.clear();
}

QLabel *panelText(const QString &text, QWidget *parent, const QColor &color = Qt::white, int px = 14, bool bold = false)
{
    auto *l = ui::plainLabel(text, parent);
    ui::setLook(l, panelLook(color, px, bold));
    return l;
}

// Removes every widget and layout of `layout` (the panel's contents before new data).
void emptyLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        else if (QLayout *l = item->layout())
            emptyLayout(l);
        delete item;
    }
}

// Rows of cells at fixed shares of the table's width (the rest left free):
// a cell marked to elide cuts its text with an ellipsis to the room its share
// gives, a wrapping cell (a header) breaks its text over lines rather than
// being clipped. The cells are placed by hand, so no text widens its column.
class ShareTable : public QWidget {
public:
    // `text` keeps the full wording, because the label of an eliding cell holds only what last
    // fitted.
    struct Cell {
        QLabel *label = nullptr;
        QString text;
        bool elide = false;
    };

    // Ignored across lets the panel set the width freely; Fixed down makes the height follow
    // sizeHint(), which is m_height.
    explicit ShareTable(QWidget *parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); }

    // Deletes the labels and forgets the rows in one go, since m_rows holds bare pointers to those
    // labels and place() would follow them. findChildren() returns its own list, so deleting while
    // looping over it does no harm. Shares are given here because they apply to the rows added
    // next.
    void reset(const QList<double> &shares)
    {
        for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            delete w;
        m_rows.clear();
        m_shares = shares;
    }
    void addRow(const QList<Cell> &row)
    {
        m_rows.append(row);
        // Places all rows again, not just the new one, so the height is right after each addRow().
        place();
    }
    // The width hint is 0 so that long texts cannot push the panel wider.
    QSize sizeHint() const override { return {0, m_height}; }
    QSize minimumSizeHint() const override { return {0, m_height}; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        // A new width changes the column edges, the cut texts and the wrapped header heights, so
        // the whole table is worked out again.
        place();
    }

private:
    // Goes over each row twice: first to set the column edges, cut the texts and find the tallest
    // cell, then to give the labels their places, since the row height is known only after the
    // last cell.
    void place()
    {
        const int w = width();
        int y = 0;
        for (const QList<Cell> &row : std::as_const(m_rows)) {
            QList<QRect> boxes;
            double left = 0;
            int rowHeight = 0;
            for (int c = 0; c < row.size(); ++c) {
                // A column without a share counts as 0 and gets no width.
                const double share = m_shares.value(c);
                // Both edges come from the running sum, so a cell starts exactly where the one
                // before it ended, whatever the rounding. At width 333 with shares 0.28 and 0.12
                // the first cell runs from 0 to 93 (93.24 cut) and the second from 93 to 133
                // (133.2 cut).
                const int x0 = int(left * w), x1 = int((left + share) * w);
                left += share;
                boxes.append(QRect(x0, 0, qMax(0, x1 - x0), 0));
                const Cell &cell = row.at(c);
                const QMargins m = cell.label->contentsMargins();
                // The text has only the space inside the label's margins: a cell 93 wide with 4 on
                // either side leaves 85.
                const int room = qMax(0, boxes.last().width() - m.left() - m.right());
                if (cell.elide) {
                    // Cuts from the full text and not from what the label shows, so a name grows
                    // back when the table gets wider.
                    cell.label->setText(cell.label->fontMetrics().elidedText(cell.text, Qt::ElideRight, room));
                    ui::markElides(cell.label);
                }
                // A wrapping label's height depends on the width it gets, so it is asked for that
                // width; the others have one fixed height.
                const int h = cell.label->wordWrap() ? cell.label->heightForWidth(boxes.last().width())
                                                     : cell.label->sizeHint().height();
                rowHeight = qMax(rowHeight, h);
            }
            // Each cell gets the height of the tallest one, which keeps dividers and underlines in
            // line across the row.
            for (int c = 0; c < row.size(); ++c)
                row.at(c).label->setGeometry(boxes.at(c).x(), y, boxes.at(c).width(), rowHeight);
            y += rowHeight;
        }
        // The layout is told only when the height really changed. It answers with a resize, which
        // runs place() again; the second run finds the same height and the exchange ends.
        if (y != m_height) {
            m_height = y;
            updateGeometry();
        }
    }

    QList<double> m_shares;
    QList<QList<Cell>> m_rows;
    int m_height = 0;
};

// A table with a blue underlined header and light column dividers.
void fillTable(QWidget *table, const QStringList &header, const QList<double> &shares, const QList<QStringList> &rows,
               int elideColumn)
{
    // `table` must really be a ShareTable, as the cast is not checked.
    auto *t = static_cast<ShareTable *>(table);
    t->reset(shares);
    // Makes one label, for header or data. The column number decides alignment and divider, `head`
    // decides colour, weight, underline and wrapping.
    const auto cell = [&](const QString &text, int col, bool head) {
        const QColor ink = head ? ui::Theme::color(ui::Role::ChartBlue) : QColor(Qt::white);
        auto *l = panelText(text, table, ink, 13, head);
        l->setAlignment(col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        l->setContentsMargins(4, 6, 4, 6);
        // Replaces the look panelText() has just set, repeating its colour and size because the
        // borders have to be part of the same look.
        ui::Look look = panelLook(ink, 13, head);
        // A divider stands to the right of each column but the last, where the border is switched
        // off explicitly.
        if (col + 1 < header.size())
            look.border(QStringLiteral("right"), 1, ui::Role::SecondaryInk);
        else
            look.set(QStringLiteral("border-right"), QStringLiteral("none"));
        if (head)
            look.border(QStringLiteral("bottom"), 1, ui::Role::ChartBlue);
        ui::setLook(l, look);
        l->setWordWrap(head); // "Follow-Up" breaks at its hyphen in a narrow box
        const bool elide = col == elideColumn && !head;
        // The full text stays readable in the tooltip when the cell shows it cut.
        if (elide)
            ui::setPlainToolTip(l, text);
        // These labels are in no layout, and a child added to a parent already on screen stays
        // hidden until it is shown.
        l->show();
        return ShareTable::Cell{l, text, elide};
    };
    QList<ShareTable::Cell> head;
    for (int c = 0; c < header.size(); ++c)
        head.append(cell(header.at(c), c, true));
    t->addRow(head);
    for (const QStringList &r : rows) {
        QList<ShareTable::Cell> line;
        // The header sets the number of columns: a shorter row is filled up with empty cells, a
        // longer one loses its surplus.
        for (int c = 0; c < header.size(); ++c)
            line.append(cell(r.value(c), c, false));
        t->addRow(line);
    }
}

} // namespace

// Draws the frame and title line and leaves an empty content layout, which takes the remaining
// height; subclasses and owners put their widgets there through content().
LeadPanel::LeadPanel(const QString &title, QWidget *parent) : QFrame(parent), m_title(title)
{
    setObjectName(QStringLiteral("leadPanel"));
    ui::setLook(this, ui::CardFrame::look(QStringLiteral("leadPanel"), ui::CardFrame::Shape().filled(ui::Role::Primary).outlined(ui::Role::Outline)));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(14, 12, 14, 12);
    lay->setSpacing(8);
    auto *head = new QHBoxLayout;
    auto *mark = new QLabel(this);
    mark->setFixedSize(10, 10);
    ui::setLook(mark, ui::Look(QStringLiteral("QLabel")).fill(ui::Role::ChartYellow).radius(2));
    head->addWidget(mark);
    head->addSpacing(6);
    auto *t = panelText(title, this, Qt::white, 16, true);
    t->setObjectName(QStringLiteral("panelTitle"));
    head->addWidget(t, 1);
    lay->addLayout(head);
    m_content = new QVBoxLayout;
    m_content->setSpacing(6);
    lay->addLayout(m_content, 1);
}

// ---- share bar ----------------------------------------------------------------------

LeadShareBar::LeadShareBar(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(10);
    setMinimumWidth(60);
}

void LeadShareBar::setFraction(double fraction)
{
    // Keeps the fill inside the bar: a share of 1.3 is drawn as full, a negative one as empty.
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (!m_set) {
        m_set = true;
        m_target = m_shown = fraction;
        QWidget::update();
        return;
    }
    // Compared with the target and not with the shown value, so repeating a value lets a running
    // move finish undisturbed.
    if (fraction == m_target)
        return;
    m_target = fraction;
    // Made on the first change and then reused, so the connection below is set up only once.
    if (!m_move) {
        m_move = new QVariantAnimation(this);
        m_move->setDuration(moveMs);
        m_move->setEasingCurve(QEasingCurve::Linear);
        connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_shown = v.toDouble();
            QWidget::update();
        });
    }
    m_move->stop();
    m_move->setStartValue(m_shown);
    m_move->setEndValue(m_target);
    m_move->start();
}

void LeadShareBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::SecondaryInk));
    p.drawRoundedRect(rect(), 5, 5);
    // At 0 only the grey track is drawn. The radius of 5 is half the bar's fixed height of 10,
    // which gives round ends.
    if (m_shown > 0) {
        p.setBrush(ui::Theme::color(ui::Role::ChartGreen));
        p.drawRoundedRect(QRectF(0, 0, width() * m_shown, height()), 5, 5);
    }
}

// ---- leads and follow-ups -----------------------------------------------------------

LeadFollowUpCol::LeadFollowUpCol(QWidget *parent) : QWidget(parent)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(12);
    m_leads = new LeadPanel(QStringLiteral("Leads"), this);
    auto *leadsBody = new QWidget(m_leads);
    auto *lb = new QVBoxLayout(leadsBody);
    lb->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    m_chartHost = new QWidget(leadsBody);
    m_chartHost->setFixedSize(160, 160);
    // The layout installs itself on its parent, so no pointer is kept; setData() reaches it
    // through layout().
    new QVBoxLayout(m_chartHost);
    m_chartHost->layout()->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_chartHost);
    auto *totals = new QGridLayout;
    const QList<std::pair<QString, QColor>> captions{{QStringLiteral("Total:"), ui::Theme::color(ui::Role::ChartYellow)},
                                                     {QStringLiteral("Successfull:"), ui::Theme::color(ui::Role::ChartGreen)},
                                                     {QStringLiteral("Canclelled:"), ui::Theme::color(ui::Role::LeadChartCancelled)}};
    for (int i = 0; i < captions.size(); ++i) {
        auto *c = panelText(captions.at(i).first, leadsBody);
        c->setFixedWidth(100);
        totals->addWidget(c, i, 0);
        auto *v = panelText(QString(), leadsBody, captions.at(i).second, 15, true);
        totals->addWidget(v, i, 1);
        // The order of appending to m_values is the contract with setData(), which fills the
        // labels by position: these three totals come first, at 0 to 2.
        m_values.append(v);
    }
    top->addLayout(totals, 1);
    lb->addLayout(top);
    auto *rate = new ui::CardFrame(QStringLiteral("conversionRate"),
                                   ui::CardFrame::Shape().corners(6).noFillRule().outlined(ui::Role::Outline), leadsBody);
    rate->setFixedWidth(190);
    auto *rl = new QHBoxLayout(rate);
    rl->setContentsMargins(8, 4, 8, 4);
    rl->addWidget(panelText(QStringLiteral("Conversion Rate:"), rate));
    auto *rateValue = panelText(QString(), rate, ui::Theme::color(ui::Role::ChartGreen), 14, true);
    rl->addWidget(rateValue, 1);
    // Position 3, right after the totals.
    m_values.append(rateValue);
    lb->addWidget(rate, 0, Qt::AlignHCenter);
    m_leads->content()->addWidget(leadsBody);
    lay->addWidget(m_leads);

    auto *follow = new LeadPanel(QStringLiteral("Follow-Up / Interest"), this);
    auto *fb = new QWidget(follow);
    auto *fl = new QVBoxLayout(fb);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(8);
    auto *strip = new ui::CardFrame(QStringLiteral("interestStrip"),
                                    ui::CardFrame::Shape().corners(6).filled(ui::Role::LeadPanelTile).noBorder(), fb);
    auto *sl = new QHBoxLayout(strip);
    sl->setContentsMargins(0, 6, 0, 6);
    sl->setSpacing(0);
    const QStringList interest{QStringLiteral("Lucurative"), QStringLiteral("Enquiry"), QStringLiteral("Potential")};
    for (int i = 0; i < interest.size(); ++i) {
        auto *cellBox = new QFrame(strip);
        cellBox->setObjectName(QStringLiteral("interestCell"));
        // Only the middle cell has borders, one on each side, which gives the two dividers between
        // three cells.
        if (i == 1)
            ui::setLook(cellBox, ui::Look(QStringLiteral("#interestCell")).border(QStringLiteral("left"), 1, ui::Role::Outline).border(QStringLiteral("right"), 1, ui::Role::Outline));
        auto *cl = new QVBoxLayout(cellBox);
        cl->setContentsMargins(4, 0, 4, 0);
        auto *cap = panelText(interest.at(i), cellBox, ui::Theme::color(ui::Role::SoftOutline), 13);
        cap->setAlignment(Qt::AlignCenter);
        auto *val = panelText(QString(), cellBox, Qt::white, 16, true);
        val->setAlignment(Qt::AlignCenter);
        cl->addWidget(cap);
        cl->addWidget(val);
        // Positions 4 to 6, in the order of the captions above.
        m_values.append(val);
        sl->addWidget(cellBox, 1);
    }
    fl->addWidget(strip);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    const QStringList tileCaptions{QStringLiteral("Total Follow-Ups"), QStringLiteral("Missed Follow-Ups"), QStringLiteral("Walk-in")};
    for (const QString &caption : tileCaptions) {
        auto *tile = new ui::CardFrame(QStringLiteral("followTile"),
                                       ui::CardFrame::Shape().corners(6).filled(ui::Role::LeadPanelTile).noBorder(), fb);
        auto *tl = new QVBoxLayout(tile);
        tl->setContentsMargins(6, 8, 6, 8);
        auto *cap = panelText(caption, tile, ui::Theme::color(ui::Role::SoftOutline), 12);
        cap->setAlignment(Qt::AlignCenter);
        auto *val = panelText(QString(), tile, Qt::white, 16, true);
        val->setAlignment(Qt::AlignCenter);
        tl->addWidget(cap);
        tl->addWidget(val);
        // Positions 7 to 9, the end of the list.
        m_values.append(val);
        tiles->addWidget(tile, 1);
    }
    fl->addLayout(tiles);
    follow->content()->addWidget(fb);
    lay->addWidget(follow);
    lay->addStretch(1);
    // Runs once without data so that the chart exists and the labels are blank before the first
    // records arrive.
    setData(std::nullopt, std::nullopt, {});
}

void LeadFollowUpCol::setData(const std::optional<LeadModule> &totals, const std::optional<FollowUp> &followUp,
                              const QList<ui::ChartData> &shares)
{
    // Reads one field through a pointer to member and gives an empty text when the whole record is
    // absent.
    const auto t = [](const auto &record, auto member) { return record ? leadText((*record).*member) : QString(); };
    // Ten texts in the very order in which the constructor filled m_values; a new label needs its
    // text at the same position. The percent sign is added only to a rate that is there, so "12"
    // becomes "12%" and a missing rate stays blank.
    const QStringList texts{t(totals, &LeadModule::total_lead),
                            t(totals, &LeadModule::success_lead),
                            t(totals, &LeadModule::fail_lead),
                            totals && totals->conversion_rate ? *totals->conversion_rate + QStringLiteral("%") : QString(),
                            t(followUp, &FollowUp::luractive),
                            t(followUp, &FollowUp::enquiry),
                            t(followUp, &FollowUp::potential),
                            t(followUp, &FollowUp::total_follow),
                            t(followUp, &FollowUp::total_misslead),
                            t(followUp, &FollowUp::walk_in)};
    for (int i = 0; i < m_values.size(); ++i)
        m_values.at(i)->setText(texts.value(i));
    // A deleted widget leaves its layout by itself, so the new chart is alone in the host
    // afterwards.
    delete m_chart;
    ui::ChartOptions o;
    // The hole is what turns the pie into a doughnut. Labels and legend are off, so the tooltips
    // are left to name the slices.
    o.holeSize = 0.55;
    o.dataLabels = false;
    o.legend = false;
    o.tooltips = true;
    o.pieSize = 0.95;
    o.sliceBorderColor = Qt::black;
    m_chart = ui::ChartView::pie(shares, o, m_chartHost);
    m_chart->setObjectName(QStringLiteral("leadDoughnut"));
    m_chartHost->layout()->addWidget(m_chart);
}

// The texts as shown, in the order setData() fills them.
QStringList LeadFollowUpCol::values() const
{
    QStringList out;
    for (QLabel *l : m_values)
        out << l->text();
    return out;
}

// ---- potential clients --------------------------------------------------------------

PotentialCleint::PotentialCleint(QWidget *parent) : LeadPanel(QStringLiteral("Potential Clients"), parent)
{
    setFixedHeight(555);
    m_table = new ShareTable(this);
    content()->addWidget(m_table);
    content()->addStretch(1);
    setData({});
}

// Keeps the first ten clients in the order given, as ready texts, and then rebuilds the table from
// them. There is no header row.
void PotentialCleint::setData(const QList<Potential> &clients)
{
    m_rows.clear();
    for (qsizetype i = 0; i < clients.size() && i < 10; ++i) {
        const Potential &c = clients.at(i);
        // Numbering starts at 1, so the first row reads "1.". These four texts match the four
        // shares below and the loop over four cells.
        m_rows.append({QString::number(i + 1) + QLatin1Char('.'), leadText(c.lead_buyer_name),
                       leadText(c.lead_requirement), leadText(c.lead_budget_value)});
    }
    auto *table = static_cast<ShareTable *>(m_table);
    // The shares add up to 0.86, which leaves 14% of the width free at the right.
    table->reset({0.10, 0.36, 0.20, 0.20});
    for (int r = 0; r < m_rows.size(); ++r) {
        QList<ShareTable::Cell> line;
        for (int c = 0; c < 4; ++c) {
            const QColor ink = c == 3 ? ui::Theme::color(ui::Role::ChartYellow) : QColor(Qt::white);
            auto *l = panelText(m_rows.at(r).at(c), m_table, ink, 14);
            l->setContentsMargins(2, 10, 2, 10);
            // Sets the look again to add the line under the row; the four cells are equally high,
            // so their borders join into one line.
            ui::setLook(l, panelLook(ink, 14, false).border(QStringLiteral("bottom"), 1, ui::Role::DarkInk));
            if (c == 1)
                ui::setPlainToolTip(l, m_rows.at(r).at(c));
            // Needed when the panel is already on screen, because no layout shows these labels.
            l->show();
            line.append(ShareTable::Cell{l, m_rows.at(r).at(c), c == 1}); // the name is cut with an ellipsis
        }
        table->addRow(line);
    }
}

// ---- active sales executives and partners -------------------------------------------

ActiveSalesExecutive::ActiveSalesExecutive(QWidget *parent) : QWidget(parent)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(12);
    m_executives = new LeadPanel(QStringLiteral("Active Sales Executive"), this);
    m_executives->setFixedHeight(291);
    m_executiveTable = new ShareTable(m_executives);
    m_executives->content()->addWidget(m_executiveTable);
    m_executives->content()->addStretch(1);
    m_partners = new LeadPanel(QStringLiteral("Active Channel Partners"), this);
    m_partners->setFixedHeight(250);
    m_partnerTable = new ShareTable(m_partners);
    m_partners->content()->addWidget(m_partnerTable);
    m_partners->content()->addStretch(1);
    lay->addWidget(m_executives);
    lay->addWidget(m_partners);
    lay->addStretch(1);
    setData({}, {});
}

// Shows at most five executives and four partners, taken from the front of the lists without
// sorting.
void ActiveSalesExecutive::setData(const QList<Active> &executives, const QList<Active> &partners)
{
    m_executiveRows.clear();
    for (qsizetype i = 0; i < executives.size() && i < 5; ++i) {
        const Active &a = executives.at(i);
        // The order follows the header captions given to fillTable() below; a column moved in one
        // place must move in the other.
        m_executiveRows.append({leadText(a.name), leadText(a.tot_lead), leadText(a.follow_up), leadText(a.miss_lead),
                                leadText(a.success)});
    }
    m_partnerRows.clear();
    for (qsizetype i = 0; i < partners.size() && i < 4; ++i) {
        const Active &a = partners.at(i);
        // Partners have no "Missed" column, so a row has four texts instead of five.
        m_partnerRows.append({leadText(a.name), leadText(a.tot_lead), leadText(a.follow_up), leadText(a.success)});
    }
    // Both tables use 0.88 of the width, and the trailing 0 makes the name the column that is cut
    // with an ellipsis.
    fillTable(m_executiveTable,
              {QStringLiteral("Name"), QStringLiteral("Leads"), QStringLiteral("Follow-Up"), QStringLiteral("Missed"),
               QStringLiteral("Success")},
              {0.28, 0.12, 0.17, 0.14, 0.17}, m_executiveRows, 0);
    fillTable(m_partnerTable,
              {QStringLiteral("Name"), QStringLiteral("Leads"), QStringLiteral("Follow-Up"), QStringLiteral("Success")},
              {0.28, 0.20, 0.20, 0.20}, m_partnerRows, 0);
}

// ---- sources and lost reasons -------------------------------------------------------

SourceCol::SourceCol(const QString &title, QWidget *parent) : LeadPanel(title, parent)
{
    setFixedHeight(213);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(8);
    // Names and percentages have fixed widths, so the bar in the middle column takes all the spare
    // room.
    m_grid->setColumnStretch(1, 1);
    content()->addLayout(m_grid);
    content()->addStretch(1);
}

void SourceCol::setData(const QList<GetLeadSource> &entries)
{
    // Rows already shown keep their bars, so a new value moves there.
    while (m_bars.size() > entries.size()) {
        // The three lists always have the same length and shrink together from the end: with five
        // rows shown and three entries, the fifth row goes first and then the fourth. The deleted
        // widgets leave the grid by themselves.
        delete m_names.takeLast();
        delete m_bars.takeLast();
        delete m_percents.takeLast();
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const GetLeadSource &e = entries.at(i);
        // Only rows beyond those already shown are made. They need no show() of their own, as the
        // grid layout shows widgets added to a visible parent.
        if (i >= m_bars.size()) {
            auto *name = panelText(QString(), this, Qt::white, 13);
            name->setFixedWidth(110);
            auto *bar = new LeadShareBar(this);
            auto *percent = panelText(QString(), this, Qt::white, 13);
            percent->setFixedWidth(50);
            percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->addWidget(name, int(i), 0);
            m_grid->addWidget(bar, int(i), 1, Qt::AlignVCenter);
            m_grid->addWidget(percent, int(i), 2);
            m_names.append(name);
            m_bars.append(bar);
            m_percents.append(percent);
        }
        const QString name = leadText(e.name);
        // The 110 is the fixed width given to the label when its row was made; both numbers have
        // to change together.
        m_names.at(i)->setText(m_elideNames ? m_names.at(i)->fontMetrics().elidedText(name, Qt::ElideRight, 110) : name);
        ui::markElides(m_names.at(i), m_elideNames);
        ui::setPlainToolTip(m_names.at(i), name);
        // The label may hold a cut text, so the full name is stored beside it for names().
        m_names.at(i)->setProperty("fullName", name);
        // Turns a percentage into a share of the bar: "25" fills a quarter. A new row shows its
        // value at once, a kept one moves to it.
        m_bars.at(i)->setFraction(dashboardNumber(e.percent) / 100.0);
        // A missing percentage leaves the text blank instead of showing a lone percent sign.
        m_percents.at(i)->setText(e.percent ? *e.percent + QStringLiteral("%") : QString());
    }
}

// Returns the full names even where the labels show them shortened.
QStringList SourceCol::names() const
{
    QStringList out;
    for (QLabel *l : m_names)
        out << l->property("fullName").toString();
    return out;
}

QStringList SourceCol::percentTexts() const
{
    QStringList out;
    for (QLabel *l : m_percents)
        out << l->text();
    return out;
}

LostReasonLead::LostReasonLead(QWidget *parent) : SourceCol(QStringLiteral("Lost Reason (Top 5)"), parent)
{
    // Set after the base constructor has run, which is early enough because that constructor adds
    // no rows; the flag is first read in setData().
    m_elideNames = true;
}

// ---- budget -------------------------------------------------------------------------

BudgetCol::BudgetCol(QWidget *parent) : LeadPanel(QStringLiteral("Budget"), parent)
{
    m_host = new QWidget(this);
    m_host->setFixedHeight(166);
    new QVBoxLayout(m_host);
    m_host->layout()->setContentsMargins(0, 0, 0, 0);
    content()->addWidget(m_host);
    // Puts an empty chart in place until the first bands arrive.
    setData({});
}

void BudgetCol::setData(const QList<Budget> &bands)
{
    QList<ui::ChartData> points;
    // One column per band in the order given, all in the same blue.
    for (const Budget &b : bands)
        points.append(ui::ChartData{leadText(b.name), dashboardNumber(b.percentage), ui::Theme::color(ui::Role::ChartBlue)});
    ui::ChartOptions o;
    o.dataLabels = false;
    o.legend = false;
    o.tooltips = true;
    // A fixed range keeps the scale the same from one set of data to the next, so column heights
    // can be compared.
    o.valueRange = std::pair<double, double>(0, 40);
    o.valueTicks = 5;
    o.axisLabelColor = ui::Theme::color(ui::Role::Divider);
    // The old chart is removed before the new one goes into the host, so the two never share its
    // 166 pixels.
    delete m_chart;
    m_chart = ui::ChartView::column(points, o, m_host);
    m_chart->setObjectName(QStringLiteral("budgetChart"));
    m_host->layout()->addWidget(m_chart);
}

} // namespace orvane::leads

/*
 * Draws the permissions card: a doughnut, its legend and up to three text boxes, made in one pass
 * in the constructor from the values given. Doughnut and legend walk the same list, so slices and
 * entries agree in order. The rules in OverviewRules.h choose the lines of the boxes, and box both
 * builds a panel and records its lines for later queries. The figures are not updated afterwards:
 * new ones need a new card.
 */
#include "modules/budget/PermissionModuleScreen.h"

#include "modules/budget/OverviewCardParts.h"
#include "modules/budget/OverviewRules.h"
#include "ui/FlowLayout.h"
#include "ui/Navigator.h"
#include "ui/charts/ChartView.h"
#include "ui/kit/FoldingLayout.h"
#include "ui/kit/WholeText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvane::budget::overview {

namespace {
const QString kBoxBullet = QStringLiteral("•  "); // before each line of a box
} // namespace

// The colours go round: slices 0, 1 and 2 are yellow, orange and green, and slice 3 is yellow
// again. The index must not be negative. The list is static, so the theme is read once, at the
// first call.
QColor PermissionModuleScreen::sliceColor(int index)
{
    static const QList<QColor> turn{ui::Theme::color(ui::Role::ChartYellow), ui::Theme::color(ui::Role::ChartOrange),
                                    ui::Theme::color(ui::Role::ChartGreen)};
    return turn.at(index % 3);
}

// Entries 0 to 2 take the colour of their slice; from entry 3 on the square is amber, with no turn
// through the colours.
QColor PermissionModuleScreen::legendColor(int index)
{
    return index < 3 ? sliceColor(index) : ui::Theme::color(ui::Role::OverviewAmber);
}

PermissionModuleScreen::PermissionModuleScreen(const Values &values, const ProjectContext &context, int windowWidth,
                                               QWidget *parent)
    : ui::OverviewCard(QStringLiteral("PERMISSIONS"), windowWidth, 10, parent), m_context(context)
{
    setProperty("card", QStringLiteral("PermissionModuleScreen"));
    auto *lay = new QVBoxLayout(content());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    QList<ui::ChartData> slices;
    for (int i = 0; i < values.pie_chart.size(); ++i) {
        const PieChart &p = values.pie_chart.at(i);
        slices << ui::ChartData{p.name.value_or(QString()), permissionSliceSize(p.Percentage), sliceColor(i)};
    }
    ui::ChartOptions o;
    o.tooltips = false;
    o.dataLabels = false;
    o.pieSize = 0.8;
    o.holeSize = 0.4;
    o.sliceBorderColor = Qt::black;
    o.sliceBorderWidth = 1;
    o.animationMs = 1000;
    m_chart = ui::ChartView::pie(slices, o, content());
    m_chart->setObjectName(QStringLiteral("permissionChart"));
    // A third of the window less 70, in whole numbers: 1200 gives 330. From 212 downwards the sum
    // is zero or negative, and qMax holds it at 0.
    m_chart->setFixedSize(qMax(0, windowWidth / 3 - 70), 230);
    lay->addWidget(m_chart, 0, Qt::AlignHCenter);

    // The legend: its entries spread evenly along one row 60 in from either
    // side; in a card too narrow for that, on as many centred rows as they need.
    QList<QWidget *> entries;
    for (int i = 0; i < values.pie_chart.size(); ++i) {
        const PieChart &p = values.pie_chart.at(i);
        const QColor c = legendColor(i);
        m_legendColors << c;
        auto *entry = new QWidget(content());
        auto *h = new QHBoxLayout(entry);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        auto *square = new QFrame(entry);
        square->setObjectName(QStringLiteral("legendSquare"));
        square->setFixedSize(20, 20);
        square->setAttribute(Qt::WA_StyledBackground);
        ui::setLook(square, ui::Look(QStringLiteral("#legendSquare")).fill(c));
        h->addWidget(square, 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(0);
        const qreal size = 18;
        v->addWidget(cardWords(p.name.value_or(QString()), cardStyle(size, Qt::white, 600), entry));
        v->addWidget(cardWords(p.value.value_or(QString()), cardStyle(size, Qt::white, 600), entry));
        h->addLayout(v);
        entries << entry;
    }
    const int legendMargin = 60;
    const int legendSpacing = 4;
    // What one row needs: both margins, the gaps, then the entries' wanted widths. Three entries
    // of 100 come to 120 + 8 + 300 = 428, and a content width of exactly 428 still takes the
    // single row. With no entries qMax keeps the gap count at 0.
    int oneRow = 2 * legendMargin + legendSpacing * qMax(0, int(entries.size()) - 1);
    int widest = 0;
    for (QWidget *e : std::as_const(entries)) {
        oneRow += e->sizeHint().width();
        widest = qMax(widest, e->sizeHint().width());
    }
    if (oneRow <= contentWidth()) {
        auto *legend = new QHBoxLayout;
        legend->setContentsMargins(legendMargin, 0, legendMargin, 0);
        legend->setSpacing(legendSpacing);
        for (QWidget *e : std::as_const(entries)) {
            legend->addStretch(1);
            legend->addWidget(e);
        }
        legend->addStretch(1);
        lay->addLayout(legend);
    } else {
        auto *legendBox = new QWidget(content());
        legendBox->setObjectName(QStringLiteral("permissionLegend"));
        auto *legend = new ui::FlowLayout(legendBox, 14, 8);
        legend->setCentred(true);
        // 14 in from either side, as the boxes below, or less for an entry wider than that leaves room for.
        const int margin = qBound(0, (contentWidth() - widest) / 2, 14);
        legend->setContentsMargins(margin, 0, margin, 0);
        for (QWidget *e : std::as_const(entries)) {
            e->setParent(legendBox);
            legend->addWidget(e);
        }
        lay->addWidget(legendBox);
    }

    auto *boxes = new QVBoxLayout;
    boxes->setContentsMargins(14, 0, 14, 0);
    boxes->setSpacing(0);
    boxes->addSpacing(10);
    if (!values.latest_issued.isEmpty()) {
        QStringList lines;
        for (const QString &e : latestIssuedShown(values.latest_issued))
            lines << kBoxBullet + e;
        boxes->addWidget(box(QStringLiteral("latest"), QStringLiteral("Latest\nIssued"), lines, content()));
    }
    boxes->addSpacing(16);
    // The test is on the whole list, not on the lines shown. The first expired entry is never
    // listed, so a list of one still gets its box, with no lines in it.
    if (!values.expired.isEmpty()) {
        QStringList lines;
        for (const TotoalExpired &e : expiredShown(values.expired)) {
            lines << kBoxBullet + e.name.value_or(QString()) + QLatin1Char(' ');
            const QString date = e.date.value_or(QString());
            // m_red runs in step with lines: an empty text is stored where the date is not past,
            // or later dates would move to the wrong name. A past "5th Jan 2025" becomes " (5th
            // Jan 2025)"; a date not past is not shown at all.
            m_red << (customDateIsPast(date) ? QStringLiteral(" (") + date + QLatin1Char(')') : QString());
        }
        boxes->addWidget(box(QStringLiteral("expired"), QStringLiteral("Permissions\nExpired"), lines, content(), m_red));
    }
    boxes->addSpacing(16);
    if (!values.pending.isEmpty()) {
        QStringList lines;
        for (const QString &e : pendingShown(values.pending))
            lines << kBoxBullet + e;
        boxes->addWidget(box(QStringLiteral("pending"), QStringLiteral("Total\nPending"), lines, content()));
    }
    lay->addLayout(boxes);
    lay->addStretch(1);
    connect(this, &ui::OverviewCard::viewMoreClicked, this,
            [this] { ui::Navigator::instance().pushNamed(QStringLiteral("/permissions"), viewMoreArgs()); });
}

// Returns the panel without placing it; the caller adds it to its layout. redParts is matched to
// lines by index and may be shorter or empty, as it is for the latest and pending boxes.
QWidget *PermissionModuleScreen::box(const QString &key, const QString &label, const QStringList &lines, QWidget *parent,
                                     const QStringList &redParts)
{
    m_boxes.insert(key, lines);
    QFrame *panel = cardPanel(parent, 8);
    panel->setProperty("box", key);
    // The marker and the label of two lines, 100 wide, beside the lines; in a
    // card too narrow for the lines beside the label, the lines under it.
    auto *h = new ui::FoldingLayout(panel, 10, 6);
    h->setContentsMargins(10, 8, 10, 8);
    h->setMeasure(ui::FoldingLayout::Measure::Minimum);
    auto *lead = new QWidget(panel);
    auto *lh = new QHBoxLayout(lead);
    lh->setContentsMargins(0, 0, 0, 0);
    lh->setSpacing(10);
    lh->addWidget(new ui::HeadingMarker(lead, 12), 0, Qt::AlignTop);
    auto labelStyle = cardStyle(14, Qt::white, 600);
    labelStyle.wrap = true;
    auto *l = cardText(label, labelStyle, lead);
    // At least 100 wide, and wider when the longest word needs it in this font, so the wrapped
    // label has room for its words whole.
    l->setFixedWidth(qMax(100, ui::widestWordWidth(l->font(), label) + 1));
    lh->addWidget(l, 0, Qt::AlignTop);
    h->addWidget(lead, 0, Qt::AlignTop | Qt::AlignLeft);
    auto *linesBox = new QWidget(panel);
    auto *v = new QVBoxLayout(linesBox);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // The lines arrive with the bullet in front, as m_boxes keeps them. It is cut off again here
    // because cardBullet gets it separately; a line without the prefix would lose its first three
    // characters.
    for (int i = 0; i < lines.size(); ++i) {
        // The name, directly followed by its red date where it has one; a
        // long line goes on under the name.
        QList<ui::RunText::Run> runs{{lines.at(i).mid(kBoxBullet.size()), cardStyle(16)}};
        if (i < redParts.size() && !redParts.at(i).isEmpty())
            runs << ui::RunText::Run{redParts.at(i), cardStyle(16, ui::Role::ChartRed)};
        v->addWidget(cardBullet(kBoxBullet, runs, linesBox));
    }
    v->addStretch(1);
    h->addWidget(linesBox, 1, Qt::AlignTop);
    panel->setMinimumHeight(52);
    return panel;
}

// The tower id travels inside response while the tower name sits in args itself, so the two are
// read from different places.
NotificationArgs PermissionModuleScreen::viewMoreArgs() const
{
    NotificationArgs args;
    args.project_id = m_context.projectId;
    args.project_name = m_context.projectName;
    args.towar_name = m_context.towerName;
    args.response.towar_id = m_context.towerId;
    return args;
}

} // namespace orvane::budget::overview

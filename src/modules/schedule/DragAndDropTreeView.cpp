/*
 * Builds the schedule's chart widget as a stack of three pages, a loading shimmer, the tree beside
 * the timeline, and a failure page, and picks the page from the fetch provider's state. The fetch
 * provider's change signal leads to refresh(), which reads loading, failure and tree state afresh
 * and keeps none of it here. Taps on rows and bars run the other way: they prepare lists in the
 * fetch provider, store the selection in the home provider, and scroll the timeline or ask for the
 * drawer. The tree works on the fetch provider's own tree controller, so expansion is toggled
 * there. Both providers are held by QPointer and can go away first.
 */
#include "modules/schedule/DragAndDropTreeView.h"

#include "modules/schedule/GanttCalendar.h"
#include "modules/schedule/GanttTimeline.h"
#include "modules/schedule/HeaderDialogs.h"
#include "modules/schedule/RowActions.h"
#include "modules/schedule/ScheduleWidgets.h"
#include "modules/schedule/TreeTile.h"
#include "ui/kit/Kit.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::schedule {

namespace {

// The loading placeholders: ten cards with a light band running over them.
class GanttShimmer : public QWidget {
public:
    explicit GanttShimmer(QWidget *parent) : QWidget(parent)
    {
        // The clock runs from construction and is never restarted, so a shimmer that was hidden
        // resumes at whatever phase the time gives.
        m_clock.start();
        m_timer.setInterval(40);
        connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    }

protected:
    // Repaints are driven only while the widget is visible, so the pages hidden in the stack cost
    // no timer ticks.
    void showEvent(QShowEvent *) override { m_timer.start(); }
    void hideEvent(QHideEvent *) override { m_timer.stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The phase goes from 0 to 1 every 1500 ms. The gradient is one width long and travels
        // three: at phase 0 it lies just left of the widget, at 1/3 it covers it, at 2/3 (1000 ms)
        // it has left on the right. The last 500 ms show the plain Divider colour, a pause between
        // two passes.
        const qreal phase = (m_clock.elapsed() % 1500) / 1500.0;
        QLinearGradient g(QPointF(-width() + phase * 3 * width(), 0), QPointF(phase * 3 * width(), 0));
        g.setColorAt(0.0, ui::Theme::color(ui::Role::Divider));
        g.setColorAt(0.5, ui::Theme::color(ui::Role::SoftTint));
        g.setColorAt(1.0, ui::Theme::color(ui::Role::Divider));
        int y = 8;
        for (int i = 0; i < 10; ++i) {
            // The first card is 70 high and followed by a gap of 2, so the second starts at 8 + 70
            // + 2 = 80; the others follow every 24 + 18 = 42 pixels.
            const int h = i == 0 ? 70 : 24;
            const QRectF card(8, y, width() - 16, h);
            p.setPen(Qt::NoPen);
            p.setBrush(ui::Theme::color(ui::Role::ScheduleCardShadow)); // elevation 1
            p.drawRoundedRect(card.translated(0, 1), 6, 6);
            p.setBrush(g);
            p.drawRoundedRect(card, 6, 6);
            y += h + (i == 0 ? 2 : 18);
        }
    }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
};

QWidget *blackDivider(QWidget *parent)
{
    auto *d = new QWidget(parent);
    d->setFixedWidth(5);
    // A plain QWidget does not paint its palette's Window colour by itself; without this flag the
    // parent would show through.
    d->setAutoFillBackground(true);
    QPalette pal = d->palette();
    pal.setColor(QPalette::Window, Qt::black);
    d->setPalette(pal);
    return d;
}

QToolButton *glyphButton(art::Glyph g, int size, const QString &tip, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(art::icon(g, size));
    b->setIconSize(QSize(size, size));
    b->setToolTip(tip);
    // The button has only an icon, so the tip also serves as the name read out by assistive tools.
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    ui::setLook(b, ui::toolButtonLook());
    return b;
}

} // namespace

namespace TreeIndentGuideScope {
QColor outlineColor() { return ui::Theme::color(ui::Role::ScheduleOutline); }
ui::ConnectingLinesGuide guide()
{
    ui::ConnectingLinesGuide g;
    // updateContentWidth() widens the tree by the same 40 per level; change both together.
    g.indent = 40;
    g.thickness = 2;
    g.origin = 0.5;
    g.roundCorners = false;
    g.color = outlineColor();
    return g;
}
void apply(ui::AnimatedTreeView *tree) { tree->setIndentGuide(guide()); }
} // namespace TreeIndentGuideScope

DragAndDropTreeView::DragAndDropTreeView(FetchApiProvider *fetch, HomeProvider *home, QWidget *parent)
    : QWidget(parent), m_fetch(fetch), m_home(home)
{
    setObjectName(QStringLiteral("DragAndDropTreeView"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // A failed reload over an old tree: the tree stays, with a way to try again.
    m_failureBar = new QWidget(this);
    m_failureBar->setObjectName(QStringLiteral("loadFailureBar"));
    // A plain QWidget draws a style sheet background only with this attribute set. The object name
    // above has to stay equal to the selector in the look below.
    m_failureBar->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(m_failureBar, ui::Look(QStringLiteral("#loadFailureBar")).fill(ui::Role::ScheduleFailureBar));
    auto *fb = new QHBoxLayout(m_failureBar);
    fb->setContentsMargins(14, 6, 14, 6);
    m_failureBarText = scheduleLabel(QString(), 13, 500, ui::Theme::color(ui::Role::ScheduleFailureInk), m_failureBar);
    fb->addWidget(m_failureBarText, 1);
    QPushButton *barRetry = blackButton(QStringLiteral("Retry"), m_failureBar, 100, 30);
    connect(barRetry, &QPushButton::clicked, this, [this] {
        if (m_fetch)
            m_fetch->retry();
    });
    fb->addWidget(barRetry);
    m_failureBar->hide();
    root->addWidget(m_failureBar);

    // Pages are known by index: 0 loading, 1 chart, 2 failure. refresh() and face() use these
    // numbers, so the order of the addWidget calls must stay.
    m_faces = new QStackedWidget(this);
    root->addWidget(m_faces, 1);

    // Loading.
    auto *loading = new QWidget(m_faces);
    auto *ll = new QHBoxLayout(loading);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(0);
    auto *leftShimmer = new GanttShimmer(loading);
    // The same width as the real tree column keeps the divider in place when the chart replaces
    // the placeholders.
    leftShimmer->setFixedWidth(treeWidth);
    ll->addWidget(leftShimmer);
    ll->addWidget(blackDivider(loading));
    ll->addWidget(new GanttShimmer(loading), 1);
    m_faces->addWidget(loading);

    // The chart.
    auto *chart = new QWidget(m_faces);
    auto *cl = new QHBoxLayout(chart);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    auto *left = new QWidget(chart);
    left->setFixedWidth(treeWidth);
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    auto *titleBar = new QWidget(left);
    titleBar->setObjectName(QStringLiteral("ganttTitleBar"));
    // The 1 pixel line below the bar makes up the rest of topBand, so the tree starts exactly
    // topBand below the top of the column.
    titleBar->setFixedHeight(GanttTimeline::topBand - 1);
    titleBar->setAutoFillBackground(true);
    QPalette tp = titleBar->palette();
    tp.setColor(QPalette::Window, Qt::white);
    titleBar->setPalette(tp);
    auto *tb = new QHBoxLayout(titleBar);
    tb->setContentsMargins(14, 0, 14, 0);
    tb->setSpacing(10);
    m_title = scheduleLabel(QString(), 16, 600, Qt::black, titleBar);
    m_title->setObjectName(QStringLiteral("ganttTitle"));
    tb->addWidget(m_title);
    m_edit = glyphButton(art::Glyph::Pencil, 22, QStringLiteral("Edit schedule"), titleBar);
    tb->addWidget(m_edit);
    tb->addStretch(1);
    m_add = glyphButton(art::Glyph::Plus, 30, QStringLiteral("Add activity"), titleBar);
    tb->addWidget(m_add);
    lv->addWidget(titleBar);
    auto *line = new QWidget(left);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    lp.setColor(QPalette::Window, Qt::black);
    line->setPalette(lp);
    lv->addWidget(line);

    m_tree = new ui::AnimatedTreeView(left);
    m_tree->setObjectName(QStringLiteral("scheduleTree"));
    m_tree->setAccessibleName(QStringLiteral("Activities"));
    // The rows can be wider than the column, see updateContentWidth(). A bar that is always there
    // keeps the viewport's height from changing as deeper levels open and close.
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *tile = new DragAndDropTreeTile(fetch, home, m_tree, this);
    tile->setBorderSide(TreeIndentGuideScope::outlineColor(), 2.0);
    m_tile = tile;
    m_tree->setRowDelegate(m_tile);
    m_tree->flatModel()->setTextOf([](const ui::TreeNode *n) {
        const Node *node = Node::of(n);
        return node->data ? node->data->name() : QString();
    });
    m_tree->setController(&fetch->treeController);
    m_tree->setDropHandler([this](const ui::TreeDragAndDropDetails &d) {
        if (m_fetch)
            m_fetch->onNodeAccepted(d);
    });
    lv->addWidget(m_tree, 1);
    cl->addWidget(left);
    cl->addWidget(blackDivider(chart));
    m_timeline = new GanttTimeline(fetch, home, m_tree, chart);
    cl->addWidget(m_timeline, 1);
    m_faces->addWidget(chart);

    // Failed before any tree came.
    m_failurePage = new QWidget(m_faces);
    auto *fl = new QVBoxLayout(m_failurePage);
    QPushButton *retry = nullptr;
    QWidget *panel = ui::loadFailurePanel(QStringLiteral("The schedule could not be loaded."), m_failurePage, &retry);
    fl->addWidget(panel);
    // The text label is looked up inside the finished panel and may be null, which refresh()
    // checks before writing to it.
    m_failureText = panel->findChild<ui::AppText *>();
    if (retry)
        connect(retry, &QPushButton::clicked, this, [this] {
            if (m_fetch)
                m_fetch->retry();
        });
    m_faces->addWidget(m_failurePage);

    m_actions = new RowActions(fetch, home, this, this);
    m_actions->openDrawer = [this] { Q_EMIT openDrawerRequested(); };
    TreeTile::Actions a;
    a.onTap = [this](const ui::TreeEntryPtr &e) {
        Node *n = Node::of(e->node);
        // Whether a row counts as a parent is decided at the tap, so a node that has gained or
        // lost its children since the tree was built is handled correctly.
        if (n->children.isEmpty())
            leafTap(n);
        else
            parentTap(n);
    };
    a.openMenu = [this](Node *n, const QPoint &at) { m_actions->openMenu(n, at); };
    a.openSync = [this](Node *n) { m_actions->openSync(n); };
    m_tile->setActions(a);

    connect(m_timeline, &GanttTimeline::barTapped, this, &DragAndDropTreeView::barTap);
    connect(m_edit, &QToolButton::clicked, this, [this] { HeaderDialogs::updatePmsInfoModal(this, m_fetch); });
    connect(m_add, &QToolButton::clicked, this, [this] { HeaderDialogs::addNewPmsModal(this, m_fetch); });
    connect(fetch, &FetchApiProvider::changed, this, &DragAndDropTreeView::refresh);
    // A change in the home provider only repaints the rows; the page, title and failure bar depend
    // on the fetch provider alone.
    connect(home, &HomeProvider::changed, m_tree->viewport(), qOverload<>(&QWidget::update));
    connect(m_tree, &ui::AnimatedTreeView::rowsRebuilt, this, &DragAndDropTreeView::updateContentWidth);
    // Shows the state the provider is already in, without waiting for its next change. It has to
    // come last because it writes to widgets created above.
    refresh();
}

QString DragAndDropTreeView::title() const { return m_title->text(); }

// Translates the page index back; anything other than 0 and 2 counts as the chart.
DragAndDropTreeView::Face DragAndDropTreeView::face() const
{
    switch (m_faces->currentIndex()) {
    case 0: return Face::Loading;
    case 2: return Face::Failed;
    default: break;
    }
    return Face::Chart;
}

// Loading wins over a failure left from an earlier attempt. A failure takes the whole page only
// when there is no tree; with an old tree the chart stays on page 1 and the bar appears above it.
void DragAndDropTreeView::refresh()
{
    if (!m_fetch)
        return;
    const bool hasTree = m_fetch->root() != nullptr;
    if (m_fetch->isLoadingFetchRecord)
        m_faces->setCurrentIndex(0);
    else if (m_fetch->loadFailed && !hasTree)
        m_faces->setCurrentIndex(2);
    else
        m_faces->setCurrentIndex(1);
    if (m_failureText)
        m_failureText->setText(m_fetch->loadFailureText.isEmpty() ? QStringLiteral("The schedule could not be loaded.")
                                                                  : m_fetch->loadFailureText);
    m_failureBar->setVisible(m_fetch->loadFailed && hasTree && !m_fetch->isLoadingFetchRecord);
    m_failureBarText->setText(m_fetch->loadFailureText);
    // The title comes from the first project record and is empty while there is none or it has no
    // name.
    m_title->setText(m_fetch->projectPmsInfoList.isEmpty()
                         ? QString()
                         : m_fetch->projectPmsInfoList.first().project_pms_name.value_or(QString()));
    m_tree->viewport()->update();
}

// Fits the content to the deepest row now listed. Level 3 gives 320 + 3 * 40 = 440; levels up to 2
// stay at the column's 400, and from level 17 on the width is held at 1000.
void DragAndDropTreeView::updateContentWidth()
{
    int level = 0;
    for (const ui::TreeEntryPtr &e : m_tree->entries())
        level = std::max(level, e->level);
    m_tree->setContentWidth(std::clamp(320 + level * 40, treeWidth, 1000));
}

void DragAndDropTreeView::selectAndJump(Node *node)
{
    if (!m_home || !node || !node->data)
        return;
    const PmsStructure &item = *node->data;
    // The end date goes before the start date in this call, and likewise in barTap().
    m_home->setSelectedStartDateDrawer(m_fetch->arena(), node, node->data, item.name(), item.endDate(), item.startDate());
    // The selection is stored in every case; only the scrolling is skipped, in the year zoom and
    // for items whose total is the text "0". A missing total becomes an empty text and still
    // scrolls.
    if (m_home->zoomMode == zoomYear || item.pms_total_days.value_or(QString()) == QLatin1String("0"))
        return;
    // Days from the schedule's start to the item's: a schedule starting on 1 March and an item on
    // 11 March give 10. Without a schedule start the offset is 0.
    const qint64 days = m_fetch->scheduleStartDate ? m_fetch->scheduleStartDate->daysTo(item.startDate()) : 0;
    m_timeline->scrollToX(scrollPositionFor(days, dayWidthOf(m_home->zoomMode)));
}

void DragAndDropTreeView::leafTap(Node *node) { selectAndJump(node); }

void DragAndDropTreeView::parentTap(Node *node)
{
    if (!m_fetch || !node)
        return;
    m_fetch->prepareSubtreeList(node);
    selectAndJump(node);
    // A true result is taken as "now open": the node joins the provider's list of open nodes, and
    // otherwise it is taken out. The flag passed to findRecursiveTrueFalse follows the same
    // result, so list and flag change together with the controller.
    if (m_fetch->treeController.toggleExpansion(node)) {
        m_fetch->openDropDownList << node;
        m_fetch->findRecursiveTrueFalse(node, true);
    } else {
        m_fetch->removeOpenDropDown(node);
        m_fetch->findRecursiveTrueFalse(node, false);
    }
}

// Unlike a row tap this does not scroll, and it prepares the siblings as well as the subtree. Both
// lists are ready before the signal goes out, but the selection is stored after it, so a directly
// connected slot must not count on the new selection yet.
void DragAndDropTreeView::barTap(Node *node)
{
    if (!m_fetch || !m_home || !node || !node->data)
        return;
    m_fetch->prepareSiblingItems(node);
    m_fetch->prepareSubtreeList(node);
    Q_EMIT openDrawerRequested();
    m_home->setSelectedStartDateDrawer(m_fetch->arena(), node, node->data, node->data->name(), node->data->endDate(),
                                       node->data->startDate());
}

ExamplesView::ExamplesView(FetchApiProvider *fetch, HomeProvider *home, QWidget *parent)
    : QWidget(parent), m_chart(new DragAndDropTreeView(fetch, home, this))
{
    setObjectName(QStringLiteral("ExamplesView"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_chart);
    // The guide is set here and not in the chart's constructor, so a chart created without this
    // holder has to be given it separately.
    TreeIndentGuideScope::apply(m_chart->tree());
}

} // namespace orvane::schedule

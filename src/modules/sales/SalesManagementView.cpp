/*
 * Shows the sales figures of one project or tower and leads on to the other sales screens. The
 * constructor builds all widgets, fills them once from empty state and sends the first request; an
 * accepted answer goes through apply(), which stores it in members, and rebuild(), which copies
 * those members into the widgets. A GST change or tower choice changes the request fields and
 * fetches again, and the generation counter drops answers that have been overtaken. Until a first
 * answer is accepted, the stack shows a loading or failure page; from then on the figures stay up,
 * even if a later request fails. Screens opened through open() trigger a rebuild on return and,
 * where asked, a new fetch.
 */
#include "modules/sales/SalesManagementView.h"

#include "core/Format.h"
#include "core/Preferences.h"
#include "modules/leads/Leads.h"
#include "modules/sales/SalesCommon.h"
#include "modules/sales/SalesHomeRecords.h"
#include "ui/TapFrame.h"
#include "ui/SalesDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcSales)

namespace orvane::sales {

namespace {

// These are positions in m_stack, so the constructor must add its pages in exactly this order.
// body() and failed() rely on the same numbers.
constexpr int PageLoading = 0, PageFailed = 1, PageShown = 2;

// The bordered card with its caption set into the top edge.
class CaptionCard : public QWidget {
public:
    CaptionCard(const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption)
    {
        // The family and weight come first; the size is then given in pixels on a copy. The result
        // is stored as the widget's own font because paintEvent() measures and draws with font().
        setFont(QFont(ui::appFontFamily(), -1, QFont::DemiBold));
        QFont f = font();
        f.setPixelSize(13);
        setFont(f);
    }

protected:
    // Draws the frame first, then blanks a piece of its top edge and writes the caption there. The
    // order matters: drawn last, the frame would run through the letters.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics fm(font());
        // Half the text height puts the top line level with the middle of the caption. With a font
        // height of 16, the frame starts at y = 8 while the caption fills 0 to 16.
        const qreal top = fm.height() / 2.0;
        const QRectF box = QRectF(rect()).adjusted(1, top, -1, -1);
        p.setPen(QPen(ui::Theme::color(ui::Role::MutedInk), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 8, 8);
        const int w = fm.horizontalAdvance(m_caption);
        const QRectF gap(box.left() + 16, 0, w + 4, fm.height());
        // The patch is plain white, so the gap only blends in on a white page; another page
        // background needs the same colour here.
        p.fillRect(gap, Qt::white);
        p.setPen(Qt::black);
        p.drawText(gap, Qt::AlignCenter, m_caption);
    }

private:
    QString m_caption;
};

} // namespace

// The order of the steps matters. rebuild() touches m_leads, m_panel, m_bar and the widgets from
// buildContent(), so all of them must exist before it runs, and the first fetch comes last because
// it may switch pages of m_stack.
SalesManagementView::SalesManagementView(const ProjectContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("SalesManagementView"));
    ensureSalesArt();
    // Set on the view's own copy of the context, so the screens opened from here receive this
    // origin, whatever the caller passed in.
    m_context.origin = QStringLiteral("Project");

    auto *body = new QWidget(this);
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    m_stack = new QStackedWidget(body);
    m_stack->addWidget(busyPage(m_stack));
    m_stack->addWidget(new QWidget(m_stack)); // the failure panel, made when a load fails
    auto *scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(buildContent());
    m_stack->addWidget(scroll);
    bl->addWidget(m_stack, 1);
    // The panel sits below the stack and outside the scroll area, so the totals stay in view while
    // the content scrolls. It remains hidden until rebuild() finds a loaded answer whose switches
    // allow it.
    m_panel = buildPanel();
    m_panel->hide();
    bl->addWidget(m_panel);

    // The title is left empty here because updateTitle() sets it from the context, both now and
    // after each tower choice.
    m_bar = pageFrame(this, QString(), body);
    QToolButton *brochure = m_bar->addAction(QStringLiteral("sales-brochure"), QStringLiteral("Sales Brochure"), 26);
    brochure->setObjectName(QStringLiteral("brochureIcon"));
    connect(brochure, &QToolButton::clicked, this, &SalesManagementView::openBrochure);
    m_leads = outlineButton(QStringLiteral("LEADS"), Qt::white, m_bar, 14);
    m_leads->setObjectName(QStringLiteral("leadsButton"));
    // Inserting at the brochure icon's own index pushes the icon one place on, so LEADS ends up
    // directly before it. If the parent has no box layout, the button just stays a child of the
    // bar.
    if (auto *actions = qobject_cast<QBoxLayout *>(brochure->parentWidget()->layout()))
        actions->insertWidget(actions->indexOf(brochure), m_leads);
    connect(m_leads, &QPushButton::clicked, this, &SalesManagementView::openLeads);
    updateTitle();
    // Fills the labels from default figures and applies the default switches, so nothing is left
    // unset while the first request is running. With m_loaded still false, it does not leave the
    // loading page.
    rebuild();
    fetchProjectSalesManagment();
}

// Builds the scrolling part and keeps pointers to the widgets whose text or visibility depends on
// an answer. Their texts start empty here, and rebuild() is the one place that fills them.
QWidget *SalesManagementView::buildContent()
{
    auto *content = new QWidget(this);
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(16, 10, 16, 16);
    v->setSpacing(10);

    auto *head = new QHBoxLayout;
    auto *overview = outlineButton(QStringLiteral("Overview"), Qt::black, content);
    overview->setObjectName(QStringLiteral("overviewButton"));
    connect(overview, &QPushButton::clicked, this, &SalesManagementView::openOverview);
    auto *heading = salesText(QStringLiteral("SALES MANAGEMENT"), 18, 800, Qt::black, content, false, Qt::AlignCenter);
    auto *gstBox = new QWidget(content);
    auto *gl = new QHBoxLayout(gstBox);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addStretch(1);
    gl->addWidget(salesText(QStringLiteral("GST"), 16, 600, Qt::black, gstBox));
    m_gstSwitch = new ui::ToggleSwitch(gstBox);
    m_gstSwitch->setObjectName(QStringLiteral("gstSwitch"));
    gl->addWidget(m_gstSwitch);
    connect(m_gstSwitch, &QAbstractButton::toggled, this, &SalesManagementView::setGst);
    // Equal sides keep the heading in the middle.
    overview->setMinimumWidth(110);
    auto *left = new QWidget(content);
    auto *ll = new QHBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(overview);
    ll->addStretch(1);
    head->addWidget(left, 1);
    head->addWidget(heading, 2);
    head->addWidget(gstBox, 1);
    v->addLayout(head);
    v->addWidget(divider(content));

    auto *towerRow = new ui::TapFrame(content);
    towerRow->setObjectName(QStringLiteral("towerChooser"));
    // Row and line are both kept because rebuild() hides them together; a lone divider would
    // otherwise remain when there is no tower to choose.
    m_towerRow = towerRow;
    auto *tr = new QHBoxLayout(towerRow);
    tr->setContentsMargins(4, 6, 4, 6);
    m_towerText = salesText(QString(), 16, 700, Qt::black, towerRow);
    tr->addWidget(m_towerText);
    auto *arrow = new QLabel(towerRow);
    arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-down"), 20, Qt::black));
    tr->addWidget(arrow);
    tr->addStretch(1);
    towerRow->setOnTap([this] { openTowerDialog(); });
    v->addWidget(towerRow);
    m_towerLine = divider(content);
    v->addWidget(m_towerLine);

    // The spaces around the caption are measured with it, so they widen the gap and keep the frame
    // line off the letters. The large top margin below keeps the tiles clear of the caption.
    auto *card = new CaptionCard(QStringLiteral(" SALES MANAGEMENT "), content);
    auto *cl = new QHBoxLayout(card);
    cl->setContentsMargins(12, 22, 12, 12);
    cl->setSpacing(10);
    auto *available = statusTile(QStringLiteral("Available Inventory"), QStringLiteral("availableTile"), &m_availableCount);
    available->setOnTap([this] { openInventory(); });
    auto *requests = statusTile(QStringLiteral("Sales Request"), QStringLiteral("requestTile"), &m_requestCount);
    requests->setOnTap([this] { openBookingList(QStringLiteral("SalesRequest")); });
    m_soldTile = statusTile(QStringLiteral("Sold Inventory"), QStringLiteral("soldTile"), &m_soldCount);
    m_soldTile->setOnTap([this] { openBookingList(QStringLiteral("SoldInventory")); });
    auto *reserved = statusTile(QStringLiteral("Reserved Inventory"), QStringLiteral("reservedTile"), &m_reservedCount);
    reserved->setOnTap([this] { openBookingList(QStringLiteral("Reserve")); });
    // statusTile() makes each tile with the view as parent, so it is moved into the card here.
    // Equal stretch gives equal widths, and when rebuild() hides the sold tile, the other three
    // share its space.
    for (ui::TapFrame *t : {available, requests, m_soldTile, reserved}) {
        t->setParent(card);
        cl->addWidget(t, 1);
    }
    v->addWidget(card);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    auto *book = new ui::SimpleButton(QStringLiteral("BOOK A SALE"), content);
    book->setObjectName(QStringLiteral("bookASale"));
    connect(book, &QPushButton::clicked, this, &SalesManagementView::bookASale);
    m_cashFlow = new ui::SimpleButton(QStringLiteral("CASH FLOW"), content);
    connect(m_cashFlow, &QPushButton::clicked, this, &SalesManagementView::openCashFlow);
    m_cpManagement = new ui::SimpleButton(QStringLiteral("CP MANAGEMENT"), content);
    connect(m_cpManagement, &QPushButton::clicked, this, &SalesManagementView::openCpManagement);
    actions->addWidget(book);
    actions->addWidget(m_cashFlow);
    actions->addWidget(m_cpManagement);
    v->addLayout(actions);
    v->addStretch(1);
    return content;
}

// Makes one tappable tile and hands its number label back through count, so that rebuild() can
// fill it later. count must not be null, as it is written without a check. The number's object
// name is derived from the tile's: "soldTile" gives "soldTileCount".
ui::TapFrame *SalesManagementView::statusTile(const QString &title, const QString &objectName, ui::AppText **count)
{
    auto *tile = new ui::TapFrame(this);
    tile->setObjectName(objectName);
    ui::setLook(tile, ui::CardFrame::look(objectName, ui::CardFrame::Shape().corners(8).filled(ui::Role::SoftTint).outlined(ui::Role::Divider))
                          .on(QStringLiteral(":pressed"), ui::Look().fill(ui::Role::StatusTilePressed)));
    tile->setMinimumHeight(96);
    auto *v = new QVBoxLayout(tile);
    v->setContentsMargins(10, 12, 10, 12);
    v->setSpacing(6);
    auto *t = salesText(title, 15, 500, Qt::black, tile, true, Qt::AlignCenter);
    v->addWidget(t);
    auto *c = salesText(QString(), 26, 800, Qt::black, tile, false, Qt::AlignCenter);
    c->setObjectName(objectName + QStringLiteral("Count"));
    v->addWidget(c);
    *count = c;
    return tile;
}

// Builds the totals below the page. Labels whose wording depends on the figures are kept in
// members, while fixed ones such as "Payment Received" are set once here and need only a local
// pointer.
QWidget *SalesManagementView::buildPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("figuresPanel"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(divider(panel, ui::Theme::color(ui::Role::SoftOutline)));

    auto *avg = new QHBoxLayout;
    avg->setContentsMargins(16, 8, 16, 4);
    avg->addStretch(1);
    auto *avgButton = new ui::TapFrame(panel);
    avgButton->setObjectName(QStringLiteral("nextAverage"));
    auto *al = new QHBoxLayout(avgButton);
    al->setContentsMargins(2, 2, 2, 2);
    ui::AppText::Style s;
    s.fontSize = 16;
    s.weight = 700;
    s.underline = true;
    m_nextAverage = new ui::AppText(QString(), s, avgButton);
    al->addWidget(m_nextAverage);
    avgButton->setOnTap([this] { openAveragePrices(); });
    avg->addWidget(avgButton);
    auto *info = ui::iconButton(QStringLiteral("info"), QStringLiteral("Average Price Calculation"), 22, Qt::black, panel);
    info->setObjectName(QStringLiteral("averageInfo"));
    connect(info, &QToolButton::clicked, this, &SalesManagementView::openAverageCalculation);
    avg->addWidget(info);
    avg->addStretch(1);
    v->addLayout(avg);

    // Makes one tappable line and hands back its two texts. The outer lambda may capture by
    // reference because it only runs inside this method; the tap handler runs much later, so it
    // captures this and its own copy of type.
    auto row = [&](const QString &objectName, ui::AppText **label, ui::AppText **amount, const QString &type) {
        auto *r = new ui::TapFrame(panel);
        r->setObjectName(objectName);
        auto *h = new QHBoxLayout(r);
        h->setContentsMargins(16, 6, 12, 6);
        *label = salesText(QString(), 15, 500, Qt::black, r);
        h->addWidget(*label, 1);
        *amount = salesText(QString(), 15, 700, Qt::black, r, false, Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(*amount);
        auto *arrow = new QLabel(r);
        arrow->setPixmap(ui::iconPixmap(QStringLiteral("chevron-right"), 18, Qt::black));
        h->addWidget(arrow);
        r->setOnTap([this, type] { openBuyers(type); });
        v->addWidget(r);
    };
    ui::AppText *received = nullptr, *toReceive = nullptr, *overdue = nullptr;
    row(QStringLiteral("totalSoldRow"), &m_totalSoldLabel, &m_totalSold, QStringLiteral("1"));
    row(QStringLiteral("receivedRow"), &received, &m_received, QStringLiteral("2"));
    received->setText(QStringLiteral("Payment Received"));
    // The rows are not in code order: "4" (to receive) is shown above "3" (overdue). openBuyers()
    // goes by the code, so rows can be moved freely as long as each keeps its own.
    row(QStringLiteral("toReceiveRow"), &toReceive, &m_toReceiveText, QStringLiteral("4"));
    toReceive->setText(QStringLiteral("Payment to Receive "));
    row(QStringLiteral("overdueRow"), &overdue, &m_overdue, QStringLiteral("3"));
    overdue->setText(QStringLiteral("Payment Overdue "));

    auto *dark = new QWidget(panel);
    dark->setObjectName(QStringLiteral("unsoldBar"));
    dark->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(dark, ui::Look(QStringLiteral("#unsoldBar")).fill(ui::Role::StrongInk));
    auto *dl = new QHBoxLayout(dark);
    dl->setContentsMargins(16, 12, 16, 12);
    m_unsoldLabel = salesText(QString(), 15, 500, Qt::white, dark);
    dl->addWidget(m_unsoldLabel, 1);
    m_unsold = salesText(QString(), 16, 800, Qt::white, dark, false, Qt::AlignRight | Qt::AlignVCenter);
    dl->addWidget(m_unsold);
    v->addWidget(dark);
    return panel;
}

// Reads the state off the visible page, so no separate flag has to be kept in step with m_stack.
SalesManagementView::Body SalesManagementView::body() const
{
    switch (m_stack->currentIndex()) {
    case PageFailed: return Body::Failed;
    case PageShown: return Body::Shown;
    default: return Body::Loading;
    }
}

QString SalesManagementView::title() const { return m_bar->title(); }

void SalesManagementView::updateTitle()
{
    m_bar->setTitle(ui::projectTowerTitle(m_context.projectName, m_context.towerName));
}

// Sends the current project, tower and GST choice, and hands the answer to apply() or failed(). It
// also serves as the retry action, so it must work in both states: before any answer it shows the
// loading page, afterwards the old figures stay up until new ones arrive.
void SalesManagementView::fetchProjectSalesManagment()
{
    // Each request keeps its own number by value. If GST is switched while request 3 is under way,
    // m_generation becomes 4, and the answer or failure of 3 no longer matches and is ignored.
    // requestsStarted() reports the same counter.
    const quint64 generation = ++m_generation;
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    fields.set(QStringLiteral("gst_flag"), m_gst ? QStringLiteral("1") : QStringLiteral("0"));
    if (!m_loaded)
        m_stack->setCurrentIndex(PageLoading);
    // Only the answer to the latest request counts: after a GST change or a
    // tower choice an older answer would show the wrong figures.
    ui::RequestRoad::post(
        this, sales::home::kGetProjectBuyerInventory, fields, ui::RoadOptions::quiet(),
        [this, generation](const home::ResponseGetProjectBuyerInventory &r) {
            if (generation == m_generation)
                apply(r);
        },
        [this, generation](const ui::RoadFailure &f) {
            if (generation == m_generation)
                failed(ui::RequestRoad::failureText(f));
        });
}

// Takes over a whole answer or nothing. The check comes before any member is written, so a
// rejected answer cannot leave new switches next to old figures.
void SalesManagementView::apply(const home::ResponseGetProjectBuyerInventory &r)
{
    // Both flags are required because bookASale() and inventoryTile() choose their target screen
    // by them. The request itself succeeded, hence a failure of kind Unreadable with status 200.
    if (!r.member_ship_form || !r.sales_plot_flag) {
        failed(ui::RequestRoad::failureText(ui::RoadFailure{ui::RoadFailure::Unreadable, 200, {}, {}}));
        return;
    }
    m_overviewLink = textOf(r.download_link);
    m_switches.showLeads = textOf(r.show_leads);
    m_switches.memberShipForm = *r.member_ship_form;
    m_switches.salesPlotFlag = *r.sales_plot_flag;
    m_towers = home::towerChoices(r.order_list, m_context.projectId);
    // Needs m_towers from the line above. The old label is passed as the fallback and is kept when
    // no listed tower has the chosen id.
    m_towerLabel = home::towerLabel(m_towers, m_context.towerId, m_towerLabel);
    m_switches.saleAccTab = textOf(r.sale_acc_tab);
    // Must be set before rebuild(), which needs it to bring up the figures page and the panel. It
    // is never reset, so from here on failed() returns early.
    m_loaded = true;
    // An answer without a buyer list counts as empty figures rather than as a failure: the amounts
    // then read as a formatted 0.
    m_figures = r.project_buyer_list.value_or(home::ProjectBuyerList{});
    // Worked out here rather than taken from the answer: 500 sold and 200 received gives 300 to
    // receive. Missing or unreadable amounts count as 0, and the result is negative if more was
    // received than sold.
    m_toReceive = numberOr0(m_figures.total_sold) - numberOr0(m_figures.total_receive);
    rebuild();
}

// Shows the failure page with its reason and a retry button, but only while there are no figures
// to keep.
void SalesManagementView::failed(const QString &why)
{
    if (m_loaded)
        return; // later failures leave the figures in place
    QPushButton *retry = nullptr;
    QWidget *panel = ui::loadFailurePanel(why, m_stack, &retry);
    QWidget *old = m_stack->widget(PageFailed);
    // Inserting first moves the old panel to index 2 and the figures page to 3; removing the old
    // panel brings the figures back to PageShown. removeWidget() does not delete the page, so that
    // is done separately, and deferred.
    m_stack->insertWidget(PageFailed, panel);
    m_stack->removeWidget(old);
    old->deleteLater();
    connect(retry, &QPushButton::clicked, this, &SalesManagementView::fetchProjectSalesManagment);
    m_stack->setCurrentIndex(PageFailed);
}

// Copies the whole state into the widgets and sends no request, so it can be called at any time
// after construction. Anything new that depends on an answer should be set here, since apply(),
// chooseTower() and the return from another screen all rely on it.
void SalesManagementView::rebuild()
{
    m_leads->setVisible(m_switches.leads());
    if (m_loaded)
        m_stack->setCurrentIndex(PageShown);
    // towerChoices() puts "All Towers" first, so a list of one holds no real tower and the chooser
    // is hidden. A project with a single tower gives two entries and shows it.
    const bool chooser = m_towers.size() >= 2;
    m_towerRow->setVisible(chooser);
    m_towerLine->setVisible(chooser);
    m_towerText->setText(m_towerLabel.toUpper());
    m_availableCount->setText(textOf(m_figures.avaliable_inventory));
    m_requestCount->setText(textOf(m_figures.flat_request));
    m_soldCount->setText(textOf(m_figures.inventry_sold));
    m_reservedCount->setText(textOf(m_figures.flat_reserved));
    m_soldTile->setVisible(m_switches.soldTile());
    m_cashFlow->setVisible(m_switches.cashFlow());
    m_cpManagement->setVisible(m_switches.cpManagement());
    // The loaded test keeps zeros from default figures from appearing as real totals before the
    // first answer.
    m_panel->setVisible(m_loaded && m_switches.figuresPanel());
    m_nextAverage->setText(QStringLiteral("Next Price To Achieve Average : ") + amountText(m_figures.new_avg_flat_rate));
    m_totalSoldLabel->setText(home::totalSoldLabel(m_figures.total_sold_flat_area, m_figures.total_sold));
    m_totalSold->setText(amountText(m_figures.total_sold));
    m_received->setText(amountText(m_figures.total_receive));
    m_toReceiveText->setText(currencyFormat(m_toReceive));
    m_overdue->setText(amountText(m_figures.payment_to_collect));
    m_unsoldLabel->setText(home::unsoldLabel(m_figures.total_avi_flat_area, m_figures.avg_flat_rate));
    m_unsold->setText(amountText(m_figures.unsold_inventory));
    updateTitle();
}

// Serves both the switch and a call from code. If setGst(true) is called while the switch is off,
// setChecked() emits toggled(), which re-enters here with both sides equal; the inner call stores
// the value and fetches, and the outer one returns. That gives one request instead of two.
void SalesManagementView::setGst(bool on)
{
    if (m_gstSwitch->isChecked() != on) {
        m_gstSwitch->setChecked(on); // toggled() comes back here
        return;
    }
    m_gst = on;
    fetchProjectSalesManagment();
}

// index is a position in m_towers, where 0 stands for all towers. An index outside the list,
// including a negative one, changes nothing and sends nothing.
void SalesManagementView::chooseTower(int index)
{
    if (index < 0 || index >= m_towers.size())
        return;
    const home::TowarList &t = m_towers.at(index);
    m_context.towerId = textOf(t.towar_id);
    m_context.towerName = textOf(t.towar_name);
    // Set directly because towerLabel() skips entry 0 and so could never supply the name "All
    // Towers".
    m_towerLabel = m_context.towerName;
    // Shows the new tower name and title at once; the figures below still belong to the previous
    // choice until the answer arrives.
    rebuild();
    fetchProjectSalesManagment();
}

// Offers the towers in the order of m_towers, so the line number from the dialog can go straight
// to chooseTower() as an index. Keep the two in the same order.
void SalesManagementView::openTowerDialog()
{
    ui::ChoiceDialog::Options o;
    o.title = QStringLiteral("SELECT TOWER");
    o.selection = ui::ChoiceDialog::Selection::Single;
    for (const home::TowarList &t : std::as_const(m_towers))
        o.lines.append({textOf(t.towar_name), textOf(t.towar_id) == m_context.towerId});
    o.buttons = {QStringLiteral("OK")};
    o.fullWidthButtons = true;
    o.closeOnOutsideTap = false;
    // Allows 52 per line plus 8, capped at 360: three lines give 164, while seven would need 372
    // and are cut to 360.
    o.contentSize = QSize(420, qMin(360, 52 * int(m_towers.size()) + 8));
    QPointer<SalesManagementView> self(this);
    ui::ChoiceDialog::open(
        this, o,
        [self](ui::ChoiceDialog *dialog, int line) {
            dialog->finish();
            // The view may be gone by the time a line is chosen, so the handler holds a guarded
            // pointer instead of using this.
            if (self)
                self->chooseTower(line);
            return true;
        },
        {});
}

// Lists the average rate per flat configuration from the figures held at that moment. The rows are
// built once, so an answer that arrives while the dialog is open does not change them.
void SalesManagementView::openAveragePrices()
{
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget(scroll);
    auto *lv = new QVBoxLayout(list);
    lv->setContentsMargins(20, 12, 20, 12);
    lv->setSpacing(8);
    for (const home::FlatConfigurationAvg &c : m_figures.flat_configuration_avg) {
        auto *h = new QHBoxLayout;
        h->addWidget(salesText(textOf(c.name), 15, 500, Qt::black, list), 1);
        auto *rate = salesText(amountText(c.new_avg_flat_rate), 15, 700, Qt::black, list, false, Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(rate);
        lv->addLayout(h);
    }
    lv->addStretch(1);
    scroll->setWidget(list);
    // Grows by 32 per row up to 320: three rows give 136, and from nine rows on the cap applies
    // and the list scrolls.
    scroll->setMinimumHeight(qMin(320, 40 + 32 * int(m_figures.flat_configuration_avg.size())));
    v->addWidget(scroll);
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Average Price (Units Sold)");
    o.objectName = QStringLiteral("averagePricesDialog");
    auto *d = ui::SalesDialog::open(this, o, body);
    d->addButton(QStringLiteral("OKAY"), {});
}

void SalesManagementView::openAverageCalculation()
{
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(20, 16, 20, 8);
    auto *t = salesText(QStringLiteral("Total Valuation - Total Sold Value = Remaing Value divide by unsold area"), 15, 500,
                        Qt::black, body, true, Qt::AlignCenter);
    v->addWidget(t);
    ui::SalesDialog::Options o;
    o.title = QStringLiteral("Average Price Calculation");
    o.objectName = QStringLiteral("averageCalculationDialog");
    auto *d = ui::SalesDialog::open(this, o, body);
    d->addButton(QStringLiteral("OKAY"), {});
}

void SalesManagementView::openOverview()
{
    // The link arrives with the figures, so until an answer has brought one the button does
    // nothing.
    if (m_overviewLink.isEmpty())
        return;
    if (!ui::SystemOpener::open(QUrl(m_overviewLink)))
        qCInfo(lcSales) << "Could not launch";
}

// Common way to a screen whose closing matters here. The callback first redraws from the stored
// state and then, if refetch is set, asks for new figures, as the opened screen may have changed
// them.
void SalesManagementView::open(const ui::ScreenDoor &door, bool refetch)
{
    QPointer<SalesManagementView> self(this);
    door.open(m_context, [self, refetch] {
        // The opened screen can outlive this view, so the pointer is tested before any member is
        // used.
        if (!self)
            return;
        self->rebuild();
        if (refetch)
            self->fetchProjectSalesManagment();
    });
}

void SalesManagementView::openLeads()
{
    // The lead list opens on its own; nothing waits for it.
    openScreen(leads::SalesLeadsArgs{}, m_context);
}

// Opened without a callback, like the leads, so coming back neither redraws nor fetches.
void SalesManagementView::openBrochure() { openScreen(SalesBrochureArgs{}, m_context); }

void SalesManagementView::openInventory() { open(home::inventoryTile(m_switches), true); }

// kind selects which bookings the list shows. The GST choice and both flags go along, so the list
// works with the same settings as the figures on this page.
void SalesManagementView::openBookingList(const QString &kind)
{
    open(bookings::BookingListArgs{.kind = kind, .gst = m_gst, .membershipFlag = m_switches.memberShipForm, .plotFlag = m_switches.salesPlotFlag},
         true);
}

void SalesManagementView::bookASale() { open(home::bookASale(m_switches), true); }

void SalesManagementView::openCashFlow() { open(bookings::CashFlowArgs{.gst = m_gst}, true); }

// Passes false, so on return the page is only redrawn from what it holds and no request is sent.
void SalesManagementView::openCpManagement() { open(BrokerManagementArgs{}, false); }

// Passes on the total as the same text the tapped row shows, so both screens agree even if newer
// figures exist by then. Any type other than "1", "2" or "3" gets the amount still to receive.
void SalesManagementView::openBuyers(const QString &type)
{
    QString amount;
    if (type == QLatin1String("1"))
        amount = amountText(m_figures.total_sold);
    else if (type == QLatin1String("2"))
        amount = amountText(m_figures.total_receive);
    else if (type == QLatin1String("3"))
        amount = amountText(m_figures.payment_to_collect);
    else
        amount = currencyFormat(m_toReceive);
    open(bookings::SalesBuyersArgs{.mode = QStringLiteral("SoldInventory"), .gst = m_gst, .typeId = type, .totalText = amount}, true);
}

} // namespace orvane::sales

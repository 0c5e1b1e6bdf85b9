/*
 * Turns the brochure plans of a project or tower into tiles and hands a tapped one to the document
 * opener. The constructor builds a stack of three pages (blank, tiles, no records) and then sends
 * the request; the answer fills m_plans, and rebuild() makes the tiles from that list and picks
 * the page. A tile's tap handler knows just an index into m_plans, which openPlan() looks up
 * again, so list and tiles have to change together. Picture tiles fetch their image themselves and
 * repaint when it arrives, while the other kinds show a fixed picture and leave their file alone
 * until it is opened.
 */
#include "modules/sales/SalesBrochure.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "ui/DocumentOpener.h"
#include "ui/FlowLayout.h"
#include "modules/sales/SalesCommon.h"
#include "ui/TapFrame.h"
#include "modules/sales/SalesRules.h"
#include "modules/sales/BrokerRecords.h"
#include "ui/Marks.h"
#include "ui/ImageCache.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvane::sales {

namespace {

// A plan picture shown whole in its square (proportions kept, scaled down
// only when larger), a light grey square until it arrives.
class PlanPicture : public QWidget {
public:
    PlanPicture(const QUrl &url, QWidget *parent) : QWidget(parent), m_url(url)
    {
        setObjectName(QStringLiteral("planPicture"));
        setFixedSize(200, 200);
        // Mouse events go to the TapFrame around the picture, where rebuild() puts the tap
        // handler.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The callback sets m_done for a null image too, so paintEvent() can tell a fetch that
        // brought nothing from one still under way.
        ui::ImageCache::instance().fetch(url, this, [this](const QImage &img) {
            m_image = img;
            m_done = true;
            setProperty("loaded", !img.isNull());
            update();
        });
    }
    bool hasPicture() const { return !m_image.isNull(); }
    bool done() const { return m_done; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_image.isNull()) {
            p.fillRect(rect(), ui::Theme::color(ui::Role::BrochurePlaceholder));
            // The inset of 40 on each side leaves 120 of the 200 pixels, the size the pixmap is
            // asked for.
            if (m_done)
                p.drawPixmap(rect().adjusted(40, 40, -40, -40), ui::picturePixmap(ui::Pictures::noImage(), 120));
            return;
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QSize size = m_image.size();
        // A 400x300 image becomes 200x150 and is drawn at (0, 25); a 100x80 one keeps its size and
        // is drawn at (50, 60).
        if (size.width() > width() || size.height() > height())
            size.scale(this->size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), m_image);
    }

private:
    QUrl m_url;
    QImage m_image;
    bool m_done = false;
};

} // namespace

ui::DocumentKind SalesBrochure::kindOf(const QString &fileName) { return ui::DocumentOpener::kindOf(fileName); }

QUrl SalesBrochure::fileUrl(const QString &fileName)
{
    return Settings::instance().mediaUrl(QStringLiteral("images/brochure-plan"), fileName);
}

SalesBrochure::SalesBrochure(const ProjectContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("SalesBrochure"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 12, 0, 0);
    v->setSpacing(12);
    v->addWidget(salesText(QStringLiteral("SALES BROCHURE"), 18, 800, Qt::black, body, false, Qt::AlignCenter));
    v->addWidget(divider(body));
    m_stack = new QStackedWidget(body);
    m_stack->addWidget(new QWidget(m_stack)); // before an answer: the heading alone
    auto *scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    // The host follows the width of the viewport, which gives the flow layout a width to wrap its
    // rows in.
    scroll->setWidgetResizable(true);
    m_tilesHost = new QWidget(scroll);
    m_flow = new ui::FlowLayout(m_tilesHost, 40, 0);
    m_flow->setContentsMargins(24, 8, 24, 16);
    scroll->setWidget(m_tilesHost);
    m_stack->addWidget(scroll);
    m_stack->addWidget(salesText(QStringLiteral("No Records Found"), 20, 500, Qt::black, m_stack, false, Qt::AlignCenter));
    v->addWidget(m_stack, 1);
    // The title joins the names with " - " also without a tower.
    pageFrame(this, title(), body);
    // Comes last because the answer ends in rebuild(), which uses m_stack, m_flow and m_tilesHost.
    getBrochureList();
}

// "Green Park" with tower "a" gives "GREEN PARK - A"; with an empty tower name it gives "GREEN
// PARK - ", the trailing separator included.
QString SalesBrochure::title() const { return m_context.projectName.toUpper() + QStringLiteral(" - ") + m_context.towerName.toUpper(); }

void SalesBrochure::getBrochureList()
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    // The answer replaces the whole list, so a further call refreshes the page. Until the callback
    // runs for the first time, loaded() stays false and the stack stays on its blank page.
    ui::RequestRoad::post(this, kSellBrochurePlan, fields, ui::RoadOptions::quiet(),
                                                [this](const BrochurePlanResponse &r) {
                                                    m_plans = r.sell_brochure_plan;
                                                    m_loaded = true;
                                                    rebuild();
                                                });
}

void SalesBrochure::rebuild()
{
    // Deletion waits for the event loop, so a tile still handling an event is not destroyed under
    // it.
    for (QWidget *t : m_tiles)
        t->deleteLater();
    m_tiles.clear();
    // takeAt() passes ownership of the layout item to the caller. Deleting the item does not
    // delete its widget, which is why the tiles are deleted separately above.
    while (QLayoutItem *item = m_flow->takeAt(0))
        delete item;
    for (int i = 0; i < m_plans.size(); ++i) {
        const SellBrochurePlan &plan = m_plans.at(i);
        const QString file = textOf(plan.brochure_plan_image);
        auto *tile = new ui::TapFrame(m_tilesHost);
        tile->setObjectName(QStringLiteral("brochureTile"));
        auto *tv = new QVBoxLayout(tile);
        tv->setContentsMargins(0, 8, 0, 8);
        tv->setSpacing(6);
        const ui::DocumentKind kind = kindOf(file);
        tile->setProperty("kind", int(kind));
        if (kind == ui::DocumentKind::Image) {
            tv->addWidget(new PlanPicture(fileUrl(file), tile));
        } else {
            auto *picture = new QLabel(tile);
            picture->setFixedSize(200, 200);
            picture->setAlignment(Qt::AlignCenter);
            // The PDF sheet, the video camera (both 200) or, for a spreadsheet,
            // the sheet it opens as.
            const QString name = kind == ui::DocumentKind::Pdf   ? ui::Pictures::pdf()
                                 : kind == ui::DocumentKind::Video ? ui::Pictures::video()
                                                                   : ui::Pictures::spreadsheet();
            picture->setObjectName(kind == ui::DocumentKind::Pdf     ? QStringLiteral("tilePdf")
                                   : kind == ui::DocumentKind::Video ? QStringLiteral("tileVideo")
                                                                     : QStringLiteral("tileSpreadsheet"));
            picture->setPixmap(ui::picturePixmap(name, 200));
            tv->addWidget(picture);
        }
        auto *caption = salesText(textOf(plan.plan_name), 14, 500, Qt::black, tile);
        // As wide as the picture, so a long plan name cannot widen its tile and upset the columns.
        caption->setFixedWidth(200);
        tv->addWidget(caption);
        // The index is captured by value and matches m_plans because each new list is followed by
        // a rebuild.
        tile->setOnTap([this, i] { openPlan(i); });
        m_flow->addWidget(tile);
        m_tiles << tile;
    }
    // The page numbers follow the order of the addWidget() calls in the constructor: 1 is the
    // scrolling tiles, 2 the "No Records Found" text.
    m_stack->setCurrentIndex(m_plans.isEmpty() ? 2 : 1);
}

void SalesBrochure::openPlan(int index)
{
    // The method is public, so an index from outside the tiles is possible; one out of range does
    // nothing.
    if (index < 0 || index >= m_plans.size())
        return;
    const SellBrochurePlan &plan = m_plans.at(index);
    const QString file = textOf(plan.brochure_plan_image);
    if (file.isEmpty())
        return; // nothing to open without a file name
    ui::DocumentOpener::open(kindOf(file), textOf(plan.plan_name), fileUrl(file));
}

} // namespace orvane::sales

/*
 * Fetches the direction photographs and descriptions of the picked plots and lists them in
 * sections, with a zooming viewer for single photographs and a bar that goes on to booking.
 * PlotDetailsView posts the request from its constructor and swaps its spinner for the list once
 * the answer arrives. Every section gets a HorizontalListView, whose tiles push a
 * FullScreenImageDisplay that carries its own copy of the photograph list. The picks sit in a list
 * shared with whoever opened the page, read when the request is built and again when booking
 * starts.
 */
#include "modules/sales/PlotDetailsView.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/sales/PlotDisplayView.h"
#include "modules/sales/SalesCommon.h"
#include "modules/sales/PlotRecords.h"
#include "ui/TapFrame.h"
#include "ui/BusyAnimation.h"
#include "ui/ImageCache.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/RemoteImage.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::sales {

// Joins the folder name and the server's name, then splits the result at each slash so that
// mediaUrl gets folder and file apart. The name "/12/a b.jpg" gives the folder
// "images/plot-direction-img/12" and the file "a b.jpg", while "a.jpg" gives the folder "images"
// and the file "plot-direction-imga.jpg".
QUrl plotPhotoUrl(const QString &name)
{
    // The name follows the folder's own name directly; a "/" the server puts
    // in it stays a separator, and every part is encoded (no way out of the
    // media folder).
    QStringList parts = QString(QStringLiteral("plot-direction-img") + name).split(QLatin1Char('/'));
    // The joined text begins with the folder name, so there is at least one part to take, even
    // when the server sent no name.
    const QString file = parts.takeLast();
    parts.prepend(QStringLiteral("images"));
    return Settings::instance().mediaUrl(parts.join(QLatin1Char('/')), file);
}

HorizontalListView::HorizontalListView(const QList<plotimages::Images> &images, const QString &projectName, QWidget *parent)
    : QWidget(parent), m_images(images), m_projectName(projectName)
{
    setObjectName(QStringLiteral("HorizontalListView"));
    // A tile needs 8 + 200 + 5 + 8 = 221 of these pixels for margins, photograph and spacing,
    // which leaves 29 for the caption and the horizontal scroll bar.
    setFixedHeight(250);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *row = new QWidget(scroll);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    for (int i = 0; i < m_images.size(); ++i) {
        auto *tile = new ui::TapFrame(row);
        tile->setObjectName(QStringLiteral("photoTile"));
        auto *tv = new QVBoxLayout(tile);
        tv->setContentsMargins(8, 8, 8, 8);
        tv->setSpacing(5);
        auto *photo = new ui::RemoteImage(plotPhotoUrl(textOf(m_images.at(i).name)), QSize(150, 200), tile);
        // Mouse events pass through the photograph to the tile beneath, which holds the tap
        // handler.
        photo->setAttribute(Qt::WA_TransparentForMouseEvents);
        tile->setProperty("url", photo->url());
        tv->addWidget(photo, 0, Qt::AlignHCenter);
        tv->addWidget(salesText(textOf(m_images.at(i).title), 16, 500, Qt::black, tile, false, Qt::AlignCenter));
        tile->setOnTap([this, i] { openPhoto(i); });
        h->addWidget(tile);
        m_tiles << tile;
    }
    h->addStretch(1);
    scroll->setWidget(row);
    outer->addWidget(scroll);
}

void HorizontalListView::openPhoto(int index)
{
    if (index >= 0 && index < m_images.size())
        ui::Navigator::instance().push(new FullScreenImageDisplay(m_images, index, m_projectName));
}

FullScreenImageDisplay::FullScreenImageDisplay(const QList<plotimages::Images> &images, int first, const QString &title, QWidget *parent)
    : QWidget(parent), m_images(images)
{
    setObjectName(QStringLiteral("FullScreenImageDisplay"));
    // Lets the page take keyboard focus, which the arrow keys in keyPressEvent depend on.
    setFocusPolicy(Qt::StrongFocus);
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *row = new QHBoxLayout;
    auto *prev = ui::iconButton(QStringLiteral("chevron-left"), QStringLiteral("Previous photograph"), 32, Qt::black, body);
    auto *next = ui::iconButton(QStringLiteral("chevron-right"), QStringLiteral("Next photograph"), 32, Qt::black, body);
    connect(prev, &QToolButton::clicked, this, &FullScreenImageDisplay::previous);
    connect(next, &QToolButton::clicked, this, &FullScreenImageDisplay::next);
    m_view = new ui::ZoomImageView(body);
    row->addWidget(prev);
    row->addWidget(m_view, 1);
    row->addWidget(next);
    v->addLayout(row, 1);
    v->addSpacing(15);
    m_caption = salesText(QString(), 17, 500, Qt::black, body, false, Qt::AlignCenter);
    v->addWidget(m_caption);
    v->addSpacing(15);
    m_prev = prev;
    m_next = next;
    // The title as given, not in capitals.
    pageFrame(this, title, body);
    // Needs m_view, m_caption, m_prev and m_next in place, since showPage writes to them all.
    // m_index is still -1 here, so page 0 is not mistaken for the page already showing.
    showPage(first);
}

QUrl FullScreenImageDisplay::currentUrl() const
{
    return m_index >= 0 && m_index < m_images.size() ? plotPhotoUrl(textOf(m_images.at(m_index).name)) : QUrl();
}

// Does nothing when the index is out of range or already showing. next() and previous() lean on
// this: with three photographs, next() on page 2 asks for 3 and is dropped.
void FullScreenImageDisplay::showPage(int index)
{
    if (index < 0 || index >= m_images.size() || index == m_index)
        return;
    m_index = index;
    m_caption->setText(textOf(m_images.at(index).title));
    m_prev->setEnabled(index > 0);
    m_next->setEnabled(index + 1 < m_images.size());
    // Clears the old photograph at once, so it does not stand over the new caption while the next
    // one loads.
    m_view->setImage(QImage());
    // Each page change takes a new number, and an image is shown only if its number is still the
    // latest. If load 2 starts before the image of load 1 arrives, 1 == 2 is false and the late
    // image is dropped.
    const quint64 load = ++m_loads;
    ui::ImageCache::instance().fetch(currentUrl(), this, [this, load](const QImage &img) {
        if (load == m_loads)
            m_view->setImage(img);
    });
}

void FullScreenImageDisplay::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Right)
        next();
    else if (e->key() == Qt::Key_Left)
        previous();
    else
        QWidget::keyPressEvent(e);
}

// A null selection is replaced by an empty list, so m_selection can be dereferenced throughout
// this class. A selection that is given stays shared, not copied.
PlotDetailsView::PlotDetailsView(const ProjectContext &context, const QString &membershipFlag, const plots::Selection &selection,
                                 QWidget *parent)
    : QWidget(parent), m_context(context), m_membership(membershipFlag),
      m_selection(selection ? selection : std::make_shared<QList<plots::PlotSelection>>())
{
    setObjectName(QStringLiteral("PlotDetailsView"));
    auto *body = new QWidget(this);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_stack = new QStackedWidget(body);
    auto *waiting = new QWidget(m_stack);
    auto *wl = new QVBoxLayout(waiting);
    wl->addStretch(1);
    wl->addWidget(new ui::RingSpinner(Qt::black, waiting), 0, Qt::AlignCenter);
    wl->addStretch(1);
    m_stack->addWidget(waiting);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_listHost = new QWidget(scroll);
    m_listLayout = new QVBoxLayout(m_listHost);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    scroll->setWidget(m_listHost);
    m_stack->addWidget(scroll);
    v->addWidget(m_stack, 1);
    auto *proceed = blackBar(QStringLiteral("PROCEED FOR BOOKING"), 45, body);
    connect(proceed, &QPushButton::clicked, this, &PlotDetailsView::proceedForBooking);
    // Stays hidden until apply() has filled the list.
    proceed->hide();
    m_bottom = proceed;
    v->addWidget(proceed);
    // The app bar shows while the page waits too, so it can always be left.
    pageFrame(this, ui::projectTowerTitle(m_context.projectName, m_context.towerName), body);
    getPlotingDetails();
}

void PlotDetailsView::getPlotingDetails()
{
    FormFields fields;
    fields.set(QStringLiteral("user_id"), SessionService::userId());
    fields.set(QStringLiteral("project_id"), m_context.projectId);
    fields.set(QStringLiteral("towar_id"), m_context.towerId);
    // The picked flat ids go out as one comma-separated text, such as "12,15" for two plots.
    fields.set(QStringLiteral("flat_id"), plots::selectedIds(*m_selection).join(QLatin1Char(',')));
    ui::RequestRoad::post(
        this, sales::plotlisting::kFlatPlotDrawing, fields, ui::RoadOptions::quiet(),
        [this](const plotimages::ResponsePlotdrawingimages &r) { apply(r.plot_details); });
}

// Builds one section per plot in the answer's order, then reveals page 1 of the stack, the
// scrolling list, together with the booking bar.
void PlotDetailsView::apply(const QList<plotimages::PlotDetail> &details)
{
    m_details = details;
    m_loaded = true;
    for (const plotimages::PlotDetail &d : m_details) {
        auto *section = new QWidget(m_listHost);
        section->setObjectName(QStringLiteral("plotSection"));
        auto *sv = new QVBoxLayout(section);
        sv->setContentsMargins(30, 15, 30, 15);
        sv->setSpacing(8);
        sv->addWidget(salesText(textOf(d.name), 17, 500, Qt::black, section));
        sv->addWidget(divider(section));
        auto *strip = new HorizontalListView(d.images, m_context.projectName, section);
        sv->addWidget(strip);
        m_strips << strip;
        sv->addWidget(salesText(textOf(d.description), 15, 400, Qt::black, section, true));
        m_listLayout->addWidget(section);
    }
    m_listLayout->addStretch(1);
    m_stack->setCurrentIndex(1);
    m_bottom->show();
}

void PlotDetailsView::proceedForBooking() { bookPickedPlots(m_context, m_membership, *m_selection); }

} // namespace orvane::sales

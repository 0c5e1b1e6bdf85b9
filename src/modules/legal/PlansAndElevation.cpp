#include "modules/legal/PlansAndElevation.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/LegalWidgets.h"
#include "modules/legal/LegalRecords.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/FocusRing.h"
#include "ui/DocumentOpener.h"
#include "ui/ImageCache.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::legal {

const QString PlansAndElevation::opPlans = kGetPlansElevation.name();

namespace {
constexpr int kPlansLoading = 0, kPlansGrid = 1, kPlansEmpty = 2, kPlansFailed = 3;
constexpr int kPlanGap = 20;
constexpr int kPictureHeight = 160;
const QString kPlansFolder = QStringLiteral("images/plans-elevation");
} // namespace

QUrl PlansAndElevation::mediaUrlOf(const PlansElevation &file)
{
    return Settings::instance().mediaUrl(kPlansFolder, file.image_name.value_or(QString()));
}

// ---- a tile ----------------------------------------------------------------------

namespace {
constexpr int kTileMargin = 9; // the 1 px border and 8 px inside it
constexpr int kTileSpacing = 10;
constexpr int kCameraSide = 80;
constexpr int kTileRadius = 8;

QFont captionFont(const QFont &base)
{
    QFont f = base;
    f.setPixelSize(14);
    return f;
}

// A tile's rounded corners in `colour` (a ring of radius 8, its middle
// transparent), made once per colour and pixel ratio: the frame is four
// corners and four straight edges, not a rounded shape filled tile after tile.
QPixmap cornerRing(const QColor &colour, qreal dpr)
{
    static QHash<QString, QPixmap> cache;
    const QString key = colour.name() + QLatin1Char('|') + QString::number(dpr);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    constexpr int side = 2 * kTileRadius + 2;
    QPixmap pm(QSize(side, side) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), kTileRadius, kTileRadius);
    p.end();
    cache.insert(key, pm);
    return pm;
}

// The PDF sheet and the camera at the screen's pixel ratio, made once: a
// screenful of tiles draws them without scaling each time.
QPixmap sheetPixmap(const QString &name, int side, qreal dpr)
{
    static QHash<QString, QPixmap> cache;
    const QString key = name + QLatin1Char('|') + QString::number(side) + QLatin1Char('|') + QString::number(dpr);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QPixmap pm = ui::picturePixmap(name, side);
    if (!qFuzzyCompare(pm.devicePixelRatio(), dpr)) {
        pm = pm.scaled(QSize(side, side) * dpr, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pm.setDevicePixelRatio(dpr);
    }
    cache.insert(key, pm);
    return pm;
}
} // namespace

// The tile paints its frame, its picture (or the PDF sheet, or the camera) and
// its caption itself: a screenful of tiles is a screenful of widgets, not of
// widget trees. Only a picture on its way has a child (the shimmer), and one
// that could not be loaded (the refresh icon).
PlanTile::PlanTile(const PlansElevation &file, PlanKind kind, QWidget *parent) : QFrame(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("planTile"));
    setCursor(Qt::PointingHandCursor);
    ui::FocusRing::makeTappable(this, [this] { Q_EMIT tapped(); }); // Tab reaches the tile, Enter opens it
    setAttribute(Qt::WA_Hover);
    setFile(file);
}

void PlanTile::setFile(const PlansElevation &file)
{
    const bool samePicture = m_state != Picture::NotAPicture && m_file.image_name == file.image_name;
    m_file = file;
    setAccessibleName(file.image_name.value_or(QString()));
    m_captionHeight = -1;
    if (m_kind == PlanKind::Picture && !samePicture) {
        // A recycled tile: the previous file's picture goes at once.
        m_image = QImage();
        m_scaled = QPixmap();
        reloadPicture();
    }
    update();
}

bool PlanTile::hasHeightForWidth() const { return true; }

int PlanTile::heightForWidth(int width) const { return int(width / 0.8); }

QString PlanTile::caption() const { return m_kind == PlanKind::Video ? QString() : m_file.name.value_or(QString()); }

QRect PlanTile::innerRect() const { return rect().adjusted(kTileMargin, kTileMargin, -kTileMargin, -kTileMargin); }

int PlanTile::captionHeight() const
{
    if (m_kind == PlanKind::Video)
        return 0;
    if (m_captionHeight < 0 || m_captionWidth != innerRect().width()) {
        m_captionWidth = innerRect().width();
        const QFontMetrics fm(captionFont(font()));
        const QString text = caption();
        // Most captions fit on one line: measured without laying them out.
        m_captionAdvance = fm.horizontalAdvance(text);
        m_captionOneLine = !text.contains(QLatin1Char('\n')) && m_captionAdvance <= m_captionWidth;
        const auto wrappedHeight = [&fm](int width, const QString &t) {
            return fm.boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::AlignCenter | Qt::TextWordWrap, t).height();
        };
        // A line is as high for every caption of the font: laid out once.
        static QHash<QString, int> lineHeights;
        const QString fontKey = captionFont(font()).key();
        if (!lineHeights.contains(fontKey))
            lineHeights.insert(fontKey, wrappedHeight(1000, QStringLiteral("X")));
        m_captionHeight = m_captionOneLine ? lineHeights.value(fontKey) : text.isEmpty() ? fm.height() : wrappedHeight(m_captionWidth, text);
    }
    return m_captionHeight;
}

// Where the picture (or the sheet) stands: the picture and the caption under
// it stand in the middle of the tile; a tile too short for both keeps the
// picture at the top and the caption at the bottom.
QRect PlanTile::pictureRect() const
{
    const QRect inner = innerRect();
    if (m_kind == PlanKind::Video)
        return QRect(inner.left(), inner.top() + (inner.height() - kCameraSide) / 2, inner.width(), kCameraSide);
    const int block = kPictureHeight + kTileSpacing + captionHeight();
    const int top = inner.top() + qMax(0, (inner.height() - block) / 2);
    return QRect(inner.left(), top, inner.width(), kPictureHeight);
}

QRect PlanTile::captionRect() const
{
    const QRect inner = innerRect();
    const QRect picture = pictureRect();
    const int h = captionHeight();
    const int top = qMin(picture.bottom() + 1 + kTileSpacing, inner.bottom() + 1 - h);
    return QRect(inner.left(), qMax(picture.bottom() + 1, top), inner.width(), h);
}

void PlanTile::reloadPicture()
{
    if (m_kind != PlanKind::Picture)
        return;
    m_state = Picture::Loading;
    showState();
    const quint64 attempt = ++m_attempt;
    ui::ImageCache::instance().fetch(PlansAndElevation::mediaUrlOf(m_file), this, [this, attempt](const QImage &image) {
        if (attempt != m_attempt)
            return;
        m_image = image;
        m_scaled = QPixmap();
        m_state = image.isNull() ? Picture::Failed : Picture::Shown;
        showState();
    });
}

// The shimmer while the picture is on its way, the red refresh icon when it
// could not be loaded; neither otherwise.
void PlanTile::showState()
{
    const bool loading = m_state == Picture::Loading, failed = m_state == Picture::Failed;
    if (loading && !m_shimmer) {
        m_shimmer = new ui::Shimmer(this);
        m_shimmer->setGeometry(pictureRect());
        m_shimmer->show();
    } else if (!loading && m_shimmer) {
        delete m_shimmer;
        m_shimmer = nullptr;
    }
    if (failed && !m_failed) {
        m_failed = new QWidget(this);
        auto *fl = new QVBoxLayout(m_failed);
        auto *refresh = ui::iconButton(QStringLiteral("refresh"), QStringLiteral("Load again"), 36, ui::Theme::color(ui::Role::Danger), m_failed);
        refresh->setObjectName(QStringLiteral("planReload"));
        connect(refresh, &QToolButton::clicked, this, &PlanTile::reloadPicture);
        fl->addWidget(refresh, 0, Qt::AlignCenter);
        placeChildren();
        m_failed->show();
    } else if (!failed && m_failed) {
        delete m_failed;
        m_failed = nullptr;
    }
    update();
}

void PlanTile::placeChildren()
{
    const QRect box = pictureRect();
    if (m_shimmer)
        m_shimmer->setGeometry(box);
    if (m_failed)
        m_failed->setGeometry(box);
}

void PlanTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor border = ui::Theme::color(underMouse() ? ui::Role::Outline : ui::Role::Divider);
    const QPixmap ring = cornerRing(border, devicePixelRatioF());
    const int c = kTileRadius + 1, w = width(), h = height();
    const qreal r = ring.devicePixelRatio();
    // The corners, then the white inside and the edges between them.
    p.drawPixmap(QRect(0, 0, c, c), ring, QRectF(0, 0, c * r, c * r));
    p.drawPixmap(QRect(w - c, 0, c, c), ring, QRectF((c + 0) * r, 0, c * r, c * r));
    p.drawPixmap(QRect(0, h - c, c, c), ring, QRectF(0, c * r, c * r, c * r));
    p.drawPixmap(QRect(w - c, h - c, c, c), ring, QRectF(c * r, c * r, c * r, c * r));
    p.fillRect(QRect(c, 1, w - 2 * c, h - 2), Qt::white);
    p.fillRect(QRect(1, c, c - 1, h - 2 * c), Qt::white);
    p.fillRect(QRect(w - c, c, c - 1, h - 2 * c), Qt::white);
    p.fillRect(QRect(c, 0, w - 2 * c, 1), border);
    p.fillRect(QRect(c, h - 1, w - 2 * c, 1), border);
    p.fillRect(QRect(0, c, 1, h - 2 * c), border);
    p.fillRect(QRect(w - 1, c, 1, h - 2 * c), border);

    const QRect box = pictureRect();
    p.save();
    p.setClipRect(innerRect());
    QPixmap pm;
    switch (m_kind) {
    case PlanKind::Video:
        pm = sheetPixmap(ui::Pictures::video(), kCameraSide, devicePixelRatioF());
        break;
    case PlanKind::Pdf:
        pm = sheetPixmap(ui::Pictures::pdf(), kPictureHeight, devicePixelRatioF());
        break;
    case PlanKind::Picture:
        if (m_state == Picture::Shown && !m_image.isNull()) {
            // Scaled to fit inside the box, its proportions kept, once per size.
            const qreal dpr = devicePixelRatioF();
            if (m_scaled.isNull() || m_scaledFor != box.size()) {
                m_scaled = QPixmap::fromImage(m_image.scaled(box.size() * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation));
                m_scaled.setDevicePixelRatio(dpr);
                m_scaledFor = box.size();
            }
            pm = m_scaled;
        }
        break;
    }
    if (!pm.isNull()) {
        // Placed as a label centres its pixmap, on whole pixels.
        const QSize size = pm.deviceIndependentSize().toSize();
        const auto half = [](int room) { return room >= 0 ? room / 2 : (room - 1) / 2; };
        p.drawPixmap(QPoint(box.left() + half(box.width() - size.width()), box.top() + half(box.height() - size.height())), pm);
    }
    p.restore();

    if (m_kind != PlanKind::Video) {
        p.setFont(captionFont(font()));
        p.setPen(Qt::black);
        const QRect r = captionRect();
        if (m_captionOneLine) {
            // One line, centred in its place as a wrapped one would be.
            const QFontMetricsF fm(p.font());
            p.setClipRect(r);
            p.drawText(QPointF(r.left() + (r.width() - fm.horizontalAdvance(caption())) / 2,
                               r.top() + (r.height() - fm.height()) / 2 + fm.ascent()),
                       caption());
        } else {
            p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption());
        }
    }
}

void PlanTile::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    placeChildren();
}

bool PlanTile::event(QEvent *e)
{
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
        update(); // the border darkens under the mouse
    return QFrame::event(e);
}

void PlanTile::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        e->accept();
        Q_EMIT tapped();
        return;
    }
    QFrame::mouseReleaseEvent(e);
}

// ---- the screen ------------------------------------------------------------------

PlansAndElevation::PlansAndElevation(const QString &projectId, const QString &towerId, const QString &projectName,
                                     const QString &towerName, QWidget *parent)
    : QWidget(parent), m_projectId(projectId), m_towerId(towerId), m_projectName(projectName), m_towerName(towerName)
{
    setObjectName(QStringLiteral("PlansAndElevation"));
    // A white page; the tiles paint their own look.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new ui::TitleBar(title(), this);
    connect(bar, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(bar);

    m_stack = new QStackedWidget(this);
    auto *loading = new QWidget(m_stack);
    auto *ll = new QVBoxLayout(loading);
    ll->addWidget(new ui::RingSpinner(Qt::black, loading), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);

    auto *gridPage = new QWidget(m_stack);
    auto *gl = new QVBoxLayout(gridPage);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(0);
    auto *heading = legalText(QStringLiteral("PLANS & ELEVATION"), 18, 700, Qt::black, gridPage, Qt::AlignCenter);
    heading->setFixedHeight(40);
    gl->addWidget(heading);
    gl->addWidget(rule(Qt::black, gridPage));
    // A tile for each file in view, one column per 180 px of the width.
    m_list = new ui::CardScroller(gridPage);
    m_list->setBackground(Qt::white); // as the page: a scroll moves the pixels
    m_list->setObjectName(QStringLiteral("plansGrid"));
    m_list->setBindAhead(0);
    m_list->setPadding(kPlanGap);
    m_list->setSpacing(kPlanGap);
    applyGrid();
    for (const PlanKind kind : {PlanKind::Picture, PlanKind::Pdf, PlanKind::Video}) {
        m_list->setRowFactory(
            [this, kind](QWidget *parent) {
                auto *tile = new PlanTile(PlansElevation{}, kind, parent);
                connect(tile, &PlanTile::tapped, this, [this, tile] { openTile(m_list->rowOf(tile)); });
                return tile;
            },
            [this](QWidget *tile, const QVariant &, int row) {
                if (row < m_files.size())
                    static_cast<PlanTile *>(tile)->setFile(m_files.at(row));
            },
            int(kind));
    }
    m_list->setKindOf([this](int row) { return int(planKindOf(m_files.at(row).image_name)); });
    gl->addWidget(m_list, 1);
    m_stack->addWidget(gridPage);

    m_stack->addWidget(legalText(QStringLiteral("No Record Found"), 16, 500, Qt::black, m_stack, Qt::AlignCenter));
    QPushButton *retryButton = nullptr;
    m_failurePanel = ui::loadFailurePanel(QStringLiteral("The plans could not be loaded."), m_stack, &retryButton);
    m_stack->addWidget(m_failurePanel);
    connect(retryButton, &QPushButton::clicked, this, &PlansAndElevation::retry);
    root->addWidget(m_stack, 1);

    fetch();
}

QString PlansAndElevation::title() const { return ui::projectTowerTitle(m_projectName, m_towerName); }

PlansAndElevation::Body PlansAndElevation::body() const
{
    switch (m_stack->currentIndex()) {
    case kPlansGrid:
        return Body::Grid;
    case kPlansEmpty:
        return Body::NoRecord;
    case kPlansFailed:
        return Body::Failed;
    default:
        return Body::Loading;
    }
}

void PlansAndElevation::fetch()
{
    m_stack->setCurrentIndex(kPlansLoading);
    FormFields f;
    f.set(QStringLiteral("user_id"), SessionService::userId());
    f.set(QStringLiteral("project_id"), m_projectId);
    f.set(QStringLiteral("towar_id"), m_towerId);
    ui::RequestRoad::run(
        this, ui::RequestRoad::formSender(kGetPlansElevation, f), ui::RoadOptions::quiet(),
        [this](const HttpResponse &r) -> std::optional<ui::RoadFailure> {
            if (auto failure = ui::RequestRoad::statusFailure(r))
                return failure;
            auto parsed = getPlansElevationFromJson(r.body);
            if (!parsed) {
                // A refusal without the list is still an answer.
                if (auto refusal = ui::RequestRoad::refusalOf(r.body))
                    return refusal;
                return ui::RoadFailure{ui::RoadFailure::Unreadable, r.status, parsed.error(), r.body};
            }
            const ResponseGetPlansElevation &answer = *parsed->Response;
            show(isSuccess(answer) ? answer.plans_elevation : QList<PlansElevation>{});
            return std::nullopt;
        },
        [this](const ui::RoadFailure &f) {
            // No answer at all, or one that cannot be read: "Retry" instead of a
            // spinner for ever. Another status or a refusal: nothing to show.
            if (f.kind == ui::RoadFailure::Transport || f.kind == ui::RoadFailure::Unreadable) {
                ui::setLoadFailureDetail(m_failurePanel, ui::RequestRoad::failureText(f));
                m_stack->setCurrentIndex(kPlansFailed);
            } else
                show({});
        });
}

void PlansAndElevation::retry() { fetch(); }

void PlansAndElevation::show(const QList<PlansElevation> &files)
{
    m_files = files;
    // The pictures among the first three are asked for at once.
    for (int i = 0; i < qMin<qsizetype>(3, files.size()); ++i) {
        const PlansElevation &f = files.at(i);
        if (f.image_name && planKindOf(f.image_name) == PlanKind::Picture)
            ui::ImageCache::instance().fetch(mediaUrlOf(f), this, [](const QImage &) {});
    }
    m_list->setRowCount(int(files.size()));
    m_stack->setCurrentIndex(files.isEmpty() ? kPlansEmpty : kPlansGrid);
}

QList<PlanTile *> PlansAndElevation::tiles() const { return m_list->cardsOf<PlanTile>(); }

int PlansAndElevation::columns() const { return m_list->columnCount(); }

void PlansAndElevation::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    applyGrid();
    m_list->layoutRows();
}

// The columns and the tiles' width follow the screen's width, 16 px kept for
// the scroll bar; the tiles start at the left.
void PlansAndElevation::applyGrid()
{
    const int columns = planColumns(width());
    const int tileWidth = qMax(60, (width() - 2 * kPlanGap - (columns - 1) * kPlanGap - 16) / columns);
    if (columns == m_gridColumns && tileWidth == m_tileWidth)
        return;
    m_gridColumns = columns;
    m_tileWidth = tileWidth;
    ui::CardScroller::Grid grid;
    grid.columns = [columns](int) { return columns; };
    grid.cellWidth = tileWidth;
    grid.columnSpacing = kPlanGap;
    m_list->setGrid(grid);
}

void PlansAndElevation::openTile(int index)
{
    if (index < 0 || index >= m_files.size())
        return;
    const PlansElevation &f = m_files.at(index);
    const QString name = f.image_name.value_or(QString());
    const QUrl url = mediaUrlOf(f);
    switch (planKindOf(f.image_name)) {
    case PlanKind::Pdf:
        ui::DocumentOpener::openPdf(name, url);
        break;
    case PlanKind::Video:
        if (!ui::DocumentOpener::openVideo(url))
            ui::SnackBar::showMessage(this, QStringLiteral("Could not launch video"), 4000);
        break;
    case PlanKind::Picture:
        ui::DocumentOpener::openImage(name, url);
        break;
    }
}

} // namespace orvane::legal

#include "modules/legal/PlansAndElevation.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/LegalWidgets.h"
#include "ui/BusyAnimation.h"
#include "ui/CardScroller.h"
#include "ui/DocumentOpener.h"
#include "ui/ImageCache.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/Marks.h"
#include "ui/FocusRing.h"
#include "ui/Navigator.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"
#include "ui/TitleBar.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvane::legal {

const QString PlansAndElevation::opPlans = QStringLiteral("ws-get-plans-elevation");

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

PlanTile::PlanTile(const PlansElevation &file, PlanKind kind, QWidget *parent) : QFrame(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("planTile"));
    setCursor(Qt::PointingHandCursor);
    ui::FocusRing::makeTappable(this, [this] { Q_EMIT tapped(); }); // Tab reaches the tile, Enter opens it
    setAttribute(Qt::WA_StyledBackground); // the look comes from the screen's style sheet
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(10);
    // The tile keeps its proportions; its contents fit in.
    v->setSizeConstraint(QLayout::SetNoConstraint);
    v->addStretch(1);
    if (kind == PlanKind::Video) {
        auto *camera = new QLabel(this);
        camera->setObjectName(QStringLiteral("planVideo"));
        camera->setAlignment(Qt::AlignCenter);
        camera->setPixmap(ui::picturePixmap(ui::Pictures::video(), 80));
        v->addWidget(camera, 0, Qt::AlignCenter);
        v->addStretch(1);
        setFile(file);
        return; // no caption under a video
    }
    if (kind == PlanKind::Pdf) {
        auto *sheet = new QLabel(this);
        sheet->setObjectName(QStringLiteral("planPdf"));
        sheet->setAlignment(Qt::AlignCenter);
        sheet->setFixedHeight(kPictureHeight);
        sheet->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), kPictureHeight));
        v->addWidget(sheet, 0, Qt::AlignCenter);
    } else {
        m_pictureBox = new QWidget(this);
        m_pictureBox->setFixedHeight(kPictureHeight);
        m_pictureStack = new QStackedLayout(m_pictureBox);
        m_pictureStack->addWidget(new ui::Shimmer(m_pictureBox));
        m_picture = new QLabel(m_pictureBox);
        m_picture->setObjectName(QStringLiteral("planPicture"));
        m_picture->setAlignment(Qt::AlignCenter);
        m_pictureStack->addWidget(m_picture);
        auto *failed = new QWidget(m_pictureBox);
        auto *fl = new QVBoxLayout(failed);
        auto *refresh = ui::iconButton(QStringLiteral("refresh"), QStringLiteral("Load again"), 36, QColor(0xD3, 0x2F, 0x2F), failed);
        refresh->setObjectName(QStringLiteral("planReload"));
        connect(refresh, &QToolButton::clicked, this, &PlanTile::reloadPicture);
        fl->addWidget(refresh, 0, Qt::AlignCenter);
        m_pictureStack->addWidget(failed);
        v->addWidget(m_pictureBox);
    }
    m_caption = ui::plainLabel(QString(), this);
    m_caption->setObjectName(QStringLiteral("planCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true);
    v->addWidget(m_caption);
    v->addStretch(1);
    setFile(file);
}

void PlanTile::setFile(const PlansElevation &file)
{
    const bool samePicture = m_state != Picture::NotAPicture && m_file.image_name == file.image_name;
    m_file = file;
    setAccessibleName(file.image_name.value_or(QString()));
    if (m_caption)
        m_caption->setText(file.name.value_or(QString())); // a plain label
    if (m_pictureStack && !samePicture) {
        // A recycled tile: the previous file's picture goes at once.
        m_image = QImage();
        m_picture->clear();
        reloadPicture();
    }
}

bool PlanTile::hasHeightForWidth() const { return true; }

int PlanTile::heightForWidth(int width) const { return int(width / 0.8); }

QString PlanTile::caption() const { return m_caption ? m_caption->text() : QString(); }

void PlanTile::reloadPicture()
{
    if (!m_pictureStack)
        return;
    m_state = Picture::Loading;
    m_pictureStack->setCurrentIndex(0);
    const quint64 attempt = ++m_attempt;
    ui::ImageCache::instance().fetch(PlansAndElevation::mediaUrlOf(m_file), this, [this, attempt](const QImage &image) {
        if (attempt != m_attempt)
            return;
        m_image = image;
        m_state = image.isNull() ? Picture::Failed : Picture::Shown;
        m_pictureStack->setCurrentIndex(image.isNull() ? 2 : 1);
        showPicture();
    });
}

void PlanTile::showPicture()
{
    if (!m_picture || m_image.isNull())
        return;
    // Scaled to fit inside the box, its proportions kept.
    const qreal dpr = devicePixelRatioF();
    const QSize box(qMax(1, m_pictureBox->width()), kPictureHeight);
    QPixmap pm = QPixmap::fromImage(m_image.scaled(box * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pm.setDevicePixelRatio(dpr);
    m_picture->setPixmap(pm);
}

void PlanTile::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    showPicture();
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
    setAttribute(Qt::WA_StyledBackground);
    // The tiles' look, once for all of them (a sheet of each tile's own costs
    // its time and memory tile after tile).
    setStyleSheet(QStringLiteral("#PlansAndElevation{background:#fff;}"
                                 "#planTile{background:#fff;border:1px solid #e0e0e0;border-radius:8px;}"
                                 "#planTile:hover{border-color:#9e9e9e;}"
                                 "QLabel#planCaption{font-size:14px;color:#000;}"));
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
        this, ui::RequestRoad::formSender(opPlans, f), ui::RoadOptions::quiet(),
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

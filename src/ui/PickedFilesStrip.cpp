/*
 * Keeps a list of picked file paths and shows it as a row of tiles that scrolls sideways. m_paths
 * is what counts: the methods that change it then call rebuild() and emit changed(). rebuild()
 * discards the add tile and the file tiles and makes them anew through makeTile(), keeps the
 * caller's trailing tiles, and ends by fitting the height. Thumbnails are cached by path, so a
 * rebuild does not decode the pictures again.
 */
#include "ui/PickedFilesStrip.h"
#include "ui/Look.h"

#include "ui/DocumentOpener.h"
#include "ui/ImageCache.h"
#include "ui/Marks.h"
#include "ui/PlainText.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace orvane::ui {

static constexpr int kCross = 22;     // the remove cross
static constexpr int kOverhang = 10;  // how far it reaches above and beside the tile

// A button that is nothing but its picture (a photo's tile, the remove cross).
static QList<Look> pictureOnlyLook() { return LinkButton::look(LinkButton::defaultShape().corners(-1)); }

// The literals are lower case and compared exactly, so ignoring case depends on what extensionOf()
// returns.
PickedFilesStrip::TileKind PickedFilesStrip::tileKindOf(const QString &path)
{
    const QString ext = DocumentOpener::extensionOf(QFileInfo(path).fileName());
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("png"))
        return TileKind::Picture;
    if (ext == QLatin1String("mp4"))
        return TileKind::Video;
    if (ext == QLatin1String("pdf"))
        return TileKind::Pdf;
    return TileKind::None;
}

PickedFilesStrip::PickedFilesStrip(QWidget *parent) : PickedFilesStrip(Options(), parent) {}

PickedFilesStrip::PickedFilesStrip(const Options &options, QWidget *parent) : QWidget(parent), m_options(options)
{
    setObjectName(QStringLiteral("pickedFiles"));
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The row takes the colour of whatever it stands on.
    setLook(m_scroll, {Look(QStringLiteral("QScrollArea")).clear(),
                       Look(QStringLiteral("QWidget#pickedFilesViewport,QWidget#pickedFilesRow")).clear()});
    // This name and the row's must match the selectors in the look above, or the two lose their
    // clear background.
    m_scroll->viewport()->setObjectName(QStringLiteral("pickedFilesViewport"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row = new QWidget(m_scroll);
    m_row->setObjectName(QStringLiteral("pickedFilesRow"));
    m_row->setAutoFillBackground(false);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(12);
    m_scroll->setWidget(m_row);
    lay->addWidget(m_scroll);
    rebuild();
}

int PickedFilesStrip::crossOverhang() { return kOverhang; }

// m_trailing is replaced before rebuild(), which deletes the widgets in the row that are not in
// the new list; a tile present in both lists survives. show() is needed because setParent() hides
// a widget.
void PickedFilesStrip::setTrailingTiles(const QList<QWidget *> &tiles)
{
    m_trailing = tiles; // the rebuild drops the ones given before
    for (QWidget *w : tiles) {
        w->setParent(m_row);
        w->show();
    }
    rebuild();
}

// With the default side of 100 a file tile needs 110; a trailing tile 130 high raises that to 130.
// The scroll bar's height is added even while no bar shows, so its appearance takes no room from
// the tiles. The height is fixed, so this must run again whenever the trailing tiles change.
void PickedFilesStrip::fitHeight()
{
    // Room for a tile, its cross above it, the caller's taller tiles and the
    // sideways scroll bar.
    int tallest = m_options.tileSide + kOverhang;
    for (QWidget *w : std::as_const(m_trailing)) {
        const int width = w->minimumWidth() > 0 ? w->minimumWidth() : w->sizeHint().width();
        tallest = qMax(tallest, w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height());
    }
    setFixedHeight(tallest + m_scroll->horizontalScrollBar()->sizeHint().height() + 2);
}

// Paths beyond the limit are dropped from the end: with maxFiles 3, a list of five keeps its first
// three. changed() is emitted even if the list is the same as before.
void PickedFilesStrip::setPaths(const QStringList &paths)
{
    m_paths = m_options.maxFiles > 0 ? paths.mid(0, m_options.maxFiles) : paths;
    rebuild();
    Q_EMIT changed();
}

void PickedFilesStrip::addPath(const QString &path)
{
    if (path.isEmpty() || (m_options.maxFiles > 0 && m_paths.size() >= m_options.maxFiles))
        return;
    m_paths.append(path); // the same file may be picked twice
    rebuild();
    m_scroll->horizontalScrollBar()->setValue(m_scroll->horizontalScrollBar()->maximum());
    Q_EMIT changed();
}

// Works by position and not by path, because the same path may be in the list twice and only the
// tapped one should go. An index out of range is ignored without a signal.
void PickedFilesStrip::removeAt(int index)
{
    if (index < 0 || index >= m_paths.size())
        return;
    m_paths.removeAt(index);
    rebuild();
    Q_EMIT changed();
}

// Clearing an empty list emits nothing, unlike setPaths() with an empty list.
void PickedFilesStrip::clear()
{
    if (m_paths.isEmpty())
        return;
    m_paths.clear();
    rebuild();
    Q_EMIT changed();
}

void PickedFilesStrip::pick()
{
    if (m_options.maxFiles > 0 && m_paths.size() >= m_options.maxFiles)
        return;
    // Each extension is listed in lower and upper case for dialogs that match case: jpg and pdf
    // give "Files (*.jpg *.JPG *.pdf *.PDF)". A mixed form such as "*.Jpg" is not listed.
    QStringList patterns;
    for (const QString &ext : std::as_const(m_options.extensions))
        patterns << QStringLiteral("*.") + ext.toLower() << QStringLiteral("*.") + ext.toUpper();
    const QString filter = QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' ')));
    // The answer may come after the strip is gone, so the callback holds a QPointer and not a bare
    // this. An empty answer leaves the list alone, and addPath() checks the limit again.
    QPointer<PickedFilesStrip> self(this);
    FilePicker::pick(this, m_options.dialogCaption, filter, false, [self](const QStringList &paths) {
        if (self && !paths.isEmpty())
            self->addPath(paths.first());
    });
}

QPixmap PickedFilesStrip::thumbnail(const QString &path)
{
    if (auto it = m_thumbnails.constFind(path); it != m_thumbnails.constEnd())
        return *it;
    const int side = m_options.tileSide;
    QImageReader reader(path);
    // Applies the orientation stored in the image, so a photo taken sideways appears upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    QPixmap pm;
    if (image.isNull()) {
        pm = picturePixmap(Pictures::noImage(), side);
    } else {
        // The crop has twice the tile's side in pixels, 200 by 200 for a side of 100. Setting the
        // ratio to 2 makes it draw at 100 while staying sharp on dense screens.
        constexpr qreal dpr = 2.0;
        pm = QPixmap::fromImage(coverCrop(image, QSize(side, side) * dpr));
        pm.setDevicePixelRatio(dpr);
    }
    m_thumbnails.insert(path, pm);
    return pm;
}

// index is a position in m_paths, and the remove button captures it. It stays right because each
// change of the list replaces all file tiles, so no visible tile carries an old position.
QWidget *PickedFilesStrip::makeTile(int index, QWidget *parent)
{
    const QString path = m_paths.at(index);
    const TileKind kind = tileKindOf(path);
    const int side = m_options.tileSide;
    auto *tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("fileTile"));
    tile->setProperty("filePath", path);
    tile->setProperty("fileIndex", index);
    // The extra kOverhang on both sides makes room for the cross, since a child widget is clipped
    // to its parent. The picture sits at the bottom left of this area.
    tile->setFixedSize(side + kOverhang, side + kOverhang);

    auto *picture = new QPushButton(tile);
    picture->setObjectName(QStringLiteral("filePicture"));
    picture->setAccessibleName(QFileInfo(path).fileName());
    setPlainToolTip(picture, QFileInfo(path).fileName());
    picture->setFlat(true);
    picture->setFixedSize(side, side);
    picture->move(0, kOverhang);
    switch (kind) {
    case TileKind::Picture:
        picture->setIcon(QIcon(thumbnail(path)));
        picture->setIconSize(QSize(side, side));
        setLook(picture, pictureOnlyLook());
        break;
    case TileKind::Video:
    case TileKind::Pdf: {
        const bool pdf = kind == TileKind::Pdf;
        // These icons are smaller than the button so that its outline shows around them: for a
        // side of 100, 90 for a PDF and 80 for a video.
        const int icon = pdf ? side * 9 / 10 : side * 4 / 5;
        picture->setIcon(QIcon(picturePixmap(pdf ? Pictures::pdf() : Pictures::video(), icon)));
        picture->setIconSize(QSize(icon, icon));
        setLook(picture, OutlinedButton::look(ButtonShape().corners(Theme::Metric::ButtonRadius).pad(0, 0).outlined(Role::SoftOutline),
                                              Role::Surface));
        if (pdf) {
            picture->setCursor(Qt::PointingHandCursor);
            // Name and path are copied into the handler, so opening the file does not depend on
            // its position in the list.
            const QString name = QFileInfo(path).fileName();
            connect(picture, &QPushButton::clicked, this, [name, path] { DocumentOpener::openLocal(name, path); });
        }
        break;
    }
    case TileKind::None:
        break;
    }

    auto *remove = new QPushButton(tile);
    remove->setObjectName(QStringLiteral("removeFile"));
    remove->setAccessibleName(QStringLiteral("Remove"));
    remove->setToolTip(QStringLiteral("Remove"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setFlat(true);
    remove->setFixedSize(kCross, kCross);
    remove->setIcon(QIcon(picturePixmap(Pictures::remove(), kCross)));
    remove->setIconSize(QSize(kCross, kCross));
    setLook(remove, pictureOnlyLook());
    // For a side of 100 this is x = 100 + 10 - 22 = 88, so the cross ends at 110, 10 beyond the
    // picture on the right and 10 above it.
    remove->move(side + kOverhang - kCross, 0);
    remove->raise();
    // The rebuild that follows deletes this button later, not during its click.
    connect(remove, &QPushButton::clicked, this, [this, index] { removeAt(index); });
    return tile;
}

// The add tile is replaced as well, so pointers taken earlier from addButton() or tiles() must not
// be kept across a change of the list.
void PickedFilesStrip::rebuild()
{
    while (QLayoutItem *item = m_rowLayout->takeAt(0)) {
        // This may run inside the click of a button that is being dropped, so the widget is hidden
        // now and deleted from the event loop. Deleting the layout item does not delete its
        // widget, which is why trailing tiles survive and can be added again below.
        if (QWidget *w = item->widget(); w && !m_trailing.contains(w)) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_tiles.clear();
    const int side = m_options.tileSide;
    m_add = new QPushButton(m_row);
    m_add->setObjectName(QStringLiteral("addFile"));
    m_add->setAccessibleName(m_options.dialogCaption);
    m_add->setToolTip(m_options.dialogCaption);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setFlat(true);
    m_add->setIcon(QIcon(picturePixmap(Pictures::addFile(), side)));
    m_add->setIconSize(QSize(side, side));
    // As tall as a file tile, its picture below the room the crosses take.
    m_add->setFixedSize(side, side + kOverhang);
    setLook(m_add, LinkButton::look(LinkButton::defaultShape().corners(-1).padEach(kOverhang, 0, 0, 0)));
    connect(m_add, &QPushButton::clicked, this, &PickedFilesStrip::pick);
    m_rowLayout->addWidget(m_add, 0, Qt::AlignTop);
    // i counts files, not tiles: for a.jpg, b.txt and c.pdf the two tiles carry the positions 0
    // and 2, and m_tiles is shorter than m_paths.
    for (int i = 0; i < m_paths.size(); ++i) {
        if (tileKindOf(m_paths.at(i)) == TileKind::None)
            continue; // no tile, but the file stays and is sent
        QWidget *tile = makeTile(i, m_row);
        m_rowLayout->addWidget(tile, 0, Qt::AlignTop);
        m_tiles.append(tile);
    }
    for (QWidget *w : std::as_const(m_trailing))
        m_rowLayout->addWidget(w, 0, Qt::AlignTop);
    // Takes up the spare width so that the tiles stay together on the left. It is a layout item
    // without a widget, which the loop above allows for at the next rebuild.
    m_rowLayout->addStretch();
    fitHeight();
}

} // namespace orvane::ui

#pragma once

// The files a user has picked on this computer for an upload, as one row that
// scrolls sideways: first the "add a file" tile, which opens the open-file
// dialog for one file, then one tile per picked file in picking order: the
// picture itself for jpg, jpeg and png, the video camera for mp4, the PDF
// sheet for pdf (a tap opens it in PdfViewer from the file). Every tile has a
// black cross at its top right corner that removes that file. Extensions
// compare ignoring case (PHOTO.JPG gets its thumbnail and cross); a file of
// any other kind gets no tile but stays in the list and is uploaded. The
// caller may add tiles of its own after the picked files (setTrailingTiles).
//
// Used by the checklist forms, the DPR form, RCC task completion and
// extension, tasks, excavation challans and other upload forms; the parts'
// content type comes from net/UploadContentType.h.
//
//     PickedFilesStrip::Options o;
//     o.extensions = {"jpg", "jpeg", "png", "mp4"};
//     auto *files = new PickedFilesStrip(o, this);
//     connect(files, &PickedFilesStrip::changed, this, [this] { ... });
//     for (const QString &path : files->paths()) body.addLocalFile("task_document[]", path, uploadContentType(path));

#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace orvane::ui {

class PickedFilesStrip : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // What the open-file dialog offers (either case is accepted).
        QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};
        int tileSide = 100;  // the add tile and every file tile
        int maxFiles = 0;    // 0: no limit; once full the add tile does nothing
        QString dialogCaption = QStringLiteral("Upload");
    };
    enum class TileKind { Picture, Video, Pdf, None };
    // By the text after the last "." of the file's name, ignoring case.
    static TileKind tileKindOf(const QString &path);

    explicit PickedFilesStrip(QWidget *parent = nullptr);
    explicit PickedFilesStrip(const Options &options, QWidget *parent = nullptr);

    const Options &options() const { return m_options; }
    QStringList paths() const { return m_paths; }
    int count() const { return int(m_paths.size()); }
    void setPaths(const QStringList &paths);
    void addPath(const QString &path);
    void removeAt(int index);
    void clear();
    // What a tap on the add tile does: the open-file dialog for one file.
    void pick();

    // The caller's own tiles after the picked files, in the same row (the
    // documents already stored with an edited record, say). The strip takes
    // them over, drops the ones given before, lines their tops up with the
    // file tiles and grows to the tallest of them. A tile that draws a cross
    // over its picture keeps crossOverhang() free above the picture, as the
    // file tiles do.
    void setTrailingTiles(const QList<QWidget *> &tiles);
    QList<QWidget *> trailingTiles() const { return m_trailing; }
    static int crossOverhang();

    // The add tile (object name "addFile").
    QPushButton *addButton() const { return m_add; }
    // The file tiles shown, in order (object name "fileTile", properties
    // "filePath" and "fileIndex"; the picture button first, then "removeFile").
    QList<QWidget *> tiles() const { return m_tiles; }

Q_SIGNALS:
    // A file was added or removed.
    void changed();

private:
    void rebuild();
    void fitHeight();
    QWidget *makeTile(int index, QWidget *parent);
    QPixmap thumbnail(const QString &path);

    Options m_options;
    QStringList m_paths;
    QHash<QString, QPixmap> m_thumbnails;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    QPushButton *m_add = nullptr;
    QList<QWidget *> m_tiles;
    QList<QWidget *> m_trailing;
};

} // namespace orvane::ui

#pragma once

// Opens a document over the current screen, the one way every module shows a
// file: a PDF in the PdfViewer page, a video or a spreadsheet by the system (an
// http or https address only, through SystemOpener), anything else in the
// ImagePreviewViewer page. The kind follows the file name's extension, the
// text after its last "." compared ignoring case (PLAN.PDF is a PDF, CLIP.MP4 a
// video, COSTS.XLSX a spreadsheet): the one rule for which viewer opens a
// file, which tile it shows and which upload part a picked file goes in. (The
// media folder or other address part a server file lives under follows the
// operation's own rule, which may differ: the server stored it by that rule.)
// A picked local PDF opens in PdfViewer from the file itself.
//
// Used by the checklist, slab status, report, revision and issue screens, and
// by DocumentTilesDialog; every module that shows server documents uses it.
//
//     DocumentOpener::open(name, Settings::instance().mediaUrl(folder, name));
//     DocumentOpener::openLocal(QFileInfo(path).fileName(), path);

#include "ui/Navigator.h"

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace orvane::ui {

enum class DocumentKind { Pdf, Video, Image, Spreadsheet };

class DocumentOpener {
public:
    // The text after the last "." of a file name (the whole name when it has
    // none), in lower case.
    static QString extensionOf(const QString &fileName);
    // "pdf" -> Pdf, "mp4" -> Video, "xlsx" -> Spreadsheet, anything else ->
    // Image (ignoring case).
    static DocumentKind kindOf(const QString &fileName);
    static bool isPdf(const QString &fileName) { return kindOf(fileName) == DocumentKind::Pdf; }
    static bool isVideo(const QString &fileName) { return kindOf(fileName) == DocumentKind::Video; }

    // Opens a server document as its name's kind says. Returns the viewer page
    // pushed on the navigator (null for a video or a spreadsheet, which the
    // system opens, and for an address that is refused). `onClosed` runs when
    // that page closes.
    static QWidget *open(const QString &title, const QUrl &address, Navigator::OnClosed onClosed = {});
    // The same with the kind chosen by the caller (a list whose entries are
    // always PDFs, a name tested another way).
    static QWidget *open(DocumentKind kind, const QString &title, const QUrl &address,
                         Navigator::OnClosed onClosed = {});
    static QWidget *openPdf(const QString &title, const QUrl &address, Navigator::OnClosed onClosed = {});
    static QWidget *openImage(const QString &title, const QUrl &address, Navigator::OnClosed onClosed = {});
    // Hands a video's address to the system (http/https only); false when refused.
    static bool openVideo(const QUrl &address);
    // The same for a document the system opens with a program of its own.
    static bool openOutside(DocumentKind kind, const QUrl &address);

    // A file on this computer that the user picked and has not uploaded: a PDF
    // opens in PdfViewer as a local file; other kinds open nothing (their tile
    // already shows the picture). Returns the page, or null.
    static QWidget *openLocal(const QString &title, const QString &path, Navigator::OnClosed onClosed = {});

    // Tests: sees every document as it is opened. The opening itself still
    // happens, so a test sees what the program really does.
    struct Opened {
        DocumentKind kind = DocumentKind::Image;
        QString title;
        QUrl address;      // the server address, or the local file's URL
        QString localPath; // set for a local file
        bool viewerShown = false; // a viewer page was pushed (not the system)
    };
    using Observer = std::function<void(const Opened &)>;
    static void setObserver(Observer observer);
};

} // namespace orvane::ui

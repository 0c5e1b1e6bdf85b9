#pragma once

// How the screens of this module open the server's documents.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace orvane::legal {

// Opens one document of `folder` by its name's extension, ignoring case: a PDF
// in the PDF viewer titled `pdfTitle`, a video or a drawing (dwg) by the
// system, anything else in the image viewer titled `imageTitle`. `afterClose`
// runs when the viewer page closes, or at once when no page opened.
void openFolderDocument(const QString &pdfTitle, const QString &imageTitle, const QString &folder,
                        const QString &fileName, std::function<void()> afterClose = {});

// The documents of a permission's sub-permission as tiles titled by the
// permission's name: an mp4 (video picture) and a dwg (drawing picture) open by
// the system, anything else as a PDF; with `allPdf` every tile is a PDF. An
// empty list shows "No Record Found".
QWidget *openPermissionDocuments(QWidget *context, const QString &title, const QStringList &files, const QString &folder,
                                 bool allPdf);

} // namespace orvane::legal

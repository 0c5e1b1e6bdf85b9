#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace orvane::rccchecks {

// Opens documents the way every screen of this module does: PDF files in the
// PDF viewer page, pictures in the image preview page.
namespace Viewers {
enum class Kind { Pdf, Image };
// A server PDF (isFile false) or a picked local PDF (isFile true, filePath set).
void openPdf(const QString &title, const QUrl &url, bool isFile = false, const QString &filePath = {});
void openImage(const QString &title, const QUrl &url);
// Tests: observe what would be opened instead of opening it.
using Handler = std::function<void(Kind kind, const QString &title, const QUrl &url, bool isFile)>;
void setHandler(Handler handler);
} // namespace Viewers

} // namespace orvane::rccchecks

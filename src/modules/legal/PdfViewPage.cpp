/*
 * Sets up the shared PDF viewer in its local-page style for a file on disk and remembers its path.
 */
#include "modules/legal/PdfViewPage.h"

namespace orvane::legal {

PdfViewPage::PdfViewPage(const QString &file, const QString &title, QWidget *parent)
    : ui::PdfViewer(Style::LocalPage, title, file, parent), m_file(file)
{
    setObjectName(QStringLiteral("PdfViewPage"));
    ui::setLook(this, ui::Look(QStringLiteral("#PdfViewPage")).fill(ui::Role::Surface));
}

} // namespace orvane::legal

#include "modules/legal/PdfViewPage.h"

namespace orvane::legal {

PdfViewPage::PdfViewPage(const QString &file, const QString &title, QWidget *parent)
    : ui::PdfViewer(Style::LocalPage, title, file, parent), m_file(file)
{
    setObjectName(QStringLiteral("PdfViewPage"));
    setStyleSheet(QStringLiteral("#PdfViewPage{background:#ffffff;}"));
}

} // namespace orvane::legal

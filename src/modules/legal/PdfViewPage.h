#pragma once

// A PDF file from this computer under a title (a vault link document just
// downloaded): the shared viewer's black bar with back and the two zoom
// buttons, no download, the pages in one continuous scroll in the centred
// column; either zoom button switches the column between 700 and 940 px.

#include "ui/PdfViewer.h"

namespace orvane::legal {

class PdfViewPage : public ui::PdfViewer {
    Q_OBJECT
public:
    PdfViewPage(const QString &file, const QString &title, QWidget *parent = nullptr);
    QString file() const { return m_file; }

private:
    QString m_file;
};

} // namespace orvane::legal

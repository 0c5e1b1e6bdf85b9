// The viewer library's entry: the program finds it by name (ui/ViewerLibrary.h).

#include "viewers/ChartCanvas.h"
#include "viewers/PdfPane.h"

namespace {
orvane::ui::ChartSurface *makeChart(const orvane::ui::ChartRequest &request, QWidget *parent)
{
    return orvane::ui::ChartCanvas::make(request, parent);
}

orvane::ui::PdfSurface *makePdf(QWidget *parent) { return new orvane::ui::PdfPane(parent); }
} // namespace

extern "C" Q_DECL_EXPORT const orvane::ui::ViewerEntry *orvane_viewer_entry()
{
    static const orvane::ui::ViewerEntry entry{orvane::ui::viewerEntryVersion, &makeChart, &makePdf};
    return &entry;
}

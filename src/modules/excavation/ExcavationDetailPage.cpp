/*
 * Shows one stored entry read-only: a title bar, the slab heading, a list of label and value rows,
 * and a row of tiles for the challan documents. The constructor builds everything once from the
 * entry; the rows come from detailRows(), and their labels decide where the tiles are placed. A
 * tap on a tile passes its index to openDocument(), which looks the document up again and opens it
 * as a PDF or a picture.
 */
#include "modules/excavation/ExcavationDetailPage.h"

#include "core/Format.h"
#include "core/Settings.h"
#include "modules/excavation/ExcavationRows.h"
#include "modules/excavation/ExcavationWidgets.h"
#include "ui/DocumentOpener.h"
#include "ui/Marks.h"
#include "ui/Navigator.h"
#include "ui/RemoteImage.h"
#include "ui/TapFrame.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::excavation {

ExcavationDetailPage::ExcavationDetailPage(const QString &projectName, const QString &towerName, const QString &slabNo,
                                           const FinalExcavalionList &entry, QWidget *parent)
    : QWidget(parent), m_entry(entry)
{
    setObjectName(QStringLiteral("ExcavationDetailPage"));
    // Needed for a QWidget subclass to paint its style sheet background; the selector below
    // matches the object name set above.
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QStringLiteral("#ExcavationDetailPage")).fill(ui::Role::Surface));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *title = new ui::TitleBar(ui::projectTowerTitle(projectName, towerName), this);
    connect(title, &ui::TitleBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    root->addWidget(title);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("detailContent"));
    whiteBackground(content);
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 20);
    v->setSpacing(6);
    v->addWidget(slabHeading(slabNo, content));
    v->addSpacing(10);

    // The document tiles sit right after "Upload Challan" (or, without
    // documents, as an empty row before "Used For").
    auto *tileRow = new QWidget(content);
    tileRow->setObjectName(QStringLiteral("documentTiles"));
    auto *tl = new QHBoxLayout(tileRow);
    tl->setContentsMargins(30, 0, 0, 0);
    tl->setSpacing(16);
    for (int i = 0; i < entry.chalan_document.size(); ++i) {
        const QString name = entry.chalan_document.at(i);
        auto *tile = new ui::TapFrame(tileRow);
        tile->setObjectName(QStringLiteral("documentTile"));
        tile->setProperty("document", name);
        tile->setFixedSize(129, 140);
        ui::setLook(tile, ui::CardFrame::look(QStringLiteral("documentTile"), ui::CardFrame::Shape().corners(5).outlined(ui::Role::Outline)));
        // The index is captured, not the name, so tiles must be created in the order of
        // chalan_document for a tap to open the right document.
        tile->setOnTap([this, i] { openDocument(i); });
        auto *tv = new QVBoxLayout(tile);
        tv->setContentsMargins(5, 5, 5, 5);
        tv->setSpacing(5);
        // A PDF gets a fixed picture of 100 pixels, while any other document is loaded as its own
        // preview from the media folder.
        if (ui::DocumentOpener::kindOf(name) == ui::DocumentKind::Pdf) {
            auto *pic = new QLabel(tile);
            pic->setPixmap(ui::picturePixmap(ui::Pictures::pdf(), 100));
            pic->setFixedSize(100, 100);
            tv->addWidget(pic, 0, Qt::AlignHCenter);
        } else {
            auto *pic = new ui::RemoteImage(Settings::instance().mediaUrl(kExcavationFolder, name), 100, tile);
            // Lets mouse events pass through the picture to the tile beneath; otherwise the
            // preview could take the tap itself.
            pic->setAttribute(Qt::WA_TransparentForMouseEvents);
            tv->addWidget(pic, 0, Qt::AlignHCenter);
        }
        // Capitalized for display only. The URL and the "document" property keep the name as
        // stored, because a changed letter could point to a different file.
        auto *caption = text(StringExtension::capitalize(name), 13, tile, 400, Qt::black, Qt::AlignCenter);
        tv->addWidget(caption);
        tl->addWidget(tile);
        m_tiles << tile;
    }
    tl->addStretch(1);

    for (const EntryRow &row : detailRows(entry)) {
        // The position depends on an exact match with the label text from detailRows(), so
        // renaming "Used For" there means changing it here too. The tile row goes in before the
        // matching line.
        if (row.label == QLatin1String("Used For"))
            v->addWidget(tileRow);
        auto *line = new QWidget(content);
        auto *lh = new QHBoxLayout(line);
        lh->setContentsMargins(50, 0, 50, 0);
        lh->addWidget(ui::rowThreeText(row.label, row.value, {}, line));
        v->addWidget(line);
        if (row.label == QLatin1String("Upload Challan"))
            v->addSpacing(10);
    }
    v->addStretch(1);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);
}

// Does nothing for an index outside the list, so a call that does not come from a tile is
// harmless. With two documents, only 0 and 1 open something.
void ExcavationDetailPage::openDocument(int index)
{
    if (index < 0 || index >= m_entry.chalan_document.size())
        return;
    const QString name = m_entry.chalan_document.at(index);
    // Uses the same folder and stored name as the tile preview, so the opened document is the one
    // pictured.
    const QUrl url = Settings::instance().mediaUrl(kExcavationFolder, name);
    // PDF by the extension in either case (B.PDF is a PDF); every other
    // document is a picture.
    if (ui::DocumentOpener::kindOf(name) == ui::DocumentKind::Pdf)
        ui::DocumentOpener::openPdf(name, url);
    else
        ui::DocumentOpener::openImage(name, url);
}

} // namespace orvane::excavation

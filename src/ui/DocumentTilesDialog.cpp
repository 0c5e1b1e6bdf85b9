/*
 * Lays documents out as tiles on a scrolling card over the window and opens the one that is
 * clicked. The constructor builds the card once, with a title strip, the tiles or a text in their
 * place, and a close button if it has a caption. Each tile knows its document by its index in
 * m_documents, and a click carries that index to openTile(), which turns to the tile's own
 * callback, the system or a viewer page. For a viewer page the dialog hides itself and opens again
 * when the page closes.
 */
#include "ui/DocumentTilesDialog.h"
#include "ui/Look.h"

#include "ui/FlowLayout.h"

#include "ui/Seams.h"

#include "core/Format.h"
#include "ui/Marks.h"
#include "ui/RemoteImage.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {

// A tile: reports a click anywhere on it.
class DocumentTileFrame : public QFrame {
public:
    DocumentTileFrame(std::function<void()> onTap, QWidget *parent) : QFrame(parent), m_onTap(std::move(onTap)) {}

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // Remembered so that a release counts as a click only if the left button also went down on
        // this tile.
        m_pressed = e->button() == Qt::LeftButton;
        // Accepted for any button, so presses do not travel on to the widgets the tile lies on.
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        // Press state and event are settled before the callback, which may hide the dialog or run
        // a caller's own code.
        m_pressed = false;
        e->accept();
        if (click && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// The object name set here is the one the dialog's look uses to paint the strip behind this white
// text; the caller still has to turn on the styled background.
QLabel *stripLabel(const QString &text, QWidget *parent)
{
    AppText::Style s;
    s.fontSize = 17;
    s.color = Qt::white;
    s.weight = 600;
    s.align = Qt::AlignCenter;
    auto *l = new AppText(text, s, parent);
    l->setObjectName(QStringLiteral("tilesTitle"));
    l->setFixedHeight(46);
    return l;
}

} // namespace

DocumentTilesDialog *DocumentTilesDialog::show(QWidget *context, const QList<DocumentTile> &tiles,
                                               const DocumentTilesOptions &options)
{
    auto *d = new DocumentTilesDialog(context, tiles, options);
    d->open();
    return d;
}

// Both lists of data are stored before the body runs, because makeTile() reads m_documents and
// m_options while the tiles are being built.
DocumentTilesDialog::DocumentTilesDialog(QWidget *window, const QList<DocumentTile> &tiles, const DocumentTilesOptions &options)
    : OverlayDialog(window), m_documents(tiles), m_options(options)
{
    setObjectName(QStringLiteral("DocumentTilesDialog"));
    setScrimAlpha(110);
    // These looks find their widgets by object name, so the names given below and in makeTile()
    // must match them.
    setLook(this, {CardFrame::look(QStringLiteral("tilesCard"), CardShape().corners(8).noBorderRule()),
                   CardFrame::look(QStringLiteral("tilesTitle"),
                                   CardShape().filled(Role::Primary).noBorderRule().cornersEach(8, 8, 0, 0)),
                   Look(QStringLiteral("#tilesArea,#tilesFlow")).fill(Role::Surface),
                   // A tile: a small card whose outline darkens under the pointer; a bare picture has none.
                   CardFrame::look(QStringLiteral("documentTile"), CardShape().filled(Role::Surface).outlined(Role::SoftOutline).corners(8))
                       .on(QStringLiteral(":hover"), Look().borderColor(Role::MutedInk)),
                   Look(QStringLiteral("#documentTile[bare=\"true\"]")).noBorder()});

    auto *outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    setCard(m_card);
    // Keeps the card at the size of its content, so the outer layout centres it instead of
    // stretching it.
    m_card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_card->setObjectName(QStringLiteral("tilesCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    auto *lay = new QVBoxLayout(m_card);
    // Without a close button, 8 px at the foot keep the scroll area off the card's rounded lower
    // corners; with one, the strip has to reach the very edge.
    lay->setContentsMargins(0, 0, 0, options.closeCaption.isEmpty() ? 8 : 0);
    lay->setSpacing(0);
    auto *title = stripLabel(options.title, m_card);
    title->setAttribute(Qt::WA_StyledBackground);
    lay->addWidget(title);

    m_scroll = new QScrollArea(m_card);
    m_scroll->setObjectName(QStringLiteral("tilesArea"));
    m_scroll->setFixedSize(options.contentSize);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area takes the width of the viewport, so the tiles wrap inside it and the missing
    // horizontal scroll bar hides nothing wider.
    m_scroll->setWidgetResizable(true);
    auto *area = new QWidget(m_scroll);
    area->setObjectName(QStringLiteral("tilesFlow"));
    if (tiles.isEmpty()) {
        auto *l = new QVBoxLayout(area);
        AppText::Style s;
        s.fontSize = 16;
        s.align = Qt::AlignCenter;
        l->addWidget(new AppText(options.emptyText, s, area));
    } else {
        auto *flow = new FlowLayout(area, 24, 24);
        flow->setContentsMargins(12, 12, 12, 12);
        for (int i = 0; i < tiles.size(); ++i) {
            QWidget *tile = makeTile(i, area);
            flow->addWidget(tile);
            // Appended in the order of the documents, so a position here is also the index that
            // openTile() takes.
            m_tiles.append(tile);
        }
    }
    m_scroll->setWidget(area);
    lay->addWidget(m_scroll);

    if (!options.closeCaption.isEmpty()) {
        auto *close = new QPushButton(options.closeCaption, m_card);
        close->setObjectName(QStringLiteral("tilesClose"));
        close->setCursor(Qt::PointingHandCursor);
        close->setFixedHeight(46);
        close->setFont(QFont(appFontFamily()));
        // The black strip along the card's foot, its lower corners the card's.
        setLook(close, PrimaryButton::look(ButtonShape().cornersEach(0, 0, 8, 8).pad(-1, -1).caption(Theme::Size::Field, Theme::Weight::SemiBold)
                                               .pressed(Role::Tooltip)));
        // accept() and not reject(), since reject() does nothing when closeOnOutsideTap is off.
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        lay->addWidget(close);
    }
    outer->addWidget(m_card, 0, Qt::AlignCenter);
}

DocumentKind DocumentTilesDialog::kindOf(int tile) const
{
    const DocumentTile &d = m_documents.at(tile);
    // A kind given with the tile wins over the name's extension. The index must be in range, as
    // at() does not allow for any other.
    return d.kind.value_or(DocumentOpener::kindOf(d.name));
}

QString DocumentTilesDialog::captionOf(int tile) const
{
    const QString &name = m_documents.at(tile).name;
    // Only the visible caption is capitalised; the accessible name and the documentName property
    // keep the name as given.
    return m_options.capitaliseCaptions ? StringExtension::capitalize(name) : name;
}

QWidget *DocumentTilesDialog::makeTile(int index, QWidget *parent)
{
    // The tile keeps an index and no copy of its document, so the order of m_documents must not
    // change once the tiles exist.
    auto *tile = new DocumentTileFrame([this, index] { openTile(index); }, parent);
    tile->setObjectName(QStringLiteral("documentTile"));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setAttribute(Qt::WA_StyledBackground);
    const DocumentKind kind = kindOf(index);
    tile->setProperty("kind", int(kind));
    tile->setProperty("documentName", m_documents.at(index).name);
    tile->setAccessibleName(m_documents.at(index).name);
    // A bare tile is only the picture, with no margins, outline or caption; one that brings its
    // own pixmap is never bare.
    const bool bare = kind == DocumentKind::Image && m_options.barePictures && m_documents.at(index).picture.isNull();
    // The look selects on this property, and a style sheet does not follow later changes by
    // itself, so it is set while the tile is being built.
    tile->setProperty("bare", bare);
    auto *tl = new QVBoxLayout(tile);
    tl->setContentsMargins(bare ? QMargins() : QMargins(8, 8, 8, 8));
    tl->setSpacing(6);
    const int box = kind == DocumentKind::Image ? m_options.pictureSide : kind == DocumentKind::Pdf ? m_options.pdfSide : 100;
    QWidget *picture = nullptr;
    // A ready picture goes before the kind, so a PDF that has one shows it in place of the PDF
    // symbol. It is drawn unscaled, centred in 100 by 100 px.
    if (!m_documents.at(index).picture.isNull()) {
        auto *label = new QLabel(tile);
        label->setObjectName(QStringLiteral("tilePicture"));
        label->setFixedSize(100, 100);
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(m_documents.at(index).picture);
        picture = label;
    } else if (kind == DocumentKind::Image) {
        auto *image = new RemoteImage(m_documents.at(index).address, QSize(box, box), tile);
        image->setObjectName(QStringLiteral("tileThumbnail"));
        picture = image;
    } else {
        auto *label = new QLabel(tile);
        label->setFixedSize(box, box);
        label->setAlignment(Qt::AlignCenter);
        if (kind == DocumentKind::Pdf) {
            label->setObjectName(QStringLiteral("tilePdf"));
            label->setPixmap(picturePixmap(Pictures::pdf(), box));
        } else if (kind == DocumentKind::Spreadsheet) {
            label->setObjectName(QStringLiteral("tileSpreadsheet"));
            label->setPixmap(picturePixmap(Pictures::spreadsheet(), 100));
        } else {
            label->setObjectName(QStringLiteral("tileVideo"));
            // Asked for at 80 in a box of 100, so the centred symbol keeps some room around it.
            label->setPixmap(picturePixmap(Pictures::video(), 80));
        }
        picture = label;
    }
    picture->setAttribute(Qt::WA_TransparentForMouseEvents); // the tile takes the tap
    tl->addWidget(picture, 0, Qt::AlignHCenter);
    // The tile takes exactly the picture's size and returns before the caption is made; the name
    // is then left to the accessible name.
    if (bare) {
        tile->setFixedSize(box, box);
        return tile;
    }
    // The name is shown whole, folded over as many lines as it needs.
    AppText::Style captionStyle;
    captionStyle.wrap = true;
    captionStyle.align = Qt::AlignLeft | Qt::AlignTop;
    auto *caption = new AppText(captionOf(index), captionStyle, tile);
    caption->setObjectName(QStringLiteral("tileCaption"));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    tl->addWidget(caption);
    // The 16 are the side margins of 8 each. With a tileWidth of 120, a box of 100 needs 116 and
    // the tile stays at 120, while a box of 140 widens it to 156.
    const int width = qMax(m_options.tileWidth, box + 16);
    tile->setFixedWidth(width);
    // As tall as the name needs over its lines at that width.
    tile->setMinimumHeight(tl->totalHeightForWidth(width));
    return tile;
}

void DocumentTilesDialog::openTile(int tile)
{
    // An index outside the list is ignored, so at() below gets a valid one.
    if (tile < 0 || tile >= m_documents.size())
        return;
    const DocumentTile &d = m_documents.at(tile);
    // Comes before the address test, so a tile with its own callback needs no web address; it is
    // handed this dialog and decides itself whether to close it.
    if (d.open) {
        d.open(this);
        return;
    }
    // Only a web address is opened: a tile without one (or with a file: or
    // other address taken from an answer) opens nothing.
    if (!SystemOpener::isAllowed(d.address))
        return;
    const DocumentKind kind = kindOf(tile);
    const QString title = d.viewerTitle.isEmpty() ? d.name : d.viewerTitle;
    if (kind == DocumentKind::Video || kind == DocumentKind::Spreadsheet) {
        DocumentOpener::openOutside(kind, d.address); // the system opens it; the dialog stays
        return;
    }
    // The viewer is a page of the window under this dialog: step aside while
    // it shows, come back when it closes.
    QPointer<DocumentTilesDialog> self(this);
    // Hidden and not accepted or rejected, as either would end the dialog with a result although
    // it is to come back.
    hide();
    // Passes the kind already decided here, so a kind set on the tile holds even if the address
    // has another extension.
    DocumentOpener::open(kind, title, d.address, [self](const QVariant &) {
        if (self)
            self->open();
    });
}

// QDialog turns the Escape key into reject(), so the option for taps outside governs that key as
// well.
void DocumentTilesDialog::reject()
{
    if (m_options.closeOnOutsideTap)
        QDialog::reject();
}


// Goes straight to QDialog::reject() because the option has just been tested; with the option off,
// the tap leaves the dialog open.
void DocumentTilesDialog::outsideTapped()
{
    if (m_options.closeOnOutsideTap)
        QDialog::reject();
}

} // namespace orvane::ui

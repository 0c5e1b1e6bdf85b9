/*
 * Draws chat attachments in two places. The strip of pending files is made of child widgets,
 * rebuilt whole on each setAttachments() call; a tile's close mark only reports its index, and the
 * owner answers with a new list. The attachment in a bubble is drawn by the static paint(), with
 * sizeFor() giving the matching box, so a list can draw many without a widget for each.
 * ServerAttachmentWidget wraps the same two functions and adds the picture request and its loading
 * state.
 */
#include "modules/chat/AttachmentViews.h"

#include "modules/chat/ChatRules.h"
#include "ui/ImageCache.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::chat {

namespace {

constexpr int kImageWidth = 220;
constexpr int kImageBoxHeight = 140;
// These are functions, not constants, so the theme is asked for the colour at each use.
QColor kGrey100() { return ui::Theme::color(ui::Role::SoftTint); }
QColor kGrey300() { return ui::Theme::color(ui::Role::Divider); }
QColor kGrey700() { return ui::Theme::color(ui::Role::SecondaryInk); }
QColor kBlue700() { return ui::Theme::color(ui::Role::ChatFileIcon); }

// The red close mark at a tile's top right.
class TileCloseMark : public QWidget {
public:
    TileCloseMark(QWidget *parent, std::function<void()> onClick) : QWidget(parent), m_click(std::move(onClick))
    {
        setFixedSize(18, 18);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Remove"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor red = ui::Theme::color(ui::Role::ChatTileClose);
        red.setAlphaF(0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(red);
        p.drawEllipse(rect().adjusted(1, 1, -1, -1));
        p.drawPixmap(QRect(4, 4, 10, 10), ui::iconPixmap(QStringLiteral("close"), 10, Qt::white));
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The click counts on release and only inside the mark, so pressing and then dragging off
        // it cancels the removal.
        if (e->button() == Qt::LeftButton && rect().contains(e->pos()) && m_click)
            m_click();
    }

private:
    std::function<void()> m_click;
};

} // namespace

AttachmentPreviewWidget::AttachmentPreviewWidget(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(112);
    ui::setLook(scroll, ui::Look().clear());
    auto *strip = new QWidget(scroll);
    m_row = new QHBoxLayout(strip);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(8);
    // The stretch stays last in the row and keeps the tiles to the left; setAttachments() inserts
    // each tile before it.
    m_row->addStretch(1);
    scroll->setWidget(strip);
    outer->addWidget(scroll);
    hide();
}

// Replaces the callback and rebuilds all tiles, because each close mark keeps the index it was
// built with. After file 1 of 0, 1, 2 is removed, the former file 2 needs a new tile that reports
// 1.
void AttachmentPreviewWidget::setAttachments(const QList<ChatAttachment> &attachments, Remove onRemove)
{
    m_remove = std::move(onRemove);
    // deleteLater() matters here: the call may come from a close mark's own click, and deleting
    // its tile at once would destroy the widget whose handler is still running.
    for (QWidget *t : std::as_const(m_tiles))
        t->deleteLater();
    m_tiles.clear();
    for (int i = 0; i < attachments.size(); ++i) {
        QWidget *tile = buildAttachmentTile(attachments.at(i), i);
        m_row->insertWidget(i, tile);
        m_tiles.append(tile);
    }
    // A hidden widget takes no room in its parent's layout, so an empty list collapses the strip.
    setVisible(!attachments.isEmpty());
}

QWidget *AttachmentPreviewWidget::closeMarkOf(int index) const
{
    if (index < 0 || index >= m_tiles.size())
        return nullptr;
    // Found by the object name that buildAttachmentTile() gives the mark; rename it in both
    // places.
    return m_tiles.at(index)->findChild<QWidget *>(QStringLiteral("tileClose"));
}

QWidget *AttachmentPreviewWidget::buildAttachmentTile(const ChatAttachment &a, int index)
{
    // Created without a parent; inserting it into the row hands it to the strip.
    auto *tile = new QFrame;
    tile->setObjectName(QStringLiteral("attachmentTile"));
    ui::setLook(tile, ui::CardFrame::look(tile->objectName(), ui::CardFrame::Shape()
                                                        .filled(ui::Role::ChatTileGround)
                                                        .outlined(ui::Role::ChatTileBorder)
                                                        .corners(8)));
    tile->setFixedSize(86, 104);
    auto *col = new QVBoxLayout(tile);
    col->setContentsMargins(8, 8, 8, 6);
    col->setSpacing(3);
    col->addWidget(buildAttachmentIcon(a), 0, Qt::AlignHCenter);
    ui::AppText::Style nameStyle;
    nameStyle.fontSize = 11;
    nameStyle.color = Qt::white;
    nameStyle.align = Qt::AlignCenter;
    auto *name = new ui::AppText(a.name, nameStyle, tile);
    name->setFixedWidth(70);
    col->addWidget(name, 0, Qt::AlignHCenter);
    ui::AppText::Style sizeStyle;
    sizeStyle.fontSize = 9;
    sizeStyle.color = ui::Theme::color(ui::Role::ChatFileSize);
    sizeStyle.align = Qt::AlignCenter;
    col->addWidget(new ui::AppText(a.formattedSize(), sizeStyle, tile), 0, Qt::AlignHCenter);
    auto *close = new TileCloseMark(tile, [this, index] {
        if (m_remove)
            m_remove(index);
    });
    close->setObjectName(QStringLiteral("tileClose"));
    // The mark lies over the column layout, not in it, so it is placed by hand: 86 - 18 - 2 puts
    // its left edge at 66. This needs both fixed sizes to be set already.
    close->move(tile->width() - close->width() - 2, 2);
    close->raise();
    return tile;
}

QWidget *AttachmentPreviewWidget::buildAttachmentIcon(const ChatAttachment &a)
{
    auto *box = new QLabel;
    box->setFixedSize(60, 60);
    box->setAlignment(Qt::AlignCenter);
    if (a.isImage()) {
        QImageReader reader(a.path);
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        // The scaled size is set before read(), so a large photo is not kept at full size: 4000 x
        // 3000 becomes 160 x 120. The target is square, so the picture still covers it when
        // auto-transform turns it on its side. 120 is twice the 60 px box.
        if (full.isValid())
            reader.setScaledSize(full.scaled(120, 120, Qt::KeepAspectRatioByExpanding));
        const QImage img = reader.read();
        if (!img.isNull()) {
            QPixmap pm = QPixmap::fromImage(ui::coverCrop(img, QSize(60, 60)));
            box->setPixmap(pm);
            return box;
        }
    }
    // Videos, other files and pictures that could not be decoded end up here, with an icon on a
    // filled box.
    ui::setLook(box, ui::Look().fill(ui::Role::ChatFileBox).radius(4));
    box->setPixmap(ui::iconPixmap(a.isVideo() ? QStringLiteral("video") : QStringLiteral("file"), 28, Qt::white));
    return box;
}

// ---- the attachment in a bubble ----------------------------------------------

ServerAttachmentWidget::ServerAttachmentWidget(const Content &content, QWidget *parent) : QWidget(parent), m_content(content)
{
    // Without a URL there is nothing to show: the widget is hidden at size zero, and sizeFor() and
    // paint() treat that case the same way.
    if (!content.fileUrl || content.fileUrl->isEmpty()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    if (isImage(content)) {
        const QUrl url(*content.fileUrl);
        ui::ImageCache::instance().fetch(url, this, [this](const QImage &img) {
            m_image = img;
            // A null image is how a failed load is recognised. Files that are not pictures never
            // get here and stay in Loading, which paint() ignores for them.
            m_state = img.isNull() ? ImageState::Failed : ImageState::Ready;
            updateGeometry();
            update();
        });
    }
}

bool ServerAttachmentWidget::isImage(const Content &c) { return isImageAttachment(c.fileType, c.fileName); }

QSize ServerAttachmentWidget::sizeFor(const Content &c, const QSize &, int maxWidth)
{
    if (!c.fileUrl || c.fileUrl->isEmpty())
        return QSize(0, 0);
    const bool named = c.fileName && !c.fileName->isEmpty();
    if (isImage(c)) {
        // A fixed box, the picture cropped to fill it: rows keep their height
        // when their pictures arrive, so the list never jumps.
        return QSize(qMin(kImageWidth, maxWidth), kImageBoxHeight + (named ? 18 : 0));
    }
    return QSize(qMin(240, maxWidth), 52);
}

// Box and content should agree with sizeFor(): for a named picture the lowest 18 px belong to the
// caption. The painter is the caller's, so its state is saved first and restored at the end.
void ServerAttachmentWidget::paint(QPainter &p, const QRect &box, const Content &c, ImageState state, const QImage &image, qreal phase,
                                   bool onAccent)
{
    if (!c.fileUrl || c.fileUrl->isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool named = c.fileName && !c.fileName->isEmpty();
    if (isImage(c)) {
        const QRect pic(box.left(), box.top(), box.width(), box.height() - (named ? 18 : 0));
        QPainterPath clip;
        clip.addRoundedRect(pic, 8, 8);
        if (state == ImageState::Ready && !image.isNull()) {
            p.setClipPath(clip);
            p.drawImage(pic, ui::coverCrop(image, pic.size()));
            // The caption lies below the rounded picture area, so it would be cut away if that
            // clip stayed on.
            p.setClipping(false);
        } else {
            p.fillPath(clip, kGrey300());
            const QPoint mid = pic.center();
            if (state == ImageState::Failed) {
                p.drawPixmap(QRect(mid.x() - 16, mid.y() - 16, 32, 32), ui::iconPixmap(QStringLiteral("broken-image"), 32, ui::Theme::color(ui::Role::MutedInk)));
            } else {
                QPen pen(ui::Theme::color(ui::Role::MutedInk), 2.5);
                pen.setCapStyle(Qt::RoundCap);
                p.setPen(pen);
                // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The
                // minus makes the ring turn clockwise as the phase grows: 0.25 starts the 100
                // degree arc at -90, which is six o'clock.
                p.drawArc(QRect(mid.x() - 12, mid.y() - 12, 24, 24), int(-phase * 360 * 16), 100 * 16);
            }
        }
        if (named) {
            QFont f = p.font();
            f.setPixelSize(11);
            p.setFont(f);
            p.setPen(onAccent ? ui::Theme::color(ui::Role::ChatOnAccentCaption) : ui::Theme::color(ui::Role::MutedInk));
            // QRect::bottom() is the last row inside the picture: with the top at 0 and 140 px of
            // height it is 139, so the caption covers rows 142 to 156 of the 158.
            const QRect line(box.left(), pic.bottom() + 3, box.width(), 15);
            p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(f).elidedText(*c.fileName, Qt::ElideRight, line.width()));
        }
    } else {
        QPainterPath chip;
        // Half a pixel inwards puts the 1 px outline on pixel centres, which keeps it sharp with
        // antialiasing.
        chip.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.fillPath(chip, kGrey100());
        p.setPen(QPen(kGrey300(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chip);
        p.drawPixmap(QRect(box.left() + 10, box.center().y() - 14, 28, 28), ui::iconPixmap(QStringLiteral("file"), 28, kBlue700()));
        QFont f = p.font();
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(ui::Theme::color(ui::Role::StrongInk));
        const QRect text(box.left() + 46, box.top() + 6, box.width() - 54, box.height() - 12);
        const QString name = c.fileName ? *c.fileName : QStringLiteral("File");
        // Up to two lines, the second cut with an ellipsis.
        const QFontMetrics fm(f);
        QString first = name, second;
        if (fm.horizontalAdvance(name) > text.width()) {
            int cut = name.size();
            // Shortens the first line one character at a time until it fits, breaking anywhere,
            // not just at spaces. Stopping at one character ends the loop even when the box is too
            // narrow for any.
            while (cut > 1 && fm.horizontalAdvance(name.left(cut)) > text.width())
                --cut;
            first = name.left(cut);
            second = fm.elidedText(name.mid(cut), Qt::ElideRight, text.width());
        }
        if (second.isEmpty()) {
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, first);
        } else {
            // The two lines meet at the middle of the text area, the first resting on it and the
            // second hanging from it, so the pair looks centred.
            p.drawText(QRect(text.left(), text.top(), text.width(), text.height() / 2), Qt::AlignLeft | Qt::AlignBottom, first);
            p.drawText(QRect(text.left(), text.top() + text.height() / 2, text.width(), text.height() / 2), Qt::AlignLeft | Qt::AlignTop, second);
        }
    }
    p.restore();
}

QSize ServerAttachmentWidget::sizeHint() const
{
    return sizeFor(m_content, m_image.isNull() ? QSize() : m_image.size(), kImageWidth);
}

void ServerAttachmentWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Shown alone, the widget passes a constant phase, so the loading ring stands still.
    paint(p, rect(), m_content, m_state, m_image, 0.25);
}

} // namespace orvane::chat

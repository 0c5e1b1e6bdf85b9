#include "ui/OutsidePicture.h"

#include <QBuffer>
#include <QImageReader>

namespace orvane::ui {

OutsidePicture::Format OutsidePicture::formatOf(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n")))
        return Format::Png;
    if (bytes.startsWith(QByteArrayLiteral("\xff\xd8\xff")))
        return Format::Jpeg;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return Format::Gif;
    // "BM", then the file's length and two reserved words, then where the
    // pixels start: enough for the header the reader needs.
    if (bytes.startsWith("BM") && bytes.size() > 26)
        return Format::Bmp;
    if (bytes.size() > 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return Format::Webp;
    return Format::Unknown;
}

static QByteArray readerName(OutsidePicture::Format f)
{
    switch (f) {
    case OutsidePicture::Format::Png: return QByteArrayLiteral("png");
    case OutsidePicture::Format::Jpeg: return QByteArrayLiteral("jpeg");
    case OutsidePicture::Format::Gif: return QByteArrayLiteral("gif");
    case OutsidePicture::Format::Bmp: return QByteArrayLiteral("bmp");
    case OutsidePicture::Format::Webp: return QByteArrayLiteral("webp");
    case OutsidePicture::Format::Unknown: break;
    }
    return {};
}

QImage OutsidePicture::decode(const QByteArray &bytes, QSize shownAt, qint64 pixelBound, QString *why)
{
    const auto refuse = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return QImage();
    };
    const Format format = formatOf(bytes);
    if (format == Format::Unknown)
        return refuse("not a PNG, JPEG, GIF, BMP or WebP picture");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader of that format and no other: nothing is guessed from the content.
    QImageReader reader(&buffer, readerName(format));
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return refuse("not readable as the format its first bytes name");
    const QSize full = reader.size();
    if (!full.isValid())
        return refuse("no size");
    const qint64 pixels = qint64(full.width()) * full.height();
    if (pixels > pixelBound)
        return refuse("above the pixel bound");
    reader.setAutoTransform(true);
    const QSize box = shownAt.isValid() && !shownAt.isEmpty() ? shownAt : QSize(maxShownSide, maxShownSide);
    if (full.width() > box.width() || full.height() > box.height())
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    // A reader that cannot decode scaled holds the whole picture for a moment:
    // never more than the bound allows.
    reader.setAllocationLimit(int(qMax<qint64>(1, (pixels * 8 + 1024 * 1024 - 1) / (1024 * 1024))));
    QImage image = reader.read();
    if (image.isNull())
        return refuse("damaged");
    return image;
}

} // namespace orvane::ui

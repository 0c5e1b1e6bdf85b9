#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace orvane::ui {

// A picture that came from outside (a server, a chat peer, a data: address in
// a server's page) is decoded here and nowhere else. Only the raster formats
// its first bytes name (PNG, JPEG, GIF, BMP, WebP) are read, each by its own
// reader and no other. A vector picture (SVG) makes Qt load whatever its
// references name, the user's own files included, so one from outside is
// refused, as is anything else. The size the picture claims is judged
// before a pixel is decoded (a few compressed bytes can claim gigabytes), and
// the picture is decoded no larger than it is shown.
class OutsidePicture {
public:
    enum class Format { Unknown, Png, Jpeg, Gif, Bmp, Webp };

    // Above this many pixels a picture is refused without being decoded.
    static constexpr qint64 maxPixels = 64LL * 1000 * 1000;
    // The largest a picture is ever shown (the full-window preview on a large
    // screen): a larger one is decoded scaled down to fit this square.
    static constexpr int maxShownSide = 4096;

    // The raster format the first bytes name; Unknown for anything else.
    static Format formatOf(const QByteArray &bytes);

    // Decodes `bytes` scaled down (aspect kept) to fit `shownAt` (invalid:
    // the maxShownSide square), with its orientation applied. A null image
    // for a format that is not one of those above, a picture claiming more than
    // `pixelBound` pixels or one that does not decode; `why` then says which,
    // for the log (never the bytes).
    static QImage decode(const QByteArray &bytes, QSize shownAt = {}, qint64 pixelBound = maxPixels, QString *why = nullptr);
};

} // namespace orvane::ui

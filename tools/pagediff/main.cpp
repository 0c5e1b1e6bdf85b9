// orvane-pagediff REFERENCE NEW [DIFFERENCES]
//
// Compares every picture of REFERENCE with the picture of the same name in
// NEW, pixel by pixel. Prints one line per picture that differs (or is
// missing on either side) and, when DIFFERENCES is given, writes there a copy
// of the new picture with every differing pixel painted magenta and the
// rectangle around them outlined, to look at. Pictures named in
// REFERENCE/unsettled.txt (one name a line: pages whose pictures or answers
// arrive at their own pace, so two captures of the same tree differ) are
// listed apart and do not count. Exits 0 when every other picture is
// identical, 1 when any differs, 2 when it could not run.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

struct Difference {
    qint64 pixels = 0;
    QRect bounds;
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    const int w = std::min(a.width(), b.width());
    const int h = std::min(a.height(), b.height());
    for (int y = 0; y < h; ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (ra[x] != rb[x]) {
                ++d.pixels;
                d.bounds |= QRect(x, y, 1, 1);
            }
    }
    return d;
}

QImage marked(const QImage &ref, const QImage &img, const Difference &d)
{
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    const int w = std::min(ref.width(), img.width());
    const int h = std::min(ref.height(), img.height());
    for (int y = 0; y < h; ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(ref.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        auto *ro = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (ra[x] != rb[x])
                ro[x] = qRgb(255, 0, 255);
    }
    QPainter p(&out);
    p.setPen(QPen(QColor(255, 0, 255), 2));
    p.drawRect(d.bounds.adjusted(-3, -3, 3, 3));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        out << "usage: orvane-pagediff REFERENCE NEW [DIFFERENCES]\n";
        return 2;
    }
    const QDir ref(args.at(1)), now(args.at(2));
    if (!ref.exists() || !now.exists()) {
        out << "pagediff: a folder does not exist\n";
        return 2;
    }
    const QString diffDir = args.size() > 3 ? args.at(3) : QString();
    if (!diffDir.isEmpty())
        QDir().mkpath(diffDir);
    const QStringList refNames = ref.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    const QStringList newNames = now.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    QStringList unsettled;
    if (QFile f(ref.filePath(QStringLiteral("unsettled.txt"))); f.open(QIODevice::ReadOnly))
        unsettled = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int differing = 0, same = 0, unsure = 0;
    for (const QString &name : refNames) {
        if (unsettled.contains(name)) {
            ++unsure;
            continue;
        }
        if (!newNames.contains(name)) {
            out << "missing   " << name << '\n';
            ++differing;
            continue;
        }
        const QImage a = QImage(ref.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(now.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const Difference d = compare(a, b);
        if (a.size() != b.size() || d.pixels > 0) {
            ++differing;
            out << "differs   " << name;
            if (a.size() != b.size())
                out << "  size " << a.width() << 'x' << a.height() << " -> " << b.width() << 'x' << b.height();
            if (d.pixels > 0)
                out << "  " << d.pixels << " px in " << d.bounds.width() << 'x' << d.bounds.height() << '+' << d.bounds.x() << '+' << d.bounds.y();
            out << '\n';
            if (!diffDir.isEmpty())
                marked(a, b, d).save(QDir(diffDir).filePath(name));
        } else {
            ++same;
        }
    }
    for (const QString &name : newNames)
        if (!refNames.contains(name)) {
            out << "new       " << name << '\n';
            ++differing;
        }
    out << same << " identical, " << differing << " different";
    if (unsure)
        out << ", " << unsure << " unsettled (not compared: " << ref.filePath(QStringLiteral("unsettled.txt")) << ")";
    out << '\n';
    return differing == 0 ? 0 : 1;
}

/*
 * Paints the small controls of the project screens: an icon button, the title bar, a project
 * picture and a text limited to a number of lines. The picture moves between placeholder, loading,
 * loaded and failed: setFileName() resets it, start() asks the image cache, finished() takes a
 * later answer, and paintEvent() draws the state it finds. The text keeps its last few line
 * breakings, which measuring and painting share, so the height a layout reserves fits what is
 * drawn.
 */
#include "modules/projects/ProjectWidgets.h"

#include "core/Settings.h"
#include "modules/projects/Artwork.h"
#include "ui/ImageCache.h"
#include "ui/PlainText.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>

Q_LOGGING_CATEGORY(lcProjectImage, "orvane.projects.image")

namespace orvane::projects {

// ---------------------------------------------------------------- IconButton

IconButton::IconButton(Draw draw, int size, const QString &accessibleName, QWidget *parent)
    : QPushButton(parent), m_draw(std::move(draw))
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setFlat(true);
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(ui::Theme::color(isDown() ? ui::Role::ProjectIconButtonPressed : ui::Role::ProjectIconButtonHover));
        p.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }
    // A sixth of the width stays free at each side: a 40 pixel button has a pad of 6 and hands the
    // drawing function a 28 by 28 square.
    const int pad = width() / 6;
    m_draw(p, QRectF(rect().adjusted(pad, pad, -pad, -pad)));
}

// ---------------------------------------------------------------- TitleBar

TitleBar::TitleBar(const QString &title, QWidget *parent) : ui::HeaderBar(title, false, barLook(), parent)
{
    setObjectName(QStringLiteral("TitleBar"));
    titleLabel()->setObjectName(QStringLiteral("titleText"));
    m_back = new IconButton([](QPainter &p, const QRectF &r) { art::drawBackArrow(p, r, ui::Theme::color(ui::Role::OnPrimary)); }, 40,
                            QStringLiteral("Back"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    setBack(m_back);
}

ui::HeaderBar::Look TitleBar::barLook()
{
    // Both sides as wide as the wider one, so the title stays centred.
    Look look;
    look.margins = QMargins(8, 0, 12, 0);
    look.spacing = 8;
    look.actionSpacing = 8;
    look.sides = Look::Sides::Matched;
    look.sideWidth = 40;
    look.titlePx = ui::Theme::Size::Subtitle;
    look.titleWeight = ui::Theme::Weight::Bold;
    look.plainTitle = true;
    return look;
}

// ---------------------------------------------------------------- ProjectImage

ProjectImage::ProjectImage(const QString &fileName, int radius, bool upperCornersOnly, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_upperOnly(upperCornersOnly)
{
    setObjectName(QStringLiteral("projectImage"));
    m_spin.setInterval(60);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees at 60 ms make one turn in about 0.72 s; the remainder keeps
        // the angle below 360.
        m_angle = (m_angle + 30) % 360;
        update();
    });
    setFileName(fileName);
}

void ProjectImage::setFileName(const QString &fileName)
{
    // A blank name gives an empty URL, which leaves the widget in the placeholder state without
    // asking the cache.
    const QUrl url = fileName.trimmed().isEmpty() ? QUrl() : Settings::instance().mediaUrl(mediaFolder(), fileName);
    // A picture that is loading, loaded or failed is left as it is, so binding the same name again
    // does not repeat a failed request. The placeholder state passes, which lets the first call
    // from the constructor through.
    if (url == m_url && m_state != State::Placeholder)
        return; // the same picture (a card bound again to its own row)
    // A recycled card: the previous row's picture goes at once.
    m_spin.stop();
    m_image = QImage();
    m_url = url;
    m_state = State::Placeholder;
    if (!m_url.isEmpty())
        start();
    update();
}

ProjectImage::~ProjectImage() = default;

void ProjectImage::clearCache() { ui::ImageCache::instance().clearAll(); }

void ProjectImage::start()
{
    // Shown at once when this run has it; from the disk or the server it comes
    // a moment later (read and decoded beside the window).
    ui::ImageCache &cache = ui::ImageCache::instance();
    // A hit needs no repaint here: setFileName() calls update() after start() returns.
    const QImage hit = cache.inMemory(m_url);
    if (!hit.isNull()) {
        m_image = hit;
        m_state = State::Loaded;
        return;
    }
    m_state = State::Loading;
    m_spin.start();
    // The URL is captured by value, as m_url may have changed by the time the answer comes.
    // Without the comparison, a late picture of the previous row would land on this card.
    cache.fetch(m_url, this, [this, url = m_url](const QImage &image) {
        if (url != m_url)
            return; // the card shows another row now
        if (image.isNull())
            qCInfo(lcProjectImage) << "project picture not available";
        finished(!image.isNull(), image);
    });
}

void ProjectImage::finished(bool ok, const QImage &image)
{
    m_spin.stop();
    m_state = ok ? State::Loaded : State::Failed;
    m_image = image;
    update();
}

void ProjectImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    QPainterPath clip;
    if (m_upperOnly) {
        // The path goes up from the square lower left corner and rounds the two upper corners with
        // arcs in boxes of twice the radius. The sweep of -90 runs clockwise: from 180 (left) to
        // 90 (top), then from 90 to 0 (right).
        const qreal d = m_radius * 2.0;
        clip.moveTo(r.left(), r.bottom());
        clip.lineTo(r.left(), r.top() + m_radius);
        clip.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
        clip.lineTo(r.right() - m_radius, r.top());
        clip.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
        clip.lineTo(r.right(), r.bottom());
        clip.closeSubpath();
    } else {
        clip.addRoundedRect(r, m_radius, m_radius);
    }
    p.setClipPath(clip);

    switch (m_state) {
    case State::Placeholder:
        art::drawProjectPlaceholder(p, r);
        break;
    case State::Failed:
        art::drawImageError(p, r);
        break;
    case State::Loading: {
        p.fillRect(r, ui::Theme::color(ui::Role::ProjectPictureLoading));
        // The ring takes a third of the shorter side, at most 28 pixels: a shorter side of 60
        // gives 20.
        const qreal s = qMin<qreal>(28, qMin(r.width(), r.height()) / 3);
        const QRectF ring(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        p.setPen(QPen(ui::Theme::color(ui::Role::ProjectPictureLoadingRing), 3));
        p.drawEllipse(ring);
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated angle
        // makes the 100 degree arc turn clockwise.
        p.drawArc(ring, -m_angle * 16, 100 * 16);
        break;
    }
    case State::Loaded: {
        // Crop to fill.
        const QSizeF img = m_image.size();
        // The larger ratio makes the picture cover both sides, and the excess is cut equally at
        // both ends. A 400 by 400 picture in a 160 by 80 widget has a scale of 0.4 and a source of
        // 400 by 200, starting at y = 100.
        const qreal scale = qMax(r.width() / img.width(), r.height() / img.height());
        const QSizeF src(r.width() / scale, r.height() / scale);
        const QRectF source((img.width() - src.width()) / 2, (img.height() - src.height()) / 2, src.width(), src.height());
        p.drawImage(r, m_image, source);
        break;
    }
    }
}

// ---------------------------------------------------------------- ClampedText

ClampedText::ClampedText(const QString &text, int pixelSize, int weight, const QColor &color, int maxLines,
                         Qt::Alignment align, QWidget *parent)
    : QLabel(text, parent), m_maxLines(qMax(1, maxLines)), m_align(align)
{
    ui::makePlain(this);
    QFont f(ui::appFontFamily());
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
    // The width is left to the layout: a long text does not push its parent wider, it is wrapped
    // and cut instead.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QStringList ClampedText::lines(int width) const
{
    const QString t = text();
    const QFont f = font();
    // A matching entry moves to the front, so the one dropped from a full list is the one used
    // longest ago. At most three are kept.
    for (int i = 0; i < m_laid.size(); ++i) {
        const Laid &l = m_laid.at(i);
        if (l.width == width && l.text == t && l.font == f) {
            if (i > 0)
                m_laid.move(i, 0);
            return m_laid.first().lines;
        }
    }
    if (m_laid.size() >= 3)
        m_laid.removeLast();
    m_laid.prepend({t, f, width, layOut(width)});
    return m_laid.first().lines;
}

QStringList ClampedText::layOut(int width) const
{
    QStringList out;
    if (width <= 0 || text().isEmpty())
        return out;
    const QFontMetrics fm(font());
    QTextLayout layout(text(), font());
    layout.beginLayout();
    int consumed = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text, not just what fits, so that
        // elidedText() has something to cut. With a limit of 2, the first line is taken as laid
        // out and the second gets the rest. The constructor keeps the limit at 1 or more, so the
        // index here is not negative.
        if (out.size() == m_maxLines - 1) {
            out << fm.elidedText(text().mid(line.textStart()).simplified(), Qt::ElideRight, width);
            consumed = int(text().size());
            break;
        }
        out << text().mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    Q_UNUSED(consumed);
    return out;
}

int ClampedText::heightForWidth(int width) const
{
    // An empty text still takes the height of one line.
    const int n = qMax<qsizetype>(1, lines(width).size());
    return n * QFontMetrics(font()).lineSpacing();
}

QSize ClampedText::sizeHint() const
{
    // With no width yet, the height is worked out for the whole text side by side.
    const int w = width() > 0 ? width() : QFontMetrics(font()).horizontalAdvance(text());
    return {QFontMetrics(font()).horizontalAdvance(text()), heightForWidth(w)};
}

QSize ClampedText::minimumSizeHint() const { return {0, QFontMetrics(font()).lineSpacing()}; }

void ClampedText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int lh = QFontMetrics(font()).lineSpacing();
    int y = 0;
    for (const QString &l : lines(width())) {
        p.drawText(QRect(0, y, width(), lh), int(m_align | Qt::AlignVCenter), l);
        y += lh;
    }
}

} // namespace orvane::projects

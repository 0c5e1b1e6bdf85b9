/*
 * Loads one content page by its number and shows its HTML as formatted text. CmsPageHtml holds a
 * stack that starts on the busy animation; the first show event sends the request, and the answer
 * switches the stack either to the SafeHtmlView or to a failure panel, whose Retry returns to the
 * animation and sends again. SafeHtmlView checks the page's length, strips scripts and event
 * handlers and gives the rest to Qt's text document, which comes back through loadResource for the
 * resources it names. The decoded pictures of one page share one byte budget.
 */
#include "CmsPageHtml.h"

#include "SigninRecords.h"
#include "Widgets.h"
#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/OutsidePicture.h"
#include "ui/RequestRoad.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QImage>
#include <QPushButton>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcSigninUi)

namespace orvane::signin {

SafeHtmlView::SafeHtmlView(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("SafeHtmlView"));
    // With both switches off the browser follows no link by itself and just emits anchorClicked,
    // which the handler below passes to SystemOpener.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    document()->setDocumentMargin(20);
    ui::setLook(this, ui::Look(QStringLiteral("QTextBrowser"))
                          .fill(ui::Role::Surface)
                          .ink(ui::Role::Ink)
                          .font(ui::Theme::Size::Medium));
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        if (!ui::SystemOpener::open(url))
            qCInfo(lcSigninUi) << "link refused";
    });
}

bool SafeHtmlView::showHtml(const QString &html)
{
    // A page of exactly 4,194,304 characters still passes. A longer one returns before setHtml, so
    // whatever the view showed before stays in place.
    if (html.size() > pageBudget) {
        qCInfo(lcSigninUi) << "a content page above the page budget is not shown";
        return false;
    }
    // Must come before setHtml: from that call on loadResource charges the new page's pictures,
    // and bytes left over from the previous page would shrink their share.
    m_pictureBytes = 0;
    setHtml(stripActiveContent(html));
    return true;
}

QVariant SafeHtmlView::refuse(int type)
{
    ++m_refused;
    if (type == QTextDocument::ImageResource) {
        QImage nothing(1, 1, QImage::Format_ARGB32_Premultiplied);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    if (type == QTextDocument::StyleSheetResource)
        return QString();
    return QByteArray();
}

// Each check ends in refuse() when it fails: first kind and scheme, then the base64 header, then
// the decoding under a pixel limit, last the real decoded size. Only a picture that passes them
// all is charged to the budget.
QVariant SafeHtmlView::loadResource(int type, const QUrl &name)
{
    // Pictures written into the page itself are the only thing drawn.
    if (type != QTextDocument::ImageResource || name.scheme() != QLatin1String("data"))
        return refuse(type);
    const QString text = name.toString(QUrl::FullyEncoded);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // indexOf gives -1 without a comma. The part before the comma must end in ";base64", as in
    // "data:image/png;base64", so data written as plain percent-encoded text is refused.
    if (comma <= 0 || !text.left(comma).endsWith(QLatin1String(";base64")))
        return refuse(type);
    // Raster pictures only (an SVG would draw the files it names), judged by
    // the size they claim before anything is decoded: a few compressed bytes
    // can claim a picture of gigabytes.
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromPercentEncoding(text.mid(comma + 1).toLatin1()));
    // The remaining bytes become a pixel limit at 4 bytes a pixel. With the default budget
    // untouched, 50331648 bytes allow 12582912 pixels, unless OutsidePicture::maxPixels is lower.
    const qint64 left = m_pictureBudget - m_pictureBytes;
    QString why;
    const QImage img = ui::OutsidePicture::decode(bytes, {}, qMin(ui::OutsidePicture::maxPixels, left / 4), &why);
    // The size is checked again after decoding because a format with more than 4 bytes a pixel can
    // pass the pixel limit and still exceed the bytes left.
    if (img.isNull() || m_pictureBytes + img.sizeInBytes() > m_pictureBudget) {
        qCInfo(lcSigninUi).noquote() << "a picture of a content page is not drawn:" << (img.isNull() ? why : QStringLiteral("above its budget"));
        return refuse(type);
    }
    m_pictureBytes += img.sizeInBytes();
    return img;
}

QString SafeHtmlView::stripActiveContent(const QString &html)
{
    // The order of the alternatives matters: a whole block goes first, up to its nearest closing
    // tag and across line breaks. Only an opening tag with no closing tag after it falls to the
    // second one, which removes just the tag.
    static const QRegularExpression script(QStringLiteral("<script\\b[^>]*>.*?</script\\s*>|<script\\b[^>]*/?>"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Takes the value in double quotes, single quotes or none: <a onclick="go()" href="x"> becomes
    // <a href="x">.
    static const QRegularExpression handlers(QStringLiteral("\\son[a-z]+\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    out.remove(script);
    out.remove(handlers);
    return out;
}

// Any number other than "1" and "4" gets the privacy title, which is how "3" is served.
QString CmsPageHtml::titleFor(const QString &cmsId)
{
    if (cmsId == QLatin1String("1"))
        return QStringLiteral("About Us");
    if (cmsId == QLatin1String("4"))
        return QStringLiteral("Terms & Conditions");
    return QStringLiteral("Privacy Policy");
}

CmsPageHtml::CmsPageHtml(const QString &cmsId, const QString &openedFrom, QWidget *parent)
    : QWidget(parent), m_cmsId(cmsId)
{
    setObjectName(QStringLiteral("CmsPageHtml"));
    auto *lay = whitePage(this);
    const bool fromSideMenu = openedFrom == QLatin1String("SideMenu");
    m_bar = new BlackAppBar(titleFor(cmsId), !fromSideMenu, 17, this);
    connect(m_bar, &BlackAppBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    lay->addWidget(m_bar);

    m_body = new QStackedWidget(this);
    auto *waiting = new QWidget(m_body);
    auto *wl = new QVBoxLayout(waiting);
    auto *anim = new ui::BusyAnimation(false, waiting);
    anim->setFixedSize(100, 100);
    wl->addWidget(anim, 0, Qt::AlignCenter);
    // Added first, so it is the page shown at the start and has index 0, which the Retry handler
    // relies on.
    m_body->addWidget(waiting);
    m_view = new SafeHtmlView(m_body);
    m_view->setAccessibleName(titleFor(cmsId));
    m_body->addWidget(m_view);
    lay->addWidget(m_body, 1);
    lay->addSpacing(10);
}

QString CmsPageHtml::title() const { return m_bar->title(); }

void CmsPageHtml::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Later show events, such as coming back to the page, do not load it again. Retry calls
    // fetch() directly and so is not held back by this flag.
    if (!m_fetched) {
        m_fetched = true;
        fetch();
    }
}

void CmsPageHtml::fetch()
{
    const FormFields fields{{QStringLiteral("cms_id"), m_cmsId}};
    ui::RequestRoad::post(this, kCmsDetails, fields, ui::RoadOptions::quiet(),
                                                 [this](const ResponseGetCmsDetails &answer) {
                                                     // The empty list is tested first because first() may
                                                     // not be called on one; the content is dereferenced
                                                     // below only after this test.
                                                     if (answer.cms_details.isEmpty() || !answer.cms_details.first().page_content) {
                                                         showFailure(QStringLiteral("The page has no content."));
                                                         return;
                                                     }
                                                     if (!m_view->showHtml(*answer.cms_details.first().page_content)) {
                                                         showFailure(QStringLiteral("The page is too large to show."));
                                                         return;
                                                     }
                                                     // Keeps the HTML as it was received, not the
                                                     // stripped text the view shows. It is set only once
                                                     // the view has accepted the page, so html() and
                                                     // isLoaded() change together.
                                                     m_html = *answer.cms_details.first().page_content;
                                                     m_loaded = true;
                                                     m_body->setCurrentWidget(m_view);
                                                 },
                                                 [this](const ui::RoadFailure &f) { showFailure(ui::RequestRoad::failureText(f)); });
}

// The panel stays in the stack after a Retry, so its existence alone does not mean that it is
// showing.
bool CmsPageHtml::failureShown() const { return m_failure && m_body->currentWidget() == m_failure; }

void CmsPageHtml::showFailure(const QString &why)
{
    // Retry instead of an animation that would never end.
    if (!m_failure) {
        // Filled in by loadFailurePanel through the pointer. The panel is built and connected
        // once; later failures replace just its detail text, so one click sends one request.
        QPushButton *retry = nullptr;
        m_failure = ui::loadFailurePanel(QStringLiteral("The page could not be loaded."), m_body, &retry);
        m_body->addWidget(m_failure);
        connect(retry, &QPushButton::clicked, this, [this] {
            m_body->setCurrentIndex(0);
            fetch();
        });
    }
    ui::setLoadFailureDetail(m_failure, why);
    m_body->setCurrentWidget(m_failure);
}

} // namespace orvane::signin

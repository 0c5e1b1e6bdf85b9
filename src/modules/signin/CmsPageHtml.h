#pragma once

#include <QTextBrowser>
#include <QWidget>

class QStackedWidget;

namespace orvane::signin {

class BlackAppBar;

// Shows server HTML as formatted text and nothing more: no resource is fetched
// from anywhere or read from this computer (only pictures embedded as data:
// addresses are drawn, within a budget), nothing runs, and a click on a link
// goes to the system opener, which lets only http(s) addresses through.
//
// A refused resource is answered with something empty but not null (a 1 x 1
// transparent picture, an empty style sheet): a null answer would let Qt's
// text document look for the resource itself, and it reads local files.
class SafeHtmlView : public QTextBrowser {
    Q_OBJECT
public:
    // The largest page shown, in characters, and what its pictures may take
    // decoded, in bytes, all together.
    static constexpr qsizetype pageBudget = 4 * 1024 * 1024;
    static constexpr qint64 defaultPictureBudget = 48LL * 1024 * 1024;

    explicit SafeHtmlView(QWidget *parent = nullptr);
    // Shows `html` without its active content; false (and nothing shown) when
    // the page is above the page budget. The picture budget starts afresh.
    bool showHtml(const QString &html);
    QVariant loadResource(int type, const QUrl &name) override;
    // How many resources the HTML asked for that were refused (every one but
    // the data: pictures within the budget).
    int refusedResources() const { return m_refused; }
    // What the pictures drawn take decoded, in bytes.
    qint64 pictureBytes() const { return m_pictureBytes; }
    void setPictureBudget(qint64 bytes) { m_pictureBudget = bytes; }

    // Removes what could only ever be code: <script> blocks and event-handler attributes.
    static QString stripActiveContent(const QString &html);

private:
    QVariant refuse(int type);
    int m_refused = 0;
    qint64 m_pictureBytes = 0;
    qint64 m_pictureBudget = defaultPictureBudget;
};

// One of the service's content pages ("About Us", terms, privacy policy),
// fetched by its number and shown as formatted text.
class CmsPageHtml : public QWidget {
    Q_OBJECT
public:
    // cmsId "1", "3" or "4"; openedFrom "SideMenu" hides the back arrow.
    CmsPageHtml(const QString &cmsId, const QString &openedFrom, QWidget *parent = nullptr);

    static QString titleFor(const QString &cmsId);
    QString title() const;
    bool isLoaded() const { return m_loaded; }
    QString html() const { return m_html; }
    SafeHtmlView *view() const { return m_view; }
    BlackAppBar *appBar() const { return m_bar; }
    // The page could not be loaded: its failure panel with Retry shows.
    bool failureShown() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void fetch();
    void showFailure(const QString &why);
    QString m_cmsId;
    BlackAppBar *m_bar;
    QStackedWidget *m_body;
    SafeHtmlView *m_view;
    QWidget *m_failure = nullptr; // made at the first failure
    QString m_html;
    bool m_loaded = false;
    bool m_fetched = false;
};

} // namespace orvane::signin

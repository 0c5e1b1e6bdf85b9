#pragma once

#include <QTextBrowser>
#include <QWidget>

class QStackedWidget;

namespace orvane::signin {

class BlackAppBar;

// Shows server HTML as formatted text and nothing more: no resource is fetched
// from anywhere (only pictures embedded as data: addresses are drawn), nothing
// runs, and a click on a link goes to the system opener, which lets only
// http(s) addresses through.
class SafeHtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit SafeHtmlView(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
    // How many resources the HTML asked for (all refused unless data:).
    int refusedResources() const { return m_refused; }

    // Removes what could only ever be code: <script> blocks and event-handler attributes.
    static QString stripActiveContent(const QString &html);

private:
    int m_refused = 0;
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

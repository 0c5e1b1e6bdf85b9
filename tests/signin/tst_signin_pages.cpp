// The pages around sign-in: the service's content pages and the request-access form.

#include "TestMain.h"
#include "TestSupport.h"

#include "modules/signin/CmsPageHtml.h"
#include "modules/signin/SigninRecords.h"
#include "modules/signin/RequestAccessForm.h"
#include "modules/signin/TutorialScreen.h"
#include "modules/signin/Widgets.h"
#include "ui/Alerts.h"
#include "ui/BusyAnimation.h"
#include "ui/CustomLoading.h"
#include "ui/Navigator.h"
#include "ui/Seams.h"

#include <QBuffer>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace orvane::signin { void registerModule(); }

using namespace orvane;
using namespace orvane::testing;
using orvane::signin::CmsPageHtml;
using orvane::signin::RequestAccessForm;

namespace {

// The answer is an envelope with error_code "0" and a one-entry cms_details list. Only
// page_content varies: page_title stays "About Us" whatever page is asked for, so a test that sees
// another title knows it did not come from this answer.
FakeBackend::Reply cmsAnswer(const QString &html)
{
    QJsonObject detail{{"cms_val_id", "7"}, {"cms_id", "1"}, {"page_title", "About Us"}, {"page_content", html}, {"lang_id", "1"}};
    QJsonObject response{{"error_code", "0"}, {"msg", "ok"}, {"cms_details", QJsonArray{detail}}};
    return FakeBackend::json(QJsonDocument(QJsonObject{{"Response", response}}).toJson(QJsonDocument::Compact));
}

// Clicks the link whose visible text is `text`, as a person would.
bool clickLink(QTextBrowser *view, const QString &text)
{
    // True means only that the text was found and clicked, not that a link was followed. Tests of
    // refused links therefore have to look at openedUrls as well.
    const QTextCursor found = view->document()->find(text);
    if (found.isNull())
        return false;
    QTextCursor middle(view->document());
    // Aim at the middle of the found text, because a click on its edge could fall beside the link.
    // For "Our site", eight characters starting at position s, this is s + 4.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    view->ensureCursorVisible();
    // cursorRect() answers in viewport coordinates, which is why the click goes to the viewport
    // and not to the view itself.
    const QPoint at = view->cursorRect(middle).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Ticks or unticks a check box with a click on its caption.
void tick(QCheckBox *box)
{
    // The point is worked out from the height alone: a box 20 pixels high is clicked at (12, 10).
    // The middle of the widget would not do, since a check box stretched wider than its caption
    // ignores clicks on the empty part.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2 + 2, box->height() / 2));
}

} // namespace

// Drives the content pages and the request-access form through one shared harness, with a fake
// backend in place of the service. A test usually registers the backend's answer, opens a page
// through openCms() or openForm(), acts on it with simulated clicks or keys, and then checks both
// the widgets and the requests the backend recorded. Links handed to the system opener land in
// openedUrls instead of leaving the program. QtTest calls init() before each test and each data
// row, so rows must not rely on what an earlier one left behind.
class TstSigninPages : public QObject {
    Q_OBJECT

private:
    // Lives from initTestCase() to cleanupTestCase(); init() resets it between tests but does not
    // replace it.
    std::unique_ptr<ScreenHarness> h;
    // Filled by the handler set in initTestCase(), in the order the links were opened, and emptied
    // before each test.
    QList<QUrl> openedUrls;

    // Register the answer for ws-cms-details before calling this: the page asks for its content
    // without any further prompting.
    CmsPageHtml *openCms(const QString &id, const QString &from)
    {
        auto *page = new CmsPageHtml(id, from);
        h->show(page);
        return page;
    }

    // The tutorial screen goes in first so that the form has a page beneath it.
    // validRequestThanksAndCloses() depends on this when it checks where closing the form leads.
    RequestAccessForm *openForm()
    {
        h->show(new signin::TutorialScreen);
        auto *form = new RequestAccessForm;
        h->show(form);
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        signin::registerModule();
        // Returning true reports the address as opened, so the code under test carries on as it
        // would with a real browser. The lambda captures this, so it must not outlive the test
        // object.
        ui::SystemOpener::setHandler([this](const QUrl &url) {
            openedUrls << url;
            return true;
        });
    }
    void init()
    {
        // Several tests expect an exact number of requests, or none at all, which holds only if
        // the reset also drops what the previous test recorded.
        h->reset();
        openedUrls.clear();
    }
    void cleanupTestCase()
    {
        // Takes away the lambda that points at this object before the harness is torn down.
        ui::SystemOpener::setHandler({});
        h.reset();
    }

    void contentPageTitles_data()
    {
        QTest::addColumn<QString>("cmsId");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("back");
        // Ids 1 and 4 have titles of their own; 3 and any other id, here 2, give "Privacy Policy".
        // The back button depends on where the page was opened from: "SideMenu" is the one origin
        // here without it.
        QTest::newRow("about us in the side menu") << "1" << "SideMenu" << "About Us" << false;
        QTest::newRow("privacy policy from sign-in") << "3" << "Home" << "Privacy Policy" << true;
        QTest::newRow("terms from sign-in") << "4" << "Home" << "Terms & Conditions" << true;
        QTest::newRow("any other id") << "2" << "Home" << "Privacy Policy" << true;
    }

    void contentPageTitles()
    {
        QFETCH(QString, cmsId);
        QFETCH(QString, from);
        QFETCH(QString, title);
        QFETCH(bool, back);
        // Every row is served the page_title "About Us", so the rows expecting another title show
        // that the page picks its title by id and not from the answer.
        h->backend().on(QStringLiteral("ws-cms-details"), cmsAnswer(QStringLiteral("<h1>Who we are</h1><p>Builders of tools.</p>")));
        CmsPageHtml *page = openCms(cmsId, from);
        QCOMPARE(page->title(), title);
        QVERIFY(showsText(page, title));
        QCOMPARE(bool(page->findChild<QWidget *>(QStringLiteral("backButton"))), back);
        QVERIFY(h->backend().waitFor(QStringLiteral("ws-cms-details")));
        const auto req = h->backend().last(QStringLiteral("ws-cms-details"));
        // The whole list of names is compared, so a field added to the request fails here as
        // surely as a missing one.
        QCOMPARE(req.fields.keys(), QStringList({"cms_id", "device_details", "device_type"}));
        QCOMPARE(req.field("cms_id"), cmsId);
        // A request that has reached the backend says nothing about its answer having been
        // handled, hence the second wait.
        QVERIFY(waitUntil([&] { return page->isLoaded(); }));
        QVERIFY(page->view()->isVisible());
        QVERIFY(page->view()->toPlainText().contains(QStringLiteral("Who we are")));
        QVERIFY(page->view()->toPlainText().contains(QStringLiteral("Builders of tools.")));
    }

    void contentPageWithoutContentOffersRetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Failure comes in at different levels: a refusal by error_code with HTTP status 200, a
        // success code with nothing usable in it, an HTTP error, and a body that is not JSON. All
        // of them must end in the same panel.
        QTest::newRow("refused") << 200 << QByteArray("{\"Response\":{\"error_code\":\"1\",\"msg\":\"No page\",\"cms_details\":[]}}");
        QTest::newRow("empty list") << 200 << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"cms_details\":[]}}");
        // Here the list does have an entry, but the entry lacks page_content, so checking the list
        // for emptiness alone would not catch it.
        QTest::newRow("no content") << 200 << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\",\"cms_details\":[{\"cms_id\":\"1\"}]}}");
        QTest::newRow("list missing") << 200 << QByteArray("{\"Response\":{\"error_code\":\"0\",\"msg\":\"ok\"}}");
        QTest::newRow("server error") << 500 << QByteArray("oops");
        QTest::newRow("unreadable") << 200 << QByteArray("<html>");
    }

    // Nothing to show: the failure panel with Retry, not an endless animation.
    void contentPageWithoutContentOffersRetry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        h->backend().on(QStringLiteral("ws-cms-details"), FakeBackend::json(body, status));
        CmsPageHtml *page = openCms(QStringLiteral("1"), QStringLiteral("SideMenu"));
        QVERIFY(h->backend().waitFor(QStringLiteral("ws-cms-details")));
        QVERIFY(waitUntil([&] { return page->failureShown(); }));
        QVERIFY(!page->isLoaded());
        QVERIFY(!page->view()->isVisible());
        // The animation has to exist as well as be hidden; without the pointer check a page that
        // had none would crash the test instead of failing it.
        auto *busy = page->findChild<ui::BusyAnimation *>();
        QVERIFY(busy && !busy->isVisible());
        QVERIFY(noAlertOpen());
        // One request at this point means the page does not try again by itself; the next one must
        // come from the Retry button.
        QCOMPARE(h->backend().count(QStringLiteral("ws-cms-details")), 1);
        // The good answer has to be in place before the click, or Retry would meet the same
        // failure again.
        h->backend().on(QStringLiteral("ws-cms-details"),
                        FakeBackend::envelope("0", "ok", "\"cms_details\":[{\"page_content\":\"<p>Orvane</p>\"}]"));
        QVERIFY(clickButton(page, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return page->isLoaded(); }));
        QVERIFY(page->view()->isVisible());
    }

    void serverHtmlLoadsNothingAndRunsNothing()
    {
        // The picture and the style sheet are addressed to the fake backend itself, so any attempt
        // to fetch them would show up in its list of requests.
        const QString base = h->backend().baseUrl();
        FakeBackend::Reply tracked;
        tracked.body = "x";
        h->backend().onPath(QStringLiteral("/track.png"), tracked);
        h->backend().onPath(QStringLiteral("/style.css"), tracked);
        const QString html = QStringLiteral(
                                 "<html><head><link rel=\"stylesheet\" href=\"%1/style.css\"></head><body>"
                                 "<h2 onclick=\"steal()\">About Orvane</h2>"
                                 "<p>Before <img src=\"%1/track.png\" width=\"20\" height=\"20\"> after.</p>"
                                 "<script>var secret = 'SCRIPT-RAN'; document.write('SCRIPT-RAN');</script>"
                                 "<p><a href=\"javascript:alert(document.cookie)\">Sneaky link</a></p>"
                                 "<p><a href=\"file:///etc/passwd\">Local file</a></p>"
                                 "<p><a href=\"https://orvane.example/about\">Our site</a></p>"
                                 "</body></html>")
                                 .arg(base);
        h->backend().on(QStringLiteral("ws-cms-details"), cmsAnswer(html));
        CmsPageHtml *page = openCms(QStringLiteral("1"), QStringLiteral("SideMenu"));
        QVERIFY(waitUntil([&] { return page->isLoaded(); }));
        // Lay the page out and draw it: that is when pictures would be fetched.
        page->view()->document()->adjustSize();
        page->grab();
        // A fetch would arrive asynchronously, so give it time to show up before the list is read.
        QTest::qWait(200);
        for (const auto &req : h->backend().requests())
            QVERIFY2(req.operation == QLatin1String("ws-cms-details"), qPrintable(req.path));
        // At least one refusal shows that the view was really asked for an outside resource and
        // turned it down. Without this, the loop above would also pass if nothing had ever been
        // asked for.
        QVERIFY(page->view()->refusedResources() >= 1);
        const QString text = page->view()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("About Orvane")));
        QVERIFY(!text.contains(QStringLiteral("SCRIPT-RAN")));
        // The plain text cannot show attributes, so the onclick handler is looked for in the
        // view's HTML.
        QVERIFY(!page->view()->toHtml().contains(QStringLiteral("steal()")));

        QVERIFY(clickLink(page->view(), QStringLiteral("Sneaky link")));
        QVERIFY(clickLink(page->view(), QStringLiteral("Local file")));
        // Both clicks above did hit their text, so an empty list means the javascript: and file:
        // addresses were dropped. Compare before the https link is clicked, because that one is
        // expected to be recorded.
        QCOMPARE(openedUrls, QList<QUrl>());
        QVERIFY(clickLink(page->view(), QStringLiteral("Our site")));
        QCOMPARE(openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://orvane.example/about"))});
        // The page itself never navigates anywhere.
        QVERIFY(page->view()->toPlainText().contains(QStringLiteral("About Orvane")));
        // QTextBrowser changes its source when it follows a link, so a source that is still empty
        // shows the link was only handed to the system opener.
        QCOMPARE(page->view()->source(), QUrl());
    }

    void embeddedPicturesAreDrawn()
    {
        // A 1x1 PNG written into the page is the one kind of picture shown.
        const QByteArray png = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
        signin::SafeHtmlView view;
        // loadResource() is called directly, so no page, layout or backend is involved.
        const QVariant data = view.loadResource(QTextDocument::ImageResource,
                                                QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())));
        QVERIFY(!data.value<QImage>().isNull());
        // A refusal is an answer, never "nothing": on nothing Qt would fetch the resource itself.
        const QVariant picture = view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://orvane.example/p.png")));
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.value<QImage>().size(), QSize(1, 1));
        QCOMPARE(qAlpha(picture.value<QImage>().pixel(0, 0)), 0);
        const QVariant sheet = view.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("style.css")));
        QVERIFY(!sheet.isNull());
        QCOMPARE(sheet.toString(), QString());
    }

    // A page that names pictures on this computer (by file: address, absolute
    // path or relative name) and a data: picture claiming a giant size: nothing
    // local is drawn or read, and the pictures stay within the page's budget.
    void contentPagesReadNothingLocal()
    {
        QTemporaryDir dir;
        // The colours tell the sources apart in the grabbed image: red exists only in the file on
        // disk, green only in the picture embedded in the page.
        QImage red(120, 120, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString local = dir.filePath(QStringLiteral("secret.png"));
        QVERIFY(red.save(local));
        QImage green(40, 40, QImage::Format_RGB32);
        green.fill(Qt::green);
        QByteArray greenPng;
        QBuffer buf(&greenPng);
        buf.open(QIODevice::WriteOnly);
        QVERIFY(green.save(&buf, "PNG"));
        // A few bytes that announce a 30000 x 30000 picture (3.6 GB decoded).
        const QByteArray giant = QByteArray("P6\n30000 30000\n255\n") + QByteArray(64, 'x');
        // An SVG written into the page that draws the local picture by its path.
        const QByteArray svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                                              "width=\"120\" height=\"120\"><image xlink:href=\"%1\" width=\"120\" height=\"120\"/></svg>")
                                   .arg(local).toUtf8();
        // The markers are not in page order: %5, the SVG, comes before %4, the green picture. All
        // values are passed to one arg() call, which replaces them in a single pass, so a percent
        // sign inside the file address is not taken for a marker.
        const QString html = QStringLiteral("<p>Before</p>"
                                            "<p><img src=\"%1\"></p><p><img src=\"%2\"></p><p><img src=\"secret.png\"></p>"
                                            "<p><img src=\"data:image/x-portable-pixmap;base64,%3\"></p>"
                                            "<p><img src=\"data:image/svg+xml;base64,%5\"></p>"
                                            "<p><img src=\"data:image/png;base64,%4\"></p><p>After</p>")
                                 .arg(QUrl::fromLocalFile(local).toString(), local, QString::fromLatin1(giant.toBase64()),
                                      QString::fromLatin1(greenPng.toBase64()), QString::fromLatin1(svg.toBase64()));
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path()); // where a relative name would be looked for
        h->backend().on(QStringLiteral("ws-cms-details"), cmsAnswer(html));
        CmsPageHtml *page = openCms(QStringLiteral("1"), QStringLiteral("SideMenu"));
        QVERIFY(waitUntil([&] { return page->isLoaded(); }));
        page->view()->document()->adjustSize();
        const QImage shot = page->view()->viewport()->grab().toImage();
        // The directory stays changed until the page has been drawn, since a picture may be asked
        // for as late as layout or painting. It belongs to the whole process, so it must be put
        // back for later tests.
        QDir::setCurrent(previous);
        screenshot(page->window(), QStringLiteral("cms-nothing-local"));
        bool anyRed = false, anyGreen = false;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The limits leave room for small colour shifts in drawing. Pure red (255, 0, 0)
                // counts, while a white background (255, 255, 255) does not, because its green and
                // blue are too high.
                anyRed = anyRed || (c.red() > 200 && c.green() < 60 && c.blue() < 60);
                anyGreen = anyGreen || (c.green() > 200 && c.red() < 60 && c.blue() < 60);
            }
        QVERIFY2(!anyRed, "a picture from this computer was drawn");
        QVERIFY(anyGreen); // the picture written into the page is drawn
        QVERIFY(page->view()->toPlainText().contains(QStringLiteral("After")));
        // The five are the file: address, the absolute path, the relative name, the giant picture
        // and the SVG. The green PNG is not among them.
        QCOMPARE(page->view()->refusedResources(), 5);
        // Only the green picture is charged to the budget: 40 x 40 pixels at 4 bytes each, 6400
        // bytes.
        QCOMPARE(page->view()->pictureBytes(), green.sizeInBytes());
    }

    // Pictures written into a page are decoded while the page's budget lasts;
    // the one that would pass it (by the size it claims) is not decoded at all.
    void pictureBudget_data()
    {
        QTest::addColumn<QList<int>>("sides"); // square pictures, in page order
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QList<bool>>("drawn");
        // 40000 bytes: the decoded size at 4 bytes per pixel, not the much smaller size of the
        // PNG.
        const qint64 square100 = 100 * 100 * 4;
        QTest::newRow("all within") << QList<int>{100, 100} << 3 * square100 << QList<bool>{true, true};
        // With a budget of 100000, two squares take 80000 and the third would make 120000, so it
        // is refused. The 10 x 10 picture needs only 400 and still fits, which shows that a
        // refusal uses up nothing and does not stop later pictures.
        QTest::newRow("third passes it") << QList<int>{100, 100, 100, 10} << qint64(2.5 * square100) << QList<bool>{true, true, false, true};
        QTest::newRow("exactly the budget") << QList<int>{100} << square100 << QList<bool>{true};
        // 101 x 101 x 4 is 40804, just over the 40000 allowed, while the row above shows that
        // reaching the budget exactly is accepted.
        QTest::newRow("one too large") << QList<int>{101} << square100 << QList<bool>{false};
    }
    void pictureBudget()
    {
        QFETCH(QList<int>, sides);
        QFETCH(qint64, budget);
        QFETCH(QList<bool>, drawn);
        signin::SafeHtmlView view;
        view.setPictureBudget(budget);
        qint64 expected = 0;
        for (int i = 0; i < sides.size(); ++i) {
            QImage img(sides[i], sides[i], QImage::Format_ARGB32);
            // Without the changing alpha (255, 254, 253 and so on) squares of equal size would
            // encode to the same bytes and so to the same data: address.
            img.fill(QColor(0, 0, 255, 255 - i)); // each picture its own, as its own address
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            QVERIFY(img.save(&buf, "PNG"));
            const QVariant got = view.loadResource(QTextDocument::ImageResource,
                                                   QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())));
            QVERIFY(!got.isNull());
            QCOMPARE(got.value<QImage>().size() == img.size(), drawn[i]);
            if (drawn[i])
                expected += got.value<QImage>().sizeInBytes();
        }
        // For the row with four pictures this is 40000 + 40000 + 400 = 80400; the refused third
        // adds nothing.
        QCOMPARE(view.pictureBytes(), expected);
        QVERIFY(view.pictureBytes() <= budget);
    }

    void pageAboveTheBudgetIsNotShown()
    {
        // The tags add 7 characters to a text that already fills the budget, so the page is just
        // over it. Plain ASCII keeps the count the same in characters and in UTF-8 bytes.
        const QString huge = QStringLiteral("<p>") + QString(signin::SafeHtmlView::pageBudget, QLatin1Char('a')) + QStringLiteral("</p>");
        h->backend().on(QStringLiteral("ws-cms-details"), cmsAnswer(huge));
        CmsPageHtml *page = openCms(QStringLiteral("1"), QStringLiteral("SideMenu"));
        QVERIFY(waitUntil([&] { return page->failureShown(); }));
        QVERIFY(!page->isLoaded());
        QVERIFY(showsText(page, QStringLiteral("The page is too large to show.")));
        // An empty QTextDocument still counts one character, its closing paragraph separator, so 1
        // means that no part of the page was put in.
        QCOMPARE(page->view()->document()->characterCount(), 1);
    }

    void signInLinksOpenContentPages_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("cmsId");
        // The link text doubles as the expected page title, so it has to match both the caption on
        // the tutorial screen and the title chosen for that id.
        QTest::newRow("terms") << "Terms & Conditions" << "4";
        QTest::newRow("privacy") << "Privacy Policy" << "3";
    }

    void signInLinksOpenContentPages()
    {
        QFETCH(QString, link);
        QFETCH(QString, cmsId);
        h->backend().on(QStringLiteral("ws-cms-details"), cmsAnswer(QStringLiteral("<p>Text</p>")));
        auto *t = new signin::TutorialScreen;
        h->show(t);
        signin::TextLink *l = nullptr;
        for (auto *c : t->findChildren<signin::TextLink *>())
            if (c->text() == link && c->isVisible())
                l = c;
        QVERIFY(l);
        QTest::mouseClick(l, Qt::LeftButton);
        auto *page = qobject_cast<CmsPageHtml *>(ui::Navigator::instance().current());
        QVERIFY(page);
        QCOMPARE(page->title(), link);
        QVERIFY(h->backend().waitFor(QStringLiteral("ws-cms-details")));
        QCOMPARE(h->backend().last(QStringLiteral("ws-cms-details")).field("cms_id"), cmsId);
        QTest::mouseClick(page->findChild<QAbstractButton *>(QStringLiteral("backButton")), Qt::LeftButton);
        // The pointer is compared, so going back must uncover the same tutorial screen and not
        // build a new one.
        QCOMPARE(ui::Navigator::instance().current(), t);
    }

    void requestWithEverythingEmpty()
    {
        RequestAccessForm *form = openForm();
        QVERIFY(clickButton(form, QStringLiteral("REQUEST ACCESS")));
        QCOMPARE(form->errorOf("Full Name"), QStringLiteral("Please enter Full Name"));
        QCOMPARE(form->errorOf("Mobile No."), QStringLiteral("Please enter mobile number"));
        QCOMPARE(form->errorOf("Email Id"), QStringLiteral("Please enter email"));
        // Unlike the three fields above, this one may be left empty.
        QCOMPARE(form->errorOf("Comany Name"), QString());
        QVERIFY(!ui::CustomLoading::isShowing(form));
        // The thank-you dialog of a valid request comes with a delay, so a quick look would not
        // prove that it stays away. Hence the longer watch than in the other tests.
        QVERIFY(noAlertOpen(1200));
        QCOMPARE(ui::Navigator::instance().current(), form);
        QVERIFY(h->backend().requests().isEmpty());
    }

    void mobileTakesTenDigitsOnly()
    {
        RequestAccessForm *form = openForm();
        QLineEdit *mobile = form->field("Mobile No.");
        mobile->setFocus();
        // The keys hold eleven digits and three other characters. The a, the x and the hyphen are
        // dropped, and so is the final 9, because ten digits are already in. Typing matters here:
        // QLineEdit does not apply a validator to setText().
        QTest::keyClicks(mobile, QStringLiteral("98a76x543-2109"));
        QCOMPARE(mobile->text(), QStringLiteral("9876543210"));
    }

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("mobileError");
        QTest::addColumn<QString>("emailError");
        QTest::newRow("valid") << "9876543210" << "asha@rao.in" << "" << "";
        QTest::newRow("no dot after @") << "9876543210" << "asha@rao" << "" << "Enter valid email";
        QTest::newRow("more after a valid beginning") << "9876543210" << "asha@rao.in@" << "" << "";
        QTest::newRow("nothing before @") << "9876543210" << "@rao.in" << "" << "Enter valid email";
        QTest::newRow("two @") << "9876543210" << "asha@@rao.in" << "" << "Enter valid email";
        QTest::newRow("short number") << "98765" << "asha@rao.in" << "Enter a valid 10-digit number" << "";
    }

    void fieldChecks()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, email);
        QFETCH(QString, mobileError);
        QFETCH(QString, emailError);
        RequestAccessForm *form = openForm();
        form->field("Full Name")->setText(QStringLiteral("Asha"));
        form->field("Mobile No.")->setText(mobile);
        form->field("Email Id")->setText(email);
        QVERIFY(clickButton(form, QStringLiteral("REQUEST ACCESS")));
        QCOMPARE(form->errorOf("Full Name"), QString());
        QCOMPARE(form->errorOf("Mobile No."), mobileError);
        QCOMPARE(form->errorOf("Email Id"), emailError);
        // The loading display must appear exactly when neither field has an error, so each row
        // also checks that a rejected form does not go on.
        QCOMPARE(ui::CustomLoading::isShowing(form), mobileError.isEmpty() && emailError.isEmpty());
        // Rows that pass leave the form in the middle of its submission, so clear what is open
        // before the next row starts.
        closeAllDialogs();
    }

    void companySizeIsOneChoice()
    {
        RequestAccessForm *form = openForm();
        tick(form->sizeBox("1-11"));
        tick(form->sizeBox("12-50"));
        QVERIFY(!form->sizeBox("1-11")->isChecked());
        QVERIFY(form->sizeBox("12-50")->isChecked());
        // chosenSize() gives the id of the size, not its caption: "12-50" is "2".
        QCOMPARE(form->chosenSize(), QStringLiteral("2"));
        // A second click on the chosen box takes the choice back, so having no size at all is a
        // valid state, unlike with radio buttons.
        tick(form->sizeBox("12-50"));
        for (const auto &s : RequestAccessForm::companySizes())
            QVERIFY(!form->sizeBox(s.caption)->isChecked());
        QCOMPARE(form->chosenSize(), QString());
    }

    void featuresKeepTickOrder()
    {
        RequestAccessForm *form = openForm();
        QVERIFY(form->featureBox("Accounting & Invoicing"));
        // Qt takes a single "&" in a caption as a shortcut marker, so it has to be doubled in
        // text(). The lookup by featureBox() still uses the plain caption.
        QCOMPARE(form->featureBox("Accounting & Invoicing")->text().count(QLatin1Char('&')), 2); // shown as one "&"
        tick(form->featureBox("Inventory Management"));
        tick(form->featureBox("Generate Work Orders"));
        tick(form->featureBox("Inventory Management"));
        tick(form->featureBox("Accounting & Invoicing"));
        // Inventory Management was ticked and then unticked, so it leaves no trace. What remains
        // is Generate Work Orders, "9", and then Accounting & Invoicing, "12".
        QCOMPARE(form->chosenFeatures(), QStringList({"9", "12"}));
    }

    void validRequestThanksAndCloses()
    {
        RequestAccessForm *form = openForm();
        // Fetched while the form is still open, to compare with the page shown after Okay.
        auto *tutorial = ui::Navigator::instance().pages().first();
        form->field("Full Name")->setText(QStringLiteral("Asha"));
        form->field("Mobile No.")->setText(QStringLiteral("9876543210"));
        form->field("Email Id")->setText(QStringLiteral("asha@rao.in"));
        QVERIFY(clickButton(form, QStringLiteral("REQUEST ACCESS")));
        QVERIFY(ui::CustomLoading::isShowing(form));
        // Submitting shows the loading display first; the dialog must not appear at once.
        QVERIFY(noAlertOpen(300));
        ui::PlainDialog *d = waitForPlainDialog(3000);
        QVERIFY(d);
        QVERIFY(!ui::CustomLoading::isShowing(form));
        QCOMPARE(d->message(), QStringLiteral("Thank You! \nYou will be notified in the next 48 hrs on your contact information."));
        QCOMPARE(d->buttonTexts(), QStringList{QStringLiteral("Okay")});

        // A tap outside closes only the dialog.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(noAlertOpen());
        QCOMPARE(ui::Navigator::instance().current(), form);
        QCOMPARE(form->field("Full Name")->text(), QStringLiteral("Asha"));

        // The fields kept their text after the tap outside, so the form can be sent again without
        // being filled in anew.
        QVERIFY(clickButton(form, QStringLiteral("REQUEST ACCESS")));
        d = waitForPlainDialog(3000);
        QVERIFY(d);
        QVERIFY(d->press(QStringLiteral("Okay")));
        // Okay closes the form along with the dialog, which uncovers the tutorial screen that
        // openForm() put beneath it.
        QCOMPARE(ui::Navigator::instance().current(), tutorial);
        // Even a valid request sends nothing to the backend. The delay and the thanks come from
        // the client alone.
        QVERIFY(h->backend().requests().isEmpty());
    }

    // Every answer the demo backend gives for these operations is one the client reads.
    void demoFixturesAreReadable_data()
    {
        QTest::addColumn<QString>("operation");
        // The name serves as row name, as fixture file name and as the key for choosing the
        // response type below.
        for (const char *op : {"ws-mobile-no-exit", "ws-mobile-no-with-otp-login", "ws-cms-details", "ws-mobile-no-detactive-otp"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }

    void demoFixturesAreReadable()
    {
        QFETCH(QString, operation);
        const QByteArray text = readSourceFile(QStringLiteral("tools/demo-backend/fixtures/signin/") + operation + QStringLiteral(".json"));
        QVERIFY(!text.isEmpty());
        const QJsonObject rules = QJsonDocument::fromJson(text).object();
        QJsonArray bodies;
        for (const QJsonValue &c : rules.value("cases").toArray())
            bodies << c.toObject().value("body");
        bodies << rules.value("default").toObject().value("body");
        // The default body is always appended, so two or more means the fixture has at least one
        // case of its own.
        QVERIFY(bodies.size() >= 2);
        int successes = 0;
        for (const QJsonValue &b : std::as_const(bodies)) {
            const QByteArray body = QJsonDocument(b.toObject()).toJson(QJsonDocument::Compact);
            QString code;
            if (operation == QLatin1String("ws-mobile-no-exit")) {
                auto r = parseEnvelope<signin::LoginOtpResponse>(body);
                QVERIFY2(r.ok(), qPrintable(r.error()));
                code = errorCodeOf(r.value());
                // A body that parses is not enough. A success must also carry the data the next
                // step needs: here the request id, and in the branches below the user details or
                // the page content.
                if (code == QLatin1String("0"))
                    QVERIFY(!r->request_id.value_or(QString()).isEmpty());
            } else if (operation == QLatin1String("ws-mobile-no-with-otp-login")) {
                auto r = parseEnvelope<signin::VerifyOtpResponse>(body);
                QVERIFY2(r.ok(), qPrintable(r.error()));
                code = errorCodeOf(r.value());
                if (code == QLatin1String("0"))
                    QVERIFY(!r->user_details.isEmpty());
            } else if (operation == QLatin1String("ws-cms-details")) {
                auto r = parseEnvelope<signin::ResponseGetCmsDetails>(body);
                QVERIFY2(r.ok(), qPrintable(r.error()));
                code = errorCodeOf(r.value());
                if (code == QLatin1String("0"))
                    QVERIFY(r->cms_details.value(0).page_content.has_value());
            } else {
                // This branch takes whatever the list of operations holds beyond the three above,
                // at present ws-mobile-no-detactive-otp. An operation added there needs its own
                // branch, or it will be read as this type.
                auto r = parseEnvelope<signin::ResponseSubmitDeactivateAccount>(body);
                QVERIFY2(r.ok(), qPrintable(r.error()));
                code = errorCodeOf(r.value());
            }
            // Each body, success or failure, must also bring a message, read here through the type
            // that all the operations share.
            QVERIFY(!messageOf(parseEnvelope<ResponseMessageSuccess>(body).value()).isEmpty());
            // The comparison adds 1 or 0. The check after the loop then makes sure that the demo
            // can get through each operation at least once.
            successes += code == QLatin1String("0");
        }
        QVERIFY(successes >= 1);
    }

    void screenshots()
    {
        h->backend().on(QStringLiteral("ws-cms-details"),
                        cmsAnswer(QStringLiteral("<h2>About Orvane</h2><p>Orvane follows every project and tower through "
                                                 "construction, procurement, contracts, accounts and sales.</p>"
                                                 "<ul><li>RCC structure and checklists</li><li>Purchase and work orders</li></ul>"
                                                 "<p><a href=\"https://orvane.example\">orvane.example</a></p>")));
        CmsPageHtml *page = openCms(QStringLiteral("4"), QStringLiteral("Home"));
        QVERIFY(waitUntil([&] { return page->isLoaded(); }));
        screenshot(h->window(), QStringLiteral("cms-page"));
        RequestAccessForm *form = openForm();
        // Pressed with the fields still empty, so that the picture shows the error messages
        // together with the ticked boxes.
        QVERIFY(clickButton(form, QStringLiteral("REQUEST ACCESS")));
        tick(form->sizeBox("51-200"));
        tick(form->featureBox("Generate Purchase Orders"));
        screenshot(h->window(), QStringLiteral("request-access"));
    }
};

// The .moc include has to stay below the class: Q_OBJECT is used in a .cpp file, so the generated
// code is compiled as part of it and needs the full class definition.
ORVANE_TEST_MAIN(TstSigninPages)
#include "tst_signin_pages.moc"

// The project vault, an acquisition's document categories, the safe download
// of a link document and the local PDF page, driven as a user would against
// the fake backend.

#include "TestMain.h"
#include "LegalTestData.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/legal/ApprovePaymentDialog.h"
#include "modules/legal/Legal.h"
#include "modules/legal/LinkPdfDownload.h"
#include "modules/legal/PdfViewPage.h"
#include "modules/legal/VaultDetailList.h"
#include "modules/legal/VaultsScreen.h"
#include "net/NetworkHandler.h"
#include "ui/Alerts.h"
#include "ui/CustomLoading.h"
#include "ui/DocumentOpener.h"
#include "ui/DocumentTilesDialog.h"
#include "ui/ImagePreviewViewer.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orvane;
using namespace orvane::legal;
using namespace orvane::testing;
using namespace legaltest;
using Reply = FakeBackend::Reply;

namespace {
const QString kAcquisitions = QStringLiteral("ws-acquisition-list");
const QString kPayments = QStringLiteral("ws-plot-payment-list");
const QString kChange = QStringLiteral("ws-plot-payment-change-status");
const QString kFiles = QStringLiteral("ws-acquisition-file-list");
const QString kFileUpload = QStringLiteral("ws-acquisition-file-upload");

QByteArray acquisitions()
{
    return envelope(ok(QJsonObject{{"acquisitionList", QJsonArray{
        QJsonObject{{"acquisition_id", "31"}, {"acquisition", "Survey No. 112 Hinjewadi"}, {"address", "Hinjewadi Phase 3, Pune"},
                    {"developer_id_fk", "11"}, {"developer_name", "Sunil Jadhav"}},
        QJsonObject{{"acquisition_id", "32"}, {"acquisition", "Gat No. 45 Maan"}, {"developer_id_fk", "11"}}}}}));
}

QJsonObject payment(const QString &id, const QString &title, const QString &amount, const QString &status, const QJsonValue &created,
                    const QJsonValue &dated, const QString &document)
{
    return QJsonObject{{"id", id}, {"developer_id_fk", "11"}, {"plot_payment_amount", amount}, {"plot_payment_title", title},
                       {"plot_payment_remark", "First instalment"}, {"plot_payment_date", dated}, {"plot_payment_document", document},
                       {"plot_payment_status", status}, {"user_id_fk", "501"}, {"approved_user_id", QJsonValue::Null},
                       {"plot_payment_delete_flag", "0"}, {"payment_delete_user_id", QJsonValue::Null},
                       {"payment_delete_resaon", QJsonValue::Null}, {"created_at", created}, {"updated_at", QJsonValue::Null},
                       {"request_user", "Asha Patil"}, {"approved_user", QJsonValue::Null}, {"delete_user", QJsonValue::Null},
                       {"plot_payment_status_label", "Pending"}};
}

QByteArray pendingPayments()
{
    return envelope(ok(QJsonObject{{"payment_flag", QJsonObject{{"Pending", "1"}, {"Hold", "1"}}},
                                   {"plotPayemntList", QJsonArray{
                                       payment("71", "Advance to land owner", "150000", "0", "2026-03-01 10:15:00", "2026-03-05",
                                               "advance-receipt.PDF"),
                                       payment("72", "Stamp duty share", "42500.5", "2", QJsonValue::Null, QJsonValue::Null, "")}}}));
}

QByteArray settledPayments()
{
    return envelope(ok(QJsonObject{{"plotPayemntList", QJsonArray{
        payment("81", "Survey charges", "18000", "1", "2026-01-10 09:00:00", "2026-01-12", "survey-bill.jpg"),
        payment("82", "Fencing", "65000", "3", "2026-02-02 12:00:00", "2026-02-03", "")}}}));
}

QByteArray categories(const QString &base)
{
    const QString links = base + QStringLiteral("/links/");
    return envelope(ok(QJsonObject{{"acquisitionList", QJsonArray{
        QJsonObject{{"plot_category_id", "1"}, {"plot_category", "7/12 Extract"},
                    {"document_list", QJsonArray{QJsonObject{{"id", "1"}, {"file_name", "7-12-extract.PDF"}, {"status", "1"}},
                                                 QJsonObject{{"id", "2"}, {"file_name", "site-photo.jpg"}, {"status", "1"}}}}},
        QJsonObject{{"plot_category_id", "2"}, {"plot_category", "Sale Deed"},
                    {"document_list", QJsonArray{QJsonObject{{"id", "3"}, {"file_name", QString(links + "sale-deed/0")}, {"status", "0"}},
                                                 QJsonObject{{"id", "4"}, {"file_name", QString(links + "sale-deed/1")}, {"status", "0"}}}}},
        QJsonObject{{"plot_category_id", "3"}, {"plot_category", "Mutation Entry"}, {"document_list", QJsonArray{}}}}}}));
}

QByteArray pdfBytes() { return readSourceFile(QStringLiteral("tools/demo-backend/fixtures/media/images/legal/title-search-report.pdf")); }

QString partValue(const FakeBackend::Request &req, const QString &name)
{
    for (const auto &p : req.parts)
        if (p.name == name && !p.isFile())
            return QString::fromUtf8(p.data);
    return QStringLiteral("<missing>");
}

void closeVaultDialogs()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ApprovePaymentDialog *>(w); d && d->isVisible())
            d->finish();
    closeAllDialogs();
}
} // namespace

class TstVault : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void projectsTab();
    void paymentsTabs();
    void approval();
    void approvalRefusedAndOutsideTap();
    void failedSwitchShowsRetry();
    void categoriesAndUpload();
    void documentsDialog();
    void linkDownloadChecks_data();
    void linkDownloadChecks();
    void oneDownloadAtATime();
    void plainGet();
    void localPdfPage();
    void screenshots();

private:
    VaultsScreen *openVault();
    VaultDetailList *openCategories();
    std::unique_ptr<ScreenHarness> m_h;
    QList<ui::DocumentOpener::Opened> m_opened;
    QTemporaryDir m_files;
};

void TstVault::initTestCase()
{
    m_h = std::make_unique<ScreenHarness>(QSize(1280, 800));
    registerModule();
    QVERIFY(m_files.isValid());
    ui::SystemOpener::setHandler([](const QUrl &) { return true; });
}

void TstVault::init()
{
    closeVaultDialogs();
    m_h->reset();
    Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
    m_opened.clear();
    ui::DocumentOpener::setObserver([this](const ui::DocumentOpener::Opened &o) { m_opened << o; });
    LinkPdfDownload::setMaxBytes(NetworkHandler::defaultMaxGetBytes);
    auto &b = m_h->backend();
    b.on(kAcquisitions, FakeBackend::json(acquisitions()));
    b.on(kPayments, [](const FakeBackend::Request &r) {
        return FakeBackend::json(r.field("payment_type") == QLatin1String("1") ? settledPayments() : pendingPayments());
    });
    b.on(kFiles, FakeBackend::json(categories(b.baseUrl())));
    b.onPath(QStringLiteral("/links/sale-deed/0"), Reply{200, pdfBytes(), "application/pdf"});
    b.onPath(QStringLiteral("/links/sale-deed/1"), Reply{200, pdfBytes(), "application/pdf"});
}

void TstVault::cleanup() { ui::DocumentOpener::setObserver({}); }

VaultsScreen *TstVault::openVault()
{
    QWidget *w = ui::ScreenRegistry::instance().create(legal::VaultArgs{}, ProjectContext::sideMenu());
    auto *s = qobject_cast<VaultsScreen *>(w);
    m_h->show(s);
    waitUntil([&] { return m_h->backend().count(kAcquisitions) >= 1 && !ui::CustomLoading::isShowing(s); });
    return s;
}

VaultDetailList *TstVault::openCategories()
{
    auto *d = new VaultDetailList(QStringLiteral("11"), QStringLiteral("31"));
    m_h->show(d);
    waitUntil([d] { return d->rows().size() == 3 && !ui::CustomLoading::isShowing(d); });
    QCoreApplication::processEvents();
    return d;
}

void TstVault::projectsTab()
{
    auto &b = m_h->backend();
    VaultsScreen *s = openVault();
    QVERIFY(s);
    QCOMPARE(b.last(kAcquisitions).fields.keys(), (QStringList{"user_id", "device_details", "device_type"}));
    QCOMPARE(b.last(kAcquisitions).field("user_id"), QStringLiteral("9876543210"));
    QVERIFY(waitUntil([&] { return s->body() == VaultsScreen::Body::Projects; }));
    QCOMPARE(s->viewButtons().size(), 2);
    QVERIFY(showsText(s, QStringLiteral("PROJECTS VAULT")));
    QVERIFY(waitUntil([&] { return showsText(s, QStringLiteral("Survey No. 112 Hinjewadi")); }));
    QVERIFY(showsText(s, QStringLiteral("Sunil Jadhav")));
    // "View": the acquisition's categories.
    QTest::mouseClick(s->viewButtons().first(), Qt::LeftButton);
    auto *detail = qobject_cast<VaultDetailList *>(ui::Navigator::instance().current());
    QVERIFY(detail);
    QVERIFY(b.waitFor(kFiles));
    QCOMPARE(b.last(kFiles).fields.keys().mid(0, 3), (QStringList{"user_id", "acquisition_id", "developer_id"}));
    QCOMPARE(b.last(kFiles).field("acquisition_id"), QStringLiteral("31"));
    QCOMPARE(b.last(kFiles).field("developer_id"), QStringLiteral("11"));
    ui::Navigator::instance().pop();

    // No acquisitions: "No Record Found".
    b.on(kAcquisitions, FakeBackend::envelope("0", "ok"));
    s->tapProjects();
    QVERIFY(waitUntil([&] { return s->body() == VaultsScreen::Body::NoProjects; }));
    QVERIFY(showsText(s, QStringLiteral("No Record Found")));
}

void TstVault::paymentsTabs()
{
    auto &b = m_h->backend();
    VaultsScreen *s = openVault();
    clickButton(s, QStringLiteral("PAYMENTS"));
    QVERIFY(b.waitFor(kPayments));
    QCOMPARE(b.last(kPayments).fields.keys().mid(0, 2), (QStringList{"user_id", "payment_type"}));
    QCOMPARE(b.last(kPayments).field("payment_type"), QStringLiteral("0"));
    QVERIFY(waitUntil([&] { return s->paymentEntries().size() == 2 && !ui::CustomLoading::isShowing(s); }));
    QCoreApplication::processEvents();
    QWidget *first = s->paymentEntries().first();
    QVERIFY(showsText(first, QStringLiteral("Advance to land owner")));
    QVERIFY(showsText(first, QStringLiteral("₹ 1,50,000.00")));
    QVERIFY(showsText(first, QStringLiteral("01 Mar 2026")));
    QVERIFY(showsText(first, QStringLiteral("05 Mar 2026")));
    QVERIFY(showsText(first, QStringLiteral("Pending")));
    QVERIFY(findButton(first, QStringLiteral("View Docs")));
    // Missing dates read "-", not today.
    QWidget *second = s->paymentEntries().at(1);
    QVERIFY(showsText(second, QStringLiteral("₹ 42,500.50")));
    QVERIFY(showsText(second, QStringLiteral("-")));
    QVERIFY(showsText(second, QStringLiteral("Hold")));
    QVERIFY(!findButton(second, QStringLiteral("View Docs")));
    // A document ending in .PDF opens in the PDF viewer.
    QVERIFY(clickButton(first, QStringLiteral("View Docs")));
    QCOMPARE(m_opened.last().kind, ui::DocumentKind::Pdf);
    QCOMPARE(m_opened.last().title, QStringLiteral("advance-receipt.PDF"));
    QVERIFY(m_opened.last().address.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/plot-payment-details/advance-receipt.PDF")));
    QVERIFY(!openTopLevel<ApprovePaymentDialog>()); // the button is not the entry
    ui::Navigator::instance().pop();

    // The other sub-tab asks with "1".
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));
    clickButton(s, QStringLiteral("Approved/Rejected"));
    QVERIFY(b.waitFor(kPayments, 2));
    QCOMPARE(b.last(kPayments).field("payment_type"), QStringLiteral("1"));
    QVERIFY(waitUntil([&] { return s->payments().size() == 2 && s->payments().first().id == QStringLiteral("81"); }));
    QCoreApplication::processEvents();
    QVERIFY(showsText(s->paymentEntries().first(), QStringLiteral("Approved")));
    QVERIFY(showsText(s->paymentEntries().at(1), QStringLiteral("Rejected")));
    QVERIFY(clickButton(s->paymentEntries().first(), QStringLiteral("View Docs")));
    QCOMPARE(m_opened.last().kind, ui::DocumentKind::Image);
    ui::Navigator::instance().pop();
    // A tap on the selected sub-tab asks again.
    clickButton(s, QStringLiteral("Approved/Rejected"));
    QVERIFY(b.waitFor(kPayments, 3));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));
    clickButton(s, QStringLiteral("Pending/Hold"));
    QVERIFY(b.waitFor(kPayments, 4));
    QCOMPARE(b.last(kPayments).field("payment_type"), QStringLiteral("0"));
}

void TstVault::approval()
{
    auto &b = m_h->backend();
    VaultsScreen *s = openVault();
    s->tapPayments();
    QVERIFY(waitUntil([&] { return s->paymentEntries().size() == 2 && !ui::CustomLoading::isShowing(s); }));
    b.on(kChange, [](const FakeBackend::Request &) {
        Reply r = FakeBackend::envelope("0", "ok");
        r.delayMs = 200;
        return r;
    });
    QTest::mouseClick(s->paymentEntries().first(), Qt::LeftButton, {}, QPoint(20, 10));
    auto *d = waitForTopLevel<ApprovePaymentDialog>();
    QVERIFY(d);
    QCOMPARE(d->sentence(), QStringLiteral("You are paying ₹ 1,50,000.00 for Advance to land owner"));
    // A double click on APPROVE posts once.
    QPushButton *approve = d->findChild<QPushButton *>(QStringLiteral("approvalAPPROVE"));
    QVERIFY(approve);
    QTest::mouseClick(approve, Qt::LeftButton);
    QTest::mouseClick(approve, Qt::LeftButton);
    QVERIFY(!d->press(QStringLiteral("HOLD")));
    QVERIFY(b.waitFor(kChange));
    const auto req = b.last(kChange);
    QCOMPARE(req.fields.keys().mid(0, 4), (QStringList{"user_id", "status", "payment_id", "developer_id"}));
    QCOMPARE(req.field("status"), QStringLiteral("1"));
    QCOMPARE(req.field("payment_id"), QStringLiteral("71"));
    QCOMPARE(req.field("developer_id"), QStringLiteral("11"));
    ui::PlainDialog *done = waitForPlainDialog();
    QVERIFY(done);
    QCOMPARE(b.count(kChange), 1);
    QCOMPARE(done->message(), QStringLiteral("Payment approved successfully."));
    QVERIFY(!openTopLevel<ApprovePaymentDialog>());
    // "CLOSE" asks for the sub-tab again.
    const int before = b.count(kPayments);
    QVERIFY(done->press(QStringLiteral("CLOSE")));
    QVERIFY(b.waitFor(kPayments, before + 1));
    QCOMPARE(b.last(kPayments).field("payment_type"), QStringLiteral("0"));

    // HOLD and DECLINE send "2" and "3".
    b.on(kChange, FakeBackend::envelope("0", "ok"));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));
    s->openApproval(1)->press(QStringLiteral("HOLD"));
    QVERIFY(b.waitFor(kChange, 2));
    QCOMPARE(b.last(kChange).field("status"), QStringLiteral("2"));
    done = waitForPlainDialog();
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("Payment has been hold."));
    done->press(QStringLiteral("CLOSE"));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));
    s->openApproval(1)->press(QStringLiteral("DECLINE"));
    QVERIFY(b.waitFor(kChange, 3));
    QCOMPARE(b.last(kChange).field("status"), QStringLiteral("3"));
    done = waitForPlainDialog();
    QVERIFY(done);
    QCOMPARE(done->message(), QStringLiteral("Payment has been declined."));
}

void TstVault::approvalRefusedAndOutsideTap()
{
    auto &b = m_h->backend();
    VaultsScreen *s = openVault();
    s->tapPayments();
    QVERIFY(waitUntil([&] { return s->paymentEntries().size() == 2 && !ui::CustomLoading::isShowing(s); }));
    b.on(kChange, FakeBackend::json(refusal("Payment already settled.")));
    ApprovePaymentDialog *d = s->openApproval(0);
    QVERIFY(d->press(QStringLiteral("APPROVE")));
    ui::MessageAlert *a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("Payment already settled."));
    a->press(QStringLiteral("CLOSE"));
    // The dialog stays, its buttons ready again; a tap outside does not close it.
    QVERIFY(d->isVisible() && !d->busy());
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(d->isVisible());
    QVERIFY(!openTopLevel<ui::PlainDialog>());

    // A tap outside the result alert closes it without asking again.
    b.on(kChange, FakeBackend::envelope("0", "ok"));
    QVERIFY(d->press(QStringLiteral("APPROVE")));
    ui::PlainDialog *done = waitForPlainDialog();
    QVERIFY(done);
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(s); }));
    const int before = b.count(kPayments);
    done->reject();
    QTest::qWait(100);
    QCOMPARE(b.count(kPayments), before);
    // The close icon closes the approval dialog.
    d = s->openApproval(1);
    auto *close = d->findChild<QToolButton *>(QStringLiteral("approvalClose"));
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(waitUntil([] { return !openTopLevel<ApprovePaymentDialog>(); }));
}

void TstVault::failedSwitchShowsRetry()
{
    auto &b = m_h->backend();
    VaultsScreen *s = openVault();
    s->tapPayments();
    QVERIFY(waitUntil([&] { return s->paymentEntries().size() == 2 && !ui::CustomLoading::isShowing(s); }));
    b.on(kPayments, Reply{500, "down"});
    s->tapApproved();
    QVERIFY(waitUntil([&] { return s->body() == VaultsScreen::Body::Failed; }));
    // Not the pending entries: an empty list with Retry; the loading dialog is gone.
    QVERIFY(s->payments().isEmpty());
    QVERIFY(!ui::CustomLoading::isShowing(s));
    b.on(kPayments, FakeBackend::json(settledPayments()));
    QVERIFY(clickButton(s, QStringLiteral("Retry")));
    QVERIFY(waitUntil([&] { return s->body() == VaultsScreen::Body::Payments && s->payments().size() == 2; }));
    QCOMPARE(b.last(kPayments).field("payment_type"), QStringLiteral("1"));
    // An unreadable date makes the answer unreadable: the same.
    b.on(kPayments, FakeBackend::envelope("0", "ok", R"("plotPayemntList":[{"id":"9","created_at":"soon"}])"));
    s->tapPending();
    QVERIFY(waitUntil([&] { return s->body() == VaultsScreen::Body::Failed; }));
}

void TstVault::categoriesAndUpload()
{
    auto &b = m_h->backend();
    VaultDetailList *d = openCategories();
    QCOMPARE(d->rows().size(), 3);
    QVERIFY(d->rows().at(0)->findChild<QLabel *>(QStringLiteral("check-circle")));
    QVERIFY(d->rows().at(2)->findChild<QLabel *>(QStringLiteral("circle")));
    QVERIFY(showsText(d, QStringLiteral("Action")));
    // A category without documents ignores a tap; its upload still works.
    QVERIFY(!d->openCategory(2));
    b.on(kFileUpload, FakeBackend::json(envelope(ok())));
    const QString path = m_files.filePath(QStringLiteral("site.jpg"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("\xFF\xD8\xFF jpeg");
    f.close();
    ui::FilePicker::queueAnswer({path});
    const int fetches = b.count(kFiles);
    QTest::mouseClick(d->uploadButtons().at(2), Qt::LeftButton);
    QVERIFY(b.waitFor(kFileUpload));
    const auto req = b.last(kFileUpload);
    QCOMPARE(req.textPartNames(), (QStringList{"user_id", "acquisition_id", "plot_category_id"}));
    QCOMPARE(partValue(req, "user_id"), QStringLiteral("9876543210"));
    QCOMPARE(partValue(req, "acquisition_id"), QStringLiteral("31"));
    QCOMPARE(partValue(req, "plot_category_id"), QStringLiteral("3"));
    QCOMPARE(req.fileParts().size(), 1);
    QCOMPARE(req.fileParts().first().name, QStringLiteral("acquisition_document"));
    QCOMPARE(req.fileParts().first().fileName, QStringLiteral("site.jpg"));
    QCOMPARE(req.fileParts().first().contentType, QStringLiteral("application/pdf/jpg"));
    QVERIFY(!req.fields.contains("device_details"));
    QVERIFY(req.header("authorization").isEmpty());
    // Answered 200: a success, the categories are asked for again.
    QVERIFY(b.waitFor(kFiles, fetches + 1));
    QVERIFY(waitUntil([&] { return !ui::CustomLoading::isShowing(d); }));
    QVERIFY(noAlertOpen());
    // A refusal shows its message and asks for nothing.
    b.on(kFileUpload, FakeBackend::json(refusal("Category is closed.")));
    ui::FilePicker::queueAnswer({path});
    d->startUpload(0);
    ui::MessageAlert *a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("Category is closed."));
    QVERIFY(!ui::CustomLoading::isShowing(d));
    QCOMPARE(b.count(kFiles), fetches + 1);
    a->press(QStringLiteral("CLOSE"));
    // Answered 201: no success (HTTP 200 alone counts), nothing asked for again.
    b.on(kFileUpload, FakeBackend::json(envelope(ok()), 201));
    ui::FilePicker::queueAnswer({path});
    d->startUpload(0);
    a = waitForAlert();
    QVERIFY(a);
    QCOMPARE(a->message(), QStringLiteral("The server answered with status 201."));
    QCOMPARE(b.count(kFiles), fetches + 1);
}

void TstVault::documentsDialog()
{
    VaultDetailList *d = openCategories();
    ui::DocumentTilesDialog *tiles = d->openCategory(0);
    QVERIFY(tiles);
    QCOMPARE(tiles->options().title, QStringLiteral("7/12 Extract"));
    QCOMPARE(tiles->kindOf(0), ui::DocumentKind::Pdf); // .PDF in capitals
    QCOMPARE(tiles->kindOf(1), ui::DocumentKind::Image);
    tiles->openTile(0);
    QCOMPARE(m_opened.last().kind, ui::DocumentKind::Pdf);
    QVERIFY(m_opened.last().address.toString().endsWith(QStringLiteral("/orvane-new/media/backend/images/project-category-file/7-12-extract.PDF")));
    ui::Navigator::instance().pop();
    QVERIFY(waitUntil([&] { return tiles->isVisible(); }));
    tiles->openTile(1);
    QCOMPARE(m_opened.last().kind, ui::DocumentKind::Image);
    QCOMPARE(m_opened.last().title, QStringLiteral("site-photo.jpg"));
    ui::Navigator::instance().pop();
    QVERIFY(waitUntil([&] { return tiles->isVisible(); }));
    tiles->close();

    // The links: "Initial" and "Revised"; a tap downloads and opens the local page.
    tiles = d->openCategory(1);
    QVERIFY(tiles);
    QCOMPARE(tiles->captionOf(0), QStringLiteral("Initial"));
    QCOMPARE(tiles->captionOf(1), QStringLiteral("Revised"));
    tiles->openTile(1);
    PdfViewPage *page = nullptr;
    QVERIFY(waitUntil([&] { return (page = qobject_cast<PdfViewPage *>(ui::Navigator::instance().current())) != nullptr; }));
    QCOMPARE(page->title(), QStringLiteral("Revised"));
    // The file is the client's own, whatever the address's last segment says.
    QCOMPARE(QFileInfo(page->file()).fileName(), QStringLiteral("teams_file.pdf"));
    QCOMPARE(QFileInfo(page->file()).absolutePath(), QFileInfo(LinkPdfDownload::folder()).absoluteFilePath());
    QVERIFY(LinkPdfDownload::folder().startsWith(QDir::tempPath()));
    QCOMPARE(QFileInfo(LinkPdfDownload::folder()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    QVERIFY(waitUntil([&] { return page->status() == ui::PdfViewer::Status::Ready; }));
    QVERIFY(!tiles->isVisible());
    ui::Navigator::instance().pop();
    QVERIFY(waitUntil([&] { return tiles->isVisible(); }));
}

void TstVault::linkDownloadChecks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<Reply>("answer");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("asked");
    QTest::newRow("ftp") << "ftp://127.0.0.1/deed/1" << Reply{} << qint64(0) << false;
    QTest::newRow("file") << "file:///etc/passwd" << Reply{} << qint64(0) << false;
    QTest::newRow("credentials") << "@user:secret@" << Reply{} << qint64(0) << false;
    QTest::newRow("404") << "/links/x/1" << Reply{404, "missing", "text/plain"} << qint64(0) << true;
    QTest::newRow("not a PDF") << "/links/x/1" << Reply{200, "\x89PNG\r\n\x1a\n....", "image/png"} << qint64(0) << true;
    QTest::newRow("over the cap") << "/links/x/1" << Reply{200, QByteArray("%PDF-1.4 ") + QByteArray(4096, 'x'), "application/pdf"}
                                  << qint64(1024) << true;
}

void TstVault::linkDownloadChecks()
{
    QFETCH(QString, address);
    QFETCH(Reply, answer);
    QFETCH(qint64, cap);
    QFETCH(bool, asked);
    auto &b = m_h->backend();
    if (cap > 0)
        LinkPdfDownload::setMaxBytes(cap);
    int requests = 0;
    b.onPath(QStringLiteral("/links/x/1"), [&](const FakeBackend::Request &) {
        ++requests;
        return answer;
    });
    QString url = address;
    if (address.startsWith(QLatin1Char('/')))
        url = b.baseUrl() + address;
    else if (address.startsWith(QLatin1Char('@')))
        url = QStringLiteral("http://user:secret@127.0.0.1:%1/links/x/1").arg(b.port());
    VaultDetailList *d = openCategories();
    b.clearRequests();
    bool finished = false;
    std::optional<QString> file = QStringLiteral("unset");
    LinkPdfDownload::start(d, url, [&](const std::optional<QString> &f) {
        finished = true;
        file = f;
    });
    QVERIFY(waitUntil([&] { return finished; }));
    QVERIFY(!file);
    QCOMPARE(requests > 0, asked);
    if (!asked)
        QVERIFY(b.requests().isEmpty());
    // Nothing opens and nothing shows.
    QCOMPARE(ui::Navigator::instance().current(), d);
    QVERIFY(noAlertOpen());
    QVERIFY(!ui::CustomLoading::isShowing(d));
    QVERIFY(!LinkPdfDownload::busy());
}

void TstVault::oneDownloadAtATime()
{
    auto &b = m_h->backend();
    int requests = 0;
    b.onPath(QStringLiteral("/links/slow/1"), [&](const FakeBackend::Request &) {
        ++requests;
        Reply r{200, pdfBytes(), "application/pdf"};
        r.delayMs = 300;
        return r;
    });
    VaultDetailList *d = openCategories();
    const QString url = b.baseUrl() + QStringLiteral("/links/slow/1");
    d->openLink(url, QStringLiteral("Revised"));
    // While it runs the loading dialog covers the screen and a second tap starts nothing.
    QVERIFY(ui::CustomLoading::isShowing(d));
    QVERIFY(LinkPdfDownload::busy());
    QVERIFY(!LinkPdfDownload::start(d, url, {}));
    QVERIFY(waitUntil([&] { return qobject_cast<PdfViewPage *>(ui::Navigator::instance().current()) != nullptr; }));
    QCOMPARE(requests, 1);
    QVERIFY(!ui::CustomLoading::isShowing(d));
}

void TstVault::plainGet()
{
    auto &b = m_h->backend();
    // No header or credential of ours goes with it, not even the upload token.
    Settings::instance().mutableValues().uploadToken = QStringLiteral("demo-upload-value");
    b.onPath(QStringLiteral("/links/plain/1"), Reply{200, "%PDF-1.4", "application/pdf"});
    HttpResponse answer;
    bool done = false;
    QVERIFY(apiNetworkHandler().get(QUrl(b.baseUrl() + QStringLiteral("/links/plain/1")), this, [&](const HttpResponse &r) {
        answer = r;
        done = true;
    }));
    QVERIFY(waitUntil([&] { return done; }));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray("%PDF-1.4"));
    const FakeBackend::Request req = b.requests().last();
    QCOMPARE(req.method, QStringLiteral("GET"));
    QVERIFY(req.header("authorization").isEmpty());
    QVERIFY(req.header("cookie").isEmpty());
    QVERIFY(!req.fields.contains("device_details"));
    Settings::instance().mutableValues().uploadToken.clear();
    // Addresses that are not plain http(s) send nothing.
    const int before = int(b.requests().size());
    for (const QString &bad : {QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("file:///etc/hosts"), QStringLiteral("data:text/plain,x"),
                               QStringLiteral("http://user:pw@127.0.0.1/x"), QStringLiteral("http:///nohost"), QString()})
        QVERIFY2(!apiNetworkHandler().get(QUrl(bad), this, [](const HttpResponse &) { QFAIL("no answer expected"); }), qPrintable(bad));
    QTest::qWait(50);
    QCOMPARE(int(b.requests().size()), before);
}

void TstVault::localPdfPage()
{
    const QString file = m_files.filePath(QStringLiteral("local.pdf"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(readSourceFile(QStringLiteral("tools/demo-backend/fixtures/media/images/legal/title-search-report.pdf")));
    f.close();
    auto *page = new PdfViewPage(file, QStringLiteral("Initial"));
    m_h->show(page);
    QVERIFY(waitUntil([&] { return page->status() == ui::PdfViewer::Status::Ready; }));
    QCOMPARE(page->titleBar()->title(), QStringLiteral("Initial"));
    // No download button; pages in one continuous scroll.
    QVERIFY(!page->titleBar()->findChild<QToolButton *>(QStringLiteral("download")) ||
            !page->titleBar()->findChild<QToolButton *>(QStringLiteral("download"))->isVisible());
    QStringList tips;
    for (QToolButton *t : page->titleBar()->findChildren<QToolButton *>())
        tips << t->toolTip();
    QVERIFY(!tips.contains(QStringLiteral("Download")));
    QCOMPARE(page->pdfView()->pageMode(), QPdfView::PageMode::MultiPage);
    QCOMPARE(page->columnWidth(), 700);
    // Either zoom button switches the column: out gives 940, in gives 700 again.
    page->zoomOut();
    QCOMPARE(page->columnWidth(), 940);
    page->zoomIn();
    QCOMPARE(page->columnWidth(), 700);
    page->zoomIn();
    QCOMPARE(page->columnWidth(), 940);
}

void TstVault::screenshots()
{
    VaultsScreen *s = openVault();
    s->tapPayments();
    QVERIFY(waitUntil([&] { return s->paymentEntries().size() == 2 && !ui::CustomLoading::isShowing(s); }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("legal-vault-payments"));
    ApprovePaymentDialog *d = s->openApproval(0);
    QTest::qWait(50);
    screenshot(d, QStringLiteral("legal-vault-approval"));
    d->finish();
    VaultDetailList *list = openCategories();
    QTest::qWait(50);
    screenshot(m_h->window(), QStringLiteral("legal-vault-categories"));
    ui::DocumentTilesDialog *tiles = list->openCategory(0);
    QTest::qWait(100);
    screenshot(tiles, QStringLiteral("legal-vault-documents"));
    tiles->close();
    tiles = list->openCategory(1);
    tiles->openTile(0);
    PdfViewPage *page = nullptr;
    QVERIFY(waitUntil([&] { return (page = qobject_cast<PdfViewPage *>(ui::Navigator::instance().current())) != nullptr; }));
    QVERIFY(waitUntil([&] { return page->status() == ui::PdfViewer::Status::Ready; }));
    QTest::qWait(100);
    screenshot(m_h->window(), QStringLiteral("legal-vault-pdf-page"));
}

ORVANE_TEST_MAIN(TstVault)
#include "tst_vault.moc"

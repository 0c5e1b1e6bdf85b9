// The request wizard driven as a person would against the fake backend: the
// party and measure cards, both headers, the percentage rows, the quantity
// items, the two previews and what each sends, and the wizard return.

#include "TestMain.h"
#include "WoTestSupport.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/workorders/QuantityWoItemsView.h"
#include "modules/workorders/RequestWorkOrderPercentage.h"
#include "modules/workorders/WoChoiceScreens.h"
#include "modules/workorders/WoHeaderView.h"
#include "ui/PreviewPane.h"
#include "modules/workorders/WoRequestPreview.h"
#include "modules/workorders/WoWidgets.h"
#include "modules/workorders/WorkOrders.h"
#include "modules/workorders/CustomUnitDialog.h"
#include "ui/ChoiceDialog.h"
#include "ui/PdfViewer.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "ui/PickedFilesStrip.h"

using namespace orvane;
using namespace orvane::workorders;
using namespace orvane::testing;
using namespace orvane::testing::wo;
using Reply = FakeBackend::Reply;

namespace {

// These names do double duty: answers are registered with the fake backend under them, and its
// recorded requests are counted and read back by them. They must match what the screens send
// character for character, so the odd spellings stay.
const QString kDefaults = QStringLiteral("ws-get-default-wo-create");
const QString kStructure = QStringLiteral("ws-slab-masonry-structure");
const QString kPctPreview = QStringLiteral("ws-preview-wo-percentage");
const QString kQtyPreview = QStringLiteral("ws-pre-view-wo-created");
const QString kPctSubmit = QStringLiteral("ws-set-wo-by-percentage");
const QString kQtySubmit = QStringLiteral("ws-set-wo-by-quantity");
const QString kGradeUnit = QStringLiteral("ws-set-grade-unit");
const QString kTempFile = QStringLiteral("ws-delet-temp-file");

// Company 51 sits in both grades, but second in grade 32, so a test can tell a grade's own list
// and order from the shared company_list, which holds 51 alone. The tests pick by line number, so
// reordering entries here changes what they choose.
const QByteArray kConsultantDefaults = R"({"Response":{"error_code":"0","msg":"ok","project_list":[],
 "grade_list":[{"grader_name":"Structural","grade_id":"31","company_list":[{"company_name":"Kulkarni Associates","company_id":"51"}]},
               {"grader_name":"MEP Consultant","grade_id":"32","company_list":[{"company_name":"Volt Engineers","company_id":"53"},
                                                                             {"company_name":"Kulkarni Associates","company_id":"51"}]}],
 "company_list":[{"company_name":"Kulkarni Associates","company_id":"51"}],"grade_unit":[]}})";

// Here the units sit inside the grades: three under 21, one under 22. That lets a test see the
// units follow the chosen type. Company 62 is in both grades, so it can stay chosen when the type
// changes from 21 to 22.
const QByteArray kContractorDefaults = R"({"Response":{"error_code":"0","msg":"ok","project_list":[],
 "grade_list":[{"grade_id":"21","grader_name":"Shuttering Work","company_list":[{"company_id":"61","company_name":"Acme Builders"},
                                                                              {"company_id":"62","company_name":"Shree Ganesh Contractors"}],
                "grade_unit":[{"unit_id":"1","unit_name":"Sq.Ft"},{"unit_id":"2","unit_name":"Cu.M"},{"unit_id":"3","unit_name":"Kg"}]},
               {"grade_id":"22","grader_name":"Block Masonry","company_list":[{"company_id":"62","company_name":"Shree Ganesh Contractors"}],
                "grade_unit":[{"unit_id":"1","unit_name":"Sq.Ft"}]}],
 "company_list":[{"company_id":"61","company_name":"Acme Builders"},{"company_id":"62","company_name":"Shree Ganesh Contractors"}],
 "grade_unit":[]}})";

// Slab carries "selected":"0" while Masonry has no "selected" at all;
// linkedRowsComeFromTheStructure relies on that difference. Two slabs make two headings, and the
// two blocks add two rows to a heading.
const QByteArray kStructureAnswer = R"({"Response":{"error_code":"0","msg":"ok","list":[
 {"name":"Slab","id":"1","selected":"0","slablist":[{"slab_id":"501","slab_name":"Slab 1"},{"slab_id":"502","slab_name":"Slab 2"}]},
 {"name":"Masonry","id":"2","masonrylist":[{"masonry_id":"701","masonry_name":"Ground Floor","block":[{"block_id":"801","block_name":"Block A"},
                                                                                                  {"block_id":"802","block_name":"Block B"}]}]}]}})";

// The expected lists are in sending order, not alphabetical, so this comparison works only while
// the request's fields keep the order in which they arrived.
QStringList fieldNames(const FakeBackend::Request &r) { return r.fields.keys(); }

} // namespace

// One harness serves all tests and init() puts it back to a known start before each of them. The
// helpers climb the wizard one page at a time: openWizard, openHeader, then openRows or openItems.
// Those return null when a page does not appear, so callers check the pointer first. Texts, field
// names and field order are compared exactly, because they are what the screens promise the user
// and the server.
class TstWoRequest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenHarness> h;
    // Holds the files offered as attachments. QTemporaryDir removes the directory with its
    // contents when the test object goes.
    QTemporaryDir files;
    // Links the screens asked the system to open, caught by the handler set in initTestCase and
    // emptied before each test.
    QList<QUrl> opened;
    // The page under the wizard. openWizard makes a new one each time and hubOnTop compares
    // against this pointer, so it refers to the latest wizard's hub. This class does not delete
    // it.
    QWidget *hub = nullptr;

    // Usable only after initTestCase has created the harness; before that h is null.
    FakeBackend &backend() { return h->backend(); }

    // Builds the answer of either preview call. The path starts with the fake backend's own base
    // URL, so the viewer fetches the PDF from it as well. The file name is pasted into the JSON
    // unescaped and must hold no quote or backslash. An empty name is allowed and gives a PDF
    // address that ends in a slash.
    QByteArray previewAnswer(const QString &fileName)
    {
        return QByteArray(R"({"Response":{"error_code":"0","msg":"ok","wo_pre_view":"<p>preview</p>","fileName":")") + fileName.toUtf8() +
               QByteArray(R"(","filePath":")") + backend().baseUrl().toUtf8() + QByteArray(R"(/orvane-new/media/backend/wo-preview"}})");
    }

    // The content is derived from the name, for example "bytes of site.JPG", so a test can prove
    // which file an upload part came from.
    QString makeFile(const QString &name)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("bytes of ") + name.toUtf8());
        // The QFile closes and flushes as it leaves scope, so the bytes are on disk by the time
        // the caller uses the path.
        return path;
    }

    // Puts a hub page first and the wizard on top of it, so the depth is 2 when this returns. The
    // result is null if the registry gives a widget of another class.
    WorkOrderWidget *openWizard(const QString &tower = QStringLiteral("Tower A"))
    {
        hub = new QWidget;
        hub->setObjectName(QStringLiteral("hub"));
        h->show(hub);
        ProjectContext ctx;
        ctx.projectId = QStringLiteral("101");
        // A project without a tower has neither a tower name nor a tower id, so both are emptied
        // together.
        ctx.towerId = tower.isEmpty() ? QString() : QStringLiteral("201");
        ctx.projectName = QStringLiteral("Skyline Heights");
        ctx.towerName = tower;
        // The two invitation links differ in their path, so the test of the invite button can tell
        // which party's link was opened.
        ctx.contractorMagicLink = QStringLiteral("https://links.example/contractor/101");
        ctx.consultantMagicLink = QStringLiteral("https://links.example/consultant/101");
        // The page is created through the registry from its argument type, not constructed
        // directly, so the module's registration is exercised too. It depends on registerModule
        // having run.
        QWidget *w = ui::ScreenRegistry::instance().create(workorders::WorkOrderRequestArgs{}, ctx);
        h->show(w);
        return qobject_cast<WorkOrderWidget *>(w);
    }

    // Header is the page class expected after the two cards. If another page comes up, waitForPage
    // finds nothing and the caller gets null.
    template <typename Header>
    Header *openHeader(const QString &party, const QString &measure)
    {
        WorkOrderWidget *w = openWizard();
        w->card(party)->click();
        auto *pq = waitForPage<PercentageQuantityView>();
        if (!pq)
            return nullptr;
        pq->card(measure)->click();
        auto *header = waitForPage<Header>();
        // The page is shown before its defaults arrive. Without this wait a test could tap a
        // picker that has no types or companies yet.
        if (header)
            waitUntil([header] { return header->isLoaded(); });
        return header;
    }

    // Clicks the field and waits up to 1000 for its picker, giving null if none comes. Tests that
    // expect no picker click by hand and wait 200 instead, because there the whole wait is spent
    // on every run.
    ui::ChoiceDialog *tapField(QWidget *field)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        return waitForTopLevel<ui::ChoiceDialog>(1000);
    }

    // Type and company chosen, requirement typed: what every NEXT needs.
    void chooseTypeAndCompany(WoHeaderView *header, int type, int company)
    {
        // The two numbers are line positions in the pickers, not ids: with the contractor answer,
        // type 0 and company 1 mean grade 21 and company 62. The type goes first because the
        // company list depends on it.
        ui::ChoiceDialog *d = tapField(header->typeField());
        // QVERIFY in a helper returns from the helper alone. The test is marked as failed, but its
        // own lines go on running.
        QVERIFY(d);
        QVERIFY(d->tapLine(type));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        // Lets the event loop finish closing this dialog before the next field is tapped and a new
        // dialog is looked for.
        QTest::qWait(20);
        d = tapField(header->companyField());
        QVERIFY(d);
        QVERIFY(d->tapLine(company));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QTest::qWait(20);
        typeInto(header->requirementField(), QStringLiteral("Shuttering for slabs"));
    }

    // Takes the contractor's percentage road with the first type and first company. The default
    // figures give a total of 1000 x 100 = 100000, which the amount checks in the tests count on.
    RequestWorkOrderPercentage *openRows(const QString &bu = QStringLiteral("1000"), const QString &rate = QStringLiteral("100"))
    {
        auto *header = openHeader<RequestWorkOrderConsultant>(QStringLiteral("CONTRACTOR"), QStringLiteral("PERCENTAGE"));
        if (!header)
            return nullptr;
        chooseTypeAndCompany(header, 0, 0);
        typeInto(header->buField(), bu);
        typeInto(header->rateField(), rate);
        header->nextButton()->click();
        auto *rows = waitForPage<RequestWorkOrderPercentage>();
        // The rows page fetches the slab and masonry structure by itself after it opens, so being
        // on screen does not yet mean it is ready.
        if (rows)
            waitUntil([rows] { return rows->isLoaded(); });
        return rows;
    }

    // Works on heading 0, which already has one row, so one row fewer than the list is added. For
    // 40, 35, 25 the first loop adds a row after row 0 and another after row 1; then all three are
    // filled.
    void fillRows(RequestWorkOrderPercentage *rows, const QStringList &percentages)
    {
        for (int i = 1; i < percentages.size(); ++i)
            rows->addRowAfter(0, i - 1);
        for (int i = 0; i < percentages.size(); ++i) {
            typeInto(rows->subtitleField(0, i), QStringLiteral("Item %1").arg(i + 1));
            typeInto(rows->percentageField(0, i), percentages.at(i));
        }
    }

    // The parties have different header classes but share the items page. The contractor picks a
    // unit from a list, while the consultant types it, so fillItem's unit number suits contractor
    // rows.
    QuantityWoItemsView *openItems(const QString &party = QStringLiteral("CONTRACTOR"))
    {
        // The two branches give pointers to different classes, which the conditional operator
        // cannot join by itself. Casting one to the shared base lets the other convert to it.
        WoHeaderView *header = party == QLatin1String("CONTRACTOR")
                                   ? static_cast<WoHeaderView *>(openHeader<QuantityWoView>(party, QStringLiteral("QUANTITY")))
                                   : openHeader<QuantityWoConsultantView>(party, QStringLiteral("QUANTITY"));
        if (!header)
            return nullptr;
        chooseTypeAndCompany(header, 0, 0);
        header->nextButton()->click();
        return waitForPage<QuantityWoItemsView>();
    }

    // The unit is a line position in the unit picker; a negative one leaves the unit field
    // untouched. The row must exist already, so addMoreRequest comes before filling a second item.
    void fillItem(QuantityWoItemsView *items, int i, const QString &description, const QString &quantity, int unit,
                  const QString &price)
    {
        typeInto(items->row(i).description, description);
        typeInto(items->row(i).quantity, quantity);
        if (unit >= 0) {
            ui::ChoiceDialog *d = tapField(items->row(i).unit);
            QVERIFY(d);
            QVERIFY(d->tapLine(unit));
            QVERIFY(d->press(QStringLiteral("CLOSE")));
            QTest::qWait(20);
        }
        typeInto(items->row(i).unitPrice, price);
    }

    bool hubOnTop()
    {
        // The depth is checked along with the page: depth 1 proves that the wizard's pages are
        // gone from the stack. It waits because closing several pages may take some turns of the
        // event loop.
        return waitUntil([this] { return ui::Navigator::instance().current() == hub && ui::Navigator::instance().depth() == 1; });
    }

private Q_SLOTS:
    // Qt Test runs this once, before the first test. The harness comes first, since backend() and
    // all later steps go through it.
    void initTestCase()
    {
        h = std::make_unique<ScreenHarness>();
        QVERIFY(files.isValid());
        // Makes the wizard's pages known to the screen registry; openWizard could not create its
        // page otherwise.
        workorders::registerModule();
        // Takes over the opening of links for the whole run, so no browser starts. Returning true
        // tells the caller that the link was opened.
        ui::SystemOpener::setHandler([this](const QUrl &u) {
            opened.append(u);
            return true;
        });
    }

    // Qt Test runs this before each test and each data row. The reset comes first, so the
    // preferences and answers set below are what the test starts with. A test that needs another
    // answer registers it again under the same name.
    void init()
    {
        h->reset();
        opened.clear();
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // Starts as "false" so that the tests can see who changes it: a submitted request turns it
        // to "true", a draft leaves it alone.
        Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("false"));
        // The submissions must carry this value as "Bearer ..." in their authorization header, so
        // the draft tests compare against the same text.
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        // One call serves both parties. Type "1" gets the consultant answer and anything else the
        // contractor one, so a header that sends the wrong type shows the wrong lists.
        backend().on(kDefaults, [](const FakeBackend::Request &r) {
            return FakeBackend::json(r.field(QStringLiteral("type")) == QLatin1String("1") ? kConsultantDefaults : kContractorDefaults);
        });
        backend().on(kStructure, FakeBackend::json(kStructureAnswer));
        // Each preview names its own file, so a later check on the file name also shows which
        // preview it came from.
        backend().on(kPctPreview, FakeBackend::json(previewAnswer(QStringLiteral("pct-preview.pdf"))));
        backend().on(kQtyPreview, FakeBackend::json(previewAnswer(QStringLiteral("qty-preview.pdf"))));
        backend().on(kPctSubmit, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Requested")));
        backend().on(kQtySubmit, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Requested")));
        backend().on(kTempFile, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Deleted")));
        const QByteArray pdf = demoMedia(QStringLiteral("wo-preview/wo-preview-percentage.pdf"));
        // Stops here when the sample PDF cannot be read. Otherwise the viewer tests would fail
        // much later by running out of time, with no hint of the cause.
        QVERIFY(!pdf.isEmpty());
        // The address must equal the filePath of previewAnswer, a slash and the file name, since
        // that is how the preview page joins them.
        for (const char *name : {"pct-preview.pdf", "qty-preview.pdf"})
            backend().onPath(QStringLiteral("/orvane-new/media/backend/wo-preview/") + QLatin1String(name),
                             Reply{200, pdf, "application/pdf"});
    }

    // ---- the two card screens ----

    void cardsOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("screen");
        // The screen column is the page's object name. By percentage both parties share one page
        // class, while by quantity each has its own.
        QTest::newRow("consultant by percentage") << "CONSULTANT" << "PERCENTAGE" << "RequestWorkOrderConsultant";
        QTest::newRow("contractor by percentage") << "CONTRACTOR" << "PERCENTAGE" << "RequestWorkOrderConsultant";
        QTest::newRow("consultant by quantity") << "CONSULTANT" << "QUANTITY" << "QuantityWoConsultantView";
        QTest::newRow("contractor by quantity") << "CONTRACTOR" << "QUANTITY" << "QuantityWoView";
    }
    void cardsOpenTheirScreens()
    {
        QFETCH(QString, party);
        QFETCH(QString, measure);
        QFETCH(QString, screen);
        WorkOrderWidget *w = openWizard();
        QVERIFY(w);
        QCOMPARE(w->titleBar()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QVERIFY(showsText(w, QStringLiteral("Create Work Order For")));
        QTest::mouseClick(w->card(party), Qt::LeftButton);
        auto *pq = waitForPage<PercentageQuantityView>();
        QVERIFY(pq);
        QVERIFY(showsText(pq, QStringLiteral("Create Work Order Via")));
        QTest::mouseClick(pq->card(measure), Qt::LeftButton);
        // Compares the object name rather than the class, because the expected page differs from
        // one data row to the next.
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current()->objectName() == screen; }));
        // Four pages deep: the hub, the party cards, the measure cards and the header.
        QCOMPARE(ui::Navigator::instance().depth(), 4);
        if (party == QLatin1String("CONTRACTOR") && measure == QLatin1String("PERCENTAGE"))
            screenshot(h->window(), QStringLiteral("wo-cards-measure"));
    }

    void titleWithoutTower()
    {
        // An empty tower must also drop the " - " that joins it to the project name in the title.
        WorkOrderWidget *w = openWizard(QString());
        QCOMPARE(w->titleBar()->title(), QStringLiteral("SKYLINE HEIGHTS"));
        screenshot(h->window(), QStringLiteral("wo-cards-party"));
    }

    // ---- the percentage header ----

    void percentageHeaderPicksAndChecks()
    {
        // Goes through the checks of NEXT one at a time: type, company, requirement, B.U or
        // quantity, rate. Each alert can be reached only once the one before it is satisfied, so
        // the order of the steps below is the order of the checks.
        auto *header = openHeader<RequestWorkOrderConsultant>(QStringLiteral("CONSULTANT"), QStringLiteral("PERCENTAGE"));
        QVERIFY(header);
        const auto req = backend().last(kDefaults);
        // The two device fields stand at the end here, as they do in the preview requests; the
        // multipart submissions go without them.
        QCOMPARE(fieldNames(req), (QStringList{"user_id", "project_id", "towar_id", "type", "device_details", "device_type"}));
        QCOMPARE(req.field("type"), QStringLiteral("1"));
        QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
        QVERIFY(showsText(header, QStringLiteral("Consultant Type")));
        QVERIFY(showsText(header, QStringLiteral("INVITE CONSULTANT")));
        QCOMPARE(header->dateField()->text(), shortDateText(QDate::currentDate()));

        // No type yet: the company field opens nothing.
        QTest::mouseClick(header->companyField(), Qt::LeftButton);
        // A short wait is enough to show that nothing opens.
        QVERIFY(!waitForTopLevel<ui::ChoiceDialog>(200));

        header->nextButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Please select consultant type."));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));

        ui::ChoiceDialog *d = tapField(header->typeField());
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("SELECT CONSULTANT TYPE"));
        QCOMPARE(d->lines(), (QStringList{"Structural", "MEP Consultant"}));
        typeInto(d->searchField(), QStringLiteral("me"));
        QCOMPARE(d->lines().size(), 2); // two characters change nothing
        // Typing adds to what is there, so the field now holds "meP". With three characters the
        // search starts, and it ignores case, so "MEP Consultant" is found.
        typeInto(d->searchField(), QStringLiteral("P"));
        QCOMPARE(d->lines(), (QStringList{"MEP Consultant"}));
        QVERIFY(d->tapLine(0));
        QCOMPARE(d->marks(), (QList<bool>{true}));
        screenshot(d, QStringLiteral("wo-header-type-picker"));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QTest::qWait(20);
        QCOMPARE(header->typeField()->text(), QStringLiteral("MEP Consultant"));
        QCOMPARE(header->chosenTypeId(), QStringLiteral("32"));

        d = tapField(header->companyField());
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("SELECT CONSULTANT COMPANY"));
        // The companies of grade 32 in the order of its own list. The answer's shared list would
        // have shown company 51 alone.
        QCOMPARE(d->lines(), (QStringList{"Volt Engineers", "Kulkarni Associates"}));
        QVERIFY(d->tapLine(1));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QTest::qWait(20);
        QCOMPARE(header->chosenCompanyName(), QStringLiteral("Kulkarni Associates"));

        // What the last search left stays: the next opening lists it under an empty field.
        d = tapField(header->typeField());
        QVERIFY(d);
        QCOMPARE(d->lines(), (QStringList{"MEP Consultant"}));
        QVERIFY(d->searchText().isEmpty());
        // The search runs over all types, not over the one line left from last time; otherwise
        // "STRUC" would find nothing here.
        typeInto(d->searchField(), QStringLiteral("STRUC"));
        QCOMPARE(d->lines(), (QStringList{"Structural"}));
        // Another type: the company must be chosen again.
        QVERIFY(d->tapLine(0));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QTest::qWait(20);
        QVERIFY(header->chosenCompanyName().isEmpty());
        QVERIFY(header->companyField()->text().isEmpty());
        header->nextButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Please select consultant company."));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));

        d = tapField(header->companyField());
        QVERIFY(d->tapLine(0));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QTest::qWait(20);
        header->nextButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Please enter requirement for."));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        // Two spaces pass as a requirement: the check is for an empty text and nothing is trimmed.
        // They reach the next page unchanged, as the orderSubject check further down shows.
        typeInto(header->requirementField(), QStringLiteral("  "));
        header->nextButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Please enter B.U / Quantity"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));

        // The field's filter: 3 decimals, one point; a lone point is no number.
        typeInto(header->buField(), QStringLiteral("12.3456"));
        QCOMPARE(header->buField()->text(), QStringLiteral("12.345"));
        // Cleared by hand, because typing would go on after the "12.345" already in the field.
        header->buField()->clear();
        typeInto(header->buField(), QStringLiteral("."));
        header->nextButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Please enter B.U / Quantity"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        // Typing into one of the two empties the other.
        typeInto(header->quantityField(), QStringLiteral("250"));
        QVERIFY(header->buField()->text().isEmpty());
        header->nextButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Please enter rate."));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        typeInto(header->rateField(), QStringLiteral("400"));
        QTest::mouseClick(header->gstBox(), Qt::LeftButton);
        QCOMPARE(header->gstStatus(), QStringLiteral("1"));
        // Sets the date directly instead of going through the calendar. A fixed day makes the text
        // predictable and shows that a single-digit day gets a leading zero.
        header->setCompletionDate(QDate(2025, 9, 5));
        QCOMPARE(header->dateField()->text(), QStringLiteral("05 Sep 2025"));
        typeInto(header->noteField(), QStringLiteral("Site visit first"));
        // The answer must be queued before pick() is called; the picker takes it from the queue in
        // place of asking the user.
        ui::FilePicker::queueAnswer({makeFile(QStringLiteral("quote.pdf"))});
        header->files()->pick();
        QVERIFY(waitUntil([&] { return header->files()->paths().size() == 1; }));
        screenshot(h->window(), QStringLiteral("wo-header-percentage"));

        // The link of the chosen party must go out through the system opener, exactly once.
        header->invite();
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://links.example/consultant/101"))}));

        header->nextButton()->click();
        auto *rows = waitForPage<RequestWorkOrderPercentage>();
        QVERIFY(rows);
        // From here the header's values are followed onto the rows page: the quantity typed last,
        // not the B.U that it emptied.
        QCOMPARE(rows->header().valueOne, QStringLiteral("250"));
        QVERIFY(!rows->header().isBua);
        QCOMPARE(rows->header().valueTwo, QStringLiteral("400"));
        // Grade 31 and company 51 are the final picks. The earlier choice of grade 32 must leave
        // no trace.
        QCOMPARE(rows->header().gradeId, QStringLiteral("31"));
        QCOMPARE(rows->header().companyId, QStringLiteral("51"));
        QCOMPARE(rows->header().orderSubject, QStringLiteral("  "));
        QCOMPARE(rows->header().estimationDate, QStringLiteral("05 Sep 2025"));
        QCOMPARE(rows->header().gstStatus, QStringLiteral("1"));
        QCOMPARE(rows->header().remarks, QStringLiteral("Site visit first"));
        QCOMPARE(rows->header().uploadFiles.size(), 1);
        // 250 x 400 = 100000.
        QCOMPARE(rows->totalValue(), 100000.0);
    }

    // ---- the quantity headers ----

    void contractorHeaderKeepsCompanyAndLooksTheTypeUpAgain()
    {
        // Unlike the percentage header, this one keeps the chosen company when the type changes,
        // and it can pick a company before any type.
        auto *header = openHeader<QuantityWoView>(QStringLiteral("CONTRACTOR"), QStringLiteral("QUANTITY"));
        QVERIFY(header);
        QCOMPARE(backend().last(kDefaults).field("type"), QStringLiteral("0"));
        QVERIFY(showsText(header, QStringLiteral("Contractor Name")));
        QVERIFY(showsText(header, QStringLiteral("INVITE CONTRACTOR")));
        QVERIFY(header->findChild<WoStepIndicator *>());
        // Before a type: the answer's own company list, but a search finds nothing.
        ui::ChoiceDialog *d = tapField(header->companyField());
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("SELECT CONTRACTOR COMPANY"));
        // With no type chosen the answer's shared company_list is shown, which holds both
        // companies.
        QCOMPARE(d->lines(), (QStringList{"Acme Builders", "Shree Ganesh Contractors"}));
        QVERIFY(d->tapLine(0));
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QTest::qWait(20);
        chooseTypeAndCompany(header, 0, 1);
        QCOMPARE(header->chosenCompanyName(), QStringLiteral("Shree Ganesh Contractors"));
        d = tapField(header->typeField());
        QCOMPARE(d->title(), QStringLiteral("SELECT REQUIRED SKILL"));
        QVERIFY(d->tapLine(1)); // Block Masonry: the company stays chosen
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QTest::qWait(20);
        QCOMPARE(header->chosenCompanyName(), QStringLiteral("Shree Ganesh Contractors"));
        // The units changed with the type, from the three of grade 21 to the single one of grade
        // 22, although the company stayed.
        QCOMPARE(header->gradeUnits().size(), 1);
        screenshot(h->window(), QStringLiteral("wo-header-quantity"));

        // Back from the items step the defaults come again; the type is found
        // by its name, the last grade of that name winning.
        backend().on(kDefaults, FakeBackend::json(QByteArray(kContractorDefaults)
                                                      .replace(R"("grade_id":"21","grader_name":"Shuttering Work")",
                                                               R"("grade_id":"27","grader_name":"Block Masonry")")
                                                      .replace(R"("grade_id":"22")", R"("grade_id":"28")")));
        // Both grades in the new answer are now called "Block Masonry", with ids 27 and 28, and
        // the chosen id 22 is gone. Only a lookup by name that lets the last match win can end at
        // 28.
        header->nextButton()->click();
        auto *items = waitForPage<QuantityWoItemsView>();
        QVERIFY(items);
        QCOMPARE(items->gradeUnits().size(), 1);
        // Counted before going back, so that the wait below is for a new fetch and not met by the
        // one made when the header opened.
        const int fetches = backend().count(kDefaults);
        items->titleBar()->backButton()->click();
        QVERIFY(backend().waitFor(kDefaults, fetches + 1));
        // The backend sees the request before the page has handled the answer, so the new id needs
        // a wait of its own.
        QVERIFY(waitUntil([&] { return header->selectedGradeId() == QStringLiteral("28"); }));
        QCOMPARE(header->chosenTypeId(), QStringLiteral("28"));
        QCOMPARE(ui::Navigator::instance().current(), header);
    }

    void consultantHeaderPassesNoUnits()
    {
        // Shows what a search without a match leads to: the empty result outlives the picker, so
        // the type can no longer be chosen and NEXT goes on asking for it.
        auto *header = openHeader<QuantityWoConsultantView>(QStringLiteral("CONSULTANT"), QStringLiteral("QUANTITY"));
        QVERIFY(header);
        QVERIFY(showsText(header, QStringLiteral("Select Completion Date --")));
        ui::ChoiceDialog *d = tapField(header->typeField());
        // The percentage header writes the same title in capitals. The texts are compared exactly,
        // so the two must not be merged.
        QCOMPARE(d->title(), QStringLiteral("Select Consultant Type"));
        typeInto(d->searchField(), QStringLiteral("zzz"));
        QVERIFY(d->lines().isEmpty());
        QVERIFY(d->press(QStringLiteral("CLOSE")));
        QTest::qWait(20);
        // The search left nothing: the field opens no picker any more.
        QTest::mouseClick(header->typeField(), Qt::LeftButton);
        QVERIFY(!waitForTopLevel<ui::ChoiceDialog>(200));
        header->nextButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Please select consultant type."));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
    }

    // ---- the percentage rows ----

    void percentageRowsAmountsAndChecks()
    {
        // Follows the rows through adding, removing and reordering, with the totals checked after
        // each change that affects them, and ends by looking at what the preview is sent.
        RequestWorkOrderPercentage *rows = openRows();
        QVERIFY(rows);
        // The rows' title is the project name alone, also with a tower.
        QCOMPARE(rows->titleBar()->title(), QStringLiteral("SKYLINE HEIGHTS"));
        const auto structureReq = backend().last(kStructure);
        QCOMPARE(fieldNames(structureReq).mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "type"}));
        // This type is not the one of the defaults call: the contractor's quantity header sends
        // "0" there, while this contractor order sends "1" here.
        QCOMPARE(structureReq.field("type"), QStringLiteral("1"));
        QVERIFY(showsText(rows, QStringLiteral("\u20B9 100000.00")));

        fillRows(rows, {"40", "35", "25"});
        // An amount is the row's share of the order total: 40 percent of 100000 is 40000.00, with
        // two decimals.
        QCOMPARE(rows->amountField(0, 0)->text(), QStringLiteral("40000.00"));
        QCOMPARE(rows->amountField(0, 1)->text(), QStringLiteral("35000.00"));
        QCOMPARE(rows->amountField(0, 2)->text(), QStringLiteral("25000.00"));
        QCOMPARE(rows->totalPercentageLabel()->fullText(), QStringLiteral("100.00 %"));
        QCOMPARE(rows->totalAmountLabel()->fullText(), QStringLiteral("\u20B9 100000.00"));
        screenshot(h->window(), QStringLiteral("wo-rows-totals"));

        // The percentage field keeps digits, one point and two decimals.
        rows->addHeadingAfter(0);
        typeInto(rows->percentageField(1, 0), QStringLiteral("12.345"));
        // The third decimal is refused as it is typed; the value is not rounded.
        QCOMPARE(rows->percentageField(1, 0)->text(), QStringLiteral("12.34"));
        // The extra heading goes again, so its 12.34 percent cannot disturb the totals checked
        // next.
        rows->removeHeading(1);

        // Removing a row lowers the totals at once.
        rows->removeRow(0, 2);
        // 100 less the removed row's 25.
        QCOMPARE(rows->totalPercentageLabel()->fullText(), QStringLiteral("75.00 %"));
        // The two refusals are met one at a time. Now the subtitles are filled and the sum is 75;
        // after the next row brings it back to 100, that row's subtitle is what is missing.
        rows->previewButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Please match total percentage to 100."));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        rows->addRowAfter(0, 1);
        typeInto(rows->percentageField(0, 2), QStringLiteral("25"));
        rows->previewButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Please Enter Subtitle"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        typeInto(rows->subtitleField(0, 2), QStringLiteral("Finishing"));

        // A heading dragged before another is sent in its new place.
        rows->addHeadingAfter(0);
        typeInto(rows->titleField(1), QStringLiteral("Second"));
        typeInto(rows->subtitleField(1, 0), QStringLiteral("Spare"));
        // Heading 1 moves to position 0. The data behind the page must follow the move, as the
        // preview is built from it.
        rows->moveHeading(1, 0);
        QCOMPARE(rows->woArrData().first().title, QStringLiteral("Second"));
        rows->previewButton()->click();
        auto *preview = waitForPage<WorkOrderPercentagePreview>();
        QVERIFY(preview);
        QVERIFY(backend().waitFor(kPctPreview));
        // Only headings with a percentage go to the preview.
        const QString sent = backend().last(kPctPreview).field("wo_arr_data");
        // The heading with "Spare" has a title and a subtitle but no percentage. It neither blocks
        // the preview nor goes into it.
        QVERIFY(!sent.contains(QStringLiteral("Spare")));
        QVERIFY(sent.contains(QStringLiteral("Finishing")));
    }

    void linkedRowsComeFromTheStructure()
    {
        RequestWorkOrderPercentage *rows = openRows();
        QVERIFY(rows);
        QTest::mouseClick(rows->linkField(), Qt::LeftButton);
        ui::ChoiceDialog *d = waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Select Slab/Masonry or Both"));
        // The tap takes effect at once, while the chooser is still open: link text and rows have
        // changed before OK is pressed.
        QVERIFY(d->tapLine(0)); // "0" becomes "1"
        QCOMPARE(rows->linkText(), QStringLiteral("Slab"));
        // One heading for each of the two slabs, so the second one begins with "Slab 2".
        QCOMPARE(rows->woArrData().size(), 2);
        QCOMPARE(rows->woArrData().at(1).inner_wo_data.first().wo_name, QStringLiteral("Slab 2"));
        // A subtitle taken from the structure is fixed.
        QVERIFY(rows->subtitleField(0, 0)->isReadOnly());
        // Masonry's "selected" is absent: the first tap sets "0", the second "1".
        QVERIFY(d->tapLine(1));
        QCOMPARE(rows->linkText(), QStringLiteral("Slab"));
        QVERIFY(d->tapLine(1));
        QCOMPARE(rows->linkText(), QStringLiteral("Slab, Masonry"));
        const WoArrHeading first = rows->woArrData().first();
        // The slab's own row and one for each of the two blocks make three. The block rows follow
        // the slab row, so index 1 is block 801.
        QCOMPARE(first.inner_wo_data.size(), 3);
        QCOMPARE(first.inner_wo_data.at(1).block_id, QStringLiteral("801"));
        screenshot(d, QStringLiteral("wo-rows-link-chooser"));
        QVERIFY(d->press(QStringLiteral("OK")));
        QTest::qWait(20);
        // A row added by hand keeps an editable subtitle.
        rows->addRowAfter(0, 2);
        QVERIFY(!rows->subtitleField(0, 3)->isReadOnly());
        QTest::qWait(20);
        // The hand-made row belongs to no slab, which is written as "0" and not left empty.
        QCOMPARE(rows->woArrData().first().inner_wo_data.at(3).slab_id, QStringLiteral("0"));
        screenshot(h->window(), QStringLiteral("wo-rows-linked"));
        // Every heading removed: the ADD TEMPLATE block.
        while (!rows->woArrData().isEmpty())
            rows->removeHeading(0);
        QVERIFY(rows->showsAddTemplate());
        QTest::qWait(10);
        // The leading spaces are part of the caption and of the comparison.
        QVERIFY(showsText(rows, QStringLiteral("         ADD TEMPLATE")));
        rows->addTemplate();
        QCOMPARE(rows->woArrData().size(), 1);
    }

    void percentageDraftOnTheWire()
    {
        // Saves a draft straight from the untouched rows page and checks the request part by part.
        RequestWorkOrderPercentage *rows = openRows();
        QVERIFY(rows);
        // Drops any file still queued for the picker, so that none is left over for this draft.
        ui::FilePicker::clearAnswers();
        // No percentage at all: the draft sends one row of 100 percent.
        rows->draftButton()->click();
        // Only the beginning is compared, including the space and the line break after the
        // question mark.
        QVERIFY(alertText().startsWith(QStringLiteral("Are you sure, you want to save the draft? \n")));
        QVERIFY(pressAlert(QStringLiteral("SUBMIT")));
        QVERIFY(backend().waitFor(kPctSubmit));
        const auto req = backend().last(kPctSubmit);
        // A part is listed even if its value is empty, as temporary_file_name is here. The draft
        // sends towar_id before project_id, while the preview request has them the other way
        // round.
        QCOMPARE(req.textPartNames(), (QStringList{"user_id", "grade_id", "order_subject", "gst_status", "company_id", "remarks",
                                                   "towar_id", "project_id", "value_total", "estimation_date", "value_one",
                                                   "value_two", "wo_arr_data", "temporary_file_name", "draft_flag"}));
        // The draft writes the total with two decimals; the preview and the final request of the
        // same order write "100000.0".
        QCOMPARE(req.field("value_total"), QStringLiteral("100000.00"));
        QCOMPARE(req.field("draft_flag"), QStringLiteral("1"));
        // No preview was made, so there is no file to name.
        QCOMPARE(req.field("temporary_file_name"), QString());
        // The page shows a short date, but the request carries it in the form that
        // estimationDateWire makes of it.
        QCOMPARE(req.field("estimation_date"), estimationDateWire(shortDateText(QDate::currentDate())));
        QVERIFY(req.field("wo_arr_data").contains(QStringLiteral("\"wo_percentage\":\"100\",\"wo_amount\":\"100000.00\"")));
        // The submission identifies itself with the upload token from the settings, set in init().
        QCOMPARE(req.header("authorization"), QByteArray("Bearer installation-upload-value"));
        QVERIFY(!req.fields.contains(QStringLiteral("device_details")));
        QVERIFY(!req.fields.contains(QStringLiteral("device_type")));
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QVERIFY(hubOnTop());
    }

    void percentagePreviewAndSubmission()
    {
        // Runs the road from rows to preview, back, to a second preview and on to the request, to
        // show that going back loses nothing and that the final request names the preview's file.
        RequestWorkOrderPercentage *rows = openRows();
        QVERIFY(rows);
        fillRows(rows, {"40", "35", "25"});
        rows->previewButton()->click();
        auto *preview = waitForPage<WorkOrderPercentagePreview>();
        QVERIFY(preview);
        QCOMPARE(preview->titleBar()->title(), QStringLiteral("SKYLINE HEIGHTS"));
        QVERIFY(backend().waitFor(kPctPreview));
        const auto req = backend().last(kPctPreview);
        QCOMPARE(fieldNames(req), (QStringList{"user_id", "grade_id", "order_subject", "gst_status", "company_id", "remarks",
                                               "project_id", "towar_id", "value_total", "estimation_date", "value_one",
                                               "value_two", "wo_arr_data", "fluter", "device_details", "device_type"}));
        // A whole total goes out with one decimal, unlike the draft's two.
        QCOMPARE(req.field("value_total"), QStringLiteral("100000.0"));
        QCOMPARE(req.field("fluter"), QStringLiteral("1"));
        // The viewer does not exist until the preview answer has come, so the pointer is tested
        // before its status. The longer limit leaves time to fetch and draw the PDF.
        QVERIFY(waitUntil([&] { return preview->frame()->viewer() &&
                                       preview->frame()->viewer()->status() == ui::PdfViewer::Status::Ready; }, 10000));
        // The answer's folder, a slash and the file name, joined by the page.
        QCOMPARE(preview->pdfUrl(), backend().baseUrl() + QStringLiteral("/orvane-new/media/backend/wo-preview/pct-preview.pdf"));
        QCOMPARE(preview->frame()->documentWidth(), 700);
        // The title bar's buttons are looked up by object name, so renaming them breaks this test.
        auto *zoomIn = preview->titleBar()->findChild<QToolButton *>(QStringLiteral("zoomIn"));
        auto *zoomOut = preview->titleBar()->findChild<QToolButton *>(QStringLiteral("zoomOut"));
        zoomOut->click();
        QCOMPARE(preview->frame()->documentWidth(), 940);
        QCOMPARE(preview->frame()->viewer()->columnWidth(), 940);
        zoomIn->click();
        QCOMPARE(preview->frame()->viewer()->columnWidth(), 700);
        // Two more clicks leave the width at 700: it is a limit in this direction, not a step.
        zoomIn->click();
        zoomIn->click();
        QCOMPARE(preview->frame()->viewer()->columnWidth(), 700);
        QTest::qWait(100);
        screenshot(h->window(), QStringLiteral("wo-preview-percentage"));
        QCOMPARE(backend().count(kTempFile), 0); // the percentage preview never deletes its file

        // Back: the rows stay as they were.
        preview->titleBar()->backButton()->click();
        QVERIFY(waitUntil([&] { return ui::Navigator::instance().current() == rows; }));
        QCOMPARE(rows->amountField(0, 2)->text(), QStringLiteral("25000.00"));
        // Opens a new preview page, so the old pointer must not be used any more.
        rows->previewButton()->click();
        preview = waitForPage<WorkOrderPercentagePreview>();
        // REQUEST can be pressed before the answer is in, and the request would then go with an
        // empty file name. Waiting for the name is what makes the temporary_file_name check below
        // hold.
        QVERIFY(waitUntil([&] { return !preview->temporaryFileName().isEmpty(); }));

        // REQUEST is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->requestButton()->isEnabled(); }, 10000));
        preview->requestButton()->click();
        QCOMPARE(alertText(), QStringLiteral("Are you sure you want to request this work order?"));
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QVERIFY(backend().waitFor(kPctSubmit));
        const auto sub = backend().last(kPctSubmit);
        QCOMPARE(sub.field("value_total"), QStringLiteral("100000.0"));
        QCOMPARE(sub.field("temporary_file_name"), QStringLiteral("pct-preview.pdf"));
        QCOMPARE(sub.field("draft_flag"), QStringLiteral("0"));
        QCOMPARE(sub.field("towar_id"), QStringLiteral("201"));
        // Checks that towar_id stands directly before project_id. If both were missing, the sides
        // would be 0 and -1, so the check would still fail.
        QCOMPARE(sub.textPartNames().indexOf(QStringLiteral("towar_id")) + 1, sub.textPartNames().indexOf(QStringLiteral("project_id")));
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QVERIFY(hubOnTop());
        // The wizard's pages take this value as the sign to close; init() had set it to "false".
        QCOMPARE(Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), QStringLiteral("true"));
        QCOMPARE(backend().count(kTempFile), 0);
    }

    void attachmentsAreFileParts()
    {
        // Builds the header by hand instead of using openRows, because files can be attached only
        // on the header page, before NEXT.
        auto *header = openHeader<RequestWorkOrderConsultant>(QStringLiteral("CONTRACTOR"), QStringLiteral("PERCENTAGE"));
        QVERIFY(header);
        chooseTypeAndCompany(header, 0, 0);
        typeInto(header->buField(), QStringLiteral("1000"));
        typeInto(header->rateField(), QStringLiteral("100"));
        // The order of picking is the order of the parts in the request. The second name has a
        // capital extension to show that names are sent as they are.
        for (const QString &name : {QStringLiteral("quote.pdf"), QStringLiteral("site.JPG")}) {
            ui::FilePicker::queueAnswer({makeFile(name)});
            header->files()->pick();
            // Gives the page time to take this file before the next answer is queued.
            QTest::qWait(20);
        }
        QCOMPARE(header->files()->paths().size(), 2);
        header->nextButton()->click();
        auto *rows = waitForPage<RequestWorkOrderPercentage>();
        QVERIFY(rows && waitUntil([rows] { return rows->isLoaded(); }));
        fillRows(rows, {"100"});
        rows->previewButton()->click();
        auto *preview = waitForPage<WorkOrderPercentagePreview>();
        QVERIFY(preview);
        // REQUEST is on once the preview is on screen.
        QVERIFY(waitUntil([preview] { return preview->requestButton()->isEnabled(); }, 10000));
        preview->requestButton()->click();
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QVERIFY(backend().waitFor(kPctSubmit));
        const auto parts = backend().last(kPctSubmit).fileParts();
        QCOMPARE(parts.size(), 2);
        for (const auto &p : parts) {
            // All files share one part name. Its brackets mark a list, in the usual way of web
            // forms.
            QCOMPARE(p.name, QStringLiteral("upload_note_image[]"));
            // The same general type for a PDF and a picture: it is not derived from the extension.
            QCOMPARE(p.contentType, QStringLiteral("application/octet-stream"));
        }
        QCOMPARE(parts.at(0).fileName, QStringLiteral("quote.pdf"));
        QCOMPARE(parts.at(1).fileName, QStringLiteral("site.JPG"));
        // Proves that the content was read from the right file and not just that the name was
        // passed on.
        QCOMPARE(parts.at(1).data, QByteArray("bytes of site.JPG"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QVERIFY(hubOnTop());
    }

    // ---- the quantity items ----

    // A row card: its fields under their labels, no "Item N" or "Unit"
    // caption; the unit field carries a down-arrow for both parties.
    void quantityRowCardLabels_data()
    {
        QTest::addColumn<QString>("party");
        QTest::newRow("contractor") << QStringLiteral("CONTRACTOR");
        QTest::newRow("consultant") << QStringLiteral("CONSULTANT");
    }
    void quantityRowCardLabels()
    {
        QFETCH(QString, party);
        QuantityWoItemsView *items = openItems(party);
        QVERIFY(items);
        QWidget *card = items->row(0).card;
        // Takes the visible texts of this one card, so labels elsewhere on the page cannot satisfy
        // the checks.
        const QStringList texts = visibleTexts(card);
        // The label is given as the failure message, so a missing one is named in the output.
        for (const char *label : {"Add Description", "Quantity", "Unit Price", "Total Price"})
            QVERIFY2(texts.contains(QString::fromLatin1(label)), label);
        QVERIFY(!texts.contains(QStringLiteral("Item 1")));
        // The list is searched for whole texts, so "Unit Price" does not count as "Unit".
        QVERIFY(!texts.contains(QStringLiteral("Unit")));
        if (party == QLatin1String("CONSULTANT")) {
            auto *arrow = items->row(0).unit->findChild<QAction *>(QStringLiteral("unitArrow"));
            QVERIFY(arrow);
            QVERIFY(arrow->isVisible());
            QVERIFY(!items->row(0).unit->isReadOnly()); // typed, the arrow has no function
            screenshot(card, QStringLiteral("wo-quantity-row-consultant"));
        } else {
            // The contractor's unit field is one to tap, which opens the picker, not one to type
            // in.
            QVERIFY(qobject_cast<TapField *>(items->row(0).unit));
            screenshot(card, QStringLiteral("wo-quantity-row-contractor"));
        }
    }

    void quantityItemsTotalsAndUnits()
    {
        // One long walk over a single row: first the arithmetic, then the unit picker, custom
        // units, and at last the checks before the preview. Each part builds on the values the
        // part before it left in the row.
        QuantityWoItemsView *items = openItems();
        QVERIFY(items);
        // An untouched total reads "0", without decimals; a calculated one has two.
        QCOMPARE(items->row(0).total->text(), QStringLiteral("0"));
        typeInto(items->row(0).quantity, QStringLiteral("2.5"));
        QCOMPARE(items->row(0).total->text(), QStringLiteral("0")); // no price yet
        typeInto(items->row(0).unitPrice, QStringLiteral("3.35"));
        // 2.5 x 3.35 = 8.375, shown rounded as 8.38.
        QCOMPARE(items->row(0).total->text(), QStringLiteral("8.38"));
        items->row(0).quantity->clear();
        // insert() puts the text in as one piece, as pasting does, so the field refuses all of it
        // and stays empty instead of keeping the 5.
        items->row(0).quantity->insert(QStringLiteral(".5")); // pasted: it must begin with a digit
        QCOMPARE(items->row(0).quantity->text(), QString());
        // A trailing point is accepted and read as 12, so with a price of 3 the total is 36.00.
        typeInto(items->row(0).quantity, QStringLiteral("12."));
        items->row(0).unitPrice->clear();
        typeInto(items->row(0).unitPrice, QStringLiteral("3"));
        QCOMPARE(items->row(0).total->text(), QStringLiteral("36.00"));

        // The unit picker: a tap chooses, the same tap again clears.
        ui::ChoiceDialog *d = tapField(items->row(0).unit);
        QVERIFY(d);
        QCOMPARE(d->title(), QStringLiteral("Select Unit Type"));
        QCOMPARE(d->lines(), (QStringList{"Sq.Ft", "Cu.M", "Kg"}));
        // One character is enough to search here, while the type picker of the header waits for
        // three.
        typeInto(d->searchField(), QStringLiteral("c"));
        QCOMPARE(d->lines(), (QStringList{"Cu.M"}));
        QVERIFY(d->tapLine(0));
        // The row changes on the tap itself, with the picker still open.
        QCOMPARE(items->woItems().first().wo_unit, QStringLiteral("Cu.M"));
        QCOMPARE(items->woItems().first().selectedUnitId, QStringLiteral("2"));
        QVERIFY(d->tapLine(0));
        QVERIFY(items->woItems().first().selectedUnitId.isEmpty());
        QVERIFY(items->row(0).unit->text().isEmpty());
        screenshot(d, QStringLiteral("wo-items-unit-picker"));
        // In the window a scale of 2 leaves (800 x 470 under a title bar) both
        // bars stay on the card, inside the window, over nothing of the page.
        {
            // The window belongs to the shared harness, so its size and minimum are kept to be
            // restored at the end. The minimum has to be lifted first, or the window could not
            // shrink to 800 x 470.
            const QSize was = h->window()->size(), least = h->window()->minimumSize();
            h->window()->setMinimumSize(0, 0);
            h->window()->resize(800, 470);
            // The dialog covers the whole window and follows its size, but only after the event
            // loop has passed the change on, so the comparison is retried.
            QTRY_COMPARE(d->size(), QSize(800, 470));
            for (const QString &caption : {QStringLiteral("ADD CUSTOM UNIT"), QStringLiteral("CLOSE")}) {
                QPushButton *bar = nullptr;
                // Finds the bar by its caption. If none matches, bar stays null and the check
                // below fails before it is used.
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->text() == caption)
                        bar = b;
                QVERIFY(bar);
                // A button's position is relative to its parent, so it is brought into the
                // dialog's coordinates before the rectangles are compared.
                const QRect r(bar->mapTo(d, QPoint(0, 0)), bar->size());
                QVERIFY2(d->rect().contains(r) && d->card()->geometry().contains(r), qPrintable(caption));
            }
            screenshotWithDialogs(h->window(), QStringLiteral("wo-items-unit-picker-small"));
            h->window()->resize(was);
            h->window()->setMinimumSize(least);
        }

        // A custom unit that exists already, then one that does not.
        QVERIFY(d->press(QStringLiteral("ADD CUSTOM UNIT")));
        auto *custom = waitForTopLevel<CustomUnitDialog>();
        QVERIFY(custom);
        // The unit is listed as "Kg": the search for an existing name ignores case.
        typeInto(custom->field(), QStringLiteral("kg"));
        QVERIFY(custom->press(QStringLiteral("ADD UNIT")));
        QCOMPARE(custom->errorText(), QStringLiteral("(Unit Already Exist)"));
        custom->field()->clear();
        typeInto(custom->field(), QStringLiteral("Bags"));
        // The answer is held back by 100, so the page spends some time waiting with the request on
        // its way. That gives the later check for a closed loading dialog something to prove.
        backend().on(kGradeUnit, [](const FakeBackend::Request &) {
            Reply r = FakeBackend::json(R"({"Response":{"error_code":"0","msg":"ok","grade_unit":[{"unit_id":"1","unit_name":"Sq.Ft"},
                {"unit_id":"9","unit_name":"Bags"}]}})");
            r.delayMs = 100;
            return r;
        });
        QVERIFY(custom->press(QStringLiteral("ADD UNIT")));
        QVERIFY(backend().waitFor(kGradeUnit));
        const auto req = backend().last(kGradeUnit);
        // Only the first six fields are compared, the ones that belong to this call.
        QCOMPARE(fieldNames(req).mid(0, 6), (QStringList{"user_id", "project_id", "towar_id", "grade_id", "unit_name", "type_grade"}));
        // Grade 21 is the type chosen on the header, which the items page has carried along.
        QCOMPARE(req.field("grade_id"), QStringLiteral("21"));
        QCOMPARE(req.field("unit_name"), QStringLiteral("Bags"));
        QCOMPARE(req.field("type_grade"), QStringLiteral("1"));
        // The new unit is chosen for the row without another tap, with the id 9 that the server
        // gave it.
        QVERIFY(waitUntil([&] { return items->woItems().first().selectedUnitId == QStringLiteral("9"); }));
        QCOMPARE(items->row(0).unit->text(), QStringLiteral("Bags"));
        // The answer's list replaces the old one instead of adding to it: three units before, two
        // now.
        QCOMPARE(items->gradeUnits().size(), 2);
        QVERIFY(loadingClosed(items));

        // A refused custom unit closes the loading dialog too, and says why.
        backend().on(kGradeUnit, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Unit not allowed")));
        // Called directly for row 0, as the dialogs have been covered above and the refusal is
        // what matters here.
        items->submitAddCustomUnit(0, QStringLiteral("Tonnes"));
        QCOMPARE(alertText(), QStringLiteral("Unit not allowed"));
        QVERIFY(loadingClosed(items));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        // A refusal leaves the row's earlier unit in place.
        QCOMPARE(items->row(0).unit->text(), QStringLiteral("Bags"));

        // Validation of every row; the price may stay empty.
        items->addMoreRequest();
        QTest::qWait(10);
        items->previewButton()->click();
        // Both rows are checked in one go. Row 0 has its quantity and unit and lacks a
        // description; the new row 1 lacks its quantity and unit too.
        QVERIFY(items->row(0).descriptionError->isVisibleTo(items));
        QCOMPARE(items->row(1).quantityError->text(), QStringLiteral("(Quantity Cannot Be Empty)"));
        // isVisibleTo asks whether the label is hidden within the page, whatever the state of the
        // window around it.
        QVERIFY(items->row(1).unitError->isVisibleTo(items));
        QCOMPARE(ui::Navigator::instance().current(), items);
        screenshot(h->window(), QStringLiteral("wo-items-errors"));
    }

    void quantityDraftGoesToTheHub()
    {
        QuantityWoItemsView *items = openItems();
        QVERIFY(items);
        // With a price of 1 the amounts equal the quantities, which makes the raw sum checked
        // below easy to follow.
        fillItem(items, 0, QStringLiteral("Block wall"), QStringLiteral("10.10"), 0, QStringLiteral("1"));
        items->addMoreRequest();
        fillItem(items, 1, QStringLiteral("Plaster"), QStringLiteral("20.20"), 1, QStringLiteral("1"));
        screenshot(h->window(), QStringLiteral("wo-items"));
        items->draftButton()->click();
        QVERIFY(pressAlert(QStringLiteral("SUBMIT")));
        QVERIFY(backend().waitFor(kQtySubmit));
        const auto req = backend().last(kQtySubmit);
        // The order by quantity has no value_one and value_two, which belong to the percentage
        // order's B.U or quantity and rate.
        QCOMPARE(req.textPartNames(), (QStringList{"user_id", "grade_id", "order_subject", "gst_status", "company_id", "remarks",
                                                   "towar_id", "project_id", "value_total", "estimation_date", "wo_arr_data",
                                                   "temporary_file_name", "draft_flag"}));
        // The plain floating-point sum of 10.10 and 20.20 is sent, neither rounded nor formatted
        // to two decimals. Rounding it before sending would change the request and break this
        // check.
        QCOMPARE(req.field("value_total"), QStringLiteral("30.299999999999997"));
        QCOMPARE(req.field("draft_flag"), QStringLiteral("1"));
        QCOMPARE(req.header("authorization"), QByteArray("Bearer installation-upload-value"));
        // The keys must come in this order, which is not alphabetical, so a QJsonObject, which
        // sorts its keys, could not write it. The quantity is sent as typed, with its final zero.
        QVERIFY(req.field("wo_arr_data").startsWith(QStringLiteral("[{\"wo_unit\":\"Sq.Ft\",\"casting_unit\":\"\",\"wo_quantity\":\"10.10\"")));
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QVERIFY(hubOnTop());
        // The draft writes no flag.
        QCOMPARE(Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), QStringLiteral("false"));
    }

    void quantityReviewAndSubmission()
    {
        // The consultant's road through the items, with a typed unit, to the review page and the
        // final request.
        QuantityWoItemsView *items = openItems(QStringLiteral("CONSULTANT"));
        QVERIFY(items);
        typeInto(items->row(0).description, QStringLiteral("Design review"));
        typeInto(items->row(0).quantity, QStringLiteral("1500"));
        typeInto(items->row(0).unit, QStringLiteral("Visit"));
        typeInto(items->row(0).unitPrice, QStringLiteral("1"));
        items->previewButton()->click();
        auto *review = waitForPage<QuantityWoReviewView>();
        QVERIFY(review);
        QVERIFY(backend().waitFor(kQtyPreview));
        const auto req = backend().last(kQtyPreview);
        QCOMPARE(fieldNames(req), (QStringList{"user_id", "grade_id", "order_subject", "gst_status", "company_id", "remarks",
                                               "project_id", "towar_id", "value_total", "estimation_date", "wo_arr_data", "fluter",
                                               "device_details", "device_type"}));
        // 1500 x 1, with the one decimal that a whole total gets here.
        QCOMPARE(req.field("value_total"), QStringLiteral("1500.0"));
        QVERIFY(req.field("wo_arr_data").contains(QStringLiteral("\"wo_unit\":\"Visit\"")));
        // A typed unit has no entry in a unit list, so its id is empty and the name alone says
        // what it is.
        QVERIFY(req.field("wo_arr_data").contains(QStringLiteral("\"selectedUnitId\":\"\"")));
        // Deleted once, as soon as the PDF is on screen.
        QVERIFY(backend().waitFor(kTempFile));
        QCOMPARE(backend().last(kTempFile).field("temporary_file_name"), QStringLiteral("qty-preview.pdf"));
        QVERIFY(review->frame()->viewer());
        QCOMPARE(review->frame()->viewer()->status(), ui::PdfViewer::Status::Ready);
        // Loading the document again must not ask for a second deletion. The pause after it gives
        // such a request time to turn up before the count is read.
        review->frame()->viewer()->retry();
        QTest::qWait(300);
        QCOMPARE(backend().count(kTempFile), 1);
        screenshot(h->window(), QStringLiteral("wo-review"));

        // REQUEST is on once the preview is on screen.
        QVERIFY(waitUntil([review] { return review->requestButton()->isEnabled(); }, 10000));
        review->requestButton()->click();
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QVERIFY(backend().waitFor(kQtySubmit));
        const auto sub = backend().last(kQtySubmit);
        // No temporary_file_name here, though the quantity draft has one, and project_id comes
        // before towar_id, opposite to the draft.
        QCOMPARE(sub.textPartNames(), (QStringList{"user_id", "grade_id", "order_subject", "gst_status", "company_id", "remarks",
                                                   "project_id", "towar_id", "value_total", "estimation_date", "wo_arr_data",
                                                   "draft_flag"}));
        QCOMPARE(sub.field("draft_flag"), QStringLiteral("0"));
        QCOMPARE(sub.field("value_total"), QStringLiteral("1500.0"));
        QVERIFY(sub.fileParts().isEmpty());
        // This message ends with a full stop and the percentage one does not; both are compared
        // exactly.
        QCOMPARE(alertText(), QStringLiteral("Request submitted successfully."));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QVERIFY(hubOnTop());
    }

    void emptyFileNameIsNotDeleted()
    {
        // Replaces the answer from init(), and must do so before the page opens and asks for its
        // preview.
        backend().on(kQtyPreview, FakeBackend::json(previewAnswer(QString())));
        QuantityWoItemsView *items = openItems(QStringLiteral("CONSULTANT"));
        QVERIFY(items);
        typeInto(items->row(0).description, QStringLiteral("Design review"));
        typeInto(items->row(0).quantity, QStringLiteral("1"));
        typeInto(items->row(0).unit, QStringLiteral("Lot"));
        // The unit price was left empty, which the page accepts.
        items->previewButton()->click();
        auto *review = waitForPage<QuantityWoReviewView>();
        QVERIFY(review);
        // Folder, slash and an empty name: the ending slash shows that the answer has been
        // handled.
        QVERIFY(waitUntil([&] { return review->pdfUrl().endsWith(QStringLiteral("/wo-preview/")); }));
        // There is no event to wait for when nothing should happen, so some time has to pass
        // before a count of zero means anything.
        QTest::qWait(300);
        QCOMPARE(backend().count(kTempFile), 0);
    }

    // ---- failures ----

    void refusedSubmissionKeepsTheScreen_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("message");
        // An empty message in a data row means that the wording is not compared, just that some
        // alert is shown.
        QTest::newRow("200 with code 1") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Company inactive"))
                                         << "Company inactive";
        Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"));
        // The body reports success, so the status alone makes this a failure: the submission
        // counts as stored with 200, not with 201.
        created.status = 201;
        // The other two say that the request failed in the road's own words.
        QTest::newRow("201 is not stored") << created << QString();
        QTest::newRow("a 200 that is not JSON") << Reply{200, "<html>oops</html>", "text/html"} << QString();
    }
    void refusedSubmissionKeepsTheScreen()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, message);
        // Takes the place of the good answer from init() for this row of data.
        backend().on(kPctSubmit, reply);
        RequestWorkOrderPercentage *rows = openRows();
        QVERIFY(rows);
        fillRows(rows, {"100"});
        rows->draftButton()->click();
        QVERIFY(pressAlert(QStringLiteral("SUBMIT")));
        const QString shown = alertText();
        QVERIFY(!shown.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(shown, message);
        // The loading dialog has to go on failure as well, or it would stay over the page and
        // block another try.
        QVERIFY(loadingClosed(rows));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QCOMPARE(ui::Navigator::instance().current(), rows);
        // What the user typed is still there and the button works, so the draft can be sent again.
        QCOMPARE(rows->percentageField(0, 0)->text(), QStringLiteral("100"));
        QVERIFY(rows->draftButton()->isEnabled());
    }

    void failedLoadsOfferRetry()
    {
        // The defaults.
        backend().onNext(kDefaults, Reply{500, "{}"});
        WorkOrderWidget *w = openWizard();
        w->card(QStringLiteral("CONTRACTOR"))->click();
        waitForPage<PercentageQuantityView>()->card(QStringLiteral("PERCENTAGE"))->click();
        // openHeader is not used here, because it waits for a loaded header and this one has to
        // fail first.
        auto *header = waitForPage<RequestWorkOrderConsultant>();
        QVERIFY(header);
        // The failure block is found by its object name; it exists from the start and is made
        // visible when the load fails.
        auto *failure = header->findChild<QWidget *>(QStringLiteral("woHeaderFailure"));
        QVERIFY(waitUntil([&] { return failure->isVisible(); }));
        screenshot(h->window(), QStringLiteral("wo-header-retry"));
        QVERIFY(clickButton(failure, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return header->isLoaded(); }));

        // The structure: an empty list is no structure either.
        backend().onNext(kStructure, FakeBackend::json(R"({"Response":{"error_code":"0","msg":"ok","list":[]}})"));
        // The answer said code "0", yet its list is empty, and the rows page must treat that as a
        // failed load. The header is filled in first because NEXT would refuse otherwise.
        chooseTypeAndCompany(header, 0, 0);
        typeInto(header->buField(), QStringLiteral("10"));
        typeInto(header->rateField(), QStringLiteral("10"));
        header->nextButton()->click();
        auto *rows = waitForPage<RequestWorkOrderPercentage>();
        QVERIFY(rows);
        failure = rows->findChild<QWidget *>(QStringLiteral("woStructureFailure"));
        QVERIFY(waitUntil([&] { return failure->isVisible(); }));
        QVERIFY(clickButton(failure, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return rows->isLoaded(); }));

        // The preview: a refusal, then a good answer on Retry.
        backend().onNext(kPctPreview, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No preview")));
        fillRows(rows, {"100"});
        rows->previewButton()->click();
        auto *preview = waitForPage<WorkOrderPercentagePreview>();
        QVERIFY(preview);
        // A refusal with code "1" leads to the same state as a failed request, with the Retry
        // button inside the preview page.
        QVERIFY(waitUntil([&] { return preview->frame()->state() == ui::PreviewPane::State::Failed; }));
        QVERIFY(clickButton(preview, QStringLiteral("Retry")));
        QVERIFY(waitUntil([&] { return preview->frame()->state() == ui::PreviewPane::State::Document; }));
    }

    // REQUEST WORK ORDER needs no preview: it works at once, while the
    // preview is on its way and after it failed, and the request goes.
    void requestGoesWithoutItsPreview_data()
    {
        QTest::addColumn<bool>("byQuantity");
        QTest::addColumn<Reply>("preview");
        Reply silent;
        // The backend receives such a request and gives no answer, which keeps the preview loading
        // for the whole test.
        silent.silent = true;
        // Two measures with three kinds of preview answer each make six rows. The measure is part
        // of the row name, so the names stay distinct.
        for (bool byQuantity : {false, true}) {
            const char *kind = byQuantity ? "quantity" : "percentage";
            QTest::addRow("%s, preview on its way", kind) << byQuantity << silent;
            QTest::addRow("%s, preview answered 500", kind) << byQuantity << Reply{500, "{}"};
            QTest::addRow("%s, preview refused", kind)
                << byQuantity << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No preview"));
        }
    }
    void requestGoesWithoutItsPreview()
    {
        QFETCH(bool, byQuantity);
        QFETCH(Reply, preview);
        const QString previewOp = byQuantity ? kQtyPreview : kPctPreview;
        const QString submitOp = byQuantity ? kQtySubmit : kPctSubmit;
        // Set before the page opens, since the preview is asked for on opening.
        backend().on(previewOp, preview);
        // Both preview pages share this base, so the steps after the branch are written once for
        // the two measures.
        WoRequestPreview *page = nullptr;
        if (byQuantity) {
            QuantityWoItemsView *items = openItems(QStringLiteral("CONSULTANT"));
            QVERIFY(items);
            typeInto(items->row(0).description, QStringLiteral("Design review"));
            typeInto(items->row(0).quantity, QStringLiteral("1500"));
            typeInto(items->row(0).unit, QStringLiteral("Visit"));
            typeInto(items->row(0).unitPrice, QStringLiteral("1"));
            items->previewButton()->click();
            page = waitForPage<QuantityWoReviewView>();
        } else {
            RequestWorkOrderPercentage *rows = openRows();
            QVERIFY(rows);
            fillRows(rows, {"100"});
            rows->previewButton()->click();
            page = waitForPage<WorkOrderPercentagePreview>();
        }
        QVERIFY(page);
        QVERIFY(page->requestButton()->isEnabled()); // at once
        QVERIFY(backend().waitFor(previewOp));
        // The request has arrived by now. With no answer the page must still be loading; the other
        // two answers have to bring it to the failed state.
        if (preview.silent) {
            QCOMPARE(page->frame()->state(), ui::PreviewPane::State::Loading);
        } else {
            QVERIFY(waitUntil([page] { return page->frame()->state() == ui::PreviewPane::State::Failed; }));
            screenshot(h->window(), QStringLiteral("wo-request-without-preview"));
        }
        QVERIFY(page->requestButton()->isEnabled());

        QTest::mouseClick(page->requestButton(), Qt::LeftButton);
        QCOMPARE(alertText(), QStringLiteral("Are you sure you want to request this work order?"));
        QVERIFY(pressAlert(QStringLiteral("YES")));
        QVERIFY(backend().waitFor(submitOp));
        // Exactly one submission: the failed or unfinished preview must not lead to a second one.
        QCOMPARE(backend().count(submitOp), 1);
        // Without a preview there is no file name, and the percentage request sends the part
        // empty. The quantity request has no such part at all, so it is left out of the check.
        if (!byQuantity)
            QCOMPARE(backend().last(submitOp).field("temporary_file_name"), QString());
        QCOMPARE(alertText(), byQuantity ? QStringLiteral("Request submitted successfully.") : QStringLiteral("Request submitted successfully"));
        QVERIFY(pressAlert(QStringLiteral("CLOSE")));
        QVERIFY(hubOnTop());
        // No document came on screen, so there is no file to have deleted.
        QCOMPARE(backend().count(kTempFile), 0);
    }

    void onlyExactlyTrueClosesTheWizard()
    {
        RequestWorkOrderPercentage *rows = openRows();
        QVERIFY(rows);
        fillRows(rows, {"100"});
        rows->previewButton()->click();
        auto *preview = waitForPage<WorkOrderPercentagePreview>();
        QVERIFY(preview);
        // Set while the preview is on top, so that the rows page meets the value when it comes
        // back. The capital letter makes it differ from "true", and the page must stay.
        Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("True"));
        preview->titleBar()->backButton()->click();
        // Leaves time for the wizard to close, in case it wrongly took the value for a match.
        QTest::qWait(50);
        QCOMPARE(ui::Navigator::instance().current(), rows);
        // Five pages: the hub, the party cards, the measure cards, the header and the rows.
        QCOMPARE(ui::Navigator::instance().depth(), 5);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
ORVANE_TEST_MAIN(TstWoRequest)
#include "tst_worequest.moc"

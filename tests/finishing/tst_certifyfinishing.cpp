// The certification page driven as a person would, against the fake backend.

#include "TestMain.h"
#include "TestSupport.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "modules/finishing/CertifyFinishingScreen.h"
#include "ui/Alerts.h"
#include "ui/ChoiceDialog.h"
#include "ui/CustomLoading.h"
#include "ui/PickedFilesStrip.h"
#include "ui/Seams.h"
#include "ui/TitleBar.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::finishing;
using orvane::testing::FakeBackend;

namespace {

// The request names serve twice: they set the fake backend's reply to a call, and they look up,
// count or wait for what the page sent under that name.
const QString kQtyList = QStringLiteral("ws-get-finishing-qty-list");
const QString kSetQty = QStringLiteral("ws-set-finishing-qty");
const QString kRemoveDoc = QStringLiteral("ws-consume-document-remove");

const QByteArray kQtyReply = R"({"Response":{"error_code":"0","msg":"ok","path":"x",
 "company_details":[{"company_name":"Apex Painters","company_id":"3"},{"company_name":"Sai Tiles & Flooring","company_id":"4"}],
 "finishing_unit":[{"mst_finishing_unit_id":"1","mst_finishing_unit_name":"Sqft"},{"mst_finishing_unit_id":"2","mst_finishing_unit_name":"Rmt"}],
 "finishing_consume_details":[
  {"mst_finishing_consume_id":"5","company_id_fk":"4","finishing_consum_qty":"3","finishing_consum_remark":"First coat on the east face",
   "finishing_consum_created_at":"2026-11-02 10:15:00","company_name":"Sai Tiles & Flooring","user_name":"Ravi Kumar",
   "unit_name":"Rmt","finishing_consume_unit_id":"2",
   "document_list":[{"document_id":"91","document_name":"east-face.pdf"},{"document_id":"92","document_name":"east-face.jpg"}]},
  {"mst_finishing_consume_id":"6","company_id_fk":null,"finishing_consum_qty":"1","finishing_consum_remark":null,
   "finishing_consum_created_at":null,"company_name":null,"user_name":"Asha","unit_name":null,"finishing_consume_unit_id":null}]}})";


// The values of a request's fields, in their order.
QStringList certifyFieldValues(const FormFields &fields)
{
    // Values follow the order of keys(), so comparing this list next to the list of keys pins both
    // the order of the fields and what each one carries.
    QStringList out;
    for (const QString &k : fields.keys())
        out << fields.value(k);
    return out;
}

} // namespace

// One harness lives for the whole run and is reset before each test. A test normally swaps in the
// replies it needs, opens the page with showPage(), acts through clicks and keys, then checks both
// the page and the requests the backend recorded.
class TstCertifyFinishing : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Holds the photo that the upload test writes; the directory and its content go when the test
    // object is destroyed.
    QTemporaryDir files;

    // Valid only between initTestCase() and cleanupTestCase(), since the harness pointer is null
    // outside them.
    FakeBackend &backend() { return h->backend(); }

    // Opens the page for an item with a total of 10 and 2.5 already certified, so 7.5 is left for
    // a new entry. The limits and running totals expected in the tests all start from these two
    // numbers.
    CertifyFinishingScreen *showPage(const QString &type = QStringLiteral("1"))
    {
        CertifyFinishingArgs a;
        a.context.projectId = QStringLiteral("101");
        a.context.towerId = QStringLiteral("201");
        a.context.projectName = QStringLiteral("Skyline Heights");
        a.context.towerName = QStringLiteral("Tower A");
        a.finishingType = type;
        a.finishingId = QStringLiteral("71");
        // Type "1" goes with floor "0" and the other type used here with floor "11"; the tests
        // check that these reach the requests as floor_id.
        a.floorId = type == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("11");
        a.floorLabel = QStringLiteral("101 - Floor 1");
        a.materialLabel = QStringLiteral("External Paint");
        a.totalQuantity = 10;
        a.certifiedQuantity = 2.5;
        h->show(new QWidget);
        auto *s = new CertifyFinishingScreen(a);
        h->show(s);
        // The load counts as finished once both units are there and the loading overlay is gone.
        // The result of the wait is not checked, so a load that brings no units does not fail
        // here: the page is returned after the wait and the test judges it.
        testing::waitUntil([s] { return s->units().size() == 2 && ui::CustomLoading::depth(s) == 0; });
        return s;
    }

    // Picks line `line` of the picker the field opens.
    static bool pick(QLineEdit *field, const QString &title, int line)
    {
        // The checks run left to right: no dialog gives false, and a wrong title gives false
        // before anything is tapped, so a line is never chosen in the wrong picker.
        QTest::mouseClick(field, Qt::LeftButton);
        auto *d = testing::waitForTopLevel<ui::ChoiceDialog>();
        return d && d->title() == title && d->tapLine(line);
    }

    // Chooses the first contractor (id 3) and the first unit (id 1), then types the quantity. A
    // QVERIFY that fails in here returns only from this helper; the failure is recorded, but the
    // calling test runs on.
    void fillForm(CertifyFinishingScreen *s, const QString &quantity)
    {
        QVERIFY(pick(s->contractorField(), QStringLiteral("SELECT CONTRACTOR"), 0));
        QVERIFY(pick(s->unitField(), QStringLiteral("SELECT UNIT NAME"), 0));
        // Clearing first makes the typed keys the whole content instead of an addition to what was
        // there. Key clicks, unlike setText(), pass through the field's own input handling.
        s->quantityField()->clear();
        QTest::keyClicks(s->quantityField(), quantity);
    }

private Q_SLOTS:
    void initTestCase() { h = std::make_unique<testing::ScreenHarness>(); }

    // Qt calls this before each test function and again for each data row, so a reply replaced by
    // one test is back to the accepting default for the next.
    void init()
    {
        h->reset();
        // This number is what the requests carry as user_id.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        // The certification upload must show this value in its authorization header, after "Bearer
        // ".
        Settings::instance().mutableValues().uploadToken = QStringLiteral("installation-upload-value");
        backend().on(kQtyList, FakeBackend::json(kQtyReply));
        backend().on(kSetQty, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Certified")));
        backend().on(kRemoveDoc, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Removed")));
    }

    void loadsAndChecksTheForm()
    {
        CertifyFinishingScreen *s = showPage();
        QCOMPARE(s->units().size(), 2);
        // Only the first six fields are compared, so fields that follow them do not matter to this
        // test.
        const auto asked = backend().last(kQtyList);
        QCOMPARE(asked.fields.keys().mid(0, 6), (QStringList{"user_id", "project_id", "towar_id", "finishing_id", "floor_id", "finishing_type"}));
        QCOMPARE(certifyFieldValues(asked.fields).mid(0, 6), (QStringList{"9876543210", "101", "201", "71", "0", "1"}));
        QCOMPARE(s->findChild<ui::TitleBar *>()->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        QVERIFY(!testing::showsText(s, QStringLiteral("Floor Name :\t"))); // an exterior item has no floor
        // Total, certified and remaining are shown with two decimals: 10, 2.5 and 10 - 2.5 = 7.5.
        // The history line below keeps the entry's quantity as the server sent it, "3", and pads
        // only the total.
        QVERIFY(testing::showsText(s, QStringLiteral("10.00")));
        QVERIFY(testing::showsText(s, QStringLiteral("2.50")));
        QVERIFY(testing::showsText(s, QStringLiteral("7.50")));
        QVERIFY(testing::showsText(s, QStringLiteral("3 / 10.00")));
        QVERIFY(testing::showsText(s, QStringLiteral("02-11-2026")));
        QVERIFY(testing::showsText(s, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")))); // no date: today

        // Every empty field says so; nothing is sent.
        QVERIFY(testing::clickButton(s, QStringLiteral("CERTIFY")));
        // The error indexes are 0 for the contractor, 1 for the quantity and 2 for the unit.
        QCOMPARE(s->fieldError(0), QStringLiteral("(Contractor Name Cannot Be Empty)"));
        QCOMPARE(s->fieldError(1), QStringLiteral("(Completed Work Cannot Be Empty)"));
        QCOMPARE(s->fieldError(2), QStringLiteral("(Unit Name Cannot Be Empty)"));
        // "0.00" is no longer empty but still counts as zero, so the quantity gets a different
        // error from the one before.
        QTest::keyClicks(s->quantityField(), QStringLiteral("0.00"));
        QVERIFY(testing::clickButton(s, QStringLiteral("CERTIFY")));
        QCOMPARE(s->fieldError(1), QStringLiteral("(Enter Greater than 0)"));

        // The pickers tick the chosen line; a tap chooses and closes.
        QVERIFY(pick(s->contractorField(), QStringLiteral("SELECT CONTRACTOR"), 1));
        QCOMPARE(s->contractorField()->text(), QStringLiteral("Sai Tiles & Flooring"));
        QCOMPARE(s->selectedContractorId(), QStringLiteral("4"));
        // The picker is opened by hand this time, because pick() would tap a line and close it
        // before the marks could be read.
        QTest::mouseClick(s->contractorField(), Qt::LeftButton);
        auto *d = testing::waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        QCOMPARE(d->marks(), (QList<bool>{false, true}));
        QCOMPARE(d->buttonTexts(), (QStringList{"CLOSE", "ADD"}));
        testing::screenshot(h->window(), QStringLiteral("finishing-certify-picker"));
        QVERIFY(d->press(QStringLiteral("ADD"))); // closes, changes nothing
        QCOMPARE(s->selectedContractorId(), QStringLiteral("4"));
        // With contractor and unit both chosen, the limit dialog further down depends on the
        // quantity alone.
        QVERIFY(pick(s->unitField(), QStringLiteral("SELECT UNIT NAME"), 0));
        QCOMPARE(s->selectedUnitId(), QStringLiteral("1"));

        // Three decimals keep two.
        s->quantityField()->clear();
        // The third decimal is dropped, not rounded up: 12.345 leaves 12.34, not 12.35.
        QTest::keyClicks(s->quantityField(), QStringLiteral("12.345"));
        QCOMPARE(s->quantityField()->text(), QStringLiteral("12.34"));
        // Over the limit: 10 - 2.5.
        s->quantityField()->clear();
        QTest::keyClicks(s->quantityField(), QStringLiteral("8"));
        QVERIFY(testing::clickButton(s, QStringLiteral("CERTIFY")));
        auto *over = testing::waitForPlainDialog();
        QVERIFY(over);
        // For a new entry the limit is written "7.5", without padding; while editing, the same
        // message has two decimals ("10.50"). Both spellings are pinned by these tests.
        QCOMPARE(over->message(), QStringLiteral("Certified Value Cannot Exceed more than 7.5"));
        QCOMPARE(over->buttonTexts(), QStringList{QStringLiteral("OKAY")});
        over->press(QStringLiteral("OKAY"));
        // The limit is checked before anything is sent, and the quantity stays in the field for
        // the user to correct.
        QCOMPARE(backend().count(kSetQty), 0);
        QCOMPARE(s->quantityField()->text(), QStringLiteral("8"));
        QCOMPARE(s->fieldError(0), QString());
    }

    void certifiesWithItsDocuments()
    {
        CertifyFinishingScreen *s = showPage(QStringLiteral("2"));
        QVERIFY(testing::showsText(s, QStringLiteral("101 - Floor 1")));
        const QString photo = files.filePath(QStringLiteral("photo.JPG"));
        QFile f(photo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpeg bytes");
        // Closing writes the bytes out, so the file is complete on disk before the page is given
        // its path.
        f.close();
        // The answer has to be queued before the click, since the click is what asks the picker
        // for files.
        ui::FilePicker::queueAnswer({photo});
        QTest::mouseClick(s->filesStrip()->addButton(), Qt::LeftButton);
        QVERIFY(testing::waitUntil([s] { return s->filesStrip()->count() == 1; }));
        fillForm(s, QStringLiteral("7.5")); // equal to the limit passes
        QTest::keyClicks(s->remarkField(), QStringLiteral("North face done"));
        testing::screenshot(h->window(), QStringLiteral("finishing-certify"));
        QVERIFY(testing::clickButton(s, QStringLiteral("CERTIFY")));
        QVERIFY(backend().waitFor(kSetQty));
        const auto sent = backend().last(kSetQty);
        QCOMPARE(sent.header("authorization"), QByteArray("Bearer installation-upload-value"));
        // The text parts are compared in full and in order, unlike the list request, so a part
        // added, dropped or moved breaks this line.
        QCOMPARE(sent.textPartNames(), (QStringList{"user_id", "project_id", "towar_id", "finishing_id", "floor_id", "company_id",
                                                    "remark", "quantity", "unit_id", "consume_id"}));
        // The last value, consume_id "0", marks a new certification; an edit sends the id of its
        // entry there instead.
        QCOMPARE(certifyFieldValues(sent.fields), (QStringList{"9876543210", "101", "201", "71", "11", "3", "North face done", "7.5", "1", "0"}));
        QCOMPARE(sent.fileParts().size(), 1);
        QCOMPARE(sent.fileParts().first().name, QStringLiteral("finishing_document[]"));
        QCOMPARE(sent.fileParts().first().fileName, QStringLiteral("photo.JPG"));
        QCOMPARE(sent.fileParts().first().contentType, QStringLiteral("application/pdf/jpg"));

        // Accepted: the running total moves, the form empties, the lists come again.
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("You have Successfully Certified."));
        // One request from opening the page and one from the reload after the certification.
        QCOMPARE(backend().count(kQtyList), 2);
        // 2.5 already certified plus the 7.5 just sent makes 10, which leaves the "0.00" looked
        // for next.
        QCOMPARE(s->certifiedQuantity(), 10.0);
        QVERIFY(testing::showsText(s, QStringLiteral("0.00")));
        QVERIFY(s->contractorField()->text().isEmpty());
        QVERIFY(s->quantityField()->text().isEmpty());
        QVERIFY(s->remarkField()->toPlainText().isEmpty());
        QCOMPARE(s->filesStrip()->count(), 0);
        // "-" is the id that stands for nothing chosen; it is not an empty string.
        QCOMPARE(s->selectedContractorId(), QStringLiteral("-"));
        QCOMPARE(s->selectedUnitId(), QStringLiteral("-")); // chosen afresh, as the contractor
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        done->press(QStringLiteral("Okay"));
        // Reopening the picker proves that the cleared unit is gone from the dialog's marks too,
        // not just from the field's text.
        QTest::mouseClick(s->unitField(), Qt::LeftButton);
        auto *d = testing::waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        QCOMPARE(d->marks(), (QList<bool>{false, false}));
        d->press(QStringLiteral("CLOSE"));
    }

    // A certification whose reload gets nothing: the loading goes and the
    // success message shows all the same (the certification was taken).
    void failedReloadAfterACertification_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reload");
        // Three ways to get no lists: an HTTP error, a well-formed answer with error code 1, and a
        // body that is not JSON.
        QTest::newRow("status 500") << FakeBackend::json("oops", 500);
        QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data"));
        QTest::newRow("unreadable") << FakeBackend::json("<html>gateway</html>");
    }
    void failedReloadAfterACertification()
    {
        QFETCH(FakeBackend::Reply, reload);
        CertifyFinishingScreen *s = showPage();
        fillForm(s, QStringLiteral("2"));
        // Swapped only after showPage(), so the first load fills the lists and the reload alone
        // fails.
        backend().on(kQtyList, reload);
        QVERIFY(testing::clickButton(s, QStringLiteral("CERTIFY")));
        QVERIFY(backend().waitFor(kSetQty));
        // The count is 2 because opening the page already made the first list request.
        QVERIFY(backend().waitFor(kQtyList, 2));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        QCOMPARE(done->message(), QStringLiteral("You have Successfully Certified."));
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        // 2.5 + 2 = 4.5: the total moves on the accepted certification and does not wait for the
        // reload.
        QCOMPARE(s->certifiedQuantity(), 4.5); // the certification itself was taken
        QCOMPARE(s->history().size(), 2);     // the lists stay as they were
        done->press(QStringLiteral("Okay"));
    }

    void editsAPastCertification()
    {
        CertifyFinishingScreen *s = showPage();
        QCOMPARE(s->history().size(), 2);
        // The first "editEntry" button belongs to entry 5, the first in the reply, whose values
        // are checked below. The click is then made by button text within that entry's own parent
        // widget.
        QVERIFY(testing::clickButton(s->findChildren<QPushButton *>(QStringLiteral("editEntry")).first()->parentWidget(),
                                     QStringLiteral("Edit/View")));
        QVERIFY(s->isEditing());
        QCOMPARE(s->contractorField()->text(), QStringLiteral("Sai Tiles & Flooring"));
        QCOMPARE(s->quantityField()->text(), QStringLiteral("3"));
        QCOMPARE(s->unitField()->text(), QStringLiteral("Rmt"));
        QCOMPARE(s->remarkField()->toPlainText(), QStringLiteral("First coat on the east face"));
        QCOMPARE(s->selectedContractorId(), QStringLiteral("4"));
        QCOMPARE(s->selectedUnitId(), QStringLiteral("2"));
        QCOMPARE(s->storedTiles().size(), 2);
        // The tiles may exist before they are laid out and visible; waiting, then processing
        // pending events, lets the screenshot include them.
        QVERIFY(testing::waitUntil([s] { return s->storedTiles().at(1)->isVisible(); }));
        QCoreApplication::processEvents();
        testing::screenshot(h->window(), QStringLiteral("finishing-certify-edit"));

        // The limit counts the entry's own 3: 10 - 2.5 + 3.
        s->quantityField()->setText(QStringLiteral("11"));
        QVERIFY(testing::clickButton(s, QStringLiteral("CERTIFY")));
        auto *over = testing::waitForPlainDialog();
        QVERIFY(over);
        QCOMPARE(over->message(), QStringLiteral("Certified Value Cannot Exceed more than 10.50"));
        over->press(QStringLiteral("OKAY"));

        // A refused removal keeps the document.
        backend().on(kRemoveDoc, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Document is in use")));
        QTest::mouseClick(s->storedTiles().at(0)->findChild<QWidget *>(QStringLiteral("removeStored")), Qt::LeftButton);
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("Document is in use"));
        alert->press(QStringLiteral("CLOSE"));
        QCOMPARE(s->storedTiles().size(), 2);
        backend().on(kRemoveDoc, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Removed")));
        // The loading left from the refused removal must be gone before the next click.
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        QTest::mouseClick(s->storedTiles().at(0)->findChild<QWidget *>(QStringLiteral("removeStored")), Qt::LeftButton);
        // The refused attempt was the first removal request, so the accepted one is the second.
        QVERIFY(backend().waitFor(kRemoveDoc, 2));
        const auto removed = backend().last(kRemoveDoc);
        QCOMPARE(removed.fields.keys().mid(0, 4), (QStringList{"user_id", "project_id", "towar_id", "document_id"}));
        // Tile 0 is still document 91, because the refusal left the tiles in place; after this
        // removal only 92, east-face.jpg, remains.
        QCOMPARE(removed.field("document_id"), QStringLiteral("91"));
        QVERIFY(testing::waitUntil([s] { return s->storedTiles().size() == 1; }));
        QCOMPARE(s->storedTiles().first()->property("documentName").toString(), QStringLiteral("east-face.jpg"));

        // Down from 3 to 2: the running total falls by 1.
        s->quantityField()->setText(QStringLiteral("2"));
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        QVERIFY(testing::clickButton(s, QStringLiteral("CERTIFY")));
        QVERIFY(backend().waitFor(kSetQty));
        // consume_id "5" tells the server which entry is being changed, where a new certification
        // sends "0".
        QCOMPARE(backend().last(kSetQty).field("consume_id"), QStringLiteral("5"));
        QCOMPARE(backend().last(kSetQty).field("company_id"), QStringLiteral("4"));
        auto *done = testing::waitForPlainDialog();
        QVERIFY(done);
        // The old quantity comes off before the new one goes on: 2.5 - 3 + 2 = 1.5.
        QCOMPARE(s->certifiedQuantity(), 1.5);
        QVERIFY(!s->isEditing());
        QVERIFY(s->storedTiles().isEmpty());
        done->press(QStringLiteral("Okay"));
    }

    // Only HTTP 200 certifies (the answer is not read); a readable refusal says why.
    void refusedCertificationKeepsTheForm_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Contractor not on this tower"))
                                 << "Contractor not on this tower";
        // The body says accepted, yet the status is 201. The page must still refuse, and as the
        // body holds no reason it names the status in the alert.
        FakeBackend::Reply created = FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("Certified"));
        created.status = 201;
        QTest::newRow("201") << created << "The server answered with status 201.";
    }
    void refusedCertificationKeepsTheForm()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, message);
        backend().on(kSetQty, reply);
        CertifyFinishingScreen *s = showPage();
        fillForm(s, QStringLiteral("2"));
        QVERIFY(testing::clickButton(s, QStringLiteral("CERTIFY")));
        auto *alert = testing::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), message);
        alert->press(QStringLiteral("CLOSE"));
        // A refusal changes nothing: the total stays at 2.5, the entries stay in the form, and the
        // list count of 1 shows that no reload was made. The button is enabled again so the user
        // can retry.
        QCOMPARE(s->certifiedQuantity(), 2.5);
        QCOMPARE(s->quantityField()->text(), QStringLiteral("2"));
        QCOMPARE(s->selectedContractorId(), QStringLiteral("3"));
        QCOMPARE(backend().count(kQtyList), 1);
        QCOMPARE(ui::CustomLoading::depth(s), 0);
        QVERIFY(s->certifyButton()->isEnabled());
        // The success message must not appear either; the short 200 wait gives it a chance to show
        // before its absence is accepted.
        QVERIFY(!testing::waitForPlainDialog(200));
    }

    void failedLoadLeavesEmptyLists()
    {
        // Set before showPage(), so the very first load is the one refused.
        backend().on(kQtyList, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("No data")));
        CertifyFinishingScreen *s = showPage();
        QVERIFY(backend().waitFor(kQtyList));
        QVERIFY(testing::waitUntil([s] { return ui::CustomLoading::depth(s) == 0; }));
        QVERIFY(s->contractors().isEmpty());
        // A refused load raises no alert, unlike a refused certification or removal.
        QVERIFY(testing::noAlertOpen());
        // The picker still opens without contractors; it simply has no lines to tap.
        QTest::mouseClick(s->contractorField(), Qt::LeftButton);
        auto *d = testing::waitForTopLevel<ui::ChoiceDialog>();
        QVERIFY(d);
        QVERIFY(d->lines().isEmpty());
        d->press(QStringLiteral("CLOSE"));
    }

    // Destroys the harness at the end of the run instead of leaving it to the test object's
    // destructor; backend() must not be called after this.
    void cleanupTestCase() { h.reset(); }
};

// The class has Q_OBJECT inside a .cpp file, so the generated moc source has to be included here,
// after the class definition, for its signals and slots code to build.
ORVANE_TEST_MAIN(TstCertifyFinishing)
#include "tst_certifyfinishing.moc"

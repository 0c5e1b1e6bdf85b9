// The purchase-order request form and its row editor, driven as a person
// would against the fake backend: the start-up request, the type, unit,
// slab and date choices with their requests, custom types and units, rows
// added, copied and removed, the checks before the preview, and how the
// form closes after a submission.

#include "TestMain.h"
#include "PurchaseTestData.h"

#include "core/Preferences.h"
#include "core/Settings.h"
#include "core/CitiesService.h"
#include "modules/purchase/Purchase.h"
#include "modules/purchase/PurchaseOrderPreview.h"
#include "modules/purchase/PurchaseRowCard.h"
#include "modules/purchase/PurchaseWidgets.h"
#include "modules/purchase/RequestPurchaseOrderView.h"
#include "ui/Alerts.h"
#include "ui/DatePicker.h"
#include "ui/PickedFilesStrip.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"

#include <QCalendarWidget>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QScreen>
#include <QCompleter>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace orvane;
using namespace orvane::purchase;
using namespace orvane::purchasetest;
using orvane::testing::FakeBackend;

namespace {
// Opens the real request form in a test window and works it through taps and keys while a fake
// backend answers. After a step the tests compare up to three things: the text on the row's card,
// the record in rows() and the request the backend received. init() restores the common start
// before each test; on() then sets a standing reply and onNext() a reply for one request. Requests
// run asynchronously, so tests note a request count, act, and wait for the next one before looking
// at its effect. Preferences, CitiesService and the navigator are shared by the whole process,
// which is why the start state is set anew.
const QString kDefaultList = QStringLiteral("ws-get-finishing-default-list");
const QString kGrade = QStringLiteral("ws-get-grade-by-description");
const QString kSetGrade = QStringLiteral("ws-set-po-grade");
const QString kSetUnit = QStringLiteral("ws-set-grade-unit");
const QString kReview = QStringLiteral("ws-review-po-structure");
const QString kUpload = QStringLiteral("ws-set-rcc-booking-details");

// Gives the leading field names of a request, so a test can fix their order without failing when
// more fields follow.
QStringList firstKeys(const FakeBackend::Request &r, int n) { return r.fields.keys().mid(0, n); }
} // namespace

// One harness serves the whole run: initTestCase creates it and init resets it for each test.
// Tests reach the form through openForm, except those that need to watch it load or have the
// registry create it.
class TstRequestForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::ScreenHarness> h;
    // Holds the files makeFile writes. QTemporaryDir removes the folder when this object is
    // destroyed.
    QTemporaryDir files;
    // Links the form asked the system to open, recorded by the handler set in initTestCase.
    QList<QUrl> opened;

    FakeBackend &backend() { return h->backend(); }

    // Shows a plain page first and the form on top of it, so the form has something to return to,
    // then waits until the default list has turned the body from Loading to Form. Without that
    // wait the types, slabs and row could still be missing.
    RequestPurchaseOrderView *openForm(std::optional<RequestPurchaseOrderView::Preselection> pre = {},
                                       ProjectContext ctx = skylineTowerA())
    {
        h->show(new QWidget); // the page the form was opened from
        auto *form = new RequestPurchaseOrderView(ctx, pre);
        h->show(form);
        testing::waitUntil([&] { return form->body() == RequestPurchaseOrderView::Body::Form; });
        return form;
    }

    // Opens the type dialog from the row's own field, which is the way a user gets to it.
    ui::ChoiceDialog *typeDialog(RequestPurchaseOrderView *form, int row)
    {
        tap(form->card(row)->typeField());
        return waitForChoice(QStringLiteral("Select Requirement Type"));
    }

    // Chooses a type in the row's dialog and waits for its grade description.
    void chooseType(RequestPurchaseOrderView *form, int row, int type)
    {
        // Earlier choices may have sent lookups already, so the wait below is for one more than
        // the present count.
        const int before = backend().count(kGrade);
        ui::ChoiceDialog *d = typeDialog(form, row);
        QVERIFY(d);
        QVERIFY(d->tapLine(type));
        QVERIFY(d->press(QStringLiteral("OK")));
        QVERIFY(backend().waitFor(kGrade, before + 1));
        // The request reaching the backend does not mean its answer has been applied. The row's
        // unit id is filled from the answer, so a non-empty id shows that the form is done with
        // it.
        QVERIFY(testing::waitUntil([&] { return !form->rows().at(row).casting_unit.isEmpty(); }));
    }

    // Fills one row completely through its widgets. The type comes first because choosing another
    // type empties the description. Requirement For and the date are shared by the form's rows, so
    // filling one row sets them for the others too.
    void fillRow(RequestPurchaseOrderView *form, int row, int type, const QString &description, const QString &quantity)
    {
        chooseType(form, row, type);
        typeInto(form->card(row)->descriptionField(), description);
        typeInto(form->card(row)->requirementForField(), QStringLiteral("S1"));
        // A null quantity leaves the field untouched, which is how checksBeforeThePreview gets a
        // row without one.
        if (!quantity.isNull())
            typeInto(form->card(row)->quantityField(), quantity);
        form->setRequirementDate(QDate::currentDate());
    }

    // Writes a small file under the given name and returns its path. Names ending in pdf, in
    // either case, get a short PDF header; other names get a 40 x 30 image.
    QString makeFile(const QString &name)
    {
        const QString path = files.filePath(name);
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(0x44, 0x77, 0xaa));
        if (name.endsWith(QLatin1String("pdf"), Qt::CaseInsensitive)) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4\n% not really a document\n");
        } else {
            // The format is named outright, so it does not hang on the ending of the file name.
            img.save(path, "PNG");
        }
        return path;
    }

private Q_SLOTS:
    // Runs once, before the first test. The handler takes the place of the system's link opener,
    // so no browser starts, and its true tells the caller that the link was opened.
    void initTestCase()
    {
        h = std::make_unique<testing::ScreenHarness>(QSize(1280, 860));
        QVERIFY(files.isValid());
        ui::SystemOpener::setHandler([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }

    // Runs before each test. The two replies set here are those an ordinary form needs: the
    // default list to leave Loading, and the grade lookup after a type is chosen. A test that
    // wants different answers sets them afterwards.
    void init()
    {
        h->reset();
        opened.clear();
        CitiesService::reset();
        // The form sends this number as user_id, which startsWithTheDefaultList checks.
        Preferences::instance().setString(PrefKey::mobileNo, QStringLiteral("9876543210"));
        backend().on(kDefaultList, defaultListReply());
        // A function is registered instead of a fixed reply, so the units and descriptions follow
        // the type that was asked for.
        backend().on(kGrade, &gradeByType);
    }

    // Builds the form by hand, because openForm returns only after loading and the Loading and
    // Failed states are what matters here.
    void startsWithTheDefaultList()
    {
        // Applies to the first request alone. The second, sent by Retry, gets the good reply from
        // init.
        backend().onNext(kDefaultList, FakeBackend::Reply{500, "oops"});
        h->show(new QWidget);
        auto *form = new RequestPurchaseOrderView(skylineTowerA());
        h->show(form);
        QCOMPARE(form->title(), QStringLiteral("SKYLINE HEIGHTS - TOWER A"));
        // Looked at before waiting for the backend, while the first request is still unanswered.
        QCOMPARE(form->body(), RequestPurchaseOrderView::Body::Loading);
        QVERIFY(backend().waitFor(kDefaultList));
        const FakeBackend::Request req = backend().last(kDefaultList);
        QCOMPARE(firstKeys(req, 3), (QStringList{"user_id", "project_id", "towar_id"}));
        QCOMPARE(req.field("user_id"), QStringLiteral("9876543210"));
        QCOMPARE(req.field("project_id"), QStringLiteral("101"));
        QCOMPARE(req.field("towar_id"), QStringLiteral("201"));
        // A failed list says so and offers Retry instead of waiting for ever.
        QVERIFY(testing::waitUntil([&] { return form->body() == RequestPurchaseOrderView::Body::Failed; }));
        QVERIFY(testing::clickButton(form, QStringLiteral("Retry")));
        QVERIFY(backend().waitFor(kDefaultList, 2));
        QVERIFY(testing::waitUntil([&] { return form->body() == RequestPurchaseOrderView::Body::Form; }));
        // A loaded form starts with one row, and its id counts from "0".
        QCOMPARE(form->rowCount(), 1);
        QCOMPARE(form->rows().at(0).id, QStringLiteral("0"));
        QCOMPARE(form->types().size(), 3);
        QCOMPARE(form->slabs().size(), 3);
        // The first row has nothing before it to copy and cannot be removed, so its card has
        // neither button.
        QVERIFY(!form->card(0)->addAsPreviousButton());
        QVERIFY(!form->card(0)->removeButton());
        QVERIFY(testing::showsText(form, QStringLiteral("REQUEST PURCHASE ORDER")));
    }

    // Follows one row through a type, its default unit, a unit picked by hand and then another
    // type. The steps build on each other: the later checks need the unit and description set
    // earlier.
    void typeAndUnitChoices()
    {
        auto *form = openForm();
        ui::ChoiceDialog *d = typeDialog(form, 0);
        QVERIFY(d);
        QCOMPARE(d->lines(), (QStringList{"Cement", "Ready Mix Concrete", "Steel Bars"}));
        QCOMPARE(d->allLines().at(0).subtitle, QStringLiteral("Available Vendors (4)"));
        testing::screenshot(d, QStringLiteral("purchase-type-dialog"));
        QCOMPARE(d->marks(), (QList<bool>{false, false, false}));
        // Searches act on three characters, not on one or two.
        QTest::keyClicks(d->searchField(), QStringLiteral("st"));
        QCOMPARE(d->shownLines().size(), 3);
        // "ste" is in Steel Bars alone. shownLines gives positions in the full list, hence 2 and
        // not 0.
        QTest::keyClicks(d->searchField(), QStringLiteral("e"));
        QCOMPARE(d->shownLines(), QList<int>{2});
        d->searchField()->clear();
        QCOMPARE(d->shownLines().size(), 3);
        // A tap writes the type into the record and the field at once; OK is left to close the
        // dialog.
        QVERIFY(d->tapLine(0));
        QVERIFY(d->isVisible()); // stays open until OK
        QCOMPARE(d->marks(), (QList<bool>{true, false, false}));
        QCOMPARE(form->rows().at(0).grade_id, QStringLiteral("185"));
        QCOMPARE(form->card(0)->typeField()->text(), QStringLiteral("Cement"));
        QVERIFY(d->press(QStringLiteral("OK")));
        QVERIFY(backend().waitFor(kGrade));
        const FakeBackend::Request req = backend().last(kGrade);
        QCOMPARE(firstKeys(req, 4), (QStringList{"user_id", "project_id", "towar_id", "grade_id"}));
        QCOMPARE(req.field("grade_id"), QStringLiteral("185"));
        // The flagged unit: its id and the field's text; the row's unit name
        // stays empty until the user picks a unit.
        QVERIFY(testing::waitUntil([&] { return form->rows().at(0).casting_unit == QLatin1String("11"); }));
        QCOMPARE(form->rows().at(0).casting_unit_name, QString());
        QCOMPARE(form->card(0)->unitField()->text(), QStringLiteral("Bags"));
        QCOMPARE(CitiesService::cities(), (QStringList{"OPC 53 Grade", "PPC Cement"}));

        // The unit dialog asks again first, then offers the units.
        tap(form->card(0)->unitField());
        ui::ChoiceDialog *units = waitForChoice(QStringLiteral("SELECT UNIT TYPE"));
        QVERIFY(units);
        // One lookup followed the type's OK and the second came from opening the unit dialog.
        QCOMPARE(backend().count(kGrade), 2);
        QCOMPARE(units->lines(), (QStringList{"Bags", "MT"}));
        // Bags is marked although the row's unit name is still empty, so the mark cannot come from
        // that name.
        QCOMPARE(units->marks(), (QList<bool>{true, false}));
        // Its search filters the units.
        QTest::keyClicks(units->searchField(), QStringLiteral("bag"));
        QCOMPARE(units->shownLines(), QList<int>{0});
        units->searchField()->clear();
        QVERIFY(units->tapLine(1));
        // A unit picked by hand sets the id and the name, unlike the default, which sets the id
        // and leaves the name empty.
        QCOMPARE(form->rows().at(0).casting_unit, QStringLiteral("12"));
        QCOMPARE(form->rows().at(0).casting_unit_name, QStringLiteral("MT"));
        QCOMPARE(form->card(0)->unitField()->text(), QStringLiteral("MT"));
        QVERIFY(units->press(QStringLiteral("OK")));
        // A later answer does not take back the user's unit.
        form->fetchGradeDescription(0, QStringLiteral("185"));
        QVERIFY(backend().waitFor(kGrade, 3));
        // Nothing is supposed to change here, so there is no condition to wait for. The pause
        // gives a wrong overwrite the time to show up.
        QTest::qWait(60);
        QCOMPARE(form->rows().at(0).casting_unit, QStringLiteral("12"));
        QCOMPARE(form->card(0)->unitField()->text(), QStringLiteral("MT"));

        // Another type empties the row's unit and description, then its default applies.
        typeInto(form->card(0)->descriptionField(), QStringLiteral("OPC 53 Grade"));
        d = typeDialog(form, 0);
        QCOMPARE(d->marks(), (QList<bool>{true, false, false}));
        // The old description goes with the tap itself, before OK: it belonged to Cement and the
        // row is now Steel Bars.
        QVERIFY(d->tapLine(2));
        QCOMPARE(form->rows().at(0).description, QString());
        QCOMPARE(form->card(0)->descriptionField()->text(), QString());
        QVERIFY(d->press(QStringLiteral("OK")));
        // Without emptying the unit first, the hand-picked 12 would hold against the new type's
        // default, as it held against the repeated lookup above.
        QVERIFY(testing::waitUntil([&] { return form->rows().at(0).casting_unit == QLatin1String("31"); }));
        QCOMPARE(form->currentTypeId(), QStringLiteral("187"));
    }

    // Two lookups overlap and their answers arrive in reverse order. If the late one were applied,
    // the row would show unit 11 and the suggestions "Stale text" while the type asked for last is
    // 187.
    void onlyTheNewestGradeAnswerApplies()
    {
        auto *form = openForm();
        // The first lookup's answer comes late, after the second's.
        backend().onNext(kGrade, gradeReply(unitJson("11", "Bags", "1"), {QStringLiteral("Stale text")}, 400));
        form->fetchGradeDescription(0, QStringLiteral("185"));
        form->fetchGradeDescription(0, QStringLiteral("187"));
        QVERIFY(backend().waitFor(kGrade, 2));
        // Outlasts the 400 ms delay, so the stale answer has come in before anything is compared.
        QTest::qWait(600);
        QCOMPARE(form->rows().at(0).casting_unit, QStringLiteral("31"));
        QCOMPARE(CitiesService::cities(), QStringList{"Fe500D 12 mm"});
        // The form's unit list has to come from the newer answer as well, not just the row's unit.
        QCOMPARE(form->currentUnits().size(), 2);
        QCOMPARE(form->currentUnits().at(1).unit_name, std::optional<QString>(QStringLiteral("Kg")));
    }

    // Typing a description asks the server again from the third character on and then offers the
    // matching texts below the field.
    void descriptionSuggestions()
    {
        auto *form = openForm();
        chooseType(form, 0, 0);
        PurchaseRowCard *card = form->card(0);
        const int before = backend().count(kGrade);
        typeInto(card->descriptionField(), QStringLiteral("op"));
        // Long enough for a delayed lookup to go out, so an unchanged count means that none was
        // started.
        QTest::qWait(400);
        QCOMPARE(backend().count(kGrade), before); // two characters ask nothing
        QTest::keyClicks(card->descriptionField(), QStringLiteral("c"));
        // The third character completes "opc", and the lookup goes out with the id of the row's
        // type, not with the typed text as its grade_id.
        QVERIFY(backend().waitFor(kGrade, before + 1));
        QCOMPARE(backend().last(kGrade).field("grade_id"), QStringLiteral("185"));
        QVERIFY(testing::waitUntil([&] { return card->offeredSuggestions() == QStringList{"OPC 53 Grade"}; }));
        QCOMPARE(form->rows().at(0).description, QStringLiteral("opc"));
        // Sends the completer's own signal in place of a click in its popup, so the test does not
        // depend on where the popup appears. The choice must replace the typed "opc" in both
        // record and field.
        Q_EMIT card->completer()->activated(QStringLiteral("OPC 53 Grade"));
        QCOMPARE(form->rows().at(0).description, QStringLiteral("OPC 53 Grade"));
        QCOMPARE(card->descriptionField()->text(), QStringLiteral("OPC 53 Grade"));
    }

    // Goes through the outcomes in turn: an empty name, a name that exists, a refusal by the
    // server, and success. The row stays without a type until the last of them.
    void customRequirementType()
    {
        auto *form = openForm();
        ui::ChoiceDialog *d = typeDialog(form, 0);
        // Three characters make the search act, and none of the three types contains "Flo", so the
        // empty list can offer the custom type.
        QTest::keyClicks(d->searchField(), QStringLiteral("Flo"));
        QVERIFY(d->shownLines().isEmpty());
        QVERIFY(d->emptyActionShown());
        QVERIFY(d->press(QStringLiteral("ADD CUSTOM TYPE")));
        auto *entry = testing::waitForTopLevel<PurchaseDialog>();
        QVERIFY(entry);
        QCOMPARE(entry->title(), QStringLiteral("Enter Requirement Type"));
        QVERIFY(entry->press(QStringLiteral("SUBMIT")));
        ui::MessageAlert *a = testing::waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Please enter a requirement type."));
        a->press(QStringLiteral("CLOSE"));
        // Names are compared without regard to case, so this counts as the existing Cement.
        entry->setText(QStringLiteral("cEMENT"));
        QVERIFY(entry->press(QStringLiteral("SUBMIT")));
        a = testing::waitForAlert();
        QCOMPARE(a->message(), QStringLiteral("Entered requirement type already exists. Please enter new requirement type or "
                                              "select from a requirement type list."));
        a->press(QStringLiteral("CLOSE"));
        // The entry dialog stays open after the warning, so the name can be corrected in place.
        QVERIFY(entry->isVisible());

        // Refused: the field keeps what it showed.
        backend().onNext(kSetGrade, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("Not allowed")));
        entry->setText(QStringLiteral("Floor Tiles"));
        QVERIFY(entry->press(QStringLiteral("SUBMIT")));
        QVERIFY(backend().waitFor(kSetGrade));
        const FakeBackend::Request req = backend().last(kSetGrade);
        QCOMPARE(firstKeys(req, 4), (QStringList{"user_id", "project_id", "grade_name", "towar_id"}));
        QCOMPARE(req.field("grade_name"), QStringLiteral("Floor Tiles"));
        // A refusal changes nothing on the form, so a short pause stands in for a condition to
        // wait for.
        QTest::qWait(80);
        QCOMPARE(form->card(0)->typeField()->text(), QString());
        QCOMPARE(form->rows().at(0).grade_id, QString());

        // Accepted: the new list, the new type chosen for the row.
        backend().on(kSetGrade, defaultListReply(3, "1", cementJson() + "," + typeJson("190", "Floor Tiles", "0", unitJson("61", "Sq.Ft", "1"))));
        // Calls the form directly and leaves the dialogs out, as their path has been covered
        // above.
        form->submitAddCustomRequirementType(0, QStringLiteral("Floor Tiles"));
        QVERIFY(testing::waitUntil([&] { return form->rows().at(0).grade_id == QLatin1String("190"); }));
        QCOMPARE(form->card(0)->typeField()->text(), QStringLiteral("Floor Tiles"));
        QCOMPARE(form->types().size(), 2);
        QCOMPARE(form->lastChosenTypeId(), QStringLiteral("190"));
        // The new type is looked up just like one chosen from the list. No earlier step in this
        // test sent a lookup, so waiting for the first is enough.
        QVERIFY(backend().waitFor(kGrade));
        QCOMPARE(backend().last(kGrade).field("grade_id"), QStringLiteral("190"));
    }

    // The same fruitless search as in customRequirementType, but with "0" in the list's reply
    // where that test has "1": the list is empty and no custom type is offered.
    void noCustomTypeWithoutPermission()
    {
        backend().on(kDefaultList, defaultListReply(3, "0"));
        auto *form = openForm();
        ui::ChoiceDialog *d = typeDialog(form, 0);
        QTest::keyClicks(d->searchField(), QStringLiteral("xyz"));
        QVERIFY(d->shownLines().isEmpty());
        QVERIFY(!d->emptyActionShown());
    }

    // A unit belongs to a type, so the form first insists on one. After that come an empty name, a
    // name already in the type's list, and a new name that is sent.
    void customUnit()
    {
        auto *form = openForm();
        // No type has been chosen yet, so there would be no grade_id to send with the unit.
        form->openCustomUnit();
        ui::MessageAlert *a = testing::waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Please select requirement type first."));
        a->press(QStringLiteral("CLOSE"));
        chooseType(form, 0, 0);

        QVERIFY(testing::clickButton(form->card(0), QStringLiteral("ADD CUSTOM UNIT")));
        auto *unit = testing::waitForTopLevel<PurchaseDialog>();
        QVERIFY(unit);
        QCOMPARE(unit->title(), QStringLiteral("Add Custom Unit"));
        QVERIFY(unit->press(QStringLiteral("ADD UNIT")));
        // Waits up to 2500 ms, so an alert that follows the press with some delay is still caught.
        a = testing::waitForAlert(2500);
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Please enter unit"));
        a->press(QStringLiteral("CLOSE"));

        unit = form->openCustomUnit();
        // Bags is one of the units that came with Cement, so it is refused on the form.
        typeInto(unit->lineField(), QStringLiteral("Bags"));
        QVERIFY(unit->press(QStringLiteral("ADD UNIT")));
        a = testing::waitForAlert(2500);
        QCOMPARE(a->message(), QStringLiteral("Entered unit has already exists. Please enter new unit or select from a unit list."));
        a->press(QStringLiteral("CLOSE"));

        unit = form->openCustomUnit();
        QCOMPARE(unit->text(), QStringLiteral("Bags")); // kept from the last opening
        typeInto(unit->lineField(), QStringLiteral("Box"));
        // The answer lists the units anew with Box added, and Bags keeps its default flag.
        backend().on(kSetUnit, gradeReply(unitJson("11", "Bags", "1") + "," + unitJson("12", "MT", "0") + "," + unitJson("90", "Box", "0"), {}));
        QVERIFY(unit->press(QStringLiteral("ADD UNIT")));
        QVERIFY(backend().waitFor(kSetUnit, 1, 3000));
        // The new unit is filed under the chosen type: grade_id is Cement's 185.
        const FakeBackend::Request req = backend().last(kSetUnit);
        QCOMPARE(firstKeys(req, 6), (QStringList{"user_id", "project_id", "towar_id", "grade_id", "unit_name", "type_grade"}));
        QCOMPARE(req.field("grade_id"), QStringLiteral("185"));
        QCOMPARE(req.field("unit_name"), QStringLiteral("Box"));
        QCOMPARE(req.field("type_grade"), QStringLiteral("0"));
        a = testing::waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Unit added successfully"));
        a->press(QStringLiteral("CLOSE"));
        // Two units have become three, taken over from the answer without another lookup.
        QCOMPARE(form->currentUnits().size(), 3);
        QCOMPARE(form->rows().at(0).casting_unit, QStringLiteral("11")); // not chosen by itself
    }

    // Requirement For can be typed or picked from the slab dialog. Typing derives the chosen slabs
    // from the text; picking writes the text from the chosen slabs. Either way one choice serves
    // the whole form.
    void requirementForAndSlabs()
    {
        auto *form = openForm();
        QLineEdit *field = form->card(0)->requirementForField();
        typeInto(field, QStringLiteral("S2, S1"));
        // Names must follow the list's order to match, so "S2, S1" chooses just S2, at index 1.
        QCOMPARE(form->selectedSlabs(), QList<int>{1});
        // The record keeps the text as typed, even though S1 in it was not chosen.
        QCOMPARE(form->rows().at(0).casting_for, QStringLiteral("S2, S1"));
        typeInto(field, QStringLiteral("S1, S2"));
        QCOMPARE(form->selectedSlabs(), (QList<int>{0, 1}));
        // Emptying the text also clears the slabs it had chosen.
        typeInto(field, QString());
        QVERIFY(form->selectedSlabs().isEmpty());

        form->addMoreRequest();
        QCOMPARE(form->rowCount(), 2);
        QVERIFY(testing::clickButton(form->card(1), QStringLiteral("SELECT SLAB")));
        ui::ChoiceDialog *d = waitForChoice(QStringLiteral("SELECT SLAB"));
        QVERIFY(d);
        QCOMPARE(d->lines(), (QStringList{"S1", "S2", "S3"}));
        // S2 is tapped before S1, yet the text reads "S1, S2": the names follow the list, not the
        // order of the taps.
        QVERIFY(d->tapLine(1));
        QVERIFY(d->tapLine(0));
        QCOMPARE(d->marks(), (QList<bool>{true, true, false}));
        QVERIFY(d->press(QStringLiteral("OK")));
        // The dialog was opened from the second row, and the first row has to take the choice as
        // well.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(form->rows().at(i).casting_for, QStringLiteral("S1, S2"));
            QCOMPARE(form->card(i)->requirementForField()->text(), QStringLiteral("S1, S2"));
        }
        QCOMPARE(form->selectedSlabs(), (QList<int>{0, 1}));
        // Rows added later take it too.
        chooseType(form, 0, 0);
        form->addMoreRequest();
        QCOMPARE(form->rows().at(2).casting_for, QStringLiteral("S1, S2"));
        QCOMPARE(form->card(2)->requirementForField()->text(), QStringLiteral("S1, S2"));
    }

    // The type (one choice, open until OK) and slab (several) dialogs from
    // the keyboard alone: the field or button opens its dialog, the keys
    // choose, Tab reaches OK, Space closes; what the form then shows and asks.
    void keyboardChoices_data()
    {
        QTest::addColumn<QString>("picker");
        // Steps carried out in order: a key's name, "type:" with text to enter, or "toggle:" with
        // the number of a row to switch through the accessibility interface.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<bool>>("marks");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("gradeAsked"); // the grade lookup's id (empty: none)
        const QString type = QStringLiteral("type"), slab = QStringLiteral("slab");
        QTest::newRow("type: Down twice, Enter") << type << QStringList{"Down", "Down", "Enter"}
                                                 << QList<bool>{false, true, false} << "Ready Mix Concrete" << "186";
        QTest::newRow("type: Down, Space") << type << QStringList{"Down", "Space"} << QList<bool>{true, false, false}
                                           << "Cement" << "185";
        QTest::newRow("type: Down, Down, Up, Enter") << type << QStringList{"Down", "Down", "Up", "Enter"}
                                                     << QList<bool>{true, false, false} << "Cement" << "185";
        // With one line left in the list, Enter in the search field takes it. The row after this
        // one shows that Enter does nothing there while three lines remain.
        QTest::newRow("type: one line left, Enter in the search") << type << QStringList{"type:ste", "Enter"}
                                                                  << QList<bool>{false, false, true} << "Steel Bars"
                                                                  << "187";
        QTest::newRow("type: Enter in the search with three lines") << type << QStringList{"Enter"}
                                                                    << QList<bool>{false, false, false} << ""
                                                                    << "";
        QTest::newRow("type: Tab to the rows, Down, Space") << type << QStringList{"Tab", "Down", "Space"}
                                                            << QList<bool>{false, true, false}
                                                            << "Ready Mix Concrete" << "186";
        QTest::newRow("type: accessibility toggle") << type << QStringList{"toggle:2"}
                                                    << QList<bool>{false, false, true} << "Steel Bars" << "187";
        // No key at all before OK: the dialog closes without a type, and no lookup may follow.
        QTest::newRow("type: nothing chosen") << type << QStringList{} << QList<bool>{false, false, false} << ""
                                              << "";
        // Space and Enter both switch a slab in this dialog, and a second choice does not undo the
        // first.
        QTest::newRow("slab: two toggled") << slab << QStringList{"Down", "Space", "Down", "Enter"}
                                           << QList<bool>{true, true, false} << "S1, S2" << "";
        // Two Downs reach S2, the two Spaces mark and unmark it, then Down and Enter leave S3 as
        // the one choice.
        QTest::newRow("slab: toggled on and off") << slab << QStringList{"Down", "Down", "Space", "Space", "Down", "Enter"}
                                                  << QList<bool>{false, false, true} << "S3" << "";
        // S1 is switched on, S2 on, and S1 off again, which leaves S2.
        QTest::newRow("slab: accessibility toggle") << slab << QStringList{"toggle:0", "toggle:1", "toggle:0"}
                                                    << QList<bool>{false, true, false} << "S2" << "";
    }

    // Opens the chosen dialog by key, plays the row's steps, compares the marks while it is still
    // open, and then leaves through OK. After closing, a type is checked by its field and lookup,
    // a slab choice by the row's text.
    void keyboardChoices()
    {
        QFETCH(QString, picker);
        QFETCH(QStringList, keys);
        QFETCH(QList<bool>, marks);
        QFETCH(QString, fieldText);
        QFETCH(QString, gradeAsked);
        auto *form = openForm();
        const bool type = picker == QLatin1String("type");
        QWidget *opener = form->card(0)->typeField();
        // The slab dialog opens from a button that is found by its text. The null start value
        // makes the check below fail if no such button exists.
        if (!type) {
            opener = nullptr;
            for (QPushButton *b : form->card(0)->findChildren<QPushButton *>())
                if (b->text() == QLatin1String("SELECT SLAB"))
                    opener = b;
        }
        QVERIFY(opener);
        opener->setFocus(Qt::TabFocusReason);
        // The type field answers to Return, while a push button is pressed by Space.
        QTest::keyClick(opener, type ? Qt::Key_Return : Qt::Key_Space);
        ui::ChoiceDialog *d = waitForChoice(type ? QStringLiteral("Select Requirement Type") : QStringLiteral("SELECT SLAB"));
        QVERIFY(d);
        // The steps go to whichever widget has the focus, so the first one must wait until the
        // search field has it.
        QVERIFY(testing::waitUntil([&] { return d->searchField()->hasFocus(); }));
        const int gradesBefore = backend().count(kGrade);
        for (const QString &key : std::as_const(keys)) {
            // Read afresh for each step, because Down and Tab move the focus. It has to be inside
            // the dialog, or the keys would land on the form behind it.
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus && d->isAncestorOf(focus), qPrintable(key));
            if (key.startsWith(QLatin1String("type:"))) {
                QTest::keyClicks(focus, key.mid(5));
            } else if (key.startsWith(QLatin1String("toggle:"))) {
                // Works a row the way a screen reader would: ask the list for the child, make sure
                // it offers the toggle action, then perform it.
                QAccessibleInterface *list = QAccessible::queryAccessibleInterface(d->listView());
                QVERIFY(list);
                QAccessibleInterface *row = list->child(key.mid(7).toInt());
                QVERIFY(row && row->actionInterface());
                QVERIFY(row->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
                row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            } else {
                static const QHash<QString, Qt::Key> named{{"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},
                                                           {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space},
                                                           {"Tab", Qt::Key_Tab}};
                QTest::keyClick(focus, named.value(key));
            }
            QCoreApplication::processEvents(); // a tap runs after its key
        }
        QCOMPARE(d->marks(), marks);
        // The type is in the field before OK is pressed. For slabs the text is compared after
        // closing.
        if (type)
            QCOMPARE(form->card(0)->typeField()->text(), fieldText);
        QVERIFY(d->isVisible()); // open until OK
        testing::screenshot(d, QStringLiteral("purchase-keyboard-") + picker);
        // Tab reaches OK, after the rows; Space presses it.
        QPushButton *ok = nullptr;
        // Presses Tab until a push button has the focus, six times at the most. The search field
        // and the list are no push buttons, so the cast gives null for them and the loop goes on.
        for (int i = 0; i < 6 && !ok; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ok = qobject_cast<QPushButton *>(QApplication::focusWidget());
        }
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QTest::keyClick(ok, Qt::Key_Space);
        QVERIFY(testing::waitUntil([&] { return !testing::openTopLevel<ui::ChoiceDialog>(); }));
        if (type) {
            QCOMPARE(form->card(0)->typeField()->text(), fieldText);
            // No type means no lookup. As nothing can be waited for, a short pause comes before
            // the count is compared.
            if (gradeAsked.isEmpty()) {
                QTest::qWait(50);
                QCOMPARE(backend().count(kGrade), gradesBefore);
                QCOMPARE(form->rows().at(0).grade_id, QString());
            } else {
                QVERIFY(backend().waitFor(kGrade, gradesBefore + 1));
                QCOMPARE(backend().last(kGrade).field("grade_id"), gradeAsked);
                QCOMPARE(form->rows().at(0).grade_id, gradeAsked);
            }
        } else {
            QCOMPARE(form->rows().at(0).casting_for, fieldText);
            QCOMPARE(form->card(0)->requirementForField()->text(), fieldText);
        }
    }

    // Twice the scale on a 1600 x 1000 screen (800 x 500): the type dialog
    // fits the window that fits the screen, its OK in view, and the keys
    // still reach every row (run in a process of its own, as the scale is
    // read when the application starts).
    void typeDialogOnAScaledScreen()
    {
        // The test runs in two roles. The ordinary run skips this block and starts the test again
        // in a scaled process; that second run does its checks here and returns, so it does not
        // start a third.
        if (testing::inScaledScreenRun()) {
            QScreen *screen = QGuiApplication::primaryScreen();
            QVERIFY(screen);
            // 1600 x 1000 device pixels at scale 2 are 800 x 500 in the units the layout works
            // with.
            QCOMPARE(screen->geometry().size(), QSize(800, 500));
            // The harness window was made for 1280 x 860. Its minimum size is lifted so that it
            // can shrink to this screen.
            h->window()->setMinimumSize(0, 0);
            h->window()->setGeometry(screen->availableGeometry());
            auto *form = openForm();
            QLineEdit *field = form->card(0)->typeField();
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field, Qt::Key_Return);
            ui::ChoiceDialog *d = waitForChoice(QStringLiteral("Select Requirement Type"));
            QVERIFY(d);
            QPushButton *ok = nullptr;
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == QLatin1String("OK"))
                    ok = b;
            QVERIFY(ok);
            QTRY_VERIFY(ok->isVisible());
            // Both rectangles are turned into screen coordinates, as the button and the window
            // otherwise measure from different origins.
            const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            const QRect window(h->window()->mapToGlobal(QPoint(0, 0)), h->window()->size());
            // The button has to lie wholly inside both the screen and the window; on failure the
            // message tells where it was.
            QVERIFY2(screen->availableGeometry().contains(okOnScreen) && window.contains(okOnScreen),
                     qPrintable(QStringLiteral("OK at %1,%2 %3x%4").arg(okOnScreen.x()).arg(okOnScreen.y())
                                    .arg(okOnScreen.width()).arg(okOnScreen.height())));
            QVERIFY(testing::waitUntil([&] { return d->searchField()->hasFocus(); }));
            QTest::keyClick(d->searchField(), Qt::Key_Down);
            QVERIFY(QApplication::focusWidget() == d->listView());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCoreApplication::processEvents();
            QListView *list = d->listView();
            // On so low a screen the list may have to scroll, and the current line must be in view
            // after the keys have moved to it.
            QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
            QCOMPARE(form->card(0)->typeField()->text(), QStringLiteral("Steel Bars"));
            testing::screenshotWithDialogs(h->window(), QStringLiteral("purchase-type-dialog-scale-2"));
            // A single Tab leads from the list to OK, so the rows do not each take a stop.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ok);
            QTest::keyClick(ok, Qt::Key_Space);
            QVERIFY(testing::waitUntil([&] { return !testing::openTopLevel<ui::ChoiceDialog>(); }));
            QVERIFY(backend().waitFor(kGrade));
            QCOMPARE(backend().last(kGrade).field("grade_id"), QStringLiteral("187"));
            return;
        }
        // Runs this one test in the other process and looks for its PASS line, with a limit of 60
        // seconds. A result means failure and holds the text to show.
        const auto failure = testing::runOnScaledScreen(
            {QStringLiteral("tst_requestform"), QStringLiteral("typeDialogOnAScaledScreen")},
            "PASS   : TstRequestForm::typeDialogOnAScaledScreen()", 60000);
        QVERIFY2(!failure, failure ? failure->constData() : "");
    }

    // The picker's limits come from the current day, so they are compared relative to it. The day
    // chosen afterwards is fixed, because the form's setter is called directly.
    void requirementDate()
    {
        auto *form = openForm();
        form->addMoreRequest();
        tap(form->card(1)->dateField());
        auto *picker = testing::waitForTopLevel<ui::AutoFormatDatePickerDialog>();
        QVERIFY(picker);
        QCOMPARE(picker->initialDate(), QDate::currentDate());
        QCOMPARE(picker->lastAllowedDay(), QDate(QDate::currentDate().year() + 20, 1, 1));
        // From now minus 24 hours: yesterday can be chosen, the day before not.
        QCOMPARE(picker->firstAllowedDay(), picker->initialDate().addDays(-1));
        QVERIFY(picker->withinBounds(picker->initialDate().addDays(-1)));
        QVERIFY(!picker->withinBounds(picker->initialDate().addDays(-2)));
        QCOMPARE(picker->calendar()->minimumDate(), picker->initialDate().addDays(-1));
        // Cancelling has to leave the record without a date, although the picker already showed
        // today.
        QVERIFY(picker->press(QStringLiteral("CANCEL")));
        QCOMPARE(form->rows().at(1).casting_date, QString());
        form->setRequirementDate(QDate(2026, 12, 20));
        for (int i = 0; i < 2; ++i) {
            // One date has two forms: the record holds 20-12-2026, which goes into the request,
            // and the field shows 20 Dec 2026. Both rows get it.
            QCOMPARE(form->rows().at(i).casting_date, QStringLiteral("20-12-2026"));
            QCOMPARE(form->card(i)->dateField()->text(), QStringLiteral("20 Dec 2026"));
        }
    }

    // A form opened for a given slab and type starts with both filled in. The type is found by its
    // id in the loaded list, so this can happen only once the default list is there.
    void preselectionFromTheSuppliesPage()
    {
        auto *form = openForm(RequestPurchaseOrderView::Preselection{QStringLiteral("S2"), QStringLiteral("Ready Mix Concrete"),
                                                                      QStringLiteral("186")});
        QCOMPARE(form->card(0)->typeField()->text(), QStringLiteral("Ready Mix Concrete"));
        QCOMPARE(form->rows().at(0).grade_id, QStringLiteral("186"));
        QCOMPARE(form->rows().at(0).grade_type_name, QStringLiteral("Ready Mix Concrete"));
        QCOMPARE(form->card(0)->requirementForField()->text(), QStringLiteral("S2"));
        QCOMPARE(form->commonRequirementFor(), QStringLiteral("S2"));
        QCOMPARE(form->selectedSlabs(), QList<int>{1});
        // The preselected type is looked up like a chosen one, which brings its default unit 21.
        QVERIFY(backend().waitFor(kGrade));
        QCOMPARE(backend().last(kGrade).field("grade_id"), QStringLiteral("186"));
        QVERIFY(testing::waitUntil([&] { return form->rows().at(0).casting_unit == QLatin1String("21"); }));
        // Applied once: a later choice holds in the field and the record.
        chooseType(form, 0, 0);
        QCOMPARE(form->rows().at(0).grade_id, QStringLiteral("185"));
        QCOMPARE(form->card(0)->typeField()->text(), QStringLiteral("Cement"));
        // Adding a row must not bring back the preselected 186.
        form->addMoreRequest();
        QCOMPARE(form->rows().at(0).grade_id, QStringLiteral("185"));

        // An unknown id keeps the slab only.
        h->reset();
        // Steel Bars is a name in the list, but 999 is not an id in it, so the name alone selects
        // nothing.
        auto *other = openForm(RequestPurchaseOrderView::Preselection{QStringLiteral("S3"), QStringLiteral("Steel Bars"),
                                                                       QStringLiteral("999")});
        QCOMPARE(other->card(0)->typeField()->text(), QString());
        QCOMPARE(other->rows().at(0).grade_id, QString());
        QCOMPARE(other->rows().at(0).casting_for, QStringLiteral("S3"));
        QCOMPARE(other->selectedSlabs(), QList<int>{2});
    }

    // Other screens open the form through the registry with PurchaseRequestArgs. The module has to
    // be registered before create() can build the form from them.
    void registryOpenings()
    {
        purchase::registerModule();
        QWidget *w = ui::ScreenRegistry::instance().create(
            PurchaseRequestArgs{.preselection = PurchasePreselection{QStringLiteral("S1"), QStringLiteral("Cement"), QStringLiteral("185")}},
            skylineTowerA());
        auto *form = qobject_cast<RequestPurchaseOrderView *>(w);
        QVERIFY(form);
        h->show(form);
        QVERIFY(testing::waitUntil([&] { return form->body() == RequestPurchaseOrderView::Body::Form; }));
        QCOMPARE(form->rows().at(0).grade_id, QStringLiteral("185"));
        QCOMPARE(form->rows().at(0).casting_for, QStringLiteral("S1"));
        // From the hub: no type, so nothing is preselected and the server's marks stay.
        backend().on(kDefaultList, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok"),
            "\"slab_details\":[{\"slab_name\":\"S1\",\"slab_id\":\"301\",\"selected\":\"1\"}],\"finishing_type_list\":[" + cementJson() + "]"));
        // The same call without a preselection must give a form whose row starts empty.
        w = ui::ScreenRegistry::instance().create(PurchaseRequestArgs{}, skylineTowerA());
        form = qobject_cast<RequestPurchaseOrderView *>(w);
        h->show(form);
        QVERIFY(testing::waitUntil([&] { return form->body() == RequestPurchaseOrderView::Body::Form; }));
        QCOMPARE(form->rows().at(0).grade_id, QString());
        // A mark that came with the list stays on the slab but does not fill in the row's
        // Requirement For text.
        QCOMPARE(form->rows().at(0).casting_for, QString());
        QVERIFY(form->slabs().at(0).isSelected());
        // The project context reaches the form through the registry, including the link that
        // INVITE VENDOR opens.
        QCOMPARE(form->context().vendorMagicLink, QStringLiteral("https://links.example/vendor/101"));
    }

    // Follows the rows from one to three, with a copy and a removal in between. The ids show the
    // counter at work: it goes on rising and gives no removed id out again.
    void rowsAddedCopiedRemoved()
    {
        auto *form = openForm();
        chooseType(form, 0, 0);
        typeInto(form->card(0)->descriptionField(), QStringLiteral("OPC 53 Grade"));
        typeInto(form->card(0)->brandField(), QStringLiteral("UltraTech"));
        typeInto(form->card(0)->quantityField(), QStringLiteral("2.5"));
        typeInto(form->card(0)->unitPriceField(), QStringLiteral("100.125"));
        // 2.5 x 100.125 = 250.3125, rounded to three decimals, and record and field must agree.
        QCOMPARE(form->rows().at(0).total_amount, QStringLiteral("250.313"));
        QCOMPARE(form->card(0)->totalField()->text(), QStringLiteral("250.313"));
        // Without a price there is nothing to multiply, so the old 250.313 must not stay behind.
        // The lone point further down is treated alike.
        typeInto(form->card(0)->unitPriceField(), QString());
        QCOMPARE(form->card(0)->totalField()->text(), QStringLiteral("0"));
        typeInto(form->card(0)->unitPriceField(), QStringLiteral("."));
        QCOMPARE(form->card(0)->totalField()->text(), QStringLiteral("0"));

        QVERIFY(testing::clickButton(form, QStringLiteral("ADD MORE REQUEST")));
        QCOMPARE(form->rowCount(), 2);
        QCOMPARE(form->rows().at(1).id, QStringLiteral("1"));
        QCOMPARE(form->rows().at(1).total_amount, QStringLiteral("0"));
        QVERIFY(form->card(1)->addAsPreviousButton());
        // Takes type, unit and brand over from the row before.
        tap(form->card(1)->addAsPreviousButton());
        const POformDataArrayList copied = form->rows().at(1);
        QCOMPARE(copied.grade_id, QStringLiteral("185"));
        QCOMPARE(copied.grade_type_name, QStringLiteral("Cement"));
        QCOMPARE(copied.casting_unit, QStringLiteral("11"));
        QCOMPARE(copied.casting_unit_name, QString()); // the unit travels as it was: the default, not picked
        QCOMPARE(copied.brand_supplier_name, QStringLiteral("UltraTech"));
        // With the description copied as well, type and description would both match and the two
        // rows would be duplicates.
        QCOMPARE(copied.description, QString());
        QCOMPARE(form->card(1)->typeField()->text(), QStringLiteral("Cement"));
        QCOMPARE(form->card(1)->unitField()->text(), QStringLiteral("Bags"));
        QCOMPARE(form->card(1)->brandField()->text(), QStringLiteral("UltraTech"));

        form->addMoreRequest();
        QCOMPARE(form->rows().at(2).id, QStringLiteral("2"));
        tap(form->card(1)->removeButton());
        QCOMPARE(form->rowCount(), 2);
        // The row with id 1 is gone and the later row moves up, keeping its id 2. Position and id
        // differ from here on.
        QCOMPARE(form->rows().at(1).id, QStringLiteral("2"));
        form->addMoreRequest();
        // The next id is 3, although just two rows were left: an id taken from the row count would
        // have repeated 2.
        QCOMPARE(form->rows().at(2).id, QStringLiteral("3"));
        // Two blank rows are two of the same description: no further row.
        QVERIFY(testing::clickButton(form, QStringLiteral("ADD MORE REQUEST")));
        ui::MessageAlert *a = testing::waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Entered Description is Already Added"));
        a->press(QStringLiteral("CLOSE"));
        QCOMPARE(form->rowCount(), 3);
        // The refused row did not use up a number; the counter still stands at the last id given
        // out.
        QCOMPARE(form->rowCounter(), 3);
    }

    // Three rows are filled with a gap in two of them, then mended step by step until the preview
    // opens. The row checks are covered first, then the duplicate rule, then what the preview
    // hands to the server.
    void checksBeforeThePreview()
    {
        auto *form = openForm();
        fillRow(form, 0, 0, QString(), QStringLiteral("10"));         // no description
        form->addMoreRequest();
        fillRow(form, 1, 1, QStringLiteral("M25 Design Mix"), QStringLiteral("6"));
        form->addMoreRequest();
        fillRow(form, 2, 2, QStringLiteral("Fe500D 12 mm"), QString()); // no quantity
        QVERIFY(testing::clickButton(form, QStringLiteral("PREVIEW PURCHASE ORDER")));
        ui::MessageAlert *a = testing::waitForAlert();
        QVERIFY(a);
        QCOMPARE(a->message(), QStringLiteral("Please enter a quantity.")); // the last failing row speaks
        a->press(QStringLiteral("CLOSE"));

        typeInto(form->card(0)->descriptionField(), QStringLiteral("OPC 53 Grade"));
        // The field accepts a lone point as the start of a number, but the check before the
        // preview must not count it as a quantity.
        typeInto(form->card(2)->quantityField(), QStringLiteral("."));
        form->previewPurchaseOrder();
        a = testing::waitForAlert();
        QCOMPARE(a->message(), QStringLiteral("Please enter a quantity."));
        a->press(QStringLiteral("CLOSE"));
        typeInto(form->card(2)->quantityField(), QStringLiteral("4.5"));

        // The same description twice under one type is refused...
        typeInto(form->card(1)->descriptionField(), QStringLiteral("OPC 53 Grade"));
        // Changing the type empties the description typed just before, so it has to be entered
        // again to make the duplicate of row 0.
        chooseType(form, 1, 0);
        typeInto(form->card(1)->descriptionField(), QStringLiteral("OPC 53 Grade"));
        typeInto(form->card(1)->quantityField(), QStringLiteral("6"));
        form->previewPurchaseOrder();
        a = testing::waitForAlert();
        QCOMPARE(a->message(), QStringLiteral("Entered Description is Already Added"));
        a->press(QStringLiteral("CLOSE"));
        // ...under two types it is accepted.
        chooseType(form, 1, 1);
        typeInto(form->card(1)->descriptionField(), QStringLiteral("OPC 53 Grade"));
        typeInto(form->card(1)->quantityField(), QStringLiteral("6"));
        // The server's answer is of no interest here: the checks look at what the preview was
        // given and what it sent.
        backend().on(kReview, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("later")));
        form->previewPurchaseOrder();
        auto *preview = waitForScreen<PurchaseOrderPreview>();
        QVERIFY(preview);
        QCOMPARE(preview->request().projectId, QStringLiteral("101"));
        QCOMPARE(preview->request().towerId, QStringLiteral("201"));
        // The rows go over as JSON text in the form's order, with Cement first.
        QVERIFY(preview->request().rowsJson.startsWith(QStringLiteral("[{\"grade_id\":\"185\"")));
        // A row left on its type's default unit sends the unit's id and an empty name.
        QVERIFY(backend().waitFor(kReview));
        QVERIFY(backend().last(kReview).field("booking_details_json").startsWith(
            QStringLiteral("[{\"grade_id\":\"185\",\"grade_type_name\":\"Cement\"")));
        QVERIFY(backend().last(kReview).field("booking_details_json").contains(
            QStringLiteral("\"casting_unit_name\":\"\",\"casting_unit\":\"11\"")));
        // fillRow typed S1 for each row, and the preview gets that one slab with its id, not just
        // the name.
        QCOMPARE(preview->request().selectedSlabs.size(), 1);
        QCOMPARE(preview->request().selectedSlabs.at(0).slab_id, std::optional<QString>(QStringLiteral("301")));
    }

    // Covers the parts of the form outside the rows: picked files, the remark and the vendor link.
    void uploadTilesAndInvite()
    {
        auto *form = openForm();
        const QString plan = makeFile(QStringLiteral("PLAN.PNG"));
        const QString offer = makeFile(QStringLiteral("offer.pdf"));
        // The answer has to be queued before the tap, since the picker takes it instead of showing
        // a system dialog.
        ui::FilePicker::queueAnswer({plan});
        tap(form->filesStrip()->addButton());
        QVERIFY(testing::waitUntil([&] { return form->pickedFiles().size() == 1; }));
        ui::FilePicker::queueAnswer({offer});
        tap(form->filesStrip()->addButton());
        QVERIFY(testing::waitUntil([&] { return form->pickedFiles().size() == 2; }));
        // The second pick is added behind the first and does not replace it.
        QCOMPARE(form->pickedFiles(), (QStringList{plan, offer}));
        QCOMPARE(form->filesStrip()->tiles().size(), 2); // PLAN.PNG gets its tile
        typeInto(form->card(0)->brandField(), QStringLiteral("x"));
        QTest::keyClicks(form->remarkField(), QStringLiteral("Deliver at the north gate"));
        QCOMPARE(form->remark(), QStringLiteral("Deliver at the north gate"));

        QVERIFY(testing::clickButton(form, QStringLiteral("INVITE VENDOR")));
        // The link comes from the project context and reaches the handler set in initTestCase.
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://links.example/vendor/101"))});
        testing::screenshot(h->window(), QStringLiteral("purchase-request-form"));

        // Only web links reach the system; no link, nothing.
        h->reset();
        ProjectContext odd = skylineTowerA();
        // A link to a local file is refused by its scheme. inviteVendor returns false for it, as
        // it does for an empty link.
        odd.vendorMagicLink = QStringLiteral("file:///etc/passwd");
        auto *other = openForm({}, odd);
        QVERIFY(!other->inviteVendor());
        odd.vendorMagicLink.clear();
        h->reset();
        other = openForm({}, odd);
        QVERIFY(!other->inviteVendor());
        // The one link opened earlier is still the only one, so neither refused call got as far as
        // the handler.
        QCOMPARE(opened.size(), 1);
    }

    // Goes to the preview twice: once to come back without submitting, and once to submit and see
    // both screens close. The redirect preference is followed along the way, from "true" to
    // "false" on opening and back to "true" after the submission.
    void closesAfterTheSubmission()
    {
        // An earlier submission left the redirect on; a request opened as the
        // slab's supplies page opens it (a preselected slab and type) starts
        // without it, as one from the hub does.
        Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("true"));
        h->show(new QWidget); // the supplies page
        auto *form = qobject_cast<RequestPurchaseOrderView *>(ui::ScreenRegistry::instance().create(
            PurchaseRequestArgs{.preselection = PurchasePreselection{QStringLiteral("S1"), QStringLiteral("Cement"), QStringLiteral("185")}},
            skylineTowerA()));
        QVERIFY(form);
        h->show(form);
        QVERIFY(testing::waitUntil([&] { return form->body() == RequestPurchaseOrderView::Body::Form; }));
        QCOMPARE(Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), QStringLiteral("false"));
        fillRow(form, 0, 0, QStringLiteral("OPC 53 Grade"), QStringLiteral("250"));
        // An error answer is enough for the first visit, which ends with Back.
        backend().on(kReview, FakeBackend::envelope(QStringLiteral("1"), QStringLiteral("later")));
        form->previewPurchaseOrder();
        auto *preview = waitForScreen<PurchaseOrderPreview>();
        QVERIFY(preview);
        // Back without submitting: the form stays with its rows.
        QVERIFY(pressBack(preview));
        // It is the same object as before, so the form was kept beneath the preview and not built
        // again from the server's list.
        QCOMPARE(waitForScreen<RequestPurchaseOrderView>(), form);
        QCOMPARE(form->rows().at(0).description, QStringLiteral("OPC 53 Grade"));
        QCOMPARE(form->card(0)->quantityField()->text(), QStringLiteral("250"));

        // REQUEST needs a preview on screen: the server renders one now.
        backend().onPath(QStringLiteral("/orvane-new/media/backend/temp/po-preview.pdf"),
                         FakeBackend::Reply{200, testing::readSourceFile(QStringLiteral("tools/demo-backend/fixtures/media/temp/po-preview-skyline-tower-a.pdf")),
                                            "application/pdf"});
        // Replaces the error answer, so the second preview has a document to load. The path starts
        // with the fake backend's own address, which keeps the download local.
        backend().on(kReview, FakeBackend::json("{\"Response\":{\"po_preview\":{\"content\":\"<p>PO</p>\",\"subject\":\"Preview\"},"
                                                "\"error_code\":\"0\",\"msg\":\"ok\",\"filePath\":\""
                                                + backend().baseUrl().toUtf8() + "/orvane-new/media/backend/temp\",\"fileName\":\"po-preview.pdf\"}}"));
        backend().on(kUpload, FakeBackend::envelope(QStringLiteral("0"), QStringLiteral("ok")));
        form->previewPurchaseOrder();
        preview = waitForScreen<PurchaseOrderPreview>();
        // REQUEST is on once the preview is on screen.
        QVERIFY(testing::waitUntil([preview] { return preview->requestButton()->isEnabled(); }, 10000));
        QVERIFY(testing::clickButton(preview, QStringLiteral("REQUEST PURCHASE ORDER")));
        ui::MessageAlert *a = testing::waitForAlert();
        QCOMPARE(a->message(), QStringLiteral("Are you sure you want to request an purchase order?"));
        // The request is sent after this confirmation, so the wait for the upload follows it.
        a->press(QStringLiteral("YES"));
        QVERIFY(backend().waitFor(kUpload));
        // The question's alert may still be open for a moment, so the wait looks for the message
        // text and not just for an alert.
        QVERIFY(testing::waitUntil([] {
            auto *alert = testing::openTopLevel<ui::MessageAlert>();
            return alert && alert->message() == QLatin1String("Request submitted successfully.");
        }));
        testing::openTopLevel<ui::MessageAlert>()->press(QStringLiteral("CLOSE"));
        // Closing the message takes away the preview and the form together, leaving the page shown
        // at the start.
        QVERIFY(testing::waitUntil([] { return ui::Navigator::instance().depth() == 1; }));
        // Set by the submission, as the form had turned it to "false" when it opened.
        QCOMPARE(Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress), QStringLiteral("true"));
    }
};

ORVANE_TEST_MAIN(TstRequestForm)
#include "tst_requestform.moc"

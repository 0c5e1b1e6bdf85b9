/*
 * Builds a table of long card lists that a test can walk without knowing the screens. An entry
 * plants numbered records in the FakeBackend, says how many rows they make, opens the screen and
 * finds its CardScroller. It then tells whether a card shows a given row, acts on that card, and
 * recognises the outcome in a request with that row's id or in what is on screen. The row number
 * runs through all these steps, so a card still holding another row's data is noticed. Screens
 * open on the shared Navigator, and some entries also write the shared Preferences.
 */
#include "LongLists.h"

#include "DemoWalk.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "modules/accounts/AccountDashboard.h"
#include "modules/accounts/PoRequestedView.h"
#include "modules/bookings/BookingDetailsView.h"
#include "modules/bookings/Bookings.h"
#include "modules/bookings/BookingsRules.h"
#include "modules/bookings/DocumentListView.h"
#include "modules/bookings/PaymentReceivedListingView.h"
#include "modules/bookings/ViewDocumentsView.h"
#include "modules/budget/BudgetCategories.h"
#include "modules/contracts/ContractAmtPaidView.h"
#include "modules/contracts/Contracts.h"
#include "modules/contracts/MycontractListView.h"
#include "modules/contracts/WoInvoiceList.h"
#include "modules/legal/ApprovePaymentDialog.h"
#include "modules/legal/ComplianceTitleRow.h"
#include "modules/legal/Legal.h"
#include "modules/legal/PermissionCard.h"
#include "modules/legal/PermissionListScreen.h"
#include "modules/legal/PlansAndElevation.h"
#include "modules/legal/VaultDetailList.h"
#include "modules/legal/VaultsScreen.h"
#include "modules/payments/ChalanScreen.h"
#include "modules/payments/GrnListingView.h"
#include "modules/payments/InvoiceList.h"
#include "modules/payments/PaymentCompanyList.h"
#include "modules/payments/PaymentDueList.h"
#include "modules/payments/PaymentRequestedView.h"
#include "modules/payments/Payments.h"
#include "modules/payments/PoInvoiceTotalPaidList.h"
#include "modules/payments/TrackAccountManagement.h"
#include "modules/payments/VendorHistoryRecords.h"
#include "modules/projects/ProjectListScreenView.h"
#include "modules/projects/ProjectTowarList.h"
#include "modules/projects/Projects.h"
#include "modules/projects/TeamListView.h"
#include "modules/projects/WorkProgressList.h"
#include "modules/purchase/ChallanCards.h"
#include "modules/purchase/InventoryManagement.h"
#include "modules/purchase/SuppliesPoDetails.h"
#include "modules/purchase/SupplyRecords.h"
#include "modules/rcc/IssueCard.h"
#include "modules/rcc/IssueRccReport.h"
#include "modules/rcc/Rcc.h"
#include "modules/rcc/RccStructure.h"
#include "modules/rcc/RevisionRccStructerView.h"
#include "modules/rcc/SlabCard.h"
#include "modules/rccchecks/CheckListScreen.h"
#include "modules/sales/AvailableInventory.h"
#include "modules/sales/FlatTile.h"
#include "modules/sales/ParkingListScreen.h"
#include "modules/sales/Sales.h"
#include "modules/sop/SopDocsScreen.h"
#include "modules/sop/SopScreen.h"
#include "modules/tasks/TaskCountScreen.h"
#include "modules/tasks/Tasks.h"
#include "modules/tenants/RentREceiptScreen.h"
#include "modules/tenants/Tenants.h"
#include "ui/Alerts.h"
#include "ui/CardScroller.h"
#include "ui/ChoiceDialog.h"
#include "ui/RemoteImage.h"
#include "ui/Navigator.h"
#include "ui/PagedListView.h"
#include "ui/ScreenRegistry.h"
#include "ui/Seams.h"
#include "ui/kit/Kit.h"

#include <QAbstractButton>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace orvane::testing {

namespace {

// Puts the given fields under "Response" beside error_code "0" and msg "ok". These two are
// inserted after the copy, so a caller's own values for them would be replaced. An empty object
// still gives a complete successful answer, which some entries plant for requests that merely have
// to succeed.
QByteArray listAnswer(const QJsonObject &response)
{
    QJsonObject r = response;
    r.insert(QStringLiteral("error_code"), QStringLiteral("0"));
    r.insert(QStringLiteral("msg"), QStringLiteral("ok"));
    return QJsonDocument(QJsonObject{{QStringLiteral("Response"), r}}).toJson(QJsonDocument::Compact);
}

QString num(int i) { return QString::number(i); }
// A prefix and a number (or an id) as one string.
QString txt(const char *prefix, int i) { return QString::fromUtf8(prefix) + QString::number(i); }
// Lets a ready-made id take a prefix too: `txt("u", "32")` gives "u32", which the nested numbering
// of the inventory needs.
QString txt(const char *prefix, const QString &id) { return QString::fromUtf8(prefix) + id; }

// One shape of record serves both the project list and the tower list, so it carries ids of both
// kinds, told apart by prefix: record 8 has project_id "p8" and towar_id "t8". Every third record,
// counting from 0, has no picture. The others share file names through `i % 7`, so record 8 gets
// "p1.png" and neighbouring cards differ in whether they have a picture at all.
QJsonObject projectRecord(int i)
{
    return {{"project_id", txt("p", i)}, {"project_name", txt("Project ", i)}, {"place_name", txt("Place ", i)},
            {"towar_id", txt("t", i)},   {"tower_name", txt("Tower ", i)},     {"tower_flag", "1"},
            {"project_img_name", i % 3 ? QString("p%1.png").arg(i % 7) : QString()}};
}

// The cast is unchecked: `w` must be a non-null T, so the opener of an entry and the T named here
// have to stay the same screen class.
template <class T>
ui::CardScroller *listOfScreen(QWidget *w)
{
    return static_cast<T *>(w)->list();
}

// The comparison is exact, so "Project 12" is not taken for "Project 1". A null card gives false.
bool namedAs(QWidget *w, const QString &name) { return w && w->accessibleName() == name; }

// For lists where one record makes one card and no other card stands among the rows.
int sameRows(int records) { return records; }

// A card's picture, if it has one, is the one of its own row's file: a reused
// card never keeps (or later receives) the picture of the row it showed before.
bool pictureOf(QWidget *card, const QString &file)
{
    // The first RemoteImage under the card is the one examined, and a card without one passes, so
    // this is used together with a text check. The slash before the file name makes the whole last
    // part of the path count: "old-inv-4.jpg" does not pass for "inv-4.jpg".
    const auto *picture = card->findChild<ui::RemoteImage *>();
    return !picture || picture->url().path().endsWith(QLatin1Char('/') + file);
}

// Puts the screen on the navigator unless it is already the current one, so a screen opened by its
// route can pass through here without being pushed twice. Pending events are then run once, before
// the caller looks at the screen. Null is handed back as null and nothing is pushed for it.
QWidget *pushed(QWidget *screen)
{
    if (screen && ui::Navigator::instance().current() != screen)
        ui::Navigator::instance().push(screen);
    QCoreApplication::processEvents();
    return screen;
}

} // namespace

// Builds the table afresh on each call; nothing is planted or opened until an entry's functions
// run. An entry holds, in this order: name, answer to plant, rows for a number of records, opener,
// scroller, test of a card against a row, action on the card, expected request, expected state.
// Exactly one of the last two is filled in each entry, so a caller has to see which one is set
// before using it.
QList<LongList> longLists()
{
    QList<LongList> t;
    // The openers capture this by value because they run after this function has returned, when a
    // reference to the local would dangle.
    const ProjectContext tower = DemoWalk::demoTower();

    t.append(LongList{
        "my projects",
        [](FakeBackend &b, int records) -> QString {
            // The records are generated from the row number, so what a row must show and send is
            // known without keeping the data: row 12 is "Project 12" with project_id "p12".
            QJsonArray projects;
            for (int i = 0; i < records; ++i)
                projects.append(projectRecord(i));
            // The operation planted here is also the one returned below, so the caller learns
            // which request carries the long list. The two have to be changed together.
            b.on(projects::ProjectListScreenView::operation(),
                 FakeBackend::json(listAnswer({{"is_developer", "1"}, {"is_consultant", "1"}, {"is_contractor", "0"},
                                               {"project_details", projects}})));
            return projects::ProjectListScreenView::operation();
        },
        sameRows,
        [tower] { return pushed(ui::ScreenRegistry::instance().create(projects::ProjectListArgs{}, tower)); },
        listOfScreen<projects::ProjectListScreenView>,
        [](QWidget *card, int row) { return namedAs(card, txt("Project ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        [](const FakeBackend::Request &r, int row) {
            // Tapping a project opens its towers. The operation alone would accept a tap that
            // landed on the wrong project; the id ties it to the row, so row 12 has to send "p12".
            return r.operation == projects::ProjectTowarList::operation() && r.field("project_id") == txt("p", row);
        },
        {}});

    // The generated project records go out again, this time under `tower_list`. A card is
    // recognised by the record's project_name, "Project 5" for row 5, not by its tower_name. The
    // tap is recognised by the tower's id instead: the work progress list must be asked for with
    // towar_id "t5".
    t.append(LongList{
        "tower list",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray towers;
            for (int i = 0; i < records; ++i)
                towers.append(projectRecord(i));
            b.on(projects::ProjectTowarList::operation(), FakeBackend::json(listAnswer({{"tower_list", towers}})));
            return projects::ProjectTowarList::operation();
        },
        sameRows,
        [] { return pushed(new projects::ProjectTowarList("101", "Skyline Heights")); },
        listOfScreen<projects::ProjectTowarList>,
        [](QWidget *card, int row) { return namedAs(card, txt("Project ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        [](const FakeBackend::Request &r, int row) {
            return r.operation == projects::WorkProgressList::operation() && r.field("towar_id") == txt("t", row);
        },
        {}});

    // A tapped company opens inside its own card, so there is no request to recognise. The request
    // slot is left empty and the state of the card is tested in its place.
    t.append(LongList{
        "team list",
        [](FakeBackend &b, int records) -> QString {
            // Each company has one member with the company's own number, so the opened part can be
            // told apart as well as the header: company 7 must show "Member 7". The type and the
            // designation are the same throughout and prove nothing about the row.
            QJsonArray companies;
            for (int i = 0; i < records; ++i)
                companies.append(QJsonObject{
                    {"company_id", num(i)}, {"compay_name", txt("Company ", i)}, {"type_name", "contractor"},
                    {"member_details", QJsonArray{QJsonObject{{"member_name", txt("Member ", i)}, {"contact_nubmer", txt("98765", i)},
                                                              {"member_id", num(i)}, {"Designation", "Engineer"}}}}});
            b.on(projects::TeamListView::operation(), FakeBackend::json(listAnswer({{"Tema_Details", companies}})));
            return projects::TeamListView::operation();
        },
        sameRows,
        [] { return pushed(new projects::TeamListView("101", "Skyline Heights", "Tower A")); },
        listOfScreen<projects::TeamListView>,
        [](QWidget *card, int row) { return static_cast<projects::CompanyRow *>(card)->company().compay_name == txt("Company ", row); },
        [](QWidget *card, int) {
            // The click goes to the header rather than to the middle of the card, as the header is
            // the part that opens the company. Events are run at once, so that work queued by the
            // click is done before the card is examined.
            QTest::mouseClick(static_cast<projects::CompanyRow *>(card)->header(), Qt::LeftButton);
            QCoreApplication::processEvents();
        },
        {},
        // The company opens under its header with its own members.
        [](QWidget *card, int row) {
            auto *company = static_cast<projects::CompanyRow *>(card);
            // Both halves are needed: `isOpen()` alone would accept a card that opened with
            // another company's members, and it is the member's text that ties the opened part to
            // the row.
            return company->isOpen() && showsText(company, txt("Member ", row));
        }});

    // A card is tested through `slab()`, the record it holds, rather than through its text. The
    // action presses "Checklist", and a request with the slab's id counts as the outcome whatever
    // its operation is: row 9 has to send slab_id "s9".
    t.append(LongList{
        "slab list",
        [](FakeBackend &b, int records) -> QString {
            // The flags are "0" and the nested lists empty, so the cards differ in slab number and
            // id alone. A mix-up between two rows can therefore be seen only in those two fields.
            QJsonArray slabs;
            for (int i = 0; i < records; ++i)
                slabs.append(QJsonObject{{"slab_id", txt("s", i)}, {"slab_no", txt("Slab ", i)}, {"est_complet_date", "5th Mar 2024"},
                                         {"error_title", ""}, {"complet_status", "0"}, {"completed_date", ""},
                                         {"issue_report", "0"}, {"issue_slab_report", "0"}, {"order_supplies", "0"}, {"drawings", QJsonArray{}},
                                         {"slab_check", QJsonArray{}}});
            b.on(QStringLiteral("ws-project-rcc-slab-new"), FakeBackend::json(listAnswer({{"slab_details", slabs}, {"averagedata", ""}})));
            return QStringLiteral("ws-project-rcc-slab-new");
        },
        sameRows,
        [tower] { return pushed(ui::ScreenRegistry::instance().create(rcc::RccStructureArgs{}, tower)); },
        listOfScreen<rcc::RccStructure>,
        [](QWidget *card, int row) { return static_cast<rcc::SlabCard *>(card)->slab().slab_no == txt("Slab ", row); },
        [](QWidget *card, int) { QVERIFY(clickButton(card, QStringLiteral("Checklist"))); },
        [](const FakeBackend::Request &r, int row) { return r.field("slab_id") == txt("s", row); },
        {}});

    // The record carries several ids with the same number, told apart by prefix. The tap must send
    // the one from buyer_tenant_id, as flat_buyer_id: for row 4 that is "b4", whereas "f4" would
    // mean that the allocation's id was sent. The operation is not compared.
    t.append(LongList{
        "parking",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray places;
            for (int i = 0; i < records; ++i)
                places.append(QJsonObject{{"parking_serial_no", txt("P-", i)}, {"mst_parking_id", num(i)},
                                          {"inventry_allocated_id", txt("f", i)}, {"available_status", "1"},
                                          {"available_type", "1"}, {"flat_name", txt("A-", i)}, {"buyer_tenant_id", txt("b", i)}});
            b.on(QStringLiteral("ws-get-parking-by-flat"), FakeBackend::json(listAnswer({{"flat_parking", places}})));
            return QStringLiteral("ws-get-parking-by-flat");
        },
        sameRows,
        [tower] {
            // The flat and the heading are fixed values. The answer is planted by operation, so it
            // does not depend on which flat the screen asks for.
            return pushed(ui::ScreenRegistry::instance().create(sales::ParkingListArgs{.flatId = "880", .heading = "Basement, B1"}, tower));
        },
        listOfScreen<sales::ParkingListScreen>,
        [](QWidget *card, int row) { return namedAs(card, txt("P-", row)); },
        [](QWidget *card, int) { tapInView(card); },
        [](const FakeBackend::Request &r, int row) { return r.field("flat_buyer_id") == txt("b", row); },
        {}});

    t.append(LongList{
        "inventory",
        [](FakeBackend &b, int records) -> QString {
            // Floors of ten units; the third unit of each floor is its parking.
            QJsonArray floors;
            // A row here is a whole floor, while `records` counts units: 200 records give 20
            // floors. The integer division drops a remainder, so 205 records also give 20, and
            // fewer than 10 give none. The rows function of this entry divides in the same way and
            // has to stay in step with this loop.
            for (int f = 0; f < records / 10; ++f) {
                QJsonArray flats;
                for (int u = 0; u < 10; ++u) {
                    // Units are numbered through the whole building, not per floor: floor 3, unit
                    // 2 is 32, hence flat_id "u32" and flat_name "A-32". This keeps an id unique
                    // over all the floors.
                    const QString id = num(f * 10 + u);
                    flats.append(QJsonObject{{"floor_type_id", "1"}, {"flat_id", txt("u", id)}, {"flat_name", txt("A-", id)},
                                             {"inventry_flat_name", txt("A", id)}, {"flat_area", "600"}, {"flat_type", "2 BHK"},
                                             {"available_status", "1"}, {"is_parking", u == 2 ? "1" : "0"}});
                }
                floors.append(QJsonObject{{"floor_details", QJsonObject{{"floor_name", txt("Floor ", f)}, {"flat_details", flats}}}});
            }
            b.on(QStringLiteral("ws-get-flat-status-new"),
                 FakeBackend::json(listAnswer({{"user_id", "501"}, {"flat_available_list", floors}})));
            return QStringLiteral("ws-get-flat-status-new");
        },
        [](int records) { return records / 10; },
        [tower] { return pushed(ui::ScreenRegistry::instance().create(sales::AvailableInventoryArgs{}, tower)); },
        listOfScreen<sales::AvailableInventory>,
        [](QWidget *card, int row) { return showsText(card, txt("Floor ", row)); },
        [](QWidget *card, int) {
            // The card holds the tiles of a whole floor, and the request expected below belongs to
            // its parking unit, so that tile has to be picked out. Tiles that are not visible are
            // passed over, since the tap is meant for something on screen. The return after the
            // tap also keeps a successful search from reaching the failure under the loop.
            for (sales::FlatTile *t : card->findChildren<sales::FlatTile *>())
                if (t->isVisible() && t->flat().is_parking == QLatin1String("1")) {
                    tapInView(t);
                    return;
                }
            QFAIL("no parking unit on the floor");
        },
        [](const FakeBackend::Request &r, int row) {
            // The parking unit is number 2 on its floor, so row 3 has to ask for 3 * 10 + 2, which
            // is "u32". The `u == 2` in the records and the `+ 2` here express the same choice and
            // must change together.
            return r.operation == QLatin1String("ws-get-parking-by-flat") && r.field("flat_id") == txt("u", row * 10 + 2);
        },
        {}});

    // A card is named after its file, not after its title: row 6 is looked for as "plan-6.pdf",
    // although the record also has the name "Plan 6". The outcome is a file download, so the
    // request is recognised by the end of its path instead of by an operation and a field.
    t.append(LongList{
        "plans and elevation",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray files;
            for (int i = 0; i < records; ++i)
                files.append(QJsonObject{{"image_name", QString("plan-%1.pdf").arg(i)}, {"name", txt("Plan ", i)}});
            b.on(legal::PlansAndElevation::opPlans, FakeBackend::json(listAnswer({{"plans_elevation", files}})));
            return legal::PlansAndElevation::opPlans;
        },
        sameRows,
        [tower] { return pushed(ui::ScreenRegistry::instance().create(legal::PlansArgs{}, tower)); },
        listOfScreen<legal::PlansAndElevation>,
        [](QWidget *card, int row) { return namedAs(card, QString("plan-%1.pdf").arg(row)); },
        [](QWidget *card, int) { tapInView(card); },
        // The PDF viewer asks for the tapped file.
        [](const FakeBackend::Request &r, int row) { return r.path.endsWith(QString("/plan-%1.pdf").arg(row)); },
        {}});

    // A permission has two ids with the same number, and both the card and the request are
    // compared by trans_project_per_id. Row 9 is "tp9"; the "m9" in permission_id would show that
    // the wrong one of the two was sent.
    t.append(LongList{
        "permissions",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray perms;
            for (int i = 0; i < records; ++i)
                perms.append(QJsonObject{{"permission_name", txt("Permission ", i)}, {"trans_project_per_id", txt("tp", i)},
                                         {"permission_id", txt("m", i)}, {"status", "0"}, {"select_type", "1"},
                                         {"permission_flag", "0"}, {"is_expring", "0"}, {"upload_flag", "0"},
                                         {"sub_permission", QJsonArray{}}, {"lod_list", QJsonArray{}}});
            // The single tab reports as many permissions as are served, so its count agrees with
            // the rows under it.
            const QJsonArray tabs{QJsonObject{{"name", "All"}, {"select_type", "0"}, {"total_count", num(records)}}};
            b.on(legal::PermissionListScreen::opList,
                 FakeBackend::json(listAnswer({{"permission_details", perms}, {"select_details", tabs},
                                               {"permission_user_track", "0"}, {"permission-lod_flag", "0"}})));
            return legal::PermissionListScreen::opList;
        },
        sameRows,
        [tower] {
            // The screen is opened by its route, with the arguments a notification would carry.
            // The project goes into the outer object, the tower's id into `response`. `pushNamed`
            // puts the page on the navigator itself, so events are run here by hand and the
            // current page is handed back in place of `pushed`.
            NotificationArgs a;
            a.project_id = tower.projectId;
            a.project_name = tower.projectName;
            a.towar_name = tower.towerName;
            a.response.towar_id = tower.towerId;
            ui::Navigator::instance().pushNamed(QStringLiteral("/permissions"), a);
            QCoreApplication::processEvents();
            return ui::Navigator::instance().current();
        },
        listOfScreen<legal::PermissionListScreen>,
        [](QWidget *card, int row) {
            return static_cast<legal::PermissionCard *>(card)->permission().trans_project_per_id == txt("tp", row);
        },
        // The status chip asks which status; "Issued" is sent for this permission.
        [](QWidget *card, int) {
            // Two steps come before the request: the chip opens a ChoiceDialog, and a line of it
            // is tapped. The dialog is awaited among the top-level windows because it is not part
            // of the card. A failing QVERIFY returns from this lambda alone, so the caller still
            // has to ask whether the test has failed.
            tapInView(static_cast<legal::PermissionCard *>(card)->titleRow()->statusChip());
            auto *d = waitForTopLevel<ui::ChoiceDialog>();
            QVERIFY(d);
            QVERIFY(d->tapLine(3));
        },
        [](const FakeBackend::Request &r, int row) {
            // The list and the change of status are separate operations; only the second, with the
            // row's own id, shows that the choice reached the tapped permission.
            return r.operation == legal::PermissionListScreen::opStatus && r.field("trans_project_per_id") == txt("tp", row);
        },
        {}});

    // Uploading is the action that carries a category's id, so the entry presses "Upload" on the
    // card and expects that id back: row 3 has to upload with plot_category_id "c3". The document
    // lists are served empty, since no existing document is needed for this.
    t.append(LongList{
        "vault",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray categories;
            for (int i = 0; i < records; ++i)
                categories.append(QJsonObject{{"plot_category_id", txt("c", i)}, {"plot_category", txt("Category ", i)},
                                              {"document_list", QJsonArray{}}});
            b.on(legal::VaultDetailList::opFiles, FakeBackend::json(listAnswer({{"acquisitionList", categories}})));
            return legal::VaultDetailList::opFiles;
        },
        sameRows,
        [] { return pushed(new legal::VaultDetailList("7", "41")); },
        listOfScreen<legal::VaultDetailList>,
        [](QWidget *card, int row) { return showsText(card, txt("Category ", row)); },
        [](QWidget *card, int) {
            // Static, so that the directory outlives this call. The upload may read the file after
            // the lambda has returned, and the destructor of QTemporaryDir would have removed it
            // by then.
            static QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("deed.pdf"));
            QFile f(path);
            // The content starts with the PDF signature, so the file looks like a PDF by its first
            // bytes as well as by its name. Opening it for writing truncates it, so repeated calls
            // leave the same nine bytes.
            if (f.open(QIODevice::WriteOnly))
                f.write("%PDF-1.4\n");
            f.close();
            // The picker's answer must be queued before the button is clicked, because the click
            // is what makes the page ask for a file.
            ui::FilePicker::queueAnswer({path});
            QVERIFY(clickButton(card, QStringLiteral("Upload")));
        },
        [](const FakeBackend::Request &r, int row) {
            return r.operation == legal::VaultDetailList::opUpload && r.field("plot_category_id") == txt("c", row);
        },
        {}});

    // Amounts and invoice counts are the same for all vendors, so name and id are what tell the
    // cards apart. The name is looked for together with the colon of its label, ": Vendor 8", and
    // the tap has to ask for the history of vender_id "v8".
    t.append(LongList{
        "payments due",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray vendors;
            for (int i = 0; i < records; ++i)
                vendors.append(QJsonObject{{"vender_name", txt("Vendor ", i)}, {"vender_id", txt("v", i)}, {"grade_name", "Cement"},
                                           {"dueamount", "485000.00"}, {"pending_invoice", "3"}, {"totalInvCount", "7"}});
            const QString op = QStringLiteral("ws-po-vender-payment-due-list-optimize");
            b.on(op, FakeBackend::json(listAnswer({{"vendor_due_list", vendors}, {"total_due", num(records)}})));
            return op;
        },
        sameRows,
        [tower] {
            // The vendor's history asks with the user type sign-in stored.
            Preferences::instance().setString(PrefKey::userType, QStringLiteral("developer"));
            // The user type is stored before the screen exists and stays stored afterwards.
            // Preferences are shared by the whole process, so entries that depend on this value
            // write their own: "developer" here, "2" in three entries further down. Without that,
            // an entry's result would depend on which one ran before it.
            return pushed(ui::ScreenRegistry::instance().create(
                payments::PaymentDueArgs{.kind = QStringLiteral("PaymentDue"), .amount = QStringLiteral("10"), .paymentType = QStringLiteral("0")},
                tower));
        },
        [](QWidget *w) { return static_cast<payments::PaymentDueList *>(w)->list(); },
        [](QWidget *card, int row) { return showsText(card, txt(": Vendor ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        [](const FakeBackend::Request &r, int row) {
            return r.operation == QLatin1String("ws-vender-payment-history-optimize") && r.field("vender_id") == txt("v", row);
        },
        {}});

    // ---- payments and contracts: histories, requests, invoices, notes ----

    t.append(LongList{
        "vendor history",
        [](FakeBackend &b, int records) -> QString {
            // Date, amount and project are the same in all rows; order number, order id and
            // "Engineer n" differ, and the last is the text looked for. credit_type is "0" here
            // and "1" in the "payments made" entry, which plants its rows under the same
            // operation. The two entries replace each other's answer if both are planted on one
            // backend.
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{{"key", "2026-11-10T09:30:00"}, {"po_no", txt("PO/", i)}, {"credit_type", "0"}, {"status", "0"},
                                        {"due_type", "0"}, {"is_paid", "0"}, {"order_id", txt("o", i)}, {"order_type_comma", "CEMENT"},
                                        {"order_type", QJsonArray{QJsonObject{{"grade_id", "185"}, {"grade_name", "CEMENT"}}}},
                                        {"amount", "1000"}, {"project_name", "SKYLINE HEIGHTS"}, {"is_star_marked", "0"}, {"raised_by", txt("Engineer ", i)},
                                        {"invoice_pdf_arr", QJsonArray{}}, {"invoice_list_arr", QJsonArray{}},
                                        {"pending_invoice", 1}, {"totalInv", "3"}});
            const QString op = QStringLiteral("ws-vender-payment-history-optimize");
            // The totals and the filter lists stand beside the rows in one answer. They are zero
            // or empty, so whatever number a card shows comes from the rows.
            b.on(op, FakeBackend::json(listAnswer({{"search_data", QJsonArray{}}, {"vender_grade", QJsonArray{}}, {"payment_history", rows},
                                                   {"total_invoice", "0"}, {"total_payment", "0"}, {"total_balance", "0"},
                                                   {"total_overdue", "0"}})));
            return op;
        },
        sameRows,
        [tower] {
            Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
            // The vendor named here has no tie to the planted rows: the answer is found by
            // operation, so any vendor would get the same history.
            return pushed(ui::ScreenRegistry::instance().create(
                payments::VendorHistoryArgs{.venderId = QStringLiteral("501"), .venderName = QStringLiteral("Shree Cement Traders")}, tower));
        },
        listOfScreen<payments::PaymentCompanyList>,
        [](QWidget *card, int row) { return showsText(card, txt("Engineer ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        // An order's row opens its purchase order.
        [](const FakeBackend::Request &r, int row) {
            // The tap is traced by order_id: row 15 has to ask for "o15". Its order number "PO/15"
            // contains the same digits in another form, so a request that sent the number in place
            // of the id would not match.
            return r.operation == QLatin1String("ws-po-structure-by-order") && r.field("order_id") == txt("o", row);
        },
        {}});

    t.append(LongList{
        "payment requests",
        [](FakeBackend &b, int records) -> QString {
            // payment_vender_id is the value that must come back with the change of status. The
            // work order and invoice numbers carry the same row number with other prefixes: for
            // row 6 "pv6" matches, while "WO/6" and "INV-6" do not.
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{{"payment_vender_id", txt("pv", i)}, {"hold_status", "0"}, {"document_img", ""},
                                        {"po_no", txt("WO/", i)}, {"invoice_no", txt("INV-", i)}, {"vender_name", txt("Vendor ", i)},
                                        {"amount_request", "185000"}, {"approved_by", "--"}});
            const QString op = QStringLiteral("ws-payment-details-by-status");
            b.on(op, FakeBackend::json(listAnswer({{"po_wo_payment", rows}})));
            return op;
        },
        sameRows,
        [tower] { return pushed(ui::ScreenRegistry::instance().create(payments::PaymentRequestedArgs{.status = QStringLiteral("Requested")}, tower)); },
        listOfScreen<payments::PaymentRequestedView>,
        [](QWidget *card, int row) { return showsText(card, txt(": Vendor ", row)); },
        // The row asks what to do with the request; APPROVE sends it.
        [](QWidget *card, int) {
            tapInView(card);
            // The dialog is a window of its own and cannot be found under the card, so it is
            // awaited among the top-level widgets. If it does not come, the check below ends the
            // action before the null pointer is used.
            auto *d = waitForTopLevel<payments::PaymentActionDialog>();
            QVERIFY(d);
            QVERIFY(d->press(QStringLiteral("APPROVE")));
        },
        [](const FakeBackend::Request &r, int row) {
            // The change of status is a different operation from the one that filled the list, so
            // loading or reloading the list cannot be mistaken for the approval.
            return r.operation == QLatin1String("ws-payment-change-status") && r.field("payment_vender_id") == txt("pv", row);
        },
        {}});

    t.append(LongList{
        "purchase order invoices",
        [](FakeBackend &b, int records) -> QString {
            // The file type alternates: odd rows are PDFs and even rows JPEGs, so "inv-3.pdf" is
            // followed by "inv-4.jpg". A card reused for the next row then has to switch between
            // the two kinds. The `% 2` rule stands again in the card test and in the request test,
            // and the three have to agree.
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{{"invoice_no", txt("INV-", i)}, {"invoice_image", QString("inv-%1.%2").arg(i).arg(i % 2 ? "pdf" : "jpg")},
                                        {"invoice_date", "09 Dec 2026"}, {"total_paid", "0"}, {"total_amount", "4000"}, {"status", "0"}});
            const QString op = QStringLiteral("ws-vender-po-invoice-list");
            b.on(op, FakeBackend::json(listAnswer({{"invoice_data", rows}})));
            return op;
        },
        sameRows,
        [] { return pushed(new payments::InvoiceList("101", "Skyline Heights", "5001")); },
        listOfScreen<payments::InvoiceList>,
        [](QWidget *card, int row) {
            // Number and picture are tested together, since a card could have taken the new row's
            // text while the old row's picture is still in it.
            return showsText(card, txt("INV-", row)) && pictureOf(card, QString("inv-%1.%2").arg(row).arg(row % 2 ? "pdf" : "jpg"));
        },
        [](QWidget *card, int) { tapInView(card); },
        // The viewer asks for the tapped invoice's file.
        [](const FakeBackend::Request &r, int row) { return r.path.endsWith(QString("/inv-%1.%2").arg(row).arg(row % 2 ? "pdf" : "jpg")); },
        {}});

    t.append(LongList{
        "work order invoices",
        [](FakeBackend &b, int records) -> QString {
            // Here every third row, counting from 0, is a PNG and the others are PDFs: "inv-6.png"
            // is followed by "inv-7.pdf" and "inv-8.pdf". This also brings two neighbouring rows
            // of the same kind, which the alternating invoices of the purchase order do not have.
            // The card test and the request test repeat the `% 3` rule.
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{{"invoice_id", num(i)}, {"invoice_no", txt("INV-", i)}, {"invoice_image", QString("inv-%1.%2").arg(i).arg(i % 3 ? "pdf" : "png")},
                                        {"invoice_date", "12 Feb 2025"}, {"total_paid", "0"}, {"total_amount", "98500"}, {"status", "0"}});
            const QString op = QStringLiteral("ws-wo-invoice-list");
            b.on(op, FakeBackend::json(listAnswer({{"invoice_data", rows}})));
            return op;
        },
        sameRows,
        [] { return pushed(new contracts::WoInvoiceList("101", "201", "Skyline Heights", "721")); },
        listOfScreen<contracts::WoInvoiceList>,
        [](QWidget *card, int row) {
            // For row 6 the card must show "INV-6", and a picture in it must come from a path
            // ending in "/inv-6.png". The right number over the picture of row 3 is refused.
            return showsText(card, txt("INV-", row)) && pictureOf(card, QString("inv-%1.%2").arg(row).arg(row % 3 ? "pdf" : "png"));
        },
        [](QWidget *card, int) { tapInView(card); },
        [](const FakeBackend::Request &r, int row) { return r.path.endsWith(QString("/inv-%1.%2").arg(row).arg(row % 3 ? "pdf" : "png")); },
        {}});

    // The row number stands in the file name, the note's serial number and the challan number. The
    // card is looked up by the serial with its label's colon, ": GRN-4", and the tap by the file:
    // the path asked for has to end in "/grn-4.pdf". The two checks thus use different fields of
    // one record.
    t.append(LongList{
        "goods received notes",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{{"grn_file_name", QString("grn-%1.pdf").arg(i)}, {"grn_sr_no", txt("GRN-", i)}, {"booking_type", "Cement"},
                                        {"challan_no", txt("CH-", i)}, {"grade_name", "OPC 53"}, {"grn_created_date", "2024-03-18 12:30:00"}});
            const QString op = QStringLiteral("ws-get-grn-details");
            b.on(op, FakeBackend::json(listAnswer({{"grn_details", rows}})));
            return op;
        },
        sameRows,
        [tower] { return pushed(ui::ScreenRegistry::instance().create(payments::GrnListArgs{.orderId = QStringLiteral("5001")}, tower)); },
        listOfScreen<payments::GrnListingView>,
        [](QWidget *card, int row) { return showsText(card, txt(": GRN-", row)); },
        [](QWidget *card, int) { tapInView(card); },
        [](const FakeBackend::Request &r, int row) { return r.path.endsWith(QString("/grn-%1.pdf").arg(row)); },
        {}});

    // The tap is aimed at the child whose object name is "challanThumb", not at the card. That
    // name is therefore part of what this entry relies on, and renaming the widget means changing
    // it here too.
    t.append(LongList{
        "challans",
        [](FakeBackend &b, int records) -> QString {
            // The remark "Lot n" is the text that identifies a card, as the record has no number
            // of its own. The report is a PDF for odd rows and a JPEG for even ones, so row 5 has
            // "challan-5.pdf" and row 6 has "challan-6.jpg". Both timestamps are the same in all
            // rows.
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{{"po_challan_report", QString("challan-%1.%2").arg(i).arg(i % 2 ? "pdf" : "jpg")}, {"po_challan_remarks", txt("Lot ", i)},
                                        {"po_challan_updated_at", "2026-12-08 17:10:00"}, {"po_challan_cretated_at", "2026-12-08 17:10:00"}});
            const QString op = QStringLiteral("ws-get-po-challan");
            b.on(op, FakeBackend::json(listAnswer({{"challan_report_list", rows}})));
            return op;
        },
        sameRows,
        [tower] { return pushed(ui::ScreenRegistry::instance().create(payments::ChalanArgs{.orderId = QStringLiteral("5001")}, tower)); },
        listOfScreen<payments::ChalanScreen>,
        [](QWidget *card, int row) {
            return showsText(card, txt("Lot ", row)) && pictureOf(card, QString("challan-%1.%2").arg(row).arg(row % 2 ? "pdf" : "jpg"));
        },
        // The thumbnail opens the report.
        [](QWidget *card, int) { tapInView(card->findChild<QWidget *>(QStringLiteral("challanThumb"))); },
        [](const FakeBackend::Request &r, int row) {
            // This has to build the file name by the same `% 2` rule as the records; with another
            // rule the rows of one kind would wait for a file that is not asked for.
            return r.path.endsWith(QString("/challan-%1.%2").arg(row).arg(row % 2 ? "pdf" : "jpg"));
        },
        {}});

    // The action uses the "View" button inside the card. The outcome is recognised by the
    // employee's id alone, without looking at the operation: row 11 has to send assign_to_id
    // "e11", which comes from the record's trans_emp_id.
    t.append(LongList{
        "assignment tracking",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{{"trans_emp_name", txt("Employee ", i)}, {"trans_emp_id", txt("e", i)}, {"total_count", "9"},
                                        {"pending_count", "3"}});
            const QString op = QStringLiteral("ws-tracking-assign-to-list");
            b.on(op, FakeBackend::json(listAnswer({{"track_list", rows}})));
            return op;
        },
        sameRows,
        [tower] { return pushed(ui::ScreenRegistry::instance().create(payments::TrackAccountsArgs{}, tower)); },
        listOfScreen<payments::TrackAccountManagement>,
        [](QWidget *card, int row) { return showsText(card, txt("Employee ", row)); },
        [](QWidget *card, int) { QVERIFY(clickButton(card, QStringLiteral("View"))); },
        // The employee's purchase orders.
        [](const FakeBackend::Request &r, int row) { return r.field("assign_to_id") == txt("e", row); },
        {}});

    // `list()` of this screen does not give the CardScroller itself but an object that holds one,
    // so the entry goes on to `scroller()` and cannot use `listOfScreen`.
    t.append(LongList{
        "issued purchase orders",
        [](FakeBackend &b, int records) -> QString {
            // The order id, the order number, the raiser and the document names all carry the row
            // number, while vendor, dates and quantities are common to all rows. The raiser,
            // "Engineer 8", identifies card 8 and order_id "o8" identifies its request.
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{
                    {"order_id", txt("o", i)}, {"po_no", txt("PO/", i)}, {"project_id_fk", "101"}, {"towar_id_fk", "201"},
                    {"project_name", "SKYLINE HEIGHTS"}, {"po_status", "2"}, {"po_created_at", "09 Dec 2026"}, {"casting_date", "05-03-2026"},
                    {"raised_by", txt("Engineer ", i)}, {"authorize_flag", "1"}, {"grn_active", "1"}, {"po_approve_by", "--"},
                    {"vender_name", "Shree Cement Traders"}, {"order_status", "1"}, {"checked_by", "Store"},
                    {"po_document", QJsonArray{QString("po-doc-%1.pdf").arg(i)}},
                    {"order_details", QJsonArray{QJsonObject{{"order_quantity", "12.5"}, {"casting_unit_name", "Bags"}, {"grade_type_name", "OPC 53"}}}},
                    {"arr_po_doc", QJsonArray{QJsonObject{{"file_name", QString("PO-%1.pdf").arg(i)}, {"created_at", "09 Dec 2026"},
                                                          {"file_path", QString("http://127.0.0.1:9/po-%1.pdf").arg(i)}}}}});
            const QString op = QStringLiteral("ws-po-details-by-status-latest");
            // The vendor and booking type lists are empty, which leaves the orders as the one long
            // part of the answer.
            b.on(op, FakeBackend::json(listAnswer({{"offset", ""}, {"vender_list", QJsonArray{}}, {"rcc_booking_history", rows},
                                                   {"booking_type", QJsonArray{}}, {"hand_sign_url", "http://127.0.0.1:9/signs"}})));
            return op;
        },
        sameRows,
        [tower] {
            NotificationArgs a;
            a.project_id = tower.projectId;
            a.project_name = tower.projectName;
            a.towar_name = tower.towerName;
            a.response.towar_id = tower.towerId;
            // The project and tower travel in the same fields as for the permissions. This
            // additional field names the group of orders the page is opened for, and must be set
            // before the route is pushed with the arguments.
            a.response.flag_redirect = QStringLiteral("Issued");
            Preferences::instance().setString(PrefKey::userType, QStringLiteral("2")); // the order's preview asks as this user
            ui::Navigator::instance().pushNamed(QStringLiteral("/poRequestedViewScreen"), a);
            QCoreApplication::processEvents();
            return ui::Navigator::instance().current();
        },
        [](QWidget *w) -> ui::CardScroller * { return static_cast<accounts::PoRequestedView *>(w)->list()->scroller(); },
        [](QWidget *card, int row) { return showsText(card, txt("Engineer ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        // The order's preview asks for the order.
        [](const FakeBackend::Request &r, int row) {
            return r.operation == QLatin1String("ws-po-structure-by-order") && r.field("order_id") == txt("o", row);
        },
        {}});

    // The opener states its return type because it returns `nullptr` in one place and a QWidget
    // pointer in another; the compiler cannot deduce one type from both. Other openers that can
    // fail part way do the same.
    t.append(LongList{
        "payments made",
        [](FakeBackend &b, int records) -> QString {
            // These rows have the fields of the vendor history, but as payments: credit_type and
            // is_paid are "1", the order lines are empty and there is a payment mode. po_no holds
            // the text that identifies the card, "TXN-3" for row 3.
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{{"key", "2026-11-10T09:30:00"}, {"po_no", txt("TXN-", i)}, {"credit_type", "1"}, {"status", "0"},
                                        {"is_paid", "1"}, {"order_id", txt("o", i)}, {"order_type", QJsonArray{}}, {"amount", "1000"},
                                        {"delivery_date", "09 Dec 2026"}, {"payment_type", "NEFT"}, {"project_name", "SKYLINE HEIGHTS"},
                                        {"invoice_pdf_arr", QJsonArray{}}, {"invoice_list_arr", QJsonArray{}}});
            const QString op = QStringLiteral("ws-vender-payment-history-optimize");
            b.on(op, FakeBackend::json(listAnswer({{"search_data", QJsonArray{}}, {"vender_grade", QJsonArray{}}, {"payment_history", rows},
                                                   {"total_invoice", "0"}, {"total_payment", "0"}, {"total_balance", "0"},
                                                   {"total_overdue", "0"}})));
            return op;
        },
        sameRows,
        // The vendor history's "Total Paid" hands its payments over.
        [tower]() -> QWidget * {
            Preferences::instance().setString(PrefKey::userType, QStringLiteral("2"));
            auto *history = static_cast<payments::PaymentCompanyList *>(pushed(ui::ScreenRegistry::instance().create(
                payments::VendorHistoryArgs{.venderId = QStringLiteral("501"), .venderName = QStringLiteral("Shree Cement Traders")}, tower)));
            // The payments page gets its rows from the history, so the history must have loaded
            // before the page is opened from it. If that does not happen within the limit, the
            // opener gives null, and the caller has to test for this before asking for the
            // scroller.
            if (!waitUntil([history] { return history->loaded(); }, 30000))
                return nullptr;
            // This opens a second page over the history, so the result is read from the navigator
            // after the events have run. Returning `history` would hand the wrong type to the
            // unchecked cast in `listOfScreen`.
            history->openTotalPaid();
            QCoreApplication::processEvents();
            return ui::Navigator::instance().current();
        },
        listOfScreen<payments::PoInvoiceTotalPaidList>,
        [](QWidget *card, int row) { return showsText(card, txt("TXN-", row)); },
        // A payment's lines are not tappable: the card keeps showing its payment.
        [](QWidget *card, int) { tapInView(card); },
        {},
        [](QWidget *card, int row) { return showsText(card, txt("TXN-", row)); }});

    // A category's own id comes back under another name: the record's `id`, "k4" for row 4, has to
    // be sent as category_id when the contractors are asked for. The operation is compared as
    // well, and differs from that of the category list by its name alone.
    t.append(LongList{
        "contract categories",
        [](FakeBackend &b, int records) -> QString {
            // The count and the developer are the same in all the records, so a card can be tied
            // to its row by the name "Category n" and by nothing else it shows.
            QJsonArray rows;
            for (int i = 0; i < records; ++i)
                rows.append(QJsonObject{{"id", txt("k", i)}, {"name", txt("Category ", i)}, {"developer_id", "901"}, {"count", "9"}});
            const QString op = QStringLiteral("ws-get-group-contractor-category-list");
            b.on(op, FakeBackend::json(listAnswer({{"account_flag", "0"}, {"fianl_result", rows}, {"order_list", QJsonArray{}}})));
            return op;
        },
        sameRows,
        [tower] { return pushed(ui::ScreenRegistry::instance().create(contracts::ContractCategoriesArgs{}, tower)); },
        listOfScreen<contracts::MycontractListView>,
        [](QWidget *card, int row) { return showsText(card, txt("Category ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        // The category's contractors.
        [](const FakeBackend::Request &r, int row) {
            return r.operation == QLatin1String("ws-get-group-contractor-list") && r.field("category_id") == txt("k", row);
        },
        {}});

    // The card's title is compared in capitals: the record has "Grade 5", and the card has to give
    // "GRADE 5". The same comparison serves before and after the tap, as the tap must leave the
    // card on its own grade.
    t.append(LongList{
        "raw materials",
        [](FakeBackend &b, int records) -> QString {
            // Each grade has a single month of figures, equal in all grades. The chart is thus
            // small and the title alone tells one card from another.
            QJsonArray grades;
            for (int i = 0; i < records; ++i)
                grades.append(QJsonObject{{"grade_name", txt("Grade ", i)}, {"grade_id", num(i)},
                                          {"details", QJsonArray{QJsonObject{{"stock_in", "400"}, {"stock_out", "350"}, {"month", "1"},
                                                                             {"month_name", "Jan"}}}}});
            const QString op = QStringLiteral("ws-developer-raw-material-dashboard");
            // The long list is in the raw material answer, and its operation is the one returned.
            // The two other dashboard operations get an empty success, so that requests for them
            // are answered too.
            b.on(op, FakeBackend::json(listAnswer({{"data", grades}})));
            b.on(QStringLiteral("ws-developer-po-dashboard"), FakeBackend::json(listAnswer({})));
            b.on(QStringLiteral("ws-developer-wo-dashboard"), FakeBackend::json(listAnswer({})));
            return op;
        },
        sameRows,
        // The hub's dashboard, on its "Raw Material" tab.
        []() -> QWidget * {
            auto *d = static_cast<accounts::AccountDashboard *>(pushed(new accounts::AccountDashboard("101", "202", "Skyline Heights")));
            // The tab is selected only after loading has ended, so the list is looked for when its
            // data is there. A dashboard that keeps loading gives null instead of a page without
            // rows.
            if (!waitUntil([d] { return !d->isLoading(); }, 30000))
                return nullptr;
            d->selectTab(QStringLiteral("Raw Material"));
            return d;
        },
        [](QWidget *w) { return static_cast<accounts::AccountDashboard *>(w)->rawMaterialList(); },
        [](QWidget *card, int row) { return static_cast<accounts::RawMaterialCard *>(card)->title() == txt("GRADE ", row); },
        // A grade's chart is not tappable: the card keeps showing its grade.
        [](QWidget *card, int) { tapInView(card); },
        {},
        [](QWidget *card, int row) { return static_cast<accounts::RawMaterialCard *>(card)->title() == txt("GRADE ", row); }});

    // The page is opened from the side menu's context, so unlike its neighbours this entry needs
    // no tower. `projectsList()` picks one of the page's two lists; the "vault payments" entry
    // uses the other.
    t.append(LongList{
        "vault projects",
        [](FakeBackend &b, int records) -> QString {
            // The name and the address both carry the row number, and the name is the one looked
            // for. "View" opens the vault of that acquisition, so row 2 has to ask for its files
            // with acquisition_id "a2".
            QJsonArray acquisitions;
            for (int i = 0; i < records; ++i)
                acquisitions.append(QJsonObject{{"acquisition_id", txt("a", i)}, {"acquisition", txt("Acquisition ", i)},
                                                {"address", txt("Survey No. ", i)}, {"developer_id_fk", "11"},
                                                {"developer_name", "Sunil Jadhav"}});
            b.on(legal::VaultsScreen::opAcquisitions, FakeBackend::json(listAnswer({{"acquisitionList", acquisitions}})));
            return legal::VaultsScreen::opAcquisitions;
        },
        sameRows,
        [] { return pushed(ui::ScreenRegistry::instance().create(legal::VaultArgs{}, ProjectContext::sideMenu())); },
        [](QWidget *w) { return static_cast<legal::VaultsScreen *>(w)->projectsList(); },
        [](QWidget *card, int row) { return showsText(card, txt("Acquisition ", row)); },
        [](QWidget *card, int) { QVERIFY(clickButton(card, QStringLiteral("View"))); },
        [](const FakeBackend::Request &r, int row) {
            return r.operation == legal::VaultDetailList::opFiles && r.field("acquisition_id") == txt("a", row);
        },
        {}});

    t.append(LongList{
        "vault payments",
        [](FakeBackend &b, int records) -> QString {
            // Status and document vary from row to row: the status runs through 0 to 3 by `i % 4`,
            // and odd rows have a receipt. Row 5 has status "1" and a receipt, row 6 has status
            // "2" and none. Cards reused along the list therefore have to change their form as
            // well as their title.
            QJsonArray payments;
            for (int i = 0; i < records; ++i)
                payments.append(QJsonObject{{"id", txt("pay", i)}, {"developer_id_fk", "11"}, {"plot_payment_amount", "150000"},
                                            {"plot_payment_title", txt("Payment ", i)}, {"plot_payment_remark", "First instalment"},
                                            {"plot_payment_date", "2026-03-05"}, {"plot_payment_document", i % 2 ? "receipt.pdf" : ""},
                                            {"plot_payment_status", num(i % 4)}, {"created_at", "2026-03-01 10:15:00"}});
            // The same page also has the list of acquisitions, which is answered with no entries
            // here. The change of status is answered too, so that the approval at the end
            // succeeds. Of the three operations the payments' is returned, as it carries the long
            // list.
            b.on(legal::VaultsScreen::opAcquisitions, FakeBackend::json(listAnswer({{"acquisitionList", QJsonArray{}}})));
            b.on(legal::VaultsScreen::opPayments, FakeBackend::json(listAnswer({{"plotPayemntList", payments}})));
            b.on(legal::VaultsScreen::opChangeStatus, FakeBackend::json(listAnswer({})));
            return legal::VaultsScreen::opPayments;
        },
        sameRows,
        [] {
            auto *vault = static_cast<legal::VaultsScreen *>(
                pushed(ui::ScreenRegistry::instance().create(legal::VaultArgs{}, ProjectContext::sideMenu())));
            // The payments are the page's second list and have to be switched to before
            // `paymentsList()` is of use.
            vault->tapPayments();
            return vault;
        },
        [](QWidget *w) { return static_cast<legal::VaultsScreen *>(w)->paymentsList(); },
        [](QWidget *card, int row) { return showsText(card, txt("Payment ", row)); },
        // The entry opens its approval; "APPROVE" changes the tapped request.
        [](QWidget *card, int) {
            // The tap leads to a dialog that stands outside the card, and the request is sent from
            // there. The id is what links the two: approving from row 7 has to send payment_id
            // "pay7", which shows that the dialog was opened for the tapped entry.
            tapInView(card);
            auto *approval = waitForTopLevel<legal::ApprovePaymentDialog>();
            QVERIFY(approval);
            QVERIFY(approval->press(QStringLiteral("APPROVE")));
        },
        [](const FakeBackend::Request &r, int row) {
            return r.operation == legal::VaultsScreen::opChangeStatus && r.field("payment_id") == txt("pay", row);
        },
        {}});

    // The procedure's `id` has to come back as sop_id when its details are asked for: "s6" for row
    // 6. The operation is compared too, which keeps the list's own request from counting as the
    // outcome of a tap.
    t.append(LongList{
        "sop list",
        [](FakeBackend &b, int records) -> QString {
            // Neighbouring cards differ in more than the name. Odd rows have pdf_flag "1", and the
            // completed count is the last digit of the row out of 10: row 13 has 3 of 10 done and
            // a PDF, row 14 has 4 of 10 and none.
            QJsonArray sops;
            for (int i = 0; i < records; ++i)
                sops.append(QJsonObject{{"id", txt("s", i)}, {"name", txt("Procedure ", i)}, {"pdf_flag", i % 2 ? "1" : "0"},
                                        {"total_count", "10"}, {"completed_count", num(i % 10)}});
            b.on(QStringLiteral("ws-sop-list"), FakeBackend::json(listAnswer({{"sop_list", sops}})));
            return QStringLiteral("ws-sop-list");
        },
        sameRows,
        [tower] {
            NotificationArgs args;
            args.project_id = tower.projectId;
            args.project_name = tower.projectName;
            args.towar_name = tower.towerName;
            args.response.towar_id = tower.towerId;
            ui::Navigator::instance().pushNamed(QStringLiteral("/sopScreen"), args);
            // The route has already put the page on the navigator, so `pushed` does not push it
            // again; it runs the pending events and hands the page back.
            return pushed(ui::Navigator::instance().current());
        },
        listOfScreen<sop::SopScreen>,
        [](QWidget *card, int row) { return showsText(card, txt("Procedure ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        [](const FakeBackend::Request &r, int row) {
            return r.operation == QLatin1String("ws-sop-get-details") && r.field("sop_id") == txt("s", row);
        },
        {}});

    t.append(LongList{
        "sop documents",
        [](FakeBackend &b, int records) -> QString {
            // The link in file_path is built on the FakeBackend's own base URL, so the viewer's
            // download comes back to the backend and can be seen there. For row 4 the path ends in
            // "/sop/sop-4.pdf". The user's name, "User 4", identifies the card.
            QJsonArray documents;
            for (int i = 0; i < records; ++i)
                documents.append(QJsonObject{{"user_name", txt("User ", i)}, {"sop_file_name", QString("sop-%1.pdf").arg(i)},
                                             {"file_path", QString(b.baseUrl() + QString("/sop/sop-%1.pdf").arg(i))},
                                             {"created_at", "06-03-2025 10:15"}});
            b.on(QStringLiteral("ws-sop-user-list"), FakeBackend::json(listAnswer({{"sop_list_details", documents}})));
            return QStringLiteral("ws-sop-user-list");
        },
        sameRows,
        // As the SOP list's "View Pdf" makes it.
        [tower] {
            // The page is made by its constructor with a fixed procedure title and id. Neither
            // affects the rows, as the answer is planted by operation.
            return pushed(new sop::SopDocsScreen(tower.projectId, tower.towerId, tower.projectName, tower.towerName,
                                                 QStringLiteral("Concrete pour readiness"), QStringLiteral("401")));
        },
        listOfScreen<sop::SopDocsScreen>,
        [](QWidget *card, int row) { return showsText(card, txt("User ", row)); },
        [](QWidget *card, int) { QVERIFY(clickButton(card, QStringLiteral("View"))); },
        // The PDF viewer asks for the tapped file.
        [](const FakeBackend::Request &r, int row) { return r.path.endsWith(QString("/sop/sop-%1.pdf").arg(row)); },
        {}});

    t.append(LongList{
        "my meetings",
        [](FakeBackend &b, int records) -> QString {
            // The title identifies the card and metting_id identifies the request: row 8 shows
            // "Meeting 8" and has to ask for "m8". Participants, date and progress are the same
            // for all meetings.
            QJsonArray meetings;
            for (int i = 0; i < records; ++i)
                meetings.append(QJsonObject{{"metting_id", txt("m", i)}, {"metting_title", txt("Meeting ", i)},
                                            {"metting_create", "02-12-2026"}, {"participants", "Asha Patil, Ravi Kumar"},
                                            {"taskcomple_details", "1/3"}});
            b.on(QStringLiteral("ws-list-metting-by-user-new"), FakeBackend::json(listAnswer({{"metting_data", meetings}})));
            return QStringLiteral("ws-list-metting-by-user-new");
        },
        sameRows,
        [tower] {
            auto *dashboard = static_cast<tasks::TaskCountScreen *>(
                pushed(ui::ScreenRegistry::instance().create(tasks::TaskDashboardArgs{}, tower)));
            // The meetings are one tab of the dashboard, so the tab has to be selected before
            // `meetingList()` is used. The dashboard itself is returned, since the accessor needs
            // it and not the tab.
            dashboard->selectTab(tasks::TaskCountScreen::Tab::MyMeetings);
            return dashboard;
        },
        [](QWidget *w) { return static_cast<tasks::TaskCountScreen *>(w)->meetingList(); },
        [](QWidget *card, int row) { return showsText(card, txt("Meeting ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        [](const FakeBackend::Request &r, int row) {
            return r.operation == QLatin1String("ws-metting-details-by-user") && r.field("metting_id") == txt("m", row);
        },
        {}});

    t.append(LongList{
        "slab checklists",
        [](FakeBackend &b, int records) -> QString {
            // The checklists share date, type, company and remark; the user's name and
            // project_slab_check_id carry the row number. "Edit" has to bring the id back, "c5"
            // for row 5.
            QJsonArray checks;
            for (int i = 0; i < records; ++i)
                checks.append(QJsonObject{{"user_name", txt("User ", i)}, {"company_name", "Kulkarni Builders"},
                                          {"project_slab_check_id", txt("c", i)}, {"project_slab_check_date", "21 Mar 2024"},
                                          {"project_slab_save_status", "0"}, {"project_slab_remark", "Draft from site"},
                                          {"web_check_list_url", ""}, {"checklist_type", "Pre Pour"}});
            // This operation lists the saved checklists, while the form opened by "Edit" asks
            // through another one with a similar name. The request test names the form's
            // operation, so the two must not be swapped.
            const QString op = QStringLiteral("ws-project-get-slab-check-list");
            b.on(op, FakeBackend::json(listAnswer({{"check_list", checks}})));
            return op;
        },
        sameRows,
        [] {
            // The slab comes from the demo walk's arguments and not from the planted records,
            // which need no particular slab because they are found by operation. The page is
            // already current after the route, so the next line only runs events.
            ui::Navigator::instance().pushNamed(QStringLiteral("/checklistScreen"), DemoWalk::demoSlabArgs());
            return pushed(ui::Navigator::instance().current());
        },
        listOfScreen<rccchecks::CheckListScreen>,
        [](QWidget *card, int row) { return showsText(card, txt("User ", row)); },
        // "Edit" opens the saved checklist's form, which asks for it.
        [](QWidget *card, int) { QVERIFY(clickButton(card, QStringLiteral("Edit"))); },
        [](const FakeBackend::Request &r, int row) {
            return r.operation == QLatin1String("ws-project-slab-check-list-new") && r.field("project_slab_check_id") == txt("c", row);
        },
        {}});

    // A material opens in its own card, so no request is expected. The outcome needs both the
    // card's "expanded" property and the grade type inside it: a property that is missing reads as
    // false, and "Grade 4" shows that the opened part belongs to row 4.
    t.append(LongList{
        "raw material inventory",
        [](FakeBackend &b, int records) -> QString {
            // The quantities are plain JSON numbers here, not strings, and they add up: 1240 in
            // total less 860 used leaves 380, and in the grade type 800 less 560 leaves 240. They
            // are equal in all rows, so the material's name and its grade type are what identify a
            // card.
            QJsonArray materials;
            for (int i = 0; i < records; ++i)
                materials.append(QJsonObject{
                    {"grade_name", txt("Material ", i)}, {"total_quantity", 1240}, {"total_consum", 860}, {"total_remaing", 380},
                    {"total_po_value", 142880}, {"total_stock_in_value", 467400},
                    {"description", QJsonArray{QJsonObject{{"grad_type_name", txt("Grade ", i)}, {"total_quantity", 800},
                                                           {"total_consum", 560}, {"total_remaing", 240}}}}});
            const QString op = QStringLiteral("ws-project-inventory-list");
            // The two totals over the page are ready-formatted strings with Indian digit grouping.
            // They are fixed and are not the sum of the planted materials.
            b.on(op, FakeBackend::json(listAnswer({{"inventry_total_po_value", "7,22,430.50"},
                                                   {"inventry_total_stock_in_value", "50,61,400.00"}, {"data", materials}})));
            return op;
        },
        sameRows,
        // As the supplies' "Inventory" makes it.
        [tower] { return pushed(new purchase::InventoryManagement(tower)); },
        listOfScreen<purchase::InventoryManagement>,
        [](QWidget *card, int row) { return showsText(card, txt("Material ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        {},
        // The material opens in place with its own grade types.
        [](QWidget *card, int row) { return card->property("expanded").toBool() && showsText(card, txt("Grade ", row)); }});
    // ---- payments, documents, budget and RCC lists ----

    t.append(LongList{
        "rent receipts",
        [](FakeBackend &b, int records) -> QString {
            // Receipts are linked by a full URL on the FakeBackend, so opening one produces a
            // request that the test can see. Row 5 has the amount 1005 and the number "RR-5", and
            // its tap has to ask for a path that ends in "/receipt-5.pdf".
            QJsonArray payments;
            for (int i = 0; i < records; ++i)
                payments.append(QJsonObject{{"paid_amount", num(1000 + i)}, {"tenant_date_punch", "05-04-2024"},
                                            {"tenant_pay_mode", "NEFT"}, {"tenant_invoice_sr_no", txt("RR-", i)},
                                            {"payment_receipt", QString(b.baseUrl() + QString("/receipts/receipt-%1.pdf").arg(i))}});
            b.on(QStringLiteral("ws-tenant-payment-list"), FakeBackend::json(listAnswer({{"tenant_payment_list", payments}})));
            return QStringLiteral("ws-tenant-payment-list");
        },
        sameRows,
        [tower] { return pushed(ui::ScreenRegistry::instance().create(tenants::RentReceiptArgs{.tenantId = QStringLiteral("7001")}, tower)); },
        listOfScreen<tenants::RentREceiptScreen>,
        [](QWidget *card, int row) { return showsText(card, txt("RR-", row)); },
        [](QWidget *card, int) { tapInView(card); },
        // The PDF viewer asks for the payment's receipt.
        [](const FakeBackend::Request &r, int row) { return r.path.endsWith(QString("/receipt-%1.pdf").arg(row)); },
        {}});
    t.append(LongList{
        "payments received",
        [](FakeBackend &b, int records) -> QString {
            // An entry has two texts with its number, "Instalment n" and "DN-n"; the demand number
            // is the one compared. Amounts and dates are the same throughout.
            QJsonArray history;
            for (int i = 0; i < records; ++i)
                history.append(QJsonObject{{"title", txt("Instalment ", i)}, {"demand_number", txt("DN-", i)},
                                           {"payment_date", "2025-11-12"}, {"flat_buyer_payment_amount", "712500"},
                                           {"flat_buyer_payement_mode", "NEFT"}, {"flat_buyer_payment_date", "2025-11-10 00:00:00"}});
            const QString op = QStringLiteral("ws-get-buyer-payments-details");
            // The answer holds the buyer's record beside the payments. Its flat_buyer_id is the
            // same as the one the opener passes to the booking.
            b.on(op, FakeBackend::json(listAnswer({{"flat_buyer_details", QJsonArray{QJsonObject{{"flat_buyer_id", "9101"}}}},
                                                   {"flat_payment_history", history}})));
            return op;
        },
        sameRows,
        // As the booking opens it: "Received" on the booking's page.
        [tower]() -> QWidget * {
            auto *booking = qobject_cast<bookings::BookingDetailsView *>(pushed(ui::ScreenRegistry::instance().create(
                bookings::BookingDetailsArgs{.mode = bookings::kSoldInventory, .flatBuyerId = QStringLiteral("9101")}, tower)));
            // The list is reached through the booking's page, which has to show its body before
            // "Received" can be opened from it. A screen of another class or a page that does not
            // finish gives null. The reference capture is fine here, as the wait ends before
            // `booking` goes out of scope.
            if (!booking || !waitUntil([&] { return booking->body() == bookings::BookingDetailsView::Body::Shown; }, 30000))
                return nullptr;
            booking->openReceived();
            QCoreApplication::processEvents();
            return ui::Navigator::instance().current();
        },
        listOfScreen<bookings::PaymentReceivedListingView>,
        [](QWidget *card, int row) { return showsText(card, txt("DN-", row)); },
        // A payment takes no tap: the list stays, the entry on its payment.
        [](QWidget *card, int) { tapInView(card); },
        {},
        [](QWidget *card, int row) {
            // The first half makes sure that the tap has not opened another page over the list,
            // the second that the card has kept its own payment. With the card alone, a page on
            // top would go unnoticed.
            return qobject_cast<bookings::PaymentReceivedListingView *>(ui::Navigator::instance().current()) &&
                   showsText(card, txt("DN-", row));
        }});

    // The record holds a bare file name, "dn-4.pdf", and the app puts the folder in front of it.
    // The test on the path includes that folder, so it covers both the tapped row and the place
    // the file is looked for.
    t.append(LongList{
        "demand notes",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray notes;
            for (int i = 0; i < records; ++i)
                notes.append(QJsonObject{{"title", txt("Demand ", i)}, {"amount_due", "450000"}, {"due_date", "05-04-2026"},
                                         {"view_pdf", QString("dn-%1.pdf").arg(i)}});
            const QString op = QStringLiteral("ws-get-flat-demand-invoice-list");
            // The invoices are part of the same answer and are left empty, so the page opened
            // below takes its rows from the demand notes.
            b.on(op, FakeBackend::json(listAnswer({{"flat_buyer_demand_note", notes}, {"flat_buyer_invoice_data", QJsonArray{}}})));
            return op;
        },
        sameRows,
        // As the booking's documents open it: the "Demand Notes" tile.
        [tower]() -> QWidget * {
            auto *docs = qobject_cast<bookings::ViewDocumentsView *>(
                pushed(ui::ScreenRegistry::instance().create(bookings::DocumentsArgs{.holderId = QStringLiteral("9101")}, tower)));
            // The documents page has to have fetched its data before a tile is tapped, as the tile
            // opens a list of what was fetched. If the fetch does not end in time, the opener
            // gives null.
            if (!docs || !waitUntil([&] { return docs->isFetched(); }, 30000))
                return nullptr;
            // The tile is found by its label and not by a fixed position, so other tiles may be
            // added or moved without touching this entry. The label itself has to stay as it is.
            docs->tapTile(int(docs->tiles().indexOf(QStringLiteral("Demand Notes"))));
            QCoreApplication::processEvents();
            return ui::Navigator::instance().current();
        },
        listOfScreen<bookings::DocumentListView>,
        [](QWidget *card, int row) { return showsText(card, txt("Demand ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        // The PDF viewer asks for the tapped note.
        [](const FakeBackend::Request &r, int row) { return r.path.endsWith(QString("/sell-demand-note/dn-%1.pdf").arg(row)); },
        {}});

    // The tap opens a page instead of being traced by a request, so the outcome is read from the
    // navigator. The card is of no use for this, and its parameter is left unnamed.
    t.append(LongList{
        "budget categories",
        [](FakeBackend &b, int records) -> QString {
            // Estimate and purchase amounts are equal in all categories; the name carries the row
            // number and is what ties a card to its record.
            QJsonArray categories;
            for (int i = 0; i < records; ++i)
                categories.append(QJsonObject{{"budget_type_id", num(i)}, {"budget_type_name", txt("Category ", i)},
                                              {"est_total", "1250000"}, {"purchase_amount", "987550.5"}});
            const QString op = QStringLiteral("ws-get-budget-cateogries");
            b.on(op, FakeBackend::json(listAnswer({{"budget_group_data", categories}})));
            return op;
        },
        sameRows,
        // As the budget's raw-material card opens it.
        [tower] { return pushed(new budget::BudgetCategories(budget::BudgetCategories::Kind::RawMaterial, tower, {})); },
        listOfScreen<budget::BudgetCategories>,
        [](QWidget *card, int row) { return showsText(card, txt("Category ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        {},
        // The category's page opens over the list.
        [](QWidget *, int row) {
            // The cast gives null when another page is on top, for example when the tap did
            // nothing, and the check is then false. The heading is in capitals, so the record's
            // "Category 4" has to appear as "CATEGORY 4".
            auto *page = qobject_cast<budget::CategoryDetailPage *>(ui::Navigator::instance().current());
            return page && page->heading() == txt("CATEGORY ", row);
        }});
    // The same operation is planted as for the "budget categories" entry, here with quantities
    // added. Both pages of this entry live on it: the list of categories that is opened first and
    // the page behind its "ALL" button, whose cards are the ones tested.
    t.append(LongList{
        "budget all categories",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray categories;
            for (int i = 0; i < records; ++i)
                categories.append(QJsonObject{{"budget_type_id", num(i)}, {"budget_type_name", txt("Category ", i)},
                                              {"est_total", "1250000"}, {"purchase_amount", "987550.5"},
                                              {"budget_est_quantity", "420"}, {"purchase_total_quantity", "289.5"}});
            const QString op = QStringLiteral("ws-get-budget-cateogries");
            b.on(op, FakeBackend::json(listAnswer({{"budget_group_data", categories}})));
            return op;
        },
        sameRows,
        // "ALL" on the raw-material categories.
        [tower]() -> QWidget * {
            auto *s = static_cast<budget::BudgetCategories *>(
                pushed(new budget::BudgetCategories(budget::BudgetCategories::Kind::RawMaterial, tower, {})));
            // "ALL" is pressed only when the first list has rows, so that the page opens with
            // categories to show. With no records planted the count stays 0, and the opener waits
            // out its limit and gives null; the entry needs at least one record.
            if (!waitUntil([&] { return s->list()->rowCount() > 0; }, 30000))
                return nullptr;
            // The button puts a new page over `s`, so the events are run and the current page is
            // returned; the accessor below expects that page's class.
            s->allButton()->click();
            QCoreApplication::processEvents();
            return ui::Navigator::instance().current();
        },
        listOfScreen<budget::CategoryDetailPage>,
        [](QWidget *card, int row) { return showsText(card, txt("Category ", row)); },
        // A category's card takes no tap: the page stays, the card on its category.
        [](QWidget *card, int) { tapInView(card); },
        {},
        [](QWidget *card, int row) {
            // The cards look the same before and after a tap that has no effect, so the page is
            // tested too: it has to be the current one still, with the card on its own category.
            return qobject_cast<budget::CategoryDetailPage *>(ui::Navigator::instance().current()) &&
                   showsText(card, txt("Category ", row));
        }});
    // One row more than there are payments: 40 records give 41 rows, 0 to 39 for the payments and
    // 40 for the total. The last row is of another class than the others, so the test of a card
    // has to handle both.
    t.append(LongList{
        "contract payments",
        [](FakeBackend &b, int records) -> QString {
            QJsonArray payments;
            for (int i = 0; i < records; ++i)
                payments.append(QJsonObject{{"transaction_no", txt("NEFT-", i)}, {"payment_amount", "150000"},
                                            {"payment_mode", "NEFT"}, {"payment_date", "15 Feb 2025"}});
            const QString op = QStringLiteral("ws-get-contractor-payement");
            // The total is a fixed 300000 and is not summed from the payments, so the text
            // expected in the last row is the same for any number of records.
            b.on(op, FakeBackend::json(listAnswer({{"payment_details", payments}, {"total_paid", "300000"}})));
            return op;
        },
        // The payments, then the total under them.
        [](int records) { return records + 1; },
        // As the contract's "Total Paid" opens it.
        [tower] { return pushed(new contracts::ContractAmtPaidView(tower.projectId, tower.towerId, tower.projectName, QStringLiteral("721"))); },
        listOfScreen<contracts::ContractAmtPaidView>,
        [](QWidget *card, int row) {
            // The card's class decides what is compared. A payment has to carry its own number,
            // "NEFT-7" for row 7, so a payment card standing in the total's place is refused too,
            // there being no record with that number.
            if (auto *payment = qobject_cast<contracts::PaymentCard *>(card))
                return payment->transactionNo() == txt("NEFT-", row);
            // Anything that is not a payment has to be the total's text. The served "300000"
            // appears with Indian digit grouping and two decimals, as 3,00,000.00. A card of a
            // third kind, or none, gives false.
            auto *total = qobject_cast<ui::AppText *>(card);
            return total && total->fullText() == QStringLiteral("Total Paid : ₹ 3,00,000.00");
        },
        // A payment takes no tap: the page stays, the card on its payment.
        [](QWidget *card, int) { tapInView(card); },
        {},
        [](QWidget *card, int row) {
            auto *payment = qobject_cast<contracts::PaymentCard *>(card);
            // `payment` is null for the total's row, so this is meant for the rows of payments and
            // is false for the last one.
            return qobject_cast<contracts::ContractAmtPaidView *>(ui::Navigator::instance().current()) && payment &&
                   payment->transactionNo() == txt("NEFT-", row);
        }});
    // A challan that was edited has an additional line, and here that depends on the row. The
    // entry therefore checks that a reused card drops the line as well as gaining it.
    t.append(LongList{
        "order challans",
        [](FakeBackend &b, int records) -> QString {
            // Every third challan, from row 0, has an editor's name and the others have an empty
            // one. Quantity, vehicle, grade and delivery date are common to all rows; the challan
            // number "SBC-n" and the remark "Unloaded n" identify them.
            QJsonArray challans;
            for (int i = 0; i < records; ++i)
                challans.append(QJsonObject{{"grad_name", "OPC 53 Grade"}, {"edited_name", i % 3 ? "" : "Vikram Shah"},
                                            {"grad_id", "1851"}, {"chalan_type", "MH 12 QW 7741"}, {"chalan_quantity", "60"},
                                            {"chalan_id", num(i)}, {"stock_remark", txt("Unloaded ", i)}, {"company_id", "21"},
                                            {"challan_no", txt("SBC-", i)}, {"company_name", "Acme Builders"},
                                            {"work_order_id", "7017"}, {"work_order_number", "WO/17"}, {"delivery_date", "08-12-2026"},
                                            {"casting_unit_name", "Bags"}, {"casting_unit_id", "11"}, {"stock_consume_type", "1"}});
            const QString op = QStringLiteral("ws-get-chalan-by-order");
            // The remaining quantity fits the order that the opener builds: 100 ordered less 90
            // delivered leaves 10. The contractor and the grade have the ids that the challans
            // refer to, "21" and "1851".
            b.on(op, FakeBackend::json(listAnswer(
                         {{"contractor_list", QJsonArray{QJsonObject{{"mst_company_id", "21"}, {"mst_company_name", "Acme Builders"}}}},
                          {"grade_details", QJsonArray{QJsonObject{{"grade_type_name", "OPC 53 Grade"}, {"grade_type_id", "1851"},
                                                                   {"casting_unit_name", "Bags"}, {"remaining_qty", "10"}}}},
                          {"chalan_details", challans}, {"order_complet_flag", "1"}, {"sop_challan_flag", "2"}})));
            return op;
        },
        // The challans, then the card of one more.
        [](int records) { return records + 1; },
        // As the issued supplies open an order.
        [tower]() -> QWidget * {
            // The page needs an order that was already read, so one is parsed from text by the
            // app's own reader. If the text can no longer be read, the opener gives null and does
            // not touch the value.
            const auto order = purchase::rccBookingHistoryFromJson(
                "{\"order_id\":\"5001\",\"po_no\":\"PO/SKY/2026/9\",\"po_created_at\":\"02-11-2026\",\"slab_name\":\"Slab 4\","
                "\"grade_name\":\"Cement\",\"project_name\":\"Skyline Heights\",\"vender_name\":\"Shree Balaji Cement Traders\","
                "\"order_quantity\":\"100\",\"delivery_quantity\":\"90\",\"vender_phone\":[],\"order_details\":[{\"grade_type_id\":\"1851\","
                "\"grade_type_name\":\"OPC 53 Grade\",\"order_quantity\":\"100\",\"delivery_quantity\":\"90\",\"casting_unit_name\":\"Bags\"}]}");
            if (!order)
                return nullptr;
            return pushed(new purchase::SuppliesPoDetails(tower, order.value()));
        },
        [](QWidget *w) { return static_cast<purchase::SuppliesPoDetails *>(w)->scrollArea(); },
        [](QWidget *card, int row) {
            // Three values are compared, as each could be left over from another row. Row 3 must
            // have the edited line; row 4 must have none, even if its card showed row 3 before.
            // Another card is accepted only as the one for entering a further challan, which
            // stands last.
            if (auto *challan = qobject_cast<purchase::ChallanCard *>(card))
                return challan->valueOf(QStringLiteral("Challan No.")) == txt("SBC-", row) &&
                       challan->valueOf(QStringLiteral("Remark")) == txt("Unloaded ", row) &&
                       challan->editedLine() == (row % 3 ? QString() : QStringLiteral("(Edited By- Vikram Shah)"));
            return qobject_cast<purchase::ChallanEntryCard *>(card) != nullptr;
        },
        // A challan takes no tap: the page stays, the card on its challan.
        [](QWidget *card, int) { tapInView(card); },
        {},
        [](QWidget *card, int row) {
            auto *challan = qobject_cast<purchase::ChallanCard *>(card);
            // The number is read from the card again after the tap. The row of the entry card
            // gives false here, as it holds no challan.
            return qobject_cast<purchase::SuppliesPoDetails *>(ui::Navigator::instance().current()) && challan &&
                   challan->valueOf(QStringLiteral("Challan No.")) == txt("SBC-", row);
        }});
    // A revision opens in its own card, so the request slot is empty. Before the tap the card is
    // known by its remark, "Remark 2"; after it, the name of its file, "rev-2.pdf", has to be on
    // the card.
    t.append(LongList{
        "revisions",
        [](FakeBackend &b, int records) -> QString {
            // Each revision has one PDF named after the row and no DWG, so an opened card has
            // exactly one file by which it can be told from the others.
            QJsonArray drawings;
            for (int i = 0; i < records; ++i)
                drawings.append(QJsonObject{
                    {"name", txt("R", i)}, {"pdf_remark", txt("Remark ", i)}, {"dwg_remark", ""},
                    {"pdf", QJsonArray{QJsonObject{{"slab_drawing_img_name", QString("rev-%1.pdf").arg(i)}, {"drawing_date", "05-04-2026"}}}},
                    {"dwg", QJsonArray{}}});
            const QString op = QStringLiteral("ws-project-rcc-slab-details-new");
            b.on(op, FakeBackend::json(listAnswer({{"drawings", drawings}, {"drawing_flag", "1"}})));
            return op;
        },
        sameRows,
        // As the slab list opens it for a drawing.
        [tower] {
            // The page takes its ids as one set of named values. The project and tower come from
            // the demo tower; title, drawing and item are fixed, and the planted revisions do not
            // depend on them.
            return pushed(new rcc::RevisionRccStructerView({.projectId = tower.projectId, .towerId = tower.towerId,
                                                            .projectName = tower.projectName, .title = QStringLiteral("S1 - PLAN"),
                                                            .type = QStringLiteral("RCC"), .drawingId = QStringLiteral("31"),
                                                            .itemId = QStringLiteral("100")}));
        },
        listOfScreen<rcc::RevisionRccStructerView>,
        [](QWidget *card, int row) { return showsText(card, txt("Remark ", row)); },
        [](QWidget *card, int) { tapInView(card); },
        {},
        // The revision opens in place with its own files.
        [](QWidget *card, int row) { return showsText(card, QString("rev-%1.pdf").arg(row)); }});
    // The issues are followed by one more row for a new report, so 30 records make 31 rows. The
    // row's widget wraps the actual content, which is why the test of a card searches its children
    // instead of casting the card.
    t.append(LongList{
        "issue reports",
        [](FakeBackend &b, int records) -> QString {
            // The issues are served with issue_resolve "0" and the action then resolves one of
            // them. The id is "i" and the row number, and it is the value compared both on the
            // card and in the request.
            QJsonArray reports;
            for (int i = 0; i < records; ++i)
                reports.append(QJsonObject{{"mst_slab_issuer_report_id", txt("i", i)}, {"reports", txt("Crack ", i)},
                                           {"submitdate", "12 Mar 2024"}, {"issue_resolve", "0"}, {"issus_in_name", "Beam layout"},
                                           {"report_by", "Ravi"}, {"report_to_name", "Asha Rao"}, {"image", QJsonArray{}}});
            const QString op = QStringLiteral("ws-get-slab-issue-report");
            b.on(op, FakeBackend::json(listAnswer({{"slab_issue_report", reports}})));
            return op;
        },
        // The issues, then the rows of a new report.
        [](int records) { return records + 1; },
        [] {
            // The slab, the check and the drawing come in as a notification would bring them. They
            // are fixed, and the reports are served whatever the ids, because the answer is
            // planted by operation.
            NotificationArgs a;
            a.project_id = QStringLiteral("42");
            a.project_name = QStringLiteral("Green Park");
            a.response.slab_id = QStringLiteral("100");
            a.response.slab_check_type = QStringLiteral("0");
            a.response.drawing_id = QStringLiteral("31");
            a.response.drawing_title = QStringLiteral("Beam layout");
            a.response.slab_check_id = QStringLiteral("sc31");
            ui::Navigator::instance().pushNamed(QStringLiteral("/issueRccReportScreen"), a);
            QCoreApplication::processEvents();
            return ui::Navigator::instance().current();
        },
        listOfScreen<rcc::IssueRccReport>,
        [](QWidget *card, int row) {
            // The row with the fields for a new report has no issue to compare, so it passes on
            // its content alone, whatever its number is.
            if (card->findChild<rcc::AddIssueRow *>())
                return true; // the new report's rows
            auto *issue = card->findChild<rcc::IssueCard *>();
            // The record held by the card is compared, not its text. A row with neither a new
            // report's fields nor an issue gives false.
            return issue && issue->issue().mst_slab_issuer_report_id == txt("i", row);
        },
        // "Issue Resolved", then "Yes": the issue is resolved.
        [](QWidget *card, int) {
            // The button asks for confirmation first, in a dialog outside the card, and the
            // request follows from "Yes". Each step is checked, so a missing button or dialog is
            // reported where it happens.
            QVERIFY(clickButton(card, QStringLiteral("Issue Resolved")));
            ui::PlainDialog *confirm = waitForPlainDialog();
            QVERIFY(confirm);
            QVERIFY(confirm->press(QStringLiteral("Yes")));
        },
        [](const FakeBackend::Request &r, int row) {
            // The issue's id is sent under a name other than the one it was served with:
            // mst_slab_issuer_report_id "i4" has to come back as slab_issue_id "i4" when row 4 is
            // resolved.
            return r.operation == QLatin1String("ws-slab-issue-slove") && r.field("slab_issue_id") == txt("i", row);
        },
        {}});
    return t;
}

} // namespace orvane::testing

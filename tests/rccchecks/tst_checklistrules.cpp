// The checklist records and the rules of the checklist form, without widgets.

#include "TestMain.h"
#include "net/UploadContentType.h"
#include "modules/rccchecks/ChecklistRules.h"
#include "modules/rccchecks/ReportRecords.h"
#include "modules/rccchecks/ReportUploadPage.h"

#include "TestSupport.h"

#include <QTest>

using namespace orvane;
using namespace orvane::rccchecks;

namespace {

// Groups written as "11|10|" : one group per "|"-separated block, one item per
// character holding its check_flag ("." = absent). Item ids are <group><n>.
QByteArray groupsJson(const QString &groupsText, const QString &prefix = QStringLiteral("G"))
{
    // QString::split keeps empty parts, so "|20|00" gives three groups, the first with an empty
    // list, and a "|" at the end adds an empty group after the last one.
    QStringList groups;
    const QStringList blocks = groupsText.split(QLatin1Char('|'));
    for (int g = 0; g < blocks.size(); ++g) {
        QStringList items;
        for (int i = 0; i < blocks[g].size(); ++i) {
            const QChar c = blocks[g].at(i);
            const QString flag = c == QLatin1Char('.') ? QStringLiteral("null") : QStringLiteral("\"%1\"").arg(c);
            const QString gi = QString::number(g), ii = QString::number(i);
            // The second item of group 1 gets id "G1-1", name "Item 1.1" and remark "r11". No
            // remark written here is blank, so a test in which only the answers should count has
            // to overwrite the remarks first.
            items << QStringLiteral("{\"name\":\"Item ") + gi + QLatin1Char('.') + ii + QStringLiteral("\",\"id\":\"") + prefix + gi
                         + QLatin1Char('-') + ii + QStringLiteral("\",\"check_flag\":") + flag + QStringLiteral(",\"check_remark\":\"r") + gi + ii
                         + QStringLiteral("\"}");
        }
        // The item text goes in with the last arg call, so nothing inside it is taken for a place
        // marker. The group number fills both %2 places: group 1 gets id "G1" and name "Group 1".
        groups << QStringLiteral("{\"id\":\"%1%2\",\"name\":\"Group %2\",\"list\":[%3]}").arg(prefix).arg(g).arg(items.join(QLatin1Char(',')));
    }
    return QStringLiteral("[%1]").arg(groups.join(QLatin1Char(','))).toUtf8();
}

// Builds a whole response body and sends it through the parser, so the rules are tried on records
// in the state that parsing leaves them in. The edited argument is raw JSON holding the saved
// answers.
SlabCheckListResponse response(const QString &groupsText, const QString &flag, const QByteArray &edited = "[]")
{
    const QByteArray flagJson = flag == QLatin1String("absent") ? QByteArray() : QByteArray(",\"check_list_flag\":\"" + flag.toUtf8() + "\"");
    const QByteArray body = "{\"Response\":{\"error_code\":\"0\",\"slab_check_list\":" + groupsJson(groupsText)
                            + ",\"slab_check_list_edited\":" + edited + flagJson + "}}";
    // A body that does not parse is a mistake in the test's own data, so qFatal ends the run and
    // the callers can use the response without a check.
    auto parsed = projectSlabCheckListFromJson(body);
    if (!parsed || !parsed->Response)
        qFatal("fixture does not parse: %s in %s", qPrintable(parsed.error()), body.constData());
    return *parsed->Response;
}

// "1" for a locked item, "0" for an open one, groups split by "|".
QString lockMask(const SlabCheckListResponse &r)
{
    // An empty group adds an empty block, so positions in the mask match those in the group text:
    // "|20|00" can be compared with "|00|11".
    QStringList blocks;
    for (const SlabCheckList &g : r.slab_check_list) {
        QString b;
        for (const ListElement &i : g.list)
            b += i.disabled ? QLatin1Char('1') : QLatin1Char('0');
        blocks << b;
    }
    return blocks.join(QLatin1Char('|'));
}

// Turns the records back into the notation that groupsJson reads, so answers can be compared as
// short text. An answer that is present but empty adds no character at all, unlike an absent one,
// which gives ".".
QString flags(const SlabCheckListResponse &r)
{
    QStringList blocks;
    for (const SlabCheckList &g : r.slab_check_list) {
        QString b;
        for (const ListElement &i : g.list)
            b += i.check_flag ? i.check_flag->left(1) : QStringLiteral(".");
        blocks << b;
    }
    return blocks.join(QLatin1Char('|'));
}

} // namespace

// Qt Test runs a slot that has a _data twin once per row of that twin, and the rows carry both the
// input and the expected result. The slots share no state, so their order does not matter.
class TestChecklistRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsing_data()
    {
        // The rows draw the line between missing and wrong: an absent or null Response is
        // accepted, while a value of the wrong JSON type fails the whole parse, even deep inside a
        // group.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("hasResponse");
        QTest::newRow("bare success") << QByteArray("{\"Response\":{\"error_code\":\"0\"}}") << true << true;
        QTest::newRow("no Response") << QByteArray("{\"other\":1}") << true << false;
        QTest::newRow("Response null") << QByteArray("{\"Response\":null}") << true << false;
        QTest::newRow("Response not an object") << QByteArray("{\"Response\":[]}") << false << false;
        QTest::newRow("check_flag as a number") << QByteArray("{\"Response\":{\"slab_check_list\":[{\"id\":\"1\",\"list\":[{\"id\":\"1\",\"check_flag\":1}]}]}}") << false << false;
        QTest::newRow("group id as a number") << QByteArray("{\"Response\":{\"slab_check_list\":[{\"id\":7}]}}") << false << false;
        QTest::newRow("list not a list") << QByteArray("{\"Response\":{\"slab_check_list\":{}}}") << false << false;
        QTest::newRow("element not an object") << QByteArray("{\"Response\":{\"slab_check_list\":[\"a\"]}}") << false << false;
        QTest::newRow("not json") << QByteArray("<html>") << false << false;
        QTest::newRow("top level array") << QByteArray("[]") << false << false;
    }
    void parsing()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(bool, hasResponse);
        auto r = projectSlabCheckListFromJson(body);
        QCOMPARE(r.ok(), ok);
        if (!ok)
            return;
        QCOMPARE(r->Response.has_value(), hasResponse);
        // The only row that gets here holds just an error code. Lists that were not sent come out
        // empty, while texts that were not sent stay without a value.
        if (hasResponse) {
            QVERIFY(r->Response->slab_check_list.isEmpty());
            QVERIFY(r->Response->slab_check_list_edited.isEmpty());
            QVERIFY(!r->Response->remark);
            QVERIFY(!r->Response->check_list_flag);
        }
    }

    // The fixtures the screen tests and the demo backend answer with.
    void fixturesParse()
    {
        const QString dir = QStringLiteral("tests/rccchecks/fixtures/");
        for (const char *name : {"staged_template.json", "reopen_template.json"}) {
            auto r = projectSlabCheckListFromJson(testing::readSourceFile(dir + QLatin1String(name)));
            QVERIFY2(r.ok() && r->Response, qPrintable(QLatin1String(name) + QLatin1String(": ") + r.error()));
        }
        auto saved = getAllCheckListFromJson(testing::readSourceFile(dir + QStringLiteral("saved_checklists.json")));
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(saved->Response->check_list.size(), 4);
    }

    void clientFlagsAndWireForm()
    {
        // The body claims expandFlag "1" and disabled true, and the parser has to ignore both:
        // they are states of the form and start as "0" and false whatever is sent.
        auto r = projectSlabCheckListFromJson(
            "{\"Response\":{\"slab_check_list\":[{\"id\":\"9\",\"name\":\"Shuttering\",\"expandFlag\":\"1\"},"
            "{\"id\":\"3\",\"name\":\"Steel\",\"list\":[{\"name\":\"Cover\",\"id\":\"1\",\"check_flag\":\"1\",\"disabled\":true}]}]}}");
        QVERIFY2(r.ok(), qPrintable(r.error()));
        const QList<SlabCheckList> groups = r->Response->slab_check_list;
        QCOMPARE(groups.at(0).expandFlag, QStringLiteral("0"));
        QCOMPARE(groups.at(1).list.at(0).disabled, false);
        QCOMPARE(groups.at(1).list.at(0).edited, false);
        // Written back, a group carries only id, name and list, and an item its four fields. The
        // first group had no list and gets an empty one, and the missing remark becomes null, not
        // an empty text.
        QCOMPARE(groupsJsonText(groups),
                 QByteArray("[{\"id\":\"9\",\"name\":\"Shuttering\",\"list\":[]},"
                            "{\"id\":\"3\",\"name\":\"Steel\",\"list\":[{\"name\":\"Cover\",\"id\":\"1\",\"check_flag\":\"1\",\"check_remark\":null}]}]"));
        QCOMPARE(groupsJsonText(std::nullopt), QByteArray("null"));
        QCOMPARE(changedItemsJsonText(std::nullopt), QByteArray("[]"));
    }

    void savedChecklists()
    {
        // The first record has save status "0" and counts as saved. The second has only a name, so
        // it shows what a missing status means.
        auto r = getAllCheckListFromJson(
            "{\"Response\":{\"error_code\":\"0\",\"check_list\":[{\"user_name\":\"A\",\"slab_check_document\":null,"
            "\"project_slab_save_status\":\"0\"},{\"user_name\":\"B\"}]}}");
        QVERIFY2(r.ok(), qPrintable(r.error()));
        QCOMPARE(r->Response->check_list.size(), 2);
        QVERIFY(r->Response->check_list.at(0).slab_check_document.isEmpty());
        QVERIFY(r->Response->check_list.at(0).isSaved());
        QVERIFY(!r->Response->check_list.at(1).isSaved()); // absent status counts as submitted
        auto empty = getAllCheckListFromJson("{\"Response\":{\"error_code\":\"0\"}}");
        QVERIFY(empty.ok());
        QVERIFY(empty->Response->check_list.isEmpty());
        QVERIFY(!getAllCheckListFromJson("{\"Response\":{\"check_list\":[{\"salb_check_pdf\":3}]}}").ok());
    }

    // Which items a staged checklist leaves open.
    void stagedUnlock_data()
    {
        // Groups are judged from first to last: complete ones are locked, the first one with an
        // unanswered item is open as a whole, and those after it are locked. In the expected mask
        // "1" is a locked item.
        QTest::addColumn<QString>("groupsText");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("locked");
        // "12" has no unanswered item and is locked. "10" is the first group with a "0", so both
        // its items are open, also the answered one, and "00" has to wait. That gives "11|00|11".
        QTest::newRow("first complete, second open") << "12|10|00" << "1" << "11|00|11";
        QTest::newRow("first incomplete") << "10|00|11" << "1" << "00|11|11";
        // A group without items has nothing left to answer, so it does not hold up the next one,
        // and "20" becomes the open group.
        QTest::newRow("empty group counts as complete") << "|20|00" << "1" << "|00|11";
        QTest::newRow("absent answer is unanswered") << "1.|11" << "1" << "00|11";
        QTest::newRow("empty answer is unanswered") << "11|1." << "1" << "11|00";
        QTest::newRow("all complete: everything locked") << "12|21" << "1" << "11|11";
        QTest::newRow("flag 0: nothing locked") << "12|10|00" << "0" << "00|00|00";
        QTest::newRow("flag absent: nothing locked") << "12|10" << "absent" << "00|00";
    }
    void stagedUnlock()
    {
        QFETCH(QString, groupsText);
        QFETCH(QString, flag);
        QFETCH(QString, locked);
        SlabCheckListResponse r = response(groupsText, flag);
        // groupsJson cannot write an empty answer, since each character stands for one item, so
        // this row is patched after parsing. check_flag then has a value, and that value is empty.
        if (QString(QTest::currentDataTag()) == QLatin1String("empty answer is unanswered"))
            r.slab_check_list[1].list[1].check_flag = QString();
        applyStagedUnlock(r);
        QCOMPARE(lockMask(r), locked);
    }

    // Laying the saved answers over the template.
    void merge_data()
    {
        // The template is the same in each row, so with the staged flag on, G1 is the open group
        // and the mask is "11|00|11" whatever is merged.
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QByteArray>("edited");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("locked");
        // Template: group G0 answered "12", G1 "00", G2 "00".
        QTest::newRow("matching ids copy answers") << "1"
            << QByteArray("[{\"id\":\"G1\",\"list\":[{\"id\":\"G1-1\",\"check_flag\":\"2\",\"check_remark\":\"saved\"}]}]")
            << "12|02|00" << "11|00|11";
        // G1-0 exists in the template, but the saved group X does not. Items are matched inside
        // their own group only, so this answer is dropped.
        QTest::newRow("unknown group skipped") << "1"
            << QByteArray("[{\"id\":\"X\",\"list\":[{\"id\":\"G1-0\",\"check_flag\":\"1\"}]}]") << "12|00|00" << "11|00|11";
        QTest::newRow("unknown item skipped") << "1"
            << QByteArray("[{\"id\":\"G1\",\"list\":[{\"id\":\"nope\",\"check_flag\":\"1\"}]}]") << "12|00|00" << "11|00|11";
        QTest::newRow("item without id skipped") << "1"
            << QByteArray("[{\"id\":\"G1\",\"list\":[{\"check_flag\":\"1\"}]}]") << "12|00|00" << "11|00|11";
        // After the merge G1 is complete with "11", and judging it again would move on to G2. The
        // lock therefore has to follow the template's own answers, or a draft that fills G1 would
        // lock the user out of it.
        QTest::newRow("merged answers do not move the open group") << "1"
            << QByteArray("[{\"id\":\"G1\",\"list\":[{\"id\":\"G1-0\",\"check_flag\":\"1\"},{\"id\":\"G1-1\",\"check_flag\":\"1\"}]}]")
            << "12|11|00" << "11|00|11";
        // Without the staged flag the rule neither locks nor merges, so G1-0 keeps the "0" of the
        // template.
        QTest::newRow("not staged: saved answers ignored") << "0"
            << QByteArray("[{\"id\":\"G1\",\"list\":[{\"id\":\"G1-0\",\"check_flag\":\"1\"}]}]") << "12|00|00" << "00|00|00";
    }
    void merge()
    {
        QFETCH(QString, flag);
        QFETCH(QByteArray, edited);
        QFETCH(QString, answers);
        QFETCH(QString, locked);
        SlabCheckListResponse r = response(QStringLiteral("12|00|00"), flag, edited);
        applyStagedUnlock(r);
        QCOMPARE(flags(r), answers);
        QCOMPARE(lockMask(r), locked);
        if (QString(QTest::currentDataTag()) == QLatin1String("matching ids copy answers"))
            QCOMPARE(r.slab_check_list[1].list[1].check_remark, QStringLiteral("saved"));
    }

    // Here each item is locked by its own template answer, and the saved answers are laid over
    // afterwards. G0-0 holds "2" and is locked; G0-1 holds "0", stays open and takes the saved
    // "1". That gives answers "21" and mask "10", where merging first would give "11".
    void reopenedChecklistLocksWhatWasAnswered()
    {
        // The staged flag makes no difference when a saved checklist is reopened.
        SlabCheckListResponse r = response(QStringLiteral("20|00"), QStringLiteral("1"),
                                           "[{\"id\":\"G0\",\"list\":[{\"id\":\"G0-1\",\"check_flag\":\"1\",\"check_remark\":null}]},"
                                           "{\"id\":\"X\",\"list\":[{\"id\":\"G1-0\",\"check_flag\":\"1\"}]}]");
        lockAnsweredAndMerge(r);
        QCOMPARE(flags(r), QStringLiteral("21|00"));
        QCOMPARE(lockMask(r), QStringLiteral("10|00"));
        // The item answered only in the saved answers stays open and is sent as changed.
        QVERIFY(isChosenItem(r.slab_check_list[0].list[1]));
        QVERIFY(!isChosenItem(r.slab_check_list[0].list[0]));
        QVERIFY(!toggleAnswer(r.slab_check_list[0].list[0], QStringLiteral("1")));
        QCOMPARE(r.slab_check_list[0].list[0].check_flag, QStringLiteral("2"));
    }

    // The same answer twice clears the item back to "0", a different answer replaces the old one
    // directly, and a locked item refuses the change and returns false.
    void toggling()
    {
        ListElement item;
        item.check_flag = QStringLiteral("0");
        QVERIFY(toggleAnswer(item, QStringLiteral("1")));
        QCOMPARE(item.check_flag, QStringLiteral("1"));
        QVERIFY(toggleAnswer(item, QStringLiteral("1")));
        QCOMPARE(item.check_flag, QStringLiteral("0"));
        QVERIFY(toggleAnswer(item, QStringLiteral("1")));
        QVERIFY(toggleAnswer(item, QStringLiteral("2")));
        QCOMPARE(item.check_flag, QStringLiteral("2"));
        item.disabled = true;
        QVERIFY(!toggleAnswer(item, QStringLiteral("1")));
        QCOMPARE(item.check_flag, QStringLiteral("2"));
    }

    // Which items go into slab_check_partial_list.
    void chosenItems_data()
    {
        QTest::addColumn<QString>("flag"); // "absent" for none
        QTest::addColumn<QString>("remark");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("unanswered, blank remark") << "0" << "   \t " << false << false;
        QTest::newRow("unanswered, no remark") << "absent" << "" << false << false;
        QTest::newRow("unanswered, remark with a letter") << "0" << "  a " << false << true;
        QTest::newRow("answered yes") << "1" << "" << false << true;
        QTest::newRow("answered no") << "2" << "" << false << true;
        // An answer that is present but empty counts as an answer here, while applyStagedUnlock
        // takes the same value for unanswered.
        QTest::newRow("empty text answer") << "" << "" << false << true;
        QTest::newRow("locked with remark") << "1" << "typed" << true << false;
    }
    void chosenItems()
    {
        QFETCH(QString, flag);
        QFETCH(QString, remark);
        QFETCH(bool, disabled);
        QFETCH(bool, chosen);
        ListElement item;
        item.id = QStringLiteral("1");
        if (flag != QLatin1String("absent"))
            item.check_flag = flag;
        item.check_remark = remark;
        item.disabled = disabled;
        QCOMPARE(isChosenItem(item), chosen);
    }

    void changedItemsText()
    {
        SlabCheckListResponse r = response(QStringLiteral("10|00|2"), QStringLiteral("0"));
        QList<SlabCheckList> groups = r.slab_check_list;
        // The remarks from groupsJson, such as "r00", would make each open item count as changed.
        // With a single blank in their place, only the answers and the remark set below decide.
        for (SlabCheckList &g : groups)
            for (ListElement &i : g.list)
                i.check_remark = QStringLiteral(" ");
        groups[1].list[1].check_remark = QStringLiteral("crack near column");
        groups[2].list[0].disabled = true; // locked: never sent as changed
        // G0-0 is in by its answer and G1-1 by its remark, with its "0" sent along. G2 has only a
        // locked item, and a group without a chosen item is left out altogether. The blank remark
        // of G0-0 is sent as it is, not trimmed.
        QCOMPARE(changedItemsJsonText(groups),
                 QByteArray("[{\"id\":\"G0\",\"name\":\"Group 0\",\"tickflag\":\"\",\"list\":[{\"name\":\"Item 0.0\",\"id\":\"G0-0\",\"check_flag\":\"1\",\"check_remark\":\" \"}]},"
                            "{\"id\":\"G1\",\"name\":\"Group 1\",\"tickflag\":\"\",\"list\":[{\"name\":\"Item 1.1\",\"id\":\"G1-1\",\"check_flag\":\"0\",\"check_remark\":\"crack near column\"}]}]"));
    }

    void attachmentTypes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::newRow("png") << "/tmp/a.png" << "application/pdf/png";
        QTest::newRow("capitals") << "/tmp/SITE.JPG" << "application/pdf/jpg";
        QTest::newRow("pdf") << "/tmp/x.y/report.pdf" << "application/pdf/pdf";
        // The dot belongs to the folder and not to the file, so there is no extension and the type
        // ends with the slash.
        QTest::newRow("no dot") << "/tmp/x.y/README" << "application/pdf/";
    }
    void attachmentTypes()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QCOMPARE(uploadContentType(path), type);
    }

    void reportRecords_data()
    {
        // A missing date is accepted and shows as an empty text, but a date that is present and
        // unreadable fails the whole answer. In the failing rows the date column is only a filler.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("date"); // the first document's date as shown
        QTest::newRow("iso date") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"lab_report_list\":[{\"lab_testing_report\":\"a.pdf\",\"lab_testing_report_created_at\":\"2024-03-21T10:15:00.000000Z\",\"user_id_fk\":12}]}}") << true << "21 Mar 2024";
        QTest::newRow("date with a blank") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"lab_report_list\":[{\"lab_testing_report_created_at\":\"2024-01-05 08:00:00\"}]}}") << true << "05 Jan 2024";
        QTest::newRow("missing date stays missing") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"lab_report_list\":[{\"lab_testing_report_created_at\":null}]}}") << true << "";
        QTest::newRow("unreadable date fails") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"lab_report_list\":[{\"lab_testing_report_created_at\":\"21st Mar\"}]}}") << false << "";
        QTest::newRow("unreadable update date fails") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"lab_report_list\":[{\"lab_testing_report_update_at\":\"soon\"}]}}") << false << "";
        QTest::newRow("number where text") << QByteArray("{\"Response\":{\"error_code\":\"0\",\"lab_report_list\":[{\"lab_testing_remarks\":5}]}}") << false << "";
        QTest::newRow("list absent") << QByteArray("{\"Response\":{\"error_code\":\"0\"}}") << true << "";
    }
    void reportRecords()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, date);
        auto r = getAllSlabReportFromJson(body);
        QCOMPARE(r.ok(), ok);
        if (!ok)
            return;
        const auto &list = r->Response->lab_report_list;
        QCOMPARE(ReportUploadPage::dateText(list.isEmpty() ? std::nullopt : list.first().lab_testing_report_created_at), date);

        auto cert = getArchitechCertificateReportFromJson(
            "{\"Response\":{\"error_code\":\"0\",\"file_path\":\"/m\",\"architech_certificate_list\":[{\"created_at\":\"bad\"}]}}");
        QVERIFY(!cert.ok());
    }

    void slabReportRecord()
    {
        // Videos and images differ in strictness. A video entry may be text, a number or null, and
        // videoName turns these into "v.mp4", "7" and an empty text; a number among the images
        // fails the parse.
        auto r = getLabReportOkFromJson("{\"Response\":{\"error_code\":\"0\",\"slab_report\":[{\"image\":[\"a.jpg\"],\"report_vedio\":[\"v.mp4\",7,null]}]}}");
        QVERIFY2(r.ok(), qPrintable(r.error()));
        const SlabReport &report = r->Response->slab_report.first();
        QCOMPARE(report.image, QList<QString>{QStringLiteral("a.jpg")});
        QCOMPARE(videoName(report.report_vedio.at(0)), QStringLiteral("v.mp4"));
        QCOMPARE(videoName(report.report_vedio.at(1)), QStringLiteral("7"));
        QCOMPARE(videoName(report.report_vedio.at(2)), QString());
        QVERIFY(!getLabReportOkFromJson("{\"Response\":{\"slab_report\":[{\"image\":[3]}]}}").ok());
        auto none = getLabReportOkFromJson("{\"Response\":{\"error_code\":\"0\",\"slab_report\":null}}");
        QVERIFY(none.ok());
        QVERIFY(none->Response->slab_report.isEmpty());
    }
};

// Q_OBJECT in a .cpp file needs the moc output included after the class, which the line below
// does.
ORVANE_TEST_MAIN(TestChecklistRules)
#include "tst_checklistrules.moc"

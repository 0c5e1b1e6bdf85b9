/*
 * Holds the lead form's rules as functions without shared state: codes to and from their labels,
 * duplicate checks, suggestion filters and the final check. The duplicate checks return a message,
 * or an empty string when there is nothing to report. checkLeadForm fills one message per failed
 * field, and passes() holds when all() finds none.
 */
#include "LeadFormRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvane::leads {

QString buyerTypeCode(const QString &ownerType)
{
    // The match is exact, and all other text, even empty, becomes "1".
    return ownerType == QLatin1String("End Buyer") ? QStringLiteral("0") : QStringLiteral("1");
}

QString fundingTypeCode(const QString &fundingType)
{
    if (fundingType == QLatin1String("Self Funding"))
        return QStringLiteral("0");
    // "1" is also the fallback for unknown text, matching "Bank Funding" in fundingTypeOf.
    return fundingType == QLatin1String("Sell to Asset") ? QStringLiteral("2") : QStringLiteral("1");
}

QString ownerTypeOf(const std::optional<QString> &code)
{
    // An empty optional equals no string, so a missing code reads as "Investor".
    return code == QStringLiteral("0") ? QStringLiteral("End Buyer") : QStringLiteral("Investor");
}

QString fundingTypeOf(const std::optional<QString> &code)
{
    if (code == QStringLiteral("0"))
        return QStringLiteral("Self Funding");
    return code == QStringLiteral("2") ? QStringLiteral("Sell to Asset") : QStringLiteral("Bank Funding");
}

QString lostReasonDuplicate(const QList<AreaRangeList> &list, const QString &entry)
{
    if (entry.isEmpty())
        return QString();
    // Entries without a name are skipped, and case is ignored on both sides.
    for (const AreaRangeList &e : list)
        if (e.name && e.name->toLower() == entry.toLower())
            return QStringLiteral("Entered Lost Reason has already exists.");
    return QString();
}

QString carpetAreaDuplicate(const QList<AreaRangeList> &list, const QString &entry)
{
    if (entry.isEmpty())
        return QString();
    // The unit is dropped from the stored name before comparing: "1200 Sqft" becomes "1200 ", then
    // "1200", and so matches an entry of "1200".
    for (const AreaRangeList &e : list)
        if (e.name && e.name->toLower().remove(QStringLiteral("sqft")).trimmed() == entry.toLower())
            return QStringLiteral("Entered Rera Area already exists.");
    return QString();
}

QString requirementDuplicate(const QStringList &list, const QString &entry)
{
    if (entry.isEmpty())
        return QString();
    for (const QString &e : list)
        if (e.toLower() == entry.toLower())
            return QStringLiteral("Entered Requirement has already exists.");
    return QString();
}

QString alternatePhoneText(const QList<AlternatePhone> &phones)
{
    QJsonArray out;
    // A phone without a number is written as null and not left out, so the array keeps one object
    // per phone. An empty list gives "[]".
    for (const AlternatePhone &p : phones)
        out.append(QJsonObject{{QStringLiteral("mobilenumber"), p.mobilenumber ? QJsonValue(*p.mobilenumber) : QJsonValue()}});
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

QList<AreaRangeList> citySuggestions(const QList<AreaRangeList> &locations, const QString &filter)
{
    if (filter.isEmpty())
        return locations;
    QList<AreaRangeList> out;
    // The filter is not empty here, so a location without a name can never match.
    for (const AreaRangeList &l : locations)
        if (l.name.value_or(QString()).toLower().contains(filter.toLower()))
            out.append(l);
    return out;
}

QList<RegionList> areaSuggestions(const QList<RegionList> &regions, const QString &cityFilter, const QString &text)
{
    if (cityFilter.isEmpty())
        return regions;
    QList<RegionList> out;
    // A missing name counts as empty text, so such a region stays only while text is empty.
    for (const RegionList &r : regions)
        if (r.name.value_or(QString()).toLower().contains(text.toLower()))
            out.append(r);
    return out;
}

// Also decides in checkLeadForm whether a lost reason is required.
bool stageAsksLostReason(const QString &stage) { return stage.toLower() == QLatin1String("not interested"); }

bool LeadFormMessages::passes() const { return all().isEmpty(); }

QStringList LeadFormMessages::all() const
{
    QStringList out;
    // This order is the order of the messages. A new message field has to be added here, or
    // passes() will ignore it.
    for (const QString *m : {&fullName, &phone, &requirement, &flat, &budget, &source, &lostReason, &interest, &remark, &notify})
        if (!m->isEmpty())
            out << *m;
    return out;
}

LeadFormMessages checkLeadForm(const LeadFormTexts &t)
{
    LeadFormMessages m;
    if (t.fullName.isEmpty())
        m.fullName = QStringLiteral("(Full Name Cannot Be Empty)");
    if (t.phone.isEmpty())
        m.phone = QStringLiteral("(Phone No Cannot Be Empty)");
    else if (t.phone.size() != 10)
        m.phone = QStringLiteral("(Enter Valid Phone Number)");
    // Either of the two is enough. Only when both are empty does the check fail, and then both
    // fields get a message.
    if (t.requirement.isEmpty() && t.flat.isEmpty()) {
        m.requirement = QStringLiteral("(Requirement Address Cannot Be Empty)");
        m.flat = QStringLiteral("(Flat Cannot Be Empty)");
    }
    if (t.budget.isEmpty())
        m.budget = QStringLiteral("(Budget Cannot Be Empty)");
    if (t.source.isEmpty())
        m.source = QStringLiteral("(Source Cannot Be Empty)");
    if (stageAsksLostReason(t.stage) && t.lostReason.isEmpty())
        m.lostReason = QStringLiteral("(Lost Reason Cannot Be Empty)");
    if (t.interest.isEmpty())
        m.interest = QStringLiteral("(Interest Cannot Be Empty)");
    // Remark and notify are required in add mode only, and notify only while notifyOn is set.
    if (t.addMode && t.remark.isEmpty())
        m.remark = QStringLiteral("(Remark Cannot Be Empty)");
    if (t.addMode && t.notifyOn && t.notify.isEmpty())
        m.notify = QStringLiteral("(Notify Cannot Be Empty)");
    return m;
}

} // namespace orvane::leads

#pragma once

// The lead form's rules, each in one place: the owner and funding codes, the
// duplicate checks of custom values, the alternate phones as sent, the city
// and residential-area suggestions, and the checks SAVE runs.

#include "LeadFormRecords.h"
#include "SalesLeadRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvane::leads {

// "End Buyer" -> "0", anything else "1".
QString buyerTypeCode(const QString &ownerType);
// "Self Funding" -> "0", "Sell to Asset" -> "2", anything else "1".
QString fundingTypeCode(const QString &fundingType);
// The texts an edited lead's codes stand for (missing: "Investor", "Bank Funding").
QString ownerTypeOf(const std::optional<QString> &code);
QString fundingTypeOf(const std::optional<QString> &code);

// Duplicate checks of a custom value: the message, or "" when the text may be added.
QString lostReasonDuplicate(const QList<AreaRangeList> &list, const QString &entry);
QString carpetAreaDuplicate(const QList<AreaRangeList> &list, const QString &entry);
QString requirementDuplicate(const QStringList &list, const QString &entry);

// [{"mobilenumber":"98..."},{"mobilenumber":null}]: an entry never typed into is null.
QString alternatePhoneText(const QList<AlternatePhone> &phones);

// The locations whose name contains `filter` (any case); all for an empty filter.
QList<AreaRangeList> citySuggestions(const QList<AreaRangeList> &locations, const QString &filter);
// The regions whose name contains `text` (any case); all while the city filter is empty.
QList<RegionList> areaSuggestions(const QList<RegionList> &regions, const QString &cityFilter, const QString &text);

// Whether a lead stage's text asks for a lost reason ("not interested" in any case).
bool stageAsksLostReason(const QString &stage);

// What SAVE checks, and the message each failed rule shows under its field.
struct LeadFormTexts {
    QString fullName;
    QString phone;
    QString requirement; // "Select BHK"
    QString flat;        // "Select Flat"
    QString budget;
    QString source;
    QString stage;
    QString lostReason;
    QString interest;
    QString remark;
    QString notify;
    bool addMode = true;
    bool notifyOn = false;
};

struct LeadFormMessages {
    QString fullName, phone, requirement, flat, budget, source, lostReason, interest, remark, notify;
    bool passes() const;
    QStringList all() const; // the messages shown, in screen order
};

LeadFormMessages checkLeadForm(const LeadFormTexts &t);

} // namespace orvane::leads

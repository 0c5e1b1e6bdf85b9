/*
 * Works out what the legal screens show from the raw text in the records. Status text goes through
 * one parser, legalStatusCode, and both label and colour build on its number, so they agree on
 * what a code means. The remaining functions each turn a record or a size into one display
 * decision. No function changes its caller's data.
 */
#include "modules/legal/LegalRules.h"

#include "ui/DocumentOpener.h"
#include "ui/Theme.h"

#include <algorithm>

namespace orvane::legal {

namespace {
// The position is the status code, so reordering or inserting a label changes what every stored
// code shows. Built on first use and shared after that.
const QStringList &legalLabels()
{
    static const QStringList labels{QStringLiteral("Pending"), QStringLiteral("In Process"), QStringLiteral("Applied"),
                                    QStringLiteral("Issued")};
    return labels;
}
} // namespace

// Spaces around the number are ignored: " 2 " gives 2. Empty text is not the same as absent: ""
// fails to parse and gives -1, while no value gives 0.
int legalStatusCode(const std::optional<QString> &status)
{
    if (!status)
        return 0;
    bool ok = false;
    const int code = status->trimmed().toInt(&ok);
    return ok ? code : -1;
}

QString legalStatusLabel(const QString &code)
{
    const int c = legalStatusCode(code);
    if (c >= 0 && c < legalLabels().size())
        return legalLabels().at(c);
    // "4" gets an empty label, while "7" or "Closed" comes back unchanged. The range test above
    // keeps -1 from being used as an index.
    return c == 4 ? QString() : code;
}

QColor legalStatusColour(const QString &code)
{
    switch (legalStatusCode(code)) {
    case 1:
    case 2:
        return ui::Theme::color(ui::Role::Pending);
    case 3:
    case 4:
        return ui::Theme::color(ui::Role::LegalApproved);
    // Covers 0, numbers above 4 and the -1 of unreadable text.
    default:
        return ui::Theme::color(ui::Role::FaintInk);
    }
}

QStringList legalStatusChoices() { return legalLabels(); }

NotifyChip notifyChipOf(const LegalDetail &d)
{
    const QString date = d.exp_date.value_or(QString());
    if (date.isEmpty())
        return {QStringLiteral("Set Notify Date"), false};
    // Compares the optional itself, so an absent is_expring also differs from "0" and the chip is
    // red. The date is shown as sent.
    return {QStringLiteral("Notify On - ") + date, d.is_expring != QStringLiteral("0")};
}

QList<LegalDetail> flaggedLegalFirst(QList<LegalDetail> items)
{
    // The stable form matters: A, B*, C, D* with * flagged becomes B*, D*, A, C. A plain partition
    // could shuffle items inside each group.
    std::stable_partition(items.begin(), items.end(), [](const LegalDetail &d) { return d.flagged(); });
    return items;
}

QString selectTypeField(const std::optional<MainCategoryList> &selected)
{
    if (!selected)
        return QStringLiteral("0");
    return selected->id.value_or(QString());
}

PlanKind planKindOf(const std::optional<QString> &imageName)
{
    const QString name = imageName.value_or(QString());
    // A name without a dot has no extension, so a file called just "pdf" stays a picture.
    if (!name.contains(QLatin1Char('.')))
        return PlanKind::Picture;
    const QString ext = ui::DocumentOpener::extensionOf(name);
    if (ext == QLatin1String("pdf"))
        return PlanKind::Pdf;
    if (ext == QLatin1String("mp4"))
        return PlanKind::Video;
    return PlanKind::Picture;
}

// Integer division drops the rest: 539 gives 2 and 540 gives 3. A width under 180 would give 0,
// hence the minimum of 1.
int planColumns(int width) { return qMax(1, width / 180); }

} // namespace orvane::legal

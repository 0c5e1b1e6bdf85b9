/*
 * The display rules of the chat, as free functions over plain values. Apart from the theme's
 * colours they read nothing outside their arguments: the day and the user's own number are passed
 * in, so a result can be checked without a screen. The list tile, the header and the message views
 * format through them, while ChatUI runs mergeHistory each time a history answer arrives, to join
 * it with what is already on show.
 */
#include "modules/chat/ChatRules.h"
#include "ui/Theme.h"

#include <QSet>
#include <algorithm>
#include <QStringList>

namespace orvane::chat {



Avatar avatarFor(const QString &name)
{
    if (name.isEmpty())
        return {QStringLiteral("?"), ui::Theme::color(ui::Role::ChatAccent)};
    static const ui::Role palette[6] = {ui::Role::ChatAccent, ui::Role::ChatAvatarBlue, ui::Role::ChatAvatarGreen,
                                         ui::Role::ChatAvatarOrange, ui::Role::ChatAvatarPurple, ui::Role::ChatAvatarTeal};
    const QChar first = name.at(0);
    // The unit is taken before upper-casing, so "A" (65) gives 65 % 6 = 5, the last entry, while
    // "a" (97) gives 1. The divisor must stay equal to the palette's length.
    return {QString(first).toUpper(), ui::Theme::color(palette[first.unicode() % 6])};
}

QString fmtTime(const QDateTime &t)
{
    const int h = t.time().hour();
    // Hours 0 and 12 both leave 0 after the modulo and are written as 12; 13 becomes 1.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QString::number(h12) + QLatin1Char(':') + QStringLiteral("%1").arg(t.time().minute(), 2, 10, QLatin1Char('0'))
           + (h < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString fmtSidebarTime(const std::optional<QDateTime> &t, const QDate &today)
{
    if (!t || !t->isValid())
        return QString();
    if (t->date() == today)
        return fmtTime(*t);
    return QStringLiteral("%1-%2").arg(t->date().day(), 2, 10, QLatin1Char('0')).arg(t->date().month(), 2, 10, QLatin1Char('0'));
}

QString fmtDateSeparator(const QDateTime &t)
{
    static const char *days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    const int d = t.date().dayOfWeek(); // 1 = Monday
    // An invalid date has day 0, which the bound lifts to 1, so the index stays within 0 to 6.
    return QString::fromLatin1(days[qBound(1, d, 7) - 1]) + QLatin1Char(' ') + fmtTime(t);
}

bool shouldShowDateSep(const QDateTime *previous, const QDateTime &current)
{
    if (!previous)
        return true;
    // 1859 seconds make 30 minutes and no separator; 1860 make 31 and one.
    const qint64 minutes = previous->secsTo(current) / 60; // whole minutes, the rest dropped
    return minutes > 30;
}

bool isImageAttachment(const std::optional<QString> &type, const std::optional<QString> &name)
{
    if (type && type->startsWith(QLatin1String("image/")))
        return true;
    if (!name)
        return false;
    const qsizetype dot = name->lastIndexOf(QLatin1Char('.'));
    const QString ext = (dot < 0 ? *name : name->mid(dot + 1)).toLower();
    static const QStringList images{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                                    QStringLiteral("webp")};
    return images.contains(ext);
}

QList<ServerMessage> mergeHistory(const QList<ServerMessage> &history, const QList<ServerMessage> &shown, const QString &ownMobile)
{
    QSet<QString> inHistory;
    for (const ServerMessage &m : history)
        inHistory.insert(m.id);
    QSet<QString> shownIds;
    for (const ServerMessage &m : shown)
        shownIds.insert(m.id);
    // The history's messages this screen has not shown: the only ones that can
    // be the server's copy of a message sent from here.
    QList<int> unclaimed;
    for (int i = 0; i < history.size(); ++i)
        if (!shownIds.contains(history.at(i).id))
            unclaimed.append(i);
    QList<ServerMessage> out = history;
    for (const ServerMessage &m : shown) {
        if (inHistory.contains(m.id))
            continue;
        if (!ownMobile.isEmpty() && m.senderId == ownMobile) {
            const auto copy = std::find_if(unclaimed.begin(), unclaimed.end(), [&](int i) {
                const ServerMessage &h = history.at(i);
                return h.senderId == m.senderId && h.content == m.content && h.fileUrl.value_or(QString()) == m.fileUrl.value_or(QString())
                       && h.replyToId.value_or(QString()) == m.replyToId.value_or(QString())
                       && (!h.timestamp.isValid() || !m.timestamp.isValid() || h.timestamp.secsTo(m.timestamp) <= 120);
            });
            // A claimed copy leaves the list, so one history message stands for one sent message
            // only: two equal "ok" texts sent in a row need two copies in the history, or the
            // second stays as its own bubble.
            if (copy != unclaimed.end()) {
                unclaimed.erase(copy);
                continue;
            }
        }
        out.append(m);
    }
    return out;
}

} // namespace orvane::chat

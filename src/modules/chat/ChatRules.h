#pragma once

// The chat's display rules: avatar initial and colour, times of day, tile
// times, time separators and which attachments show as pictures.

#include "modules/chat/ChatRecords.h"

#include <QColor>
#include <QList>
#include <QDateTime>
#include <QString>
#include <optional>

namespace orvane::chat {

struct Avatar {
    QString initial;
    QColor color;
};
// "?" on the accent for an empty name; else the first UTF-16 unit upper-cased
// on palette[unit % 6] of #6264A7, #0078D4, #107C41, #D83B01, #8764B8, #038387.
Avatar avatarFor(const QString &name);

// "h:mm AM" on a 12-hour clock (00:30 -> 12:30 AM, 13:07 -> 1:07 PM), read as held.
QString fmtTime(const QDateTime &t);
// Empty without a time; today's time as fmtTime; any other day "dd-MM".
QString fmtSidebarTime(const std::optional<QDateTime> &t, const QDate &today);
// "Tuesday 4:05 PM".
QString fmtDateSeparator(const QDateTime &t);
// A separator precedes a message when it is the first, or when it came more
// than 30 whole minutes after the one before (a negative gap: none).
bool shouldShowDateSep(const QDateTime *previous, const QDateTime &current);
// A picture when the type starts with "image/"; else, with a name, by its
// extension (jpg, jpeg, png, gif, webp), ignoring case; without a name, not.
bool isImageAttachment(const std::optional<QString> &type, const std::optional<QString> &name);

// A conversation's history from the server merged with the messages shown:
// the history in its order, then every shown message it does not hold (a live
// message that arrived while it loaded, one sent from here) in its shown order.
// A message is the same by its id. A message sent from here carries a local id
// until the server's copy comes in the history: the copy, by the same sender
// with the same text, file and reply, among the history's messages not shown
// yet and not older than two minutes before it, takes its place.
QList<ServerMessage> mergeHistory(const QList<ServerMessage> &history, const QList<ServerMessage> &shown, const QString &ownMobile);

} // namespace orvane::chat

#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace orvane::ui {

// The open-file dialog, non-blocking. Tests queue the next answers instead of a person.
class FilePicker {
public:
    using Done = std::function<void(const QStringList &paths)>;
    static void pick(QWidget *parent, const QString &caption, const QString &filter, bool multiple, Done done);
    // Tests: the next pick() answers with these paths (empty list = cancelled).
    static void queueAnswer(const QStringList &paths);
    static void clearAnswers();
};

// Every server-supplied address reaches the desktop through here: only http and
// https pass, anything else is refused and logged. Returns whether it was opened.
class SystemOpener {
public:
    static bool open(const QUrl &url);
    static bool isAllowed(const QUrl &url);
    // An e-mail address as a "mailto:" link for the desktop's mail program.
    // Only a plain address (name@domain.tld, nothing else: no blanks, no
    // second address, no subject or other header) is accepted; anything else
    // is refused and logged. Returns whether it was opened.
    static bool openMail(const QString &address);
    // The link openMail() would open; empty when the address is refused.
    static QUrl mailUrl(const QString &address);
    // Tests: receive the addresses instead of the desktop.
    static void setHandler(std::function<bool(const QUrl &)> handler);
};

} // namespace orvane::ui

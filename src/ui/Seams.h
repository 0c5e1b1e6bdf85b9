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
// https pass, anything else is refused and logged. When an address is refused,
// or the desktop cannot open it (no program set up for it, perhaps known only
// later), a message over the page on top says it could not be opened, with
// the address; nothing else changes. Returns whether it was handed over.
class SystemOpener {
public:
    static bool open(const QUrl &url);
    // As open(), but an address that does not open (refused, or the desktop
    // says later it could not) calls `notOpened` instead of the alert, for a
    // page that says so in its own way.
    static bool open(const QUrl &url, std::function<void()> notOpened);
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

    // The desktop's own opener (start-up installs it; without one Qt's
    // opener is used): hands `url` over and calls `failed`, perhaps later,
    // when the desktop could not open it.
    using Launcher = std::function<void(const QUrl &url, std::function<void(const QString &why)> failed)>;
    static void setLauncher(Launcher launcher);

    // The message for an address that did not open.
    static QString failureText(const QUrl &url);
    // Says it over the page on top.
    static void tellNotOpened(const QUrl &url);
};

} // namespace orvane::ui

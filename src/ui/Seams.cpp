#include "ui/Seams.h"

#include "ui/Alerts.h"
#include "ui/Navigator.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

Q_LOGGING_CATEGORY(lcUi, "orvane.ui")

namespace orvane::ui {

static QList<QStringList> &pickerAnswers()
{
    static QList<QStringList> answers;
    return answers;
}

void FilePicker::queueAnswer(const QStringList &paths) { pickerAnswers().append(paths); }
void FilePicker::clearAnswers() { pickerAnswers().clear(); }

void FilePicker::pick(QWidget *parent, const QString &caption, const QString &filter, bool multiple, Done done)
{
    if (!pickerAnswers().isEmpty()) {
        const QStringList answer = pickerAnswers().takeFirst();
        QPointer<QWidget> guard(parent);
        const bool hadParent = parent != nullptr;
        QTimer::singleShot(0, parent ? static_cast<QObject *>(parent) : qApp, [guard, hadParent, done, answer] {
            if ((!hadParent || guard) && done)
                done(answer);
        });
        return;
    }
    auto *dialog = new QFileDialog(parent, caption, QString(), filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // The answer goes to the parent while it lives (to the dialog itself when
    // there is no parent: a null context would drop the connection).
    QObject *context = parent ? static_cast<QObject *>(parent) : dialog;
    QObject::connect(dialog, &QFileDialog::filesSelected, context, [done](const QStringList &files) {
        if (done)
            done(files);
    });
    QObject::connect(dialog, &QFileDialog::rejected, context, [done] {
        if (done)
            done({});
    });
    dialog->open();
}

static std::function<bool(const QUrl &)> &openerHandler()
{
    static std::function<bool(const QUrl &)> h;
    return h;
}

static SystemOpener::Launcher &desktopLauncher()
{
    static SystemOpener::Launcher l;
    return l;
}

void SystemOpener::setHandler(std::function<bool(const QUrl &)> handler) { openerHandler() = std::move(handler); }
void SystemOpener::setLauncher(Launcher launcher) { desktopLauncher() = std::move(launcher); }

QString SystemOpener::failureText(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("No mail program could be opened for:\n") + url.path();
    return QStringLiteral("The file could not be opened:\n") + url.toDisplayString();
}

void SystemOpener::tellNotOpened(const QUrl &url)
{
    // Said over the page on top: the person who asked is looking at it.
    qCWarning(lcUi) << "Could not launch";
    if (QWidget *page = Navigator::instance().current())
        MessageAlert::show(page, failureText(url));
}

// Hands the address over (a test's handler, the desktop's launcher, or Qt's
// own opener) and calls `notOpened` when it did not open.
static bool handOver(const QUrl &url, std::function<void()> notOpened)
{
    if (openerHandler()) {
        if (openerHandler()(url))
            return true;
    } else if (desktopLauncher()) {
        // The launcher says later when the desktop could not open it.
        desktopLauncher()(url, [notOpened](const QString &why) {
            qCWarning(lcUi).noquote() << "the desktop could not open an address:" << why;
            notOpened();
        });
        return true;
    } else if (QDesktopServices::openUrl(url)) {
        return true;
    }
    notOpened();
    return false;
}

static bool handOver(const QUrl &url)
{
    return handOver(url, [url] { SystemOpener::tellNotOpened(url); });
}

bool SystemOpener::isAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool SystemOpener::open(const QUrl &url)
{
    if (!isAllowed(url)) {
        qCWarning(lcUi).noquote() << "refused to open an address that is not http(s):" << url.scheme();
        tellNotOpened(url);
        return false;
    }
    return handOver(url);
}

bool SystemOpener::open(const QUrl &url, std::function<void()> notOpened)
{
    if (!isAllowed(url)) {
        qCWarning(lcUi).noquote() << "refused to open an address that is not http(s):" << url.scheme();
        notOpened();
        return false;
    }
    return handOver(url, std::move(notOpened));
}

QUrl SystemOpener::mailUrl(const QString &address)
{
    // Letters, digits and the usual marks before the "@"; a dotted domain
    // after it. Whatever could add a recipient, a header or a command
    // ("?", "&", ",", ";", blanks, quotes, angle brackets) is not accepted.
    static const QRegularExpression plain(QStringLiteral(
        "^[A-Za-z0-9._+\\-]+@[A-Za-z0-9](?:[A-Za-z0-9\\-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9\\-]*[A-Za-z0-9])?)*\\.[A-Za-z]{2,}$"));
    const QString trimmed = address.trimmed();
    if (trimmed.size() > 254 || !plain.match(trimmed).hasMatch())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(trimmed);
    return url;
}

bool SystemOpener::openMail(const QString &address)
{
    const QUrl url = mailUrl(address);
    if (url.isEmpty()) {
        qCWarning(lcUi) << "refused to open a mail link for text that is not a plain e-mail address";
        return false;
    }
    return handOver(url);
}

} // namespace orvane::ui

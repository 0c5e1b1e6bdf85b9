/*
 * Fetches one PDF into a fixed file and reports its path, or nullopt on failure. The running
 * download is represented by a ticket object owned by the calling widget; g_ticket and g_busy are
 * released together, either by finish() or by the ticket's destruction. The checks run in order:
 * address, status and PDF header, folder, then the write. The file name is constant, so the next
 * successful download replaces the file.
 */
#include "modules/legal/LinkPdfDownload.h"

#include "modules/legal/LegalLog.h"
#include "net/NetworkHandler.h"
#include "ui/CustomLoading.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <memory>

namespace orvane::legal {

namespace {
bool g_busy = false;
const QObject *g_ticket = nullptr; // the download in flight
qint64 g_maxBytes = NetworkHandler::defaultMaxGetBytes;
QTemporaryDir *g_folder = nullptr;

void failed()
{
    qCWarning(lcLegal) << "Failed to download PDF";
}
} // namespace

QString LinkPdfDownload::folder()
{
    if (!g_folder) {
        // Made with owner-only permissions; removed with everything in it at exit.
        g_folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/orvane-documents-XXXXXX"));
        qAddPostRoutine([] {
            delete g_folder;
            g_folder = nullptr;
        });
    }
    return g_folder->isValid() ? g_folder->path() : QString();
}

bool LinkPdfDownload::busy() { return g_busy; }
void LinkPdfDownload::setMaxBytes(qint64 bytes) { g_maxBytes = bytes; }
qint64 LinkPdfDownload::maxBytes() { return g_maxBytes; }

bool LinkPdfDownload::start(QWidget *context, const QString &address, Done done)
{
    if (g_busy)
        return false;
    const QUrl url(address.trimmed());
    // Refused before the busy flag is taken. The return value is still true, because done gets its
    // answer, here even before start() returns.
    if (!NetworkHandler::isFetchableAddress(url)) {
        failed();
        if (done)
            done(std::nullopt);
        return true;
    }
    g_busy = true;
    // The download belongs to the screen: when it closes, the answer is dropped
    // and the next download may start.
    auto *ticket = new QObject(context);
    g_ticket = ticket;
    QObject::connect(ticket, &QObject::destroyed, [ticket] {
        // finish() frees the ticket with deleteLater, and done may start another download before
        // that deletion runs. The comparison stops the old ticket from clearing the new download's
        // state.
        if (g_ticket == ticket) {
            g_ticket = nullptr;
            g_busy = false;
        }
    });
    auto loading = std::make_shared<ui::LoadingGuard>(context);
    auto finish = [done, ticket](const std::optional<QString> &file) {
        if (g_ticket == ticket) {
            g_ticket = nullptr;
            g_busy = false;
        }
        ticket->deleteLater();
        if (done)
            done(file);
    };
    apiNetworkHandler().get(
        url, ticket,
        [loading, finish](const HttpResponse &r) {
            loading->hide();
            if (r.status != 200 || !r.body.startsWith("%PDF-")) {
                failed();
                finish(std::nullopt);
                return;
            }
            const QString dir = folder();
            if (dir.isEmpty()) {
                failed();
                finish(std::nullopt);
                return;
            }
            const QString path = dir + QLatin1Char('/') + fileName();
            // QSaveFile writes to a temporary file and swaps it in at commit(), so a failed or
            // short write leaves the previous PDF whole.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(r.body) != r.body.size() || !file.commit()) {
                failed();
                finish(std::nullopt);
                return;
            }
            finish(path);
        },
        g_maxBytes);
    return true;
}

} // namespace orvane::legal

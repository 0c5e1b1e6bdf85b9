/*
 * Installs a package as a chain of callbacks on the event loop: install() lists the archive
 * through runTar(), checks the names, unpacks into m_staging, checks the tree and hands over to
 * placeFiles(), which swaps the files by rename. Success and failure alike end in finish(), which
 * removes the staging folder, clears m_busy and reports the result. One install runs at a time,
 * because m_staging, m_package and m_done hold the state of the current one between callbacks.
 * Nothing installed is touched until both checks have passed.
 */
#include "platform/UpdateEngineInstaller.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcUpdate)

namespace orvane::platform {

static constexpr int kTarTimeoutMs = 120000;

UpdateEngineInstaller::UpdateEngineInstaller(QString installDir, QString executableName, QObject *parent)
    : QObject(parent), m_installDir(std::move(installDir)), m_executable(std::move(executableName))
{
    // QDir::rename() does not replace an existing target, so placeFiles() has to move the
    // installed entry away first.
    m_rename = [](const QString &from, const QString &to) { return QDir().rename(from, to); };
}

QString UpdateEngineInstaller::workDirFor(const QString &installDir)
{
    return QDir(installDir).filePath(workDirName());
}

std::optional<QString> UpdateEngineInstaller::memberNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("the package has a member without a name");
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("the package has a member with an absolute path");
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(name).hasMatch())
        return QStringLiteral("the package has a member with a drive letter");
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &p : parts)
        if (p == QLatin1String(".."))
            return QStringLiteral("the package has a member outside its folder");
    // Parts that are "." are dropped first, so "./.orvane-update/x" is caught as well as
    // ".orvane-update/x". A member of that name would collide with the folder that holds staging
    // and backup during the swap. A bare "./" leaves no parts and is accepted.
    QStringList real;
    for (const QString &p : parts)
        if (p != QLatin1String("."))
            real << p;
    if (!real.isEmpty() && real.first() == workDirName())
        return QStringLiteral("the package has a member in the update work folder");
    return std::nullopt;
}

std::optional<QString> UpdateEngineInstaller::treeProblem(const QString &root)
{
    // Hidden and System make the walk include dot files, sockets, pipes and devices, which would
    // otherwise go unseen. Links are reported but not followed, so the walk stays inside root.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Tested before the type, since isFile() and isDir() look at a link's target and would
        // accept a link to a plain file.
        if (info.isSymLink())
            return QStringLiteral("the package contains a link");
        if (!info.isFile() && !info.isDir())
            return QStringLiteral("the package contains something that is not a file");
    }
    return std::nullopt;
}

void UpdateEngineInstaller::runTar(const QStringList &args,
                                   std::function<void(int, const QByteArray &, const QString &)> then)
{
    const QString tar = QStandardPaths::findExecutable(QStringLiteral("tar"));
    if (tar.isEmpty()) {
        QTimer::singleShot(0, this, [then] { then(-1, {}, QStringLiteral("the system tool tar is not available")); });
        return;
    }
    auto *proc = new QProcess(this);
    proc->setProgram(tar);
    proc->setArguments(args);
    proc->setProcessChannelMode(QProcess::SeparateChannels);
    auto *timer = new QTimer(proc);
    timer->setSingleShot(true);
    // Timeout, exit and start failure can each try to answer; the flag, shared by the copies of
    // the lambda, lets the first one through and drops the rest.
    auto answered = std::make_shared<bool>(false);
    auto answer = [proc, then, answered](int code, const QString &error) {
        if (*answered)
            return;
        *answered = true;
        const QByteArray out = proc->readAllStandardOutput();
        proc->deleteLater();
        then(code, out, error);
    };
    connect(timer, &QTimer::timeout, proc, [proc, answer] {
        proc->kill();
        answer(-1, QStringLiteral("unpacking the package took too long"));
    });
    connect(proc, &QProcess::finished, proc, [proc, answer](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) {
            const QString err = QString::fromLocal8Bit(proc->readAllStandardError()).trimmed().left(300);
            // A crash can come with exit code 0; it is turned into -1 because install() judges
            // success by the code alone. An exit code of 2 is passed on as 2.
            answer(code == 0 ? -1 : code, QStringLiteral("the package could not be unpacked") + (err.isEmpty() ? QString() : QStringLiteral(" (") + err + QLatin1Char(')')));
            return;
        }
        answer(0, {});
    });
    connect(proc, &QProcess::errorOccurred, proc, [answer](QProcess::ProcessError e) {
        // A process that failed to start emits no finished(), so it is answered here; after a
        // crash finished() still follows and does the answering.
        if (e == QProcess::FailedToStart)
            answer(-1, QStringLiteral("the system tool tar could not be started"));
    });
    timer->start(kTarTimeoutMs);
    proc->start();
}

void UpdateEngineInstaller::finish(const QString &error)
{
    // An empty path would mean the current folder to QDir, and its contents would be deleted.
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
    m_staging.clear();
    m_busy = false;
    // The state is reset and the callback taken out before it is called, so it may start another
    // install() at once without the new m_done being lost.
    Done done = std::move(m_done);
    m_done = nullptr;
    if (!error.isEmpty())
        qCWarning(lcUpdate).noquote() << "install failed:" << error;
    if (done)
        done(error);
}

void UpdateEngineInstaller::install(const QString &packagePath, Done done)
{
    if (m_busy) {
        QTimer::singleShot(0, this, [done] { if (done) done(QStringLiteral("an update is already being installed")); });
        return;
    }
    m_busy = true;
    m_done = std::move(done);
    m_package = packagePath;
    if (!QFileInfo(m_installDir).isDir()) {
        QTimer::singleShot(0, this, [this] { finish(QStringLiteral("the install folder does not exist")); });
        return;
    }
    // 1. List the members and refuse unsafe names before anything is written.
    runTar({QStringLiteral("-tzf"), m_package}, [this](int code, const QByteArray &out, const QString &error) {
        if (code != 0) {
            finish(error);
            return;
        }
        const QStringList names = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (names.isEmpty()) {
            finish(QStringLiteral("the package is empty"));
            return;
        }
        for (const QString &n : names) {
            if (auto problem = memberNameProblem(n)) {
                finish(*problem);
                return;
            }
        }
        // 2. Unpack into an empty staging folder beside the installed files.
        const QString work = workDirFor(m_installDir);
        // Time plus a random hex number gives a fresh name such as staging-1700000000000-1a2b3c4d.
        // Being under the install folder, its entries can normally be renamed into place without
        // copying.
        m_staging = QDir(work).filePath(QStringLiteral("staging-%1-%2")
                                            .arg(QDateTime::currentMSecsSinceEpoch())
                                            .arg(QRandomGenerator::global()->generate(), 0, 16));
        if (!QDir().mkpath(m_staging)) {
            m_staging.clear();
            finish(QStringLiteral("the install folder is not writable"));
            return;
        }
        // Even when run as root, the files then belong to the user who runs the update, not to the
        // owners recorded in the archive.
        runTar({QStringLiteral("-xzf"), m_package, QStringLiteral("-C"), m_staging, QStringLiteral("--no-same-owner")},
               [this](int code, const QByteArray &, const QString &error) {
                   if (code != 0) {
                       finish(error);
                       return;
                   }
                   if (auto problem = treeProblem(m_staging)) {
                       finish(*problem);
                       return;
                   }
                   const QFileInfo exe(QDir(m_staging).filePath(m_executable));
                   if (!exe.isFile() || exe.isSymLink()) {
                       finish(QStringLiteral("the package does not contain the program"));
                       return;
                   }
                   // Adds the execute bits to those already there: 0644 becomes 0755.
                   QFile::setPermissions(exe.filePath(), QFile::permissions(exe.filePath()) | QFileDevice::ExeOwner
                                                             | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther);
                   placeFiles(m_staging);
               });
    });
}

void UpdateEngineInstaller::placeFiles(const QString &staging)
{
    const QDir install(m_installDir);
    const QString backup = QDir(workDirFor(m_installDir)).filePath(QStringLiteral("backup-%1").arg(QDateTime::currentMSecsSinceEpoch()));
    if (!QDir().mkpath(backup)) {
        finish(QStringLiteral("the install folder is not writable"));
        return;
    }
    // Top-level names only: a folder such as "lib" is swapped whole, so installed files inside it
    // that the package lacks disappear, while top-level entries the package does not name stay
    // untouched.
    const QStringList entries = QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);

    struct Placed {
        QString target;
        QString saved; // empty: there was nothing installed under that name
    };
    QList<Placed> placed;
    QString failure;
    for (const QString &name : entries) {
        const QString target = install.filePath(name);
        const QString saved = QDir(backup).filePath(name);
        // exists() follows links and is false for a dangling one, which still occupies the name;
        // isSymLink() catches that case.
        const bool existed = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
        if (existed && !m_rename(target, saved)) {
            failure = QStringLiteral("could not move the installed file %1 aside").arg(name);
            break;
        }
        if (!m_rename(QDir(staging).filePath(name), target)) {
            // This entry is not in the placed list yet, so its old copy is put back here and not
            // by the rollback loop.
            if (existed && !m_rename(saved, target))
                qCCritical(lcUpdate).noquote() << "could not put back" << name;
            failure = QStringLiteral("could not put the new file %1 in place").arg(name);
            break;
        }
        placed.append({target, existed ? saved : QString()});
    }

    if (!failure.isEmpty()) {
        // Put the old program back, newest change first.
        for (qsizetype i = placed.size() - 1; i >= 0; --i) {
            const Placed &p = placed[i];
            const QFileInfo info(p.target);
            // With "lib" placed and "orvane" failing, the new "lib" is deleted here to free the
            // name for the saved one. A link to a folder goes to remove(), which deletes the link
            // and not what it points to.
            if (info.isDir() && !info.isSymLink())
                QDir(p.target).removeRecursively();
            else
                QFile::remove(p.target);
            if (!p.saved.isEmpty() && !m_rename(p.saved, p.target))
                qCCritical(lcUpdate).noquote() << "could not restore" << QFileInfo(p.target).fileName();
        }
        QDir(backup).removeRecursively();
        finish(failure);
        return;
    }
    // Everything is in place: the old copies can go (a running executable on
    // some systems cannot be removed yet; a later start removes it).
    QDir(backup).removeRecursively();
    qCInfo(lcUpdate) << "installed" << entries.size() << "entries";
    finish({});
}

} // namespace orvane::platform

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QProcess;

namespace orvane::platform {

// Puts the files of a verified release package into the install folder.
//
// The package is a gzip-compressed tar archive whose members are paths relative
// to the install folder ("orvane", "lib/libx.so"). It is listed first and refused
// when a member name is absolute, has a drive letter or a backslash, or climbs
// out with "..". It is unpacked with the system "tar" (started with an argument
// list, never through a shell) into a staging folder beside the installed files,
// and refused when the unpacked tree holds a link or anything but plain files
// and folders, or lacks the program's executable.
//
// Each top-level entry then goes into place by rename: the installed entry is
// first renamed into a backup folder, then the new one is renamed into place.
// When a rename fails, every entry already replaced is put back from the backup,
// so the old program stays whole. The backup is removed once all entries are in
// place (what cannot be removed yet, such as a running executable on Windows, is
// removed at a later start).
class UpdateEngineInstaller : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const QString &error)>; // empty error: installed
    using Rename = std::function<bool(const QString &from, const QString &to)>;

    UpdateEngineInstaller(QString installDir, QString executableName, QObject *parent = nullptr);

    // Installs the package; `done` is called once, later, on the event loop.
    void install(const QString &packagePath, Done done);

    // Replaces the rename step (tests make it fail on purpose).
    void setRename(Rename rename) { m_rename = std::move(rename); }

    QString installDir() const { return m_installDir; }
    QString executableName() const { return m_executable; }

    // <install folder>/.orvane-update: downloads, staging and backups live here.
    static QString workDirFor(const QString &installDir);
    static QString workDirName() { return QStringLiteral(".orvane-update"); }
    // Why an archive member name is refused; nothing when it is acceptable.
    static std::optional<QString> memberNameProblem(const QString &name);
    // Why an unpacked tree is refused; nothing when it is acceptable.
    static std::optional<QString> treeProblem(const QString &root);

private:
    void runTar(const QStringList &args, std::function<void(int exitCode, const QByteArray &out, const QString &error)> then);
    void finish(const QString &error);
    void placeFiles(const QString &staging);

    QString m_installDir;
    QString m_executable;
    Rename m_rename;
    Done m_done;
    QString m_package;
    QString m_staging;
    bool m_busy = false;
};

} // namespace orvane::platform

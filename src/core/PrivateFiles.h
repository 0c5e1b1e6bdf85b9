#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

// Files the client writes belong to its user alone: folders 0700, files 0600.
namespace PrivateFiles {

// Makes `path` (with any missing parent) and leaves it a folder only its owner
// may open (0700), also when it was there before with wider rights. False when
// it cannot be made.
bool makeFolder(const QString &path);

// Writes `bytes` to `path` atomically (QSaveFile): the file is 0600 from its
// first byte on, before it appears under its name, and a crash never leaves
// half a file. False (with the reason in `error`) when it cannot be written.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace PrivateFiles
} // namespace orvane

#pragma once

// A vault link document: the server gives an address, the client fetches the
// PDF behind it into a file of its own and shows that. Safe form: only plain
// http and https addresses are asked for (NetworkHandler::get), only status
// 200 counts, the answer must be a PDF ("%PDF-") of at most 50 MiB, and the
// file is always "teams_file.pdf" inside the client's own owner-only folder
// under the temporary directory, removed when the program ends: nothing the
// server sends decides a path. One download at a time, under the loading
// dialog; a failure opens nothing and shows nothing ("Failed to download PDF"
// goes to the log).

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace orvane::legal {

class LinkPdfDownload {
public:
    using Done = std::function<void(const std::optional<QString> &file)>;

    // False (and `done` is not called) while another download runs.
    static bool start(QWidget *context, const QString &address, Done done);
    static bool busy();
    // The client's folder of downloaded documents (made on first use).
    static QString folder();
    static QString fileName() { return QStringLiteral("teams_file.pdf"); }
    // Tests: a smaller cap than the 50 MiB.
    static void setMaxBytes(qint64 bytes);
    static qint64 maxBytes();
};

} // namespace orvane::legal

#pragma once

// The content type the backend expects on an uploaded file's part: the type
// text "application/pdf" with the file's extension, in lower case, as its
// subtype, whatever the file really is ("site.PNG" -> "application/pdf/png",
// "report.pdf" -> "application/pdf/pdf"). The extension is the text after the
// last "." of the file's name (not of its folders); a name without one gives
// "application/pdf/". The server relies on this form, so it is kept as is.
//
// Used by every upload that sends this convention: slab issues, checklist
// attachments, DPR documents, task completions and extensions.

#include <QString>

namespace orvane {

QString uploadContentType(const QString &fileNameOrPath);

} // namespace orvane

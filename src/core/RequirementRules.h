#pragma once

// The rules of requirement rows that both purchase-order editors apply (the
// request form and the order details of account management), over plain
// values: rows are any records with the server's `grade_type_name` and
// `description` texts, requirement types are their names.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {

// Whether two rows have the same type name and the same description (exact text).
template <class Row>
bool hasDuplicateDescription(const QList<Row> &rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (qsizetype j = i + 1; j < rows.size(); ++j)
            if (rows.at(i).grade_type_name == rows.at(j).grade_type_name
                && rows.at(i).description == rows.at(j).description)
                return true;
    return false;
}

// Why a typed custom requirement type cannot be added: empty, or the name of
// a type already offered (ignoring case). Nothing when it can.
std::optional<QString> customTypeProblem(const QStringList &typeNames, const QString &text);

} // namespace orvane

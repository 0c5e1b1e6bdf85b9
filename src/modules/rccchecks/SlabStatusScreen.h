/*
 * Declares a widget page that takes the status report of one check or shows the stored one, with
 * its texts, operations and fields supplied by a StatusVariant. One constructor takes any variant,
 * the other the same slab values as slabStatusVariant(). What the user has entered (files, option,
 * comment text) is held in plain members beside the widget pointers, and the stored reports are
 * kept apart from it in m_report.
 */
#pragma once

#include "ReportRecords.h"
#include "StatusVariant.h"
#include "core/FormFields.h"
#include "modules/rcc/SlabRecords.h"
#include "ui/RequestRoad.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::rccchecks {

StatusVariant slabStatusVariant(const QString &projectName, const std::optional<QString> &slabNo,
                                const rcc::SlabCheck &slabCheck, const QString &slabId, bool reportSubmitted);

// The status report of one check: up to four photographs or videos, a rating
// or a comment, sent once; afterwards what the backend stored.
class SlabStatusScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QStringList kOptions = {QStringLiteral("Ok Work"), QStringLiteral("Ideal Work"),
                                                QStringLiteral("Perfect Work"), QStringLiteral("Add Comments")};
    static constexpr int kMaxFiles = 4;

    SlabStatusScreen(const QString &towerId, const QString &projectName, const std::optional<QString> &slabNo,
                     const rcc::SlabCheck &slabCheck, const QString &slabId, bool reportSubmitted,
                     QWidget *parent = nullptr);
    // Takes the variant by value, so the page owns its settings and the caller's copy may go away.
    explicit SlabStatusScreen(StatusVariant variant, QWidget *parent = nullptr);

    // The reference points into the page and must not be kept longer than the page lives.
    const StatusVariant &variant() const { return m_variant; }
    // View mode: a report is stored.
    bool reportSubmitted() const { return m_submitted; }
    // The stored reports of the last accepted answer (none before it).
    const std::optional<QList<StatusReport>> &report() const { return m_report; }
    QStringList pickedFiles() const { return m_files; }
    // Empty while no option is chosen, so index 0 stays distinct from "none".
    std::optional<int> chosenOption() const { return m_option; }
    QPlainTextEdit *commentField() const { return m_comment; }
    // value() gives nullptr for an index outside the list, for example any index while no option
    // buttons exist.
    QPushButton *optionButton(int index) const { return m_optionButtons.value(index); }
    QPushButton *addFileButton() const { return m_addFile; }

    // `finished` runs once the answer (or a failure) is in.
    void getLabReport(std::function<void()> finished = {});
    void setSlabReport();

private:
    void build();
    void rebuild();
    void buildReadOnly(QVBoxLayout *lay, QWidget *host);
    void buildEntry(QVBoxLayout *lay, QWidget *host);
    void pickFile();
    void chooseOption(int index);
    void submitPressed();
    void close();

    StatusVariant m_variant;
    bool m_submitted = false;
    bool m_sending = false;

    std::optional<QList<StatusReport>> m_report;
    QStringList m_images;
    QStringList m_videos;
    QStringList m_files;
    std::optional<int> m_option;
    QString m_commentText;

    ui::TitleBar *m_title = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QWidget *m_bar = nullptr;
    QPushButton *m_submit = nullptr;
    // Null until a comment field is set, so users of commentField() have to test it.
    QPlainTextEdit *m_comment = nullptr;
    QList<QPushButton *> m_optionButtons;
    QPushButton *m_addFile = nullptr;
};

} // namespace orvane::rccchecks

#pragma once

#include "ReportRecords.h"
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

// One stored status report as the page shows it.
struct StatusReport {
    std::optional<QString> est_complet_date;
    std::optional<QString> submit_date;
    std::optional<QString> review;
    QStringList images; // file names in the variant's media folder
    QStringList videos;
};

// What makes one status page: its texts, operations, fields and folder. The
// slab stage check (slabStatusVariant) and the masonry check item are presets.
struct StatusVariant {
    QString objectName = QStringLiteral("SlabStatusScreen");
    QString title;  // the app bar
    QString itemNo; // the number shown above the band
    QString band = QStringLiteral("SLAB STATUS");
    QString imagesHeading = QStringLiteral("Slab Images");
    QString reviewHeading = QStringLiteral("Slab Review/Comments");
    QString getOperation = QStringLiteral("ws-get-slab-report-ok");
    QString setOperation = QStringLiteral("ws-set-slab-report-ok");
    FormFields getFields; // sent after user_id
    FormFields setFields; // sent after user_id, before message and reason
    // The slab report sends the comment as its reason too; the masonry one "".
    bool reasonIsComment = true;
    QString mediaFolder = QStringLiteral("images/slabreport");
    // The slab list knows whether a report exists (report_submitted): the page
    // starts in view mode and only then asks for it. Otherwise the page asks at
    // once and shows the view mode while the stored report list is not empty.
    bool modeFromReports = false;
    bool viewModeAtStart = false;
    // After a stored report: close the page once the report has been asked for
    // again, then say so over the page beneath (the masonry check item), instead
    // of saying so on the page and closing it from the message's button.
    bool closeBeforeSuccessMessage = false;
    // Reads a 200/201 answer into the stored reports (reportReader<P>()).
    using Reader = std::function<ui::RequestRoad::Interpreter(std::function<void(const QList<StatusReport> &)>)>;
    Reader reader;
};

template <RecordType P, class Convert>
StatusVariant::Reader reportReader(Convert convert)
{
    return [convert](std::function<void(const QList<StatusReport> &)> done) {
        return ui::RequestRoad::interpreter<P>([convert, done](const P &payload) { done(convert(payload)); });
    };
}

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
    explicit SlabStatusScreen(StatusVariant variant, QWidget *parent = nullptr);

    const StatusVariant &variant() const { return m_variant; }
    // View mode: a report is stored.
    bool reportSubmitted() const { return m_submitted; }
    // The stored reports of the last accepted answer (none before it).
    const std::optional<QList<StatusReport>> &report() const { return m_report; }
    QStringList pickedFiles() const { return m_files; }
    std::optional<int> chosenOption() const { return m_option; }
    QPlainTextEdit *commentField() const { return m_comment; }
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
    bool m_uploaded = false;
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
    QPlainTextEdit *m_comment = nullptr;
    QList<QPushButton *> m_optionButtons;
    QPushButton *m_addFile = nullptr;
};

} // namespace orvane::rccchecks

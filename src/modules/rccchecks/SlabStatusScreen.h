#pragma once

#include "ReportRecords.h"
#include "modules/rcc/SlabRecords.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::rccchecks {


// The OK report of one stage check of a slab: up to four photographs or
// videos, a rating or a comment, sent once; afterwards what the backend stored.
class SlabStatusScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QStringList kOptions = {QStringLiteral("Ok Work"), QStringLiteral("Ideal Work"),
                                                QStringLiteral("Perfect Work"), QStringLiteral("Add Comments")};
    static constexpr int kMaxFiles = 4;

    SlabStatusScreen(const QString &towerId, const QString &projectName, const std::optional<QString> &slabNo,
                     const rcc::SlabCheck &slabCheck, const QString &slabId, bool reportSubmitted,
                     QWidget *parent = nullptr);

    bool reportSubmitted() const { return m_submitted; }
    const std::optional<GetLabReportOkResponse> &report() const { return m_report; }
    QStringList pickedFiles() const { return m_files; }
    std::optional<int> chosenOption() const { return m_option; }
    QPlainTextEdit *commentField() const { return m_comment; }
    QPushButton *optionButton(int index) const { return m_optionButtons.value(index); }
    QPushButton *addFileButton() const { return m_addFile; }

    void getLabReport();
    void setSlabReport();

private:
    void rebuild();
    void buildReadOnly(QVBoxLayout *lay, QWidget *host);
    void buildEntry(QVBoxLayout *lay, QWidget *host);
    void pickFile();
    void chooseOption(int index);
    void submitPressed();
    void close();

    QString m_towerId;
    QString m_projectName;
    QString m_slabNo;
    rcc::SlabCheck m_check;
    QString m_slabId;
    bool m_submitted;
    bool m_sending = false;

    std::optional<GetLabReportOkResponse> m_report;
    QStringList m_images;
    QList<QJsonValue> m_videos;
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

#pragma once

#include "ReportRecords.h"
#include "core/FormFields.h"
#include "core/NotificationArgs.h"
#include "ui/RequestRoad.h"

#include <QDateTime>
#include <QUrl>
#include <functional>
#include <QWidget>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::ui {
class TitleBar;
}

namespace orvane::rccchecks {

class PictureButton;

// One stored report document, whichever list it came from.
struct StoredReport {
    QString fileName;
    QString remark;
    std::optional<QDateTime> createdAt;
};

// The page that lists a slab's report documents and uploads one more with a
// remark. The architect certificate page and the lab report page share it and
// differ only in their operations, keys, headers and file addresses.
class ReportUploadPage : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString heading;
        Operation listOperation;
        Operation uploadOperation;
        QString filePart;
        bool bearer = false; // the upload carries the installation's bearer value
        // The upload's answer is not read: JSON whose content is not used
        // (AnyJson) or any body at all (NotRead); a readable refusal still counts.
        ui::RoadOptions::Body answer = ui::RoadOptions::Body::NotRead;
    };

    QString projectName() const { return m_projectName; }
    QString towerName() const { return m_towerName; }
    QList<StoredReport> documents() const { return m_documents; }
    std::optional<QString> pickedFile() const { return m_file; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    QPushButton *fileBox() const;
    QPushButton *submitButton() const { return m_submit; }
    // The address a stored document is shown and opened from.
    virtual QUrl documentUrl(const QString &fileName) const = 0;

    void fetchAllSlabReport();
    void setuploadReport();

    // "dd MMM yyyy"; a missing date stays missing (empty), it is not today.
    static QString dateText(const std::optional<QDateTime> &date);

protected:
    ReportUploadPage(Config config, QString projectId, QString projectName, QString towerName, QString slabId,
                     QWidget *parent);
    // Sends the list request and hands the documents back on success.
    virtual void requestList(const FormFields &fields, std::function<void(QList<StoredReport>)> done) = 0;

    QString m_projectId;
    QString m_projectName;
    QString m_towerName;
    QString m_slabId;

private:
    void rebuildEntry();
    void rebuildList();
    void pickFile();
    void submitPressed();
    void close();

    Config m_config;
    QList<StoredReport> m_documents;
    std::optional<QString> m_file;
    bool m_sending = false;
    ui::TitleBar *m_title = nullptr;
    PictureButton *m_fileBox = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QPushButton *m_submit = nullptr;
};

// The architect's certificates of a slab; reached by "/architechCertificate".
class ArchitechCertificate : public ReportUploadPage {
    Q_OBJECT
public:
    explicit ArchitechCertificate(const NotificationArgs &args, QWidget *parent = nullptr);
    QUrl documentUrl(const QString &fileName) const override;
    QString folderAddress() const { return m_folder; }

protected:
    void requestList(const FormFields &fields, std::function<void(QList<StoredReport>)> done) override;

private:
    QString m_folder;
};

// The lab testing reports of a slab.
class UploadReportsScreen : public ReportUploadPage {
    Q_OBJECT
public:
    UploadReportsScreen(const QString &projectId, const QString &projectName, const QString &towerName,
                        const std::optional<QString> &slabId, QWidget *parent = nullptr);
    QUrl documentUrl(const QString &fileName) const override;

protected:
    void requestList(const FormFields &fields, std::function<void(QList<StoredReport>)> done) override;
};

} // namespace orvane::rccchecks

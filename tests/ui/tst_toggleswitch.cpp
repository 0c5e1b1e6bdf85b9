// The on/off switch: clicks and keys flip it, its track shows the state.

#include "TestMain.h"

#include "ui/ToggleSwitch.h"

#include <QSignalSpy>
#include <QTest>

using namespace orvane::ui;

class TstToggleSwitch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void flipsAndShowsItsState()
    {
        ToggleSwitch s(nullptr, QColor(0x2E, 0x9E, 0x4F));
        s.resize(s.sizeHint());
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QSignalSpy toggled(&s, &QAbstractButton::toggled);
        QVERIFY(!s.isChecked());
        const QColor offTrack = s.grab().toImage().pixelColor(s.width() - 8, s.height() / 2);
        QTest::mouseClick(&s, Qt::LeftButton);
        QVERIFY(s.isChecked());
        QCOMPARE(toggled.size(), 1);
        const QImage on = s.grab().toImage();
        // The knob moved right: the left end shows the green track, the right end the white knob.
        QCOMPARE(on.pixelColor(8, s.height() / 2), QColor(0x2E, 0x9E, 0x4F));
        QCOMPARE(on.pixelColor(s.width() - 8, s.height() / 2), QColor(Qt::white));
        QVERIFY(offTrack != QColor(0x2E, 0x9E, 0x4F));
        QTest::keyClick(&s, Qt::Key_Space);
        QTest::keyClick(&s, Qt::Key_Return);
        QCOMPARE(toggled.size(), 3);
        QVERIFY(s.isChecked());
        s.setEnabled(false);
        QTest::mouseClick(&s, Qt::LeftButton);
        QCOMPARE(toggled.size(), 3);
    }
};

ORVANE_TEST_MAIN(TstToggleSwitch)
#include "tst_toggleswitch.moc"

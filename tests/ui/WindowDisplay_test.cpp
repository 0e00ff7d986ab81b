/*
 * Table-driven checks of DisplayAvailable. It decides from the QPA platform, the X display name,
 * the Wayland display name and an optional X probe whether a GUI display is usable. The rows cover
 * an empty environment, each display alone, and offscreen. They also cover a platform with
 * ":options" after its name and ";"-separated lists, where one usable entry is enough. A forced
 * platform ignores the other display kind, so "xcb" fails with only Wayland present.
 */
#include "ui/WindowDisplay.h"

#include <QtTest>

namespace vld {

class WindowDisplayTest : public QObject {
    Q_OBJECT
  private slots:
    void displayAvailable_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<bool>("available");
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << "" << false;
        QTest::newRow("X display") << ""
                                   << ":0"
                                   << "" << true;
        QTest::newRow("Wayland display") << ""
                                         << ""
                                         << "wayland-0" << true;
        QTest::newRow("offscreen") << "offscreen"
                                   << ""
                                   << "" << true;
        QTest::newRow("xcb without X") << "xcb"
                                       << ""
                                       << "wayland-0" << false;
        QTest::newRow("xcb with options") << "xcb:foo=1"
                                          << ":1"
                                          << "" << true;
        QTest::newRow("wayland without Wayland") << "wayland"
                                                 << ":0"
                                                 << "" << false;
        QTest::newRow("fallback list") << "wayland;xcb"
                                       << ":0"
                                       << "" << true;
        // In a list, every entry must fail for the result to be false; "linuxfb" in the next row
        // needs no display at all.
        QTest::newRow("fallback list without any") << "wayland-egl;xcb"
                                                   << ""
                                                   << "" << false;
        QTest::newRow("frame buffer in a list") << "xcb;linuxfb"
                                                << ""
                                                << "" << true;
    }
    // A probe that gives false for ":99" makes xcb unusable, yet offscreen later in the list still
    // succeeds. A probe that answers for ":99" makes plain xcb usable again.
    void anXDisplayThatDoesNotAnswerIsNone() {
        DisplaySettings settings{"", ":99", "", [](const std::string&) { return false; }};
        QVERIFY(!DisplayAvailable(settings));
        settings.QpaPlatform = "xcb;offscreen";
        QVERIFY(DisplayAvailable(settings));
        settings.X11Answers = [](const std::string& display) { return display == ":99"; };
        settings.QpaPlatform = "xcb";
        QVERIFY(DisplayAvailable(settings));
    }

    void displayAvailable() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(bool, available);
        // The table passes an empty probe ({}), and the "X display" row still expects true, so
        // with no probe a named X display counts.
        QCOMPARE(DisplayAvailable({platform.toStdString(), display.toStdString(), wayland.toStdString(), {}}),
                 available);
    }
};

}  // namespace vld

// QTEST_APPLESS_MAIN creates no application object, so these checks run even where no display
// exists.
QTEST_APPLESS_MAIN(vld::WindowDisplayTest)
#include "WindowDisplay_test.moc"

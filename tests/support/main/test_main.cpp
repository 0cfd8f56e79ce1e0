// Test entry: every test program runs in a temporary home, so no test ever reads or
// writes the real user's folders, and with the offscreen platform.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>
#include <cstdlib>

#ifdef VANTREL_TEST_WIDGETS
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vantrel-test-home-XXXXXX"));
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_PICTURES_DIR", root + "/Pictures");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv);
    TTestApplication::setApplicationName(QStringLiteral("Vantrel"));
#ifdef VANTREL_TEST_WIDGETS
    // The window starts in the system's language; the tests expect English, whatever
    // language the machine they run on speaks.
    QLocale::setDefault(QLocale::c());
#endif
    return RUN_ALL_TESTS();
}

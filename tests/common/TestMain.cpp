// main() of every test executable: a display-less Qt application with a pinned locale, so
// results do not depend on the machine that runs them.
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <unicode/locid.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <clocale>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The stand-in libraries: the ones the caller named, else this build's.
    if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
        qputenv("KELP_NATIVE_DIR", QFile::encodeName(kelp::test::nativeBuildDir()));
    qputenv("TZ", "UTC");
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en", "US"), status);

    // The toolkit's own remembered settings (a file dialog's view mode, places width and column
    // widths) in a folder of this run: no test opens a dialog as another program left it.
    QTemporaryDir toolkitSettings;
    if (toolkitSettings.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(toolkitSettings.path()));

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

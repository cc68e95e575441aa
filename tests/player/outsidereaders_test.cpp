// The player's readers of outside files under the one rule (outsidefile.h): a VESK
// document, a style sheet, a settings or theme file and a string map that is a
// FIFO, a device, a folder, a socket or over its limit is refused at once, with
// one log line naming the file and why, and the player goes on.
#include "player/css/css.h"
#include "player/document/dombuilder.h"

#include "core/settingsfile.h"
#include "datasources/i18n/i18nlookupnode.h"
#include "datasources/i18n/i18nmappingnode.h"
#include "platform/files/outsidefile.h"

#include "capture.h"
#include "errorlogtail.h"
#include "notafile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace {

struct Reader
{
    const char *what;
    const char *name; // the file's name where the reader looks for it
    size_t limit;
    std::function<void(const QString &path)> read; // checks what the reader answers
    // Where the refusal is logged: the platform log's shared line, or the error log.
    bool toErrorLog = false;
};

} // namespace

TEST(OutsideReaders, EachRefusesWhatIsNoFileOrTooLargeAtOnceWithItsLogLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Reader readers[] = {
        {"a VESK document", "Main.xml", size_t(DOMBuilder::kMaxDocumentBytes),
         [](const QString &path) { EXPECT_EQ(DOMBuilder::makeDOM(path), nullptr); }},
        {"a style sheet", "skin.css", size_t(CSS::kMaxSheetBytes),
         [](const QString &path) {
             CSS css;
             css.addFile(path, 0);
             css.processFileList();
             EXPECT_TRUE(css.findProperty("text", nullptr, nullptr, "color").isNull());
         },
         true},
        {"a theme file", "pym_theme.cfg", MaxOutsideFileBytes,
         [](const QString &path) {
             SettingsFile settings;
             EXPECT_FALSE(settings.loadFile(path));
         }},
        {"a string map", "strings.binmap", MaxOutsideFileBytes,
         [](const QString &path) {
             I18NMappingNode map(QStringLiteral("systemsetup"), path);
             const variant lookup = map.getNativeProperty(QStringLiteral("Battery"));
             EXPECT_EQ(lookup.nodeValue()->toString(), QStringLiteral("Battery"));
         }},
    };
    int n = 0;
    for (const Reader &reader : readers) {
        const QString folder = dir.path() + QStringLiteral("/r%1").arg(n++);
        for (const vesktest::NotAFile &thing :
             vesktest::notFiles(folder, QString::fromLatin1(reader.name), reader.limit)) {
            SCOPED_TRACE(std::string(reader.what) + ", " + thing.kind);
            ErrorLogTail errorLog;
            bool returned = false;
            QByteArray logged;
            {
                // Checked once the capture ends, so that a failure is seen.
                vesktest::CaptureFd out(1);
                vesktest::CaptureFd err(2);
                returned = vesktest::returnsWhileFifoWaits(thing, [&] { reader.read(thing.path); });
                logged = reader.toErrorLog ? errorLog.text() : out.text() + err.text();
            }
            EXPECT_TRUE(returned);
            if (reader.toErrorLog) {
                EXPECT_TRUE(logged.contains("fopen " + QFile::encodeName(thing.path) + ": " + thing.why.c_str()))
                    << logged.constData();
            } else {
                EXPECT_TRUE(logged.contains(thing.logLine())) << logged.constData();
            }
        }
    }
}

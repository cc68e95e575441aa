// The widgets' readers of outside files under the one rule (outsidefile.h), through
// their own entry points: a tag's skin and a canvas's "uri" document that is a FIFO,
// a device, a folder, a socket or over the limit are refused at once, each with one
// log line naming the file and why; the widget is made without a document, and the
// same reader then reads a real file as before.
#include "tags_support.h"

#include "ui/tags/canvastag.h"

#include "player/document/vocabulary.h"

#include "platform/files/outsidefile.h"

#include "capture.h"
#include "notafile.h"

#include <QTemporaryDir>

#include <functional>

using namespace tagstest;

namespace {

struct Reader
{
    const char *what;
    const char *name; // the file's name where the reader looks for it
    // The widget the reader makes for the file at path, inside tree.
    std::function<SVGWidget *(ViewTree &tree, const QString &path)> widgetFor;
};

const char kSkin[] = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='5' height='5'/></svg>";

class OutsideReaders : public TagsTest
{
};

} // namespace

TEST_F(OutsideReaders, ASkinOrACanvasDocumentThatIsNoFileOrTooLargeIsRefusedAtOnceWithItsLogLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Reader readers[] = {
        {"a tag's skin", "skin.svg",
         [](ViewTree &tree, const QString &path) {
             auto *tag = tree.add(new ProbeTag("label"));
             tag->setAttribute(UITag::CSS_file, path);
             return tag->getWidget();
         }},
        {"a canvas's uri document", "picture.svg",
         [](ViewTree &tree, const QString &path) {
             // Named relative to the view's document, as markup names it.
             tree.view->setDocumentUri(VeskUri(QStringLiteral("file://") + QFileInfo(path).path()
                                               + QStringLiteral("/view.xml")));
             auto *canvas = tree.add(new CanvasTag);
             canvas->setName(QStringLiteral("canvas"));
             canvas->setAttribute(ATTR_URI, QFileInfo(path).fileName());
             return canvas->getWidget();
         }},
    };
    int n = 0;
    for (const Reader &reader : readers) {
        const QString folder = dir.path() + QStringLiteral("/r%1").arg(n++);
        for (const vesktest::NotAFile &thing :
             vesktest::notFiles(folder, QString::fromLatin1(reader.name), MaxOutsideFileBytes)) {
            SCOPED_TRACE(std::string(reader.what) + ", " + thing.kind);
            ViewTree tree;
            SVGWidget *widget = nullptr;
            bool returned = false;
            QByteArray logged;
            {
                // Checked once the capture ends, so that a failure is seen.
                vesktest::CaptureFd out(1);
                vesktest::CaptureFd err(2);
                returned = vesktest::returnsHereWhileFifoWaits(thing, [&] { widget = reader.widgetFor(tree, thing.path); });
                logged = out.text() + err.text();
            }
            EXPECT_TRUE(returned);
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->engineDocument(), nullptr);
            // The canvas names the file its URI resolves to: a link's target.
            vesktest::NotAFile resolved = thing;
            resolved.path = QFileInfo(thing.path).canonicalFilePath();
            const int lines = logged.count(thing.logLine())
                              + (resolved.path != thing.path ? logged.count(resolved.logLine()) : 0);
            EXPECT_EQ(lines, 1) << logged.constData();
        }
        // The player goes on: the same reader reads a real file.
        SCOPED_TRACE(std::string(reader.what) + ", a regular file");
        const QString real = folder + QStringLiteral("/real/") + QString::fromLatin1(reader.name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(real).path()));
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSkin);
        file.close();
        ViewTree tree;
        SVGWidget *widget = reader.widgetFor(tree, real);
        ASSERT_NE(widget, nullptr);
        EXPECT_NE(widget->engineDocument(), nullptr);
    }
}

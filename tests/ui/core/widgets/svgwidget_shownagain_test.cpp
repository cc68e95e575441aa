// A skin shown again (a view switched back to, a popup opened again): none of its
// files that did not change is opened again, its style sheet comes from the
// resource cache, and it shows as a fresh load of the file, whatever a script
// changed in the last show.
#include "widget_support.h"

#include "capture.h"
#include "scoped_env.h"

#include "ui/core/resourcemanager.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include "platform/files/outsidefile.h"

#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

using namespace widgettest;

namespace {

// Dated a minute back, as a skin installed earlier is.
std::string writeSettled(vesktest::ScratchDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.write(QLatin1String(name), bytes);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    return path.toStdString();
}

const QRgb kGreen = qRgb(0, 255, 0);

class ShownAgain : public ::testing::Test
{
protected:
    // The skin's colours come from the external skin's "colors.css": the name the
    // skin writes resolves to another file.
    void SetUp() override
    {
        ResourceManager::getResourceManager()->clearCache();
        mResources.reset(
            new vesktest::ScopedEnv("SARN_EXT_RESOURCE_PATH", QFile::encodeName(mDir.path() + "/ext").constData()));
        GlobalContext::getContext()->initExtResourcePath();
        mSheet = writeSettled(mDir, "ext/skin/colors.css", ".panel { fill: #00ff00 }\n");
        mSkin = writeSettled(mDir, "skins/default/skin.svg",
                             "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                             "width='240' height='320'>"
                             "<xml-stylesheet type='text/css' xlink:href='colors.css'/>"
                             "<rect id='box' class='panel' x='0' y='0' width='240' height='320'/></svg>");
    }
    void TearDown() override
    {
        ResourceManager::getResourceManager()->clearCache();
        mResources.reset();
        GlobalContext::getContext()->initExtResourcePath();
    }

    // Shows the skin in the widget as a view switched to does; what it draws.
    QImage show(SVGWidget *widget)
    {
        widget->recreate(mSkin.c_str());
        widget->realize();
        return fixture.paintAll();
    }

    vesktest::ScratchDir mDir;
    std::unique_ptr<vesktest::ScopedEnv> mResources;
    std::string mSheet;
    std::string mSkin;
    CanvasFixture fixture;
};

} // namespace

TEST_F(ShownAgain, NoFileThatDidNotChangeIsOpenedAgainAndTheSheetStillApplies)
{
    std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), mSkin));
    const QImage first = show(widget.get());
    EXPECT_EQ(first.pixel(120, 160), kGreen) << "the external sheet applies";
    const unsigned long opened = outsideFilesOpened();
    const QImage second = show(widget.get());
    EXPECT_EQ(outsideFilesOpened() - opened, 0ul) << "neither the skin nor its style sheet read again";
    EXPECT_EQ(second, first);
    // The sheet is cached under the file its name resolves to, where it is looked up:
    // the third show takes it from the cache.
    ResourceManager *manager = ResourceManager::getResourceManager();
    EXPECT_NE(manager->getCacheEntry(mSheet.c_str(), quint32(mSheet.size())), nullptr);
    EXPECT_EQ(manager->cacheEntryCount(), 1);

    // A new skin empties the caches: every file is read again.
    ResourceManager::getResourceManager()->clearCache();
    const unsigned long cleared = outsideFilesOpened();
    EXPECT_EQ(show(widget.get()), first);
    EXPECT_EQ(outsideFilesOpened() - cleared, 2ul);
}

TEST_F(ShownAgain, AShowIsAFreshLoadWhateverTheLastShowsScriptChanged)
{
    std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), mSkin));
    const QImage fresh = show(widget.get());
    SVGElement *box = widget->getDocument()->getElementById("box");
    ASSERT_NE(box, nullptr);
    unsigned int error = 0;
    box->setTraitNS(nullptr, "fill", "#0000ff", error);
    EXPECT_EQ(error, 0u);
    SVGNode::deleteRef(box);
    EXPECT_EQ(fixture.paintAll().pixel(120, 160), qRgb(0, 0, 255));
    EXPECT_EQ(show(widget.get()), fresh);
}

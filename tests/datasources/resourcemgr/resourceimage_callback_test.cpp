// The hosting's named-image callback over the real "resourcemgr": every pixmap it is
// handed is its to free, so many icon and wallpaper requests leave nothing behind
// (LeakSanitizer checks at the end of the run).
#include "datasources/resourcemgr/resourcemanagerrootnode.h"
#include "datasources/resourcemgr/velmskinnode.h"

#include "resourcemgr_support.h"

#include "capture.h"
#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "ui/core/datasourcecalls.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace {

using resourcemgrtest::EnvValue;
using ResourceImageCallback = resourcemgrtest::ResourceManagerTest;

const QString kIcons = QStringLiteral(VESK_FIXTURE_ROOT "/icons");

TEST_F(ResourceImageCallback, TenThousandIconAndWallpaperRequestsAreAllFreed)
{
    vesktest::CaptureFd out(1);
    vesktest::CaptureFd err(2);
    DataSource *source = DataSourceManager::getDataSource(QStringLiteral("resourcemgr"));
    ASSERT_NE(source, nullptr);
    const variant rootHolder = source->getRootNode(QString());
    auto *root = static_cast<ResourceManagerRootNode *>(rootHolder.nodeValue());
    ASSERT_NE(root, nullptr);

    EnvValue platform("PYM_RES_ICON_PATH", (kIcons + QStringLiteral("/platform")).toLocal8Bit());
    EnvValue download("PYM_DOWNLOAD_RES_ICON_PATH", (kIcons + QStringLiteral("/download")).toLocal8Bit());
    root->setNativeProperty(QStringLiteral("velmSkin"),
                            variant(static_cast<Node *>(new VELMSkinNode(QStringLiteral("velmSkin")))));
    setTheme("theme.wallpaper", kIcons + QStringLiteral("/platform/mail.png"));
    root->handleVelmThemeChange();

    const char *const names[] = {"phone", "mail", "game.png", "missing", ".WALLPAPER"};
    int images = 0;
    for (int i = 0; i < 10000; ++i) {
        QPixmap *pixmap = getResourceImage(names[i % 5]);
        images += pixmap != nullptr;
        delete pixmap;
    }
    EXPECT_EQ(images, 8000);

    root->setNativeProperty(QStringLiteral("velmSkin"), VARIANT_NULL);
    setTheme("theme.wallpaper", QString());
    root->handleVelmThemeChange();
}

} // namespace

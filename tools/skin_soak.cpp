// vesk-skin-soak SWITCHES SKIN.svg [SKIN.svg ...]
//
// Shows the skins in turn, SWITCHES times in all, as the player switches views:
// each one in a widget of its own on a 240x320 canvas, drawn and ticked until the
// documents and pictures it asked for are in, then deleted as the next comes. A skin
// given as list:SKIN.svg is a list skin: a list widget of 20 numbered items that
// takes the focus and moves down twice. The skins' scripts see "dm" with the
// "resourcemgr" data source, and pictures "/velm/NAME" are the platform's icons
// (PYM_RES_ICON_PATH, PYM_DOWNLOAD_RES_ICON_PATH), as in the player.
//
// Prints the resident size of the process after every 50th switch and after the
// last, "switch N: resident X MiB", so that what a switch leaves behind shows as
// growth between them.
#include "skinshotrender.h"

#include "datasources/resourcemgr/resourcemanagerdatasource.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"

#include "core/datasourcemanager.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: vesk-skin-soak SWITCHES SKIN.svg [list:SKIN.svg ...]\n");
    return 2;
}

// The resident size of the process, in MiB.
double residentMiB()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Skin
{
    std::string file;
    bool list;
};

const char kListPrefix[] = "list:";

// One switch: the skin shown until it settled, then gone.
bool show(const Skin &skin)
{
    SkinshotList list;
    list.items = 20;
    list.keys = {skinshotKeyCode("down"), skinshotKeyCode("down")};
    QImage image;
    std::string error;
    if (renderSkin(skin.file.c_str(), 240, 320, {}, &image, &error, skin.list ? &list : nullptr) != 0) {
        std::fprintf(stderr, "vesk-skin-soak: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return usage();
    char *end = nullptr;
    const long switches = std::strtol(argv[1], &end, 10);
    if (!*argv[1] || *end || switches < 1 || switches > 1000000) {
        std::fprintf(stderr, "vesk-skin-soak: SWITCHES must be 1 to 1000000\n");
        return 2;
    }
    std::vector<Skin> skins;
    for (int i = 2; i < argc; ++i) {
        const bool list = std::strncmp(argv[i], kListPrefix, sizeof kListPrefix - 1) == 0;
        skins.push_back({list ? argv[i] + sizeof kListPrefix - 1 : argv[i], list});
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // What the player's window gives every skin document: the custom events, "dm"
    // and the named pictures.
    MainWidget::initializeContext(GlobalContext::getContext());
    DataSourceManager::setDataSource(QStringLiteral("resourcemgr"), new ResourceManagerDataSource);
    int status = 0;
    for (long done = 1; done <= switches; ++done) {
        if (!show(skins[size_t(done - 1) % skins.size()])) {
            status = 1;
            break;
        }
        if (done % 50 == 0 || done == switches)
            std::printf("switch %ld: resident %.2f MiB\n", done, residentMiB());
    }
    std::fflush(stdout);
    ResourceManager::stopLoader();
    DataSourceManager::clean();
    return status;
}

// skinshot SKIN.svg OUT.png WIDTH HEIGHT [element=text ...]
//
// Draws a skin as the player draws it: in an SVG widget fed by a one-item model
// whose field named after each element holds the given text (a text element shows
// it, an image element loads it as a picture file, a use element refers to it, a
// foreignObject loads it as a skin), ticked until the pictures are in, and writes
// the screen buffer as a PNG. Text uses the fonts under PYM_RES_FONT_PATH, by
// default Debian's DejaVu fonts.
#include "skinshotrender.h"

#include "ui/core/resourcemanager.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: skinshot SKIN.svg OUT.png WIDTH HEIGHT [element=text ...]\n");
        return 2;
    }
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        std::fprintf(stderr, "skinshot: WIDTH and HEIGHT must be 1 to 4096\n");
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> fields;
    for (int i = 5; i < argc; ++i) {
        const char *equals = std::strchr(argv[i], '=');
        if (!equals || equals == argv[i]) {
            std::fprintf(stderr, "skinshot: \"%s\" is not element=text\n", argv[i]);
            return 2;
        }
        fields.emplace_back(std::string(argv[i], size_t(equals - argv[i])), std::string(equals + 1));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QImage image;
    std::string error;
    const int status = renderSkin(argv[1], width, height, fields, &image, &error);
    ResourceManager::stopLoader();
    if (status != 0) {
        std::fprintf(stderr, "skinshot: %s\n", error.c_str());
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "skinshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

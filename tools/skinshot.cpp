// skinshot [--items N [--layout hbox] [--keys down,down,select,...]] SKIN.svg OUT.png WIDTH HEIGHT [element=text ...]
//
// Draws a skin as the player draws it: in an SVG widget fed by a one-item model
// whose field named after each element holds the given text (a text element shows
// it, an image element loads it as a picture file, a use element refers to it, a
// foreignObject loads it as a skin), ticked until the pictures are in, and writes
// the screen buffer as a PNG. Text uses the fonts under PYM_RES_FONT_PATH, by
// default Debian's DejaVu fonts.
//
// With --items the skin is a list skin: a list widget shows N numbered items
// ("Item 1", ... in each instance's "label"), takes the focus, and the --keys
// (down, up, left, right, select, digits, or any key name without "KEY_") are
// pressed in turn before the picture is taken; --layout hbox lays the items out
// side by side.
#include "skinshotrender.h"

#include "ui/core/resourcemanager.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: skinshot [--items N [--layout hbox] [--keys down,down,select,...]] SKIN.svg OUT.png WIDTH HEIGHT "
                 "[element=text ...]\n");
    return 2;
}

// "down,down,select" into key codes; false for an unknown name.
bool parseKeys(const char *text, std::vector<unsigned int> *keys)
{
    std::string name;
    for (const char *p = text;; ++p) {
        if (*p && *p != ',') {
            name += *p;
            continue;
        }
        const unsigned int code = skinshotKeyCode(name);
        if (!code) {
            std::fprintf(stderr, "skinshot: \"%s\" is no key name\n", name.c_str());
            return false;
        }
        keys->push_back(code);
        name.clear();
        if (!*p)
            return true;
    }
}

} // namespace

int main(int argc, char **argv)
{
    SkinshotList list;
    bool listed = false;
    int first = 1;
    while (first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0) {
        if (std::strcmp(argv[first], "--items") == 0) {
            char *end = nullptr;
            const long items = std::strtol(argv[first + 1], &end, 10);
            if (!*argv[first + 1] || *end || items < 0 || items > 1000000) {
                std::fprintf(stderr, "skinshot: --items takes 0 to 1000000\n");
                return 2;
            }
            list.items = int(items);
            listed = true;
        } else if (std::strcmp(argv[first], "--layout") == 0) {
            list.layout = argv[first + 1];
        } else if (std::strcmp(argv[first], "--keys") == 0) {
            if (!parseKeys(argv[first + 1], &list.keys))
                return 2;
        } else {
            return usage();
        }
        first += 2;
    }
    if (!listed && (!list.keys.empty() || !list.layout.empty())) {
        std::fprintf(stderr, "skinshot: --keys and --layout need --items\n");
        return 2;
    }
    argv += first - 1;
    argc -= first - 1;
    if (argc < 5)
        return usage();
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
    const int status = renderSkin(argv[1], width, height, fields, &image, &error, listed ? &list : nullptr);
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

// Arbitrary keys, method names and argument lists through the "uiproxy" root, its
// launcher nodes and the "uisounds" root, between changes of the phone state's voice
// and browser keys. Every byte picks an operation, the next bytes its operands.
// Besides "no memory error or leak" it checks:
//   - every answer is one the member can give: the root a node or VARIANT_INVALID
//     ("launch" always a new launcher), the launcher true, false or VARIANT_INVALID,
//     "uisounds" VARIANT_NULL or, for "isTTSEnabled", a boolean;
//   - a key the module loader refuses opens no shared object;
//   - the launcher never receives an empty uid or URL;
//   - every file played is one of the 17 of the sound table, or the empty name.
#include "datasources/uiproxy/applicationlaunchnode.h"
#include "datasources/uiproxy/uiproxydatasource.h"
#include "datasources/uiproxy/uirootnode.h"
#include "datasources/uisounds/uisoundsdatasource.h"
#include "datasources/uisounds/uisoundsrootnode.h"

#include "core/datasourcemanager.h"
#include "core/memnode.h"
#include "phonestate.h"
#include "platformrecord.h"
#include "utiluisoundplayer.h"
#include "vrclient.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <link.h>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const char *const kSoundFiles[] = {
    "ui_select.wav", "ui_deselect.wav", "ui_lkeyend.wav", "ui_lkeyhold.wav", "ui_lsoftkey.wav",
    "ui_beep.wav", "ui_lerror.wav", "ui_lendlist.wav", "ui_lscrofst.wav", "ui_scroll_one_up.wav",
    "ui_scroll_one_down.wav", "ui_wrap_up.wav", "ui_wrap_down.wav", "ui_page_up.wav", "ui_page_down.wav",
    "ui_parent.wav", "ui_child.wav"};

// Names worth hitting besides random ones.
const char *const kKeys[] = {"launch", "uiproxy", "uisounds", "statusbar", "../x", ".hidden", "", "Launch"};
const char *const kLauncherMethods[] = {"Application", "Browser", "application", ""};
const char *const kSoundMethods[] = {"play", "tts", "isTTSEnabled", "append", "remove", "Play"};
const char *const kSoundNames[] = {"select", "wrap_down", "End", "child_menu", "", "ui_beep.wav"};

int loadedObjects()
{
    int count = 0;
    dl_iterate_phdr([](dl_phdr_info *, size_t, void *data) { return ++*static_cast<int *>(data), 0; }, &count);
    return count;
}

// Checks each line a platform layer records.
void checkRecord(const QByteArray &line)
{
    static const QByteArray launch("AM_LauncherClient::launchAppObject ");
    static const QByteArray url("AM_LauncherClient::loadURL ");
    static const QByteArray play("UTIL_UI_Sound_Player::playSound ");
    if (line.startsWith(launch)) {
        check(line.size() > launch.size());
    } else if (line.startsWith(url)) {
        // "...loadURL <url> <code>": the URL may hold blanks of its own.
        check(line.lastIndexOf(' ') > url.size());
    } else if (line.startsWith(play)) {
        check(line.endsWith(" 2"));
        const QByteArray name = line.mid(play.size(), line.size() - play.size() - 2);
        bool known = name.isEmpty();
        for (const char *file : kSoundFiles)
            known = known || name == file;
        check(known);
    }
}

struct Environment
{
    Environment()
    {
        // The log lines of every call would drown the fuzzer's own.
        check(std::freopen("/dev/null", "w", stdout) != nullptr);
        qputenv("VESK_PHONE_STATE", (dir.path() + QStringLiteral("/state.ini")).toLocal8Bit());
        qunsetenv("VESK_APP_REGISTRY");
        qunsetenv("VESK_BROWSER");
        qunsetenv("VESK_TTS_WAV_DIR");
        // No registry in the working directory: a launch is only recorded.
        QDir::setCurrent(dir.path());
        setPlatformRecordObserver(checkRecord);
        UTIL_UI_Sound_Player::setPlayHook([](const QString &) {});
        VRClient::setSpeechHook([](const QString &) {});
        DataSourceManager::setDataSource(QStringLiteral("uiproxy"), new UIProxyDataSource);
        DataSourceManager::setDataSource(QStringLiteral("uisounds"), new UISoundsDataSource);
    }
    ~Environment() { DataSourceManager::clean(); }
    QTemporaryDir dir;
};

struct Input
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    int next() { return at < size ? data[at++] : 0; }
    QString text()
    {
        const int length = next() % 24;
        QByteArray bytes;
        for (int i = 0; i < length; ++i)
            bytes.append(char(next()));
        return QString::fromUtf8(bytes);
    }
    template <size_t N>
    QString pick(const char *const (&names)[N])
    {
        const int choice = next();
        return choice < int(N) * 16 ? QString::fromLatin1(names[choice % N]) : text();
    }
    variant argument(const std::vector<variant> &nodes)
    {
        switch (next() % 7) {
        case 0: return variant(next() - 128);
        case 1: return variant(pick(kSoundNames));
        case 2: return variant(bool(next() & 1));
        case 3: return VARIANT_NULL;
        case 4: return nodes.empty() ? VARIANT_INVALID : nodes[size_t(next()) % nodes.size()];
        case 5: return variant(static_cast<Node *>(new MemNode(QStringLiteral("n"))));
        default: return variant(text());
        }
    }
    std::vector<variant> arguments(const std::vector<variant> &nodes)
    {
        std::vector<variant> list;
        const int count = next() % 4;
        for (int i = 0; i < count; ++i)
            list.push_back(argument(nodes));
        return list;
    }
};

variant callWith(Node *node, const QString &method, std::vector<variant> &arguments)
{
    return node->callNative(method, int(arguments.size()), arguments.empty() ? nullptr : arguments.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Environment environment;
    Input in{data, size};
    const variant rootHolder = DataSourceManager::getDataSource(QStringLiteral("uiproxy"))->getRootNode(QString());
    const variant soundsHolder = DataSourceManager::getDataSource(QStringLiteral("uisounds"))->getRootNode(QString());
    Node *root = rootHolder.nodeValue();
    Node *sounds = soundsHolder.nodeValue();
    check(root && sounds);

    std::vector<variant> nodes; // launchers and roots that the "script" holds
    int steps = 0;
    while (in.at < in.size && ++steps < 64) {
        switch (in.next() % 6) {
        case 0: {
            const QString key = in.pick(kKeys);
            const int before = loadedObjects();
            const variant answer = root->getNativeProperty(key);
            if (!DataSourceManager::isLoadableName(key) && key != QLatin1String("launch"))
                check(loadedObjects() == before);
            check(answer.type() == VARIANT_TYPE_NODE || answer.type() == VARIANT_TYPE_INVALID);
            if (key == QLatin1String("launch"))
                check(answer.nodeValue() && answer.nodeValue()->getName() == QLatin1String("ApplicationLaunchNode"));
            check(root->getSupportedTypes(key) == VARIANT_TYPE_NODE);
            if (answer.nodeValue() && nodes.size() < 8)
                nodes.push_back(answer);
            break;
        }
        case 1: {
            const variant launcher = root->getNativeProperty(QStringLiteral("launch"));
            const QString method = in.pick(kLauncherMethods);
            std::vector<variant> arguments = in.arguments(nodes);
            const variant answer = callWith(launcher.nodeValue(), method, arguments);
            check(answer.type() == VARIANT_TYPE_BOOL || answer.type() == VARIANT_TYPE_INVALID);
            const bool oneString = arguments.size() == 1 && arguments[0].type() == VARIANT_TYPE_STRING;
            const bool known = method == QLatin1String("Application") || method == QLatin1String("Browser");
            check((answer.type() == VARIANT_TYPE_BOOL) == (oneString && known));
            if (oneString && known && arguments[0].text().isEmpty())
                check(answer.type() == VARIANT_TYPE_BOOL && !answer.boolValue());
            if (oneString && known && method == QLatin1String("Application") && !arguments[0].text().isEmpty())
                check(answer.boolValue());
            break;
        }
        case 2: {
            const QString method = in.pick(kSoundMethods);
            std::vector<variant> arguments = in.arguments(nodes);
            const int children = sounds->getChildCount();
            const variant answer = callWith(sounds, method, arguments);
            if (method == QLatin1String("isTTSEnabled"))
                check(answer.type() == VARIANT_TYPE_BOOL);
            else
                check(answer.type() == VARIANT_TYPE_NULL);
            check(sounds->getChildCount() == children);
            break;
        }
        case 3: {
            const QString name = in.text();
            const unsigned types = sounds->getSupportedTypes(name);
            check(types != 0);
            if (!nodes.empty()) {
                Node *held = nodes[size_t(in.next()) % nodes.size()].nodeValue();
                held->getSupportedTypes(name);
            }
            break;
        }
        case 4: {
            static const char *const keys[] = {"voice.type", "voice.readout", "browser.loadurl"};
            PhoneState::instance()->setValue(QLatin1String(keys[in.next() % 3]),
                                             QString::number(in.next() % 4 - 1));
            break;
        }
        default:
            if (!nodes.empty())
                nodes.erase(nodes.begin() + (in.next() % int(nodes.size())));
            break;
        }
    }
    return 0;
}

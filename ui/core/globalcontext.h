#pragma once
// The process-wide record of the SVG hosting: the screen, the shared graphics
// context, the frame clock and the frame rate, the listeners of watched fields (the
// frame tick runs through the clock's list), the canvas, the callbacks through which
// the engine's players and the resource loader reach the rest of the program, the
// skin and resource directories, the system language and the font ratio.
//
// Reached through getContext(), which makes it on first use, so whichever part of
// the program touches it first creates it. It is never deleted.
//
// Directories. The resource base is $SARN_RESOURCE_PATH when set, non-empty and
// shorter than 500 characters, else the working directory ("." when that cannot be
// read); the external base is $SARN_EXT_RESOURCE_PATH by the same rule. The skins
// live in <resource base>/skins/<name> ("default" at start), the external skin in
// <external base>/skin[/<name>], the external icons in <external base>/icon (both
// left unset for an external base of 494 characters or more). getFullFileName finds
// a skin file in them (globalcontext_paths.cpp). The directories are read and
// replaced under one mutex: the resource loader's thread resolves names while the
// GUI thread may switch skins.
//
// Everything else belongs to the GUI thread.
#include "ui/core/attrlisteners.h"

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <mutex>

#include <sys/stat.h>

class QPixmap;
class SVGCanvas;

namespace KJS {
class ExecState;
class Identifier;
class JSObject;
class JSValue;
} // namespace KJS

namespace TIRN {
namespace Graphics2D {
struct MMContext2D;
}
namespace MMS {
struct Event;
}
} // namespace TIRN

class GlobalContext
{
public:
    // The frame clock before the first window starts its frame timer.
    static constexpr quint32 kClockNotStarted = 0xFFFFFFFF;
    static constexpr int kDefaultFps = 15;
    // Watched fields, each with a listener list; the clock is the first.
    static constexpr int kListenerLists = 5;
    // Environment values this long or longer are not used as a base.
    static constexpr int kPathLimit = 500;
    // An external base this long or longer gets no icon and external skin directory.
    static constexpr int kExtBaseLimit = 494;

    // The one context, made on the first call.
    static GlobalContext *getContext();

    // The context once made; null before the first getContext().
    static GlobalContext *mContext;

    // The phone's language ("phone.language" of the simulated phone state), read when
    // first needed and after updateLanguage; translations follow it.
    QByteArray languageCode();

    // The frame timer's period: 1000 / mFps milliseconds.
    int framePeriod() const { return mFps > 0 ? 1000 / mFps : 1000 / kDefaultFps; }

    // Directories (see above). Both may be run again, for example after the
    // environment changed.
    void initSkinPath();
    void initExtResourcePath();

    // The path of a skin file: an absolute name as it is, "...colors.css" from the
    // external skin directory or the icon directory, any other relative name from the
    // current skin directory, then the default one. A file counts only when it exists
    // with a non-zero size. Answers `name` itself, a new string (malloc) that the
    // caller frees, or null; *size, when given, receives the file's size (0 when
    // nothing was found). A relative name with a ".." component is not looked up.
    // *status, when given, receives the status of the file found (unset when none
    // is), so that a reader need not look the file up again.
    // A name that ends in "/" names a folder, which is never a skin file: it is
    // answered without looking at the file system (an absolute one as itself, with
    // the size 0), since a view shows an image of an empty name as its folder.
    char *getFullFileName(const char *name, qint64 *size = nullptr, struct stat *status = nullptr) const;
    // How many times getFullFileName has looked at a file in this process: what a
    // test counts to see that a name was not looked up.
    static unsigned long filesLookedAt();

    // Switches to the skin `name`: a name other than the current skin's directory name
    // becomes mSkinName, its directory the skin path and <external base>/skin/<name>
    // the external skin path. A name that is empty, ".", ".." or holds a "/" is
    // logged and changes nothing. In every case the resource cache is cleared, so
    // that every skin file is read again.
    void updateSkin(const char *name);

    // The directories and skin name now (copies; null when unset).
    QByteArray skinName() const;
    QByteArray skinPath() const;
    QByteArray defaultSkinPath() const;
    QByteArray extSkinPath() const;
    QByteArray iconPath() const;

    // The system language: a list of one language code followed by a null pointer,
    // read from the platform on the first call and after updateLanguage.
    const char *const *getSystemLanguages();
    // Whether the system language is written right to left.
    bool isRTLLanguage();
    // Forgets the language read, so that the next question reads it again (the
    // language changed). The argument is not used.
    void updateLanguage(const char *language);

    // Listeners of the watched field at `field` (one of mListenerFields; any other
    // address does nothing). addListener and removeListener post the change to the
    // canvas (addListener does nothing without a canvas); attachListener and
    // deleteListener change the list at once; attributeModified runs the list.
    void addListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function, void *data);
    // The same, dropped on arrival when `alive` has expired by then (its owner went).
    void addListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function, void *data,
                     std::weak_ptr<void> alive);
    void attachListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function, void *data);
    void removeListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function, void *data);
    void deleteListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function, void *data);
    void attributeModified(void *field);
    // The list of the watched field at `field`, or null.
    AttrListenersInfo *getAttributeListeners(void *field);

    int mScreenWidth = 0;
    int mScreenHeight = 0;
    // The one graphics context; null until the canvas makes it.
    TIRN::Graphics2D::MMContext2D *mGC = nullptr;
    // The frame tick's time in milliseconds.
    quint32 mCurrentTime = kClockNotStarted;
    // Frames per second.
    int mFps = kDefaultFps;
    // List i watches the field at mListenerFields[i].
    AttrListenersInfo mListeners[kListenerLists];
    // The one canvas; null until it exists (set and cleared by the canvas itself).
    SVGCanvas *mCanvas = nullptr;

    // Callbacks, installed by the first window.
    KJS::JSObject *(*mCreateCustomEventImp)(TIRN::MMS::Event *event) = nullptr;
    KJS::JSValue *(*mDataModelGet)(KJS::JSObject *object, KJS::ExecState *exec, const KJS::Identifier &name) = nullptr;
    bool (*mDataModelHasProperty)(KJS::JSObject *object, KJS::ExecState *exec, const KJS::Identifier &name) = nullptr;
    void (*mPlayUISound)(const char *name) = nullptr;
    QPixmap *(*mGetResourceImage)(const char *name) = nullptr;
    quint32 (*mGetElapsedTime)() = nullptr;

    bool mAnimationOptimization = true;
    bool mDisplayFramerate = false;
    int mImageCount = 0;
    int mImageBytes = 0;
    bool mUpdated = false;
    // The watched fields: the clock first; the other entries stay null.
    void *mListenerFields[kListenerLists] = {};
    // Font size scale, 16.16 fixed point.
    qint32 mFontRatio = 0x10000;

private:
    GlobalContext();

    // The current directories, copied under the path mutex.
    struct Paths
    {
        QByteArray skin;
        QByteArray defaultSkin;
        QByteArray extSkin;
        QByteArray icon;
    };
    Paths paths() const;

    mutable std::mutex mPathMutex;
    QByteArray mSkinName;
    QByteArray mSkinPath;
    QByteArray mExtSkinPath;
    QByteArray mIconPath;
    QByteArray mDefaultSkinPath;

    // The language code (owned) and the list's terminating null.
    QByteArray mLanguageCode;
    const char *mLanguages[2] = {nullptr, nullptr};
    bool mRTL = false;
    QByteArray mPhoneLanguage; // the phone state's language, empty until read
};

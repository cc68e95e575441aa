#pragma once
// The process-wide script facade: the one script context, the conversion of
// the player's strings into the 8-bit texts that the binding takes, and script
// files evaluated at most once per process.
//
//   Scripting *s = Scripting::getScripting();
//   variant result;
//   void *h = s->loadAndEvalScript(QStringLiteral("view.title"), -1, result,
//                                  QStringLiteral("handler"), 0);
//   s->unloadScript(h);
//
// Texts and URLs cross as Latin-1 (characters beyond it become '?'). Handles
// keep their own copies, so the strings passed in may change or go away.
// A script file is known by its device and inode: a second path to the same
// file (a hard or symbolic link) counts as the same file. The list of loaded
// files only grows.
//
// Not thread-safe: every user runs in the GUI thread.
#include "core/variant.h"
#include "zscript/zscript_kjs.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <sys/types.h>

// The script files evaluated so far, each known by its device and inode
// number: inode numbers repeat across file systems.
class LoadedScriptFiles
{
public:
    bool contains(dev_t device, ino_t inode) const { return mFiles.contains({device, inode}); }
    void add(dev_t device, ino_t inode) { mFiles.append({device, inode}); }

private:
    QVector<QPair<dev_t, ino_t>> mFiles;
};

class Scripting
{
public:
    // The process's facade, built on the first call.
    static Scripting *getScripting();

    // A facade with a context of its own; throws Exception "Invalid script
    // context" when none can be made.
    Scripting();
    // Destroys the context unless destroyContext did.
    virtual ~Scripting();
    Scripting(const Scripting &) = delete;
    Scripting &operator=(const Scripting &) = delete;

    // A handle over the text; nothing is evaluated.
    void *loadScript(const QString &text, const QString &sourceUrl, int firstLine);
    void evalScript(void *handle, variant &result);
    void unloadScript(void *handle);
    // The first `length` characters (all for a negative length) evaluated into
    // result; the handle (0 when refused) is the caller's to unload.
    void *loadAndEvalScript(const QString &text, int length, variant &result,
                            const QString &sourceUrl, int firstLine);

    // Evaluates a script file unless the same file was evaluated before. The
    // file's text is its bytes as Latin-1 characters, up to the first NUL byte.
    // Answers the handle (to be unloaded; its completion value is dropped) and
    // gives the file's inode number through inode; 0 and an inode of 0 for a
    // file seen before and for a file that cannot be opened, examined or read
    // (logged as "Couldn't open ", "Couldn't stat ", "Couldn't read ").
    void *loadScriptFile(const QString &path, unsigned long *inode);
    // loadScriptFile, its handle unloaded at once; whether the file was evaluated.
    bool addScriptFile(const QString &path);

    // Destroys the context now (the player's teardown); later calls, also those
    // made while it is being destroyed, do nothing.
    void destroyContext();

    ZScript *getZScript() { return &mZScript; }
    // Null once destroyed.
    ZScriptContext *getContext() const { return mContext; }

private:
    ZScript mZScript;
    ZScriptContext *mContext = nullptr;
    LoadedScriptFiles mLoadedFiles;
};

// Unloads one script handle, once, when told or when it goes out of scope.
class ZScriptTrasher
{
public:
    ZScriptTrasher(void *handle, Scripting *scripting) : mHandle(handle), mScripting(scripting) {}
    ~ZScriptTrasher() { unload(); }
    ZScriptTrasher(const ZScriptTrasher &) = delete;
    ZScriptTrasher &operator=(const ZScriptTrasher &) = delete;

    void unload();

private:
    void *mHandle;
    Scripting *mScripting;
};

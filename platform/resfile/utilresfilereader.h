#pragma once
// The platform's icon resource files: pictures stored by key. On this machine an
// icon resource file is a text index, "iconres.pym", of lines
//
//   key<TAB>file
//
// beside the picture files it names (PNG, or anything Qt's decoders read), the
// file name relative to the index's directory. A line without a tab, with an empty
// key or file, or whose file would leave the directory (an absolute name, a ".."
// component, a NUL) is skipped with a log line; the first line of a key counts.
// An index larger than kMaxIndexBytes is not read at all.
//
// isResExist tests a key; getPixmap reads the key's picture each time into a new
// QPixmap that the caller deletes, or answers null for an unknown key and for a
// picture that is missing, corrupt or has a side above kMaxSide. GUI thread only
// (pixmaps). Construction is recorded (platformrecord.h) as
// "UTIL_ResFileReader <index> <keys>".
#include <QHash>
#include <QString>

class QPixmap;

class UTIL_ResFileReader
{
public:
    static constexpr qint64 kMaxIndexBytes = 1 << 20;
    static constexpr int kMaxSide = 4096;

    // Reads the index at `indexPath` (a missing or unreadable one holds no key).
    explicit UTIL_ResFileReader(const QString &indexPath);
    virtual ~UTIL_ResFileReader();
    UTIL_ResFileReader(const UTIL_ResFileReader &) = delete;
    UTIL_ResFileReader &operator=(const UTIL_ResFileReader &) = delete;

    virtual bool isResExist(const QString &key) const;
    virtual QPixmap *getPixmap(const QString &key) const;

    int keyCount() const { return mFiles.size(); }

    // Readers alive now (tests count the readers a node makes and deletes).
    static int liveCount();
    // Called with the path of every picture file opened, when set (tests and fuzzing
    // check that none lies outside the index's directory).
    static void (*sOpenObserver)(const QString &path);

    // Whether an index's file name stays inside the index's directory.
    static bool isSafeFileName(const QString &name);

private:
    void readIndex(const QString &indexPath);

    QString mDirectory;
    QHash<QString, QString> mFiles; // key -> file name relative to mDirectory
};

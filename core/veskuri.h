#pragma once
// The address of everything the player loads or acts on: VESK documents, their
// scripts and style sheets, skin files, files on the device, and commands such
// as going back.
//
// A URI text is a scheme, ":" and a scheme-specific part. "local", "view" and
// "file" URIs name files; "nav" URIs move in the navigation history; "native"
// URIs call into the player; "exit" URIs end it. A text without a scheme is
// relative and is completed against a base URI.
//
// The second half of the class maps URIs to files under the document roots of
// "config.ini" (section "docroot") and checks that a file lies inside a root;
// that half lives in docroots.cpp.
#include <QString>

class SettingsFile;

class VeskUri
{
public:
    enum Scheme {
        SchemeNone = 0, // relative, or a scheme name not in the table
        SchemeLocal = 1,
        SchemeNav = 2,
        SchemeNative = 3,
        SchemeExit = 4,
        SchemeView = 5,
        SchemeFile = 6,
    };

    enum Authority {
        AuthorityNone = 0,
        AuthorityVesk = 200,  // VESK documents
        AuthorityStyle = 201, // skin files
    };

    enum NavType {
        NavNone = 0,
        NavBack = 300,
        NavEndFlow = 301,
    };

    // Scheme codes back to their names; indices 0 and 7 hold null.
    static const char *const schemeToString[8];

    VeskUri() = default;
    explicit VeskUri(const QString &text);
    VeskUri(const VeskUri &base, const QString &text);
    VeskUri(const VeskUri &other);
    VeskUri &operator=(const VeskUri &other);

    // Clears every field.
    void reset();

    // Parses the text into this URI; an empty text changes nothing.
    void set(const QString &text);
    // Parses the text and, when it is relative, resolves it against the base.
    void set(const VeskUri &base, const QString &text);

    // A relative URI is resolved against the base; an absolute one is left alone.
    void setBase(const VeskUri &base);
    void setBase(const QString &baseText);
    // The resolution step itself, for a relative URI.
    void setBaseInternal(const VeskUri &base);

    // Null for a relative URI; otherwise the base that relative references of
    // this document resolve against (recorded on first use).
    QString getBase();

    // The path that names a file across both local authorities:
    // "/vesk" or "/style" before the path of a local URI with that authority.
    QString getPath() const;

    static int schemeFromString(const QString &text);
    static int authorityFromString(const QString &text);
    static int navTypeFromString(const QString &text);

    // Makes this URI "local://vesk" followed by the path.
    void setVeskAuthorityUri(const QString &path);

    // ---- document roots and file paths (docroots.cpp) ----

    // Reads the roots from the section "docroot" of the global settings.
    static void init();
    // The same from a given settings object; forgets every remembered check.
    static void init(const SettingsFile &settings);

    // Forgets the canonical paths and roots worked out so far (a skin change,
    // new roots); init does it too.
    static void forgetResolvedPaths();

    // The file this URI names, in canonical form, worked out on the first call
    // and cached; empty when the URI names no file or the file does not exist.
    QString getRealLocalPath() const;

    // The directory a local authority's files live in: the vesk root, or the
    // current skin's directory under the skin root; null for any other.
    QString getPathForAuthority(Authority authority) const;

    // Whether the URI may be loaded, judged by its file's place under the roots.
    static bool checkDocRoot(const VeskUri &uri);

    // The fields, read directly by the URI's users.
    QString mUri;
    int mScheme = SchemeNone;
    int mAuthority = AuthorityNone;
    int mNavType = NavNone;
    QString mPath;
    bool mRelative = false;
    QString mBase;
    mutable QString mRealPath;

    // The document roots (null until set).
    static QString mAuthorityVeskPath;   // canonical
    static QString mAuthorityStylePath;  // as written, or as the skin data source reports it
    static QString mUserDocPath;         // as written
    static QString mRemovableDocPath;    // as written
    static QString mOldUriRootPath;      // where URIs relative to a view base are placed
    static QString mCurrentSkinName;     // a directory under the skin root
    // The configured roots, vesk first, ended by a null pointer.
    static const QString *mDocRoots[5];

private:
    // The base as getBase answers it, without recording it.
    QString baseText() const;
    // The candidate file path of this URI before canonicalisation; null for none.
    QString candidatePath() const;
};

// The canonical form of a path (absolute, with symbolic links, "." and ".."
// resolved); the empty path unchanged; empty when the path does not resolve.
// Answered from memory while the file system shows the answer unchanged
// (canonicalpaths.h).
QString getRealPath(const QString &path);

// The document roots of the device, the file a URI names, and the check that a
// document lies inside a root before it is shown.
#include "core/veskuri.h"

#include "core/aplogprintf.h"
#include "core/canonicalpaths.h"
#include "core/globalsettings.h"
#include "core/settingsfile.h"

#include <QCache>
#include <QHash>

#include <mutex>

QString VeskUri::mAuthorityVeskPath;
QString VeskUri::mAuthorityStylePath;
QString VeskUri::mUserDocPath;
QString VeskUri::mRemovableDocPath;
QString VeskUri::mOldUriRootPath;
QString VeskUri::mCurrentSkinName;
const QString *VeskUri::mDocRoots[5] = {};

namespace {

const QLatin1String kDocRootSection("docroot");
const QLatin1String kDefaultSkinDir("/default");

// The URIs that passed the root check, by text, each with the file path it passed
// with: at most this many, least recently used dropped first.
constexpr int kDocRootCheckCacheSize = 100;

QCache<QString, QString> &docRootCheckCache()
{
    static QCache<QString, QString> cache(kDocRootCheckCacheSize);
    return cache;
}

// The canonical forms of the roots written as absolute paths, worked out once
// after the roots are set or the skin changes: a root is configuration, not a
// file of the documents, and is checked on every root check. Relative roots go
// through the memo of paths, which keys them by the working directory.
// A skin change may empty them from the thread that reports it.
struct CanonicalRoots
{
    std::mutex mutex;
    QHash<QString, QString> byText;
};

CanonicalRoots &canonicalRoots()
{
    static CanonicalRoots roots;
    return roots;
}

QString canonicalRoot(const QString &root)
{
    if (!root.startsWith(QLatin1Char('/')))
        return getRealPath(root);
    CanonicalRoots &roots = canonicalRoots();
    {
        std::lock_guard<std::mutex> lock(roots.mutex);
        const auto known = roots.byText.constFind(root);
        if (known != roots.byText.constEnd())
            return *known;
    }
    const QString canonical = getRealPath(root);
    if (!canonical.isEmpty()) { // a root made later is still seen
        std::lock_guard<std::mutex> lock(roots.mutex);
        roots.byText.insert(root, canonical);
    }
    return canonical;
}

// Inside a root means equal to it or below it after a "/"; both sides are
// compared in canonical form, so that a root written with a symbolic link or
// ".." admits its own files. A root that is empty or does not resolve admits
// nothing, and neither does an empty path.
bool isInsideRoot(const QString &realPath, const QString &root)
{
    if (realPath.isEmpty() || root.isEmpty())
        return false;
    const QString canonical = canonicalRoot(root);
    if (canonical.isEmpty())
        return false;
    if (realPath == canonical)
        return true;
    if (canonical.endsWith(QLatin1Char('/'))) // the file-system root itself
        return realPath.startsWith(canonical);
    return realPath.startsWith(canonical + QLatin1Char('/'));
}

bool isInsideAnyRoot(const QString &realPath)
{
    for (const QString *const *root = VeskUri::mDocRoots; *root; ++root) {
        if (isInsideRoot(realPath, **root))
            return true;
    }
    return false;
}

} // namespace

QString getRealPath(const QString &path)
{
    return CanonicalPaths::of(path);
}

void VeskUri::forgetResolvedPaths()
{
    CanonicalPaths::forget();
    CanonicalRoots &roots = canonicalRoots();
    std::lock_guard<std::mutex> lock(roots.mutex);
    roots.byText.clear();
}

void VeskUri::init()
{
    init(*GlobalSettings::getGlobalSettings());
}

void VeskUri::init(const SettingsFile &settings)
{
    forgetResolvedPaths();
    QString vesk = settings.getString(QStringLiteral("vesk"), kDocRootSection);
    if (vesk.isEmpty())
        vesk = QStringLiteral(".");
    mAuthorityVeskPath = getRealPath(vesk);
    if (mAuthorityVeskPath.isEmpty())
        VLOG(4, "docroot: the document root %s does not exist; no local document will load\n",
             qPrintable(vesk));

    int count = 0;
    mDocRoots[count++] = &mAuthorityVeskPath;

    // The skin, user and removable roots are kept as written; a missing one is
    // neither set nor listed.
    struct Optional {
        const char *key;
        QString *root;
    };
    const Optional optionals[] = {
        {"style", &mAuthorityStylePath},
        {"user", &mUserDocPath},
        {"removable", &mRemovableDocPath},
    };
    for (const Optional &entry : optionals) {
        *entry.root = settings.getString(QLatin1String(entry.key), kDocRootSection);
        if (entry.root->isEmpty())
            entry.root->clear(); // null: not set
        else
            mDocRoots[count++] = entry.root;
    }
    while (count < 5)
        mDocRoots[count++] = nullptr;

    mOldUriRootPath = settings.getString(QStringLiteral("olduriroot"), kDocRootSection);
    if (mOldUriRootPath.isEmpty())
        mOldUriRootPath = mAuthorityVeskPath;

    // Earlier answers were given against other roots.
    docRootCheckCache().clear();
}

QString VeskUri::getPathForAuthority(Authority authority) const
{
    if (authority == AuthorityVesk)
        return mAuthorityVeskPath;
    if (authority == AuthorityStyle)
        return mAuthorityStylePath + QLatin1Char('/') + mCurrentSkinName;
    return QString();
}

QString VeskUri::candidatePath() const
{
    switch (mScheme) {
    case SchemeFile:
    case SchemeView:
        return mPath;
    case SchemeLocal:
        if (mAuthority == AuthorityVesk && !mAuthorityVeskPath.isEmpty())
            return mAuthorityVeskPath + mPath;
        if (mAuthority == AuthorityStyle && !mAuthorityStylePath.isEmpty())
            return getPathForAuthority(AuthorityStyle) + mPath;
        return QString();
    default:
        return QString();
    }
}

QString VeskUri::getRealLocalPath() const
{
    if (!mRealPath.isEmpty())
        return mRealPath;
    if (mRelative)
        return QString();
    const QString candidate = candidatePath();
    if (candidate.isEmpty())
        return QString();
    mRealPath = getRealPath(candidate);

    // A skin file missing from the current skin comes from the default skin.
    if (mRealPath.isEmpty() && mScheme == SchemeLocal && mAuthority == AuthorityStyle)
        mRealPath = getRealPath(mAuthorityStylePath + kDefaultSkinDir + mPath);
    return mRealPath;
}

bool VeskUri::checkDocRoot(const VeskUri &uri)
{
    QCache<QString, QString> &cache = docRootCheckCache();
    const QString realPath = uri.getRealLocalPath();
    // Mend: a passed URI is taken from memory only while it still leads to the file
    // it passed with (or to none, which then fails to load). Remembered by text
    // alone, a link inside a root that was repointed outside after one check kept
    // passing, and the file outside was loaded.
    if (const QString *passedWith = cache.object(uri.mUri)) {
        if (realPath.isEmpty() || realPath == *passedWith)
            return true;
    }

    bool inside;
    switch (uri.mScheme) {
    case SchemeLocal:
        if (uri.mAuthority == AuthorityVesk)
            inside = isInsideRoot(realPath, mAuthorityVeskPath);
        else if (uri.mAuthority == AuthorityStyle)
            inside = isInsideRoot(realPath, mAuthorityStylePath);
        else
            inside = false;
        break;
    case SchemeFile:
        inside = isInsideAnyRoot(realPath);
        break;
    default:
        // View, navigation and command URIs name no file of their own here;
        // documents rely on view URIs passing.
        inside = true;
        break;
    }
    if (inside)
        cache.insert(uri.mUri, new QString(realPath), 1);
    else
        cache.remove(uri.mUri);
    return inside;
}

// Document URIs from untrusted text: parsing, resolution against a base, the
// base and path forms, file paths under the document roots and the root check.
//
// Input: a base text, a line break, and a URI text (without a line break the
// whole input is both). Besides "no crash", it checks what resolution promises:
//   - a URI resolved against a base with a known scheme is absolute;
//   - the path form of a local URI with an authority reads back, against any
//     local base, as the same file; a file URI's path reads back the same way;
//   - a local URI that passes the root check has its file inside its root, and
//     a file URI that passes has its file inside one of the roots;
//   - asking a URI for its file twice gives the same answer.
#include "core/settingsfile.h"
#include "core/veskuri.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A small document tree with a skin, a user root, a link out of the vesk root
// and a sibling whose name begins with the vesk root's, read once as the roots. The tree is also the working directory, so
// that short relative file URIs ("file:user/u.xml") reach its files.
void setUpRoots()
{
    static QTemporaryDir dir;
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString root = dir.path();
    for (const char *file : {"vesk/a.xml", "vesk/dir/a.xml", "skins/blue/list.svg", "skins/default/d.svg",
                             "user/u.xml", "outside/o.xml", "vesk2/x.xml"}) {
        const QString path = root + QLatin1Char('/') + QLatin1String(file);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("<x/>");
    }
    QFile::link(QStringLiteral("../outside"), root + QStringLiteral("/vesk/out"));

    SettingsFile settings;
    SettingsFile::KeyMap *docroot = settings.getSection(QStringLiteral("docroot"), true);
    docroot->insert(QStringLiteral("vesk"), root + QStringLiteral("/vesk"));
    docroot->insert(QStringLiteral("style"), root + QStringLiteral("/vesk/../skins"));
    docroot->insert(QStringLiteral("user"), root + QStringLiteral("/user"));
    docroot->insert(QStringLiteral("olduriroot"), root + QStringLiteral("/old"));
    VeskUri::init(settings);
    VeskUri::mCurrentSkinName = QStringLiteral("blue");
    QDir::setCurrent(root);
}

bool isInside(const QString &path, const QString &root)
{
    const QString canonicalRoot = getRealPath(root);
    return !canonicalRoot.isEmpty() && (path == canonicalRoot || path.startsWith(canonicalRoot + QLatin1Char('/')));
}

void checkReadsBack(const VeskUri &uri)
{
    const QString path = uri.getPath();
    if (uri.mRelative || path.contains(QLatin1Char(':')))
        return; // a ":" in the path form would read as a scheme
    if (uri.mScheme == VeskUri::SchemeLocal && uri.mAuthority != VeskUri::AuthorityNone) {
        const VeskUri back(VeskUri(QStringLiteral("local://vesk/elsewhere")), path);
        check(back.mScheme == VeskUri::SchemeLocal);
        check(back.mAuthority == uri.mAuthority);
        check(back.mPath == uri.mPath);
        check(back.getRealLocalPath() == uri.getRealLocalPath());
    } else if (uri.mScheme == VeskUri::SchemeFile && path.startsWith(QLatin1Char('/'))) {
        const VeskUri back(VeskUri(QStringLiteral("file:/elsewhere")), path);
        check(back.mScheme == VeskUri::SchemeFile);
        check(back.mPath == uri.mPath);
        check(back.getRealLocalPath() == uri.getRealLocalPath());
    }
}

bool isInsideAnyRoot(const QString &path)
{
    for (const QString *const *root = VeskUri::mDocRoots; *root; ++root) {
        if (isInside(path, **root))
            return true;
    }
    return false;
}

void checkRoots(const VeskUri &uri)
{
    const bool passes = VeskUri::checkDocRoot(uri);
    if (!passes || (uri.mScheme != VeskUri::SchemeLocal && uri.mScheme != VeskUri::SchemeFile))
        return;
    const QString real = uri.getRealLocalPath();
    if (real.isEmpty())
        return; // passed from memory: an earlier URI of the same text had a file
    if (uri.mScheme == VeskUri::SchemeFile)
        check(isInsideAnyRoot(real));
    else if (uri.mAuthority == VeskUri::AuthorityVesk)
        check(isInside(real, VeskUri::mAuthorityVeskPath));
    else
        check(uri.mAuthority == VeskUri::AuthorityStyle && isInside(real, VeskUri::mAuthorityStylePath));
}

void exercise(VeskUri &uri)
{
    uri.getBase();
    uri.getPath();
    // A URI works its file out once: asking again gives the same answer.
    const QString real = uri.getRealLocalPath();
    check(uri.getRealLocalPath() == real);
    checkReadsBack(uri);
    checkRoots(uri);
    const VeskUri copy(uri);
    check(copy.mUri == uri.mUri && copy.mPath == uri.mPath && copy.mScheme == uri.mScheme);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUpRoots();
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const int lineBreak = input.indexOf(QLatin1Char('\n'));
    const QString baseText = lineBreak < 0 ? input : input.left(lineBreak);
    const QString text = lineBreak < 0 ? input : input.mid(lineBreak + 1);

    VeskUri base(baseText);
    exercise(base);

    VeskUri resolved(base, text);
    if (!text.trimmed().isEmpty() && base.mScheme >= VeskUri::SchemeLocal && base.mScheme <= VeskUri::SchemeFile)
        check(!resolved.mRelative);
    exercise(resolved);

    VeskUri later(text);
    later.setBase(baseText);
    check(later.mUri == resolved.mUri && later.mPath == resolved.mPath);
    exercise(later);

    // A base made from a document's own base, as a view does.
    VeskUri sibling(VeskUri(resolved.getBase()), text);
    exercise(sibling);
    return 0;
}

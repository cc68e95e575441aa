// Parsing and resolution of document URIs.
#include "core/veskuri.h"

const char *const VeskUri::schemeToString[8] = {
    nullptr, "local", "nav", "native", "exit", "view", "file", nullptr,
};

namespace {

const QLatin1String kVeskAuthorityPrefix("local://vesk");

bool isKnownScheme(int scheme)
{
    return scheme >= VeskUri::SchemeLocal && scheme <= VeskUri::SchemeFile;
}

} // namespace

VeskUri::VeskUri(const QString &text)
{
    set(text);
}

VeskUri::VeskUri(const VeskUri &base, const QString &text)
{
    set(base, text);
}

VeskUri::VeskUri(const VeskUri &other)
{
    *this = other;
}

VeskUri &VeskUri::operator=(const VeskUri &other)
{
    if (this == &other)
        return *this;
    mUri = other.mUri;
    mScheme = other.mScheme;
    mAuthority = other.mAuthority;
    mNavType = other.mNavType;
    mPath = other.mPath;
    mRelative = other.mRelative;
    mBase = other.baseText();
    // The copy works its file out afresh: the skin may have changed since.
    mRealPath.clear();
    return *this;
}

void VeskUri::reset()
{
    mUri.clear();
    mScheme = SchemeNone;
    mAuthority = AuthorityNone;
    mNavType = NavNone;
    mPath.clear();
    mRelative = false;
    mBase.clear();
    mRealPath.clear();
}

void VeskUri::set(const QString &text)
{
    if (text.isEmpty())
        return;
    reset();
    mUri = text.trimmed();

    const int colon = mUri.indexOf(QLatin1Char(':'));
    if (colon <= 0) {
        mRelative = true;
        mPath = mUri;
        return;
    }
    mScheme = schemeFromString(mUri.left(colon));
    mPath = mUri.mid(colon + 1);

    if (mScheme == SchemeNav) {
        mNavType = navTypeFromString(mPath);
        return;
    }
    if (mScheme != SchemeLocal || !mPath.startsWith(QLatin1Char('/')))
        return;

    // local://name/path: the authority runs from the first character after the
    // slashes up to the next "/". A name at the very end of the text (as in the
    // base "local://vesk" of a document directly under the root) is recognised
    // too, with an empty path, so that references from such a document resolve.
    int nameStart = colon + 1;
    while (nameStart < mUri.size() && mUri.at(nameStart) == QLatin1Char('/'))
        ++nameStart;
    int nameEnd = mUri.indexOf(QLatin1Char('/'), nameStart);
    if (nameEnd < 0)
        nameEnd = mUri.size();
    const int authority = authorityFromString(mUri.mid(nameStart, nameEnd - nameStart));
    if (authority != AuthorityNone) {
        mAuthority = authority;
        mPath = mUri.mid(nameEnd);
    }
}

void VeskUri::set(const VeskUri &base, const QString &text)
{
    set(text);
    if (mRelative)
        setBaseInternal(base);
}

void VeskUri::setBase(const VeskUri &base)
{
    if (mRelative)
        setBaseInternal(base);
}

void VeskUri::setBase(const QString &baseText)
{
    if (mRelative)
        setBaseInternal(VeskUri(baseText));
}

void VeskUri::setBaseInternal(const VeskUri &base)
{
    if (!isKnownScheme(base.mScheme))
        return;
    const QString relative = mPath;
    mScheme = base.mScheme;
    mRealPath.clear();

    if (mScheme == SchemeView) {
        // Documents addressed relative to a view live under the old URI root,
        // whatever the base's own directory.
        mPath = mOldUriRootPath + QLatin1Char('/') + relative;
        mBase = mOldUriRootPath;
        mUri = mPath;
        mRelative = false;
        return;
    }
    if (relative.startsWith(QLatin1Char('/'))) {
        // "/vesk/dir/a.xml" is the getPath form: it reads back as that file.
        set(QLatin1String(schemeToString[mScheme]) + QLatin1Char(':') + relative);
        return;
    }
    mAuthority = base.mAuthority;
    mPath = base.mPath + QLatin1Char('/') + relative;
    mBase = base.mUri;
    mUri = base.mUri + QLatin1Char('/') + relative;
    mRelative = false;
}

QString VeskUri::baseText() const
{
    if (mRelative)
        return QString();
    if (!mBase.isEmpty())
        return mBase;
    const int slash = mUri.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? mUri : mUri.left(slash);
}

QString VeskUri::getBase()
{
    if (mRelative)
        return QString();
    if (mBase.isEmpty())
        mBase = baseText();
    return mBase;
}

QString VeskUri::getPath() const
{
    if (!mRelative) {
        if (mAuthority == AuthorityVesk)
            return QLatin1String("/vesk") + mPath;
        if (mAuthority == AuthorityStyle)
            return QLatin1String("/style") + mPath;
    }
    return mPath;
}

int VeskUri::schemeFromString(const QString &text)
{
    for (int code = SchemeLocal; code <= SchemeFile; ++code) {
        if (text == QLatin1String(schemeToString[code]))
            return code;
    }
    return SchemeNone;
}

int VeskUri::authorityFromString(const QString &text)
{
    if (text == QLatin1String("vesk"))
        return AuthorityVesk;
    if (text == QLatin1String("style"))
        return AuthorityStyle;
    return AuthorityNone;
}

int VeskUri::navTypeFromString(const QString &text)
{
    if (text == QLatin1String("back"))
        return NavBack;
    if (text == QLatin1String("endflow"))
        return NavEndFlow;
    return NavNone;
}

void VeskUri::setVeskAuthorityUri(const QString &path)
{
    reset();
    mUri = kVeskAuthorityPrefix + path;
    mScheme = SchemeLocal;
    mAuthority = AuthorityVesk;
    mPath = path;
}

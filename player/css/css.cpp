#include "player/css/css.h"

#include "player/css/cssfile.h"
#include "player/css/cssparser.h"
#include "player/css/parsedsheets.h"

#include "core/aplogprintf.h"
#include "core/logmgr.h"
#include "core/veskuri.h"

#include "platform/files/outsidefile.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <utility>
#include <unistd.h>

namespace {

// The key under which a sheet is remembered: its canonical path when the file exists,
// its absolute path otherwise.
QString sheetKey(const QString &path)
{
    const QString canonical = getRealPath(path);
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

// Reads the whole sheet at path into text (outsidefile.h: a regular file, opened
// without blocking, of at most CSS::kMaxSheetBytes); false, with the error-log line
// written, when it is not read.
bool readSheet(const QString &path, QByteArray *text)
{
    const QByteArray local = QFile::encodeName(path);
    const std::string why = readShownFile(local.constData(), text, size_t(CSS::kMaxSheetBytes));
    if (why.empty())
        return true;
    // A missing sheet is told by the system's own words, looked up only then.
    if (::access(local.constData(), F_OK) != 0) {
        VLOG_SYSERROR(QStringLiteral("fopen %1").arg(path));
        return false;
    }
    VLOG_ERROR(QStringLiteral("fopen %1: %2").arg(path, QString::fromStdString(why)));
    return false;
}

} // namespace

CSS::CSS() = default;

CSS::~CSS() = default;

bool CSS::addFile(const QString &path, int position)
{
    queue(path, sheetKey(path), position, 0);
    return true;
}

void CSS::addResolvedFile(const QString &canonicalPath, int position)
{
    queue(canonicalPath, canonicalPath, position, 0);
}

bool CSS::addUri(const VeskUri &uri, int position)
{
    const QString path = uri.getRealLocalPath();
    if (path.isEmpty()) {
        VLOG_ERROR(QStringLiteral("fopen \"%1\": the URI names no existing file").arg(uri.mUri));
        return false;
    }
    addResolvedFile(path, position);
    return true;
}

void CSS::queue(const QString &path, const QString &key, int position, int importDepth)
{
    mQueuedPaths.insert(key);
    const int at = std::clamp(position, 0, pendingCount());
    mPending.insert(mPending.begin() + at, std::make_unique<CSSFile>(path, importDepth));
}

void CSS::processFileList()
{
    VLOG_ENTRY("CSS::processFileList");
    while (!mPending.empty()) {
        std::unique_ptr<CSSFile> file = std::move(mPending.front());
        mPending.erase(mPending.begin());
        std::shared_ptr<const SelectorSet> sheet = parseFile(*file);
        if (!sheet)
            continue;
        queueImports(*file);
        mSheets.insert(mSheets.begin(), std::move(sheet));
    }
}

std::shared_ptr<const SelectorSet> CSS::parseFile(CSSFile &file)
{
    QByteArray text;
    if (!readSheet(file.path(), &text))
        return nullptr;
    QList<QByteArray> imports;
    if (std::shared_ptr<const SelectorSet> kept = ParsedSheets::find(file.path(), text, &imports)) {
        for (const QByteArray &import : std::as_const(imports))
            file.addImport(import);
        return kept;
    }
    if (parseStyleSheet(text, file)) {
        std::shared_ptr<const SelectorSet> sheet = file.takeSelectorSet();
        // A sheet cut off inside a rule reported it: its next reader reports it too.
        if (!file.hasError())
            ParsedSheets::keep(file.path(), text, sheet, file.imports());
        return sheet;
    }
    if (file.hasError())
        VLOG_ERROR(QStringLiteral("Syntax error in CSS file ") + file.path());
    return nullptr;
}

void CSS::queueImports(const CSSFile &file)
{
    if (file.imports().isEmpty())
        return;
    const int depth = file.importDepth() + 1;
    if (depth > kMaxImportDepth) {
        VLOG_ERROR(QStringLiteral("Imports of style sheet %1 skipped: nested deeper than %2")
                       .arg(file.path())
                       .arg(kMaxImportDepth));
        return;
    }
    // Relative imports name files next to the importing sheet.
    const VeskUri base(QStringLiteral("file:") + QFileInfo(file.path()).absolutePath());
    for (const QByteArray &uriText : file.imports()) {
        const VeskUri uri(base, QString::fromLatin1(uriText));
        const QString path = uri.getRealLocalPath();
        if (path.isEmpty()) {
            VLOG_ERROR(QStringLiteral("fopen \"%1\" (imported by %2): the URI names no existing file")
                           .arg(QString::fromLatin1(uriText), file.path()));
            continue;
        }
        // The path is canonical already: it is its own key.
        if (mQueuedPaths.contains(path)) {
            VLOG_ERROR(QStringLiteral("Style sheet %1 imported by %2 skipped: already loaded")
                           .arg(path, file.path()));
            continue;
        }
        queue(path, path, 0, depth);
    }
}

QString CSS::findProperty(const char *element, const char *id, const char *cssClass,
                          const char *name) const
{
    if (!name)
        return QString();
    const QByteArray property = QByteArray::fromRawData(name, static_cast<int>(qstrlen(name)));
    if (!anySheetDeclares(property))
        return QString();
    const QByteArray elementName = (element && *element) ? QByteArray(element) : QByteArray("*");
    const bool anyElement = elementName == "*";

    // The probe keys, most specific first; "*" stands for any element, so with no
    // element name the element keys and the "*" keys coincide.
    QVarLengthArray<QByteArray, 6> keys;
    if (id && *id) {
        keys.append(elementName + '#' + id);
        if (!anyElement)
            keys.append(QByteArray("*#") + id);
    }
    if (cssClass && *cssClass) {
        keys.append(elementName + '.' + cssClass);
        if (!anyElement)
            keys.append(QByteArray("*.") + cssClass);
    }
    if (!anyElement)
        keys.append(elementName);
    keys.append(QByteArrayLiteral("*"));

    for (const QByteArray &key : keys) {
        const QByteArray value = findPropertyInternal(key, property);
        if (!value.isNull())
            return QString::fromLatin1(value);
    }
    return QString();
}

bool CSS::anySheetDeclares(const QByteArray &name) const
{
    for (const auto &sheet : mSheets)
        if (sheet->declares(name))
            return true;
    return false;
}

QByteArray CSS::findPropertyInternal(const QByteArray &key, const QByteArray &name) const
{
    for (const auto &sheet : mSheets) {
        const QByteArray value = sheet->findProperty(key, name);
        if (!value.isNull())
            return value;
    }
    return QByteArray();
}

QStringList CSS::searchOrder() const
{
    QStringList paths;
    for (const auto &sheet : mSheets)
        paths.append(sheet->path());
    return paths;
}

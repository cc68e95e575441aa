#include "dmt.h"

#include "platformrecord.h"
#include "storedfile.h"

#include "outsidefile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdlib>

const char *const DmtPrincipal::cLocal = "localhost";

namespace {

int gInitializeCount = 0;

std::string dmtFilePath()
{
    const char *path = std::getenv("VESK_DMT_FILE");
    return path ? std::string(path) : std::string();
}

// Reads the whole file, refusing one above the limit.
DmtStatus readFile(const std::string &path, std::string *contents)
{
    QByteArray bytes;
    if (!outsideFileRead(QFile::decodeName(path.c_str()), &bytes, DmtTreeFactory::kMaxFileBytes))
        return DMT_IO_ERROR;
    contents->assign(bytes.constData(), size_t(bytes.size()));
    return DMT_OK;
}

// Calls fn(begin, end) for each line of the contents (without its "\n") until it
// answers true; answers whether one did.
template <class Fn>
bool forEachLine(const std::string &contents, Fn fn)
{
    size_t begin = 0;
    while (begin < contents.size()) {
        size_t end = contents.find('\n', begin);
        if (end == std::string::npos)
            end = contents.size();
        if (fn(begin, end))
            return true;
        begin = end + 1;
    }
    return false;
}

// Where the value of the path's first node line stands: [*valueBegin, *valueEnd).
// A carriage return before the line feed belongs to the line end, not the value.
bool locateValue(const std::string &contents, const std::string &path, size_t *valueBegin,
                 size_t *valueEnd)
{
    return forEachLine(contents, [&](size_t begin, size_t end) {
        if (begin == end || contents[begin] == '#')
            return false;
        const size_t equals = contents.find('=', begin);
        if (equals == std::string::npos || equals >= end)
            return false;
        if (contents.compare(begin, equals - begin, path) != 0 || equals - begin != path.size())
            return false;
        size_t last = end;
        if (last > equals + 1 && contents[last - 1] == '\r')
            --last;
        *valueBegin = equals + 1;
        *valueEnd = last;
        return true;
    });
}

// Whether the segment is a real name: not empty, not "." or "..".
bool isNameSegment(const std::string &path, size_t begin, size_t end)
{
    const size_t length = end - begin;
    if (length == 0)
        return false;
    if (length <= 2 && path.compare(begin, length, std::string(length, '.')) == 0)
        return false;
    return true;
}

} // namespace

DmtStatus DmtData::GetString(DMString &out) const
{
    if (!mHasString)
        return DMT_NO_VALUE;
    out = DMString(mString);
    return DMT_OK;
}

DmtNode::DmtNode(std::string file, std::string path, std::string value)
    : mFile(std::move(file)), mPath(std::move(path)), mValue(std::move(value))
{
}

DmtStatus DmtNode::GetValue(DmtData &out) const
{
    out = DmtData(mValue);
    return DMT_OK;
}

DmtStatus DmtNode::SetValue(const DmtData &value)
{
    if (!value.hasString())
        return DMT_NO_VALUE;
    // Read again: another program may have changed other nodes since the subtree
    // was taken, and those changes stay.
    // A device or FIFO at the file's name is neither read (a FIFO would wait) nor replaced.
    const QString file = QFile::decodeName(mFile.c_str());
    if (!isReplaceableStoredFile(file))
        return DMT_IO_ERROR;
    std::string contents;
    if (const DmtStatus status = readFile(mFile, &contents))
        return status;
    if (!dmt::replaceValue(&contents, mPath, value.string()))
        return DMT_NOT_FOUND;
    if (contents.size() > DmtTreeFactory::kMaxFileBytes)
        return DMT_IO_ERROR;
    if (!replaceStoredFile(file, QByteArray(contents.data(), int(contents.size()))))
        return DMT_IO_ERROR;
    mValue = value.string();
    platformRecord(QByteArray("DMT set ") + mPath.c_str() + ' '
                   + QByteArray(dmt::escapeValue(mValue).c_str()));
    return DMT_OK;
}

DmtTree::DmtTree(std::string file, std::string root, std::string contents)
    : mFile(std::move(file)), mRoot(std::move(root)), mContents(std::move(contents))
{
}

DmtStatus DmtTree::GetNode(const char *relativePath, PDmtNode &node)
{
    node.reset();
    const std::string relative = relativePath ? relativePath : "";
    const std::string path = relative.empty() ? mRoot : mRoot + "/" + relative;
    if (!dmt::isValidPath(path))
        return DMT_BAD_PATH;
    std::string value;
    if (!dmt::findValue(mContents, path, &value))
        return DMT_NOT_FOUND;
    node = std::make_shared<DmtNode>(mFile, path, value);
    return DMT_OK;
}

bool DmtTreeFactory::Initialize()
{
    if (dmtFilePath().empty())
        return false;
    ++gInitializeCount;
    return true;
}

bool DmtTreeFactory::Uninitialize()
{
    if (gInitializeCount == 0)
        return false;
    --gInitializeCount;
    return true;
}

int DmtTreeFactory::initializeCount()
{
    return gInitializeCount;
}

DmtStatus DmtTreeFactory::GetSubtree(const DmtPrincipal &, const char *path, PDmtTree &tree)
{
    tree.reset();
    const std::string file = dmtFilePath();
    if (gInitializeCount == 0 || file.empty())
        return DMT_NOT_INITIALIZED;
    const std::string root = path ? path : "";
    if (!dmt::isValidPath(root))
        return DMT_BAD_PATH;
    std::string contents;
    if (const DmtStatus status = readFile(file, &contents))
        return status;
    if (!dmt::findValue(contents, root, nullptr))
        return DMT_NOT_FOUND;
    tree = std::make_shared<DmtTree>(file, root, std::move(contents));
    return DMT_OK;
}

namespace dmt {

bool isValidPath(const std::string &path)
{
    if (path.empty() || path.size() > DmtTreeFactory::kMaxPathBytes || path[0] != '.')
        return false;
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '=')
            return false;
    }
    if (path.size() == 1)
        return true;
    if (path[1] != '/')
        return false;
    size_t begin = 2;
    while (true) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        if (!isNameSegment(path, begin, end))
            return false;
        if (end == path.size())
            return true;
        begin = end + 1;
    }
}

std::string escapeValue(const std::string &value)
{
    std::string stored;
    stored.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '\\': stored += "\\\\"; break;
        case '\n': stored += "\\n"; break;
        case '\r': stored += "\\r"; break;
        case '\0': stored += "\\0"; break;
        default: stored += c;
        }
    }
    return stored;
}

std::string unescapeValue(const std::string &stored)
{
    std::string value;
    value.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c != '\\' || i + 1 == stored.size()) {
            value += c;
            continue;
        }
        switch (stored[i + 1]) {
        case '\\': value += '\\'; break;
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case '0': value += '\0'; break;
        default: value += c; continue; // kept as it stands; the next byte is read on its own
        }
        ++i;
    }
    return value;
}

bool findValue(const std::string &contents, const std::string &path, std::string *value)
{
    size_t begin = 0, end = 0;
    if (!locateValue(contents, path, &begin, &end))
        return false;
    if (value)
        *value = unescapeValue(contents.substr(begin, end - begin));
    return true;
}

bool replaceValue(std::string *contents, const std::string &path, const std::string &value)
{
    size_t begin = 0, end = 0;
    if (!locateValue(*contents, path, &begin, &end))
        return false;
    contents->replace(begin, end - begin, escapeValue(value));
    return true;
}

namespace {

// Initialize, then the subtree's own node; Uninitialize on every way out.
template <class Fn>
DmtStatus withNode(const std::string &path, Fn fn)
{
    if (!DmtTreeFactory::Initialize())
        return DMT_NOT_INITIALIZED;
    DmtStatus status;
    {
        PDmtTree tree;
        PDmtNode node;
        status = DmtTreeFactory::GetSubtree(DmtPrincipal(DMString(DmtPrincipal::cLocal)),
                                            path.c_str(), tree);
        if (status == DMT_OK)
            status = tree->GetNode("", node);
        if (status == DMT_OK)
            status = fn(*node);
    }
    DmtTreeFactory::Uninitialize();
    return status;
}

} // namespace

DmtStatus readString(const std::string &path, std::string *value)
{
    return withNode(path, [value](DmtNode &node) {
        DmtData data;
        DMString text;
        DmtStatus status = node.GetValue(data);
        if (status == DMT_OK)
            status = data.GetString(text);
        if (status == DMT_OK)
            *value = text.text();
        return status;
    });
}

DmtStatus writeString(const std::string &path, const std::string &value)
{
    return withNode(path, [&value](DmtNode &node) { return node.SetValue(DmtData(value)); });
}

} // namespace dmt

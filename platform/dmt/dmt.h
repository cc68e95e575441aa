#pragma once
// The phone's device-management tree: named settings at paths such as
// "./DevDetail/Ext/Conf/Phone/BatSave", each holding a string.
//
// On this machine the tree is a text file named by the environment variable
// VESK_DMT_FILE, one node a line:
//
//   # the current theme
//   ./DevDetail/Ext/Conf/Theme/CurrTheme=Blue
//
// The path is the text before the first "="; the value the rest of the line, where
// "\\" stands for a backslash, "\n" for a line feed, "\r" for a carriage return and
// "\0" for a NUL byte (any other backslash is kept as it stands). A line beginning
// with "#", a blank line and a line without "=" are kept but name no node. When a
// path occurs twice, its first line is the node. The file is read whole at every
// GetSubtree and is at most kMaxFileBytes long; only existing nodes can be read or
// set (unknown paths fail).
//
// Calls follow the platform's order:
//
//   if (DmtTreeFactory::Initialize()) {
//       PDmtTree tree;
//       if (DmtTreeFactory::GetSubtree(DmtPrincipal(DMString("localhost")), path, tree) == DMT_OK) {
//           PDmtNode node;
//           DmtData data;
//           DMString text;
//           if (tree->GetNode("", node) == DMT_OK && node->GetValue(data) == DMT_OK
//               && data.GetString(text) == DMT_OK)
//               use(text.c_str());
//       }
//       DmtTreeFactory::Uninitialize();
//   }
//
// Initialize and Uninitialize count: GetSubtree needs a count above 0. A set
// replaces the file atomically (a temporary file beside it, synced, renamed), so a
// crash or a full disk leaves the old file whole. Every set is recorded through
// platformRecord ("DMT set <path> <value>"). GUI thread only.
#include <memory>
#include <string>

// The answers of the tree's calls: 0 for success, the rest tell why not.
enum DmtStatus : int {
    DMT_OK = 0,
    DMT_NOT_INITIALIZED = 1, // no Initialize outstanding, or VESK_DMT_FILE unset
    DMT_NOT_FOUND = 2,       // no node at that path
    DMT_BAD_PATH = 3,        // not a path of the tree's form
    DMT_IO_ERROR = 4,        // the file could not be read or replaced, or is too large
    DMT_NO_VALUE = 5,        // the data holds no string
};

// A text of the tree's library.
class DMString
{
public:
    DMString() = default;
    explicit DMString(const char *text) : mText(text ? text : "") {}
    explicit DMString(std::string text) : mText(std::move(text)) {}

    const char *c_str() const { return mText.c_str(); }
    const std::string &text() const { return mText; }
    bool empty() const { return mText.empty(); }
    size_t length() const { return mText.size(); }

private:
    std::string mText;
};

// Who asks: the device itself is the local principal, "localhost".
class DmtPrincipal
{
public:
    explicit DmtPrincipal(const DMString &name) : mName(name) {}
    const DMString &getName() const { return mName; }

    static const char *const cLocal;

private:
    DMString mName;
};

// A node's value. A default-made data holds nothing; one made from a text holds
// that string (any bytes, NUL included).
class DmtData
{
public:
    DmtData() = default;
    explicit DmtData(const char *text) : mHasString(text != nullptr), mString(text ? text : "") {}
    explicit DmtData(std::string text) : mHasString(true), mString(std::move(text)) {}

    // The string; DMT_NO_VALUE for a data that holds none.
    DmtStatus GetString(DMString &out) const;
    bool hasString() const { return mHasString; }
    const std::string &string() const { return mString; }

private:
    bool mHasString = false;
    std::string mString;
};

class DmtNode;
class DmtTree;
using PDmtNode = std::shared_ptr<DmtNode>;
using PDmtTree = std::shared_ptr<DmtTree>;

// One node of a subtree.
class DmtNode
{
public:
    DmtNode(std::string file, std::string path, std::string value);

    const std::string &path() const { return mPath; }
    DmtStatus GetValue(DmtData &out) const;
    // Stores the value in the file (the node must still be there) and in this
    // object; on failure neither changes.
    DmtStatus SetValue(const DmtData &value);

private:
    std::string mFile;
    std::string mPath;
    std::string mValue;
};

// The part of the tree below one path, as the file held it when it was asked for.
class DmtTree
{
public:
    DmtTree(std::string file, std::string root, std::string contents);

    // The node at the path relative to the subtree's root ("" for the root itself).
    DmtStatus GetNode(const char *relativePath, PDmtNode &node);

private:
    std::string mFile;
    std::string mRoot;
    std::string mContents;
};

class DmtTreeFactory
{
public:
    // Raises the count; false (and no count) when VESK_DMT_FILE is unset or empty.
    static bool Initialize();
    // Lowers a count above 0; false when there was none.
    static bool Uninitialize();
    // The subtree at an existing path, read from the file now.
    static DmtStatus GetSubtree(const DmtPrincipal &principal, const char *path, PDmtTree &tree);

    // The outstanding Initialize calls.
    static int initializeCount();

    // Upper bounds of what is read: the file, and one path.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxPathBytes = 1024;
};

// The helpers the tool and the tests share.
namespace dmt {

// Whether a text is a path of the tree's form: "." or "./" followed by segments
// separated by "/", none empty, "." or "..", at most kMaxPathBytes long, without
// "=", control characters or NUL.
bool isValidPath(const std::string &path);
// The value as the file stores it, and back.
std::string escapeValue(const std::string &value);
std::string unescapeValue(const std::string &stored);
// The unescaped value of the first line of that path in the file's contents; false
// when there is none.
bool findValue(const std::string &contents, const std::string &path, std::string *value);
// The contents with the value of that path's first line replaced (every other byte
// kept); false when there is no such line.
bool replaceValue(std::string *contents, const std::string &path, const std::string &value);

// One read or one write through the factory, with the handles released and
// Uninitialize called on every path after a successful Initialize.
DmtStatus readString(const std::string &path, std::string *value);
DmtStatus writeString(const std::string &path, const std::string &value);

} // namespace dmt

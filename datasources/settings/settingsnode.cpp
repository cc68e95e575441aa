#include "datasources/settings/settingsnode.h"

#include "datasources/i18n/i18nmappingnode.h"
#include "datasources/settings/settingsconfigedit.h"
#include "datasources/settings/settingsmaptable.h"

#include "core/aplogprintf.h"
#include "core/settingsfile.h"

#include "dmt.h"
#include "storedfile.h"

#include "platform/files/outsidefile.h"

#include <QFile>
#include <QSet>

#include <cstdio>

const char *const SettingsNode::cWritableDmtPrefix = "./DevDetail/Ext/";

namespace {

// The attribute names.
const QString &attrName() { static const QString s = QStringLiteral("name"); return s; }
const QString &attrType() { static const QString s = QStringLiteral("type"); return s; }
const QString &attrMappingKey() { static const QString s = QStringLiteral("mappingkey"); return s; }
const QString &attrLabel() { static const QString s = QStringLiteral("label"); return s; }
const QString &attrValue() { static const QString s = QStringLiteral("value"); return s; }
const QString &attrFileName() { static const QString s = QStringLiteral("filename"); return s; }

const QString &dmtFile() { static const QString s = QStringLiteral("DMT"); return s; }

// The directory prefix of the configuration files: put directly before a file name.
QString configPath(const QString &file)
{
    return QString::fromLocal8Bit(qgetenv("CFG_FILE_PATH")) + file;
}

// The files a value write may replace: the table's configuration files, where the
// prefix puts them now.
bool isWritableConfigFile(const QString &path)
{
    for (const SettingsMapEntry &row : settingsMapTable()) {
        if (row.file.contains(QLatin1String(".cfg")) && configPath(row.file) == path)
            return true;
    }
    return false;
}

// A path under the prefix without a "." or ".." segment that could climb out of it.
bool isWritableDmtPath(const QString &path)
{
    if (!path.startsWith(QLatin1String(SettingsNode::cWritableDmtPrefix)))
        return false;
    return dmt::isValidPath(path.toStdString());
}

// The node reads of one device-management path: every handle released and the
// factory uninitialised on every way out once it initialised.
class DmtSession
{
public:
    DmtSession() : mInitialized(DmtTreeFactory::Initialize()) {}
    ~DmtSession()
    {
        mNode.reset();
        mTree.reset();
        if (mInitialized)
            DmtTreeFactory::Uninitialize();
    }
    DmtSession(const DmtSession &) = delete;
    DmtSession &operator=(const DmtSession &) = delete;

    bool initialized() const { return mInitialized; }
    // The subtree at the path; its status.
    int open(const QString &path)
    {
        return DmtTreeFactory::GetSubtree(DmtPrincipal(DMString(DmtPrincipal::cLocal)),
                                          path.toLatin1().constData(), mTree);
    }
    // The subtree's own node; its status.
    int node() { return mTree->GetNode("", mNode); }
    DmtNode &current() { return *mNode; }

private:
    bool mInitialized;
    PDmtTree mTree;
    PDmtNode mNode;
};

// The text that the write traces carry instead of the error code.
const char *const cReferErrorCode = "Refer error code for more information.";

} // namespace

const QString &SettingsNode::catNode() { static const QString s = QStringLiteral("CAT_NODE"); return s; }
const QString &SettingsNode::grpNode() { static const QString s = QStringLiteral("GRP_NODE"); return s; }
const QString &SettingsNode::leafNode() { static const QString s = QStringLiteral("LEAF_NODE"); return s; }

SettingsNode::SettingsNode(const QString &name, const QString &type, const QString &mappingKey,
                           const QString &label)
{
    QString shown = label.isEmpty() ? name : label;
    shown.replace(QLatin1Char('_'), QLatin1Char(' '));
    setNativeProperty(attrName(), variant(name));
    setNativeProperty(attrType(), variant(type));
    setNativeProperty(attrMappingKey(), variant(mappingKey));
    setNativeProperty(attrLabel(), variant(shown));
    storeKindDefaults();
}

SettingsNode::SettingsNode(const variant &name, const variant &type, const variant &mappingKey,
                           const variant &label)
{
    setNativeProperty(attrName(), name);
    setNativeProperty(attrType(), type);
    setNativeProperty(attrMappingKey(), mappingKey);
    setNativeProperty(attrLabel(), label);
    storeKindDefaults();
}

void SettingsNode::storeKindDefaults()
{
    const QString type = getAttribute(attrType());
    if (type == catNode() || type == grpNode())
        setNativeProperty(attrValue(), variant(QString()));
    mStringsNode = variant(static_cast<Node *>(
        new I18NMappingNode(QStringLiteral("systemsetup"), QStringLiteral("settings.binmap"))));
}

SettingsNode::~SettingsNode()
{
    // A child that a script still holds must not climb into this node once it is gone.
    const QMap<QString, variant> entries = std::move(mChildrenMapV);
    mChildrenMapV.clear();
    for (const variant &entry : entries)
        letGo(entry);
}

void SettingsNode::letGo(const variant &entry)
{
    auto *child = dynamic_cast<SettingsNode *>(entry.nodeValue());
    if (!child || child->mpParentNode != this)
        return;
    for (const variant &held : qAsConst(mChildrenMapV)) {
        if (held.nodeValue() == child)
            return;
    }
    child->mpParentNode = nullptr;
}

unsigned int SettingsNode::getSupportedTypes(const QString &name)
{
    for (const QString *attribute : {&attrValue(), &attrName(), &attrLabel(), &attrMappingKey(),
                                     &attrType(), &attrFileName()}) {
        if (name == *attribute)
            return VARIANT_TYPE_STRING;
    }
    if (name == QLatin1String("ALL"))
        return VARIANT_TYPE_NODE;
    if (name == QLatin1String("getValueFromDMTree"))
        return VARIANT_TYPE_METHOD;
    if (findSettingsMapEntry(getAttribute(attrName()) + QLatin1Char('.') + name))
        return VARIANT_TYPE_NODE;
    return VARIANT_TYPE_INVALID;
}

variant SettingsNode::getNativeProperty(const QString &name)
{
    if (name == QLatin1String("strings"))
        return mStringsNode;
    QString nodeName;
    const auto own = mChildrenMapV.constFind(attrName());
    if (own != mChildrenMapV.cend()) {
        nodeName = own->text();
        VLOG(7, "returning nodeName from childrenMapV \n");
    }
    VLOG(7, "nodeName is : %s\n", qPrintable(nodeName));
    if (name == QLatin1String("ALL"))
        return getAll(nodeName);
    const auto held = mChildrenMapV.constFind(name);
    if (held != mChildrenMapV.cend()) {
        VLOG(7, "child already present in tree,\treturning value from tree \n");
        return *held;
    }
    const SettingsMapEntry *row = findSettingsMapEntry(nodeName + QLatin1Char('.') + name);
    if (!row)
        return VARIANT_INVALID;
    if (row->file == dmtFile())
        return makeDmtLeaf(name, row->nodetype, row->mappingkey);
    return makeChild(name, row->nodetype, row->file, row->mappingkey);
}

variant SettingsNode::getAll(const QString &nodeName)
{
    for (const SettingsMapEntry &row : settingsMapTable()) {
        if (!row.name.startsWith(nodeName))
            continue;
        const QString key = row.name.mid(nodeName.size() + 1);
        VLOG(7, "key : %s\n", qPrintable(key));
        getNativeProperty(key);
    }
    return variant(static_cast<Node *>(this));
}

variant SettingsNode::makeChild(const QString &name, const QString &type, const QString &file,
                                const QString &mappingKey)
{
    VLOG(7, "Creating New child node\n");
    auto *child = new SettingsNode(name, type, mappingKey, QString());
    const variant holder(static_cast<Node *>(child));
    child->mpParentNode = this;
    const bool configFile = file.contains(QLatin1String(".cfg"));
    const int colon = mappingKey.indexOf(QLatin1Char(':'));
    if (type == grpNode() && configFile) {
        const QString path = configPath(file);
        VLOG(7, "absFileName: %s\n", qPrintable(path));
        child->setNativeProperty(attrFileName(), variant(path));
        SettingsFile settings(path);
        if (const SettingsFile::KeyMap *section = settings.getSection(mappingKey, false)) {
            VLOG(7, "Section name:%s\n", qPrintable(mappingKey));
            child->mSectionValueMap = *section;
        }
    } else if (type == leafNode() && colon < 0) {
        const auto value = mSectionValueMap.constFind(mappingKey);
        if (value != mSectionValueMap.cend())
            child->setNativeProperty(attrValue(), variant(*value));
    } else if (type == leafNode() && configFile) {
        const QString section = mappingKey.left(colon);
        const QString key = mappingKey.mid(colon + 1);
        VLOG(7, "SectionName =%s ; Key1 = %s\n", qPrintable(section), qPrintable(key));
        const QString path = configPath(file);
        VLOG(7, "absFileName: %s\n", qPrintable(path));
        child->setNativeProperty(attrFileName(), variant(path));
        SettingsFile settings(path);
        if (const SettingsFile::KeyMap *keys = settings.getSection(section, false)) {
            const auto value = keys->constFind(key);
            if (value != keys->cend())
                child->setNativeProperty(attrValue(), variant(*value));
        }
    }
    mChildrenMapV.insert(name, holder);
    ++mChildCount;
    return holder;
}

variant SettingsNode::makeDmtLeaf(const QString &name, const QString &type, const QString &mappingKey)
{
    QString path = mappingKey;
    const int open = path.indexOf(QLatin1String("${"));
    // An expression without its "}" is left as written: its path then names no node.
    const int close = open < 0 ? -1 : path.indexOf(QLatin1Char('}'), open);
    if (close >= 0) {
        path.replace(open, close - open + 1, evaluateExpr(path));
        VLOG(7, "Evaluated dm string : %s\n", qPrintable(path));
    }
    const QString value = getValueFromDMTree(path);
    if (value.isNull())
        return VARIANT_NULL;
    VLOG(7, "Creating New child node\n");
    auto *child = new SettingsNode(name, type, path, QString());
    const variant holder(static_cast<Node *>(child));
    child->mpParentNode = this;
    child->setNativeProperty(attrValue(), variant(value));
    child->setNativeProperty(attrFileName(), variant(dmtFile()));
    mChildrenMapV.insert(name, holder);
    ++mChildCount;
    return holder;
}

variant SettingsNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name != QLatin1String("getValueFromDMTree"))
        return VARIANT_NULL;
    VLOG(7, "SettingsNode::callNative::getValueFromDMTree ");
    if (argc < 1 || !argv)
        return VARIANT_NULL;
    const QString value = getValueFromDMTree(argv[0].toString());
    if (value.isEmpty())
        return VARIANT_NULL;
    return variant(value);
}

QString SettingsNode::getName()
{
    return getAttribute(attrName());
}

int SettingsNode::getChildCount()
{
    return mChildCount;
}

variant SettingsNode::getChild(int index)
{
    if (mChildrenMapV.isEmpty() || index < 0 || index >= mChildrenMapV.size())
        return VARIANT_INVALID;
    const variant &entry = *std::next(mChildrenMapV.cbegin(), index);
    if (!entry.nodeValue())
        return VARIANT_INVALID;
    return entry;
}

QString SettingsNode::getAttribute(const QString &name)
{
    return getNativeProperty(name).text();
}

bool SettingsNode::isLeaf()
{
    return getAttribute(attrType()) == leafNode();
}

QString SettingsNode::getValueFromDMTree(const QString &path)
{
    DmtSession session;
    if (!session.initialized()) {
        VLOG(7, "DmtTreeFactory::Initialize() failed.. !!");
        return QString();
    }
    VLOG(7, "DmtTreeFactory::Initialize() returned true..");
    if (const int status = session.open(path)) {
        VLOG(7, "Unable to get sub tree %s Error code is %d \n", qPrintable(path), status);
        return QString();
    }
    if (const int status = session.node()) {
        VLOG(7, "Unable to get node,Error code is %d\n", status);
        return QString();
    }
    DmtData data;
    DMString text;
    int status = session.current().GetValue(data);
    if (status == DMT_OK)
        status = data.GetString(text);
    if (status != DMT_OK) {
        VLOG(7, "Unable to get stringValue,Error code is %d\n", status);
        return QString();
    }
    const QString value = QString::fromUtf8(text.c_str(), int(text.length()));
    VLOG(7, "dm value is : %s\n", qPrintable(value));
    // A value read successfully is never null, even when it is empty.
    return value.isNull() ? QStringLiteral("") : value;
}

QString SettingsNode::evaluateExpr(const QString &expression)
{
    QString path = expression;
    const int open = path.indexOf(QLatin1String("${"));
    path.remove(0, open < 0 ? 0 : open + 2);
    const int close = path.indexOf(QLatin1Char('}'));
    if (close >= 0)
        path.truncate(close);
    return getValueFromDMTree(path);
}

bool SettingsNode::setNativeProperty(const QString &name, const variant &value)
{
    auto old = mChildrenMapV.find(name);
    if (old == mChildrenMapV.end()) {
        VLOG(7, "attribute NOT present in childrenMapV, creating new attribute \n");
        mChildrenMapV.insert(name, value);
        return true;
    }
    VLOG(7, "attribute present in attributemap, replacing with new value\n");
    const variant previous = *old;
    *old = value;
    letGo(previous);
    if (name == attrValue()) {
        if (getAttribute(attrFileName()) == dmtFile())
            writeToDMT();
        else
            writeToFile();
    }
    return true;
}

QString SettingsNode::writeFileName()
{
    const QString own = getAttribute(attrFileName());
    if (!own.isNull())
        return own;
    return mpParentNode ? mpParentNode->getAttribute(attrFileName()) : QString();
}

QString SettingsNode::groupSection()
{
    for (SettingsNode *node = mpParentNode; node; node = node->mpParentNode) {
        if (node->getAttribute(attrType()) == grpNode()) {
            VLOG(7, "parent group node found\n");
            return node->getAttribute(attrMappingKey());
        }
    }
    return QString();
}

void SettingsNode::writeToFile()
{
    const QString fileName = writeFileName();
    const QString value = getAttribute(attrValue());
    if (fileName.isEmpty()) {
        VLOG(7, "configFile : %s", qPrintable(fileName));
        std::fprintf(stderr, "Error opening %s file for writing", qPrintable(fileName));
        return;
    }
    // Mend: a script may set "filename" to any text, so only the table's own files are
    // written; and a line break or NUL in the value would add lines to the file.
    if (!isWritableConfigFile(fileName)) {
        VLOG(4, "settings: %s is not a settings file; not written\n", qPrintable(fileName));
        return;
    }
    if (!isSingleLineValue(value)) {
        VLOG(4, "settings: a value with a line break or NUL is not written to %s\n",
             qPrintable(fileName));
        return;
    }
    // The file is Latin-1 text: a value it cannot hold is never written in another
    // encoding.
    if (!isLatin1Value(value)) {
        VLOG(4, "settings: %s holds characters that Latin-1 cannot; not written to %s\n",
             qPrintable(getAttribute(attrMappingKey())), qPrintable(fileName));
        return;
    }
    const QString mappingKey = getAttribute(attrMappingKey());
    const int colon = mappingKey.indexOf(QLatin1Char(':'));
    const QString section = colon < 0 ? groupSection() : mappingKey.left(colon);
    if (section.isNull())
        return;
    const QString key = colon < 0 ? mappingKey : mappingKey.mid(colon + 1);
    // Mend: the file is edited where the entry stands rather than rebuilt from what the
    // reader keeps (which loses comments, "dev" entries and entries before the first
    // header); a missing file is left missing, and a device or FIFO at its name is
    // neither read (a FIFO would wait) nor replaced.
    QString why;
    if (!isReplaceableStoredFile(fileName, &why)) {
        VLOG(4, "settings: %s not written: %s\n", qPrintable(fileName), qPrintable(why));
        return;
    }
    QByteArray contents;
    if (!outsideFileRead(fileName, &contents))
        return;
    switch (editConfigValue(&contents, section, key, value)) {
    case ConfigEdit::NoSection:
        return;
    case ConfigEdit::NoKey:
        VLOG(7, "%s section found\n", qPrintable(section));
        return;
    case ConfigEdit::Refused:
        VLOG(4, "settings: %s of %s cannot take that value; not written\n", qPrintable(key),
             qPrintable(fileName));
        return;
    case ConfigEdit::Unchanged:
        VLOG(7, "%s section found\n", qPrintable(section));
        VLOG(7, "Found the key i.e. %s whose value is changed\n", qPrintable(key));
        return;
    case ConfigEdit::Changed:
        break;
    }
    VLOG(7, "%s section found\n", qPrintable(section));
    VLOG(7, "Found the key i.e. %s whose value is changed\n", qPrintable(key));
    VLOG(7, "configFile : %s", qPrintable(fileName));
    // Mend: replaced so that a crash or a full disk leaves the old file whole, and
    // never over a device or FIFO (see replaceStoredFile).
    if (!replaceStoredFile(fileName, contents, &why)) {
        std::fprintf(stderr, "Error opening %s file for writing", qPrintable(fileName));
        VLOG(4, "settings: %s not written: %s\n", qPrintable(fileName), qPrintable(why));
    }
}

void SettingsNode::writeToDMT()
{
    const QString path = getAttribute(attrMappingKey());
    // Mend: only the settings' part of the tree is written.
    if (!isWritableDmtPath(path)) {
        VLOG(4, "settings: %s is not under %s; not written\n", qPrintable(path),
             cWritableDmtPrefix);
        return;
    }
    DmtSession session;
    if (session.open(path) != DMT_OK) {
        VLOG(8, "Unable to get tree; error %s\n", cReferErrorCode);
        return;
    }
    if (session.node() != DMT_OK) {
        VLOG(8, "Unable to get node; error %s\n", cReferErrorCode);
        return;
    }
    const QByteArray text = getAttribute(attrValue()).toUtf8();
    if (session.current().SetValue(DmtData(std::string(text.constData(), size_t(text.size())))) == DMT_OK)
        VLOG(8, "value is changed in DMT\n");
    else
        VLOG(8, "Unable to set value; error %s\n", cReferErrorCode);
}

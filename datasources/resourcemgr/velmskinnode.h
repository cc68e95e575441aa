#pragma once
// The platform theme's icons for the player's skins: pictures stored by key in the
// platform's icon resource files (platform/resfile/), one for the built-in icons
// ($PYM_RES_ICON_PATH) and one for downloaded applications' icons
// ($PYM_DOWNLOAD_RES_ICON_PATH), each "<directory>/iconres.pym". The resource
// manager's root makes one, "velmSkin", on the first icon request.
//
// Reading a property looks an icon up: the name's key is what precedes its last
// "." (when that dot is not the first character), after its last "/" ("phone",
// "phone.png" and "icons/phone.gif" all give "phone"; ".x" stays ".x"; "a.b/c"
// gives "a"). The downloaded icons come first, so a downloaded icon hides a
// platform icon of the same key. The answer is a new QPixmap that the caller owns
// and deletes, as a raw value (a pointer does not fit an integer here), the
// integer 0 when neither file holds the key, VARIANT_NULL for an empty key. A
// script's read makes no pixmap (no script value could carry it): where a native
// read would answer one, the script gets null, from the index alone.
//
// Writing "skinpath" (natively: setAttribute; a script's string stays on its own
// object, the bridge passing only the node type this node announces) changes the
// downloaded icons' directory: a null value drops that reader, the platform
// directory shares the platform reader, another directory with an index gets a
// reader of its own, and one without an index keeps the reader it had.
//
// Both directories equal: one reader serves both and is deleted once.
#include "core/node.h"

class UTIL_ResFileReader;

class VELMSkinNode : public Node
{
public:
    explicit VELMSkinNode(const QString &name);
    ~VELMSkinNode() override;

    // 256 for every name.
    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    // A raw value without a pixmap (null to a script) for a key an icon file holds.
    variant getScriptProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    variant callNative(const QString &name, int argc, variant *argv) override;
    QString getName() override;
    int getChildCount() override;
    variant getChild(int index) override;

    virtual bool isLeaf();
    // "STRING".
    virtual QString getType();
    // The text an icon lookup carries: none, a null string.
    virtual QString getAttribute(const QString &key);
    // setNativeProperty with a string value.
    virtual void setAttribute(const QString &key, const QString &text);

    // The lookup key of a requested name.
    static QString keyOf(const QString &name);

    const UTIL_ResFileReader *resReader() const { return mResReader; }
    const UTIL_ResFileReader *downloadReader() const { return mDownloadReader; }

private:
    // A reader of "<directory>/iconres.pym", or null when there is none.
    static UTIL_ResFileReader *readerOf(const QString &directory);
    // The reader that holds the key, the downloaded icons first; null when none does.
    UTIL_ResFileReader *readerHolding(const QString &key) const;
    // Drops the downloaded icons' reader unless the platform reader is shared.
    void dropDownloadReader();

    QString mName;
    QString mResIconPath;
    QString mDownloadResIconPath;
    UTIL_ResFileReader *mDownloadReader = nullptr;
    UTIL_ResFileReader *mResReader = nullptr;
};

#pragma once
// The main menu's action node ("ui" of the root): what the main menu does to an
// installed Java application. Each action is a script method that takes the
// application's registry uid and answers whether the platform did it:
//
//   var ui = mainmenu.ui;
//   ui.Delete(uid)            uninstalls it
//   ui.CopyToBluetooth(uid)   sends its package over Bluetooth
//   ui.CopyToMessage(uid)     opens the message composer with the package attached
//   ui.CopyToEmail(uid)       hands the package to the mail service
//   ui.MoveToCard(uid), ui.MoveToPhone(uid)   moves it between phone and card
//   ui.MoveToMSIM(uid)        does nothing; false
//
// A call with other than one non-empty string answers VARIANT_INVALID, as does a
// name that is not an action ("Unknown action %s"). A uid that is not a Java
// application answers false without a platform call. The node has no properties
// and no children, and keeps no state: the root makes a new one for every read.
//
// The Java id and device lookups use registry connections of their own, made on
// first use without init and kept to the end of the process; they answer what the
// shared registry of RegistryFactory answers, since every connection is a view of
// the one registry. GUI thread only.
#include "core/node.h"

class AM_AppRegistry;

class MainMenuUINode : public Node
{
public:
    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    variant callNative(const QString &name, int argc, variant *argv) override;
    QString getName() override { return QStringLiteral("MainMenuUINode"); }
    int getChildCount() override { return 0; }
    variant getChild(int) override { return VARIANT_NULL; }

    // The Java id of the application of that uid; -1 for none (an empty or unknown
    // uid, a folder).
    int getJavaID(const QString &uid);
    // The storage device that the registry has for that application; -1 for none.
    int getDevice(const QString &uid);
    // Sets "hasLongPYMUI" of the player's current flow context, when there is one.
    static void setHasLongPYMUI(bool value);

    // The two lookups' own registry connections (tests compare them).
    static AM_AppRegistry *javaIdRegistry();
    static AM_AppRegistry *deviceRegistry();

private:
    struct ActionRow;
    static const ActionRow *findAction(const QString &name);

    bool deleteMidlet(const QString &uid);
    bool copyToBluetooth(const QString &uid);
    bool copyToMessage(const QString &uid);
    bool copyToEMail(const QString &uid);
    bool moveToCard(const QString &uid);
    bool moveToPhone(const QString &uid);
    bool moveToMSIM(const QString &uid);
    bool move(const QString &uid, int target);
    bool javaApplication(const QString &uid, int &javaId);
    bool packagePath(int javaId, QString &path);
};

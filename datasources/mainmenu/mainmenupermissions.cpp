// The permission members of a main-menu entry: the Java permission groups of the
// application, their policies as texts, the policies a group admits, and the change
// of a policy under the network/auto-start rule and the risk rule.
#include "datasources/mainmenu/mainmenunode.h"

#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "datasources/i18n/i18ntranslationnode.h"
#include "javaservices.h"

#include <cstring>
#include <iterator>

namespace {

constexpr int kNetwork = 1;
constexpr int kAutoStart = 3;
constexpr int kNeverAsk = 2;
constexpr int kFullAccess = 4;

// The named groups, in the order the nodes set them, with their indices.
const struct
{
    const char *name;
    int index;
} kGroups[] = {
    {"Network", 1},
    {"Messaging", 2},
    {"Phone_Calls", 0},
    {"Application_Auto_Start", 3},
    {"Connectivity", 4},
    {"User_Data_Read", 6},
    {"User_Data_Write", 7},
    {"Smart_Card_Communication", 9},
    {"Multimedia_Recording", 5},
    {"Location_Based_Services", 8},
    {"Authentication", 10},
};

const struct
{
    const char *key;
    const char *comment;
} kPolicyTexts[] = {
    {"TXT_RID_SETTING_B_ASK_ONCE_PER_APPLICATION", "Ask Once Per Application"},
    {"TXT_RID_SETTING_B_ALWAYS_ASK", "Always Ask"},
    {"TXT_RID_SETTING_B_NEVER_ASK", "Never Ask"},
    {"TXT_RID_SETTING_B_NO_ACCESS", "No Access"},
    {"TXT_RID_SETTING_B_FULL_ACCESS", "Full Access"},
};

const char kOk[] = "OK";
const char kNotAllowed[] = "PermNAError";
const char kHigherRisk[] = "HigherRisk";

variant text(const char *value)
{
    return variant(QString::fromLatin1(value));
}

MemNode *newNode(const char *name, variant &holder)
{
    auto *node = new MemNode(QString::fromLatin1(name));
    holder = variant(static_cast<Node *>(node));
    return node;
}

// The platform's policy of a group; 0 when it did not fill one.
int policyOf(int javaId, int group)
{
    int policy = 0;
    J2ME_JAID_GetPermPolicy(javaId, group, policy);
    return policy;
}

} // namespace

variant MainMenuNode::getSettingText(unsigned char policy)
{
    if (policy < std::size(kPolicyTexts))
        return variant(static_cast<Node *>(new I18NTranslationNode(QString::fromLatin1(kPolicyTexts[policy].key),
                                                                   QString::fromLatin1(kPolicyTexts[policy].comment))));
    return text("_None");
}

bool MainMenuNode::higherRisk(int requested, int current)
{
    switch (current) {
    case 0:
        return requested == kNeverAsk;
    case 1:
        return requested != 3;
    case 2:
        return false;
    default:
        return true;
    }
}

variant MainMenuNode::getPermissions(int, variant *)
{
    VLOG_ENTRY("MainMenuNode::getPermissions");
    variant holder;
    MemNode *node = newNode("getPermissionsNode", holder);
    unsigned char policies[kJavaPermissionGroups];
    std::memset(policies, 0, sizeof policies);
    if (mJavaId < 0 || J2ME_JAID_GetPermPolicies(mJavaId, policies) != 0) {
        VLOG(8, "\n*************\n\t*************\nGetPermsettings returned an error.\n");
        return holder;
    }
    for (const auto &group : kGroups)
        node->setNativeProperty(QString::fromLatin1(group.name), getSettingText(policies[group.index]));
    return holder;
}

variant MainMenuNode::getPermissionIndices(int, variant *)
{
    variant holder;
    MemNode *node = newNode("getPermissionIndicesNode", holder);
    for (const auto &group : kGroups)
        node->setNativeProperty(QString::fromLatin1(group.name), variant(group.index));
    return holder;
}

variant MainMenuNode::getAvailablePermissions(int, variant *argv)
{
    const int group = argv[0].intValue();
    variant holder;
    MemNode *node = newNode("getAvailablePermissionsNode", holder);
    // A group outside the platform's table, or no Java application: nothing is
    // admissible, and the platform is not asked.
    const bool ask = mJavaId >= 0 && group >= 0 && group < kJavaPermissionGroups;
    unsigned char settings[kJavaPermissionGroups][2];
    std::memset(settings, 0, sizeof settings);
    if (ask)
        J2ME_JAID_GetPermsettings(mJavaId, settings);
    const unsigned char setting = ask ? settings[group][0] : 0;
    auto allowed = [&](unsigned char level) { return ask && J2ME_JAID_IsPermissionAllowed(group, level, setting) != 0; };
    auto set = [&](const char *name, bool enabled) {
        node->setNativeProperty(QString::fromLatin1(name), text(enabled ? "enable" : "disable"));
    };
    set("AlwaysAsk", allowed(J2ME_SEC_Permission::ONE_SHOT));
    set("AskOncePerApplication", allowed(J2ME_SEC_Permission::BLANKET) || allowed(J2ME_SEC_Permission::SESSION));
    set("NeverAsk", allowed(J2ME_SEC_Permission::BLANKET_GRANTED));
    set("NoAccess", allowed(J2ME_SEC_Permission::USER_DENIED));
    return holder;
}

variant MainMenuNode::getPermissionPolicy(int, variant *argv)
{
    VLOG_ENTRY("MainMenuNode::getPermissionPolicy");
    if (mJavaId < 0)
        return variant(0);
    return variant(policyOf(mJavaId, argv[0].intValue()));
}

variant MainMenuNode::getPolicyName(int, variant *argv)
{
    VLOG_ENTRY("MainMenuNode::getPolicyName");
    if (mJavaId < 0)
        return text("_None");
    return getSettingText(static_cast<unsigned char>(policyOf(mJavaId, argv[0].intValue()) & 0xff));
}

// Mend: a policy the platform did not store is not reported as set.
bool MainMenuNode::storePolicy(int group, int policy)
{
    if (mJavaId >= 0 && J2ME_JAID_SetPermPolicy(mJavaId, group, policy) == 0)
        return true;
    VLOG(4, "setPermissionPolicy: policy %d of group %d was not stored for Java id %d\n", policy, group, mJavaId);
    return false;
}

variant MainMenuNode::setPermissionPolicy(int, variant *argv)
{
    VLOG_ENTRY("MainMenuNode::setPermissionPolicy");
    const int group = argv[0].intValue();
    const int current = argv[1].intValue();
    const int requested = argv[2].intValue();
    if (requested == current || mJavaId < 0)
        return text(storePolicy(group, requested) ? kOk : kNotAllowed);
    // Never asking for the network and for starting on its own at once would let
    // the application connect unseen.
    if (requested == kNeverAsk && (group == kNetwork || group == kAutoStart)) {
        const int other = policyOf(mJavaId, group == kNetwork ? kAutoStart : kNetwork);
        if (other == kNeverAsk || other == kFullAccess)
            return text(kNotAllowed);
    }
    if (higherRisk(requested, current))
        return text(kHigherRisk);
    return text(storePolicy(group, requested) ? kOk : kNotAllowed);
}

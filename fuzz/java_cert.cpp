// The Java certificate texts and the Java services' store file from arbitrary
// bytes. The first byte chooses:
//   - even: two texts, a serial text and a subject text (the next two bytes give
//     the serial's length), through MainMenuNode::parseCertificate and, as the Java
//     services give them, MainMenuNode::getJavaAppCertificate: empty parts, no
//     "=", "SN=" at the end, long texts, NUL units. Both are checked against a
//     small model of the rule: the parts split at ";" without the empty ones, the
//     key before the first "=", the value after it (empty without "="), only "C",
//     "CN" and "O" set "country", "signer" and "organization", in the order of the
//     parts; "hasCertificate" exactly for a non-empty subject; "serialNumber" after
//     the first "SN=", null without one.
//   - odd: the rest is the store file itself, loaded (or refused) by the layer's
//     loader and then read by the calls that read it; nothing may crash.
#include "core/memnode.h"
#include "datasources/mainmenu/mainmenunode.h"
#include "javaservices.h"
#include "javastore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Records each property set, in order.
class OrderNode : public MemNode
{
public:
    OrderNode() : MemNode(QStringLiteral("cert")) {}
    bool setNativeProperty(const QString &name, const variant &value) override
    {
        set.emplace_back(name, value.text());
        return MemNode::setNativeProperty(name, value);
    }
    std::vector<std::pair<QString, QString>> set;
};

// The rule, written out again character by character.
std::vector<std::pair<QString, QString>> model(const QString &subject)
{
    std::vector<std::pair<QString, QString>> set;
    QString part;
    auto finish = [&] {
        if (part.isEmpty())
            return;
        QString key, value;
        bool inValue = false;
        for (QChar c : part) {
            if (!inValue && c == QLatin1Char('='))
                inValue = true;
            else if (inValue)
                value += c;
            else
                key += c;
        }
        if (key == QLatin1String("C"))
            set.emplace_back(QStringLiteral("country"), value);
        else if (key == QLatin1String("CN"))
            set.emplace_back(QStringLiteral("signer"), value);
        else if (key == QLatin1String("O"))
            set.emplace_back(QStringLiteral("organization"), value);
        part.clear();
    };
    for (QChar c : subject) {
        if (c == QLatin1Char(';'))
            finish();
        else
            part += c;
    }
    finish();
    return set;
}

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString storePath()
{
    return scratch().path() + QStringLiteral("/store.json");
}

void writeStore(const QByteArray &bytes)
{
    QFile file(storePath());
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void certificate(const QString &serial, const QString &subject, bool properties)
{
    OrderNode *order = new OrderNode;
    variant orderHolder(static_cast<Node *>(order));
    MainMenuNode::parseCertificate(subject, order);
    check(order->set == model(subject));

    QJsonObject record{{"ca", QJsonObject{{"domain", "D"}, {"serial", serial}, {"subject", subject}}}};
    if (properties)
        record.insert(QStringLiteral("properties"), QJsonObject{{"vendor", "V"}});
    writeStore(QJsonDocument(QJsonObject{{"4", record}}).toJson());
    // What the store gives back (invalid UTF-8 and the like, replaced).
    QString domain, storedSerial, storedSubject;
    check(J2ME_JAID_GetCAInfo(4, domain, storedSerial, storedSubject) == 0);

    variant holder(static_cast<Node *>(new MemNode(QStringLiteral("GetJavaPropertiesNode"))));
    MainMenuNode::getJavaAppCertificate(4, static_cast<MemNode *>(holder.nodeValue()));
    Node *cert = holder.nodeValue()->getNativeProperty(QStringLiteral("cert")).nodeValue();
    check(cert && cert->getName() == QLatin1String("cert"));
    const QMap<QString, variant> &got = static_cast<MemNode *>(cert)->getProperties();
    const bool has = !storedSubject.isEmpty();
    check(got.value(QStringLiteral("hasCertificate")) == variant(has));
    QMap<QString, QString> expected;
    for (const auto &entry : model(storedSubject))
        expected.insert(entry.first, entry.second);
    for (const char *name : {"country", "signer", "organization"}) {
        const QString key = QString::fromLatin1(name);
        check(got.contains(key) == (has && expected.contains(key)));
        if (got.contains(key))
            check(got.value(key).text() == expected.value(key));
    }
    const bool filled = has && properties;
    check(got.contains(QStringLiteral("vendor")) == filled);
    check(got.contains(QStringLiteral("serialNumber")) == filled);
    if (filled) {
        const int marker = storedSerial.indexOf(QLatin1String("SN="));
        const variant serialNumber = got.value(QStringLiteral("serialNumber"));
        check(marker < 0 ? serialNumber == VARIANT_NULL : serialNumber.text() == storedSerial.mid(marker + 3));
    }
    check(got.size() == 1 + (has ? int(expected.size()) : 0) + (filled ? 2 : 0));
}

void store(const QByteArray &bytes)
{
    QJsonObject loaded;
    QString error;
    const bool ok = JavaStore::parse(bytes, loaded, &error);
    check(ok == error.isEmpty());
    writeStore(bytes);
    QStringList ids = loaded.keys();
    ids << QStringLiteral("0") << QStringLiteral("4");
    int calls = 0;
    for (const QString &key : qAsConst(ids)) {
        bool number = false;
        const int id = key.toInt(&number);
        if (!number || ++calls > 8)
            continue;
        J2ME_JAID_PROP prop;
        J2ME_JAID_GetJavaProperties(id, prop);
        QString a, b, c;
        J2ME_JAID_GetCAInfo(id, a, b, c);
        bool flag = false;
        J2ME_JAID_GetConnectionProfile(id, a, flag);
        J2ME_JAID_IsProtected(id, flag);
        int value = 0;
        J2ME_JAID_GetDeviceById(id, value);
        unsigned char policies[kJavaPermissionGroups];
        J2ME_JAID_GetPermPolicies(id, policies);
        unsigned char settings[kJavaPermissionGroups][2];
        J2ME_JAID_GetPermsettings(id, settings);
        for (int group : {-1, 0, 12, 13})
            J2ME_JAID_GetPermPolicy(id, group, value);
        J2ME_JAID_SetPermPolicy(id, 1, 2);
        J2ME_JAID_GetMidletJadUrl(id, a);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        // The store's complaints about refused files go nowhere.
        qputenv("VESK_APLOG_FILE", "/dev/null");
        check(scratch().isValid());
        qputenv("VESK_JAVA_STORE", storePath().toLocal8Bit());
        return true;
    }();
    (void)ready;
    if (size < 1 || size > 1 << 20)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data);
    if (data[0] & 1) {
        store(QByteArray(bytes + 1, int(size - 1)));
        return 0;
    }
    const size_t rest = size - 1;
    const size_t serialLength = rest >= 2 ? (size_t(data[1]) << 8 | data[2]) % (rest - 1) : 0;
    const char *texts = bytes + (rest >= 2 ? 3 : 1);
    const size_t textsSize = rest >= 2 ? rest - 2 : 0;
    const size_t cut = serialLength < textsSize ? serialLength : textsSize;
    const QString serial = QString::fromUtf8(texts, int(cut));
    const QString subject = QString::fromUtf8(texts + cut, int(textsSize - cut));
    certificate(serial, subject, (data[0] & 2) == 0);
    return 0;
}

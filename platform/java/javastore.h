#pragma once
// The JSON store behind the Java application services: the file that
// VESK_JAVA_STORE names, one record per Java id, and a few keys of the store as a
// whole.
//
//   {"fail": {"Splashscreen": 3},
//    "4": {"jadUrl": "http://example.com/chess.jad", "jar": "/pymlocal/java/chess.jar",
//          "movable": [1],
//          "properties": {"name": "Chess", "vendor": "VESK", "version": "1.2",
//                         "appsInSuite": 1, "url": "http://example.com/chess.jad",
//                         "jarPath": "/pymlocal/java/chess.jar"},
//          "profile": "VESK Internet", "profileInJad": true, "protected": false,
//          "ca": {"domain": "Trusted Third Party", "serial": "X;SN=0123",
//                 "subject": "C=FI;CN=Example Signer;O=Example Org"},
//          "device": 1,
//          "policies": [1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1],
//          "settings": [255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255],
//          "fail": {"GetCAInfo": 2, "moveJavaApp": 0}}}
//
// "fail" (in a record, else at the top) makes the named call answer that code,
// after it has filled its out-parameters from what the store holds. A record's
// fields are all optional: a call whose field is missing answers its failure.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace JavaStore {

// A store larger than this is refused whole.
constexpr qint64 kMaxStoreSize = 4 * 1024 * 1024;

// The store's content: true with the records, false with a reason for bytes that
// are not a JSON object (or are too many).
bool parse(const QByteArray &bytes, QJsonObject &store, QString *error = nullptr);

// The store of VESK_JAVA_STORE; empty when unset, unreadable or refused.
QJsonObject load();

// The record of a Java id; empty for a negative id or one the store lacks.
QJsonObject record(int javaId);

// The code the store has a call of that id answer, when it names one.
bool failure(int javaId, const char *call, int &code);

// Changes the record of a Java id (an existing one) and writes the store back
// atomically; false when there is no store, no record or the write failed.
bool update(int javaId, const std::function<void(QJsonObject &record)> &change);

// Removes the record; false as for update.
bool remove(int javaId);

} // namespace JavaStore

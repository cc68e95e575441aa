#pragma once
// The simulated phone state: what the phone's platform services would report
// (language, battery, network, messages), kept in an INI file so that a person
// or a test can change it while the player runs.
//
// The file is named by the environment variable VESK_PHONE_STATE. Every key has
// a documented default (kDefaults below), so a missing file, a missing key or a
// value that cannot be read is a phone in its default state. Keys are written
// "section.name" and stored as "name=value" under "[section]".
//
//   vesk-phonectl get phone.language
//   vesk-phonectl set phone.language de
//
// `set` replaces the file atomically and sends the message "changed", with the key
// as its data, on the QCop channel "VESK/PhoneState"; a process that listens
// (listen()) re-reads the file and emits valueChanged for every key whose value
// changed, and languageChanged for "phone.language". Tests set state in C++ with
// setValue, which does the same in-process. Every write is recorded through
// platformRecord ("PhoneState set phone.language de").
//
// GUI thread only.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QCopChannel;

class PhoneState : public QObject
{
    Q_OBJECT

public:
    // The channel and message that announce a changed file.
    static const char *const cChannel;
    static const char *const cChangedMessage;

    // The one phone state of the process, read from the file on first use.
    static PhoneState *instance();

    // The documented keys, in table order.
    static QStringList keys();
    static bool isKey(const QString &key);
    // The default of a documented key; a null string for any other key.
    static QString defaultValue(const QString &key);
    // The file that VESK_PHONE_STATE names; empty when unset.
    static QString filePath();

    // Reads the file (absent keys and unknown keys dropped); never fails.
    static QHash<QString, QString> readFile(const QString &path);
    // Writes one key into the file, keeping the others, by replacing the file
    // atomically. False (with a log line) for an unknown key, an unset path or a
    // failed write.
    static bool writeValue(const QString &key, const QString &value);

    // The key's current value (the file's, else the default); a null string for an
    // unknown key.
    QString value(const QString &key) const;
    // Writes the file (writeValue) and applies the change in this process at once.
    bool setValue(const QString &key, const QString &value);
    // Re-reads the file and emits the signals of the keys whose value changed.
    void reload();
    // Listens on "VESK/PhoneState" from now on (idempotent).
    void listen();
    // Stops listening (a test that moves the QCop directory listens again after).
    void stopListening();

signals:
    void valueChanged(const QString &key, const QString &value);
    void languageChanged(const QString &language);

private slots:
    void slotMessage(const QByteArray &message, const QByteArray &data);

private:
    PhoneState();
    void apply(const QHash<QString, QString> &values);

    QHash<QString, QString> mValues; // documented keys present in the file
    QCopChannel *mChannel = nullptr; // owned (child)
};

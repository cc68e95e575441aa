// The simulated phone state: defaults, the file, in-process changes and the tool
// vesk-phonectl telling a listening process over QCop.
#include "phonestate.h"

#include "capture.h"
#include "phonestate_support.h"
#include "runtoend.h"
#include "stored_file_faults.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The values a signal of the phone state carried, in order.
struct SignalLog : QObject
{
    SignalLog() = default;
    // The languages of languageChanged.
    explicit SignalLog(PhoneState *state)
    {
        connect(state, &PhoneState::languageChanged, this, [this](const QString &value) { values << value; });
    }
    QStringList values;
};

class PhoneStateTest : public PhoneStateFileTest
{
protected:

    // Runs vesk-phonectl: whether it succeeded, and its standard output.
    bool phonectl(const QStringList &arguments, QByteArray *output = nullptr)
    {
        QProcess tool;
        if (!vesktest::runToEnd(tool, QStringLiteral(VESK_PHONECTL), arguments) || tool.exitCode() != 0)
            return false;
        if (output)
            *output = tool.readAllStandardOutput();
        return true;
    }
};

TEST_F(PhoneStateTest, EveryKeyHasItsDefaultWithoutAFile)
{
    ASSERT_FALSE(QFile::exists(mFile));
    PhoneState *state = PhoneState::instance();
    for (const QString &key : PhoneState::keys()) {
        EXPECT_FALSE(PhoneState::defaultValue(key).isNull()) << key.toStdString();
        EXPECT_EQ(state->value(key), PhoneState::defaultValue(key)) << key.toStdString();
    }
    EXPECT_EQ(state->value(QStringLiteral("phone.language")), QStringLiteral("en"));
    EXPECT_TRUE(state->value(QStringLiteral("phone.nosuchkey")).isNull());
}

TEST_F(PhoneStateTest, ReadsSectionsAndIgnoresWhatItDoesNotKnow)
{
    mScratch.write(QStringLiteral("state.ini"),
                   "; a comment\n[phone]\nlanguage = de\nshoesize=44\n[battery]\nlevel=12\nbroken line\n"
                   "[network\nsignal=1\n");
    PhoneState *state = PhoneState::instance();
    state->reload();
    EXPECT_EQ(state->value(QStringLiteral("phone.language")), QStringLiteral("de"));
    EXPECT_EQ(state->value(QStringLiteral("battery.level")), QStringLiteral("12"));
    // The malformed section line leaves "signal" in [battery], where it means nothing.
    EXPECT_EQ(state->value(QStringLiteral("network.signal")), QStringLiteral("5"));
}

TEST_F(PhoneStateTest, SetValueRewritesTheFileKeepingOtherKeysAndSignalsTheChange)
{
    PhoneState *state = PhoneState::instance();
    SignalLog changed;
    QObject::connect(state, &PhoneState::valueChanged, &changed,
                     [&](const QString &key, const QString &) { changed.values << key; });
    SignalLog language(state);
    ASSERT_TRUE(state->setValue(QStringLiteral("battery.level"), QStringLiteral("40")));
    ASSERT_TRUE(state->setValue(QStringLiteral("phone.language"), QStringLiteral("de")));
    // The same value again changes nothing.
    ASSERT_TRUE(state->setValue(QStringLiteral("phone.language"), QStringLiteral("de")));

    EXPECT_EQ(changed.values, QStringList({QStringLiteral("battery.level"), QStringLiteral("phone.language")}));
    EXPECT_EQ(language.values, QStringList({QStringLiteral("de")}));
    EXPECT_EQ(PhoneState::readFile(mFile).value(QStringLiteral("battery.level")), QStringLiteral("40"));
    QFile file(mFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[phone]\nlanguage=de\n\n[battery]\nlevel=40\n"));
}

TEST_F(PhoneStateTest, RefusesUnknownKeysMultiLineValuesAndAMissingPath)
{
    PhoneState *state = PhoneState::instance();
    EXPECT_FALSE(state->setValue(QStringLiteral("phone.shoesize"), QStringLiteral("44")));
    EXPECT_FALSE(state->setValue(QStringLiteral("phone.language"), QStringLiteral("de\n[battery]")));
    EXPECT_FALSE(QFile::exists(mFile));
    qunsetenv("VESK_PHONE_STATE");
    EXPECT_FALSE(state->setValue(QStringLiteral("phone.language"), QStringLiteral("de")));
    EXPECT_EQ(state->value(QStringLiteral("phone.language")), QStringLiteral("en"));
}

TEST_F(PhoneStateTest, ThePhonectlToolReadsWritesAndTellsAListeningProcess)
{
    PhoneState *state = PhoneState::instance();
    state->listen();
    SignalLog language(state);

    QByteArray output;
    ASSERT_TRUE(phonectl({QStringLiteral("get"), QStringLiteral("phone.language")}, &output));
    EXPECT_EQ(output, QByteArray("en\n"));
    ASSERT_TRUE(phonectl({QStringLiteral("set"), QStringLiteral("phone.language"), QStringLiteral("de")}));
    ASSERT_TRUE(phonectl({QStringLiteral("get"), QStringLiteral("phone.language")}, &output));
    EXPECT_EQ(output, QByteArray("de\n"));
    ASSERT_TRUE(vesktest::waitFor([&] { return language.values.size() == 1; }, 30000));
    EXPECT_EQ(state->value(QStringLiteral("phone.language")), QStringLiteral("de"));
    // Unknown keys and wrong usage fail.
    EXPECT_FALSE(phonectl({QStringLiteral("get"), QStringLiteral("phone.nosuchkey")}));
    EXPECT_FALSE(phonectl({QStringLiteral("set"), QStringLiteral("phone.language")}));
}

// A device or a FIFO named as the state file is never replaced by a file, and the
// writer does not wait on the FIFO.
TEST_F(PhoneStateTest, ALargeFileADeviceOrAFifoIsLeftAsItIs)
{
    PhoneState *state = PhoneState::instance();
    // Nor is a file too large to be read replaced by one key.
    const QByteArray large = "[phone]\nlanguage=fr\n" + QByteArray(64 * 1024, ';');
    {
        QFile file(mFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(large);
    }
    EXPECT_FALSE(state->setValue(QStringLiteral("phone.language"), QStringLiteral("de")));
    {
        QFile file(mFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), large);
    }

    const QString fifo = mScratch.path() + QStringLiteral("/fifo.ini");
    vesktest::makeFifo(fifo);
    qputenv("VESK_PHONE_STATE", fifo.toLocal8Bit());
    EXPECT_FALSE(state->setValue(QStringLiteral("phone.language"), QStringLiteral("de")));
    EXPECT_TRUE(vesktest::isFifo(fifo));

    const QString device = mScratch.path() + QStringLiteral("/device.ini");
    if (!vesktest::makeNullDevice(device))
        GTEST_SKIP() << "no device node can be made here";
    qputenv("VESK_PHONE_STATE", device.toLocal8Bit());
    EXPECT_FALSE(state->setValue(QStringLiteral("phone.language"), QStringLiteral("de")));
    EXPECT_FALSE(phonectl({QStringLiteral("set"), QStringLiteral("phone.language"), QStringLiteral("de")}));
    EXPECT_FALSE(phonectl({QStringLiteral("card"), QStringLiteral("plug")}));
    EXPECT_TRUE(vesktest::isCharDevice(device));
}

} // namespace

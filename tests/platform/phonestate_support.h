#pragma once
// Shared by the phone-state tests: a private QCop directory and a phone-state file
// of the test's own (absent at first), read afresh; the phone state stops
// listening and forgets the file when the test goes.
#include "phonestate.h"
#include "qcoptest_support.h"

class PhoneStateFileTest : public QCopTest
{
protected:
    void SetUp() override
    {
        QCopTest::SetUp();
        mFile = mScratch.path() + QStringLiteral("/state.ini");
        qputenv("VESK_PHONE_STATE", mFile.toLocal8Bit());
        PhoneState::instance()->reload();
    }
    void TearDown() override
    {
        qunsetenv("VESK_PHONE_STATE");
        PhoneState::instance()->stopListening();
        PhoneState::instance()->reload();
        QCopTest::TearDown();
    }

    QString mFile;
};

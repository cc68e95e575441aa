#pragma once
// Shared by the QCop tests: a private socket directory per test, and an inbox
// that keeps what a channel receives.
#include "capture.h"
#include "qcopchannel.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Every test gets its own VESK_QCOP_DIR, so tests running in parallel, and a
// running player, never see each other's sockets.
class QCopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = mScratch.path() + QStringLiteral("/qcop");
        qputenv("VESK_QCOP_DIR", mRoot.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("VESK_QCOP_DIR"); }

    vesktest::ScratchDir mScratch;
    QString mRoot;
};

struct Inbox
{
    explicit Inbox(QCopChannel &channel)
    {
        QObject::connect(&channel, &QCopChannel::received,
                         [this](const QByteArray &msg, const QByteArray &data) { messages.emplace_back(msg, data); });
    }
    bool waitForCount(size_t count) const
    {
        return vesktest::waitFor([&] { return messages.size() >= count; });
    }

    std::vector<std::pair<QByteArray, QByteArray>> messages;
};
